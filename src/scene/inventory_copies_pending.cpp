// The inventory fills these in: the two copies of a held item's clip in its
// box. Until then no item has copies, so costume rules reach none.
#include "engine/engine.h"

Clip* Engine::InventoryShowCopy(const objItem&) const { return nullptr; }
Clip* Engine::InventoryDragCopy(const objItem&) const { return nullptr; }

// The inventory's drag and drop fills this in: cancelling a drag whose item
// the present locks no longer allow.
void Engine::CancelDragUnlessDraggable() {}
