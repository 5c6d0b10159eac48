// The hen's room: the animatronic hen guards it with a scanner that lets only
// children pass. Before the fight the player can look in through the hole of
// the winner's room, throw a web onto the hen with the loaded glove and fail to
// reach the cupcake; the disguise pieces are put on from the inventory during
// the fight; after the victory six things can be picked up here.
#include "rooms/cuarto_gallina.h"
#include "rooms/item_names.h"
#include "rooms/wing_tasks.h"

namespace rooms {
namespace {

// This id names the hen in tasks and conditions. It must match the string of the same constant in
// the fight's file, because the two files share it only by value.
constexpr const char* kHen = "GALLINA_CUARTO_GALLINA";
// All three parts must hold for a fight to be on. The last one is needed because the peek also
// looks at this room while the hen is unbeaten; without it, a disguise piece clicked during the
// peek would be put on as if the scanner were counting down.
constexpr const char* kFighting = "DONTHAVE@DERROTO_GALLINA;IN_SCENE@CUARTO_GALLINA;DONTHAVE@MIRANDO_HUECO";

// A game begun here holds the kit for the rooms beyond: the key, the doll,
// a ghost (the third), the battery, the cable, the glove, the mask and the
// web already thrown; the lower exit is open.
void declarePreset(const Room& room)
{
    // These ids go straight into the inventory of a game begun here, so none of the flows that
    // normally hand them over has to run.
    for (const char* id : {"LLAVE", "MUNECO_INV", "FANTASMAS", "BATERIA", "CABLE", "GUANTE", "MASCARA"})
        presetGain(room, id);
    presetFlag(room, "GANO_FANTASMA3");
    // The flag is set without GUANTE_CARGADO, which is the same pair of values that a real throw
    // leaves behind: web thrown, glove empty.
    presetFlag(room, "LANZO_TELARANA");
    // The preset starts the same ghost flow that the victory starts at its end, so a change to
    // that flow also changes a game begun here.
    delayInto(room.preset, "DELAY_GANA_FANTASMA", "DELAY_CUARTO_GALLINA", "DELAY_GANA_FANTASMA", "DUMMY");
    presetGain(room, "GUANTE_ARANA");
    presetGain(room, "TELARANA");
    // The lower arrow is hidden when the room is built and otherwise appears only at the end of
    // the victory flow, which a game begun here has not run. It therefore has to be shown by hand.
    showItem(room.preset, "MUESTRA_FLECHA_ABAJO_CUARTO_GALLINA", "FLECHA_ABAJO_CUARTO_GALLINA", true, "DUMMY");
}

// The spider glove used on the hen: it throws its web only through the peek hole.
void declareWebThrow(objItem* hen)
{
    Flow* flow = hen->AddFriend("GUANTE_ARANA");
    // The order of the rows matters. After a throw LANZO_TELARANA is held and GUANTE_CARGADO is
    // gone, so the second and third rows both fit; the second stands first so that the remark is
    // about the web already thrown and not about an empty glove. NADA has no task here, so those
    // branches end the click without effect.
    decide(flow, "DECIDE_DERROTO_GALLINA", "START",
           {{"HAVE@DERROTO_GALLINA", "NADA"},
            {"HAVE@MIRANDO_HUECO;HAVE@LANZO_TELARANA", "COMENTA_NECESARIO"},
            {"HAVE@MIRANDO_HUECO;DONTHAVE@GUANTE_CARGADO", "COMENTA_DESCARGADO"},
            {"HAVE@MIRANDO_HUECO;HAVE@GUANTE_CARGADO", "DUMMY_LANZA_TELARANA"},
            {"ELSE", "NADA"}});
    // The Spanish text comes first and the translations follow in a fixed order: English,
    // Portuguese, French, German, Italian, Russian. A new line must keep that order or a language
    // shows the text of another. The empty parent means that only the decision above leads here.
    say(flow, "COMENTA_NECESARIO", "Ya le lancé la telaraña.",
        {"I have already thrown the web at her.", "Já lancei a teia nela.", "Je lui ai déjà lancé la toile.",
         "Ich habe das Netz schon auf sie geworfen.", "Le ho già lanciato la ragnatela.",
         "Я уже набросил на неё паутину."},
        "")
        ->ItemName = "HUECO_GALLINA";
    say(flow, "COMENTA_DESCARGADO", "El guante no tiene telaraña.",
        {"There is no web in the glove.", "A luva não tem teia.", "Il n'y a plus de toile dans le gant.",
         "Im Handschuh ist kein Netz.", "Nel guanto non c'è ragnatela.", "В перчатке нет паутины."},
        "")
        ->ItemName = "HUECO_GALLINA";

    // Head of the throw. It has no parent, so the chain below runs only when the decision picks
    // it: the hole changes, the hand appears and throws, the web shows on the hen, the hand
    // withdraws, and then the state is updated.
    dummy(flow, "DUMMY_LANZA_TELARANA", "");
    stopItem(flow, "HUECO_GALLINA_GSTOP_NORMAL", "HUECO_GALLINA", "Normal", "DUMMY_LANZA_TELARANA", 10);
    // Showing the hand and playing its throw hang on the same step, so the hand is visible as its
    // animation starts.
    showItem(flow, "MUESTRA_MANO_PARED", "MANO_PARED", true, "HUECO_GALLINA_GSTOP_NORMAL");
    playItem(flow, "MANO_PARED_GPLAY_TELARANA", "MANO_PARED", "Telarana", "HUECO_GALLINA_GSTOP_NORMAL");
    // The web on the hen waits for the end of the throw; tied to an earlier step it would be there
    // before the hand had thrown it.
    showItem(flow, "MUESTRA_TELARANA_GALLINA", "TELARANA_GALLINA", true, "MANO_PARED_GPLAY_TELARANA");
    playItem(flow, "MANO_PARED_GPLAY_GUARDA_TELERANA", "MANO_PARED", "GuardaTelerana", "MANO_PARED_GPLAY_TELARANA",
             true, 5);
    showItem(flow, "OCULTA_MANO_PARED", "MANO_PARED", false, "MANO_PARED_GPLAY_GUARDA_TELERANA", 20);
    // The four updates from here on share one parent, the hiding of the hand. Flag, glove and
    // glove name therefore change together, and a new click finds either the state before the
    // throw or the one after it. declareWebReset undoes them and must be kept in step with this
    // list.
    addFlag(flow, "LANZO_TELARANA", "OCULTA_MANO_PARED");
    stopItem(flow, "HUECO_GALLINA_GSTOP_OJO", "HUECO_GALLINA", "Ojo", "OCULTA_MANO_PARED");
    dropFlag(flow, "GUANTE_CARGADO", "OCULTA_MANO_PARED");
    // The glove goes back to its unloaded name, since the inventory item itself stays and only its
    // load is spent.
    rename(flow, "CAMBIA_INFO_GUANTE_ARANA", "GUANTE_ARANA", kSpiderGlove.es, kSpiderGlove.others, "OCULTA_MANO_PARED");
}

// The shock gun used on the hen: this model is covered with insulating cloth.
void declareShockGun(objItem* hen)
{
    Flow* flow = hen->AddFriend("TAZER_GUN");
    // Both live branches say the same words. They are separate tasks because the one used during
    // the peek also sets a MovieName, while the one used in the room leaves it unset. Once the hen
    // is beaten neither row fits and the click does nothing.
    decide(flow, "DECIDE_DERROTO_GALLINA", "START",
           {{"DONTHAVE@DERROTO_GALLINA;HAVE@MIRANDO_HUECO", "COMENTA_TELA"},
            {"DONTHAVE@DERROTO_GALLINA;DONTHAVE@MIRANDO_HUECO", "COMENTA_TELA2"},
            {"ELSE", "NADA"}});
    const Translations cloth = {
        "The shock gun won't work on this model: it is covered in insulating cloth.",
        "A pistola de choque não funciona neste modelo: ele está coberto de tecido isolante.",
        "Le pistolet électrique ne marche pas sur ce modèle : il est recouvert de tissu isolant.",
        "Die Elektropistole wirkt bei diesem Modell nicht: Es ist mit isolierendem Stoff bezogen.",
        "La pistola elettrica non funziona su questo modello: è rivestito di stoffa isolante.",
        "Электрошокер не действует на эту модель: она обтянута изолирующей тканью."};
    // The Spanish text is kept once for both remarks, as are the translations, so the two cannot
    // drift apart when the wording changes.
    const char* spanish = "La pistola eléctrica no sirve con este modelo: está cubierto de tela aislante.";
    say(flow, "COMENTA_TELA", spanish, cloth, "")->MovieName = "mcGuiaFantasma";
    say(flow, "COMENTA_TELA2", spanish, cloth, "");
}

// The cupcake on the furniture: through the hole the hand reaches for it and fails.
void declareCupcake(objItem* cupcake)
{
    Flow* flow = cupcake->AddFriend("MOUSE");
    // MIRANDO_HUECO separates the two situations: through the hole the hand tries to reach the
    // cupcake, anywhere else the protagonist only declines.
    decide(flow, "DECIDE_MIRANDO_HUECO", "START",
           {{"HAVE@MIRANDO_HUECO", "DUMMY_INTENTA_AGARRAR"}, {"ELSE", "COMENTA_IDEA"}});
    say(flow, "COMENTA_IDEA", "No es buena idea ahora mismo.",
        {"Not a good idea right now.", "Não é uma boa ideia agora.", "Ce n'est pas une bonne idée pour l'instant.",
         "Das ist gerade keine gute Idee.", "Non è una buona idea, adesso.", "Сейчас это не лучшая идея."},
        "");
    // The attempt sets and drops no flag, so it can be repeated as often as the player clicks and
    // leaves the fight as it was.
    dummy(flow, "DUMMY_INTENTA_AGARRAR", "");
    stopItem(flow, "HUECO_GALLINA_GSTOP_NORMAL", "HUECO_GALLINA", "Normal", "DUMMY_INTENTA_AGARRAR", 20);
    showItem(flow, "MUESTRA_MANO_PARED", "MANO_PARED", true, "HUECO_GALLINA_GSTOP_NORMAL");
    playItem(flow, "MANO_PARED_GPLAY_INTENTA_AGARRAR", "MANO_PARED", "IntentaAgarrar", "MUESTRA_MANO_PARED", true, 5);
    // Hiding the hand and turning the hole back to Ojo both follow the failed grab. The remark
    // waits for the hole, so it is spoken when the view is back in its peek state.
    showItem(flow, "OCULTA_MANO_PARED", "MANO_PARED", false, "MANO_PARED_GPLAY_INTENTA_AGARRAR", 25);
    stopItem(flow, "HUECO_GALLINA_GSTOP_OJO", "HUECO_GALLINA", "Ojo", "MANO_PARED_GPLAY_INTENTA_AGARRAR");
    say(flow, "COMENTA_ALCANZO", "Desde aquí no lo alcanzo.",
        {"I can't reach it from here.", "Daqui não consigo alcançar.", "D'ici, je n'y arrive pas.",
         "Von hier aus komme ich nicht heran.", "Da qui non ci arrivo.", "Отсюда мне не дотянуться."},
        "HUECO_GALLINA_GSTOP_OJO")
        ->ItemName = "HUECO_GALLINA";
}

// Leaving the peek view: back to the winner's room with input free again.
void declarePeekExit(objItem* arrow)
{
    Flow* flow = arrow->AddFriend("MOUSE");
    // The five tasks below all hang on this one step, so the scene, the hole, the input, the flag
    // and the arrow are reset together.
    dummy(flow, "DUMMY", "START");
    sceneChange(flow, "A_CUARTO_GANADOR", "CUARTO_GANADOR", "DUMMY", "LEFT");
    stopItem(flow, "HUECO_GALLINA_GSTOP_NORMAL", "HUECO_GALLINA", "Normal", "DUMMY");
    unblockInput(flow, "MOUSE_ENABLED", "DUMMY");
    // This flag has to go when the view closes. If it stayed, kFighting would fail in the next
    // fight, the disguise pieces would be dragged and not worn, and the scan could not be passed.
    dropFlag(flow, "MIRANDO_HUECO", "DUMMY");
    showItem(flow, "OCULTA_FLECHA_ARRIBA2_D", "FLECHA_ARRIBA2_D", false, "DUMMY");
}

// A disguise piece clicked in the inventory: worn during the fight, else
// taken onto the pointer like any carried item. Returns the flow.
Flow* declareDisguisePiece(objItem* piece, const std::string& wornId, const std::string& flag,
                           std::initializer_list<std::pair<const char*, const char*>> moreBranches = {})
{
    // The rows are added in the order fight, extra branches, ELSE. ELSE must come last, as it is
    // the fallback for a piece clicked when no other row fits. The list of extra branches is read
    // inside this call and not kept, because its storage lasts only until the end of the caller's
    // statement.
    Flow* flow = piece->AddFriend("INVENTORY");
    Task* menu = flow->AddTask("DECIDE_MENU", "DECIDE", "", "", "START_INV");
    menu->AddCondition(kFighting, wornId);
    for (const auto& [condition, target] : moreBranches) menu->AddCondition(condition, target);
    menu->AddCondition("ELSE", "DELIVER");
    // The worn branch starts at the id the caller passes. It must be unique within the flow and
    // must not be DELIVER or DECIDE_MENU, which are taken here.
    dummy(flow, wornId, "");
    expression(flow, "EXPRESION_NORMAL", "Normal", wornId);
    // This flag is what the scan asks for and what the scanner's picture is tied to. The piece is
    // not taken out of the inventory; wearing it is the flag alone.
    addFlag(flow, flag, wornId);
    flow->AddTask("DELIVER", "DRAG", "", "", "");
    return flow;
}

// The balloons clicked in the clown's room while he is neither beaten nor
// watched: the protagonist offers them, the clown puts his hammer down.
void declareBalloonGift(Flow* flow)
{
    // This id must be the same string as the target of the extra branch that build passes for the
    // balloons. If one is renamed without the other, the branch leads to no task and the gift
    // never starts.
    const std::string head = "DUMMY_AGARRAR_GLOBOS_PAYASO";
    dummy(flow, head, "");
    stopItem(flow, "CHAR_GSTOP_OFRECE_GLOBOS", "CURRENT_CHARACTER", "OfreceGlobos", head);
    // The balloons leave the inventory at the first step, before a word is spoken, so they cannot
    // be offered a second time while the scene runs.
    lose(flow, "GLOBOS", head);
    // A flow of the clown's room is ended here by name, before the talk begins. The room is given
    // by ItemName and the flow by FriendToLunch, the same pair that the last task of this function
    // uses to start another one.
    Task* stopLimit = flow->AddTask("FREE_FLOW_END_CAMINA_LIMITE_GLOBO", "FREE_FLOW", "END", "", head);
    stopLimit->ItemName = "DELAY_CUARTO_PAYASO";
    stopLimit->FriendToLunch = "DELAY_CAMINA_LIMITE_GLOBO";
    say(flow, "COMENTA_SIMPATICOS", "¡Qué globos tan simpáticos! ¿Son para mí?",
        {"What lovely balloons! Are they for me?", "Que balões simpáticos! São para mim?",
         "Quels jolis ballons ! C'est pour moi ?", "Was für hübsche Luftballons! Sind die für mich?",
         "Che bei palloncini! Sono per me?", "Какие милые шарики! Это мне?"},
        head)
        ->ItemName = "PAYASO_CUARTO_PAYASO";
    say(flow, "COMENTA_ESPECIALMENTE", "Los traje especialmente para ti.",
        {"I brought them especially for you.", "Eu trouxe especialmente para você.",
         "Je les ai apportés spécialement pour toi.", "Ich habe sie extra für dich mitgebracht.",
         "Li ho portati apposta per te.", "Я принёс их специально для тебя."},
        "COMENTA_SIMPATICOS");
    walkToGuide(flow, "CAMINAR_DEJA_MARTILLO", "mcPayaso", "mcGuiaDejaMartillo", "RIGHT", "COMENTA_ESPECIALMENTE");
    playItem(flow, "PAYASO_CUARTO_PAYASO_GPLAY_DEJA_MARTILLO", "PAYASO_CUARTO_PAYASO", "DejaMartillo",
             "CAMINAR_DEJA_MARTILLO");
    // The end of this animation is the moment the hammer is down. The two clown flags and the
    // picture in HUECO_PAYASO all hang on it, so the view through the hole agrees with the flags.
    const std::string put = "PAYASO_CUARTO_PAYASO_GPLAY_DEJA_MARTILLO";
    stopItem(flow, "PAYASO_CUARTO_PAYASO_GSTOP_DEJA_MARTILLO2", "PAYASO_CUARTO_PAYASO", "DejaMartillo2", put);
    addFlag(flow, "PAYASO_LIBRE", put);
    dropFlag(flow, "PAYASO_MARTILLO", put);
    stopItem(flow, "HUECO_PAYASO_GSTOP_MARTILLO", "HUECO_PAYASO", "Martillo", put);
    orient(flow, "ORIENTA_RIGHT", "PAYASO_CUARTO_PAYASO", "RIGHT", "PAYASO_CUARTO_PAYASO_GSTOP_DEJA_MARTILLO2", 10);
    walkToGuide(flow, "CAMINAR_MARTILLA", "mcPayaso", "mcGuiaMartilla", "LEFT", "ORIENTA_RIGHT");
    stopItem(flow, "PAYASO_CUARTO_PAYASO_GSTOP_RECIBE_GLOBOS", "PAYASO_CUARTO_PAYASO", "RecibeGlobos",
             "CAMINAR_MARTILLA", 10);
    // From here on the clown has the balloons. ENTREGO_GLOBOS is set at this step and not at the
    // click, so it is not held while he is still putting the hammer away.
    const std::string got = "PAYASO_CUARTO_PAYASO_GSTOP_RECIBE_GLOBOS";
    stopItem(flow, "PAYASO_CUARTO_PAYASO_GSTOP_GLOBOS", "PAYASO_CUARTO_PAYASO", "Globos", got);
    orient(flow, "ORIENTA_RIGHT_2", "", "RIGHT", got);
    addFlag(flow, "ENTREGO_GLOBOS", got);
    // The bursting is started in the clown's room and not in this flow. It waits for the last turn
    // to the right, so the handover is finished when it begins.
    Task* burst = flow->AddTask("FREE_FLOW_START_REVIENTA_GLOBOS", "FREE_FLOW", "START", "", "ORIENTA_RIGHT_2");
    burst->ItemName = "DELAY_CUARTO_PAYASO";
    burst->FriendToLunch = "DELAY_REVIENTA_GLOBOS";
}

// The gas mask clicked in the inventory: worn only when the booth's gas calls for it.
void declareMask(objItem* mask)
{
    Flow* flow = mask->AddFriend("INVENTORY");
    // START_INV is the entry for a click on a carried item, where flows in the scene begin at
    // START. Without USAR_MASCARA the click ends in a remark and sets no flag.
    decide(flow, "DECIDE_MENU", "START_INV", {{"HAVE@USAR_MASCARA", "DUMMY"}, {"ELSE", "MSJ_PANEL"}});
    dummy(flow, "DUMMY", "");
    // Two flags are set by the one click, and both hang on the same step, so neither is held
    // without the other.
    addFlag(flow, "USA_ANTI_GAS", "DUMMY");
    addFlag(flow, "LIBRO_GAS", "DUMMY");
    Task* remark = say(flow, "MSJ_PANEL", "Ahora la máscara antigás no me sirve.",
                       {"The gas mask is no use to me right now.", "Agora a máscara de gás não me serve.",
                        "Pour l'instant, le masque à gaz ne me sert à rien.", "Die Gasmaske nützt mir gerade nichts.",
                        "Adesso la maschera antigas non mi serve.", "Сейчас противогаз мне ни к чему."},
                       "");
    remark->ExtraTextWidth = 50;
    remark->DeltaY = -10;
}

// The balloon costume: the costume of the rabbit's room is what is carried.
void declareBalloonCostume(objItem* costume)
{
    Flow* flow = costume->AddFriend("MOUSE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "RIGHT";
    // Walking, crouching and taking are chained: the costume is gained and hidden after the
    // crouch, not at the click.
    Task* pose = stopItem(flow, "AGACHA_PERFIL", "CURRENT_CHARACTER", "AgachaPerfil", "CAMINAR", 10);
    pose->WaitMode = "NOWAIT";
    // The id gained, DISFRAZ, is not the id clicked, DISFRAZ_BALLON. The clicked one must
    // therefore be hidden by its own task below, or it would still lie in the room after being
    // taken.
    gain(flow, "DISFRAZ", "AGACHA_PERFIL");
    showItem(flow, "OCULTA_DISFRAZ_BALLON", "DISFRAZ_BALLON", false, "AGACHA_PERFIL");
    orient(flow, "CHAR_RIGHT", "", "RIGHT", "AGACHA_PERFIL");
}

// Sets up the whole room: first the preset and the named flows, then the items with their flows,
// then the exits, the clips hidden at the start and the drawing rule, and last the ghost's
// dialogue. Flows refer to items, tasks and other flows by string, so a misspelt id is not caught
// by the compiler.
void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_GALLINA");
    room.scene->MultiCharacter = true;
    declarePreset(room);
    declareHenFight(room);
    declareGhostCounter(room);

    objItem* hen = room.item("mcGallina", kHen, "La gallina",
                             {"The hen", "A galinha", "La poule", "Die Henne", "La gallina", "Курица"});
    hen->AlwaysWalkable = true;
    // The flow for a plain click is left without tasks here. What can be done to the hen comes
    // from the two items declared next, the spider glove and the shock gun.
    hen->AddFriend("MOUSE");
    declareWebThrow(hen);
    declareShockGun(hen);

    // Props that only flows animate: no pointer; all but the furniture let the protagonist through.
    struct Prop {
        const char* clip;
        const char* id;
        bool walkable;
    };
    // These four are moved by the flows for the web, the hand, the hole and the cupcake's
    // furniture. With their mouse events removed they take no clicks meant for the hen or the
    // cupcake.
    for (const Prop& prop : {Prop{"mcTelaranaGallina", "TELARANA_GALLINA", true},
                             Prop{"mcMuebleGallina", "MUEBLE_GALLINA", false}, Prop{"mcManoPared", "MANO_PARED", true},
                             Prop{"mcHuecoGallina", "HUECO_GALLINA", true}}) {
        objItem* item = room.item(prop.clip, prop.id);
        item->AlwaysWalkable = prop.walkable;
        item->RemoveMouseEvents();
    }
    // The cupcake that can be clicked is an item apart from the furniture that shows it. The fight
    // changes the furniture's picture, and the victory hides this item, so both have to be
    // considered when the cupcake changes.
    objItem* cupcake = room.item("mcAuxCupcake", "AUX_CUPCAKE");
    cupcake->ItemTable = "MUEBLE_GALLINA";
    declareCupcake(cupcake);
    room.item("mcJumpscare_Chica", "JUMPSCARE_CHICA")->RemoveMouseEvents();

    objItem* lollipop = room.item("mcChupetin", "CHUPETIN", "Un chupetín",
                                  {"A lollipop", "Um pirulito", "Une sucette", "Ein Lutscher", "Un lecca-lecca",
                                   "Леденец"});
    lollipop->AddFriend("MOUSE");
    // The returned flow is dropped because the lollipop has no further use: it is worn in the
    // fight and dragged everywhere else.
    declareDisguisePiece(lollipop, "DUMMY", "AGARRO_CHUPETIN");
    room.item("mcTelarana", "TELARANA", "Telaraña",
              {"Cobweb", "Teia de aranha", "Toile d'araignée", "Spinnennetz", "Ragnatela", "Паутина"})
        ->AddFriend("MOUSE");
    objItem* balloons = room.item("mcGlobos", "GLOBOS", "Globos",
                                  {"Balloons", "Balões", "Ballons", "Luftballons", "Palloncini",
                                   "Воздушные шарики"});
    balloons->AddFriend("MOUSE");
    // The balloons have three outcomes. In this room with the hen unbeaten and no peek they are
    // worn; in CUARTO_PAYASO with the clown unbeaten and unwatched they are given away; in any
    // other case they go to the pointer. The returned flow is the one the gift's tasks are added
    // to.
    declareBalloonGift(declareDisguisePiece(
        balloons, "DUMMY_AGARRAR_GLOBOS_GALLINA", "AGARRO_GLOBOS",
        {{"IN_SCENE@CUARTO_PAYASO;DONTHAVE@DERROTO_PAYASO;DONTHAVE@MIRANDO_HUECO_PAYASO",
          "DUMMY_AGARRAR_GLOBOS_PAYASO"}}));

    // The scanner's picture of the protagonist shows the disguise pieces he wears.
    objItem* scanner = room.item("mcScreenNino", "SCREEN_NINO");
    scanner->AlwaysWalkable = true;
    scanner->RemoveMouseEvents();
    // The flags here are the three that the scan requires. A new disguise piece needs a line here
    // for the picture and a place in the scan's condition.
    scanner->AddDisfraz("mcGraph.mcScreenPexoBrazoGlobos", "AGARRO_GLOBOS");
    scanner->AddDisfraz("mcGraph.mcScreenPexoCuerpoChupetin", "AGARRO_CHUPETIN");
    scanner->AddDisfraz("mcGraph.mcScreenPexoGorra", "AGARRO_GORRA");
    // The same face clip is registered under all three flags, so it is tied to each piece and not
    // to one of them.
    for (const char* flag : {"AGARRO_GLOBOS", "AGARRO_CHUPETIN", "AGARRO_GORRA"})
        scanner->AddDisfraz("mcGraph.mcScreenPexoCuerpoNormal.mcPexoCaraNormalScreen", flag);

    room.item("mcFantasmas", "FANTASMAS", "Un fantasma",
              {"A ghost", "Um fantasma", "Un fantôme", "Ein Geist", "Un fantasma", "Призрак"})
        ->RemoveMouseEvents();
    room.item("mcRobotGallina", "ROBOT_GALLINA")->RemoveMouseEvents();

    pickUp(room.item("mcTermita", "TERMITA"),
           {"BACK", Pose::Crouch, "Una termita",
            {"A termite", "Um cupim", "Un termite", "Eine Termite", "Una termite", "Термит"}});
    objItem* mask = room.item("mcMascara", "MASCARA");
    pickUp(mask, {"RIGHT", Pose::Crouch, "Una máscara antigás",
                  {"A gas mask", "Uma máscara de gás", "Un masque à gaz", "Eine Gasmaske", "Una maschera antigas",
                   "Противогаз"}});
    // The mask has two flows: the pick-up while it lies in the room and this one for clicks once
    // it is carried.
    declareMask(mask);
    objItem* glove = room.item("mcGuante", "GUANTE");
    pickUp(glove, {"LEFT", Pose::Crouch, "Un guante aislante",
                   {"An insulating glove", "Uma luva isolante", "Un gant isolant", "Ein Isolierhandschuh",
                    "Un guanto isolante", "Диэлектрическая перчатка"}});
    // The cable used on the carried glove: the purple man's room joins them.
    Flow* combo = glove->AddFriend("CABLE");
    // Both items are carried when they are joined, so the flow starts at START_INV. It holds no
    // result of its own and only starts the named flow of the other room.
    dummy(combo, "DUMMY", "START_INV");
    delayInto(combo, "DELAY_COMBO_CABLE_GUANTE", "DELAY_CUARTO_HOMBRE_MORADO",
              "DELAY_CUARTO_HOMBRE_MORADO_COMBO_CABLE_GUANTE", "DUMMY");
    pickUp(room.item("mcIman", "IMAN"),
           {"BACK", Pose::Crouch, "Un imán",
            {"A magnet", "Um ímã", "Un aimant", "Ein Magnet", "Una calamita", "Магнит"}});
    declareBalloonCostume(room.item("mcDisfrazBallon", "DISFRAZ_BALLON"));
    channelButton(room);
    const Translations petrol = {"Gasoline", "Gasolina", "De l'essence", "Benzin", "Benzina", "Бензин"};
    pickUp(room.item("mcGasolina", "GASOLINA", "Gasolina", petrol), {"RIGHT", Pose::Crouch, "Gasolina", petrol});
    // This arrow belongs to the peek. It is hidden when the room is built and hidden again by its
    // own click.
    declarePeekExit(room.item("mcFlechaArriba2D", "FLECHA_ARRIBA2_D"));
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_PREVIO_GALLINA", "RIGHT", "mcFlechaIzquierda.mcTarget"});
    introExit(room, {"Abajo", "FRONT", "CUARTO_VENOM", "CUARTO_VENOM"});

    // Both exit arrows are among the hidden clips, so there is no way out by arrow until the
    // victory flow shows them. The web, the hand, the robot and the jumpscare also wait here for
    // the flows that show them.
    hideAtBuild(room, {"mcTelaranaGallina", "mcManoPared", "mcFlechaArriba2D", "mcJumpscare_Chica",
                       "mcFlechaIzquierda", "mcGuiaFantasma", "mcGuiaAtaca", "mcGuiaGolpe", "mcGuiaGallina",
                       "mcGuiaInicio", "mcRobotGallina", "mcMaskGallina", "mcFlechaAbajo"});
    sortRule(room, "RULE_ACEITE_GALLINA",
             {"SCREEN_NINO", "JUMPSCARE_CHICA", "MASCARA", "ROBOT_GALLINA", "TELARANA_GALLINA",
              "FLECHA_IZQUIERDA_CUARTO_GALLINA", "MANO_PARED", "AUX_CUPCAKE", "MUEBLE_GALLINA", "HUECO_GALLINA",
              "FLECHA_IZQUIERDA_CUARTO_GALLINA"});
    // The dialogue is registered under the name that the victory flow uses for its talk, so this
    // call is needed for the ghost to have lines.
    InitGallinaBlocks(engine);
}

// This object passes build to RoomFile under the room's id when the program starts. Everything
// here has internal linkage, so no other file can refer to it; put in a static library, the file
// could be left out by the linker and the room with it.
const RoomFile file("CUARTO_GALLINA", build);

}  // namespace
}  // namespace rooms
