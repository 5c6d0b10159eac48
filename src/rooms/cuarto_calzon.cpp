// The robot's room. Behind a closed side door waits an animatronic copy of
// Pexo. Taking the lollipop and the petrol lying near the door opens it: the
// robot walks out and grabs Pexo by his underpants, and a 3-second countdown
// starts. The tazer used on the robot in time breaks it down and frees a ghost
// trapped inside (one of the four of the ghost counter); the broken robot can
// then be taken along as bait. A portable hole lies in the room too.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

// Builds the room as flows of tasks, each task naming the parent it follows. Taking ITEM_ROBOT
// runs the trap, which ends by raising ACTIVA_TIMER_CALZON and EN_CALZON. From there either the
// tazer flow wins, setting MATO_ROBOT, DESACTIVA_TIMER_CALZON and later DERROTO_ROBOT, or the
// countdown reaches its delay flow, which undoes the trap. The flows are tied together by flags
// and task ids written as strings, so an id renamed in one place must be renamed wherever it
// appears.
constexpr const char* kPexo = "PEXO_CUARTO_CALZON";
constexpr const char* kRobot = "PEXO_ROBOT_CUARTO_CALZON";

// Shared by two items in build: the figure standing in the room and the ROBOT item gained when it
// is taken, so both carry the same translated name.
const Translations kRobotNames = {"Animatronic Pexo", "Pexo animatrônico", "Pexo animatronique",
                                  "Animatronischer Pexo", "Pexo animatronico", "Аниматронный Пексо"};

// The countdown ran out: behind the game-over screen the room is put back as
// it was before the grab. The tazer stays, since only its use takes it.
void declareCaught(const Room& room)
{
    // This name must match the one build passes to countdown; it is what leads from the expired
    // timer to this flow.
    Flow* flow = room.delayFlow("DELAY_ATRAPA_CALZON");
    gameOver(flow, "DUMMY", "Robot");
    // REINICIA_JUEGO is not declared by name here: it comes from the gameOver call above. Every
    // reset task hangs on it, so the room is not rearranged before the game-over step.
    moveToGuide(flow, "MUEVE_PEXO_CUARTO_CALZON_REINICIA_ROBOT", kPexo, "mcGuiaReiniciaRobot", "REINICIA_JUEGO");
    moveToGuide(flow, "MUEVE_PEXO_ROBOT_CUARTO_CALZON_INICIO_ROBOT", kRobot, "mcGuiaInicioRobot", "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_PEXO_CUARTO_CALZON", kPexo, true, "REINICIA_JUEGO");
    dropFlag(flow, "EN_CALZON", "REINICIA_JUEGO");
    // Both items were gained by the trap. They are taken away again and ITEM_ROBOT is shown below,
    // so the player can walk into the trap a second time without holding duplicates.
    lose(flow, "CHUPETIN", "REINICIA_JUEGO");
    lose(flow, "GASOLINA", "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_ITEM_ROBOT", "ITEM_ROBOT", true, "REINICIA_JUEGO");
    // Pairs with MOUSE_DISABLED in the trap. Without it the player would come back from the game
    // over with the input still locked.
    inputLock(flow, "MOUSE_ENABLED", false, "REINICIA_JUEGO");
    // The frame argument decides the pose, not the id: the robot goes back to Stand_Lateral after
    // having been left in its grabbing clip.
    stopItem(flow, "PEXO_ROBOT_CUARTO_CALZON_GSTOP_ELECTROCUTA1", kRobot, "Stand_Lateral", "REINICIA_JUEGO");
}

