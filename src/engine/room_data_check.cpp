/*
 * Walks the loaded rooms and gathers every fault in their data as a line of text, with the task it
 * concerns and what that task does at run time. One checker makes one pass: the flows and tasks of
 * each scene's items, then the dialogue blocks, then the texts painted in the clips under the
 * root. The pass itself changes no task; it only adds to one list of problems. Applying the check
 * logs that list, then either stops the game with a fatal error or marks the affected tasks, so it
 * has to come after the scenes, items and flows are built.
 */
#include "engine/room_data_check.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>

#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/clip.h"
#include "platform/library.h"
#include "platform/sound.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "script/task_records.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/screen_texts.h"

namespace {

// The messages below spell this number out as 7, and hasSevenLanguageSource lists the seven frame
// labels by name, so a change here has to be made there too.
constexpr int kLanguages = 7;

bool isOneOf(std::string_view s, std::initializer_list<std::string_view> options)
{
    for (std::string_view o : options)
        if (s == o) return true;
    return false;
}

// Names that stand for an item or a clip only while the game runs.
bool isDynamic(std::string_view name)
{
    // The empty test comes first because front() needs at least one character. An empty name
    // counts as dynamic, so callers skip a field that was left blank instead of reporting it.
    return name.empty() || name.find('<') != std::string_view::npos || name.front() == '*' ||
           isOneOf(name, {"CURRENT_CHARACTER", "PLAYER", "TARGET", "DRAGGED_ITEM", "POINTER"});
}

// Holds the state of one pass over the engine's data. The problems are moved out at the end of
// run(), so each pass needs a new checker.
class RoomChecker {
public:
    explicit RoomChecker(Engine& engine) : e_(engine) {}

    std::vector<RoomDataProblem> run()
    {
        for (Escena* scene : e_.Scenes)
            for (objItem* item : scene->Items) checkItem(*scene, *item);
        // Blocks and painted texts hang on no task, so their problems are only told and never
        // change how a task runs.
        checkBlocks();
        if (const Clip* root = e_.services.stage.root()) checkPaintedTexts(*root, "");
        return std::move(problems_);
    }

private:
    using AtRunTime = RoomDataProblem::AtRunTime;

    // A problem with which the task can still run as written.
    void report(const Escena& scene, const Flow* flow, Task* task, const std::string& message)
    {
        report(scene, flow, task, message, AtRunTime::Runs);
    }
    // A task that cannot run as written: it finishes at once when it starts.
    void refuse(const Escena& scene, const Flow* flow, Task* task, const std::string& message)
    {
        report(scene, flow, task, message, AtRunTime::Finishes);
    }
    // Builds the start of the line from what is known: scene Hall, flow Open of item Door and task
    // T3 give "ROOM DATA Hall, flow Open of Door, task T3: " and then the message. The flow and
    // the task may be null, for an item's name or a dialogue block, and their parts are then left
    // out.
    void report(const Escena& scene, const Flow* flow, Task* task, const std::string& message, AtRunTime atRunTime)
    {
        std::string line = "ROOM DATA " + scene.Name;
        if (flow) line += ", flow " + flow->Name + " of " + (flow->Item ? flow->Item->ID : std::string("?"));
        if (task) line += ", task " + task->ID;
        problems_.push_back({line + ": " + message, task, atRunTime});
    }

    void checkItem(Escena& scene, objItem& item)
    {
        // A single name is accepted as it stands, and so is a list with nothing written in it.
        // Three names with at least one filled in are reported.
        if (item.nMessages() > 1 && item.nMessages() != kLanguages && !allEmpty(item.Messages))
            report(scene, nullptr, nullptr, "the item " + item.ID + " has its name in " +
                                                std::to_string(item.nMessages()) + " languages, not 7");
        for (const auto& flow : item.Friends)
            for (const auto& task : flow->Tasks) checkTask(scene, *flow, *task);
    }

    // True for a list without entries too, so a task that carries no texts passes checkTexts.
    static bool allEmpty(const List1<std::string>& texts)
    {
        for (int k = 1; k <= texts.count(); ++k)
            if (!texts[k].empty()) return false;
        return true;
    }

