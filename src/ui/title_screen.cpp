/*
 * Runs the title screen's pages, from the first one up to the start of play. Attaching hooks
 * scripts onto the clip's frames; after that a click moves the clip to a labelled page, whose
 * script puts the texts in the current language and wires that page's buttons. The choice between
 * continuing and starting anew is left in the engine's ContinueSavedGame and NewGame, which must
 * be set before StartGame runs. A saved game that is not continued is moved aside on the way. The
 * frame scripts and click listeners own the screen object, while it holds the clip only weakly, so
 * its methods lock the clip before use.
 */
#include "ui/title_screen.h"

#include <charconv>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/storage.h"
#include "save/save_files.h"
#include "save/slot_container.h"
#include "save/slot_folder.h"
#include "ui/language_record.h"
#include "ui/screen_texts.h"

namespace {

// Frame scripts are hooked by these numbers while showPage goes by label, so the two must agree in
// the art. Frame 5 gets no script here.
constexpr int kIntroFrame = 1, kConfirmationFrame = 2, kInstructionsFrame = 3, kLanguageFrame = 4,
              kIncompatibleFrame = 6;

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Splits at ";" and drops blank items: "French; ;German" gives "French" and "German". The items
// are copies, so they may outlive the text.
std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const size_t cut = text.find(';');
        const std::string_view item = trimmed(text.substr(0, cut));
        if (!item.empty()) out.emplace_back(item);
        if (cut == std::string_view::npos) break;
        text.remove_prefix(cut + 1);
    }
    return out;
}

}  // namespace

// The clip must already be owned by a shared_ptr; otherwise the weak pointer is empty and the
// screen does nothing to it.
TitleScreen::TitleScreen(Main& main, Engine& engine, platform::Clip& clip)
    : main_(main), engine_(engine), clip_(clip.weak_from_this()) {}

std::shared_ptr<TitleScreen> TitleScreen::attach(Main& main, Engine& engine, platform::Clip& clip) {
    auto screen = std::make_shared<TitleScreen>(main, engine, clip);
    // Must come before wirePages and any wire call: their lambdas take a strong pointer from self_
    // and call through it without a null check.
    screen->self_ = screen;
    screen->wirePages();
    screen->putTextsOnLanguage();  // the page shown now runs no page script
    if (main.LoadAborted) {
        // A saved game failed to load: the player only learns that here.
        screen->Init();
        // On this path the page's continue button asks the program to exit instead of going on to
        // a new game.
        screen->showPage("Incompatible");
    } else {
        screen->ShowFirstPage();
    }
    return screen;
}

// Each page's script runs every time the clip shows that frame.
void TitleScreen::wirePages() {
    auto c = clip_.lock();
    if (!c) return;
    // The script keeps a strong pointer to the screen, so the screen lives as long as the clip
    // keeps its scripts. The texts go in first, so that a page script can still replace one, as
    // onIncompatibleShown does for a damaged slot.
    auto page = [this, &c](int frame, void (TitleScreen::*script)()) {
        c->addFrameScript(frame, [self = self_.lock(), script](platform::Clip&) {
            self->putTextsOnLanguage();
            (self.get()->*script)();
        });
    };
    page(kIntroFrame, &TitleScreen::Init);
    page(kConfirmationFrame, &TitleScreen::onConfirmationShown);
    page(kInstructionsFrame, &TitleScreen::onInstructionsShown);
    page(kLanguageFrame, &TitleScreen::onLanguagePageShown);
    page(kIncompatibleFrame, &TitleScreen::onIncompatibleShown);
}

// Every page shows its own texts, and the settings button beside it, in the
// document's language (the one chosen on the language page, or the one the
// settings or the device gave).
void TitleScreen::putTextsOnLanguage() {
    auto c = clip_.lock();
    if (!c) return;
    const int language = DocumentLanguageNumber(engine_);
    PutScreenTexts(*c, TitleScreenTexts(), language);
    if (main_.Root) PutDocumentLanguage(*main_.Root, language);
}

