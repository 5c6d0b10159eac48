// The finale room: the knife killer asleep by his golden key, the trunk with
// two padlocks that holds the pet, the final door, and the window where
// Grimbal gives his closing speech before the game ends.
//
// Taking the key wakes the killer. Without the magnet on the tall creature's
// stake he attacks at once (game over "Jeff1"); with it, his knife flies into
// the magnet and he goes to fetch it, which is the player's window for the
// remote-controlled hand next door. If he comes back armed, he attacks at the
// door (game over "Jeff2"). Both golden keys open the padlocks in any order.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

constexpr const char* kRoom = "CUARTO_JEFF";
// The item that holds this room's delay flows. A launch through delayInto gives this item and a
// flow id, and room.delayFlow declares the flow under that id; a misspelt id is not noticed by the
// compiler.
constexpr const char* kDelay = "DELAY_CUARTO_JEFF";
constexpr const char* kJeff = "JEFF_CUARTO_JEFF";
constexpr const char* kPexoPet = "PEXO_PATO_CUARTO_JEFF";
constexpr const char* kArrow = "FLECHA_IZQUIERDA_CUARTO_JEFF";
// Stands for the protagonist and is resolved when a task runs. After a scene change it means the
// figure in the new room, a fact declareJeffLeaves depends on.
constexpr const char* kMe = "CURRENT_CHARACTER";
// The two doors have separate masks: this one serves Jeff and the flying knife, the next one the
// final exit.
constexpr const char* kDoorMask = "mcCuartoJeff.mcMaskPuerta1";
constexpr const char* kExitMask = "mcCuartoJeff.mcMaskPuerta2";

constexpr Translations kGoldenKey = {"A golden key", "Uma chave dourada", "Une clé dorée", "Ein goldener Schlüssel",
                                     "Una chiave dorata", "Золотой ключ"};

// --- small task shapes this room repeats ------------------------------------------------------

Task* face(Flow* flow, const std::string& id, const char* facing, const std::string& parent,
           const std::string& item = {}, int finishDelay = 0)
{
    Task* task = flow->AddTask(id, "ORIENTATION", "", facing, parent);
    // Without an item the task keeps the target AddTask gave it, and the protagonist is the one
    // who turns.
    if (!item.empty()) task->ItemName = item;
    task->FinishDelay = finishDelay;
    return task;
}

// An empty sub sets a face, LOCK sets and holds it, RELEASE lets it go. A lock outlives the flow
// that made it: the one set in declareJeffReturns is undone in declareLoss.
Task* expression(Flow* flow, const std::string& id, const char* sub, const char* label, const std::string& parent,
                 const char* who = nullptr)
{
    Task* task = flow->AddTask(id, "EXPRESSION", sub, label, parent);
    if (who) task->CharacterName = who;
    return task;
}

// A walk onto a guide of the scene, by the protagonist or by another walker.
Task* walkTo(Flow* flow, const std::string& id, const char* guide, const char* facing, const std::string& parent,
             const char* walker = nullptr, int finishDelay = 0)
{
    // The walker is given by its clip, such as mcJeff, and not by the item id kJeff that the show
    // and move tasks use. Mixing up the two names would send nobody.
    Task* walk = flow->AddTask(id, "WALK", "MOVIE", "", parent);
    walk->MovieName = guide;
    walk->Position = facing;
    if (walker) walk->CharacterMovieName = walker;
    walk->FinishDelay = finishDelay;
    return walk;
}

// One helper for both ends of a mask: with a path it starts the mask on the clip, and with nullptr
// it ends it.
Task* mask(Flow* flow, const std::string& id, const char* clip, const char* maskPath, const std::string& parent)
{
    Task* task = flow->AddTask(id, "MASK", maskPath ? "START" : "END", clip, parent);
    if (maskPath) task->MovieName = maskPath;
    return task;
}

// A sound played once on top of what is already heard; StopAllSounds is cleared so that the room's
// own sound goes on.
Task* sound(Flow* flow, const std::string& id, const char* name, const std::string& parent)
{
    Task* task = flow->AddTask(id, "SOUND", "SYNC", "", parent);
    task->SoundName = name;
    task->StopAllSounds = false;
    task->SoundLoops = 1;
    return task;
}

// Jeff back in his own room (his start scene), where his clip is shown.
Task* bringJeffHere(Flow* flow, const std::string& parent)
{
    // The id is fixed, so this shape can be used once in a flow. Both flows that show Jeff's clip
    // call it first, as he may have been left in the next room.
    Task* task = flow->AddTask("REUBICA_JEFF", "CHARACTER", "GOTO", kRoom, parent);
    task->SceneName = kRoom;
    task->CharacterMovieName = "mcJeff";
    return task;
}

Task* forward(Flow* flow, const std::string& id, bool on, const std::string& parent)
{
    // This is a state of the protagonist and lasts after the task is done, so a call with true
    // needs a later one with false.
    Task* task = flow->AddTask(id, "ITEM", "ALWAYS_FORWARD", on ? "true" : "false", parent);
    task->ItemName = kMe;
    return task;
}

// Branches are tried in the order given and the first that holds is taken, so narrower cases come
// first and ELSE last. Each target is the id of a task in the same flow, declared with an empty
// parent so that nothing else starts it.
Task* decide(Flow* flow, const std::string& id, const std::string& parent,
             std::initializer_list<std::pair<const char*, const char*>> branches)
{
    Task* task = flow->AddTask(id, "DECIDE", "", "", parent);
    for (const auto& [condition, target] : branches) task->AddCondition(condition, target);
    return task;
}

