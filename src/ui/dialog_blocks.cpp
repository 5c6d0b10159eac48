// Dialogue blocks and their options: construction by the room scripts, the
// translations, the length of a line, the conditional successor test, and the
// options shown in the dialogue window.
#include <string>

#include "engine/engine.h"
#include "scene/escena.h"
#include "ui/block.h"
#include "ui/block_admin.h"

namespace {
// The option clips' looks: pointer over, pointer out, shown disabled.
constexpr int kOverFrame = 3, kOutFrame = 4, kDisabledFrame = 5;
}  // namespace

Block::Block(Engine& e, std::string name, std::string speaker, std::string next, std::string type,
             std::string startExpression, std::string endExpression, std::string startPosition,
             std::string endPosition)
    : engine(&e),
      Name(std::move(name)),
      StartPosition(std::move(startPosition)),
      EndPosition(std::move(endPosition)),
      Speaker(std::move(speaker)),
      StartExpression(std::move(startExpression)),
      EndExpression(std::move(endExpression)),
      BlockType(std::move(type))
{
    // The marker is kept apart and NextBlockName stays empty, so that the runner goes back to the
    // options block shown last instead of looking up a block called LAST_OPTION.
    if (next == "LAST_OPTION")
        NextMarker = std::move(next);
    else
        NextBlockName = std::move(next);
}

Block::~Block() = default;

void Block::AddMessage(std::string text)
{
    // The texts come in language order and the call count picks one: with curLanguageIndex 2, the
    // second call sets Text and the others are dropped. The index is read now, so a later language
    // change does not alter Text.
    ++nMessages;
    if (engine && nMessages == engine->curLanguageIndex) Text = std::move(text);
}

BlockOption* Block::AddBlockOption(std::string text, std::string target, bool disableAfterUse)
{
    DialogOptions.add(std::make_unique<BlockOption>(this, std::move(text), std::move(target), disableAfterUse));
    nOptions = DialogOptions.count();
    // Three options fill a page and a started page counts: 3 options give 5 / 3 = 1 page, 4 give 6
    // / 3 = 2.
    nPages = (nOptions + 2) / 3;
    return DialogOptions.at(nOptions).get();
}

void Block::AddReply(std::string text)
{
    // A reply belongs to the option added last, so it must follow its AddBlockOption; with no
    // option yet it is dropped.
    if (DialogOptions.empty()) return;
    BlockOption& last = *DialogOptions.at(DialogOptions.count());
    last.Replies.add(std::move(text));
    last.nReplies = last.Replies.count();
}

void Block::CalcTalkDelay()
{
    // A block without text keeps the TalkDelay it has.
    if (!Text.empty() && engine) TalkDelay = engine->GetTextDelay(Text);
}

std::string Block::GetConditionalBlock(std::string_view condition, std::string_view block) const
{
    // An empty result means that the condition does not lead anywhere, and the callers then fall
    // back on their plain successor.
    if (condition.empty() || !engine) return {};
    if (block.empty()) {
        // "FLAG@BLOCK": the flag is read as written.
        const size_t at = condition.find('@');
        // "SAW_KEY@HALL" gives "HALL" once the flag SAW_KEY is raised; a condition without the @
        // names no block and gives nothing.
        if (at == std::string_view::npos) return {};
        return engine->HasAction(condition.substr(0, at)) ? std::string(condition.substr(at + 1)) : std::string();
    }
    return engine->CheckConditions(condition) ? std::string(block) : std::string();
}

void Block::ShowOptions()
{
    if (!Admin || !engine) return;
    BlockAdmin& admin = *Admin;
    admin.ShowWindow(true);
    admin.LastOptionBlock = this;
    int shown = 0;
    // Page 1 starts at option 1, page 2 at option 4. The loop runs past the page's third option,
    // so that later ones can take the places of options whose condition fails.
    for (int i = 1 + 3 * (curPage - 1); i <= nOptions; ++i) {
        BlockOption& option = *DialogOptions.at(i);
        if (!engine->CheckConditions(option.ShowCondition)) continue;
        ++shown;
        if (shown > 3) {
            engine->writeLog("SE INTENTO COLOCAR MAS DE 3 OPCIONES EN EL PANEL DE DIALOGO, SOLO PUEDEN HABER 3 .. "
                             "REVISE EL SHOWCONDITION");
            // Going on instead of stopping logs the remaining surplus options too; the count above
            // 3 also turns the arrows on below.
            continue;
        }
        // The place is the count of options shown, not the option's own number: with option 1
        // hidden, option 2 appears in place 1 as "1." while its listener still gets 2.
        Clip* clip = admin.DialogOptions[shown];
        Clip* button = admin.OptionButtons[shown];
        if (!clip) continue;
        clip->visible = true;
        if (button) button->visible = true;
        if (Clip* field = clip->child("txtOpcion")) field->setText(std::to_string(shown) + ". " + option.OptionText);
        // A used-up option still takes its place and number; it is drawn disabled and loses its
        // listeners.
        if (option.DisableAfterUse && option.Used) {
            engine->RemoveOptionListeners(clip, button);
            clip->gotoAndStop(kDisabledFrame);
        } else {
            // The slot may have shown a disabled option before: it is made
            // choosable and drawn normally again.
            engine->AddOptionListeners(clip, kOverFrame, kOutFrame, i);
            if (clip->currentFrame() == kDisabledFrame) clip->gotoAndStop(kOutFrame);
        }
    }
    // The window's arrows promise more options than its three places: only
    // then are they shown.
    if (admin.DialogWindow)
        for (const char* arrow : {"mcArrowUp", "mcArrowDown"})
            if (Clip* a = admin.DialogWindow->child(arrow)) a->visible = shown > 3;
    // The runner does not show the options again while this is set, and a choice is accepted only
    // when it is.
    OptionsShowed = true;
}

void Block::HideOptions()
{
    if (Admin) {
        Admin->ShowWindow(false);
        for (int n = 1; n <= 3; ++n) {
            if (Clip* c = Admin->DialogOptions[n]) c->visible = false;
            if (Clip* b = Admin->OptionButtons[n]) b->visible = false;
        }
    }
    // Cleared even without an Admin, so the block can show its options again.
    OptionsShowed = false;
}

BlockOption::BlockOption(Block* owner, std::string text, std::string target, bool disableAfterUse)
    : OptionText(text), NextBlockName(std::move(target)), DisableAfterUse(disableAfterUse), Padre(owner)
{
    // OptionText starts as this text and stays so until an added message matches the current
    // language.
    Messages.add(std::move(text));
}

void BlockOption::AddMessage(std::string text)
{
    ++nMessages;
    Messages.add(text);
    if (Padre && Padre->engine && nMessages == Padre->engine->curLanguageIndex) OptionText = std::move(text);
}

void BlockOption::SayNextReply()
{
    if (nReplies == 0 || !Padre || !Padre->engine) return;
    // The replies go round: with three of them the index runs 0, 1, 2, 3, 1. Zero means that none
    // has been said yet.
    ReplyIndex = ReplyIndex == 0 || ReplyIndex == nReplies ? 1 : ReplyIndex + 1;
    Engine& e = *Padre->engine;
    Clip* player = e.curScene ? e.curScene->Personaje : nullptr;
    e.ShowPopUp(Replies[ReplyIndex], player ? player->child("mcGraph") : nullptr, "SAY");
}
