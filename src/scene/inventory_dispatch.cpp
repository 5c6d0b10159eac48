// One dispatch for clicks on items, presses on the walk area and drops.
#include "scene/inventario.h"

#include "engine/engine.h"
#include "scene/obj_item.h"

void Inventario::ProcessRelease(objItem*, objItem*, Flow*, bool) {}
bool Inventario::CanDropOn(const objItem&) const { return false; }
int Inventario::CancelCurrentMouseWalkIfPossible(bool) { return 1; }
