// The purple man's room. He lies on the floor by a phone booth; whoever
// steps into the zone around him is knocked down by his phone. The key opens
// the ringing booth, he locks the player in and lets gas in: only the gas
// mask saves him. Out of the booth a 15-second countdown runs while the
// player builds the ghost trap (the suit, the battery, the cable with the
// glove, the freed ghosts); at zero he walks into it, and only four ghosts
// scare him into the electrified suit. Every game over leaves the player in
// the contest winner's room with the pieces back in the inventory.
#include "rooms/room_patterns.h"

namespace rooms {

namespace {

// Tasks refer to items, flows, flags and one another by plain strings, so a misspelt name still
// compiles. The names kept here are those that several functions share; the flag and task names
// are written out where they are used, and a rename has to reach both the place that sets a name
// and the ones that test it.
constexpr const char* kScene = "CUARTO_HOMBRE_MORADO";
constexpr const char* kDelay = "DELAY_CUARTO_HOMBRE_MORADO";
constexpr const char* kMorado = "MORADO_CUARTO_HOMBRE_MORADO";
constexpr const char* kBooth = "CABINA";
constexpr const char* kBattery = "BATERIA_MORADO";
constexpr const char* kGhosts = "FANTASMA_MORADO";
constexpr const char* kLeftArrow = "FLECHA_IZQUIERDA_CUARTO_HOMBRE_MORADO";
constexpr const char* kRightArrow = "FLECHA_DERECHA_CUARTO_HOMBRE_MORADO";
// Stands for whoever is being played. build marks the scene as MultiCharacter, so the flows pose,
// hide and show the protagonist through this name and not through that of one character.
constexpr const char* kMe = "CURRENT_CHARACTER";

// Without a character the CharacterName stays an empty string, which is how the calls that turn
// the protagonist are written; the purple man is turned by passing kMorado.
Task* face(Flow* flow, const std::string& id, const std::string& facing, const std::string& parent,
           const std::string& character = {})
{
    Task* task = flow->AddTask(id, "ORIENTATION", "", facing, parent);
    task->CharacterName = character;
    return task;
}

// sub picks the kind of change: empty for a passing expression, LOCK to hold one, RELEASE to let
// it go. The LOCK made in throwPhone is undone by the RELEASE in commonReset, so a flow that uses
// the first needs the second.
Task* expression(Flow* flow, const std::string& id, const char* sub, const std::string& label,
                 const std::string& parent)
{
    Task* task = flow->AddTask(id, "EXPRESSION", sub, label, parent);
    task->CharacterName = kMe;
    return task;
}

// Adds the branches in the order of the list, with ELSE last. Conditions joined by ";" belong to
// one branch. The targets are task ids of the same flow and are usually declared with an empty
// parent, so that only the decision starts them.
Task* decide(Flow* flow, const std::string& id, const std::string& parent,
             std::initializer_list<std::pair<const char*, const char*>> branches)
{
    Task* task = flow->AddTask(id, "DECIDE", "", "", parent);
    for (const auto& [condition, target] : branches) task->AddCondition(condition, target);
    return task;
}

// Changes an inventory item's picture: the picture goes in as the label and the item as ItemName,
// for example "Combo" on CABLE or "3" on FANTASMAS.
Task* graph(Flow* flow, const std::string& id, const std::string& item, const std::string& picture,
            const std::string& parent)
{
    Task* task = flow->AddTask(id, "ITEM", "GRAPH", picture, parent);
    task->ItemName = item;
    return task;
}

// The item travels as the task's label. The task is returned because the ENABLE_EVENTS callers
// also set ItemName on it, while the DISABLE_ITEM one does not.
Task* itemSwitch(Flow* flow, const std::string& id, const char* command, const std::string& item,
                 const std::string& parent)
{
    return flow->AddTask(id, command, "", item, parent);
}

// One helper for both uses of the lever clip: play runs the movie from the label, otherwise it
// jumps to the label and stays there, as the resets do with "Normal". The jump is created with an
// empty label, so the FrameLabel set below is what tells it where to go.
Task* lever(Flow* flow, const std::string& id, const std::string& label, const std::string& parent, bool play)
{
    Task* task = play ? playMovie(flow, id, "mcPalanca", label, parent)
                      : flow->AddTask(id, "MOVIE", "GOTOANDSTOP", "", parent);
    task->MovieName = "mcPalanca";
    task->FrameLabel = label;
    return task;
}

const std::string kStartMorado = "MUEVE_MORADO_CUARTO_HOMBRE_MORADO_START_MORADO";

// The purple man back where he lies at the start: moved there, facing right, lying.
void putPurpleManBack(Flow* flow, const std::string& parent, int lyingDelay = 0)
{
    // The three tasks are siblings under the same parent, not a chain, so the lying pose does not
    // wait for the move. lyingDelay holds back only that pose; the resets leave it at 0.
    moveToGuide(flow, kStartMorado, kMorado, "mcGuiaStartMorado", parent);
    face(flow, "ORIENTA_RIGHT", "RIGHT", parent, kMorado);
    stopItem(flow, "MORADO_CUARTO_HOMBRE_MORADO_GSTOP_ECHADO", kMorado, "Echado", parent, lyingDelay);
}

// The part of a reset every game over of the room shares: the booth quiet,
// the purple man lying at his start, the protagonist's face free, the cut
// to the contest winner's room and the input free again; the call is over,
// so the next entry calls afresh.
void commonReset(Flow* flow)
{
    // These tasks hang from REINICIA_JUEGO, so gameOver has to be called on the flow first, as the
    // four callers do. What differs between the game overs (key, lever, trap pieces, room flags)
    // is left to them.
    const std::string r = "REINICIA_JUEGO";
    dropFlag(flow, "LIBRO_GAS", r);
    stopItem(flow, "CABINA_GSTOP_NORMAL", kBooth, "Normal", r);
    putPurpleManBack(flow, r);
    // Frees the Arrochado expression that throwPhone locks. The gas and electrocution endings
    // never lock one, but run the same release.
    expression(flow, "LIBERA_EXPRESION", "RELEASE", "", r);
    sceneChange(flow, "A_CUARTO_GANADOR", "CUARTO_GANADOR", r, "FRONT", "mcGuiaStartPexo");
    unblockInput(flow, "MOUSE_ENABLED", r);
    dropFlag(flow, "LLAMANDO_PEXO", r);
}

// The booth usable again: clickable, the key back.
void boothBack(Flow* flow)
{
    // For the endings that come after the key was spent: the gas, the electrocution and the throw
    // at the end of the countdown. The zone's throw enables the booth by itself and gives no key,
    // since the zone is disarmed before the key is used up.
    itemSwitch(flow, "ENABLE_EVENTS_CABINA", "ENABLE_EVENTS", kBooth, "REINICIA_JUEGO")->ItemName = kBooth;
    gain(flow, "LLAVE", "REINICIA_JUEGO");
}

// The jar's picture for the number of ghosts freed so far.
void ghostPicture(Flow* flow, const std::string& parent)
{
    // The highest count is asked first: with the flags for 2 and 3 both held, the picture has to
    // be "3". A single ghost takes the ELSE branch and leaves the picture as it is.
    decide(flow, "DECIDE_GANO_FANTASMA4", parent,
           {{"HAVE@GANO_FANTASMA4", "FANTASMAS_4"},
            {"HAVE@GANO_FANTASMA3", "FANTASMAS_3"},
            {"HAVE@GANO_FANTASMA2", "FANTASMAS_2"},
            {"ELSE", "NADA"}});
}

// The targets of ghostPicture, kept apart because the countdown throw asks for the picture from
// two places in one flow and needs the targets declared once. A flow that calls ghostPicture or
// piecesBack must call this too.
void ghostPictures(Flow* flow)
{
    graph(flow, "FANTASMAS_4", "FANTASMAS", "4", "");
    graph(flow, "FANTASMAS_3", "FANTASMAS", "3", "");
    graph(flow, "FANTASMAS_2", "FANTASMAS", "2", "");
}

// The placed trap pieces go back into the inventory. The ghosts' clip is
// hidden and set back in every case: after a last-chance scare it stands
// visible without DEJO_FANTASMA, and a visible ghost clip over the spot
// would swallow the doll and the jar dropped there.
void piecesBack(Flow* flow, bool cableToo)
{
    const std::string r = "REINICIA_JUEGO";
    // Each piece has its own DEJO_ flag and is given back only when that flag is held; the same
    // branch drops the flag. A piece that was never placed is therefore not handed out by mistake.
    // Battery and doll are also hidden in the room here.
    decide(flow, "DECIDE_DEJO_BATERIA", r, {{"HAVE@DEJO_BATERIA", "DUMMY_4"}, {"ELSE", "NADA"}});
    dummy(flow, "DUMMY_4", "");
    dropFlag(flow, "DEJO_BATERIA", "DUMMY_4");
    showItem(flow, "OCULTA_BATERIA_MORADO", kBattery, false, "DUMMY_4");
    gain(flow, "BATERIA", "DUMMY_4");

    // Passed as false after the electrocution: the plain cable is never taken from the inventory
    // on that path, so there is nothing to return. After the countdown throw the cable comes back
    // with its "Combo" picture, because the glove stays joined to it.
    if (cableToo) {
        decide(flow, "DECIDE_DEJO_GUANTE_CABLE", r, {{"HAVE@DEJO_GUANTE_CABLE", "DUMMY_5"}, {"ELSE", "NADA"}});
        dummy(flow, "DUMMY_5", "");
        dropFlag(flow, "DEJO_GUANTE_CABLE", "DUMMY_5");
        gain(flow, "CABLE", "DUMMY_5");
        graph(flow, "CABLE_COMBO", "CABLE", "Combo", "DUMMY_5");
    }

    decide(flow, "DECIDE_DEJO_MUNECO", r, {{"HAVE@DEJO_MUNECO", "DUMMY_6"}, {"ELSE", "NADA"}});
    dummy(flow, "DUMMY_6", "");
    dropFlag(flow, "DEJO_MUNECO", "DUMMY_6");
    showItem(flow, "OCULTA_MUNECO", "MUNECO", false, "DUMMY_6");
    gain(flow, "MUNECO_INV", "DUMMY_6");

    showItem(flow, "OCULTA_FANTASMA_MORADO", kGhosts, false, r);
    stopItem(flow, "FANTASMA_MORADO_GSTOP_NORMAL", kGhosts, "Normal", r);
    decide(flow, "DECIDE_DEJO_FANTASMA", r, {{"HAVE@DEJO_FANTASMA", "DUMMY_7"}, {"ELSE", "NADA"}});
    dummy(flow, "DUMMY_7", "");
    dropFlag(flow, "DEJO_FANTASMA", "DUMMY_7");
    flow->AddTask("GANA_FANTASMA", "INVENTORY", "ITEM", "ADD", "DUMMY_7")->ItemName = "FANTASMAS";
    ghostPicture(flow, "DUMMY_7");
}

// --- set-up, the call and the danger zone ---------------------------------------------------

void declareIntro(const Room& room)
{
    Flow* intro = room.intro();
    sceneChange(intro, "A_CUARTO_HOMBRE_MORADO", kScene, "DUMMY", "RIGHT", "mcFlechaIzquierda.mcTarget");
    // Three kinds of entry: the man beaten, nothing happens; the call already running, the booth
    // is just put back on its ringing frame; otherwise the whole first call is staged. The order
    // matters, since LLAMANDO_PEXO is not dropped by the victory and must not make the booth ring
    // after it.
    decide(intro, "DECIDE_LLAMANDO_PEXO", "A_CUARTO_HOMBRE_MORADO",
           {{"HAVE@DERROTO_MORADO", "NADA"}, {"HAVE@LLAMANDO_PEXO", "CABINA_GSTOP_SUENA_2"}, {"ELSE", "DUMMY_2"}});
    stopItem(intro, "CABINA_GSTOP_SUENA_2", kBooth, "Suena", "");
    dummy(intro, "DUMMY_2", "");
    // Arms the zone on a fresh call only. Coming back while the call is running neither arms it
    // again nor moves the man. After a game over LLAMANDO_PEXO is gone, so this branch runs again
    // and undoes the disarming made when the key was used.
    addFlag(intro, "ACTIVA_CHECKZONE_MORADO", "DUMMY_2");
    putPurpleManBack(intro, "DUMMY_2", 27);
    playItem(intro, "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_LLAMA_PEXO", kMorado, "LlamaPexo",
             "MORADO_CUARTO_HOMBRE_MORADO_GSTOP_ECHADO", true, 10);
    stopItem(intro, "CABINA_GSTOP_SUENA", kBooth, "Suena", "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_LLAMA_PEXO");
    // Set together with the ringing frame, after the man's calling animation. From then on a new
    // entry skips the staging.
    addFlag(intro, "LLAMANDO_PEXO", "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_LLAMA_PEXO");
}

// The throw's animation, shared by the zone and the end of the countdown:
// the protagonist's first pose differs (he is farther off in the zone).
void throwPhone(Flow* flow, const std::string& parent, const char* firstPose)
{
    // A chain in which each pose waits for the one before: his throw, the protagonist's first
    // pose, the second pose, then the fall. The man's own reactions hang beside it and hold
    // nothing up.
    playItem(flow, "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_LANZA_MORADO", kMorado, "LanzaMorado", parent);
    playItem(flow, "CHAR_GPLAY_LANZA_TELEFONO1", kMe, firstPose, "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_LANZA_MORADO");
    stopItem(flow, "MORADO_CUARTO_HOMBRE_MORADO_GSTOP_NORMAL2", kMorado, "Normal2", "CHAR_GPLAY_LANZA_TELEFONO1");
    playItem(flow, "CHAR_GPLAY_LANZA_TELEFONO2", kMe, "LanzaTelefono2", "CHAR_GPLAY_LANZA_TELEFONO1");
    expression(flow, "EXPRESION_ARROCHADO", "LOCK", "Arrochado", "CHAR_GPLAY_LANZA_TELEFONO2");
    playItem(flow, "CHAR_GPLAY_TIRADO", kMe, "Tirado", "CHAR_GPLAY_LANZA_TELEFONO2");
    // The last link, with a delay of 70 to let him laugh. Both callers hang their gameOver from
    // this id, so it has to keep its name.
    stopItem(flow, "MORADO_CUARTO_HOMBRE_MORADO_GSTOP_RIENDOSE", kMorado, "Riendose", "CHAR_GPLAY_TIRADO", 70);
}

// Catches the player in the zone before the booth is opened with the key. Trap pieces already
// placed stay where they are: this reset has no piecesBack, which is why the battery's spot
// depends on DEJO_MUNECO below. Key and left exit need no restoring, as neither is gone at this
// point.
void declareZoneThrow(const Room& room)
{
    Flow* hit = room.delayFlow("DELAY_ATRAPA_MORADO");
    walkToMark(hit, "CAMINAR_START_PEXO", "mcGuiaTiraTelefono", "RIGHT", "DUMMY");
    // Sound and scared face start with the walk, while the man turns and throws only once the
    // protagonist has reached the mark.
    playSound(hit, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "DUMMY");
    expression(hit, "EXPRESION_ASUSTADO", "", "Asustado", "DUMMY");
    face(hit, "ORIENTA_LEFT", "LEFT", "CAMINAR_START_PEXO", kMorado);
    throwPhone(hit, "CAMINAR_START_PEXO", "LanzaTelefono3");
    gameOver(hit, "MORADO_CUARTO_HOMBRE_MORADO_GSTOP_RIENDOSE", "MoradoTelefono");
    commonReset(hit);
    // The battery's spot goes only when no suit stands there to need it.
    decide(hit, "DECIDE_DEJO_MUNECO", "REINICIA_JUEGO", {{"HAVE@DEJO_MUNECO", "NADA"}, {"ELSE", "OCULTA_AUX_BATERIA"}});
    showItem(hit, "OCULTA_AUX_BATERIA", "AUX_BATERIA", false, "");
    // Whatever the booth went through, it is quiet, closed and clickable again.
    itemSwitch(hit, "ENABLE_EVENTS_CABINA", "ENABLE_EVENTS", kBooth, "REINICIA_JUEGO")->ItemName = kBooth;
    lever(hit, "GSTOP_PALANCA_NORMAL", "Normal", "REINICIA_JUEGO", false);
    for (const char* flag : {"USAR_MASCARA", "USA_ANTI_GAS", "SALE_GAS"}) dropFlag(hit, flag, "REINICIA_JUEGO");
}

// --- the booth ------------------------------------------------------------------------------

void declareBooth(objItem* booth)
{
    Flow* look = booth->AddFriend("MOUSE");
    look->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "BACK";
    stopItem(look, "CHAR_GSTOP_ESTIRA_MANO_ESPALDA", kMe, "EstiraManoEspalda", "CAMINAR", 10);
    face(look, "ORIENTA_BACK", "BACK", "CHAR_GSTOP_ESTIRA_MANO_ESPALDA");
    say(look, "MSJ_PANEL", "La puerta está cerrada.",
        {"The door is closed.", "A porta está fechada.", "La porte est fermée.", "Die Tür ist zu.",
         "La porta è chiusa.", "Дверь закрыта."},
        "CHAR_GSTOP_ESTIRA_MANO_ESPALDA");

    // The key opens it. The zone is disarmed first: from here on the
    // protagonist walks into the booth with the key used up and the booth
    // switched off, which no zone reset could give back.
    Flow* open = booth->AddFriend("LLAVE");
    dummy(open, "DUMMY", "START");
    // The mask is the one item left usable, because the player has to put it on during the call
    // that follows.
    blockInput(open, "MOUSE_DISABLED", "DUMMY")->EnabledInventoryItems = "MASCARA";
    addFlag(open, "DESACTIVA_CHECKZONE_MORADO", "DUMMY");
    walkToItem(open, "CAMINAR", kBooth, "BACK", "DUMMY");
    // The key is spent on arrival at the booth, not on the click.
    lose(open, "LLAVE", "CAMINAR");
    stopItem(open, "CHAR_GSTOP_ESTIRA_MANO_ESPALDA", kMe, "EstiraManoEspalda", "CAMINAR", 10);
    playItem(open, "CABINA_GPLAY_ABRE_PUERTA", kBooth, "AbrePuerta", "CHAR_GSTOP_ESTIRA_MANO_ESPALDA");
    face(open, "ORIENTA_BACK", "BACK", "CHAR_GSTOP_ESTIRA_MANO_ESPALDA");
    itemSwitch(open, "DISABLE_ITEM", "DISABLE_ITEM", kBooth, "CHAR_GSTOP_ESTIRA_MANO_ESPALDA");
    walkToMark(open, "CAMINAR_ENTRA_TELEFONO", "mcGuiaEntraTelefono", "LEFT", "CABINA_GPLAY_ABRE_PUERTA");
    // Started as a free flow and not through delayInto: the booth scene must run while the player
    // can still use the mask from the inventory.
    Task* free = open->AddTask("FREE_FLOW_START_FREE_CABINA", "FREE_FLOW", "START", "", "CAMINAR_ENTRA_TELEFONO");
    free->ItemName = kDelay;
    free->FriendToLunch = "DELAY_CUARTO_HOMBRE_MORADO_FREE_CABINA";
}

// Inside: the call, the lever, the door shut, the gas. The mask helps from
// the moment he stands inside until 20 frames after the purple man has left.
void declareBoothScene(const Room& room)
{
    Flow* call = room.delayFlow("DELAY_CUARTO_HOMBRE_MORADO_FREE_CABINA");
    addFlag(call, "USAR_MASCARA", "DUMMY");
    // From here the booth's own clip shows the protagonist. The mask appears on him through the
    // disguise that declareItems ties to USA_ANTI_GAS, so the character itself has to be out of
    // sight.
    showItem(call, "OCULTA_CURRENT_CHARACTER", kMe, false, "DUMMY");
    playItem(call, "CABINA_GPLAY_CONTESTA", kBooth, "Contesta", "DUMMY", true, 7);
    Task* hello = say(call, "MSJ_PANEL", "¿Aló?", {"Hello?", "Alô?", "Allô ?", "Hallo?", "Pronto?", "Алло?"},
                      "CABINA_GPLAY_CONTESTA");
    hello->DeltaX = -40;
    hello->DeltaY = -10;
    hello->FinishDelay = 5;
    Task* wait = say(call, "MSJ_PANEL_2", "Un momento, por favor...",
                     {"One moment, please...", "Um momento, por favor...", "Un instant, s'il vous plaît...",
                      "Einen Moment, bitte...", "Un momento, per favore...", "Минутку, пожалуйста..."},
                     "MSJ_PANEL");
    wait->CharacterName = kMorado;
    wait->ExtraTextWidth = 50;
    // The last argument names the clip that walks; calls without it move the protagonist.
    walkToMark(call, "CAMINAR_MORADO", "mcGuiaPalanca", "RIGHT", "MSJ_PANEL_2", "mcMorado");
    playItem(call, "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_BAJA_PALANCA", kMorado, "BajaPalanca", "CAMINAR_MORADO");
    playItem(call, "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_BAJA_PALANCA2", kMorado, "BajaPalanca2",
             "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_BAJA_PALANCA");
    lever(call, "GPLAY_PALANCA_MUEVE_PALANCA", "MuevePalanca", "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_BAJA_PALANCA", true);
    playItem(call, "CABINA_GPLAY_CIERRA_PUERTA", kBooth, "CierraPuerta", "GPLAY_PALANCA_MUEVE_PALANCA");
    walkToMark(call, "CAMINAR_MORADO_2", "mcGuiaSaleMorado", "RIGHT", "CABINA_GPLAY_CIERRA_PUERTA", "mcMorado");
    dummy(call, "DUMMY_2", "CAMINAR_MORADO_2", 20);
    dropFlag(call, "USAR_MASCARA", "DUMMY_2");
    addFlag(call, "SALE_GAS", "DUMMY_2");
    // Blocks the input again, this time without leaving the mask enabled. Together with the
    // dropped USAR_MASCARA it closes the time for putting it on, so the decision below rests on a
    // settled USA_ANTI_GAS.
    blockInput(call, "MOUSE_DISABLED", "DUMMY_2");
    // With the mask on, control passes to the escape flow and the rest of this flow never starts.
    // Without it, the gas branch below runs up to its own game over.
    decide(call, "DECIDE_USA_ANTI_GAS", "DUMMY_2",
           {{"HAVE@USA_ANTI_GAS", "DELAY_SALE_CABINA"}, {"ELSE", "CABINA_GPLAY_SALA_GAS1"}});
    delayInto(call, "DELAY_SALE_CABINA", kDelay, "DELAY_CUARTO_HOMBRE_MORADO_SALE_CABINA", "");

    // No mask: the gas kills him.
    playItem(call, "CABINA_GPLAY_SALA_GAS1", kBooth, "SalaGas1", "");
    // The same gas, with the same wait of 42, opens the escape flow. Change one and the two cases
    // no longer look alike until the gas clears.
    stopItem(call, "CABINA_GSTOP_SALA_GAS2", kBooth, "SalaGas2", "CABINA_GPLAY_SALA_GAS1", 42);
    playItem(call, "CABINA_GPLAY_DESAPARECE_GAS", kBooth, "DesapareceGas", "CABINA_GSTOP_SALA_GAS2", true, 25);
    gameOver(call, "CABINA_GPLAY_DESAPARECE_GAS", "MoradoGas");
    lever(call, "GSTOP_PALANCA_NORMAL", "Normal", "REINICIA_JUEGO", false);
    dropFlag(call, "SALE_GAS", "REINICIA_JUEGO");
    commonReset(call);
    boothBack(call);
}

// With the mask: the gas clears, the door opens, he walks out; the zone is
// off, the left exit gone and the countdown starts.
void declareEscape(const Room& room)
{
    Flow* out = room.delayFlow("DELAY_CUARTO_HOMBRE_MORADO_SALE_CABINA");
    blockInput(out, "MOUSE_DISABLED", "DUMMY");
    playItem(out, "CABINA_GPLAY_SALA_GAS1", kBooth, "SalaGas1", "DUMMY");
    stopItem(out, "CABINA_GSTOP_SALA_GAS2", kBooth, "SalaGas2", "CABINA_GPLAY_SALA_GAS1", 42);
    playItem(out, "CABINA_GPLAY_DESAPARECE_GAS2", kBooth, "DesapareceGas2", "CABINA_GSTOP_SALA_GAS2");
    lever(out, "GPLAY_PALANCA_SUBE_PALANCA", "SubePalanca", "CABINA_GPLAY_DESAPARECE_GAS2", true);
    playItem(out, "CABINA_GPLAY_ABRE_PUERTA2", kBooth, "AbrePuerta2", "GPLAY_PALANCA_SUBE_PALANCA");
    const std::string opened = "CABINA_GPLAY_ABRE_PUERTA2";
    // The mask has done its work once the door is open. Left set, the flag would carry the player
    // through the gas of a later attempt without using the mask.
    dropFlag(out, "USA_ANTI_GAS", opened);
    showItem(out, "MUESTRA_CURRENT_CHARACTER", kMe, true, opened);
    face(out, "ORIENTA_RIGHT", "RIGHT", opened);
    stopItem(out, "CABINA_GSTOP_ABIERTA", kBooth, "Abierta", opened, 2);
    // He stands inside the booth's blocked base, so it is freed for the walk out and blocked again
    // once he has reached the mark outside. The steps have to stay in this order: free, walk,
    // block.
    Task* freeBase = out->AddTask("FREE_BASE_CABINA", "ITEM", "FREE_BASE", "", "CABINA_GSTOP_ABIERTA");
    freeBase->ItemName = kBooth;
    freeBase->FinishDelay = 2;
    walkToMark(out, "CAMINAR_SALE_PEXO", "mcGuiaSalePexo", "FRONT", "FREE_BASE_CABINA");
    addFlag(out, "SALIO_CABINA", "CAMINAR_SALE_PEXO");
    // The right arrow is hidden from the start and shown only by the victory, so with the left one
    // gone the player cannot leave during the countdown. Both kinds of reset that follow the
    // escape show the left arrow again.
    showItem(out, "OCULTA_FLECHA_IZQUIERDA_CUARTO_HOMBRE_MORADO", kLeftArrow, false, "CAMINAR_SALE_PEXO");
    // Tells the jar's spot that the booth is behind him. It stays held through the countdown and
    // the approach and is dropped by the two resets that can follow.
    addFlag(out, "ENTRADA_LIBRE", "CAMINAR_SALE_PEXO");
    addFlag(out, "DESACTIVA_CHECKZONE_MORADO", "CAMINAR_SALE_PEXO");
    unblockInput(out, "MOUSE_ENABLED", "CAMINAR_SALE_PEXO", 2);
    out->AddTask("BLOCK_BASE_CABINA", "ITEM", "BLOCK_BASE", "", "CAMINAR_SALE_PEXO")->ItemName = kBooth;
    // The clock starts last, when he is outside and the booth is solid again, so the walk out
    // costs the player none of the 15 seconds.
    addFlag(out, "ACTIVA_TIMER_OBJETOS", "BLOCK_BASE_CABINA");
}

// --- the ghost trap and the countdown -------------------------------------------------------

void declareCountdown(Engine& engine, const Room& room)
{
    // The timer is driven by flags: the escape sets the enabling one, the electrocution the
    // disabling one. It does not pause for the main flow, so walking and placing pieces use up the
    // time. At zero it launches DELAY_ATRAPA_OBJETOS.
    Task* timer = room.delay->AddFriend("TIMER_OBJETOS")->AddTask("TIMER_TASK", "EVENT", "TIMER", "", "");
    timer->SceneBound = false;
    timer->PauseDuringMainFlow = false;
    timer->EnableAction = "ACTIVA_TIMER_OBJETOS";
    timer->DisableAction = "DESACTIVA_TIMER_OBJETOS";
    timer->PauseAction = "PAUSA_TIMER_OBJETOS";
    timer->TimerSeconds = 15;
    timer->FriendToLunch = "DELAY_ATRAPA_OBJETOS";
    timer->SetIgnoredFlows("DELAY_COLOCA_CABLE_GUANTE");
    // The clock's clip lives on the root, not in the scene. When the main object, the root or the
    // clip is absent, mcTimer stays null and a warning goes to the log; the room is still built.
    Clip* root = engine.main ? engine.main->Root : nullptr;
    timer->mcTimer = root ? root->child("mcTimer") : nullptr;
    if (!timer->mcTimer) engine.writeLog("ROOM WARNING: " + room.id + " no encuentra el reloj mcTimer de la raiz");
}

// The glove and the cable combined in the inventory (started from the rooms
// where the two are used on each other).
void declareCombo(const Room& room)
{
    Flow* combo = room.delayFlow("DELAY_CUARTO_HOMBRE_MORADO_COMBO_CABLE_GUANTE");
    // The glove stops being an item of its own and lives on as the cable's picture, its name and
    // the flag GUANTE_CABLE. No reset in this room drops that flag, which fits piecesBack
    // returning the cable already combined.
    lose(combo, "GUANTE", "DUMMY");
    graph(combo, "CABLE_COMBO", "CABLE", "Combo", "DUMMY");
    rename(combo, "CAMBIA_INFO_CABLE", "CABLE", "Un cable con un guante",
           {"A cable with a glove", "Um cabo com uma luva", "Un câble avec un gant", "Ein Kabel mit einem Handschuh",
            "Un cavo con un guanto", "Кабель с перчаткой"},
           "DUMMY");
    addFlag(combo, "GUANTE_CABLE", "DUMMY");
}

// First step of the trap, on the spot that later takes the jar. The order of the pieces is kept by
// visibility and flags: the doll shows the battery's spot, the battery shows the item that takes
// the cable, and the connected cable sets the flag the jar asks for. Nothing here depends on the
// booth, so the doll can be placed before it is opened.
void declareDollSpot(objItem* spot)
{
    Flow* doll = spot->AddFriend("MUNECO_INV");
    walkToItem(doll, "CAMINAR", "MUNECO", "BACK", "START");
    stopItem(doll, "CHAR_GSTOP_ESTIRA_MANO_ESPALDA", kMe, "EstiraManoEspalda", "CAMINAR", 10);
    const std::string p = "CHAR_GSTOP_ESTIRA_MANO_ESPALDA";
    lose(doll, "MUNECO_INV", p);
    showItem(doll, "MUESTRA_MUNECO", "MUNECO", true, p);
    face(doll, "ORIENTA_BACK", "BACK", p);
    addFlag(doll, "DEJO_MUNECO", p);
    showItem(doll, "MUESTRA_AUX_BATERIA", "AUX_BATERIA", true, p);
}

// Second step; the spot is hidden at build and appears with the doll. DEJO_BATERIA is what later
// lets piecesBack return the battery.
void declareBatterySpot(objItem* spot)
{
    Flow* battery = spot->AddFriend("BATERIA");
    walkToMark(battery, "CAMINAR_BATERIA", "mcGuiaBateria", "BACK", "START");
    stopItem(battery, "CHAR_GSTOP_AGACHA_ESPALDA", kMe, "AgachaEspalda", "CAMINAR_BATERIA", 10);
    const std::string p = "CHAR_GSTOP_AGACHA_ESPALDA";
    lose(battery, "BATERIA", p);
    showItem(battery, "MUESTRA_BATERIA_MORADO", kBattery, true, p);
    // piecesBack hides the battery without touching its frame, so after an earlier attempt the
    // clip can still stand at the end of CaePexo or on Conectado. It is set back whenever it is
    // placed.
    stopItem(battery, "BATERIA_MORADO_GSTOP_NORMAL", kBattery, "Normal", p);
    face(battery, "ORIENTA_BACK", "BACK", p);
    addFlag(battery, "DEJO_BATERIA", p);
}

const Translations kFirstSomethingElse = {"Good idea, but I have to do something else first.",
                                          "Boa ideia, mas antes preciso fazer outra coisa.",
                                          "Bonne idée, mais je dois d'abord faire autre chose.",
                                          "Gute Idee, aber vorher muss ich etwas anderes erledigen.",
                                          "Buona idea, ma prima devo fare qualcos'altro.",
                                          "Хорошая мысль, но сначала нужно сделать кое-что другое."};

// The cable on the placed battery: with the glove it is connected; the plain
// cable electrocutes the protagonist.
void declareCable(objItem* battery)
{
    Flow* cable = battery->AddFriend("CABLE");
    // Two questions in a row. Without the doll he only comments. With it, GUANTE_CABLE decides:
    // held, he walks over and the connection flow takes over; not held, the branch at DUMMY_2
    // electrocutes him.
    decide(cable, "DECIDE_DEJO_MUNECO_3", "START", {{"HAVE@DEJO_MUNECO", "DECIDE_GUANTE_CABLE"}, {"ELSE", "MSJ_PANEL"}});
    decide(cable, "DECIDE_GUANTE_CABLE", "", {{"HAVE@GUANTE_CABLE", "CAMINAR_2"}, {"ELSE", "DUMMY_2"}});
    walkToItem(cable, "CAMINAR_2", kBattery, "RIGHT", "")->FinishDelay = 10;
    delayInto(cable, "DELAY_COLOCA_CABLE_GUANTE", kDelay, "DELAY_COLOCA_CABLE_GUANTE", "CAMINAR_2");
    Task* first = say(cable, "MSJ_PANEL", "Buena idea, pero antes tengo que hacer otra cosa.", kFirstSomethingElse, "");
    first->ExtraTextWidth = 40;
    first->DeltaY = -10;

    // Electrocuted: the countdown stops first, so it cannot fire meanwhile.
    dummy(cable, "DUMMY_2", "");
    dropFlag(cable, "SALIO_CABINA", "DUMMY_2");
    addFlag(cable, "DESACTIVA_TIMER_OBJETOS", "DUMMY_2");
    walkToItem(cable, "CAMINAR", kBattery, "RIGHT", "DUMMY_2");
    // The battery's clip shows him from here on, in the poses AgarraBateria, Electrocutado and
    // CaePexo, so the character is hidden to avoid seeing him twice.
    showItem(cable, "OCULTA_CURRENT_CHARACTER", kMe, false, "CAMINAR");
    stopItem(cable, "BATERIA_MORADO_GSTOP_AGARRA_BATERIA", kBattery, "AgarraBateria", "CAMINAR", 5);
    stopItem(cable, "BATERIA_MORADO_GSTOP_ELECTROCUTADO", kBattery, "Electrocutado",
             "BATERIA_MORADO_GSTOP_AGARRA_BATERIA", 40);
    playItem(cable, "BATERIA_MORADO_GPLAY_CAE_PEXO", kBattery, "CaePexo", "BATERIA_MORADO_GSTOP_ELECTROCUTADO", true,
             25);
    gameOver(cable, "BATERIA_MORADO_GPLAY_CAE_PEXO", "MoradoElectrocutado");
    const std::string r = "REINICIA_JUEGO";
    // Undoes what the escape changed: the left exit returns and ENTRADA_LIBRE goes. The battery's
    // spot can be hidden without asking, because this path requires a placed doll and piecesBack
    // takes it away.
    showItem(cable, "OCULTA_AUX_BATERIA", "AUX_BATERIA", false, r);
    showItem(cable, "MUESTRA_FLECHA_IZQUIERDA_CUARTO_HOMBRE_MORADO", kLeftArrow, true, r);
    dropFlag(cable, "USAR_MASCARA", r);
    dropFlag(cable, "ENTRADA_LIBRE", r);
    commonReset(cable);
    boothBack(cable);
    piecesBack(cable, false);
    ghostPictures(cable);
}

// Reached only with the glove on the cable. DEJO_GUANTE_CABLE is set at the start and
// CONECTO_CABLE after the work, so between the two the cable is out of the inventory but the trap
// is not ready. A countdown that ends in that gap finds no connected cable, yet its reset still
// returns the piece through the first flag.
void declareCableConnection(const Room& room)
{
    Flow* connect = room.delayFlow("DELAY_COLOCA_CABLE_GUANTE");
    lose(connect, "CABLE", "DUMMY");
    addFlag(connect, "DEJO_GUANTE_CABLE", "DUMMY");
    addFlag(connect, "COLOCANDO_CABLE", "DUMMY");
    showItem(connect, "OCULTA_CURRENT_CHARACTER_2", kMe, false, "DUMMY");
    const std::string work = "BATERIA_MORADO_GPLAY_AGARRA_BATERIA2";
    playItem(connect, work, kBattery, "AgarraBateria2", "DUMMY", true, 15);
    stopItem(connect, "BATERIA_MORADO_GSTOP_CONECTADO", kBattery, "Conectado", work);
    showItem(connect, "MUESTRA_CURRENT_CHARACTER", kMe, true, work);
    addFlag(connect, "USO_GUANTE", work);
    addFlag(connect, "CONECTO_CABLE", work);
    dropFlag(connect, "COLOCANDO_CABLE", work);
}

// The ghost jar on the spot: placed once the cable is connected, or, during
// the purple man's approach, the trap sprung at once.
void declareGhostSpot(objItem* spot)
{
    Flow* jar = spot->AddFriend("FANTASMAS");
    // The order carries the logic. During the approach ENTRADA_LIBRE and CONECTO_CABLE are still
    // held, so USAR_FANTASMA must be asked before them or the jar would be placed as usual.
    // PERDIO_PEXO comes first because the throw drops USAR_FANTASMA while the other two remain: a
    // jar used then must do nothing.
    decide(jar, "DECIDE_ENTRADA_LIBRE", "START",
           {{"HAVE@PERDIO_PEXO", "NADA"},
            {"HAVE@USAR_FANTASMA", "DUMMY_2"},
            {"HAVE@ENTRADA_LIBRE;HAVE@CONECTO_CABLE", "DUMMY"},
            {"HAVE@ENTRADA_LIBRE;DONTHAVE@CONECTO_CABLE", "MSJ_PANEL_2"},
            {"ELSE", "MSJ_PANEL_2"}});
    dummy(jar, "DUMMY", "");
    walkToItem(jar, "CAMINAR", kGhosts, "BACK", "DUMMY");
    stopItem(jar, "CHAR_GSTOP_ESTIRA_MANO_ESPALDA", kMe, "EstiraManoEspalda", "CAMINAR", 10);
    const std::string p = "CHAR_GSTOP_ESTIRA_MANO_ESPALDA";
    jar->AddTask("PIERDE_FANTASMA", "INVENTORY", "ITEM", "DROP", p)->ItemName = "FANTASMAS";
    showItem(jar, "MUESTRA_FANTASMA_MORADO", kGhosts, true, p);
    addFlag(jar, "DEJO_FANTASMA", p);
    // Placing the jar does not spring the trap. He goes to his waiting place and the clock runs
    // on; the end of the countdown finds DEJO_FANTASMA and starts the trap.
    walkToMark(jar, "CAMINAR_START_PEXO", "mcGuiaStartPexo", "RIGHT", p);
    say(jar, "MSJ_PANEL_2", "Buena idea, pero primero hay que hacer algo.",
        {"Good idea, but something has to be done first.", "Boa ideia, mas primeiro é preciso fazer algo.",
         "Bonne idée, mais il faut d'abord faire quelque chose.", "Gute Idee, aber zuerst muss noch etwas getan werden.",
         "Buona idea, ma prima bisogna fare qualcosa.", "Хорошая идея, но сначала надо кое-что сделать."},
        "")
        ->DeltaY = -10;

    // The last chance: the approach stops and the trap springs at once. The
    // jar stays in the inventory and DEJO_FANTASMA stays unset: after a
    // failed scare the phone-throw reset finds the jar held, and its ADD only
    // brings it to the front of the bar.
    dummy(jar, "DUMMY_2", "");
    // Ends by name the free flow that declareCountdownEnd started. Left running, the approach
    // would finish its walks and throw the phone while the trap is playing.
    Task* stop = jar->AddTask("FREE_FLOW_END_FREE_FANTASMA", "FREE_FLOW", "END", "", "DUMMY_2");
    stop->ItemName = kDelay;
    stop->FriendToLunch = "DELAY_CUARTO_HOMBRE_MORADO_FREE_FANTASMA";
    showItem(jar, "MUESTRA_FANTASMA_MORADO_2", kGhosts, true, "DUMMY_2", 5);
    delayInto(jar, "DELAY_TRAMPA_LISTA", kDelay, "DELAY_TRAMPA_LISTA", "MUESTRA_FANTASMA_MORADO_2");
}

void declareCountdownEnd(const Room& room)
{
    Flow* zero = room.delayFlow("DELAY_ATRAPA_OBJETOS");
    // Both flags are needed: the jar on its spot and the cable connected. In any other case he
    // comes for the player, and only the input for the jar is left open.
    decide(zero, "DECIDE_TRAMPA_LISTA", "DUMMY",
           {{"HAVE@DEJO_FANTASMA;HAVE@CONECTO_CABLE", "DELAY_TRAMPA_LISTA"}, {"ELSE", "DUMMY_2"}});
    delayInto(zero, "DELAY_TRAMPA_LISTA", kDelay, "DELAY_TRAMPA_LISTA", "");
    dummy(zero, "DUMMY_2", "");
    blockInput(zero, "MOUSE_DISABLED", "DUMMY_2")->EnabledInventoryItems = "FANTASMAS";
    // A free flow, so that the player's use of the jar can run beside it and end it through the
    // matching FREE_FLOW END in declareGhostSpot.
    Task* approach = zero->AddTask("FREE_FLOW_START_FREE_FANTASMA", "FREE_FLOW", "START", "", "DUMMY_2");
    approach->ItemName = kDelay;
    approach->FriendToLunch = "DELAY_CUARTO_HOMBRE_MORADO_FREE_FANTASMA";

    // The approach: with the cable connected the whole inventory is free for
    // the two walks, the last chance to use the jar.
    Flow* near = room.delayFlow("DELAY_CUARTO_HOMBRE_MORADO_FREE_FANTASMA");
    // Only a finished connection opens the last chance. Otherwise the decision goes straight to
    // the walk, USAR_FANTASMA stays unset and the jar brings no more than a comment.
    decide(near, "DECIDE_DEJO_CABLE_2", "DUMMY",
           {{"HAVE@DEJO_GUANTE_CABLE;HAVE@CONECTO_CABLE", "DUMMY_10"}, {"ELSE", "CAMINAR_START_PEXO"}});
    dummy(near, "DUMMY_10", "");
    addFlag(near, "USAR_FANTASMA", "DUMMY_10");
    blockInput(near, "MOUSE_DISABLED", "DUMMY_10", false);
    // Reached by two ways: as the child of DUMMY_10 when the cable is connected, and as the direct
    // target of the ELSE branch when it is not. From here on both share the same steps.
    walkToMark(near, "CAMINAR_START_PEXO", "mcGuiaTiraTelefono", "", "DUMMY_10");
    playSound(near, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "CAMINAR_START_PEXO");
    expression(near, "EXPRESION_ASUSTADO", "", "Asustado", "CAMINAR_START_PEXO")->Position = "RIGHT";
    walkToMark(near, "CAMINAR_MORADO", "mcGuiaAsusta", "LEFT", "CAMINAR_START_PEXO", "mcMorado");
    // The last chance closes when his walk ends: the throw flow drops USAR_FANTASMA and sets
    // PERDIO_PEXO.
    delayInto(near, "DELAY_LANZA_TELEFONO", kDelay, "DELAY_LANZA_TELEFONO", "CAMINAR_MORADO");
}

void declareTrap(const Room& room)
{
    Flow* trap = room.delayFlow("DELAY_TRAMPA_LISTA");
    // Entered from the end of the countdown with the jar placed, and from the last chance with the
    // jar still held. The walks bring both figures to the same marks in either case, so the scene
    // does not depend on where the approach was cut.
    walkToMark(trap, "CAMINAR_START_PEXO_2", "mcGuiaStartPexo", "RIGHT", "DUMMY");
    walkToMark(trap, "CAMINAR_MORADO_2", "mcGuiaAsusta", "LEFT", "CAMINAR_START_PEXO_2", "mcMorado");
    // Both outcomes begin with the same Asusta and Grito animations, but under separate ids,
    // because different tasks hang from them.
    decide(trap, "DECIDE_GANO_FANTASMA4", "CAMINAR_MORADO_2",
           {{"HAVE@GANO_FANTASMA4", "FANTASMA_MORADO_GPLAY_ASUSTA"}, {"ELSE", "FANTASMA_MORADO_GPLAY_ASUSTA2"}});

    // Four ghosts: he drops his phone, backs into the suit and is gone.
    playItem(trap, "FANTASMA_MORADO_GPLAY_ASUSTA", kGhosts, "Asusta", "");
    stopItem(trap, "FANTASMA_MORADO_GSTOP_GRITO", kGhosts, "Grito", "FANTASMA_MORADO_GPLAY_ASUSTA", 42);
    playItem(trap, "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_MORADO_ASUSTA", kMorado, "MoradoAsusta",
             "FANTASMA_MORADO_GPLAY_ASUSTA");
    // He is forced behind the other items while he backs into the suit; the twin task with "false"
    // lifts this once that animation is over.
    trap->AddTask("MORADO_CUARTO_HOMBRE_MORADO_ALWAYS_BACKWARD", "ITEM", "ALWAYS_BACKWARD", "true",
                  "FANTASMA_MORADO_GSTOP_GRITO")
        ->ItemName = kMorado;
    const std::string scared = "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_MORADO_ASUSTA";
    showMovie(trap, "MUESTRA_CELULAR_MORADO", "mcCelularMorado", true, scared);
    playItem(trap, "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_MORADO_ASUSTA2", kMorado, "MoradoAsusta2", scared);
    const std::string scared2 = "MORADO_CUARTO_HOMBRE_MORADO_GPLAY_MORADO_ASUSTA2";
    stopItem(trap, "MUNECO_GSTOP_NORMAL2", "MUNECO", "Normal2", scared2);
    trap->AddTask("MORADO_CUARTO_HOMBRE_MORADO_ALWAYS_BACKWARD_2", "ITEM", "ALWAYS_BACKWARD", "false", scared2)
        ->ItemName = kMorado;
    stopItem(trap, "MORADO_CUARTO_HOMBRE_MORADO_GSTOP_DEJO_TELEFONO", kMorado, "DejoTelefono", scared2);
    playItem(trap, "FANTASMA_MORADO_GPLAY_SALEN", kGhosts, "Salen", scared2, true, 10);
    dummy(trap, "DUMMY_8", "FANTASMA_MORADO_GPLAY_SALEN");
    // From here the battery's clip plays the end, Electrocutado2 and then CaeMuneco, so the
    // separate suit goes. The man himself is hidden only after the fall.
    showItem(trap, "OCULTA_MUNECO_2", "MUNECO", false, "DUMMY_8");
    stopItem(trap, "BATERIA_MORADO_GSTOP_ELECTROCUTADO2", kBattery, "Electrocutado2", "DUMMY_8", 42);
    playItem(trap, "BATERIA_MORADO_GPLAY_CAE_MUNECO", kBattery, "CaeMuneco", "BATERIA_MORADO_GSTOP_ELECTROCUTADO2");
    const std::string fell = "BATERIA_MORADO_GPLAY_CAE_MUNECO";
    showItem(trap, "OCULTA_MORADO_CUARTO_HOMBRE_MORADO", kMorado, false, fell);
    // The lasting result. With it the intro stages nothing on later entries and the left exit no
    // longer touches the booth.
    addFlag(trap, "DERROTO_MORADO", fell);
    trap->AddTask("SHOW_X_CUARTO_HOMBRE_MORADO", "MAP", "SHOW_X", kScene, fell);
    showItem(trap, "MUESTRA_FLECHA_DERECHA_CUARTO_HOMBRE_MORADO", kRightArrow, true, fell);
    showItem(trap, "MUESTRA_FLECHA_IZQUIERDA_CUARTO_HOMBRE_MORADO_2", kLeftArrow, true,
             "MUESTRA_FLECHA_DERECHA_CUARTO_HOMBRE_MORADO");
    unblockInput(trap, "MOUSE_ENABLED", fell);
    // The dropped phone fades from 100 to 0 by 5, twenty steps, and the clip is hidden afterwards.
    // Input is already free by then, as both hang from the same fall.
    Task* fade = trap->AddTask("APAGA_CELULAR", "MOVIE", "ALPHA_TWEEN", "", fell);
    fade->MovieName = "mcCelularMorado";
    fade->AlphaFrom = 100;
    fade->AlphaTo = 0;
    fade->DeltaAlpha = 5;
    showMovie(trap, "OCULTA_CELULAR", "mcCelularMorado", false, "APAGA_CELULAR");
    say(trap, "COMENTA_MOLESTARA", "Este ya no nos volverá a molestar.",
        {"He will not bother us ever again.", "Esse não vai mais nos incomodar.",
         "Celui-là ne nous embêtera plus jamais.", "Der wird uns nie wieder belästigen.",
         "Questo non ci darà più fastidio.", "Этот нас больше не побеспокоит."},
        "APAGA_CELULAR");
    // Both drop spots go, so no trap piece can be placed any more in the finished room.
    showItem(trap, "OCULTA_AUX_BATERIA", "AUX_BATERIA", false, "COMENTA_MOLESTARA");
    showItem(trap, "OCULTA_AUX_FANTASMA", "AUX_FANTASMA", false, "COMENTA_MOLESTARA");
    dummy(trap, "DUMMY_ANUNCIO", "COMENTA_MOLESTARA");
    trap->AddTask("REQUEST_AD", "REQUEST_AD", "", "", "DUMMY_ANUNCIO");
    // The ad is shown only if the request has set ADS_RETURNED; otherwise the flow ends here
    // without waiting for one.
    decide(trap, "DECIDE_ADS_RETURNED", "REQUEST_AD", {{"HAVE@ADS_RETURNED", "MUESTRA_ANUNCIO"}, {"ELSE", "NADA"}});
    trap->AddTask("MUESTRA_ANUNCIO", "SHOW_AD", "", "", "");

    // Too few ghosts: they fall back, he mocks their number and throws.
    playItem(trap, "FANTASMA_MORADO_GPLAY_ASUSTA2", kGhosts, "Asusta", "");
    stopItem(trap, "FANTASMA_MORADO_GSTOP_GRITO2", kGhosts, "Grito", "FANTASMA_MORADO_GPLAY_ASUSTA2", 42);
    playItem(trap, "FANTASMA_MORADO_GPLAY_REGRESAN", kGhosts, "Regresan", "FANTASMA_MORADO_GSTOP_GRITO2");
    const std::string back = "FANTASMA_MORADO_GPLAY_REGRESAN";
    decide(trap, "DECIDE_GANO_FANTASMA4_2", back, {{"DONTHAVE@GANO_FANTASMA4", "DUMMY_3"}, {"ELSE", "NADA"}});
    dummy(trap, "DUMMY_3", "");
    playSound(trap, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "DUMMY_3");
    expression(trap, "EXPRESION_ASUSTADO", "", "Asustado", "DUMMY_3");
    // Asked from the highest count down, as for the jar's picture. With the flags for 1 and 2 but
    // not for 3, COMENTA_2 is chosen and the other two mockeries never start.
    decide(trap, "DECIDE_GANO_FANTASMA3", back,
           {{"HAVE@GANO_FANTASMA3", "COMENTA_3"},
            {"HAVE@GANO_FANTASMA2", "COMENTA_2"},
            {"HAVE@GANO_FANTASMA1", "COMENTA_1"},
            {"ELSE", "NADA"}});
    struct Mock {
        const char* id;
        const char* text;
        Translations texts;
    };
    const Mock mocks[] = {
        {"COMENTA_3", "¿Tres fantasmas? ¡Ja! Tres no bastan para asustarme.",
         {"Three ghosts? Ha! Three are not enough to scare me.", "Três fantasmas? Rá! Três não bastam para me assustar.",
          "Trois fantômes ? Ha ! Trois ne suffisent pas à me faire peur.",
          "Drei Geister? Ha! Drei reichen nicht, um mir Angst zu machen.",
          "Tre fantasmi? Ah! Tre non bastano per spaventarmi.", "Три призрака? Ха! Трёх мало, чтобы меня напугать."}},
        {"COMENTA_2", "¿Dos fantasmas? ¡Ja! Dos no bastan para asustarme.",
         {"Two ghosts? Ha! Two are not enough to scare me.", "Dois fantasmas? Rá! Dois não bastam para me assustar.",
          "Deux fantômes ? Ha ! Deux ne suffisent pas à me faire peur.",
          "Zwei Geister? Ha! Zwei reichen nicht, um mir Angst zu machen.",
          "Due fantasmi? Ah! Due non bastano per spaventarmi.", "Два призрака? Ха! Двух мало, чтобы меня напугать."}},
        {"COMENTA_1", "¿Un solo fantasma? ¡Ja! Uno no basta para asustarme.",
         {"Just one ghost? Ha! One is not enough to scare me.", "Só um fantasma? Rá! Um não basta para me assustar.",
          "Un seul fantôme ? Ha ! Un seul ne suffit pas à me faire peur.",
          "Nur ein Geist? Ha! Einer reicht nicht, um mir Angst zu machen.",
          "Un solo fantasma? Ah! Uno non basta per spaventarmi.",
          "Всего один призрак? Ха! Одного мало, чтобы меня напугать."}},
    };
    for (const Mock& mock : mocks) {
        Task* mockery = say(trap, mock.id, mock.text, mock.texts, "");
        mockery->CharacterName = kMorado;
        mockery->ExtraTextWidth = 80;
    }
    // The meeting point of the three mockeries. It has no parent and is tied to the end of each,
    // since only one of them plays; the ghosts then leave and the throw follows.
    Task* mocked = dummy(trap, "DUMMY_2", "");
    for (const Mock& mock : mocks) mocked->AddFinishParent(mock.id);
    playItem(trap, "FANTASMA_MORADO_GPLAY_SALEN2", kGhosts, "Salen", "DUMMY_2", true, 10);
    delayInto(trap, "DELAY_LANZA_TELEFONO", kDelay, "DELAY_LANZA_TELEFONO", "FANTASMA_MORADO_GPLAY_SALEN2");
}

// The throw at the end of the countdown, and the full reset: every piece
// placed goes back into the inventory (the cable still with its glove).
void declareCountdownThrow(const Room& room)
{
    // Built with AddFriend, so its first task hangs from START; the flows taken from delayFlow
    // hang theirs from DUMMY. Both the finished approach and a failed scare lead here.
    Flow* hit = room.delay->AddFriend("DELAY_LANZA_TELEFONO");
    dummy(hit, "DUMMY_2", "START", 10);
    // Marks the player as lost before the throw begins. The jar's spot asks for this flag first,
    // so a jar dropped from now on changes nothing.
    addFlag(hit, "PERDIO_PEXO", "DUMMY_2");
    dropFlag(hit, "USAR_FANTASMA", "DUMMY_2");
    blockInput(hit, "MOUSE_DISABLED_2", "DUMMY_2");
    throwPhone(hit, "DUMMY_2", "LanzaTelefono1");
    gameOver(hit, "MORADO_CUARTO_HOMBRE_MORADO_GSTOP_RIENDOSE", "MoradoTelefono");
    const std::string r = "REINICIA_JUEGO";
    // PERDIO_PEXO has to go with the rest: left set, the jar's spot would ignore the jar in each
    // later attempt.
    for (const char* flag : {"PERDIO_PEXO", "USAR_MASCARA", "ENTRADA_LIBRE", "SALE_GAS", "SALIO_CABINA"})
        dropFlag(hit, flag, r);
    showItem(hit, "OCULTA_AUX_BATERIA", "AUX_BATERIA", false, r);
    showItem(hit, "MUESTRA_FLECHA_IZQUIERDA_CUARTO_HOMBRE_MORADO", kLeftArrow, true, r);
    commonReset(hit);
    boothBack(hit);
    // Adds the jar whether or not it was placed; piecesBack repeats this only under DEJO_FANTASMA.
    // The picture is asked again after each of the two.
    hit->AddTask("GANA_FANTASMA_2", "INVENTORY", "ITEM", "ADD", r)->ItemName = "FANTASMAS";
    ghostPicture(hit, r);
    ghostPictures(hit);
    piecesBack(hit, true);
    // USO_GUANTE and CONECTO_CABLE are set together when the connection is finished, so one
    // question is enough for both. CONECTO_CABLE must not outlive the reset, or the next countdown
    // would accept the jar without the cable in place.
    decide(hit, "DECIDE_USO_GUANTE", r, {{"HAVE@USO_GUANTE", "DUMMY_9"}, {"ELSE", "NADA"}});
    dummy(hit, "DUMMY_9", "");
    dropFlag(hit, "USO_GUANTE", "DUMMY_9");
    dropFlag(hit, "CONECTO_CABLE", "DUMMY_9");
}

// --- the room -------------------------------------------------------------------------------

void declareItems(const Room& room)
{
    objItem* morado = room.item("mcMorado", kMorado, "El hombre de violeta",
                                {"The man in violet", "O homem de violeta", "L'homme en violet", "Der Mann in Violett",
                                 "L'uomo in viola", "Человек в фиолетовом"});
    morado->AddFriend("MOUSE");
    Flow* glove = morado->AddFriend("GUANTE_ARANA");
    // Neither answer uses up the glove or sets a flag; the web is kept for elsewhere.
    decide(glove, "DECIDE_GUANTE_CARGADO", "START",
           {{"HAVE@GUANTE_CARGADO", "COMENTA_NECESITARE"}, {"ELSE", "COMENTA_DESCARGADO"}});
    say(glove, "COMENTA_NECESITARE",
        "Un presentimiento me dice que necesitaré la telaraña en otro lugar. Mejor la guardo.",
        {"A hunch tells me I will need the web somewhere else. I had better keep it.",
         "Um pressentimento me diz que vou precisar da teia em outro lugar. Melhor guardá-la.",
         "Un pressentiment me dit que j'aurai besoin de la toile ailleurs. Je préfère la garder.",
         "Ein Gefühl sagt mir, dass ich das Netz woanders brauche. Ich behalte es lieber.",
         "Un presentimento mi dice che mi servirà la ragnatela altrove. Meglio tenerla.",
         "Предчувствие подсказывает, что паутина понадобится мне в другом месте. Лучше её приберечь."},
        "");
    say(glove, "COMENTA_DESCARGADO", "El guante no tiene telaraña.",
        {"The glove has no web in it.", "A luva está sem teia.", "Le gant n'a plus de toile.",
         "Im Handschuh ist kein Netz.", "Il guanto non ha ragnatela.", "В перчатке нет паутины."},
        "");

    objItem* booth = room.item("mcCabina", kBooth);
    booth->AlwaysBackward = true;
    // Shows the mask on the head inside the booth's clip for as long as USA_ANTI_GAS is held.
    booth->AddDisfraz("mcGraph.mcCabeza.mcAntiGas", "USA_ANTI_GAS");
    declareBooth(booth);

    objItem* suit = room.item("mcMuneco", "MUNECO");
    suit->AlwaysBackward = true;
    // The suit, the battery, the ghosts and the drop spots are not meant to be clicked. Where they
    // react at all, it is through friends named after inventory pieces, such as CABLE on the
    // battery.
    suit->RemoveMouseEvents();
    objItem* battery = room.item("mcBateriaMorado", kBattery);
    battery->RemoveMouseEvents();
    declareCable(battery);
    objItem* ghosts = room.item("mcFantasmaMorado", kGhosts);
    // The clip shows ghosts 2 to 4 by the same flags that choose the jar's picture and the
    // mockery. There is no entry for a first ghost.
    ghosts->AddDisfraz("mcGraph.mcFantasma2", "GANO_FANTASMA2");
    ghosts->AddDisfraz("mcGraph.mcFantasma3", "GANO_FANTASMA3");
    ghosts->AddDisfraz("mcGraph.mcFantasma4", "GANO_FANTASMA4");
    ghosts->AlwaysWalkable = true;
    ghosts->RemoveMouseEvents();

    room.item("mcMunecoInv", "MUNECO_INV", "Resortín", same("Resortín"))->AddFriend("MOUSE");
    room.item("mcCelular", "CELULAR", "Un celular",
              {"A cellphone", "Um celular", "Un téléphone portable", "Ein Handy", "Un cellulare", "Мобильный телефон"})
        ->AddFriend("MOUSE");
    room.item("mcLlave", "LLAVE", "Una llave",
              {"A key", "Uma chave", "Une clé", "Ein Schlüssel", "Una chiave", "Ключ"})
        ->AddFriend("MOUSE");

    objItem* wall = room.item("mcParedIMorado", "PARED_IMORADO");
    wall->AlwaysWalkable = true;
    wall->RemoveMouseEvents();
    objItem* batterySpot = room.item("mcAuxBateria", "AUX_BATERIA");
    batterySpot->RemoveMouseEvents();
    declareBatterySpot(batterySpot);
    // One spot serves two pieces, the doll and later the jar, each with its own friend. It is not
    // hidden at build, unlike the battery's spot.
    objItem* ghostSpot = room.item("mcAuxFantasma", "AUX_FANTASMA");
    ghostSpot->RemoveMouseEvents();
    declareDollSpot(ghostSpot);
    declareGhostSpot(ghostSpot);

    pickUp(room.item("mcDinamita", "DINAMITA"),
           {"LEFT", Pose::Crouch, "Una bomba que activa con mucho ruido",
            {"A noise activated bomb", "Uma bomba que é ativada com muito barulho",
             "Une bombe qui se déclenche avec beaucoup de bruit", "Eine Bombe, die durch viel Lärm ausgelöst wird",
             "Una bomba che si attiva con molto rumore", "Бомба, которая срабатывает от сильного шума"}});
    channelButton(room);

    // The left exit: while he is not beaten, the booth stops ringing behind the player.
    objItem* left = room.item("mcFlechaIzquierda", kLeftArrow);
    Flow* leave = left->AddFriend("MOUSE");
    leave->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "LEFT";
    sceneChange(leave, "A_CUARTO_GANADOR", "CUARTO_GANADOR", "CAMINAR", "BACK", "mcFlechaAbajo.mcTarget");
    // Resetting the frame is enough to silence the booth while the player is away: LLAMANDO_PEXO
    // stays held, and the intro puts the ringing frame back on the next entry.
    decide(leave, "DECIDE_DERROTO_MORADO", "A_CUARTO_GANADOR",
           {{"DONTHAVE@DERROTO_MORADO", "CABINA_GSTOP_NORMAL"}, {"ELSE", "NADA"}});
    stopItem(leave, "CABINA_GSTOP_NORMAL", kBooth, "Normal", "");
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_WISPEL", "RIGHT", "mcFlechaIzquierda.mcTarget"});
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, kScene);
    if (room.scene) room.scene->MultiCharacter = true;
    presetGain(room, "LLAVE");
    presetGain(room, "MASCARA");

