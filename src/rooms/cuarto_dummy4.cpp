// Corridor 4: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DUMMY4");
    room.intro();

    channelButton(room);
    plainExit(room, {"Arriba", "BACK", "CUARTO_DUMMY3", "BACK", "mcFlechaAbajo.mcTarget"});
}

const RoomFile file("CUARTO_DUMMY4", build);

}  // namespace
}  // namespace rooms
