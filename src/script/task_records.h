#pragma once
// Two small records of a task's wiring: an option of the inventory options
// menu that an OPTIONS task opens, and a branch of a DECIDE task.
#include <string>
#include <utility>

#include "engine/registry.h"

class TaskOption {
public:
    // The text is the first language's; it is shown until a translation for
    // the current language (its position in the language table, fixed before
    // the rooms are built) is added.
    TaskOption(std::string text, std::string targetTaskId, int languageIndex = 1)
        : TaskOptionText(text), TargetTaskID(std::move(targetTaskId)), curLanguageIndex(languageIndex)
    {
        Messages.add(std::move(text));
    }

    std::string TaskOptionText;  // as shown
    std::string TargetTaskID;    // a task of the same flow, or GRAB
    List1<std::string> Messages;
    int nMessages() const { return Messages.count(); }

    // The next language's text; it becomes the shown text when its position
    // is the current language's.
    void AddMessage(std::string text)
    {
        const int at = Messages.add(std::move(text));
        if (at == curLanguageIndex) TaskOptionText = Messages[at];
    }

private:
    int curLanguageIndex = 1;
};

class TaskBranch {
public:
    TaskBranch(std::string condition, std::string targetTaskId)
        : Condition(std::move(condition)), TargetTaskID(std::move(targetTaskId))
    {
    }

    std::string Condition;     // ";"-joined KEY@VALUE terms, or ELSE
    std::string TargetTaskID;  // "NADA" and "XXXXX" name no task
    std::string ItemName;      // DEPTH_ITEM tests
    std::string MovieName;     // HIT_CHAR, DONTHIT_CHAR, MOUSE_OVER_MOVIE
    std::string MovieNameA;    // MATCHXY_MOVIES; also stands in for MovieName
    std::string MovieNameB;
    double DeltaX = 20;  // position tolerances of the matches
    double DeltaY = 20;
    std::string CharacterName;  // empty: the current character
    bool UseLiveMouse = false;
};
