/*
 * Fills a scenario runner with the commands and checks that play a room: taps, drops, menu
 * choices, saves, and questions about what the game now shows. Nearly all handlers take the same
 * path: fetch the live game through the host, find a clip or item by name, then either press the
 * stage where a finger would land or compare state with the words of the line. A handler returns
 * true, or fails the line through the context with a message naming what was found instead. Game
 * and clip pointers are fetched anew on each run, because the game may end or be replaced between
 * lines.
 */
#include "app/room_scenario_commands.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <vector>

#include "app/game.h"
#include "app/scenario_presses.h"
#include "engine/engine.h"
#include "platform/simulated_ad_network.h"
#include "platform/stage.h"
#include "scenario/arguments.h"
#include "scenario/scenario_runner.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "ui/language_record.h"

namespace app {

namespace {

using Args = std::span<const std::string>;

// A game that reached its end has moved the root to its end frame: the
// scene, item and window clips the engine pointed at are gone.
bool ended(Game& game) { return game.engine().GameOver && game.engine().StopReason.empty(); }

// Whether clip is still in the root's tree (compared, never read, so a
// clip that has gone is safe to ask about).
bool underRoot(Game& game, const Clip* clip)
{
    // A null clip is answered first; otherwise a null entry in the tree could be taken for it.
    if (!clip) return false;
    // Depth-first walk with an explicit stack. Only clips reached from the root are dereferenced;
    // the one asked about is compared by address alone, so its memory is not read even when it is
    // a leftover pointer.
    std::vector<const Clip*> open{game.root()};
    while (!open.empty()) {
        const Clip* c = open.back();
        open.pop_back();
        // The root itself may be null, since it is pushed without a test.
        if (!c) continue;
        if (c == clip) return true;
        for (int k = 0; k < c->numChildren(); ++k) open.push_back(c->childAt(k));
    }
    return false;
}

// Returns the game, or null after the line has already been failed with the reason. Callers
// therefore just return false on null and add no message of their own.
Game* runningGame(const RoomScenarioHost& host, scenario::Context& ctx)
{
    // The host's functions may be left empty, so the function is tested before it is called, and
    // its result is tested as well.
    Game* game = host.current ? host.current() : nullptr;
    if (!game) {
        ctx.fail("no game is running (start room or start game first)");
        return nullptr;
    }
    if (ended(*game)) {
        ctx.fail("the game has ended (start room or start game again)");
        return nullptr;
    }
    return game;
}

// A check that needs a running game. One that only reads the game's state
// (afterEnd) still answers once the game has ended.
scenario::Check gameCheck(RoomScenarioHost host, std::string usage, int minArgs, int maxArgs,
                          std::function<bool(scenario::Context&, Game&)> test, bool afterEnd = false)
{
    // Wraps a test so that it receives a live game by reference and need not handle a missing one.
    // No validate is set here; callers with a stricter grammar add it to the returned check.
    scenario::Check c;
    c.usage = std::move(usage);
    c.minArgs = minArgs;
    c.maxArgs = maxArgs;
    // The host and the test are captured by value because the check outlives this call.
    c.test = [host, test = std::move(test), afterEnd](scenario::Context& ctx) {
        // With afterEnd an ended game goes straight to the test. In the remaining cases (no game,
        // a game still running, afterEnd not asked for) runningGame decides, so a missing game
        // gives the same message in either mode.
        Game* game = afterEnd && host.current ? host.current() : nullptr;
        if (!game || !ended(*game)) game = runningGame(host, ctx);
        return game && test(ctx, *game);
    };
    return c;
}

// Being flagged as in the inventory is not enough: an item that is used up can still carry that
// flag and must not count as held.
bool held(const objItem& item) { return item.InInventory && !item.Used; }

// Declared ahead because selectedInInventory needs it before its definition further down.
bool shown(const Clip* clip);

// Counts entries, not stacked pieces: one item with a stack of five coins adds one. Null entries
// and used items are left out.
int heldCount(Engine& engine)
{
    const auto& items = engine.Inventory.Items;
    return int(std::count_if(items.begin(), items.end(), [](const objItem* i) { return i && held(*i); }));
}

// The item selected in touch mode (on the pointer, its box framed), or none.
bool selectedInInventory(scenario::Context& ctx, const Inventario& inventory)
{
    // ItemDragged is read only while Dragging is set, so an item left there by an earlier drag
    // does not count as selected. With nothing dragged the name becomes "none", which lets the
    // same comparison serve "inventory selected none".
    const objItem* item = inventory.Dragging ? inventory.ItemDragged : nullptr;
    const std::string is = item ? item->ID : "none";
    if (is != ctx.arg(1)) return ctx.fail("expected " + ctx.arg(1) + " selected in the inventory, it is " + is);
    if (!item) return true;
    // The name alone does not prove that the player sees the selection, so the frame of the box
    // must be shown too. A missing box or a missing mcBorde ends as a null border, which counts as
    // not shown.
    const Clip* box = inventory.BoxClip(inventory.BoxDragged);
    const Clip* border = box ? box->child("mcBorde") : nullptr;
    if (!shown(border))
        return ctx.fail(item->ID + " is selected but the border of its box " +
                        (box ? scenario::clipPath(*box) : std::string("(none)")) + " is not shown");
    return true;
}

// The point the player would tap on a clip: its visible centre, checked the
// way `click PATH` checks it (shown, on the stage, not covered).
std::optional<platform::Point> tapPoint(scenario::Context& ctx, const Clip& clip)
{
    // The clip's path becomes the single word of a temporary context, so that target(0) resolves
    // it by the same rules as a written path. The array is a named local so that the word lives as
    // long as that context.
    const std::array<std::string, 1> words{scenario::clipPath(clip)};
    scenario::Context at(ctx.runner(), ctx.line(), words);
    std::optional<platform::Point> p = at.target(0);
    // The reason was recorded in the temporary context and would be lost with it, so it is copied
    // to the real one.
    if (!p) ctx.fail(at.failure());
    return p;
}

// Press and release at one point, with no frame run between the two here. Nothing tells the caller
// what the tap reached; tapClip is the variant that makes sure.
void tap(platform::Stage& stage, platform::Point p)
{
    stage.pointerDown(p);
    stage.pointerUp(p);
}

// Where a finger on target lands: the spot of it nearest its centre where
// the pointer goes to target itself, not to what lies over it nor to the
// scene behind it. None when target is hidden, off the stage or covered all
// over, with why (naming what the pointer reaches at its centre).
std::optional<platform::Point> tapSpot(Engine& engine, platform::Stage& stage, const Clip& target,
                                       const std::string& what, std::string& why)
{
    // Tests from the cheapest and clearest reason to the vaguest: hidden, without geometry, off
    // the stage, covered. The first that applies fills why, so the message names the real cause
    // and not just "cannot be tapped".
    const std::string path = scenario::clipPath(target);
    // A clip is drawn only if its whole chain of parents is visible, so the walk goes up to the
    // root and the message names the link that is hidden, which may be a parent.
    for (const Clip* c = &target; c; c = c->parent())
        if (!c->visible) {
            why = what + " is hidden (" + (c == &target ? path : scenario::clipPath(*c)) + " is not visible)";
            return std::nullopt;
        }
    // What drawing covers; an alpha-0 hit area draws nothing but takes the pointer.
    platform::Rect r = target.visibleBounds();
    // An area without drawn content has empty visible bounds, so its plain bounds are used
    // instead; without this step such hit areas would be reported as having no geometry.
    if (r.isEmpty) r = target.getBounds();
    // Only the part on the stage can be tapped. Empty here means one of two things, told apart by
    // r: no geometry at all, or geometry that lies outside.
    const platform::Rect on = onStagePart(r);
    if (on.isEmpty) {
        why = r.isEmpty ? what + " has nothing to tap (" + path + " has no geometry)"
                        : what + " is off the stage (" + path + " at " + pointText({r.x, r.y}) + ")";
        return std::nullopt;
    }
    // The pointer may land on a child of the target, so contains is used rather than equality with
    // the target.
    const auto spot = findSpot(r, [&](platform::Point p) {
        const Clip* hit = stage.hitTarget(p);
        return hit && target.contains(hit);
    });
    if (!spot) {
        // The centre of the part on the stage, not of the whole clip: a clip from x 700 to 900 on
        // a stage that ends at 800 is reported at 750, a point the player could really touch.
        const platform::Point centre{on.x + on.width / 2, on.y + on.height / 2};
        why = what + " takes the pointer nowhere on " + path + ": at its centre " + pointText(centre) +
              " the pointer goes to " + describeReached(engine, stage.hitTarget(centre));
    }
    return spot;
}

// Taps target at its tap spot and makes sure the tap got there: a target
// without a spot, or a tap that reached something else, fails the line
// naming what the pointer reaches instead. what: "the item LLAVE"; takes:
// the event the target acts on (a click; a box acts on the press).
bool tapClip(scenario::Context& ctx, Game& game, Clip& target, const std::string& what,
             platform::PointerEventType takes = platform::PointerEventType::Click)
{
    // Works in two stages: tapSpot finds a point by asking the stage without pressing, then
    // pressReaches presses there and tells whether the expected event arrived. Each stage fails
    // the line with its own message.
    platform::Stage& stage = ctx.stage();
    std::string why;
    const auto spot = tapSpot(game.engine(), stage, target, what, why);
    if (!spot) return ctx.fail(why);
    // The dereference relies on tapSpot, which accepts a point only if something is hit there, and
    // nothing runs between the two calls that could change the answer.
    if (pressReaches(stage, *stage.hitTarget(*spot), *spot, takes)) return true;
    // The pointer's target is asked for again after the press, so the message describes the stage
    // as the press left it.
    return ctx.fail("the tap at " + pointText(*spot) + " did not reach " + what + " (" + scenario::clipPath(target) +
                    "); the pointer there goes to " + describeReached(game.engine(), stage.hitTarget(*spot)));
}

// An item of the current scene with a clip.
objItem* sceneItem(scenario::Context& ctx, Game& game, const std::string& id)
{
    // Returns an item whose clip is not null and whose scene is the current one, or null with the
    // line already failed. itemTarget relies on that clip when it builds its own message.
    Engine& engine = game.engine();
    objItem* item = engine.FindItem(id);
    if (!item) {
        ctx.fail("no item " + id);
        return nullptr;
    }
    if (!item->mc) {
        ctx.fail("the item " + id + " has no clip to tap");
        return nullptr;
    }
    // FindItem can return an item of another scene, whose clip may exist but is not what the
    // player sees; a tap on it would fail later with a less helpful reason.
    if (item->Scene != engine.curScene) {
        ctx.fail("the item " + id + " is in the scene " + (item->Scene ? item->Scene->Name : "(none)") +
                 ", the current scene is " + (engine.curScene ? engine.curScene->Name : "(none)"));
        return nullptr;
    }
    return item;
}

// The clip where an item of the current scene takes the pointer: the one
// its pointer listeners sit on.
Clip* itemTarget(scenario::Context& ctx, Game& game, const std::string& id)
{
    // The target can be a different clip from item->mc, so a tap aimed at the whole clip could
    // land where no listener sits.
    objItem* item = sceneItem(ctx, game, id);
    if (!item) return nullptr;
    Clip* target = item->PointerTarget();
    if (!target) ctx.fail("the item " + id + " takes no pointer (" + scenario::clipPath(*item->mc) + " has no mcGraph)");
    return target;
}

// The box clip that shows a held item.
Clip* boxOfItem(scenario::Context& ctx, Game& game, const std::string& id)
{
    // The checks go from the item to its box: known, held, then shown in a box. An item that is
    // held but has no box is a failure of its own, since there is nothing to press for it.
    Engine& engine = game.engine();
    objItem* item = engine.FindItem(id);
    if (!item) {
        ctx.fail("no item " + id);
        return nullptr;
    }
    if (!held(*item)) {
        ctx.fail("the item " + id + " is not in the inventory");
        return nullptr;
    }
    // A negative index means that no box shows the item, so BoxClip is asked only for an index
    // from zero up.
    const int box = engine.Inventory.FindBoxOfItem(*item);
    Clip* clip = box >= 0 ? engine.Inventory.BoxClip(box) : nullptr;
    if (!clip) ctx.fail("no inventory box shows " + id);
    return clip;
}

// Puts "start room" in front of a "start" command that may already be registered, and forwards the
// other forms to it. That command has to be in the runner before this call, or "start game" is
// answered as not available.
void addStart(scenario::Runner& runner, const RoomScenarioHost& host)
{
    const scenario::Command* found = runner.findCommand("start");
    // A copy, not the pointer: registering under the same name below must not disturb the earlier
    // command, whose functions the new handlers go on calling. If none was found, the empty
    // command stands for "not available".
    const scenario::Command game = found ? *found : scenario::Command{};
    scenario::Command start;
    start.usage = "start game [in SCENE_ID] [ads MODE] | start room [ads MODE]";
    start.minArgs = 1;
    start.maxArgs = 5;  // start game in SCENE_ID ads MODE
    // An empty result means that the line is well formed; a text is the error to show. Lines that
    // do not begin with "room" are judged by the earlier command when it has a validator.
    start.validate = [game](Args args) -> std::optional<std::string> {
        if (args[0] != "room") {
            if (game.validate) return game.validate(args);
            // Without a validator the earlier command accepts the line as long as it can run at
            // all; without that command too, "start room" is the only form on offer.
            return game.run ? std::nullopt
                            : std::optional<std::string>("expected 'start room', got 'start " + args[0] + "'");
        }
        if (args.size() == 2) return "expected 'start room ads MODE'";
        if (args.size() == 3) {
            if (args[1] != "ads") return "expected 'start room ads MODE', got '" + args[1] + "'";
            if (!platform::parseAdMode(args[2]))
                return "no ad mode '" + args[2] + "' (unsupported, succeed, fail, timeout, late)";
        }
        return std::nullopt;
    };
    start.run = [host, game](scenario::Context& ctx) {
        // The same context is passed on, so the earlier command sees its words exactly as written,
        // the first one included.
        if (ctx.arg(0) != "room") return game.run ? game.run(ctx) : ctx.fail("'start game' is not available here");
        std::string error;
        // The mode is the third word of "start room ads MODE"; with no ads words an empty string
        // goes to the host.
        const std::string mode = ctx.argCount() == 3 ? ctx.arg(2) : std::string();
        if (!host.startRoom || !host.startRoom(mode, error)) return ctx.fail("the room sandbox does not start: " + error);
        return true;
    };
    runner.addCommand("start", start);
}

// Presses where the touch drop search looks for the item: the centre of
// its drop area (found by geometry, so an item that takes no clicks takes
// drops). The press must hand the carried item to that item; a drop that
// another item took, or that nothing took, fails the line.
bool dropOn(scenario::Context& ctx, Engine& engine, objItem& dragged, objItem& onto, const Clip& area)
{
    // Unlike tapClip, this aims at the centre of the plain bounds and does not ask what lies on
    // top there. Success is judged afterwards, by which item the inventory says it targeted.
    const platform::Rect r = area.getBounds();
    if (r.isEmpty) return ctx.fail("the drop area of " + onto.ID + " has no geometry");
    const platform::Point p{r.x + r.width / 2, r.y + r.height / 2};
    Inventario& inventory = engine.Inventory;
    // The field keeps its value from an earlier drop, so it is cleared before the press; otherwise
    // an old success on the same item would pass for a new one.
    objItem* before = inventory.LastItemTargeted;
    inventory.LastItemTargeted = nullptr;
    tap(ctx.stage(), p);
    objItem* took = inventory.LastItemTargeted;
    // A drop that nothing took must not leave a trace in the game, so the earlier value is put
    // back. When something did take it, the new value stays.
    if (!took) inventory.LastItemTargeted = before;
    // Two held items may swap roles: the carried one then takes the other.
    if (took == &onto || (took == &dragged && onto.InInventory)) return true;
    const std::string drop = "the drop of " + dragged.ID + " at " + pointText(p);
    // Two failures are told apart: another item took the drop, which usually means that areas
    // overlap, or no item reacted.
    if (took) return ctx.fail(drop + " went to the item " + took->ID + ", not " + onto.ID);
    return ctx.fail(drop + " on " + onto.ID + " started nothing (" + onto.ID + " keeps no flow for it, or the game refused the drop)");
}

// Registers "tap" and "use". Both first turn words into a clip and then go through tapClip, so a
// covered or hidden target fails the line instead of being triggered behind the player's back.
void addTaps(scenario::Runner& runner, const RoomScenarioHost& host)
{
    scenario::Command tapCommand;
    tapCommand.usage = "tap item ID | tap box N | tap inventory item ID | tap skip-intro";
    tapCommand.minArgs = 1;
    tapCommand.maxArgs = 3;
    // The number of words depends on the first one: "tap skip-intro" has one, "tap item ID" and
    // "tap box N" have two, "tap inventory item ID" has three. The run handler indexes its words
    // on the strength of these tests.
    tapCommand.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] == "skip-intro") return args.size() == 1 ? std::nullopt : std::optional<std::string>("expected 'tap skip-intro'");
        if (args[0] == "inventory") {
            if (args.size() != 3 || args[1] != "item") return "expected 'tap inventory item ID'";
            return std::nullopt;
        }
        if (args.size() != 2) return "expected 'tap item ID' or 'tap box N'";
        if (args[0] == "item") return std::nullopt;
        if (args[0] != "box") return "expected 'tap item ID' or 'tap box N', got 'tap " + args[0] + "'";
        auto n = scenario::parseInteger(args[1]);
        // A number outside this range is refused while the line is validated; a box in range that
        // the root does not have fails only when the line runs.
        if (!n || *n < 1 || *n > 26) return "a box is numbered 1 to 26, got '" + args[1] + "'";
        return std::nullopt;
    };
    tapCommand.run = [host](scenario::Context& ctx) {
        Game* game = runningGame(host, ctx);
        if (!game) return false;
        Clip* clip = nullptr;
        std::string what;
        // The default suits the box forms. Items and the skip-intro caption act on the completed
        // click and replace it in their branches; waiting for the wrong event would report a good
        // tap as missed.
        auto takes = platform::PointerEventType::Down;  // a box acts on the press
        if (ctx.arg(0) == "item") {
            clip = itemTarget(ctx, *game, ctx.arg(1));
            what = "the item " + ctx.arg(1);
            takes = platform::PointerEventType::Click;
        } else if (ctx.arg(0) == "inventory") {
            clip = boxOfItem(ctx, *game, ctx.arg(2));
            what = "the box of " + ctx.arg(2);
        } else if (ctx.arg(0) == "skip-intro") {
            clip = game->root() ? game->root()->child("mcSkipIntroText") : nullptr;
            if (!clip) return ctx.fail("the root has no mcSkipIntroText");
            what = "the skip-intro caption";
            takes = platform::PointerEventType::Click;
        } else {
            auto n = ctx.integer(1);
            if (!n) return false;
            clip = game->root() ? game->root()->child("mcBox" + std::to_string(*n)) : nullptr;
            if (!clip) return ctx.fail("the root has no mcBox" + ctx.arg(1));
            what = "the box mcBox" + ctx.arg(1);
        }
        // A null clip at this point comes from itemTarget or boxOfItem, which have already failed
        // the line with the reason.
        return clip && tapClip(ctx, *game, *clip, what, takes);
    };
    runner.addCommand("tap", tapCommand);

    scenario::Command use;
    use.usage = "use inventory item X on Y | use inventory item X on inventory item Y";
    use.minArgs = 5;
    use.maxArgs = 7;
    use.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "inventory" || args[1] != "item" || args[3] != "on")
            return "expected 'use inventory item X on Y'";
        // "inventory item X on Y" is five words with Y at index 4, and "inventory item X on
        // inventory item Y" is seven with Y at index 6. Six words fit neither form, so they are
        // refused outright.
        if (args.size() == 6 || (args.size() == 7 && (args[4] != "inventory" || args[5] != "item")))
            return "expected 'use inventory item X on inventory item Y'";
        return std::nullopt;
    };
    // Plays the touch-mode gesture in its two taps: one on the box of X to pick it up, one on the
    // drop area of Y. A failure of the first ends the line before anything is dropped.
    use.run = [host](scenario::Context& ctx) {
        Game* game = runningGame(host, ctx);
        if (!game) return false;
        Clip* box = boxOfItem(ctx, *game, ctx.arg(2));
        if (!box || !tapClip(ctx, *game, *box, "the box of " + ctx.arg(2), platform::PointerEventType::Down))
            return false;
        // The game gets one frame to act on the pick-up before the drop is sent. Y and its area
        // are looked up after that frame, so they reflect the stage on which the drop lands.
        ctx.runner().runFrames(1);
        Engine& engine = game->engine();
        // boxOfItem has already found this ID, which is why the result is dereferenced below
        // without a test of its own.
        objItem* dragged = engine.FindItem(ctx.arg(2));
        const bool ontoHeld = ctx.argCount() == 7;
        const std::string& ontoId = ctx.arg(ontoHeld ? 6 : 4);
        // A target in the scene must belong to the current scene. A held target may have been
        // picked up elsewhere, so only its ID is looked up here and the inventory test follows.
        objItem* onto = ontoHeld ? engine.FindItem(ontoId) : sceneItem(ctx, *game, ontoId);
        if (!onto) return ctx.fail("no item " + ontoId);
        const Clip* area = nullptr;
        if (ontoHeld) {
            if (!held(*onto)) return ctx.fail("the item " + ontoId + " is not in the inventory");
            // A held item is drawn as a copy in its box, so the drop area is taken from that copy
            // and not from the item's own clip in the scene.
            const Clip* copy = engine.Inventory.ShowCopyOf(*onto);
            area = copy ? copy->child("mcDrag") : nullptr;
            if (!area) return ctx.fail("no box shows the drop area mcDrag of " + ontoId);
        } else {
            // The parents are checked as well as the item's clip: a hidden item may still have an
            // mcDrag with bounds, and the line must not aim at something the player cannot see.
            area = onto->mc ? onto->mc->child("mcDrag") : nullptr;
            if (!shown(onto->mc) || !area) return ctx.fail("the item " + ontoId + " shows no drop area mcDrag");
        }
        return dropOn(ctx, engine, *dragged, *onto, *area);
    };
    runner.addCommand("use", use);
}

