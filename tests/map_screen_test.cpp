// The map screen's close button, pressed through the stage: it keeps the
// pointer when the scene takes it from its other children, starts the way
// back (Main's CloseMapFlow) as the main flow, and does nothing while a main
// flow still runs. The MAP command's marks are driven on the same art.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow_fixture.h"

namespace {

class MapScreenTest : public flow_test::FlowTest {
protected:
    MapScreenTest()
    {
        const std::filesystem::path art = std::filesystem::path(PEXO_ASSETS_DIR) / "library";
        for (const char* file : {"templates.json", "cuarto_mapa.json"}) {
            platform::LoadReport report = library.loadFile(art / file);
            for (const std::string& error : report.errors) ADD_FAILURE() << error;
        }
        stage.runtime().host = &engine;
        map = place(root.get(), "mcCuartoMapa", "mcCuartoMapa");
        mapScene = engine.AddScene("CUARTO_MAPA", map, "");
        map->visible = true;  // the map is the scene shown
        closeButton = map ? map->child("btnCerrar") : nullptr;
        back = flow("DELAY_CUARTO_MAPA_CERRAR");
        back->AddTask("C", "DUMMY", "", "", "START");
        main.CloseMapFlow = back;
        opening = flow("DELAY_CUARTO_MAPA_INTRO");
        opening->AddTask("I", "DELAY", "", "2", "START");
    }
    ~MapScreenTest() override { stage.runtime().host = nullptr; }

    void pressClose()
    {
        const platform::Rect r = closeButton->getBounds(nullptr);
        const platform::Point p{r.x + r.width / 2, r.y + r.height / 2};
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
    }

    Clip* map = nullptr;
    Escena* mapScene = nullptr;
    Clip* closeButton = nullptr;
    Flow* back = nullptr;
    Flow* opening = nullptr;
};

TEST_F(MapScreenTest, TheCloseButtonIsWiredWhenTheMapIsFirstShown)
{
    ASSERT_NE(closeButton, nullptr);
    EXPECT_EQ(closeButton->links.KeepMouse, std::optional<bool>(true));
    EXPECT_TRUE(closeButton->buttonMode);
    // The scene takes the pointer from its unflagged children and gives it back to the flagged ones.
    mapScene->DisableUnflaggedMouse();
    mapScene->EnableFlaggedMouse();
    EXPECT_TRUE(closeButton->mouseEnabled);
    EXPECT_FALSE(map->child("mcSignoVenom")->mouseEnabled);
}

TEST_F(MapScreenTest, ThePressWaitsForTheOpeningFlowThenStartsTheWayBack)
{
    prepare();
    mapScene->DisableUnflaggedMouse();
    mapScene->EnableFlaggedMouse();
    start(opening);
    ASSERT_EQ(engine.curFlowFriend, opening);
    pressClose();
    EXPECT_EQ(back->FindTask("C")->State, Task::Idle);  // the opening flow still runs
    pass(60);
    ASSERT_EQ(engine.curFlowFriend, nullptr);
    pressClose();
    EXPECT_EQ(back->FindTask("C")->State, Task::Finished);
    EXPECT_EQ(engine.curFlowFriend, back);
}

TEST_F(MapScreenTest, WithoutACloseFlowThePressIsLogged)
{
    main.CloseMapFlow = nullptr;
    pressClose();
    EXPECT_EQ(engine.curFlowFriend, nullptr);
    EXPECT_TRUE(logged("El mapa no tiene flujo para cerrarse"));
}

// The marker follows the room the map was entered from; the same room twice
// shows one marker, another room moves it.
TEST_F(MapScreenTest, TheMarkerShowsTheRoomJustLeft)
{
    Escena* venom = addScene("CUARTO_VENOM");
    Escena* jeff = addScene("CUARTO_JEFF");
    Flow* f = flow("MARCA");
    f->AddTask("U", "MAP", "UPDATE", "", "START");
    prepare();
    auto markersShown = [this] {
        int shown = 0;
        for (const char* room : {"mcVenom", "mcJeff", "mcInicio"}) shown += map->child(room)->visible ? 1 : 0;
        return shown;
    };
    struct Visit {
        Escena* from;
        const char* marker;
    };
    for (const Visit& v : {Visit{venom, "mcVenom"}, Visit{venom, "mcVenom"}, Visit{jeff, "mcJeff"}}) {
        SCOPED_TRACE(v.marker);
        engine.PrevScene = v.from;
        f->FindTask("U")->State = Task::Idle;
        start(f);
        pass(3);
        EXPECT_TRUE(map->child(v.marker)->visible);
        EXPECT_EQ(markersShown(), 1);
    }
}

}  // namespace
