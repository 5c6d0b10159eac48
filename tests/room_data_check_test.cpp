// The room data check: silent over the game's 21 rooms, and naming the room,
// the flow and the task of every gap in a small broken room.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/room_data_check.h"
#include "flow_fixture.h"
#include "platform/library.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "support/new_game.h"

namespace {

// The chest's labels start its segments and "ends" lists the frames with an end marker. Abrir runs
// from 2 to its marker on 10. Pasa runs from 11 to 20 and meets Llega on 21 with no marker before
// it. Llega runs from 21 and arrives on 28, a marker. Mudo runs from 31 to the last frame, 40,
// without one. Moving a label or an end changes which tasks below are reported. Guia is a marker
// without a picture, while Mancha has a shape and so is drawn.
constexpr const char* kArt = R"({"symbols": [
  {"template": "prop", "name": "Cofre", "frames": 40, "labels": {"Abrir": 2, "Pasa": 11, "Llega": 21, "Posa": 28, "Mudo": 31},
   "ends": [10, 28]},
  {"template": "marker", "name": "Guia"},
  {"name": "Mancha", "shapes": [{"ellipse": [-5, -5, 10, 10], "fill": "#FFFF00"}]}
]})";

struct BrokenRoom : flow_test::FlowTest {
    // Sets up one item, COFRE, over the chest clip, and two guide clips that differ in whether
    // they draw anything. The tests of painted words reuse this room and load their own symbols on
    // top.
    BrokenRoom()
    {
        loadSymbols(kArt);
        place(sceneClip(), "Cofre", "mcCofre", 100, 200);
        place(sceneClip(), "Guia", "mcGuiaCofre", 150, 300);
        place(sceneClip(), "Mancha", "mcGuiaPintada", 250, 300);
        engine.AddItem("mcCofre", "COFRE", "W");
    }
    // Adds an ITEM task on COFRE below the flow's DUMMY task; the last argument of AddTask names
    // the parent. Item, label and wait mode are set on the task that AddTask returns.
    Task* item(Flow* f, const char* id, const char* sub, const char* label, const char* wait)
    {
        Task* t = f->AddTask(id, "ITEM", sub, "", "DUMMY");
        t->ItemName = "COFRE";
        t->FrameLabel = label;
        t->WaitMode = wait;
        return t;
    }
};

