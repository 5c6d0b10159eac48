// The cell, where the playable game begins. On the first entry Grimbal shows
// up on the television and explains the rules of his game; the camera zooms
// onto the screen, which shows Pexo's kidnapped pet, and at the end Pexo gets
// the map and the exit and the channel button appear. Four things lie here to
// pick up; the glove is loaded with the spider's web, and the cap is put on by
// clicking it in the inventory in the hen's room.
#include "rooms/item_names.h"
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

// The villain's rules (started by the caption scene; once per game).
void declareIntro(const Room& room)
{
    // Tasks are chained by the parent id given to each: one whose parent is GRIMBAL_GSTOP_GALLINA
    // follows that task wherever its line stands. The root DUMMY is not added below because the
    // flow from room.intro() already holds it. When a task is removed, its children must be given
    // another parent, or they lose their place in the chain.
    Flow* intro = room.intro();
    sceneChange(intro, "A_CUARTO_INICIO", "CUARTO_INICIO", "DUMMY");
    // The frightened face is locked here for the whole scene, and LIBERA_EXPRESION near the end of
    // this flow is its counterpart. If the lock is dropped or moved, the release has to go with
    // it.
    Task* scared = intro->AddTask("EXPRESION_ASUSTADO", "EXPRESSION", "LOCK", "Asustado", "DUMMY");
    scared->CharacterName = "CURRENT_CHARACTER";
    intro->AddTask("ORIENTA_LEFT", "ORIENTATION", "", "LEFT", "DUMMY");
    inventoryBar(intro, "MUESTRA_INVENTARIO", true, "DUMMY");

    // A joint with a delay of 6 after the scene change. The stop of the cell's sound and Grimbal's
    // appearance both hang on it, so neither begins while the room is still coming up.
    dummy(intro, "DUMMY_2", "A_CUARTO_INICIO", 6);
    intro->AddTask("STOP_FONDO_CELDA", "SOUND", "STOP", "", "DUMMY_2")->SoundName = "fondo_celda";
    playItem(intro, "GRIMBAL_GPLAY_APARECE", "GRIMBAL", "Aparece", "DUMMY_2");
    stopItem(intro, "GRIMBAL_GSTOP_GRIMBAL", "GRIMBAL", "Grimbal", "GRIMBAL_GPLAY_APARECE");
    // The greeting hangs on this task and not on the animation, so Grimbal's first words wait for
    // the change of music, its FinishDelay of 8 and the 5 passed to talk.
    Task* music = intro->AddTask("START_GRIMBAL_MUSIC", "SCENE", "CHANGE_SOUND", "", "GRIMBAL_GPLAY_APARECE");
    music->SoundName = "grimbal_music";
    music->StartNow = true;
    music->StoreAmbientalSound = true;
    music->FinishDelay = 8;
    // The task id doubles as the name of the first block to speak. From there the blocks lead to
    // one another, so this one task covers ten lines, from SALUDO_GRIMBAL_1 to
    // SALUDO_GRIMBAL_1_8C, whose EndsDialog closes the talk and lets the zoom begin.
    talk(intro, "SALUDO_GRIMBAL_1", "START_GRIMBAL_MUSIC", 5)->CanSkip = true;

    // Look at the television: the camera zooms onto the pet.
    stopItem(intro, "GRIMBAL_GSTOP_GALLINA", "GRIMBAL", "Gallina", "SALUDO_GRIMBAL_1", 10);
    // The bar is out of the way while the camera is close; MUESTRA_INVENTARIO_2 brings it back
    // once the zoom has been reset.
    inventoryBar(intro, "OCULTA_INVENTARIO", false, "GRIMBAL_GSTOP_GALLINA");
    // The mark mcZoom and the 30 frames are repeated in ZOOM_TWEEN_RESET, so that the camera goes
    // back at the speed it came. Change both together.
    Task* zoom = intro->AddTask("ZOOM_TWEEN", "ZOOM", "TWEEN", "", "GRIMBAL_GSTOP_GALLINA");
    zoom->MovieName = "mcZoom";
    zoom->ZoomFrames = 30;
    showMovie(intro, "MUESTRA_GALLINA_SCREEN", "mcGallinaScreen", true, "ZOOM_TWEEN");
    // Showing the screen and bringing it forward share one parent, but the hiding waits for this
    // task. Its FinishDelay is therefore what sets how long the pet is seen; without it the screen
    // would vanish at once.
    Task* forward = intro->AddTask("MC_GALLINA_SCREEN_BRING_FORWARD", "MOVIE", "BRING_FORWARD", "", "ZOOM_TWEEN");
    forward->MovieName = "mcGallinaScreen";
    forward->FinishDelay = 30;  // the pet in danger, 30 frames
    showMovie(intro, "OCULTA_GALLINA_SCREEN", "mcGallinaScreen", false, "MC_GALLINA_SCREEN_BRING_FORWARD");
    // The way back starts from the hiding of the screen, so the close-up is gone before the camera
    // moves.
    Task* back = intro->AddTask("ZOOM_TWEEN_RESET", "ZOOM", "TWEEN_RESET", "", "OCULTA_GALLINA_SCREEN");
    back->MovieName = "mcZoom";
    back->ZoomFrames = 30;
    // GRIMBAL was left on the label Gallina before the zoom. He has to be on his own label again
    // before the second talk, which hangs on this task.
    stopItem(intro, "GRIMBAL_GSTOP_GRIMBAL_2", "GRIMBAL", "Grimbal", "ZOOM_TWEEN_RESET");

    // The rules, then the doll goes and the cell opens.
    inventoryBar(intro, "MUESTRA_INVENTARIO_2", true, "GRIMBAL_GSTOP_GRIMBAL_2");
    // The second talk starts at a block to which no other block leads, since the first talk ended
    // at 8C to make room for the zoom. It covers four lines, from 8D to SALUDO_GRIMBAL_1_10.
    talk(intro, "SALUDO_GRIMBAL_1_8D", "GRIMBAL_GSTOP_GRIMBAL_2", 5)->CanSkip = true;
    // The same animation as at his arrival now covers his going. Parents are found by id, so a
    // repeated action needs an id of its own, here with the suffix _2.
    playItem(intro, "GRIMBAL_GPLAY_APARECE_2", "GRIMBAL", "Aparece", "SALUDO_GRIMBAL_1_8D");
    stopItem(intro, "GRIMBAL_GSTOP_NORMAL", "GRIMBAL", "Normal", "GRIMBAL_GPLAY_APARECE_2", 7);
    // Both talks of this flow can be skipped, so the skip control is put away after the second one
    // and not between them.
    intro->AddTask("HIDESKIP", "FUNCTION", "HIDESKIP", "", "GRIMBAL_GSTOP_NORMAL");
    // The exit arrow and the change of music hang on this turn to the front, so control comes back
    // when Pexo has left the television.
    intro->AddTask("ORIENTA_FRONT", "ORIENTATION", "", "FRONT", "GRIMBAL_GSTOP_NORMAL");
    intro->AddTask("LIBERA_EXPRESION", "EXPRESSION", "RELEASE", "", "GRIMBAL_GSTOP_NORMAL")->CharacterName =
        "CURRENT_CHARACTER";
    intro->AddTask("EXPRESION_NORMAL", "EXPRESSION", "", "Normal", "GRIMBAL_GSTOP_NORMAL");
    // The arrow is hidden when the room is built and appears at this point, which keeps the player
    // in the cell until the rules have been told. The map and the channel button follow from it.
    showItem(intro, "MUESTRA_FLECHA_DERECHA_CUARTO_INICIO", "FLECHA_DERECHA_CUARTO_INICIO", true, "ORIENTA_FRONT");
    // Restores the sound that STOP_FONDO_CELDA ended, in place of Grimbal's music.
    intro->AddTask("CHANGE_MUSIC_FONDO_CELDA", "SCENE", "CHANGE_SOUND", "", "ORIENTA_FRONT")->SoundName = "fondo_celda";
    gain(intro, "MAPA", "MUESTRA_FLECHA_DERECHA_CUARTO_INICIO");
    showItem(intro, "MUESTRA_BOTON_PEXO_INICIO", "BOTON_PEXO_INICIO", true, "MUESTRA_FLECHA_DERECHA_CUARTO_INICIO");
}

