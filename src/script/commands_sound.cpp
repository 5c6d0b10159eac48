// SOUND: effects played by name. SYNC finishes at once and lets the sound
// play on; ASYNC keeps its task running until the channel completes (on the
// sound system's frame clock), with a watchdog that ends it when the channel
// position stops moving; STOP stops every task's channel of that sound, or
// the scene's ambient loop of that name. With no audio detected nothing
// plays and the task waits its silent frames instead (in Perform).
#include <string>

#include "engine/engine.h"
#include "scene/escena.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

// Passes a playing channel may stand still before the watchdog ends its task.
constexpr int kMaxStallPasses = 50;

void releaseChannel(Task& task, bool stop)
{
    if (task.objSound) {
        task.objSound->onComplete(nullptr);
        if (stop) task.objSound->stop();
    }
    task.objSound.reset();
    task.PlayingSound = false;
}

void onSoundComplete(Task& task)
{
    releaseChannel(task, false);
    if (task.SubType == "ASYNC" && task.State != Task::Finished && task.State != Task::Idle) task.Finish();
}

void stopSound(Engine& e, const std::string& name)
{
    bool found = false;
    for (Task* other : e.SoundTasks) {
        if (!other || !other->PlayingSound || other->PlayingSoundID != name) continue;
        found = true;
        releaseChannel(*other, true);
        if (other->State != Task::Finished) other->Finish();
    }
    if (!found && e.AmbSoundChannel && e.AmbSoundChannel->playing() && e.AmbSoundChannel->soundName() == name &&
        e.curScene)
        e.curScene->StopAmbientalSound();
}

void performSound(Task& task, bool)
{
    Engine& e = *task.engine;
    const std::string name = script::ExpandedArgument(task, task.SoundName.empty() ? task.val : task.SoundName);
    if (task.StopAllSounds.value_or(false)) e.StopAllSounds();
    if (task.SubType == "STOP") {
        stopSound(e, name);
        task.Finish();
        return;
    }
    const bool async = task.SubType == "ASYNC";
    if (async) {
        task.SoundStallFrames = 0;
        task.LastSoundPosition = -1;
    } else {
        e.SoundTask = &task;
    }
    releaseChannel(task, true);
    platform::ChannelHandle channel = e.PlaySound(name, task.SoundLoops, false, 0, true);
    if (!channel) {
        // A missing or broken sound costs the sound only: the flow goes on.
        e.writeLog("ERROR: No se pudo lanzar el sonido: " + name + "; la tarea " + task.ID + " termina sin sonido");
        task.Finish();
        return;
    }
    task.objSound = channel;
    task.PlayingSoundID = name;
    task.PlayingSound = true;
    Task* owner = &task;
    channel->onComplete([owner] { onSoundComplete(*owner); });
    if (!async) task.Finish();
}

// The ASYNC watchdog, once per scheduler pass while the task runs.
void checkAsyncSound(Task& task)
{
    if (task.SubType != "ASYNC") return;
    Engine& e = *task.engine;
    bool end = !task.objSound;
    if (!end) {
        const double position = task.objSound->position();
        if (task.LastSoundPosition < 0 || position != task.LastSoundPosition) {
            task.SoundStallFrames = 0;
        } else if (++task.SoundStallFrames > kMaxStallPasses) {
            end = true;
        }
        task.LastSoundPosition = position;
    }
    if (!end) return;
    releaseChannel(task, true);
    e.writeLog("Terminamos sonido asincrono: " + task.ID + "  a la fuerza");
    task.Finish();
}

}  // namespace

void Engine::PauseSoundTasks()
{
    for (Task* task : SoundTasks) {
        if (!task || !task->PlayingSound || !task->objSound) continue;
        task->PlayingSoundPosition = task->objSound->position();
        task->objSound->onComplete(nullptr);
        task->objSound->stop();
        task->objSound.reset();  // PlayingSound stays set: the resume plays it again
    }
}

void Engine::ResumeSoundTasks()
{
    // Before the audio probe has ended nothing could play: the tasks wait for
    // its end, which resumes them.
    if (!AudioDetected) return;
    for (Task* task : SoundTasks) {
        if (!task || !task->PlayingSound || task->objSound) continue;
        const double from = task->SoundLoops == 1 ? task->PlayingSoundPosition : 0;
        task->objSound = PlaySound(task->PlayingSoundID, task->SoundLoops, false, from, true);
        if (!task->objSound) {
            task->PlayingSound = false;
            continue;
        }
        Task* owner = task;
        task->objSound->onComplete([owner] { onSoundComplete(*owner); });
    }
}

namespace {

script::CommandHandler soundHandler()
{
    script::CommandHandler h;
    h.perform = performSound;
    h.tick = checkAsyncSound;
    return h;
}

const script::CommandRegistrar registerSound{"SOUND", soundHandler()};

}  // namespace