// The flow has 19 tasks and 14 expected problems. The lists are compared whole, so the test also
// fixes the order, which is that of the AddTask calls, and the silence about DUMMY, ABRE, LLEGA,
// QUIETO and CAMINA. A new task with a gap needs its line at the matching place in the list.
TEST_F(BrokenRoom, EveryGapIsReportedWithItsRoomFlowAndTask)
{
    Flow* f = flow("ABRIR");
    f->AddTask("DUMMY", "DUMMY", "", "", "START");
    item(f, "ABRE", "GOTOANDPLAY", "Abrir", "WAIT");  // whole: ends on its marker
    f->AddTask("RARA", "NO_EXISTE_EL_COMANDO", "", "", "DUMMY");
    f->AddTask("HUERFANA", "DUMMY", "", "", "NO_HAY");
    f->AddTask("DECIDE_VACIO", "DECIDE", "", "", "DUMMY");
    // One branch is enough to pass the check that DECIDE_VACIO fails, so this task is reported for
    // where its branch leads instead.
    f->AddTask("DECIDE_PERDIDO", "DECIDE", "", "", "DUMMY")->AddCondition("ELSE", "TAMPOCO_HAY");
    // The text given to AddTask counts as one language and AddMessage adds another, hence "2
    // languages, not 7" below.
    f->AddTask("COMENTA", "SAY", "0", "Hola", "DUMMY")->AddMessage("Hello");
    item(f, "MUDO", "GOTOANDPLAY", "Mudo", "WAIT");
    item(f, "PASA", "GOTOANDPLAY", "Pasa", "WAIT");    // plays on into Llega's frames
    item(f, "LLEGA", "GOTOANDPLAY", "Llega", "WAIT");  // lands on Posa's frame, its end marker
    // The same label as PASA, whose segment lacks an end marker, but with GOTOANDSTOP and NOWAIT
    // nothing waits for an end, so no problem is expected.
    item(f, "QUIETO", "GOTOANDSTOP", "Pasa", "NOWAIT");
    // A missing label is reported even where nothing is played or waited for.
    item(f, "SIN_LABEL", "GOTOANDSTOP", "NoHay", "NOWAIT");
    f->AddTask("SUENA", "SOUND", "SYNC", "", "DUMMY")->SoundName = "no_existe";
    f->AddTask("MUESTRA", "MOVIE", "VISIBLE", "true", "DUMMY")->MovieName = "mcNoHay";
    // The item itself exists; the gap is the flow named in FriendToLunch, and the expected line
    // names both.
    Task* delay = f->AddTask("DEMORA", "DELAY", "", "0", "DUMMY");
    delay->ItemName = "DELAY_CUARTO_PRUEBA";
    delay->FriendToLunch = "NO_EXISTE";
    // The scene is found, but the path in MovieName leads to no clip in it, so the report is about
    // the entry point and not the scene.
    f->AddTask("VA", "SCENE", "CHANGE", "CUARTO_PRUEBA", "DUMMY")->MovieName = "mcNoHay.mcTarget";
    f->AddTask("CAMINA", "WALK", "MOVIE", "", "DUMMY")->MovieName = "mcGuiaCofre";  // a marker: drawn in no way
    f->AddTask("CAMINA_2", "WALK", "MOVIE", "", "DUMMY")->MovieName = "mcGuiaPintada";
    // A MOVE names its guide in TargetMovieName where a WALK uses MovieName. Both must give the
    // same complaint when the guide has a picture.
    Task* move = f->AddTask("MUEVE", "MOVE", "ITEM", "", "DUMMY");
    move->ItemName = "COFRE";
    move->TargetMovieName = "mcGuiaPintada";

    // Built before the check, because the tasks refer to COFRE and DELAY_CUARTO_PRUEBA by id.
    engine.BuildItemIndex();
    const std::vector<std::string> problems = CheckRoomData(engine);
    const std::string at = "ROOM DATA CUARTO_PRUEBA, flow ABRIR of DELAY_CUARTO_PRUEBA, task ";
    const std::vector<std::string> expected = {
        at + "RARA: unknown command NO_EXISTE_EL_COMANDO",
        at + "HUERFANA: the parent NO_HAY is no task of the flow",
        at + "DECIDE_VACIO: a DECIDE without branches",
        at + "DECIDE_PERDIDO: the branch target TAMPOCO_HAY is no task of the flow",
        at + "COMENTA: a text in 2 languages, not 7",
        at + "MUDO: COFRE plays Mudo with WAIT but its segment has no end marker",
        at + "PASA: COFRE plays Pasa with WAIT but its segment runs into Llega before an end marker",
        at + "SIN_LABEL: COFRE has no label NoHay",
        at + "SUENA: the sound no_existe is not in the sound manifest",
        at + "MUESTRA: no clip mcNoHay",
        at + "DEMORA: the item DELAY_CUARTO_PRUEBA has no flow NO_EXISTE",
        at + "VA: the scene CUARTO_PRUEBA has no entry point mcNoHay.mcTarget",
        at + "CAMINA_2: the guide mcGuiaPintada is drawn: a guide draws nothing",
        at + "MUEVE: the guide mcGuiaPintada is drawn: a guide draws nothing",
    };
    EXPECT_EQ(problems, expected);
}