// Whether the clip and all its ancestors are shown.
bool shown(const Clip* clip)
{
    // A missing clip counts as not shown, so callers can pass the result of a child lookup
    // directly and, after a true answer, use the clip without another null test.
    if (!clip) return false;
    for (const Clip* c = clip; c; c = c->parent())
        if (!c->visible) return false;
    return true;
}

// The N-th shown option of the inventory options menu, or a verb of the
// scene menu (its touch area in touch mode).
bool chooseFromMenu(scenario::Context& ctx, Game& game)
{
    // Serves "choose verb WORD" on mcMenuScene and "choose menu option N" on mcMenuInv. The two
    // menus differ in how the pressed clip is found; the tap and its checks are shared.
    const Clip* root = game.root();
    const bool verb = ctx.arg(0) == "verb";
    const Clip* menu = root ? root->child(verb ? "mcMenuScene" : "mcMenuInv") : nullptr;
    if (!shown(menu)) return ctx.fail(std::string(verb ? "the verb menu mcMenuScene" : "the options menu mcMenuInv") +
                                      " is not shown");
    Clip* pressed = nullptr;
    if (verb) {
        std::string word = ctx.arg(1);
        // Clip names carry the word with a capital: "hand" becomes mcTouchHand in touch mode, and
        // mcHand with the mouse or when there is no touch area. The validator admits three fixed
        // words, so the word is not empty.
        word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
        pressed = game.engine().TouchMode ? menu->child("mcTouch" + word) : nullptr;
        if (!pressed) pressed = menu->child("mc" + word);
    } else {
        auto n = ctx.integer(2);
        if (!n) return false;
        int seen = 0;
        // N counts the visible slots, not the slot names. With mcOpcion2 hidden, N = 2 passes slot
        // 1 (seen 1), skips slot 2 without counting it, and stops at mcOpcion3 (seen 2).
        for (int k = 1; k <= 4 && !pressed; ++k) {
            Clip* slot = menu->child("mcOpcion" + std::to_string(k));
            if (slot && slot->visible && ++seen == *n) pressed = slot;
        }
    }
    if (!pressed) return ctx.fail("the menu shows no " + ctx.joined(0));
    return tapClip(ctx, game, *pressed, "the " + ctx.joined(0));
}

