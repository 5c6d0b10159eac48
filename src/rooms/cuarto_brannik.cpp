// The game creator's room: Brannik, whose plush was taken while he slept;
// the plush brought back earns the broken animatronic, and he leaves
// through the door for good. Two pick-ups (the scissors, the match box)
// and the two combinations that prepare them for later rooms.
#include "rooms/item_names.h"
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

// One name for Brannik everywhere: the speaker of his lines, the item registered in build(), and
// the target of the turn, stop and hide tasks. These are matched as strings, so they have to
// change together.
constexpr const char* kBrannik = "BRANNIK_CUARTO_BRANNIK";

// Registers two chains of dialogue blocks, BRANNIK_1 to BRANNIK_12 (the first talk) and PELUCHE_1
// to PELUCHE_9 (the plush returned). Each call gives the block's own id, its speaker, the id of
// the next block, the Spanish text, then the translations in the order English, Portuguese,
// French, German, Italian, Russian. A block names its successor before that one exists, so a
// renamed id has to be changed in the line before it too, and in declareBrannik for the first of a
// chain. Where a block gets extra fields, the returned pointer is tested first, since line() may
// give null.
void InitBrannikBlocks(Engine& engine)
{
    line(engine, "BRANNIK_1", "PLAYER", "BRANNIK_2", "¡No puede ser! ¡Es el mismísimo Brannik!",
         {"No way! It is Brannik himself!", "Não acredito! É o próprio Brannik!",
          "Pas possible ! C'est Brannik en personne !", "Das gibt's doch nicht! Das ist Brannik höchstpersönlich!",
          "Non ci credo! È proprio Brannik in persona!", "Не может быть! Это сам Бранник!"},
         "Alegre");
    line(engine, "BRANNIK_2", "PLAYER", "BRANNIK_3", "Es un honor conocerte. Me encanta tu saga de juegos, soy tu fan.",
         {"It is an honour to meet you. I love your game series, I am a fan.",
          "É uma honra te conhecer. Adoro sua série de jogos, sou seu fã.",
          "C'est un honneur de te rencontrer. J'adore ta série de jeux, je suis fan.",
          "Es ist mir eine Ehre. Ich liebe deine Spielereihe, ich bin ein Fan.",
          "È un onore conoscerti. Adoro la tua saga di giochi, sono un tuo fan.",
          "Для меня честь познакомиться с тобой. Обожаю твою серию игр, я твой фанат."},
         "Alegre");
    line(engine, "BRANNIK_3", kBrannik, "BRANNIK_4", "Gracias. ¿Tú no eres el creador de videos que juega en su canal?",
         {"Thank you. Aren't you the video creator who plays games on his channel?",
          "Obrigado. Você não é o criador de vídeos que joga no canal dele?",
          "Merci. Tu n'es pas le créateur de vidéos qui joue sur sa chaîne ?",
          "Danke. Bist du nicht der Videomacher, der auf seinem Kanal Spiele spielt?",
          "Grazie. Non sei il creatore di video che gioca sul suo canale?",
          "Спасибо. А ты не тот автор видео, который играет в игры на своём канале?"},
         "Alegre");
    line(engine, "BRANNIK_4", "PLAYER", "BRANNIK_5", "¡Sí! Mi canal se llama Zarquel, pero dime Pexo.",
         {"Yes! My channel is called Zarquel, but call me Pexo.", "Sim! Meu canal se chama Zarquel, mas pode me chamar de Pexo.",
          "Oui ! Ma chaîne s'appelle Zarquel, mais appelle-moi Pexo.", "Ja! Mein Kanal heißt Zarquel, aber nenn mich Pexo.",
          "Sì! Il mio canale si chiama Zarquel, ma chiamami Pexo.", "Да! Мой канал называется Zarquel, но зови меня Пексо."},
         "Alegre");
    line(engine, "BRANNIK_5", kBrannik, "BRANNIK_6", "Recuerdo un video animado muy gracioso sobre mis juegos en ese canal.",
         {"I remember a very funny animated video about my games on that channel.",
          "Lembro de um vídeo animado muito engraçado sobre os meus jogos nesse canal.",
          "Je me souviens d'une vidéo animée très drôle sur mes jeux sur cette chaîne.",
          "Ich erinnere mich an ein sehr lustiges Animationsvideo über meine Spiele auf diesem Kanal.",
          "Ricordo un video animato molto divertente sui miei giochi su quel canale.",
          "Помню на этом канале очень смешной мультфильм про мои игры."},
         "Alegre");
    line(engine, "BRANNIK_6", "PLAYER", "BRANNIK_7", "¡Gracias! Lo hice para mis fans.",
         {"Thanks! I made it for my fans.", "Obrigado! Eu fiz para os meus fãs.", "Merci ! Je l'ai fait pour mes fans.",
          "Danke! Ich habe es für meine Fans gemacht.", "Grazie! L'ho fatto per i miei fan.",
          "Спасибо! Я сделал его для своих фанатов."},
         "Alegre");
    // Pexo speaks twice in a row here. The expression is given per block, so going from "Alegre"
    // to "Triste" needs a block of its own.
    line(engine, "BRANNIK_7", "PLAYER", "BRANNIK_8", "Pero te noto triste y preocupado.",
         {"But you look sad and worried.", "Mas você parece triste e preocupado.", "Mais tu as l'air triste et inquiet.",
          "Aber du wirkst traurig und besorgt.", "Però ti vedo triste e preoccupato.",
          "Но ты выглядишь грустным и встревоженным."},
         "Triste");
    if (Block* ask = line(engine, "BRANNIK_8", kBrannik, "BRANNIK_9",
                          "Alguien se llevó mi peluche mientras dormía. Sin él no puedo dormir.",
                          {"Someone took my plush while I was asleep. I cannot sleep without it.",
                           "Alguém levou meu bichinho de pelúcia enquanto eu dormia. Sem ele não consigo dormir.",
                           "Quelqu'un a pris ma peluche pendant que je dormais. Sans elle, je ne peux pas dormir.",
                           "Jemand hat mein Kuscheltier genommen, während ich schlief. Ohne es kann ich nicht schlafen.",
                           "Qualcuno ha preso il mio peluche mentre dormivo. Senza di lui non riesco a dormire.",
                           "Кто-то забрал мою плюшевую игрушку, пока я спал. Без неё я не могу уснуть."},
                          "Asombrado")) {
        // This is the same name both flagTalk calls in declareBrannik test, so reaching this line
        // is what turns the room from "not asked yet" to "asked". From then on a click gives the
        // reminder and the plush is accepted. Changing the name in only one place would cut the
        // talk off from the plush.
        ask->Action = "PIDIO_PELUCHE";
        // The line that carries the flag is the one line of the two talks marked as not to be
        // skipped.
        ask->CanSkip = false;
    }
    line(engine, "BRANNIK_9", "PLAYER", "BRANNIK_10", "Seguro fue ese muñeco malvado.",
         {"It must have been that evil doll.", "Com certeza foi aquele boneco malvado.",
          "Ça doit être cette poupée maléfique.", "Das war bestimmt diese böse Puppe.",
          "Dev'essere stato quel pupazzo malvagio.", "Наверняка это та злая кукла."},
         "Amargo");
    // No expression is passed from here to the end of this chain, so these three lines take the
    // default of line().
    line(engine, "BRANNIK_10", "PLAYER", "BRANNIK_11", "Te prometo que recuperaré tu peluche.",
         {"I promise I will get your plush back.", "Prometo que vou recuperar seu bichinho de pelúcia.",
          "Je te promets de récupérer ta peluche.", "Ich verspreche dir, dass ich dein Kuscheltier zurückhole.",
          "Ti prometto che recupererò il tuo peluche.", "Обещаю, что верну твою игрушку."});
    line(engine, "BRANNIK_11", kBrannik, "BRANNIK_12", "Muchas gracias, Pexo.",
         {"Thank you very much, Pexo.", "Muito obrigado, Pexo.", "Merci beaucoup, Pexo.", "Vielen Dank, Pexo.",
          "Grazie mille, Pexo.", "Большое спасибо, Пексо."});
    // The end of the first chain: the next id is empty and EndsDialog is set. A line added after
    // this one needs its id here and has to take over EndsDialog.
    if (Block* last = line(engine, "BRANNIK_12", "PLAYER", "", "Volveré pronto.",
                           {"I will be back soon.", "Volto logo.", "Je reviens bientôt.", "Ich bin bald zurück.",
                            "Tornerò presto.", "Я скоро вернусь."}))
        last->EndsDialog = true;

    // The start of the second chain, named in the FRIEND flow of declareBrannik. The plush leaves
    // the inventory when this line ends, not when it begins, so Pexo still has it while he offers
    // it. The task named here is the lose() declared there without a parent.
    if (Block* give = line(engine, "PELUCHE_1", "PLAYER", "PELUCHE_2", "Creo que esto te pertenece.",
                           {"I believe this belongs to you.", "Acho que isto é seu.", "Je crois que ceci t'appartient.",
                            "Ich glaube, das gehört dir.", "Credo che questo sia tuo.", "Кажется, это твоё."},
                           "Alegre"))
        give->TaskAtEnd = "PIERDE_FRIEND";
    // Brannik turns to the left as this line starts. The task is found by its id, so the string
    // has to equal the one given to AddTask in declareBrannik.
    if (Block* cry = line(engine, "PELUCHE_2", kBrannik, "PELUCHE_3", "¡Mi osito Tobi!",
                          {"My teddy Tobi!", "Meu ursinho Tobi!", "Mon nounours Tobi !", "Mein Teddy Tobi!",
                           "Il mio orsetto Tobi!", "Мой мишка Тоби!"},
                          "Alegre"))
        cry->TaskAtStart = "ORIENTA_LEFT_BRANNIK";
    // Runs the stopItem task that puts Brannik's picture at "Contento" as he says his thanks; it
    // too is declared without a parent in declareBrannik.
    if (Block* thanks = line(engine, "PELUCHE_3", kBrannik, "PELUCHE_4",
                             "¡Gracias, Pexo! Te debo una. ¿Puedo ayudarte en algo?",
                             {"Thank you, Pexo! I owe you one. Can I help you with anything?",
                              "Obrigado, Pexo! Te devo uma. Posso te ajudar em alguma coisa?",
                              "Merci, Pexo ! Je te dois une fière chandelle. Je peux t'aider ?",
                              "Danke, Pexo! Ich schulde dir was. Kann ich dir irgendwie helfen?",
                              "Grazie, Pexo! Te ne devo una. Posso aiutarti in qualche modo?",
                              "Спасибо, Пексо! Я твой должник. Могу я чем-нибудь помочь?"},
                             "Alegre"))
        thanks->TaskAtStart = "BRANNIK_CUARTO_BRANNIK_GSTOP_CONTENTO";
    line(engine, "PELUCHE_4", "PLAYER", "PELUCHE_5", "Cualquier cosa que me sirva sería genial.",
         {"Anything useful would be great.", "Qualquer coisa útil seria ótima.", "N'importe quoi d'utile serait génial.",
          "Alles, was mir nützt, wäre super.", "Qualsiasi cosa utile sarebbe fantastica.",
          "Было бы здорово что-нибудь полезное."},
         "Alegre");
    line(engine, "PELUCHE_5", kBrannik, "PELUCHE_6", "Tengo un animatrónico con los circuitos dañados.",
         {"I have an animatronic whose circuits are broken.", "Tenho um animatrônico com os circuitos danificados.",
          "J'ai un animatronique aux circuits endommagés.", "Ich habe einen Animatronic mit kaputten Schaltkreisen.",
          "Ho un animatronico con i circuiti guasti.", "У меня есть аниматроник со сломанными схемами."},
         "Alegre");
    line(engine, "PELUCHE_6", "PLAYER", "PELUCHE_7", "¡Seguro que me servirá!",
         {"I am sure it will come in handy!", "Com certeza vai me servir!", "Il me sera sûrement utile !",
          "Der wird mir bestimmt nützen!", "Di sicuro mi servirà!", "Он мне точно пригодится!"},
         "Alegre");
    // The animatronic enters the inventory as this line starts, two lines before the talk ends.
    // The player therefore has it before Brannik begins to walk out.
    if (Block* leave = line(engine, "PELUCHE_7", kBrannik, "PELUCHE_8",
                            "Te lo dejo. Ahora tengo que irme a trabajar en mi próximo juego.",
                            {"It is yours. Now I must go and work on my next game.",
                             "Fica com você. Agora preciso ir trabalhar no meu próximo jogo.",
                             "Je te le laisse. Maintenant, je dois aller travailler sur mon prochain jeu.",
                             "Er gehört dir. Jetzt muss ich gehen und an meinem nächsten Spiel arbeiten.",
                             "Te lo lascio. Ora devo andare a lavorare al mio prossimo gioco.",
                             "Оставляю его тебе. А мне пора работать над следующей игрой."},
                            "Alegre"))
        leave->TaskAtStart = "GANA_MUNECO";
    line(engine, "PELUCHE_8", "PLAYER", "PELUCHE_9", "¡Será genial! Fue un placer conocerte.",
         {"It will be great! It was a pleasure to meet you.", "Vai ser incrível! Foi um prazer te conhecer.",
          "Ce sera génial ! Ce fut un plaisir de te rencontrer.", "Das wird großartig! Es war mir eine Freude.",
          "Sarà fantastico! È stato un piacere conoscerti.", "Будет здорово! Было приятно познакомиться."},
         "Alegre");
    // The end of the second chain. Once the talk is over, the tasks hanging on PELUCHE_1 in
    // declareBrannik follow, beginning with the door mask and the walk.
    if (Block* last = line(engine, "PELUCHE_9", kBrannik, "", "¡Adiós, Pexo!",
                           {"Goodbye, Pexo!", "Tchau, Pexo!", "Au revoir, Pexo !", "Tschüss, Pexo!", "Ciao, Pexo!",
                            "Пока, Пексо!"},
                           "Alegre", "Normal"))
        last->EndsDialog = true;
}

