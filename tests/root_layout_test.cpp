// The root's art over play: the countdown clocks, the skip-intro caption, the
// settings button and every scene's channel button each keep their own
// place, at every countdown value and in every language, measured with the
// game's font; the skip-intro caption leaves the cell's things uncovered;
// every floor ends above the inventory bar; the version number stays clear of
// the scenes' play; the buttons' captions lie centred in them with a margin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "support/font_game.h"
#include "backends/ttf_text_measurer.h"
#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/library.h"
#include "platform/memory_storage.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/task.h"
#include "ui/language_record.h"

namespace {

using font_game::describe;
using font_game::overlap;
using platform::Rect;

class RootLayout : public font_game::FontGameTest {
protected:
    void SetUp() override {
        startGame("es_ES.UTF-8");
        if (!HasFatalFailure()) play();
    }

    // Where a root clip draws, hidden or not.
    Rect rootBox(const char* name) {
        platform::Clip* clip = game->root()->child(name);
        return clip ? clip->getBounds(game->root()) : Rect{};
    }
};

TEST_F(RootLayout, ClocksSkipIntroSettingsAndChannelButtonsNeverOverlap) {
    Engine& engine = game->engine();
    // Every scene's channel button, where it stands when its scene is shown.
    std::vector<std::pair<std::string, Rect>> channels;
    for (Escena* scene : engine.Scenes)
        for (objItem* item : scene->Items)
            if (item->ID.starts_with("BOTON_PEXO_") && item->mc)
                channels.push_back({item->ID, item->mc->getBounds(scene->Movie)});
    EXPECT_EQ(channels.size(), 17u);

    // The game's countdowns run up to 15 seconds; longer ones up to three-digit minutes.
    const int values[] = {0, 1, 2, 5, 9, 10, 15, 59, 60, 61, 599, 600, 3599, 5999, 6000};
    for (int language = 1; language <= 7; ++language) {
        putLanguage(language);
        for (int seconds : values) {
            SCOPED_TRACE("language " + std::to_string(language) + ", countdown " + CountdownText(seconds));
            for (const char* clock : {"mcTimer", "mcTimer2"})
                game->root()->findPath(std::string(clock) + ".txtTimer")->setText(CountdownText(seconds));
            std::vector<std::pair<std::string, Rect>> parts = {
                {"mcTimer", rootBox("mcTimer")},
                {"mcTimer2", rootBox("mcTimer2")},
                {"mcSkipIntroText", rootBox("mcSkipIntroText")},
                {"mcSetupGame", rootBox("mcSetupGame")},
            };
            for (const auto& [name, box] : parts) {
                ASSERT_FALSE(box.isEmpty) << name;
                // Each lies on the stage, its text inside its own box.
                EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= 800 && box.bottom() <= 480)
                    << name << " " << describe(box);
            }
            for (size_t i = 0; i < parts.size(); ++i)
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(overlap(parts[i].second, parts[j].second))
                        << parts[i].first << " " << describe(parts[i].second) << " covers " << parts[j].first << " "
                        << describe(parts[j].second);
            for (const auto& [name, box] : parts)
                for (const auto& [button, at] : channels)
                    EXPECT_FALSE(overlap(box, at)) << name << " covers " << button << " " << describe(at);
        }
    }
}

TEST_F(RootLayout, TheSkipIntroCaptionLeavesTheCellsThingsUncovered) {
    Engine& engine = game->engine();
    Escena* cell = engine.FindScene("CUARTO_INICIO");
    ASSERT_NE(cell, nullptr);
    for (int language = 1; language <= 7; ++language) {
        putLanguage(language);
        const Rect skip = rootBox("mcSkipIntroText");
        for (objItem* item : cell->Items) {
            if (!item->mc) continue;
            SCOPED_TRACE(item->ID);
            EXPECT_FALSE(overlap(skip, item->mc->getBounds(cell->Movie))) << describe(skip);
        }
    }
}

TEST_F(RootLayout, EveryFloorAndEveryCharactersFeetEndAboveTheInventoryBar) {
    // The feet's shadow reaches a little below them.
    const double barTop = rootBox("mcFondoInventario").y - 4;
    for (Escena* scene : game->engine().Scenes) {
        SCOPED_TRACE(scene->Name);
        platform::Clip* walk = scene->Movie ? scene->Movie->child("mcWalkRange") : nullptr;
        ASSERT_NE(walk, nullptr);
        EXPECT_LE(walk->getBounds(scene->Movie).bottom(), barTop);
        for (objItem* item : scene->Items) {
            if (item->IsCharacter && item->mc && item->mc->visible) {
                EXPECT_LE(item->mc->y, barTop) << item->ID;
            }
        }
    }
}

TEST_F(RootLayout, TheVersionNumberStaysClearOfEveryScenesPlay) {
    platform::Clip* version = game->root()->child("txtVersion");
    ASSERT_NE(version, nullptr);
    version->setText("12");
    const Rect at = version->getBounds(game->root());
    // Beside the inventory bar's boxes, under every floor, over no item of any scene.
    const Rect bar = rootBox("mcFondoInventario");
    EXPECT_GE(at.y, bar.y) << describe(at);
    for (int box = 1; box <= 26; ++box) {
        const std::string name = "mcBox" + std::to_string(box);
        EXPECT_FALSE(overlap(at, rootBox(name.c_str()))) << name;
    }
    for (Escena* scene : game->engine().Scenes) {
        platform::Clip* walk = scene->Movie ? scene->Movie->child("mcWalkRange") : nullptr;
        if (!walk) continue;
        SCOPED_TRACE(scene->Name);
        EXPECT_LT(walk->getBounds(scene->Movie).bottom(), at.y);
        for (objItem* item : scene->Items) {
            if (item->mc && item->mc != walk && item->mc->visible) {
                EXPECT_FALSE(overlap(at, item->mc->visibleBounds(scene->Movie))) << item->ID;
            }
        }
    }
}

// A button's caption, measured with the game's font in every language: its
// text lies centred in the button's face both ways (within a pixel and a
// half) and keeps a margin from each of the face's edges, shrunk to fit or not.
TEST_F(RootLayout, ButtonCaptionsLieCentredInTheirButtonsWithAMargin) {
    const char* const buttons[] = {"mcSkipIntroText", "mcSetupGame", "mcComenzar", "mcDialogWindow.btnQuitDialogSpanish"};
    const double side = 4, topAndBottom = 3;  // the margins, in stage pixels
    for (int language = 1; language <= 7; ++language) {
        putLanguage(language);
        for (const char* name : buttons) {
            platform::Clip* button = game->root()->findPath(name);
            ASSERT_NE(button, nullptr) << name;
            platform::Clip* caption = button->child("txtCaption");
            ASSERT_NE(caption, nullptr) << name;
            const Rect face = button->ownBounds();
            const Rect text = caption->visibleBounds(button);  // where its text lies
            SCOPED_TRACE(std::string(name) + " in language " + std::to_string(language) + ": \"" +
                         caption->textField()->def.text + "\" " + describe(text) + " in " + describe(face));
            EXPECT_NEAR(text.x + text.width / 2, face.x + face.width / 2, 1.5);
            EXPECT_NEAR(text.y + text.height / 2, face.y + face.height / 2, 1.5);
            EXPECT_GE(text.x - face.x, side);
            EXPECT_GE(face.right() - text.right(), side);
            EXPECT_GE(text.y - face.y, topAndBottom);
            EXPECT_GE(face.bottom() - text.bottom(), topAndBottom);
        }
    }
}

}  // namespace