// Null when the clip is gone or has no such child; callers check. The pointer is borrowed from the
// clip, so look it up again rather than keep it.
platform::Clip* TitleScreen::part(std::string_view name) const {
    auto c = clip_.lock();
    return c ? c->child(name) : nullptr;
}

void TitleScreen::setVisible(std::string_view name, bool visible) {
    if (platform::Clip* p = part(name)) p->visible = visible;
}

void TitleScreen::showPage(std::string_view label) {
    auto c = clip_.lock();
    if (c && !c->gotoAndStop(label)) engine_.writeLog("La pantalla de titulo no tiene la pagina: " + std::string(label));
}

// Page scripts call this again at each showing, so a handler needs a key that stays the same from
// one showing to the next. A missing control is skipped, which lets the art leave a button out.
void TitleScreen::wire(platform::Clip* control, std::string key, void (TitleScreen::*handler)()) {
    if (!control) return;
    control->buttonMode = true;
    // A key the control already has keeps the one listener.
    control->addListener(platform::PointerEventType::Click, "Title." + key,
                         [self = self_.lock(), handler](platform::PointerEvent&) { (self.get()->*handler)(); });
}

// --- the first page ----------------------------------------------------------------

void TitleScreen::ShowFirstPage() {
    if (main_.WebBuild && main_.CheckLanguagePage && main_.Language == "English") {
        // No hosting page answers here: without page scripts the last load is
        // taken as 20 minutes ago, with them and no answer as 10.
        minutesSinceLanguagePage = main_.PageScriptsAvailable ? 10 : 20;
        engine_.writeLog("MINUTOS DESDE LA ULTIMA CARGA DEL ULTIMO IDIOMA=" + std::to_string(minutesSinceLanguagePage));
        const bool toLanguagePage = minutesSinceLanguagePage > 5;
        main_.CheckLanguagePage = false;
        if (toLanguagePage) {
            engine_.writeLog("Mandamos a Language!!!!!");
            showPage("Language");
            return;
        }
    }
    // Called directly because the frame already on show does not run its script.
    Init();
}

// Runs again at each return to the first page, so everything in it must bear repeating. With
// nSavedGames 0 only the play caption shows; with 1 or more the continue caption takes its place
// and the new-game button and its caption appear. btnMainJugar serves both cases, and onPlayClick
// tells them apart.
void TitleScreen::Init() {
    if (auto c = clip_.lock()) c->stop();
    SaveLanguageTime();
    main_.showChild("mcSetupGame");
    const bool saved = engine_.nSavedGames > 0;
    setVisible("mcTextoBotonJugar", !saved);
    setVisible("mcTextoBotonContinuarJuego", saved);
    setVisible("btnMainNuevoJuego", saved);
    setVisible("mcTextoNuevoJuego", saved);
    wire(part("mcIdiomas"), "onLanguagesClick", &TitleScreen::onLanguagesClick);
    wire(part("btnMainJugar"), "onPlayClick", &TitleScreen::onPlayClick);
    wire(part("btnMainNuevoJuego"), "NewGame", &TitleScreen::NewGame);
    engine_.StartMenuMusic();  // once per run
    TellWhenProgressIsNotKept();
}

void TitleScreen::TellWhenProgressIsNotKept() {
    // Progress is kept only when both flags are true. The notice is remembered as shown because
    // Init runs many times.
    if (progressNoticeShown_ || (engine_.StorageKept && engine_.LocalStorageEnabled)) return;
    progressNoticeShown_ = true;
    engine_.writeLog("El progreso no se guardara: el almacenamiento no llega al disco");
    engine_.ShowNotice(ProgressNotKeptTexts());
}

void TitleScreen::SaveLanguageTime() {
    if (!main_.WebBuild || !main_.PageScriptsAvailable) return;
    engine_.writeLog("SAVE_TIME_EN");
    main_.SavePageTime();
}

