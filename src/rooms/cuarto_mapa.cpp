// The map scene: the plan of the labyrinth, opened from the map in the inventory.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_MAPA", Protagonist::No);
    (void)room;
}

const RoomFile file("CUARTO_MAPA", build);

}  // namespace
}  // namespace rooms