    // The checks do not exclude each other: after an unknown command the parents and the rest are
    // still looked at, so one task can add several problems. The order matters, since
    // ApplyRoomDataCheck keeps the first refusal as the task's own.
    void checkTask(Escena& scene, Flow& flow, Task& task)
    {
        const std::string& type = task.TaskType;
        const std::string& sub = task.SubType;
        if (!task.Handler) refuse(scene, &flow, &task, "unknown command " + type);
        // A missing parent is told but does not refuse the task.
        for (const std::string& id : task.ParentIDs)
            if (!flow.FindTask(id)) report(scene, &flow, &task, "the parent " + id + " is no task of the flow");
        for (const std::string& id : task.FinishParentIDs)
            if (!flow.FindTask(id)) report(scene, &flow, &task, "the finish parent " + id + " is no task of the flow");

        if (type == "DECIDE") {
            if (task.Conditions.empty()) refuse(scene, &flow, &task, "a DECIDE without branches");
            // NADA and XXXXX are accepted as targets without a task of that name in the flow. Any
            // other target has to be found in the same flow, and a miss leaves the task running.
            for (const auto& branch : task.Conditions)
                if (!isOneOf(branch->TargetTaskID, {"NADA", "XXXXX"}) && !flow.FindTask(branch->TargetTaskID))
                    report(scene, &flow, &task, "the branch target " + branch->TargetTaskID + " is no task of the flow");
        }
        if (type == "SAY" || (type == "ITEM" && sub == "NAME")) checkTexts(scene, flow, task, task.Messages);
        for (int k = 1; k <= task.TaskOptions.count(); ++k)
            checkTexts(scene, flow, task, task.TaskOptions[k]->Messages);

        if (type == "ITEM") checkItemTask(scene, flow, task);
        if (type == "MOVIE" || type == "MASK" || (type == "WALK" && sub == "MOVIE")) checkMovieTask(scene, flow, task);
        if (type == "SCENE" && sub == "CHANGE") checkSceneChange(scene, flow, task);
        // A target known only at run time cannot be looked up here. For a fixed one, a missing
        // guide refuses the task, while a guide that draws something is only reported.
        if (type == "MOVE" && !isDynamic(task.TargetMovieName)) {
            if (const Clip* guide = findClip(scene, task.TargetMovieName))
                checkGuideLook(scene, flow, task, *guide, task.TargetMovieName);
            else
                refuse(scene, &flow, &task, "no guide clip " + task.TargetMovieName);
        }
        if ((type == "SOUND" && sub != "STOP") || (type == "SCENE" && sub == "CHANGE_SOUND")) {
            // SoundName wins and val is the fallback. When both are empty the name counts as
            // dynamic and nothing is looked up.
            const std::string name = task.SoundName.empty() ? task.val : task.SoundName;
            if (!isDynamic(name) && !e_.services.sound.manifest().find(name))
                refuse(scene, &flow, &task, "the sound " + name + " is not in the sound manifest");
        }
        // Both steps have to succeed: the item is found first, then the flow among that item's
        // friends. The message tells which of the two is missing.
        if (type == "DELAY" || type == "FREE_FLOW") {
            objItem* owner = e_.FindItem(task.ItemName);
            if (!owner)
                refuse(scene, &flow, &task, "no item " + task.ItemName + " holds the flow " + task.FriendToLunch);
            else if (!owner->FindFriend(task.FriendToLunch))
                refuse(scene, &flow, &task, "the item " + task.ItemName + " has no flow " + task.FriendToLunch);
        }
    }

    void checkTexts(Escena& scene, Flow& flow, Task& task, const List1<std::string>& texts)
    {
        // Stricter than the check of item names: a single filled text is reported here, because
        // only exactly seven entries or no text at all will pass.
        if (!allEmpty(texts) && texts.count() != kLanguages)
            report(scene, &flow, &task, "a text in " + std::to_string(texts.count()) + " languages, not 7");
    }

    // The clip an ITEM task's frame subs act on: the item's graph, or the
    // whole clip of a character, of a clip without a graph or of more frames.
    const Clip* frameClip(Escena& scene, const Task& task, std::string& who)
    {
        // The item stays null for any dynamic name but CURRENT_CHARACTER, which is looked up by
        // its clip in the room being checked. Null is then returned and the caller skips the label
        // check, since the clip is not known yet.
        objItem* item = nullptr;
        if (task.ItemName == "CURRENT_CHARACTER") {
            item = scene.FindItemByMovie("mcPexo");
        } else if (!isDynamic(task.ItemName)) {
            item = e_.FindItem(task.ItemName);
        }
        if (!item || !item->mc) return nullptr;
        who = item->ID;
        const Clip* graph = item->mc->child("mcGraph");
        // A clip of one or two frames with an mcGraph child is judged by that child; from three
        // frames on, the whole clip is used even if it has one.
        if (item->IsCharacter || !graph || item->mc->totalFrames() > 2) return item->mc;
        return graph;
    }

