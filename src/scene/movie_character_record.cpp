/*
 * Holds the state that all scene copies of one character share, and the engine functions that find
 * or create that record. Building an item with a character clip calls LinkMovieCharacter, which
 * looks the record up by clip name and creates it on first meeting. While the character walks, the
 * record carries the flag, task, path and mode of the walk; StopWalking closes them in a fixed
 * order and then stands the visible copies. The path exists in two forms, points for walking and
 * two flat lists for saving, converted by FlattenPath and RebuildPath.
 */
#include "scene/movie_character_record.h"

#include <algorithm>

#include "engine/engine.h"
#include "scene/disfraz.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/task.h"

MovieCharacterRecord::MovieCharacterRecord() = default;

MovieCharacterRecord::MovieCharacterRecord(std::string clipName, Escena* scene) : MovieName(std::move(clipName))
{
    if (scene) scene->nVisibleChars += 1;
}

MovieCharacterRecord::~MovieCharacterRecord() = default;

void MovieCharacterRecord::SetAllBlocked(bool flag)
{
    WalkBlocked = MenuSceneBlocked = InventoryBlocked = SceneDragBlocked = InventoryDragBlocked = flag;
    for (std::string* list : {&EnabledMenuItems, &DisabledMenuItems, &EnabledInventoryItems, &DisabledInventoryItems,
                              &EnabledSceneDragItems, &DisabledSceneDragItems, &EnabledInventoryDragItems,
                              &DisabledInventoryDragItems})
        list->clear();
}

// Clears both lists first, so repeated calls do not append. The points (10,20) and (30,40) become
// fPath1 {10,30} and fPath2 {20,40}.
void MovieCharacterRecord::FlattenPath()
{
    fPath1.clear();
    fPath2.clear();
    for (const auto& [x, y] : fPath) {
        fPath1.push_back(x);
        fPath2.push_back(y);
    }
}

void MovieCharacterRecord::RebuildPath()
{
    fPath.clear();
    // A saved pair of lists of unequal length keeps only the complete points.
    const size_t n = std::min(fPath1.size(), fPath2.size());
    // With three x values and two y values, n is 2 and the third x is dropped.
    for (size_t k = 0; k < n; ++k) fPath.emplace_back(fPath1[k], fPath2[k]);
}

void MovieCharacterRecord::AddDisfraz(Engine& engine, std::string_view path, std::string_view condition)
{
    engine.AddDisfrazCharacter(this);
    Disfraces.push_back(std::make_unique<Disfraz>(Engine::DotsToSlashes(path), std::string(condition)));
}

void MovieCharacterRecord::StopWalking(Engine& engine)
{
    // A second call does nothing. The flag is cleared before the task is finished, so a call made
    // from within Finish also returns here.
    if (!swWalking) return;
    engine.RemoveWalkingMovieCharacter(this, "MOVIECHARACTER.STOPWALKING");
    swWalking = false;
    if (Task* task = WalkTask) {
        // Detached before Finish runs, so code reached from there no longer sees this task as the
        // character's walk.
        WalkTask = nullptr;
        task->Finish(true);  // stopped short: the task's final stance is not taken
    }
    curWalking = -1;
    // The mode falls back from the current one to the last one, then to FRONT. LastWalkMode alone
    // is upper-cased afterwards.
    if (curWalkMode.empty()) curWalkMode = LastWalkMode.empty() ? std::string("FRONT") : LastWalkMode;
    LastWalkMode = curWalkMode;
    std::transform(LastWalkMode.begin(), LastWalkMode.end(), LastWalkMode.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    // The copy on show is stood. A walker stopped in a scene that is not on
    // show stands there too, or its copy would go on walking on the spot
    // until the scene is entered again.
    auto standIn = [&](Escena* scene) {
        if (!scene) return;
        if (objItem* item = scene->FindItemByMovie(MovieName)) scene->StandCharacter(LastWalkMode, item);
    };
    standIn(engine.curScene);
    if (CurrentScene != engine.curScene) standIn(CurrentScene);
}

// --- the engine's registry of records ---------------------------------------------------------

MovieCharacterRecord* Engine::LinkMovieCharacter(objItem& item)
{
    // Copies with the same clip name share one record, so the scene's visible character count
    // rises just when the record is created.
    if (!item.mc) return nullptr;
    MovieCharacterRecord* record = FindMovieCharacter(item.mc->name());
    if (!record) {
        auto made = std::make_unique<MovieCharacterRecord>(item.mc->name(), curScene);
        // The bare pointer is taken before the move, since the registry owns the record from then
        // on.
        record = made.get();
        record->Index = MovieCharacters.add(std::move(made));
    }
    item.MovieCharacter = record;
    return record;
}

MovieCharacterRecord* Engine::FindMovieCharacter(std::string_view clipName) const
{
    for (MovieCharacterRecord* record : MovieCharacters)
        if (record->MovieName == clipName) return record;
    return nullptr;
}

void Engine::RebuildPath(MovieCharacterRecord& record) { record.RebuildPath(); }
