// The rabbit's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_CONEJO");
    room.intro();

    channelButton(room);
    plainExit(room, {"Arriba", "BACK", "CUARTO_DUMMY1", "BACK", "mcFlechaAbajo.mcTarget", "CUARTO_DUMMY1"});
    introExit(room, {"Derecha", "RIGHT", "CUARTO_PAYASO", "CUARTO_PAYASO"});
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_PUPPET", "LEFT", "mcFlechaDerecha.mcTarget"});  // its own logic comes with the room
}

const RoomFile file("CUARTO_CONEJO", build);

}  // namespace
}  // namespace rooms
