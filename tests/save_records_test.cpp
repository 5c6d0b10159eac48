// The saved records line by line: fields that play fills are written with
// their values (never unset), come back in a new run as they were, and a
// record whose counts or fixed lists do not fit the game is refused. The
// scene snapshot's own form: its count, the clips that carry no state, the
// scene's graph by its signature, and what a load that does not fit logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "support/room_sandbox_run.h"
#include "engine/engine.h"
#include "platform/memory_storage.h"
#include "platform/stage.h"
#include "save/clip_snapshots.h"
#include "save/records.h"
#include "save/save_files.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/voice.h"

namespace {

using platform::Clip;

std::vector<std::string> lines(const std::string& record) {
    std::vector<std::string> out;
    for (size_t at = 0, end; (end = record.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(record.substr(at, end - at));
    return out;
}

// The records of the objects the table looks at, in one run.
struct Records {
    std::string engine, item, scene, flow, task;
};

struct Objects {
    objItem* item = nullptr;
    Escena* scene = nullptr;
    Flow* flow = nullptr;
    Task* task = nullptr;
};

// The chest, the workshop, the running flow and its first task.
Objects objectsOf(Engine& e, int flowIndex) {
    Objects o{e.FindItem("COFRE"), e.FindScene("CUARTO_TALLER"), nullptr, nullptr};
    if (flowIndex >= 1 && flowIndex <= e.Friends.count()) o.flow = e.Friends[flowIndex];
    if (o.flow && !o.flow->Tasks.empty()) o.task = o.flow->Tasks.front().get();
    return o;
}

Records recordsOf(Engine& e, const Objects& o) {
    const save::SaveSerializer codec = save::SaveSerializer::ForEngine(e);
    return {save::WriteFields(codec, save::EngineFields(e)), save::WriteFields(codec, save::ItemFields(*o.item)),
            save::WriteFields(codec, save::SceneFields(*o.scene)), save::WriteFields(codec, save::FlowFields(*o.flow)),
            save::WriteFields(codec, save::TaskFields(*o.task))};
}

// A run that reaches the chest's flow with its balloon on screen, every
// field of the table given a value play could give it.
void reachAndFill(sandbox_run::ProgramRun& r) {
    Engine& e = r.engine();
    r.fromTitle();
    r.idle();
    r.tapItem("COFRE");
    for (int k = 0; k < 300 && !e.PanelTask; ++k) r.frames(1);
    ASSERT_NE(e.curFlowFriend, nullptr);
    e.DynamicVars.add("PRUEBA");
    e.DynamicVarsValue.add("7");
    const Objects o = objectsOf(e, e.curFlowFriend->Index);
    ASSERT_TRUE(o.item && o.scene && o.task);
    o.scene->mcBlockWalk = o.item->mc;
    o.item->curGraphFrame = "2";
    Task& t = *o.task;
    t.Scene = o.scene;
    t.AsyncItem = o.item;
    t.mcMenuInv = e.RootChild("mcMenuInv");
    t.mcMenuScene = e.RootChild("mcMenuScene");
    ASSERT_TRUE(t.mcMenuInv && t.mcMenuScene);
    t.DeltaXScale = 0.125;
    t.DeltaYScale = -0.25;
    t.TargetXScale = 3;
    t.TargetYScale = 3.5;
    t.TargetWidth = 2400;
    t.TargetHeight = 1440;
    t.DeltaWidth = 53.5;
    t.DeltaHeight = 32.25;
    t.CurZoomFrame = 12;
}

class SaveRecordsTest : public ::testing::Test {
protected:
    platform::MemoryStorage storage;
    std::unique_ptr<sandbox_run::ProgramRun> run;

    // A run of the room sandbox in play; with `filled`, at the chest's balloon
    // with the table's fields given values.
    void play(bool filled) {
        run = std::make_unique<sandbox_run::ProgramRun>(storage);
        ASSERT_TRUE(run->errors.empty());
        if (filled) reachAndFill(*run);
        else run->fromTitle();
    }
};

// Each line: written with the kind letter its field carries (a menu clip,
// named like its key, as "DESIGN"), and read back in a new run the same (the
// menu clips unset).
TEST_F(SaveRecordsTest, EveryFieldPlayFillsIsWrittenAndComesBackInANewRun) {
    struct Line {
        std::string Records::*record;
        const char* name;
        int line;
        const char* key;
        const char* kind;  // the start of the written line
        bool readsBackUnset = false;
    };
    const Line table[] = {
        {&Records::engine, "Engine", 46, "nDynamicVars", "N%"},
        {&Records::engine, "Engine", 53, "nFreeFlows", "N%"},
        {&Records::engine, "Engine", 69, "nActions", "N%"},
        {&Records::engine, "Engine", 139, "nWalkingMovieCharacters", "N%"},
        {&Records::item, "Item", 5, "nMessages", "N%"},
        {&Records::item, "Item", 15, "curGraphFrame", "N%"},  // a frame number, not a label
        {&Records::item, "Item", 17, "Scene", "E%"},
        {&Records::item, "Item", 32, "nFrontBlocks", "N%"},
        {&Records::scene, "Scene", 5, "mcBlockWalk", "M%"},
        {&Records::scene, "Scene", 6, "nEventTasks", "N%"},
        {&Records::scene, "Scene", 15, "nCols", "N%"},
        {&Records::scene, "Scene", 16, "nRows", "N%"},
        {&Records::flow, "Flow", 3, "Tasks", "A%"},
        {&Records::flow, "Flow", 6, "nMessages", "N%"},
        {&Records::task, "Task", 10, "mcMenuInv", "DESIGN", true},
        {&Records::task, "Task", 11, "mcMenuScene", "DESIGN", true},
        {&Records::task, "Task", 22, "AsyncItem", "I%"},
        {&Records::task, "Task", 26, "Scene", "E%"},
        {&Records::task, "Task", 56, "DeltaXScale", "N%"},
        {&Records::task, "Task", 57, "DeltaYScale", "N%"},
        {&Records::task, "Task", 58, "TargetXScale", "N%"},
        {&Records::task, "Task", 59, "TargetYScale", "N%"},
        {&Records::task, "Task", 60, "TargetWidth", "N%"},
        {&Records::task, "Task", 61, "TargetHeight", "N%"},
        {&Records::task, "Task", 62, "DeltaWidth", "N%"},
        {&Records::task, "Task", 63, "DeltaHeight", "N%"},
        {&Records::task, "Task", 65, "CurZoomFrame", "N%"},
    };
    Records written;
    int flowIndex = 0;
    {
        sandbox_run::ProgramRun first(storage);
        ASSERT_TRUE(first.errors.empty());
        reachAndFill(first);
        if (HasFatalFailure()) return;
        flowIndex = first.engine().curFlowFriend->Index;
        first.pause();
        written = recordsOf(first.engine(), objectsOf(first.engine(), flowIndex));
        ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
        // The version file names this game's version.
        EXPECT_EQ(save::ReadGameVersion(save::EngineFiles(first.engine()), first.engine().GameFolder).SavedGameVersion,
                  "5");
    }
    sandbox_run::ProgramRun second(storage);
    second.fromTitle(Engine::StatePaused);
    ASSERT_TRUE(second.engine().LoadFailure.empty()) << second.engine().LoadFailure;
    const Objects loaded = objectsOf(second.engine(), flowIndex);
    ASSERT_TRUE(loaded.flow && loaded.task);
    const Records read = recordsOf(second.engine(), loaded);
    for (const Line& l : table) {
        SCOPED_TRACE(std::string(l.name) + " line " + std::to_string(l.line) + " " + l.key);
        const std::vector<std::string> before = lines(written.*l.record), after = lines(read.*l.record);
        ASSERT_GE(before.size(), size_t(l.line));
        ASSERT_GE(after.size(), size_t(l.line));
        const std::string& w = before[size_t(l.line - 1)];
        EXPECT_EQ(w.rfind(l.kind, 0), 0u) << w;
        EXPECT_NE(w, "U%");
        EXPECT_EQ(after[size_t(l.line - 1)], l.readsBackUnset ? std::string("U%") : w);
    }
    // The counts count what was there.
    EXPECT_EQ(lines(written.engine)[45], "N%" + std::to_string(second.engine().nDynamicVars()));
    EXPECT_EQ(lines(written.task)[64], "N%12");
}

// A record whose count no longer counts its list, whose flow names other
// tasks, or taken over a walk grid of another size does not fit: it is
// refused before anything is stored.
TEST_F(SaveRecordsTest, ARecordWhoseCountsOrFixedListsDoNotFitIsRefused) {
    ASSERT_NO_FATAL_FAILURE(play(true));
    Engine& e = run->engine();
    const Objects o = objectsOf(e, e.curFlowFriend->Index);
    const Records records = recordsOf(e, o);
    const save::SaveSerializer codec = save::SaveSerializer::ForEngine(e);
    struct Case {
        std::string Records::*record;
        std::function<save::FieldList()> fields;
        int line;
        std::string replacement;
        const char* failure;
    };
    Task* other = e.Tasks[e.nTasks()];
    const Case cases[] = {
        {&Records::engine, [&] { return save::EngineFields(e); }, 46, "N%99", "nDynamicVars"},
        {&Records::engine, [&] { return save::EngineFields(e); }, 69, "N%0", "nActions"},
        {&Records::item, [&] { return save::ItemFields(*o.item); }, 5, "N%1", "nMessages"},
        {&Records::scene, [&] { return save::SceneFields(*o.scene); }, 6, "N%3", "nEventTasks"},
        {&Records::scene, [&] { return save::SceneFields(*o.scene); }, 15, "N%1", "nCols"},
        {&Records::flow, [&] { return save::FlowFields(*o.flow); }, 3,
         codec.EncodeValue(save::SaveList{save::SaveValue(other)}, "Tasks"), "Tasks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        std::vector<std::string> ls = lines(records.*c.record);
        ls[size_t(c.line - 1)] = c.replacement;
        std::string text;
        for (const std::string& l : ls) text += l + "\r\n";
        const save::ReadRecord r = save::ReadFields(codec, text, c.fields());
        EXPECT_NE(r.failure.find(c.failure), std::string::npos) << r.failure;
        // The record as written fits.
        EXPECT_TRUE(save::ReadFields(codec, records.*c.record, c.fields()).ok());
    }
}

// Every saved number the game paces, counts, sizes or indexes with is finite,
// whole where the game keeps a whole number, and within its range: a record
// holding anything else is refused before anything is stored. A number the
// game holds that its own reader would refuse is written unset, so a save is
// never one that its next load sets aside.
TEST_F(SaveRecordsTest, ASavedNumberThatIsNotFiniteOrOutOfItsRangeIsRefused) {
    ASSERT_NO_FATAL_FAILURE(play(false));
    Engine& e = run->engine();
    const save::SaveSerializer codec = save::SaveSerializer::ForEngine(e);
    const auto engineFields = [&] { return save::EngineFields(e); };
    const auto inventoryFields = [&] { return save::InventoryFields(e.Inventory); };
    struct Case {
        std::function<save::FieldList()> fields;
        int line;
        const char* replacement;
        const char* failure;
    };
    const Case cases[] = {
        {engineFields, 2, "N%1e999", "campo GameFrameRate (línea 2): número no finito"},
        {engineFields, 2, "N%,25", "campo GameFrameRate (línea 2): número no finito"},
        {engineFields, 2, "N%NaN", "campo GameFrameRate (línea 2): número no finito"},
        {engineFields, 2, "N%-Infinity", "campo GameFrameRate (línea 2): número no finito"},
        {engineFields, 2, "N%-1", "campo GameFrameRate (línea 2): fuera de 0.01..1000"},
        {engineFields, 2, "N%0", "campo GameFrameRate (línea 2): fuera de 0.01..1000"},
        {engineFields, 2, "N%1001", "campo GameFrameRate (línea 2): fuera de 0.01..1000"},
        {engineFields, 3, "N%-1", "campo SecondsAutoSave (línea 3): fuera de 1..86400"},
        {engineFields, 21, "N%2147483647", "campo NewVersion (línea 21): número fuera de rango"},
        {engineFields, 21, "N%1e10", "campo NewVersion (línea 21): número fuera de rango"},
        {engineFields, 21, "N%2.5", "campo NewVersion (línea 21): número no entero"},
        {engineFields, 44, "N%1e300", "campo MouseX (línea 44): número fuera de rango"},
        {engineFields, 46, "N%-1", "campo nDynamicVars (línea 46): cuenta -1 pero DynamicVars tiene 0"},
        {inventoryFields, 10, "N%99999", "campo BoxDragged (línea 10): fuera de -1..25"},
        {inventoryFields, 15, "N%-1", "campo nItems (línea 15): cuenta -1 pero Items tiene 0"},
        {inventoryFields, 16, "N%1000000", "campo nBoxes (línea 16): fuera de 0..26"},
        // An unset value in a ranged field would read as 0, outside most ranges.
        {engineFields, 2, "U%", "campo GameFrameRate (línea 2): sin valor"},
        {engineFields, 3, "U%", "campo SecondsAutoSave (línea 3): sin valor"},
        {engineFields, 4, "U%", "campo AutoSaveToleranciaSeconds (línea 4): sin valor"},
        {inventoryFields, 1, "U%", "campo nBoxesVisible (línea 1): sin valor"},
        {inventoryFields, 10, "U%", "campo BoxDragged (línea 10): sin valor"},
        {inventoryFields, 16, "U%", "campo nBoxes (línea 16): sin valor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.replacement) + " on line " + std::to_string(c.line));
        const std::string written = save::WriteFields(codec, c.fields());
        std::vector<std::string> ls = lines(written);
        ls[size_t(c.line - 1)] = c.replacement;
        std::string text;
        for (const std::string& l : ls) text += l + "\r\n";
        EXPECT_EQ(save::ReadFields(codec, text, c.fields()).failure, c.failure);
        EXPECT_TRUE(save::ReadFields(codec, written, c.fields()).ok());
    }

    // Held values the reader would refuse are never written: a frame rate
    // out of range is written as the rate play starts at, a box index out of
    // range as none, any other number that is not finite as unset (which
    // reads back as 0).
    e.GameFrameRate = std::numeric_limits<double>::infinity();
    e.MouseX = std::numeric_limits<double>::quiet_NaN();
    e.Inventory.BoxDragged = 500;
    const std::string engineRecord = save::WriteFields(codec, engineFields());
    EXPECT_EQ(lines(engineRecord)[1], "N%25");
    EXPECT_EQ(lines(engineRecord)[43], "U%");
    const save::ReadRecord engineRead = save::ReadFields(codec, engineRecord, engineFields());
    ASSERT_TRUE(engineRead.ok()) << engineRead.failure;
    save::StoreFields(engineFields(), engineRead.values);
    EXPECT_EQ(e.GameFrameRate, 25);
    EXPECT_EQ(e.MouseX, 0);
    const std::string inventoryRecord = save::WriteFields(codec, inventoryFields());
    EXPECT_EQ(lines(inventoryRecord)[9], "N%-1");
    EXPECT_TRUE(save::ReadFields(codec, inventoryRecord, inventoryFields()).ok());
}

// The scene's snapshot: its three-digit count runs into the first line;
// buttons and editor-named clips get no state part; a graph standing directly
// in the scene goes by its signature. A scene that gained a clip since is
// refused with the counts logged; a nested clip gone from its place is
// logged and skipped.
TEST_F(SaveRecordsTest, TheSceneSnapshotKeepsItsFormAndTellsWhatDoesNotFit) {
    ASSERT_NO_FATAL_FAILURE(play(false));
    Engine& e = run->engine();
    Escena& scene = *e.FindScene("CUARTO_TALLER");
    Clip& movie = *scene.Movie;
    auto add = [&](Clip& parent, const char* name, double x) {
        Clip* c = parent.addChild(Clip::create(name, &run->stage.runtime()));
        c->x = x;
        return c;
    };
    Clip* holder = add(movie, "mcHolder", 11);
    add(*holder, "btnInside", 12);
    add(*holder, "instance7", 13);
    add(*holder, "mcInside", 14);
    add(movie, "mcGraph", 15);
    const int children = movie.numChildren();
    const std::string text = save::WriteSceneSnapshot(scene);
    char count[8];
    std::snprintf(count, sizeof count, "%03d", children);
    EXPECT_EQ(text.substr(0, 5), std::string(count) + "0%");  // the top-most child's depth follows at once
    const std::vector<std::string> rows = lines(text.substr(3));
    auto rowOf = [&rows](const std::string& start) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) { return r.rfind(start, 0) == 0; });
        return it == rows.end() ? std::string() : *it;
    };
    EXPECT_EQ(rowOf("1%btnInside%"), "1%btnInside%0%M");
    EXPECT_EQ(rowOf("1%instance7%"), "1%instance7%1%M");
    EXPECT_EQ(rowOf("1%mcInside%"), "1%mcInside%2%M%1$1$1");
    EXPECT_EQ(rowOf("0%mcGraph%"), "");
    EXPECT_NE(rowOf("0%1°15°0%"), "");  // its signature: frames, x and y

    // Read back over the scene as it is, the snapshot fits.
    save::SceneSnapshot fits;
    EXPECT_EQ(save::CheckSceneSnapshot(scene, text, fits), "");
    std::vector<std::string> log;
    holder->removeChild(holder->childAt(0));  // the clips above move down: none stands at index 2
    save::ApplySceneSnapshot(fits, [&log](const std::string& l) { log.push_back(l); });
    EXPECT_NE(std::find(log.begin(), log.end(), "ChilNotFound=true"), log.end());

    add(movie, "mcNew", 16);
    save::SceneSnapshot refused;
    const std::string failure = save::CheckSceneSnapshot(scene, text, refused);
    EXPECT_EQ(failure, "La cantidad grabada de Movies de la escena :CUARTO_TALLER no coincide con la cantidad de "
                       "Movies de la escena en el juego actual" + std::string(46, '!'));
    EXPECT_EQ(refused.notes, (std::vector<std::string>{"Cantidad grabado movies=" + std::to_string(children),
                                                       "Cantidad actual numChildren=" + std::to_string(children + 1)}));
}

// Every line of every record carries its field's kind letter, or "U%" while
// the field is unset ("DESIGN" for a clip named like its key; an item's
// graph frame is a label or a number); what the game never sets is unset.
TEST_F(SaveRecordsTest, EveryRecordLineCarriesItsFieldsKind) {
    ASSERT_NO_FATAL_FAILURE(play(true));
    run->pause();
    Engine& e = run->engine();
    const save::SaveSerializer codec = save::SaveSerializer::ForEngine(e);
    struct Kinds {
        const char* name;
        const char* kinds;  // one letter per line
        std::vector<save::FieldList> records;
    };
    std::vector<Kinds> all = {
        {"Engine",
         "ANNNSBBSSBSSBSSBBBBNNNNNBNSBBNNBNNNNBNNNNNSNNNBNNBNNNNNNNNBSSBBBBSBSNNNNBBBBBBEEETTFFTTTTTTTTFETMMMAAAANNNNBBN"
         "NNNSBSNBBNNNNBSSNBBBSSBBBSSON",
         {save::EngineFields(e)}},
        {"Inventario", "NNBBBMBBBNIIINNNBIFIBA", {save::InventoryFields(e.Inventory)}},
        {"Item", "ABNANVBBBBBBBBSNEBBSBSLNNNNNNNSNASISSBSBSBBBBSBBSBOBBBBBBBBNNNNNNSNNBBBBBNS", {}},
        {"Scene", "BNBSMNANNNNBIMNNSSNB", {}},
        {"Character", "SEBTNSSNNNNAAIMBBBSSSSBSSBSSB", {}},
        {"Flow", "ITAMINAANNBBNN", {}},
        {"Task", "BBBBMNSNNMMMBNMSBSNSIISSSENBNBMNNNNNNNNMSNNNNSNNISSSSMNNNNNNNNNNNNS", {}},
        {"BlockAdmin", "NBBBMKNNNSSNK", {}},
        {"Block", "NBNNNBSNNBV", {}},
        {"Voice", "BBTNMMMMMBSSSSSNBSDBNNNNBGGGGBSN", {}},
    };
    for (objItem* i : e.Items) all[2].records.push_back(save::ItemFields(*i));
    for (Escena* s : e.Scenes) all[3].records.push_back(save::SceneFields(*s));
    for (MovieCharacterRecord* c : e.MovieCharacters) all[4].records.push_back(save::MovieCharacterFields(*c));
    for (Flow* f : e.Friends) all[5].records.push_back(save::FlowFields(*f));
    for (Task* t : e.Tasks) all[6].records.push_back(save::TaskFields(*t));
    if (e.DialogManager) {
        all[7].records.push_back(save::BlockAdminFields(*e.DialogManager));
        for (Block* b : e.DialogManager->Blocks) all[8].records.push_back(save::BlockFields(*b));
    }
    for (VoiceAnimator* v : e.Voices) all[9].records.push_back(save::VoiceFields(*v));
    // What this game never sets stays unset.
    const std::map<std::string_view, std::vector<size_t>> neverSet = {
        {"Engine", {83}}, {"Scene", {18}}, {"Task", {25, 67}}};
    for (const Kinds& k : all) {
        const auto unset = neverSet.find(k.name);
        for (const save::FieldList& fields : k.records) {
            const std::vector<std::string> written = lines(save::WriteFields(codec, fields));
            ASSERT_EQ(written.size(), std::strlen(k.kinds)) << k.name;
            for (size_t n = 0; n < written.size(); ++n) {
                const std::string& w = written[n];
                const char kind = k.kinds[n];
                const bool graphFrame = std::string_view(k.name) == "Item" && n + 1 == 15 && w.rfind("N%", 0) == 0;
                if (unset != neverSet.end() &&
                    std::find(unset->second.begin(), unset->second.end(), n + 1) != unset->second.end()) {
                    EXPECT_EQ(w, "U%") << k.name << " line " << n + 1;
                }
                if (w == "U%" || w == "DESIGN" || graphFrame) continue;
                EXPECT_EQ(w.substr(0, 2), std::string(1, kind) + "%")
                    << k.name << " line " << n + 1 << " " << fields[n].key << ": " << w;
            }
        }
    }
}

// A restored balloon lays its text out as it was shown: an outlined caption
// on one line that grows to its text, a balloon's text wrapped.
TEST_F(SaveRecordsTest, ARestoredBalloonTakesTheLayoutOfItsOutlineMode) {
    ASSERT_NO_FATAL_FAILURE(play(false));
    Engine& e = run->engine();
    for (const bool outline : {true, false}) {
        SCOPED_TRACE(outline ? "outline" : "balloon");
        e.mcPopUp = {};
        e.mcPopUp.visible = true;
        e.mcPopUp.texto = "Un cofre";
        e.mcPopUp.width = 120;
        e.mcPopUp.height = 30;
        e.mcPopUp.shadow = outline;
        e.RestorePopups();
        Clip* field = run->stage.find("mcPopUp.txtPopUp");
        ASSERT_TRUE(field && field->textField());
        EXPECT_EQ(field->textField()->def.wordWrap, !outline);
        EXPECT_EQ(field->textField()->def.multiline, !outline);
        EXPECT_EQ(field->text(), "Un cofre");
        EXPECT_TRUE(run->stage.find("mcPopUp")->visible);
    }
}

}  // namespace
