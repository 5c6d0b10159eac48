// The puppet's room. A puppet hides in a jack-in-the-box and kills whoever
// walks in while it is there. The robot double used on the hub's door lures
// it out; back through the hub's right arrow the player has ten seconds to
// soak the empty box with petrol and throw a lit match at it. The box burns,
// the puppet melts with it and a ghost is freed; at zero the puppet comes
// back and catches him, and the hub and this room return to before the lure.
#include "rooms/room_patterns.h"
#include "rooms/wing_tasks.h"

namespace rooms {
namespace {

constexpr const char* kPuppet = "PUPPET_CUARTO_PUPPET";
constexpr const char* kBox = "CAJA_PUPPET";
constexpr const char* kDelay = "DELAY_CUARTO_PUPPET";
constexpr const char* kHubIcon = "Main.Root.mcCuartoPrevioGallina.mcIconoPuppet";
constexpr const char* kHubArrows[] = {"FLECHA_IZQUIERDA_CUARTO_PREVIO_GALLINA", "FLECHA_ABAJO_CUARTO_PREVIO_GALLINA",
                                      "FLECHA_ARRIBA_CUARTO_PREVIO_GALLINA"};

void showHubArrows(Flow* flow, const std::string& parent)
{
    for (const char* arrow : kHubArrows) showItem(flow, std::string("MUESTRA_") + arrow, arrow, true, parent);
}

// A reset that leaves this room for the hub takes the costume off first: the
// hub has no costumed figure, and without the plain protagonist as the player
// character nobody could walk there.
void takeCostumeOff(Flow* flow, const std::string& parent)
{
    decide(flow, "DECIDE_PUSO_DISFRAZ_REINICIO", parent,
           {{"HAVE@PUSO_DISFRAZ", "DUMMY_QUITA_DISFRAZ_REINICIO"}, {"ELSE", "NADA"}});
    const std::string head = "DUMMY_QUITA_DISFRAZ_REINICIO";
    dummy(flow, head, "");
    showItem(flow, "OCULTA_PEXO_DISFRAZ_REINICIO", "PEXO_DISFRAZ_CUARTO_PUPPET", false, head);
    showItem(flow, "MUESTRA_PEXO_REINICIO", "PEXO_CUARTO_PUPPET", true, head);
    flow->AddTask("ACTIVA_PEXO_REINICIO", "CHARACTER", "ACTIVATE", "mcPexo", head);
    dropFlag(flow, "PUSO_DISFRAZ", head);
}

// The restart of both game overs: the costume off, then the hub at its puppet mark.
void restartInHub(Flow* flow, const std::string& restart)
{
    takeCostumeOff(flow, restart);
    stopItem(flow, "CAJA_PUPPET_GSTOP_NORMAL", kBox, "Normal", restart);
    sceneChange(flow, "A_CUARTO_PREVIO_GALLINA", "CUARTO_PREVIO_GALLINA", restart, "FRONT", "mcStartPuppet");
}

void declarePreset(const Room& room)
{
    for (const char* id : {"DISFRAZ", "PARLANTE", "GUITARRA", "DINAMITA"}) presetGain(room, id);
    showItem(room.preset, "MUESTRA_FLECHA_DERECHA_CUARTO_PUPPET", "FLECHA_DERECHA_CUARTO_PUPPET", true, "DUMMY");
}

// Entry from the hub: plain once the puppet is beaten, the countdown while it
// is out in the hub, else the jack-in-the-box kills on sight.
void declareIntro(const Room& room)
{
    Flow* flow = room.intro();
    decide(flow, "DECIDE_DERROTO_PUPPET", "DUMMY",
           {{"HAVE@DERROTO_PUPPET", "A_CUARTO_PUPPET2"},
            {"HAVE@EN_TIMER_PUPPET", "DELAY_TIMER_PUPPET"},
            {"ELSE", "A_CUARTO_PUPPET"}});
    sceneChange(flow, "A_CUARTO_PUPPET2", "CUARTO_PUPPET", "", "RIGHT", "mcFlechaIzquierda.mcTarget");
    delayInto(flow, "DELAY_TIMER_PUPPET", kDelay, "DELAY_TIMER_PUPPET", "");

    sceneChange(flow, "A_CUARTO_PUPPET", "CUARTO_PUPPET", "", "RIGHT", "mcGuiaPuppet")->FinishDelay = 30;
    showMovie(flow, "MUESTRA_CUARTO_PREVIO_GALLINA.MC_ICONO_PUPPET", kHubIcon, true, "A_CUARTO_PUPPET");
    playItem(flow, "CAJA_PUPPET_GPLAY_ABRE", kBox, "Abre", "A_CUARTO_PUPPET");
    expression(flow, "EXPRESION_ASOMBRADO", "Asombrado", "CAJA_PUPPET_GPLAY_ABRE", 30);
    playItem(flow, "CAJA_PUPPET_GPLAY_SALE", kBox, "Sale", "EXPRESION_ASOMBRADO");
    expression(flow, "EXPRESION_ASUSTADO", "Asustado", "CAJA_PUPPET_GPLAY_SALE", 30);
    playSound(flow, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "CAJA_PUPPET_GPLAY_SALE");
    dummy(flow, "DUMMY_JUMPSCARE", "EXPRESION_ASUSTADO");
    inventoryBar(flow, "OCULTA_INVENTARIO", false, "DUMMY_JUMPSCARE");
    showItem(flow, "MUESTRA_JUMPSCARE_PUPPET", "JUMPSCARE_PUPPET", true, "DUMMY_JUMPSCARE");
    bringForward(flow, "BRING_FORWARD_JUMPSCARE_PUPPET", "JUMPSCARE_PUPPET", "DUMMY_JUMPSCARE");
    playItem(flow, "JUMPSCARE_PUPPET_GPLAY_ATACA", "JUMPSCARE_PUPPET", "Ataca", "DUMMY_JUMPSCARE", true, 20);

    const std::string restart = gameOver(flow, "JUMPSCARE_PUPPET_GPLAY_ATACA", "PuppetAngelito")->ID;
    showItem(flow, "OCULTA_JUMPSCARE_PUPPET", "JUMPSCARE_PUPPET", false, restart);
    restartInHub(flow, restart);
    expression(flow, "EXPRESION_NORMAL", "Normal", restart);
}

// The robot stands in the room; the puppet jumps out of its box onto it and
// carries it off into the hub.
void declareLure(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_ROBOT");
    showItem(flow, "MUESTRA_ROBOT_PUPPET", "ROBOT_PUPPET", true, "DUMMY");
    lose(flow, "ROBOT", "DUMMY");
    sceneChange(flow, "A_CUARTO_PUPPET", "CUARTO_PUPPET", "DUMMY");
    showItem(flow, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "DUMMY", 30);
    maskStart(flow, "ACTIVA_CAJA_PUPPET_MASK_PUERTA1", "mcCajaPuppet", "mcMaskPuerta1", "DUMMY");
    playItem(flow, "CAJA_PUPPET_GPLAY_ABRE", kBox, "Abre", "OCULTA_CURRENT_CHARACTER", true, 30);
    playItem(flow, "CAJA_PUPPET_GPLAY_SALE", kBox, "Sale", "CAJA_PUPPET_GPLAY_ABRE", true, 30);
    playItem(flow, "CAJA_PUPPET_GPLAY_SALTA", kBox, "Salta", "CAJA_PUPPET_GPLAY_SALE");
    showItem(flow, "OCULTA_ROBOT_PUPPET", "ROBOT_PUPPET", false, "CAJA_PUPPET_GPLAY_SALTA");
    playItem(flow, "CAJA_PUPPET_GPLAY_SALTA2", kBox, "Salta2", "CAJA_PUPPET_GPLAY_SALTA", true, 30);
    maskEnd(flow, "DESACTIVA_CAJA_PUPPET_MASK_PUERTA1", "mcCajaPuppet", "CAJA_PUPPET_GPLAY_SALTA2");
    delayInto(flow, "DELAY_PUPPET", "DELAY_CUARTO_PREVIO_GALLINA", "DELAY_PUPPET", "CAJA_PUPPET_GPLAY_SALTA2");
}

// Through the hub's right arrow while the puppet is out: ten seconds here.
void declareCountdown(const Room& room)
{
    Flow* entry = room.delayFlow("DELAY_TIMER_PUPPET");
    sceneChange(entry, "A_CUARTO_PUPPET", "CUARTO_PUPPET", "DUMMY", "RIGHT", "mcFlechaIzquierda.mcTarget");
    addFlag(entry, "ACTIVA_TIMER_PUPPET_CAJA", "DUMMY");
    showMovie(entry, "MUESTRA_CUARTO_PREVIO_GALLINA.MC_ICONO_PUPPET", kHubIcon, true, "DUMMY");

    // The countdown does not fire while the petrol is being poured; it fires
    // as soon as that flow ends if it reached zero meanwhile.
    countdown(room, "TIMER_PUPPET_CAJA", 10, "DELAY_ATRAPA_PUPPET_CAJA")
        ->SetIgnoredFlows("DELAY_ECHA_GASOLINA");
}

// The puppet comes back through the door, cut off by the door frame's
// masks in two steps; it stands in the room once "EntraPuerta2" has played.
struct DoorMasks {
    const char* first;      // MASK START of the first step (always the first mask)
    const char* firstEnd;   // its MASK END, when the puppet is in the doorway
    const char* second;     // MASK START of the second step
    const char* secondMask;
};
void puppetThroughTheDoor(Flow* flow, const DoorMasks& masks)
{
    placeCharacter(flow, "REUBICA_PUPPET", "mcPuppet", "CUARTO_PUPPET", "DUMMY");
    moveToGuide(flow, "MUEVE_PUPPET_CUARTO_PUPPET_PUPPET", kPuppet, "mcGuiaPuppet", "DUMMY");
    showItem(flow, "MUESTRA_PUPPET_CUARTO_PUPPET", kPuppet, true, "DUMMY");
    maskStart(flow, masks.first, "mcPuppet", "mcMaskPuerta1", "DUMMY");
    orient(flow, "ORIENTA_LEFT", kPuppet, "LEFT", "DUMMY");
    stopItem(flow, "PUPPET_CUARTO_PUPPET_GSTOP_ENTRA_PUERTA", kPuppet, "EntraPuerta", "DUMMY", 5);
    const std::string in = "PUPPET_CUARTO_PUPPET_GSTOP_ENTRA_PUERTA";
    maskEnd(flow, masks.firstEnd, "mcPuppet", in);
    maskStart(flow, masks.second, "mcPuppet", masks.secondMask, in);
    playItem(flow, "PUPPET_CUARTO_PUPPET_GPLAY_ENTRA_PUERTA2", kPuppet, "EntraPuerta2", in);
}

// Petrol: the protagonist soaks the box.
void declarePetrol(const Room& room, objItem* box)
{
    Flow* use = box->AddFriend("GASOLINA");
    walkToGuide(use, "CAMINAR_GASOLINA", "", "mcGuiaGasolina", "RIGHT", "START");
    delayInto(use, "DELAY_ECHA_GASOLINA", kDelay, "DELAY_ECHA_GASOLINA", "CAMINAR_GASOLINA");

    Flow* pour = room.delayFlow("DELAY_ECHA_GASOLINA");
    playItem(pour, "CHAR_GPLAY_ECHA_GASOLINA", "CURRENT_CHARACTER", "EchaGasolina", "DUMMY");
    stopItem(pour, "CAJA_PUPPET_GSTOP_GASOLINA", kBox, "Gasolina", "CHAR_GPLAY_ECHA_GASOLINA");
    stopItem(pour, "CHAR_GSTOP_ECHA_GASOLINA", "CURRENT_CHARACTER", "EchaGasolina", "CHAR_GPLAY_ECHA_GASOLINA", 10);
    orient(pour, "ORIENTA_RIGHT", "", "RIGHT", "CHAR_GSTOP_ECHA_GASOLINA");
    addFlag(pour, "ECHO_GASOLINA", "CHAR_GSTOP_ECHA_GASOLINA");
    lose(pour, "GASOLINA", "CHAR_GSTOP_ECHA_GASOLINA");
}

// The match: refused unlit or on a dry box; else the countdown stops before
// the protagonist moves and the box catches fire.
void declareMatch(objItem* box)
{
    Flow* flow = box->AddFriend("FOSFORO");
    decide(flow, "DECIDE_PRENDIO_FOSFORO", "START",
           {{"DONTHAVE@PRENDIO_FOSFORO", "COMENTA_ENCENDIDO"},
            {"DONTHAVE@ECHO_GASOLINA", "COMENTA_QUEMARA"},
            {"ELSE", "ADD_DESACTIVA_TIMER_PUPPET_CAJA"}});
    say(flow, "COMENTA_ENCENDIDO", "El fósforo no está encendido.",
        {"The match isn't lit.", "O fósforo não está aceso.", "L'allumette n'est pas allumée.",
         "Das Streichholz brennt nicht.", "Il fiammifero non è acceso.", "Спичка не зажжена."},
        "");
    say(flow, "COMENTA_QUEMARA", "Solo con el fósforo no bastará para quemar la caja.",
        {"The match alone won't be enough to burn the box.", "Só o fósforo não vai bastar para queimar a caixa.",
         "L'allumette seule ne suffira pas à brûler la boîte.",
         "Das Streichholz allein reicht nicht, um die Kiste zu verbrennen.",
         "Il fiammifero da solo non basterà a bruciare la scatola.", "Одной спички не хватит, чтобы сжечь коробку."},
        "");
    flow->AddTask("ADD_DESACTIVA_TIMER_PUPPET_CAJA", "ACTION", "ADD", "DESACTIVA_TIMER_PUPPET_CAJA", "");
    walkToGuide(flow, "CAMINAR_GASOLINA", "", "mcGuiaGasolina", "RIGHT", "ADD_DESACTIVA_TIMER_PUPPET_CAJA");
    playItem(flow, "CHAR_GPLAY_LANZA_FOSFORO", "CURRENT_CHARACTER", "LanzaFosforo", "CAMINAR_GASOLINA");
    lose(flow, "FOSFORO", "CHAR_GPLAY_LANZA_FOSFORO");
    stopItem(flow, "CAJA_PUPPET_GSTOP_FUEGO", kBox, "Fuego", "CHAR_GPLAY_LANZA_FOSFORO");
    orient(flow, "ORIENTA_RIGHT", "", "RIGHT", "CHAR_GPLAY_LANZA_FOSFORO");
    delayInto(flow, "DELAY_DERROTA_PUPPET", kDelay, "DERROTA_PUPPET", "ORIENTA_RIGHT");
}

// The burning box: the puppet comes back, melts with it, and its ghost joins the protagonist.
void declareVictory(const Room& room)
{
    Flow* flow = room.delayFlow("DERROTA_PUPPET");
    walkToGuide(flow, "CAMINAR_PEXO_FINAL", "", "mcPexoFinal", "LEFT", "DUMMY");
    puppetThroughTheDoor(flow, {"ACTIVA_PUPPET_MASK_PUERTA1", "DESACTIVA_PUPPET_MASK_PUERTA1",
                                "ACTIVA_PUPPET_MASK_PUERTA2", "mcMaskPuerta2"});
    const std::string in = "PUPPET_CUARTO_PUPPET_GPLAY_ENTRA_PUERTA2";
    orient(flow, "ORIENTA_RIGHT_PUPPET", kPuppet, "RIGHT", in);
    playItem(flow, "CAJA_PUPPET_GPLAY_DERRITE", kBox, "Derrite", in);
    dummy(flow, "DUMMY_2", "CAJA_PUPPET_GPLAY_DERRITE");
    orient(flow, "ORIENTA_LEFT_2", kPuppet, "LEFT", "DUMMY_2");
    playItem(flow, "PUPPET_CUARTO_PUPPET_GPLAY_MUERE", kPuppet, "Muere", "DUMMY_2");
    stopItem(flow, "PUPPET_CUARTO_PUPPET_GSTOP_MANCHA", kPuppet, "Mancha", "PUPPET_CUARTO_PUPPET_GPLAY_MUERE");
    playItem(flow, "PUPPET_CUARTO_PUPPET_GPLAY_SALE_FANTASMA", kPuppet, "SaleFantasma",
             "PUPPET_CUARTO_PUPPET_GSTOP_MANCHA");
    talk(flow, "FANTASMA_PUPPET_1", "PUPPET_CUARTO_PUPPET_GPLAY_SALE_FANTASMA", 5);
    playItem(flow, "PUPPET_CUARTO_PUPPET_GPLAY_DESAPARECE_FANTASMA", kPuppet, "DesapareceFantasma",
             "FANTASMA_PUPPET_1");
    fadeOut(flow, "APAGA_CAJA_PUPPET", kBox, 10, "FANTASMA_PUPPET_1");
    showItem(flow, "OCULTA_CAJA_PUPPET", kBox, false, "APAGA_CAJA_PUPPET");

    const std::string gone = "PUPPET_CUARTO_PUPPET_GPLAY_DESAPARECE_FANTASMA";
    maskEnd(flow, "DESACTIVA_PUPPET_MASK_PUERTA2", "mcPuppet", gone);
    showItem(flow, "OCULTA_PUPPET_CUARTO_PUPPET", kPuppet, false, gone);
    showItem(flow, "MUESTRA_FLECHA_IZQUIERDA_CUARTO_PUPPET", "FLECHA_IZQUIERDA_CUARTO_PUPPET", true, gone);
    showItem(flow, "MUESTRA_FLECHA_DERECHA_CUARTO_PUPPET", "FLECHA_DERECHA_CUARTO_PUPPET", true, gone);
    showHubArrows(flow, gone);
    addFlag(flow, "DERROTO_PUPPET", gone);
    flow->AddTask("SHOW_X_CUARTO_PUPPET", "MAP", "SHOW_X", "CUARTO_PUPPET", gone);
    delayInto(flow, "DELAY_GANA_FANTASMA", "DELAY_CUARTO_GALLINA", "DELAY_GANA_FANTASMA",
              "OCULTA_PUPPET_CUARTO_PUPPET");
}

// A pick-up of this room that the countdown's game over puts back.
struct Loot {
    const char* item;
    const char* shortName;  // GLOBOS, FRASCO, ESTACA: the words of the reset's ids
    const char* carried;    // the inventory item
};
constexpr Loot kLoot[] = {{"GLOBOS_PUPPET", "GLOBOS", "GLOBOS"},
                          {"FRASCO", "FRASCO", "FRASCO"},
                          {"ESTACA", "ESTACA", "ESTACA"}};

// At zero the puppet comes back and catches him.
void declareCatch(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_ATRAPA_PUPPET_CAJA");
    walkToGuide(flow, "CAMINAR_PIERDE", "", "mcGuiaPierde", "LEFT", "DUMMY");
    playSound(flow, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "DUMMY");
    lockExpression(flow, "EXPRESION_ASUSTADO", "Asustado", "PEXO_CUARTO_PUPPET", "DUMMY");
    // Both door phases of the catch use the first mask.
    puppetThroughTheDoor(flow, {"ACTIVA_PUPPET_MASK_PUERTA2", "DESACTIVA_PUPPET_MASK_PUERTA2",
                                "ACTIVA_PUPPET_MASK_PUERTA1", "mcMaskPuerta1"});
    const std::string in = "PUPPET_CUARTO_PUPPET_GPLAY_ENTRA_PUERTA2";
    maskEnd(flow, "DESACTIVA_PUPPET_MASK_PUERTA1", "mcPuppet", in);
    orient(flow, "ORIENTA_RIGHT_PUPPET", kPuppet, "RIGHT", in);
    walkUpTo(flow, "CAMINAR", "mcPuppet", "mcPexo", "mcGuiaPuppet", "RIGHT", "ORIENTA_RIGHT_PUPPET")
        ->AddParent("CAMINAR_PIERDE");
    bringForward(flow, "BRING_FORWARD_PUPPET_CUARTO_PUPPET", kPuppet, "CAMINAR");
    playInPlace(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GPLAY_ATRAPA", kPuppet, "Atrapa", "CAMINAR");
    const std::string caught = "PUPPET_CUARTO_PREVIO_GALLINA_GPLAY_ATRAPA";
    showItem(flow, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, caught)->SetRefreshTerrain(false);
    stopItem(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GSTOP_ATRAPA2", kPuppet, "Atrapa2", caught)
        ->SetRefreshTerrain(false);
    stopItem(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GSTOP_ATRAPA3", kPuppet, "Atrapa3",
             "PUPPET_CUARTO_PREVIO_GALLINA_GSTOP_ATRAPA2", 50)
        ->SetRefreshTerrain(false);

    const std::string restart = gameOver(flow, "PUPPET_CUARTO_PREVIO_GALLINA_GSTOP_ATRAPA3", "PuppetMarioneta")->ID;
    // The pick-ups of this room lie here again, whether they were taken or not.
    for (const Loot& loot : kLoot) {
        const std::string head = std::string("DUMMY_") + loot.shortName;
        dummy(flow, head, restart);
        lose(flow, loot.carried, head);
        showItem(flow, std::string("MUESTRA_") + loot.shortName + "_PUPPET", loot.item, true, head);
        dropFlag(flow, std::string("GANO_") + loot.shortName, head);
    }
    gain(flow, "ROBOT", restart);
    orient(flow, "ORIENTA_LEFT_2", kPuppet, "LEFT", restart);
    showItem(flow, "MUESTRA_PEXO_CUARTO_PUPET", "PEXO_CUARTO_PUPPET", true, restart);
    releaseExpression(flow, "LIBERA_EXPRESION", restart);
    showItem(flow, "OCULTA_ROBOT_ROTO", "ROBOT_ROTO", false, restart);
    showItem(flow, "OCULTA_PUPPET_CUARTO_PREVIO_GALLINA", "PUPPET_CUARTO_PREVIO_GALLINA", false, restart);
    showItem(flow, "OCULTA_PUPPET_CUARTO_PUPPET", kPuppet, false, restart);
    dropFlag(flow, "EN_TIMER_PUPPET", restart);
    restartInHub(flow, restart);
    showHubArrows(flow, restart);
    decide(flow, "DECIDE_ECHO_GASOLINA", restart,
           {{"HAVE@ECHO_GASOLINA", "DUMMY_RECUPERA_GASOLINA"}, {"ELSE", "NADA"}});
    dummy(flow, "DUMMY_RECUPERA_GASOLINA", "");
    gain(flow, "GASOLINA", "DUMMY_RECUPERA_GASOLINA");
    dropFlag(flow, "ECHO_GASOLINA", "DUMMY_RECUPERA_GASOLINA");
}

void declarePickUps(const Room& room)
{
    // The balloons lie here as a scene-only clip; the carried item is the hen's room's.
    objItem* balloons = room.item("mcGlobosPuppet", "GLOBOS_PUPPET");
    balloons->AlwaysWalkable = true;
    Flow* take = balloons->AddFriend("MOUSE");
    take->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "BACK";
    stopItem(take, "ESTIRA_ESPALDA", "CURRENT_CHARACTER", "EstiraManoEspalda", "CAMINAR", 10)->WaitMode = "NOWAIT";
    gain(take, "GLOBOS", "ESTIRA_ESPALDA");
    showItem(take, "OCULTA_GLOBOS_PUPPET", "GLOBOS_PUPPET", false, "ESTIRA_ESPALDA");
    addFlag(take, "GANO_GLOBOS", "ESTIRA_ESPALDA");
    orient(take, "CHAR_BACK", "", "BACK", "ESTIRA_ESPALDA");
}

// The jar clicked in the inventory: held out to catch the organism while the
// possessed friend's room asks for it, else taken onto the pointer.
void declareJar(objItem* jar)
{
    Flow* flow = jar->AddFriend("INVENTORY");
    decide(flow, "DECIDE_MENU", "START_INV",
           {{"HAVE@DERROTO_VENOM", "DELIVER"}, {"HAVE@USAR_FRASCO", "DUMMY"}, {"ELSE", "DELIVER"}});
    dummy(flow, "DUMMY", "");
    stopItem(flow, "CHAR_GSTOP_UTILIZA_FRASCO", "CURRENT_CHARACTER", "UtilizaFrasco", "DUMMY");
    addFlag(flow, "COLOCO_FRASCO", "DUMMY");
    flow->AddTask("DELIVER", "DRAG", "", "", "");
}

// The left arrow takes the costume off on the way to the hub.
void declareLeftExit(const Room& room)
{
    objItem* arrow = room.item("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_PUPPET");
    Flow* flow = arrow->AddFriend("MOUSE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "LEFT";
    decide(flow, "DECIDE_PUSO_DISFRAZ", "CAMINAR",
           {{"HAVE@PUSO_DISFRAZ", "DUMMY_QUITA_DISFRAZ"}, {"ELSE", "A_CUARTO_PREVIO_GALLINA"}});
    sceneChange(flow, "A_CUARTO_PREVIO_GALLINA", "CUARTO_PREVIO_GALLINA", "", "LEFT", "mcFlechaDerecha.mcTarget");
    dummy(flow, "DUMMY_QUITA_DISFRAZ", "");
    showItem(flow, "OCULTA_PEXO_DISFRAZ_CUARTO_PUPPET", "PEXO_DISFRAZ_CUARTO_PUPPET", false, "DUMMY_QUITA_DISFRAZ");
    flow->AddTask("ACTIVA_PEXO", "CHARACTER", "ACTIVATE", "mcPexo", "DUMMY_QUITA_DISFRAZ");
    dropFlag(flow, "PUSO_DISFRAZ", "DUMMY_QUITA_DISFRAZ");
    Task* align = flow->AddTask("ALIGN_PEXO_DISFRAZ_PEXO", "ALIGN", "XY", "", "DUMMY_QUITA_DISFRAZ");
    align->MovieName = "mcPexoDisfraz";
    align->TargetMovieName = "mcPexo";
    sceneChange(flow, "A_CUARTO_PREVIO_GALLINA_2", "CUARTO_PREVIO_GALLINA", "DUMMY_QUITA_DISFRAZ", "LEFT",
                "mcFlechaDerecha.mcTarget");
    say(flow, "COMENTA_SIRVE", "Aquí el disfraz no me sirve de nada.",
        {"The costume is no use to me here.", "Aqui a fantasia não me serve de nada.",
         "Ici, le déguisement ne me sert à rien.", "Hier nützt mir das Kostüm nichts.",
         "Qui il costume non mi serve a niente.", "Здесь костюм мне ни к чему."},
        "A_CUARTO_PREVIO_GALLINA_2");
}

// The right arrow: into the rabbit's room, through its intro until the rabbit is dead.
void declareRightExit(const Room& room)
{
    objItem* arrow = room.item("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_PUPPET");
    Flow* flow = arrow->AddFriend("MOUSE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "RIGHT";
    flow->AddTask("MUESTRA_MAPA_CUARTO_CONEJO", "MAP", "SHOW", "CUARTO_CONEJO", "CAMINAR");
    decide(flow, "DECIDE_MATO_CONEJO", "CAMINAR",
           {{"HAVE@MATO_CONEJO", "A_CUARTO_CONEJO"}, {"ELSE", "DUMMY_CONEJO"}});
    sceneChange(flow, "A_CUARTO_CONEJO", "CUARTO_CONEJO", "", "RIGHT", "mcFlechaIzquierda.mcTarget");
    dummy(flow, "DUMMY_CONEJO", "");
    delayInto(flow, "DELAY_INTRO", "DELAY_CUARTO_CONEJO", "DELAY_CUARTO_CONEJO_INTRO", "DUMMY_CONEJO");
}

// The ghost's lines after the victory.
void InitPuppetBlocks(Engine& engine)
{
    ghostThanks(engine, "FANTASMA_PUPPET",
                {
        {"Gracias por sacarme de esa prisión. Por fin podré descansar en paz.",
         {"Thank you for getting me out of that prison. At last I can rest in peace.",
          "Obrigado por me tirar daquela prisão. Enfim poderei descansar em paz.",
          "Merci de m'avoir sorti de cette prison. Je vais enfin pouvoir reposer en paix.",
          "Danke, dass du mich aus diesem Gefängnis geholt hast. Endlich kann ich in Frieden ruhen.",
          "Grazie per avermi tirato fuori da quella prigione. Finalmente potrò riposare in pace.",
          "Спасибо, что вытащил меня из этой тюрьмы. Наконец-то я смогу обрести покой."}},
        {"No hace falta que me lo agradezcas. Antes de descansar, ¿me acompañas en esta aventura?",
         {"No need to thank me. Before you rest, will you come with me on this adventure?",
          "Não precisa agradecer. Antes de descansar, você me acompanha nesta aventura?",
          "Pas besoin de me remercier. Avant de te reposer, tu m'accompagnes dans cette aventure ?",
          "Du musst mir nicht danken. Begleitest du mich auf diesem Abenteuer, bevor du ruhst?",
          "Non serve che mi ringrazi. Prima di riposare, mi accompagni in questa avventura?",
          "Не нужно благодарить. Прежде чем уйти на покой, пойдёшь со мной в это приключение?"}},
        {"Claro, no tengo nada más que hacer y te debo un favor.",
         {"Of course, I have nothing else to do and I owe you a favour.",
          "Claro, não tenho mais nada para fazer e te devo um favor.",
          "Bien sûr, je n'ai rien d'autre à faire et je te dois un service.",
          "Klar, ich habe nichts anderes zu tun und schulde dir einen Gefallen.",
          "Certo, non ho nient'altro da fare e ti devo un favore.",
          "Конечно, мне больше нечего делать, а я тебе обязан."}},
        {"¡Muchas gracias!",
         {"Thank you so much!", "Muito obrigado!", "Merci beaucoup !", "Vielen Dank!", "Grazie mille!",
          "Большое спасибо!"}},
                });
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_PUPPET");
    declarePreset(room);
    declareIntro(room);
    declareLure(room);
    declareCountdown(room);
    declareVictory(room);
    declareCatch(room);

    objItem* puppet = room.itemWithoutName("mcPuppet", kPuppet);
    puppet->AlwaysWalkable = true;
    puppet->AddFriend("MOUSE");
    room.itemWithoutName("mcPexoDisfraz", "PEXO_DISFRAZ_CUARTO_PUPPET")->AddFriend("MOUSE");
    declarePickUps(room);
    objItem* box = room.item("mcCajaPuppet", kBox);
    box->RemoveMouseEvents();
    declarePetrol(room, box);
    declareMatch(box);
    room.item("mcJumpscarePuppet", "JUMPSCARE_PUPPET")->RemoveMouseEvents();
    room.item("mcRobotPuppet", "ROBOT_PUPPET")->RemoveMouseEvents();

    PickUp jar{"RIGHT", Pose::Crouch, "Un frasco resistente",
               {"A resistant jar", "Um frasco resistente", "Un bocal solide", "Ein robustes Glas",
                "Un barattolo resistente", "Прочная банка"}};
    objItem* frasco = room.item("mcFrasco", "FRASCO");
    addFlag(pickUp(frasco, jar), "GANO_FRASCO", poseOf(jar));
    declareJar(frasco);
    PickUp stake{"RIGHT", Pose::Crouch, "Una estaca",
                 {"A stake", "Uma estaca", "Un pieu", "Ein Pflock", "Un paletto", "Кол"}};
    objItem* estaca = room.item("mcEstaca", "ESTACA");
    addFlag(pickUp(estaca, stake), "GANO_ESTACA", poseOf(stake));
    // The hammer used on the carried stake: the tall creature's room joins them.
    delayInto(estaca->AddFriend("MARTILLO"), "DELAY_UNE_MARTILLO", "DELAY_CUARTO_WISPEL", "DELAY_UNE_MARTILLO",
              "START_INV");

    channelButton(room);
    declareLeftExit(room);
    declareRightExit(room);

    hideAtBuild(room, {"mcPuppet", "mcRobotPuppet", "mcFlechaDerecha", "mcFlechaIzquierda", "mcMaskPuerta1",
                       "mcPexoFinal", "mcGuiaPierde", "mcGuiaGasolina", "mcGuiaPuppet", "mcMaskPuerta2",
                       "mcGuiaFantasma", "mcIconoConejo"});
    sortRule(room, "RULE_JUMP_SCARE_PUPPET",
             {"CAJA_PUPPET", "ROBOT_PUPPET", "FLECHA_DERECHA_CUARTO_PUPPET", "FLECHA_IZQUIERDA_CUARTO_PUPPET",
              "GLOBOS_PUPPET"});
    InitPuppetBlocks(engine);
}

const RoomFile file("CUARTO_PUPPET", build);

}  // namespace
}  // namespace rooms
