// The spider's room. A large web holds an electric taser, and a giant spider
// hides above it: taking the taser makes the spider drop on its thread in
// front of Pexo, and 3 seconds later it pushes him into the web. The way out
// is prepared beforehand: the stool placed and climbed, the glued remote
// scissors stuck high on the wall beside the thread, and the portable hole
// laid under the web; the remote control (whose flow the winner's room
// declares) then cuts the thread and the spider falls into the hole. Once it
// is beaten the web itself can be taken. A smartphone and a match lie here.
#include "rooms/item_names.h"
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

constexpr const char* kPexo = "PEXO_CUARTO_ARANA";
constexpr const char* kSpider = "ARANA";
constexpr const char* kWeb = "TELARANA_CUARTO";
constexpr const char* kThread = "PITA_ARANA";
constexpr const char* kDelay = "DELAY_CUARTO_ARANA";

Task* orient(Flow* flow, const std::string& id, const char* facing, const std::string& parent)
{
    return flow->AddTask(id, "ORIENTATION", "", facing, parent);
}

Task* freeze(Flow* flow, const std::string& id, bool start, const std::string& parent)
{
    return flow->AddTask(id, "FREEZE", start ? "START" : "END", "", parent);
}

Task* mouseEvents(Flow* flow, const std::string& id, const char* item, bool enabled, const std::string& parent)
{
    Task* task = flow->AddTask(id, enabled ? "ENABLE_EVENTS" : "DISABLE_EVENTS", "", "", parent);
    task->ItemName = item;
    return task;
}

// A click on the web or on the taser in it: the spider comes down.
void startsTheDrop(objItem* item)
{
    Flow* flow = item->AddFriend("MOUSE");
    Task* drop = flow->AddTask("DELAY_INTRO", "DELAY", "", "0", "START");
    drop->ItemName = kDelay;
    drop->FriendToLunch = "DELAY_BAJA_ARANA";
}