// The trap: Pexo takes the lollipop and the petrol while the door opens and
// the robot walks out to him and grabs him.
void declareTrap(objItem* things)
{
    Flow* flow = things->AddFriend("MOUSE");
    walkToMark(flow, "CAMINAR", "mcGuiaCoge2", "RIGHT", "START");

    // Two branches start from CAMINAR: this one, in which Pexo crouches and collects the items,
    // and the door's below. Nothing joins them again.
    stopItem(flow, "PEXO_CUARTO_CALZON_GSTOP_AGACHA_PERFIL", kPexo, "AgachaPerfil", "CAMINAR", 5);
    dummy(flow, "DUMMY", "PEXO_CUARTO_CALZON_GSTOP_AGACHA_PERFIL", 10);
    gain(flow, "CHUPETIN", "DUMMY");
    gain(flow, "GASOLINA", "DUMMY");
    showItem(flow, "OCULTA_ITEM_ROBOT", "ITEM_ROBOT", false, "DUMMY");
    flow->AddTask("ORIENTA_RIGHT", "ORIENTATION", "", "RIGHT", "DUMMY");

    playItem(flow, "PUERTA_ROBOT_GPLAY_ABRIR", "PUERTA_ROBOT", "Abrir", "CAMINAR");
    flow->AddTask("MUESTRA_MAPA_CUARTO_CALZON", "MAP", "SHOW", "CUARTO_CALZON", "PUERTA_ROBOT_GPLAY_ABRIR");
    // The robot is masked by mcMaskPuerta while it walks out, so it shows through the doorway
    // only. The mask starts once the door is open and ends when the walk to mcGuiaCoge is done.
    Task* mask = flow->AddTask("ACTIVA_PEXO_ROBOT_MASK_PUERTA", "MASK", "START", "mcPexoRobot", "PUERTA_ROBOT_GPLAY_ABRIR");
    mask->MovieName = "mcMaskPuerta";
    walkToMark(flow, "CAMINAR_COGE", "mcGuiaCoge", "RIGHT", "PUERTA_ROBOT_GPLAY_ABRIR", "mcPexoRobot");

    flow->AddTask("DESACTIVA_PEXO_ROBOT_MASK", "MASK", "END", "mcPexoRobot", "CAMINAR_COGE");
    playItem(flow, "PUERTA_ROBOT_GPLAY_CERRAR", "PUERTA_ROBOT", "Cerrar", "CAMINAR_COGE");
    // Input is locked just as the robot reaches Pexo. Both outcomes must release it: the caught
    // flow on its restart, the tazer flow after the second shock clip.
    inputLock(flow, "MOUSE_DISABLED", true, "CAMINAR_COGE");
    stopItem(flow, "PEXO_ROBOT_CUARTO_CALZON_GSTOP_JALA_CALZON1", kRobot, "JalaCalzon1", "CAMINAR_COGE");

    const char* grab = "PEXO_ROBOT_CUARTO_CALZON_GSTOP_JALA_CALZON1";
    // The robot's grab clips stand in for both figures from here on, so Pexo's own figure is
    // hidden. Both outcomes show it again.
    showItem(flow, "OCULTA_PEXO_CUARTO_CALZON", kPexo, false, grab);
    playItem(flow, "PEXO_ROBOT_CUARTO_CALZON_GPLAY_JALA_CALZON2", kRobot, "JalaCalzon2", grab);
    // The two flags do different jobs: this one belongs to the countdown, while EN_CALZON is what
    // the tazer flow tests to know that the grab is on.
    addFlag(flow, "ACTIVA_TIMER_CALZON", grab);
    addFlag(flow, "EN_CALZON", grab);
}

