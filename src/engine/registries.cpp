// The engine's registries of minigames and of custom save data, and the calls
// that pause, process, restart and reset the minigames with the game.
#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/small_records.h"

// The step is found under the clip's symbol name, a dot and the function: "Pause" on a clip of
// symbol mcPuzzle looks for "mcPuzzle.Pause". False means that nothing ran, either for want of a
// clip or of a step; the minigame calls below ignore it.
bool Engine::CallClipFunction(Clip* clip, std::string_view function) {
    if (!clip) return false;
    const auto* step = services.stage.runtime().findStep(clip->symbolName() + "." + std::string(function));
    if (!step) return false;
    (*step)(*clip);
    return true;
}

// No value means there is no clip or no Save step, which differs from a step that ran and gave
// back an empty text.
std::optional<std::string> Engine::CallClipSave(Clip* clip) {
    if (!clip) return std::nullopt;
    const auto* step = services.stage.runtime().findSaveStep(clip->symbolName() + ".Save");
    if (!step) return std::nullopt;
    return (*step)(*clip);
}

bool Engine::ClipHasSave(const Clip* clip) const {
    return clip && services.stage.runtime().findSaveStep(clip->symbolName() + ".Save");
}

bool Engine::CallClipLoad(Clip* clip, std::string_view text) {
    if (!clip) return false;
    const auto* step = services.stage.runtime().findLoadStep(clip->symbolName() + ".Load");
    if (!step) return false;
    (*step)(*clip, text);
    return true;
}

Minigame* Engine::AddMinigame(std::string_view name, Clip* clip) {
    auto made = std::make_unique<Minigame>(std::string(name), clip);
    Minigame* m = made.get();
    // The count after adding is the position, so the first minigame gets Index 1. The raw pointer
    // is taken before the move because the registry then owns the object.
    m->Index = Minigames.add(std::move(made));
    return m;
}

Minigame* Engine::FindMinigame(std::string_view name) const {
    for (Minigame* m : Minigames)
        if (m->Name == name) return m;
    return nullptr;
}

// The step runs while the state is still RUNNING. A second call in a row finds nothing to pause.
void Engine::PauseMinigames() {
    for (Minigame* m : Minigames)
        if (m->State == Minigame::STATE_RUNNING) {
            CallClipFunction(m->Movie, "Pause");
            m->State = Minigame::STATE_PAUSED;
        }
}

void Engine::ProcessMinigames() {
    for (Minigame* m : Minigames)
        if (m->State == Minigame::STATE_RUNNING) CallClipFunction(m->Movie, "Process");
}

void Engine::RestartMinigames() {
    for (Minigame* m : Minigames)
        if (m->State == Minigame::STATE_PAUSED) CallClipFunction(m->Movie, "Restart");
}

// Reset runs whatever the state was, and IDLE is set after the step, so it replaces any state the
// step may leave.
void Engine::ResetMinigames() {
    for (Minigame* m : Minigames) {
        CallClipFunction(m->Movie, "Reset");
        m->State = Minigame::STATE_IDLE;
    }
}

CustomData* Engine::AddCustomData(std::string_view name) {
    auto made = std::make_unique<CustomData>(std::string(name));
    CustomData* d = made.get();
    CustomDataList.add(std::move(made));
    return d;
}

// The position is 1-based, and the first of two equal names wins. A miss is logged.
std::optional<int> Engine::FindCustomData(std::string_view name) {
    for (int k = 1; k <= CustomDataList.count(); ++k)
        if (CustomDataList[k]->Name == name) return k;
    writeLog("No se encontró el elemento Data : " + std::string(name));
    return std::nullopt;
}