    void checkItemTask(Escena& scene, Flow& flow, Task& task)
    {
        const std::string& sub = task.SubType;
        // These two refusals hold for every ITEM task with a fixed name, whatever its sub. They
        // return early because the label check below needs both the item and its clip.
        if (!isDynamic(task.ItemName)) {
            objItem* item = e_.FindItem(task.ItemName);
            if (!item) {
                refuse(scene, &flow, &task, "no item " + task.ItemName);
                return;
            }
            if (!item->mc) {
                refuse(scene, &flow, &task, "the item " + task.ItemName + " has no clip");
                return;
            }
        }
        if (!isOneOf(sub, {"GOTOANDPLAY", "GOTOANDSTOP", "GRAPH"})) return;
        std::string who;
        const Clip* clip = frameClip(scene, task, who);
        // GRAPH carries its label in val, the other two subs in FrameLabel.
        const std::string label = sub == "GRAPH" ? task.val : task.FrameLabel;
        // A label made only of digits is not looked up among the clip's labels: "12" is passed
        // over, while "12b" has to exist. An empty label is skipped as dynamic.
        if (!clip || isDynamic(label) || label.find_first_not_of("0123456789") == std::string::npos) return;
        // An end marker is asked for only where the clip plays on. GOTOANDSTOP with WAIT needs no
        // more than the label.
        checkLabel(scene, flow, task, *clip, who, label, task.WaitMode == "WAIT" && sub != "GOTOANDSTOP");
    }

    void checkMovieTask(Escena& scene, Flow& flow, Task& task)
    {
        // For MASK the main clip is named in val and MovieName holds the mask clip, which is
        // checked further down for START only. The other types name their clip in MovieName.
        const std::string& path = task.TaskType == "MASK" ? task.val : task.MovieName;
        if (isDynamic(path)) return;
        const Clip* clip = findClip(scene, path);
        if (!clip) {
            refuse(scene, &flow, &task, (task.TaskType == "WALK" ? "no guide clip " : "no clip ") + path);
            return;
        }
        if (task.TaskType == "WALK") checkGuideLook(scene, flow, task, *clip, path);
        if (task.TaskType == "MASK" && task.SubType == "START" && !isDynamic(task.MovieName) &&
            !findClip(scene, task.MovieName))
            refuse(scene, &flow, &task, "no mask clip " + task.MovieName);
        // Other MOVIE subs need only the clip itself, which was found above.
        if (task.TaskType == "MOVIE" && isOneOf(task.SubType, {"GOTOANDPLAY", "GOTOANDSTOP"}) &&
            !isDynamic(task.FrameLabel))
            checkLabel(scene, flow, task, *clip, path, task.FrameLabel,
                       task.SubType == "GOTOANDPLAY" && task.WaitMode == "WAIT");
    }

    // A guide is a position: the player never sees it, whether or not it is shown.
    void checkGuideLook(Escena& scene, Flow& flow, Task& task, const Clip& guide, const std::string& path)
    {
        // Only reported, never refused: the task can still use the guide's position.
        if (drawsSomething(guide)) report(scene, &flow, &task, "the guide " + path + " is drawn: a guide draws nothing");
    }

    // Looks at what the clip holds and not at its visible flag, down through all its children. A
    // fill with alpha 0 does not count, and a stroke needs both a width and some alpha. A text
    // field counts as soon as it has text.
    static bool drawsSomething(const Clip& clip)
    {
        for (const platform::ShapeDef& shape : clip.shapes())
            if ((shape.hasFill && shape.fill.a > 0) || (shape.strokeWidth > 0 && shape.stroke.a > 0)) return true;
        if (clip.isTextField() && !clip.text().empty()) return true;
        for (int i = 0; i < clip.numChildren(); ++i)
            if (drawsSomething(*clip.childAt(i))) return true;
        return false;
    }

