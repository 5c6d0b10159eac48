// The frame scripts of the character and prop symbols: the art library
// carries every symbol of the two script tables with steps on exactly the
// listed frames, and the steps behave as agreed with the engine (end markers
// in the frame they are reached, walk restarts only while walking, guards
// inert while a save is restored).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/library.h"
#include "platform/stage.h"
#include "scene/movie_character_record.h"
#include "scene_fixture.h"

using platform::StepKind;

namespace {

// Holds tables of the frames on which each symbol must carry steps, and checks them in two ways.
// The art tests turn each table row into a map from frame to steps and compare it whole with what
// the loaded library holds. The behaviour tests put the same symbols on a stage, jump to a frame
// or play up to it, and look at the clip's state and at a log of the calls made to the script
// host. The restore test takes its frames from the same expected maps, so a changed row alters
// both kinds of check. The last tests use the real engine as host, so that walk restarts take full
// effect.
enum First { Start, StartRestoreOnly, StartTaskOnly, StopBoca };
enum Other { EndTwice, EndThenStop, StopThenEnd };

// One row per symbol: `first` gives the step of frame 1 and the lists give the later frames. A
// frame belongs in `ends` or in `other`, not in both, because expectedSteps appends the first and
// overwrites with the second.
struct PropScript {
    const char* symbol;
    First first;
    std::vector<int> ends;                    // one end marker each
    std::vector<std::pair<int, Other>> other;
    std::vector<std::pair<int, std::string>> sounds = {};  // the clip's own sounds, after the other steps
};

// Props and scene animations.
const std::vector<PropScript> kProps = {
    {"AnimacionHombreMorado0029_Graph_676", Start, {}, {}},
    {"AnimacionHombreMorado0105_Graph_685", Start, {}, {}},
    {"mcArana_Graph_159", StartRestoreOnly, {13, 27, 32, 43, 49, 54, 69, 82, 96, 101}, {}},
    {"mcBateriaMorado_Graph_684", Start, {14, 41, 85}, {}},
    {"mcBaul_Graph_437", Start, {5, 12, 21}, {}},
    {"mcCabezaPerfil_Graph_190", Start, {}, {}},
    {"mcCabina_Graph_665", Start, {12, 23, 35, 44, 69, 93, 102}, {}},
    {"mcCableParlante_Graph_328", Start, {5, 11}, {}},
    {"mcCajaMano_Graph_397", Start, {8, 13}, {}},
    {"mcCajaPuppet_Graph_478", Start, {9, 20, 26, 41, 60}, {}},
    {"mcConejoAsusta_Graph_323", Start, {14}, {}},
    {"mcConejo_Graph_312", Start, {4, 7, 10, 13, 47, 74, 81, 88}, {{101, EndTwice}, {119, EndTwice}}},
    {"mcEstacaArbol_Graph_389", Start, {23}, {}},
    {"mcFantasmaMorado_Graph_694", Start, {10, 21, 36}, {}},
    {"mcFantasmas_Graph_566", Start, {}, {}},
    {"mcFreddyIntro1_Graph_750", Start, {14, 31, 39}, {}},
    {"mcFreddyIntro_Graph_758", Start, {25}, {}},
    {"mcGanador_Graph_276", Start, {}, {}},
    {"mcHuecoPayaso_Graph_346", Start, {11, 88, 100}, {}},
    {"mcJumpscarePuppet_Graph_485", Start, {47}, {}},
    {"mcJumpscare_Chica_Graph_588", Start, {}, {}},
    {"mcManoPared_Graph_538", Start, {28, 32, 75}, {}},
    {"mcTibsa_Graph_911", StartTaskOnly, {}, {{34, StopThenEnd}}},
    {"mcMuebleGallina_Graph_546", Start, {}, {}},
    {"mcOndasMusica_Graph_332", Start, {34}, {}},
    {"mcOscuridadConejo_Graph_325", Start, {13}, {}},
    {"mcPalanca_Graph_704", Start, {9, 21}, {}},
    {"mcParlanteConejo_Graph_330", Start, {40}, {}},
    {"mcPeleaWispel_Graph_400", Start, {212}, {}},
    {"mcGrimbalMuneco_Graph_429", StopBoca, {}, {}},
    {"mcGrimbal_Graph_726", Start, {71}, {}},
    {"mcPitaArana_Graph_156", StartRestoreOnly, {11, 19}, {}},
    {"mcPuertaIzMedusa_Graph_426", Start, {}, {{21, EndThenStop}, {37, EndThenStop}}},
    {"mcPuertaRobot_Graph_244", Start, {}, {{10, EndThenStop}, {18, EndThenStop}}},
    {"mcScreenNino_Graph_569", Start, {}, {}},
    {"mcWispel_Graph_371", Start, {19, 34, 47, 52, 61, 77, 85}, {}},
    {"mcTelaranaCuarto_Graph_147", Start, {9, 21}, {}},
    {"mcTelaranaGallina_Graph_553", Start, {5}, {}},
    {"mcTijerasArana_Graph_173", Start, {13, 18}, {}},
    {"mcPexoEscritorio_Graph_754", Start, {11, 24, 31, 42}, {}},
    {"mcVenom_Graph_630", Start, {28, 43, 107, 135, 197, 212, 216}, {}},
    {"mcVentanaJeff_Graph_428", Start, {27}, {}},
};

// `restarts` maps the last frame of a walk loop to the views its steps ask for, in the order they
// run. The first view also names the label where the loop begins, which the art test relies on.
struct CharacterScript {
    const char* symbol;
    const char* clip;
    const char* startScene;  // the scene file that places it
    std::map<int, std::vector<std::string>> restarts;
    std::vector<int> ends;
};

const std::vector<int> kNone;
// One frame with three restarts, shared by every character but movPexo_178. The order counts:
// while walking each restart jumps, so the last Front decides where the clip ends up.
const std::map<int, std::vector<std::string>> kTriple = {{25, {"Front", "Lateral", "Front"}}};

// The rows copy kNone and kTriple while the program starts, and objects of one source file are
// built in order of definition. Both must therefore stay above this table.
const std::vector<CharacterScript> kCharacters = {
    // 208, 249 and 250 end AprietaControl2, LanzaTelefono1 and LanzaTelefono3,
    // and 129 the puppet's DesapareceFantasma: segments the rooms play and wait for.
    {"movPexo_178", "mcPexo", "mcCuartoDormitorio", {{17, {"Front"}}, {34, {"Lateral"}}, {52, {"Back"}}},
     {70, 78, 82, 88, 96, 116, 123, 133, 144, 155, 165, 168, 170, 179, 192, 207, 208, 210, 222, 231, 238, 242, 247,
      249, 250, 252}},
    {"movDusterio_645", "mcDusterio", "mcCuartoVenom", kTriple, kNone},
    {"movDisfraz_304", "mcPexoDisfraz", "mcCuartoConejo", kTriple, kNone},
    {"movGallina_495", "mcGallina", "mcCuartoGallina", kTriple, {46, 53, 63, 67, 70, 85, 109, 124, 137, 155}},
    {"movJeff_415", "mcJeff", "mcCuartoJeff", kTriple, {55}},
    {"movMorado_713", "mcMorado", "mcCuartoHombreMorado", kTriple, {56, 69, 73, 83, 91, 96, 114, 136}},
    {"movPayaso_351", "mcPayaso", "mcCuartoPayaso", kTriple, {34, 36, 79, 85, 100, 111, 122, 125, 129}},
    {"movPuppet_455", "mcPuppet", "mcCuartoPuppet", kTriple, {28, 36, 83, 89, 104, 129, 143}},
    {"movBrannik_606", "mcBrannik", "mcCuartoBrannik", kTriple, kNone},
    {"movPexoPato_443", "mcPexoPato", "mcCuartoJeff", kTriple, kNone},
    {"movPexoRobot_252", "mcPexoRobot", "mcCuartoCalzon", kTriple, {34, 37, 56, 77, 84, 97, 115}},
};

using Kinds = std::vector<std::pair<StepKind, std::string>>;

// Cuts steps down to what the tables can state, a kind and perhaps a name, and keeps their order,
// so that two steps swapped on a frame count as a difference.
Kinds kindsOf(const std::vector<platform::Step>& steps)
{
    Kinds out;
    for (const auto& s : steps) {
        // Only these three kinds have an argument worth comparing. For the others it is blanked,
        // so whatever the library keeps there cannot make a row fail.
        const bool named = s.kind == StepKind::WalkRestart || s.kind == StepKind::StopChild || s.kind == StepKind::Sound;
        out.emplace_back(s.kind, named ? s.arg : "");
    }
    return out;
}

// Builds the steps a prop row stands for, keyed by frame. The row of mcPuertaRobot_Graph_244 gives
// a StartRule on 1 and an EndMarkerThenStop on 10 and on 18, with no other keys.
std::map<int, Kinds> expectedSteps(const PropScript& p)
{
    std::map<int, Kinds> want;
    switch (p.first) {
    case Start: want[1] = {{StepKind::StartRule, ""}}; break;
    case StartRestoreOnly: want[1] = {{StepKind::StartRuleRestoreGuard, ""}}; break;
    case StartTaskOnly: want[1] = {{StepKind::StartRuleTaskGuard, ""}}; break;
    case StopBoca: want[1] = {{StepKind::StopChild, "mcBoca"}}; break;
    }
    // Appends, so a frame number written twice in `ends` would ask for two markers. The loop after
    // it assigns instead and replaces whatever the frame had.
    for (int f : p.ends) want[f].emplace_back(StepKind::EndMarker, "");
    for (auto [f, o] : p.other) {
        if (o == EndTwice) want[f] = {{StepKind::EndMarker, ""}, {StepKind::EndMarker, ""}};
        if (o == EndThenStop) want[f] = {{StepKind::EndMarkerThenStop, ""}};
        if (o == StopThenEnd) want[f] = {{StepKind::StopThenEndMarker, ""}};
    }
    for (const auto& [f, sound] : p.sounds) want[f].emplace_back(StepKind::Sound, sound);
    return want;
}

// The character form: frame 1 has the plain start rule, and restarts go in before end markers. For
// movJeff_415 that gives StartRule on 1, three WalkRestart on 25 and one EndMarker on 55.
std::map<int, Kinds> expectedSteps(const CharacterScript& c)
{
    std::map<int, Kinds> want;
    want[1] = {{StepKind::StartRule, ""}};
    for (const auto& [f, views] : c.restarts)
        for (const auto& v : views) want[f].emplace_back(StepKind::WalkRestart, v);
    for (int f : c.ends) want[f].emplace_back(StepKind::EndMarker, "");
    return want;
}

std::map<int, Kinds> actualSteps(const platform::Symbol& s)
{
    std::map<int, Kinds> got;
    // Frames whose step list is empty are left out. The expected maps have no key for such frames,
    // and an extra key alone would make the maps unequal.
    for (const auto& [f, steps] : s.frameSteps)
        if (!steps.empty()) got[f] = kindsOf(steps);
    return got;
}

// The game's whole art library, loaded fresh.
std::unique_ptr<platform::Library> loadGameLibrary()
{
    auto library = std::make_unique<platform::Library>();
    platform::LoadReport report = library->loadDirectory(std::filesystem::path(PEXO_ASSETS_DIR) / "library");
    // A load error marks the test as failed but does not stop it, so the caller still gets the
    // library with whatever was loaded.
    for (const auto& e : report.errors) ADD_FAILURE() << e;
    return library;
}

// Finds the first placement with this instance name, or null. The result points into the parent's
// own list, so it is good only while the library that holds the symbol lives.
const platform::ChildPlacement* placedChild(const platform::Symbol& parent, std::string_view name)
{
    for (const auto& c : parent.children)
        if (c.instanceName == name) return &c;
    return nullptr;
}

}  // namespace

