// The player's choice of a dialogue option in the current options block: the
// option's text is kept for the line that follows, its flag raised, and the
// conversation goes on to the option's target block, ends, or has the option
// say its next reply.
#include <string>

#include "engine/engine.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"

void Engine::ChooseDialogOption(int number) {
    BlockAdmin* admin = DialogManager;
    Block* block = admin ? admin->curBlock : nullptr;
    if (!block || !DialogTask || block->BlockType != "O" || !block->OptionsShowed) return;
    BlockOption* option = block->DialogOptions[3 * (block->curPage - 1) + number].get();
    if (!option) return;
    block->MessageSelected = option->OptionText;
    if (option->DisableAfterUse) option->Used = true;
    if (!option->Action.empty()) {
        AddAction(option->Action);
        if (admin->curBlock != block || !DialogTask) return;  // the flag ended the conversation
    }
    if (option->EndsDialog || block->EndsDialog) {
        block->HideOptions();
        admin->BlockName.clear();
        block->ResetCounters();
        admin->ShowWindow(false);
        DialogTask->Finish();
        return;
    }
    std::string next = block->GetConditionalBlock(option->NextCondition, option->NextConditionBlock);
    if (next.empty()) next = option->NextBlockName;
    if (!next.empty()) {
        block->HideOptions();
        admin->NextBlock(next);
        return;
    }
    if (!RootChildShows("mcPanel")) option->SayNextReply();
}