    // From the root, else in the room's own scene clip, else in any scene's:
    // a relative path is looked up in whatever scene is current when it runs.
    const Clip* findClip(Escena& scene, const std::string& path) const
    {
        // The first match wins. A clip found in another room is enough to pass, so a null result
        // means that neither the root nor any scene has the path.
        if (const Clip* c = e_.FindClipByPath(path)) return c;
        if (const Clip* c = scene.Movie ? scene.Movie->findPath(path) : nullptr) return c;
        for (Escena* other : e_.Scenes)
            if (const Clip* c = other->Movie ? other->Movie->findPath(path) : nullptr) return c;
        return nullptr;
    }

    void checkSceneChange(Escena& scene, Flow& flow, Task& task)
    {
        if (isDynamic(task.val)) return;
        Escena* target = e_.FindScene(task.val);
        if (!target) {
            refuse(scene, &flow, &task, "no scene " + task.val);
            return;
        }
        // The entry point is looked up in the target scene's clip, not in the room that holds the
        // task. A target without a clip cannot be checked and passes.
        if (!task.MovieName.empty() && !isDynamic(task.MovieName) && target->Movie &&
            !target->Movie->findPath(task.MovieName))
            refuse(scene, &flow, &task, "the scene " + target->Name + " has no entry point " + task.MovieName);
    }

    // The label exists; played with WAIT, its segment holds an end marker.
    void checkLabel(Escena& scene, Flow& flow, Task& task, const Clip& clip, const std::string& who,
                    const std::string& label, bool waits)
    {
        const std::optional<int> at = clip.frameOfLabel(label);
        if (!at) {
            refuse(scene, &flow, &task, who + " has no label " + label);
            return;
        }
        const platform::Symbol* symbol = clip.symbol();
        // Without WAIT the label alone is enough. A clip without a symbol has no timeline to
        // follow, so it passes too.
        if (!waits || !symbol) return;
        // Follow the playhead from the label: a stop or a jump before any end
        // marker leaves the task waiting for ever, and so does running off the
        // timeline. A segment may end on the first frame of the next label (it
        // lands on that pose), but playing on into that label's frames shows
        // another segment before the task finishes.
        for (int f = *at; f <= symbol->frameCount; ++f) {
            // The starting frame is left out, or the segment's own label would be taken for the
            // next one.
            const std::string* next = f > *at ? labelAt(*symbol, f) : nullptr;
            if (next && !hasEndMarker(*symbol, f)) {
                // The task does run and may still finish late, so this is reported as Runs, unlike
                // the missing marker at the end.
                report(scene, &flow, &task,
                       who + " plays " + label + " with WAIT but its segment runs into " + *next +
                           " before an end marker");
                return;
            }
            const auto* steps = symbol->stepsAt(f);
            if (!steps) continue;
            for (const auto& step : *steps) {
                switch (step.kind) {
                    case platform::StepKind::EndMarker:
                    case platform::StepKind::EndMarkerThenStop:
                    case platform::StepKind::StopThenEndMarker:
                        return;
                    case platform::StepKind::Stop:
                    case platform::StepKind::GotoAndPlay:
                    case platform::StepKind::GotoAndStop:
                        // Ends the walk after this frame: with 20 frames, f becomes 20 and the
                        // loop's step takes it to 21. The break leaves only the switch, so an end
                        // marker listed later on the same frame is still found and returns.
                        f = symbol->frameCount;
                        break;
                    default:
                        break;
                }
            }
        }
        // Reached when the playhead stops, jumps or runs out of frames before a marker.
        // DoesNotWait makes ApplyRoomDataCheck flag the task to skip its wait, so that it does not
        // hang.
        report(scene, &flow, &task, who + " plays " + label + " with WAIT but its segment has no end marker",
               AtRunTime::DoesNotWait);
    }