TEST(ClipScriptsArt, EveryPropSymbolCarriesStepsOnExactlyItsListedFrames)
{
    const auto library = loadGameLibrary();
    for (const PropScript& p : kProps) {
        SCOPED_TRACE(p.symbol);
        const platform::Symbol* s = library->find(p.symbol);
        // A missing symbol ends the whole test here, since the next line dereferences it. A mere
        // difference in steps lets the remaining rows run.
        ASSERT_NE(s, nullptr);
        // The maps are compared whole, so a step on a frame the row does not list fails just as a
        // missing one does.
        EXPECT_EQ(actualSteps(*s), expectedSteps(p));
    }
    // Pins the size of the table, so a row lost by accident shows up. Adding or removing a symbol
    // means changing this number too.
    EXPECT_EQ(kProps.size(), 42u);
}

// The art's frame scripts play no sound: the rooms' tasks decide every sound.
TEST(ClipScriptsArt, NoFrameScriptOfTheArtPlaysASound)
{
    // Goes through every name in the library and not just the two tables, so symbols without a row
    // are covered as well.
    const auto library = loadGameLibrary();
    for (const std::string& name : library->names())
        for (const auto& [frame, steps] : library->find(name)->frameSteps)
            for (const auto& step : steps)
                EXPECT_NE(step.kind, StepKind::Sound) << name << " frame " << frame << " plays " << step.arg;
}

