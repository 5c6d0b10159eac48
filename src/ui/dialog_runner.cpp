// The dialogue runner's state machine (see ui/block_admin.h) and the engine's
// per-frame hooks into it.
#include <algorithm>
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/voice.h"

namespace {

// More unchanged sound positions than this end a voice line that does not advance.
constexpr int kVoiceStallFrames = 25;

// A character's head: the clip's mcCabeza, or its graph's.
Clip* headOf(Clip* clip) {
    // Null is passed through, so a caller can hand in a missing player clip and test only the
    // result.
    if (!clip) return nullptr;
    if (Clip* head = clip->child("mcCabeza")) return head;
    Clip* graph = clip->child("mcGraph");
    return graph ? graph->child("mcCabeza") : nullptr;
}

// A head whose expression is locked is never changed by a conversation.
bool headIsFree(const objItem* item) { return !item || item->LockedExpresion.empty(); }

// Shows an expression on the character's head, or says the head lacks it.
void showExpression(Engine& e, const Clip& character, Clip& head, const std::string& expression) {
    // A missing label leaves the head on its present frame.
    if (head.hasLabel(expression))
        head.gotoAndStop(expression);
    else
        e.writeLog("El movie:" + character.name() + " no tiene la expresion:" + expression);
}

// The speaker's pose for the start or the end of a line: a frame label for an
// item, a stance and a head label for a character (then its costumes follow).
void poseSpeaker(Engine& e, Escena* scene, objItem* speaker, const std::string& position,
                 const std::string& expression) {
    if (!speaker || !speaker->mc) return;
    // An item that is no character has a frame label alone; its expression is ignored.
    if (!speaker->IsCharacter) {
        if (!position.empty()) speaker->mc->gotoAndStop(position);
        return;
    }
    // The stance comes first and the head is looked up after it, so the expression goes to the
    // head the clip has in its new stance.
    if (!position.empty() && scene) scene->StandCharacter(position, speaker);
    Clip* head = headOf(speaker->mc);
    if (!expression.empty() && head && headIsFree(speaker) && head->hasLabel(expression)) head->gotoAndStop(expression);
    // The costumes are refreshed even when neither a position nor an expression was given.
    e.RefreshAllDisfraces("TALK", false, speaker->MovieCharacter);
}

}  // namespace

BlockAdmin::BlockAdmin(Engine& e, Clip* window) : engine(&e), DialogWindow(window) {
    if (window) {
        mcOption1 = window->child("mcOption1");
        mcOption2 = window->child("mcOption2");
        mcOption3 = window->child("mcOption3");
        for (Clip* option : {mcOption1, mcOption2, mcOption3}) {
            if (!option) continue;
            if (Clip* check = option->child("mcCheck")) check->visible = false;
            option->visible = false;
        }
        for (int n = 1; n <= 3; ++n)
            if (Clip* name = window->child("txtCharacter" + std::to_string(n))) name->visible = false;
    }
    // A missing clip is added as null, so that places 1 to 3 keep their numbers; users of these
    // lists test the entry.
    DialogOptions.add(mcOption1);
    DialogOptions.add(mcOption2);
    DialogOptions.add(mcOption3);
    for (int n = 1; n <= 3; ++n)
        OptionButtons.add(window ? window->child("mcOption" + std::to_string(n) + "Button") : nullptr);
}

BlockAdmin::~BlockAdmin() = default;

Block* BlockAdmin::AddBlock(std::unique_ptr<Block> block) {
    // Null is refused before the registry is touched, so no number is used up.
    if (!block) return nullptr;
    Block* added = block.get();
    // The registry takes ownership; the pointer returned is for setting the block up further and
    // must not be deleted.
    nBlocks = Blocks.add(std::move(block));
    added->Index = nBlocks;
    added->Admin = this;
    // A block that was built with an engine keeps it.
    if (!added->engine) added->engine = engine;
    return added;
}

int BlockAdmin::FindBlock(std::string_view name) const {
    // When two blocks share a name, the one registered first is found and the later one cannot be
    // reached by name.
    for (int i = 1; i <= nBlocks; ++i)
        if (Blocks[i] && Blocks[i]->Name == name) return i;
    return 0;
}

