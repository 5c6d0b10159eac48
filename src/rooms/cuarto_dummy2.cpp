// Corridor 2: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DUMMY2");
    room.intro();

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_DUMMY1", "LEFT", "mcFlechaDerecha.mcTarget"});
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_DUMMY3", "RIGHT", "mcFlechaIzquierda.mcTarget", "CUARTO_DUMMY3"});
}

const RoomFile file("CUARTO_DUMMY2", build);

}  // namespace
}  // namespace rooms