// The option slot the player presses: its hit area in touch mode, the option
// clip itself with the mouse (where the hit area takes no pointer).
void addChoose(scenario::Runner& runner, const RoomScenarioHost& host)
{
    // Three forms with separate grammars. The verb and menu forms go to chooseFromMenu; the plain
    // "option N" belongs to the dialogue window and is handled in the run handler below.
    scenario::Command choose;
    choose.usage = "choose option N | choose menu option N | choose verb mouth|hand|eye";
    choose.minArgs = 2;
    choose.maxArgs = 3;
    choose.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] == "verb") {
            if (args.size() != 2 || (args[1] != "mouth" && args[1] != "hand" && args[1] != "eye"))
                return "expected 'choose verb mouth|hand|eye'";
            return std::nullopt;
        }
        if (args[0] == "menu") {
            // The word count and the word "option" are tested before args[2] is read, so a short
            // line ends as an empty number and gets the usage error instead of reading past the
            // end.
            auto n = args.size() == 3 && args[1] == "option" ? scenario::parseInteger(args[2]) : std::nullopt;
            if (!n || *n < 1 || *n > 4) return "expected 'choose menu option N', N from 1 to 4";
            return std::nullopt;
        }
        if (args[0] != "option" || args.size() != 2) return "expected 'choose option N', got 'choose " + args[0] + "'";
        auto n = scenario::parseInteger(args[1]);
        if (!n || *n < 1 || *n > 3) return "the dialogue window shows options 1 to 3, got '" + args[1] + "'";
        return std::nullopt;
    };
    choose.run = [host](scenario::Context& ctx) {
        Game* game = runningGame(host, ctx);
        if (!game) return false;
        Engine& engine = game->engine();
        if (ctx.arg(0) == "menu" || ctx.arg(0) == "verb") return chooseFromMenu(ctx, *game);
        const Clip* window = engine.DialogWindow;
        if (!shown(window)) return ctx.fail("the dialogue window is not shown");
        // Here N is part of the slot's name, unlike in the inventory menu: "choose option 2" means
        // mcOption2 even when mcOption1 is hidden.
        const std::string slot = "mcOption" + ctx.arg(1);
        Clip* option = window->child(slot);
        if (!option || !option->visible) return ctx.fail("the dialogue window shows no option " + ctx.arg(1));
        Clip* pressed = option;
        // Visibility is judged on the option itself, while in touch mode the press goes to its
        // neighbour in the window, such as mcOption2Button for option 2.
        if (engine.TouchMode) {
            pressed = window->child(slot + "Button");
            if (!pressed) return ctx.fail("the dialogue window has no " + slot + "Button to press in touch mode");
        }
        return tapClip(ctx, *game, *pressed, "the option " + ctx.arg(1));
    };
    runner.addCommand("choose", choose);
}

