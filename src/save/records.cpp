/*
 * Builds, for each kind of game object, the ordered list of fields that its save record carries;
 * the functions only describe members, and the record text is made or read by whoever passes the
 * list on. WriteFields walks a list through get and check, ReadFields decodes and checks, and
 * StoreFields then calls set. Values are paired with fields by position alone, so adding, removing
 * or moving an entry shifts every later one and must happen alike for writing and reading. The
 * fields keep raw pointers to members and copies of the live counts, so the object must outlive
 * its list.
 */
#include "save/records.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/main_document.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/inventario.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/voice.h"

namespace save {

namespace {

// Appends the ten fields of one balloon to the end of `f`, so the place of the call inside
// EngineFields decides where they stand in the engine's record. The fields point into `b`, which
// therefore has to be the engine's own snapshot and not a temporary copy.
void balloon(FieldList& f, EngineState::BalloonSnapshot& b, bool second) {
    // The keys are spelled out in both branches instead of being joined from a prefix and a name,
    // because Field::key is a string_view that owns nothing: a key built here at run time would be
    // gone when the function returns, while a literal lasts as long as the program.
    if (!second) {
        f.insert(f.end(), {Bind("mcPopUp_visible", b.visible), Coordinate("mcPopUp_x", b.x), Coordinate("mcPopUp_y", b.y),
                           Coordinate("mcPopUp_height", b.height), Coordinate("mcPopUp_width", b.width),
                           Bind("mcPopUp_fondo", b.fondo), Bind("mcPopUp_rounded", b.rounded),
                           Bind("mcPopUp_texto", b.texto), Coordinate("mcPopUp_font_size", b.font_size),
                           Bind("mcPopUp_shadow", b.shadow)});
    } else {
        // The second balloon writes its rounded switch before its background.
        f.insert(f.end(), {Bind("mcPopUp2_visible", b.visible), Coordinate("mcPopUp2_x", b.x), Coordinate("mcPopUp2_y", b.y),
                           Coordinate("mcPopUp2_height", b.height), Coordinate("mcPopUp2_width", b.width),
                           Bind("mcPopUp2_rounded", b.rounded), Bind("mcPopUp2_fondo", b.fondo),
                           Bind("mcPopUp2_texto", b.texto), Coordinate("mcPopUp2_font_size", b.font_size),
                           Bind("mcPopUp2_shadow", b.shadow)});
    }
}

// A frame held as a label or as its number's text: a number is written as one.
Field frameField(std::string_view key, std::string& frame) {
    // Only the writing side is replaced. The check and set that Bind supplies for a string already
    // take either a text or a number, and set turns a number back into text, so a frame "12" is
    // written as 12 and stored again as "12", while a label goes through unchanged.
    Field field = Bind(key, frame);
    // get is a plain function pointer, so the lambda can capture nothing and has to reach the
    // string through `target`. The cast is right because Bind put the address of a std::string
    // there.
    field.get = [](const Field& f) {
        const std::string& text = *static_cast<const std::string*>(f.target);
        // The empty test is needed because all_of holds for an empty range, and stoi throws on an
        // empty text. Fewer than ten characters means at most 999999999, which fits a 32-bit int;
        // a ten-digit text such as "9999999999" would make stoi throw, so it stays a text. A sign,
        // a space or a decimal point also keeps the value a text: "-1" is written as the label
        // "-1".
        const bool number = !text.empty() && text.size() < 10 &&
                            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Both arms build a SaveValue, since the conditional needs one common type for the number
        // and the text.
        return number ? SaveValue(std::stoi(text)) : SaveValue(text);
    };
    return field;
}

// A text that stays empty until something sets it: written unset while empty.
Field textOrUnset(std::string_view key, std::string& text) {
    // The string's own check accepts an unset value and its set clears the member for one, so
    // replacing get is enough: "" is written unset and comes back as "". Unlike here, frameField
    // writes an empty text as an empty text.
    Field field = Bind(key, text);
    // The test is made when the record is written, not when the list is built, because get reads
    // the member through `target` at that moment.
    field.get = [](const Field& f) {
        const std::string& t = *static_cast<const std::string*>(f.target);
        return t.empty() ? SaveValue(Unset{}) : SaveValue(t);
    };
    return field;
}

// Gives the flow's tasks as a list of references in their present order, for Matching to compare
// with the record as a whole value. A flow with two tasks gives two entries, so a record with one
// of them, or with both in the other order, is refused.
SaveValue flowTasks(const Flow& flow) {
    SaveList tasks;
    // The first task lands at position 0, without the unused leading entry that Conv<List1>
    // writes. Entries are raw pointers, so the flow keeps ownership and its tasks must live as
    // long as the field made from this list.
    for (const auto& t : flow.Tasks) tasks.push_back(SaveValue(t.get()));
    return tasks;
}

// The rate play starts at, for a save made while the game's own rate is none it could pace with.
double playRate(const Engine& e) {
    // Without a main document the rate is taken as 0 and goes through the same range test as any
    // other.
    const double initial = e.main ? e.main->InitialFrameRate : 0;
    // The result has to lie inside the limits that EngineFields gives to Ranged. AppendFields
    // checks the fallback again after get has chosen it, and one outside the range would be
    // written unset, which Ranged refuses on reading, so the whole record would fail. Both limits
    // are accepted themselves, and a NaN fails the comparisons and ends as 25.
    return initial >= EngineState::MinGameFrameRate && initial <= EngineState::MaxGameFrameRate ? initial : 25;
}

}  // namespace

// Build this list anew for each write or read. The Count and CountOf numbers and the fallback rate
// are taken while the list is built, so a list kept while a friend, a task or a dynamic variable
// is added would write or expect the old number. The plain Count fields tie the save to the room
// data: if the game has 12 tasks, a record with 11, or with the count unset, is refused and
// nothing of it is stored.
FieldList EngineFields(Engine& e) {
    // The ranged entries behave differently on the two sides. A SecondsAutoSave held as 0 is
    // written as its fallback 300, while a record that carries 0 is refused, as is one where the
    // value is unset. For AutoSaveToleranciaSeconds 0 lies in the range and is kept. The entries
    // made with plain Bind take an unset value and store the zero or empty value of their type.
    FieldList f = {
        Bind("WalkingMovieCharacters", e.WalkingMovieCharacters),
        Ranged("GameFrameRate", e.GameFrameRate, EngineState::MinGameFrameRate, EngineState::MaxGameFrameRate,
               playRate(e)),
        // The auto-save's interval and grace, in seconds (the game's own are 300 and 60): one of
        // 0 or less would save at every frame.
        Ranged("SecondsAutoSave", e.SecondsAutoSave, 1, 86400, 300),
        Ranged("AutoSaveToleranciaSeconds", e.AutoSaveToleranciaSeconds, 0, 86400, 60),
        Bind("LastSceneGroupUsed", e.LastSceneGroupUsed),
        Bind("MouseStateCharacterMode", e.MouseStateCharacterMode),
        Bind("JustProcessMiniGames", e.JustProcessMiniGames),
        Bind("DisabledMenuItems", e.DisabledMenuItems),
        Bind("NotDraggableItems", e.NotDraggableItems),
        Bind("SceneDragBlocked", e.SceneDragBlocked),
        Bind("EnabledSceneDragItems", e.EnabledSceneDragItems),
        Bind("DisabledSceneDragItems", e.DisabledSceneDragItems),
        Bind("InventoryDragBlocked", e.InventoryDragBlocked),
        Bind("EnabledInventoryDragItems", e.EnabledInventoryDragItems),
        Bind("DisabledInventoryDragItems", e.DisabledInventoryDragItems),
        Bind("PlayingSceneMusic", e.PlayingSceneMusic),
        Bind("CanProcessExitFrame", e.CanProcessExitFrame),
        Bind("CanProcessExitFrame3", e.CanProcessExitFrame3),
        Bind("ProcessingExitFrame", e.ProcessingExitFrame),
        Bind("Puntaje", e.Puntaje),
        Bind("NewVersion", e.NewVersion),
        Bind("NewVersionSaved", e.NewVersionSaved),
        Bind("NewVersion2", e.NewVersion2),
        Bind("pais", e.pais),
        Bind("AnyItemAdded", e.AnyItemAdded),
        Bind("curSceneIndex", e.curSceneIndex),
        Bind("PrevAmbSound", e.PrevAmbSound),
        Bind("swDrag", e.swDrag),
        Bind("DialogsLocked", e.DialogsLocked),
        Bind("VWalkCounter", e.VWalkCounter),
        Bind("HWalkCounter", e.HWalkCounter),
        Bind("SobreItem", e.SobreItem),
        Coordinate("DeltaX", e.DeltaX),
        Coordinate("DeltaY", e.DeltaY),
        Bind("i", e.i),
        Bind("j", e.j),
        Bind("swWalking", e.swWalking),
        Bind("curWalking", e.curWalking),
        Bind("StartRow", e.StartRow),
        Bind("StartCol", e.StartCol),
        Bind("EndRow", e.EndRow),
        Bind("EndCol", e.EndCol),
        Bind("curWalkMode", e.curWalkMode),
        Coordinate("MouseX", e.MouseX),
        Coordinate("MouseY", e.MouseY),
        CountOf("nDynamicVars", e.DynamicVars, "DynamicVars"),
        Bind("TimerRunning", e.TimerRunning),
        Coordinate("ReleaseXMouse", e.ReleaseXMouse),
        Coordinate("ReleaseYMouse", e.ReleaseYMouse),
        Bind("VisibilityDisabled", e.VisibilityDisabled),
        Bind("curFramesDelay", e.curFramesDelay),
        Bind("TotalFramesDelay", e.TotalFramesDelay),
        CountOf("nFreeFlows", e.FreeFlows, "FreeFlows"),
        Bind("LastCheckEventDelayFrame", e.LastCheckEventDelayFrame),
        Bind("curDelay", e.curDelay),
        Bind("curDelayTexto", e.curDelayTexto),
        Bind("curDelayFreeFlow", e.curDelayFreeFlow),
        Bind("curDelayTextoFreeFlow", e.curDelayTextoFreeFlow),
        Bind("ProcessScoreTimer", e.ProcessScoreTimer),
        Bind("LastPopUpSource", e.LastPopUpSource),
        Bind("LastPopUpSourceFreeFlow", e.LastPopUpSourceFreeFlow),
        Bind("MouseBlocked", e.MouseBlocked),
        Bind("MouseDisabled", e.MouseDisabled),
        Bind("WalkBlocked", e.WalkBlocked),
        Bind("MenuSceneBlocked", e.MenuSceneBlocked),
        Bind("EnabledMenuItems", e.EnabledMenuItems),
        Bind("InventoryBlocked", e.InventoryBlocked),
        Bind("DraggableItems", e.DraggableItems),
        CountOf("nActions", e.Actions, "Actions"),
        Count("nFriends", e.nFriends()),
        Count("nTasks", e.nTasks()),
        Count("nMovieCharacters", e.nMovieCharacters()),
        Bind("CheckProximity", e.CheckProximity),
        Bind("MultiCharacterMode", e.MultiCharacterMode),
        Bind("CharacterAlwaysForward", e.CharacterAlwaysForward),
        Bind("CharacterAlwaysBackward", e.CharacterAlwaysBackward),
        Bind("CheckVisibilityEnterFrame", e.CheckVisibilityEnterFrame),
        Bind("GameOver", e.GameOver),
        Bind("curScene", e.curScene),
        Bind("NewScene", e.NewScene),
        Bind("PrevScene", e.PrevScene),
        Bind("SoundTask", e.SoundTask),
        Bind("DelayTask", e.DelayTask),
        Bind("curFlowFriend", e.curFlowFriend),
        Bind("FriendToLunch", e.FriendToLunch),
        Bind("WalkTask", e.WalkTask),
        Bind("DialogTask", e.DialogTask),
        Bind("ScreenTask", e.ScreenTask),
        Bind("MenuSceneTask", e.MenuSceneTask),
        Bind("MenuInvTask", e.MenuInvTask),
        Bind("SceneChangeTask", e.SceneChangeTask),
        Bind("PanelTask", e.PanelTask),
        Bind("PanelTaskFreeFlow", e.PanelTaskFreeFlow),
        Bind("NoFriendHandle", e.NoFriendHandle),
        Bind("ActivatedScene", e.ActivatedScene),
        Bind("TimerTask", e.TimerTask),
        Bind("curMovieScreen", e.curMovieScreen),
        Bind("LastMovieScreen", e.LastMovieScreen),
        Bind("CurWalkingMovie", e.CurWalkingMovie),
        Bind("DynamicVars", e.DynamicVars),
        Bind("DynamicVarsValue", e.DynamicVarsValue),
        Bind("FreeFlows", e.FreeFlows),
        Bind("Actions", e.Actions),
        Count("nVoices", e.nVoices()),
        Count("nSortRules", e.nSortRules()),
        Count("nDialogs", e.nDialogs()),
        Count("nGestures", e.nGestures()),
        Bind("SkipIntroVisible", e.SkipIntroVisible),
    };
    // These two calls put twenty fields between SkipIntroVisible and mcTimerVisible. Their order,
    // and their place before the next insert, are part of the record's layout.
    balloon(f, e.mcPopUp, false);
    balloon(f, e.mcPopUp2, true);
    // nWalkingMovieCharacters comes last although the list it counts is the first field. That
    // works because ReadFields compares counts after the whole record is decoded and finds the
    // list by key. The third argument of CountOf must therefore match the list's key exactly: if
    // no field has that key, the count is compared with nothing. For a List1 of two entries the
    // saved form has three positions, and the offset of 1 brings it back to 2.
    f.insert(f.end(), {
        Bind("mcTimerVisible", e.mcTimerVisible),
        Bind("mcTimerVisible2", e.mcTimerVisible2),
        Bind("mcTimerText", e.mcTimerText),
        Bind("mcTimerText2", e.mcTimerText2),
        Bind("btnAlcanzarVisible", e.btnAlcanzarVisible),
        Bind("btnPausarVisible", e.btnPausarVisible),
        Bind("btnContinuarVisible", e.btnContinuarVisible),
        Bind("TextoIngresoCodigo", e.TextoIngresoCodigo),
        Bind("CodigoIngresado", e.CodigoIngresado),
        Bind("LastActiveMovieChar", e.LastActiveMovieChar),
        CountOf("nWalkingMovieCharacters", e.WalkingMovieCharacters, "WalkingMovieCharacters"),
    });
    return f;
}

// The ranges depend on how many boxes exist when the list is built, so the same record can fit one
// bar and be refused by a smaller one.
FieldList InventoryFields(Inventario& v) {
    // The boxes are the bar's clips, registered before any load: the box
    // counts and the dragged box index into them.
    const int boxes = int(v.Boxes.size());
    // With 8 boxes, nBoxesVisible and nBoxes may be 0 to 8 and BoxDragged -1 to 7, where -1 is the
    // one value that is no index. A held value outside is written as 0, 8 or -1 in turn. With no
    // boxes BoxDragged accepts only -1. nItems is written from the length of Items and not from
    // the member, and on loading the checked count is stored in the member, so the two agree
    // afterwards.
    return {
        Ranged("nBoxesVisible", v.nBoxesVisible, 0, boxes, 0), Bind("ConMsgInvBorde", v.ConMsgInvBorde),
        Bind("LabelFromDragHit", v.LabelFromDragHit), Bind("AnulaBoxOnPress", v.AnulaBoxOnPress),
        Bind("AnularDragBoxOnPress", v.AnularDragBoxOnPress), Bind("LastBoxPressed", v.LastBoxPressed),
        Bind("AuxRelease", v.AuxRelease), Bind("swAuxDrag", v.swAuxDrag),
        Bind("Dragging", v.Dragging), Ranged("BoxDragged", v.BoxDragged, -1, boxes - 1, -1),
        Bind("ItemDragged", v.ItemDragged), Bind("LastItemDragged", v.LastItemDragged),
        Bind("LastItemTargeted", v.LastItemTargeted), Bind("FirstIndex", v.FirstIndex),
        StoredCountOf("nItems", v.nItems, v.Items, "Items"), Ranged("nBoxes", v.nBoxes, 0, boxes, boxes),
        Bind("DisplayOwner", v.DisplayOwner), Bind("CurTargetItem", v.CurTargetItem),
        Bind("CurFriend", v.CurFriend), Bind("ItemRolled", v.ItemRolled),
        Bind("Visible", v.Visible), Bind("Items", v.Items),
    };
}

// Each member is converted by the detail::Conv specialisation for its type, and a type without one
// does not compile here, so a new kind of member needs a converter first. For a member that is a
// pointer, a record naming an object of another class is refused, and an unset value is accepted.
// curGraphFrame goes through frameField because it may hold a frame number or a label. The order
// of a count and its list is free: nMessages follows Messages, nFrontBlocks precedes FrontBlocks.
FieldList ItemFields(objItem& t) {
    return {
        Bind("WalkItemBases", t.WalkItemBases),
        Bind("CheckingWalkItemBases", t.CheckingWalkItemBases),
        Bind("InvMultipleCount", t.InvMultipleCount),
        Bind("Messages", t.Messages),
        CountOf("nMessages", t.Messages, "Messages"),
        Bind("Voice", t.Voice),
        Bind("AlwaysWalkable", t.AlwaysWalkable),
        Bind("ActiveCharacter", t.ActiveCharacter),
        Bind("MouseBlocked", t.MouseBlocked),
        Bind("BlockedDrag", t.BlockedDrag),
        Bind("Frozen", t.Frozen),
        Bind("HitFrontVisibility", t.HitFrontVisibility),
        Bind("HasMouseEvents", t.HasMouseEvents),
        Bind("RefreshPanel", t.RefreshPanel),
        frameField("curGraphFrame", t.curGraphFrame),
        Bind("BoxIndex", t.BoxIndex),
        Bind("Scene", t.Scene),
        Bind("InInventory", t.InInventory),
        Bind("Used", t.Used),
        Bind("Tipo", t.Tipo),
        Bind("HaveRule", t.HaveRule),
        Bind("RuleName", t.RuleName),
        Bind("SortRule", t.SortRule),
        Coordinate("StartX", t.StartX),
        Coordinate("StartY", t.StartY),
        Coordinate("StartWidth", t.StartWidth),
        Coordinate("StartHeight", t.StartHeight),
        Coordinate("StartXScale", t.StartXScale),
        Coordinate("StartYScale", t.StartYScale),
        Coordinate("StartAlpha", t.StartAlpha),
        Bind("ExportMovieName", t.ExportMovieName),
        CountOf("nFrontBlocks", t.FrontBlocks, "FrontBlocks"),
        Bind("FrontBlocks", t.FrontBlocks),
        Bind("ItemTable", t.ItemTable),
        Bind("ItemTableObject", t.ItemTableObject),
        Bind("NormalExpresion", t.NormalExpresion),
        Bind("LockedExpresion", t.LockedExpresion),
        Bind("SortValidated", t.SortValidated),
        Bind("SortType", t.SortType),
        Bind("SincroSize", t.SincroSize),
        Bind("SincroSizeFilter", t.SincroSizeFilter),
        Bind("AlwaysBackward", t.AlwaysBackward),
        Bind("AlwaysForward", t.AlwaysForward),
        Bind("PerformBaseCache", t.PerformBaseCache),
        Bind("BaseCached", t.BaseCached),
        Bind("ZipBaseCacheBuffer", t.ZipBaseCacheBuffer),
        Bind("BlockWalkOnBase", t.BlockWalkOnBase),
        Bind("ReScanBase", t.ReScanBase),
        Bind("Owner", t.Owner),
        Bind("ForceOwner", t.ForceOwner),
        Bind("MovieCharacter", t.MovieCharacter),
        Bind("BaseBlocked", t.BaseBlocked),
        Bind("AlwaysFirstInInventory", t.AlwaysFirstInInventory),
        Bind("AlwaysSecondInInventory", t.AlwaysSecondInInventory),
        Bind("AlwaysThirdInInventory", t.AlwaysThirdInInventory),
        Bind("AdjustPanelPosition", t.AdjustPanelPosition),
        Bind("AdjustPanelWidth", t.AdjustPanelWidth),
        Bind("HasFrontCompuesto", t.HasFrontCompuesto),
        Bind("HitGraph", t.HitGraph),
        Bind("Front_xMin", t.Front_xMin),
        Bind("Front_xMax", t.Front_xMax),
        Bind("Front_yxMax", t.Front_yxMax),
        Bind("Front_yxMin", t.Front_yxMin),
        Bind("Front_yMax", t.Front_yMax),
        Bind("Front_yMin", t.Front_yMin),
        Bind("ComplexFront_Type", t.ComplexFront_Type),
        Bind("Front_m", t.Front_m),
        Bind("Front_b", t.Front_b),
        Bind("UseComplexFrontLine", t.UseComplexFrontLine),
        Bind("HitCharacterSortRule", t.HitCharacterSortRule),
        Bind("HitCharacterSortRuleDirect", t.HitCharacterSortRuleDirect),
        Bind("HitCharacterSortRuleIndirect", t.HitCharacterSortRuleIndirect),
        Bind("SortAsCharacter", t.SortAsCharacter),
        Bind("InitialFrame", t.InitialFrame),
        Bind("FaceToFaceAction", t.FaceToFaceAction),
    };
}

// nCols and nRows are compared and never stored: a scene of 40 columns accepts only a record that
// says 40. The scene must have its grid size before this list is built, because Count copies the
// number at once. PrevCharacter is written unset while empty, whereas CurCharacter is written just
// as it is held.
FieldList SceneFields(Escena& s) {
    return {
        Bind("Mapped", s.Mapped),         Bind("nVisibleChars", s.nVisibleChars),
        Bind("MaxDepth", s.MaxDepth),     Bind("AmbientalSound", s.AmbientalSound),
        Bind("mcBlockWalk", s.mcBlockWalk), CountOf("nEventTasks", s.EventTasks, "EventTasks"),
        Bind("EventTasks", s.EventTasks), Coordinate("CurrentY", s.CurrentY),
        Coordinate("CurrentX", s.CurrentX), Coordinate("CurrentXScale", s.CurrentXScale),
        Coordinate("CurrentYScale", s.CurrentYScale), Bind("InZoom", s.InZoom),
        Bind("CurCharacterItem", s.CurCharacterItem), Bind("Personaje", s.Personaje),
        // The grid's size comes from the room data; its cells are saved beside the records.
        Count("nCols", s.nCols),          Count("nRows", s.nRows),
        Bind("CurCharacter", s.CurCharacter), textOrUnset("PrevCharacter", s.PrevCharacter),
        Bind("NewVersionSube", s.NewVersionSube), Bind("TunedSorted", s.TunedSorted),
    };
}

// No field here has a range or a live count, so what can refuse the record is a value of the wrong
// kind, a number that is not finite or is too large, or a fraction for a whole-number member. Many
// keys repeat those of EngineFields. That does no harm, because keys are looked up only within one
// list, but within a list the key of a counted list should stay unique, since ReadFields compares
// the count with every field of that key.
FieldList MovieCharacterFields(MovieCharacterRecord& c) {
    return {
        Bind("WalkAlias", c.WalkAlias),
        Bind("CurrentScene", c.CurrentScene),
        Bind("swWalking", c.swWalking),
        Bind("WalkTask", c.WalkTask),
        Bind("curWalking", c.curWalking),
        Bind("LastWalkMode", c.LastWalkMode),
        Bind("curWalkMode", c.curWalkMode),
        Bind("VWalkCounter", c.VWalkCounter),
        Bind("HWalkCounter", c.HWalkCounter),
        Coordinate("MouseX", c.MouseX),
        Coordinate("MouseY", c.MouseY),
        Bind("fPath1", c.fPath1),
        Bind("fPath2", c.fPath2),
        Bind("CurItem", c.CurItem),
        Bind("CurMovie", c.CurMovie),
        Bind("WalkBlocked", c.WalkBlocked),
        Bind("MenuSceneBlocked", c.MenuSceneBlocked),
        Bind("InventoryBlocked", c.InventoryBlocked),
        Bind("EnabledMenuItems", c.EnabledMenuItems),
        Bind("EnabledInventoryItems", c.EnabledInventoryItems),
        Bind("DisabledMenuItems", c.DisabledMenuItems),
        Bind("DisabledInventoryItems", c.DisabledInventoryItems),
        Bind("SceneDragBlocked", c.SceneDragBlocked),
        Bind("EnabledSceneDragItems", c.EnabledSceneDragItems),
        Bind("DisabledSceneDragItems", c.DisabledSceneDragItems),
        Bind("InventoryDragBlocked", c.InventoryDragBlocked),
        Bind("EnabledInventoryDragItems", c.EnabledInventoryDragItems),
        Bind("DisabledInventoryDragItems", c.DisabledInventoryDragItems),
        Bind("ProcessProximity", c.ProcessProximity),
    };
}

// Both entries are plain binds, so position alone tells the current scene from the previous one.
FieldList SceneGroupFields(SceneGroup& g) {
    return {Bind("CurrentScene", g.CurrentScene), Bind("PreviousScene", g.PreviousScene)};
}

// The key is the name used in the record and in failure messages, and it need not be the member's:
// "TargetItem" is bound to Item. Tasks is compared and never stored, so the flow must already have
// its tasks when the list is built. If they differ, ReadFields fails and the other values, State
// included, must not be stored either.
FieldList FlowFields(Flow& w) {
    return {
        Bind("TargetItem", w.Item),
        Bind("EventTask", w.EventTask),
        Matching("Tasks", flowTasks(w)),  // the room builds them; their states are in the task records
        Bind("DragMovie", w.DragMovie),
        Bind("DragItem", w.DragItem),
        CountOf("nMessages", w.Messages, "Messages"),
        Bind("Messages", w.Messages),
        Bind("Messages2", w.Messages2),
        Bind("FinishedTasks", w.FinishedTasks),
        Bind("PassedFrames", w.PassedFrames),
        Bind("LastWalkTask", w.LastWalkTask),
        Bind("FreeFlow", w.FreeFlow),
        Bind("State", w.State),
        Bind("conFinalizado", w.conFinalizado),
    };
}

// Coordinate and Bind check a double in the same way, finite and at most 1e9 in magnitude, so
// TargetXScale is guarded just as TargetX is. Coordinate differs in taking only a double member.
// SceneNameVar and PositionType are written unset while empty, and the remaining entries by the
// converter of their type. More members of the same task are listed in TaskExtraFields.
FieldList TaskFields(Task& t) {
    return {
        Bind("ReleaseNearBases", t.ReleaseNearBases),
        Bind("FreeTargetPointIfBlocked", t.FreeTargetPointIfBlocked),
        Bind("HasEnableAction", t.HasEnableAction),
        Bind("HasDisableAction", t.HasDisableAction),
        Bind("mcTarget", t.mcTarget),
        Bind("State", t.State),
        Bind("val", t.val),
        Bind("DeltaAlpha", t.DeltaAlpha),
        Bind("curWaitFramesAtEnd", t.curWaitFramesAtEnd),
        Bind("mcMenuInv", t.mcMenuInv),
        Bind("mcMenuScene", t.mcMenuScene),
        Bind("CurrentMovie", t.CurrentMovie),
        Bind("Waiting", t.Waiting),
        Bind("CheckCode", t.CheckCode),
        Bind("AniMovieTarget", t.AniMovieTarget),
        Bind("FriendToLunch", t.FriendToLunch),
        Bind("PlayingSound", t.PlayingSound),
        Bind("PlayingSoundID", t.PlayingSoundID),
        Bind("PlayingSoundPosition", t.PlayingSoundPosition),
        Bind("ItemName", t.ItemName),
        Bind("Item", t.Item),
        Bind("AsyncItem", t.AsyncItem),
        Bind("Position", t.Position),
        Bind("SceneName", t.SceneName),
        textOrUnset("SceneNameVar", t.SceneNameVar),
        Bind("Scene", t.Scene),
        Bind("TextoXFilesCurDelay", t.TextoXFilesCurDelay),
        Bind("pRefreshTerrain", t.pRefreshTerrain),
        Bind("RefreshTerrainState", t.RefreshTerrainState),
        Bind("WaitTerrainUntilFinish", t.WaitTerrainUntilFinish),
        Bind("MovingClip", t.MovingClip),
        Coordinate("DistanceX", t.DistanceX),
        Coordinate("DistanceY", t.DistanceY),
        Coordinate("TargetX", t.TargetX),
        Coordinate("TargetY", t.TargetY),
        Coordinate("DeltaX", t.DeltaX),
        Coordinate("DeltaY", t.DeltaY),
        Coordinate("CurrentX", t.CurrentX),
        Coordinate("CurrentY", t.CurrentY),
        Bind("TargetMovie", t.TargetMovie),
        Bind("Expresion", t.Expresion),
        Bind("CurScreenDelay", t.CurScreenDelay),
        Bind("curCharXFiles", t.curCharXFiles),
        Bind("CharXFileDelay", t.CharXFileDelay),
        Bind("CharXFileCurDelay", t.CharXFileCurDelay),
        Bind("TimerState", t.TimerState),
        Bind("TimerCounter", t.TimerCounter),
        Bind("TimerFrameCounter", t.TimerFrameCounter),
        Bind("ItemCharacter", t.ItemCharacter),
        Bind("CharacterName", t.CharacterName),
        Bind("CharacterMovieName", t.CharacterMovieName),
        Bind("TargetCharacterMovieName", t.TargetCharacterMovieName),
        Bind("TargetMovieCharacter", t.TargetMovieCharacter),
        Bind("TargetCharMovie", t.TargetCharMovie),
        Bind("StartFrame", t.StartFrame),
        Bind("DeltaXScale", t.DeltaXScale),
        Bind("DeltaYScale", t.DeltaYScale),
        Bind("TargetXScale", t.TargetXScale),
        Bind("TargetYScale", t.TargetYScale),
        Bind("TargetWidth", t.TargetWidth),
        Bind("TargetHeight", t.TargetHeight),
        Bind("DeltaWidth", t.DeltaWidth),
        Bind("DeltaHeight", t.DeltaHeight),
        Bind("CurWaitForActionFrames", t.CurWaitForActionFrames),
        Bind("CurZoomFrame", t.CurZoomFrame),
        Bind("ZoomFrames", t.ZoomFrames),
        textOrUnset("PositionType", t.PositionType),
    };
}

// curBlockIndex and curBlock are two separate values of the record, each stored as it was saved;
// neither is worked out from the other on loading.
FieldList BlockAdminFields(BlockAdmin& r) {
    return {
        Bind("DialogTimerCurrentType", r.DialogTimerCurrentType), Bind("Started", r.Started),
        Bind("swNextBlock", r.swNextBlock),   Bind("DialogWindowVisible", r.DialogWindowVisible),
        Bind("MainMovie", r.MainMovie),       Bind("LastOptionBlock", r.LastOptionBlock),
        Bind("prevBlock", r.prevBlock),       Bind("OptionFrame1", r.OptionFrame1),
        Bind("OptionFrame2", r.OptionFrame2), Bind("State", r.State),
        Bind("BlockName", r.BlockName),       Bind("curBlockIndex", r.curBlockIndex),
        Bind("curBlock", r.curBlock),
    };
}

// The delays are saved together with their running counterparts, such as TalkDelay with
// curTalkDelay, so both sides of a comparison between them come from the same save.
FieldList BlockFields(Block& b) {
    return {
        Bind("TalkDelay", b.TalkDelay),       Bind("OptionsShowed", b.OptionsShowed),
        Bind("AditionalDelay", b.AditionalDelay), Bind("InitialDelay", b.InitialDelay),
        Bind("curInitialDelay", b.curInitialDelay), Bind("EmptyMessage", b.EmptyMessage),
        Bind("MessageSelected", b.MessageSelected), Bind("curAditionalDelay", b.curAditionalDelay),
        Bind("curTalkDelay", b.curTalkDelay), Bind("Used", b.Used),
        Bind("Voice", b.Voice),
    };
}

// The key "Task" is bound to WaitingTask. The voice's dialogs and gestures have their own lists in
// VoiceDialogFields and GestureFields, and their live totals are checked through nDialogs and
// nGestures in EngineFields, not here.
FieldList VoiceFields(VoiceAnimator& v) {
    return {
        Bind("CheckMovies", v.CheckMovies),
        Bind("AutoStart", v.AutoStart),
        Bind("Task", v.WaitingTask),
        Bind("State", v.State),
        Bind("movOjos", v.movOjos),
        Bind("movBoca", v.movBoca),
        Bind("movBDer", v.movBDer),
        Bind("movBIzq", v.movBIzq),
        Bind("movAux", v.movAux),
        Bind("AnimateArms", v.AnimateArms),
        Bind("movOjos_Target", v.movOjos_Target),
        Bind("movBoca_Target", v.movBoca_Target),
        Bind("movBDer_Target", v.movBDer_Target),
        Bind("movBIzq_Target", v.movBIzq_Target),
        Bind("movAux_Target", v.movAux_Target),
        Bind("SoundLastPosition", v.SoundLastPosition),
        Bind("objSound_Ready", v.objSound_Ready),
        Bind("CurSound", v.CurSound),
        Bind("CurDialog", v.CurDialog),
        Bind("swFrameDelay", v.swFrameDelay),
        Bind("WaitBrazoCounter", v.WaitBrazoCounter),
        Bind("CurBrazoCounter", v.CurBrazoCounter),
        Bind("CurSincroBrazoCounter", v.CurSincroBrazoCounter),
        Bind("SincroBrazoCounter", v.SincroBrazoCounter),
        Bind("InSincroBrazo", v.InSincroBrazo),
        Bind("GestoOjo", v.GestoOjo),
        Bind("GestoBDer", v.GestoBDer),
        Bind("GestoBIzq", v.GestoBIzq),
        Bind("GestoAux", v.GestoAux),
        Bind("PlayingSound", v.PlayingSound),
        Bind("CurIDSound", v.CurIDSound),
        Bind("CurSoundPosition", v.CurSoundPosition),
    };
}

// State, PointIndex, MovieState and CurDelay are restored beside Delay and the identifying values,
// so a dialog gets back its saved progress and does not start over.
FieldList VoiceDialogFields(VoiceDialog& d) {
    return {Bind("Expression", d.Expression), Bind("ID", d.ID),         Bind("State", d.State),
            Bind("PointIndex", d.PointIndex), Bind("MovieState", d.MovieState), Bind("Delay", d.Delay),
            Bind("CurDelay", d.CurDelay)};
}

// The wait limits are saved with the current counters, and nothing here checks one against the
// other: each number is judged alone.
FieldList GestureFields(Gesture& g) {
    return {Bind("mc", g.mc),         Bind("CurFrames", g.CurFrames),         Bind("IsBrazo", g.IsBrazo),
            Bind("WaitFrames", g.WaitFrames), Bind("State", g.State),   Bind("MaxWaitFrames", g.MaxWaitFrames),
            Bind("MinWaitFrames", g.MinWaitFrames)};
}

// If a member is a plain bool, an unset value in the record stores false; if it is an optional, an
// unset value leaves it without a value.
FieldList SortRuleFields(DepthSortRule& r) {
    return {Bind("Activated", r.Activated), Bind("Enabled", r.Enabled), Bind("HasFrontCompuesto", r.HasFrontCompuesto),
            Bind("Strict", r.Strict), Bind("ProcessAllItems", r.ProcessAllItems)};
}

// One field still makes a full record: it is decoded and checked before State is changed.
FieldList MinigameFields(Minigame& m) { return {Bind("State", m.State)}; }

// The option's own state only; the members of the block it belongs to are listed in BlockFields.
FieldList BlockOptionFields(BlockOption& o) {
    return {Bind("Used", o.Used), Bind("ReplyIndex", o.ReplyIndex)};
}

// A second list over the same engine, with no key that EngineFields also has. It holds no live
// count, so accepting it does not show that the save fits the room data; EngineFields does that.
// ReadFields judges one record at a time, so to leave the engine untouched on a failure, both
// records have to be read and accepted before StoreFields is called for either.
FieldList EngineExtraFields(Engine& e) {
    return {
        Bind("KeyedValueKeys", e.KeyedValueKeys), Bind("KeyedValues", e.KeyedValues),
        Bind("AllowedItems", e.AllowedItems),     Bind("Replies", e.Replies),
        Bind("CanceledDelay", e.CanceledDelay),   Bind("RestrictionTask", e.RestrictionTask),
        Bind("StartSceneName", e.StartSceneName), Bind("FinishGameLabel", e.FinishGameLabel),
        Bind("FinishGameScene", e.FinishGameScene), Bind("PrevVolume", e.PrevVolume),
    };
}

// Completes TaskFields with members that list does not carry, and the same rule holds: check both
// records before storing either, or a task can end up half restored.
FieldList TaskExtraFields(Task& t) {
    return {Bind("TweenFrames", t.TweenFrames), Bind("SoundStallFrames", t.SoundStallFrames),
            Bind("SilentSoundFrames", t.SilentSoundFrames), Bind("LastSoundPosition", t.LastSoundPosition),
            Bind("TextoXFiles", t.TextoXFiles), Bind("SayText", t.SayText)};
}

// nCollected is bound and not made with Count, because it is a value to restore. Count would
// demand that the record repeat the live number, and its set stores nothing.
FieldList ItemFamilyFields(ItemFamily& f) { return {Bind("nCollected", f.nCollected)}; }

}  // namespace save
