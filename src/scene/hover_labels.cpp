// Labels naming what the pointer (or the dragged item) is over.
#include "scene/inventario.h"

#include "engine/engine.h"
#include "scene/obj_item.h"

void Inventario::ShowLabel(objItem*, objItem*, Flow*, bool) {}
void Inventario::ShowBoxLabels() {}
void Inventario::OnItemRollOut(objItem*, objItem*, Flow*) {}
void Inventario::OnBoxRollOver(platform::PointerEvent&) {}
void Inventario::OnBoxRollOut(platform::PointerEvent&) {}
void Inventario::HideLabelsOnRelease() {}