// Pexo takes what the web holds: the web itself once the spider is beaten,
// else the taser, and the spider drops on its thread in front of him (over
// the hole when it lies there); locked facing it, the countdown starts.
void declareDrop(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_BAJA_ARANA");
    walkToMark(flow, "CAMINAR_ACERCA_TELARANA", "mcGuiaAcercaTelarana", "RIGHT", "DUMMY");
    orient(flow, "ORIENTA_LEFT", "LEFT", "CAMINAR_ACERCA_TELARANA");
    playItem(flow, "PEXO_CUARTO_ARANA_GPLAY_TOMA_OBJETO_TELARANA1", kPexo, "TomaObjetoTelarana1",
             "CAMINAR_ACERCA_TELARANA", true, 10);
    stopItem(flow, "PEXO_CUARTO_ARANA_GSTOP_TOMA_OBJETO_TELARANA2", kPexo, "TomaObjetoTelarana2",
             "PEXO_CUARTO_ARANA_GPLAY_TOMA_OBJETO_TELARANA1", 2);
    Task* beaten = flow->AddTask("DECIDE_MATO_ARANA", "DECIDE", "", "", "PEXO_CUARTO_ARANA_GSTOP_TOMA_OBJETO_TELARANA2");
    beaten->AddCondition("HAVE@MATO_ARANA", "DUMMY_1");
    beaten->AddCondition("ELSE", "DUMMY_2");

    dummy(flow, "DUMMY_1", "");
    showItem(flow, "OCULTA_TELARANA_CUARTO", kWeb, false, "DUMMY_1");
    gain(flow, "TELARANA", "DUMMY_1");
    orient(flow, "ORIENTA_RIGHT", "RIGHT", "DUMMY_1");

    dummy(flow, "DUMMY_2", "");
    gain(flow, "TAZER_GUN", "DUMMY_2");
    showItem(flow, "OCULTA_ITEM_ARANA", "ITEM_ARANA", false, "DUMMY_2");
    orient(flow, "ORIENTA_RIGHT_2", "RIGHT", "DUMMY_2");
    playItem(flow, "TELARANA_CUARTO_GPLAY_VIBRA", kWeb, "Vibra", "DUMMY_2", true, 5);

    showItem(flow, "MUESTRA_ARANA", kSpider, true, "TELARANA_CUARTO_GPLAY_VIBRA");
    Task* hole = flow->AddTask("DECIDE_PUSO_HUECO", "DECIDE", "", "", "TELARANA_CUARTO_GPLAY_VIBRA");
    hole->AddCondition("HAVE@PUSO_HUECO", "DUMMY2");
    hole->AddCondition("ELSE", "DUMMY1");
    dummy(flow, "DUMMY1", "");
    playItem(flow, "ARANA_GPLAY_CAE1", kSpider, "Cae1", "DUMMY1");
    playItem(flow, "PITA_ARANA_GPLAY_EXTIENDE_PITA", kThread, "ExtiendePita", "DUMMY1");
    dummy(flow, "DUMMY2", "");
    playItem(flow, "ARANA_GPLAY_CAE2", kSpider, "Cae2", "DUMMY2");
    playItem(flow, "PITA_ARANA_GPLAY_EXTIENDE_PITA_2", kThread, "ExtiendePita", "DUMMY2");

    Task* fallen = dummy(flow, "DUMMY_CAE", "");
    fallen->AddFinishParent("ARANA_GPLAY_CAE1");
    fallen->AddFinishParent("ARANA_GPLAY_CAE2");
    orient(flow, "ORIENTA_LEFT_2", "LEFT", "DUMMY_CAE");
    playItem(flow, "PEXO_CUARTO_ARANA_GPLAY_VOLTEA_MIRA_ARANA", kPexo, "VolteaMiraArana", "DUMMY_CAE");
    freeze(flow, "CONGELA_PERSONAJE", true, "DUMMY_CAE");
    inputLock(flow, "MOUSE_DISABLED", true, "DUMMY_CAE", kSpider);
    addFlag(flow, "ACTIVA_TIMER_ARANA", "PEXO_CUARTO_ARANA_GPLAY_VOLTEA_MIRA_ARANA");
    addFlag(flow, "EN_TIMER_ARANA", "PEXO_CUARTO_ARANA_GPLAY_VOLTEA_MIRA_ARANA");
}

// The countdown ran out: the spider pushes Pexo into the web. Behind the
// game-over screen what the drop changed is put back; the stool, the
// scissors, the hole and their flags stay.
void declareCatch(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_ATRAPA_ARANA");
    Task* hole = flow->AddTask("DECIDE_PUSO_HUECO", "DECIDE", "", "", "DUMMY");
    hole->AddCondition("HAVE@PUSO_HUECO", "ARANA_GPLAY_EMPUJA2");
    hole->AddCondition("ELSE", "ARANA_GPLAY_EMPUJA1");
    const struct {
        const char* push;
        const char* label;
        const char* again;
        const char* againLabel;
        const char* hide;
        const char* web;
    } pushes[] = {
        {"ARANA_GPLAY_EMPUJA1", "Empuja1", "ARANA_GPLAY_EMPUJA11", "Empuja11", "OCULTA_CURRENT_CHARACTER",
         "TELARANA_CUARTO_GPLAY_EMPUJA"},
        {"ARANA_GPLAY_EMPUJA2", "Empuja2", "ARANA_GPLAY_EMPUJA22", "Empuja22", "OCULTA_CURRENT_CHARACTER_2",
         "TELARANA_CUARTO_GPLAY_EMPUJA_2"},
    };
    for (const auto& p : pushes) {
        playItem(flow, p.push, kSpider, p.label, "");
        playItem(flow, p.again, kSpider, p.againLabel, p.push);
        showItem(flow, p.hide, "CURRENT_CHARACTER", false, p.push);
        playItem(flow, p.web, kWeb, "Empuja", p.push, true, 15);
    }

    gameOver(flow, pushes[0].web, "Arana2")->AddFinishParent(pushes[1].web);
    lose(flow, "TAZER_GUN", "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_ITEM_ARANA", "ITEM_ARANA", true, "REINICIA_JUEGO");
    dropFlag(flow, "EN_TIMER_ARANA", "REINICIA_JUEGO");
    inputLock(flow, "MOUSE_ENABLED", false, "REINICIA_JUEGO");
    freeze(flow, "LIBERA_PERSONAJE", false, "REINICIA_JUEGO");
    stopItem(flow, "ARANA_GSTOP_NORMAL", kSpider, "Normal", "REINICIA_JUEGO");
    showItem(flow, "OCULTA_ARANA", kSpider, false, "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_PEXO_CUARTO_ARANA", kPexo, true, "REINICIA_JUEGO");
    stopItem(flow, "TELARANA_CUARTO_GSTOP_NORMAL", kWeb, "Normal", "REINICIA_JUEGO");
    stopItem(flow, "PITA_ARANA_GSTOP_NORMAL", kThread, "Normal", "REINICIA_JUEGO");
    orient(flow, "ORIENTA_LEFT", "LEFT", "REINICIA_JUEGO");
}

