// The puppet's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_PUPPET");

    // Entered through its intro flow: the flow makes the scene change itself.
    sceneChange(room.intro(), "A_CUARTO_PUPPET", "CUARTO_PUPPET", "DUMMY", "RIGHT", "mcFlechaIzquierda.mcTarget");

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_PREVIO_GALLINA", "LEFT", "mcFlechaDerecha.mcTarget"});  // its own logic comes with the room
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_CONEJO", "RIGHT", "mcFlechaIzquierda.mcTarget", "CUARTO_CONEJO"});  // its own logic comes with the room
}

const RoomFile file("CUARTO_PUPPET", build);

}  // namespace
}  // namespace rooms
