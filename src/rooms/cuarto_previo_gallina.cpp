// The hub before the hen's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_PREVIO_GALLINA");
    room.intro();

    channelButton(room);
    plainExit(room, {"Abajo", "FRONT", "CUARTO_BRANNIK", "FRONT", "mcFlechaArriba.mcTarget"});
    introExit(room, {"Izquierda", "LEFT", "CUARTO_GALLINA", "CUARTO_GALLINA"});
    plainExit(room, {"Arriba", "BACK", "CUARTO_CALZON", "RIGHT", "mcFlechaIzquierda.mcTarget"});
    introExit(room, {"Derecha", "RIGHT", "CUARTO_PUPPET", "CUARTO_PUPPET"});  // its own logic comes with the room
}

const RoomFile file("CUARTO_PREVIO_GALLINA", build);

}  // namespace
}  // namespace rooms