// The stool from the inventory, set at its place by the wall.
void declarePlaceStool(objItem* spot)
{
    Flow* flow = spot->AddFriend("BANCA");
    walkToMark(flow, "CAMINAR", "mcGuiaSubeBancaArana", "LEFT", "START");
    stopItem(flow, "PEXO_CUARTO_ARANA_GSTOP_AGACHA_PERFIL", kPexo, "AgachaPerfil", "CAMINAR", 10);
    lose(flow, "BANCA", "PEXO_CUARTO_ARANA_GSTOP_AGACHA_PERFIL");
    showItem(flow, "MUESTRA_BANCO_ARANA", "BANCO_ARANA", true, "PEXO_CUARTO_ARANA_GSTOP_AGACHA_PERFIL");
    orient(flow, "ORIENTA_LEFT", "LEFT", "PEXO_CUARTO_ARANA_GSTOP_AGACHA_PERFIL");
}

// Up on the stool Pexo stays there, only the get-down arrow and the
// inventory taking clicks, until he gets down.
void declareClimb(objItem* stool, objItem* down)
{
    Flow* up = stool->AddFriend("MOUSE");
    walkToMark(up, "CAMINAR_SUBE_BANCA_ARANA", "mcGuiaSubeBancaArana", "LEFT", "START");
    playItem(up, "PEXO_CUARTO_ARANA_GPLAY_SUBE_BANCA_ARANA", kPexo, "SubeBancaArana", "CAMINAR_SUBE_BANCA_ARANA");
    addFlag(up, "SUBIO_BANCA_ARANA", "CAMINAR_SUBE_BANCA_ARANA");
    mouseEvents(up, "DESACTIVA_BANCO_ARANA", "BANCO_ARANA", false, "CAMINAR_SUBE_BANCA_ARANA");
    const char* climbed = "PEXO_CUARTO_ARANA_GPLAY_SUBE_BANCA_ARANA";
    showItem(up, "MUESTRA_FLECHA_BAJA_BANCA", "FLECHA_BAJA_BANCA", true, climbed);
    inputLock(up, "MOUSE_DISABLED", true, climbed, "FLECHA_BAJA_BANCA");
    freeze(up, "CONGELA_PERSONAJE", true, climbed);

    Flow* off = down->AddFriend("MOUSE");
    freeze(off, "LIBERA_PERSONAJE", false, "START");
    inputLock(off, "MOUSE_ENABLED", false, "LIBERA_PERSONAJE");
    dropFlag(off, "SUBIO_BANCA_ARANA", "LIBERA_PERSONAJE");
    mouseEvents(off, "ACTIVA_BANCO_ARANA", "BANCO_ARANA", true, "DROP_SUBIO_BANCA_ARANA");
    showItem(off, "OCULTA_FLECHA_BAJA_BANCA", "FLECHA_BAJA_BANCA", false, "DROP_SUBIO_BANCA_ARANA");
    playItem(off, "PEXO_CUARTO_ARANA_GPLAY_BAJA_BANCA_ARANA", kPexo, "BajaBancaArana", "DROP_SUBIO_BANCA_ARANA");
    orient(off, "ORIENTA_LEFT", "LEFT", "PEXO_CUARTO_ARANA_GPLAY_BAJA_BANCA_ARANA");
}

