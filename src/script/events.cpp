// Event tasks: watchers owned by scenes, switched on and off by game flags,
// checked by the scheduler every frame while enabled. When a trigger holds,
// the event's flow is scheduled, the running flows stop and flags are set.
// Countdowns (TIMER) lose one second every 26 checks and show "mm:ss".
#include <cmath>

#include "engine/engine.h"
#include "engine/main_document.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/command_registry.h"
#include "script/flow.h"
#include "script/flow_commands.h"
#include "script/task.h"

// Negative input counts as zero. 125 seconds give 2 and 5, so "02:05". Minutes have no upper
// limit: 6000 seconds show as "100:00".
std::string CountdownText(int seconds)
{
    if (seconds < 0) seconds = 0;
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(minutes) + ":" + two(rest);
}

std::string Task::GetCountdownText() const { return CountdownText(TimerCounter); }

namespace {

// A task without a flow gives an empty name, so the log lines below can be built for it too.
std::string flowName(const Task& task) { return task.OwnerFlow ? task.OwnerFlow->Name : std::string(); }

std::string frameNote(const Task& task)
{
    return " [frame " + std::to_string(task.engine ? task.engine->NewVersion : 0) + "]";
}

// The text is written when hiding as well as when showing, so the clock carries the current count
// whenever it becomes visible again. A countdown without a clock still runs and simply shows
// nothing.
void showClock(Task& task, bool visible)
{
    if (!task.mcTimer) return;
    task.mcTimer->visible = visible;
    if (Clip* text = task.mcTimer->child("txtTimer")) text->setText(task.GetCountdownText());
}

// A test build shows a countdown without a clock of its own on the root's
// clock, faded, until the countdown stops.
void borrowTestClock(Task& task)
{
    Engine* e = task.engine;
    if (task.mcTimer || !e || !e->main || !e->main->TestVersion) return;
    task.mcTimer = e->RootChild("mcTimer");
    if (!task.mcTimer) return;
    task.mcTimer->alpha = 0.35;
    // The mark tells StopCountdown that the clip belongs to the root and has to be handed back. A
    // clock of the task's own never gets here.
    task.BorrowedTimer = true;
}

// Converts the clip's own origin to stage coordinates, so that clips under different parents can
// be compared. For a null clip the point stays as the caller left it.
Clip* stagePointOf(Clip* clip, platform::Point& out)
{
    if (clip) out = clip->localToGlobal({0, 0});
    return clip;
}

}  // namespace

// --- countdowns ---------------------------------------------------------------------------------

void Task::ResetCountdown()
{
    // The state is "S" for stopped, "E" for running and "P" for paused. A rewind also drops the
    // part of a second already counted.
    TimerCounter = TimerSeconds;
    TimerFrameCounter = 0;
    TimerState = "S";
}

void Task::StartCountdown()
{
    TimerCounter = TimerSeconds;
    TimerFrameCounter = 0;
    TimerState = "E";
    if (engine) engine->TimerTask = this;
    // The clock has to be borrowed before showClock, which returns at once while mcTimer is null.
    borrowTestClock(*this);
    showClock(*this, true);
}

// Unlike StartCountdown this leaves both counters alone, so a countdown paused at 12 seconds and
// 10 checks goes on from exactly there.
void Task::ResumeCountdown()
{
    TimerState = "E";
    if (engine) engine->TimerTask = this;
    showClock(*this, true);
}

// Changing the state is enough to freeze the count, because TickCountdown works only in "E". The
// clock stays visible and the task remains the engine's TimerTask.
void Task::PauseCountdown() { TimerState = "P"; }

void Task::StopCountdown()
{
    TimerState = "S";
    // Hiding comes before the clock is given back, as showClock needs mcTimer. The borrowed clip
    // gets its full alpha again and the pointer is cleared, so the next start borrows anew.
    showClock(*this, false);
    if (BorrowedTimer) {
        mcTimer->alpha = 1;
        mcTimer = nullptr;
        BorrowedTimer = false;
    }
    // Another countdown may have taken the engine's slot meanwhile, so it is cleared only when it
    // still holds this task.
    if (engine && engine->TimerTask == this) engine->TimerTask = nullptr;
}