bool BlockAdmin::AdjustPanelPosition() {
    // The document's default is read once, at the first call without a value, and kept: a later
    // change of the default has no effect here, while an explicit SetAdjustPanelPosition still
    // replaces it.
    if (!pAdjustPanelPosition) pAdjustPanelPosition = engine && engine->main && engine->main->DefaultAdjustPanelPosition;
    return *pAdjustPanelPosition;
}

void BlockAdmin::ShowWindow(bool visible) {
    if (DialogWindow) DialogWindow->visible = visible;
    // The wish is recorded even without a window clip, because RestoreWindow sets the clip from
    // this flag.
    DialogWindowVisible = visible;
}

void BlockAdmin::RestoreWindow() {
    if (DialogWindow) DialogWindow->visible = DialogWindowVisible;
    if (DialogWindowVisible && curBlock) {
        // Hiding comes first because ShowOptions only fills the places it needs: with two options
        // left to show, an old third one would stay visible. HideOptions also closes the window,
        // and ShowOptions opens it again.
        curBlock->HideOptions();
        curBlock->ShowOptions();
        return;
    }
    // With the window closed or no block current, no option clip may stay visible.
    for (Clip* option : {mcOption1, mcOption2, mcOption3})
        if (option) option->visible = false;
}

Task* BlockAdmin::talk() const { return engine ? engine->DialogTask : nullptr; }

bool BlockAdmin::freeFlow() const {
    Task* t = talk();
    return t && t->OwnerFlow && t->OwnerFlow->FreeFlow;
}

void BlockAdmin::hideBalloon() {
    if (engine) engine->HidePopUp("TALK", freeFlow());
}

void BlockAdmin::EndConversation() {
    // The name goes first, so the runner is already idle when Finish runs: Perform and
    // TickDialogTimer both return at once on an empty BlockName.
    BlockName.clear();
    ShowWindow(false);
    if (Task* t = talk()) t->Finish();
}

void BlockAdmin::TickDialogTimer() {
    // Nothing is counted until Perform has started the conversation and set a current block.
    if (!Started || BlockName.empty() || !curBlock) return;
    Block& b = *curBlock;
    // One counter runs at a time, and it stops at its limit. Perform tests the talk delay for
    // equality, so with TalkDelay 40 the counter must rest at 40 for endLine to be called on the
    // following frames as well.
    switch (DialogTimerCurrentType) {
    case 0: b.curInitialDelay = std::min(b.curInitialDelay + 1, b.InitialDelay); break;
    case 1: b.curTalkDelay = std::min(b.curTalkDelay + 1, b.TalkDelay); break;
    case 2: b.curAditionalDelay = std::min(b.curAditionalDelay + 1, b.AditionalDelay); break;
    default: break;
    }
}

// A block about to be entered: its line's length from its text, and a fresh
// voice stall guard.
void BlockAdmin::prepare(Block& block) {
    // The delay is measured from Text as it stands, so a text borrowed from a chosen option must
    // be in place before this call.
    block.CalcTalkDelay();
    // A negative position means that no sound position has been read for this line yet; endLine
    // starts comparing at the second reading.
    block.PrevSoundPosition = -1;
    block.SoundStallCounter = 0;
}

