// The cell, where the playable game begins.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_INICIO");
    room.intro();

    channelButton(room);
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_GANADOR", "RIGHT", "mcFlechaIzquierda.mcTarget", "CUARTO_GANADOR"});
}

const RoomFile file("CUARTO_INICIO", build);

}  // namespace
}  // namespace rooms