void Task::TickCountdown()
{
    // Zero is the resting value: the count never goes below it, and triggerHolds reads it as the
    // end of the countdown.
    if (TimerState != "E" || TimerCounter == 0) return;
    // Checks 1 to 25 raise the frame counter from 0 to 25, and check 26 resets it and takes one
    // second off. A countdown of 10 seconds thus reaches zero on its 260th running check.
    if (TimerFrameCounter < 25) {
        ++TimerFrameCounter;
        return;
    }
    TimerFrameCounter = 0;
    --TimerCounter;
    if (mcTimer)
        if (Clip* text = mcTimer->child("txtTimer")) text->setText(GetCountdownText());
}

// --- enabling and disabling ---------------------------------------------------------------------

void Task::EnableEventTask()
{
    HasEnableAction = false;
    if (!engine) return;
    Engine& e = *engine;
    // Takes away the flags that switch this event and the ones it sets when it fires, so that none
    // of them is left over from an earlier round.
    auto dropFlags = [&] {
        for (const std::string& flag : {FireAction, DisableAction, EnableAction})
            if (!flag.empty()) e.RemoveAction(flag);
        e.RemoveActions(FireActions);
    };
    // A disable request that arrived before the enabling was carried out cancels it. Both requests
    // and their flags are used up, and Waiting and the countdown stay as they were.
    if (HasDisableAction) {
        HasDisableAction = false;
        dropFlags();
        e.writeLog("*************SE ABORTA EL INICIO  DEL TIMER :" + flowName(*this) + frameNote(*this));
        return;
    }
    dropFlags();
    const bool timer = SubType == "TIMER";
    // A paused countdown keeps its count and is resumed below. In any other state it is rewound to
    // "S", which is the state the start below tests, so enabling a running countdown starts it
    // from the full time.
    if (timer && TimerState != "P") ResetCountdown();
    Finish();
    Waiting = true;
    if (timer && TimerState == "S")
        StartCountdown();
    else if (timer && TimerState == "P")
        ResumeCountdown();
}

void Task::DisableEventTask()
{
    HasDisableAction = false;
    if (!engine) return;
    Engine& e = *engine;
    const bool timer = SubType == "TIMER";
    // A stopped countdown has nothing to undo, so this returns before Waiting is touched. One that
    // has fired is still in "E" and passes on to the full shutdown.
    if (timer && TimerState == "S") {
        e.writeLog("No está corriendo el timer ... no se tiene que deshabilitar nada, se invoco de Engine!!!!");
        return;
    }
    if (timer) StopCountdown();
    Waiting = false;
    Finish();
    // Withdraws the flow that is set to be launched when it bears the name this event launches.
    // The comparison is by flow name alone.
    if (e.FriendToLunch && e.FriendToLunch->Name == FriendToLunch) e.FriendToLunch = nullptr;
}

// --- the check ------------------------------------------------------------------------------------

bool Task::EventActionsHold() const
{
    // An empty name sets no condition. With both names empty the result is true, so a HAVE_ACTION
    // event without conditions fires at its first full check.
    if (!engine) return false;
    return (RequiredAction.empty() || engine->HasAction(RequiredAction)) &&
           (ForbiddenAction.empty() || !engine->HasAction(ForbiddenAction));
}

bool Task::EventFacingHolds() const
{
    if (FacingMovieName.empty() || !engine) return true;
    Clip* clip = engine->FindClipByPath(FacingMovieName);
    if (!clip) return false;
    // Facing is read from the sign of the horizontal scale. Any FacingSign other than "POSITIVE"
    // asks for a negative scale, and a scale of exactly 0 meets neither.
    return FacingSign == "POSITIVE" ? clip->scaleX > 0 : clip->scaleX < 0;
}

Clip* Task::FindClipByPath(std::string_view path) const { return engine ? engine->FindClipByPath(path) : nullptr; }

