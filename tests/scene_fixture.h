#pragma once
// The scene and item tests' fixture: a fresh engine world (see
// support/engine_world.h) with a few sounds and the log switched on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "support/engine_world.h"
#include "platform/library.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"

namespace scene_test {

inline platform::SoundManifest testSounds()
{
    platform::SoundManifest manifest;
    manifest.add({"fondo_celda", 20000, {}});
    manifest.add({"fondo_feria", 15000, {}});
    manifest.add({"grito", 1000, {}});
    return manifest;
}

inline MainSettings loggingSettings()
{
    MainSettings settings;
    settings.LogEnabled = true;
    return settings;
}

class SceneTest : public ::testing::Test, public EngineWorld {
protected:
    SceneTest() : EngineWorld(testSounds(), loggingSettings()) {}

    // Adds the symbols of a JSON library text; the test fails on any error.
    void loadSymbols(std::string_view json)
    {
        platform::LoadReport report = library.loadText(json, "test.json");
        for (const std::string& error : report.errors) ADD_FAILURE() << error;
    }
    // A new instance of a library symbol as a child of parent.
    Clip* place(Clip* parent, std::string_view symbol, std::string instanceName, double x = 0, double y = 0)
    {
        Clip::Ptr clip = library.instantiate(symbol, std::move(instanceName), stage.runtime());
        if (!clip) {
            ADD_FAILURE() << "no symbol " << symbol;
            return nullptr;
        }
        clip->x = x;
        clip->y = y;
        return parent->addChild(clip);
    }
    // A bare one-frame clip as a child of parent.
    Clip* bare(Clip* parent, std::string instanceName)
    {
        return parent->addChild(platform::Clip::create(std::move(instanceName), &stage.runtime()));
    }
    // A scene clip under the root, named after the scene id, and its scene.
    Escena* addScene(const std::string& id, const std::string& ambientSound = {})
    {
        Clip* clip = bare(root.get(), Engine::SceneMovieName(id));
        return engine.AddScene(id, clip, ambientSound);
    }
    Clip* sceneClip() const { return engine.curScene ? engine.curScene->Movie : nullptr; }

    bool logged(std::string_view fragment) { return stage.log().contains(fragment); }
    int loggedCount(std::string_view fragment)
    {
        int n = 0;
        for (const std::string& line : stage.log().lines())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace scene_test
