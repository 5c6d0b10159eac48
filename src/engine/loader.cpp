// The staged loader: thirteen steps run by the main loop, one step (or one
// batch of a long step) per frame, then the terrain stage that lays one
// scene's walk grid per frame, and the start of play.
#include <cmath>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "engine/room_data_check.h"
#include "engine/utilities.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"

namespace {

int batchCount(int entries, int size) { return size > 0 ? (entries + size - 1) / size : 0; }

// Entries of batch b (from 1) of a registry of n entries; the last batch ends at n.
std::pair<int, int> batchRange(int b, int size, int n, int batches) {
    int first = size * (b - 1) + 1;
    int last = b >= batches ? n : size * b;
    return {first, std::min(last, n)};
}

}  // namespace

// --- the loading bar ------------------------------------------------------------------

void Engine::setBarUnits(double units) {
    if (!LoaderMovie) return;
    if (Clip* bar = LoaderMovie->child("mcBar")) bar->setWidth(LoaderStepWidth * units);
}

void Engine::growBar() {
    if (!LoaderMovie) return;
    if (Clip* bar = LoaderMovie->child("mcBar")) bar->setWidth(bar->width() + LoaderStepWidth);
}

double Engine::LoaderUnits() const {
    if (!LoaderMovie || LoaderStepWidth <= 0) return 0;
    Clip* bar = LoaderMovie->child("mcBar");
    return bar ? bar->width() / LoaderStepWidth : 0;
}

void Engine::hideLoader() {
    if (LoaderMovie) LoaderMovie->visible = false;
}

void Engine::advanceLoading(bool grow) {
    if (grow) growBar();
    ++LoadingStep;
}

void Engine::SetRootVolume(double volume) { RootVolume = volume; }

// --- the thirteen steps -----------------------------------------------------------------

int Engine::ProcessLoadingStep() {
    trace("LoadingStep " + std::to_string(LoadingStep));
    switch (LoadingStep) {
    case 1: {
        if (SceneTable) SceneTable(*this);
        nSceneBatches = batchCount(nScenes(), SceneBatchSize);
        const double units = ContinueSavedGame ? nLoadingSteps + 1 : nScenes() + nLoadingSteps;
        LoaderStepWidth = LoaderBarWidth / units;
        setBarUnits(0);
        if (LoaderMovie) LoaderMovie->visible = true;
        setBarUnits(2);
        SetRootVolume(0);
        advanceLoading(false);
        break;
    }
    case 2:
        ++curSceneBatch;
        RunRoomScripts();
        if (GameOver) return -2;
        // An empty scene registry has no batches and ends at once.
        if (curSceneBatch >= nSceneBatches) {
            BuildItemIndex();
            curSceneBatch = 0;
            nItemBatches = batchCount(nItems(), ItemBatchSize);
            advanceLoading();
        }
        break;
    case 3:
        SetInitialFrames();
        ListEventScenes();
        InitCharacters();
        PlaceStartCharacters();
        LinkCharactersToItems();
        advanceLoading();
        break;
    case 4:
        ++curSceneBatch;
        if (nScenes() > 0) InitScenesBatch();
        if (curSceneBatch >= nSceneBatches) {
            curSceneBatch = 0;
            advanceLoading();
        }
        break;
    case 5:
        InitTerrainMaps();
        advanceLoading();
        break;
    case 6:
        InitItemBaseCaches();
        advanceLoading();
        break;
    case 7: {
        Escena* start = nullptr;
        if (!StartSceneName.empty()) start = FindScene(StartSceneName);
        else if (main && !main->StartSceneName.empty()) start = FindScene(main->StartSceneName);
        if (!start) {
            // Waiting would never bring the scene: the scene table is fixed by now.
            const std::string name = !StartSceneName.empty() ? StartSceneName
                                     : main                   ? main->StartSceneName
                                                              : std::string();
            FatalError("FATAL ERROR: no se encontró la escena de inicio '" + name + "' (" +
                       std::to_string(nScenes()) + " escenas registradas)");
            return -2;
        }
        curScene = start;
        // The start of play looks the start scene up by this name.
        StartSceneName = start->Name;
        advanceLoading();
        break;
    }
    case 8:
        RefreshStartSceneDisfraces();
        advanceLoading();
        break;
    case 9:
        RegisterInventoryBoxes();
        advanceLoading();
        break;
    case 10:
        for (objItem* item : Items) item->PrepareFriends();
        advanceLoading();
        break;
    case 11: {
        ++curItemBatch;
        auto [first, last] = batchRange(curItemBatch, ItemBatchSize, nItems(), nItemBatches);
        for (int k = first; k <= last; ++k) {
            objItem* item = Items[k];
            item->LinkFriends();
            if (!item->FamilyName.empty()) item->AddToFamily(item->FamilyName);
        }
        if (curItemBatch >= nItemBatches) advanceLoading();
        break;
    }
    case 12:
        for (objItem* item : Items)
            if (item->LinkFriendTasks() == -2) return -2;
        // The rooms' data, all linked now: each gap is told once, at load.
        if (!ApplyRoomDataCheck(*this)) return -2;
        advanceLoading();
        break;
    case 13:
        if (DebugMap.ShowMap && !DebugMap.ShowMapAtFlowEnd)
            writeLog("El Mapa solo se mostrará al finalizar ciertas tareas, no se mostrará al finalizar un flujo pues "
                     "ShowMapAtFlowEnd=false");
        MouseBlocked = true;
        SetUpPopUp(RootChild("mcPopUp"));
        SetUpPopUp(RootChild("mcPopUp2"));
        SetUpDialogOptions();
        SetUpMenuInv();
        SetUpMenuScene();
        if (Clip* start = RootChild("mcComenzar")) start->visible = false;
        if (main && main->isLocal()) AddAction("LOCAL_MODE");
        advanceLoading();
        break;
    default: break;
    }
    return 0;
}

