// Corridor 3: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DUMMY3");
    room.intro();

    channelButton(room);
    plainExit(room, {"Abajo", "FRONT", "CUARTO_DUMMY4", "FRONT", "mcFlechaArriba.mcTarget", "CUARTO_DUMMY4"});
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_DUMMY2", "LEFT", "mcFlechaDerecha.mcTarget"});
}

const RoomFile file("CUARTO_DUMMY3", build);

}  // namespace
}  // namespace rooms
