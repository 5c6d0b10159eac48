// The contest winner's room: Odrel, who lost his parrot; the parrot brought
// back makes him a companion carried in the inventory. Two pick-ups (the
// scissors' remote control, a speaker), a peek hole into the hen's room, and
// the remote control's own flow, which plays out in the spider's room.
#include "rooms/item_names.h"
#include "rooms/room_patterns.h"

namespace rooms {
namespace {


// The winner's first conversation (it raises PIDIO_LORO at its end) and the
// delivery of the parrot.
void InitGanadorBlocks(Engine& engine)
{
    // The talk is a linked list held together by ids: each call gives its own id, the speaker, the
    // id of the block that follows and the Spanish text. The translations come in a fixed order:
    // English, Portuguese, French, German, Italian, Russian. Renaming a block means changing the
    // call before it too, or the chain stops there.
    line(engine, "GANADOR_1", "PLAYER", "GANADOR_2", "¡Hola! ¿Qué tal?",
         {"Hi there! How are you?", "Olá! Tudo bem?", "Salut ! Comment ça va ?", "Hallo! Wie geht's?", "Ciao! Come va?",
          "Привет! Как дела?"});
    line(engine, "GANADOR_2", "GANADOR", "GANADOR_3", "¡Hola, Pexo!",
         {"Hello, Pexo!", "Olá, Pexo!", "Bonjour, Pexo !", "Hallo, Pexo!", "Ciao, Pexo!", "Привет, Пексо!"});
    line(engine, "GANADOR_3", "PLAYER", "GANADOR_4", "¿Y tú quién eres?",
         {"And who are you?", "E quem é você?", "Et toi, qui es-tu ?", "Und wer bist du?", "E tu chi sei?",
          "А ты кто?"});
    line(engine, "GANADOR_4", "GANADOR", "GANADOR_5",
         "Me llamo Odrel Vantigo Quisbel y vengo del otro lado del mar.",
         {"My name is Odrel Vantigo Quisbel, and I come from across the sea.",
          "Meu nome é Odrel Vantigo Quisbel e venho do outro lado do mar.",
          "Je m'appelle Odrel Vantigo Quisbel et je viens de l'autre côté de la mer.",
          "Ich heiße Odrel Vantigo Quisbel und komme von der anderen Seite des Meeres.",
          "Mi chiamo Odrel Vantigo Quisbel e vengo dall'altra parte del mare.",
          "Меня зовут Одрел Вантиго Квисбел, я приехал из-за моря."});
    line(engine, "GANADOR_5", "PLAYER", "GANADOR_6", "¡Mucho gusto! ¿Y cómo llegaste a esta aventura?",
         {"Nice to meet you! And how did you end up in this adventure?",
          "Muito prazer! E como você veio parar nesta aventura?",
          "Enchanté ! Et comment es-tu arrivé dans cette aventure ?",
          "Freut mich! Und wie bist du in dieses Abenteuer geraten?", "Piacere! E come sei finito in questa avventura?",
          "Очень приятно! А как ты попал в это приключение?"});
    line(engine, "GANADOR_6", "GANADOR", "GANADOR_7", "Gané el concurso de historietas del estudio que hizo este juego.",
         {"I won the comic contest of the studio that made this game.",
          "Ganhei o concurso de quadrinhos do estúdio que fez este jogo.",
          "J'ai gagné le concours de bandes dessinées du studio qui a fait ce jeu.",
          "Ich habe den Comicwettbewerb des Studios gewonnen, das dieses Spiel gemacht hat.",
          "Ho vinto il concorso di fumetti dello studio che ha creato questo gioco.",
          "Я победил в конкурсе комиксов студии, которая сделала эту игру."});
    line(engine, "GANADOR_7", "PLAYER", "GANADOR_8", "¡Felicidades! Tienes mucha creatividad y dibujas muy bien.",
         {"Congratulations! You are very creative and you draw really well.",
          "Parabéns! Você é muito criativo e desenha muito bem.",
          "Félicitations ! Tu es très créatif et tu dessines très bien.",
          "Glückwunsch! Du bist sehr kreativ und zeichnest richtig gut.", "Complimenti! Sei molto creativo e disegni benissimo.",
          "Поздравляю! Ты очень талантлив и отлично рисуешь."});
    // The protagonist speaks twice in a row here, GANADOR_7 and then GANADOR_8, so speakers do not
    // strictly alternate along the chain.
    line(engine, "GANADOR_8", "PLAYER", "GANADOR_9", "Pero te veo triste. ¿Qué te pasa?",
         {"But you look sad. What is wrong?", "Mas você parece triste. O que houve?",
          "Mais tu as l'air triste. Qu'est-ce qui ne va pas ?", "Aber du siehst traurig aus. Was ist los?",
          "Però ti vedo triste. Che cosa succede?", "Но ты выглядишь грустным. Что случилось?"});
    // This line and the next are the only ones in the room that ask for extra text width; both
    // hold long sentences.
    line(engine, "GANADOR_9", "GANADOR", "GANADOR_10",
         "Mi loro se fue volando hace un rato. Tengo miedo de que algún animatrónico le haya hecho daño.",
         {"My parrot flew away a while ago. I am afraid some animatronic has hurt him.",
          "Meu papagaio saiu voando faz um tempo. Tenho medo de que algum animatrônico o tenha machucado.",
          "Mon perroquet s'est envolé il y a un moment. J'ai peur qu'un animatronique lui ait fait du mal.",
          "Mein Papagei ist vor einer Weile davongeflogen. Ich fürchte, ein Animatronic hat ihm etwas angetan.",
          "Il mio pappagallo è volato via poco fa. Ho paura che qualche animatronico gli abbia fatto del male.",
          "Мой попугай недавно улетел. Боюсь, что какой-нибудь аниматроник его обидел."})
        ->ExtraTextWidth = 150;
    line(engine, "GANADOR_10", "PLAYER", "GANADOR_11",
         "Tranquilo: Grimbal programó a los animatrónicos para atacarme solo a mí, así que tu loro debe estar a salvo.",
         {"Don't worry: Grimbal programmed the animatronics to attack only me, so your parrot must be safe.",
          "Calma: o Grimbal programou os animatrônicos para atacar só a mim, então seu papagaio deve estar a salvo.",
          "Ne t'inquiète pas : Grimbal a programmé les animatroniques pour n'attaquer que moi, ton perroquet doit donc "
          "être sain et sauf.",
          "Keine Sorge: Grimbal hat die Animatronics so programmiert, dass sie nur mich angreifen, also ist dein Papagei "
          "in Sicherheit.",
          "Tranquillo: Grimbal ha programmato gli animatronici per attaccare solo me, quindi il tuo pappagallo dev'essere "
          "al sicuro.",
          "Не волнуйся: Гримбал запрограммировал аниматроников нападать только на меня, так что твой попугай наверняка "
          "цел."})
        ->ExtraTextWidth = 100;
    line(engine, "GANADOR_11", "GANADOR", "GANADOR_12", "Eso me hace sentir un poco mejor.",
         {"That makes me feel a little better.", "Isso me deixa um pouco melhor.", "Ça me rassure un peu.",
          "Da fühle ich mich gleich ein bisschen besser.", "Questo mi fa sentire un po' meglio.",
          "От этого мне немного легче."});
    line(engine, "GANADOR_12", "PLAYER", "GANADOR_13", "Te prometo que encontraré a tu loro y te lo traeré.",
         {"I promise I will find your parrot and bring him back to you.",
          "Prometo que vou encontrar seu papagaio e trazê-lo de volta.",
          "Je te promets de retrouver ton perroquet et de te le ramener.",
          "Ich verspreche dir, dass ich deinen Papagei finde und ihn dir zurückbringe.",
          "Ti prometto che troverò il tuo pappagallo e te lo riporterò.",
          "Обещаю, что найду твоего попугая и принесу его тебе."});
    // An empty next id closes the chain. The block is kept in a pointer because the flag and the
    // end of the dialog have to be set on this last line alone.
    if (Block* last = line(engine, "GANADOR_13", "GANADOR", "", "¡Gracias, Pexo! Te esperaré aquí.",
                           {"Thank you, Pexo! I will wait for you here.", "Obrigado, Pexo! Vou esperar você aqui.",
                            "Merci, Pexo ! Je t'attendrai ici.", "Danke, Pexo! Ich warte hier auf dich.",
                            "Grazie, Pexo! Ti aspetterò qui.", "Спасибо, Пексо! Я буду ждать тебя здесь."})) {
        // The name must match the flag given to both flagTalk calls in declareWinner. Once it is
        // raised, a click gives the reminder instead of GANADOR_1, and the parrot is accepted
        // instead of refused.
        last->Action = "PIDIO_LORO";
        last->EndsDialog = true;
    }

    line(engine, "ENTREGA_LORO_1", "PLAYER", "ENTREGA_LORO_2", "¡Encontré a tu loro, sano y salvo!",
         {"I found your parrot, safe and sound!", "Encontrei seu papagaio, são e salvo!",
          "J'ai retrouvé ton perroquet, sain et sauf !", "Ich habe deinen Papagei gefunden, gesund und munter!",
          "Ho trovato il tuo pappagallo, sano e salvo!", "Я нашёл твоего попугая, целым и невредимым!"},
         "Alegre");
    // The hand-over starts with the winner's reply, not with the protagonist's opening line.
    // TaskAtStart names the task with the empty parent in the winner's LORO flow, so the two
    // strings must stay equal; otherwise he would neither cheer up nor take the parrot.
    if (Block* joy = line(engine, "ENTREGA_LORO_2", "GANADOR", "ENTREGA_LORO_3", "¡Pico! ¡Gracias, muchas gracias!",
                          {"Pico! Thank you, thank you so much!", "Pico! Obrigado, muito obrigado!",
                           "Pico ! Merci, merci beaucoup !", "Pico! Danke, vielen Dank!", "Pico! Grazie, grazie mille!",
                           "Пико! Спасибо, огромное спасибо!"},
                          "Alegre"))
        joy->TaskAtStart = "DUMMY_ENTREGA_LORO";
    line(engine, "ENTREGA_LORO_3", "PLAYER", "ENTREGA_LORO_4",
         "No hay de qué. ¿Vienes conmigo? Me vendría bien tu ayuda.",
         {"Don't mention it. Will you come with me? I could use your help.",
          "Não há de quê. Vem comigo? Sua ajuda viria bem.", "De rien. Tu viens avec moi ? Ton aide me serait utile.",
          "Keine Ursache. Kommst du mit? Ich könnte deine Hilfe gebrauchen.",
          "Di niente. Vieni con me? Il tuo aiuto mi farebbe comodo.", "Не за что. Пойдёшь со мной? Мне пригодится твоя помощь."},
         "Alegre");
    // No Action is set here, unlike at the end of the first conversation. What follows the
    // delivery is done by the tasks that hang on ENTREGA_LORO_1 in declareWinner.
    if (Block* last = line(engine, "ENTREGA_LORO_4", "GANADOR", "", "¡Claro que sí, con mucho gusto!",
                           {"Of course, gladly!", "Claro que sim, com todo o prazer!", "Bien sûr, avec plaisir !",
                            "Aber klar, sehr gern!", "Certo, molto volentieri!", "Конечно, с удовольствием!"},
                           "Alegre"))
        last->EndsDialog = true;
}

// A click on the winner: the first conversation, or, once the parrot is
// asked for, only a reminder. The parrot used on him: refused before he
// asked for it; after, the delivery talk, during which he takes the parrot,
// and at its end he joins the protagonist (the inventory's companion) and
// leaves the room.
void declareWinner(objItem* winner)
{
    // The boolean is the state PIDIO_LORO must have for the talk to run; in the other state the
    // remark is spoken. With false, a click while the flag is down opens GANADOR_1, and a click
    // once it is up says COMENTA_LORO.
    flagTalk(winner, "MOUSE",
             {"PIDIO_LORO", false, "COMENTA_LORO", "Tenemos que encontrar el loro de Odrel.",
              {"We have to find Odrel's parrot.", "Temos que encontrar o papagaio do Odrel.",
               "Il faut retrouver le perroquet d'Odrel.", "Wir müssen Odrels Papagei finden.",
               "Dobbiamo trovare il pappagallo di Odrel.", "Нужно найти попугая Одрела."},
              "RIGHT", "GANADOR_1"});
    // Here the boolean is true, so the test is reversed: with the flag down the player hears
    // COMENTA_PORQUE, and with it up ENTREGA_LORO_1 begins. The friend's name, LORO, is the id of
    // the parrot item being used on him.
    Flow* flow = flagTalk(winner, "LORO",
                          {"PIDIO_LORO", true, "COMENTA_PORQUE", "¿Por qué haría eso?",
                           {"Why would I do that?", "Por que eu faria isso?", "Pourquoi ferais-je ça ?",
                            "Warum sollte ich das tun?", "Perché dovrei farlo?", "Зачем мне это делать?"},
                           "RIGHT", "ENTREGA_LORO_1"});
    // It has no parent, so nothing in this flow starts it; the dialog block ENTREGA_LORO_2 does.
    // It gives that block a single name to call for both the change of pose and the loss of the
    // parrot.
    dummy(flow, "DUMMY_ENTREGA_LORO", "");
    stopItem(flow, "GANADOR_GSTOP_FELIZ", "GANADOR", "Feliz", "DUMMY_ENTREGA_LORO");
    lose(flow, "LORO", "DUMMY_ENTREGA_LORO");
    // This and the hiding below hang on the talk itself, not on the dummy. Hung on the dummy, they
    // would take the winner out of the room while he still has lines to say.
    gain(flow, "GANADOR_INV", "ENTREGA_LORO_1");
    showItem(flow, "OCULTA_GANADOR", "GANADOR", false, "ENTREGA_LORO_1");
}

// The parrot's verbs, should it ever be clicked in the scene.
void declareParrotMenu(objItem* parrot)
{
    Flow* flow = parrot->AddFriend("MOUSE");
    // The menu is the only task tied to START. Hand, eye and mouth each name the remark to run,
    // and those remarks have an empty parent, so they wait for the player's choice instead of
    // playing on the click.
    Task* menu = flow->AddTask("MENU", "MENU_SCENE", "", "", "START");
    menu->HandTaskID = "AGARRAR";
    menu->EyeTaskID = "MIRAR";
    menu->MouthTaskID = "HABLAR";
    say(flow, "MIRAR", "Es un loro.",
        {"It is a parrot.", "É um papagaio.", "C'est un perroquet.", "Das ist ein Papagei.", "È un pappagallo.",
         "Это попугай."},
        "");
    say(flow, "HABLAR", "No hablo su idioma.",
        {"I don't speak its language.", "Não falo a língua dele.", "Je ne parle pas sa langue.",
         "Ich spreche seine Sprache nicht.", "Non parlo la sua lingua.", "Я не говорю на его языке."},
        "");
    say(flow, "AGARRAR", "Agarrarlo no es buena idea.",
        {"Grabbing it is not a good idea.", "Agarrá-lo não é uma boa ideia.", "L'attraper n'est pas une bonne idée.",
         "Ihn zu packen ist keine gute Idee.", "Afferrarlo non è una buona idea.", "Хватать его — плохая идея."},
        "");
}

// The hole in the wall: the view changes to the hen's room, where the
// protagonist stays hidden (he looks through the hole) and only the way
// back and the cupcake spot take clicks; the inventory stays usable.
void declarePeekHole(objItem* hole)
{
    Flow* flow = hole->AddFriend("MOUSE");
    // Everything else in this flow descends from the walk, so the view does not change until the
    // protagonist has been sent to the hole.
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "LEFT";
    // A common anchor after the walk: the scene change, the hiding of the character, the input
    // lock, the flag and the arrow all hang on it and so belong to the same moment. A new step
    // that goes with the change of view should hang here as well.
    dummy(flow, "DUMMY", "CAMINAR");
    sceneChange(flow, "A_CUARTO_GALLINA", "CUARTO_GALLINA", "DUMMY", "BACK");
    showItem(flow, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "DUMMY");
    // Walking and scene menus are blocked, and EnabledMenuItems lists the exceptions by id,
    // separated by semicolons. FLECHA_ARRIBA2_D must be both in this list and shown by the task
    // below; lacking either, the player would be left in the view without its way back.
    Task* block = flow->AddTask("MOUSE_DISABLED", "MOUSE_STATE", "DISABLED", "", "DUMMY");
    block->WalkBlocked = true;
    block->MenuSceneBlocked = true;
    block->InventoryBlocked = false;
    block->EnabledMenuItems = "FLECHA_ARRIBA2_D;AUX_CUPCAKE";
    // The flag records that the hen's room is being seen through the hole. It is raised together
    // with the change of view, and nothing in this room's own flows lowers it.
    addFlag(flow, "MIRANDO_HUECO", "DUMMY");
    stopItem(flow, "HUECO_GALLINA_GSTOP_OJO", "HUECO_GALLINA", "Ojo", "DUMMY");
    showItem(flow, "MUESTRA_FLECHA_ARRIBA2_D", "FLECHA_ARRIBA2_D", true, "DUMMY");
    // This waits for the scene change itself and not for DUMMY, so the map entry is dealt with
    // after the move to the hen's room.
    flow->AddTask("MUESTRA_MAPA_CUARTO_GALLINA", "MAP", "SHOW", "CUARTO_GALLINA", "A_CUARTO_GALLINA");
}

// The opposite of the MOUSE_DISABLED task in the peek hole: it lifts all three blocks, including
// the inventory one. The caller supplies the id because both endings of the spider's fight use it
// within one flow, where each needs a task of its own.
Task* mouseEnabled(Flow* flow, const std::string& id, const std::string& parent)
{
    Task* task = flow->AddTask(id, "MOUSE_STATE", "ENABLED", "", parent);
    task->WalkBlocked = false;
    task->MenuSceneBlocked = false;
    task->InventoryBlocked = false;
    return task;
}

// The spider's fight is won with the remote control: the scissors the
// protagonist glued to the wall cut the spider's thread. The victory needs
// the hole under the spider; without it the spider lands on the floor and
// pushes the protagonist into its web.
void declareScissorsVictory(Flow* flow)
{
    // The parent is empty because this branch is entered by id from DECIDE_PUSO_HUECO in
    // declareRemoteControl. The ids here must also differ from those of the defeat, since both
    // branches live in the same flow; hence pairs such as MOUSE_ENABLED_2 and MOUSE_ENABLED.
    stopItem(flow, "TIJERAS_ARANA_GSTOP_CORTA2", "TIJERAS_ARANA", "Corta2", "");
    // The remote is used up only in this branch. The defeat leaves it in the inventory, so it is
    // still there for another try after the restart.
    lose(flow, "CONTROL", "TIJERAS_ARANA_GSTOP_CORTA2");
    playItem(flow, "PITA_ARANA_GPLAY_CORTA_PITA", "PITA_ARANA", "CortaPita", "TIJERAS_ARANA_GSTOP_CORTA2");
    // The spider's fall hangs on the cutting of the thread, so it cannot start ahead of it. The
    // clip is first set to CaeHueco and then played from there by ARANA_GPLAY_CAE_HUECO.
    stopItem(flow, "ARANA_GSTOP_CAE_HUECO", "ARANA", "CaeHueco", "PITA_ARANA_GPLAY_CORTA_PITA", 15);
    playItem(flow, "TIJERAS_ARANA_GPLAY_REGRESA", "TIJERAS_ARANA", "Regresa", "PITA_ARANA_GPLAY_CORTA_PITA");
    playItem(flow, "ARANA_GPLAY_CAE_HUECO", "ARANA", "CaeHueco", "ARANA_GSTOP_CAE_HUECO");
    flow->AddTask("ORIENTA_LEFT_2", "ORIENTATION", "", "LEFT", "ARANA_GSTOP_CAE_HUECO");
    // The flag, the map mark, the mouse and the release of the protagonist all depend on the
    // played fall. Moving them earlier would count the spider as beaten, and give back control,
    // while it is still hanging. MATO_ARANA is also the first thing the remote's DECIDE looks at.
    addFlag(flow, "MATO_ARANA", "ARANA_GPLAY_CAE_HUECO");
    flow->AddTask("SHOW_X_CUARTO_ARANA", "MAP", "SHOW_X", "CUARTO_ARANA", "ARANA_GPLAY_CAE_HUECO");
    mouseEnabled(flow, "MOUSE_ENABLED_2", "ARANA_GPLAY_CAE_HUECO");
    flow->AddTask("LIBERA_PERSONAJE_2", "FREEZE", "END", "", "ARANA_GPLAY_CAE_HUECO");
    // The remark hangs on the release, not on the fall, so the protagonist is free again before he
    // speaks.
    say(flow, "COMENTA_ARANA", "¡La araña gigante ya no es un problema!",
        {"The giant spider is no longer a problem!", "A aranha gigante já não é um problema!",
         "L'araignée géante n'est plus un problème !", "Die Riesenspinne ist kein Problem mehr!",
         "Il ragno gigante non è più un problema!", "Гигантский паук больше не проблема!"},
        "LIBERA_PERSONAJE_2")
        ->Expresion = "Alegre";
}

// The other ending, also entered by id from DECIDE_PUSO_HUECO. It has two halves: the animations
// up to the game over, and then the tasks under REINICIA_JUEGO that put the room back for a new
// attempt.
void declareScissorsDefeat(Flow* flow)
{
    stopItem(flow, "TIJERAS_ARANA_GSTOP_CORTA2_2", "TIJERAS_ARANA", "Corta2", "");
    playItem(flow, "PITA_ARANA_GPLAY_CORTA_PITA2", "PITA_ARANA", "CortaPita", "TIJERAS_ARANA_GSTOP_CORTA2_2");
    // The fall starts from the same task as the thread's animation, so the two run side by side.
    // In the victory the spider waits for the thread instead.
    playItem(flow, "ARANA_GPLAY_CORTA_CAE_PISO", "ARANA", "CortaCaePiso", "TIJERAS_ARANA_GSTOP_CORTA2_2");
    playItem(flow, "TIJERAS_ARANA_GPLAY_REGRESA2", "TIJERAS_ARANA", "Regresa", "PITA_ARANA_GPLAY_CORTA_PITA2");
    stopItem(flow, "PEXO_CUARTO_ARANA_GSTOP_CONTROL_REMOTO_BAJA_BRAZO", "PEXO_CUARTO_ARANA", "ControlRemotoBajaBrazo",
             "ARANA_GPLAY_CORTA_CAE_PISO", 10);
    playItem(flow, "ARANA_GPLAY_EMPUJA_PISO", "ARANA", "EmpujaPiso", "PEXO_CUARTO_ARANA_GSTOP_CONTROL_REMOTO_BAJA_BRAZO");
    playItem(flow, "ARANA_GPLAY_EMPUJA_PISO2", "ARANA", "EmpujaPiso2", "ARANA_GPLAY_EMPUJA_PISO");
    // The figure is hidden after the first push, alongside the spider's second push and the web's
    // reaction. Whatever is hidden here has to be shown again after the restart, as
    // MUESTRA_PEXO_CUARTO_ARANA does.
    showItem(flow, "OCULTA_PEXO_CUARTO_ARANA", "PEXO_CUARTO_ARANA", false, "ARANA_GPLAY_EMPUJA_PISO");
    playItem(flow, "TELARANA_CUARTO_GPLAY_EMPUJA", "TELARANA_CUARTO", "Empuja", "ARANA_GPLAY_EMPUJA_PISO", true, 15);

    // The game over waits for the web's animation, the last link of the chain. The cleanup below
    // hangs on REINICIA_JUEGO and not on the animations, so the room is not reset in view of the
    // player before the restart.
    gameOver(flow, "TELARANA_CUARTO_GPLAY_EMPUJA", "Arana");
    // The spider's room as it was before the gun was taken. ITEM_ARANA is
    // only shown again: it is never carried, so there is nothing to drop.
    lose(flow, "TAZER_GUN", "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_ITEM_ARANA", "ITEM_ARANA", true, "REINICIA_JUEGO");
    // The countdown must not count as running after a restart. With this flag down, a click on the
    // remote falls through to ELSE and takes it up as an item; with it still up, the click would
    // fire the scissors again or give the remark about the empty wall.
    dropFlag(flow, "EN_TIMER_ARANA", "REINICIA_JUEGO");
    mouseEnabled(flow, "MOUSE_ENABLED", "REINICIA_JUEGO");
    flow->AddTask("LIBERA_PERSONAJE", "FREEZE", "END", "", "REINICIA_JUEGO");
    // The spider, the web and the thread were left in the poses of the defeat, so each goes back
    // to Normal. The spider is hidden besides, since it should not be in sight when the room
    // starts over.
    stopItem(flow, "ARANA_GSTOP_NORMAL", "ARANA", "Normal", "REINICIA_JUEGO");
    showItem(flow, "OCULTA_ARANA", "ARANA", false, "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_PEXO_CUARTO_ARANA", "PEXO_CUARTO_ARANA", true, "REINICIA_JUEGO");
    stopItem(flow, "TELARANA_CUARTO_GSTOP_NORMAL", "TELARANA_CUARTO", "Normal", "REINICIA_JUEGO");
    stopItem(flow, "PITA_ARANA_GSTOP_NORMAL", "PITA_ARANA", "Normal", "REINICIA_JUEGO");
    flow->AddTask("ORIENTA_LEFT", "ORIENTATION", "", "LEFT", "REINICIA_JUEGO");
}

// The remote control clicked in the inventory: outside the spider's
// countdown it is taken up like any carried item; during it, it fires the
// scissors and switches the countdown off.
void declareRemoteControl(objItem* remote)
{
    // The INVENTORY friend answers clicks on the carried remote, and its first task hangs on
    // START_INV, where the scene flows use START. Picking it up from the floor is declared apart,
    // through pickUp in build.
    Flow* flow = remote->AddFriend("INVENTORY");
    Task* decide = flow->AddTask("DECIDE_EN_TIMER_ARANA", "DECIDE", "", "", "START_INV");
    // Conditions are tried from the top and the first that holds decides. Before the countdown
    // none of the three flag tests holds, so ELSE leads to DELIVER; with EN_TIMER_ARANA and
    // PUSO_TIJERAS up, the scissors fire; with EN_TIMER_ARANA alone, the remark is spoken.
    decide->AddCondition("HAVE@MATO_ARANA", "DELIVER");
    // The remote works the scissors only once they are on the wall; without
    // them the press does nothing and the countdown runs on.
    decide->AddCondition("HAVE@EN_TIMER_ARANA;HAVE@PUSO_TIJERAS", "ADD_DESACTIVA_TIMER_ARANA");
    // This must stay below the test for both flags. It also holds when the scissors are on the
    // wall, so placed first it would catch every press during the countdown and the scissors would
    // never fire.
    decide->AddCondition("HAVE@EN_TIMER_ARANA", "COMENTA_SIN_TIJERAS");
    decide->AddCondition("ELSE", "DELIVER");
    // Without a parent it runs only when DECIDE names it, which two of the conditions do.
    flow->AddTask("DELIVER", "DRAG", "", "", "");
    say(flow, "COMENTA_SIN_TIJERAS", "¡El control no hace nada! No hay nada en la pared que pueda accionar.",
        {"The remote does nothing! There is nothing on the wall for it to work.",
         "O controle não faz nada! Não há nada na parede para ele acionar.",
         "La télécommande ne fait rien ! Il n'y a rien sur le mur qu'elle puisse actionner.",
         "Die Fernbedienung tut nichts! An der Wand ist nichts, was sie auslösen könnte.",
         "Il telecomando non fa niente! Sul muro non c'è nulla che possa azionare.",
         "Пульт ничего не делает! На стене нет ничего, чем он мог бы управлять."},
        "");

    // The task made here is known as ADD_ followed by the flag's name; the condition above and the
    // animation below both use that id. The flag comes first in the chain, so the countdown is
    // called off before the animations begin to take up time.
    addFlag(flow, "DESACTIVA_TIMER_ARANA", "");
    playItem(flow, "PEXO_CUARTO_ARANA_GPLAY_ACTIVA_TIJERAS", "PEXO_CUARTO_ARANA", "ActivaTijeras",
             "ADD_DESACTIVA_TIMER_ARANA");
    playItem(flow, "TIJERAS_ARANA_GPLAY_CORTA", "TIJERAS_ARANA", "Corta", "PEXO_CUARTO_ARANA_GPLAY_ACTIVA_TIJERAS", true,
             10);
    // Both endings share the opening, in which the protagonist presses the button and the scissors
    // make their first cut; only then is PUSO_HUECO tested. The two targets are the first tasks of
    // the functions called below, so their ids must match exactly.
    Task* hole = flow->AddTask("DECIDE_PUSO_HUECO", "DECIDE", "", "", "TIJERAS_ARANA_GPLAY_CORTA");
    hole->AddCondition("HAVE@PUSO_HUECO", "TIJERAS_ARANA_GSTOP_CORTA2");
    hole->AddCondition("ELSE", "TIJERAS_ARANA_GSTOP_CORTA2_2");
    declareScissorsVictory(flow);
    declareScissorsDefeat(flow);
}

// Declares the whole room: starting state, items, exits, drawing order and dialogs. Items, flows
// and dialog blocks refer to one another by id strings, which the compiler does not check, so a
// renamed id has to be followed through every function above.
void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_GANADOR");
    room.intro();