// A click on Brannik: the first conversation, or only a reminder once he
// has asked for his plush. The plush used on him: refused before he asked
// for it; after, the talk in which he takes it and gives the broken
// animatronic, then he walks out through the door (drawn only inside the
// door's mask) and is gone.
void declareBrannik(objItem* brannik)
{
    // The second field is the state of the flag that lets the talk run. Here it is false: without
    // PIDIO_PELUCHE the click opens BRANNIK_1, and with it Pexo only says the COMENTA_FRIEND
    // remark. The first talk therefore does not come again once its eighth line has set the flag.
    flagTalk(brannik, "MOUSE",
             {"PIDIO_PELUCHE", false, "COMENTA_FRIEND", "Primero tengo que devolverle su peluche.",
              {"First I have to give him back his plush.", "Primeiro tenho que devolver o bichinho de pelúcia dele.",
               "D'abord, je dois lui rendre sa peluche.", "Zuerst muss ich ihm sein Kuscheltier zurückgeben.",
               "Prima devo restituirgli il suo peluche.", "Сначала нужно вернуть ему игрушку."},
              "RIGHT", "BRANNIK_1"});
    // The same pattern with the test turned round: the talk from PELUCHE_1 needs PIDIO_PELUCHE,
    // and without it Pexo says COMENTA_HARIA and keeps the plush. The flow is kept because the
    // tasks the lines launch, and the walk out after the talk, have to be added to this same flow.
    Flow* flow = flagTalk(brannik, "FRIEND",
                          {"PIDIO_PELUCHE", true, "COMENTA_HARIA", "No tengo por qué darle esto.",
                           {"I have no reason to give him this.", "Não tenho por que dar isto a ele.",
                            "Je n'ai aucune raison de lui donner ça.", "Ich habe keinen Grund, ihm das zu geben.",
                            "Non ho motivo di dargli questo.", "У меня нет причин отдавать ему это."},
                           "RIGHT", "PELUCHE_1", 10});

    // Launched by the lines of the talk.
    lose(flow, "FRIEND", "");
    // An empty parent means that no other task starts this one; it waits for PELUCHE_2 to name it.
    Task* turn = flow->AddTask("ORIENTA_LEFT_BRANNIK", "ORIENTATION", "", "LEFT", "");
    // Both names are set to Brannik, so that he is the one who turns, not Pexo.
    turn->ItemName = kBrannik;
    turn->CharacterName = kBrannik;
    stopItem(flow, "BRANNIK_CUARTO_BRANNIK_GSTOP_CONTENTO", kBrannik, "Contento", "");
    // AddTask returns the new task, so the item to add can be set on it directly. The id is the
    // one PELUCHE_7 launches; the item itself is MUNECO_INV.
    flow->AddTask("GANA_MUNECO", "INVENTORY", "ITEM", "ADD", "")->ItemName = "MUNECO_INV";

    // The parent PELUCHE_1 is the talk itself, named after its first block, so this comes after
    // the last line is spoken. Mask and walk hang on the same parent: the mask has to be on while
    // he walks, or he would be drawn over the wall beside the door.
    Task* mask = flow->AddTask("ACTIVA_BRANNIK_MASK_PUERTA", "MASK", "START", "mcBrannik", "PELUCHE_1");
    mask->MovieName = "mcMaskPuerta";
    // The walk goes to the place of a guide clip, mcGuiaSaleBrannik, which build() hides: it
    // serves only as a mark.
    Task* out = flow->AddTask("CAMINAR_SALE_BRANNIK", "WALK", "MOVIE", "", "PELUCHE_1");
    out->MovieName = "mcGuiaSaleBrannik";
    // Names the clip that walks. Without it the task would not say that Brannik is meant and not
    // Pexo.
    out->CharacterMovieName = "mcBrannik";
    out->Position = "LEFT";
    // The mask ends only when the walk has finished, at the same point where Brannik is hidden.
    // Hanging it on PELUCHE_1 instead would lift it while he is still passing through the door.
    flow->AddTask("DESACTIVA_BRANNIK_MASK", "MASK", "END", "mcBrannik", "CAMINAR_SALE_BRANNIK");
    showItem(flow, "OCULTA_BRANNIK_CUARTO_BRANNIK", kBrannik, false, "CAMINAR_SALE_BRANNIK");
    // Pexo's remark waits for the walk too, so he speaks about Brannik only once he has left.
    // say() returns its task, which lets the expression and the position be set afterwards.
    Task* remark = say(flow, "COMENTA_TIPO", "¡Qué gran tipo es Brannik!",
                       {"What a great guy Brannik is!", "Que cara legal é o Brannik!", "Quel type génial, ce Brannik !",
                        "Was für ein toller Kerl dieser Brannik ist!", "Che bravo ragazzo è Brannik!",
                        "Какой же Бранник классный парень!"},
                       "CAMINAR_SALE_BRANNIK");
    remark->Expresion = "Alegre";
    remark->Position = "Front";
}

