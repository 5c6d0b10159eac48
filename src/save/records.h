#pragma once
// The saved records of the engine and of every kind of object the room
// scripts register: the fields of each, bound to one object, in the record's
// fixed line order (the order is the save format).
#include "save/record_fields.h"

class Engine;
class Inventario;
class objItem;
class Escena;
class MovieCharacterRecord;
class SceneGroup;
class Flow;
class Task;
class BlockAdmin;
class Block;
class BlockOption;
class VoiceAnimator;
class VoiceDialog;
class Gesture;
class DepthSortRule;
class Minigame;
class ItemFamily;

namespace save {

FieldList EngineFields(Engine& engine);
FieldList InventoryFields(Inventario& inventory);
FieldList ItemFields(objItem& item);
FieldList SceneFields(Escena& scene);
FieldList MovieCharacterFields(MovieCharacterRecord& character);
FieldList SceneGroupFields(SceneGroup& group);
FieldList FlowFields(Flow& flow);
FieldList TaskFields(Task& task);
FieldList BlockAdminFields(BlockAdmin& runner);
FieldList BlockFields(Block& block);
FieldList VoiceFields(VoiceAnimator& voice);
FieldList VoiceDialogFields(VoiceDialog& dialog);
FieldList GestureFields(Gesture& gesture);
FieldList SortRuleFields(DepthSortRule& rule);
FieldList MinigameFields(Minigame& minigame);

// State the engine keeps beyond those records that play depends on: the
// chosen dialogue options, keyed values, item families' counts and the
// countdown text of the timer tasks, so a continued game does not forget them.
FieldList BlockOptionFields(BlockOption& option);
FieldList EngineExtraFields(Engine& engine);
FieldList ItemFamilyFields(ItemFamily& family);
// The per-frame counters of a task's command beyond its record (a tween's frame).
FieldList TaskExtraFields(Task& task);

}  // namespace save