// Jeff's warning, spoken from a mark over the bed or by the door.
Task* shouldBeSleeping(Flow* flow, const char* mark, const std::string& parent)
{
    // The id is fixed as well, and callers hang their next step on COMENTA_DEBERIAS, so renaming
    // it here breaks the bed flow and the return flow.
    Task* task = say(flow, "COMENTA_DEBERIAS", "Deberías estar durmiendo...",
                     {"You should be asleep...", "Você deveria estar dormindo...",
                      "Tu devrais être en train de dormir...", "Du solltest eigentlich schlafen...",
                      "Dovresti essere a dormire...", "Тебе полагается спать..."},
                     parent);
    task->MovieName = mark;
    return task;
}

// --- the start preset -----------------------------------------------------------------------

void declarePreset(const Room& room)
{
    // The state given to a game begun in this room. With both padlock flags a click on the trunk
    // goes straight to the ending, and with COLOCO_IMAN the key at the bed leads to the knife's
    // flight and not to the loss.
    presetFlag(room, "ABRIO_CANDADO1");
    presetFlag(room, "ABRIO_CANDADO2");
    presetFlag(room, "COLOCO_IMAN");
    presetGain(room, "LLAVE_JEFF");
    presetGain(room, "LLAVE_WISPEL");
}

// --- the key at the bed --------------------------------------------------------------------

void declareBedKey(objItem* hotspot)
{
    // The flow has two halves: up to CHAR_RIGHT Pexo takes the key, and from DUMMY on the killer
    // attacks. The attack then ends in one of two delay flows.
    Flow* flow = hotspot->AddFriend("MOUSE");
    walkTo(flow, "CAMINAR", "mcGuiaLlave", "RIGHT", "START");
    stopItem(flow, "ESTIRA_PERFIL", kMe, "EstiraManoPerfil", "CAMINAR", 10);
    // These two flags are a pair, free and armed. Taking the key sets the first and clears the
    // second, and DELAY_JEFF_ENTRA turns both round again when he comes back with his knife.
    addFlag(flow, "JEFF_LIBRE", "ESTIRA_PERFIL");
    dropFlag(flow, "JEFF_CUCHILLO", "ESTIRA_PERFIL");
    // The key is in the inventory before the attack is decided. That is why declareLoss has to
    // take it away and put AUX_LLAVE and the full bed back.
    gain(flow, "LLAVE_JEFF", "ESTIRA_PERFIL");
    showItem(flow, "OCULTA_AUX_LLAVE", "AUX_LLAVE", false, "ESTIRA_PERFIL");
    stopItem(flow, "CAMA_GSTOP_VACIA", "CAMA", "Vacia", "ESTIRA_PERFIL");
    face(flow, "CHAR_RIGHT", "RIGHT", "ESTIRA_PERFIL", {}, 20);

    dummy(flow, "DUMMY", "CHAR_RIGHT");
    // There is no leaving the room during the attack; declareLoss shows the arrow again.
    showItem(flow, "OCULTA_FLECHA_IZQUIERDA_CUARTO_JEFF", kArrow, false, "DUMMY");
    face(flow, "ORIENTA_LEFT", "LEFT", "DUMMY");
    stopItem(flow, "VENTANA_JEFF_GSTOP_ABIERTA", "VENTANA_JEFF", "Abierta", "DUMMY");
    expression(flow, "EXPRESION_ASUSTADO", "", "Asustado", "DUMMY");
    stopItem(flow, "CHAR_GSTOP_ATACA_VENTANA", kMe, "AtacaVentana", "DUMMY", 10);
    // Two chains leave DUMMY. The pose waits 10 and then starts the sound, while this joint waits
    // 70 before the attack is played, so the music is heard well ahead of the movement. Keep the
    // second delay the larger one.
    dummy(flow, "DUMMY_2", "DUMMY", 70);
    sound(flow, "START_PSICOSIS2", "psicosis2", "CHAR_GSTOP_ATACA_VENTANA");
    playItem(flow, "CHAR_GPLAY_ATACA_VENTANA", kMe, "AtacaVentana", "DUMMY_2", true, 40);
    shouldBeSleeping(flow, "mcGuiaHablaJeff1", "CHAR_GPLAY_ATACA_VENTANA");

    // Decided after his line, so both outcomes share everything up to here. Without COLOCO_IMAN
    // the flow goes to DELAY_PIERDE; with it, to DELAY_SALE_CUCHILLO. The two launches below have
    // an empty parent, so just the chosen one runs.
    decide(flow, "DECIDE_COLOCO_IMAN", "COMENTA_DEBERIAS",
           {{"DONTHAVE@COLOCO_IMAN", "DELAY_PIERDE"}, {"ELSE", "DELAY_SALE_CUCHILLO"}});
    delayInto(flow, "DELAY_PIERDE", kDelay, "DELAY_PIERDE", "");
    delayInto(flow, "DELAY_SALE_CUCHILLO", kDelay, "DELAY_SALE_CUCHILLO", "");
}

// --- the knife episode ---------------------------------------------------------------------