// Registers the checks on what the game says and opens: balloon text, balloon tail, dialogue
// window and screen.
void addDialogueChecks(scenario::Runner& runner, const RoomScenarioHost& host)
{
    runner.addCheck("balloon", gameCheck(host, "balloon TEXT|none", 1, 1, [](scenario::Context& ctx, Game& game) {
        const Clip* root = game.root();
        const Clip* balloon = root ? root->child("mcPopUp") : nullptr;
        const Clip* field = balloon ? balloon->child("txtPopUp") : nullptr;
        // The text stays in the field when a balloon is hidden, or may, so the field is read only
        // while the balloon and its parents are visible.
        const bool showing = shown(balloon) && field;
        const std::string is = showing ? "\"" + field->text() + "\"" : "none";
        // Real texts are compared in quotes and the word none without them, so a balloon that
        // happens to say none does not satisfy "balloon none".
        const std::string want = ctx.arg(0) == "none" ? "none" : "\"" + ctx.arg(0) + "\"";
        if (is == want) return true;
        return ctx.fail("expected the balloon " + want + ", it is " + is);
    }));

    // The tail of a shown balloon points at its speaker: its tip lies within
    // a few pixels of what the speaker draws (its mcGraph), and no other
    // figure shown in the scene lies nearer to it.
    scenario::Check tail = gameCheck(
        host, "balloon-tail ITEM|PLAYER [second] [TOLERANCE]", 1, 3, [](scenario::Context& ctx, Game& game) {
            Engine& engine = game.engine();
            const bool second = ctx.argCount() > 1 && ctx.arg(1) == "second";
            // The tolerance is the last word, whose index moves with "second": in "balloon-tail X
            // 12" it is word 1, in "balloon-tail X second 12" word 2. Without it 30 pixels apply.
            const double tolerance = ctx.argCount() > (second ? 2u : 1u) ? ctx.number(second ? 2 : 1).value_or(0) : 30;
            const std::string which = second ? "balloon 2" : "balloon 1";
            const Clip* balloon = game.root() ? game.root()->child(second ? "mcPopUp2" : "mcPopUp") : nullptr;
            if (!shown(balloon)) return ctx.fail(which + " is not shown");
            const auto& tip = (second ? engine.mcPopUp2 : engine.mcPopUp).tail;
            if (!tip) return ctx.fail(which + " shows no tail");
            // PLAYER: the scene's player character, whoever he is now.
            objItem* speaker = ctx.arg(0) == "PLAYER" && engine.curScene && engine.curScene->CurCharacterItem
                                   ? engine.curScene->CurCharacterItem
                                   : sceneItem(ctx, game, ctx.arg(0));
            // Null means that sceneItem has failed the line. This includes PLAYER in a scene
            // without a player character, because the word is then looked up like an ordinary item
            // ID.
            if (!speaker) return false;
            // Measures the graph rather than the whole clip, which can also hold parts such as a
            // drop area that are not the figure. Without an mcGraph the whole clip is measured.
            auto drawn = [&engine](objItem& item) {
                Clip* graph = item.mc->child("mcGraph");
                return engine.GetVisibleBounds(graph ? graph : item.mc).value_or(platform::Rect{});
            };
            // Distance from the tip to the nearest edge of a rectangle, zero inside it. For x 100
            // to 140 and y 50 to 90, a tip at (143, 46) gives dx = 3 and dy = 4, so 5.
            auto distance = [&tip](const platform::Rect& r) {
                const double dx = std::max({r.left() - tip->x, 0.0, tip->x - r.right()});
                const double dy = std::max({r.top() - tip->y, 0.0, tip->y - r.bottom()});
                return std::hypot(dx, dy);
            };
            const platform::Rect box = drawn(*speaker);
            const std::string at = pointText(*tip);
            if (box.isEmpty) return ctx.fail("the speaker " + ctx.arg(0) + " draws nothing");
            const double off = distance(box);
            // A tail exactly at the tolerance still passes. The message cuts the distance to whole
            // pixels, so 30.7 is reported as 30.
            if (off > tolerance)
                return ctx.fail("the tail of " + which + " ends at " + at + ", " + std::to_string(int(off)) +
                                " px from " + ctx.arg(0));
            // The tolerance alone could accept a tail between two figures standing close together,
            // so other shown characters of the scene are compared as well. A tie goes to the
            // speaker, and a tip inside the speaker's box (distance 0) cannot be beaten.
            for (objItem* other : engine.Items) {
                if (!other || other == speaker || other->Scene != engine.curScene || !other->IsCharacter ||
                    !other->mc || !shown(other->mc))
                    continue;
                const platform::Rect r = drawn(*other);
                if (!r.isEmpty && distance(r) < off)
                    return ctx.fail("the tail of " + which + " ends at " + at + ", nearer to " + other->ID +
                                    " than to " + ctx.arg(0));
            }
            return true;
        });
    tail.validate = [](Args args) -> std::optional<std::string> {
        // The index at which a tolerance may stand. One more word than that is too many, and a
        // word at that index must be a number: "X second" passes with two words, "X 12 5" is
        // refused because 5 has no place.
        const size_t number = args.size() > 1 && args[1] == "second" ? 2 : 1;
        if (args.size() > number + 1 || (args.size() == number + 1 && !scenario::parseNumber(args[number])))
            return "expected 'balloon-tail ITEM|PLAYER [second] [TOLERANCE]'";
        return std::nullopt;
    };
    runner.addCheck("balloon-tail", tail);

    scenario::Check window =
        gameCheck(host, "dialog-window shown|hidden", 1, 1, [](scenario::Context& ctx, Game& game) {
            const bool want = ctx.arg(0) == "shown";
            // A window that does not exist counts as hidden, so "dialog-window hidden" also holds
            // before one is opened.
            if (shown(game.engine().DialogWindow) == want) return true;
            return ctx.fail(std::string("expected the dialogue window ") +
                            (want ? "shown, it is hidden" : "hidden, it is shown"));
        });
    window.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "shown" && args[0] != "hidden")
            return "expected 'dialog-window shown|hidden', got '" + args[0] + "'";
        return std::nullopt;
    };
    runner.addCheck("dialog-window", window);

    runner.addCheck("screen", gameCheck(host, "screen NAME [LABEL] | screen none", 1, 2, [](scenario::Context& ctx,
                                                                                          Game& game) {
        const Clip* screen = game.engine().curMovieScreen;
        // Once the game has ended, the screen it last opened may be gone with its frame.
        if (ended(game) && !underRoot(game, screen)) screen = nullptr;
        // This reads the clip and its parents, so it must stay after the underRoot test above:
        // once the game has ended, the pointer may lead to a clip that is gone.
        const bool open = shown(screen);
        const std::string is = open ? screen->name() : "none";
        if (ctx.arg(0) == "none") return open ? ctx.fail("expected no screen, " + is + " is open") : true;
        if (is != ctx.arg(0)) return ctx.fail("expected the screen " + ctx.arg(0) + " open, the open screen is " + is);
        // The screen cannot be null here. Without one the name is "none", and a line asking for
        // "none" has already returned, so the name comparison above would have failed.
        if (ctx.argCount() == 2 && screen->currentLabel() != ctx.arg(1))
            return ctx.fail("expected the screen " + is + " on the label " + ctx.arg(1) + ", it is on '" +
                            screen->currentLabel() + "'");
        // The closing true lets this check answer after the end of the game, when a game-over or
        // final screen may be what the scenario wants to see.
        return true;
    }, true));
}

