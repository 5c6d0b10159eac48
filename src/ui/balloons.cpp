// The two speech balloons: laying out a text next to its speaker, the SAY
// texts and their display time, hiding, and the settings button that gives
// way to a balloon.
//
// Balloon 1 (mcPopUp) serves the main flow, dialogue lines and hover labels;
// balloon 2 (mcPopUp2) the free flows' SAY texts. A SAY text is replaced
// only by another SAY text and hidden only by a SAY hide.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/balloon_style.h"
#include "ui/block.h"
#include "ui/block_admin.h"

namespace {

constexpr double kDefaultFontSize = 15;

bool isKind(std::string_view kind, std::string_view want) { return kind == want; }

std::vector<std::string> splitAlignment(std::string_view text) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t at = text.find(';', from);
        parts.emplace_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return parts;
}

// The number in the whole text, if it is one.
std::optional<double> numberIn(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

Clip* sibling(Clip* clip, std::string_view name) { return clip && clip->parent() ? clip->parent()->child(name) : nullptr; }

// The first of a clip's mcPanel, mcGraph (and the clip itself when allowed).
Clip* speakerAnchor(Clip* clip, bool orSelf) {
    if (!clip) return nullptr;
    if (Clip* panel = clip->child("mcPanel")) return panel;
    if (Clip* graph = clip->child("mcGraph")) return graph;
    return orSelf ? clip : nullptr;
}

// The balloon's per-balloon state, first or second.
struct BalloonSlot {
    Clip* clip;
    std::string& source;
    Task*& panelTask;
    int& duration;
    int& shown;
    double wrapWidth;
    EngineState::BalloonSnapshot& snapshot;
};

// The row of the inventory bar that a box (or a part of one) lies in: the
// box's Position, else its place among the boxes (the first 13 are the upper row).
std::string inventoryRow(Clip* anchor, const Inventario& inventory) {
    for (Clip* c = anchor; c; c = c->parent()) {
        if (!c->links.Position.empty()) return c->links.Position;
        for (size_t box = 0; box < inventory.Boxes.size(); ++box)
            if (inventory.Boxes[box] == c) return box < 13 ? "UP" : "DOWN";
    }
    return {};
}

// The speaker's drawing next to an anchor: the anchor's sibling mcGraph, or
// the anchor itself when it is one.
Clip* graphOf(Clip* anchor) {
    Clip* graph = sibling(anchor, "mcGraph");
    if (!graph && anchor && anchor->name() == "mcGraph") graph = anchor;
    return graph;
}

// A spoken balloon's tail, towards the point of the speaker's box nearest
// the balloon's centre. Returns its tip.
std::optional<platform::Point> tailTowards(Clip& balloon, const platform::Rect& who, std::string_view colourKind) {
    if (who.isEmpty) return std::nullopt;
    const platform::Point centre{balloon.x + balloon.width() / 2, balloon.y + balloon.height() / 2};
    return balloon::DrawTail(
        balloon, {std::clamp(centre.x, who.left(), who.right()), std::clamp(centre.y, who.top(), who.bottom())},
        colourKind);
}

BalloonSlot slotOf(Engine& e, bool second) {
    if (second)
        return {e.RootChild("mcPopUp2"), e.LastPopUpSourceFreeFlow, e.PanelTaskFreeFlow, e.curDelayFreeFlow,
                e.curDelayTextoFreeFlow, e.PopUp2TextWidth, e.mcPopUp2};
    return {e.RootChild("mcPopUp"), e.LastPopUpSource, e.PanelTask, e.curDelay, e.curDelayTexto, e.PopUpTextWidth,
            e.mcPopUp};
}

}  // namespace