    // Every word the art paints reaches the player in his language: the field
    // holds seven languages, or its clip has one frame per language, or the
    // screens' code puts it from a table; ids and frame labels are drawn
    // only in the debug overlay, and a text without letters needs none.
    // The clips as they stand are looked at, and so is every field their
    // symbols place on another frame (a figure that appears only during one
    // pose), down through the symbols of the children placed there.
    void checkPaintedTexts(const Clip& clip, const std::string& path)
    {
        // Live children come first, with the text they hold now, which code may have changed since
        // they were placed.
        for (int i = 0; i < clip.numChildren(); ++i) {
            const Clip& child = *clip.childAt(i);
            // The simulated network's stand-in advertisement shows the ad's words, not the game's.
            if (path.empty() && child.name() == "mcSimulatedAd") continue;
            const std::string at = childPath(path, child.name());
            if (child.isTextField()) {
                if (!hasSevenLanguageSource(clip.symbol(), child.name(), child.textField()->def, child.text(), at))
                    reportText(at, child.text());
            } else {
                checkPaintedTexts(child, at);
            }
        }
        // This second pass reads the symbol's placements and so reaches the frames the clip is not
        // on. A placement is skipped only if it covers the current frame and the child is there;
        // one that was removed is still checked from its definition.
        if (const platform::Symbol* symbol = clip.symbol())
            for (const platform::ChildPlacement& placed : symbol->children)
                // A child placed on the current frame and still there was looked at as it stands.
                if (!(placed.frames.contains(clip.currentFrame()) && clip.child(placed.instanceName)))
                    checkPlacedTexts(*symbol, placed, childPath(path, placed.instanceName), 0);
    }

    // Works on library definitions alone, since no clip exists for these placements. The text
    // tested is therefore the one written in the definition, and the path is built from instance
    // names just as for live clips.
    void checkPlacedTexts(const platform::Symbol& parent, const platform::ChildPlacement& placed,
                          const std::string& at, int depth)
    {
        if (placed.text) {
            if (!hasSevenLanguageSource(&parent, placed.instanceName, *placed.text, placed.text->text, at))
                reportText(at, placed.text->text);
            return;
        }
        // The library refuses symbols that contain themselves; the bound only keeps a bad one finite.
        constexpr int kDeepest = 64;
        // A placement whose symbol the library does not find ends its branch quietly, with no
        // problem added.
        const platform::Symbol* symbol = depth < kDeepest ? e_.services.library.find(placed.symbol) : nullptr;
        if (!symbol) return;
        for (const platform::ChildPlacement& child : symbol->children)
            checkPlacedTexts(*symbol, child, at + "." + child.instanceName, depth + 1);
    }

    static std::string childPath(const std::string& path, const std::string& name)
    {
        return path.empty() ? name : path + "." + name;
    }

    // True when the text needs no translation or has a source for it. The cheap tests come first,
    // then the parent's frame labels, and the screens' table is asked last, by the full path.
    static bool hasSevenLanguageSource(const platform::Symbol* parent, const std::string& name,
                                       const platform::TextFieldDef& def, const std::string& text,
                                       const std::string& path)
    {
        // Any byte from 0x80 up counts as a letter, so words in Cyrillic or with accents are
        // caught in UTF-8, while "12:30" needs no source. The cast is needed because isalpha is
        // undefined for negative char values.
        const bool hasLetters = std::any_of(text.begin(), text.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
        });
        // The language page names each language in its own words, whatever the player's.
        const bool languageName = path.starts_with("mcPresentation.mcLanguages.mcLangText");
        if (!hasLetters || languageName || platform::IsDebugCaption(name, def) ||
            def.languages.size() == size_t(kLanguages))
            return true;
        // Starts false without a parent, and the && below then never touches the null pointer. All
        // seven labels have to be on the parent: six of them do not count as a source.
        bool frameEach = parent != nullptr;
        for (const char* language : {"Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"})
            frameEach = frameEach && std::any_of(parent->labels.begin(), parent->labels.end(),
                                                 [language](const platform::FrameLabel& l) { return l.name == language; });
        return frameEach || HasScreenTextSource(path);
    }

    void reportText(const std::string& path, const std::string& text)
    {
        // A field placed on several frames or by several instances of one symbol is named once.
        if (!reportedTexts_.insert(path + '\n' + text).second) return;
        std::string owner = "root";
        // The scene is found by the first part of the path: "mcHall.mcSign" gives mcHall, and a
        // path without a dot is used whole. If no scene's clip has that name, the owner stays
        // "root".
        const std::string first = path.substr(0, path.find('.'));
        for (Escena* scene : e_.Scenes)
            if (scene->Movie && scene->Movie->name() == first) owner = scene->Name;
        problems_.push_back({"ROOM DATA " + owner + ": the painted text " + path + " \"" + text +
                                 "\" has no source in the seven languages",
                             nullptr, AtRunTime::Runs});
    }

