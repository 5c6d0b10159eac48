// The storage set-up at start (folders, the saved game, the version and
// settings files) and the writing of the settings.
#include <algorithm>
#include <cctype>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "save/save_files.h"
#include "save/scrambling.h"
#include "save/slot_container.h"
#include "save/slot_folder.h"

namespace save {

SaveFiles EngineFiles(const Engine& engine) {
    const std::string fallback = MainSettings{}.saveFileKey;
    std::string key = engine.main ? engine.main->settings().saveFileKey : fallback;
    const bool printable = std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 127; });
    if (key.size() != FileKeyLength || !printable) key = fallback;  // the files stay readable
    // A test build writes every file plain, so it can be read on the desktop.
    const bool compress = engine.CompressFiles && !(engine.main && engine.main->TestVersion);
    return SaveFiles(engine.services.storage, engine.LocalStorageEnabled, compress, std::move(key),
                     engine.SingleSlotFile);
}

}  // namespace save

namespace {

save::SaveFiles filesOf(Engine& engine) { return save::EngineFiles(engine); }

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> offeredLanguages(const Main& main) {
    std::vector<std::string> names{"Spanish", "English"};
    std::string_view rest = main.OtherLanguages;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        std::string_view name = rest.substr(0, end);
        if (!name.empty()) names.emplace_back(name);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return names;
}

// The offered language of that name as the game spells it (compared without
// regard to case when asked); none when the game does not offer it. A whole
// name must match: a part of one ("ort") is no language.
std::optional<std::string> offeredLanguage(const Main& main, std::string_view name, bool anyCase) {
    for (const std::string& offered : offeredLanguages(main))
        if (anyCase ? upper(offered) == upper(name) : offered == name) return offered;
    return std::nullopt;
}

// The header of a slot's text; false with the reason when the text is no
// container or has no header that reads.
bool slotHeader(std::string_view text, save::SlotHeader& header, std::string& why) {
    const save::ParsedSlot slot = save::ParseSlotText(text);
    const std::string* headerText = slot.ok() ? slot.Find(save::HeaderFileName) : nullptr;
    if (headerText && save::ReadHeader(*headerText, header)) return true;
    why = slot.ok() ? std::string("no tiene cabecera") : slot.failure;
    return false;
}

// Reads the version and the settings; a damaged file gives the defaults, is
// set aside (a later save writes a fresh one) and is logged.
void LoadSettings(Engine& engine, Main& main) {
    const save::SaveFiles files = filesOf(engine);
    save::VersionRead version = save::ReadGameVersion(files, engine.GameFolder);
    engine.SavedGameVersion = version.SavedGameVersion;
    if (version.damaged) engine.writeLog("El archivo de version esta danado: " + version.error);

    save::FileText file = files.ReadFile(engine.GameFolder, save::SettingsFileName);
    if (file.damaged()) {
        engine.writeLog("El archivo de configuracion esta danado, se usan los valores por defecto: " + file.error);
        if (save::SaveFiles::AsideResult aside = files.SetAside(engine.GameFolder, save::SettingsFileName); aside.ok)
            engine.writeLog("La configuracion danada se aparto en " + aside.path);
        else
            engine.writeLog("No se pudo apartar la configuracion danada: " + aside.error);
        file.text.clear();
    }

    if (!file.text.empty()) {
        save::ParsedSettings parsed = save::ParseSettings(file.text);
        for (const std::string& problem : parsed.problems) engine.writeLog("Configuracion: " + problem);
        main.DefaultLanguage = parsed.values.language;
        engine.SettingsVolume = parsed.values.volume;
        // The volume the player left (the audio toggle's mute included) is the
        // one the game starts with.
        if (parsed.volumeRead) engine.services.sound.setMasterVolume(parsed.values.volume);
        engine.MusicOn = parsed.values.musicOn;
        engine.SoundEffectsOn = parsed.values.soundEffectsOn;
        engine.AutoSave = parsed.values.autoSave ? engine.SaveGameEnabled : false;
        engine.writeLog(std::string("AutoSave=") + (engine.AutoSave ? "true" : "false"));
        engine.ReadingTime = parsed.values.readingTime;
    } else {
        engine.writeLog(std::string("Main.Root.DefaultAmbientalSound=") +
                        (main.DefaultAmbientalSound ? "true" : "false"));
        engine.MusicOn = main.DefaultAmbientalSound;
        if (!offeredLanguage(main, main.DeviceLanguage, false)) {
            engine.writeLog("El idioma del dispositivo no es soportado por el juego ... se elegirá Inglés");
            main.DeviceLanguage = "English";
        }
        main.DefaultLanguage = main.DeviceLanguage;
        engine.SoundEffectsOn = true;
        engine.AutoSave = engine.SaveGameEnabled;
        engine.ReadingTime = 1;
    }

    if (std::optional<std::string> language = offeredLanguage(main, main.DefaultLanguage, true)) {
        main.DefaultLanguage = *language;
    } else {
        engine.writeLog("Lenguaje : " + save::LogExcerpt(main.DefaultLanguage) +
                        " no está soportado en el juego ... se eligirá English");
        main.DefaultLanguage = "English";
    }
    main.InitialLanguage = main.DefaultLanguage;
    main.Language = main.InitialLanguage;
    main.FromPage = false;
}

}  // namespace