void Engine::ShowPopUp(std::string_view textIn, Clip* anchor, std::string_view kind, std::string_view colourKind,
                       Task* task, std::optional<bool> rounded, bool second, std::string_view alignment) {
    const DynValue expanded = ResolveDynamicVars(textIn);
    const std::string text = expanded.isText() ? expanded.text : std::string();
    if (text.empty()) return;
    if (!anchor) {
        writeLog("ShowPopUp .. el movie debe existir");
        return;
    }
    BalloonSlot slot = slotOf(*this, second);
    Clip* balloon = slot.clip;
    Clip* field = balloon ? balloon->child("txtPopUp") : nullptr;
    if (!balloon || !field || !field->textField()) {
        writeLog(std::string("ShowPopUp .. falta el globo ") + (second ? "mcPopUp2" : "mcPopUp") + " o su txtPopUp");
        return;
    }
    Task* settings = second ? PanelTaskFreeFlow : task;
    Block* block = DialogTask && DialogManager ? DialogManager->curBlock : nullptr;
    const bool say = isKind(kind, "SAY"), talk = isKind(kind, "TALK");

    // The speaker: the item whose clip holds the graph next to the anchor.
    Clip* graph = graphOf(anchor);
    objItem* speaker = nullptr;
    if (graph && graph->parent())
        speaker = graph->parent()->links.Padre ? graph->parent()->links.Padre : graph->parent()->links.OwnerItem;
    // Empty when there is no drawing to keep in sight.
    const platform::Rect graphBounds = graph ? GetVisibleBounds(graph).value_or(platform::Rect{}) : platform::Rect{};

    // Moving the balloon off its speaker's side and off its drawing.
    bool adjust = false;
    if (talk) {
        std::optional<bool> a = block ? block->AdjustPanelPosition : std::nullopt;
        if (!a && DialogTask) a = DialogTask->AdjustPanelPosition();
        if (!a && speaker) a = speaker->AdjustPanelPosition;
        if (!a && DialogManager) a = DialogManager->AdjustPanelPosition();
        adjust = a.value_or(false);
    } else if (say) {
        std::optional<bool> a = task ? task->AdjustPanelPosition() : std::nullopt;
        if (!a && speaker) a = speaker->AdjustPanelPosition;
        adjust = a.value_or(false);
    }
    // Widening multi-line texts towards a wide balloon.
    bool fit = false;
    if (speaker && !speaker->AdjustPanelWidth)
        fit = true;
    else if (speaker)
        fit = talk ? (block ? block->AdjustPanelWidth : true) : say ? (settings && settings->AdjustPanelWidth) : false;
    else
        fit = say ? (settings && settings->AdjustPanelWidth) : true;

    // A caption of a character sits over its hover area or its head.
    if (!talk && !say && speaker && speaker->IsCharacter) {
        if (Clip* roll = sibling(anchor, "mcRoll"))
            anchor = roll;
        else if (Clip* head = sibling(anchor, "mcCabeza"))
            anchor = head;
    }

    // Style: outlined captions, or the task's (or the running dialogue's) options.
    Task* styleTask = isKind(kind, "INV") ? nullptr : (settings ? settings : DialogTask);
    double offsetX = 0, offsetY = 0;
    if (!isKind(kind, "INV") && settings) {
        offsetX = settings->DeltaX;
        offsetY = settings->DeltaY;
    }
    bool outline = true;
    double fontSize = kDefaultFontSize, extraWidth = 0;
    if (styleTask) {
        outline = styleTask->OutlineText.value_or(false);
        if (DialogTask) {
            if (block) {
                offsetX = block->DeltaX;
                offsetY = block->DeltaY;
            }
            fontSize = block && block->FontSize ? *block->FontSize : DialogTask->FontSize.value_or(kDefaultFontSize);
            extraWidth =
                block && block->ExtraTextWidth ? *block->ExtraTextWidth : DialogTask->ExtraTextWidth.value_or(0);
        } else {
            fontSize = settings ? settings->FontSize.value_or(kDefaultFontSize) : kDefaultFontSize;
            extraWidth = settings ? settings->ExtraTextWidth.value_or(0) : 0;
        }
    }

    // A SAY text is replaced only by another; labels give way while the input is locked.
    if (slot.source == "SAY" && !say) return;
    if (isKind(kind, "POINTER") && MouseDisabled && MenuSceneBlocked && WalkBlocked) return;
    if (say) HidePopUp("SHOWPOPUP");

    platform::TextFieldDef& def = field->textField()->def;
    if (outline) {
        def.wordWrap = false;
        def.multiline = false;
        def.rect.width = 10;
    } else {
        def.wordWrap = true;
        def.multiline = true;
        if (slot.wrapWidth > 0) def.rect.width = slot.wrapWidth;
    }
    Clip* bar = balloon->child("mcBarFondo");
    Clip* bar2 = balloon->child("mcBarFondo2");
    for (Clip* b : {bar, bar2})
        if (b) b->visible = false;
    slot.source = std::string(kind);

    // Panel mode: the balloon sits on the anchor (its mcPanel) instead of above it.
    bool panel = false;
    const bool useMcPanel = settings && settings->UseMcPanel;
    if (Clip* p = sibling(anchor, "mcPanel"); p && useMcPanel) {
        anchor = p;
        panel = true;
    }
    if (Clip* p = anchor->child("mcPanel"); p && useMcPanel) {
        anchor = p;
        panel = true;
    }
    if (Clip* p = sibling(anchor, "mcPanel"); p && talk && block && block->UseMcPanel) {
        anchor = p;
        panel = true;
    } else {
        panel = false;
    }
    if (settings && !settings->UseMcPanel && anchor->name() == "mcPanel" && anchor->parent()) {
        anchor = anchor->parent();
        panel = false;
    }
    if (settings && settings->UseMcPanel && anchor->name() == "mcPanel") panel = true;
    if (settings && settings->AnchoredPanel) panel = true;

    // An anchor whose bounds cannot be measured leaves out every step that
    // places the balloon by them: it stays where it was, kept on the stage.
    const std::optional<platform::Rect> anchorBounds = GetVisibleBounds(anchor);
    const bool anchorKnown = anchorBounds.has_value();
    const platform::Rect anchorBox = anchorBounds.value_or(platform::Rect::of(0, 0, 0, 0));
    const double aw = anchorBox.width, ah = anchorBox.height;

    def.size = fontSize;
    field->setText(text);
    if (fit && def.rect.height > 0) {
        const double target = main && main->NewPopUpStyle ? 2.5 : 2;
        // Bounded: a field that keeps widening stops at four stage widths.
        for (int guard = 0; def.rect.width / def.rect.height < target && guard < 4 * platform::Stage::Width; ++guard) {
            const double before = def.rect.width;
            def.rect.width += 1;
            field->setText(text);
            if (def.rect.width == before) break;
        }
    }
    def.rect.width += extraWidth;
    for (Clip* b : {bar, bar2})
        if (b) {
            b->setWidth(def.rect.width + 20);
            b->setHeight(def.rect.height + 20);
        }

    bool isRounded = false;
    if (rounded)
        isRounded = *rounded;
    else if (settings && settings->RoundedPanel)
        isRounded = *settings->RoundedPanel;
    else if (settings && settings->ItemCharacter)
        isRounded = true;
    else
        isRounded = (talk || anchor->name() == "mcGraph") && !isKind(kind, "POINTER") && !isKind(kind, "MOUSE");
    balloon::SetBalloonStyle(*balloon, colourKind, isRounded, outline);

    const double w = balloon->width(), h = balloon->height();
    double& x = balloon->x;
    double& y = balloon->y;
    const bool player = colourKind == "A";

    // First placement.
    if (panel && !main) {
        if (anchorKnown) {
            x = anchorBox.x + (aw - w) / 2;
            y = anchorBox.y + (ah - h) / 2;
        }
    } else if (panel) {
        const std::string wanted = alignment.empty() ? std::string("BOTTOM;CENTER") : std::string(alignment);
        const std::vector<std::string> parts = splitAlignment(wanted);
        if (parts.size() != 2) {
            writeLog("FATAL ERROR la propiedad: PanelAligment debe tener dos parametros separados por ;   EJEMPLO: "
                     "'BOTTOM;CENTER'");
            StopEngine();
        } else if (anchorKnown) {
            if (parts[0] == "BOTTOM") y = anchorBox.bottom() - h + 1.1;
            else if (parts[0] == "TOP") y = anchorBox.top() + 1.1;
            else if (parts[0] == "MID") y = anchorBox.top() + (ah - h) / 2;
            if (parts[1] == "CENTER") x = anchorBox.left() + (aw - w) / 2;
            else if (parts[1] == "LEFT") x = anchorBox.left();
            else if (parts[1] == "RIGHT") x = anchorBox.right() - w;
        }
    } else if (anchorKnown) {
        x = anchorBox.left() + (aw - w) / 2;
        y = isKind(kind, "POINTER") || isKind(kind, "INV") ? anchorBox.top() - h + 10 : anchorBox.top() - h - 10;
    }
    ClampToStage(*balloon);

    const std::string facing = curScene && curScene->Personaje ? curScene->Personaje->links.LastPosition : "";
    auto balloonBox = [&] { return platform::Rect::of(x, y, w, h); };

    // A dialogue line beside its speaker, by the way the player's character faces.
    if (talk && !panel && adjust) {
        const std::string side = block ? block->PanelSide : "NONE";
        if ((side == "NONE" || side.empty()) && !anchorKnown) {
            // beside an anchor of unknown bounds: nowhere to go
        } else if (side == "NONE" || side.empty()) {
            if (facing == "RIGHT" || facing == "LEFT") {
                const double shift = anchorBox.intersects(balloonBox()) ? w / 2 + aw / 2 : w / 2.5;
                const bool left = (facing == "RIGHT") == player;
                x += left ? -shift : shift;
                ClampToStage(*balloon);
            } else if (facing == "FRONT" || facing == "BACK") {
                const std::string fb = DialogTask ? DialogTask->FrontBackPanelSide : "none";
                if ((player && fb == "CHAR_LEFT") || (!player && fb == "OTHER_LEFT")) {
                    x = anchorBox.left() - w - 20;
                    y = anchorBox.top() + (ah - h) / 2;
                } else if ((player && fb == "CHAR_RIGHT") || (!player && fb == "OTHER_RIGHT")) {
                    x = anchorBox.right() + 20;
                    y = anchorBox.top() + (ah - h) / 2;
                }
            }
        } else if (side == "RIGHT") {
            x += w / 1.5;
            y += 40;
        } else if (side == "LEFT") {
            x -= w / 1.5;
            y += 40;
        }
    }
    ClampToStage(*balloon);

    // A SAY balloon that came down over its speaker moves to its side.
    if (say && !panel && adjust && settings && anchorKnown) {
        const std::string& side = settings->PanelSide;
        if (side == "NONE" || side.empty()) {
            if (y + h > anchorBox.top()) {
                Clip* root = main && main->Root ? main->Root : services.stage.root();
                const double half = root ? root->visibleBounds().width / 2 : platform::Stage::Width / 2;
                bool toRight = anchorBox.left() < half;
                if (player && settings->MovieName.empty()) {
                    if (facing == "LEFT") toRight = true;
                    else if (facing == "RIGHT") toRight = false;
                    else toRight = anchorBox.left() + aw / 2 < half;
                }
                x = toRight ? anchorBox.right() : anchorBox.left() - w;
            }
        } else if (side == "RIGHT") {
            x = anchorBox.right() + 20;
            y += 40;
        } else if (side == "LEFT") {
            x = anchorBox.left() - w - 20;
            y += 40;
        }
    }
    ClampToStage(*balloon);

    // A label of the inventory bar clears its row of boxes.
    const std::string row = inventoryRow(anchor, Inventory);
    if (row == "UP" || row == "DOWN") y = anchor->getBounds().top() - (row == "UP" ? 35 : 25);
    ClampToStage(*balloon);

    // Keeping the speaker's drawing in sight.
    if (adjust && panel && !graphBounds.isEmpty) {
        const platform::Rect& g = graphBounds;
        const platform::Rect aux = platform::Rect::of(g.left() - 25, g.top() - 10, g.width + 50, g.height + 10);
        const double gl = aux.left(), gr = aux.right();
        if (aux.intersects(balloonBox())) {
            const double depth = y + h - g.top();
            double covered = w;
            if (x > gl && x < gr)
                covered = g.right() - x;
            else if (x + w > gl && x + w < gr)
                covered = x + w - g.left();
            else if (x < gl && x + w > gr)
                covered = g.right() - g.left();
            bool still = true;
            if (depth <= covered) {
                y = std::max(10.0, g.top() - h - 10);
                still = aux.intersects(balloonBox());
            }
            if (depth > covered || still) {
                if (anchorKnown && anchorBox.right() > g.right())
                    x = std::max(x, gr);
                else if (x + w > gl)
                    x = g.left() - w - 25;
            }
        }
    }
    x += offsetX;
    y += offsetY;
    ClampToStage(*balloon);

    // A spoken line shows who says it: a tail towards the speaker.
    // It points at the speaker's drawing (a balloon on a panel sits above it).
    std::optional<platform::Point> tail;
    if ((say || talk) && !outline && (anchorKnown || !graphBounds.isEmpty))
        tail = tailTowards(*balloon, graphBounds.isEmpty ? anchorBox : graphBounds, colourKind);
    balloon->visible = true;
    balloon->links.Source = std::string(kind);
    slot.snapshot = {true, x, y, def.rect.height, def.rect.width, std::string(colourKind), isRounded, text, fontSize,
                     outline, tail};
    if (!second) Inventory.LabelFromDragHit = false;
}

