// The caption scene: a still picture between the prologue and the cell.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_LEYENDA", Protagonist::No);
    room.intro();
}

const RoomFile file("CUARTO_LEYENDA", build);

}  // namespace
}  // namespace rooms
