#pragma once
// The saved records of scene items, scenes and scene groups: their fields are
// written in these fixed orders and read back by position, so the orders are
// part of the save format. Records are matched to objects by registry order;
// ID and Index are not written.
#include <array>
#include <string_view>

namespace save_format {

inline constexpr std::array<std::string_view, 75> ItemRecordOrder = {
    "WalkItemBases",
    "CheckingWalkItemBases",
    "InvMultipleCount",
    "Messages",
    "nMessages",
    "Voice",
    "AlwaysWalkable",
    "ActiveCharacter",
    "MouseBlocked",
    "BlockedDrag",
    "Frozen",
    "HitFrontVisibility",
    "HasMouseEvents",
    "RefreshPanel",
    "curGraphFrame",
    "BoxIndex",
    "Scene",
    "InInventory",
    "Used",
    "Tipo",
    "HaveRule",
    "RuleName",
    "SortRule",
    "StartX",
    "StartY",
    "StartWidth",
    "StartHeight",
    "StartXScale",
    "StartYScale",
    "StartAlpha",
    "ExportMovieName",
    "nFrontBlocks",
    "FrontBlocks",
    "ItemTable",
    "ItemTableObject",
    "NormalExpresion",
    "LockedExpresion",
    "SortValidated",
    "SortType",
    "SincroSize",
    "SincroSizeFilter",
    "AlwaysBackward",
    "AlwaysForward",
    "PerformBaseCache",
    "BaseCached",
    "ZipBaseCacheBuffer",
    "BlockWalkOnBase",
    "ReScanBase",
    "Owner",
    "ForceOwner",
    "MovieCharacter",
    "BaseBlocked",
    "AlwaysFirstInInventory",
    "AlwaysSecondInInventory",
    "AlwaysThirdInInventory",
    "AdjustPanelPosition",
    "AdjustPanelWidth",
    "HasFrontCompuesto",
    "HitGraph",
    "Front_xMin",
    "Front_xMax",
    "Front_yxMax",
    "Front_yxMin",
    "Front_yMax",
    "Front_yMin",
    "ComplexFront_Type",
    "Front_m",
    "Front_b",
    "UseComplexFrontLine",
    "HitCharacterSortRule",
    "HitCharacterSortRuleDirect",
    "HitCharacterSortRuleIndirect",
    "SortAsCharacter",
    "InitialFrame",
    "FaceToFaceAction",
};

// The saved record of a scene, in the same way (the walk grids are saved
// beside the records, not in them).
inline constexpr std::array<std::string_view, 20> SceneRecordOrder = {
    "Mapped",         "nVisibleChars", "MaxDepth",         "AmbientalSound", "mcBlockWalk",
    "nEventTasks",    "EventTasks",    "CurrentY",         "CurrentX",       "CurrentXScale",
    "CurrentYScale",  "InZoom",        "CurCharacterItem", "Personaje",      "nCols",
    "nRows",          "CurCharacter",  "PrevCharacter",    "NewVersionSube", "TunedSorted",
};

// The saved record of a scene group.
inline constexpr std::array<std::string_view, 2> SceneGroupRecordOrder = {"CurrentScene", "PreviousScene"};

// The saved record of the inventory (the boxes, copies and arrows are not
// saved: they are rebuilt from Items after loading).
inline constexpr std::array<std::string_view, 22> InventarioRecordOrder = {
    "nBoxesVisible", "ConMsgInvBorde", "LabelFromDragHit", "AnulaBoxOnPress", "AnularDragBoxOnPress",
    "LastBoxPressed", "AuxRelease",     "swAuxDrag",        "Dragging",        "BoxDragged",
    "ItemDragged",   "LastItemDragged", "LastItemTargeted", "FirstIndex",      "nItems",
    "nBoxes",        "DisplayOwner",   "CurTargetItem",    "CurFriend",       "ItemRolled",
    "Visible",       "Items",
};

}  // namespace save_format
