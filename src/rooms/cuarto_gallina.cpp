// The hen's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_GALLINA");

    // Entered through its intro flow: the flow makes the scene change itself.
    sceneChange(room.intro(), "A_CUARTO_GALLINA", "CUARTO_GALLINA", "DUMMY", "RIGHT", "mcFlechaIzquierda.mcTarget");

    // The ghost counter, which the rooms whose ghost is freed start; a stand-in
    // with its DUMMY until the hen's room declares its steps.
    room.delayFlow("DELAY_GANA_FANTASMA");

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_PREVIO_GALLINA", "RIGHT", "mcFlechaIzquierda.mcTarget"});
    introExit(room, {"Abajo", "FRONT", "CUARTO_VENOM", "CUARTO_VENOM"});
}

const RoomFile file("CUARTO_GALLINA", build);

}  // namespace
}  // namespace rooms