// Words painted by the art: each needs its seven languages, a frame per
// language, or the screens' code behind it; ids show only in the overlay and
// a text without letters needs no language.
TEST_F(BrokenRoom, EveryPaintedWordHasItsSevenLanguages)
{
    // Of Cartel's five fields only txtSolo is a gap. txtSiete has its own text plus six
    // translations, which makes seven; txtId is marked debug, 00:15 has no letters and txtVacio
    // has no text. CartelPorIdioma passes with one untranslated caption because its seven frames
    // carry the seven language labels.
    loadSymbols(R"({"symbols": [
      {"name": "Cartel", "children": [
        {"name": "txtSolo", "text": {"text": "Puerta"}},
        {"name": "txtSiete", "text": {"text": "Puerta", "translations": ["Door", "Porta", "Porte", "Tür", "Porta", "Дверь"]}},
        {"name": "txtId", "text": {"text": "mcPuerta_Graph", "debug": true}},
        {"name": "txtHora", "text": {"text": "00:15"}},
        {"name": "txtVacio", "text": {"text": ""}}
      ]},
      {"name": "CartelPorIdioma", "frames": 7, "autoPlay": false,
       "labels": {"Spanish": 1, "English": 2, "Portugues": 3, "Frances": 4, "Aleman": 5, "Italiano": 6, "Ruso": 7},
       "children": [{"name": "txtCaption", "text": {"text": "Salida"}}]}
    ]})");
    place(sceneClip(), "Cartel", "mcCartel");
    place(sceneClip(), "CartelPorIdioma", "mcSalida");
    platform::Clip* setup = bare(root.get(), "mcSetupGame");  // the root's own, put by the screens' code
    setup->addChild(platform::Clip::createTextField("txtCaption", [] { platform::TextFieldDef d; d.text = "Menú"; return d; }(), &stage.runtime()));
    // Also put directly on the root, but under a name that no screen's code answers for, so its
    // field is a gap. The clip lies outside the scene's clip, and the report therefore says "root"
    // where a room's name would stand.
    platform::Clip* stray = bare(root.get(), "mcCartelSuelto");
    stray->addChild(platform::Clip::createTextField("txtTexto", [] { platform::TextFieldDef d; d.text = "Cerrar"; return d; }(), &stage.runtime()));

    // Keeps just the lines about painted words, so that other findings in this room cannot disturb
    // the comparison.
    std::vector<std::string> painted;
    for (const std::string& p : CheckRoomData(engine))
        if (p.find("painted") != std::string::npos) painted.push_back(p);
    const std::vector<std::string> expected = {
        "ROOM DATA CUARTO_PRUEBA: the painted text mcCuartoPrueba.mcCartel.txtSolo \"Puerta\" has no source in the "
        "seven languages",
        "ROOM DATA root: the painted text mcCartelSuelto.txtTexto \"Cerrar\" has no source in the seven languages",
    };
    EXPECT_EQ(painted, expected);
}

// A field that exists only on some frames of its clip is checked too, as is
// one inside a child placed only then: a figure standing still on frame 1
// paints words from frame 28 on.
TEST_F(BrokenRoom, EveryFrameOfAClipHasItsWordsChecked)
{
    // On frame 1 the figure holds txtAhora alone, which passes with six translations beside its
    // text. Of what appears later, txtCuenta has no letters and txtId is marked debug. Three gaps
    // remain: txtLuego from frame 28, and txtName in both placements of Agarrado, frames 28 to 56
    // and 57 to 60.
    loadSymbols(R"({"symbols": [
      {"name": "Agarrado", "children": [
        {"name": "txtName", "text": {"text": "Pexo"}},
        {"name": "txtId", "text": {"text": "Pexo", "debug": true}}
      ]},
      {"name": "Figura", "frames": 60, "autoPlay": false, "children": [
        {"name": "txtAhora", "frames": [1, 27], "text": {"text": "Quieto", "translations": ["Still", "Parado", "Immobile", "Still", "Fermo", "Стоит"]}},
        {"name": "txtLuego", "frames": [28, 56], "text": {"text": "Suelta"}},
        {"name": "txtCuenta", "frames": [28, 56], "text": {"text": "3"}},
        {"name": "mcAgarrado", "symbol": "Agarrado", "frames": [28, 56]},
        {"name": "mcOtro", "symbol": "Agarrado", "frames": [57, 60]}
      ]}
    ]})");
    place(sceneClip(), "Figura", "mcFigura");

    std::vector<std::string> painted;
    for (const std::string& p : CheckRoomData(engine))
        if (p.find("painted") != std::string::npos) painted.push_back(p);
    const std::string at = "ROOM DATA CUARTO_PRUEBA: the painted text mcCuartoPrueba.mcFigura.";
    // The last two lines share symbol and words and differ in their path: a gap is reported for
    // each place where the field stands, not once per symbol.
    const std::vector<std::string> expected = {
        at + "txtLuego \"Suelta\" has no source in the seven languages",
        at + "mcAgarrado.txtName \"Pexo\" has no source in the seven languages",
        at + "mcOtro.txtName \"Pexo\" has no source in the seven languages",
    };
    EXPECT_EQ(painted, expected);
}

