// The flow-control, flag and variable commands: they steer flows (DELAY,
// FREE_FLOW, FINISH_MAIN_FLOW, JUMP_FLOW, LUNCHER, WAIT_FOR_ACTION, DATA),
// change what conditions test (ACTION, VARIABLE, ITEM_RESTRICTION) and set
// engine switches (POOL, SCORE_TIMER, TEST_MODE). All but DATA and
// WAIT_FOR_ACTION finish at once.
#include <charconv>
#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "engine/utilities.h"
#include "platform/random_source.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/flow.h"
#include "script/flow_commands.h"
#include "script/task.h"
#include "ui/pool_counter.h"

namespace {

std::string resolvedText(Task& task, std::string_view text)
{
    // A value that is not text comes back as an empty string, which the callers then treat like an
    // empty name or value.
    DynValue v = task.engine->ResolveDynamicVars(text, &task);
    return v.isText() ? v.text : std::string();
}

// The number a value begins with (a text that is not wholly a number gives nothing).
std::optional<double> numberOf(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be read: "12" and " 12 " give 12, while "12px" gives nothing. The last
    // test refuses "inf" and "nan", which from_chars would accept.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void performAction(Task& task)
{
    Engine& e = *task.engine;
    // The name may hold variables and is resolved when the task runs, so one task can set
    // different flags at different times.
    const std::string list = resolvedText(task, task.ActionName);
    if (task.SubType == "ADD") e.AddActions(list);
    if (task.SubType == "DROP") e.RemoveActions(list);
    task.Finish();
}

void performFreeFlow(Task& task)
{
    Engine& e = *task.engine;
    std::string marks;  // 18 inverted exclamation marks
    for (int k = 0; k < 18; ++k) marks += "\u00a1";
    objItem* item = e.FindItem(task.ItemName);
    if (!item) {
        // The task is finished before the fatal error is raised, on this path and on the one for
        // an unknown flow.
        task.Finish();
        e.FatalError(marks + "FATAL ERROR!!!!!!! .... el item : " + task.ItemName + " no está definido");
        return;
    }
    Flow* flow = item->FindFriend(task.FriendToLunch);
    if (!flow) {
        e.writeLog(marks + "FATAL ERROR!!!!!!! .... el nombre del flujo : " + task.FriendToLunch + " no está definido");
        task.Finish();
        e.FatalError(marks + "REVISAR!!!!!!! .... el nombre del flujo : " + task.FriendToLunch + " no está definido");
        return;
    }
    if (task.SubType == "START") {
        if (task.OwnerFlow) {
            // The started flow takes over the two items of the flow that starts it, so its tasks
            // work on the same pair.
            flow->TargetItem = task.OwnerFlow->TargetItem;
            flow->DragItem = task.OwnerFlow->DragItem;
        }
        e.InitTasks(flow, nullptr, nullptr, true);
    } else if (task.SubType == "END") {
        // Ends the flow only when it is running as a free flow. The same flow running as the main
        // one is left alone.
        if (flow->FreeFlow && e.IsFreeFlowRunning(flow)) e.FinishFlow(flow, true);
    }
    task.Finish();
}

void performFinishMainFlow(Task& task)
{
    Engine& e = *task.engine;
    // This task may belong to the main flow itself, so it is finished before that flow is stopped.
    // With no main flow, an inventory drag in progress is cancelled instead.
    task.Finish();
    if (e.curFlowFriend)
        e.StopAllTasks(e.curFlowFriend);
    else
        e.CancelInventoryDrag();
}

void performJumpFlow(Task& task)
{
    Engine& e = *task.engine;
    // Flow names are stored in upper case, so the written names are converted before the search.
    objItem* item = e.FindItem(engine_text::upperCase(task.TargetItemName));
    Flow* target = item ? item->FindFriend(engine_text::upperCase(task.TargetFlowName)) : nullptr;
    // Without a StartTaskID the jump enters at the flow's START task.
    Task* first = target ? (task.StartTaskID.empty() ? target->StartTask : target->FindTask(task.StartTaskID)) : nullptr;
    task.Finish();
    Flow* own = task.OwnerFlow;
    // The own flow ends before the target's state is read below, which a jump back into the same
    // flow depends on. It ends even when the jump is then refused.
    if (own) e.FinishFlow(own);
    // The flow must exist, have the task to start at, and be idle.
    if (!target || !first || target->State != 0) {
        e.writeLog("JUMP_FLOW: no se puede saltar al flujo: " + task.TargetFlowName + " del item: " +
                   task.TargetItemName);
        return;
    }
    if (own) {
        target->DragItem = own->DragItem;
        target->TargetItem = own->TargetItem;
    }
    e.InitTasks(target, first);
}

void performLuncher(Task& task)
{
    task.Finish();
    Flow* flow = task.OwnerFlow;
    if (!flow) return;
    auto names = [&](const std::vector<std::string>& ids) {
        for (const std::string& id : ids)
            if (id == task.ID) return true;
        return false;
    };
    // Performs the tasks that name this one as parent or finish parent, once each even when they
    // name it in both lists. The size is read again on every turn, so the loop stays in range if a
    // performed task changes the list.
    for (size_t k = 0; k < flow->Tasks.size(); ++k) {
        Task& child = *flow->Tasks[k];
        if (&child != &task && (names(child.ParentIDs) || names(child.FinishParentIDs))) child.Perform();
    }
}

void performVariable(Task& task)
{
    Engine& e = *task.engine;
    // A filled val takes the place of the variable name, and the change stays in the task for
    // later runs.
    if (!task.val.empty()) task.VariableName = task.val;
    const std::string& sub = task.SubType;
    const bool quiet = sub == "SET" || sub == "SAVE_STOCK";
    const std::optional<std::string> current = e.GetDynamicVar(task.VariableName, &task, !quiet);
    if (sub == "SET") {
        e.SetDynamicVar(task.VariableName, resolvedText(task, task.VariableValue));
    } else if (sub == "SET_RANDOM") {
        // The limit is taken as written, without resolving variables in it.
        const std::optional<double> n = numberOf(task.VariableValue);
        if (n && *n >= 1)
            e.SetDynamicVar(task.VariableName, std::max(1.0, std::ceil(*n * e.services.random.next())));
        else
            e.writeLog("VARIABLE SET_RANDOM sin un limite valido: " + task.VariableValue);
    } else if (sub == "SAVE_STOCK") {
        const std::string id = resolvedText(task, task.ItemName);
        if (objItem* item = e.FindItem(id))
            e.SetDynamicVar(task.VariableName, double(item->InvMultipleCount));
        else
            e.writeLog("2...El item: " + id + " NO EXISTE!!!!");
    } else if (sub == "SAVE_DRAGGED_ITEM") {
        objItem* last = e.LastItemDragged();
        // With nothing dragged yet the variable becomes an empty text and does not keep its old
        // value.
        e.SetDynamicVar(task.VariableName, last ? last->ID : std::string());
    } else if (sub == "SAVE_CURRENT_SCENE") {
        e.SetDynamicVar(task.VariableName, e.curScene ? e.curScene->Name : std::string());
    } else if (sub == "INC" || sub == "DEC" || sub == "ADD") {
        // A value that is not a number stays as it is (and says so).
        const std::optional<double> operand =
            sub == "ADD" ? numberOf(resolvedText(task, task.VariableValue)) : std::optional<double>(1);
        const std::optional<double> value = current ? numberOf(*current) : std::optional<double>{};
        if (value.has_value() && operand.has_value()) {
            // INC and DEC use 1 as the operand: from "5" they give 6 and 4, and ADD with "-2"
            // gives 3.
            const double a = value.value(), b = operand.value();
            e.SetDynamicVar(task.VariableName, sub == "DEC" ? a - b : a + b);
        } else if (current)
            e.writeLog("VARIABLE " + sub + ": el valor de " + task.VariableName + " no es un numero: " + *current);
    } else {
        // Any other sub is itself the variable's name: sub LIVES with val 3 sets LIVES to 3.
        e.SetDynamicVar(sub, task.val);
    }
    task.Finish();
}

void performItemRestriction(Task& task)
{
    Engine& e = *task.engine;
    // The engine keeps a pointer to this task, so the task must outlive the restriction. END
    // clears the slot whichever task began it, while ADD and DROP change only the list of allowed
    // items.
    if (task.SubType == "START") e.RestrictionTask = &task;
    if (task.SubType == "END") e.RestrictionTask = nullptr;
    if (task.SubType == "ADD") e.AddAllowedItem(task.val);
    if (task.SubType == "DROP") e.RemoveAllowedItem(task.val);
    task.Finish();
}

// Only these three spellings count as true. "True", "yes" and an empty text are false.
bool isTrue(std::string_view text) { return text == "true" || text == "TRUE" || text == "1"; }

void performPool(Task& task)
{
    Engine& e = *task.engine;
    // The counter is reset by every POOL command, whatever its sub, before a switch is changed.
    if (e.PoolCounterRef) e.PoolCounterRef->Reset();
    if (task.SubType == "STATE") e.PoolEnabled = isTrue(task.val);
    if (task.SubType == "COUNTER_STATE") e.PoolCounterEnabled = isTrue(task.val);
    task.Finish();
}

void performDisableItem(Task& task, bool enable)
{
    Engine& e = *task.engine;
    if (objItem* item = e.FindItem(task.ItemName, {}, &task)) {
        if (enable)
            item->AddMouseEvents();
        else
            item->RemoveMouseEvents();
    } else {
        e.writeLog("No existe el item:" + task.ItemName);
    }
    task.Finish();
}

script::CommandHandler waitForAction()
{
    script::CommandHandler handler;
    handler.perform = [](Task& task, bool) {
        // The count starts again at each run, so a repeated task waits its full time.
        task.CurWaitForActionFrames = 0;
        task.State = Task::PerFrame;
    };
    handler.process = [](Task& task) {
        // The flag name is resolved again at every call, so it follows a variable that changes
        // during the wait. With a limit of 3, the first three calls only count and the fourth
        // finishes the task without the flag.
        if (task.engine->HasAction(resolvedText(task, task.val)) ||
            task.CurWaitForActionFrames >= task.WaitForActionFrames)
            task.Finish();
        else
            ++task.CurWaitForActionFrames;
    };
    return handler;
}

script::CommandHandler neverEnds()
{
    script::CommandHandler handler;
    // Nothing here finishes the task, so DATA stays unfinished after it is performed.
    handler.perform = [](Task&, bool) {};
    return handler;
}

using script::CommandRegistrar;
using script::simpleCommand;

// Does nothing but finish, which makes it usable as a common parent for other tasks.
const CommandRegistrar dummy("DUMMY", simpleCommand([](Task& t) { t.Finish(); }));
const CommandRegistrar action("ACTION", simpleCommand(performAction));
// The same function serves DELAY tasks and fired events, which is why PerformDelay tests the task
// type.
const CommandRegistrar delay("DELAY", simpleCommand(script::PerformDelay));
const CommandRegistrar freeFlow("FREE_FLOW", simpleCommand(performFreeFlow));
const CommandRegistrar finishMainFlow("FINISH_MAIN_FLOW", simpleCommand(performFinishMainFlow));
const CommandRegistrar jumpFlow("JUMP_FLOW", simpleCommand(performJumpFlow));
const CommandRegistrar luncher("LUNCHER", simpleCommand(performLuncher));
const CommandRegistrar variable("VARIABLE", simpleCommand(performVariable));
const CommandRegistrar restriction("ITEM_RESTRICTION", simpleCommand(performItemRestriction));
const CommandRegistrar waitAction("WAIT_FOR_ACTION", waitForAction());
const CommandRegistrar pool("POOL", simpleCommand(performPool));
const CommandRegistrar scoreTimer("SCORE_TIMER", simpleCommand([](Task& t) {
                                      if (t.SubType == "START") t.engine->ProcessScoreTimer = true;
                                      if (t.SubType == "STOP") t.engine->ProcessScoreTimer = false;
                                      t.Finish();
                                  }));
const CommandRegistrar testMode("TEST_MODE", simpleCommand([](Task& t) {
                                    t.engine->DebugMap.ShowMap = isTrue(t.val);
                                    t.Finish();
                                }));
const CommandRegistrar data("DATA", neverEnds());
// DISABLE_ITEM and DISABLE_EVENTS are two keywords for the same action, and ENABLE_EVENTS undoes
// either.
const CommandRegistrar disableItem("DISABLE_ITEM", simpleCommand([](Task& t) { performDisableItem(t, false); }));
const CommandRegistrar disableEvents("DISABLE_EVENTS", simpleCommand([](Task& t) { performDisableItem(t, false); }));
const CommandRegistrar enableEvents("ENABLE_EVENTS", simpleCommand([](Task& t) { performDisableItem(t, true); }));

}  // namespace

namespace script {

void PerformDelay(Task& task)
{
    Engine& e = *task.engine;
    // Records the frame in which an event last scheduled a flow. A plain DELAY leaves the mark
    // untouched.
    if (task.TaskType == "EVENT") e.LastCheckEventDelayFrame = e.NewVersion;
    const std::string itemId = resolvedText(task, task.ItemName);
    const std::string flowName = resolvedText(task, task.FriendToLunch);
    objItem* item = e.FindItem(itemId);
    Flow* flow = item ? item->FindFriend(flowName) : nullptr;
    Flow* own = task.OwnerFlow;
    if (flow && !task.StartAsFreeFlow) {
        // A main flow is not started here. It is only noted as the next one to launch, and the
        // frame counters set at the end hold its delay.
        e.FriendToLunch = flow;
        // The items are handed on only while a main flow with a target is current. Otherwise the
        // scheduled flow keeps the items it already has.
        if (e.curFlowFriend && e.curFlowFriend->TargetItem && own) {
            flow->TargetItem = own->TargetItem;
            flow->DragItem = own->DragItem;
        }
    } else if (flow) {
        if (own) {
            flow->TargetItem = own->TargetItem;
            flow->DragItem = own->DragItem;
        }
        // A free flow starts at once, so DelayFrames does not hold it back.
        e.InitTasks(flow, nullptr, nullptr, true);
    } else if (item) {
        e.writeLog("FATAL ERROR .....No se encontró el Flujo: " + flowName + " para el item: " + itemId +
                   "!!!!!!!!!!!!!!!!!!!!!!");
    } else {
        e.writeLog("FATAL ERROR .....No se encontró el item: " + itemId + "!!!!!!!!!!!!!!!!!!!!!!");
    }
    // The wait is counted from zero again even when the item or flow was not found, and a later
    // DELAY replaces one still running.
    e.curFramesDelay = 0;
    e.TotalFramesDelay = task.DelayFrames;
    task.Finish();
}

}  // namespace script
