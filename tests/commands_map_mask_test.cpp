// MAP shows a room's icon, sign, cross and the marker of the room just left
// on the map's art; MASK gives a scene clip a mask (drawing is limited to the
// mask and the mask itself is not drawn) and takes it away again, keeping the
// engine's mask lists for the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backends/snapshot.h"
#include "flow_fixture.h"

namespace {

using flow_test::FlowTest;

// Runs single tasks of one shared flow by calling Perform directly, without the scheduler, so a
// test can read the result as soon as run returns. The map tests then read which child clips of
// the map are visible. The mask tests render the stage and compare pixels, and also check the
// links between the clips and the engine's two mask lists. The last test needs neither flow nor
// engine and sets masks on bare clips.
class CommandTest : public FlowTest {
protected:
    CommandTest() : f(flow("F")) {}
    // A task of the flow, started at once.
    Task* run(std::string type, std::string sub, std::string value, std::string movieName = {})
    {
        // The ids run T0, T1 and so on, so that the closing log line looked for in isFinished
        // belongs to this task and not to an earlier one.
        Task* t = f->AddTask("T" + std::to_string(count++), std::move(type), std::move(sub), std::move(value), "");
        t->MovieName = std::move(movieName);
        t->Perform();
        return t;
    }
    // Both signs are required: the state on the task and the log line that carries its id.
    bool isFinished(const Task* t) { return t->State == Task::Finished && logged("Finaliza la Tarea : " + t->ID); }
    Flow* f;
    int count = 0;
};

// --- MAP ------------------------------------------------------------------------------------

class MapTest : public CommandTest {
protected:
    MapTest()
    {
        platform::LoadReport report = library.loadDirectory(std::filesystem::path(PEXO_ASSETS_DIR) / "library");
        for (const std::string& error : report.errors) ADD_FAILURE() << error;
        // The map must bear this name directly under the root, since the steps find it by name.
        // The test that renames it depends on that.
        map = place(root.get(), "mcCuartoMapa", "mcCuartoMapa");
    }
    bool shown(const std::string& name) const
    {
        // A part that does not exist fails the test and also returns false, so an expectation that
        // something is hidden cannot pass because of a misspelled name.
        Clip* part = map ? map->child(name) : nullptr;
        EXPECT_NE(part, nullptr) << name;
        return part && part->visible;
    }
    int markersShown() const
    {
        // Counts the markers of 18 rooms, named mc plus the room, such as mcJeff. The icon
        // mcJeffMapa, the sign mcSignoJeff and the cross mcEquisJeff are other clips and are not
        // counted.
        int n = 0;
        for (const char* room : {"Venom", "Jeff", "Wispel", "HombreMorado", "Dummy2", "Dummy3", "Ganador", "Calzon",
                                 "Brannik", "Dummy4", "Dummy1", "Inicio", "PrevioGallina", "Puppet", "Conejo",
                                 "Payaso", "Gallina", "Arana"})
            n += shown(std::string("mc") + room) ? 1 : 0;
        return n;
    }
    Clip* map = nullptr;
};

TEST_F(MapTest, TheArtStartsWithOnlyTheStartRoomsIconAndEverySign)
{
    EXPECT_TRUE(shown("mcInicioMapa"));
    EXPECT_FALSE(shown("mcHombreMoradoMapa"));
    EXPECT_TRUE(shown("mcSignoHombreMorado"));
    EXPECT_FALSE(shown("mcEquisHombreMorado"));
    EXPECT_EQ(markersShown(), 0);
}

TEST_F(MapTest, ShowAndShowXMarkTheRoomOfTheArgument)
{
    // CUARTO_HOMBRE_MORADO loses its first word and becomes HombreMorado, which leads to
    // mcHombreMoradoMapa, mcSignoHombreMorado and mcEquisHombreMorado. SHOW reveals the icon,
    // hides the sign and leaves the cross hidden.
    Task* show = run("MAP", "SHOW", "CUARTO_HOMBRE_MORADO");
    EXPECT_TRUE(isFinished(show));
    EXPECT_TRUE(shown("mcHombreMoradoMapa"));
    EXPECT_FALSE(shown("mcSignoHombreMorado"));
    EXPECT_FALSE(shown("mcEquisHombreMorado"));
    EXPECT_FALSE(shown("mcJeffMapa"));  // other rooms untouched

    // SHOW_X does what SHOW does and reveals the cross as well.
    run("MAP", "SHOW_X", "CUARTO_JEFF");
    EXPECT_TRUE(shown("mcEquisJeff"));
    EXPECT_TRUE(shown("mcJeffMapa"));
    EXPECT_FALSE(shown("mcSignoJeff"));
}

TEST_F(MapTest, ARoomWordIsMadeOfEveryWordAfterCuarto)
{
    // PrevioGallina has a sign but no icon: the sign goes, nothing else changes.
    run("MAP", "SHOW", "CUARTO_PREVIO_GALLINA");
    EXPECT_FALSE(shown("mcSignoPrevioGallina"));
    // Were the name taken from the last word alone, this sign of another room would have been
    // hidden instead.
    EXPECT_TRUE(shown("mcSignoGallina"));
    EXPECT_EQ(map->child("mcPrevioGallinaMapa"), nullptr);
}

TEST_F(MapTest, UpdateShowsTheSingleMarkerOfTheRoomJustLeft)
{
    // UPDATE has no argument and reads the room from PrevScene, so each change of marker is
    // prepared by setting it.
    engine.PrevScene = addScene("CUARTO_JEFF");
    run("MAP", "UPDATE", "");
    EXPECT_TRUE(shown("mcJeff"));
    EXPECT_EQ(map->child("mcJeff")->currentFrame(), 1);
    run("MAP", "UPDATE", "");  // the same room again: still one marker
    EXPECT_EQ(markersShown(), 1);

    engine.PrevScene = addScene("CUARTO_HOMBRE_MORADO");
    Task* both = run("MAP", "SHOW_UPDATE", "CUARTO_HOMBRE_MORADO");
    EXPECT_TRUE(isFinished(both));
    // The marker of the earlier room must go before or with the new one; the count of 1 shows that
    // no other marker is left either.
    EXPECT_FALSE(shown("mcJeff"));
    EXPECT_TRUE(shown("mcHombreMorado"));
    EXPECT_EQ(markersShown(), 1);
    EXPECT_TRUE(shown("mcHombreMoradoMapa"));
}

TEST_F(MapTest, UnknownRoomsAndAMissingMapChangeNothingAndFinish)
{
    Task* unknown = run("MAP", "SHOW_X", "CUARTO_NO_EXISTE");
    EXPECT_TRUE(isFinished(unknown));
    EXPECT_TRUE(shown("mcInicioMapa"));
    EXPECT_FALSE(shown("mcEquisJeff"));

    // Without a previous scene there is no room to mark, and the step leaves the markers hidden.
    engine.PrevScene = nullptr;
    run("MAP", "UPDATE", "");
    EXPECT_EQ(markersShown(), 0);

    // Renaming hides the map from the lookup by name, while the test still has its own pointer and
    // can check that nothing changed on it.
    map->setName("mcOtroMapa");
    EXPECT_TRUE(isFinished(run("MAP", "SHOW", "CUARTO_JEFF")));
    EXPECT_FALSE(shown("mcJeffMapa"));
}

// --- MASK -----------------------------------------------------------------------------------

constexpr const char* kMaskArt = R"({"symbols": [
  {"name": "RedBlock", "shapes": [{"rect": [0, 0, 200, 200], "fill": "#FF0000"}]},
  {"name": "GreenPane", "shapes": [{"rect": [0, 0, 50, 50], "fill": "#00FF00"}]}
]})";

