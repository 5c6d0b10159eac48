#pragma once
// A canonical dump of everything a save holds, so the worlds before a save
// and after its load compare line by line, and the first line where two
// dumps differ.
#include <string>
#include <vector>

#include "save_record_keys.h"
#include "engine/engine.h"
#include "save/clip_snapshots.h"
#include "save/records.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"

namespace save_state {

// Everything a save holds, written the same way for every object the engine
// registers (not only the running ones), so two worlds compare line by line.
// Each record is held against its keys written out on their own: a field
// dropped from a record, or moved, fails here instead of vanishing from
// both the save and the dump.
inline std::string StateDump(Engine& e) {
    namespace keys = record_keys;
    const save::SaveSerializer codec = save::SaveSerializer::ForEngine(e);
    auto record = [&codec](const save::FieldList& fields, const keys::Keys& names, std::string_view what) {
        return keys::NamedRecord(codec, fields, names, what);
    };
    for (objItem* i : e.Items) i->ZipBaseCacheBuffer = i->ZipBaseCache();  // as a save writes them
    // The loop's running mark belongs to the frame a save ran in (a pause
    // frame keeps it set); the frame of the load ends it as any frame does.
    const bool loopRunning = e.ProcessingExitFrame;
    e.ProcessingExitFrame = false;
    for (MovieCharacterRecord* c : e.MovieCharacters)
        if (c->swWalking) c->FlattenPath();  // a finished walk's old path is never read
    std::string out = "Engine\n" + record(save::EngineFields(e), keys::Engine, "Engine");
    out += "Extra\n" + record(save::EngineExtraFields(e), keys::EngineExtra, "EngineExtra");
    out += "Inventory\n" + record(save::InventoryFields(e.Inventory), keys::Inventory, "Inventario");
    for (objItem* i : e.Items) out += "Item " + i->ID + "\n" + record(save::ItemFields(*i), keys::Item, "Item");
    for (Escena* s : e.Scenes)
        out += "Scene " + s->Name + "\n" + record(save::SceneFields(*s), keys::Scene, "Scene") +
               save::WriteSceneSnapshot(*s) + save::WriteSceneLinks(codec, *s);
    for (MovieCharacterRecord* c : e.MovieCharacters)
        out += "Character\n" + record(save::MovieCharacterFields(*c), keys::Character, "Character");
    for (SceneGroup* g : e.SceneGroups)
        out += "Group " + g->ID + "\n" + record(save::SceneGroupFields(*g), keys::SceneGroup, "SceneGroup");
    for (ItemFamily* f : e.ItemFamilies)
        out += "Family " + f->Name + "\n" + record(save::ItemFamilyFields(*f), keys::ItemFamily, "ItemFamily");
    for (DepthSortRule* r : e.SortRules)
        out += "Rule " + r->Name + "\n" + record(save::SortRuleFields(*r), keys::SortRule, "SortRule");
    // Idle flows keep the state their room built (a start resets them), so
    // the running flows and the event tasks are what must come back.
    std::vector<Flow*> flows;
    if (e.curFlowFriend) flows.push_back(e.curFlowFriend);
    for (Flow* f : e.FreeFlows) flows.push_back(f);
    for (Flow* f : flows) {
        out += "Flow " + f->Name + "\n" + record(save::FlowFields(*f), keys::Flow, "Flow");
        for (const auto& t : f->Tasks)
            out += "Task " + t->ID + "\n" + record(save::TaskFields(*t), keys::Task, "Task") +
                   record(save::TaskExtraFields(*t), keys::TaskExtra, "TaskExtra");
    }
    for (Escena* s : e.Scenes)
        for (Task* t : s->EventTasks) out += "Event " + t->ID + "\n" + record(save::TaskFields(*t), keys::Task, "Task");
    if (e.DialogManager) {
        out += "Dialog\n" + record(save::BlockAdminFields(*e.DialogManager), keys::BlockAdmin, "BlockAdmin");
        for (Block* b : e.DialogManager->Blocks) {
            out += "Block " + b->Name + "\n" + record(save::BlockFields(*b), keys::Block, "Block");
            for (const auto& o : b->DialogOptions)
                out += record(save::BlockOptionFields(*o), keys::BlockOption, "BlockOption");
        }
    }
    out += "Terrain\n" + save::WriteTerrainMaps(e) + "\nPlaying\n" + save::WritePlayingMovies(e);
    e.ProcessingExitFrame = loopRunning;
    return out;
}

// The first line where two dumps differ, with the object it belongs to.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
    std::string section;
    size_t i = 0, j = 0;
    for (int line = 1;; ++line) {
        const size_t ea = a.find('\n', i), eb = b.find('\n', j);
        const std::string la = a.substr(i, ea == std::string::npos ? std::string::npos : ea - i);
        const std::string lb = b.substr(j, eb == std::string::npos ? std::string::npos : eb - j);
        if (la.find("\r") == std::string::npos) section = la;
        if (la != lb) return "line " + std::to_string(line) + " in " + section + ": " + la + " | " + lb;
        if (ea == std::string::npos || eb == std::string::npos) return ea == eb ? "" : "different lengths";
        i = ea + 1;
        j = eb + 1;
    }
}

}  // namespace save_state