void Engine::RunRoomScripts() {
    auto [first, last] = batchRange(curSceneBatch, SceneBatchSize, nScenes(), nSceneBatches);
    const platform::RoomRegistry& rooms = services.rooms;
    for (int k = first; k <= last; ++k) {
        Escena* scene = Scenes[k];
        const std::string className = engine_text::roomScriptClassName(scene->Name);
        trace("RoomScript " + className);
        if (const platform::RoomBuilder* builder = rooms.find(className); builder && main) {
            platform::BuildContext context{*this, *main};
            (*builder)(context);
        } else if (rooms.size() == 0) {
            // A build without any room scripts yet runs its scenes empty.
            writeLog("No hay scripts de salas: la escena " + scene->Name + " queda vacía (" + className + ")");
        } else {
            FatalError("FATAL ERROR: no existe el script de la sala " + className + " de la escena " + scene->Name);
            return;
        }
        if (FatalDataError) {
            FatalError("FATAL ERROR: error en los datos de la sala " + className + " de la escena " + scene->Name);
            return;
        }
        scene->EnableFlaggedMouse();
    }
}

void Engine::SetInitialFrames() {
    for (Escena* scene : Scenes) {
        for (objItem* item : scene->Items) {
            if (!item->mc) continue;
            Clip* graph = item->mc->child("mcGraph");
            if (!graph) continue;
            item->InitialFrame = item->IsCharacter ? item->mc->currentFrame() : graph->currentFrame();
            if (!item->MouseEventsRemoved) item->AddMouseEvents(false);
        }
        scene->BuildGraphItems();
    }
}

void Engine::ListEventScenes() {
    for (Escena* scene : Scenes)
        if (scene->nEventTasks() > 0) EventScenes.add(scene);
}

void Engine::RefreshStartSceneDisfraces() {
    if (!curScene) return;
    for (objItem* item : curScene->Items) {
        if (!item->mc) continue;
        if (MovieCharacterRecord* record = FindMovieCharacter(item->mc->name())) {
            if (record->nDisfraces() > 0) RefreshRecordDisfraces(*record);
        } else if (item->nDisfraces() > 0) {
            item->RefreshDisfraces();
        }
    }
    curScene->RefreshAllDisfraces("START_DISFRACES");
}

void Engine::RegisterInventoryBoxes() {
    for (int k = 1; k <= 26; ++k)
        if (Clip* box = RootChild("mcBox" + std::to_string(k))) RegisterBox(box, k <= 13 ? "UP" : "DOWN");
}

// --- the terrain stage ------------------------------------------------------------------

void Engine::ParkHiddenScenes() {
    for (Escena* scene : Scenes)
        if (scene != curScene && scene->Movie) scene->Movie->y = HiddenSceneY;
}

bool Engine::TerrainStageHasWork() const {
    return !LoadingDone && (curTerrainScene <= nScenes() || TerrainExportStage == 1 || ItemBaseExportStage == 1);
}

void Engine::endTerrainStage() {
    ParkHiddenScenes();
    hideLoader();
    if (DebugMap.ShowMap && !DebugMap.ShowMapAtFlowEnd) DrawMap(true);
    LoadingDone = true;
    BeginPlay();
    if (Clip* c = RootChild("btnAudio2")) c->visible = false;
}

