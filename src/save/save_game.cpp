// Saving and restoring the game. A save is built whole in memory, packed
// into one container and written in one atomic file write, with the previous
// save kept beside it; the version file follows the slot. A load reads the
// container and checks every packed file, record, reference and clip path
// before it changes anything, so a save that does not fit the game leaves
// the freshly built world untouched.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/clock.h"
#include "platform/stage.h"
#include "save/clip_snapshots.h"
#include "save/records.h"
#include "save/save_files.h"
#include "save/slot_container.h"
#include "save/slot_folder.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "scene/terrain_runs.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/balloon_style.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/screen_texts.h"
#include "ui/voice.h"

namespace {

using save::FieldList;
using save::SaveSerializer;
constexpr std::string_view kRecordSep = save_format::RecordSeparator;
constexpr std::string_view kIndexSep = save_format::IndexSeparator;

std::string sceneFile(int n, std::string_view suffix = {}) {
    return "scene_" + std::to_string(n) + std::string(suffix) + ".txt";
}

std::vector<std::string_view> splitRecords(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = text.find(kRecordSep, at);
        const std::string_view piece = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!piece.empty()) pieces.push_back(piece);
        if (end == std::string_view::npos) break;
        at = end + kRecordSep.size();
    }
    return pieces;
}

// Positional record files: the k-th record belongs to entry k + 1.
template <class Reg, class Fields>
std::string writePositional(const SaveSerializer& codec, const Reg& registry, Fields fields) {
    std::string text;
    for (auto* object : registry) {
        save::AppendFields(text, codec, fields(*object));
        text += kRecordSep;
    }
    return text;
}

// Index-prefixed record files.
template <class T, class Fields>
std::string writeIndexed(const SaveSerializer& codec, const std::vector<T*>& objects, Fields fields) {
    std::string text;
    for (T* object : objects) {
        text += std::to_string(object->Index);
        text += kIndexSep;
        save::AppendFields(text, codec, fields(*object));
        text += kRecordSep;
    }
    return text;
}

// A read record waiting to be stored.
struct Pending {
    FieldList fields;
    std::vector<save::SaveValue> values;
};

// Everything read from a container, checked, before it is applied.
struct LoadPlan {
    std::vector<save::SceneSnapshot> snapshots;
    std::vector<save::ClipLinksRead> links;
    std::vector<save::PlayingRead> playing;
    std::vector<save::MaskRead> masks;
    std::vector<std::vector<int>> terrain;
    std::vector<std::vector<int>> terrainMasks;  // empty: a save written without them
    std::vector<Pending> records;  // in reading order
    std::vector<std::pair<CustomData*, std::string>> customData;
    std::vector<std::pair<Minigame*, std::string>> minigameStates;  // the state files found
    bool xFilesShown = false;
    std::string xFilesText;
};

class Reader {
public:
    Reader(Engine& e, const save::ParsedSlot& slot, const SaveSerializer& codec) : e_(e), slot_(slot), codec_(codec) {}

    std::string failure;

    const std::string* file(std::string_view name) {
        if (!failure.empty()) return nullptr;
        const std::string* text = slot_.Find(name);
        if (!text) failure = "falta el archivo " + std::string(name) + " en la partida";
        return text;
    }

    // A file that older saves do not have: missing is no failure.
    const std::string* optionalFile(std::string_view name) const {
        return failure.empty() ? slot_.Find(name) : nullptr;
    }

    bool record(std::string_view where, std::string_view text, FieldList fields, LoadPlan& plan) {
        save::ReadRecord r = save::ReadFields(codec_, text, fields);
        if (!r.ok()) {
            failure = std::string(where) + ": " + r.failure;
            return false;
        }
        plan.records.push_back({std::move(fields), std::move(r.values)});
        return true;
    }

    template <class Reg, class Fields>
    void positional(std::string_view name, const Reg& registry, Fields fields, LoadPlan& plan) {
        const std::string* text = file(name);
        if (!text) return;
        const auto pieces = splitRecords(*text);
        if (int(pieces.size()) != registry.count()) {
            failure = std::string(name) + ": " + std::to_string(pieces.size()) + " registros para " +
                      std::to_string(registry.count()) + " objetos";
            return;
        }
        for (int k = 0; k < int(pieces.size()) && failure.empty(); ++k)
            record(std::string(name) + " registro " + std::to_string(k + 1), pieces[size_t(k)],
                   fields(*registry[k + 1]), plan);
    }