bool TitleScreen::SavedGameIsCompatible() const {
    const std::string_view text = trimmed(engine_.SavedGameVersion);
    int version = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    // The whole text has to be a number: "12" gives 12, while "12a", an empty text or a number too
    // large for int gives -1 and so does not match a normal game version.
    if (ec != std::errc() || end != text.data() + text.size()) version = -1;
    // A slot of another layout or other room data would be misread: its
    // format and its fingerprint must be this build's.
    return version == main_.GameVersion && engine_.SavedGameFormat == save::SaveFormatVersion &&
           !engine_.SavedGameOfOtherData;
}

void TitleScreen::onPlayClick() {
    // Nothing is moved or deleted here. An incompatible slot stays in place until the player
    // presses continue on the Incompatible page.
    const bool saved = engine_.nSavedGames > 0;
    if (saved && !SavedGameIsCompatible()) {
        if (engine_.SavedGameDamaged)
            engine_.writeLog("La partida guardada esta danada y no hay copia anterior que sirva");
        else
            engine_.writeLog("La partida guardada es de la version " + save::LogExcerpt(engine_.SavedGameVersion) +
                             " (formato " + std::to_string(engine_.SavedGameFormat) + ") y el juego es la " +
                             std::to_string(main_.GameVersion) + " (formato " +
                             std::to_string(save::SaveFormatVersion) + ")" +
                             (engine_.SavedGameOfOtherData ? ", con otros datos de las escenas" : ""));
        showPage("Incompatible");
        return;
    }
    engine_.ContinueSavedGame = saved;
    engine_.NewGame = !saved;
    showPage("Instructions");
}

// Only asks; the saved game is touched after the yes button.
void TitleScreen::NewGame() { showPage("Confirmacion"); }
void TitleScreen::onLanguagesClick() { showPage("Language"); }

// --- confirmation, instructions, incompatible ------------------------------------------

void TitleScreen::onConfirmationShown() {
    wire(part("mcConfirmacionSI"), "onConfirmYesClick", &TitleScreen::onConfirmYesClick);
    wire(part("mcConfirmacionNO"), "onConfirmNoClick", &TitleScreen::onConfirmNoClick);
}

void TitleScreen::onConfirmYesClick() {
    showPage("Instructions");
    // A failure here is only logged, and the new game goes ahead all the same.
    DeleteSavedGame();
    engine_.ContinueSavedGame = false;
    engine_.NewGame = true;
}

void TitleScreen::onConfirmNoClick() { showPage("Intro"); }

void TitleScreen::onInstructionsShown() {
    wire(part("btnMainContinuar"), "StartGame", &TitleScreen::StartGame);
    engine_.SaveSettings();
}

void TitleScreen::StartGame() {
    // The notice that progress is not kept may still be open, and it belongs to the title screen
    // only.
    engine_.HideNotice();
    main_.gotoBeginGame();
}

void TitleScreen::onIncompatibleShown() {
    // The page's own text tells of another version; a slot that did not read is told as damaged.
    if (engine_.SavedGameDamaged && !main_.LoadAborted)
        if (platform::Clip* text = part(IncompatibleTextPath); text && text->isTextField())
            text->setText(std::string(TextInLanguage(SavedGameDamagedTexts(), DocumentLanguageNumber(engine_))));
    wire(part("btnMainContinuar"), "onIncompatibleContinueClick", &TitleScreen::onIncompatibleContinueClick);
}

void TitleScreen::onIncompatibleContinueClick() {
    // After a load that broke off, the slot is left where it is: returning here skips setting it
    // aside.
    if (main_.LoadAborted) {
        engine_.services.appEvents.requestExit(0);
        return;
    }
    SetSavedGameAside();
    engine_.ContinueSavedGame = false;
    engine_.NewGame = true;
    showPage("Instructions");
}

