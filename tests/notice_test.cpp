// The engine's notice as a player meets it: on every screen it can show on
// (each page of the title screen, play, the end screen) it covers none of
// that screen's buttons and its text fits, in every language, measured with
// the game's font; it follows a language change while it shows; and a link
// that nothing can open is told by it while the end screen stays.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/game.h"
#include "support/font_game.h"
#include "backends/ttf_text_measurer.h"
#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/library.h"
#include "platform/link_opener.h"
#include "platform/memory_storage.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "ui/language_record.h"
#include "ui/screen_texts.h"

namespace {

using font_game::describe;
using font_game::overlap;
using platform::Rect;
using Texts = std::array<std::string_view, 7>;

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

// Every text the notice is given.
const std::vector<std::pair<const char*, const Texts*>>& noticeTexts() {
    static const std::vector<std::pair<const char*, const Texts*>> texts = {
        {"progress not kept", &ProgressNotKeptTexts()},
        {"save failed", &SaveFailedTexts()},
        {"load failed", &LoadFailedTexts()},
        {"other version", &SavedGameIncompatibleTexts()},
        {"damaged", &SavedGameDamagedTexts()},
        {"no browser", &LinkNotOpenedTexts(platform::LinkFailure::NoBrowser)},
        {"browser failed", &LinkNotOpenedTexts(platform::LinkFailure::BrowserFailed)},
        {"address refused", &LinkNotOpenedTexts(platform::LinkFailure::AddressRefused)},
    };
    return texts;
}

class Notices : public font_game::FontGameTest {
protected:
    // The data folder cannot be used: the title's notice shows.
    void SetUp() override { startGame("en_GB.UTF-8", false); }

    platform::Clip* root() { return game->root(); }
    platform::RecordingLinkOpener& links() { return static_cast<platform::RecordingLinkOpener&>(game->links()); }
    platform::Clip* notice() { return root()->child("mcSaveFailed"); }
    bool noticeShows() { return notice() && notice()->visible; }
    std::string noticeText() {
        platform::Clip* text = notice() ? notice()->child("txtSaveFailed") : nullptr;
        return text ? text->text() : "<no notice>";
    }

    // The parts of a clip that take the pointer themselves (no texts).
std::vector<platform::Clip*> pointerParts(const platform::Clip& clip) {
    std::vector<platform::Clip*> parts;
    for (int i = 0; i < clip.numChildren(); ++i)
        if (platform::Clip* part = clip.childAt(i); part->mouseEnabled && !part->isTextField()) parts.push_back(part);
    return parts;
}

// Where a clip is, hidden or not (a button shown later on the same screen counts).
    Rect at(const platform::Clip* clip) { return clip ? clip->getBounds(root()) : Rect{}; }