    template <class Reg, class Fields>
    void indexed(std::string_view name, const Reg& registry, Fields fields, LoadPlan& plan) {
        const std::string* text = file(name);
        if (!text) return;
        for (std::string_view piece : splitRecords(*text)) {
            const std::size_t cut = piece.find(kIndexSep);
            const double index = cut == std::string_view::npos ? -1 : save::TextNumber(piece.substr(0, cut));
            if (!(index >= 1 && index <= registry.count()) || index != double(int(index)) || !registry[int(index)]) {
                failure = std::string(name) + ": un registro no corresponde a ningún objeto";
                return;
            }
            if (!record(std::string(name) + " " + std::string(piece.substr(0, cut)), piece.substr(cut + kIndexSep.size()),
                        fields(*registry[int(index)]), plan))
                return;
        }
    }

private:
    Engine& e_;
    const save::ParsedSlot& slot_;
    const SaveSerializer& codec_;
};

// The running flows and the scenes' event-task owners; their tasks.
std::vector<Flow*> savedFlows(const Engine& e) {
    std::vector<Flow*> flows;
    if (e.curFlowFriend) flows.push_back(e.curFlowFriend);
    for (Flow* f : e.FreeFlows)
        if (f) flows.push_back(f);
    for (const Escena* s : e.Scenes)
        for (Task* t : s->EventTasks)
            if (t && t->OwnerFlow) flows.push_back(t->OwnerFlow);
    return flows;
}

std::vector<Task*> savedTasks(const Engine& e) {
    std::vector<Task*> tasks;
    auto addFlow = [&tasks](Flow* f) {
        for (const auto& t : f->Tasks) tasks.push_back(t.get());
    };
    if (e.curFlowFriend) addFlow(e.curFlowFriend);
    for (Flow* f : e.FreeFlows)
        if (f) addFlow(f);
    for (const Escena* s : e.Scenes)
        for (Task* t : s->EventTasks)
            if (t) tasks.push_back(t);
    return tasks;
}

// Every dialogue option of every block, in order.
std::vector<BlockOption*> blockOptions(const BlockAdmin* runner) {
    std::vector<BlockOption*> options;
    if (!runner) return options;
    for (Block* b : runner->Blocks)
        for (const auto& o : b->DialogOptions) options.push_back(o.get());
    return options;
}

std::string minigameFile(const Minigame& m) { return m.Name + "_mg.txt"; }

std::string dateText() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    return text;
}

}  // namespace

// --- saving ---------------------------------------------------------------------------------------