// A small room with gaps, built and checked by the loader's own steps: a
// DECIDE without branches, a sound the manifest lacks, a segment played with
// WAIT that has no end marker and (playing on) a command nobody knows; one
// task waits for all but the DECIDE (which cannot be a parent).
class GappyRoomLoaded : public scene_test::SceneTest {
protected:
    // The error switch, the builder, the scene table and the start scene must be in place before
    // the first loading step. The loop ends when the step passes 13 or the game is over; the limit
    // of 40 keeps a stuck load from hanging the test.
    void load(bool stopOnErrors, bool withUnknownCommand)
    {
        engine.StopOnRoomDataErrors = stopOnErrors;
        loadSymbols(kArt);
        Clip* scene = bare(root.get(), "mcCuartoMalo");
        place(scene, "Cofre", "mcCofre", 100, 200);
        // Registered under the name derived from the scene id, QV_CuartoMaloTasks. The flag is
        // captured by value because the builder runs later, from the loading steps.
        rooms.add(platform::roomBuilderName("CUARTO_MALO"), [withUnknownCommand](platform::BuildContext& context) {
            Engine& e = context.engine;
            e.curScene = e.FindScene("CUARTO_MALO");
            Flow* start = e.AddItem(nullptr, "STARTUP", "S")->AddFriend("STARTUP");
            e.AddItem(nullptr, "DELAY_CUARTO_MALO", "D");
            e.AddItem(nullptr, "InventoryCuartoMalo", "I");
            e.AddItem(nullptr, "MouseCuartoMalo", "M");
            e.AddItem("mcCofre", "COFRE", "W");
            start->AddTask("DUMMY", "DUMMY", "", "", "START");
            start->AddTask("ELIGE", "DECIDE", "", "", "DUMMY");
            start->AddTask("SUENA", "SOUND", "SYNC", "no_existe", "DUMMY");
            Task* mute = start->AddTask("MUDO", "ITEM", "GOTOANDPLAY", "", "DUMMY");
            mute->ItemName = "COFRE";
            mute->FrameLabel = "Mudo";
            mute->WaitMode = "WAIT";
            // SIGUE has SUENA as its first parent and gains MUDO and, if present, RARA. Its action
            // SIGUIO therefore shows that those tasks finished in spite of their gaps.
            Task* after = start->AddTask("SIGUE", "ACTION", "ADD", "SIGUIO", "SUENA");
            after->AddParent("MUDO");
            if (withUnknownCommand) {
                start->AddTask("RARA", "NO_EXISTE_EL_COMANDO", "", "", "DUMMY");
                after->AddParent("RARA");
            }
        });
        engine.SceneTable = [this](Engine& e) { e.AddScene("CUARTO_MALO", root->child("mcCuartoMalo"), {}); };
        engine.StartSceneName = "CUARTO_MALO";
        for (int frame = 0; frame < 40 && engine.LoadingStep <= 13 && !engine.GameOver; ++frame)
            engine.ProcessLoadingStep();
    }
    std::string at(const char* task) const
    {
        return std::string("ROOM DATA CUARTO_MALO, flow STARTUP of STARTUP, task ") + task + ": ";
    }
};