void addChecks(scenario::Runner& runner, const RoomScenarioHost& host)
{
    scenario::Check flag = gameCheck(host, "flag NAME [absent|true|false]", 1, 2, [](scenario::Context& ctx, Game& game) {
        // No second word and "true" both ask for a flag that is set; "absent" and "false" both ask
        // for one that is not.
        const bool want = ctx.argCount() == 1 || ctx.arg(1) == "true";
        if (game.engine().HasAction(ctx.arg(0)) == want) return true;
        return ctx.fail("expected the game flag " + ctx.arg(0) + (want ? " to be set" : " not to be set"));
    }, true);
    flag.validate = [](Args args) -> std::optional<std::string> {
        if (args.size() == 2 && args[1] != "absent" && args[1] != "true" && args[1] != "false")
            return "expected 'flag NAME', 'flag NAME absent' or 'flag NAME true|false', got '" + args[1] + "'";
        return std::nullopt;
    };
    runner.addCheck("flag", flag);

    runner.addCheck("scene", gameCheck(host, "scene ID", 1, 1, [](scenario::Context& ctx, Game& game) {
        Escena* scene = game.engine().curScene;
        const std::string id = scene ? scene->Name : "(none)";
        if (id != ctx.arg(0)) return ctx.fail("expected the current scene " + ctx.arg(0) + ", it is " + id);
        // Being the current scene is not enough: the player must see it. The clip and its parents
        // must be visible, and then the clip must be neither transparent nor at the height used
        // for parked scenes, since visible stays true in both of those cases.
        for (const Clip* c = scene->Movie; c; c = c->parent())
            if (!c->visible) return ctx.fail("the scene " + id + " is current but its clip is not shown");
        if (scene->Movie && scene->Movie->alpha <= 0)
            return ctx.fail("the scene " + id + " is current but its clip is transparent");
        if (scene->Movie && scene->Movie->y == game.engine().HiddenSceneY)
            return ctx.fail("the scene " + id + " is current but its clip is parked off the stage");
        return true;
    }));

    runner.addCheck("character", gameCheck(host, "character ID", 1, 1, [](scenario::Context& ctx, Game& game) {
        Escena* scene = game.engine().curScene;
        const objItem* item = scene ? scene->CurCharacterItem : nullptr;
        const std::string id = item ? item->ID : "(none)";
        if (id == ctx.arg(0)) return true;
        return ctx.fail("expected the player's character " + ctx.arg(0) + ", it is " + id);
    }));

    // One check with four forms, chosen by the first word. It also answers after the end of the
    // game, so a scenario can ask what was left in the inventory.
    scenario::Check inventory = gameCheck(
        host, "inventory contains ID [COUNT] | inventory lacks ID | inventory size N | inventory selected ID|none", 2,
        3, [](scenario::Context& ctx, Game& game) {
            Engine& engine = game.engine();
            const std::string& how = ctx.arg(0);
            // Handled before the item lookup below, because "none" is a valid word here and no
            // item ID.
            if (how == "selected") return selectedInInventory(ctx, engine.Inventory);
            if (how == "size") {
                auto n = ctx.integer(1);
                if (!n) return false;
                const int is = heldCount(engine);
                if (is == *n) return true;
                return ctx.fail("expected " + ctx.arg(1) + " items in the inventory, there are " + std::to_string(is));
            }
            objItem* item = engine.FindItem(ctx.arg(1));
            // An unknown ID fails "lacks" as well; otherwise a misspelt name would make that form
            // pass without testing anything.
            if (!item) return ctx.fail("no item " + ctx.arg(1));
            const bool has = held(*item);
            if (how == "lacks") return has ? ctx.fail("expected " + item->ID + " not in the inventory, it is there") : true;
            if (!has) return ctx.fail("expected " + item->ID + " in the inventory, it is not");
            // Without a count any stack size satisfies "contains". With one, the size must match
            // exactly: "contains X 3" fails on a stack of 4.
            if (ctx.argCount() == 3) {
                auto n = ctx.integer(2);
                if (!n) return false;
                if (item->InvMultipleCount != *n)
                    return ctx.fail("expected a stack of " + ctx.arg(2) + " " + item->ID + ", it is " +
                                    std::to_string(item->InvMultipleCount));
            }
            return true;
        },
        true);
    inventory.validate = [](Args args) -> std::optional<std::string> {
        const std::string& how = args[0];
        if (how == "size" || how == "lacks" || how == "selected") {
            // These three forms take exactly two words. The general limit of three is there for
            // the optional count of "contains".
            if (args.size() != 2)
                return "expected 'inventory " + how + (how == "size" ? " N'" : how == "lacks" ? " ID'" : " ID|none'");
            if (how == "size" && !scenario::parseInteger(args[1])) return "'" + args[1] + "' is not a number of items";
            return std::nullopt;
        }
        if (how != "contains")
            return "expected 'inventory contains|lacks|selected ID' or 'inventory size N', got '" + how + "'";
        if (args.size() == 3 && !scenario::parseInteger(args[2])) return "'" + args[2] + "' is not a stack count";
        return std::nullopt;
    };
    runner.addCheck("inventory", inventory);

    // The flow is compared by name, and no flow at all reads as "none".
    runner.addCheck("main-flow", gameCheck(host, "main-flow NAME|none", 1, 1, [](scenario::Context& ctx, Game& game) {
        const Flow* flow = game.engine().curFlowFriend;
        const std::string is = flow ? flow->Name : "none";
        if (is == ctx.arg(0)) return true;
        return ctx.fail("expected the main flow " + ctx.arg(0) + ", it is " + is);
    }));
}

