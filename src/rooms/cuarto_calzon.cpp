// The robot's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_CALZON");
    room.intro();

    channelButton(room);
    plainExit(room, {"Abajo", "FRONT", "CUARTO_PREVIO_GALLINA", "FRONT", "mcFlechaArriba.mcTarget"});
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_ARANA", "BACK", "mcFlechaAbajo.mcTarget", "CUARTO_ARANA"});
}

const RoomFile file("CUARTO_CALZON", build);

}  // namespace
}  // namespace rooms
