// The costume rules fill this in.
#include "scene/obj_item.h"

void objItem::RefreshDisfraces(bool) {}
