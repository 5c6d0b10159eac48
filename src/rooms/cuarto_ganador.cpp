// The contest winner's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_GANADOR");
    room.intro();

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_INICIO", "LEFT", "mcFlechaDerecha.mcTarget"});
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_BRANNIK", "RIGHT", "mcFlechaIzquierda.mcTarget", "CUARTO_BRANNIK"});
    introExit(room, {"Abajo", "FRONT", "CUARTO_HOMBRE_MORADO", "CUARTO_HOMBRE_MORADO"});
}

const RoomFile file("CUARTO_GANADOR", build);

}  // namespace
}  // namespace rooms
