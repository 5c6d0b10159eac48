#pragma once
// One reaction of an item to a friend (a click, the inventory, another item
// dropped on it, or a name other steps start it by), with its tasks.
//
// The room builders make a flow with AddFriend of the item and fill it with
// AddTask; at loading PrepareTasks resolves the tasks' parents; during play
// the engine's scheduler (script/scheduler.cpp) starts and ends it.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/registry.h"
#include "platform/clip.h"
#include "script/task.h"

class Engine;
class objItem;

class Flow {
public:
    // The name is the friend name, already upper-cased by the item's AddFriend.
    // The captions are the first language's (both may be empty).
    explicit Flow(std::string name, std::string caption = {}, std::string invCaption = {})
        : Name(std::move(name))
    {
        Messages.add(std::move(caption));
        Messages2.add(std::move(invCaption));
    }

    int Index = 0;  // position in the engine's flow registry Friends
    std::string Name;
    objItem* Item = nullptr;  // the owner
    std::vector<std::unique_ptr<Task>> Tasks;  // 0-based, in creation order
    int nTasks() const { return int(Tasks.size()); }
    Task* StartTask = nullptr;
    Task* StartInvTask = nullptr;
    Task* EventTask = nullptr;

    int State = 0;  // 0 idle, 1 active
    bool FreeFlow = false;
    objItem* TargetItem = nullptr;  // the item the flow acts on (its owner once linked)
    objItem* DragItem = nullptr;    // the friend item
    platform::Clip* DragMovie = nullptr;
    int PassedFrames = 0;
    int conFinalizado = 2;  // consecutive idle passes
    int FinishedTasks = 0;
    bool LastWalkTask = false;
    bool BlockInput = false;
    bool NoFriendHandle = false;  // the loading pass makes it the engine's NoFriendHandle
    bool IsSkipIntro = false;     // the loading pass makes it the engine's SkipIntroFlow
    bool Reversible = true;
    bool ShowCaption = true;
    bool ShowInvCaption = true;
    List1<std::string> Messages;   // hover captions in the scene, per language
    List1<std::string> Messages2;  // hover captions in the inventory, per language
    int nMessages() const { return Messages.count(); }

    // The captions in the current language, else the first language's.
    std::string Caption() const;
    std::string InvCaption() const;
    void AddMessage(std::string caption, std::string invCaption = {});

    // Appends a task after rewriting the command's aliases and registers it
    // with the owner's engine; a START or START_INV parent makes it the flow's
    // StartTask or StartInvTask (a second one is a fatal data error), an
    // EVENT task joins the event tasks of the scene under construction, and a
    // command keyword no handler knows is a data error.
    Task* AddTask(std::string id, std::string type, std::string subType = {}, std::string val = {},
                  std::string parentId = {});
    // The first task with that id; none when there is none.
    Task* FindTask(std::string_view id) const;
    // Performs the task of that id; nothing for an unknown id.
    void LaunchTask(std::string_view id);
    // Some task has that command (and, when given, that sub).
    bool HasTaskType(std::string_view type, std::string_view subType = {}) const;
    // Resolves the tasks' parents and fills their walk and event defaults at
    // loading; -2 when a task names a parent that may not be one (the engine
    // is stopped).
    int PrepareTasks();
    // Pauses (true) or resumes the clips that the flow's running tasks play.
    void PauseAnimations(bool pause);
    // Some task is in state 1, 2, 4 or 10.
    bool IsBusy() const;

    Engine* engine() const;
};

// The reverse link that a friend item keeps: where that item can be used.
class FlowLink {
public:
    FlowLink(objItem* targetItem, objItem* dragItem, Flow* friendFlow)
        : TargetItem(targetItem), DragItem(dragItem), Friend(friendFlow) {}
    objItem* TargetItem = nullptr;  // the owner of the flow
    objItem* DragItem = nullptr;    // the friend item that keeps the link
    Flow* Friend = nullptr;
    bool IsSkipIntro = false;
};

// Stops every task of every flow (the fatal path of a character without a
// foot box uses it).
void StopAllTasksOfAllFlows(Engine& engine);

// The command keyword that an alias written in the room data stands for,
// with its sub (the first rule that matches, each seeing the previous result).
std::pair<std::string, std::string> RewriteTaskAlias(std::string type, std::string subType);