int Engine::HidePopUp(std::string_view source, bool freeFlow) {
    BalloonSlot slot = slotOf(*this, freeFlow);
    if (source != "SAY" && slot.source == "SAY") return 0;
    if (source == "SAY") slot.shown = slot.duration + 1;  // its time counts as run out
    HidePopUpNow(freeFlow);
    return 1;
}

void Engine::HidePopUpNow(bool freeFlow) {
    BalloonSlot slot = slotOf(*this, freeFlow);
    if (slot.clip) {
        slot.clip->visible = false;
        slot.clip->links.Source.clear();
    }
    slot.snapshot.visible = false;
    slot.source.clear();
}

void Engine::HideTaskBalloon(int balloon) { HidePopUpNow(balloon == 2); }

int Engine::GetTextDelay(std::string_view text) {
    const DynValue expanded = ResolveDynamicVars(text);
    const std::string shown = expanded.isText() ? expanded.text : std::string();
    // Characters as 16-bit units: the length counts UTF-8 lead bytes, and two
    // for the characters beyond the basic plane.
    double units = 0;
    for (unsigned char c : shown) {
        if ((c & 0xC0) != 0x80) ++units;
        if (c >= 0xF0) ++units;
    }
    // A damaged settings file may give any reading time: it reads as normal.
    const double perCharacter = ReadingTime == 0 ? 0.9 : ReadingTime == 2 ? 2.2 : 1.4;
    return 50 + int(std::floor(units * perCharacter + 0.5));
}