// The tazer on the robot: during the grab it breaks the robot down; the ghost
// trapped in it rises, thanks Pexo and comes along.
void declareTazer(objItem* robot)
{
    Flow* flow = robot->AddFriend("TAZER_GUN");
    Task* decide = flow->AddTask("DECIDE_EN_CALZON", "DECIDE", "", "", "START");
    // The order matters. This flow sets MATO_ROBOT but does not drop EN_CALZON, so after a win
    // both flags hold; with EN_CALZON tested first, the breakdown could be chosen again.
    decide->AddCondition("HAVE@MATO_ROBOT", "COMENTA_NO_2");
    decide->AddCondition("HAVE@EN_CALZON", "DUMMY");
    decide->AddCondition("ELSE", "COMENTA_NO");
    say(flow, "COMENTA_NO_2", "Ya no hace falta.",
        {"That is no longer necessary.", "Já não é necessário.", "Ce n'est plus nécessaire.",
         "Das ist nicht mehr nötig.", "Non serve più.", "В этом больше нет нужды."},
        "");
    say(flow, "COMENTA_NO", "No hay ningún motivo para hacer eso.",
        {"There is no reason to do that.", "Não há motivo nenhum para fazer isso.",
         "Il n'y a aucune raison de faire ça.", "Es gibt keinen Grund, das zu tun.",
         "Non c'è nessun motivo per farlo.", "Нет никакой причины это делать."},
        "");
    dummy(flow, "DUMMY", "");

    // Set at the very start, not after the clips, so the robot counts as dealt with while the
    // breakdown is still playing.
    addFlag(flow, "MATO_ROBOT", "DUMMY");
    lose(flow, "TAZER_GUN", "DUMMY");
    // Stops the countdown before the first shock clip. If it waited for the clips, the 3 seconds
    // could run out in the middle of the win.
    addFlag(flow, "DESACTIVA_TIMER_CALZON", "DUMMY");
    playItem(flow, "PEXO_ROBOT_CUARTO_CALZON_GPLAY_ELECTROCUTA1", kRobot, "Electrocuta1", "DUMMY");
    // The parent is the task made by the lose call above. The rabbit's room hands its own ghost to
    // the same pair of delay names.
    delayInto(flow, "DELAY_GANA_FANTASMA", "DELAY_CUARTO_GALLINA", "DELAY_GANA_FANTASMA", "PIERDE_TAZER_GUN");
    playItem(flow, "PEXO_ROBOT_CUARTO_CALZON_GPLAY_ELECTROCUTA2", kRobot, "Electrocuta2",
             "PEXO_ROBOT_CUARTO_CALZON_GPLAY_ELECTROCUTA1");

    const char* shocked = "PEXO_ROBOT_CUARTO_CALZON_GPLAY_ELECTROCUTA2";
    playItem(flow, "PEXO_ROBOT_CUARTO_CALZON_GPLAY_ELECTROCUTA3", kRobot, "Electrocuta3", shocked, true, 10);
    showItem(flow, "MUESTRA_PEXO_CUARTO_CALZON", kPexo, true, shocked);
    // The caught flow will not run after a win, so the lock set by the trap has to be released
    // here.
    inputLock(flow, "MOUSE_ENABLED", false, shocked);
    playItem(flow, "PEXO_ROBOT_CUARTO_CALZON_GPLAY_ROBOT_BAJA", kRobot, "RobotBaja",
             "PEXO_ROBOT_CUARTO_CALZON_GPLAY_ELECTROCUTA3");

    const char* broken = "PEXO_ROBOT_CUARTO_CALZON_GPLAY_ROBOT_BAJA";
    flow->AddTask("ORIENTA_LEFT", "ORIENTATION", "", "LEFT", broken);
    // The walk and the ghost's clip both follow from the broken robot and run side by side.
    walkToMark(flow, "CAMINAR_HABLA_PEXO", "mcGuiaHablaPexo", "LEFT", "ORIENTA_LEFT");
    playItem(flow, "PEXO_ROBOT_CUARTO_CALZON_GPLAY_SALE_FANTASMA", kRobot, "SaleFantasma", broken);
    Task* thanks = talk(flow, "FANTASMA_ROBOT_1", "PEXO_ROBOT_CUARTO_CALZON_GPLAY_SALE_FANTASMA");
    // A second parent ties the dialog to the walk as well as to the ghost's clip, so Pexo is in
    // place at mcGuiaHablaPexo when it begins.
    thanks->AddParent("CAMINAR_HABLA_PEXO");
    thanks->UseVoices = false;
    playItem(flow, "GALLINA_CUARTO_ROBOT_GPLAY_DESAPARECE_FANTASMA", kRobot, "DesapareceFantasma", "FANTASMA_ROBOT_1");
    // Comes later than MATO_ROBOT on purpose of order: it is what lets the robot be taken, so a
    // click during the breakdown or the dialog still gets the refusal.
    addFlag(flow, "DERROTO_ROBOT", "GALLINA_CUARTO_ROBOT_GPLAY_DESAPARECE_FANTASMA");
    flow->AddTask("SHOW_X_CUARTO_CALZON", "MAP", "SHOW_X", "CUARTO_CALZON",
                  "GALLINA_CUARTO_ROBOT_GPLAY_DESAPARECE_FANTASMA");
}

