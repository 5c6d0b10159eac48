// Corridor 4, a dead end below corridor 3 whose wall has a hole into the
// clown's room. The winner is posted here as an ally with a phone and the
// termite, a wireless antenna is put up, and the hole lets the player look
// into the clown's room.
#include "rooms/item_names.h"
#include "rooms/room_patterns.h"

namespace rooms {

namespace {

// The winner as he stands at the wall. He is a different item from GANADOR_INV, the one carried in
// the inventory, which declarePost exchanges for him.
constexpr const char* kWinner = "GANADOR_ANTENA";

// Builds an ordinary spoken line and then points its ItemName at the winner, so that he speaks it.
// The task is returned so that a caller can still adjust it, as declareHandOver does with
// FinishDelay.
Task* winnerSays(Flow* flow, const std::string& id, const char* text, const Translations& texts,
                 const std::string& parent)
{
    Task* task = say(flow, id, text, texts, parent);
    task->ItemName = kWinner;
    return task;
}

// Turns the winner by mirroring his item. declarePost uses NEGATIVE and declareHandOver uses
// POSITIVE, and the two must stay opposite for him to turn back to the hole.
Task* flip(Flow* flow, const std::string& id, const char* orientation, const std::string& parent)
{
    Task* task = flow->AddTask(id, "ITEM", "FLIP", "", parent);
    task->ItemName = kWinner;
    task->Orientation = orientation;
    return task;
}

// A game begun here carries the whole kit of the corridor, and the third ghost.
void declarePreset(const Room& room)
{
    // Both phones are given, since the hand-over takes TELEFONO2 and the message is sent with
    // TELEFONO.
    for (const char* id : {"GANADOR_INV", "TERMITA", "ANTENA", "TELEFONO", "TELEFONO2", "GLOBOS", "FANTASMAS"})
        presetGain(room, id);
    // The ghost needs more than its inventory item: the flag says the third one is won, and the
    // flow on the hen's room's delay item is started as well.
    presetFlag(room, "GANO_FANTASMA3");
    delayInto(room.preset, "DELAY_GANA_FANTASMA", "DELAY_CUARTO_GALLINA", "DELAY_GANA_FANTASMA", "DUMMY");
}

// A spot on the wall that only takes a carried thing (no clicks): the walk
// there, then the protagonist reaches out, held 10 frames. The steps after
// take the pose, ESTIRA_MANO_PERFIL, as their parent.
Task* putOnSpot(const Room& room, const char* clip, const char* id, const char* carried, const char* walkId,
                const char* walkSub, const char* facing)
{
    // The flow hangs on the id of the carried thing, so another item dropped here finds no flow
    // from this function. The walk is returned unfinished: the caller must set the goal that fits
    // walkSub, MovieName for MOVIE or ItemName for ITEM, and reaches the flow through OwnerFlow to
    // add the rest.
    objItem* spot = room.item(clip, id);
    spot->RemoveMouseEvents();
    Flow* flow = spot->AddFriend(carried);
    Task* walk = flow->AddTask(walkId, "WALK", walkSub, "", "START");
    walk->Position = facing;
    stopItem(flow, "ESTIRA_MANO_PERFIL", "CURRENT_CHARACTER", "EstiraManoPerfil", walkId, 10);
    return walk;
}

// Posting the winner is an exchange at the moment the hand is out: the wall figure is shown,
// GANADOR_INV is lost and the drop spot is hidden, all with the pose as parent. Splitting them
// over different parents could show him twice or not at all for a while.
void declarePost(const Room& room)
{
    Task* walk = putOnSpot(room, "mcAuxGanador", "AUX_GANADOR", "GANADOR_INV", "CAMINAR_DEJA_GANADOR", "MOVIE", "LEFT");
    walk->MovieName = "mcGuiaDejaGanador";
    Flow* flow = walk->OwnerFlow;
    const std::string reach = "ESTIRA_MANO_PERFIL";
    stopItem(flow, "GANADOR_ANTENA_GSTOP_ALEGRE", kWinner, "Alegre", reach);
    showItem(flow, "MUESTRA_GANADOR_ANTENA", kWinner, true, reach);
    flip(flow, "ORIENTA_NEGATIVE", "NEGATIVE", reach);  // he faces the protagonist while they talk
    lose(flow, "GANADOR_INV", reach);
    // The talk waits for this turn, and FinishDelay holds it back a little longer, so the winner
    // is seen standing there before the first line.
    flow->AddTask("ORIENTA_LEFT", "ORIENTATION", "", "LEFT", reach)->FinishDelay = 20;
    showItem(flow, "OCULTA_AUX_GANADOR", "AUX_GANADOR", false, reach);
    Task* plan = say(flow, "COMENTA_PANEL",
                     "Desde aquí puedes ayudarme a vencer al villano del otro lado. Luego te daré instrucciones.",
                     {"From here you can help me beat the villain on the other side. I'll give you instructions later.",
                      "Daqui você pode me ajudar a vencer o vilão do outro lado. Depois te dou instruções.",
                      "D'ici, tu peux m'aider à vaincre le méchant de l'autre côté. Je te donnerai des instructions "
                      "plus tard.",
                      "Von hier aus kannst du mir helfen, den Bösewicht auf der anderen Seite zu besiegen. Anweisungen "
                      "folgen später.",
                      "Da qui puoi aiutarmi a battere il cattivo dall'altra parte. Più tardi ti darò istruzioni.",
                      "Отсюда ты поможешь мне победить злодея по ту сторону. Инструкции дам позже."},
                     "ORIENTA_LEFT");
    // The long line gets a wider text box, moved sideways by 150.
    plan->ExtraTextWidth = 300;
    plan->DeltaX = 150;
    // The answer has the protagonist's line as its parent, so the two don't talk over each other.
    winnerSays(flow, "COMENTA_ENTENDIDO", "Entendido, me quedo aquí.",
               {"Understood, I'll stay here.", "Entendido, fico aqui.", "Compris, je reste ici.",
                "Verstanden, ich bleibe hier.", "Capito, resto qui.", "Понял, остаюсь здесь."},
               "COMENTA_PANEL");
}

// Works like declarePost, with one carried thing exchanged for one shown at the wall. PUSO_ANTENA
// is the flag the phone tests in corridor 1's file: until it is set, a player who is otherwise
// ready gets the missing signal instead of sending the message.
void declareAntenna(const Room& room)
{
    Task* walk = putOnSpot(room, "mcAuxAntena", "AUX_ANTENA", "ANTENA", "CAMINAR", "ITEM", "RIGHT");
    // ANTENA2 is hidden when the room is built, yet it already marks the spot to walk to; it
    // becomes visible only after the reach.
    walk->ItemName = "ANTENA2";  // to the antenna's place
    Flow* flow = walk->OwnerFlow;
    lose(flow, "ANTENA", "ESTIRA_MANO_PERFIL");
    showItem(flow, "MUESTRA_ANTENA2", "ANTENA2", true, "ESTIRA_MANO_PERFIL");
    showItem(flow, "OCULTA_AUX_ANTENA", "AUX_ANTENA", false, "ESTIRA_MANO_PERFIL");
    flow->AddTask("ORIENTA_RIGHT", "ORIENTATION", "", "RIGHT", "ESTIRA_MANO_PERFIL")->FinishDelay = 10;
    addFlag(flow, "PUSO_ANTENA", "ESTIRA_MANO_PERFIL");
    say(flow, "COMENTA_ZONA", "Ahora hay señal inalámbrica en esta zona.",
        {"Now there's a wireless signal in this area.", "Agora há sinal sem fio nesta área.",
         "Maintenant, il y a du réseau sans fil ici.", "Jetzt gibt es hier ein Funknetz.",
         "Ora in questa zona c'è segnale wireless.", "Теперь здесь есть беспроводная сеть."},
        "ORIENTA_RIGHT");
}

// What the protagonist says when he hands one thing over: a promise of
// instructions while the winner lacks the other thing, the whole plan once
// he has both.
struct HandOver {
    // Set on arrival, and also the name that the opposite hand-over passes as other. The two
    // descriptions in declareWinner must therefore mirror each other: phone with termite, termite
    // with phone.
    const char* flag;     // what the winner now has
    const char* other;    // what he may have already
    // For the phone this is TELEFONO2, whichever phone the player used.
    const char* item;     // the inventory item taken
    const char* promise;  // Spanish, then six translations
    Translations promises;
    // Spoken instead of the promise, when this thing completes the pair.
    const char* plan;
    Translations plans;
};

// Shared by both hand-overs. If the phone goes first, ENTREGO_TERMITA is missing, so COMENTA_TOMA
// promises instructions; when the termite follows, its other is ENTREGO_TELEFONO, now set, and
// COMENTA_LANZA explains the plan. Handing them over in the reverse order works the same way.
void declareHandOver(Flow* flow, const HandOver& h, const std::string& parent)
{
    // The phone passes an empty parent, because its own decision jumps to CAMINAR by name; the
    // termite passes START. The id must stay CAMINAR for the first case to work.
    Task* walk = flow->AddTask("CAMINAR", "WALK", "TARGET", "", parent);
    walk->Position = "LEFT";
    Task* which = flow->AddTask(std::string("DECIDE_") + h.other, "DECIDE", "", "", "CAMINAR");
    which->AddCondition(std::string("DONTHAVE@") + h.other, "COMENTA_TOMA");
    which->AddCondition("ELSE", "COMENTA_LANZA");
    // The flag and the loss of the item hang on the walk, not on a spoken line, so they happen in
    // both branches. Setting the flag beside the decision does no harm, since the decision tests
    // the other thing's flag.
    addFlag(flow, h.flag, "CAMINAR");
    lose(flow, h.item, "CAMINAR");

    say(flow, "COMENTA_TOMA", h.promise, h.promises, "")->ExtraTextWidth = 80;
    winnerSays(flow, "COMENTA_ACUERDO", "De acuerdo.",
               {"All right.", "Combinado.", "D'accord.", "Einverstanden.", "D'accordo.", "Договорились."},
               "COMENTA_TOMA");
    // The plan can't be skipped, unlike the other lines here, which leave CanSkip as say sets it.
    // It is the one place in this flow where the player is told what the message will set off.
    Task* plan = say(flow, "COMENTA_LANZA", h.plan, h.plans, "");
    plan->ExtraTextWidth = 150;
    plan->CanSkip = false;
    winnerSays(flow, "COMENTA_ENTENDIDO", "¡Entendido!",
               {"Understood!", "Entendido!", "Compris !", "Verstanden!", "Capito!", "Понял!"}, "COMENTA_LANZA")
        ->FinishDelay = 20;
    // Only the branch with the whole plan ends in this turn. After the first hand-over he keeps
    // the facing that declarePost gave him.
    flip(flow, "ORIENTA_POSITIVE", "POSITIVE", "COMENTA_ENTENDIDO");  // he waits at the hole
}

// The item's own flows do little: each accepted thing just starts a flow on this room's delay
// item, and the real steps are declared there below. The flow names given to delayInto must match
// those given to room.delay.
void declareWinner(const Room& room)
{
    objItem* winner = room.itemWithProperName("mcGanadorAntena", kWinner, kWinnerName.es);
    // He holds the phone in his left hand and the termite in his right once he has them.
    winner->AddDisfraz("mcGraph.mcBrazoIzquierdoNormal", "DONTHAVE@ENTREGO_TELEFONO");
    // Each arm has two clips with opposite conditions on one flag, so one of them applies at a
    // time. A bare flag name stands for having it.
    winner->AddDisfraz("mcGraph.mcBrazoIzquierdoCelular", "ENTREGO_TELEFONO");
    winner->AddDisfraz("mcGraph.mcBrazoDerechoNormal", "DONTHAVE@ENTREGO_TERMITA");
    winner->AddDisfraz("mcGraph.mcBrazoDerechoTermita", "ENTREGO_TERMITA");
    winner->AddFriend("MOUSE");
    // Either phone starts one hand-over flow; it always takes the second
    // phone, so the protagonist keeps his own to send the message with.
    for (const char* phone : {"TELEFONO", "TELEFONO2"})
        delayInto(winner->AddFriend(phone), "DELAY_ENTREGA_TELEFONO", "DELAY_" + room.id, "DELAY_ENTREGA_TELEFONO",
                  "START");
    // The termite needs no loop, as there is a single item to accept.
    delayInto(winner->AddFriend("TERMITA"), "DELAY_ENTREGA_TERMITA", "DELAY_" + room.id, "DELAY_ENTREGA_TERMITA",
              "START");

    // The phone flow first checks whether he already has one. The protagonist keeps TELEFONO after
    // the hand-over and can offer it again; without this check the scene would repeat. The termite
    // flow has no such check, because its item leaves the inventory.
    Flow* phone = room.delay->AddFriend("DELAY_ENTREGA_TELEFONO");
    Task* has = phone->AddTask("DECIDE_ENTREGO_TELEFONO", "DECIDE", "", "", "START");
    has->AddCondition("HAVE@ENTREGO_TELEFONO", "COMENTA_TIENE");
    has->AddCondition("ELSE", "CAMINAR");
    say(phone, "COMENTA_TIENE", "Ya tiene un smartphone.",
        {"He already has a smartphone.", "Ele já tem um smartphone.", "Il a déjà un smartphone.",
         "Er hat schon ein Smartphone.", "Ha già uno smartphone.", "У него уже есть смартфон."},
        "");
    declareHandOver(
        phone,
        {"ENTREGO_TELEFONO", "ENTREGO_TERMITA", "TELEFONO2",
         "Toma este smartphone. Más tarde te daré instrucciones.",
         {"Take this smartphone. I'll give you instructions later.",
          "Pegue este smartphone. Mais tarde te dou instruções.",
          "Prends ce smartphone. Je te donnerai des instructions plus tard.",
          "Nimm dieses Smartphone. Anweisungen gebe ich dir später.",
          "Prendi questo smartphone. Più tardi ti darò istruzioni.", "Возьми этот смартфон. Инструкции дам позже."},
         "Toma este smartphone. Cuando te mande un mensaje, agarra la termita y lánzala por el hueco de la pared.",
         {"Take this smartphone. When I text you, grab the termite and throw it through the hole in the wall.",
          "Pegue este smartphone. Quando eu te mandar uma mensagem, pegue o cupim e jogue pelo buraco da parede.",
          "Prends ce smartphone. Quand je t'enverrai un message, prends le termite et lance-le par le trou du mur.",
          "Nimm dieses Smartphone. Wenn ich dir schreibe, nimm die Termite und wirf sie durch das Loch in der Wand.",
          "Prendi questo smartphone. Quando ti mando un messaggio, prendi la termite e lanciala dal buco nel muro.",
          "Возьми смартфон. Когда я напишу тебе, возьми термита и брось его в дыру в стене."}},
        "");

    // With no decision in front, this flow begins at START with the walk.
    Flow* termite = room.delay->AddFriend("DELAY_ENTREGA_TERMITA");
    declareHandOver(
        termite,
        {"ENTREGO_TERMITA", "ENTREGO_TELEFONO", "TERMITA",
         "Toma esta termita. Más tarde te daré instrucciones.",
         {"Take this termite. I'll give you instructions later.", "Pegue este cupim. Mais tarde te dou instruções.",
          "Prends ce termite. Je te donnerai des instructions plus tard.",
          "Nimm diese Termite. Anweisungen gebe ich dir später.",
          "Prendi questa termite. Più tardi ti darò istruzioni.", "Возьми этого термита. Инструкции дам позже."},
         "Toma esta termita. Cuando te mande un mensaje, lánzala por el hueco de la pared.",
         {"Take this termite. When I text you, throw it through the hole in the wall.",
          "Pegue este cupim. Quando eu te mandar uma mensagem, jogue pelo buraco da parede.",
          "Prends ce termite. Quand je t'enverrai un message, lance-le par le trou du mur.",
          "Nimm diese Termite. Wenn ich dir schreibe, wirf sie durch das Loch in der Wand.",
          "Prendi questa termite. Quando ti mando un messaggio, lanciala dal buco nel muro.",
          "Возьми этого термита. Когда я напишу тебе, брось его в дыру в стене."}},
        "START");
}

// The hole: a look into the clown's room, where only the way back answers.
void declareHole(const Room& room)
{
    // Looking through the hole is a real scene change without the protagonist. Everything after
    // the walk hangs on CAMINAR, so the controls are blocked, the scene changes and the figure is
    // hidden as soon as he arrives.
    Flow* flow = room.item("mcHuecoAntena", "HUECO_ANTENA")->AddFriend("MOUSE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "LEFT";
    // Walking, the scene menu and the inventory are all blocked, with FLECHA_DERECHA2_D as the one
    // exception. That arrow is shown below; if its id changed in one place only, the player would
    // have no way back.
    Task* block = flow->AddTask("MOUSE_DISABLED", "MOUSE_STATE", "DISABLED", "", "CAMINAR");
    block->WalkBlocked = block->MenuSceneBlocked = block->InventoryBlocked = true;
    block->EnabledMenuItems = "FLECHA_DERECHA2_D";
    sceneChange(flow, "A_CUARTO_PAYASO", "CUARTO_PAYASO", "CAMINAR", "FRONT");
    flow->AddTask("MUESTRA_MAPA_CUARTO_PAYASO", "MAP", "SHOW", "CUARTO_PAYASO", "CAMINAR");
    showItem(flow, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "CAMINAR");
    showItem(flow, "MUESTRA_FLECHA_DERECHA2_D", "FLECHA_DERECHA2_D", true, "CAMINAR");
    // Tells a look through the hole apart from a visit on foot, as the scene is CUARTO_PAYASO in
    // both cases.
    addFlag(flow, "MIRANDO_HUECO_PAYASO", "CAMINAR");
}

// Clips are hidden after the functions that declare their items. The winner and the antenna appear
// later through their MUESTRA steps, while mcGuiaDejaGanador is not shown by any step here and
// serves purely as a walking goal.
void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DUMMY4");
    room.intro();
    declarePreset(room);
    declareHole(room);
    declarePost(room);
    declareWinner(room);
    declareAntenna(room);
    // The mounted antenna is an item of its own, with a name to show and a mouse flow without
    // steps; ANTENA is the one carried.
    room.item("mcAntena2", "ANTENA2", kWirelessAntenna.es, kWirelessAntenna.others)->AddFriend("MOUSE");
    channelButton(room);
    plainExit(room, {"Arriba", "BACK", "CUARTO_DUMMY3", "BACK", "mcFlechaAbajo.mcTarget"});
    hideAtBuild(room, {"mcGanadorAntena", "mcAntena2", "mcGuiaDejaGanador"});
}

// As in the other corridors, the room is reached through this object alone: it pairs the id with
// build, and the id must equal the one passed to beginRoom.
const RoomFile file("CUARTO_DUMMY4", build);

}  // namespace

}  // namespace rooms