// Whether a symbol, or anything placed in it, would draw something.
bool drawsSomething(const platform::Library& library, const platform::Symbol& symbol)
{
    // A fill counts only with some alpha, and a stroke only with both width and alpha. A fully
    // transparent shape is therefore nothing drawn.
    for (const platform::ShapeDef& shape : symbol.shapes)
        if ((shape.hasFill && shape.fill.a > 0) || (shape.strokeWidth > 0 && shape.stroke.a > 0)) return true;
    // Looks at text first, then goes down into the placed symbol. The child's own visibility is
    // not asked, so a hidden child with a visible fill still counts as drawing.
    for (const platform::ChildPlacement& child : symbol.children) {
        if (child.text && !child.text->text.empty()) return true;
        const platform::Symbol* placed = child.symbol.empty() ? nullptr : library.find(child.symbol);
        if (placed && drawsSomething(library, *placed)) return true;
    }
    return false;
}

// Guide marks, restart marks and walk targets are positions: shown or hidden,
// the player never sees them.
TEST(ClipScriptsArt, EveryGuideMarkAndWalkTargetDrawsNothing)
{
    const auto library = loadGameLibrary();
    int marks = 0;
    for (const std::string& name : library->names()) {
        const platform::Symbol* symbol = library->find(name);
        for (const platform::ChildPlacement& child : symbol->children) {
            const std::string_view instance = child.instanceName;
            // The two guide and restart names are matched as prefixes, so numbered or suffixed
            // instances count, while mcTarget must match exactly.
            if (!instance.starts_with("mcGuia") && !instance.starts_with("mcStart") && instance != "mcTarget") continue;
            const platform::Symbol* placed = library->find(child.symbol);
            if (!placed) continue;
            ++marks;
            EXPECT_FALSE(drawsSomething(*library, *placed)) << name << "." << instance << " (" << child.symbol << ")";
        }
    }
    // Without a minimum the test would pass with nothing checked, for instance if the instance
    // names changed and the filter above let none through.
    EXPECT_GT(marks, 100);
}

