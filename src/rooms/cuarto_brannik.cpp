// The game creator's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_BRANNIK");
    room.intro();

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_GANADOR", "LEFT", "mcFlechaDerecha.mcTarget"});
    plainExit(room, {"Arriba", "BACK", "CUARTO_PREVIO_GALLINA", "BACK", "mcFlechaAbajo.mcTarget", "CUARTO_PREVIO_GALLINA"});
}

const RoomFile file("CUARTO_BRANNIK", build);

}  // namespace
}  // namespace rooms