class MaskTest : public CommandTest {
protected:
    MaskTest()
    {
        loadSymbols(kMaskArt);
        scene->Movie->visible = true;  // a registered scene starts hidden until it is entered
        // The block covers 100 to 300 in both directions, the first pane 100 to 150 and the second
        // 200 to 250. So pixel 280 lies in the block alone, 125 also in the first pane and 225
        // also in the second.
        block = place(scene->Movie, "RedBlock", "mcCuadro", 100, 100);
        pane = place(scene->Movie, "GreenPane", "mcVentana", 100, 100);  // above the block
        other = place(scene->Movie, "GreenPane", "mcOtraVentana", 200, 200);
    }
    platform::Color pixel(int x, int y)
    {
        std::string error;
        // Renders the whole stage anew on each call, so the pixels show the state at that moment.
        // A failed render fails the test and gives a default colour.
        std::optional<backends::Image> image = backends::renderStageImage(stage, {}, error);
        EXPECT_TRUE(image) << error;
        return image ? image->at(x, y) : platform::Color{};
    }
    static bool is(platform::Color c, int r, int g, int b)
    {
        // Alpha is not compared. The real colour is reported here because EXPECT_TRUE around the
        // call would tell only that it was false.
        const bool same = c.r == r && c.g == g && c.b == b;
        if (!same) ADD_FAILURE() << "pixel " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        return same;
    }
    Clip* block = nullptr;
    Clip* pane = nullptr;
    Clip* other = nullptr;
};