// The glue used on the carried scissors: they get their glued picture and
// name (both inventory copies follow), and the glue is used up.
void declareGlue(objItem* scissors)
{
    Flow* flow = scissors->AddFriend("PEGAMENTO");
    // START_INV is the root for a use inside the inventory, so there is no walk or pose first. The
    // dummy does nothing itself; it is the common parent from which the four results below start
    // together.
    dummy(flow, "DUMMY", "START_INV");
    // Only the picture changes; the item keeps the id TIJERAS. The spot on the wall in
    // CUARTO_ARANA accepts "TIJERAS", so the scissors work there with or without glue, and the
    // flag below tells the two cases apart.
    flow->AddTask("TIJERAS_CON_PEGAMENTO", "ITEM", "GRAPH", "ConPegamento", "DUMMY")->ItemName = "TIJERAS";
    lose(flow, "PEGAMENTO", "DUMMY");
    // CUARTO_ARANA tests this flag when the scissors are used on its wall: without it Pexo says
    // that he needs glue and the scissors stay with him.
    addFlag(flow, "PUSO_PEGAMENTO", "DUMMY");
    rename(flow, "CAMBIA_INFO_TIJERAS_ARANA", "TIJERAS", "Unas tijeras con pegamento",
           {"A pair of scissors with glue", "Uma tesoura com cola", "Des ciseaux avec de la colle",
            "Eine Schere mit Kleber", "Delle forbici con la colla", "Ножницы с клеем"},
           "DUMMY");
}

