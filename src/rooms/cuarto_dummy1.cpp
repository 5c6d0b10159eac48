// Corridor 1, between the rabbit's room and corridor 2: the winner's parrot
// on its perch, and the smartphone with which the protagonist, in the
// clown's room, tells the winner in corridor 4 to throw the termite.
#include "rooms/room_patterns.h"

namespace rooms {

namespace {

// The part of the phone's conditions that says the player stands before the
// clown with the winner fully equipped.
constexpr const char* kClownReady =
    "IN_SCENE@CUARTO_PAYASO;DONTHAVE@DERROTO_PAYASO;HAVE@ENTREGO_TELEFONO;HAVE@ENTREGO_TERMITA";

// The click target is AUX_LORO, an item apart from the perch: PALO_LORO gives up its mouse events
// and serves as the place to walk to. Once the hand is out, five steps hang on that one pose: the
// click area is hidden, the perch goes to its Vacio frame, LORO enters the inventory and the
// protagonist turns left. Hiding AUX_LORO in the same step keeps the parrot from being taken
// twice.
void declareParrot(const Room& room)
{
    room.item("mcPaloLoro", "PALO_LORO")->RemoveMouseEvents();
    Flow* take = room.item("mcAuxLoro", "AUX_LORO")->AddFriend("MOUSE");
    Task* walk = take->AddTask("CAMINAR", "WALK", "ITEM", "", "START");
    walk->ItemName = "PALO_LORO";
    walk->Position = "LEFT";
    Task* reach = stopItem(take, "ESTIRA_MANO_PERFIL", "CURRENT_CHARACTER", "EstiraManoPerfil", "CAMINAR", 10);
    reach->WaitMode = "NOWAIT";
    showItem(take, "OCULTA_AUX_LORO", "AUX_LORO", false, "ESTIRA_MANO_PERFIL");
    stopItem(take, "PALO_LORO_GSTOP_VACIO", "PALO_LORO", "Vacio", "ESTIRA_MANO_PERFIL");
    gain(take, "LORO", "ESTIRA_MANO_PERFIL");
    take->AddTask("ORIENTA_LEFT", "ORIENTATION", "", "LEFT", "ESTIRA_MANO_PERFIL");
}

// The message: the protagonist types, the winner's hand comes through the
// hole in the clown's room and lets the termite jump at the hammer. The
// clown's flow starts here when the balloons have burst meanwhile, else
// the clown's room starts it when they burst.
void declareMessage(Flow* flow)
{
    // The id ADD_MANDO_MENSAJE comes from the flag's name, and it is what DECIDE_MENU in
    // declarePhone jumps to; the empty parent means that no other step leads here. The flag is set
    // at the head of the chain, so using the phone again during the animation meets the
    // HAVE@MANDO_MENSAJE row and does nothing.
    addFlag(flow, "MANDO_MENSAJE", "");
    flow->AddTask("EXPRESION_NORMAL", "EXPRESSION", "", "Normal", "ADD_MANDO_MENSAJE");
    playItem(flow, "CHAR_GPLAY_ESCRIBE", "CURRENT_CHARACTER", "Escribe", "ADD_MANDO_MENSAJE", true, 10);
    flow->AddTask("ORIENTA_RIGHT", "ORIENTATION", "", "RIGHT", "CHAR_GPLAY_ESCRIBE");
    // Each of the three hand clips has the one before as its parent, so they play in turn: hand
    // in, termite jumps, hand out. Renaming one step means renaming the parent in the next.
    playItem(flow, "HUECO_PAYASO_GPLAY_ENTRA_MANO", "HUECO_PAYASO", "EntraMano", "ORIENTA_RIGHT");
    playItem(flow, "HUECO_PAYASO_GPLAY_SALTA_TERMITA", "HUECO_PAYASO", "SaltaTermita", "HUECO_PAYASO_GPLAY_ENTRA_MANO",
             true, 10);
    playItem(flow, "HUECO_PAYASO_GPLAY_SALE_MANO", "HUECO_PAYASO", "SaleMano", "HUECO_PAYASO_GPLAY_SALTA_TERMITA",
             true, 10);
    // This decision and the TERMINO_TERMITA flag both wait for the hand to be gone. With
    // REVENTO_GLOBOS set, the flow goes on to DELAY_LLORA_PAYASO; otherwise NADA, which names no
    // step of this flow, ends it, and TERMINO_TERMITA is left as the sign that the termite's part
    // is done.
    Task* burst = flow->AddTask("DECIDE_REVENTO_GLOBOS", "DECIDE", "", "", "HUECO_PAYASO_GPLAY_SALE_MANO");
    burst->AddCondition("HAVE@REVENTO_GLOBOS", "DELAY_LLORA_PAYASO");
    burst->AddCondition("ELSE", "NADA");
    addFlag(flow, "TERMINO_TERMITA", "HUECO_PAYASO_GPLAY_SALE_MANO");
    // Without a parent this step is reached through the decision above alone. It starts the flow
    // DELAY_LLORA_PAYASO on the clown's room's delay item, so the two names must match that
    // room's.
    delayInto(flow, "DELAY_LLORA_PAYASO", "DELAY_CUARTO_PAYASO", "DELAY_LLORA_PAYASO", "");
}

// The phone has two uses: picked up in the corridor, and used from the inventory. The second
// starts at START_INV and sends the player down one of four ways: dragging, nothing, a spoken
// refusal, or the message in declareMessage.
void declarePhone(const Room& room)
{
    objItem* phone = room.item("mcTelefono", "TELEFONO");
    pickUp(phone, {"LEFT", Pose::Crouch, "Un smartphone",
                   {"A smartphone", "Um smartphone", "Un smartphone", "Ein Smartphone", "Uno smartphone", "Смартфон"}});

    Flow* flow = phone->AddFriend("INVENTORY");
    Task* which = flow->AddTask("DECIDE_MENU", "DECIDE", "", "", "START_INV");
    const std::string ready = kClownReady;
    // The finished or running cases must be tried ahead of the rows built on kClownReady. After
    // the message is sent the row with antenna and balloons still holds, so without the NADA row
    // before it the whole animation could start again.
    which->AddCondition("HAVE@DERROTO_PAYASO", "DELIVER");
    which->AddCondition("HAVE@MANDO_MENSAJE", "NADA");
    which->AddCondition("HAVE@REVENTO_GLOBOS", "NADA");
    // These four rows cover each pairing of PUSO_ANTENA and ENTREGO_GLOBOS once. Both set sends
    // the message; balloons without antenna gives the missing signal; no balloons gives "not yet",
    // with or without the antenna. So the player hears about the signal only after the balloons
    // are handed over.
    which->AddCondition(ready + ";HAVE@PUSO_ANTENA;HAVE@ENTREGO_GLOBOS", "ADD_MANDO_MENSAJE");
    which->AddCondition(ready + ";HAVE@PUSO_ANTENA;DONTHAVE@ENTREGO_GLOBOS", "COMENTA_MOMENTO");
    which->AddCondition(ready + ";DONTHAVE@PUSO_ANTENA;DONTHAVE@ENTREGO_GLOBOS", "COMENTA_MOMENTO");
    which->AddCondition(ready + ";DONTHAVE@PUSO_ANTENA;HAVE@ENTREGO_GLOBOS", "DUMMY_NO_WIFI");
    which->AddCondition("ELSE", "DELIVER");

    // The ELSE row lands here too, for instance in another room or before the winner has both
    // things: the phone is then dragged like an ordinary inventory item.
    flow->AddTask("DELIVER", "DRAG", "", "", "");
    say(flow, "COMENTA_MOMENTO", "Todavía no es el momento de mandar el mensaje. Mejor espero un poco.",
        {"It's not the right moment to send the message yet. I'd better wait a little.",
         "Ainda não é o momento de mandar a mensagem. Melhor esperar um pouco.",
         "Ce n'est pas encore le moment d'envoyer le message. Mieux vaut attendre un peu.",
         "Es ist noch nicht der richtige Moment für die Nachricht. Ich warte lieber noch etwas.",
         "Non è ancora il momento di mandare il messaggio. Meglio aspettare un po'.",
         "Ещё не время отправлять сообщение. Лучше немного подождать."},
        "");
    // An empty step that gives the decision one target while two things start from it: the pose
    // looking at the phone and the spoken line.
    dummy(flow, "DUMMY_NO_WIFI", "");
    stopItem(flow, "CHAR_GSTOP_MIRA_TELEFONO", "CURRENT_CHARACTER", "MiraTelefono", "DUMMY_NO_WIFI");
    say(flow, "COMENTA_WIFI", "Aquí no hay señal inalámbrica, no puedo mandar el mensaje.",
        {"There's no wireless signal here, I can't send the message.",
         "Aqui não tem sinal sem fio, não consigo mandar a mensagem.",
         "Il n'y a pas de réseau sans fil ici, je ne peux pas envoyer le message.",
         "Hier gibt es kein Funknetz, ich kann die Nachricht nicht senden.",
         "Qui non c'è segnale wireless, non posso mandare il messaggio.",
         "Здесь нет беспроводной сети, сообщение не отправить."},
        "DUMMY_NO_WIFI");
    // The suffix keeps this id apart from ORIENTA_RIGHT, which declareMessage adds to the same
    // flow and uses as a parent.
    flow->AddTask("ORIENTA_RIGHT_2", "ORIENTATION", "", "RIGHT", "COMENTA_WIFI");
    declareMessage(flow);
}

// Down to the rabbit's room: through its intro while the rabbit lives.
void declareLowerExit(const Room& room)
{
    Flow* flow = room.item("mcFlechaAbajo", arrowId(room, "Abajo"))->AddFriend("MOUSE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "FRONT";
    Task* rabbit = flow->AddTask("DECIDE_MATO_CONEJO", "DECIDE", "", "", "CAMINAR");
    rabbit->AddCondition("HAVE@MATO_CONEJO", "A_CUARTO_CONEJO");
    rabbit->AddCondition("ELSE", "DUMMY_CONEJO");
    sceneChange(flow, "A_CUARTO_CONEJO", "CUARTO_CONEJO", "", "FRONT", "mcFlechaArriba.mcTarget");
    // This branch has no scene change of its own. It notes that the protagonist comes from
    // corridor 1 and passes control to the intro flow on the rabbit's room's delay item.
    dummy(flow, "DUMMY_CONEJO", "");
    addFlag(flow, "VIENE_DE_DUMMY1", "DUMMY_CONEJO");
    delayInto(flow, "DELAY_INTRO", "DELAY_CUARTO_CONEJO", "DELAY_CUARTO_CONEJO_INTRO", "DUMMY_CONEJO");
}

// Right to corridor 2: the costume comes off first.
void declareRightExit(const Room& room)
{
    // Two scene changes lead to the same place under different ids, because both sit in one flow:
    // A_CUARTO_DUMMY2_2 has no parent and is chosen when no costume is worn, while A_CUARTO_DUMMY2
    // follows the undressing.
    Flow* flow = room.item("mcFlechaDerecha", arrowId(room, "Derecha"))->AddFriend("MOUSE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "RIGHT";
    flow->AddTask("MUESTRA_MAPA_CUARTO_DUMMY2", "MAP", "SHOW", "CUARTO_DUMMY2", "CAMINAR");
    Task* costume = flow->AddTask("DECIDE_PUSO_DISFRAZ", "DECIDE", "", "", "CAMINAR");
    costume->AddCondition("HAVE@PUSO_DISFRAZ", "DUMMY_QUITA_DISFRAZ");
    costume->AddCondition("ELSE", "A_CUARTO_DUMMY2_2");
    sceneChange(flow, "A_CUARTO_DUMMY2_2", "CUARTO_DUMMY2", "", "RIGHT", "mcFlechaIzquierda.mcTarget");

    dummy(flow, "DUMMY_QUITA_DISFRAZ", "");
    // Undressing swaps figures: the costumed item is hidden, mcPexo becomes the active character
    // and PUSO_DISFRAZ is dropped. These must stay together, or the flag and the visible figure
    // would disagree in the next room.
    showItem(flow, "OCULTA_PEXO_DISFRAZ_CUARTO_DUMMY1", "PEXO_DISFRAZ_CUARTO_DUMMY1", false, "DUMMY_QUITA_DISFRAZ");
    flow->AddTask("ACTIVA_PEXO", "CHARACTER", "ACTIVATE", "mcPexo", "DUMMY_QUITA_DISFRAZ");
    dropFlag(flow, "PUSO_DISFRAZ", "DUMMY_QUITA_DISFRAZ");
    Task* align = flow->AddTask("ALIGN_PEXO_DISFRAZ_PEXO", "ALIGN", "XY", "", "DUMMY_QUITA_DISFRAZ");
    align->MovieName = "mcPexoDisfraz";
    align->TargetMovieName = "mcPexo";
    sceneChange(flow, "A_CUARTO_DUMMY2", "CUARTO_DUMMY2", "DUMMY_QUITA_DISFRAZ", "RIGHT", "mcFlechaIzquierda.mcTarget");
    // The parent is the scene change, so the line is spoken after it, in corridor 2.
    say(flow, "COMENTA_SIRVE", "Aquí este disfraz no me sirve de nada.",
        {"This costume is of no use to me here.", "Aqui esta fantasia não me serve para nada.",
         "Ici, ce costume ne me sert à rien.", "Hier nützt mir dieses Kostüm nichts.",
         "Qui questo costume non mi serve a niente.", "Здесь этот костюм мне ни к чему."},
        "A_CUARTO_DUMMY2");
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DUMMY1");
    room.intro();
    room.itemWithoutName("mcPexoDisfraz", "PEXO_DISFRAZ_CUARTO_DUMMY1")->AddFriend("MOUSE");
    declareParrot(room);
    declarePhone(room);
    channelButton(room);
    declareLowerExit(room);
    declareRightExit(room);
}

// Nothing here calls build directly; this object, constructed during static initialization, hands
// it over together with the room's id.
const RoomFile file("CUARTO_DUMMY1", build);

}  // namespace

}  // namespace rooms