void declareKnifeAway(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_SALE_CUCHILLO");
    // The mask has the same parent as the animation and comes first, so the knife is already cut
    // off at the door frame when it flies out. It is ended as soon as the animation is over.
    mask(flow, "ACTIVA_PEXO_MASK_PUERTA1", "mcPexo", kDoorMask, "DUMMY");
    playItem(flow, "CHAR_GPLAY_SALE_CUCHILLO", kMe, "SaleCuchillo", "DUMMY", true, 10);
    mask(flow, "DESACTIVA_PEXO_MASK_PUERTA1", "mcPexo", nullptr, "CHAR_GPLAY_SALE_CUCHILLO");
    // Next door the knife lands in the magnet, and that room sends Jeff after it.
    delayInto(flow, "DELAY_ENTRA_CUCHILLO", "DELAY_CUARTO_WISPEL", "DELAY_ENTRA_CUCHILLO", "CHAR_GPLAY_SALE_CUCHILLO");
}

void declareJeffLeaves(const Room& room)
{
    // The view is in the next room when this flow begins, so it starts by coming back here.
    Flow* flow = room.delayFlow("DELAY_JEFF_SALE");
    sceneChange(flow, "A_CUARTO_JEFF", kRoom, "DUMMY");
    stopItem(flow, "CHAR_GSTOP_LEVANTA_JEFF", kMe, "LevantaJeff", "DUMMY", 10);
    Task* wait = say(flow, "COMENTA_ESPERAME",
                     "Perdona, tengo que ir a buscar el cuchillo con el que te voy a atacar. Espérame aquí, no tardo.",
                     {"Sorry, I have to go and get back the knife I'm going to attack you with. Wait for me here, "
                      "I won't be long.",
                      "Desculpe, preciso ir buscar a faca com que vou te atacar. Me espere aqui, não demoro.",
                      "Pardon, je dois aller récupérer le couteau avec lequel je vais t'attaquer. Attends-moi ici, "
                      "je reviens vite.",
                      "Entschuldige, ich muss das Messer holen, mit dem ich dich angreifen will. Warte hier auf mich, "
                      "es dauert nicht lange.",
                      "Scusa, devo andare a riprendere il coltello con cui ti attaccherò. Aspettami qui, torno subito.",
                      "Извини, мне нужно сходить за ножом, которым я собираюсь тебя зарезать. Подожди меня здесь, "
                      "я быстро."},
                     "CHAR_GSTOP_LEVANTA_JEFF");
    // At this point Jeff is part of the protagonist's animation LevantaJeff and has no clip of his
    // own on view, so his words are placed by a mark. In declareJeffReturns his clip is shown, and
    // there the line is tied to kJeff.
    wait->MovieName = "mcGuiaHablaJeff1";
    playItem(flow, "CHAR_GPLAY_LEVANTA_JEFF", kMe, "LevantaJeff", "COMENTA_ESPERAME");

    // The moment when one drawing becomes two. Up to here LevantaJeff shows both figures; now the
    // protagonist goes on to LevantaJeff2 while Jeff's own clip is brought, turned, placed and
    // shown. All of it must hang on this one task, or Jeff would be seen twice or not at all for a
    // while.
    const char* up = "CHAR_GPLAY_LEVANTA_JEFF";
    bringJeffHere(flow, up);
    face(flow, "ORIENTA_LEFT_2", "LEFT", up, kJeff);
    moveToGuide(flow, "MUEVE_JEFF_CUARTO_JEFF_LEVANTA_JEFF", kJeff, "mcGuiaLevantaJeff", up);
    playItem(flow, "CHAR_GPLAY_LEVANTA_JEFF2", kMe, "LevantaJeff2", up);
    // The delay of 30 holds him standing for a moment; the mask and his walk to the door wait for
    // it.
    showItem(flow, "MUESTRA_JEFF_CUARTO_JEFF", kJeff, true, up, 30);
    forward(flow, "CURRENT_CHARACTER_ALWAYS_FORWARD", true, up);

    mask(flow, "ACTIVA_JEFF_MASK_PUERTA1", "mcJeff", kDoorMask, "MUESTRA_JEFF_CUARTO_JEFF");
    walkTo(flow, "CAMINAR_2", "mcGuiaSaleJeff", "", "MUESTRA_JEFF_CUARTO_JEFF", "mcJeff");

    // Takes back the state set above once he has gone out, before the view changes and the
    // protagonist's id means another figure.
    forward(flow, "CURRENT_CHARACTER_ALWAYS_FORWARD_2", false, "CAMINAR_2");
    // Tasks with the same parent run in the order they are declared, and the steps below count on
    // this change having been made. The delay of 20 holds back only Jeff's visit, which hangs on
    // this task and not on the walk.
    sceneChange(flow, "A_CUARTO_WISPEL", "CUARTO_WISPEL", "CAMINAR_2", "BACK")->FinishDelay = 20;
    // After the scene change: the protagonist hidden is the other room's, so the
    // view shows that room while Pexo waits here unseen.
    showItem(flow, "OCULTA_CURRENT_CHARACTER", kMe, false, "CAMINAR_2");
    addFlag(flow, "JEFF_CON_WISPEL", "CAMINAR_2");
    // Walking and the scene menu are blocked, but the inventory stays open because the remote
    // control has to be used from it; MAPA alone is barred. MOUSE_ENABLED in declareLoss lifts the
    // blocks.
    Task* limited = flow->AddTask("MOUSE_DISABLED", "MOUSE_STATE", "DISABLED", "", "CAMINAR_2");
    limited->WalkBlocked = true;
    limited->MenuSceneBlocked = true;
    limited->InventoryBlocked = false;
    limited->DisabledInventoryItems = "MAPA";
    // Jeff's visit next door runs as a free flow, so that no main flow keeps
    // the remote control from being used; it decides between the creature's
    // fight and Jeff's return here.
    Task* visit = flow->AddTask("FREE_FLOW_START_ENTRA_JEFF", "FREE_FLOW", "START", "", "A_CUARTO_WISPEL");
    // The two fields name the flow to start: the item that holds it and its id under that item.
    // This room's launches use the same pair, with kDelay as the item.
    visit->ItemName = "DELAY_CUARTO_WISPEL";
    visit->FriendToLunch = "DELAY_ENTRA_JEFF";
}