// The match struck on the carried box: the match burns, the box is used up.
void declareMatch(objItem* box)
{
    // The flow belongs to the box, with the match as the item used on it, yet it is the match that
    // stays and changes while the box goes.
    Flow* flow = box->AddFriend("FOSFORO");
    dummy(flow, "DUMMY", "START_INV");
    // As with the scissors, the id stays FOSFORO and only the picture becomes "Encendido".
    flow->AddTask("FOSFORO_ENCENDIDO", "ITEM", "GRAPH", "Encendido", "DUMMY")->ItemName = "FOSFORO";
    lose(flow, "CAJA_FOSFOROS", "DUMMY");
    rename(flow, "CAMBIA_INFO_FOSFORO", "FOSFORO", "Un fósforo encendido",
           {"A lit match", "Um fósforo aceso", "Une allumette allumée", "Ein brennendes Streichholz",
            "Un fiammifero acceso", "Горящая спичка"},
           "DUMMY");
    // Since the id does not tell a lit match from an unlit one, this flag records it.
    addFlag(flow, "PRENDIO_FOSFORO", "DUMMY");
}

// Sets up the room in one pass: the items with their flows first, then the exits, the hidden
// helper clips and the dialogue blocks. The flows refer to blocks, clips and items by name, which
// is why declareBrannik can name BRANNIK_1 and PELUCHE_1 before InitBrannikBlocks has registered
// them.
void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_BRANNIK");
    room.intro();
    presetGain(room, "FRIEND");  // a game begun here brings the plush

    // Each item is tested before its flows are declared. If one comes back null, only its own part
    // is left out; the other items, the exits and the dialogue are still built.
    if (objItem* brannik = room.item("mcBrannik", kBrannik, "Brannik Dremmet",
                                     {"Brannik Dremmet", "Brannik Dremmet", "Brannik Dremmet", "Brannik Dremmet",
                                      "Brannik Dremmet", "Бранник Дреммет"})) {
        declareBrannik(brannik);
    }
    if (objItem* scissors = room.item("mcTijeras", "TIJERAS")) {
        // The name and its translations come from the shared kRemoteScissors, which CUARTO_ARANA
        // also uses for the scissors on its wall, so both rooms show the same text. The glue later
        // replaces it through rename().
        pickUp(scissors, {"LEFT", Pose::Crouch, kRemoteScissors.es, kRemoteScissors.others});
        // The glue flow is declared on the same item object that is picked up here, though it runs
        // only after the scissors are in the inventory.
        declareGlue(scissors);
    }
    if (objItem* box = room.item("mcCajaFosforos", "CAJA_FOSFOROS")) {
        pickUp(box, {"RIGHT", Pose::Crouch, "Una caja de fósforos",
                     {"A box of matches", "Uma caixa de fósforos", "Une boîte d'allumettes",
                      "Eine Schachtel Streichhölzer", "Una scatola di fiammiferi", "Коробок спичек"}});
        // The match that this flow expects is not found in this room; it lies in CUARTO_ARANA. The
        // box can therefore be carried for a while before the two are combined.
        declareMatch(box);
    }

    channelButton(room);
    // The exits are mirrored: leaving by the left arrow brings Pexo to the right arrow of
    // CUARTO_GANADOR, still facing left, and leaving by the upper one brings him to the lower
    // arrow of CUARTO_PREVIO_GALLINA, still facing back. If an arrow is renamed in the other room,
    // the target string here has to follow.
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_GANADOR", "LEFT", "mcFlechaDerecha.mcTarget"});
    plainExit(room, {"Arriba", "BACK", "CUARTO_PREVIO_GALLINA", "BACK", "mcFlechaAbajo.mcTarget", "CUARTO_PREVIO_GALLINA"});

    // These clips are helpers, not scenery. The guide and the door mask are still used by name
    // when Brannik leaves, so they are hidden and not removed.
    hideAtBuild(room, {"mcGuiaSaleBrannik", "mcBlockWalk", "mcMaskPuerta"});
    InitBrannikBlocks(engine);
}

// Constructed at program start, before any engine is at hand, so it only hands over the room's
// name and build(), which gets its engine when it is called. The name is the same one that
// beginRoom gets. The unnamed namespace keeps this file and build() apart from those of the other
// rooms, which use the same two names.
const RoomFile file("CUARTO_BRANNIK", build);

}  // namespace
}  // namespace rooms