// The spider's web used on the carried glove loads it; on the glove lying in
// the cell it does nothing (the flow has only its START_INV task).
void declareGloveLoading(objItem* glove)
{
    // A friend flow is keyed by the id of the item used on its owner, so this one belongs to the
    // glove and answers to TELARANA.
    Flow* load = glove->AddFriend("TELARANA");
    load->AddTask("DUMMY", "DUMMY", "", "", "START_INV");
    // The flag records the loaded state for conditions to test, while the rename below changes
    // what the player reads. The two say the same thing and must be kept in step.
    addFlag(load, "GUANTE_CARGADO", "DUMMY");
    rename(load, "CAMBIA_INFO_GUANTE_ARANA", "GUANTE_ARANA", kSpiderGloveLoaded.es, kSpiderGloveLoaded.others,
           "DUMMY");
    // The web is used up in the same step, so one web loads the glove once.
    lose(load, "TELARANA", "DUMMY");
}

// The cap clicked in the inventory: put on in the hen's room while she is not
// beaten and Pexo is not looking through the hole; anywhere else it is only
// taken up on the pointer.
void declareCap(objItem* cap)
{
    // INVENTORY is the friend id for a click on the item while it is carried, so the flow starts
    // from START_INV and not from START.
    Flow* wear = cap->AddFriend("INVENTORY");
    Task* decide = wear->AddTask("DECIDE_MENU", "DECIDE", "", "", "START_INV");
    // The semicolons join tests that must all hold. In CUARTO_GALLINA with neither DERROTO_GALLINA
    // nor MIRANDO_HUECO the flow goes to DUMMY and the cap is put on; in the cell IN_SCENE fails,
    // so ELSE leads to DELIVER and the cap goes to the pointer.
    decide->AddCondition("DONTHAVE@DERROTO_GALLINA;IN_SCENE@CUARTO_GALLINA;DONTHAVE@MIRANDO_HUECO", "DUMMY");
    decide->AddCondition("ELSE", "DELIVER");
    // The empty parent means that nothing but the decision starts this task, and the same holds
    // for DELIVER. With START_INV as parent both would run on every click, whatever was decided.
    dummy(wear, "DUMMY", "");
    // Wearing the cap is this flag and nothing more: the flow has no task that takes GORRA out of
    // the inventory.
    addFlag(wear, "AGARRO_GORRA", "DUMMY");
    wear->AddTask("EXPRESION_NORMAL", "EXPRESSION", "", "Normal", "DUMMY");
    wear->AddTask("DELIVER", "DRAG", "", "", "");
}

