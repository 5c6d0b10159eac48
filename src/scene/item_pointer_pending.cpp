// The item pointer handling fills these in: listeners on the item's clip and
// the walk area's press.
#include "scene/obj_item.h"

void objItem::AddMouseEvents(bool) {}
void objItem::RemoveMouseEvents(bool) {}
void objItem::onTerrainPress(platform::PointerEvent&) {}