void Engine::ShowPanel(Task* task, std::string_view textIn, std::optional<bool> rounded) {
    if (!task) {
        const std::string text(textIn);
        curDelay = GetTextDelay(text);
        curDelayTexto = 0;
        ShowPopUp(text, curScene ? curScene->Movie : nullptr, "SAY", "", nullptr, rounded);
        return;
    }
    const bool second = task->IsFreeFlowTask();
    BalloonSlot slot = slotOf(*this, second);
    if (slot.panelTask && slot.panelTask != task && slot.panelTask->IsBusy()) slot.panelTask->Finish();

    const std::string text = task->SayText;
    slot.panelTask = task;
    const std::string frames = task->SayFrames;
    if (text.empty())
        slot.duration = 0;
    else if (frames.empty() || numberIn(frames) == 0.0)
        slot.duration = GetTextDelay(text);
    else if (std::optional<double> n = numberIn(frames))
        slot.duration = int(*n);
    else
        slot.duration = -1;  // SYNC: no time-out; only a SAY hide or the next SAY ends it

    auto [speaker, anchor, colour] = SayAnchor(*task);
    if (!anchor) {
        anchor = curScene ? curScene->Movie : nullptr;
        writeLog("NO HAY SPEAKER, SE USARA LA MISMA ESCENA COMO SPEAKER!!!!!");
    }
    if (!task->PanelType.empty()) colour = task->PanelType;
    if (colour == "A" && !rounded) rounded = true;
    slot.shown = 0;

    std::string alignment = task->PanelAligment;
    if (alignment.empty() && speaker) alignment = speaker->PanelAligment;
    if (alignment.empty() && speaker && speaker->IsCharacter && speaker->MovieCharacter)
        alignment = speaker->MovieCharacter->PanelAligment;
    ShowPopUp(text, anchor, "SAY", colour, task, rounded, second, alignment);
}