void declareJeffReturns(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_JEFF_ENTRA");
    // The exact reverse of the flags set when he left and when the key was taken: no longer next
    // door, armed, no longer free.
    dropFlag(flow, "JEFF_CON_WISPEL", "DUMMY");
    addFlag(flow, "JEFF_CUCHILLO", "DUMMY");
    dropFlag(flow, "JEFF_LIBRE", "DUMMY");
    bringJeffHere(flow, "DUMMY");
    showItem(flow, "MUESTRA_JEFF_CUARTO_JEFF", kJeff, true, "DUMMY");
    // Pexo is put on the guide by the door because the attack animation is drawn for that spot.
    // Jeff is placed where he went out, so that he is seen coming in through the same door.
    sceneChange(flow, "A_CUARTO_JEFF", kRoom, "DUMMY", "LEFT", "mcGuiaAtacaPuerta");
    moveToGuide(flow, "MUEVE_JEFF_CUARTO_JEFF_SALE_JEFF", kJeff, "mcGuiaSaleJeff", "DUMMY");

    // Locked so that the fright lasts through the talk and the attack. It stays locked when this
    // flow ends, and LIBERA_EXPRESION in declareLoss frees it.
    expression(flow, "EXPRESION_ASUSTADO", "LOCK", "Asustado", "A_CUARTO_JEFF", kMe);
    mask(flow, "ACTIVA_JEFF_MASK_PUERTA1", "mcJeff", kDoorMask, "A_CUARTO_JEFF");
    walkTo(flow, "CAMINAR_ENTRA_JEFF", "mcGuiaEntraJeff", "RIGHT", "A_CUARTO_JEFF", "mcJeff");

    sound(flow, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "CAMINAR_ENTRA_JEFF");
    say(flow, "COMENTA_TARDE", "¿Tardé mucho?",
        {"Did I take long?", "Demorei muito?", "J'ai été long ?", "Hat es lange gedauert?", "Ci ho messo tanto?",
         "Я долго?"},
        "CAMINAR_ENTRA_JEFF")
        ->ItemName = kJeff;

    // The opposite of the change in declareJeffLeaves: two figures become one drawing. Jeff's clip
    // is hidden in the same step in which the protagonist starts AtacaPuerta, which contains them
    // both.
    dummy(flow, "DUMMY_ATACA", "COMENTA_TARDE");
    showItem(flow, "OCULTA_JEFF_CUARTO_JEFF", kJeff, false, "DUMMY_ATACA");
    playItem(flow, "CHAR_GPLAY_ATACA_PUERTA", kMe, "AtacaPuerta", "DUMMY_ATACA", true, 10);
    shouldBeSleeping(flow, "mcGuiaHablaJeff2", "CHAR_GPLAY_ATACA_PUERTA");
    // Must stay before the launch below. declareLoss reads this flag to choose the screen, and if
    // it were set later the loss at the door would show Jeff1 in place of Jeff2.
    addFlag(flow, "JEFF_REGRESO", "COMENTA_DEBERIAS");
    delayInto(flow, "DELAY_PIERDE", kDelay, "DELAY_PIERDE", "COMENTA_DEBERIAS");
}

