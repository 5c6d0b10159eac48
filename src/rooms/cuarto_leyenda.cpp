// The caption scene: a still picture between the prologue and the cell, held
// 60 frames before the cell's opening starts. Nothing here can be clicked.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_LEYENDA", Protagonist::No);

    // A game begun here ends at once on the end screen.
    room.preset->AddTask("FIN_JUEGO", "FINISH_GAME", "", "Ganaste", "DUMMY");

    Flow* intro = room.intro();
    sceneChange(intro, "A_CUARTO_LEYENDA", "CUARTO_LEYENDA", "DUMMY");
    inventoryBar(intro, "OCULTA_INVENTARIO", false, "DUMMY");
    dummy(intro, "DUMMY_2", "A_CUARTO_LEYENDA", 60);
    delayInto(intro, "DELAY_INTRO_2", "DELAY_CUARTO_INICIO", "DELAY_CUARTO_INICIO_INTRO", "DUMMY_2");
}

const RoomFile file("CUARTO_LEYENDA", build);

}  // namespace
}  // namespace rooms
