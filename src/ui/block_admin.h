#pragma once
// The dialogue runner: plays conversations, chains of dialogue blocks that
// the room scripts register at load time. A TALK task names the first block
// (BlockName, with Started false); from then on the runner moves one step per
// frame: Perform shows a line in a balloon over its speaker, waits its talk
// delay and its additional delay (counted by TickDialogTimer, early in the
// frame), ends it (tasks, flags, poses) and moves to the next block, or shows
// an options block's choices and waits for the player. It finishes the TALK
// task when the chain ends, the conversation is cancelled or a block is unknown.
//
// Phases of a spoken line (DialogTimerCurrentType): 0 initial delay, 1 talk
// delay (balloon shown), 2 additional delay (balloon hidden).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/registry.h"
#include "platform/clip.h"

class Block;
class Engine;
class Task;
using platform::Clip;

class BlockAdmin {
public:
    BlockAdmin() = default;
    // Over the dialogue window: its option clips and buttons are found and hidden.
    BlockAdmin(Engine& engine, Clip* window);
    ~BlockAdmin();
    BlockAdmin(const BlockAdmin&) = delete;
    BlockAdmin& operator=(const BlockAdmin&) = delete;

    Engine* engine = nullptr;
    int Index = 0;
    std::string Name;

    Clip* DialogWindow = nullptr;
    int nBlocks = 0;
    std::optional<bool> pAdjustPanelPosition;
    Clip* mcOption1 = nullptr;
    Clip* mcOption2 = nullptr;
    Clip* mcOption3 = nullptr;
    int DialogTimerCurrentType = 0;
    bool Started = false;
    bool swNextBlock = false;
    bool DialogWindowVisible = false;
    Clip* MainMovie = nullptr;  // the player character's clip, taken when the TALK task starts
    Block* LastOptionBlock = nullptr;
    int prevBlock = 0;
    int OptionFrame1 = 1, OptionFrame2 = 2;
    std::string State = "D";
    std::string BlockName;  // the block to run; empty: idle
    int curBlockIndex = 0;
    Block* curBlock = nullptr;  // the block the last step ran; none before the first
    Registry<Block> Blocks;
    List1<Clip*> DialogOptions;  // mcOption1..3
    List1<Clip*> OptionButtons;  // mcOption1Button..3
    // A block whose next is "FIN_JUEGO" stays current once ended: its end
    // steps have run and are not run again.
    bool EndStepsDone = false;

    // Registers the block (numbered by its position) and returns it.
    Block* AddBlock(std::unique_ptr<Block> block);
    int FindBlock(std::string_view name) const;  // 1-based; 0 when none matches
    void Start() { curBlockIndex = 0; }
    void Perform();
    void TickDialogTimer();
    // Moves on from the current block; for an options block, to the target.
    void NextBlock(std::string_view target = {});
    void CancelDialog();
    // Unset, it is the document's DefaultAdjustPanelPosition (false without a document).
    bool AdjustPanelPosition();
    void SetAdjustPanelPosition(bool value) { pAdjustPanelPosition = value; }
    void ShowWindow(bool visible);
    // Closes the conversation: idle, the window hidden, the TALK task finished.
    void EndConversation();
    // After a saved game is loaded: the window as it was, with the current
    // block's options shown again when it was open.
    void RestoreWindow();

private:
    Task* talk() const;
    bool freeFlow() const;
    void hideBalloon();
    void startLine(Block& block);
    void endLine(Block& block);
    void prepare(Block& block);
};
