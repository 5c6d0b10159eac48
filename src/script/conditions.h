#pragma once
// The condition language of DECIDE branches (see script/conditions.cpp).
#include <string_view>

class Task;
class TaskBranch;

// Whether every term of the branch's condition holds for the task (its flow,
// its variables). stopAll is set when a term met a missing zone or
// character: the caller then stops the running flows.
bool EvaluateBranch(Task& task, const TaskBranch& branch, bool& stopAll);

// The comparison of DYNVAR: "=" and "==" as texts, the others as numbers,
// except "!=" with a side that is no number, which compares texts.
bool DynVarCompare(std::string_view left, std::string_view op, std::string_view right);
