#pragma once
// One dialogue block: a spoken line ("B"), an options block ("O", up to three
// choices shown in the dialogue window) or an action block ("A", never played).
// The room scripts make each block at load time, set its fields and
// translations, and register it with the dialogue runner (BlockAdmin::AddBlock).
//
// Texts: Text starts as the Spanish line; each AddMessage is the next language
// in the fixed order, and the one of the current language becomes Text. An
// empty optional-looking text field ("" for StartExpression, Action...) means
// unset.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/registry.h"

class Engine;
class BlockAdmin;
class VoiceAnimator;
class BlockOption;

class Block {
public:
    // The room scripts pass six arguments for a line and four for an options
    // block (no speaker, no next). A next of "LAST_OPTION" leaves NextBlockName
    // empty and sets NextMarker: the line goes back to the last options block shown.
    Block() = default;
    Block(Engine& engine, std::string name, std::string speaker, std::string next, std::string type,
          std::string startExpression = {}, std::string endExpression = {}, std::string startPosition = {},
          std::string endPosition = {});
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    Engine* engine = nullptr;      // given at construction, or by AddBlock
    BlockAdmin* Admin = nullptr;   // the runner that holds it (AddBlock)

    // The voice stall guard of the runner.
    int SoundStallCounter = 0;
    double PrevSoundPosition = -1;
    std::string PanelAligment;  // "VERTICAL;HORIZONTAL"; empty: the TALK task's, then the speaker's
    int Index = 0;              // position in the runner's registry
    bool UseMcPanel = true;     // anchor the balloon on the speaker's mcPanel when it has one
    // How the line's balloon is laid out (read first by the balloon for a dialogue line).
    std::optional<bool> AdjustPanelPosition;
    bool AdjustPanelWidth = true;
    std::optional<double> ExtraTextWidth;
    double DeltaX = 0, DeltaY = 0;
    std::optional<double> FontSize;
    std::string PanelSide = "NONE";  // or RIGHT, LEFT
    bool CanSkip = true;      // a press may end the line (the TALK task must allow it too)
    bool SkipLocked = false;  // never
    bool LockDialogsAtStart = false;
    bool UnlockDialogsAtEnd = false;
    bool ForceEnd = false;
    bool EndsDialog = false;  // the conversation ends when this block ends (or an option is chosen)
    // Tasks of the TALK task's flow launched when the line starts / ends; the
    // Pending field keeps the id last given and is the one launched.
    std::string PendingTaskAtStart, TaskAtStart, PendingTaskAtEnd, TaskAtEnd;
    bool CancelEndsFlow = false;  // cancelling on this block also ends the TALK task's flow
    std::string DialogID;         // the voice line; empty: Name
    std::string Text;
    int nMessages = 1;
    std::string Name;
    std::string StartPosition, EndPosition;  // stand directions of the player / the speaker
    std::string Speaker;  // "PLAYER", an item id, or the path of a clip of the current scene
    std::string StartExpression, EndExpression;  // the player's head labels
    std::string BlockType;                       // "B", "O" or "A"
    std::string NextBlockName;                   // empty: the chain ends here
    std::string NextMarker;                      // "LAST_OPTION" or empty
    int nOptions = 0, nPages = 0, curPage = 1;
    std::string NextCondition, NextConditionBlock;
    std::string RedirectCondition, RedirectBlock;
    // The flag raised when the line ends; the Name field keeps the one last given.
    std::string ActionName, Action;
    std::string SpeakerStartPosition, SpeakerEndPosition, SpeakerStartExpression, SpeakerEndExpression;
    int TalkDelay = 0;  // frames the line shows
    bool OptionsShowed = false;
    int AditionalDelay = 5;  // frames waited after the line
    int InitialDelay = 0;    // frames waited before it
    int curInitialDelay = 0;
    bool EmptyMessage = false;    // no text of its own: says the option chosen before it
    std::string MessageSelected;  // the text of the option last chosen here
    int curAditionalDelay = 0;
    int curTalkDelay = 0;
    bool Used = false;
    VoiceAnimator* Voice = nullptr;  // the speaker's talking face, when it speaks a voice line
    List1<std::string> Messages;     // never filled: a block keeps the current language only
    List1<std::unique_ptr<BlockOption>> DialogOptions;

    // The next language's text (taken when it is the current language's).
    void AddMessage(std::string text);
    // A new option owned by this block; the room scripts then add its translations.
    BlockOption* AddBlockOption(std::string text, std::string target, bool disableAfterUse = false);
    // A reply for the block's last option (said in turn when it has no target).
    void AddReply(std::string text);
    // TalkDelay from the current text; an empty text keeps the previous one.
    void CalcTalkDelay();
    // "" for an empty condition; with no block, "FLAG@BLOCK": BLOCK while FLAG
    // is set; else the block while the conditions hold.
    std::string GetConditionalBlock(std::string_view condition, std::string_view block) const;
    // The options in the dialogue window (at most three) and their removal.
    void ShowOptions();
    void HideOptions();
    void ResetCounters() { curInitialDelay = curTalkDelay = curAditionalDelay = 0; }
};

class BlockOption {
public:
    BlockOption(Block* owner, std::string text, std::string target, bool disableAfterUse);

    std::string OptionText;
    int nMessages = 1;
    List1<std::string> Messages;  // every translation, the first language first
    std::string NextBlockName;
    bool DisableAfterUse = false;  // once chosen, shown disabled
    bool Used = false;
    int nReplies = 0, ReplyIndex = 0;
    List1<std::string> Replies;
    Block* Padre = nullptr;
    std::string NextCondition, NextConditionBlock;  // a conditional target, tested first
    std::string ShowCondition;                      // shown only while it holds
    std::string Action;                             // a flag raised when chosen
    bool EndsDialog = false;

    void AddMessage(std::string text);
    // The next reply in turn over the player character (nothing without replies).
    void SayNextReply();
};
