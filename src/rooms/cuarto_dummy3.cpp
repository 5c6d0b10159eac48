// Corridor 3, between corridor 2 and corridor 4: a power cable lies here.
// Carried, it takes the insulating glove, which the purple man's trap needs.
#include "rooms/room_patterns.h"

namespace rooms {

namespace {

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DUMMY3");
    room.intro();
    objItem* cable = room.item("mcCable", "CABLE");
    pickUp(cable, {"RIGHT", Pose::Crouch, "Un cable eléctrico",
                   {"A power cable", "Um cabo elétrico", "Un câble électrique", "Ein Stromkabel", "Un cavo elettrico",
                    "Электрический кабель"}});
    // The glove on the cable: only once the cable is carried (the flow has no
    // start for a cable still lying here). The purple man's room combines them,
    // whichever of the two was used on the other.
    Flow* combo = cable->AddFriend("GUANTE");
    combo->AddTask("DUMMY", "DUMMY", "", "", "START_INV");
    delayInto(combo, "DELAY_COMBO_CABLE_GUANTE", "DELAY_CUARTO_HOMBRE_MORADO",
              "DELAY_CUARTO_HOMBRE_MORADO_COMBO_CABLE_GUANTE", "DUMMY");
    channelButton(room);
    plainExit(room, {"Abajo", "FRONT", "CUARTO_DUMMY4", "FRONT", "mcFlechaArriba.mcTarget", "CUARTO_DUMMY4"});
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_DUMMY2", "LEFT", "mcFlechaDerecha.mcTarget"});
}

const RoomFile file("CUARTO_DUMMY3", build);

}  // namespace

}  // namespace rooms
