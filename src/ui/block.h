#pragma once
// One dialogue block: a spoken line ("B"), an options block ("O") or an
// action block ("A"). These are the fields a press reads to end a line early;
// the dialogue runner keeps the rest of the block's state beside them.
#include <optional>
#include <string>

class VoiceAnimator;

class Block {
public:
    int Index = 0;  // position in the runner's registry
    std::string Name;
    std::string BlockType;  // "B", "O" or "A"
    bool CanSkip = true;     // a press may end the line (the TALK task must allow it too)
    bool SkipLocked = false;  // never
    int TalkDelay = 0;        // frames the line shows
    int curTalkDelay = 0;
    int AditionalDelay = 5;   // frames waited after the line
    int curAditionalDelay = 0;
    VoiceAnimator* Voice = nullptr;  // the speaker's talking face, when it speaks a voice line
    // How the line's balloon is laid out (read first by the balloon for a dialogue line).
    std::optional<bool> AdjustPanelPosition;
    bool AdjustPanelWidth = true;
    bool UseMcPanel = true;
    std::optional<double> FontSize;
    std::optional<double> ExtraTextWidth;
    double DeltaX = 0, DeltaY = 0;
    std::string PanelSide = "NONE";  // or RIGHT, LEFT
};
