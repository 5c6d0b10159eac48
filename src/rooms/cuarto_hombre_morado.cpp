// The purple man's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_HOMBRE_MORADO");

    // Entered through its intro flow: the flow makes the scene change itself.
    sceneChange(room.intro(), "A_CUARTO_HOMBRE_MORADO", "CUARTO_HOMBRE_MORADO", "DUMMY", "FRONT", "mcFlechaIzquierda.mcTarget");

    channelButton(room);
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_WISPEL", "RIGHT", "mcFlechaIzquierda.mcTarget"});
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_GANADOR", "BACK", "mcFlechaAbajo.mcTarget"});  // its own logic comes with the room
}

const RoomFile file("CUARTO_HOMBRE_MORADO", build);

}  // namespace
}  // namespace rooms
