// The item front lines and base caches fill this in.
#include "scene/obj_item.h"

void objItem::CollectFrontBlocks() {}
