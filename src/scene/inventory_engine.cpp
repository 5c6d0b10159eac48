// What the rest of the engine asks of the inventory.
#include "engine/engine.h"
#include "scene/obj_item.h"

// Passes Engine calls straight to its Inventory member, which keeps the drag state; nothing is
// checked or stored here, so the guards are those of the Inventario methods.
objItem* Engine::LastItemDragged() const { return Inventory.LastItemDragged; }
Clip* Engine::InventoryShowCopy(const objItem& item) const { return Inventory.ShowCopyOf(item); }
Clip* Engine::InventoryDragCopy(const objItem& item) const { return Inventory.DragCopyOf(item); }
// An empty DraggableItems list cancels the drag too; only an item listed there stays picked up.
void Engine::CancelDragUnlessDraggable() { Inventory.CancelDragUnlessDraggable(); }
void Engine::RegisterBox(Clip* box, std::string_view position) { Inventory.RegisterBox(box, position); }
void Engine::OnStagePress() { Inventory.OnStagePress(); }
// With fromMenu true the item's own press flow is skipped; otherwise GRAB would start that flow
// again instead of picking the item up.
void Engine::StartDrag(Clip* dragBox, bool fromMenu) { Inventory.StartDrag(dragBox, fromMenu); }
void Engine::SetInventoryVisible(bool visible) { Inventory.SetVisible(visible); }
void Engine::CancelInventoryDrag() { Inventory.CancelDrag(); }
void Engine::ClearInventoryItemRolled() { Inventory.ItemRolled = nullptr; }
void Engine::ShowInventoryBoxLabels() { Inventory.ShowBoxLabels(); }
void Engine::HideInventoryLabelsOnRelease() { Inventory.HideLabelsOnRelease(); }
