// The inventory's list and its boxes.
#include "scene/inventario.h"

#include "engine/engine.h"
#include "scene/obj_item.h"

void Inventario::RegisterBox(Clip*, std::string_view) {}
int Inventario::RefreshBoxes(int, int) { return -1; }
void Inventario::SetVisible(bool show) { Visible = show; }
void Inventario::AddItem(objItem&, bool, std::string_view, bool) {}
void Inventario::MoveToFront(objItem&) {}
int Inventario::DropItem(objItem&, bool) { return 0; }
void Inventario::InsertItemBefore(objItem&, std::string_view) {}
void Inventario::PurgeUsedItem(objItem&) {}
bool Inventario::IsOwnedBy(std::string_view, const objItem*) const { return false; }
int Inventario::FindBoxOfItem(const objItem&) const { return -1; }
void Inventario::SetScrollArrows(Clip*, Clip*, Clip*, Clip*) {}
int Inventario::PrevPageStart() const { return -1; }
int Inventario::NextPageStart() const { return -1; }
void Inventario::ClearBoxesFrom(int) {}
void Inventario::FillBox(int, int) {}
void Inventario::EmptyBox(int) {}
void Inventario::UpdateScrollArrows() {}
void Inventario::ResyncBoxListIndexes() {}
Clip* Inventario::BoxClip(int) const { return nullptr; }
objItem* Inventario::BoxItem(int) const { return nullptr; }
Clip* Inventario::ShowCopyOf(const objItem&) const { return nullptr; }
Clip* Inventario::DragCopyOf(const objItem&) const { return nullptr; }
