// The inventory's drag and drop fills this in.
#include "engine/engine.h"

objItem* Engine::LastItemDragged() const { return nullptr; }