// Without RARA the room has three problems. The stop reason gives the count and quotes only the
// first, so the other two are looked for in the log. The load stays on step 12 instead of passing
// 13.
TEST_F(GappyRoomLoaded, WhereRoomDataErrorsStopTheGameTheLoadEndsWithTheFirstProblem)
{
    load(true, false);
    EXPECT_TRUE(engine.GameOver);
    EXPECT_EQ(engine.LoadingStep, 12);
    EXPECT_EQ(engine.StopReason, "FATAL ERROR: the rooms' data have 3 problems; the first: " + at("ELIGE") +
                                     "a DECIDE without branches");
    EXPECT_EQ(loggedCount(at("SUENA") + "the sound no_existe is not in the sound manifest"), 1);
    EXPECT_EQ(loggedCount(at("MUDO") + "COFRE plays Mudo with WAIT but its segment has no end marker"), 1);
}

TEST_F(GappyRoomLoaded, PlayingOnEachProblemIsLoggedOnceAndItsTaskFinishesWhenItRuns)
{
    load(false, true);
    ASSERT_FALSE(engine.GameOver) << engine.StopReason;
    ASSERT_GT(engine.LoadingStep, 13);
    const std::vector<std::string> problems = {
        at("ELIGE") + "a DECIDE without branches",
        at("SUENA") + "the sound no_existe is not in the sound manifest",
        at("MUDO") + "COFRE plays Mudo with WAIT but its segment has no end marker",
        at("RARA") + "unknown command NO_EXISTE_EL_COMANDO",
    };
    // Counted before the flow runs, since the lines logged during the run quote the same problem
    // texts again.
    for (const std::string& problem : problems) EXPECT_EQ(loggedCount(problem), 1) << problem;

    engine.curScene = engine.FindScene("CUARTO_MALO");
    objItem* startup = nullptr;
    for (objItem* item : engine.curScene->Items)
        if (item->ID == "STARTUP") startup = item;
    ASSERT_NE(startup, nullptr);
    engine.InitTasks(startup->FindFriend("STARTUP"), nullptr, startup);
    // Each pass stands for one frame, with NewVersion raised before the flows are processed. The
    // loop stops once no flow is current, or after ten passes if the flow hangs, which the check
    // on curFlowFriend then shows.
    for (int frame = 0; frame < 10 && engine.curFlowFriend; ++frame) {
        ++engine.NewVersion;
        engine.ProcessFlows();
    }
    EXPECT_FALSE(engine.GameOver) << engine.StopReason;
    EXPECT_TRUE(engine.HasAction("SIGUIO"));  // every gap let its flow go on
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_TRUE(logged("ERROR: la tarea ELIGE termina sin ejecutarse: " + problems[0]));
    EXPECT_TRUE(logged("ERROR: la tarea SUENA termina sin ejecutarse: " + problems[1]));
    // MUDO's line differs from the others: the segment exists and is played, and only the wait for
    // its end is given up.
    EXPECT_TRUE(logged("ERROR: la tarea MUDO no espera el fin de su segmento"));
    // The segment itself was played from its label.
    const Clip* played = startup->FindFriend("STARTUP")->FindTask("MUDO")->mcTarget;
    ASSERT_NE(played, nullptr);
    // Mudo starts on frame 31 of 40. Were the label missing, 999 would stand in for it, a frame
    // the clip cannot reach, and the check would fail.
    EXPECT_GE(played->currentFrame(), played->frameOfLabel("Mudo").value_or(999));
    EXPECT_TRUE(logged("ERROR: la tarea RARA termina sin ejecutarse: " + problems[3]));
}

// The game's rooms as the loader builds them: nothing to report.
TEST(GameRoomData, TheTwentyOneRoomsAreWhole)
{
    NewGame play;
    ASSERT_TRUE(play.inPlay());
    // Without the count, a game that loaded no rooms would also have nothing to report and the
    // test would pass.
    ASSERT_EQ(play.engine().nScenes(), 21);
    const std::vector<std::string> problems = CheckRoomData(play.engine());
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace
