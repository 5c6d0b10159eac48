#pragma once
// The inventory bar's boxes as the engine expects them on the root: each box
// holds mcShowBox, mcDragBox (with mcBorder), the hit area mcFondo, the frame
// mcBorde and the stack counter txtCounter. Registering the boxes hides and
// disables what must not show or take the pointer, so the art leaves that
// to the engine.
#include <string>
#include <string_view>

namespace test_support {

inline constexpr std::string_view InventoryBoxArt = R"({"symbols": [
  {"name": "TestShowBox", "shapes": [{"rect": [0, 0, 52, 40], "fill": "#2A2A2A"}]},
  {"name": "TestBorder", "shapes": [{"rect": [0, 0, 52, 40], "fill": "none", "stroke": "#FFD000"}]},
  {"name": "TestDragBox", "shapes": [{"rect": [0, 0, 52, 40], "fill": "none"}],
   "children": [{"name": "mcBorder", "symbol": "TestBorder"}]},
  {"name": "TestHitArea", "shapes": [{"rect": [0, 0, 52, 40], "fill": "#000000", "alpha": 0}]},
  {"name": "TestBox", "children": [
    {"name": "mcShowBox", "symbol": "TestShowBox"}, {"name": "mcDragBox", "symbol": "TestDragBox"},
    {"name": "mcFondo", "symbol": "TestHitArea"}, {"name": "mcBorde", "symbol": "TestBorder"},
    {"name": "txtCounter", "text": {"rect": [30, 24, 22, 16], "text": "", "size": 11}}]}
]})";

// mcBox1..mcBox26 in the bar's two rows (13 each) along the stage's foot;
// place(symbol, instance name, x, y) puts one instance on the root.
template <class Place>
void placeInventoryBoxes(Place&& place)
{
    for (int k = 0; k < 26; ++k)
        place("TestBox", "mcBox" + std::to_string(k + 1), 14 + 60 * (k % 13), k < 13 ? 388 : 434);
}

}  // namespace test_support