void BlockAdmin::Perform() {
    if (BlockName.empty() || !engine) return;
    Engine& e = *engine;
    // The block is looked up by name on every step, so a BlockName set by a move, a redirect or a
    // task takes effect at the next Perform. An unknown name gives index 0 and ends in the branch
    // below.
    curBlockIndex = FindBlock(BlockName);
    curBlock = Blocks[curBlockIndex];
    if (!curBlock) {
        e.writeLog("No se encontro el bloque de dialogo: " + BlockName + " se cancelará la tarea");
        EndConversation();
        e.StopAllTasks();
        return;
    }
    Block& b = *curBlock;

    // A redirect replaces the whole block from the next frame on; the target
    // is prepared as a move to it would prepare it, so it keeps its timing.
    const std::string redirect = b.GetConditionalBlock(b.RedirectCondition, b.RedirectBlock);
    // The redirect is tested on each step, before the block's own work, so it can also take over
    // from a block that is already under way.
    if (!redirect.empty()) {
        BlockName = redirect;
        // An unknown target is not reported here: the next Perform fails to find it and ends the
        // conversation.
        if (Block* target = Blocks[FindBlock(redirect)]) {
            target->ResetCounters();
            prepare(*target);
        }
        // Tells the next step that the block changed, so that it goes back to the initial delay
        // phase.
        swNextBlock = true;
        return;
    }

    // First step of a TALK task. EndStepsDone is cleared too, as an earlier conversation may have
    // ended on a FIN_JUEGO block and left it set, which would keep this one's lines from ending.
    if (!Started) {
        DialogTimerCurrentType = 0;
        b.ResetCounters();
        b.CalcTalkDelay();
        Started = true;
        swNextBlock = false;
        EndStepsDone = false;
    } else if (swNextBlock) {
        // Only the phase is set back: the move to this block has already measured its line.
        DialogTimerCurrentType = 0;
        swNextBlock = false;
    }
    if (b.LockDialogsAtStart) e.SetDialogsLocked(true);

    // Equality makes this the single step on which a line starts: the increment takes the counter
    // past its limit, 5 to 6 for an InitialDelay of 5, and startLine then leaves phase 0.
    if (b.curInitialDelay == b.InitialDelay) {
        // An options block stays in phase 0, so the next tick caps its counter at the limit again
        // and this branch is taken anew; OptionsShowed keeps the options from being laid out a
        // second time.
        ++b.curInitialDelay;
        if (b.BlockType == "B")
            startLine(b);
        else if (b.BlockType == "O" && !b.OptionsShowed)
            b.ShowOptions();
        // Returning here leaves the end test to a later step, so even a line with a TalkDelay of 0
        // is not ended in the step that starts it.
        return;
    }
    if (b.curInitialDelay < b.InitialDelay) {
        e.writeLog("Salimos del Enterframe esperando que el timer haga lo suyo");
        return;
    }
    // This holds on the following steps too, so endLine is called again and again until the
    // additional delay, and the voice if there is one, is over.
    if (b.BlockType == "B" && b.curTalkDelay == b.TalkDelay && !EndStepsDone) endLine(b);
}

