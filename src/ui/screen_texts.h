#pragma once
// The texts of the screens that the art draws in one language only: the title
// screen's pages, the root's buttons and loader, the game-over screen and the
// save notice. Each is written here in the seven offered languages and put on
// its text field whenever the screen (or the page) is shown. The notices'
// texts are put by the notice (ui/notice.h).
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Clip;
enum class LinkFailure;
}
class Engine;

// One text field, by its path from the screen clip, and its text per
// language number (1 Spanish ... 7 Russian).
struct ScreenText {
    std::string_view path;
    std::array<std::string_view, 7> texts;
};

// The text of a language number; numbers outside 1..7 give the Spanish text.
std::string_view TextInLanguage(const std::array<std::string_view, 7>& texts, int languageNumber);

// Puts every text of the table whose field exists under the screen (a page
// shows only its own fields) on the language; returns how many were set.
int PutScreenTexts(platform::Clip& screen, std::span<const ScreenText> table, int languageNumber);

// Puts the whole document on a language: the texts the art holds in seven
// languages (also those of clips made later, such as inventory copies) and
// the root's own table.
void PutDocumentLanguage(platform::Clip& root, int languageNumber);

// Whether the screens' code puts the text field at this path from the root
// in the player's language (from a table, or as the death's text).
bool HasScreenTextSource(std::string_view pathFromRoot);

// The tables: the title screen's (paths inside mcPresentation), the root's
// own (paths from the root) and the game-over screen's (inside mcPerdiste).
std::span<const ScreenText> TitleScreenTexts();
std::span<const ScreenText> RootScreenTexts();
std::span<const ScreenText> GameOverScreenTexts();
// The death's text of a game-over label; none for a label without one.
const std::array<std::string_view, 7>* GameOverDeathText(std::string_view label);
// The end screen's score line in a language: "Score: 120500".
std::string ScoreText(int score, int languageNumber);
// What the player reads when a save could not be written.
const std::array<std::string_view, 7>& SaveFailedTexts();
// ... when a saved game could not be loaded (it was kept aside, a new game begins).
const std::array<std::string_view, 7>& LoadFailedTexts();
// ... on the title's incompatible page, when the slot is of another version
// (its own text field) or found damaged at start.
inline constexpr std::string_view IncompatibleTextPath = "txtIncompatible";
const std::array<std::string_view, 7>& SavedGameIncompatibleTexts();
const std::array<std::string_view, 7>& SavedGameDamagedTexts();
// ... when the slot did not read and the save before it was continued.
const std::array<std::string_view, 7>& SavedGameCopyContinuedTexts();
// ... on the title screen, once, when nothing written can reach the disk.
const std::array<std::string_view, 7>& ProgressNotKeptTexts();
// ... when a link (the store, the channel) could not be opened, saying why.
const std::array<std::string_view, 7>& LinkNotOpenedTexts(platform::LinkFailure why);
// ... over a stopped engine, above the reason it stopped for.
const std::array<std::string_view, 7>& EngineStoppedTexts();

// The number of the document's language (Main's Language), 1 when unknown:
// the title screen is shown before the engine takes its language index.
int DocumentLanguageNumber(const Engine& engine);
