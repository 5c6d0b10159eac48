// The tall creature's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_WISPEL");
    room.intro();

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_HOMBRE_MORADO", "LEFT", "mcFlechaDerecha.mcTarget"});
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_JEFF", "RIGHT", "mcFlechaIzquierda.mcTarget"});
}

const RoomFile file("CUARTO_WISPEL", build);

}  // namespace
}  // namespace rooms