// The glued scissors stuck high on the wall beside the thread, from the stool.
void declareStickScissors(objItem* spot)
{
    Flow* flow = spot->AddFriend("TIJERAS");
    Task* decide = flow->AddTask("DECIDE_PUSO_BANCA_ARANA", "DECIDE", "", "", "START");
    decide->AddCondition("DONTHAVE@SUBIO_BANCA_ARANA", "MSG_NO_SUBIO");
    decide->AddCondition("DONTHAVE@PUSO_PEGAMENTO", "MSG_NO_PEGAMENTO");
    decide->AddCondition("ELSE", "PEXO_CUARTO_ARANA_GSTOP_PONE_TIJERA");
    say(flow, "MSG_NO_SUBIO", "Está demasiado alto.",
        {"It is too high.", "Está alto demais.", "C'est trop haut.", "Das ist zu hoch.", "È troppo in alto.",
         "Слишком высоко."},
        "");
    say(flow, "MSG_NO_PEGAMENTO", "Necesito algo de pegamento para fijarlas a la pared.",
        {"I need some glue to fix them to the wall.", "Preciso de um pouco de cola para fixá-la na parede.",
         "J'ai besoin de colle pour les fixer au mur.", "Ich brauche etwas Kleber, um sie an der Wand zu befestigen.",
         "Mi serve un po' di colla per fissarle al muro.", "Мне нужен клей, чтобы закрепить их на стене."},
        "")
        ->DeltaX = 80;
    stopItem(flow, "PEXO_CUARTO_ARANA_GSTOP_PONE_TIJERA", kPexo, "PoneTijera", "", 10);
    const char* stuck = "PEXO_CUARTO_ARANA_GSTOP_PONE_TIJERA";
    lose(flow, "TIJERAS", stuck);
    addFlag(flow, "PUSO_TIJERAS", stuck);
    showItem(flow, "MUESTRA_TIJERAS_ARANA", "TIJERAS_ARANA", true, stuck);
    stopItem(flow, "PEXO_CUARTO_ARANA_GSTOP_PARADO_BANCA_ARANA", kPexo, "ParadoBancaArana", stuck);
}