void TitleScreen::DeleteSavedGame() {
    // Cleared before the early returns, so the menu counts no saved game even when storage is off
    // or the slot could not be moved.
    engine_.nSavedGames = 0;
    if (!engine_.LocalStorageEnabled || engine_.PlayerFolder.empty()) return;
    const save::SaveFiles files = save::EngineFiles(engine_);
    // Bytes that do not read are kept aside as damaged, never emptied.
    if (engine_.SavedGameDamaged && !SetDamagedSlotAside()) return;
    // The game left behind, and the copy of the save before it, are kept
    // aside where neither is continued again.
    if (platform::StorageStatus s = save::DeleteSavedGame(files, engine_.PlayerFolder); !s)
        engine_.writeLog("No se pudo apartar la partida guardada: " + s.error);
    else
        engine_.writeLog("Se aparto la partida guardada");
}

// The result tells DeleteSavedGame whether it may go on; SetSavedGameAside stops after this call
// either way.
bool TitleScreen::SetDamagedSlotAside() {
    const save::SaveFiles::AsideResult aside =
        save::SetDamagedSlotAside(save::EngineFiles(engine_), engine_.GameFolder, engine_.SaveSlotName);
    engine_.writeLog(aside.ok ? "La partida danada se aparto en " + aside.path
                              : "No se pudo apartar la partida danada: " + aside.error);
    return aside.ok;
}

// Renames the slot after its version. For version 12, a single-file slot becomes
// slot1_version12.txt inside the player folder, and in multi-file mode the folder itself gets
// "_version12.old" added to its name.
void TitleScreen::SetSavedGameAside() {
    engine_.nSavedGames = 0;
    if (!engine_.LocalStorageEnabled || engine_.PlayerFolder.empty()) return;
    platform::Storage& storage = engine_.services.storage;
    // In multi-file mode the slot is its folder, set aside whole (a name with
    // a "." is no slot folder).
    const bool single = engine_.SingleSlotFile;
    if (engine_.SavedGameDamaged) {
        // Bytes that do not read are no other version: they are kept as damage.
        SetDamagedSlotAside();
        return;
    }
    const std::string slot = single ? engine_.PlayerFolder + "/" + SlotFileName : engine_.PlayerFolder;
    if (!storage.exists(slot)) return;
    std::string version(trimmed(engine_.SavedGameVersion));
    // The version text comes from the save and becomes part of a path, so whatever is not a digit
    // or "-" turns into "_": "1.2/x" gives "1_2__". No dot or slash gets through to change the
    // folder or the ending.
    for (char& ch : version)
        if (!((ch >= '0' && ch <= '9') || ch == '-')) ch = '_';
    const std::string base =
        (single ? engine_.PlayerFolder + "/slot1" : engine_.PlayerFolder) + "_version" + (version.empty() ? "-1" : version);
    const std::string ending = single ? ".txt" : ".old";
    std::string aside = base + ending;
    // Keeps saves set aside earlier: when slot1_version12.txt exists, slot1_version12_2.txt is
    // tried next, then _3 and so on.
    for (int n = 2; storage.exists(aside) && n < 1000; ++n) aside = base + "_" + std::to_string(n) + ending;
    if (platform::StorageStatus s = storage.moveFile(slot, aside); !s) {
        // Kept where it is: a file that cannot be moved is not destroyed either.
        engine_.writeLog("No se pudo apartar la partida incompatible: " + s.error);
        return;
    }
    engine_.writeLog("La partida incompatible se aparto en " + aside);
}

// --- languages --------------------------------------------------------------------------