    // Every notice text in every language, shown on the screen of the
    // moment: it lies on the stage, its text inside its panel, and covers
    // none of the buttons.
    void expectNoticesClearOf(const std::vector<std::pair<std::string, Rect>>& buttons) {
        ASSERT_FALSE(buttons.empty());
        for (const auto& [what, texts] : noticeTexts()) {
            engine().ShowNotice(*texts);
            ASSERT_TRUE(noticeShows());
            for (int language = 1; language <= 7; ++language) {
                SCOPED_TRACE(std::string(what) + ", language " + std::to_string(language));
                putLanguage(language);
                EXPECT_EQ(noticeText(), (*texts)[size_t(language - 1)]);
                const Rect panel = at(notice());
                EXPECT_TRUE(inside(panel, Rect::of(0, 0, 800, 480))) << describe(panel);
                const Rect text = notice()->child("txtSaveFailed")->visibleBounds(root());
                EXPECT_TRUE(inside(text, panel)) << "text " << describe(text) << " panel " << describe(panel);
                for (const auto& [name, box] : buttons)
                    EXPECT_FALSE(overlap(panel, box))
                        << "the notice " << describe(panel) << " covers " << name << " " << describe(box);
            }
        }
        engine().HideNotice();
        putLanguage(2);
    }
};

TEST_F(Notices, CoverNoButtonOfAnyScreenTheyShowOnAndFitTheirText) {
    // Each page of the title screen: every part of it that takes the pointer
    // (its buttons, offered languages or not), and the settings button.
    platform::Clip* title = root()->child("mcPresentation");
    ASSERT_NE(title, nullptr);
    for (const char* page : {"Intro", "Confirmacion", "Instructions", "Language", "Storage", "Incompatible"}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(title->gotoAndStop(page));
        std::vector<std::pair<std::string, Rect>> buttons = {{"mcSetupGame", at(root()->child("mcSetupGame"))}};
        for (platform::Clip* part : pointerParts(*title)) buttons.push_back({part->name(), at(part)});
        expectNoticesClearOf(buttons);
    }
    ASSERT_TRUE(title->gotoAndStop("Intro"));

    // Play: the top row, the start button, the inventory boxes, the dialogue
    // window's options and buttons, and every scene's channel button (where
    // the player presses it, not its walk target).
    play();
    std::vector<std::pair<std::string, Rect>> buttons;
    for (const char* name : {"mcSetupGame", "mcSkipIntroText", "btnTimerAlcanzar", "btnTimerPausar",
                             "btnTimerContinuar", "mcComenzar"}) {
        ASSERT_NE(root()->child(name), nullptr) << name;
        buttons.push_back({name, at(root()->child(name))});
    }
    for (int box = 1; box <= 26; ++box) {
        const std::string name = "mcBox" + std::to_string(box);
        buttons.push_back({name, at(root()->child(name))});
    }
    platform::Clip* dialog = root()->child("mcDialogWindow");
    ASSERT_NE(dialog, nullptr);
    for (platform::Clip* part : pointerParts(*dialog)) buttons.push_back({"mcDialogWindow." + part->name(), at(part)});
    int channels = 0;
    for (Escena* scene : engine().Scenes)
        for (objItem* item : scene->Items)
            if (item->ID.starts_with("BOTON_PEXO_") && item->mc) {
                buttons.push_back({item->ID, item->mc->visibleBounds(scene->Movie)});
                ++channels;
            }
    EXPECT_EQ(channels, 17);
    // The screens opened over play: the game-over screen's return, the map's
    // close, the share panel's buttons (the keypad, which no room opens, is none).
    ASSERT_TRUE(root()->child("mcPerdiste")->gotoAndStop("Arana"));  // a death's page holds the return
    for (const char* path : {"mcPerdiste.mcVolverJuegoGameOver", "mcCuartoMapa.btnCerrar"}) {
        ASSERT_NE(stage.find(path), nullptr) << path;
        buttons.push_back({path, at(stage.find(path))});
    }
    platform::Clip* share = root()->child("mcFacebookShare");
    ASSERT_NE(share, nullptr);
    for (platform::Clip* part : pointerParts(*share))
        if (part->name() != "mcBackground") buttons.push_back({"mcFacebookShare." + part->name(), at(part)});
    expectNoticesClearOf(buttons);

    // The end screen: the store, the hidden more-games and the exit buttons.
    ASSERT_TRUE(root()->gotoAndStop("Ganaste", "Scene 2"));
    expectNoticesClearOf({{"mcGooglePlay", at(root()->child("mcGooglePlay"))},
                          {"mcBotonMoreGames", at(root()->child("mcBotonMoreGames"))},
                          {"mcExit", at(root()->child("mcExit"))}});
}

TEST_F(Notices, FollowTheLanguageChosenWhileTheyShowAndBeforeTheyShow) {
    // The title's notice shows in the device's language, and takes the one
    // the player picks on the language page at once.
    ASSERT_TRUE(noticeShows());
    EXPECT_EQ(noticeText(), ProgressNotKeptTexts()[1]);
    click("mcPresentation.mcIdiomas");
    EXPECT_TRUE(noticeShows());
    click("mcPresentation.btnRuso");
    EXPECT_EQ(noticeText(), "Папку данных нельзя использовать: прогресс этой игры не сохранится.");
    click("mcPresentation.mcIdiomas");
    click("mcPresentation.btnAleman");
    EXPECT_EQ(noticeText(), "Der Datenordner ist nicht nutzbar: Der Fortschritt dieses Spiels wird nicht gespeichert.");

    // A notice shown later speaks the language chosen before it.
    play();
    EXPECT_FALSE(noticeShows());
    links().setFailure("no browser");
    engine().OpenLink("https://example.com/channel");
    ASSERT_TRUE(noticeShows());
    EXPECT_EQ(noticeText(), "Die Seite konnte nicht geöffnet werden: Es wurde kein Browser gefunden, der sie öffnet.");
    putLanguage(6);
    EXPECT_EQ(noticeText(), "Non è stato possibile aprire la pagina: nessun browser trovato per aprirla.");
}

// In a window, with a browser that starts and ends with a failure: the
// notice says the browser failed, not that none was found, and the log has
// the program and its status.
class WindowNotices : public font_game::FontGameTest {};

TEST_F(WindowNotices, ABrowserThatFailsIsToldAsSuch) {
    startGame("en_GB.UTF-8", true, "false");
    play();
    game->main().LogEnabled = true;
    engine().OpenLink("https://example.com/channel");
    platform::Clip* notice = nullptr;
    for (int frame = 0; frame < 500 && !(notice && notice->visible); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        game->runFrames(1);
        notice = game->root()->child("mcSaveFailed");
    }
    ASSERT_TRUE(notice && notice->visible);
    EXPECT_EQ(notice->child("txtSaveFailed")->text(), "The page could not be opened: the browser failed to open it.");
    EXPECT_TRUE(stage.log().contains("No se pudo abrir el enlace https://example.com/channel: false ended with status 1"));
    putLanguage(7);
    EXPECT_EQ(notice->child("txtSaveFailed")->text(), "Не удалось открыть страницу: браузеру не удалось её открыть.");
}

TEST_F(Notices, AStorePageThatCannotOpenLeavesTheEndScreenAndSaysSo) {
    play();
    engine().FinishGame();  // as the finale's last task does
    game->runFrames(2);
    ASSERT_EQ(root()->currentFrame(), 13);
    game->main().LogEnabled = true;
    links().setFailure("cannot start xdg-open: No such file or directory");
    click("mcGooglePlay");
    game->runFrames(2);
    EXPECT_FALSE(game->appEvents().exitRequested());
    EXPECT_EQ(root()->currentFrame(), 13);
    EXPECT_TRUE(root()->child("mcGooglePlay")->visible);
    ASSERT_TRUE(noticeShows());
    EXPECT_EQ(noticeText(), "The page could not be opened: no browser was found to open it.");
    EXPECT_TRUE(stage.log().contains("No se pudo abrir el enlace " + game->main().settings().storePageAddress +
                                     ": cannot start xdg-open"));
    // The notice stays on the end screen until it goes; a page that opens ends the game.
    game->runFrames(200);
    EXPECT_TRUE(noticeShows());
    links().setFailure(std::nullopt);
    click("mcGooglePlay");
    EXPECT_EQ(links().openCount(), 1);
    EXPECT_EQ(links().lastAddress(), game->main().settings().storePageAddress);
    EXPECT_TRUE(game->appEvents().exitRequested());
    EXPECT_EQ(game->appEvents().exitCode(), 0);
}

}  // namespace
