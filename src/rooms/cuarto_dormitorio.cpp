// The bedroom prologue, the start scene of every new game.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DORMITORIO");
    room.intro();
}

const RoomFile file("CUARTO_DORMITORIO", build);

}  // namespace
}  // namespace rooms
