// The clown's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_PAYASO");

    // Entered through its intro flow: the flow makes the scene change itself.
    sceneChange(room.intro(), "A_CUARTO_PAYASO", "CUARTO_PAYASO", "DUMMY", "RIGHT", "mcFlechaIzquierda.mcTarget");

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_CONEJO", "LEFT", "mcFlechaDerecha.mcTarget"});
}

const RoomFile file("CUARTO_PAYASO", build);

}  // namespace
}  // namespace rooms