// A normal build's storage needs no permission: it is on at once. A test
// build keeps its files on the desktop and asks for them first; without
// them the game runs with storage off.
void Engine::InitStorage() {
    if (!main) return;
    if (!main->TestVersion) {
        LocalStorageEnabled = true;
        InitFolders();
        return;
    }
    if (!RequestStoragePermission()) {
        writeLog("1.El app no tiene permiso para escribir en el dispositivo!!!!!!");
        LocalStorageEnabled = false;
    }
}

// This platform asks no one: file access is granted when the program found
// the desktop's folder, and there is no request to wait for otherwise.
bool Engine::RequestStoragePermission() {
    PermissionFolder = services.storage.describeRoot();
    if (!FileAccessGranted) return false;
    LocalStorageEnabled = true;
    InitFolders();
    return true;
}

void Engine::InitFolders() {
    platform::Storage& storage = services.storage;
    // The folders. A test build keeps its game folder in "Veltogames" on the
    // desktop (the storage's root there); a normal build at the storage's root.
    PathSeparator = "/";
    BaseFolder = main->TestVersion ? std::string(save::TestBuildFolderName) : std::string();
    GameFolder = save::JoinPath(BaseFolder, main->GameFolderName);
    const std::string player = save::JoinPath(GameFolder, SaveSlotName);
    if (!SingleSlotFile)
        if (const std::string recovered = save::RecoverSlotFolder(filesOf(*this), GameFolder, SaveSlotName);
            !recovered.empty())
            writeLog(recovered);
    if (platform::StorageStatus made = storage.createFolder(player); !made) {
        writeLog("No se pudo preparar el almacenamiento: " + made.error);
        LocalStorageEnabled = false;
    } else {
        PlayerFolder = player;
    }
    // The rooms are built after the title screen; the build's stored
    // fingerprint tells at once a slot made over other room data. A stored
    // file that is no fingerprint tells nothing: the load compares the
    // fingerprint the rooms give.
    const std::string stored = save::StoredFingerprint(StoredDataFingerprint);
    if (stored.empty() && !StoredDataFingerprint.empty())
        writeLog("La huella guardada de los datos de las escenas no es una huella: " +
                 save::LogExcerpt(StoredDataFingerprint) + " (se compara al cargar)");
    auto otherData = [&stored](const save::SlotHeader& h) { return !stored.empty() && h.fingerprint != stored; };

    // The saved game. One that cannot be read still counts, with a version
    // that matches no game: the title screen then tells the player and sets
    // the file aside instead of the game trying to load it.
    const save::SavedGameDetection detected = SingleSlotFile
                                                  ? save::DetectSavedGames(filesOf(*this), PlayerFolder)
                                                  : save::DetectSlotFolders(filesOf(*this), GameFolder, SaveSlotName);
    SavedGames = detected.names;
    if (detected.nSavedGames > 0) {
        writeLog("Hay un juego grabado");
        nSavedGames = detected.nSavedGames;
        SlotText = detected.slotText;
    } else {
        writeLog("No hay juegos grabados");
    }

    LoadSettings(*this, *main);
    // The slot carries the version and the format it was saved by, and its
    // header is the guard: it describes the slot itself, while the version
    // file is only a copy written after it, which a failed write or a lost
    // file can leave missing or stale, and that must not cost the player the
    // save (nor let a slot of another version in). A slot that does not read
    // is told as damaged, not as one of another version.
    SavedGameDamaged = false;
    SavedGameCopyReadable = false;
    SavedGameFormat = 0;
    SavedGameOfOtherData = false;
    save::SlotHeader header;
    std::string why = detected.error;
    if (detected.damaged || (!SlotText.empty() && !slotHeader(SlotText, header, why))) {
        writeLog("La partida guardada esta danada: " + why);
        SavedGameVersion = "-1";
        SavedGameDamaged = true;
        // The save before it, kept beside it, is continued instead when it
        // reads and fits this build exactly as strictly as the slot must.
        const save::FileText copy = filesOf(*this).ReadFile(PlayerFolder, save::SlotCopyFileName);
        std::string copyWhy = copy.damaged() ? copy.error : copy.text.empty() ? "no hay copia" : "";
        if (copyWhy.empty() && slotHeader(copy.text, header, copyWhy)) {
            if (header.format != save::SaveFormatVersion || header.gameVersion != main->GameVersion)
                copyWhy = "es de otra version del juego";
            else if (otherData(header))
                copyWhy = "se hizo con otros datos de las escenas";
        }
        if (copyWhy.empty()) {
            writeLog("Se continuara la copia anterior de la partida");
            SavedGameCopyReadable = true;
            SavedGameVersion = std::to_string(header.gameVersion);
            SavedGameFormat = header.format;
        } else {
            writeLog("La copia anterior de la partida no sirve: " + copyWhy);
        }
    } else if (!SlotText.empty()) {
        SavedGameVersion = std::to_string(header.gameVersion);
        SavedGameFormat = header.format;
        SavedGameOfOtherData = otherData(header);
    }
}

void Engine::SaveSettings() {
    if (!main) return;
    const double current = services.sound.masterVolume();
    save::SettingsValues values;
    values.language = main->Language;
    values.volume = GameState == StatePaused && PrevVolume >= 0 ? PrevVolume : current;
    values.musicOn = MusicOn;
    values.soundEffectsOn = SoundEffectsOn;
    values.autoSave = AutoSave;
    values.readingTime = ReadingTime;
    const save::SaveFiles files = filesOf(*this);
    if (!files.enabled()) return;
    if (platform::StorageStatus s = files.WriteFile(GameFolder, save::SettingsFileName, save::FormatSettings(values)); !s)
        writeLog("No se pudo guardar la configuracion: " + s.error);
}
