/*
 * Gives tests a fixed set of key names to hold the save code's live field lists against, and turns
 * each record into named lines of text. NamedRecord is the way in: the caller passes a field list
 * built from a live object together with the matching table, KeysOf extracts the list's keys, and
 * the two are expected to be equal before the lines are written. The state dump in
 * save_state_dump.h calls it for the records it writes and joins the results. The tables are
 * constants over string literals, so there is nothing to set up and nothing to free.
 */
#pragma once
// The keys of every saved record, line by line, written out here on their
// own: the save format is this order, so a field dropped from a record's
// list, or moved within it, shows as a difference against these tables and
// not as a record that round-trips without it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "save/record_fields.h"
#include "save/value_codec.h"

namespace record_keys {

using Keys = std::vector<std::string_view>;

// Inside this namespace the name Engine means this table and hides the class of the same name.
// Code that needs both should reach the tables through an alias, as StateDump does with
// keys::Engine, and not through a using directive. StateDump clears ProcessingExitFrame while it
// writes, so that line does not depend on the frame in which the dump was taken.
inline const Keys Engine = {
    "WalkingMovieCharacters", "GameFrameRate", "SecondsAutoSave", "AutoSaveToleranciaSeconds", "LastSceneGroupUsed",
    "MouseStateCharacterMode", "JustProcessMiniGames", "DisabledMenuItems", "NotDraggableItems", "SceneDragBlocked",
    "EnabledSceneDragItems", "DisabledSceneDragItems", "InventoryDragBlocked", "EnabledInventoryDragItems",
    "DisabledInventoryDragItems", "PlayingSceneMusic", "CanProcessExitFrame", "CanProcessExitFrame3",
    "ProcessingExitFrame", "Puntaje", "NewVersion", "NewVersionSaved", "NewVersion2", "pais", "AnyItemAdded",
    "curSceneIndex", "PrevAmbSound", "swDrag", "DialogsLocked", "VWalkCounter", "HWalkCounter", "SobreItem", "DeltaX",
    "DeltaY", "i", "j", "swWalking", "curWalking", "StartRow", "StartCol", "EndRow", "EndCol", "curWalkMode", "MouseX",
    "MouseY", "nDynamicVars", "TimerRunning", "ReleaseXMouse", "ReleaseYMouse", "VisibilityDisabled",
    "curFramesDelay", "TotalFramesDelay", "nFreeFlows", "LastCheckEventDelayFrame", "curDelay", "curDelayTexto",
    "curDelayFreeFlow", "curDelayTextoFreeFlow", "ProcessScoreTimer", "LastPopUpSource", "LastPopUpSourceFreeFlow",
    "MouseBlocked", "MouseDisabled", "WalkBlocked", "MenuSceneBlocked", "EnabledMenuItems", "InventoryBlocked",
    "DraggableItems", "nActions", "nFriends", "nTasks", "nMovieCharacters", "CheckProximity", "MultiCharacterMode",
    "CharacterAlwaysForward", "CharacterAlwaysBackward", "CheckVisibilityEnterFrame", "GameOver", "curScene",
    "NewScene", "PrevScene", "SoundTask", "DelayTask", "curFlowFriend", "FriendToLunch", "WalkTask", "DialogTask",
    "ScreenTask", "MenuSceneTask", "MenuInvTask", "SceneChangeTask", "PanelTask", "PanelTaskFreeFlow",
    "NoFriendHandle", "ActivatedScene", "TimerTask", "curMovieScreen", "LastMovieScreen", "CurWalkingMovie",
    "DynamicVars", "DynamicVarsValue", "FreeFlows", "Actions", "nVoices", "nSortRules", "nDialogs", "nGestures",
    "SkipIntroVisible", "mcPopUp_visible", "mcPopUp_x", "mcPopUp_y", "mcPopUp_height", "mcPopUp_width",
    "mcPopUp_fondo", "mcPopUp_rounded", "mcPopUp_texto", "mcPopUp_font_size", "mcPopUp_shadow", "mcPopUp2_visible",
    "mcPopUp2_x", "mcPopUp2_y", "mcPopUp2_height", "mcPopUp2_width", "mcPopUp2_rounded", "mcPopUp2_fondo",
    "mcPopUp2_texto", "mcPopUp2_font_size", "mcPopUp2_shadow", "mcTimerVisible", "mcTimerVisible2", "mcTimerText",
    "mcTimerText2", "btnAlcanzarVisible", "btnPausarVisible", "btnContinuarVisible", "TextoIngresoCodigo",
    "CodigoIngresado", "LastActiveMovieChar", "nWalkingMovieCharacters",
};

// StateDump writes this record once, from the engine's single inventory, straight after the two
// engine records.
inline const Keys Inventory = {
    "nBoxesVisible", "ConMsgInvBorde", "LabelFromDragHit", "AnulaBoxOnPress", "AnularDragBoxOnPress",
    "LastBoxPressed", "AuxRelease", "swAuxDrag", "Dragging", "BoxDragged", "ItemDragged", "LastItemDragged",
    "LastItemTargeted", "FirstIndex", "nItems", "nBoxes", "DisplayOwner", "CurTargetItem", "CurFriend", "ItemRolled",
    "Visible", "Items",
};

// ZipBaseCacheBuffer is text derived from the item's base cache. StateDump refreshes it for each
// item before reading these fields; without that step the line could show a cache from an earlier
// moment and differ for no real reason.
inline const Keys Item = {
    "WalkItemBases", "CheckingWalkItemBases", "InvMultipleCount", "Messages", "nMessages", "Voice", "AlwaysWalkable",
    "ActiveCharacter", "MouseBlocked", "BlockedDrag", "Frozen", "HitFrontVisibility", "HasMouseEvents",
    "RefreshPanel", "curGraphFrame", "BoxIndex", "Scene", "InInventory", "Used", "Tipo", "HaveRule", "RuleName",
    "SortRule", "StartX", "StartY", "StartWidth", "StartHeight", "StartXScale", "StartYScale", "StartAlpha",
    "ExportMovieName", "nFrontBlocks", "FrontBlocks", "ItemTable", "ItemTableObject", "NormalExpresion",
    "LockedExpresion", "SortValidated", "SortType", "SincroSize", "SincroSizeFilter", "AlwaysBackward",
    "AlwaysForward", "PerformBaseCache", "BaseCached", "ZipBaseCacheBuffer", "BlockWalkOnBase", "ReScanBase", "Owner",
    "ForceOwner", "MovieCharacter", "BaseBlocked", "AlwaysFirstInInventory", "AlwaysSecondInInventory",
    "AlwaysThirdInInventory", "AdjustPanelPosition", "AdjustPanelWidth", "HasFrontCompuesto", "HitGraph",
    "Front_xMin", "Front_xMax", "Front_yxMax", "Front_yxMin", "Front_yMax", "Front_yMin", "ComplexFront_Type",
    "Front_m", "Front_b", "UseComplexFrontLine", "HitCharacterSortRule", "HitCharacterSortRuleDirect",
    "HitCharacterSortRuleIndirect", "SortAsCharacter", "InitialFrame", "FaceToFaceAction",
};

// These lines are only part of what a dump says of a scene: StateDump appends the scene's snapshot
// and its links right after them, in that order.
inline const Keys Scene = {
    "Mapped", "nVisibleChars", "MaxDepth", "AmbientalSound", "mcBlockWalk", "nEventTasks", "EventTasks", "CurrentY",
    "CurrentX", "CurrentXScale", "CurrentYScale", "InZoom", "CurCharacterItem", "Personaje", "nCols", "nRows",
    "CurCharacter", "PrevCharacter", "NewVersionSube", "TunedSorted",
};

// StateDump calls FlattenPath on characters that are walking before it reads these fields, and
// leaves the others as they are.
inline const Keys Character = {
    "WalkAlias", "CurrentScene", "swWalking", "WalkTask", "curWalking", "LastWalkMode", "curWalkMode",
    "VWalkCounter", "HWalkCounter", "MouseX", "MouseY", "fPath1", "fPath2", "CurItem", "CurMovie", "WalkBlocked",
    "MenuSceneBlocked", "InventoryBlocked", "EnabledMenuItems", "EnabledInventoryItems", "DisabledMenuItems",
    "DisabledInventoryItems", "SceneDragBlocked", "EnabledSceneDragItems", "DisabledSceneDragItems",
    "InventoryDragBlocked", "EnabledInventoryDragItems", "DisabledInventoryDragItems", "ProcessProximity",
};

// Order matters even in a table of two: with the fields swapped, both keys are still found, but
// the comparison fails.
inline const Keys SceneGroup = {"CurrentScene", "PreviousScene"};

// StateDump holds only running flows against this table: the current one, if there is one, then
// the free flows. An idle flow is not compared.
inline const Keys Flow = {
    "TargetItem", "EventTask", "Tasks", "DragMovie", "DragItem", "nMessages", "Messages", "Messages2",
    "FinishedTasks", "PassedFrames", "LastWalkTask", "FreeFlow", "State", "conFinalizado",
};

// Serves two kinds of task in StateDump: those of the running flows, whose lines are followed by
// the TaskExtra lines, and the event tasks of every scene, which are written with this table
// alone.
inline const Keys Task = {
    "ReleaseNearBases", "FreeTargetPointIfBlocked", "HasEnableAction", "HasDisableAction", "mcTarget", "State", "val",
    "DeltaAlpha", "curWaitFramesAtEnd", "mcMenuInv", "mcMenuScene", "CurrentMovie", "Waiting", "CheckCode",
    "AniMovieTarget", "FriendToLunch", "PlayingSound", "PlayingSoundID", "PlayingSoundPosition", "ItemName", "Item",
    "AsyncItem", "Position", "SceneName", "SceneNameVar", "Scene", "TextoXFilesCurDelay", "pRefreshTerrain",
    "RefreshTerrainState", "WaitTerrainUntilFinish", "MovingClip", "DistanceX", "DistanceY", "TargetX", "TargetY",
    "DeltaX", "DeltaY", "CurrentX", "CurrentY", "TargetMovie", "Expresion", "CurScreenDelay", "curCharXFiles",
    "CharXFileDelay", "CharXFileCurDelay", "TimerState", "TimerCounter", "TimerFrameCounter", "ItemCharacter",
    "CharacterName", "CharacterMovieName", "TargetCharacterMovieName", "TargetMovieCharacter", "TargetCharMovie",
    "StartFrame", "DeltaXScale", "DeltaYScale", "TargetXScale", "TargetYScale", "TargetWidth", "TargetHeight",
    "DeltaWidth", "DeltaHeight", "CurWaitForActionFrames", "CurZoomFrame", "ZoomFrames", "PositionType",
};

// Written only when the engine has a dialog manager; without one the dump has no dialog or block
// section.
inline const Keys BlockAdmin = {
    "DialogTimerCurrentType", "Started", "swNextBlock", "DialogWindowVisible", "MainMovie", "LastOptionBlock",
    "prevBlock", "OptionFrame1", "OptionFrame2", "State", "BlockName", "curBlockIndex", "curBlock",
};

// One record for each block of the dialog manager, followed in the dump by one BlockOption record
// per option of that block.
inline const Keys Block = {
    "TalkDelay", "OptionsShowed", "AditionalDelay", "InitialDelay", "curInitialDelay", "EmptyMessage",
    "MessageSelected", "curAditionalDelay", "curTalkDelay", "Used", "Voice",
};

inline const Keys Voice = {
    "CheckMovies", "AutoStart", "Task", "State", "movOjos", "movBoca", "movBDer", "movBIzq", "movAux", "AnimateArms",
    "movOjos_Target", "movBoca_Target", "movBDer_Target", "movBIzq_Target", "movAux_Target", "SoundLastPosition",
    "objSound_Ready", "CurSound", "CurDialog", "swFrameDelay", "WaitBrazoCounter", "CurBrazoCounter",
    "CurSincroBrazoCounter", "SincroBrazoCounter", "InSincroBrazo", "GestoOjo", "GestoBDer", "GestoBIzq", "GestoAux",
    "PlayingSound", "CurIDSound", "CurSoundPosition",
};

inline const Keys VoiceDialog = {"Expression", "ID", "State", "PointIndex", "MovieState", "Delay", "CurDelay"};
inline const Keys Gesture = {"mc", "CurFrames", "IsBrazo", "WaitFrames", "State", "MaxWaitFrames", "MinWaitFrames"};
inline const Keys SortRule = {"Activated", "Enabled", "HasFrontCompuesto", "Strict", "ProcessAllItems"};
inline const Keys Minigame = {"State"};

// The files this game adds beside those records.
inline const Keys BlockOption = {"Used", "ReplyIndex"};
// Held against a field list of its own, so a key added here belongs in EngineExtraFields and not
// in EngineFields; putting it in the wrong one fails both comparisons.
inline const Keys EngineExtra = {
    "KeyedValueKeys", "KeyedValues", "AllowedItems", "Replies", "CanceledDelay", "RestrictionTask", "StartSceneName",
    "FinishGameLabel", "FinishGameScene", "PrevVolume",
};
// Even a single key is compared as a whole list, so a second field added to the record fails until
// it is named here.
inline const Keys ItemFamily = {"nCollected"};
inline const Keys TaskExtra = {
    "TweenFrames", "SoundStallFrames", "SilentSoundFrames", "LastSoundPosition", "TextoXFiles", "SayText",
};

// Keeps the list's order and any repeated key, so a field listed twice shows up as a difference.
// The result holds views and not copies: it must not outlive the text that the fields' keys refer
// to.
inline Keys KeysOf(const save::FieldList& fields) {
    Keys keys;
    for (const save::Field& f : fields) keys.push_back(f.key);
    return keys;
}

// The record as "key=line" lines (each ending CR LF) in the table's order, one per key the
// table names; a record whose fields are not the table's, in its order,
// fails the test that writes it.
inline std::string NamedRecord(const save::SaveSerializer& codec, const save::FieldList& fields, const Keys& keys,
                               std::string_view what) {
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. The
    // failure is recorded and the text is still built, so the caller gets a dump in either case.
    EXPECT_EQ(KeysOf(fields), keys) << what << ": the record's fields are not its keys in their order";
    std::string out;
    // The table drives the loop, not the field list. A field that the table does not name
    // therefore leaves no line in the text, and only the expectation above reports it.
    for (std::string_view key : keys) {
        // Stays in place when no field has the key, so the line count remains one per key. It ends
        // in CR LF like a real line because FirstDifference takes a line without a CR for a
        // section heading.
        std::string line = "(missing)\r\n";
        for (const save::Field& f : fields)
            if (f.key == key) {
                // A list of just this one field makes the writer give the line for this key alone.
                // The search stops at the first match, so of two fields with the same key only the
                // first is written.
                line = save::WriteFields(codec, {f});
                break;
            }
        out += std::string(key) + "=" + line;
    }
    return out;
}

}  // namespace record_keys
