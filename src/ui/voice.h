#pragma once
// Talking-face animators, their lines and gestures.
#include <string>

class VoiceDialog;

class VoiceAnimator {
public:
    int Index = 0;
    std::string Name;
    VoiceDialog* CurDialog = nullptr;  // the voice line being spoken
    bool PlayingSound = false;         // its voice line's sound is playing
    // The per-frame work of a talking face (the dialogue layer fills it in).
    void Process();
    // Ends the line being spoken: its mouth and its sound stop.
    void CancelDialog();
    // The pause: the mouth and the sound stop, and play again from where they were.
    void Pause();
    void Restart();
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