// The portable hole laid under the web, from the floor and before the drop.
void declareLayHole(objItem* spot)
{
    Flow* flow = spot->AddFriend("AGUJERO");
    Task* decide = flow->AddTask("DECIDE_ARANA_VISIBLE", "DECIDE", "", "", "START");
    decide->AddCondition("HAVE@SUBIO_BANCA_ARANA", "COMENTA_BAJAR");
    decide->AddCondition("HAVE@EN_TIMER_ARANA", "COMENTA_NO");
    decide->AddCondition("ELSE", "CAMINAR_PONE_HUECO");
    say(flow, "COMENTA_BAJAR", "Primero tengo que bajarme.",
        {"I have to get down first.", "Primeiro preciso descer.", "Je dois d'abord descendre.",
         "Zuerst muss ich herunterkommen.", "Prima devo scendere.", "Сначала мне нужно слезть."},
        "");
    say(flow, "COMENTA_NO", "No puedo, la araña está justo ahí.",
        {"I cannot, the spider is right there.", "Não posso, a aranha está bem ali.",
         "Je ne peux pas, l'araignée est juste là.", "Das geht nicht, die Spinne ist genau da.",
         "Non posso, il ragno è proprio lì.", "Не могу, паук прямо там."},
        "");
    walkToMark(flow, "CAMINAR_PONE_HUECO", "mcGuiaPoneHueco", "BACK", "");
    stopItem(flow, "PEXO_CUARTO_ARANA_GSTOP_AGACHA_ESPALDA", kPexo, "AgachaEspalda", "CAMINAR_PONE_HUECO", 10);
    const char* laid = "PEXO_CUARTO_ARANA_GSTOP_AGACHA_ESPALDA";
    lose(flow, "AGUJERO", laid);
    showItem(flow, "MUESTRA_HUECO_ARANA", "HUECO_ARANA", true, laid);
    orient(flow, "ORIENTA_BACK", "BACK", laid);
    addFlag(flow, "PUSO_HUECO", laid);
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_ARANA");
    for (const char* item : {"TIJERAS", "BANCA", "PEGAMENTO", "AGUJERO", "CONTROL"}) presetGain(room, item);
    declareDrop(room);
    declareCatch(room);
    // The 3-second countdown while the spider hangs.
    countdown(room, "TIMER_ARANA", 3, "DELAY_ATRAPA_ARANA");

    room.item("mcTijerasArana", "TIJERAS_ARANA", kRemoteScissors.es, kRemoteScissors.others)
        ->RemoveMouseEvents();
    objItem* stool = room.item("mcBancoArana", "BANCO_ARANA", "Un banco de madera",
                               {"A wooden stool", "Um banquinho de madeira", "Un tabouret en bois",
                                "Ein Holzschemel", "Uno sgabello di legno", "Деревянный табурет"});
    objItem* stoolSpot = room.item("mcAuxBancoArana", "AUX_BANCO_ARANA");
    stoolSpot->RemoveMouseEvents();
    declarePlaceStool(stoolSpot);
    startsTheDrop(room.item("mcTelaranaCuarto", kWeb));
    startsTheDrop(room.item("mcItemArana", "ITEM_ARANA"));
    room.item("mcHuecoArana", "HUECO_ARANA")->RemoveMouseEvents();
    objItem* spider = room.item("mcArana", kSpider);
    spider->RemoveMouseEvents();
    say(spider->AddFriend("TAZER_GUN"), "COMENTA_ARANA",
        "Una descarga eléctrica solo la enfadaría más. Tengo que pensar en otra cosa.",
        {"An electric shock would only make it angrier. I have to think of something else.",
         "Um choque elétrico só a deixaria mais furiosa. Preciso pensar em outra coisa.",
         "Une décharge électrique ne ferait que l'énerver davantage. Je dois trouver autre chose.",
         "Ein Stromschlag würde sie nur noch wütender machen. Ich muss mir etwas anderes überlegen.",
         "Una scossa elettrica lo farebbe solo arrabbiare di più. Devo pensare a qualcos'altro.",
         "Удар током только сильнее разозлит его. Надо придумать что-то другое."},
        "START");
    room.item("mcPitaArana", kThread)->RemoveMouseEvents();
    objItem* scissorsSpot = room.item("mcAuxTijerasArana", "AUX_TIJERAS_ARANA");
    scissorsSpot->RemoveMouseEvents();
    declareStickScissors(scissorsSpot);
    objItem* down = room.item("mcFlechaBajaBanca", "FLECHA_BAJA_BANCA");
    declareClimb(stool, down);
    objItem* holeSpot = room.item("mcAuxHuecoArana", "AUX_HUECO_ARANA");
    holeSpot->RemoveMouseEvents();
    declareLayHole(holeSpot);
    pickUp(room.item("mcTelefono2", "TELEFONO2"),
           {"RIGHT", Pose::Crouch, "Un smartphone",
            {"A smartphone", "Um smartphone", "Un smartphone", "Ein Smartphone", "Uno smartphone", "Смартфон"}});
    pickUp(room.item("mcFosforo", "FOSFORO"),
           {"RIGHT", Pose::Crouch, "Un cerillo",
            {"A match", "Um fósforo", "Une allumette", "Ein Streichholz", "Un fiammifero", "Спичка"}});

    plainExit(room, {"Abajo", "FRONT", "CUARTO_CALZON", "LEFT", "mcFlechaDerecha.mcTarget"});

    hideAtBuild(room, {"mcGuiaSubeBancaArana", "mcTijerasArana", "mcBancoArana", "mcGuiaAcercaTelarana",
                       "mcHuecoArana", "mcArana", "mcFlechaBajaBanca", "mcGuiaPoneHueco"});
}

const RoomFile file("CUARTO_ARANA", build);

}  // namespace
}  // namespace rooms