TEST(ClipScriptsArt, EveryCharacterSymbolCarriesItsRestartsEndsAndWalkLabels)
{
    const auto library = loadGameLibrary();
    for (const CharacterScript& c : kCharacters) {
        SCOPED_TRACE(c.symbol);
        const platform::Symbol* s = library->find(c.symbol);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(actualSteps(*s), expectedSteps(c));
        // Gives 0 for a label the symbol lacks. Frames count from 1, so 0 cannot be mistaken for a
        // real frame and `> 0` means the label exists.
        auto frameOf = [&](std::string_view label) -> int {
            for (const auto& l : s->labels)
                if (l.name == label) return l.frame;
            return 0;
        };
        EXPECT_GT(frameOf("Walk_Front"), 0);
        EXPECT_GT(frameOf("Walk_Lateral"), 0);
        // The table holds plain character pointers, so one side is made a std::string to compare
        // the text and not the addresses.
        EXPECT_EQ(frameOf("Walk_Back") > 0, std::string(c.symbol) == "movPexo_178");
        // Each walk loop runs from its label to its restart frame, with no other label inside.
        for (const auto& [restart, views] : c.restarts) {
            // With kTriple the first view is Front, so Walk_Front must lie before frame 25 and no
            // other label may lie after it up to and including 25. A label on 26 is allowed.
            const int start = frameOf("Walk_" + views.front());
            ASSERT_GT(start, 0);
            EXPECT_LT(start, restart);
            for (const auto& l : s->labels) EXPECT_FALSE(l.frame > start && l.frame <= restart) << l.name;
        }
        for (const char* aux : {"mcBase", "mcBlock", "mcDrag", "mcFront", "mcGraph", "mcPanel", "mcTarget"})
            EXPECT_NE(placedChild(*s, aux), nullptr) << aux;
        EXPECT_EQ(placedChild(*s, "mcSombra") != nullptr, std::string(c.symbol) != "movPexo_178");
        const std::set<std::string> withHead = {"movPexo_178", "movDusterio_645", "movPexoPato_443", "movPexoRobot_252"};
        EXPECT_EQ(placedChild(*s, "mcCabeza") != nullptr, withHead.count(c.symbol) == 1);
        // The start scene places it under its clip name.
        const platform::Symbol* scene = library->find(c.startScene);
        ASSERT_NE(scene, nullptr);
        const platform::ChildPlacement* placed = placedChild(*scene, c.clip);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->symbol, c.symbol);
    }
}