    // Accepts the same three kinds that end the walk in checkLabel; a new kind of end marker has
    // to be added in both places.
    static bool hasEndMarker(const platform::Symbol& symbol, int frame)
    {
        if (const auto* steps = symbol.stepsAt(frame))
            for (const auto& step : *steps)
                if (step.kind == platform::StepKind::EndMarker || step.kind == platform::StepKind::EndMarkerThenStop ||
                    step.kind == platform::StepKind::StopThenEndMarker)
                    return true;
        return false;
    }

    // The pointer leads into the symbol's own labels and is null when none starts on this frame.
    // If two labels share a frame, the first listed is returned.
    static const std::string* labelAt(const platform::Symbol& symbol, int frame)
    {
        for (const platform::FrameLabel& l : symbol.labels)
            if (l.frame == frame) return &l.name;
        return nullptr;
    }

    void checkBlocks()
    {
        // The scene count is tested before entry 1 is used, as an empty list would give a null
        // scene.
        if (!e_.DialogManager || e_.Scenes.count() == 0) return;
        // The blocks are not reached through a room, so the first scene only lends its name to the
        // line; the block's own name in the message is what leads to the fault.
        Escena& any = *e_.Scenes[1];
        for (Block* block : e_.DialogManager->Blocks) {
            if (!block->Text.empty() && block->nMessages != kLanguages)
                report(any, nullptr, nullptr, "the dialogue block " + block->Name + " has its text in " +
                                                  std::to_string(block->nMessages) + " languages, not 7");
            // Options get no allowance for empty text: any count other than seven is reported.
            for (int k = 1; k <= block->DialogOptions.count(); ++k)
                if (block->DialogOptions[k]->nMessages != kLanguages)
                    report(any, nullptr, nullptr, "an option of the dialogue block " + block->Name + " is in " +
                                                      std::to_string(block->DialogOptions[k]->nMessages) +
                                                      " languages, not 7");
        }
    }

    Engine& e_;
    std::vector<RoomDataProblem> problems_;
    // Filled only by reportText, to name each painted text once.
    std::set<std::string> reportedTexts_;
};

}  // namespace

std::vector<RoomDataProblem> FindRoomDataProblems(Engine& engine) { return RoomChecker(engine).run(); }

std::vector<std::string> CheckRoomData(Engine& engine)
{
    std::vector<std::string> lines;
    // The texts can be moved out because the list is a temporary that the loop keeps alive to its
    // end.
    for (RoomDataProblem& p : FindRoomDataProblems(engine)) lines.push_back(std::move(p.text));
    return lines;
}

// False comes back only when the engine is set to stop on data errors; the tasks are then left
// unmarked. Otherwise the game goes on and the faulty tasks carry their marks.
bool ApplyRoomDataCheck(Engine& engine)
{
    const std::vector<RoomDataProblem> problems = FindRoomDataProblems(engine);
    if (problems.empty()) return true;
    // Every problem goes to the game's log before the choice below, so the full list is written
    // even when the fatal error quotes only the first.
    for (const RoomDataProblem& p : problems) engine.writeLog(p.text);
    const std::string count = std::to_string(problems.size());
    if (engine.StopOnRoomDataErrors) {
        engine.FatalError("FATAL ERROR: the rooms' data have " + count + " problem" +
                          (problems.size() == 1 ? "" : "s") + "; the first: " + problems.front().text);
        return false;
    }
    // Told once even when the game's log is off; each task then tells its own when it runs.
    if (!engine.main || !engine.main->LogEnabled)
        engine.services.stage.log().write("the rooms' data have " + count + " problem" +
                                          (problems.size() == 1 ? "" : "s") + "; the first: " +
                                          problems.front().text);
    for (const RoomDataProblem& p : problems) {
        // Problems without a task, and those with which a task still runs, change nothing in play.
        if (!p.task || p.atRunTime == RoomDataProblem::AtRunTime::Runs) continue;
        // The flag and the text are separate marks, so one task can get both. Of several refusals
        // only the first is kept: an unknown command is not replaced by a later missing clip.
        if (p.atRunTime == RoomDataProblem::AtRunTime::DoesNotWait) p.task->DataProblemSkipsWait = true;
        else if (p.task->DataProblem.empty()) p.task->DataProblem = p.text;
    }
    return true;
}
