#pragma once
// The whole program on a fresh stage, with a new game begun the way a player
// begins one: the title screen's play, then the instructions page's continue;
// every room is built once the engine is in play (game state 101).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/game.h"
#include "engine/engine.h"
#include "platform/clip.h"
#include "platform/library.h"
#include "platform/stage.h"

struct NewGame {
    NewGame()
    {
        app::GameConfig config;
        config.env = platform::fixedEnvironment({});
        config.randomSeed = 5;
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        error = made.error;
        game = std::move(made.game);
        if (!game) return;
        game->runFrames(3);
        for (const char* path : {"mcPresentation.btnMainJugar", "mcPresentation.btnMainContinuar"}) {
            platform::Clip* button = stage.find(path);
            if (!button) {
                error = std::string("no ") + path;
                return;
            }
            const platform::Rect box = button->visibleBounds();
            stage.pointerDown({box.x + box.width / 2, box.y + box.height / 2});
            stage.pointerUp({box.x + box.width / 2, box.y + box.height / 2});
        }
        for (int frame = 0; frame < 600 && engine().GameState != 101 && !engine().GameOver; ++frame)
            game->runFrames(1);
        if (engine().GameOver) error = engine().StopReason;
    }
    // In play, every room built; else why not.
    ::testing::AssertionResult inPlay()
    {
        if (game && error.empty() && engine().GameState == 101) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (error.empty() ? "the game did not reach play" : error);
    }
    Engine& engine() { return game->engine(); }

    platform::Stage stage;
    platform::Library library;
    std::unique_ptr<app::Game> game;
    std::string error;
};