// --- behaviour of the steps on the game's own symbols ---------------------------------------------

namespace {

// Records what the steps ask of the engine, and when (against the frame's
// exit, where the main loop runs).
struct RecordingHost : platform::ScriptHost {
    std::vector<std::string> calls;
    // The answer given by restoring(). Tests set it to make the steps behave as they do while a
    // save is loaded.
    bool restoringNow = false;
    void finishWaitingTask(platform::Clip& c) override { calls.push_back("finish:" + c.name()); }
    void restartWalk(platform::Clip& c, std::string_view view) override
    {
        calls.push_back("walk:" + c.name() + ":" + std::string(view));
    }
    bool restoring() const override { return restoringNow; }
    void playClipSound(platform::Clip& c, std::string_view sound) override
    {
        calls.push_back("sound:" + c.name() + ":" + std::string(sound));
    }
};

Task* attachedTask() { return reinterpret_cast<Task*>(0x10); }  // never dereferenced by the runtime

// The library is declared first and so destroyed last, which keeps the symbols alive longer than
// the stage and the clips made from them.
struct ClipScriptsTest : ::testing::Test {
    std::unique_ptr<platform::Library> library = loadGameLibrary();
    platform::Stage stage;
    RecordingHost host;
    platform::Clip::Ptr root;
    ClipScriptsTest()
    {
        library->attach(stage.runtime());
        // The runtime keeps a pointer to this member, so the steps of every clip placed by the
        // fixture end up in the one log.
        stage.runtime().host = &host;
        root = platform::Clip::create("root", &stage.runtime());
        stage.setRoot(root);
    }
    // The root clip takes the new clip in, and the plain pointer returned is meant for use only
    // while the clip stays there.
    platform::Clip* place(std::string_view symbol, std::string name)
    {
        return root->addChild(library->instantiate(symbol, std::move(name), stage.runtime()));
    }
};

}  // namespace

TEST_F(ClipScriptsTest, AnEndMarkerFinishesTheWaitingTaskInTheFrameItIsReachedBeforeTheMainLoop)
{
    platform::Clip* baul = place("mcBaul_Graph_437", "mcGraph");
    // Logs the point where the main loop would run, so the order of the entries shows whether the
    // marker came before it in the same frame.
    stage.addExitFrameListener("main loop", [&] { host.calls.push_back("exit frame"); });
    baul->links.WaitingTask = attachedTask();
    baul->gotoAndPlay(3);  // the segment that ends on frame 5
    // Drops what placing the clip and the jump may have logged. What remains is one entry for
    // frame 4 and two for frame 5.
    host.calls.clear();
    stage.runFrame();  // frame 4
    stage.runFrame();  // frame 5: the marker
    EXPECT_EQ(host.calls, (std::vector<std::string>{"exit frame", "finish:mcGraph", "exit frame"}));
}

