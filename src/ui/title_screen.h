#pragma once
// The title screen: the root's clip mcPresentation on its title frame
// ("BeginGame2"). Each frame of the clip is a page, and showing a page runs
// its script (wiring its buttons):
//   1 "Intro"         play or continue, new game, the language page
//   2 "Confirmacion"  start a new game over the saved one? yes / no
//   3 "Instructions"  how to play; continue sends the root to "BeginGame"
//   4 "Language"      the offered languages (Spanish, English, OtherLanguages)
//   5 "Storage"       where to store (offered to builds that ask; unused here)
//   6 "Incompatible"  a saved game of another version cannot be used
// The screen's state lives in one object that the clip's page scripts and
// its buttons' listeners keep alive: it goes when the clip goes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip.h"

class Main;
class Engine;

class TitleScreen {
public:
    // The saved game's file in the player's folder.
    static constexpr const char* SlotFileName = "slot1.txt";

    TitleScreen(Main& main, Engine& engine, platform::Clip& clip);

    // Gives the clip its page scripts and shows the first page (or the
    // "Incompatible" page after a saved game failed to load).
    static std::shared_ptr<TitleScreen> attach(Main& main, Engine& engine, platform::Clip& clip);

    // The first page. Browser builds may show the language page first.
    void ShowFirstPage();
    void Init();
    void onPlayClick();
    void NewGame();  // the new-game button: asks for confirmation
    void onLanguagesClick();
    void onConfirmYesClick();
    void onConfirmNoClick();
    void StartGame();
    void onIncompatibleContinueClick();
    // A language button's click: its instance name without "btn" names the language.
    void ChangeLanguage(std::string_view buttonName);
    void ApplyChosenLanguage();
    // 0: storage on and start, -1: storage off and start, else the "Storage" page.
    void SetStorage(int code);
    void SaveLanguageTime();

    // Empties the save slot (a new game over a saved one), the game left
    // behind and the copy beside it kept aside; nSavedGames becomes 0.
    void DeleteSavedGame();
    // Sets a slot that does not read aside as damaged; false when it stays.
    bool SetDamagedSlotAside();
    // Moves the slot of another version aside, under a name of its own, so
    // that the refused game is not lost; nSavedGames becomes 0.
    void SetSavedGameAside();
    // The saved game is of the running major version ("game_version.txt"
    // missing, empty or not a number counts as -1) and its header names this
    // build's save format and (when the build knows it) its rooms' data.
    bool SavedGameIsCompatible() const;
    // Once a run, on the first page: a notice that nothing will be kept when
    // the storage cannot reach the disk.
    void TellWhenProgressIsNotKept();

    int curLanguageIndex = 0;
    int chosenLanguage = 0;
    std::vector<std::string> extraLanguages;
    int minutesSinceLanguagePage = 0;

private:
    void showPage(std::string_view label);
    void wirePages();
    void putTextsOnLanguage();
    void onConfirmationShown();
    void onInstructionsShown();
    void onLanguagePageShown();
    void onIncompatibleShown();
    platform::Clip* part(std::string_view name) const;
    void setVisible(std::string_view name, bool visible);
    // A click listener that keeps the screen alive while it runs.
    void wire(platform::Clip* control, std::string key, void (TitleScreen::*handler)());

    Main& main_;
    Engine& engine_;
    std::weak_ptr<platform::Clip> clip_;
    std::weak_ptr<TitleScreen> self_;
    bool progressNoticeShown_ = false;
};

// The root's title frame: wires mcPresentation (nothing when the root lacks it).
void InitTitleScreen(Main& main, Engine& engine);