int Engine::SaveGame(std::string_view slotName) {
    const save::SaveFiles files = save::EngineFiles(*this);
    if (!files.enabled()) {
        writeLog("SaveGame: no hay almacenamiento, la partida no se guarda");
        return 2;
    }
    if (!StorageKept) {
        // Storage in memory only: a save there would be lost at exit.
        writeLog("SaveGame: el almacenamiento no llega al disco, la partida no se guarda");
        return 2;
    }
    const double started = services.clock.monotonicMs();
    const std::string folder = save::JoinPath(GameFolder, slotName);
    const SaveSerializer codec = SaveSerializer::ForEngine(*this);

    // A save not made through the pause still writes the walk paths as they are.
    for (MovieCharacterRecord* r : MovieCharacters)
        if (r->swWalking) r->FlattenPath();
    for (objItem* item : Items) item->ZipBaseCacheBuffer = item->ZipBaseCache();
    if (Clip* keypad = RootChild("mcIngresoCodigo"))
        if (Clip* code = keypad->child("txtCodigo")) TextoIngresoCodigo = code->text();

    std::vector<save::PackedFile> packed;
    auto add = [&packed](std::string name, std::string text) { packed.push_back({std::move(name), std::move(text)}); };
    const int gameVersion = main ? main->GameVersion : 0;
    add(std::string(save::HeaderFileName),
        save::WriteHeader({save::SaveFormatVersion, gameVersion, save::DataFingerprint(*this)}));
    // Each minigame under way keeps its clip's own state, in a file named by
    // the minigame, before everything else. Saves of earlier builds packed
    // them after "Minigames.txt": the reader finds every file by its name, so
    // both orders load.
    for (Minigame* m : Minigames) {
        if (m->State == Minigame::STATE_IDLE) continue;
        std::optional<std::string> state = CallClipSave(m->Movie);
        if (!state) continue;
        const std::string name = minigameFile(*m);
        if (std::any_of(packed.begin(), packed.end(), [&name](const save::PackedFile& f) { return f.name == name; })) {
            // Two minigames of one name: a second file of that name would make the slot unreadable.
            writeLog("SaveGame: hay otro minijuego " + m->Name + ", su estado no se guarda");
            continue;
        }
        add(name, save::EscapeText(*state));
    }
    for (CustomData* d : CustomDataList) add(d->Name + "_cd.txt", d->Save ? d->Save() : std::string());
    for (int n = 1; n <= nScenes(); ++n) add(sceneFile(n), save::WriteSceneSnapshot(*Scenes[n]));
    if (main && main->TestVersion) {
        // Development builds refuse art whose frozen clips a load would not
        // find again, so the clash is renamed before it reaches players.
        for (int k = 1; k <= nPlayingMovies(); ++k) {
            const Clip* c = PlayingMovies[k];
            if (const std::string shared = c ? save::SharedNameOnPlayingPath(*c) : std::string(); !shared.empty()) {
                FatalError("NO PUEDEN HABER OTRO MOVIE CON EL MISMO NOMBRE AL MISMO NIVEL DE :  " + shared);
                return 2;
            }
        }
    }
    add("playing.txt", save::WritePlayingMovies(*this));
    add("mask.txt", save::WriteMaskedMovies(*this));
    for (int n = 1; n <= nScenes(); ++n) {
        std::string links = save::WriteSceneLinks(codec, *Scenes[n]);
        if (!links.empty() && links[0] == '\x01') {
            writeLog("SaveGame: " + links.substr(1));
            return 2;
        }
        add(sceneFile(n, "_dynvar"), std::move(links));
    }
    add("terrain.txt", save::WriteTerrainMaps(*this));
    add("terrain_mask.txt", save::WriteTerrainMaps(*this, true));
    add("Engine.txt", save::WriteFields(codec, save::EngineFields(*this)));
    add("Inventario.txt", save::WriteFields(codec, save::InventoryFields(Inventory)));
    add("SceneGroups.txt", writePositional(codec, SceneGroups, save::SceneGroupFields));
    add("Items.txt", writePositional(codec, Items, save::ItemFields));
    add("MovieCharacters.txt", writePositional(codec, MovieCharacters, save::MovieCharacterFields));
    {
        std::string walking;
        for (MovieCharacterRecord* r : WalkingMovieCharacters)
            if (r) walking += std::to_string(r->Index) + std::string(kRecordSep);
        add("WalkingMovieCharacters.txt", std::move(walking));
    }
    add("Scenes.txt", writePositional(codec, Scenes, save::SceneFields));
    add("Friends.txt", writeIndexed(codec, savedFlows(*this), save::FlowFields));
    add("Voices.txt", writePositional(codec, Voices, save::VoiceFields));
    add("SortRules.txt", writePositional(codec, SortRules, save::SortRuleFields));
    const std::vector<Task*> tasks = savedTasks(*this);
    add("Tasks.txt", writeIndexed(codec, tasks, save::TaskFields));
    add("BlockAdmin.txt", DialogManager ? save::WriteFields(codec, save::BlockAdminFields(*DialogManager)) : "");
    {
        Clip* panel = RootChild("mcXFiles");
        Clip* text = panel ? panel->child("txtTexto1") : nullptr;
        add("xFiles.txt", save::EscapeText(text ? text->text() : "") + std::string(kRecordSep) +
                              (panel && panel->visible ? "1" : "0"));
    }
    add("Blocks.txt", DialogManager ? writePositional(codec, DialogManager->Blocks, save::BlockFields) : "");
    add("Minigames.txt", writePositional(codec, Minigames, save::MinigameFields));
    // Our own additions, after the rest.
    {
        std::string options;
        for (BlockOption* o : blockOptions(DialogManager))
            options += save::WriteFields(codec, save::BlockOptionFields(*o)) + std::string(kRecordSep);
        add("BlockOptions.txt", std::move(options));
    }
    add("EngineExtra.txt", save::WriteFields(codec, save::EngineExtraFields(*this)));
    add("ItemFamilies.txt", writePositional(codec, ItemFamilies, save::ItemFamilyFields));
    add("TaskCounters.txt", writeIndexed(codec, tasks, save::TaskExtraFields));

    const save::PackResult container = save::PackSlot(packed);
    if (!container.ok()) {
        writeLog("SaveGame: " + container.failure);
        return 2;
    }
    // The previous save of this game is kept beside the new one until the
    // next save. A slot this run neither wrote nor read holds no save of this
    // game (a new one, or one the player left): it never becomes the copy,
    // and neither it nor a copy beside it is continued again, so both are
    // set aside as retired before the slot is written.
    platform::Storage& storage = files.storage();
    const std::string slotPath = save::JoinPath(folder, save::SlotFileName);
    if (SingleSlotFile && !SlotKnownWhole) {
        if (platform::StorageStatus retired = save::RetireSavedGame(files, folder); !retired) {
            writeLog("SaveGame: no se pudo apartar la partida anterior, no se reemplaza: " + retired.error);
            return 2;
        }
    } else if (platform::ReadResult old = storage.readFile(slotPath); SingleSlotFile && old.ok() && !old.bytes.empty()) {
        if (platform::StorageStatus kept = storage.writeFile(save::JoinPath(folder, save::SlotCopyFileName), old.bytes);
            !kept)
            writeLog("SaveGame: no se pudo guardar la copia anterior: " + kept.error);
    }
    if (platform::StorageStatus written = SingleSlotFile ? files.WriteFile(folder, save::SlotFileName, container.text)
                                                         : save::WriteSlotFolder(files, folder, packed);
        !written) {
        writeLog("SaveGame: no se pudo escribir la partida: " + written.error);
        return 2;
    }
    PlayerFolder = folder;
    SlotKnownWhole = true;
    // The slot carries its version too, so a failure here leaves it readable.
    if (platform::StorageStatus v = save::WriteGameVersion(files, GameFolder, gameVersion); !v)
        writeLog("SaveGame: no se pudo escribir la version: " + v.error);
    SavedGameVersion = std::to_string(gameVersion);
    nSavedGames = 1;
    NewVersionSaved = NewVersion;
    AutoSavePending = false;
    writeLog("Termina SaveGame " + dateText() + " (" + std::to_string(int(services.clock.monotonicMs() - started)) +
             " ms, " + std::to_string(container.text.size()) + " caracteres)");
    return 0;
}

