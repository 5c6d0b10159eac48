// Picking a held item up and using it on the next press.
#include "scene/inventario.h"

#include "engine/engine.h"
#include "scene/obj_item.h"

void Inventario::OnBoxPress(platform::PointerEvent&) {}
void Inventario::StartDrag(Clip*, bool) {}
void Inventario::OnStagePress() {}
void Inventario::FindDropTarget() {}
void Inventario::FindPlainDropTarget() {}
void Inventario::CancelDrag() {}
void Inventario::CancelDragUnlessDraggable() {}
void Inventario::SelectLastDraggedItem() {}
void Inventario::SelectItem(objItem*) {}
void Inventario::ReselectDraggedItem() {}
bool Inventario::CanPickItem(const objItem&) const { return false; }
void Inventario::HideBoxBorders() {}
