// The map scene: the plan of the labyrinth. A click on the map in the
// inventory opens it (unless a danger is under way), marks the room it was
// opened from, and its close button returns there. Other rooms reveal and
// cross out its rooms with MAP tasks.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

// The map clicked in the inventory bar: refused while a countdown runs, in the
// purple man's room with the gas mask on, in the hen's and the clown's rooms
// before their monsters are beaten, and while looking through a peek hole
// (closing the map there would show the hidden protagonist in the room).
void declareMapClick(objItem* map)
{
    Flow* click = map->AddFriend("INVENTORY");
    Task* decide = click->AddTask("DECIDE_CUARTO_LAB1", "DECIDE", "", "", "START_INV");
    decide->AddCondition("TIMER_RUNNING", "NADA");
    decide->AddCondition("IN_SCENE@CUARTO_HOMBRE_MORADO;HAVE@LIBRO_GAS;DONTHAVE@DERROTO_MORADO", "NADA");
    decide->AddCondition("IN_SCENE@CUARTO_GALLINA;DONTHAVE@DERROTO_GALLINA", "NADA");
    decide->AddCondition("IN_SCENE@CUARTO_PAYASO;DONTHAVE@DERROTO_PAYASO", "NADA");
    decide->AddCondition("HAVE@MIRANDO_HUECO", "NADA");
    decide->AddCondition("HAVE@MIRANDO_HUECO_PAYASO", "NADA");
    decide->AddCondition("ELSE", "DELAY_CUARTO_MAPA_INTRO");
    delayInto(click, "DELAY_CUARTO_MAPA_INTRO", "DELAY_CUARTO_MAPA", "DELAY_CUARTO_MAPA_INTRO", "");
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_MAPA", Protagonist::No);

    // Open: the scene change records the room left as the previous scene
    // before the marker is placed on it.
    Flow* open = room.intro();
    inventoryBar(open, "OCULTA_INVENTARIO", false, "DUMMY");
    sceneChange(open, "A_CUARTO_MAPA", "CUARTO_MAPA", "DUMMY", "BACK");
    open->AddTask("UPDATE_MAPA", "MAP", "UPDATE", "", "DUMMY");

    Flow* close = room.delayFlow("DELAY_CUARTO_MAPA_CERRAR");
    Task* back = close->AddTask("A_ESCENA_PREVIA", "SCENE", "CHANGE_PREVIOUS", "", "DUMMY");
    back->CrossFade = false;
    back->Position = "FRONT";
    inventoryBar(close, "MUESTRA_INVENTARIO", true, "DUMMY");
    if (engine.main) engine.main->CloseMapFlow = close;

    objItem* map = room.item("mcMapa", "MAPA", "Un mapa",
                             {"A map", "Um mapa", "Une carte", "Eine Karte", "Una mappa", "Карта"});
    if (map) {
        map->AlwaysFirstInInventory = true;
        map->AddFriend("MOUSE");  // a click on the plan's picture does nothing
        declareMapClick(map);
    }

    hideAtBuild(room, {"mcGanadorMapa", "mcBrannikMapa", "mcGallinaMapa", "mcPayasoMapa", "mcPuppetMapa",
                       "mcConejoMapa", "mcHombreMoradoMapa", "mcVenomMapa", "mcAranaMapa", "mcCalzonMapa",
                       "mcWispelMapa", "mcJeffMapa"});
    hideAtBuild(room, {"mcEquisGallina", "mcEquisPayaso", "mcEquisPuppet", "mcEquisConejo", "mcEquisHombreMorado",
                       "mcEquisVenom", "mcEquisArana", "mcEquisCalzon", "mcEquisWispel", "mcEquisJeff"});
}

const RoomFile file("CUARTO_MAPA", build);

}  // namespace
}  // namespace rooms