void BlockAdmin::startLine(Block& b) {
    Engine& e = *engine;
    Task* t = talk();
    Escena* scene = e.curScene;
    // The start task is launched before the balloon is shown.
    if (!b.TaskAtStart.empty()) b.PendingTaskAtStart = b.TaskAtStart;
    if (!b.PendingTaskAtStart.empty() && t) {
        t->LaunchTask(b.PendingTaskAtStart);
        // The launched task may have cancelled the conversation or made another block current; the
        // rest of this line would then show a balloon nobody waits for.
        if (BlockName.empty() || curBlock != &b) return;  // the task ended the conversation
    }
    // The block's alignment wins over the task's; what the speaker has set is used only when both
    // are empty.
    std::string alignment = !b.PanelAligment.empty() ? b.PanelAligment : t ? t->PanelAligment : std::string();
    const bool showPanels = !t || t->ShowPanels;
    objItem* player = MainMovie ? MainMovie->links.Padre : nullptr;
    auto refresh = [&e](objItem* item) {
        if (item) e.RefreshAllDisfraces("TALK", false, item->MovieCharacter);
    };

    if (b.Speaker == "PLAYER") {
        if (showPanels && MainMovie) {
            Clip* anchor = nullptr;
            bool anchored = false;
            // The balloon's anchor, in order of preference: the clip the task names, the player's
            // mcPanel if the task allows it, then the player's mcGraph. AnchoredPanel tells the
            // first two from the last, and is true for a named clip even when it is not found.
            if (t && !t->PlayerPanelMovie.empty()) {
                anchor = e.eval(scene ? scene->Movie : nullptr, t->PlayerPanelMovie);
                anchored = true;
            } else if (t && t->UseMcPanel && MainMovie->child("mcPanel")) {
                anchor = MainMovie->child("mcPanel");
                anchored = true;
            } else {
                anchor = MainMovie->child("mcGraph");
            }
            if (t) t->AnchoredPanel = anchored;
            // For the player the item's own alignment comes before the character record's; for
            // other speakers below, the record's comes first.
            if (alignment.empty() && player) {
                alignment = player->PanelAligment;
                if (alignment.empty() && player->IsCharacter && player->MovieCharacter)
                    alignment = player->MovieCharacter->PanelAligment;
            }
            e.ShowPopUp(b.Text, anchor, "TALK", "A", nullptr, std::nullopt, freeFlow(), alignment);
        }
    } else {
        objItem* speaker = e.FindItem(b.Speaker);
        if (t && t->UseVoices) {
            // Set anew for each line while voices are on: a speaker that is no item, or has no
            // voice, leaves null, and endLine then treats the line as silent.
            b.Voice = speaker ? speaker->Voice : nullptr;
            if (b.Voice) {
                b.Voice->Start();
                // A block without a DialogID plays the dialogue that bears its own name.
                b.Voice->PlayDialog(b.DialogID.empty() ? b.Name : b.DialogID, 0);
            }
        }
        Clip* anchor = nullptr;
        // A speaker that is no item may be a variable holding a clip, or a path, which is looked
        // up from the scene's movie with its dots turned into slashes.
        if (!speaker) {
            const DynValue where = e.ResolveDynamicVars(b.Speaker);
            if (where.isClip())
                anchor = where.clip;
            else if (scene)
                anchor = e.eval(scene->Movie, Engine::DotsToSlashes(where.isText() ? where.text : b.Speaker));
            b.UseMcPanel = true;
        } else {
            anchor = speaker->mc ? speaker->mc->child("mcPanel") : nullptr;
            if (alignment.empty()) {
                if (speaker->IsCharacter && speaker->MovieCharacter && !speaker->MovieCharacter->PanelAligment.empty())
                    alignment = speaker->MovieCharacter->PanelAligment;
                else
                    alignment = speaker->PanelAligment;
            }
        }
        if (showPanels) {
            if (t) t->AnchoredPanel = true;
            // Without an mcPanel, or when the block does not use it, the balloon hangs on the
            // speaker's mcGraph, or on its whole clip if there is none; AnchoredPanel is then
            // false.
            if (speaker && (!anchor || !b.UseMcPanel)) {
                Clip* graph = speaker->mc ? speaker->mc->child("mcGraph") : nullptr;
                anchor = graph ? graph : speaker->mc;
                if (t) t->AnchoredPanel = false;
            }
            e.ShowPopUp(b.Text, anchor, "TALK", "", nullptr, std::nullopt, freeFlow(), alignment);
        }
        // The pose does not depend on ShowPanels: a line without a balloon still moves its
        // speaker.
        poseSpeaker(e, scene, speaker, b.SpeakerStartPosition, b.SpeakerStartExpression);
    }

    // The player's stance and head for the line.
    if (!b.StartPosition.empty() && scene) {
        scene->StandCharacter(b.StartPosition, player);
        refresh(player);
    }
    if (Clip* head = headOf(MainMovie)) {
        if (!b.StartExpression.empty()) {
            // A label the head lacks is passed over silently here, while the normal expression
            // below is logged when missing.
            if (headIsFree(player) && head->hasLabel(b.StartExpression)) head->gotoAndStop(b.StartExpression);
        } else if (scene && scene->CurCharacterItem && headIsFree(player)) {
            showExpression(e, *MainMovie, *head, scene->CurCharacterItem->NormalExpresion);
        }
        refresh(player);
    }
    // The talk delay counts from here. A line left early above, because its start task ended the
    // conversation, does not reach this phase.
    DialogTimerCurrentType = 1;
}

