#include "engine/engine.h"

#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block_admin.h"
#include "ui/language_record.h"
#include "ui/message.h"
#include "ui/pool_counter.h"
#include "ui/tip_admin.h"
#include "ui/voice.h"

Engine::Engine(EngineServices s) : services(s) {}

Engine::~Engine() = default;