// A shown|hidden word of a check.
scenario::Check shownCheck(RoomScenarioHost host, std::string usage, int minArgs, int maxArgs,
                           std::function<bool(scenario::Context&, Game&)> test, std::size_t wordAt)
{
    // The usage text is copied into gameCheck, not moved, because the validator below still needs
    // it for its message.
    scenario::Check c = gameCheck(std::move(host), usage, minArgs, maxArgs, std::move(test));
    // wordAt is the index of the word that must be shown or hidden: 1 for "map NAME shown". The
    // size is tested first so that a shorter line is not read past its end.
    c.validate = [usage, wordAt](Args args) -> std::optional<std::string> {
        if (args.size() > wordAt && args[wordAt] != "shown" && args[wordAt] != "hidden")
            return "expected '" + usage + "'";
        return std::nullopt;
    };
    return c;
}

// Any word other than "shown" is taken as "hidden", so callers must have settled beforehand that
// it is one of the two.
bool expectShown(scenario::Context& ctx, const std::string& what, bool isShown, const std::string& word)
{
    const bool want = word == "shown";
    if (isShown == want) return true;
    return ctx.fail("expected " + what + " " + word + ", it is " + (isShown ? "shown" : "hidden"));
}

// The label an item's frame tasks play: its graph's, or the whole clip's for a
// character, a clip without a graph or one of more than two frames.
std::string itemLabel(const objItem& item)
{
    // The item's clip must not be null, since it is read at once; the item check tests for that
    // before it calls.
    const Clip* graph = item.mc->child("mcGraph");
    if (item.IsCharacter || !graph || item.mc->totalFrames() > 2) return item.mc->currentLabel();
    return graph->currentLabel();
}