// --- loading --------------------------------------------------------------------------------------

// The slot, or when it does not read the save before it: a copy that reads
// is continued, the damaged slot is set aside and the copy takes its place.
// A slot of another build or other room data is not one that failed to read.
int Engine::LoadGame(std::string_view slotName) {
    ContinuedFromCopy = false;
    const int fromSlot = LoadSlotFile(slotName, save::SlotFileName);
    if (fromSlot == 0 || LoadIncompatible) return fromSlot;
    // No saved game at all (none yet, or emptied for a new game, which
    // retires the copy too) is no slot that failed to read. An empty slot
    // beside a copy lost its bytes.
    const save::SaveFiles files = save::EngineFiles(*this);
    platform::Storage& storage = files.storage();
    const std::string folder = save::JoinPath(GameFolder, slotName);
    const std::string slotPath = save::JoinPath(folder, save::SlotFileName);
    const std::string copyPath = save::JoinPath(folder, save::SlotCopyFileName);
    const platform::ReadResult slot = storage.readFile(slotPath);
    if (slot.missing() || (slot.ok() && slot.bytes.empty() && !storage.exists(copyPath))) return fromSlot;
    const std::string slotFailure = LoadFailure;
    if (LoadSlotFile(slotName, save::SlotCopyFileName) != 0) {
        // The player is told of the slot's failure; the copy's is in the log.
        LoadFailure = slotFailure;
        LoadIncompatible = false;
        return 2;
    }
    LoadFailure.clear();
    ContinuedFromCopy = true;
    writeLog("LoadGame: se continua la copia anterior de la partida");
    // The copy takes the slot's place, the damaged bytes kept aside first: a
    // run that ends at any moment of it still finds the slot or its copy.
    const std::string aside = files.AsideName(folder, save::SlotFileName);
    const platform::ReadResult copy = storage.readFile(copyPath);
    platform::StorageStatus kept = aside.empty() ? platform::StorageStatus::failure("no queda nombre libre para apartarla")
                                   : slot.ok()   ? storage.writeFile(aside, slot.bytes)
                                                 : platform::StorageStatus::failure(slot.error);
    writeLog(kept ? "La partida que no se pudo leer se aparto en " + aside
                  : "No se pudo apartar la partida que no se pudo leer: " + kept.error);
    if (kept) {
        const platform::StorageStatus put =
            copy.ok() ? storage.writeFile(slotPath, copy.bytes) : platform::StorageStatus::failure(copy.error);
        if (!put) writeLog("No se pudo poner la copia en lugar de la partida: " + put.error);
        SlotKnownWhole = put.ok;
    }
    ShowNotice(SavedGameCopyContinuedTexts());
    return 0;
}

