// The hen's boss fight. Every entry while she is unbeaten starts it: five
// seconds on the clock in which only the inventory can be used to put on the
// child's disguise; then the scanner reads the protagonist. A child gets the
// cupcake bomb, which blows the hen up when the web holds her and him when
// it does not; anyone else is attacked. The robot sent in from the hub is
// read as a robot and the hen follows it out.
#include "rooms/cuarto_gallina.h"
#include "rooms/item_names.h"
#include "rooms/wing_tasks.h"

namespace rooms {
namespace {

// Tasks that play, turn, show or move the hen use this item id, but walks and masks take her clip
// name, mcGallina. The two are not interchangeable in the calls below.
constexpr const char* kHen = "GALLINA_CUARTO_GALLINA";
// The owner of the fight's named flows. One flow starts another through this name and the flow's
// own, so a delayInto here must repeat exactly the string given to delayFlow.
constexpr const char* kDelay = "DELAY_CUARTO_GALLINA";

// Entry into the room. The hen's icon in the previous room is shown in both cases; after that, a
// beaten hen means a plain change of scene, and an unbeaten one sets the stage for the fight.
void declareIntro(const Room& room)
{
    Flow* flow = room.intro();
    showMovie(flow, "MUESTRA_CUARTO_PREVIO_GALLINA.MC_ICONO_GALLINA", "Main.Root.mcCuartoPrevioGallina.mcIconoGallina",
              true, "DUMMY");
    decide(flow, "DECIDE_DERROTO_GALLINA", "DUMMY",
           {{"DONTHAVE@DERROTO_GALLINA", "DUMMY_TIMER"}, {"ELSE", "A_CUARTO_GALLINA"}});
    // With the hen beaten the protagonist arrives at the left arrow. The fight has its own scene
    // change below, to mcGuiaInicio, so the two places can be altered separately.
    sceneChange(flow, "A_CUARTO_GALLINA", "CUARTO_GALLINA", "", "RIGHT", "mcFlechaIzquierda.mcTarget");

    dummy(flow, "DUMMY_TIMER", "");
    sceneChange(flow, "A_CUARTO_GALLINA2", "CUARTO_GALLINA", "DUMMY_TIMER", "RIGHT", "mcGuiaInicio");
    addFlag(flow, "CUERPO_PEXO_NORMAL", "DUMMY_TIMER");
    stopItem(flow, "CHAR_GSTOP_GLOBOS", "CURRENT_CHARACTER", "Globos", "DUMMY_TIMER");
    // The hen is put back at her guide at each start of a fight, because the bomb, the attack and
    // the robot bait all walk her away from it.
    moveToGuide(flow, "MUEVE_GALLINA_CUARTO_GALLINA_GALLINA", kHen, "mcGuiaGallina", "DUMMY_TIMER");
    // The frightened face stays until something sets another: putting on a disguise piece, the
    // remark before the attack or the restart after the jumpscare turns it to Normal.
    expression(flow, "EXPRESION_ASUSTADO", "Asustado", "DUMMY_TIMER");
    playSound(flow, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "DUMMY_TIMER");
    addFlag(flow, "ACTIVA_TIMER_GALLINA", "DUMMY_TIMER");
    // The block outlasts this flow. It is lifted in the victory or in resetFight, so a new ending
    // of the fight must lift it too, or the player is left without the mouse.
    blockInput(flow, "MOUSE_DISABLED", "DUMMY_TIMER", false);  // the inventory stays usable
}

// Shows the scanner in front of everything with the inventory bar hidden.
void showScanner(Flow* flow, const std::string& parent)
{
    // The caller has to bring the inventory bar back and hide the scanner, since nothing here
    // does. The task ids are fixed, so one call per flow is the limit.
    inventoryBar(flow, "OCULTA_INVENTARIO2", false, parent);
    bringForward(flow, "BRING_FORWARD_SCREEN_NINO", "SCREEN_NINO", parent);
    showItem(flow, "MUESTRA_SCREEN_NINO", "SCREEN_NINO", true, parent);
}

// The scan at zero: the whole disguise reads as a child (negative), else positive.
void declareScan(const Room& room)
{
    // The countdown ends in this flow, which does nothing but start the scan. The scan can so be
    // started by name without the clock.
    Flow* caught = room.delayFlow("DELAY_ATRAPA_GALLINA");
    delayInto(caught, "DELAY_VERIFICA_GALLINA", kDelay, "DELAY_VERIFICA_GALLINA", "DUMMY");

    Flow* flow = room.delayFlow("DELAY_VERIFICA_GALLINA");
    showScanner(flow, "DUMMY");
    // The disguise is read after this step and not when the clock reaches zero. The inventory bar
    // is already hidden by then, so what counts is what was put on before.
    stopItem(flow, "SCREEN_NINO_GSTOP_SCANNING", "SCREEN_NINO", "Scanning", "DUMMY", 40);
    // All three pieces are needed. With cap and lollipop but no balloons the first row fails, ELSE
    // leads to Positiva and then Eliminar, and the hen attacks. No row tells the player which
    // piece was lacking.
    decide(flow, "DECIDE_AGARRO_GORRA", "SCREEN_NINO_GSTOP_SCANNING",
           {{"HAVE@AGARRO_GORRA;HAVE@AGARRO_CHUPETIN;HAVE@AGARRO_GLOBOS", "SCREEN_NINO_GSTOP_NEGATIVA"},
            {"ELSE", "SCREEN_NINO_GSTOP_POSITIVA"}});

    // No parent: this step and the Positiva one further down are reached only through the
    // decision, so one scan runs one of the two chains.
    stopItem(flow, "SCREEN_NINO_GSTOP_NEGATIVA", "SCREEN_NINO", "Negativa", "", 20);
    stopItem(flow, "SCREEN_NINO_GSTOP_CUPCAKE", "SCREEN_NINO", "Cupcake", "SCREEN_NINO_GSTOP_NEGATIVA", 40);
    showItem(flow, "OCULTA_SCREEN_NINO2", "SCREEN_NINO", false, "SCREEN_NINO_GSTOP_CUPCAKE", 20);
    // The bar returns beside the hiding of the scanner, both hanging on the Cupcake picture. The
    // next flow waits for the hiding, so the hen does not move while the scanner covers her.
    inventoryBar(flow, "MUESTRA_INVENTARIO", true, "SCREEN_NINO_GSTOP_CUPCAKE");
    delayInto(flow, "DELAY_CUPCAKE", kDelay, "DELAY_CUPCAKE", "OCULTA_SCREEN_NINO2");

    // The other chain mirrors the first step for step. Its tasks for hiding the scanner and
    // showing the bar need ids of their own, since both chains live in one flow.
    stopItem(flow, "SCREEN_NINO_GSTOP_POSITIVA", "SCREEN_NINO", "Positiva", "", 20);
    stopItem(flow, "SCREEN_NINO_GSTOP_ELIMINAR", "SCREEN_NINO", "Eliminar", "SCREEN_NINO_GSTOP_POSITIVA", 40);
    showItem(flow, "OCULTA_SCREEN_NINO", "SCREEN_NINO", false, "SCREEN_NINO_GSTOP_ELIMINAR", 20);
    inventoryBar(flow, "MUESTRA_INVENTARIO_2", true, "SCREEN_NINO_GSTOP_ELIMINAR");
    delayInto(flow, "DELAY_ATACA_GALLINA", kDelay, "DELAY_ATACA_GALLINA", "OCULTA_SCREEN_NINO");
}

// A child: the hen fetches the cupcake and lights its fuse; the web decides.
void declareCupcake(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_CUPCAKE");
    // This animation's end is the moment the cupcake changes hands, and the steps that follow from
    // it hang on that id.
    playItem(flow, "GALLINA_CUARTO_GALLINA_GPLAY_COGE_POSTRE", kHen, "CogePostre", "DUMMY", true, 10);
    const std::string fetched = "GALLINA_CUARTO_GALLINA_GPLAY_COGE_POSTRE";
    // The furniture is emptied as the hen takes the cupcake; otherwise it would be seen in both
    // places. The restart after the bomb sets it back to Normal.
    stopItem(flow, "MUEBLE_GALLINA_GSTOP_VACIO", "MUEBLE_GALLINA", "Vacio", fetched);
    addFlag(flow, "LLEVA_POSTRE", fetched);
    // She turns left before lighting the fuse, and the lighting waits for the turn.
    orient(flow, "ORIENTA_LEFT", kHen, "LEFT", fetched, 20);
    playItem(flow, "GALLINA_CUARTO_GALLINA_GPLAY_PRENDE_POSTRE", kHen, "PrendePostre", "ORIENTA_LEFT", true, 10);
    const std::string lit = "GALLINA_CUARTO_GALLINA_GPLAY_PRENDE_POSTRE";
    addFlag(flow, "PRENDIO_POSTRE", lit);
    // The burning animation and the decision start from the same step. The decision does not wait
    // for the animation, so the next flow may begin while it is under way.
    playItem(flow, "GALLINA_CUARTO_GALLINA_GPLAY_PRENDE_POSTRE2", kHen, "PrendePostre2", lit, true, 20);
    // The web thrown before the fight settles the result here. The same disguise gives two
    // endings: with LANZO_TELARANA the hen is held and blown up, without it she carries the
    // cupcake to the protagonist.
    decide(flow, "DECIDE_LANZO_TELARANA", lit,
           {{"HAVE@LANZO_TELARANA", "DELAY_GANA"}, {"ELSE", "DELAY_PIERDE_CUPCAKE"}});
    delayInto(flow, "DELAY_GANA", kDelay, "DELAY_GANA", "");
    delayInto(flow, "DELAY_PIERDE_CUPCAKE", kDelay, "DELAY_PIERDE_CUPCAKE", "");
}

// The web holds the hen: she shakes it and walks in place twice. Returns the last step.
std::string shakeWeb(Flow* flow, const std::string& parent)
{
    // The web trembles from the same step as the first walk in place, so both are seen at once.
    // The second walk follows the first, and its id is returned so that the caller can hang the
    // breaking of the web on it. The ids are fixed, which allows one call per flow.
    stopItem(flow, "TELARANA_GALLINA_GSTOP_VIBRA", "TELARANA_GALLINA", "Vibra", parent);
    playInPlace(flow, "GALLINA_CUARTO_GALLINA_GPLAY_CAMINA_SITIO", kHen, "CaminaSitio", parent);
    playInPlace(flow, "GALLINA_CUARTO_GALLINA_GPLAY_CAMINA_SITIO_2", kHen, "CaminaSitio",
                "GALLINA_CUARTO_GALLINA_GPLAY_CAMINA_SITIO");
    return "GALLINA_CUARTO_GALLINA_GPLAY_CAMINA_SITIO_2";
}

// Takes off the three pieces by dropping their flags, all at one step. Both the victory and the
// game overs use it, so a new try has to put on the whole disguise again. A piece added to the
// scan must be added here as well, or it would stay on after the fight.
void dropDisguise(Flow* flow, const std::string& parent)
{
    for (const char* flag : {"AGARRO_CHUPETIN", "AGARRO_GLOBOS", "AGARRO_GORRA"}) dropFlag(flow, flag, parent);
}

// The winning chain: struggle, explosion, ghost, thanks, and then the room is opened. The state
// changes are held back to the last steps, so the room counts as won only when the scene has been
// played.
void declareVictory(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_GANA");
    const std::string shaken = shakeWeb(flow, "DUMMY");
    // The hen's explosion and the tearing of the web share a parent, so the web does not hang in
    // the air after she is gone.
    playItem(flow, "GALLINA_CUARTO_GALLINA_GPLAY_EXPLOTA", kHen, "Explota", shaken);
    playItem(flow, "TELARANA_GALLINA_GPLAY_ROMPE", "TELARANA_GALLINA", "Rompe", shaken);
    playItem(flow, "GALLINA_CUARTO_GALLINA_GPLAY_EXPLOTA2", kHen, "Explota2", "GALLINA_CUARTO_GALLINA_GPLAY_EXPLOTA",
             true, 20);
    playItem(flow, "GALLINA_CUARTO_GALLINA_GPLAY_SALE_FANTASMA", kHen, "SaleFantasma",
             "GALLINA_CUARTO_GALLINA_GPLAY_EXPLOTA2");
    // The id is the name given to the ghost's dialogue with a number added. The next animation
    // uses it as parent, so the ghost vanishes when the talk is over.
    talk(flow, "FANTASMA_GALLINA_1", "GALLINA_CUARTO_GALLINA_GPLAY_SALE_FANTASMA");
    playItem(flow, "GALLINA_CUARTO_GALLINA_GPLAY_DESAPARECE_FANTASMA", kHen, "DesapareceFantasma",
             "FANTASMA_GALLINA_1");
    const std::string gone = "GALLINA_CUARTO_GALLINA_GPLAY_DESAPARECE_FANTASMA";
    dropDisguise(flow, gone);
    // The mouse comes back when the ghost has vanished, while the arrows appear only after the
    // fade. In between the player can act but has no arrow to leave by.
    unblockInput(flow, "MOUSE_ENABLED", gone);
    fadeOut(flow, "APAGA_GALLINA_CUARTO_GALLINA", kHen, 20, gone);
    const std::string faded = "APAGA_GALLINA_CUARTO_GALLINA";
    showItem(flow, "OCULTA_GALLINA_CUARTO_GALLINA", kHen, false, faded);
    // From this flag on, the intro takes its plain branch and no fight starts again. It also ends
    // kFighting, so a disguise piece clicked later is dragged and not worn. The map mark, the
    // cupcake and the lower arrow hang on the same step.
    addFlag(flow, "DERROTO_GALLINA", faded);
    flow->AddTask("SHOW_X_CUARTO_GALLINA", "MAP", "SHOW_X", "CUARTO_GALLINA", faded);
    // The furniture was emptied when the hen took the cupcake, but the clickable item over it is
    // still there and has to be hidden separately.
    showItem(flow, "OCULTA_AUX_CUPCAKE", "AUX_CUPCAKE", false, faded);
    showItem(flow, "MUESTRA_FLECHA_ABAJO_CUARTO_GALLINA", "FLECHA_ABAJO_CUARTO_GALLINA", true, faded);
    showItem(flow, "MUESTRA_FLECHA_IZQUIERDA_CUARTO_GALLINA", "FLECHA_IZQUIERDA_CUARTO_GALLINA", true,
             "OCULTA_GALLINA_CUARTO_GALLINA");
    // The ghost is counted last, once the hen is hidden. The counting is a flow of its own because
    // the preset starts it too.
    delayInto(flow, "DELAY_GANA_FANTASMA", kDelay, "DELAY_GANA_FANTASMA", "OCULTA_GALLINA_CUARTO_GALLINA");
}

// What both game overs put back: the hen at home in this room, the disguise
// off, input free, the web back in the glove; the player stands in the hub.
void resetFight(Flow* flow, const std::string& restart)
{
    // Everything here hangs on the restart step the caller passes, so it happens after the game
    // over and not behind the last picture of the fight. DERROTO_GALLINA is not held, so walking
    // in from the previous room starts the fight afresh.
    declareWebReset(flow, restart);
    dropDisguise(flow, restart);
    moveToGuide(flow, "MUEVE_GALLINA_CUARTO_GALLINA_GALLINA", kHen, "mcGuiaGallina", restart);
    // The protagonist is put in the previous room and not in this one. That gives the player the
    // chance to prepare before the clock runs again.
    sceneChange(flow, "A_CUARTO_PREVIO_GALLINA", "CUARTO_PREVIO_GALLINA", restart, "FRONT", "mcStart");
    unblockInput(flow, "MOUSE_ENABLED", restart);
}

// The bomb: the hen walks up to the protagonist and the cupcake explodes.
void declareBomb(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_PIERDE_CUPCAKE");
    // The walk must end first: the explosion, the change of visibility and the bringing forward
    // all hang on its arrival beside the protagonist.
    walkToGuide(flow, "CAMINAR_GOLPE", "mcGallina", "mcGuiaGolpe", "LEFT", "DUMMY", 20);
    playItem(flow, "GALLINA_CUARTO_GALLINA_GPLAY_EXPLOTA", kHen, "Explota", "CAMINAR_GOLPE");
    // This is a global switch and not a property of one item. The restart below turns it on again,
    // and the pair must stay complete.
    flow->AddTask("DESACTIVA_VISIBILIDAD", "VISIBILITY", "DISABLED", "", "CAMINAR_GOLPE");
    bringForward(flow, "BRING_FORWARD_GALLINA_CUARTO_GALLINA", kHen, "CAMINAR_GOLPE");
    // The protagonist disappears after the first part of the explosion and is shown again at the
    // restart. Without that second step he would be invisible in the next try.
    showItem(flow, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "GALLINA_CUARTO_GALLINA_GPLAY_EXPLOTA");
    // The id is the same as in the victory, but the animation is Explota3 and not Explota2. Go by
    // the animation's name when changing one of the two endings.
    playItem(flow, "GALLINA_CUARTO_GALLINA_GPLAY_EXPLOTA2", kHen, "Explota3", "GALLINA_CUARTO_GALLINA_GPLAY_EXPLOTA",
             true, 40);
    // The id of the game over's task serves as parent for all the undoing below. Tied to the
    // explosion instead, the room would be put back before the game over was seen.
    const std::string restart = gameOver(flow, "GALLINA_CUARTO_GALLINA_GPLAY_EXPLOTA2", "GallinaExplota")->ID;
    // The two cupcake flags belong to this ending, so they are dropped here and not in resetFight,
    // which the jumpscare shares. The same goes for the furniture's picture and the hen's
    // direction.
    dropFlag(flow, "LLEVA_POSTRE", restart);
    dropFlag(flow, "PRENDIO_POSTRE", restart);
    flow->AddTask("ACTIVA_VISIBILIDAD", "VISIBILITY", "ENABLED", "", restart);
    showItem(flow, "MUESTRA_CURRENT_CHARACTER", "CURRENT_CHARACTER", true, restart);
    orient(flow, "ORIENTA_LEFT_2", kHen, "LEFT", restart);
    stopItem(flow, "MUEBLE_GALLINA_GSTOP_NORMAL", "MUEBLE_GALLINA", "Normal", restart);
    resetFight(flow, restart);
}

// The scanner reads an adult (or the robot): the hen breaks a web that holds
// her, walks up, and the protagonist thinks for a moment that she will not attack.
void declareAttack(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_ATACA_GALLINA");
    // With a web the path is DUMMY_DEMORA, the shaking, DUMMY_2 and then the walk. Without one the
    // decision goes straight to the walk. A web therefore delays the attack but does not prevent
    // it.
    decide(flow, "DECIDE_LANZO_TELARANA", "DUMMY",
           {{"HAVE@LANZO_TELARANA", "DUMMY_DEMORA"}, {"ELSE", "CAMINAR_ATACA"}});
    dummy(flow, "DUMMY_DEMORA", "");
    // shakeWeb is an argument here, so its tasks are added to the flow before this one, which
    // hangs on the last of them.
    dummy(flow, "DUMMY_2", shakeWeb(flow, "DUMMY_DEMORA"));
    playItem(flow, "TELARANA_GALLINA_GPLAY_ROMPE", "TELARANA_GALLINA", "Rompe", "DUMMY_2");
    // The walk has two ways in: ELSE names it directly, and DUMMY_2 leads to it after the web is
    // broken. The parent must stay DUMMY_2; with an empty one the branch with the web would stop
    // there and the hen would never arrive.
    walkToGuide(flow, "CAMINAR_ATACA", "mcGallina", "mcGuiaAtaca", "LEFT", "DUMMY_2", 30);
    Task* relief = say(flow, "COMENTA_ATACAR", "Por un momento pensé que me iba a atacar. ¡Qué alivio!",
                       {"For a moment I thought she was going to attack me. What a relief!",
                        "Por um momento achei que ela ia me atacar. Que alívio!",
                        "Un instant, j'ai cru qu'elle allait m'attaquer. Quel soulagement !",
                        "Einen Moment lang dachte ich, sie greift mich an. Was für eine Erleichterung!",
                        "Per un attimo ho pensato che mi avrebbe attaccato. Che sollievo!",
                        "На миг я подумал, что она на меня нападёт. Какое облегчение!"},
                       "CAMINAR_ATACA");
    // The line is the pause before the jumpscare, which waits for it to finish. The Normal
    // expression replaces the frightened face set by the intro, to go with the words.
    relief->CanSkip = false;
    relief->Expresion = "Normal";
    relief->FinishDelay = 20;
    delayInto(flow, "DELAY_JUMPSCARE_GALLINA", kDelay, "DELAY_JUMPSCARE_GALLINA", "COMENTA_ATACAR");
}

// The losing scene after a failed scan: the jumpscare fills the view, the game over follows, and
// the hen is sent back for the next try.
void declareJumpscare(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_JUMPSCARE_GALLINA");
    // The flow goes to this room by itself, so it does not depend on the scene in which it was
    // started. The jumpscare item belongs to this room.
    sceneChange(flow, "A_CUARTO_GALLINA", "CUARTO_GALLINA", "DUMMY");
    flow->AddTask("STOPALLSOUNDS", "FUNCTION", "STOPALLSOUNDS", "", "DUMMY");
    inventoryBar(flow, "OCULTA_INVENTARIO", false, "DUMMY");
    bringForward(flow, "BRING_FORWARD_JUMPSCARE_CHICA", "JUMPSCARE_CHICA", "DUMMY");
    showItem(flow, "MUESTRA_JUMPSCARE_CHICA", "JUMPSCARE_CHICA", true, "DUMMY");
    // Bringing the item forward, showing it and starting its animation and sound share one parent,
    // so picture and sound come together. The game over waits for the animation.
    stopItem(flow, "JUMPSCARE_CHICA_GSTOP_ATACA", "JUMPSCARE_CHICA", "Ataca", "DUMMY", 70);
    playSound(flow, "START_NOKT_JUMPSCARE_CHICA", "nokt_jumpscare_chica", "DUMMY");

    const std::string restart = gameOver(flow, "JUMPSCARE_CHICA_GSTOP_ATACA", "ChicaAtaca")->ID;
    for (const char* id : {"EXPRESION_NORMAL_2", "EXPRESION_NORMAL", "EXPRESION_NORMAL_3"})
        expression(flow, id, "Normal", restart);
    // The clip is set back to Normal and hidden, so the next jumpscare starts from its resting
    // picture.
    stopItem(flow, "JUMPSCARE_CHICA_GSTOP_NORMAL", "JUMPSCARE_CHICA", "Normal", restart);
    showItem(flow, "OCULTA_JUMPSCARE_CHICA", "JUMPSCARE_CHICA", false, restart);
    // The hen is first placed in this room again and then moved to her guide by resetFight. The
    // move alone names a guide but no room, so the placement is needed when she has been taken
    // elsewhere.
    placeCharacter(flow, "REUBICA_GALLINA", "mcGallina", "CUARTO_GALLINA", restart);
    resetFight(flow, restart);
}

// The robot bait from the hub: the scanner reads a robot and the hen walks
// out after it (the hub's flow brings her in to the protagonist).
void declareRobotBait(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_ROBOT");
    // The scene is changed to this room with the robot on view and the protagonist hidden, so the
    // player watches what happens without him being there.
    showItem(flow, "MUESTRA_ROBOT_GALLINA", "ROBOT_GALLINA", true, "DUMMY");
    sceneChange(flow, "A_CUARTO_GALLINA", "CUARTO_GALLINA", "DUMMY");
    showItem(flow, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "DUMMY");
    dummy(flow, "DUMMY_2", "OCULTA_CURRENT_CHARACTER", 20);
    showScanner(flow, "DUMMY_2");
    // The three robot pictures follow one another without a decision: the disguise flags are not
    // read here, and the result is the same whatever is worn.
    stopItem(flow, "SCREEN_NINO_GSTOP_ROBOT", "SCREEN_NINO", "Robot", "DUMMY_2", 40);
    stopItem(flow, "SCREEN_NINO_GSTOP_ROBOT2", "SCREEN_NINO", "Robot2", "SCREEN_NINO_GSTOP_ROBOT", 20);
    stopItem(flow, "SCREEN_NINO_GSTOP_ROBOT3", "SCREEN_NINO", "Robot3", "SCREEN_NINO_GSTOP_ROBOT2", 40);
    showItem(flow, "OCULTA_SCREEN_NINO", "SCREEN_NINO", false, "SCREEN_NINO_GSTOP_ROBOT3", 20);
    inventoryBar(flow, "MUESTRA_INVENTARIO", true, "SCREEN_NINO_GSTOP_ROBOT3");
    // The mask covers the hen's walk out of the room. It starts before the decision's branches and
    // is ended after the walk, so both branches are covered by the one pair.
    maskStart(flow, "ACTIVA_GALLINA_MASK_GALLINA", "mcGallina", "mcMaskGallina", "MUESTRA_INVENTARIO");
    // The same fork as in the attack: a web is shaken and broken first, otherwise the walk starts
    // at once. CAMINAR_ATACA is again both the ELSE target and the step after the shaking.
    decide(flow, "DECIDE_LANZO_TELARANA", "MUESTRA_INVENTARIO",
           {{"HAVE@LANZO_TELARANA", "DUMMY_DEMORA"}, {"ELSE", "CAMINAR_ATACA"}});
    dummy(flow, "DUMMY_DEMORA", "");
    dummy(flow, "DUMMY_3", shakeWeb(flow, "DUMMY_DEMORA"));
    playItem(flow, "TELARANA_GALLINA_GPLAY_ROMPE", "TELARANA_GALLINA", "Rompe", "DUMMY_3");
    // In spite of its id this walk is no attack: it leads to mcGuiaSaleGallina, the way out, and
    // not to mcGuiaAtaca.
    walkToGuide(flow, "CAMINAR_ATACA", "mcGallina", "mcGuiaSaleGallina", "LEFT", "DUMMY_3");
    maskEnd(flow, "DESACTIVA_GALLINA_MASK_GALLLINA", "mcGallina", "CAMINAR_ATACA");
    // The hen's entry into the previous room is started in that room's own flow once she has
    // walked out. Nothing here moves her there.
    delayInto(flow, "DELAY_ENTRA_GALLINA", "DELAY_CUARTO_PREVIO_GALLINA", "DELAY_ENTRA_GALLINA", "CAMINAR_ATACA");
}

}  // namespace

void declareWebReset(Flow* flow, const std::string& parent)
{
    // The web is given back only if it was thrown. After a throw the flag is dropped and the glove
    // loaded, so declareWebThrow offers the throw again. When no web was thrown the glove is left
    // as it is, so a player who never loaded it does not get a load for free.
    decide(flow, "DECIDE_LANZO_TELARANA_2", parent,
           {{"HAVE@LANZO_TELARANA", "DUMMY_REINICA_TELARANA"}, {"ELSE", "NADA"}});
    dummy(flow, "DUMMY_REINICA_TELARANA", "");
    dropFlag(flow, "LANZO_TELARANA", "DUMMY_REINICA_TELARANA");
    showItem(flow, "OCULTA_TELARANA_GALLINA", "TELARANA_GALLINA", false, "DUMMY_REINICA_TELARANA");
    // Name and load must change together: the loaded name here goes with GUANTE_CARGADO below, as
    // the plain name goes with its loss after a throw.
    rename(flow, "CAMBIA_INFO_GUANTE_ARANA", "GUANTE_ARANA", kSpiderGloveLoaded.es, kSpiderGloveLoaded.others,
           "DUMMY_REINICA_TELARANA");
    addFlag(flow, "GUANTE_CARGADO", "DUMMY_REINICA_TELARANA");
    // The web was left trembling or torn by the fight. It is set to Normal while hidden, so the
    // next throw shows it whole.
    stopItem(flow, "TELARANA_GALLINA_GSTOP_NORMAL", "TELARANA_GALLINA", "Normal", "DUMMY_REINICA_TELARANA");
}

// Declares the fight's flows in the order they are played. The clock gets five seconds and the
// name of the flow to start when they are over; the flows after it are reached by name from one
// another.
void declareHenFight(const Room& room)
{
    declareIntro(room);
    countdown(room, "TIMER_GALLINA", 5, "DELAY_ATRAPA_GALLINA");
    declareScan(room);
    declareCupcake(room);
    declareVictory(room);
    declareBomb(room);
    declareAttack(room);
    declareJumpscare(room);
    declareRobotBait(room);
}

void InitGallinaBlocks(Engine& engine)
{
    // The four lines are a dialogue in the order given, ghost and protagonist in turn. The name is
    // the one the victory's talk uses with a number added, so both have to be renamed together.
    ghostThanks(engine, "FANTASMA_GALLINA",
                {
        {"¡Gracias por liberarme de mi prisión dentro de esta gallina mecánica!",
         {"Thank you for freeing me from my prison inside this mechanical hen!",
          "Obrigado por me libertar da minha prisão dentro desta galinha mecânica!",
          "Merci de m'avoir libéré de ma prison dans cette poule mécanique !",
          "Danke, dass du mich aus meinem Gefängnis in dieser mechanischen Henne befreit hast!",
          "Grazie per avermi liberato dalla mia prigione dentro questa gallina meccanica!",
          "Спасибо, что освободил меня из тюрьмы внутри этой механической курицы!"}},
        {"No hay de qué. ¿Vienes conmigo? Voy a necesitar ayuda.",
         {"Don't mention it. Will you come with me? I'm going to need help.",
          "Não há de quê. Vem comigo? Vou precisar de ajuda.",
          "Il n'y a pas de quoi. Tu viens avec moi ? Je vais avoir besoin d'aide.",
          "Keine Ursache. Kommst du mit? Ich werde Hilfe brauchen.",
          "Figurati. Vieni con me? Avrò bisogno di aiuto.", "Не за что. Пойдёшь со мной? Мне понадобится помощь."}},
        {"Está bien, de todos modos no tengo nada más que hacer.",
         {"All right, I have nothing else to do anyway.", "Tudo bem, afinal não tenho mais nada para fazer.",
          "D'accord, de toute façon je n'ai rien d'autre à faire.",
          "Na gut, ich habe sowieso nichts anderes zu tun.", "Va bene, tanto non ho nient'altro da fare.",
          "Ладно, мне всё равно больше нечем заняться."}},
        {"¡Gracias!",
         {"Thanks!", "Obrigado!", "Merci !", "Danke!", "Grazie!", "Спасибо!"}},
                });
}

}  // namespace rooms