    // The flows are declared before the items they act on, which works because tasks hold item
    // names and not pointers.
    declareIntro(room);
    // MORADO is also the ending of the two CHECKZONE flags and of the flow DELAY_ATRAPA_MORADO;
    // the names have to change together.
    dangerZone(room, "MORADO");
    declareZoneThrow(room);
    declareBoothScene(room);
    declareEscape(room);
    declareCountdown(engine, room);
    declareCombo(room);
    declareCableConnection(room);
    declareCountdownEnd(room);
    declareTrap(room);
    declareCountdownThrow(room);
    declareItems(room);

    // The trap pieces, the battery's spot, the right arrow and the dropped phone start hidden and
    // are shown by the flows. The mcGuia clips serve as marks for walks and moves, and are
    // addressed by name while unseen.
    hideAtBuild(room, {"mcGuiaStartPexo", "mcGuiaStartMorado", "mcFantasmaMorado", "mcBateriaMorado", "mcMuneco",
                       "mcDangerZone", "mcGuiaEntraTelefono", "mcGuiaPalanca", "mcGuiaSalePexo", "mcGuiaSaleMorado",
                       "mcGuiaBateria", "mcBlockWalk", "mcAuxBateria", "mcGuiaAsusta", "mcFlechaDerecha",
                       "mcGuiaCelular", "mcGuiaTiraTelefono", "mcCelularMorado"});
    sortRule(room, "RULE_PARED_IMORADO",
             {"DINAMITA", "PARED_IMORADO", kGhosts, kLeftArrow, kRightArrow, kBattery, kBooth, "MUNECO", "AUX_BATERIA",
              "AUX_FANTASMA"});
}

// Objects of one source file are initialised in the order they are defined, so kStartMorado and
// kFirstSomethingElse, which build uses, are ready before this one is constructed. Keep it last.
const RoomFile file(kScene, build);

}  // namespace

}  // namespace rooms