int Engine::LoadSlotFile(std::string_view slotName, std::string_view fileName) {
    LoadFailure.clear();
    LoadIncompatible = false;
    auto fail = [this](std::string why) {
        LoadFailure = std::move(why);
        writeLog("LoadGame: " + LoadFailure);
        return 2;
    };
    const save::SaveFiles files = save::EngineFiles(*this);
    const std::string folder = save::JoinPath(GameFolder, slotName);
    if (!files.enabled()) return fail("no hay almacenamiento");
    // A slot folder gone since the start is a load that failed, not one that
    // loaded nothing: a continue that went on over the fresh world would
    // begin play without starting the game.
    if (!files.storage().isFolder(folder)) return fail("no existe la carpeta de la partida " + folder);
    const save::ParsedSlot slot = save::ReadSavedSlot(files, folder, fileName);
    if (!slot.ok()) return fail(slot.failure);
    nSlotFiles = slot.nSlotFiles;

    save::SlotHeader header;
    const std::string* headerText = slot.Find(save::HeaderFileName);
    if (!headerText || !save::ReadHeader(*headerText, header)) return fail("la partida no tiene cabecera");
    const int gameVersion = main ? main->GameVersion : 0;
    const bool otherBuild = header.format != save::SaveFormatVersion || header.gameVersion != gameVersion;
    const bool otherData = header.fingerprint != save::DataFingerprint(*this);
    LoadIncompatible = otherBuild || otherData;
    if (otherBuild)
        return fail("la partida es de otra version del juego (" + std::to_string(header.gameVersion) + ", formato " +
                    std::to_string(header.format) + ")");
    if (otherData) return fail("la partida se hizo con otros datos de las escenas");

    const SaveSerializer codec = SaveSerializer::ForEngine(*this);
    Reader in(*this, slot, codec);
    LoadPlan plan;
    for (int n = 1; n <= nScenes() && in.failure.empty(); ++n) {
        if (const std::string* text = in.file(sceneFile(n))) {
            plan.snapshots.emplace_back();
            in.failure = save::CheckSceneSnapshot(*Scenes[n], *text, plan.snapshots.back());
            if (!in.failure.empty())
                for (const std::string& note : plan.snapshots.back().notes) writeLog(note);
        }
    }
    if (const std::string* text = in.file("playing.txt")) in.failure = save::CheckPlayingMovies(*this, *text, plan.playing);
    if (const std::string* text = in.file("mask.txt")) in.failure = save::CheckMaskedMovies(*this, *text, plan.masks);
    for (int n = 1; n <= nScenes() && in.failure.empty(); ++n)
        if (const std::string* text = in.file(sceneFile(n, "_dynvar")))
            in.failure = save::CheckSceneLinks(codec, *Scenes[n], *text, plan.links);
    if (const std::string* text = in.file("terrain.txt")) in.failure = save::CheckTerrainMaps(*this, *text, plan.terrain);
    if (const std::string* text = in.optionalFile("terrain_mask.txt"))
        in.failure = save::CheckTerrainMaps(*this, *text, plan.terrainMasks, "terrain_mask.txt");
    if (const std::string* text = in.file("Engine.txt")) in.record("Engine.txt", *text, save::EngineFields(*this), plan);
    if (const std::string* text = in.file("Inventario.txt"))
        in.record("Inventario.txt", *text, save::InventoryFields(Inventory), plan);
    in.positional("SceneGroups.txt", SceneGroups, save::SceneGroupFields, plan);
    in.positional("Items.txt", Items, save::ItemFields, plan);
    in.positional("MovieCharacters.txt", MovieCharacters, save::MovieCharacterFields, plan);
    in.positional("Scenes.txt", Scenes, save::SceneFields, plan);
    in.indexed("Friends.txt", Friends, save::FlowFields, plan);
    in.positional("Voices.txt", Voices, save::VoiceFields, plan);
    in.positional("SortRules.txt", SortRules, save::SortRuleFields, plan);
    in.indexed("Tasks.txt", Tasks, save::TaskFields, plan);
    if (DialogManager) {
        if (const std::string* text = in.file("BlockAdmin.txt"))
            in.record("BlockAdmin.txt", *text, save::BlockAdminFields(*DialogManager), plan);
        in.positional("Blocks.txt", DialogManager->Blocks, save::BlockFields, plan);
        if (const std::string* text = in.file("BlockOptions.txt")) {
            const auto options = blockOptions(DialogManager);
            const auto pieces = splitRecords(*text);
            if (pieces.size() != options.size()) in.failure = "BlockOptions.txt: otra cantidad de opciones";
            for (size_t k = 0; k < pieces.size() && in.failure.empty(); ++k)
                in.record("BlockOptions.txt", pieces[k], save::BlockOptionFields(*options[k]), plan);
        }
    }
    in.positional("Minigames.txt", Minigames, save::MinigameFields, plan);
    if (const std::string* text = in.file("EngineExtra.txt"))
        in.record("EngineExtra.txt", *text, save::EngineExtraFields(*this), plan);
    in.positional("ItemFamilies.txt", ItemFamilies, save::ItemFamilyFields, plan);
    in.indexed("TaskCounters.txt", Tasks, save::TaskExtraFields, plan);
    if (const std::string* text = in.file("xFiles.txt")) {
        const std::size_t cut = text->find(kRecordSep);
        const std::string_view shown = cut == std::string::npos ? "" : std::string_view(*text).substr(cut + 3);
        if (cut == std::string::npos || (shown != "0" && shown != "1")) in.failure = "xFiles.txt ilegible";
        else {
            plan.xFilesShown = shown == "1";
            plan.xFilesText = save::UnescapeText(std::string_view(*text).substr(0, cut));
        }
    }
    for (Minigame* m : Minigames)
        if (const std::string* text = slot.Find(minigameFile(*m))) plan.minigameStates.emplace_back(m, *text);
    for (CustomData* d : CustomDataList)
        if (const std::string* text = slot.Find(d->Name + "_cd.txt")) plan.customData.emplace_back(d, *text);
        else plan.customData.emplace_back(d, std::string());
    if (!in.failure.empty()) return fail(in.failure);

    // Everything fits: the world takes the saved state.
    writeLog("LoadingGame=true!!!!!");
    LoadingGame = true;
    HideScreen();
    writeLog("Entra a LoadGame!!!!!!!!!");
    // The scene the fresh world stands in takes the pointer again: when the
    // save was made in another scene, this one is left with its input on for
    // the player's return (the restored current scene is switched off below
    // until play resumes).
    if (curScene && curScene->Movie) {
        curScene->Movie->mouseEnabled = true;
        curScene->Movie->mouseChildren = true;
    }
    ResetMinigames();
    for (const save::SceneSnapshot& s : plan.snapshots) {
        for (const std::string& note : s.notes) writeLog(note);
        save::ApplySceneSnapshot(s, [this](const std::string& line) { writeLog(line); });
    }
    PlayingMovies.clear();
    PlayingMoviesFrame.clear();
    for (const save::PlayingRead& p : plan.playing) {
        p.clip->gotoAndStop(p.frame);
        PlayingMovies.add(p.clip);
        PlayingMoviesFrame.add(p.frame);
    }
    MaskedMovies.clear();
    MaskMovies.clear();
    for (const save::MaskRead& m : plan.masks) {
        m.clip->setMask(m.mask);
        MaskedMovies.add(m.clip);
        MaskMovies.add(m.mask);
    }
    save::ApplySceneLinks(plan.links);
    writeLog("Entra a ReloadMapTerrains!!!!");
    for (int n = 1; n <= nScenes(); ++n) {
        Escena* s = Scenes[n];
        if (s->TerrainMap.empty()) continue;
        s->TerrainMap = WalkGrid(s->TerrainMap.nRows(), s->TerrainMap.nCols());
        s->TerrainMapRuns = plan.terrain[size_t(n - 1)];
        DecodeRunList(s->TerrainMapRuns, s->TerrainMap);
        // The walk area's own cells: without them a base freed during play
        // could never be walked on again (the start's terrain stage, which
        // lays them, does not run for a continued game). An older save has
        // none; the scene's stored mask stands in when it fits.
        s->TerrainMask = WalkGrid(s->TerrainMap.nRows(), s->TerrainMap.nCols());
        if (size_t(n) <= plan.terrainMasks.size()) {
            DecodeRunList(plan.terrainMasks[size_t(n - 1)], s->TerrainMask);
        } else if (!s->TerrainMaskRuns.empty() &&
                   !CheckRunList(s->TerrainMaskRuns, s->TerrainMask.nRows(), s->TerrainMask.nCols())) {
            s->LoadTerrainMask();
        }
    }
    for (const Pending& p : plan.records) save::StoreFields(p.fields, p.values);
    for (objItem* item : Items) item->UnzipBaseCache(item->ZipBaseCacheBuffer);
    // A minigame the save caught under way takes its clip's state back; one
    // saved idle was reset above and stays so.
    for (auto& [minigame, text] : plan.minigameStates)
        if (minigame->State != Minigame::STATE_IDLE && !text.empty() && ClipHasSave(minigame->Movie))
            CallClipLoad(minigame->Movie, save::UnescapeText(text));
    for (auto& [data, text] : plan.customData)
        if (data->Load) data->Load(text);
    RebuildWalkingPaths();

    // What the records alone do not show again.
    const bool inventoryShown = Inventory.Visible;
    Inventory.RefreshBoxes(0, 0);
    SetInventoryVisible(inventoryShown);
    // The refill hid every border: the selected item's box is framed again.
    if (Inventory.BoxDragged != -1)
        if (Clip* box = Inventory.BoxClip(Inventory.BoxDragged))
            if (Clip* border = box->child("mcBorde")) border->visible = true;
    RestorePopups();
    RestoreSkipIntro();
    for (objItem* item : Items) {
        if (item->HasMouseEvents && !item->MouseEventsActive) item->AddMouseEvents(true);
        else if (!item->HasMouseEvents && item->MouseEventsActive) item->RemoveMouseEvents(true);
    }
    if (DialogManager) {
        if (DialogManager->DialogWindowVisible && DialogManager->curBlock) {
            DialogManager->curBlock->HideOptions();
            DialogManager->curBlock->ShowOptions();
        } else {
            for (Clip* option : DialogManager->DialogOptions)
                if (option) option->visible = false;
        }
        if (DialogWindow) DialogWindow->visible = DialogManager->DialogWindowVisible;
    }
    // The lock is a field of the records; its quit buttons and help box are
    // clips the records do not hold, and the art shows them all.
    SetDialogsLocked(DialogsLocked);
    RestoreTimers();
    if (Clip* panel = RootChild("mcXFiles")) {
        panel->visible = plan.xFilesShown;
        if (plan.xFilesShown)
            if (Clip* text = panel->child("txtTexto1")) text->setText(plan.xFilesText);
    }
    LoadingGame = false;
    // The screen's own wiring skips its work while a load runs, so it is shown after.
    if (ScreenTask) ShowScreen(*ScreenTask);
    if (Clip* keypad = RootChild("mcIngresoCodigo"))
        if (Clip* code = keypad->child("txtCodigo")) code->setText(TextoIngresoCodigo);
    if (curScene && curScene->Movie) {
        curScene->Movie->mouseEnabled = false;
        curScene->Movie->mouseChildren = false;
    }
    PlayerFolder = folder;
    SlotKnownWhole = fileName == save::SlotFileName;
    writeLog("Termina LoadGame");
    return 0;
}

