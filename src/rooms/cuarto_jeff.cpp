// The finale room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_JEFF");
    room.intro();
    // Stand-ins with their DUMMY for the flows the tall creature's room hands
    // over to, until the finale room declares their steps.
    room.delayFlow("DELAY_JEFF_SALE");
    room.delayFlow("DELAY_JEFF_ENTRA");

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_WISPEL", "LEFT", "mcFlechaDerecha.mcTarget"});
}

const RoomFile file("CUARTO_JEFF", build);

}  // namespace
}  // namespace rooms
