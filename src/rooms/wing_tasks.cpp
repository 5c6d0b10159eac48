/*
 * Builders for flow tasks, plus one four-line dialogue chain. A task builder appends a single task
 * to the flow it is given, with the id that later tasks name as their parent, then fills in the
 * fields AddTask does not take. The task comes back to the caller, who can still adjust it.
 * Nothing is kept between calls, and the flow must not be null.
 */
#include "rooms/wing_tasks.h"

namespace rooms {

// Conditions are added in the order the branches are listed, each paired with its own target; an
// empty list leaves the task without conditions.
Task* decide(Flow* flow, const std::string& id, const std::string& parent, Branches branches)
{
    Task* task = flow->AddTask(id, "DECIDE", "", "", parent);
    for (const auto& [condition, target] : branches) task->AddCondition(condition, target);
    return task;
}

Task* expression(Flow* flow, const std::string& id, const std::string& label, const std::string& parent,
                 int finishDelay)
{
    Task* task = flow->AddTask(id, "EXPRESSION", "", label, parent);
    task->FinishDelay = finishDelay;
    return task;
}

// The character is named explicitly here, while releaseExpression names CURRENT_CHARACTER.
Task* lockExpression(Flow* flow, const std::string& id, const std::string& label, const std::string& character,
                     const std::string& parent)
{
    Task* task = flow->AddTask(id, "EXPRESSION", "LOCK", label, parent);
    task->CharacterName = character;
    return task;
}

Task* releaseExpression(Flow* flow, const std::string& id, const std::string& parent)
{
    Task* task = flow->AddTask(id, "EXPRESSION", "RELEASE", "", parent);
    task->CharacterName = "CURRENT_CHARACTER";
    return task;
}

Task* orient(Flow* flow, const std::string& id, const std::string& character, const std::string& facing,
             const std::string& parent, int finishDelay)
{
    Task* task = flow->AddTask(id, "ORIENTATION", "", facing, parent);
    task->CharacterName = character;
    task->FinishDelay = finishDelay;
    return task;
}

Task* walkToGuide(Flow* flow, const std::string& id, const std::string& walker, const std::string& guide,
                  const std::string& facing, const std::string& parent, int finishDelay)
{
    Task* task = flow->AddTask(id, "WALK", "MOVIE", "", parent);
    task->CharacterMovieName = walker;
    task->MovieName = guide;
    task->Position = facing;
    task->FinishDelay = finishDelay;
    return task;
}

// Unlike walkToGuide, this also names the character being approached; the guide clip still travels
// in MovieName and the final facing in Position.
Task* walkUpTo(Flow* flow, const std::string& id, const std::string& walker, const std::string& target,
               const std::string& guide, const std::string& facing, const std::string& parent)
{
    Task* task = flow->AddTask(id, "WALK", "CHARACTER", "", parent);
    task->CharacterMovieName = walker;
    task->TargetMovieCharacter = target;
    task->MovieName = guide;
    task->Position = facing;
    return task;
}

Task* placeCharacter(Flow* flow, const std::string& id, const std::string& clip, const std::string& scene,
                     const std::string& parent)
{
    // The scene is given twice, as the task's fourth argument and as SceneName; keep the two
    // equal.
    Task* task = flow->AddTask(id, "CHARACTER", "GOTO", scene, parent);
    task->CharacterMovieName = clip;
    task->SceneName = scene;
    return task;
}

// The masked clip is the task's fourth argument and the mask goes in MovieName. maskEnd names only
// the clip, so give it the same one.
Task* maskStart(Flow* flow, const std::string& id, const std::string& clip, const std::string& mask,
                const std::string& parent)
{
    Task* task = flow->AddTask(id, "MASK", "START", clip, parent);
    task->MovieName = mask;
    return task;
}

Task* maskEnd(Flow* flow, const std::string& id, const std::string& clip, const std::string& parent,
              int finishDelay)
{
    Task* task = flow->AddTask(id, "MASK", "END", clip, parent);
    task->FinishDelay = finishDelay;
    return task;
}

Task* bringForward(Flow* flow, const std::string& id, const std::string& item, const std::string& parent)
{
    Task* task = flow->AddTask(id, "ITEM", "BRING_FORWARD", "", parent);
    task->ItemName = item;
    return task;
}

// The alpha runs from 100 to 0 over the given number of frames; the end value is also the task's
// fourth argument, as text.
Task* fadeOut(Flow* flow, const std::string& id, const std::string& item, int frames, const std::string& parent)
{
    Task* task = flow->AddTask(id, "ITEM", "ALPHA", "0", parent);
    task->ItemName = item;
    task->AlphaMode = "TWEEN";
    task->AlphaFrom = 100;
    task->AlphaTo = 0;
    task->TweenFrames = frames;
    return task;
}

Task* playInPlace(Flow* flow, const std::string& id, const std::string& item, const std::string& label,
                  const std::string& parent, bool wait, int finishDelay)
{
    Task* task = playItem(flow, id, item, label, parent, wait, finishDelay);
    // Set after playItem has built the task, so this play differs from an ordinary one only in not
    // refreshing the terrain.
    task->SetRefreshTerrain(false);
    return task;
}

// Chains the four lines by name: prefix "X" gives X_1 to X_2 to X_3 to X_4, the ghost guide and
// the player speaking in turn. The array reference makes the compiler insist on exactly four
// lines.
void ghostThanks(Engine& engine, const std::string& prefix, const Line (&lines)[4])
{
    const std::string name[] = {prefix + "_1", prefix + "_2", prefix + "_3", prefix + "_4"};
    line(engine, name[0].c_str(), "mcGuiaFantasma", name[1].c_str(), lines[0].text, lines[0].texts, "Asombrado")
        ->ExtraTextWidth = 150;
    line(engine, name[1].c_str(), "PLAYER", name[2].c_str(), lines[1].text, lines[1].texts)->ExtraTextWidth = 150;
    line(engine, name[2].c_str(), "mcGuiaFantasma", name[3].c_str(), lines[2].text, lines[2].texts, "Alegre")
        ->ExtraTextWidth = 120;
    // The last line has no successor and ends the dialogue. It alone gives an end expression, so
    // the player starts on Alegre and finishes on Normal.
    line(engine, name[3].c_str(), "PLAYER", "", lines[3].text, lines[3].texts, "Alegre", "Normal")->EndsDialog = true;
}

}  // namespace rooms
