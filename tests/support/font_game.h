#pragma once
// The whole program on a fresh stage whose texts are measured with the game's
// font, for the tests that check where things lie on screen: started with a
// device language, clicked through as a player clicks, switched to another
// language as the title screen's flags switch it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/game.h"
#include "backends/ttf_text_measurer.h"
#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/geometry.h"
#include "platform/library.h"
#include "platform/memory_storage.h"
#include "platform/stage.h"
#include "ui/language_record.h"

namespace font_game {

// Overlapping areas, not boxes that only touch.
inline bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return !a.isEmpty && !b.isEmpty && a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

inline std::string describe(const platform::Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height)) + ")";
}

class FontGameTest : public ::testing::Test {
protected:
    // The game on its title screen, three frames in. `storageReachesDisk`
    // false is a data folder that cannot be used. `browser`, when given, is
    // the game of a window: its links start that program ($BROWSER), and
    // its clock is the system's.
    void startGame(const std::string& deviceLanguage, bool storageReachesDisk = true,
                   const std::optional<std::string>& browser = std::nullopt) {
        ASSERT_TRUE(font.ok()) << font.error();
        stage.runtime().measurer = &font;
        library.attach(stage.runtime());
        app::GameConfig config;
        std::map<std::string, std::string> env = {{"LANG", deviceLanguage}};
        if (browser) {
            env["BROWSER"] = *browser;
            config.headless = false;
        }
        config.env = platform::fixedEnvironment(std::move(env));
        config.randomSeed = 5;
        config.storage = &storage;
        config.storageReachesDisk = storageReachesDisk;
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        ASSERT_TRUE(made.game) << made.error;
        game = std::move(made.game);
        game->runFrames(3);
    }
    void TearDown() override { game.reset(); }

    Engine& engine() { return game->engine(); }

    // A press and release at the middle of what the clip shows.
    void click(const std::string& path) {
        platform::Clip* clip = stage.find(path);
        ASSERT_NE(clip, nullptr) << path;
        const platform::Rect box = clip->visibleBounds();
        stage.pointerDown({box.x + box.width / 2, box.y + box.height / 2});
        stage.pointerUp({box.x + box.width / 2, box.y + box.height / 2});
    }
    // From the title screen into play: Play, then the instructions' Continue.
    void play() {
        click("mcPresentation.btnMainJugar");
        click("mcPresentation.btnMainContinuar");
        for (int frame = 0; frame < 600 && engine().GameState != Engine::StatePlaying && !engine().GameOver; ++frame)
            game->runFrames(1);
        ASSERT_EQ(engine().GameState, Engine::StatePlaying) << engine().StopReason;
    }
    void putLanguage(int number) {
        for (const LanguageRecord* r : engine().Languages)
            if (r->Number == number) game->main().Language = r->Name;
        engine().ApplyLanguage();
    }

    backends::TtfTextMeasurer font;
    platform::MemoryStorage storage;
    platform::Stage stage;
    platform::Library library;
    std::unique_ptr<app::Game> game;
};

}  // namespace font_game