// The doll's leap is silent: its frames play no sound, whether the leap is
// reached by a jump or by playing (the room's own tasks choose the sounds).
TEST_F(ClipScriptsTest, TheDollsLeapPlaysNoSound)
{
    platform::Clip* leap = place("mcFreddyIntro_Graph_758", "mcGraph");
    leap->gotoAndPlay("Agranda");
    EXPECT_EQ(host.calls, (std::vector<std::string>{}));
    // Goes back to the start so that frame 2 is reached by playing and not by a jump. The log is
    // not cleared in between, so the last check covers both ways.
    leap->gotoAndStop(1);
    leap->play();
    stage.runFrame();  // frame 2 reached by playing
    stage.runFrame();
    EXPECT_EQ(host.calls, (std::vector<std::string>{}));
}

TEST_F(ClipScriptsTest, AnUntouchedPropStaysOnItsFirstFrameAndATakenOverOneWraps)
{
    platform::Clip* still = place("mcVenom_Graph_630", "mcStill");
    platform::Clip* owned = place("mcVenom_Graph_630", "mcOwned");
    // The task is what lets this clip pass frame 1: the start rule there stops a clip that nothing
    // has taken over, as it does with mcStill.
    owned->links.WaitingTask = attachedTask();
    owned->gotoAndPlay(215);
    for (int k = 0; k < 3; ++k) stage.runFrame();
    EXPECT_EQ(still->currentFrame(), 1);
    EXPECT_FALSE(still->isPlaying());
    EXPECT_EQ(owned->currentFrame(), 2);  // 216, the wrap to 1, and on
    EXPECT_TRUE(owned->isPlaying());
    // The spider's start rule has the restore guard only: it stops even with a task.
    platform::Clip* spider = place("mcArana_Graph_159", "mcSpider");
    spider->links.WaitingTask = attachedTask();
    // 101 is the last frame, so a single run frame wraps to 1, where the start rule takes effect
    // at once.
    spider->gotoAndPlay(101);
    stage.runFrame();
    EXPECT_EQ(spider->currentFrame(), 1);
    EXPECT_FALSE(spider->isPlaying());
}

TEST_F(ClipScriptsTest, DoorsStayOnTheirMarkerFrameAndTheRabbitFinishesTwice)
{
    platform::Clip* door = place("mcPuertaRobot_Graph_244", "mcDoor");
    door->links.WaitingTask = attachedTask();
    door->gotoAndPlay(9);
    stage.runFrame();
    // The second frame shows that the door really stopped: a clip still playing would have moved
    // on to 11.
    stage.runFrame();
    EXPECT_EQ(door->currentFrame(), 10);
    EXPECT_FALSE(door->isPlaying());

    platform::Clip* rabbit = place("mcConejo_Graph_312", "mcRabbit");
    rabbit->links.WaitingTask = attachedTask();
    host.calls.clear();
    // A jump runs the steps of the frame it lands on, even with gotoAndStop. Frames 101 and 119
    // carry two markers each, which makes the four calls expected below.
    rabbit->gotoAndStop(101);
    rabbit->gotoAndStop(119);
    EXPECT_EQ(host.calls, (std::vector<std::string>(4, "finish:mcRabbit")));
}

TEST_F(ClipScriptsTest, RestoringASaveLeavesEveryGuardedStepInertButTheTwoExceptions)
{
    host.restoringNow = true;
    for (const PropScript& p : kProps) {
        SCOPED_TRACE(p.symbol);
        for (const auto& [frame, kinds] : expectedSteps(p)) {
            for (bool withTask : {false, true}) {
                platform::Clip* clip = place(p.symbol, "mcClip");
                clip->links.WaitingTask = withTask ? attachedTask() : nullptr;
                // The mouth is set playing before the jump, so finding it stopped afterwards
                // proves that the step did it.
                platform::Clip* mouth = clip->child("mcBoca");
                if (mouth) mouth->play();
                host.calls.clear();
                clip->gotoAndPlay(frame);
                const std::string symbol = p.symbol;
                bool stops = false;
                std::vector<std::string> calls;
                // The start rule of this symbol looks only at the task and not at the restore, so
                // without a task it still stops the clip. Its frame 34 stops either way, and the
                // finish call needs a task.
                if (symbol == "mcTibsa_Graph_911" && frame == 1) stops = !withTask;
                if (symbol == "mcTibsa_Graph_911" && frame == 34) {
                    stops = true;
                    if (withTask) calls = {"finish:mcClip"};
                }
                // gotoAndPlay leaves the clip playing unless a step of the frame stops it, so this
                // tells whether the step acted.
                EXPECT_EQ(clip->isPlaying(), !stops) << "frame " << frame;
                EXPECT_EQ(host.calls, calls) << "frame " << frame;
                if (mouth) {
                    EXPECT_FALSE(mouth->isPlaying());  // the doll's mouth stops whenever frame 1 shows
                }
                // Each combination of frame and task gets a new clip, so no state from one round
                // can reach the next.
                root->removeChild(clip);
            }
        }
    }
    for (const CharacterScript& c : kCharacters) {
        platform::Clip* clip = place(c.symbol, c.clip);
        clip->links.Padre = reinterpret_cast<objItem*>(0x20);  // never dereferenced by the runtime
        // One clip serves all frames of a character here. A walk restart that ignored the restore
        // would show up as a "walk:" entry in the log.
        for (const auto& [frame, kinds] : expectedSteps(c)) {
            host.calls.clear();
            clip->gotoAndPlay(frame);
            EXPECT_TRUE(clip->isPlaying()) << c.symbol << " frame " << frame;
            EXPECT_TRUE(host.calls.empty()) << c.symbol << " frame " << frame;
        }
        // Takes the made-up pointer away before the clip is removed, so that nothing done during
        // removal can meet it.
        clip->links.Padre = nullptr;
        root->removeChild(clip);
    }
}

