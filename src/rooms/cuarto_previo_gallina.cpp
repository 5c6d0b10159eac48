// The hub before the hen's room: the crossroads of the animatronic wing and
// its restart point. The robot double of the protagonist is bait at the
// puppet's door (the puppet comes out into the hub and a two-unit countdown
// leaves the player just time to slip into its empty room) and, as a trap,
// at the hen's door. A battery and a guitar lie here.
#include "rooms/room_patterns.h"
#include "rooms/wing_tasks.h"

namespace rooms {
namespace {

constexpr const char* kPuppet = "PUPPET_CUARTO_PREVIO_GALLINA";
constexpr const char* kHen = "GALLINA_CUARTO_PREVIO_GALLINA";
constexpr const char* kHub = "CUARTO_PREVIO_GALLINA";

// The robot held out at a door: walk to the guide, hold it out, reveal the
// room behind the door on the map, stand again and hand over to that room.
void declareBait(Flow* flow, const char* walkId, const char* guide, const char* facing, const char* room,
                 const char* walkParent)
{
    walkToGuide(flow, walkId, "", guide, facing, walkParent);
    stopItem(flow, "ESTIRA_MANO_PERFIL", "CURRENT_CHARACTER", "EstiraManoPerfil", walkId, 20);
    flow->AddTask(std::string("MUESTRA_MAPA_") + room, "MAP", "SHOW", room, "ESTIRA_MANO_PERFIL");
    const std::string turn = std::string("ORIENTA_") + facing;
    orient(flow, turn, "", facing, "ESTIRA_MANO_PERFIL");
    delayInto(flow, "DELAY_ROBOT", std::string("DELAY_") + room, "DELAY_ROBOT", turn);
}

// The puppet has smashed the robot and stands over it in the hub: only the
// right arrow stays, and the countdown starts.
void declarePuppetInHub(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_PUPPET");
    showItem(flow, "MUESTRA_ROBOT_ROTO", "ROBOT_ROTO", true, "DUMMY");
    placeCharacter(flow, "REUBICA_PUPPET", "mcPuppet", kHub, "DUMMY");
    showItem(flow, "MUESTRA_PUPPET_CUARTO_PREVIO_GALLINA", kPuppet, true, "DUMMY");
    orient(flow, "ORIENTA_LEFT", kPuppet, "LEFT", "DUMMY");
    moveToGuide(flow, "MUEVE_PUPPET_CUARTO_PREVIO_GALLINA_GALLINA", kPuppet, "mcRobotRoto.mcTarget", "DUMMY");
    stopItem(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GSTOP_ROBOT", kPuppet, "Robot", "DUMMY");
    for (const char* dir : {"IZQUIERDA", "ABAJO", "ARRIBA"}) {
        const std::string arrow = std::string("FLECHA_") + dir + "_CUARTO_PREVIO_GALLINA";
        showItem(flow, "OCULTA_" + arrow, arrow, false, "DUMMY");
    }
    sceneChange(flow, "A_CUARTO_PREVIO_GALLINA", "CUARTO_PREVIO_GALLINA", "DUMMY", "FRONT", "mcGuiaPexoPuppet");
    addFlag(flow, "EN_TIMER_PUPPET", "DUMMY");
    addFlag(flow, "ACTIVA_TIMER_PUPPET", "DUMMY");
}

// The catch at zero, in the hub only: the protagonist backs off, the puppet
// lifts the robot, comes for him and takes him. Behind the game-over screen
// the hub is put back as before the lure, the robot carried again.
void declareCatch(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_ATRAPA_PUPPET");
    decide(flow, "DECIDE_CUARTO_PREVIO_GALLINA", "DUMMY",
           {{"IN_SCENE@CUARTO_PREVIO_GALLINA", "DUMMY_PIERDE_GALLINA"}, {"ELSE", "NADA"}});
    dummy(flow, "DUMMY_PIERDE_GALLINA", "");
    playSound(flow, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "DUMMY_PIERDE_GALLINA");
    lockExpression(flow, "EXPRESION_ASUSTADO", "Asustado", "CURRENT_CHARACTER", "DUMMY_PIERDE_GALLINA");
    walkToGuide(flow, "CAMINAR_MUERE", "", "mcGuiaMuere", "LEFT", "DUMMY_PIERDE_GALLINA");
    playItem(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GPLAY_LEVANTA_ROBOT", kPuppet, "LevantaRobot", "CAMINAR_MUERE");
    orient(flow, "ORIENTA_LEFT", kPuppet, "LEFT", "PUPPET_CUARTO_PREVIO_GALLINA_GPLAY_LEVANTA_ROBOT");
    walkUpTo(flow, "CAMINAR", "mcPuppet", "mcPexo", "mcGuiaPuppet", "RIGHT", "ORIENTA_LEFT");
    playInPlace(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GPLAY_ATRAPA", kPuppet, "Atrapa", "CAMINAR");
    showItem(flow, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "PUPPET_CUARTO_PREVIO_GALLINA_GPLAY_ATRAPA")
        ->SetRefreshTerrain(false);
    stopItem(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GSTOP_ATRAPA2", kPuppet, "Atrapa2",
             "PUPPET_CUARTO_PREVIO_GALLINA_GPLAY_ATRAPA")
        ->SetRefreshTerrain(false);
    stopItem(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GSTOP_ATRAPA3", kPuppet, "Atrapa3",
             "PUPPET_CUARTO_PREVIO_GALLINA_GSTOP_ATRAPA2", 50)
        ->SetRefreshTerrain(false);

    gameOver(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GSTOP_ATRAPA3", "PuppetMarioneta");
    gain(flow, "ROBOT", "REINICIA_JUEGO");
    orient(flow, "ORIENTA_LEFT_2", kPuppet, "LEFT", "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_PEXO_CUARTO_PREVIO_GALLINA", "PEXO_CUARTO_PREVIO_GALLINA", true, "REINICIA_JUEGO");
    releaseExpression(flow, "LIBERA_EXPRESION", "REINICIA_JUEGO");
    showItem(flow, "OCULTA_ROBOT_ROTO", "ROBOT_ROTO", false, "REINICIA_JUEGO");
    showItem(flow, "OCULTA_PUPPET_CUARTO_PREVIO_GALLINA", kPuppet, false, "REINICIA_JUEGO");
    stopItem(flow, "CAJA_PUPPET_GSTOP_NORMAL", "CAJA_PUPPET", "Normal", "REINICIA_JUEGO");
    dropFlag(flow, "EN_TIMER_PUPPET", "REINICIA_JUEGO");
    sceneChange(flow, "A_CUARTO_PREVIO_GALLINA", "CUARTO_PREVIO_GALLINA", "REINICIA_JUEGO", "FRONT",
                "mcFlechaArriba.mcStartPuppet");
    for (const char* dir : {"IZQUIERDA", "ABAJO", "ARRIBA"}) {
        const std::string arrow = std::string("FLECHA_") + dir + "_CUARTO_PREVIO_GALLINA";
        showItem(flow, "MUESTRA_" + arrow, arrow, true, "REINICIA_JUEGO");
    }
}

// The hen follows the robot out of her room: she comes in through her
// doorway (drawn only inside its mask) and her room's jumpscare follows.
void declareHenInHub(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_ENTRA_GALLINA");
    moveToGuide(flow, "MUEVE_GALLINA_CUARTO_PREVIO_GALLINA_GALLINA", kHen, "mcGuiaGallina", "DUMMY");
    placeCharacter(flow, "REUBICA_GALLINA", "mcGallina", kHub, "DUMMY");
    showItem(flow, "OCULTA_ROBOT_GALLINA", "ROBOT_GALLINA", false, "DUMMY");
    sceneChange(flow, "A_CUARTO_PREVIO_GALLINA", "CUARTO_PREVIO_GALLINA", "DUMMY", "LEFT", "mcStart");
    expression(flow, "EXPRESION_ASUSTADO", "Asustado", "A_CUARTO_PREVIO_GALLINA");
    playSound(flow, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "EXPRESION_ASUSTADO");
    maskStart(flow, "ACTIVA_GALLINA_MASK_GALLINA", "mcGallina", "mcMaskGallina", "EXPRESION_ASUSTADO");
    walkToGuide(flow, "CAMINA_GALLINA", "mcGallina", "mcGuiaRobot", "", "EXPRESION_ASUSTADO");  // no end facing
    maskEnd(flow, "DESACTIVA_GALLINA_MASK_GALLINA", "mcGallina", "CAMINA_GALLINA", 30);
    delayInto(flow, "DELAY_JUMPSCARE_GALLINA", "DELAY_CUARTO_GALLINA", "DELAY_JUMPSCARE_GALLINA",
              "DESACTIVA_GALLINA_MASK_GALLINA");
}

// The right arrow: the countdown stops with its very first task, before the
// protagonist moves, and every use goes through the puppet's intro flow.
void declareEscape(const Room& room)
{
    objItem* arrow = room.item("mcFlechaDerecha", arrowId(room, "Derecha"));
    if (!arrow) return;
    Flow* flow = arrow->AddFriend("MOUSE");
    addFlag(flow, "DESACTIVA_TIMER_PUPPET", "START");
    flow->AddTask("MUESTRA_MAPA_CUARTO_PUPPET", "MAP", "SHOW", "CUARTO_PUPPET", "ADD_DESACTIVA_TIMER_PUPPET");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "ADD_DESACTIVA_TIMER_PUPPET")->Position = "RIGHT";
    delayInto(flow, "DELAY_CUARTO_PUPPET_INTRO", "DELAY_CUARTO_PUPPET", "DELAY_CUARTO_PUPPET_INTRO", "CAMINAR");
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_PREVIO_GALLINA");
    if (room.scene) room.scene->MultiCharacter = true;  // the protagonist, the puppet and the hen meet here
    room.intro();

    // A game begun here carries the wing's kit, the web already on the hen.
    for (const char* id : {"TELARANA", "GUANTE_ARANA", "GORRA", "GLOBOS", "ROBOT", "CHUPETIN"}) presetGain(room, id);
    presetFlag(room, "LANZO_TELARANA");
    for (const char* id : {"GASOLINA", "FOSFORO", "CAJA_FOSFOROS", "TAZER_GUN"}) presetGain(room, id);

    // The hen's and the puppet's figures in the hub: clicks on them start nothing.
    if (objItem* hen = room.itemWithoutName("mcGallina", kHen)) hen->AddFriend("MOUSE");
    if (objItem* puppet = room.itemWithoutName("mcPuppet", kPuppet)) puppet->AddFriend("MOUSE");

    // The two doors take the robot dropped on them, and no click.
    if (objItem* puppetDoor = room.item("mcAuxMarioneta", "AUX_MARIONETA")) {
        puppetDoor->RemoveMouseEvents();
        declareBait(puppetDoor->AddFriend("ROBOT"), "CAMINAR_PUPPET", "mcGuiaRobotPuppet", "RIGHT", "CUARTO_PUPPET",
                    "START");
    }
    if (objItem* henDoor = room.item("mcAuxGallina", "AUX_GALLINA")) {
        henDoor->RemoveMouseEvents();
        Flow* flow = henDoor->AddFriend("ROBOT");
        decide(flow, "DECIDE_DERROTO_GALLINA", "START", {{"HAVE@DERROTO_GALLINA", "NADA"}, {"ELSE", "CAMINAR_GALLINA"}});
        declareBait(flow, "CAMINAR_GALLINA", "mcGuiaRobot", "LEFT", "CUARTO_GALLINA", "");
    }

    if (objItem* wreck = room.item("mcRobotRoto", "ROBOT_ROTO")) {
        Flow* flow = wreck->AddFriend("MOUSE");
        decide(flow, "DECIDE_DERROTO_PUPPET", "START",
               {{"HAVE@DERROTO_PUPPET", "COMENTA_ANIMATRONIC"}, {"ELSE", "NADA"}});
        say(flow, "COMENTA_ANIMATRONIC", "Este robot quedó destruido; ya no me sirve.",
            {"This robot is wrecked; it is no use to me any more.", "Este robô ficou destruído; já não me serve.",
             "Ce robot est détruit ; il ne me sert plus à rien.", "Dieser Roboter ist zerstört; er nützt mir nichts mehr.",
             "Questo robot è distrutto; ormai non mi serve più.", "Этот робот разбит, он мне больше не пригодится."},
            "");
    }

    pickUp(room.item("mcBateria", "BATERIA"),
           {"RIGHT", Pose::Crouch, "Una batería",
            {"A battery", "Uma bateria", "Une batterie", "Eine Batterie", "Una batteria", "Батарейка"}});
    pickUp(room.item("mcGuitarra", "GUITARRA"),
           {"BACK", Pose::Crouch, "Una guitarra",
            {"A guitar", "Um violão", "Une guitare", "Eine Gitarre", "Una chitarra", "Гитара"}});

    declarePuppetInHub(room);
    // Two units on the document's clock, not bound to the hub and not paused
    // by a running flow; at zero, the catch.
    countdown(room, "TIMER_PUPPET", 2, "DELAY_ATRAPA_PUPPET");
    declareCatch(room);
    declareHenInHub(room);

    channelButton(room);
    plainExit(room, {"Abajo", "FRONT", "CUARTO_BRANNIK", "FRONT", "mcFlechaArriba.mcTarget"});
    introExit(room, {"Izquierda", "LEFT", "CUARTO_GALLINA", "CUARTO_GALLINA", "DELAY_CUARTO_GALLINA_INTRO"});
    declareEscape(room);
    plainExit(room, {"Arriba", "BACK", "CUARTO_CALZON", "RIGHT", "mcFlechaIzquierda.mcTarget"});

    hideAtBuild(room, {"mcStart", "mcMaskGallina", "mcRobotRoto", "mcGuiaMuere", "mcGuiaPexoPuppet",
                       "mcGuiaRobotPuppet", "mcStartPuppet", "mcGuiaGallina", "mcGuiaRobot", "mcBlockWalk",
                       "mcIconoGallina", "mcIconoPuppet"});
    sortRule(room, "RULE_FLECHA_ABAJO_CUARTO_PREVIO_GALLINA",
             {"FLECHA_ABAJO_CUARTO_PREVIO_GALLINA", "BATERIA", "ROBOT_ROTO", "FLECHA_DERECHA_CUARTO_PREVIO_GALLINA",
              "FLECHA_IZQUIERDA_CUARTO_PREVIO_GALLINA", "FLECHA_ARRIBA_CUARTO_PREVIO_GALLINA", "GUITARRA"});
}

const RoomFile file("CUARTO_PREVIO_GALLINA", build);

}  // namespace
}  // namespace rooms