bool Engine::ProcessTerrainStage() {
    const bool fastTesting = main && main->FastTesting;
    if (fastTesting && curTerrainScene == 1) {
        trace("TerrainStage fast testing");
        curTerrainScene = nScenes() + 1;
        hideLoader();
        ParkHiddenScenes();
        LoadingDone = true;
        BeginPlay();
        return false;  // the frame goes on with the play work
    }
    if (TerrainExportStage == 1 || ItemBaseExportStage == 1) {
        // The computed grids go to the local export folder (when one was
        // chosen); whatever the writing gives, play begins.
        trace("TerrainStage export");
        ExportTerrainData();
        curTerrainScene = nScenes() + 1;
        endTerrainStage();
        return true;
    }
    if (IgnoreTerrain && curTerrainScene == 1) {
        trace("TerrainStage no terrain");
        for (int k = 1; k <= nScenes(); ++k) {
            Escena* scene = Scenes[k];
            if (k == 1 && !scene->SkipPrepareMap && !scene->MapPrepared) {
                scene->MapPrepared = true;
                PrepareMap(*scene);
            }
            LayNoTerrain(*scene);
            if (scene != curScene && scene->Movie) scene->Movie->y = HiddenSceneY;
        }
        curTerrainScene = nScenes() + 1;
        nTerrainItemsDone = nItems();
        TerrainExportStage = ItemBaseExportStage = 2;
        hideLoader();
        LoadingDone = true;
        BeginPlay();
        if (Clip* c = RootChild("btnAudio2")) c->visible = false;
        return true;
    }
    if (curTerrainScene > nScenes()) return false;

    Escena& scene = *Scenes[curTerrainScene];
    if (curTerrainScene == 1 && !scene.SkipPrepareMap && !scene.MapPrepared) {
        trace("TerrainStage prepare " + scene.Name);
        scene.MapPrepared = true;
        PrepareMap(scene);
        return true;
    }
    if (UseStoredTerrains && !scene.ScanTerrainInstead) {
        trace("TerrainStage lay " + scene.Name);
        // Lists that do not fit the scene's grid leave it to the scan below, from the next frame on.
        if (!LayStoredTerrain(scene)) return true;
        growBar();
        ++curTerrainScene;
        if (curTerrainScene > nScenes()) endTerrainStage();
        return true;
    }
    // The grid computed by scanning the bases, one item (or six rows of a base) per frame.
    trace("TerrainStage scan " + scene.Name);
    if (!ScanTerrainStep(scene)) return true;
    setBarUnits(curTerrainScene + nLoadingSteps);
    ++curTerrainScene;
    if (curTerrainScene > nScenes()) {
        if (UseStoredTerrains) {
            endTerrainStage();
        } else {
            // Every grid was computed: the export writes them, then play begins.
            ParkHiddenScenes();
            TerrainExportStage = 1;
        }
    }
    return true;
}

// --- a continued game --------------------------------------------------------------------

void Engine::ContinueSavedGameFrame() {
    if (curTerrainScene == 1) {
        trace("LoadGame");
        if (LoadGame(SaveSlotName) == 2) {
            AbortLoadAndExit();
            becomeNewGame();
            return;
        }
        GameState = StatePaused;
        curTerrainScene = nScenes() + 1;
        return;
    }
    if (LoadingDone) return;
    hideLoader();
    LoadingDone = true;
    BeginPlay();
    if (Clip* c = RootChild("btnAudio2")) c->visible = false;
}

// The new game that follows a failed load is set up as any new game: its bar
// counts the terrain stage, and the press listener that a continued game gets
// only when play begins is there from now on.
void Engine::becomeNewGame() {
    LoaderStepWidth = LoaderBarWidth / (nScenes() + nLoadingSteps);
    setBarUnits(nLoadingSteps + 1);
    AddMouseListeners();
}

// --- the start of play ---------------------------------------------------------------------

int Engine::BeginPlay() {
    trace("BeginPlay");
    PrevVolume = services.sound.masterVolume();
    if (Clip* c = RootChild("mcGameLoader")) c->visible = false;
    if (Clip* c = RootChild("mcComenzar")) c->visible = false;
    if (UpdateRectMovieRefs() == -2) return -2;
    if (!ContinueSavedGame) {
        NewVersion = 0;
        if (StartGame() == -2) return -2;
        if (SoundEffectsOn) SetRootVolume(1);
    } else {
        PauseFreezesScene = RootChild("mcGameLoader") != nullptr;
        services.sound.setMasterVolume(0);
        // The load restored which music was playing; stopping every sound
        // must not forget it, or RestartGame brings no ambience back.
        const bool sceneMusic = PlayingSceneMusic;
        StopAllSounds();
        PlayingSceneMusic = sceneMusic;
        if (SoundEffectsOn) SetRootVolume(1);
        RestartGame();
        ContinueSavedGame = false;
        AddMouseListeners();
    }
    services.stage.removeEnterFrameListener("OnPreGameEnterFrame");
    services.stage.removeExitFrameListener("OnPreGameExitFrame");
    GameState = StatePlaying;
    return 0;
}
