// The rabbit's room: the animatronic rabbit attacks anyone who does not look
// like an animatronic. Only in the costume may the protagonist come in; he
// places the speaker and the dynamite in front of the rabbit and hands it
// the guitar, and the rabbit blows itself up playing. The room also keeps
// the costume's menu, and the mechanical hand with its remote control.
#include "rooms/item_names.h"
#include "rooms/room_patterns.h"
#include "rooms/wing_tasks.h"

namespace rooms {

namespace {

// Sets up a room whose behaviour turns on a few flags. The intro reads MATO_CONEJO, PUSO_DISFRAZ
// and VIENE_DE_DUMMY1 to choose between a plain entry, a costumed entry and the fatal darkness.
// The costume menu sets and drops PUSO_DISFRAZ, the drop spot sets PUSO_PARLANTE and
// PUSO_DINAMITA, and the guitar flow reads those two to choose between explosion and strike. Tasks
// refer to each other by string ids, and decisions may name tasks that a later function adds to
// the same flow.
constexpr const char* kCostumed = "PEXO_DISFRAZ_CUARTO_CONEJO";

// Adds a walk whose destination is a movie clip, given in MovieName, with the facing on arrival in
// Position. No mover is named.
Task* walkToGuide(Flow* flow, const std::string& id, const std::string& guide, const std::string& facing,
                  const std::string& parent)
{
    Task* task = flow->AddTask(id, "WALK", "MOVIE", "", parent);
    task->MovieName = guide;
    task->Position = facing;
    return task;
}

// The facing travels in the task's value argument, unlike in a walk, where it is set through
// Position.
Task* orient(Flow* flow, const std::string& id, const std::string& facing, const std::string& parent)
{
    return flow->AddTask(id, "ORIENTATION", "", facing, parent);
}

// Adds an on/off task for an item. sub picks what is switched, such as ALWAYS_FORWARD; the state
// goes in as the text "true" or "false", so the item has to be set through ItemName.
Task* itemSwitch(Flow* flow, const std::string& id, const char* sub, const std::string& item, bool on,
                 const std::string& parent)
{
    Task* task = flow->AddTask(id, "ITEM", sub, on ? "true" : "false", parent);
    task->ItemName = item;
    return task;
}

// The start preset: a game begun here is already at the clown's door, with
// the winner equipped in corridor 4 and the rabbit gone.
void declarePreset(const Room& room)
{
    // These are the items a player would be carrying on arrival here, DISFRAZ among them although
    // the explosion takes it away; MATO_CONEJO below keeps it from being worn.
    for (const char* id : {"GUITARRA", "PARLANTE", "DINAMITA", "DISFRAZ", "CUADRO_CONEJO", "GLOBOS", "TELEFONO"})
        presetGain(room, id);
    // The right arrow is hidden when the room is built and normally appears at the end of the
    // explosion. A preset game skips that flow, so it must show the arrow and hide the rabbit
    // itself.
    showItem(room.preset, "MUESTRA_FLECHA_DERECHA_CUARTO_CONEJO", "FLECHA_DERECHA_CUARTO_CONEJO", true, "DUMMY");
    showItem(room.preset, "OCULTA_CONEJO", "CONEJO", false, "DUMMY");
    // The costume went with the rabbit: its figure does not stand in the room.
    showItem(room.preset, "OCULTA_PEXO_DISFRAZ_CUARTO_CONEJO", kCostumed, false, "DUMMY");
    for (const char* flag : {"ENTREGO_TELEFONO", "PUSO_ANTENA", "ENTREGO_TERMITA"}) presetFlag(room, flag);
    // Gone means beaten: the costume carried cannot be put on again (worn into
    // the clown's room it left his win's closing walk without a protagonist),
    // and corridor 1's way down is a plain entry, without the darkness.
    presetFlag(room, "MATO_CONEJO");
}

// The darkness: without the costume the room is dark and the rabbit jumps
// out of it. The reset sends the player back where he came from.
void declareDarkness(Flow* intro)
{
    // Three things hang on the joint DUMMY at once: the scene change, the move of the player to
    // mcGuiaOscuridad and the hiding of the arrows, so there is no way out during the attack.
    Task* enter = sceneChange(intro, "A_CUARTO_CONEJO", "CUARTO_CONEJO", "DUMMY", "RIGHT");
    enter->FinishDelay = 20;
    moveToGuide(intro, "REUBICA_PEXO_OSCURIDAD", "CURRENT_CHARACTER", "mcGuiaOscuridad", "DUMMY");
    showItem(intro, "OCULTA_FLECHA_ARRIBA_CUARTO_CONEJO", "FLECHA_ARRIBA_CUARTO_CONEJO", false, "DUMMY");
    showItem(intro, "OCULTA_FLECHA_IZQUIERDA_CUARTO_CONEJO", "FLECHA_IZQUIERDA_CUARTO_CONEJO", false,
             "DUMMY");

    showItem(intro, "MUESTRA_OSCURIDAD_CONEJO", "OSCURIDAD_CONEJO", true, "A_CUARTO_CONEJO", 20);
    // Keeps the darkness in front of the rest of the room. It has to be switched off again before
    // the scare, or it would cover the rabbit that jumps out.
    itemSwitch(intro, "ALWAYS_FORWARD_OSCURIDAD", "ALWAYS_FORWARD", "OSCURIDAD_CONEJO", true, "A_CUARTO_CONEJO");
    intro->AddTask("EXPRESION_ASUSTADO", "EXPRESSION", "", "Asustado", "MUESTRA_OSCURIDAD_CONEJO");
    // The darkness swings, rests and swings again: Oscila, Normal, Oscila. The pause is a step of
    // its own because the second swing needs a parent that follows the first.
    playItem(intro, "OSCURIDAD_CONEJO_GPLAY_OSCILA", "OSCURIDAD_CONEJO", "Oscila", "MUESTRA_OSCURIDAD_CONEJO", true,
             20);
    stopItem(intro, "OSCURIDAD_CONEJO_GSTOP_NORMAL", "OSCURIDAD_CONEJO", "Normal", "OSCURIDAD_CONEJO_GPLAY_OSCILA", 20);
    // Moves the ordinary rabbit while the darkness still covers the room. The restart puts it back
    // at mcGuiaConejoInicial.
    moveToGuide(intro, "MUEVE_CONEJO_ASUSTA", "CONEJO", "mcGuiaConejoAsusta", "OSCURIDAD_CONEJO_GPLAY_OSCILA");
    playItem(intro, "OSCURIDAD_CONEJO_GPLAY_OSCILA_2", "OSCURIDAD_CONEJO", "Oscila", "OSCURIDAD_CONEJO_GSTOP_NORMAL",
             true, 15);

    const std::string second = "OSCURIDAD_CONEJO_GPLAY_OSCILA_2";
    // CONEJO_ASUSTA is a separate item from CONEJO, used for the jump alone. It appears in the
    // same step in which the darkness goes and gives up its place in front.
    showItem(intro, "MUESTRA_CONEJO_ASUSTA", "CONEJO_ASUSTA", true, second);
    inventoryBar(intro, "OCULTA_INVENTARIO", false, second);
    showItem(intro, "OCULTA_OSCURIDAD_CONEJO", "OSCURIDAD_CONEJO", false, second);
    itemSwitch(intro, "ALWAYS_FORWARD_OSCURIDAD_OFF", "ALWAYS_FORWARD", "OSCURIDAD_CONEJO", false, second);
    itemSwitch(intro, "BRING_FORWARD_CONEJO_ASUSTA", "BRING_FORWARD", "CONEJO_ASUSTA", true, second);
    // The last argument is the finish delay, as in playMusic: 55 here, so the game over, which
    // follows this task, does not come at once.
    playItem(intro, "CONEJO_ASUSTA_GPLAY_ASUSTA", "CONEJO_ASUSTA", "Asusta", second, true, 55);

    // Takes the id from the task gameOver returns, so the resets below follow that task whatever
    // it is called.
    const std::string restart = gameOver(intro, "CONEJO_ASUSTA_GPLAY_ASUSTA", "Conejo1")->ID;
    // From here on each task undoes one step of the attack: layering, darkness, rabbit, arrows and
    // expression. A step added to the attack needs its counterpart here, or the next visit starts
    // with it still in force.
    itemSwitch(intro, "ALWAYS_FORWARD_OSCURIDAD_RESET", "ALWAYS_FORWARD", "OSCURIDAD_CONEJO", false, restart);
    itemSwitch(intro, "ALWAYS_FORWARD_CONEJO_ASUSTA_RESET", "ALWAYS_FORWARD", "CONEJO_ASUSTA", false, restart);
    showItem(intro, "OCULTA_CONEJO_ASUSTA", "CONEJO_ASUSTA", false, restart);
    showItem(intro, "OCULTA_OSCURIDAD_CONEJO_RESET", "OSCURIDAD_CONEJO", false, restart);
    moveToGuide(intro, "MUEVE_CONEJO_INICIAL", "CONEJO", "mcGuiaConejoInicial", restart);
    stopItem(intro, "OSCURIDAD_CONEJO_GSTOP_NORMAL_RESET", "OSCURIDAD_CONEJO", "Normal", restart);
    // Hidden at the start of the darkness; without this the room would have no way back on a later
    // visit.
    showItem(intro, "MUESTRA_FLECHA_ARRIBA_CUARTO_CONEJO", "FLECHA_ARRIBA_CUARTO_CONEJO", true, restart);
    showItem(intro, "MUESTRA_FLECHA_IZQUIERDA_CUARTO_CONEJO", "FLECHA_IZQUIERDA_CUARTO_CONEJO", true, restart);
    intro->AddTask("EXPRESION_NORMAL", "EXPRESSION", "", "Normal", restart);
    // A stale way-in would place a later costumed entry at the wrong arrow.
    dropFlag(intro, "VIENE_DE_DUMMY1", restart);
    // The player goes back to the room he came from, without a cross-fade, since this room is only
    // survivable in the costume.
    intro->AddTask("A_ESCENA_ANTERIOR", "SCENE", "CHANGE_PREVIOUS", "", restart)->CrossFade = false;
    // Hangs on the game-over screen's task, not on restart like the others. It brings back the bar
    // hidden before the scare.
    inventoryBar(intro, "MUESTRA_INVENTARIO", true, "SCREEN_PERDISTE");
}

// The intro: every entry from corridor 1 or the puppet's room while the
// rabbit lives (and also after, when an old path still leads here).
void declareIntro(const Room& room)
{
    // Its first task is the launcher, so the darkness's joint can keep the name DUMMY.
    Flow* intro = room.delay->AddFriend(room.introName());
    intro->AddTask("LUNCHER", "LUNCHER", "", "", "START");
    showMovie(intro, "MUESTRA_ICONO_CONEJO", "Main.Root.mcCuartoPuppet.mcIconoConejo", true, "LUNCHER");
    // With the rabbit beaten, the costume no longer matters, so this is asked first. Example:
    // MATO_CONEJO set and no costume gives a plain entry; neither set leads to DUMMY, the
    // darkness.
    Task* killed = intro->AddTask("DECIDE_MATO_CONEJO", "DECIDE", "", "", "LUNCHER");
    killed->AddCondition("HAVE@MATO_CONEJO", "DECIDE_CUARTO_DUMMY1");
    killed->AddCondition("ELSE", "DECIDE_PUSO_DISFRAZ");

    Task* from = intro->AddTask("DECIDE_CUARTO_DUMMY1", "DECIDE", "", "", "");
    // The flag tells corridor 1 from the puppet's room. It picks the arrow where the player
    // appears: the upper one for the corridor, the left one otherwise.
    from->AddCondition("HAVE@VIENE_DE_DUMMY1", "A_CUARTO_CONEJO_DUMMY1");
    from->AddCondition("ELSE", "A_CUARTO_CONEJO_MARIONETA");
    sceneChange(intro, "A_CUARTO_CONEJO_DUMMY1", "CUARTO_CONEJO", "", "FRONT", "mcFlechaArriba.mcTarget");
    sceneChange(intro, "A_CUARTO_CONEJO_MARIONETA", "CUARTO_CONEJO", "", "RIGHT", "mcFlechaIzquierda.mcTarget");

    Task* costume = intro->AddTask("DECIDE_PUSO_DISFRAZ", "DECIDE", "", "", "");
    costume->AddCondition("DONTHAVE@PUSO_DISFRAZ", "DUMMY");
    costume->AddCondition("ELSE", "DUMMY_2");

    // Costumed: in at the arrow the player came through.
    dummy(intro, "DUMMY_2", "");
    // The same question as in the plain entry, but under ids ending in _2, because both sets of
    // tasks live in this one flow.
    Task* way = intro->AddTask("DECIDE_CUARTO_DUMMY1_2", "DECIDE", "", "", "DUMMY_2");
    way->AddCondition("HAVE@VIENE_DE_DUMMY1", "DUMMY_DUMMY1_2");
    way->AddCondition("ELSE", "DUMMY_MARIONETA_2");
    // A condition can name one target only. The joint gives it that target, and the scene change,
    // the flag and the move of the figure all hang on it.
    dummy(intro, "DUMMY_DUMMY1_2", "");
    sceneChange(intro, "A_CUARTO_CONEJO_DUMMY1_2", "CUARTO_CONEJO", "DUMMY_DUMMY1_2", "FRONT");
    // Used up once the arrow is chosen; left in place, it would send a later entry from the
    // puppet's room to the wrong arrow.
    dropFlag(intro, "VIENE_DE_DUMMY1", "DUMMY_DUMMY1_2");
    // The costumed protagonist is an item of his own, so he is set at the arrow by a separate
    // task.
    moveToGuide(intro, "MUEVE_PEXO_DISFRAZ_DUMMY1", kCostumed, "mcFlechaArriba.mcTarget", "DUMMY_DUMMY1_2");
    dummy(intro, "DUMMY_MARIONETA_2", "");
    sceneChange(intro, "A_CUARTO_CONEJO_MARIONETA_2", "CUARTO_CONEJO", "DUMMY_MARIONETA_2", "RIGHT",
                "mcFlechaIzquierda.mcTarget");
    moveToGuide(intro, "MUEVE_PEXO_DISFRAZ_MARIONETA", kCostumed, "mcFlechaIzquierda.mcTarget", "DUMMY_MARIONETA_2");

    // declareDarkness hangs its first tasks on this id, so the name must stay the same in both
    // functions.
    dummy(intro, "DUMMY", "");
    declareDarkness(intro);
}

// Putting the costume on or taking it off in one of the two rooms next door:
// the flag, the active character, the two figures swapped in place, and the
// facing the hidden figure had.
void costumeBranch(Flow* flow, const std::string& id, const std::string& room, bool on)
{
    // Example: room CUARTO_PUPPET with on true gives shown PEXO_DISFRAZ_CUARTO_PUPPET and hidden
    // PEXO_CUARTO_PUPPET; with on false the two change places. Any room passed here must have both
    // figures under these names.
    const std::string plain = "PEXO_" + room, costumed = "PEXO_DISFRAZ_" + room;
    const std::string shown = on ? costumed : plain, hidden = on ? plain : costumed;
    const std::string fromClip = on ? "mcPexo" : "mcPexoDisfraz", toClip = on ? "mcPexoDisfraz" : "mcPexo";
    // The joint bears the bare id, which the menu's decisions name. All other ids add an ending to
    // it, such as DUMMY_ACTIVA_DUMMY1_MUESTRA, so that four branches fit in one flow without
    // clashing.
    dummy(flow, id, "");
    if (on)
        flow->AddTask(id + "_ADD_PUSO_DISFRAZ", "ACTION", "ADD", "PUSO_DISFRAZ", id);
    else
        flow->AddTask(id + "_DROP_PUSO_DISFRAZ", "ACTION", "DROP", "PUSO_DISFRAZ", id);
    // Control must pass to the other clip along with the picture, or the player would be steering
    // the figure that has just been hidden.
    flow->AddTask(id + "_ACTIVA", "CHARACTER", "ACTIVATE", toClip, id);
    showItem(flow, id + "_MUESTRA", shown, true, id);
    showItem(flow, id + "_OCULTA", hidden, false, id);
    // Puts the figure that appears where the one that disappears stood; it may have been left
    // anywhere in the room.
    Task* align = flow->AddTask(id + "_ALIGN", "ALIGN", "XY", "", id);
    align->MovieName = fromClip;
    align->TargetMovieName = toClip;
    Task* facing = flow->AddTask(id + "_DECIDE_ORIENTACION", "DECIDE", "", "", id);
    // Asks the hidden figure, not the shown one, since the hidden one has the facing the player
    // last saw. If the condition holds the new figure turns left, otherwise right.
    facing->AddCondition("ORIENTATION_DESIGN@" + hidden, id + "_ORIENTA_LEFT");
    facing->AddCondition("ELSE", id + "_ORIENTA_RIGHT");
    orient(flow, id + "_ORIENTA_LEFT", "LEFT", "");
    orient(flow, id + "_ORIENTA_RIGHT", "RIGHT", "");
}

// The costume menu: a click on the costume in the inventory.
void declareCostume(const Room& room)
{
    objItem* costume =
        room.item("mcDisfraz", "DISFRAZ", "Un disfraz de niño de los globos",
                  {"A balloon kid costume", "Uma fantasia de menino dos balões", "Un costume de garçon aux ballons",
                   "Ein Ballonjungen-Kostüm", "Un costume da bambino dei palloncini", "Костюм мальчика с шариками"});
    costume->AddFriend("MOUSE");
    // The menu belongs to the inventory flow, whose first task follows START_INV where the room's
    // flows use START.
    Flow* menu = costume->AddFriend("INVENTORY");
    Task* which = menu->AddTask("DECIDE_MENU", "DECIDE", "", "", "START_INV");
    // Worn is tested before beaten, so a costume that is on can be taken off. Once the rabbit is
    // beaten and the costume is off, a click goes straight to DELIVER and never offers to put it
    // on.
    which->AddCondition("HAVE@PUSO_DISFRAZ", "MENU2");
    which->AddCondition("HAVE@MATO_CONEJO", "DELIVER");
    which->AddCondition("ELSE", "MENU1");

    Task* putOn = menu->AddTask("MENU1", "OPTIONS", "", "", "");
    // The option's second argument is the task to go to: "Usar" leads to the check of the current
    // room below.
    translate(putOn->AddTaskOption("Usar", "DECIDE_CUARTO_CONEJO"),
              {"Use", "Usar", "Utiliser", "Benutzen", "Usare", "Использовать"});
    translate(putOn->AddTaskOption("Agarrar", "GRAB"), {"Grab", "Pegar", "Prendre", "Nehmen", "Prendere", "Взять"});
    // The costume goes on only in the two neighbouring rooms, the ones costumeBranch is called
    // for; elsewhere the protagonist just comments.
    Task* where = menu->AddTask("DECIDE_CUARTO_CONEJO", "DECIDE", "", "", "");
    where->AddCondition("IN_SCENE@CUARTO_PUPPET", "DUMMY_ACTIVA_MARIONETA");
    where->AddCondition("IN_SCENE@CUARTO_DUMMY1", "DUMMY_ACTIVA_DUMMY1");
    where->AddCondition("ELSE", "COMENTA_NO_2");
    say(menu, "COMENTA_NO_2", "Mejor no me pongo el disfraz aquí.",
        {"I'd better not put the costume on here.", "Melhor não vestir a fantasia aqui.",
         "Je ferais mieux de ne pas mettre le costume ici.", "Das Kostüm ziehe ich hier besser nicht an.",
         "Meglio non mettere il costume qui.", "Лучше не надевать костюм здесь."},
        "");

    Task* takeOff = menu->AddTask("MENU2", "INVENTORY_OPTIONS", "", "", "");
    translate(takeOff->AddTaskOption("Quitar", "DECIDE_IN_SCENE"),
              {"Remove", "Tirar", "Enlever", "Ausziehen", "Togliere", "Снять"});
    Task* here = menu->AddTask("DECIDE_IN_SCENE", "DECIDE", "", "", "");
    // The rabbit's room has its own refusal: without the costume the protagonist would be standing
    // unprotected before the rabbit.
    here->AddCondition("IN_SCENE@CUARTO_CONEJO", "COMENTA_NO");
    here->AddCondition("IN_SCENE@CUARTO_PUPPET", "DUMMY_QUITA_DISFRAZ_MARIONETA");
    here->AddCondition("IN_SCENE@CUARTO_DUMMY1", "DUMMY_QUITA_DISFRAZ_DUMMY1");
    here->AddCondition("ELSE", "NADA");
    say(menu, "COMENTA_NO", "No puedo quitarme el disfraz aquí, el conejo me atacaría.",
        {"I can't take the costume off here, the rabbit would attack me.",
         "Não posso tirar a fantasia aqui, o coelho me atacaria.",
         "Je ne peux pas enlever le costume ici, le lapin m'attaquerait.",
         "Hier kann ich das Kostüm nicht ausziehen, der Hase würde mich angreifen.",
         "Non posso togliermi il costume qui, il coniglio mi attaccherebbe.",
         "Здесь костюм снимать нельзя, кролик на меня нападёт."},
        "");
    // Starts a drag, so the costume can be carried to something in the scene instead of opening a
    // menu.
    menu->AddTask("DELIVER", "DRAG", "", "", "");

    // Four branches, two rooms by on and off. The first argument of each must equal the target
    // named in the decisions above.
    costumeBranch(menu, "DUMMY_ACTIVA_MARIONETA", "CUARTO_PUPPET", true);
    costumeBranch(menu, "DUMMY_ACTIVA_DUMMY1", "CUARTO_DUMMY1", true);
    costumeBranch(menu, "DUMMY_QUITA_DISFRAZ_MARIONETA", "CUARTO_PUPPET", false);
    costumeBranch(menu, "DUMMY_QUITA_DISFRAZ_DUMMY1", "CUARTO_DUMMY1", false);
}

// The drop spot in front of the rabbit: the speaker (with its cable) and the
// dynamite are placed there, in either order.
void declarePlacing(const Room& room)
{
    objItem* spot = room.item("mcAuxItemsConejo", "AUX_ITEMS_CONEJO");
    // The spot takes no part in plain clicks; what it answers to are the two items added as its
    // friends in the loop.
    spot->RemoveMouseEvents();
    // One row for each part: the inventory item dropped, the guide to walk to, the room item that
    // appears in its place, and the flag the guitar trap later tests.
    struct Part {
        const char* item;
        const char* guide;
        const char* placed;
        const char* flag;
    };
    // Example, the second row: dropping DINAMITA walks to mcGuiaPoneDinamita, shows
    // DINAMITA_CONEJO, sets PUSO_DINAMITA and removes DINAMITA from the inventory. Each row gets
    // its own flow, so both can use ids such as CAMINAR.
    for (const Part& part : {Part{"PARLANTE", "mcGuiaPoneParlante", "PARLANTE_CONEJO", "PUSO_PARLANTE"},
                             Part{"DINAMITA", "mcGuiaPoneDinamita", "DINAMITA_CONEJO", "PUSO_DINAMITA"}}) {
        Flow* flow = spot->AddFriend(part.item);
        walkToGuide(flow, "CAMINAR", part.guide, "RIGHT", "START");
        stopItem(flow, "AGACHA_PERFIL", kCostumed, "AgachaPerfil", "CAMINAR", 15);
        // The std::string is needed: two plain char pointers cannot be joined with a plus sign.
        showItem(flow, std::string("MUESTRA_") + part.placed, part.placed, true, "AGACHA_PERFIL");
        orient(flow, "ORIENTA_RIGHT", "RIGHT", "AGACHA_PERFIL");
        addFlag(flow, part.flag, "AGACHA_PERFIL");
        // The carried part goes in the same step in which the placed one appears, so the player
        // never keeps a second copy.
        lose(flow, part.item, "AGACHA_PERFIL");
        // Compared as string_view so that the text is compared and not the pointer. The cable
        // belongs to the speaker and stays hidden until the speaker is placed.
        if (std::string_view(part.item) == "PARLANTE")
            showItem(flow, "MUESTRA_CABLE_PARLANTE", "CABLE_PARLANTE", true, "AGACHA_PERFIL");
    }
}

// The music: the rabbit plays, the waves show while it does.
void playMusic(Flow* flow, const std::string& suffix, const std::string& parent, int finishDelay)
{
    // Called twice on the same flow, so suffix keeps the ids apart: CONEJO_GPLAY_TOCA_GUITARRA for
    // the explosion and the same with a trailing underscore for the strike. Callers rely on these
    // ids as parents.
    playItem(flow, "CONEJO_GPLAY_TOCA_GUITARRA" + suffix, "CONEJO", "TocaGuitarra", parent, true, finishDelay);
    showItem(flow, "MUESTRA_ONDAS_MUSICA" + suffix, "ONDAS_MUSICA", true, parent);
    playItem(flow, "ONDAS_MUSICA_GPLAY_MUSICA" + suffix, "ONDAS_MUSICA", "Musica", parent);
    // The waves leave when their own clip ends, whereas the cable returns to Normal when the
    // rabbit's clip does; the two need not end together.
    showItem(flow, "OCULTA_ONDAS_MUSICA" + suffix, "ONDAS_MUSICA", false, "ONDAS_MUSICA_GPLAY_MUSICA" + suffix);
    stopItem(flow, "CABLE_PARLANTE_GSTOP_NORMAL" + suffix, "CABLE_PARLANTE", "Normal",
             "CONEJO_GPLAY_TOCA_GUITARRA" + suffix);
}

// Both parts placed: the rabbit blows itself apart, its ghost comes out and
// joins the protagonist, and the costume is gone for good.
void declareExplosion(Flow* trap)
{
    // Reached from DECIDE_PUSO_DINAMITA in declareTrap, which names this task as its target.
    walkToGuide(trap, "CAMINAR_CONEJO_TOCA2", "mcGuiaConejoToca2", "RIGHT", "");
    playMusic(trap, "", "CAMINAR_CONEJO_TOCA2", 0);
    showItem(trap, "OCULTA_DINAMITA_CONEJO", "DINAMITA_CONEJO", false, "CONEJO_GPLAY_TOCA_GUITARRA");
    // The explosion waits for the whole guitar clip, and its finish delay of 15 holds back
    // everything that hangs on it.
    playItem(trap, "CONEJO_GPLAY_EXPLOTA", "CONEJO", "Explota", "CONEJO_GPLAY_TOCA_GUITARRA", true, 15);

    const std::string boom = "CONEJO_GPLAY_EXPLOTA";
    // Ends the threat: from now on the intro makes plain entries and the costume menu no longer
    // offers to put the costume on.
    addFlag(trap, "MATO_CONEJO", boom);
    trap->AddTask("SHOW_X_CUARTO_CONEJO", "MAP", "SHOW_X", "CUARTO_CONEJO", boom);
    playItem(trap, "CONEJO_GPLAY_SALE_FANTASMA", "CONEJO", "SaleFantasma", boom);
    // The flag must go with the costume. If it stayed, the game would hold the protagonist for
    // costumed with neither the item nor the figure to show for it.
    dropFlag(trap, "PUSO_DISFRAZ", boom);
    // The plain protagonist becomes the active one before the walk below, which would otherwise be
    // made by the hidden costumed figure.
    trap->AddTask("ACTIVA_PEXO", "CHARACTER", "ACTIVATE", "mcPexo", boom);
    showItem(trap, "MUESTRA_PEXO_CUARTO_CONEJO", "PEXO_CUARTO_CONEJO", true, boom);
    showItem(trap, "OCULTA_PEXO_DISFRAZ_CUARTO_CONEJO", kCostumed, false, boom);
    lose(trap, "DISFRAZ", boom);
    // Places the plain figure where the costumed one stood, so that the change happens on the
    // spot.
    Task* align = trap->AddTask("ALIGN_PEXO_DISFRAZ_PEXO", "ALIGN", "XY", "", boom);
    align->MovieName = "mcPexoDisfraz";
    align->TargetMovieName = "mcPexo";
    walkToGuide(trap, "CAMINAR_START_PAYASO", "mcGuiaStartPayaso", "RIGHT", boom);
    say(trap, "COMENTA_DISFRAZ", "Este disfraz ya no me servirá de nada.",
        {"This costume won't be of any use to me any more.", "Esta fantasia não vai me servir para mais nada.",
         "Ce costume ne me servira plus à rien.", "Dieses Kostüm nützt mir jetzt nichts mehr.",
         "Questo costume non mi servirà più a niente.", "Этот костюм мне больше ни к чему."},
        "CAMINAR_START_PAYASO");
    showItem(trap, "OCULTA_AUX_ITEMS_CONEJO", "AUX_ITEMS_CONEJO", false, "COMENTA_DISFRAZ");
    // The dialog has two parents, the remark about the costume and the ghost's clip, so it follows
    // both and not just the quicker one.
    talk(trap, "FANTASMA_CONEJO_1", "COMENTA_DISFRAZ")->AddParent("CONEJO_GPLAY_SALE_FANTASMA");

    playItem(trap, "CONEJO_GPLAY_DESAPARECE_FANTASMA", "CONEJO", "DesapareceFantasma", "FANTASMA_CONEJO_1");
    // Fades the rabbit from 100 to 0 over 25 frames, on average 4 points a frame.
    Task* fade = trap->AddTask("DESVANECE_CONEJO", "ITEM", "ALPHA", "", "CONEJO_GPLAY_DESAPARECE_FANTASMA");
    fade->ItemName = "CONEJO";
    fade->AlphaMode = "TWEEN";
    fade->AlphaFrom = 100;
    fade->AlphaTo = 0;
    fade->TweenFrames = 25;
    // Opens the way to the clown's room, and only after the fade, so the player cannot leave in
    // the middle of the scene.
    showItem(trap, "MUESTRA_FLECHA_DERECHA_CUARTO_CONEJO", "FLECHA_DERECHA_CUARTO_CONEJO", true, "DESVANECE_CONEJO");
    // Alpha 0 only makes the rabbit invisible; hiding the item takes it out of the room as well.
    showItem(trap, "OCULTA_CONEJO", "CONEJO", false, "DESVANECE_CONEJO");
    delayInto(trap, "DELAY_GANA_FANTASMA", "DELAY_CUARTO_GALLINA", "DELAY_GANA_FANTASMA", "OCULTA_CONEJO");
}

// A part missing: the rabbit plays (through the cable when the speaker is
// there) and strikes the protagonist with the guitar.
void declareStrike(Flow* trap)
{
    // Two decisions lead here, one for the missing speaker and one for the missing dynamite. The
    // trailing underscores keep these ids apart from those of the explosion.
    walkToGuide(trap, "CAMINAR_CONEJO_TOCA_", "mcGuiaConejoToca", "RIGHT", "");
    playMusic(trap, "_", "CAMINAR_CONEJO_TOCA_", 10);
    playItem(trap, "CONEJO_GPLAY_GOLPEA", "CONEJO", "Golpea", "CONEJO_GPLAY_TOCA_GUITARRA_");
    // The second blow's clip plays without the protagonist's own figure, which the restart shows
    // again.
    showItem(trap, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "CONEJO_GPLAY_GOLPEA");
    playItem(trap, "CONEJO_GPLAY_GOLPEA2", "CONEJO", "Golpea2", "CONEJO_GPLAY_GOLPEA", true, 15);

    // This flow builds its own restart joint and screen instead of calling gameOver, and the
    // resets below hang on that joint.
    dummy(trap, "REINICIA_JUEGO_", "CONEJO_GPLAY_GOLPEA2");
    Task* screen = trap->AddTask("SCREEN_PERDISTE", "SCREEN", "", "", "REINICIA_JUEGO_");
    screen->MovieName = "mcPerdiste";
    screen->FrameLabel = "Conejo2";
    trap->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", "", "SCREEN_PERDISTE");
    showItem(trap, "MUESTRA_CURRENT_CHARACTER", "CURRENT_CHARACTER", true, "REINICIA_JUEGO_");
    stopItem(trap, "CONEJO_GSTOP_NORMAL", "CONEJO", "Normal", "REINICIA_JUEGO_");
    // The guitar was taken when it was handed over. The parts already placed and their flags are
    // left alone, so after the game over the player only has to add what was missing.
    gain(trap, "GUITARRA", "REINICIA_JUEGO_");
    // Takes the player away from the rabbit to the same guide the darkness uses.
    moveToGuide(trap, "REUBICA_PEXO_OSCURIDAD", "CURRENT_CHARACTER", "mcGuiaOscuridad", "REINICIA_JUEGO_");
}

// The guitar handed to the rabbit: the trap.
void declareTrap(objItem* rabbit)
{
    Flow* trap = rabbit->AddFriend("GUITARRA");
    // The walk goes to the item the flow belongs to, so no guide is named.
    trap->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "RIGHT";
    stopItem(trap, "ESTIRA_PERFIL", kCostumed, "EstiraPerfil", "CAMINAR", 15);
    lose(trap, "GUITARRA", "ESTIRA_PERFIL");
    stopItem(trap, "CONEJO_GSTOP_NORMAL_GUITARRA", "CONEJO", "NormalGuitarra", "ESTIRA_PERFIL");
    // The speaker is tested first: the dynamite alone does not save him.
    Task* speaker = trap->AddTask("DECIDE_PUSO_PARLANTE", "DECIDE", "", "", "ESTIRA_PERFIL");
    // The cases: neither part or the dynamite alone leads straight to the strike; the speaker
    // alone plugs in the cable and then ends in the strike; both parts lead to the explosion.
    speaker->AddCondition("HAVE@PUSO_PARLANTE", "CAMINAR_PONE_CABLE");
    speaker->AddCondition("ELSE", "CAMINAR_CONEJO_TOCA_");

    // From here the speaker is known to be placed, so the cable is in the room and can be plugged
    // in.
    walkToGuide(trap, "CAMINAR_PONE_CABLE", "mcGuiaPoneCable", "RIGHT", "");
    stopItem(trap, "AGACHA_CABLE", kCostumed, "AgachaCable", "CAMINAR_PONE_CABLE", 5);
    playItem(trap, "CABLE_PARLANTE_GPLAY_CONECTA", "CABLE_PARLANTE", "Conecta", "AGACHA_CABLE", true, 15);
    stopItem(trap, "CABLE_PARLANTE_GSTOP_CONECTA2", "CABLE_PARLANTE", "Conecta2", "CABLE_PARLANTE_GPLAY_CONECTA");
    orient(trap, "ORIENTA_RIGHT", "RIGHT", "CABLE_PARLANTE_GSTOP_CONECTA2");
    // Asked only after the cable is connected, so the player sees the same preparations whether or
    // not the dynamite is there.
    Task* dynamite = trap->AddTask("DECIDE_PUSO_DINAMITA", "DECIDE", "", "", "CABLE_PARLANTE_GSTOP_CONECTA2");
    dynamite->AddCondition("HAVE@PUSO_DINAMITA", "CAMINAR_CONEJO_TOCA2");
    dynamite->AddCondition("ELSE", "CAMINAR_CONEJO_TOCA_");

    // Both must be added to this flow: they hold the tasks CAMINAR_CONEJO_TOCA2 and
    // CAMINAR_CONEJO_TOCA_ that the decisions name.
    declareExplosion(trap);
    declareStrike(trap);
}

// The remote control of the mechanical hand, clicked in the inventory.
void declareRemote(objItem* remote)
{
    Flow* flow = remote->AddFriend("INVENTORY");
    Task* which = flow->AddTask("DECIDE_JEFF_CON_WISPEL", "DECIDE", "", "", "START_INV");
    // Once the key has been taken, the remote does nothing more in any room, so this comes before
    // the other cases.
    which->AddCondition("HAVE@MANO_AGARRO_LLAVE", "NADA");
    // From afar the hand can only take the key when its box stands beside it.
    which->AddCondition("HAVE@JEFF_CON_WISPEL;HAVE@PUSO_CAJA", "DUMMY_MANO_LLAVE");
    // Reached only when the box is not in place, since the pair of conditions above has already
    // caught the other case. Swapping the two would make the box useless.
    which->AddCondition("HAVE@JEFF_CON_WISPEL", "COMENTA_SIN_CAJA");
    // With nobody distracting the creature, the player has to be in its room and the box has to
    // stand there. In all other cases the remote is simply dragged.
    which->AddCondition("IN_SCENE@CUARTO_WISPEL;HAVE@PUSO_CAJA", "CAMINAR_PEXO_WISPEL");
    which->AddCondition("ELSE", "DELIVER");

    // From afar, while the knife killer keeps the creature busy.
    dummy(flow, "DUMMY_MANO_LLAVE", "");
    // Set before the clips begin, so a second press while they play ends at the first condition.
    addFlag(flow, "MANO_AGARRO_LLAVE", "DUMMY_MANO_LLAVE");
    playItem(flow, "CAJA_MANO_GPLAY_AGARRA_LLAVE", "CAJA_MANO", "AgarraLlave", "DUMMY_MANO_LLAVE");
    playItem(flow, "CAJA_MANO_GPLAY_AGARRA_LLAVE2", "CAJA_MANO", "AgarraLlave2", "CAJA_MANO_GPLAY_AGARRA_LLAVE");
    // The key on the floor vanishes after the first clip, while the second goes on with the hand
    // holding it.
    showItem(flow, "OCULTA_LLAVE_WISPEL_PISO", "LLAVE_WISPEL_PISO", false, "CAJA_MANO_GPLAY_AGARRA_LLAVE", 10);
    playItem(flow, "WISPEL_GPLAY_DESAPARECE_FRENTE", "WISPEL", "DesapareceFrente", "OCULTA_LLAVE_WISPEL_PISO");
    playItem(flow, "WISPEL_GPLAY_APARECE_IZQUIERDA", "WISPEL", "ApareceIzquierda", "WISPEL_GPLAY_DESAPARECE_FRENTE");

    // In the creature's room with the hand in its box, pressed in plain view.
    walkToGuide(flow, "CAMINAR_PEXO_WISPEL", "mcGuiaPexoWispel", "LEFT", "");
    playItem(flow, "CHAR_GPLAY_APRIETA_CONTROL", "CURRENT_CHARACTER", "AprietaControl", "CAMINAR_PEXO_WISPEL");
    // Same clips as in the branch from afar, under ids ending in _2, since both branches share
    // this flow.
    playItem(flow, "CAJA_MANO_GPLAY_AGARRA_LLAVE_2", "CAJA_MANO", "AgarraLlave", "CHAR_GPLAY_APRIETA_CONTROL");
    playItem(flow, "CAJA_MANO_GPLAY_AGARRA_LLAVE2_2", "CAJA_MANO", "AgarraLlave2", "CAJA_MANO_GPLAY_AGARRA_LLAVE_2");
    showItem(flow, "OCULTA_LLAVE_WISPEL_PISO_2", "LLAVE_WISPEL_PISO", false, "CAJA_MANO_GPLAY_AGARRA_LLAVE_2");
    // The protagonist finishes pressing only after the hand is done; the creature then reacts to
    // that, not to the hand.
    playItem(flow, "CHAR_GPLAY_APRIETA_CONTROL2", "CURRENT_CHARACTER", "AprietaControl2",
             "CAJA_MANO_GPLAY_AGARRA_LLAVE2_2", true, 10);
    orient(flow, "ORIENTA_LEFT", "LEFT", "CHAR_GPLAY_APRIETA_CONTROL2");
    playItem(flow, "WISPEL_GPLAY_DESAPARECE_FRENTE_2", "WISPEL", "DesapareceFrente", "CHAR_GPLAY_APRIETA_CONTROL2");
    playItem(flow, "WISPEL_GPLAY_APARECE_IZQUIERDA_2", "WISPEL", "ApareceIzquierda",
             "WISPEL_GPLAY_DESAPARECE_FRENTE_2");
    // What follows is handed over to a delay of the creature's room, once the creature has
    // appeared on the left.
    delayInto(flow, "DELAY_PIERDE_LLAVE", "DELAY_CUARTO_WISPEL", "DELAY_PIERDE_LLAVE",
              "WISPEL_GPLAY_APARECE_IZQUIERDA_2");

    flow->AddTask("DELIVER", "DRAG", "", "", "");
    say(flow, "COMENTA_SIN_CAJA", "La mano no está junto a la llave: desde aquí el control no sirve de nada.",
        {"The hand is nowhere near the key: from here the remote is no use.",
         "A mão não está perto da chave: daqui o controle não serve para nada.",
         "La main n'est pas près de la clé : d'ici, la télécommande ne sert à rien.",
         "Die Hand liegt nicht neben dem Schlüssel: Von hier aus nützt die Fernbedienung nichts.",
         "La mano non è vicino alla chiave: da qui il telecomando non serve a niente.",
         "Рука лежит не рядом с ключом: отсюда от пульта никакого толку."},
        "");
}

void InitConejoBlocks(Engine& engine)
{
    // The explosion starts the dialog at this id. The ghost and the player speak in turn, each
    // block naming the next.
    line(engine, "FANTASMA_CONEJO_1", "mcGuiaHablaFantasma", "FANTASMA_CONEJO_2",
         "¡Gracias por liberarme de ese animatrónico!",
         {"Thank you for freeing me from that animatronic!", "Obrigado por me libertar daquele animatrônico!",
          "Merci de m'avoir libéré de cet animatronique !", "Danke, dass du mich aus diesem Animatronic befreit hast!",
          "Grazie per avermi liberato da quell'animatronico!", "Спасибо, что освободил меня из этого аниматроника!"},
         "Asombrado")
        ->ExtraTextWidth = 150;
    line(engine, "FANTASMA_CONEJO_2", "PLAYER", "FANTASMA_CONEJO_3",
         "No hace falta que me agradezcas. ¿Vienes conmigo? Necesitaré tu ayuda.",
         {"No need to thank me. Will you come with me? I'll need your help.",
          "Não precisa agradecer. Vem comigo? Vou precisar da sua ajuda.",
          "Inutile de me remercier. Tu viens avec moi ? J'aurai besoin de ton aide.",
          "Du musst mir nicht danken. Kommst du mit? Ich werde deine Hilfe brauchen.",
          "Non serve ringraziarmi. Vieni con me? Avrò bisogno del tuo aiuto.",
          "Не за что. Пойдёшь со мной? Мне понадобится твоя помощь."})
        ->ExtraTextWidth = 150;
    line(engine, "FANTASMA_CONEJO_3", "mcGuiaHablaFantasma", "FANTASMA_CONEJO_4",
         "Claro, no tengo nada más que hacer. ¡Voy contigo!",
         {"Sure, I have nothing else to do. I'm coming with you!", "Claro, não tenho mais nada para fazer. Vou com você!",
          "Bien sûr, je n'ai rien d'autre à faire. Je viens avec toi !", "Klar, ich habe sonst nichts zu tun. Ich komme mit!",
          "Certo, non ho nient'altro da fare. Vengo con te!", "Конечно, мне всё равно нечего делать. Я с тобой!"},
         "Alegre")
        ->ExtraTextWidth = 120;
    // Closes the dialog. The ghost's vanishing, the fade and the open arrow all wait for that end.
    line(engine, "FANTASMA_CONEJO_4", "PLAYER", "", "¡Gracias, amigo!",
         {"Thanks, friend!", "Obrigado, amigo!", "Merci, mon ami !", "Danke, Freund!", "Grazie, amico!",
          "Спасибо, друг!"},
         "Alegre", "Normal")
        ->EndsDialog = true;
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_CONEJO");
    // The scene may be null, hence the test. The flag matters because costumeBranch and the
    // explosion switch the active character between mcPexo and mcPexoDisfraz.
    if (room.scene) room.scene->MultiCharacter = true;  // the plain and the costumed protagonist
    declarePreset(room);
    declareIntro(room);

    // Registers the figure under kCostumed, the id used by the intro, the drop spot, the trap and
    // the preset.
    room.itemWithoutName("mcPexoDisfraz", kCostumed)->AddFriend("MOUSE");
    declareCostume(room);
    room.item("mcConejoAsusta", "CONEJO_ASUSTA")->RemoveMouseEvents();
    room.item("mcDinamitaConejo", "DINAMITA_CONEJO", "Una dinamita",
              {"Dynamite", "Uma dinamite", "De la dynamite", "Dynamit", "Della dinamite", "Динамит"})
        ->AddFriend("MOUSE");
    room.item("mcParlanteConejo", "PARLANTE_CONEJO", kSpeaker.es, kSpeaker.others)->AddFriend("MOUSE");
    room.item("mcCableParlante", "CABLE_PARLANTE", "Un cable",
              {"A cable", "Um cabo", "Un câble", "Ein Kabel", "Un cavo", "Кабель"})
        ->RemoveMouseEvents();
    room.item("mcCuadroConejo", "CUADRO_CONEJO")->RemoveMouseEvents();
    // The pointer is kept because the rabbit needs two flows: one for clicks and one for the
    // guitar.
    objItem* rabbit = room.item("mcConejo", "CONEJO", "Un conejo animatrónico",
                                {"An animatronic rabbit", "Um coelho animatrônico", "Un lapin animatronique",
                                 "Ein animatronischer Hase", "Un coniglio animatronico", "Кролик-аниматроник"});
    rabbit->AddFriend("MOUSE");
    declareTrap(rabbit);
    // Clicks must not land on the darkness, which lies in front of the room while it is shown.
    room.item("mcOscuridadConejo", "OSCURIDAD_CONEJO")->RemoveMouseEvents();
    declarePlacing(room);
    room.item("mcAuxCuadroConejo", "AUX_CUADRO_CONEJO")->RemoveMouseEvents();
    room.item("mcFantasmaConejo", "FANTASMA_CONEJO", "Un fantasma",
              {"A ghost", "Um fantasma", "Un fantôme", "Ein Geist", "Un fantasma", "Призрак"})
        ->RemoveMouseEvents();
    room.item("mcOndasMusica", "ONDAS_MUSICA")->RemoveMouseEvents();

    pickUp(room.itemWithoutName("mcManoInv", "MANO_INV"),
           {"LEFT", Pose::Crouch, "Una mano mecánica",
            {"A mechanical hand", "Uma mão mecânica", "Une main mécanique", "Eine mechanische Hand",
             "Una mano meccanica", "Механическая рука"}});
    // Two roles in one item: pickUp covers taking it from the room, declareRemote what a click
    // does once it is in the inventory.
    objItem* remote = room.item("mcControlMano", "CONTROL_MANO");
    pickUp(remote, {"RIGHT", Pose::Crouch, "El control remoto de la mano mecánica",
                    {"The remote control of the mechanical hand", "O controle remoto da mão mecânica",
                     "La télécommande de la main mécanique", "Die Fernbedienung der mechanischen Hand",
                     "Il telecomando della mano meccanica", "Пульт от механической руки"}});
    declareRemote(remote);

    channelButton(room);
    plainExit(room, {"Arriba", "BACK", "CUARTO_DUMMY1", "BACK", "mcFlechaAbajo.mcTarget", "CUARTO_DUMMY1"});
    // Leaving for the puppet's room forgets the way in from corridor 1.
    objItem* left = room.item("mcFlechaIzquierda", arrowId(room, "Izquierda"));
    // Written out by hand instead of with plainExit, because the flag has to be dropped between
    // the walk and the scene change.
    Flow* toPuppet = left->AddFriend("MOUSE");
    toPuppet->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "LEFT";
    // The costumed entry drops this flag by itself but the plain entry does not, so without this
    // line a return from the puppet's room could use the corridor's arrow.
    dropFlag(toPuppet, "VIENE_DE_DUMMY1", "CAMINAR");
    sceneChange(toPuppet, "A_CUARTO_PUPPET", "CUARTO_PUPPET", "CAMINAR", "LEFT", "mcFlechaDerecha.mcTarget");
    introExit(room, {"Derecha", "RIGHT", "CUARTO_PAYASO", "CUARTO_PAYASO"});

    // Some of these are marks that stay hidden; others are shown later by a flow, such as the
    // speaker, the dynamite, the cable and the right arrow.
    hideAtBuild(room, {"mcDisfraz", "mcGuiaConejoInicial", "mcGuiaConejoAsusta", "mcGuiaOscuridad",
                       "mcOscuridadConejo", "mcConejoAsusta", "mcParlanteConejo", "mcCableParlante",
                       "mcDinamitaConejo", "mcGuiaPoneCable", "mcGuiaPoneDinamita", "mcGuiaPoneParlante",
                       "mcGuiaAfuera", "mcGuiaConejoToca", "mcGuiaConejoToca2", "mcOndasMusica",
                       "mcGuiaHablaFantasma", "mcGuiaStartPayaso", "mcFlechaDerecha", "mcIconoPayaso"});
    // Lists item ids, not movie names as in hideAtBuild above. An item renamed in this room has to
    // be renamed here too.
    sortRule(room, "RULE_DINAMITA_CONEJO",
             {"CONEJO_ASUSTA", "OSCURIDAD_CONEJO", "MANO_INV", "CONTROL_MANO", "DINAMITA_CONEJO",
              "FLECHA_IZQUIERDA_CUARTO_CONEJO", "FLECHA_DERECHA_CUARTO_CONEJO", "ONDAS_MUSICA", "CONEJO",
              "PARLANTE_CONEJO", "CABLE_PARLANTE", "FLECHA_ARRIBA_CUARTO_CONEJO"});
    InitConejoBlocks(engine);
}

// Ties the room's name to build, which has internal linkage and could not be reached from outside
// otherwise.
const RoomFile file("CUARTO_CONEJO", build);

}  // namespace

}  // namespace rooms
