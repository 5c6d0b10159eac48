#pragma once
// What the scene code asks of the engine's start-up side and of the document
// class: the log, the engine's full stop, three switches of the build and the
// debug tools. Kept in one place so the scene code reads them one way.
#include <string>
#include <string_view>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/stage.h"

namespace scene_hooks {

inline void log(Engine& engine, std::string_view line) { engine.writeLog(line); }

// The engine's full stop after a fatal data error.
inline void stopEngine(Engine& engine) { engine.StopEngine(); }

// The debug walk map is shown: auxiliary clips and walk areas stay visible.
inline bool debugMapShown(const Engine& engine) { return engine.DebugMap.ShowMap; }

// A local development build: invisible hotspots show faintly.
inline bool localBuild(const Engine& engine) { return engine.main && engine.main->isLocal(); }

// Sound is switched off for the whole run: no ambient sound starts.
inline bool soundDisabled(const Engine& engine) { return engine.main && engine.main->SoundDisabled; }

}  // namespace scene_hooks