void BlockAdmin::endLine(Block& b) {
    Engine& e = *engine;
    Task* t = talk();
    Escena* scene = e.curScene;
    // Once the line's talk delay has run out, its end poses and heads hold on
    // every frame until the line is done, and the balloon stays hidden.
    if (DialogTimerCurrentType == 1) DialogTimerCurrentType = 2;
    // A voiced line keeps its balloon while the voice may still be speaking; it is hidden further
    // down, when both delay and voice are over.
    const bool voiced = t && t->UseVoices && b.Voice;
    if (!voiced) hideBalloon();

    objItem* speaker = e.FindItem(b.Speaker);
    objItem* player = MainMovie ? MainMovie->links.Padre : nullptr;
    auto refresh = [&e](objItem* item) {
        if (item) e.RefreshAllDisfraces("TALK", false, item->MovieCharacter);
    };
    poseSpeaker(e, scene, speaker, b.SpeakerEndPosition, b.SpeakerEndExpression);
    if (!b.EndPosition.empty() && scene) {
        scene->StandCharacter(b.EndPosition, speaker);
        refresh(speaker);
    }
    Clip* head = headOf(MainMovie);
    if (!b.EndExpression.empty() && MainMovie) {
        if (head && headIsFree(player)) showExpression(e, *MainMovie, *head, b.EndExpression);
        // The expression is recorded on the player's clip even if the head is missing or locked
        // and could not show it.
        MainMovie->links.Expresion = b.EndExpression;
        refresh(player);
    } else if (head && scene && scene->CurCharacterItem && headIsFree(player)) {
        showExpression(e, *MainMovie, *head, scene->CurCharacterItem->NormalExpresion);
        refresh(player);
    }

    // The counter starts with phase 2, so an AditionalDelay of 0 is over at the first call, while
    // 10 takes ten ticks more.
    bool done = b.curAditionalDelay >= b.AditionalDelay;
    if (voiced) {
        VoiceAnimator& voice = *b.Voice;
        // The delay has run out but the voice has not: the line waits for it, as long as its sound
        // can be followed.
        if (done && voice.CurDialog) {
            const std::optional<double> position = voice.SoundPosition();
            // Without a sound or a position the end of the voice could not be noticed, and the
            // line would wait for ever.
            if (!voice.objSound || !position) {
                voice.CancelDialog();
            } else {
                if (b.PrevSoundPosition >= 0) {
                    if (*position == b.PrevSoundPosition)
                        ++b.SoundStallCounter;
                    else
                        b.SoundStallCounter = 0;
                }
                // The first reading only sets the mark. If the position then stays the same,
                // readings 2 to 27 raise the counter to 26, which is above 25, and the voice is
                // cancelled; one change of position sets the counter back to 0.
                if (b.SoundStallCounter > kVoiceStallFrames) voice.CancelDialog();
                b.PrevSoundPosition = *position;
            }
        }
        // CurDialog is read again, after the possible cancelling above.
        done = done && !voice.CurDialog;
        if (done) {
            hideBalloon();
            voice.Stop();
        }
    }
    if (!done) return;

    // The move comes before the flag and the end task, so these find the successor already in
    // BlockName, and a change they make to it is not overwritten. curBlock is left alone by the
    // move, so b is still the ended block.
    NextBlock();
    if (b.UnlockDialogsAtEnd) e.SetDialogsLocked(false);
    if (!b.TaskAtEnd.empty()) b.PendingTaskAtEnd = b.TaskAtEnd;
    // The task pointer was taken at the top, so the end task is launched from the TALK task this
    // line belonged to.
    if (!b.PendingTaskAtEnd.empty() && t) t->LaunchTask(b.PendingTaskAtEnd);
    if (!b.Action.empty()) b.ActionName = b.Action;
    if (!b.ActionName.empty()) e.AddAction(b.ActionName);
    // If the engine's TALK task is no longer the one this line began with, closing the
    // conversation below would finish the wrong one.
    if (t && talk() != t) return;  // the end task or the flag ended the conversation
    if (b.ForceEnd || b.EndsDialog) {
        EndConversation();
        return;
    }
    // NextBlock does nothing but mark such a block as used: BlockName and the counters stay, so
    // without EndStepsDone Perform would launch the end task and raise the flag on every frame.
    if (b.NextBlockName == "FIN_JUEGO") {
        // The runner stays on the block; its end steps ran once.
        EndStepsDone = true;
        return;
    }
    // NextBlock leaves the name empty when it found no successor. A name that matches no block is
    // not empty and is reported by the next Perform instead.
    if (BlockName.empty()) {
        // A chain that stops without ending the conversation would keep its
        // TALK task (and a main flow's input lock) waiting for ever. (A
        // return to the last options block with none shown told why already.)
        if (b.NextMarker != "LAST_OPTION")
            e.writeLog("El bloque de dialogo: " + b.Name +
                       " no tiene siguiente bloque ni EndsDialog; se termina la tarea");
        EndConversation();
    }
}