// A click on the robot: refused until it is beaten, then it is taken along.
void declareTakeRobot(objItem* robot)
{
    Flow* flow = robot->AddFriend("MOUSE");
    Task* decide = flow->AddTask("DECIDE_DERROTO_ROBOT", "DECIDE", "", "", "START");
    decide->AddCondition("DONTHAVE@DERROTO_ROBOT", "COMENTA_SABEMOS");
    decide->AddCondition("ELSE", "CAMINAR_COGE2");
    say(flow, "COMENTA_SABEMOS",
        "No pienso agarrarlo. Puede que todavía no me haya atacado, pero de los animatrónicos no hay que fiarse, y no voy a correr riesgos.",
        {"I am not grabbing it. It may not have attacked me yet, but animatronics are not to be trusted, and I will take no risks.",
         "Não vou pegá-lo. Pode ser que ainda não tenha me atacado, mas não se deve confiar em animatrônicos, e não vou correr riscos.",
         "Je ne vais pas l'attraper. Il ne m'a peut-être pas encore attaqué, mais on ne peut pas se fier aux animatroniques, et je ne prendrai aucun risque.",
         "Den fasse ich nicht an. Vielleicht hat er mich noch nicht angegriffen, aber Animatronics darf man nicht trauen, und ich gehe kein Risiko ein.",
         "Non lo prendo. Forse non mi ha ancora attaccato, ma degli animatronici non c'è da fidarsi, e non correrò rischi.",
         "Я его не трону. Может, он меня ещё не атаковал, но аниматроникам доверять нельзя, и я не буду рисковать."},
        "");
    walkToMark(flow, "CAMINAR_COGE2", "mcGuiaCoge2", "LEFT", "");
    stopItem(flow, "ESTIRA_MANO_PERFIL", "CURRENT_CHARACTER", "EstiraManoPerfil", "CAMINAR_COGE2", 10);
    // The standing figure and the inventory item are two separate items: one is hidden and the
    // other gained under the same parent, so they change over together.
    showItem(flow, "OCULTA_PEXO_ROBOT_CUARTO_CALZON", kRobot, false, "ESTIRA_MANO_PERFIL");
    gain(flow, "ROBOT", "ESTIRA_MANO_PERFIL");
    flow->AddTask("ORIENTA_LEFT", "ORIENTATION", "", "LEFT", "ESTIRA_MANO_PERFIL");
}

// Adds a dialog line and widens its text when width is positive; zero or less leaves the block's
// own width. Returns whatever line returned, which may be null.
Block* ghostLine(Engine& engine, const char* name, const char* speaker, const char* next, const char* text,
                 const Translations& texts, const char* expression, const char* endExpression, double width)
{
    Block* block = line(engine, name, speaker, next, text, texts, expression, endExpression);
    if (block && width > 0) block->ExtraTextWidth = width;
    return block;
}