Engine::SaySpeaker Engine::SayAnchor(Task& sayTask) {
    Task* task = &sayTask;
    objItem* speaker = nullptr;
    Clip* anchor = nullptr;
    std::string colour;
    const objItem* current = curScene ? curScene->CurCharacterItem : nullptr;
    if (!task->MovieName.empty()) {
        const DynValue where = ResolveDynamicVars(task->MovieName, task);
        if (where.isClip()) {
            anchor = where.clip;
        } else if (where.isText()) {
            Clip* root = main && main->Root ? main->Root : services.stage.root();
            if (curScene && curScene->Movie) anchor = eval(curScene->Movie, where.text);
            if (!anchor) anchor = eval(root, where.text);
        }
    } else if (task->ItemCharacter) {
        speaker = task->ItemCharacter;
        anchor = speakerAnchor(speaker->mc, true);
        if (current && current->ID == speaker->ID) colour = "A";
    } else if (task->ItemName.empty()) {
        speaker = curScene ? curScene->CurCharacterItem : nullptr;
        anchor = speakerAnchor(curScene ? curScene->Personaje : nullptr, true);
        colour = "A";
    } else {
        speaker = FindItem(task->ItemName, {}, task);
        anchor = speaker ? speakerAnchor(speaker->mc, false) : nullptr;
    }
    return {speaker, anchor, colour};
}