// Registers checks on the state of play: map parts, countdown, items and their displayed names.
// None of them presses anything, not even the tappable form.
void addPlayChecks(scenario::Runner& runner, const RoomScenarioHost& host)
{
    runner.addCheck("map", shownCheck(host, "map NAME shown|hidden", 2, 2, [](scenario::Context& ctx, Game& game) {
        const Clip* plan = game.root() ? game.root()->child("mcCuartoMapa") : nullptr;
        const Clip* child = plan ? plan->child(ctx.arg(0)) : nullptr;
        if (!child) return ctx.fail("the map mcCuartoMapa has no " + ctx.arg(0));
        // Only the part's own flag is compared, not its parents': a room drawn on the map counts
        // as shown even while the map itself is closed.
        return expectShown(ctx, "the map's " + ctx.arg(0), child->visible, ctx.arg(1));
    }, 1));

    scenario::Check countdown = gameCheck(host, "countdown shown|hidden|MM:SS", 1, 1, [](scenario::Context& ctx, Game& game) {
        const Clip* timer = game.root() ? game.root()->child("mcTimer") : nullptr;
        if (!timer) return ctx.fail("the root has no mcTimer");
        // The words shown and hidden ask about visibility; any other word is compared with the
        // timer's text character by character, so "1:05" does not match "01:05".
        if (ctx.arg(0) == "shown" || ctx.arg(0) == "hidden") return expectShown(ctx, "the countdown", shown(timer), ctx.arg(0));
        const Clip* text = timer->child("txtTimer");
        if (!text) return ctx.fail("mcTimer has no txtTimer");
        // The text can match while the timer is out of sight, so a time is accepted only from a
        // countdown that the player can see.
        if (!shown(timer)) return ctx.fail("expected the countdown at " + ctx.arg(0) + ", it is hidden");
        if (text->text() == ctx.arg(0)) return true;
        return ctx.fail("expected the countdown at " + ctx.arg(0) + ", it shows " + text->text());
    });
    runner.addCheck("countdown", countdown);

    scenario::Check item = gameCheck(host, "item ID visible|hidden|tappable|untappable | item ID label LABEL", 2, 3,
                                     [](scenario::Context& ctx, Game& game) {
        // The item may belong to another scene: its scene is not compared with the current one,
        // unlike in the tap commands.
        const objItem* found = game.engine().FindItem(ctx.arg(0));
        if (!found || !found->mc) return ctx.fail("no item " + ctx.arg(0) + " with a clip");
        if (ctx.arg(1) == "label") {
            // A held item shows its picture in its inventory box, whatever its scene clip shows.
            if (held(*found)) {
                // ShowCopyOf gives the picture in the box, and the label is read from that copy's
                // graph. The item's own clip in the scene may stand on another frame.
                const Clip* copy = game.engine().Inventory.ShowCopyOf(*found);
                const Clip* graph = copy ? copy->child("mcGraph") : nullptr;
                if (!graph) return ctx.fail("the item " + found->ID + " is held, but no inventory box shows its picture");
                const std::string is = graph->currentLabel();
                if (is == ctx.arg(2)) return true;
                return ctx.fail("expected the held item " + found->ID + " on the label " + ctx.arg(2) +
                                ", its box shows '" + is + "'");
            }
            const std::string is = itemLabel(*found);
            if (is == ctx.arg(2)) return true;
            return ctx.fail("expected the item " + found->ID + " on the label " + ctx.arg(2) + ", it is on '" + is + "'");
        }
        if (ctx.arg(1) == "tappable" || ctx.arg(1) == "untappable") {
            const bool want = ctx.arg(1) == "tappable";
            const Clip* target = found->PointerTarget();
            // Set in advance for the case of no target, where tapSpot is not called; otherwise
            // tapSpot replaces it when it finds no spot.
            std::string why = "the item " + found->ID + " takes no pointer (it has no mcGraph)";
            const auto spot = target ? tapSpot(game.engine(), ctx.stage(), *target, "the item " + found->ID, why)
                                     : std::nullopt;
            // "untappable" holds for whatever reason leaves no spot: no target, hidden, off the
            // stage or covered. Past this line with want false there must be a spot, which is why
            // the last message can print it.
            if (spot.has_value() == want) return true;
            if (want) return ctx.fail("expected the item " + found->ID + " tappable: " + why);
            return ctx.fail("expected the item " + found->ID + " untappable, a tap at " + pointText(*spot) + " reaches it");
        }
        const bool want = ctx.arg(1) == "visible";
        // This reads the item's own flag alone. An item in a hidden scene can be "visible" here
        // and still be untappable.
        if (found->mc->visible == want) return true;
        return ctx.fail("expected the item " + found->ID + (want ? " visible, it is hidden" : " hidden, it is visible"));
    });
    item.validate = [](Args args) -> std::optional<std::string> {
        if (args.size() == 2 && (args[1] == "visible" || args[1] == "hidden" || args[1] == "tappable" ||
                                 args[1] == "untappable"))
            return std::nullopt;
        if (args.size() == 3 && args[1] == "label") return std::nullopt;
        return "expected 'item ID visible|hidden|tappable|untappable' or 'item ID label LABEL'";
    };
    runner.addCheck("item", item);

    runner.addCheck("name", gameCheck(host, "name ID \"TEXT\"", 2, 2, [](scenario::Context& ctx, Game& game) {
        const objItem* found = game.engine().FindItem(ctx.arg(0));
        if (!found) return ctx.fail("no item " + ctx.arg(0));
        const std::string is = found->DisplayName();
        if (is == ctx.arg(1)) return true;
        return ctx.fail("expected the name of " + found->ID + " \"" + ctx.arg(1) + "\", it is \"" + is + "\"");
    }));
}

// Taps a point of the mark (hidden or not) on open walkable floor: where the
// pointer goes to the scene's walk area, not to an item standing on the
// mark, and the scene lets the protagonist walk. Nearest the mark's centre.
bool walkOnto(scenario::Context& ctx, Game& game, const Clip& mark)
{
    // The caller must have a current scene, because it is used without a test; "walk to" takes its
    // mark from that scene's clip.
    Engine& engine = game.engine();
    Escena* scene = engine.curScene;
    const std::string name = mark.name();
    const platform::Rect r = mark.getBounds();
    if (r.isEmpty) return ctx.fail("the mark " + name + " has no geometry");
    // Stays null when no terrain item has a clip. The loop does not stop at the first match, so
    // with several the last one in the scene's list is used.
    Clip* floor = nullptr;
    for (objItem* item : scene->Items)
        if (item && item->Tipo == objItem::KindTerrain && item->mc) floor = item->mc;
    if (!floor) return ctx.fail("the scene " + scene->Name + " has no walk area");
    platform::Stage& stage = ctx.stage();
    // A point must pass three tests at once: inside the mark's shape and not just its rectangle,
    // topmost on the floor clip, and walkable for the scene. Dropping the second would let the tap
    // land on an item standing over the mark.
    const auto spot = findSpot(r, [&](platform::Point p) {
        const Clip* hit = stage.hitTarget(p);
        return mark.hitTestPoint(p.x, p.y, true) && hit && floor->contains(hit) &&
               scene->PointIsWalkable(p.x, p.y, true, false);
    });
    if (!spot) {
        // Worked out only on failure, to tell a mark outside the stage from one that is covered or
        // blocked.
        const platform::Rect on = onStagePart(r);
        if (on.isEmpty) return ctx.fail("the mark " + name + " is off the stage");
        const platform::Point centre{on.x + on.width / 2, on.y + on.height / 2};
        return ctx.fail("no point of the mark " + name + " is free walkable floor: at its centre " + pointText(centre) +
                        " the pointer goes to " + describeReached(engine, stage.hitTarget(centre)));
    }
    // The walk area is expected to take the press itself, not the click. The hit is not null, as
    // the search above required one at this point.
    if (pressReaches(stage, *stage.hitTarget(*spot), *spot, platform::PointerEventType::Down)) return true;
    return ctx.fail("the tap at " + pointText(*spot) + " on the mark " + name + " did not reach the walk area; the pointer there goes to " +
                    describeReached(engine, stage.hitTarget(*spot)));
}

// Registers "language" and "walk".
void addPlayCommands(scenario::Runner& runner, const RoomScenarioHost& host)
{
    scenario::Command language;
    language.usage = "language N";
    language.minArgs = language.maxArgs = 1;
    language.validate = [](Args args) -> std::optional<std::string> {
        auto n = scenario::parseInteger(args[0]);
        if (!n || *n < 1 || *n > 7) return "the languages are numbered 1 (Spanish) to 7 (Russian), got '" + args[0] + "'";
        return std::nullopt;
    };
    language.run = [host](scenario::Context& ctx) {
        Game* game = runningGame(host, ctx);
        if (!game) return false;
        auto n = ctx.integer(0);
        if (!n) return false;
        Engine& engine = game->engine();
        // The number on the line is matched against the records, not used as an index, so their
        // order in the list does not matter.
        for (const LanguageRecord* r : engine.Languages) {
            if (r->Number != *n) continue;
            // ApplyLanguage takes no argument, so the chosen name has to be in place before the
            // call.
            game->main().Language = r->Name;
            engine.ApplyLanguage();
            return true;
        }
        return ctx.fail("no language " + ctx.arg(0));
    };
    runner.addCommand("language", language);

    scenario::Command walk;
    walk.usage = "walk to MARK";
    walk.minArgs = walk.maxArgs = 2;
    walk.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "to") return "expected 'walk to MARK'";
        return std::nullopt;
    };
    walk.run = [host](scenario::Context& ctx) {
        Game* game = runningGame(host, ctx);
        if (!game) return false;
        Escena* scene = game->engine().curScene;
        // The scene and its clip may both be missing; that ends in the same message as an unknown
        // mark, and it also gives walkOnto the scene it requires.
        const Clip* mark = scene && scene->Movie ? scene->Movie->child(ctx.arg(1)) : nullptr;
        if (!mark) return ctx.fail("the current scene has no mark " + ctx.arg(1));
        // Success means that the press reached the floor, not that the character has arrived; a
        // scenario that depends on the arrival has to wait for it in later lines.
        return walkOnto(ctx, *game, *mark);
    };
    runner.addCommand("walk", walk);
}