// A line spoken by Grimbal. The shift of -40 comes together with a wider text, so a call without
// extraWidth leaves the position as line() set it. The result can be null, and callers that set
// further fields test it first.
Block* grimbal(Engine& engine, const char* name, const char* next, const char* text, const Translations& texts,
               double extraWidth = 0)
{
    Block* block = line(engine, name, "GRIMBAL", next, text, texts, "Asustado");
    if (block && extraWidth > 0) {
        block->ExtraTextWidth = extraWidth;
        block->DeltaX = -40;
    }
    return block;
}

// A line spoken by Pexo. Unlike grimbal() it requires a width and does not shift the block
// sideways.
Block* pexo(Engine& engine, const char* name, const char* next, const char* text, const Translations& texts,
            double extraWidth, const char* expression = "Asustado")
{
    Block* block = line(engine, name, "PLAYER", next, text, texts, expression);
    if (block) block->ExtraTextWidth = extraWidth;
    return block;
}

// Each block names its successor, so a renamed block must be changed in three places: its own
// name, the block before it, and the talk task if it opens a dialogue. The translations go by
// position: English, Portuguese, French, German, Italian, Russian; the Spanish text is passed
// separately.
void InitInicioBlocks(Engine& engine)
{
    grimbal(engine, "SALUDO_GRIMBAL_1", "SALUDO_GRIMBAL_1_2", "Hola, Pexo.",
            {"Hello, Pexo.", "Olá, Pexo.", "Bonjour, Pexo.", "Hallo, Pexo.", "Ciao, Pexo.", "Привет, Пексо."});
    // This line has the widest text of the scene, 250 extra, and is also moved by -10 vertically,
    // which the helper has no parameter for.
    if (Block* b = pexo(engine, "SALUDO_GRIMBAL_1_2", "SALUDO_GRIMBAL_1_3",
                        "¡Tú eres el muñeco malvado del juego que jugué en un video, el que obligaba a su víctima secuestrada a cruzar un laberinto de pruebas mortales!",
                        {"You are the evil doll from the game I played in a video, the one who forced his kidnapped victim through a maze of deadly tests!",
                         "Você é o boneco malvado do jogo que joguei num vídeo, aquele que obrigava a vítima sequestrada a atravessar um labirinto de provas mortais!",
                         "Tu es la poupée maléfique du jeu auquel j'ai joué en vidéo, celle qui forçait sa victime enlevée à traverser un labyrinthe d'épreuves mortelles !",
                         "Du bist die böse Puppe aus dem Spiel aus meinem Video, die ihr entführtes Opfer durch ein Labyrinth tödlicher Prüfungen zwang!",
                         "Tu sei il pupazzo malvagio del gioco che ho giocato in un video, quello che costringeva la vittima rapita ad attraversare un labirinto di prove mortali!",
                         "Ты та злая кукла из игры, которую я проходил на видео, та, что гоняла похищенную жертву по лабиринту смертельных испытаний!"},
                        250))
        b->DeltaY = -10;
    grimbal(engine, "SALUDO_GRIMBAL_1_3", "SALUDO_GRIMBAL_1_4", "Entonces ya sabes muy bien a qué clase de juego vas a jugar.",
            {"Then you know very well what kind of game you are about to play.",
             "Então você sabe muito bem que tipo de jogo vai jogar.",
             "Alors tu sais très bien à quel genre de jeu tu vas jouer.",
             "Dann weißt du genau, was für ein Spiel dich erwartet.",
             "Allora sai benissimo a che tipo di gioco stai per giocare.",
             "Тогда ты прекрасно знаешь, в какую игру тебе предстоит сыграть."});
    pexo(engine, "SALUDO_GRIMBAL_1_4", "SALUDO_GRIMBAL_1_5",
         "Debe ser un malentendido: tú castigas a la gente que se porta mal, y yo no lo he hecho.",
         {"It must be a misunderstanding: you punish people who behave badly, and I have not.",
          "Deve ser um mal-entendido: você castiga quem se comporta mal, e eu não fiz isso.",
          "Ce doit être un malentendu : tu punis les gens qui se conduisent mal, et ce n'est pas mon cas.",
          "Das muss ein Missverständnis sein: Du bestrafst Leute, die sich schlecht benehmen, und das habe ich nicht.",
          "Dev'essere un malinteso: tu punisci chi si comporta male, e io non l'ho fatto.",
          "Это какое-то недоразумение: ты наказываешь тех, кто плохо себя ведёт, а я ничего такого не делал."},
         200);
    grimbal(engine, "SALUDO_GRIMBAL_1_5", "SALUDO_GRIMBAL_1_6",
            "No solo elijo a gente mala; a veces quiero poner a prueba a alguien famoso.",
            {"I do not only choose bad people; sometimes I want to test someone famous.",
             "Não escolho só gente má; às vezes quero testar alguém famoso.",
             "Je ne choisis pas que des méchants ; parfois je veux mettre à l'épreuve quelqu'un de célèbre.",
             "Ich wähle nicht nur böse Menschen; manchmal will ich jemand Berühmten prüfen.",
             "Non scelgo solo persone cattive; a volte voglio mettere alla prova qualcuno di famoso.",
             "Я выбираю не только плохих людей; иногда я хочу испытать кого-то знаменитого."},
            150);
    // The sentence breaks off here and is taken up by the next block, which opens with the same
    // dots. A translation has to keep the break at this point in both blocks.
    grimbal(engine, "SALUDO_GRIMBAL_1_6", "SALUDO_GRIMBAL_1_7",
            "Te hiciste famoso jugando juegos de terror en tus videos, y los juegas bien, pero...",
            {"You became famous playing horror games in your videos, and you play them well, but...",
             "Você ficou famoso jogando jogos de terror nos seus vídeos, e joga bem, mas...",
             "Tu es devenu célèbre en jouant à des jeux d'horreur dans tes vidéos, et tu y joues bien, mais...",
             "Du bist mit Horrorspielen in deinen Videos berühmt geworden, und du spielst sie gut, aber...",
             "Sei diventato famoso giocando a giochi horror nei tuoi video, e li giochi bene, ma...",
             "Ты прославился, играя в хорроры в своих видео, и играешь хорошо, но..."},
            150);
    grimbal(engine, "SALUDO_GRIMBAL_1_7", "SALUDO_GRIMBAL_1_8",
            "...jugar a salvo en tu cuarto, donde perder no cuesta nada, no tiene gran mérito.",
            {"...playing safely in your room, where losing costs nothing, is no great merit.",
             "...jogar em segurança no seu quarto, onde perder não custa nada, não tem grande mérito.",
             "...jouer en sécurité dans ta chambre, où perdre ne coûte rien, n'a pas grand mérite.",
             "...sicher in deinem Zimmer zu spielen, wo Verlieren nichts kostet, ist keine große Leistung.",
             "...giocare al sicuro nella tua stanza, dove perdere non costa nulla, non è un gran merito.",
             "...играть в безопасности у себя в комнате, где проигрыш ничего не стоит, — небольшая заслуга."},
            200);
    grimbal(engine, "SALUDO_GRIMBAL_1_8", "SALUDO_GRIMBAL_1_8B",
            "Así que ahora serás parte de un juego donde te juegas la vida, y cada decisión equivocada puede matarte.",
            {"So now you will be part of a game where you play for your life, and every wrong decision can kill you.",
             "Então agora você fará parte de um jogo em que sua vida está em jogo, e cada decisão errada pode matá-lo.",
             "Alors maintenant tu feras partie d'un jeu où tu joues ta vie, et chaque mauvaise décision peut te tuer.",
             "Also wirst du jetzt Teil eines Spiels, in dem es um dein Leben geht, und jede falsche Entscheidung kann dich töten.",
             "Quindi ora farai parte di un gioco in cui ti giochi la vita, e ogni decisione sbagliata può ucciderti.",
             "Так что теперь ты станешь частью игры, где на кону твоя жизнь, и любое неверное решение может тебя убить."},
            150);
    // The one line of Pexo's that replaces the helper's default face.
    pexo(engine, "SALUDO_GRIMBAL_1_8B", "SALUDO_GRIMBAL_1_8C", "¡No voy a jugar! No puedes obligarme.",
         {"I will not play! You cannot force me.", "Eu não vou jogar! Você não pode me obrigar.",
          "Je ne jouerai pas ! Tu ne peux pas m'y forcer.", "Ich spiele nicht! Du kannst mich nicht zwingen.",
          "Non giocherò! Non puoi costringermi.", "Я не буду играть! Ты не можешь меня заставить."},
         200, "Amargo");
    // Built with line() directly, because grimbal() fixes the expression to Asustado. The empty
    // successor and EndsDialog finish the first talk here, and the flow then moves the camera to
    // the television he points at.
    if (Block* b = line(engine, "SALUDO_GRIMBAL_1_8C", "GRIMBAL", "", "Claro que puedo. Mira la televisión.",
                        {"Of course I can. Look at the television.", "Claro que posso. Olhe para a televisão.",
                         "Bien sûr que si. Regarde la télévision.", "Und ob ich das kann. Sieh auf den Fernseher.",
                         "Certo che posso. Guarda la televisione.", "Ещё как могу. Посмотри на телевизор."},
                        "Asombrado"))
        b->EndsDialog = true;
    // First block of the second talk, found by the id of the task SALUDO_GRIMBAL_1_8D.
    pexo(engine, "SALUDO_GRIMBAL_1_8D", "SALUDO_GRIMBAL_1_8E", "¡Mi mascota! ¡Suéltala!",
         {"My pet! Let it go!", "Meu bichinho! Solte-o!", "Mon animal ! Relâche-le !", "Mein Haustier! Lass es frei!",
          "Il mio animaletto! Lascialo andare!", "Мой питомец! Отпусти его!"},
         200);
    grimbal(engine, "SALUDO_GRIMBAL_1_8E", "SALUDO_GRIMBAL_1_9", "Tu mascota te espera al final del juego.",
            {"Your pet is waiting for you at the end of the game.", "Seu bichinho espera por você no fim do jogo.",
             "Ton animal t'attend à la fin du jeu.", "Dein Haustier wartet am Ende des Spiels auf dich.",
             "Il tuo animaletto ti aspetta alla fine del gioco.", "Твой питомец ждёт тебя в конце игры."});
    grimbal(engine, "SALUDO_GRIMBAL_1_9", "SALUDO_GRIMBAL_1_10",
            "Las reglas: estás encerrado en un laberinto lleno de villanos y pruebas de tus videojuegos favoritos. Encuentra la salida para recuperar tu libertad y rescatar a tu mascota.",
            {"The rules: you are locked in a maze full of villains and tests from your favourite video games. Find the way out to win back your freedom and rescue your pet.",
             "As regras: você está preso num labirinto cheio de vilões e provas dos seus videogames favoritos. Encontre a saída para recuperar a liberdade e resgatar seu bichinho.",
             "Les règles : tu es enfermé dans un labyrinthe plein de méchants et d'épreuves de tes jeux vidéo préférés. Trouve la sortie pour retrouver ta liberté et sauver ton animal.",
             "Die Regeln: Du bist in einem Labyrinth voller Schurken und Prüfungen aus deinen Lieblingsvideospielen gefangen. Finde den Ausgang, um frei zu sein und dein Haustier zu retten.",
             "Le regole: sei chiuso in un labirinto pieno di cattivi e prove dei tuoi videogiochi preferiti. Trova l'uscita per riavere la libertà e salvare il tuo animaletto.",
             "Правила: ты заперт в лабиринте, полном злодеев и испытаний из твоих любимых видеоигр. Найди выход, чтобы вернуть свободу и спасти питомца."},
            150);
    // The width is set by hand and not through the helper's parameter, so the text grows by 30
    // without the shift of -40. EndsDialog lets the intro go on to open the cell.
    if (Block* b = grimbal(engine, "SALUDO_GRIMBAL_1_10", "", "Ganar o perder: tú decides.",
                           {"Win or lose: your choice.", "Ganhar ou perder: você decide.",
                            "Gagner ou perdre : à toi de choisir.", "Gewinnen oder verlieren: deine Wahl.",
                            "Vincere o perdere: scegli tu.", "Победить или проиграть — решать тебе."})) {
        b->ExtraTextWidth = 30;
        b->FontSize = 16;
        b->EndsDialog = true;
    }
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_INICIO");  // a game begun here: no opening, nothing held
    // ... but a way out: the exit arrow and the channel button, hidden at
    // build until the opening shows them, would otherwise never appear.
    showItem(room.preset, "MUESTRA_FLECHA_DERECHA_CUARTO_INICIO", "FLECHA_DERECHA_CUARTO_INICIO", true, "DUMMY");
    // Both reveals repeat tasks of the intro. Anything else that is hidden at build and shown by
    // the intro needs the same double entry, one in each flow.
    showItem(room.preset, "MUESTRA_BOTON_PEXO_INICIO", "BOTON_PEXO_INICIO", true, "DUMMY");
    declareIntro(room);

    // Grimbal is moved by the flows alone and takes no clicks.
    room.item("mcGrimbal", "GRIMBAL")->RemoveMouseEvents();
    pickUp(room.item("mcPegamento", "PEGAMENTO"),
           {"LEFT", Pose::Crouch, "Pegamento", {"Glue", "Cola", "Colle", "Kleber", "Colla", "Клей"}});
    pickUp(room.itemWithoutName("mcBanca", "BANCA"),
           {"RIGHT", Pose::Reach, "Un banquito",
            {"A bench", "Um banquinho", "Un petit banc", "Eine kleine Bank", "Uno sgabello", "Скамеечка"}});
    // The pointer is kept because two calls work on the same item: pickUp gives it the plain name
    // and the pose, and declareGloveLoading adds the flow that later replaces that name.
    objItem* glove = room.item("mcGuanteArana", "GUANTE_ARANA");
    pickUp(glove, {"LEFT", Pose::Crouch, kSpiderGlove.es, kSpiderGlove.others});
    declareGloveLoading(glove);
    objItem* cap = room.item("mcGorra", "GORRA");
    pickUp(cap, {"RIGHT", Pose::Crouch, "Una gorra",
                 {"A cap", "Um boné", "Une casquette", "Eine Mütze", "Un cappellino", "Кепка"}});
    // Added to the picked-up cap itself, so the click is answered in whatever room it is carried
    // to; the decision inside tells the rooms apart.
    declareCap(cap);

    channelButton(room);
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_GANADOR", "RIGHT", "mcFlechaIzquierda.mcTarget", "CUARTO_GANADOR"});

    // The arrow and the button come back through the intro or the preset, and mcGallinaScreen is
    // visible just between the two zooms. mcZoom is a mark for the camera and not a picture to
    // show.
    hideAtBuild(room, {"mcFlechaDerecha", "mcGuiaStart", "mcGallinaScreen", "mcZoom", "mcBotonPexoInicio"});
    sortRule(room, "RULE_FLECHA_DERECHA_CUARTO_INICIO", {"FLECHA_DERECHA_CUARTO_INICIO", "GRIMBAL"});
    InitInicioBlocks(engine);
}

// Everything above has internal linkage, so this object is the one link from the room to the rest
// of the program. It hands over build under the room's name; without it nothing could call build.
const RoomFile file("CUARTO_INICIO", build);

}  // namespace
}  // namespace rooms
