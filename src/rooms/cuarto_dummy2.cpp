// Corridor 2, between corridor 1 and corridor 3: the cymbals lie here. The
// corridor has the game's strongest perspective, and a game begun here is a
// walking test.
#include "rooms/room_patterns.h"

namespace rooms {

namespace {

// The walking test: forty frames after the start the scene cuts to corridor
// 1, and back here when the test walk to the guide has ended; neither cut
// names a place, so the protagonist keeps where he stands and his facing.
void declarePreset(const Room& room)
{
    Flow* preset = room.preset;
    dummy(preset, "DUMMY_2", "DUMMY", 40);
    Task* walk = preset->AddTask("CAMINAR_PRUEBA", "WALK", "MOVIE", "", "DUMMY");
    walk->MovieName = "mcGuiaPrueba";
    walk->Position = "BACK";
    sceneChange(preset, "A_CUARTO_DUMMY1", "CUARTO_DUMMY1", "DUMMY_2");
    sceneChange(preset, "A_CUARTO_DUMMY2", "CUARTO_DUMMY2", "CAMINAR_PRUEBA");
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DUMMY2");
    if (room.scene) room.scene->ProximityPercent = 60;
    room.intro();
    declarePreset(room);
    pickUp(room.item("mcPlatillos", "PLATILLOS"),
           {"LEFT", Pose::Crouch, "Unos platillos de música",
            {"Cymbals", "Uns pratos de música", "Des cymbales", "Ein Paar Becken", "Dei piatti musicali",
             "Музыкальные тарелки"}});
    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_DUMMY1", "LEFT", "mcFlechaDerecha.mcTarget"});
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_DUMMY3", "RIGHT", "mcFlechaIzquierda.mcTarget", "CUARTO_DUMMY3"});
}

const RoomFile file("CUARTO_DUMMY2", build);

}  // namespace

}  // namespace rooms