void Engine::RestorePopups() {
    auto restore = [this](const char* name, const BalloonSnapshot& b, bool second) {
        Clip* balloon = RootChild(name);
        if (!balloon) return;
        if (!b.visible) {
            balloon->visible = false;
            return;
        }
        writeLog(std::string("LoadPopup=") + name + " " + b.texto);
        if (Clip* field = balloon->child("txtPopUp")) {
            if (platform::TextField* tf = field->textField()) {
                // An outlined caption is one line that grows to its text; a balloon wraps.
                tf->def.wordWrap = !b.shadow;
                tf->def.multiline = !b.shadow;
                tf->def.size = b.font_size > 0 ? b.font_size : tf->def.size;
                tf->def.rect.width = b.width;
                tf->def.rect.height = b.height;
            }
            field->setText(b.texto);
        }
        for (const char* bar : {"mcBarFondo", "mcBarFondo2"})
            if (Clip* c = balloon->child(bar)) {
                c->visible = false;
                c->setWidth(b.width + 20);
                c->setHeight(b.height + 20);
            }
        balloon::SetBalloonStyle(*balloon, b.fondo, b.rounded, b.shadow);
        balloon->x = b.x;
        balloon->y = b.y;
        balloon->visible = true;
        (void)second;
    };
    restore("mcPopUp", mcPopUp, false);
    restore("mcPopUp2", mcPopUp2, true);
    RestoreBalloonTail(false);
    RestoreBalloonTail(true);
}

