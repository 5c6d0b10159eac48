#pragma once
// The room-building interface in one place: what a room script may call
// while the loader runs its builder (the scene under construction, items and
// their flows, tasks and their wiring, sort rules, dialogue blocks, the
// document's root clips) and the registry its builder is found in.
#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/clip.h"
#include "platform/room_registry.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "script/task_records.h"
#include "ui/block.h"
#include "ui/block_admin.h"