// Both game overs: the screen, then the room back asleep with Pexo at the door.
void declareLoss(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_PIERDE");
    // The whole reset hangs on this joint and not on the screens, so the room is put back while
    // the screen is up and is ready when the player closes it.
    dummy(flow, "REINICIA_JUEGO", "DUMMY");
    const char* reset = "REINICIA_JUEGO";
    // Taken before DROP_JEFF_REGRESO below, so it still sees the flag.
    decide(flow, "DECIDE_JEFF_REGRESO", reset,
           {{"HAVE@JEFF_REGRESO", "SCREEN_PERDISTE2"}, {"ELSE", "SCREEN_PERDISTE1"}});
    // The screens are alike except for the label. With JEFF_REGRESO set the decision takes
    // SCREEN_PERDISTE2 and shows Jeff2, otherwise SCREEN_PERDISTE1 and Jeff1; their empty parents
    // keep the other one from opening.
    for (const auto& [id, label] : {std::pair{"SCREEN_PERDISTE2", "Jeff2"}, std::pair{"SCREEN_PERDISTE1", "Jeff1"}}) {
        Task* screen = flow->AddTask(id, "SCREEN", "", "", "");
        screen->MovieName = "mcPerdiste";
        screen->FrameLabel = label;
    }
    flow->AddTask("SHOW_MAP_CUARTO_JEFF", "MAP", "SHOW", kRoom, reset);
    showItem(flow, "MUESTRA_FLECHA_IZQUIERDA_CUARTO_JEFF", kArrow, true, reset);
    stopItem(flow, "VENTANA_JEFF_GSTOP_NORMAL", "VENTANA_JEFF", "Normal", reset);
    // Cleared for the next attempt. Left set, it would make a later loss at the bed show the
    // screen of the door.
    dropFlag(flow, "JEFF_REGRESO", reset);
    // Comes before EXPRESION_NORMAL below, since a face that is still locked is not free to
    // change.
    expression(flow, "LIBERA_EXPRESION", "RELEASE", "", reset, kMe);
    // Jeff took the magnet off the stake with his knife; it goes back on.
    decide(flow, "DECIDE_COLOCO_IMAN", reset, {{"HAVE@COLOCO_IMAN", "ESTACA_ARBOL_GSTOP_IMAN"}, {"ELSE", "NADA"}});
    // Reached through the branch above. NADA is the id of no task in this flow, so without the
    // flag the stake is left as it is. COLOCO_IMAN itself is not dropped, so on a new attempt the
    // knife flies to the magnet again.
    stopItem(flow, "ESTACA_ARBOL_GSTOP_IMAN", "ESTACA_ARBOL", "Iman", "");
    expression(flow, "EXPRESION_NORMAL", "", "Normal", reset);
    stopItem(flow, "CAMA_GSTOP_NORMAL", "CAMA", "Normal", reset);
    showItem(flow, "MUESTRA_AUX_LLAVE", "AUX_LLAVE", true, reset);
    // Goes together with the two tasks above, the bed set to Normal and AUX_LLAVE shown: the key
    // lies by the sleeper again and can be taken once more.
    lose(flow, "LLAVE_JEFF", reset);
    face(flow, "ORIENTA_FRONT", "FRONT", reset);
    moveToGuide(flow, "MUEVE_CURRENT_CHARACTER_ATACA_PUERTA", kMe, "mcGuiaAtacaPuerta", reset);
    showItem(flow, "OCULTA_JEFF_CUARTO_JEFF", kJeff, false, reset);
    // Lifts the limits that DELAY_JEFF_SALE put on the mouse while Jeff was next door.
    Task* mouse = flow->AddTask("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "", reset);
    mouse->WalkBlocked = false;
    mouse->MenuSceneBlocked = false;
    mouse->InventoryBlocked = false;

    // Whichever screen was shown gives the sound back once the player has closed it.
    Task* resume = flow->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", "", "");
    // Finish parents are alternatives: the end of either screen is enough. One screen is opened
    // for each loss, so a task that waited for both would leave the game silent.
    resume->AddFinishParent("SCREEN_PERDISTE1");
    resume->AddFinishParent("SCREEN_PERDISTE2");
}

// --- the trunk and the ending --------------------------------------------------------------

void declareKeysOnTrunk(const Room& room, objItem* trunk)
{
    // Both keys launch the same flow, and that is what makes their order free: the flow looks at
    // the padlock flags and not at which key was used.
    for (const char* key : {"LLAVE_JEFF", "LLAVE_WISPEL"})
        delayInto(trunk->AddFriend(key), "DELAY_COLOCA_LLAVE", kDelay, "DELAY_COLOCA_LLAVE", "START");

    // Whichever key comes first removes the first padlock, the other the second.
    Flow* flow = room.delayFlow("DELAY_COLOCA_LLAVE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "DUMMY")->Position = "BACK";
    stopItem(flow, "AGACHA_ESPALDA", kMe, "AgachaEspalda", "CAMINAR", 20);
    face(flow, "ORIENTA_BACK", "BACK", "AGACHA_ESPALDA");
    // Drops whatever item is on the pointer, so the flow can use up the right key without knowing
    // its id.
    flow->AddTask("PIERDE_SOURCE", "INVENTORY", "POINTER", "DROP", "AGACHA_ESPALDA");
    // Traced with two keys: on the first, ABRIO_CANDADO1 is missing, so the trunk goes to Candado1
    // and the flag is set; on the second the flag is there, ELSE is taken, and the trunk goes to
    // Candado2 with ABRIO_CANDADO2 set.
    decide(flow, "DECIDE_ABRIO_CANDADO2", "AGACHA_ESPALDA",
           {{"DONTHAVE@ABRIO_CANDADO1", "DUMMY_ABRE_CANDADO1"}, {"ELSE", "DUMMY_ABRE_CANDADO2"}});
    // The digit is joined to the ids, labels and flags, so the names built here must match those
    // written out in the decision above and in declareTrunk.
    for (const char* n : {"1", "2"}) {
        const std::string open = std::string("DUMMY_ABRE_CANDADO") + n;
        dummy(flow, open, "");
        stopItem(flow, std::string("BAUL_GSTOP_CANDADO") + n, "BAUL", std::string("Candado") + n, open);
        addFlag(flow, std::string("ABRIO_CANDADO") + n, open);
    }
}

void declareTrunk(objItem* trunk)
{
    Flow* flow = trunk->AddFriend("MOUSE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "BACK";
    // The order matters, because with no padlock open both of the first two tests hold. The first
    // then gives the line about two padlocks; with one open the second gives the line about the
    // one left; with both, ELSE starts the ending.
    decide(flow, "DECIDE_ABRIO_CANDADO2", "CAMINAR",
           {{"DONTHAVE@ABRIO_CANDADO1", "COMENTA_CANDADOS"},
            {"DONTHAVE@ABRIO_CANDADO2", "COMENTA_CANDADO2"},
            {"ELSE", "AGACHA_ESPALDA"}});
    // Nothing hangs on either of the two remarks, so after them the flow is over and the trunk can
    // be clicked again.
    say(flow, "COMENTA_CANDADOS", "No puedo abrir el baúl, tiene dos candados.",
        {"I can't open the trunk, it has two padlocks.", "Não consigo abrir o baú, ele tem dois cadeados.",
         "Je ne peux pas ouvrir le coffre, il a deux cadenas.",
         "Ich kann die Truhe nicht öffnen, sie hat zwei Vorhängeschlösser.",
         "Non riesco ad aprire il baule, ha due lucchetti.", "Я не могу открыть сундук, на нём два замка."},
        "");
    say(flow, "COMENTA_CANDADO2", "Todavía me falta quitar un candado.",
        {"I still have one padlock left to remove.", "Ainda falta tirar um cadeado.",
         "Il me reste encore un cadenas à enlever.", "Ein Vorhängeschloss muss noch ab.",
         "Mi manca ancora un lucchetto da togliere.", "Осталось снять ещё один замок."},
        "");
    // The start of the ending, reached through ELSE. Every task below depends on it directly or
    // through its parents, so none of them runs while a padlock is left.
    stopItem(flow, "AGACHA_ESPALDA", kMe, "AgachaEspalda", "", 10);

    playItem(flow, "BAUL_GPLAY_ABRE", "BAUL", "Abre", "AGACHA_ESPALDA");
    playItem(flow, "PUERTA_FINAL_GPLAY_ABRIR", "PUERTA_FINAL", "Abrir", "AGACHA_ESPALDA");
    face(flow, "ORIENTA_BACK", "BACK", "AGACHA_ESPALDA");
    // Hangs on the turn and not on the two opening animations, so Pexo walks to his place while
    // the trunk and the final door are still opening.
    walkTo(flow, "CAMINAR_PATO", "mcGuiaPato", "RIGHT", "ORIENTA_BACK");
    expression(flow, "EXPRESION_ALEGRE", "", "Alegre", "CAMINAR_PATO");
    playItem(flow, "BAUL_GPLAY_SALE_PATO", "BAUL", "SalePato", "CAMINAR_PATO", true, 20);
    playItem(flow, "BAUL_GPLAY_SALTA_PATO", "BAUL", "SaltaPato", "BAUL_GPLAY_SALE_PATO");

    // Pexo now carries his pet: the other figure takes his place.
    const char* jumped = "BAUL_GPLAY_SALTA_PATO";
    // These steps share one parent so that the exchange is made in a single moment: the pet leaves
    // the trunk's clip just as the figure that carries it appears.
    stopItem(flow, "BAUL_GSTOP_ABIERTO", "BAUL", "Abierto", jumped);
    showItem(flow, "OCULTA_CURRENT_CHARACTER", kMe, false, jumped);
    showItem(flow, "MUESTRA_PEXO_PATO_CUARTO_JEFF", kPexoPet, true, jumped);
    face(flow, "ORIENTA_RIGHT", "RIGHT", jumped, kPexoPet);

    Task* saved = say(flow, "COMENTA_SALVO", "¡Plumita!",
                      {"Plumita!", "Plumita!", "Plumita !", "Plumita!", "Plumita!", "Плюмита!"}, "ORIENTA_RIGHT");
    // The protagonist is hidden by now, so the remaining lines, faces and walks have to name the
    // figure with the pet.
    saved->ItemName = kPexoPet;
    saved->DeltaY = 20;
    stopItem(flow, "PEXO_PATO_CUARTO_JEFF_GSTOP_MIRA_FRENTE", kPexoPet, "MiraFrente", "COMENTA_SALVO");
    expression(flow, "EXPRESION_FELIZ", "LOCK", "Alegre", "COMENTA_SALVO", kPexoPet);

    Task* thanks = say(
        flow, "COMENTA_GRACIAS",
        "¡Gracias, fan, por ayudarme a escapar y a rescatar a mi mascota! Así podré seguir haciendo videos para "
        "ustedes.",
        {"Thank you, fan, for helping me escape and rescue my pet! Now I can keep making videos for all of you.",
         "Obrigado, fã, por me ajudar a escapar e resgatar meu bichinho! Assim vou poder continuar fazendo vídeos "
         "para vocês.",
         "Merci, cher fan, de m'avoir aidé à m'échapper et à sauver mon animal ! Je vais pouvoir continuer à faire "
         "des vidéos pour vous.",
         "Danke, lieber Fan, dass du mir geholfen hast zu fliehen und mein Haustier zu retten! So kann ich weiter "
         "Videos für euch machen.",
         "Grazie, fan, per avermi aiutato a scappare e a salvare il mio animaletto! Così potrò continuare a fare "
         "video per voi.",
         "Спасибо, мой фанат, что помог мне сбежать и спасти моего питомца! Теперь я смогу и дальше снимать для "
         "вас видео."},
        "EXPRESION_FELIZ");
    thanks->ItemName = kPexoPet;
    // From here to the end of the game no line can be skipped; the next remark and the closing
    // speech are set the same way.
    thanks->CanSkip = false;
    thanks->ExtraTextWidth = 170;
    Task* joy = say(flow, "COMENTA_FELIZ", "¡Siiiiiiiiiiiií!",
                    {"Yeeeeeeeees!", "Ebaaaaaaaaaa!", "Ouaiiiiiiiis !", "Jaaaaaaaaaa!", "Siiiiiiiiiiii!",
                     "Ураааааааа!"},
                    "COMENTA_GRACIAS");
    joy->ItemName = kPexoPet;
    joy->FontSize = 18;
    joy->ExtraTextWidth = 70;
    joy->DeltaY = 20;
    joy->CanSkip = false;

    // Uses the mask of the final door, and on the clip of the figure with the pet, as that is the
    // one walking out.
    mask(flow, "ACTIVA_PEXO_PATO_MASK_PUERTA2", "mcPexoPato", kExitMask, "COMENTA_FELIZ");
    // The delay of 40 leaves the room empty for a moment before Grimbal appears.
    walkTo(flow, "CAMINAR_2", "mcGuiaSalePexo", "", "COMENTA_FELIZ", "mcPexoPato", 40);
    delayInto(flow, "DELAY_SALE_GRIMBAL", kDelay, "DELAY_SALE_GRIMBAL", "CAMINAR_2");
}

void declareEnding(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_SALE_GRIMBAL");
    stopItem(flow, "VENTANA_JEFF_GSTOP_ABIERTA", "VENTANA_JEFF", "Abierta", "DUMMY");
    // The camera starts when the window is open, and its FinishDelay of 20 keeps the view still
    // before Grimbal comes out. There is no reset as in the cell, since the game ends in this
    // view.
    Task* zoom = flow->AddTask("ZOOM_TWEEN", "ZOOM", "TWEEN", "", "VENTANA_JEFF_GSTOP_ABIERTA");
    zoom->MovieName = "mcZoom";
    zoom->ZoomFrames = 30;
    zoom->FinishDelay = 20;
    inventoryBar(flow, "OCULTA_INVENTARIO", false, "ZOOM_TWEEN");
    playItem(flow, "VENTANA_JEFF_GPLAY_SALE_GRIMBAL", "VENTANA_JEFF", "SaleGrimbal", "ZOOM_TWEEN");
    // His segment ends where the window's timeline would run on and close it:
    // he is held in the open window while he speaks.
    stopItem(flow, "VENTANA_JEFF_GSTOP_GRIMBAL", "VENTANA_JEFF", "Grimbal", "VENTANA_JEFF_GPLAY_SALE_GRIMBAL");
    // Has the same parent as the stop above and is declared after it, so he is already held in the
    // window when the music changes and the speech begins.
    flow->AddTask("CHANGE_MUSIC_GRIMBAL_MUSIC", "SCENE", "CHANGE_SOUND", "", "VENTANA_JEFF_GPLAY_SALE_GRIMBAL")
        ->SoundName = "grimbal_music";
    // The closing speech can be neither skipped nor cancelled.
    talk(flow, "GRIMBAL_FINAL_1", "CHANGE_MUSIC_GRIMBAL_MUSIC")->CanSkip = false;
    // Waits for the whole talk, five blocks from GRIMBAL_FINAL_1 on, and not just for the first
    // block whose name it gives as parent.
    flow->AddTask("FIN_JUEGO", "FINISH_GAME", "", "Ganaste", "GRIMBAL_FINAL_1");
}

// --- Grimbal's closing speech ----------------------------------------------------------------

void InitJeffBlocks(Engine& engine)
{
    // The speech as a table, so that the loop below can treat all lines alike. The rows are filled
    // by position: a new field has to be added at the same place in each of them.
    struct Speech {
        const char* name;
        const char* next;
        double fontSize;
        double width;  // extra text width, 0: none
        const char* text;
        Translations texts;
    };
    const Speech speech[] = {
        {"GRIMBAL_FINAL_1", "GRIMBAL_FINAL_2", 24, 0, "¡¡¡BUUUUUUUUUUUUUUUU!!!",
         {"BOOOOOOOOOOOOOOOO!!!", "BUUUUUUUUUUUUUUUU!!!", "BOUHHHHHHHHHHHHHH !!!", "BUUUUUUUUUUUUUUUH!!!",
          "BUUUUUUUUUUUUUUUU!!!", "БУ-У-У-У-У-У-У-У!!!"}},
        {"GRIMBAL_FINAL_2", "GRIMBAL_FINAL_3", 20, 250,
         "¿Te asusté? Aunque finjas que no, lo puedo ver en tu cara.",
         {"Did I scare you? Even if you pretend I didn't, I can see it on your face.",
          "Te assustei? Mesmo que você finja que não, eu consigo ver no seu rosto.",
          "Je t'ai fait peur ? Même si tu fais semblant que non, je le vois sur ton visage.",
          "Habe ich dich erschreckt? Auch wenn du so tust, als ob nicht, ich sehe es dir an.",
          "Ti ho spaventato? Anche se fingi di no, te lo leggo in faccia.",
          "Я тебя напугал? Даже если притворяешься, что нет, я вижу это по твоему лицу."}},
        {"GRIMBAL_FINAL_3", "GRIMBAL_FINAL_4", 20, 300,
         "Hice sufrir a Pexo, pero todavía me quedan cuatro creadores de videos más... y no sé a cuál hacer jugar "
         "primero.",
         {"I made Pexo suffer, but I still have four more video creators left... and I can't decide which one to "
          "make play first.",
          "Fiz o Pexo sofrer, mas ainda me restam mais quatro criadores de vídeos... e não sei qual fazer jogar "
          "primeiro.",
          "J'ai fait souffrir Pexo, mais il me reste encore quatre créateurs de vidéos... et je ne sais pas lequel "
          "faire jouer en premier.",
          "Ich habe Pexo leiden lassen, aber mir bleiben noch vier weitere Videomacher... und ich weiß nicht, wen "
          "ich zuerst spielen lasse.",
          "Ho fatto soffrire Pexo, ma mi restano ancora altri quattro creatori di video... e non so chi far giocare "
          "per primo.",
          "Я заставил Пексо страдать, но у меня осталось ещё четыре автора видео... и я не знаю, кого заставить "
          "играть первым."}},
        {"GRIMBAL_FINAL_4", "GRIMBAL_FINAL_5", 20, 350,
         "Quizás a Lumo... o a Tiza... o a Brock... o tal vez a Nina Pixel...",
         {"Maybe Lumo... or Tiza... or Brock... or perhaps Nina Pixel...",
          "Talvez o Lumo... ou a Tiza... ou o Brock... ou quem sabe a Nina Pixel...",
          "Peut-être Lumo... ou Tiza... ou Brock... ou bien Nina Pixel...",
          "Vielleicht Lumo... oder Tiza... oder Brock... oder doch Nina Pixel...",
          "Forse Lumo... o Tiza... o Brock... o magari Nina Pixel...",
          "Может быть, Люмо... или Тиза... или Брок... а может, Нина Пиксель..."}},
        {"GRIMBAL_FINAL_5", "", 20, 100, "¿Y tú? ¿A quién harías jugar primero?",
         {"And you? Who would you make play first?", "E você? Quem você faria jogar primeiro?",
          "Et toi ? Qui ferais-tu jouer en premier ?", "Und du? Wen würdest du zuerst spielen lassen?",
          "E tu? Chi faresti giocare per primo?", "А ты? Кого бы ты заставил играть первым?"}},
    };
    for (const Speech& s : speech) {
        // Grimbal is drawn inside the window's clip in this room, so the speaker is VENTANA_JEFF
        // and there is no item of his own to name.
        Block* block = line(engine, s.name, "VENTANA_JEFF", s.next, s.text, s.texts);
        block->DeltaY = 50;
        block->FontSize = s.fontSize;
        // A width of 0 leaves the block's own setting alone; in this table that applies to the
        // opening cry, which is set larger, at 24, instead.
        if (s.width > 0) block->ExtraTextWidth = s.width;
        // An empty next marks the last line. The first character is read directly, so the field
        // must be an empty string and not a null pointer. EndsDialog is what lets FIN_JUEGO
        // follow.
        if (!*s.next) block->EndsDialog = true;
    }
}

// --- the room ----------------------------------------------------------------------------------

void build(Engine& engine)
{
    Room room = beginRoom(engine, kRoom);
    if (room.scene) room.scene->MultiCharacter = true;  // Pexo, Jeff and Pexo with his pet
    declarePreset(room);
    room.intro();  // the room has no intro: the flow holds its DUMMY and nothing starts it
    // The delay flows can be declared in any order, since they refer to one another by id and are
    // looked up when launched.
    declareKnifeAway(room);
    declareJeffLeaves(room);
    declareJeffReturns(room);
    declareLoss(room);
    declareEnding(room);

    // A flow without tasks: a click on Jeff has an answer, but nothing happens. The same goes for
    // the figure with the pet.
    room.item("mcJeff", kJeff)->AddFriend("MOUSE");
    room.item("mcPexoPato", kPexoPet)->AddFriend("MOUSE");

    objItem* trunk = room.item("mcBaul", "BAUL", "Un baúl",
                               {"A trunk", "Um baú", "Un coffre", "Eine Truhe", "Un baule", "Сундук"});
    trunk->AlwaysWalkable = true;
    declareTrunk(trunk);
    // Adds to the same item as the call before: that one answers a click on the trunk, this one a
    // key used on it.
    declareKeysOnTrunk(room, trunk);

    objItem* window = room.item("mcVentanaJeff", "VENTANA_JEFF");
    window->AlwaysWalkable = true;
    window->RemoveMouseEvents();
    objItem* bed = room.item("mcCama", "CAMA");
    bed->AlwaysWalkable = true;
    // The bed itself takes no clicks, so the key beside it is reached through the hotspot
    // AUX_LLAVE declared next.
    bed->RemoveMouseEvents();
    declareBedKey(room.item("mcAuxLlave", "AUX_LLAVE"));
    // This is the key as it is carried, while AUX_LLAVE is the one seen at the bed; taking it
    // hides the one and gains the other. Both golden keys have the same name on purpose of play:
    // either fits either padlock.
    room.item("mcLLaveJeff", "LLAVE_JEFF", "Una llave dorada", kGoldenKey)->AddFriend("MOUSE");
    room.item("mcLLaveWispel", "LLAVE_WISPEL", "Una llave dorada", kGoldenKey)->AddFriend("MOUSE");
    room.item("mcPuertaFinal", "PUERTA_FINAL")->RemoveMouseEvents();

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_WISPEL", "LEFT", "mcFlechaDerecha.mcTarget"});

    // The two figures are shown later by the flows. The guides, masks and mcZoom are marks for
    // positions, clipping and the camera, and a new one has to be added to this list or it will be
    // visible in the room.
    hideAtBuild(room, {"mcJeff", "mcPexoPato", "mcMaskPuerta2", "mcMaskPuerta1", "mcGuiaHablaJeff2",
                       "mcGuiaHablaJeff1", "mcGuiaLevantaJeff", "mcGuiaSalePexo", "mcGuiaSaleJeff",
                       "mcGuiaEntraJeff", "mcGuiaPato", "mcGuiaAtacaPuerta", "mcGuiaLlave", "mcZoom"});
    sortRule(room, "RULE_CAMA", {kArrow, "AUX_LLAVE", "CAMA", "PUERTA_FINAL", "BAUL", "VENTANA_JEFF"});
    InitJeffBlocks(engine);
}

// The name is written out here and must stay equal to kRoom, under which build sets up the room.
const RoomFile file("CUARTO_JEFF", build);

}  // namespace
}  // namespace rooms
