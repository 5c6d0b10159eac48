// The spider's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_ARANA");

    plainExit(room, {"Abajo", "FRONT", "CUARTO_CALZON", "LEFT", "mcFlechaDerecha.mcTarget"});
}

const RoomFile file("CUARTO_ARANA", build);

}  // namespace
}  // namespace rooms