namespace {

bool frameInRange(const Task& task, Clip* clip)
{
    // Both ends belong to the range: from 10 to 12 accepts frames 10, 11 and 12.
    return clip && clip->currentFrame() >= task.FrameFrom && clip->currentFrame() <= task.FrameTo;
}

// Whether the kind's trigger holds; a clip or family that does not exist never
// fires (logged once in a row; a danger zone's absence in every check).
bool triggerHolds(Task& task)
{
    Engine& e = *task.engine;
    auto missing = [&](const std::string& what) {
        e.writeLog("EL MOVIE :" + what + " no existe", false, task.SubType != "HIT_CHAR");
        return false;
    };
    const std::string& kind = task.SubType;
    if (kind == "HIT_CHAR") {
        if (!task.EventActionsHold() || !task.EventFacingHolds() || !e.curScene || !e.curScene->Personaje) return false;
        Clip* zone = task.FindClipByPath(task.ZoneMovieName);
        if (!zone) return missing(task.ZoneMovieName);
        Clip* character = e.curScene->Personaje;
        Clip* base = character->child("mcBase");
        platform::Point p;
        // The character is tested by a single point, the origin of its mcBase child, or its own
        // origin when it has no such child.
        stagePointOf(base ? base : character, p);
        return zone->hitTestPoint(p.x, p.y, true);
    }
    if (kind == "HIT_MOVIE") {
        if (!task.EventActionsHold() || !task.EventFacingHolds()) return false;
        Clip* zone = task.FindClipByPath(task.HitZoneMovieName);
        Clip* mover = task.FindClipByPath(task.HitMovieName);
        if (!zone) return missing(task.HitZoneMovieName);
        if (!mover) return missing(task.HitMovieName);
        platform::Point p;
        stagePointOf(mover, p);
        return zone->hitTestPoint(p.x, p.y, true);
    }
    if (kind == "MATCH_FRAME") {
        if (!task.EventActionsHold() || !task.EventFacingHolds()) return false;
        Clip* clip = task.FindClipByPath(task.FrameMovieName);
        if (!clip) return missing(task.FrameMovieName);
        return frameInRange(task, clip);
    }
    if (kind == "HIT_MOVIE_FRAME") {
        Clip* clip = task.FindClipByPath(task.FrameMovieName);
        Clip* zone = task.FindClipByPath(task.HitZoneMovieName);
        Clip* mover = task.FindClipByPath(task.HitMovieName);
        if (!clip || !zone || !mover) return missing(!clip ? task.FrameMovieName : !zone ? task.HitZoneMovieName : task.HitMovieName);
        // The frame is tested first, so the hit test is made only inside the range. HitByPoint
        // then chooses between the mover's origin and its whole extent against the zone.
        if (!frameInRange(task, clip)) return false;
        if (task.HitByPoint) {
            platform::Point p;
            stagePointOf(mover, p);
            return zone->hitTestPoint(p.x, p.y, true);
        }
        return mover->hitTestObject(*zone);
    }
    if (kind == "FAMILY_COMPLETE") {
        if (!task.EventActionsHold()) return false;
        ItemFamily* family = e.FindItemFamily(task.FamilyName);
        if (!family) {
            e.writeLog("No existe la familia: " + task.FamilyName, false, true);
            return false;
        }
        return family->IsComplete();
    }
    if (kind == "X_VALUE") {
        if (!task.EventActionsHold()) return false;
        Clip* clip = task.FindClipByPath(task.XValueMovieName);
        if (!clip) return missing(task.XValueMovieName);
        // The distance counts on both sides and the limit itself is excluded: for a target of 300,
        // x = 251 and x = 349 fire, while 250 and 350 do not.
        return std::fabs(clip->x - task.XValueTarget) < 50;
    }
    if (kind == "HAVE_ACTION") return task.EventActionsHold();
    // The count rests at zero, so when the flags do not hold at that moment the event fires later,
    // at the first check where they do.
    if (kind == "TIMER") return task.EventActionsHold() && task.TimerCounter == 0;
    return false;
}

void stopFlowsAfterEvent(Task& task)
{
    Engine& e = *task.engine;
    // An event that starts a free flow leaves the running flows alone. Otherwise StopMainFlowOnly
    // narrows the stop to the current main flow, and with no main flow nothing is stopped.
    if (task.StartAsFreeFlow) return;
    if (!task.StopMainFlowOnly)
        e.StopAllTasks();
    else if (e.curFlowFriend)
        e.StopAllTasks(e.curFlowFriend);
}

void fire(Task& task)
{
    Engine& e = *task.engine;
    // Clearing Waiting ends the watch, so the event has to be enabled again before it can fire
    // another time.
    task.Waiting = false;
    if (task.SubType == "TIMER") {
        if (task.mcTimer) task.mcTimer->visible = false;
        if (e.TimerTask == &task) e.TimerTask = nullptr;
        e.writeLog("***************TIMER ALCANZADO :" + flowName(task) + frameNote(task));
        // A callback replaces both the launch and the stopping of flows. The flags at the end are
        // set in either case.
        if (task.OnTimerReached) {
            task.OnTimerReached(task);
        } else {
            script::PerformDelay(task);
            stopFlowsAfterEvent(task);
        }
    } else {
        // The launch comes before the stop because PerformDelay still looks at curFlowFriend to
        // decide which items to pass on.
        script::PerformDelay(task);
        stopFlowsAfterEvent(task);
    }
    task.CheckCode = 5;
    if (!task.FireAction.empty()) e.AddAction(task.FireAction);
    e.AddActions(task.FireActions);
}

void performEvent(Task& task, bool tickOnly)
{
    Engine& e = *task.engine;
    // A disable request counts only while the event is waiting, and it comes before everything
    // else, so the countdown does not lose a check on that pass.
    if (task.HasDisableAction && task.Waiting) {
        e.writeLog("***************SE DESACTIVA EL TIMER : " + flowName(task) + frameNote(task));
        task.DisableEventTask();
        return;
    }
    if (!task.PauseAction.empty() && e.HasAction(task.PauseAction) && task.Waiting) {
        // The pause flag is used up by one check, whatever the event's kind, and that check tests
        // no trigger. Only a running countdown changes its state.
        e.RemoveAction(task.PauseAction);
        if (task.TimerState == "E") task.PauseCountdown();
        return;
    }
    // The countdown ticks before the exits below, so time goes on during tick-only passes, ignored
    // flows and scene changes, although the event cannot fire then.
    if (task.SubType == "TIMER") task.TickCountdown();
    if (tickOnly) return;
    if (task.IsIgnoredFlowRunning() || task.IsIgnoredFlowItemRunning()) return;
    if (e.SceneChangeTask) return;
    if (triggerHolds(task))
        fire(task);
    else
        task.Finish();
}

script::CommandHandler eventHandler()
{
    script::CommandHandler handler;
    handler.perform = performEvent;
    return handler;
}

const script::CommandRegistrar event("EVENT", eventHandler());
const script::CommandRegistrar enableEvent("CHECKTASK_ENABLE", script::simpleCommand([](Task& task) {
                                               task.EnableEventTask();
                                           }));

}  // namespace

// --- game flags against the event tasks ----------------------------------------------------------

bool Engine::MatchEventTaskAction(std::string_view name)
{
    // Tasks without a flag keep an empty name, so an empty argument would match the first of them.
    if (name.empty()) return false;
    for (int s = 1; s <= EventScenes.count(); ++s) {
        Escena* scene = EventScenes[s];
        for (int k = 1; k <= scene->EventTasks.count(); ++k) {
            Task* task = scene->EventTasks[k];
            if (task->EnableAction == name) {
                // Enabling is only noted here and carried out later by EnableEventTask. The first
                // task that matches ends the search, and within one task the enable name is tested
                // before the disable name.
                task->HasEnableAction = true;
                return true;
            }
            if (task->DisableAction == name) {
                task->HasDisableAction = true;
                // An enable flag still waiting for the scheduler and this one
                // cancel each other there; otherwise the event stops at once.
                if (!task->HasEnableAction) task->DisableEventTask();
                return true;
            }
        }
    }
    return false;
}