    // A game begun here: what the player would carry by now, and the
    // second ghost counted.
    for (const char* id : {"LORO", "LLAVE", "MUNECO_INV", "BATERIA", "CABLE", "GUANTE", "MASCARA", "FANTASMAS"})
        presetGain(room, id);
    // Raised along with the FANTASMAS item in the list above, so that the flag and the carried
    // counter agree when a game starts here.
    presetFlag(room, "GANO_FANTASMA2");
    delayInto(room.preset, "DELAY_GANA_FANTASMA", "DELAY_CUARTO_GALLINA", "DELAY_GANA_FANTASMA", "DUMMY");

    if (objItem* hole = room.item("mcHuecoGanador", "HUECO_GANADOR", "Un hueco",
                                  {"A hole", "Um buraco", "Un trou", "Ein Loch", "Un buco", "Дыра"})) {
        hole->AlwaysWalkable = true;
        declarePeekHole(hole);
    }

    if (objItem* winner = room.itemWithProperName("mcGanador", "GANADOR", kWinnerName.es)) {
        // The arms that hold the phone and the termite in corridor 4; here the plain ones show.
        winner->AddDisfraz("mcGraph.mcBrazoIzquierdoNormal", "DONTHAVE@ENTREGO_TELEFONO");
        // DONTHAVE@ and the bare flag name are exact opposites, so one arm of each pair applies at
        // any time. With ENTREGO_TELEFONO up and ENTREGO_TERMITA down, he has the left arm with
        // the phone and the plain right arm.
        winner->AddDisfraz("mcGraph.mcBrazoIzquierdoCelular", "ENTREGO_TELEFONO");
        winner->AddDisfraz("mcGraph.mcBrazoDerechoNormal", "DONTHAVE@ENTREGO_TERMITA");
        winner->AddDisfraz("mcGraph.mcBrazoDerechoTermita", "ENTREGO_TERMITA");
        declareWinner(winner);
    }