void BlockAdmin::NextBlock(std::string_view target) {
    if (!curBlock) return;
    Block& b = *curBlock;
    b.Used = true;
    // Left before the counters are reset, as the block stays current and must not play its line
    // again.
    if (b.NextBlockName == "FIN_JUEGO") return;
    // The block being left is reset, so that it plays from its beginning if the conversation
    // returns to it.
    b.ResetCounters();
    prevBlock = curBlockIndex;
    std::string successor;
    if (b.BlockType == "B" || b.BlockType == "A") {
        if (b.BlockType == "B") hideBalloon();
        // A conditional successor that applies comes before both the LAST_OPTION marker and the
        // plain next block.
        successor = b.GetConditionalBlock(b.NextCondition, b.NextConditionBlock);
        if (successor.empty()) {
            if (b.NextMarker != "LAST_OPTION") {
                successor = b.NextBlockName;
            } else if (LastOptionBlock) {
                successor = LastOptionBlock->Name;
            } else if (engine) {
                // Nothing to go back to: the conversation cannot go on.
                engine->writeLog("El bloque de dialogo: " + b.Name +
                                 " vuelve a la ultima opcion, pero no se mostro ninguna; se termina la conversacion");
            }
        }
        curBlockIndex = FindBlock(successor);
        // BlockName is what the next Perform goes by; it looks the index up again from it.
        BlockName = successor;
    } else {
        // Other block types, such as options blocks, do not choose their own way: the target comes
        // from the option the player picked.
        successor = std::string(target);
        curBlockIndex = FindBlock(successor);
        BlockName = successor;
        // EmptyMessage remembers that the text is borrowed. On a second visit Text is no longer
        // empty, yet the flag lets the new choice replace the old one: "Yes" the first time, "No"
        // the next.
        if (Block* next = Blocks[curBlockIndex]; next && (next->Text.empty() || next->EmptyMessage)) {
            // A line without text of its own says the option the player chose.
            next->EmptyMessage = true;
            next->Text = b.MessageSelected;
        }
    }
    swNextBlock = true;
    // Comes after the text was filled in, so the talk delay fits the words that will be shown. An
    // unknown successor has nothing to prepare.
    if (Block* next = Blocks[curBlockIndex]) prepare(*next);
}

void BlockAdmin::CancelDialog() {
    // Emptied before anything else, so the runner is idle while the flow and the task are being
    // finished below.
    BlockName.clear();
    EndStepsDone = false;
    bool endFlow = true;
    if (curBlock) {
        if (curBlock->Voice && curBlock->Voice->CurDialog) curBlock->Voice->CancelDialog();
        curBlock->ResetCounters();
        // The current block decides whether its flow ends as well; with no block current, the flow
        // is ended.
        endFlow = curBlock->CancelEndsFlow;
        // Lets the options be shown again if a later conversation comes back to this block.
        curBlock->OptionsShowed = false;
    }
    ShowWindow(false);
    hideBalloon();
    if (engine) {
        Engine& e = *engine;
        Escena* scene = e.curScene;
        // The character returns to its normal expression unless its expression is locked; the
        // value is recorded on the clip even when the head has no such label.
        if (scene && scene->CurCharacterItem && scene->CurCharacterItem->LockedExpresion.empty() && scene->Personaje) {
            const std::string& normal = scene->CurCharacterItem->NormalExpresion;
            scene->Personaje->links.Expresion = normal;
            if (Clip* head = headOf(scene->Personaje); head && head->hasLabel(normal)) head->gotoAndStop(normal);
        }
        Task* t = talk();
        if (endFlow && t && t->OwnerFlow) e.FinishFlow(t->OwnerFlow);
        // Raised for conditions in the scripts to test, after the flow has been ended and before
        // the TALK task is finished.
        e.AddAction("DIALOG_CANCELED");
        if (t) t->Finish();
    }
}

// --- the engine's hooks -------------------------------------------------------------------------

std::unique_ptr<BlockAdmin> Engine::NewBlockAdmin(Clip* window) { return std::make_unique<BlockAdmin>(*this, window); }

void Engine::SetAdjustPanelPosition(bool adjust) {
    // Without a dialogue runner this and the hooks below do nothing, so they can be called before
    // one is set.
    if (DialogManager) DialogManager->SetAdjustPanelPosition(adjust);
}

void Engine::TickDialogTimer() {
    // Runs ahead of ProcessDialog in a frame, so a delay that runs out in this tick is acted on in
    // the same frame.
    if (DialogManager) DialogManager->TickDialogTimer();
}

void Engine::CancelRunningDialog() {
    if (DialogManager) DialogManager->CancelDialog();
}

void Engine::ProcessDialog() {
    // One step per call: calling it twice in a frame would also count an unmoving voice position
    // twice.
    if (DialogManager) DialogManager->Perform();
}
