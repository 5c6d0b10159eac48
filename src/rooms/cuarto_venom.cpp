// The possessed friend's room: the skeleton, the channel button and the exits of the room
// graph; the room's own items, flows and texts come with its content.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_VENOM");

    // Entered through its intro flow: the flow makes the scene change itself.
    sceneChange(room.intro(), "A_CUARTO_VENOM", "CUARTO_VENOM", "DUMMY", "RIGHT", "mcFlechaIzquierda.mcTarget");

    // A stand-in for the hammer, lying here, which the tall creature's room
    // acts on; the room's own pick-up comes with its content.
    room.item("mcMartillo", "MARTILLO");

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_GALLINA", "BACK", "mcFlechaAbajo.mcTarget"});
}

const RoomFile file("CUARTO_VENOM", build);

}  // namespace
}  // namespace rooms