    if (objItem* parrot = room.item("mcLoro", "LORO", "Un loro",
                                    {"A parrot", "Um papagaio", "Un perroquet", "Ein Papagei", "Un pappagallo", "Попугай"}))
        declareParrotMenu(parrot);

    // A separate item from the GANADOR standing in the room: the delivery hides that one and gains
    // this one, so its id must match the gain in declareWinner. No tasks are added to its MOUSE
    // flow here.
    if (objItem* companion = room.item("mcGanadorInv", "GANADOR_INV", kWinnerName.es, kWinnerName.others))
        companion->AddFriend("MOUSE");

    // The same item gets two sets of behaviour: pickUp for when it lies in the room, and
    // declareRemoteControl for when it is carried.
    if (objItem* remote = room.item("mcControl", "CONTROL")) {
        pickUp(remote, {"RIGHT", Pose::Crouch, "Un control remoto de tijeras",
                        {"A remote control for scissors", "Um controle remoto de tesoura", "Une télécommande de ciseaux",
                         "Eine Fernbedienung für eine Schere", "Un telecomando per forbici",
                         "Пульт управления ножницами"}});
        declareRemoteControl(remote);
    }
    pickUp(room.item("mcParlante", "PARLANTE"),
           {"LEFT", Pose::Reach, kSpeaker.es, kSpeaker.others});

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_INICIO", "LEFT", "mcFlechaDerecha.mcTarget"});
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_BRANNIK", "RIGHT", "mcFlechaIzquierda.mcTarget", "CUARTO_BRANNIK"});
    introExit(room, {"Abajo", "FRONT", "CUARTO_HOMBRE_MORADO", "CUARTO_HOMBRE_MORADO"});

    hideAtBuild(room, {"mcGuiaStartPexo"});
    // The rule refers to items and exit arrows by id, so an object added to this room, or renamed,
    // has to be considered here too. LORO and GANADOR_INV are not part of it.
    sortRule(room, "RULE_FLECHA_ABAJO_CUARTO_GANADOR",
             {"FLECHA_ABAJO_CUARTO_GANADOR", "GANADOR", "FLECHA_DERECHA_CUARTO_GANADOR", "FLECHA_IZQUIERDA_CUARTO_GANADOR",
              "PARLANTE", "CONTROL", "HUECO_GANADOR"});
    // The flows above name only the opening blocks, GANADOR_1 and ENTREGA_LORO_1, and do so by id,
    // so the blocks themselves can be declared last.
    InitGanadorBlocks(engine);
}

// Being a namespace-scope object, it is constructed during static initialization and hands over
// build under the room's name. Everything here has internal linkage, so this is the only way the
// rest of the program gets to the room.
const RoomFile file("CUARTO_GANADOR", build);

}  // namespace
}  // namespace rooms