void InitCalzonBlocks(Engine& engine)
{
    // The first id is the one the tazer flow talks to. Each block names the next, 1 to 2 to 3 to
    // 4, so a broken name would cut the dialog short.
    ghostLine(engine, "FANTASMA_ROBOT_1", "mcGuiaHablaFantasma", "FANTASMA_ROBOT_2",
              "¡Gracias por liberarme! Por fin mi alma podrá descansar en paz.",
              {"Thank you for setting me free! At last my soul can rest in peace.",
               "Obrigado por me libertar! Finalmente minha alma poderá descansar em paz.",
               "Merci de m'avoir libéré ! Mon âme peut enfin reposer en paix.",
               "Danke, dass du mich befreit hast! Endlich kann meine Seele in Frieden ruhen.",
               "Grazie per avermi liberato! Finalmente la mia anima potrà riposare in pace.",
               "Спасибо, что освободил меня! Наконец-то моя душа сможет обрести покой."},
              "Asombrado", "Asombrado", 150);
    ghostLine(engine, "FANTASMA_ROBOT_2", "PLAYER", "FANTASMA_ROBOT_3",
              "No hay nada que agradecer. ¿Quieres venir conmigo? Presiento que voy a necesitar tu ayuda.",
              {"There is nothing to thank me for. Will you come with me? I have a feeling I will need your help.",
               "Não há nada a agradecer. Quer vir comigo? Sinto que vou precisar da sua ajuda.",
               "Il n'y a pas de quoi. Tu veux venir avec moi ? J'ai l'impression que j'aurai besoin de ton aide.",
               "Nichts zu danken. Kommst du mit mir? Ich habe das Gefühl, dass ich deine Hilfe brauchen werde.",
               "Non c'è niente da ringraziare. Vuoi venire con me? Sento che avrò bisogno del tuo aiuto.",
               "Не за что. Пойдёшь со мной? Чувствую, мне понадобится твоя помощь."},
              "Normal", "Normal", 150);
    ghostLine(engine, "FANTASMA_ROBOT_3", "mcGuiaHablaFantasma", "FANTASMA_ROBOT_4",
              "Está bien, por ahora no tengo nada más que hacer.",
              {"All right, I have nothing else to do for now.", "Está bem, por enquanto não tenho mais nada para fazer.",
               "D'accord, je n'ai rien d'autre à faire pour l'instant.",
               "In Ordnung, im Moment habe ich sowieso nichts anderes zu tun.",
               "Va bene, per ora non ho nient'altro da fare.", "Ладно, всё равно пока мне больше нечего делать."},
              "Alegre", "Alegre", 120);
    // Calls line directly because the last block needs EndsDialog and no extra width.
    if (Block* last = line(engine, "FANTASMA_ROBOT_4", "PLAYER", "", "¡Gracias!",
                           {"Thank you!", "Obrigado!", "Merci !", "Danke!", "Grazie!", "Спасибо!"}, "Alegre", "Normal"))
        last->EndsDialog = true;
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_CALZON");
    room.intro();  // the room has no intro: nothing starts it
    // A game started directly in this room has the tazer in hand, without which the grab could not
    // be survived.
    presetGain(room, "TAZER_GUN");
    declareCaught(room);
    // The 3-second countdown of the grab.
    countdown(room, "TIMER_CALZON", 3, "DELAY_ATRAPA_CALZON");

    // The tazer and the click are two flows of the same item, which is why both functions receive
    // this pointer.
    objItem* robot = room.item("mcPexoRobot", kRobot, "Pexo animatrónico", kRobotNames);
    declareTazer(robot);
    declareTakeRobot(robot);
    // The trap hangs on the lollipop and petrol, not on the robot or its door.
    declareTrap(room.item("mcItemRobot", "ITEM_ROBOT"));
    room.item("mcRobot", "ROBOT", "Pexo animatrónico", kRobotNames);
    // The door is moved only by the trap's clips; a click on it does nothing.
    room.item("mcPuertaRobot", "PUERTA_ROBOT")->RemoveMouseEvents();
    room.item("mcTazerGun", "TAZER_GUN", "Arma de electrochoque",
              {"Electric taser", "Arma de eletrochoque", "Pistolet à électrochocs", "Elektroschocker",
               "Pistola elettrica", "Электрошокер"})
        ->RemoveMouseEvents();
    objItem* hole = room.item("mcAgujero", "AGUJERO");
    hole->AlwaysWalkable = true;
    pickUp(hole, {"BACK", Pose::Reach, "Un agujero portátil",
                  {"A portable hole", "Um buraco portátil", "Un trou portatif", "Ein tragbares Loch",
                   "Un buco portatile", "Переносная дыра"}});

    channelButton(room);
    plainExit(room, {"Abajo", "FRONT", "CUARTO_PREVIO_GALLINA", "FRONT", "mcFlechaArriba.mcTarget"});
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_ARANA", "BACK", "mcFlechaAbajo.mcTarget", "CUARTO_ARANA"});

    // These clips are marks for walks, speech and the mask. They are listed by movie name, not
    // item id, and stay usable as targets while hidden.
    hideAtBuild(room, {"mcGuiaCoge", "mcGuiaCoge2", "mcGuiaInicioRobot", "mcGuiaReiniciaRobot", "mcMaskPuerta",
                       "mcGuiaHablaFantasma", "mcGuiaHablaPexo"});
    InitCalzonBlocks(engine);
}

// build has internal linkage, so this object is what makes it reachable from outside, under the
// room's name.
const RoomFile file("CUARTO_CALZON", build);

}  // namespace
}  // namespace rooms
