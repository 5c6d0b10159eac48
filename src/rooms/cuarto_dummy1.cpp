// Corridor 1: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DUMMY1");
    room.intro();

    channelButton(room);
    plainExit(room, {"Abajo", "FRONT", "CUARTO_CONEJO", "FRONT", "mcFlechaArriba.mcTarget"});  // its own logic comes with the room
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_DUMMY2", "RIGHT", "mcFlechaIzquierda.mcTarget", "CUARTO_DUMMY2"});  // its own logic comes with the room
}

const RoomFile file("CUARTO_DUMMY1", build);

}  // namespace
}  // namespace rooms