// A room's situation set up directly, for what another room would have done
// before: an item already carried, a flag already raised, a flow that another
// room starts. Each does what the room data would do, nothing more.
void addSetUps(scenario::Runner& runner, const RoomScenarioHost& host)
{
    scenario::Command give;
    give.usage = "give item ID";
    give.minArgs = give.maxArgs = 2;
    give.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "item") return "expected 'give item ID', got 'give " + args[0] + "'";
        return std::nullopt;
    };
    give.run = [host](scenario::Context& ctx) {
        Game* game = runningGame(host, ctx);
        if (!game) return false;
        Engine& engine = game->engine();
        objItem* item = engine.FindItem(ctx.arg(1));
        if (!item) return ctx.fail("no item " + ctx.arg(1));
        if (!held(*item)) engine.Inventory.AddItem(*item);  // a second give of a held item changes nothing
        return true;
    };
    runner.addCommand("give", give);

    scenario::Command set;
    set.usage = "set flag NAME [absent] | set item ID visible|hidden";
    set.minArgs = 2;
    set.maxArgs = 3;
    set.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] == "flag") {
            // Setting a flag has no word of its own: two words set it and a third word, which must
            // be "absent", clears it. The run handler relies on this and looks only at the number
            // of words.
            if (args.size() == 3 && args[2] != "absent") return "expected 'set flag NAME absent', got '" + args[2] + "'";
            return std::nullopt;
        }
        if (args[0] != "item") return "expected 'set flag NAME' or 'set item ID visible|hidden', got 'set " + args[0] + "'";
        if (args.size() != 3 || (args[2] != "visible" && args[2] != "hidden"))
            return "expected 'set item ID visible|hidden'";
        return std::nullopt;
    };
    set.run = [host](scenario::Context& ctx) {
        Game* game = runningGame(host, ctx);
        if (!game) return false;
        Engine& engine = game->engine();
        if (ctx.arg(0) == "item") {
            objItem* item = engine.FindItem(ctx.arg(1));
            if (!item || !item->mc) return ctx.fail("no item " + ctx.arg(1) + " with a clip");
            // Changes the clip's own flag alone. An item set visible under a hidden parent still
            // does not appear.
            item->mc->visible = ctx.arg(2) == "visible";
            return true;
        }
        if (ctx.argCount() == 3)
            engine.RemoveAction(ctx.arg(1));
        else
            engine.AddAction(ctx.arg(1));
        return true;
    };
    runner.addCommand("set", set);

    // As a DELAY task of another room would: the flow starts as the next main flow.
    scenario::Command run;
    run.usage = "run flow ITEM FLOW";
    run.minArgs = run.maxArgs = 3;
    run.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "flow") return "expected 'run flow ITEM FLOW', got 'run " + args[0] + "'";
        return std::nullopt;
    };
    run.run = [host](scenario::Context& ctx) {
        Game* game = runningGame(host, ctx);
        if (!game) return false;
        Engine& engine = game->engine();
        objItem* item = engine.FindItem(ctx.arg(1));
        // FLOW is looked up among the flows of ITEM, so both words matter: the same flow name
        // under another item is a different flow.
        Flow* flow = item ? item->FindFriend(ctx.arg(2)) : nullptr;
        if (!flow) return ctx.fail("no flow " + ctx.arg(2) + " of the item " + ctx.arg(1));
        // As when the friend is dropped on the item: the item is the flow's
        // target, so a carried item takes its START_INV start.
        flow->TargetItem = item;
        // The flow's name doubles as the ID of the item that would have been dropped. Where no
        // item has that ID this is null, as for a flow that starts without a drop.
        flow->DragItem = engine.FindItem(ctx.arg(2));
        // The flow is only handed over here and no part of it runs in this command. Both delay
        // counters are zeroed so that time left from an earlier delay does not hold it back.
        engine.FriendToLunch = flow;
        engine.curFramesDelay = 0;
        engine.TotalFramesDelay = 0;
        return true;
    };
    runner.addCommand("run", run);
}

}  // namespace

// Saving as a player does: the back key opens the pause menu, its save
// button writes the slot, play resumes. Ending a run as the program ends.
void addSaveAndQuit(scenario::Runner& runner, const RoomScenarioHost& host)
{
    scenario::Command saveNow;
    saveNow.usage = "save now";
    saveNow.minArgs = saveNow.maxArgs = 1;
    saveNow.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "now") return "expected 'save now', got 'save " + args[0] + "'";
        return std::nullopt;
    };
    saveNow.run = [host](scenario::Context& ctx) {
        Game* game = runningGame(host, ctx);
        if (!game) return false;
        Engine& engine = game->engine();
        // The back key is meaningful here only during play: in another state it might close
        // something instead of opening the pause menu, and the wait below would end in a
        // misleading message.
        if (engine.GameState != Engine::StatePlaying) return ctx.fail("the game is not being played");
        engine.HandleBackPressed();
        // The pause stage of an earlier pause stands until this one begins:
        // the pause is complete once the game is paused again and at stage 3.
        auto paused = [&engine] { return engine.GameState == Engine::StatePaused && engine.PauseStage == 3; };
        // Opening the menu takes several frames, so up to 20 are run, stopping at the first one on
        // which the pause is complete.
        for (int k = 0; k < 20 && !paused(); ++k) ctx.runner().runFrames(1);
        const Clip* exit = game->root() ? game->root()->child("mcExit") : nullptr;
        const Clip* button = exit ? exit->child("mcSave") : nullptr;
        // The loop may have ended by running out of frames, so the pause is tested again before
        // the button is trusted to be in place.
        if (!paused() || !shown(button)) return ctx.fail("the pause menu's save button is not shown");
        auto p = tapPoint(ctx, *button);
        if (!p) return false;
        tap(ctx.stage(), *p);
        // The tap leaves a request that the game serves in a later frame. Up to 10 frames are
        // given to clear it, and only then do the notice and the game state tell how the save
        // went.
        for (int k = 0; k < 10 && engine.SaveRequested; ++k) ctx.runner().runFrames(1);
        // A failed save is reported ahead of the state test, because the notice explains the
        // failure better than the fact that play has not resumed.
        if (!engine.SaveFailedNotice.empty()) return ctx.fail("the save failed: " + engine.SaveFailedNotice);
        if (engine.GameState != Engine::StatePlaying) return ctx.fail("play did not resume after the save");
        return true;
    };
    runner.addCommand("save", saveNow);

    scenario::Command quit;
    quit.usage = "quit";
    quit.run = [host](scenario::Context& ctx) {
        // A host may offer no way to quit; the line then fails instead of calling an empty
        // function.
        if (!host.quit) return ctx.fail("nothing to quit here");
        host.quit();
        return true;
    };
    runner.addCommand("quit", quit);
}

// Entry point that registers everything above. Each handler keeps its own copy of the host, so the
// parameter may go out of scope, but whatever the host's functions refer to must live as long as
// the runner. A "start" command for the game must be registered before this call, because addStart
// looks for it once, here.
void addRoomScenarioCommands(scenario::Runner& runner, RoomScenarioHost host)
{
    addSaveAndQuit(runner, host);
    addSetUps(runner, host);
    addStart(runner, host);
    addTaps(runner, host);
    addChecks(runner, host);
    addChoose(runner, host);
    addDialogueChecks(runner, host);
    addPlayChecks(runner, host);
    addPlayCommands(runner, host);
}

}  // namespace app