void Engine::RestoreBalloonTail(bool second) {
    BalloonSlot slot = slotOf(*this, second);
    slot.snapshot.tail.reset();
    // Only a SAY text still being shown knows its speaker after a load.
    if (!slot.clip || !slot.clip->visible || slot.snapshot.shadow || slot.source != "SAY" || !slot.panelTask) return;
    Clip* anchor = SayAnchor(*slot.panelTask).anchor;
    if (!anchor) return;
    Clip* graph = graphOf(anchor);
    const platform::Rect who = GetVisibleBounds(graph ? graph : anchor).value_or(platform::Rect{});
    slot.snapshot.tail = tailTowards(*slot.clip, who, slot.snapshot.fondo);
}

void Engine::ProcessPanelDelays() {
    // While the main flow's text is still counting the free flow's waits: a
    // free flow's line never ends before the line it was spoken against.
    for (bool second : {false, true}) {
        BalloonSlot slot = slotOf(*this, second);
        if (!(slot.clip && slot.clip->visible) && !slot.panelTask) continue;
        if (slot.shown < slot.duration) {
            if (!second) return;
            continue;
        }
        if (slot.shown != slot.duration) continue;
        HidePopUp("SAY", second);
        if (Task* task = slot.panelTask) {
            slot.panelTask = nullptr;
            if (task->IsBusy()) task->Finish();
        } else if (!second) {
            CheckItemRolled();
        }
        ++slot.shown;
    }
}

void Engine::RefreshSetupButton() {
    Clip* button = RootChild("mcSetupGame");
    if (!button) return;
    Clip* first = RootChild("mcPopUp");
    Clip* second = RootChild("mcPopUp2");
    const bool firstShows = first && first->visible, secondShows = second && second->visible;
    if (firstShows) {
        if (first->hitTestObject(*button)) button->visible = false;
    } else if (secondShows) {
        if (second->hitTestObject(*button)) button->visible = false;
    } else {
        button->visible = true;
    }
}