void TitleScreen::onLanguagePageShown() {
    if (auto c = clip_.lock()) c->stop();
    // A language missing from the table falls back to English, and to 0 when that is missing too.
    const LanguageRecord* current = engine_.FindLanguage(main_.Language);
    if (!current) current = engine_.FindLanguage("English");
    curLanguageIndex = current ? current->Number : 0;
    main_.CheckLanguagePage = false;
    platform::Clip* marks = part("mcLanguages");
    // The record's Number doubles as the frame number of the marks clip; 0 is no frame and is
    // skipped.
    if (marks && curLanguageIndex > 0) marks->gotoAndStop(curLanguageIndex);
    chosenLanguage = curLanguageIndex;

    auto caption = [marks](const std::string& name) { return marks ? marks->child("mcLangText" + name) : nullptr; };
    // Languages numbered 3 and up are hidden first, and those listed in OtherLanguages are shown
    // again below. Numbers 1 and 2 are offered whatever the setting says.
    for (const LanguageRecord* r : engine_.Languages) {
        if (r->Number < 3) continue;
        setVisible("btn" + r->Name, false);
        if (platform::Clip* t = caption(r->Name)) t->visible = false;
    }
    auto offer = [&](const LanguageRecord& r) {
        platform::Clip* button = part("btn" + r.Name);
        if (!button) return;
        button->visible = true;
        if (platform::Clip* t = caption(r.Name)) t->visible = true;
        button->buttonMode = true;
        // One handler serves all the language buttons, because it reads the language from the name
        // of the button clicked.
        button->addListener(platform::PointerEventType::Click, "Title.ChangeLanguage",
                            [self = self_.lock()](platform::PointerEvent& e) {
                                if (e.currentTarget) self->ChangeLanguage(e.currentTarget->name());
                            });
    };
    for (const LanguageRecord* r : engine_.Languages)
        if (r->Number <= 2) offer(*r);
    // The page can be shown more than once, and without this the list would grow each time.
    extraLanguages.clear();
    for (const std::string& name : splitList(main_.OtherLanguages)) {
        // Only a name of the table is offered (exactly as it stands there).
        const LanguageRecord* r = engine_.FindLanguage(name);
        if (!r) {
            engine_.writeLog("Idioma desconocido en OtherLanguages: " + name);
            continue;
        }
        extraLanguages.push_back(name);
        offer(*r);
    }
}

void TitleScreen::ChangeLanguage(std::string_view buttonName) {
    // Undoes the "btn" prefix that offer puts before the name: "btnSpanish" gives "Spanish". A
    // name of three characters or fewer gives an empty one.
    const std::string name(buttonName.size() > 3 ? buttonName.substr(3) : std::string_view{});
    const LanguageRecord* r = engine_.FindLanguage(name);
    if (!r) {
        engine_.writeLog("ChangeLanguage: no existe el idioma " + name);
        return;
    }
    chosenLanguage = r->Number;
    ApplyChosenLanguage();
}

void TitleScreen::ApplyChosenLanguage() {
    const LanguageRecord* chosen = nullptr;
    for (const LanguageRecord* r : engine_.Languages)
        if (r->Number == chosenLanguage) chosen = r;
    if (!chosen) return;
    const std::string page = main_.gamePageUrl(chosen->Name);
    engine_.writeLog("Language page=" + page);
    // Only a web build that is not installed, was opened from a page and is changing language
    // leaves through the hosting page. Here main_.Language stays as it was; choosing the current
    // language takes the path below.
    if (main_.WebBuild && !main_.IsInstalledApp && main_.FromPage && chosen->Name != main_.Language) {
        // The hosting page reloads the game in that language.
        engine_.getURL(page, "_parent");
        return;
    }
    // Set before the Intro page is shown, since that page's script picks its texts by the
    // document's language.
    main_.Language = chosen->Name;
    engine_.ApplyLanguage();
    engine_.ChangeExitMenuLanguage();  // the pause menu's captions
    engine_.SaveSettings();
    showPage("Intro");
}

void TitleScreen::SetStorage(int code) {
    // Code 0 starts the game with local storage on and -1 starts it with storage off; other codes
    // show the Storage page and start nothing.
    if (code == 0 || code == -1) {
        engine_.LocalStorageEnabled = code == 0;
        StartGame();
        return;
    }
    showPage("Storage");
}

void InitTitleScreen(Main& main, Engine& engine) {
    platform::Clip* title = main.rootChild("mcPresentation");
    if (!title) return;
    // The returned pointer can be dropped, because the frame scripts hooked by attach keep the
    // screen alive.
    TitleScreen::attach(main, engine, *title);
}