void Engine::RestoreTimers() {
    auto show = [this](const char* name, bool visible, const std::string* text) {
        Clip* c = RootChild(name);
        if (!c) return;
        c->visible = visible;
        if (text)
            if (Clip* field = c->child("txtTimer")) field->setText(*text);
    };
    show("mcTimer", mcTimerVisible, &mcTimerText);
    show("mcTimer2", mcTimerVisible2, &mcTimerText2);
}

// A save that cannot be loaded is set aside, never emptied: the player is
// told, and since nothing of the world was changed, a new game begins.
void Engine::AbortLoadAndExit() {
    writeLog("Entra a : AbortLoadAndExit!!!!!!");
    const save::SaveFiles files = save::EngineFiles(*this);
    if (files.enabled() && !PlayerFolder.empty()) {
        const save::SaveFiles::AsideResult aside = save::SetDamagedSlotAside(files, GameFolder, SaveSlotName);
        writeLog(aside.ok ? "La partida que no se pudo cargar se aparto en " + aside.path
                          : "No se pudo apartar la partida: " + aside.error);
    }
    nSavedGames = 0;
    ContinueSavedGame = false;
    NewGame = true;
    // A slot of another build is told as such; any other failure as a load that failed.
    SaveFailedNotice = LoadIncompatible ? LoadIncompatibleText : LoadFailedText;
    ShowNotice(LoadIncompatible ? SavedGameIncompatibleTexts() : LoadFailedTexts());
}

// A finished game must not stay continuable: it is kept aside with the copy
// of the save before it. No saved game is counted any more, so nothing
// after the finish offers to continue the emptied slot.
void Engine::GlobalSaveFinishGame() {
    if (!LocalStorageEnabled || PlayerFolder.empty()) return;
    const save::SaveFiles files = save::EngineFiles(*this);
    if (platform::StorageStatus s = save::DeleteSavedGame(files, PlayerFolder); !s)
        writeLog("No se pudo apartar la partida terminada: " + s.error);
    nSavedGames = 0;
}