// --- walk restarts through the engine ---------------------------------------------------------------

namespace {

// Uses the engine itself as script host instead of the recording one, so a restart really moves
// the clip and reads the character's walking flag.
struct WalkRestartTest : scene_test::SceneTest {
    std::unique_ptr<platform::Library> art = loadGameLibrary();
    objItem* character(std::string_view symbol, std::string clip, std::string id)
    {
        // Adds a scene only when there is none yet. The variable itself is not needed, but the
        // scene must exist before its clip is used on the next line.
        Escena* scene = engine.curScene ? engine.curScene : addScene("CUARTO_PRUEBA");
        (void)scene;
        Clip* c = sceneClip()->addChild(art->instantiate(symbol, std::move(clip), stage.runtime()));
        return engine.AddItem(c, id, "W");
    }
    WalkRestartTest()
    {
        art->attach(stage.runtime());
        stage.runtime().host = &engine;
    }
};

}  // namespace

TEST_F(WalkRestartTest, TheTripleRestartOnFrame25EndsOnWalkFrontWhileWalkingAndPlaysOnWhileNot)
{
    objItem* dusterio = character("movDusterio_645", "mcDusterio", "DUSTERIO");
    ASSERT_NE(dusterio->MovieCharacter, nullptr);
    Clip* clip = dusterio->mc;
    // Starts one frame early so that 25 is reached by playing, as it is in a walk.
    clip->gotoAndPlay(24);
    stage.runFrame();  // frame 25, not walking
    EXPECT_EQ(clip->currentFrame(), 25);
    stage.runFrame();
    EXPECT_EQ(clip->currentFrame(), 26);

    // The only thing changed between the two halves, so the different outcome comes from this
    // flag.
    dusterio->MovieCharacter->swWalking = true;
    clip->gotoAndPlay(24);
    stage.runFrame();  // frame 25: Front, Lateral, Front
    // All three restarts run in the one frame. Were the last one missing, the clip would be left
    // on Walk_Lateral.
    EXPECT_EQ(clip->currentFrame(), *clip->frameOfLabel("Walk_Front"));
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_TRUE(clip->links.IsAnimating);
}

TEST_F(WalkRestartTest, TheProtagonistRestartsEachOfItsThreeLoops)
{
    objItem* pexo = character("movPexo_178", "mcPexo", "PEXO");
    pexo->MovieCharacter->swWalking = true;
    Clip* clip = pexo->mc;
    // Each pair is the last frame of a loop and the label it returns to. For the first, the clip
    // jumps to 16, plays into 17 and must then stand on Walk_Front.
    for (auto [end, label] : {std::pair{17, "Walk_Front"}, {34, "Walk_Lateral"}, {52, "Walk_Back"}}) {
        clip->gotoAndPlay(end - 1);
        stage.runFrame();
        EXPECT_EQ(clip->currentFrame(), *clip->frameOfLabel(label)) << label;
    }
}