TEST_F(MaskTest, StartMasksTheClipAndEndRestoresItsDrawing)
{
    // These two pixels are read before masking, to show that the later changes come from the mask
    // and not from the placement.
    EXPECT_TRUE(is(pixel(280, 280), 255, 0, 0));
    EXPECT_TRUE(is(pixel(125, 125), 0, 255, 0));  // the pane over the block

    Task* start = run("MASK", "START", "mcCuadro", "mcVentana");
    EXPECT_TRUE(isFinished(start));
    EXPECT_EQ(block->mask(), pane);
    EXPECT_TRUE(pane->isMask());
    EXPECT_TRUE(is(pixel(280, 280), 255, 255, 255));  // outside the mask: nothing drawn
    EXPECT_TRUE(is(pixel(125, 125), 255, 0, 0));      // inside: the block, the mask itself unseen
    ASSERT_EQ(engine.nMaskedMovies(), 1);
    // The lists count from 1 and belong together: the masked clip and its mask have the same index
    // in both, so an entry must be added or removed in both at once.
    EXPECT_EQ(engine.MaskedMovies[1], block);
    EXPECT_EQ(engine.MaskMovies[1], pane);

    // END names the masked clip alone; the mask to release follows from it.
    run("MASK", "END", "mcCuadro");
    EXPECT_EQ(block->mask(), nullptr);
    EXPECT_FALSE(pane->isMask());
    EXPECT_EQ(engine.nMaskedMovies(), 0);
    EXPECT_EQ(engine.MaskMovies.count(), 0);
    EXPECT_TRUE(is(pixel(280, 280), 255, 0, 0));
    EXPECT_TRUE(is(pixel(125, 125), 0, 255, 0));
}

TEST_F(MaskTest, MaskingAgainReplacesTheEntryOfTheClip)
{
    run("MASK", "START", "mcCuadro", "mcVentana");
    run("MASK", "START", "mcCuadro", "mcOtraVentana");
    EXPECT_EQ(block->mask(), other);
    EXPECT_FALSE(pane->isMask());
    // The second START replaces the entry instead of adding one, so the clip is not listed twice,
    // and the old pane stops being a mask.
    ASSERT_EQ(engine.nMaskedMovies(), 1);
    EXPECT_EQ(engine.MaskMovies[1], other);
    // Inside the new mask the block shows through. At 125 the block is now cut off, so the green
    // there can come from the released pane alone.
    EXPECT_TRUE(is(pixel(225, 225), 255, 0, 0));
    EXPECT_TRUE(is(pixel(125, 125), 0, 255, 0));  // the first pane is drawn again
}

TEST_F(MaskTest, MissingClipsAreLoggedAndChangeNothing)
{
    const std::string bangs(32, '!');
    Task* missing = run("MASK", "START", "mcNada", "mcVentana");
    EXPECT_TRUE(isFinished(missing));
    EXPECT_TRUE(logged("ERROR!!!! .... No se encontró el movie: mcNada " + bangs));

    // Here the clip to be masked exists and the mask does not, so the step must stop before it
    // touches the block.
    Task* noMask = run("MASK", "START", "mcCuadro", "mcNoHay");
    EXPECT_TRUE(isFinished(noMask));
    EXPECT_TRUE(logged("ERROR!!!! .... No se encontró el movie: mcNoHay " + bangs));
    EXPECT_EQ(block->mask(), nullptr);

    run("MASK", "END", "mcCuadro");  // no mask to take away
    EXPECT_EQ(engine.nMaskedMovies(), 0);
}

TEST(ClipMask, AClipMasksOneClipAtATimeAndAGoneMaskStopsMasking)
{
    auto a = platform::Clip::create("a");
    auto b = platform::Clip::create("b");
    auto m = platform::Clip::create("m");
    a->setMask(m.get());
    b->setMask(m.get());
    // Giving the mask to b takes it away from a, since a mask serves one clip at a time.
    EXPECT_EQ(a->mask(), nullptr);
    EXPECT_EQ(b->mask(), m.get());
    a->setMask(a.get());  // not itself
    EXPECT_EQ(a->mask(), nullptr);
    // Destroys the mask while b still uses it. b must then report no mask instead of keeping a
    // pointer to a clip that is gone.
    m.reset();
    EXPECT_EQ(b->mask(), nullptr);
}

}  // namespace
