#pragma once
// Talking-face animators, their lines and gestures.
#include <string>

class VoiceAnimator {
public:
    int Index = 0;
    std::string Name;
    // The per-frame work of a talking face (the dialogue layer fills it in).
    void Process();
};

class VoiceDialog {
public:
    int Index = 0;
    std::string Name;
};

class Gesture {
public:
    int Index = 0;
    std::string Name;
};

