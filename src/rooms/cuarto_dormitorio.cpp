// The bedroom prologue, the start scene of every new game: Pexo records a
// live video at his desk and answers his viewers' questions, chosen by the
// player from a menu, while the life-size doll behind him moves whenever he
// is not looking. After he has turned round once, the light fails, the doll
// leaps at the screen and the story goes on to the caption scene and the
// cell. The "D" item also holds the skip-intro flow and a table of texts that
// nothing shows.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

// This string does three jobs: it is the item ID that the flow's tasks play animations on, the
// speaker of the spoken lines, and an entry in the sorting rule. Changing it here changes all of
// those together, but the task IDs that begin with the same letters are separate literals.
constexpr const char* kDesk = "PEXO_ESCRITORIO";
// Clip name of the doll standing in the background, which playMovie addresses directly. The doll
// that leaps at the screen is another object, the item FREDDY_INTRO made from the clip
// mcFreddyIntro; the clip names differ by the final 1, so they are easy to mix up.
constexpr const char* kDoll = "mcFreddyIntro1";

// The prologue: two menu passes, the turn-round between them, the jumpscare.
void declareIntro(const Room& room)
{
    // Each task names the task it follows, so the chain is held together by strings and a misspelt
    // parent still compiles. An empty parent means nothing in the chain leads there: such a task
    // is reached through a condition of a DECIDE task or from a dialogue block.
    Flow* intro = room.intro();
    inventoryBar(intro, "OCULTA_INVENTARIO", false, "DUMMY");
    // The ID of a talk task is also the name of the block its conversation starts at. The task
    // covers the whole run of blocks from there to one marked by ending(): this one goes through
    // DIALOGO_PEXO_1, _1_2 and _1_3 to _1_4 before the next task gets its turn.
    talk(intro, "DIALOGO_PEXO_1", "DUMMY");
    // Hangs on DUMMY next to the first conversation instead of after it, so the skip is offered
    // without waiting for dialogue. No other task of this flow has it as parent, so the story
    // doesn't depend on it.
    intro->AddTask("SHOWSKIP", "FUNCTION", "SHOWSKIP", "", "DUMMY");
    // Sits between the viewers' question, which closes the first conversation, and Pexo's answer,
    // which the next task opens. This is why question and answer are two talk tasks and not one
    // run of blocks.
    playItem(intro, "PEXO_ESCRITORIO_GPLAY_MOVE_MOUSE", kDesk, "MoveMouse", "DIALOGO_PEXO_1", true, 5);
    talk(intro, "DIALOGO_PEXO_1_5", "PEXO_ESCRITORIO_GPLAY_MOVE_MOUSE", 5);
    // Comes straight after the line in which he says the doll cannot move. The clip is left as
    // Move leaves it until Regresa is played on it further down, so the third menu option speaks
    // of something the player has already seen.
    playMovie(intro, "GPLAY_FREDDY_INTRO1_MOVE", kDoll, "Move", "DIALOGO_PEXO_1_5", true, 4);
    talk(intro, "DIALOGO_PEXO_1_6", "GPLAY_FREDDY_INTRO1_MOVE");
    playItem(intro, "PEXO_ESCRITORIO_GPLAY_MOVE_MOUSE2", kDesk, "MoveMouse2", "DIALOGO_PEXO_1_6", true, 5);

    // First menu pass: it ends with option 3, whose line starts his surprise.
    talk(intro, "DECISION_PEXO_INTRO", "PEXO_ESCRITORIO_GPLAY_MOVE_MOUSE2");
    // No parent, because the block OPC_PEXO_3_2 names this task in its TaskAtStart. He looks
    // startled while that line is being spoken, not after it. The ID has to stay the same in both
    // places.
    stopItem(intro, "PEXO_ESCRITORIO_GSTOP_ASOMBRADO", kDesk, "Asombrado", "");
    // Reached when the first menu conversation ends. The flag isn't set yet at that point, so ELSE
    // leads to DUMMY_2 and the turn-round. With the flag held the answer is NADA, an ID no task of
    // this flow has, so the turn-round isn't played a second time.
    Task* once = intro->AddTask("DECIDE_VOLTEO_PEXO", "DECIDE", "", "", "DECISION_PEXO_INTRO");
    once->AddCondition("HAVE@VOLTEO_PEXO", "NADA");
    once->AddCondition("ELSE", "DUMMY_2");

    // He turns round; the doll is back in its place.
    dummy(intro, "DUMMY_2", "");
    // The flag separates the two menu passes. It is set as soon as this branch starts, well before
    // the menu comes back, because the menu chooses between options 3 and 4 by it and the second
    // DECIDE lets the jumpscare through by it.
    addFlag(intro, "VOLTEO_PEXO", "DUMMY_2");
    // The doll goes back first, and his turn hangs on this task, so it is in its old pose by the
    // time he looks. Swapping the two would let him catch it with its arms up and spoil the joke
    // of the line that follows.
    playMovie(intro, "GPLAY_FREDDY_INTRO1_REGRESA", kDoll, "Regresa", "DUMMY_2", true, 5);
    playItem(intro, "PEXO_ESCRITORIO_GPLAY_VOLTEA", kDesk, "Voltea", "GPLAY_FREDDY_INTRO1_REGRESA", true, 15);
    // Regresa here is an animation of the desk item, his turn back to the screen; the Regresa two
    // tasks earlier belongs to the doll's clip. The shared label doesn't link them.
    playItem(intro, "PEXO_ESCRITORIO_GPLAY_REGRESA", kDesk, "Regresa", "PEXO_ESCRITORIO_GPLAY_VOLTEA", true, 3);
    // Puts the desk item back to its Normal pose before he speaks again, which ends the startled
    // look and the turning animations that began with Asombrado.
    stopItem(intro, "PEXO_ESCRITORIO_GSTOP_NORMAL", kDesk, "Normal", "PEXO_ESCRITORIO_GPLAY_REGRESA");
    talk(intro, "OPC_PEXO_3_3", "PEXO_ESCRITORIO_GSTOP_NORMAL", 5);

    // The light fails and the doll moves in the dark.
    showItem(intro, "MUESTRA_OSCURIDAD_INTRO", "OSCURIDAD_INTRO", true, "OPC_PEXO_3_3", 20);
    // Played between showing and hiding the darkness, so the movement itself is covered. No
    // Regresa follows this time: when the light returns the doll stays as Move left it, and that
    // is what option 4 reports.
    playMovie(intro, "GPLAY_FREDDY_INTRO1_MOVE_2", kDoll, "Move", "MUESTRA_OSCURIDAD_INTRO", true, 20);
    showItem(intro, "OCULTA_OSCURIDAD_INTRO", "OSCURIDAD_INTRO", false, "GPLAY_FREDDY_INTRO1_MOVE_2");

    // Second menu pass: now option 4 ends it.
    talk(intro, "OPC_PEXO_3_4", "OCULTA_OSCURIDAD_INTRO");
    // OPC_PEXO_3_4 is a talk that runs on into the menu, so it finishes at the closing line of
    // option 4 and not when the lamp remark is over. By then the flag is held and the first
    // condition leads to the jumpscare; ELSE goes to NADA, where nothing happens.
    Task* twice = intro->AddTask("DECIDE_VOLTEO_PEXO_2", "DECIDE", "", "", "OPC_PEXO_3_4");
    twice->AddCondition("HAVE@VOLTEO_PEXO", "MUESTRA_OSCURIDAD_INTRO_2");
    twice->AddCondition("ELSE", "NADA");

    // The jumpscare: dark, light, dark, and the doll leaps at the screen.
    showItem(intro, "MUESTRA_OSCURIDAD_INTRO_2", "OSCURIDAD_INTRO", true, "", 30);
    showItem(intro, "OCULTA_OSCURIDAD_INTRO_2", "OSCURIDAD_INTRO", false, "MUESTRA_OSCURIDAD_INTRO_2", 40);
    showItem(intro, "MUESTRA_OSCURIDAD_INTRO_3", "OSCURIDAD_INTRO", true, "OCULTA_OSCURIDAD_INTRO_2", 25);
    // This task, the appearance of the doll and its leap all hang on MUESTRA_OSCURIDAD_INTRO_3, so
    // they run side by side: the dark lifts while the doll is already coming. Chaining them one
    // after another would show an empty room first.
    showItem(intro, "OCULTA_OSCURIDAD_INTRO_3", "OSCURIDAD_INTRO", false, "MUESTRA_OSCURIDAD_INTRO_3");
    // The item has been hidden since the room was built, so without this task the Agranda
    // animation would play unseen.
    showItem(intro, "MUESTRA_FREDDY_INTRO", "FREDDY_INTRO", true, "MUESTRA_OSCURIDAD_INTRO_3");
    playItem(intro, "FREDDY_INTRO_GPLAY_AGRANDA", "FREDDY_INTRO", "Agranda", "MUESTRA_OSCURIDAD_INTRO_3", true, 5);
    // The way out hangs on the leap, not on the lifting of the dark beside it, so the scene
    // doesn't change before the leap's task is done. Both target names are literals belonging to
    // the caption room and have to match the names used there.
    delayInto(intro, "DELAY_INTRO", "DELAY_CUARTO_LEYENDA", "DELAY_CUARTO_LEYENDA_INTRO", "FREDDY_INTRO_GPLAY_AGRANDA");
}

// The skip-intro flow: from anywhere in the prologue (or the cell's opening)
// to the open cell, with the map, its exit and its channel button.
void declareSkip(const Room& room)
{
    Flow* skip = room.delayFlow("DELAY_SKIP");
    // Of the flows declared in this room, this is the one that carries the mark; the others leave
    // the field alone.
    skip->IsSkipIntro = true;
    // The preset and the prologue both hide the bar and neither shows it again, so a player who
    // skips would reach the cell without an inventory if this step were missing.
    inventoryBar(skip, "MUESTRA_INVENTARIO", true, "DUMMY");
    // Hangs on DUMMY and so applies whichever branch is taken. It is paired with REACTIVA_SONIDO
    // further down, where the branches meet; a new branch that never got there would leave the
    // game silent.
    skip->AddTask("STOPALLSOUNDS", "FUNCTION", "STOPALLSOUNDS", "", "DUMMY");
    // The same flow serves two situations. Already in CUARTO_INICIO, the scene stays and its parts
    // are reset one by one; anywhere else, ELSE changes the scene. One run takes one of the two
    // branches.
    Task* where = skip->AddTask("DECIDE_CUARTO_INICIO", "DECIDE", "", "", "DUMMY");
    where->AddCondition("IN_SCENE@CUARTO_INICIO", "DUMMY_RESET_INICIO");
    where->AddCondition("ELSE", "DUMMY_RESET_DORMITORIO");

    // Pressed during the cell's opening: put the cell back in place.
    dummy(skip, "DUMMY_RESET_INICIO", "");
    // AddTask has no parameter for the character, so it is set on the task it returns. The tasks
    // under DUMMY_RESET_INICIO are siblings: they don't wait for one another, so none of them may
    // rely on another having finished.
    skip->AddTask("LIBERA_EXPRESION", "EXPRESSION", "RELEASE", "", "DUMMY_RESET_INICIO")->CharacterName =
        "CURRENT_CHARACTER";
    skip->AddTask("EXPRESION_NORMAL", "EXPRESSION", "", "Normal", "DUMMY_RESET_INICIO");
    skip->AddTask("ZOOM_RESET", "ZOOM", "RESET", "", "DUMMY_RESET_INICIO");
    // There is no scene change in this branch to clear the picture, so whatever the interrupted
    // opening may have put on screen or altered, such as this clip, the zoom or the music, has its
    // own task to undo it.
    showMovie(skip, "OCULTA_GALLINA_SCREEN", "mcGallinaScreen", false, "DUMMY_RESET_INICIO");
    skip->AddTask("CHANGE_MUSIC_FONDO_CELDA", "SCENE", "CHANGE_SOUND", "", "DUMMY_RESET_INICIO")->SoundName =
        "fondo_celda";
    // Besides setting the pose, this task stands for the whole branch at the meeting point below,
    // which names it as a finish parent. Renaming or removing it means changing that line too.
    stopItem(skip, "GRIMBAL_GSTOP_NORMAL", "GRIMBAL", "Normal", "DUMMY_RESET_INICIO");
    // Gives the same facing that the other branch gets from the FRONT argument of its scene
    // change, so the player looks the same way however the cell was reached.
    skip->AddTask("ORIENTA_FRONT", "ORIENTATION", "", "FRONT", "DUMMY_RESET_INICIO");

    // Pressed in the bedroom or the caption scene: to the cell.
    dummy(skip, "DUMMY_RESET_DORMITORIO", "");
    // The arrow and the button shown later belong to the cell. They hang, through REACTIVA_SONIDO,
    // on this task, so in this branch they come after the change of scene.
    sceneChange(skip, "A_CUARTO_INICIO", "CUARTO_INICIO", "DUMMY_RESET_DORMITORIO", "FRONT");
    // Does the same as EXPRESION_NORMAL but has its own ID, because it hangs on the other branch.
    skip->AddTask("EXPRESION_NORMAL_2", "EXPRESSION", "", "Normal", "DUMMY_RESET_DORMITORIO");

    // The meeting point of the two branches. It is created without a parent and then given two
    // finish parents, one from each branch. Since a run passes through just one of them, the task
    // relies on either being enough; keep one from each side when changing the branches.
    Task* sound = skip->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", "", "");
    sound->AddFinishParent("GRIMBAL_GSTOP_NORMAL");
    sound->AddFinishParent("A_CUARTO_INICIO");
    showItem(skip, "MUESTRA_FLECHA_DERECHA_CUARTO_INICIO", "FLECHA_DERECHA_CUARTO_INICIO", true, "REACTIVA_SONIDO");
    showItem(skip, "MUESTRA_BOTON_PEXO_INICIO", "BOTON_PEXO_INICIO", true, "REACTIVA_SONIDO");
    // The map, the arrow and the button hang on the meeting point rather than on a branch, so both
    // ways of skipping leave the player with the same things in the cell.
    gain(skip, "MAPA", "REACTIVA_SONIDO");
}

// Texts that no task of the game starts: the story's hints, kept with the room.
void declareUnshownTexts(const Room& room)
{
    // These tasks are given no parent, and no condition or block in this room names them, so
    // declaring them puts nothing on the screen.
    Flow* texts = room.delayFlow("DELAY_GAME_OVERS");
    // One row for each text. The fields are filled by position from the braces below, so their
    // order here is part of the table's format.
    struct Text {
        const char* id;
        const char* es;
        // Every row gives its translations in the same order: English, Portuguese, French, German,
        // Italian, Russian. They are told apart by position alone, so two swapped strings compile
        // and then appear under the wrong language.
        Translations others;
    };
    // An ID is not a unique key in this table: INTRO_1, TEXTO and VISOR_6 each stand in two rows
    // with different wording. Go through it row by row, as the loop at the end does, and don't
    // look a text up by its ID.
    const Text table[] = {
        {"INTRO_1", "Grimbal ha secuestrado a la mascota de Pexo para obligarlo a jugar su juego mortal en un laberinto de pruebas.",
         {"Grimbal has kidnapped Pexo's pet to force him to play his deadly game in a maze of tests.",
          "Grimbal sequestrou o bichinho de Pexo para obrigá-lo a jogar seu jogo mortal num labirinto de provas.",
          "Grimbal a enlevé l'animal de Pexo pour l'obliger à jouer à son jeu mortel dans un labyrinthe d'épreuves.",
          "Grimbal hat Pexos Haustier entführt, um ihn zu seinem tödlichen Spiel in einem Labyrinth voller Prüfungen zu zwingen.",
          "Grimbal ha rapito l'animaletto di Pexo per costringerlo a giocare il suo gioco mortale in un labirinto di prove.",
          "Гримбал похитил питомца Пексо, чтобы заставить его сыграть в смертельную игру в лабиринте испытаний."}},
        {"INTRO_1", "Grimbal tiene a tu mascota. Escapa del laberinto.",
         {"Grimbal has your pet. Escape the maze.", "Grimbal está com seu bichinho. Fuja do labirinto.",
          "Grimbal détient ton animal. Échappe-toi du labyrinthe.", "Grimbal hat dein Haustier. Entkomme dem Labyrinth.",
          "Grimbal ha il tuo animaletto. Fuggi dal labirinto.", "Гримбал забрал твоего питомца. Выберись из лабиринта."}},
        {"INTRO_2", "¡Suscríbete al canal de Zarquel para más videos!",
         {"Subscribe to Zarquel's channel for more videos!", "Inscreva-se no canal de Zarquel para mais vídeos!",
          "Abonne-toi à la chaîne de Zarquel pour plus de vidéos !", "Abonniere Zarquels Kanal für mehr Videos!",
          "Iscriviti al canale di Zarquel per altri video!", "Подпишись на канал Zarquel, чтобы смотреть больше видео!"}},
        {"TEXTO", "Pexo, ya es tarde. Apaga la computadora y vete a dormir.",
         {"Pexo, it is late. Switch off the computer and go to sleep.",
          "Pexo, já é tarde. Desligue o computador e vá dormir.",
          "Pexo, il est tard. Éteins l'ordinateur et va dormir.",
          "Pexo, es ist spät. Schalte den Computer aus und geh schlafen.",
          "Pexo, è tardi. Spegni il computer e vai a dormire.", "Пексо, уже поздно. Выключай компьютер и ложись спать."}},
        {"TEXTO", "Si te gusta el juego, suscríbete al canal.",
         {"If you like the game, subscribe to the channel.", "Se você gosta do jogo, inscreva-se no canal.",
          "Si le jeu te plaît, abonne-toi à la chaîne.", "Wenn dir das Spiel gefällt, abonniere den Kanal.",
          "Se il gioco ti piace, iscriviti al canale.", "Если тебе нравится игра, подпишись на канал."}},
        {"GAME_OVER1", "Pista: no te quedes donde el hombre de violeta pueda alcanzarte.",
         {"Hint: do not stay where the man in violet can reach you.", "Dica: não fique onde o homem de violeta possa alcançá-lo.",
          "Astuce : ne reste pas là où l'homme en violet peut t'atteindre.", "Tipp: Bleib nicht dort, wo der Mann in Violett dich erreicht.",
          "Suggerimento: non restare dove l'uomo in viola può raggiungerti.", "Подсказка: не стой там, где тебя достанет человек в фиолетовом."}},
        {"GAME_OVER2", "Pista: protégete del gas antes de que salga.",
         {"Hint: protect yourself from the gas before it comes out.", "Dica: proteja-se do gás antes que ele saia.",
          "Astuce : protège-toi du gaz avant qu'il ne sorte.", "Tipp: Schütze dich vor dem Gas, bevor es austritt.",
          "Suggerimento: proteggiti dal gas prima che esca.", "Подсказка: защитись от газа, пока он не вышел."}},
        {"GAME_OVER3", "Pista: mantente lejos del organismo que posee a tu amigo.",
         {"Hint: keep away from the creature that possesses your friend.", "Dica: fique longe da criatura que possui seu amigo.",
          "Astuce : reste loin de la créature qui possède ton ami.", "Tipp: Halte dich von dem Wesen fern, das deinen Freund besetzt.",
          "Suggerimento: stai lontano dalla creatura che possiede il tuo amico.", "Подсказка: держись подальше от существа, что вселилось в друга."}},
        {"GAME_OVER4", "Pista: atrápalo en el frasco en el momento justo.",
         {"Hint: catch it in the jar at the right moment.", "Dica: capture-o no frasco no momento certo.",
          "Astuce : attrape-le dans le bocal au bon moment.", "Tipp: Fang es im richtigen Moment im Glas.",
          "Suggerimento: catturalo nel barattolo al momento giusto.", "Подсказка: поймай его в банку в нужный момент."}},
        {"GAME_OVER5", "Pista: la gallina no ataca a los niños.",
         {"Hint: the hen does not attack children.", "Dica: a galinha não ataca crianças.",
          "Astuce : la poule n'attaque pas les enfants.", "Tipp: Die Henne greift keine Kinder an.",
          "Suggerimento: la gallina non attacca i bambini.", "Подсказка: курица не нападает на детей."}},
        {"GAME_OVER6", "Pista: detén el pastelito antes de que explote.",
         {"Hint: stop the cupcake before it explodes.", "Dica: detenha o bolinho antes que exploda.",
          "Astuce : arrête le petit gâteau avant qu'il n'explose.", "Tipp: Halte das Törtchen auf, bevor es explodiert.",
          "Suggerimento: ferma il dolcetto prima che esploda.", "Подсказка: останови кекс, пока он не взорвался."}},
        {"GAME_OVER7", "Pista: el hombre de violeta lanza lejos a quien no se esconde.",
         {"Hint: the man in violet throws away whoever does not hide.", "Dica: o homem de violeta arremessa quem não se esconde.",
          "Astuce : l'homme en violet projette quiconque ne se cache pas.", "Tipp: Der Mann in Violett schleudert jeden fort, der sich nicht versteckt.",
          "Suggerimento: l'uomo in viola scaraventa via chi non si nasconde.", "Подсказка: человек в фиолетовом отшвыривает тех, кто не спрятался."}},
        {"GAME_OVER8", "Pista: no entres al cuarto de la marioneta sin distraerla.",
         {"Hint: do not enter the puppet's room without distracting it.", "Dica: não entre no quarto da marionete sem distraí-la.",
          "Astuce : n'entre pas chez la marionnette sans la distraire.", "Tipp: Betritt das Zimmer der Marionette nicht, ohne sie abzulenken.",
          "Suggerimento: non entrare nella stanza della marionetta senza distrarla.", "Подсказка: не входи к марионетке, не отвлёкши её."}},
        {"GAME_OVER9", "Pista: quema la caja antes de que se acabe el tiempo.",
         {"Hint: burn the box before the time runs out.", "Dica: queime a caixa antes que o tempo acabe.",
          "Astuce : brûle la boîte avant la fin du temps.", "Tipp: Verbrenne die Kiste, bevor die Zeit abläuft.",
          "Suggerimento: brucia la scatola prima che scada il tempo.", "Подсказка: сожги коробку, пока не вышло время."}},
        {"GAME_OVER10", "Pista: el asesino del cuchillo despierta con cualquier ruido.",
         {"Hint: the knife killer wakes at any noise.", "Dica: o assassino da faca acorda com qualquer barulho.",
          "Astuce : le tueur au couteau se réveille au moindre bruit.", "Tipp: Der Messermörder wacht bei jedem Geräusch auf.",
          "Suggerimento: l'assassino col coltello si sveglia a ogni rumore.", "Подсказка: убийца с ножом просыпается от любого шума."}},
        {"GAME_OVER11", "Pista: quítale el cuchillo antes de que vuelva.",
         {"Hint: take his knife away before he comes back.", "Dica: tire a faca dele antes que ele volte.",
          "Astuce : prends-lui son couteau avant qu'il ne revienne.", "Tipp: Nimm ihm das Messer weg, bevor er zurückkommt.",
          "Suggerimento: togligli il coltello prima che torni.", "Подсказка: забери у него нож, пока он не вернулся."}},
        {"GAME_OVER12", "Pista: no tomes la llave con la mano.",
         {"Hint: do not take the key with your hand.", "Dica: não pegue a chave com a mão.",
          "Astuce : ne prends pas la clé avec la main.", "Tipp: Nimm den Schlüssel nicht mit der Hand.",
          "Suggerimento: non prendere la chiave con la mano.", "Подсказка: не бери ключ рукой."}},
        {"GAME_OVER13", "Pista: dale al payaso lo que más le gusta.",
         {"Hint: give the clown what he likes most.", "Dica: dê ao palhaço o que ele mais gosta.",
          "Astuce : donne au clown ce qu'il aime le plus.", "Tipp: Gib dem Clown, was er am liebsten mag.",
          "Suggerimento: dai al pagliaccio ciò che ama di più.", "Подсказка: дай клоуну то, что он любит больше всего."}},
        {"GAME_OVER14", "Pista: tu copia animatrónica no te soltará fácilmente.",
         {"Hint: your animatronic double will not let go easily.", "Dica: sua cópia animatrônica não o soltará facilmente.",
          "Astuce : ton double animatronique ne te lâchera pas facilement.", "Tipp: Dein animatronisches Ebenbild lässt dich nicht so leicht los.",
          "Suggerimento: il tuo doppione animatronico non ti lascerà facilmente.", "Подсказка: твой двойник-аниматроник так просто не отпустит."}},
        {"GAME_OVER15", "Pista: la araña cae sobre quien toca su telaraña.",
         {"Hint: the spider drops on whoever touches its web.", "Dica: a aranha cai sobre quem toca sua teia.",
          "Astuce : l'araignée tombe sur qui touche sa toile.", "Tipp: Die Spinne fällt auf jeden, der ihr Netz berührt.",
          "Suggerimento: il ragno cade su chi tocca la sua ragnatela.", "Подсказка: паук падает на того, кто тронет паутину."}},
        {"GAME_OVER16", "Pista: ten listo el agujero antes de tomar el arma.",
         {"Hint: have the hole ready before taking the gun.", "Dica: deixe o buraco pronto antes de pegar a arma.",
          "Astuce : prépare le trou avant de prendre l'arme.", "Tipp: Leg das Loch bereit, bevor du die Waffe nimmst.",
          "Suggerimento: prepara il buco prima di prendere l'arma.", "Подсказка: приготовь дыру, прежде чем брать оружие."}},
        {"GAME_OVER17", "Pista: el conejo solo deja pasar a los suyos.",
         {"Hint: the rabbit only lets its own kind pass.", "Dica: o coelho só deixa passar os seus.",
          "Astuce : le lapin ne laisse passer que les siens.", "Tipp: Der Hase lässt nur seinesgleichen vorbei.",
          "Suggerimento: il coniglio lascia passare solo i suoi simili.", "Подсказка: кролик пропускает только своих."}},
        {"GAME_OVER18", "Pista: no le des la guitarra al conejo antes de tiempo.",
         {"Hint: do not give the rabbit the guitar too early.", "Dica: não dê a guitarra ao coelho antes da hora.",
          "Astuce : ne donne pas la guitare au lapin trop tôt.", "Tipp: Gib dem Hasen die Gitarre nicht zu früh.",
          "Suggerimento: non dare la chitarra al coniglio troppo presto.", "Подсказка: не отдавай кролику гитару раньше времени."}},
        {"VISOR_1", "Detectando objetivo...",
         {"Detecting target...", "Detectando alvo...", "Détection de la cible...", "Ziel wird erkannt...",
          "Rilevamento del bersaglio...", "Обнаружение цели..."}},
        {"VISOR_2", "Zarquel detectado.",
         {"Zarquel detected.", "Zarquel detectado.", "Zarquel détecté.", "Zarquel erkannt.", "Zarquel rilevato.",
          "Обнаружен Zarquel."}},
        {"VISOR_3", "Eliminar.",
         {"Eliminate.", "Eliminar.", "Éliminer.", "Eliminieren.", "Eliminare.", "Уничтожить."}},
        {"VISOR_4", "Niño detectado.",
         {"Child detected.", "Criança detectada.", "Enfant détecté.", "Kind erkannt.", "Bambino rilevato.",
          "Обнаружен ребёнок."}},
        {"VISOR_5", "Entregar un pastelito.",
         {"Give a cupcake.", "Entregar um bolinho.", "Donner un petit gâteau.", "Ein Törtchen geben.",
          "Consegnare un dolcetto.", "Выдать кекс."}},
        {"VISOR_6", "Zarquel animatrónico detectado.",
         {"Animatronic Zarquel detected.", "Zarquel animatrônico detectado.", "Zarquel animatronique détecté.",
          "Animatronischer Zarquel erkannt.", "Zarquel animatronico rilevato.", "Обнаружен Zarquel-аниматроник."}},
        {"VISOR_6", "Zarquel animatrónico detectado. Eliminar.",
         {"Animatronic Zarquel detected. Eliminate.", "Zarquel animatrônico detectado. Eliminar.",
          "Zarquel animatronique détecté. Éliminer.", "Animatronischer Zarquel erkannt. Eliminieren.",
          "Zarquel animatronico rilevato. Eliminare.", "Обнаружен Zarquel-аниматроник. Уничтожить."}},
    };
    // The empty last argument is the parent, and this is what keeps the texts dormant. To bring
    // one into the story, give it a parent or name its ID as the target of a condition; for the
    // IDs that occur twice, settle first which wording is meant.
    for (const Text& text : table) say(texts, text.id, text.es, text.others, "");
}

// The live video's conversation: every spoken line is Pexo's at his desk, his
// balloon 50 px to the left, the echoes of the chosen options as well.
Block* atDesk(Block* block)
{
    // A null block is passed on unchanged, here and in ending(), so the helpers can be nested
    // without a check at every call: ending(desk(...)) works from the inside out and still returns
    // the block.
    if (block) block->DeltaX = -50;
    return block;
}

Block* desk(Engine& engine, const char* name, const char* next, const char* text, const Translations& texts)
{
    // The desk item is given as the speaker, so the balloon belongs to the seated figure and not
    // to a walking character.
    return atDesk(line(engine, name, kDesk, next, text, texts));
}

// Takes no text, unlike desk(), because it repeats the wording of an option. Its name has to be
// the target that option() gives for that choice: the first option leads to OPC_PEXO_1, and the
// echo of that name goes on to OPC_PEXO_1_2.
Block* deskEcho(Engine& engine, const char* name, const char* next)
{
    return atDesk(echoLine(engine, name, kDesk, next));
}

Block* ending(Block* block)
{
    // This mark is what lets the flow go on: the talk task that started the conversation is over
    // when a block carrying it has been spoken. A path through the blocks that never meets one
    // would hold up the tasks that follow.
    if (block) block->EndsDialog = true;
    return block;
}

// The blocks form a graph of their own, linked by the name of the next block, and are given to the
// engine and not to the room. The flow knows them by name alone, so a block name used by a talk
// task must be changed in both places.
void InitDormitorioBlocks(Engine& engine)
{
    desk(engine, "DIALOGO_PEXO_1", "DIALOGO_PEXO_1_2",
         "¡Hola a todos! Bienvenidos a mi canal de terror y diversión.",
         {"Hello everyone! Welcome to my channel of horror and fun.",
          "Olá a todos! Bem-vindos ao meu canal de terror e diversão.",
          "Salut tout le monde ! Bienvenue sur ma chaîne d'horreur et de fun.",
          "Hallo zusammen! Willkommen auf meinem Kanal voller Horror und Spaß.",
          "Ciao a tutti! Benvenuti sul mio canale di horror e divertimento.",
          "Всем привет! Добро пожаловать на мой канал ужасов и веселья."});
    desk(engine, "DIALOGO_PEXO_1_2", "DIALOGO_PEXO_1_3",
         "Tras un fin de semana jugando un famoso juego de terror con animatrónicos y subiendo una canción, hoy, lunes, haremos algo distinto.",
         {"After a weekend playing a famous animatronic horror game and uploading a song, today, Monday, we will do something different.",
          "Depois de um fim de semana jogando um famoso jogo de terror com animatrônicos e postando uma música, hoje, segunda, faremos algo diferente.",
          "Après un week-end à jouer à un célèbre jeu d'horreur avec des animatroniques et à publier une chanson, aujourd'hui, lundi, on fait autre chose.",
          "Nach einem Wochenende mit einem berühmten Animatronic-Horrorspiel und einem neuen Song machen wir heute, am Montag, etwas anderes.",
          "Dopo un fine settimana passato su un famoso gioco horror con animatronici e a pubblicare una canzone, oggi, lunedì, faremo qualcosa di diverso.",
          "После выходных с известной хоррор-игрой про аниматроников и новой песни сегодня, в понедельник, мы займёмся кое-чем другим."});
    desk(engine, "DIALOGO_PEXO_1_3", "DIALOGO_PEXO_1_4",
         "Estoy en vivo en un chat público con mis fans: pueden preguntarme lo que quieran y yo les responderé.",
         {"I am live in a public chat with my fans: you can ask me anything and I will answer.",
          "Estou ao vivo num chat público com meus fãs: podem me perguntar o que quiserem que eu respondo.",
          "Je suis en direct dans un chat public avec mes fans : demandez-moi ce que vous voulez, je répondrai.",
          "Ich bin live in einem öffentlichen Chat mit meinen Fans: Fragt mich, was ihr wollt, ich antworte.",
          "Sono in diretta in una chat pubblica con i miei fan: chiedetemi quello che volete e vi risponderò.",
          "Я в прямом эфире в открытом чате с фанатами: спрашивайте что угодно, я отвечу."});
    // Closes the run that began with DIALOGO_PEXO_1. The answer isn't named as the next block,
    // because the flow plays the mouse movement before opening it as a new conversation.
    ending(desk(engine, "DIALOGO_PEXO_1_4", "",
                "Primera pregunta: ¿hay un animatrónico de ese juego detrás de ti?",
                {"First question: is there an animatronic from that game behind you?",
                 "Primeira pergunta: tem um animatrônico daquele jogo atrás de você?",
                 "Première question : il y a un animatronique de ce jeu derrière toi ?",
                 "Erste Frage: Steht hinter dir ein Animatronic aus diesem Spiel?",
                 "Prima domanda: c'è un animatronico di quel gioco dietro di te?",
                 "Первый вопрос: за тобой стоит аниматроник из той игры?"}));
    // A conversation of a single block, cut off here so that the doll's first movement can follow
    // his words at once.
    ending(desk(engine, "DIALOGO_PEXO_1_5", "",
                "Es un muñeco de tamaño real que me envió un fan, no un animatrónico de verdad. No se puede mover: solo decora mi cuarto.",
                {"It is a life-size doll a fan sent me, not a real animatronic. It cannot move: it only decorates my room.",
                 "É um boneco em tamanho real que um fã me mandou, não um animatrônico de verdade. Não se mexe: só decora meu quarto.",
                 "C'est une poupée grandeur nature qu'un fan m'a envoyée, pas un vrai animatronique. Elle ne bouge pas : elle décore ma chambre.",
                 "Das ist eine lebensgroße Puppe, die mir ein Fan geschickt hat, kein echter Animatronic. Sie kann sich nicht bewegen, sie schmückt nur mein Zimmer.",
                 "È un pupazzo a grandezza naturale che mi ha mandato un fan, non un vero animatronico. Non si muove: decora solo la mia stanza.",
                 "Это кукла в натуральную величину, её прислал фанат, а не настоящий аниматроник. Она не двигается, просто украшает комнату."}));
    // Unlike the other closing lines, this one also names a next block. The menu has its own talk
    // task in the flow, which comes after another mouse movement, and that task is the one whose
    // end leads to the first DECIDE.
    ending(desk(engine, "DIALOGO_PEXO_1_6", "DECISION_PEXO_INTRO", "Otro fan quiere decirme algo...",
                {"Another fan wants to tell me something...", "Outro fã quer me dizer algo...",
                 "Un autre fan veut me dire quelque chose...", "Ein anderer Fan will mir etwas sagen...",
                 "Un altro fan vuole dirmi qualcosa...", "Ещё один фанат хочет мне что-то сказать..."}));

    // One menu serves both passes. The flow opens it directly the first time; the second time it
    // is reached from OPC_PEXO_3_5 inside another conversation, so what follows its end depends on
    // which talk task is running.
    Block* menu = optionsBlock(engine, "DECISION_PEXO_INTRO");
    // This option and the next have no condition, so they can be chosen in both passes and as
    // often as the player likes; their answers lead back to the menu and never end the
    // conversation.
    option(menu, "¿Cuál es tu superhéroe favorito?",
           {"Who is your favourite superhero?", "Qual é o seu super-herói favorito?", "Quel est ton super-héros préféré ?",
            "Wer ist dein Lieblingssuperheld?", "Qual è il tuo supereroe preferito?", "Кто твой любимый супергерой?"},
           "OPC_PEXO_1");
    option(menu, "¿Quién es tu mejor amigo entre los creadores de videos?",
           {"Who is your best friend among video creators?", "Quem é seu melhor amigo entre os criadores de vídeos?",
            "Qui est ton meilleur ami parmi les créateurs de vidéos ?", "Wer ist dein bester Freund unter den Videomachern?",
            "Chi è il tuo migliore amico tra i creatori di video?", "Кто твой лучший друг среди видеоблогеров?"},
           "OPC_PEXO_2");
    // Options 3 and 4 have opposite conditions on one flag, so exactly one of them is offered. In
    // the first pass the menu holds options 1, 2 and 3; after the turn-round it holds 1, 2 and 4.
    // That one is the way out of the menu.
    option(menu, "¡El animatrónico levantó los brazos!",
           {"The animatronic raised its arms!", "O animatrônico levantou os braços!", "L'animatronique a levé les bras !",
            "Der Animatronic hat die Arme gehoben!", "L'animatronico ha alzato le braccia!", "Аниматроник поднял руки!"},
           "OPC_PEXO_3", "DONTHAVE@VOLTEO_PEXO");
    option(menu, "¡El animatrónico volvió a levantar los brazos!",
           {"The animatronic raised its arms again!", "O animatrônico levantou os braços de novo!",
            "L'animatronique a encore levé les bras !", "Der Animatronic hat die Arme wieder gehoben!",
            "L'animatronico ha alzato di nuovo le braccia!", "Аниматроник снова поднял руки!"},
           "OPC_PEXO_4", "HAVE@VOLTEO_PEXO");

    // Shared by OPC_PEXO_2_3 and OPC_PEXO_3_5, whose Spanish text is the same. A change to that
    // question has to be made in both calls and here.
    const Translations otherFan = {"Does any other fan want to tell me something?",
                                   "Algum outro fã quer me dizer algo?",
                                   "Un autre fan veut me dire quelque chose ?",
                                   "Will mir noch ein Fan etwas sagen?",
                                   "Qualche altro fan vuole dirmi qualcosa?",
                                   "Кто-нибудь ещё из фанатов хочет что-то сказать?"};
    deskEcho(engine, "OPC_PEXO_1", "OPC_PEXO_1_2");
    // Goes to OPC_PEXO_2_3, the return line it shares with the second option. Choosing option 1
    // thus runs OPC_PEXO_1, OPC_PEXO_1_2, OPC_PEXO_2_3 and then the menu again.
    desk(engine, "OPC_PEXO_1_2", "OPC_PEXO_2_3",
         "Mi superhéroe favorito es el Arácnido Enmascarado: tengo un muñeco suyo junto a mi cama.",
         {"My favourite superhero is the Masked Arachnid: I have a doll of him by my bed.",
          "Meu super-herói favorito é o Aracnídeo Mascarado: tenho um boneco dele ao lado da cama.",
          "Mon super-héros préféré, c'est l'Arachnide Masqué : j'ai une figurine de lui près de mon lit.",
          "Mein Lieblingssuperheld ist der Maskierte Spinnenmann: Ich habe eine Puppe von ihm neben meinem Bett.",
          "Il mio supereroe preferito è l'Aracnide Mascherato: ho un suo pupazzo accanto al letto.",
          "Мой любимый супергерой — Паук в маске: у меня у кровати стоит его кукла."});
    deskEcho(engine, "OPC_PEXO_2", "OPC_PEXO_2_2");
    desk(engine, "OPC_PEXO_2_2", "OPC_PEXO_2_3",
         "Mi mejor amigo es Dusterio, un creador de México que hace videos geniales.",
         {"My best friend is Dusterio, a creator from Mexico who makes great videos.",
          "Meu melhor amigo é o Dusterio, um criador do México que faz vídeos incríveis.",
          "Mon meilleur ami, c'est Dusterio, un créateur du Mexique qui fait des vidéos géniales.",
          "Mein bester Freund ist Dusterio, ein Videomacher aus Mexiko, der tolle Videos macht.",
          "Il mio migliore amico è Dusterio, un creatore messicano che fa video fantastici.",
          "Мой лучший друг — Дустерио, блогер из Мексики, который делает отличные видео."});
    desk(engine, "OPC_PEXO_2_3", "DECISION_PEXO_INTRO", "¿Algún otro fan quiere decirme algo?", otherFan);
    deskEcho(engine, "OPC_PEXO_3", "OPC_PEXO_3_2");
    // The one exit from the first pass. Ending here finishes the talk task DECISION_PEXO_INTRO,
    // and the flow takes over with the DECIDE and the turn-round; his next line, OPC_PEXO_3_3, is
    // started by the flow and not by this block.
    Block* shout = ending(desk(engine, "OPC_PEXO_3_2", "", "¿Qué? ¿Se movió el animatrónico?",
                               {"What? Did the animatronic move?", "O quê? O animatrônico se mexeu?",
                                "Quoi ? L'animatronique a bougé ?", "Was? Hat sich der Animatronic bewegt?",
                                "Cosa? L'animatronico si è mosso?", "Что? Аниматроник двинулся?"}));
    // Ties the startled pose to the start of this line. The pose can't hang on the menu's talk
    // task in the flow, because that finishes only when the line is over.
    if (shout) shout->TaskAtStart = "PEXO_ESCRITORIO_GSTOP_ASOMBRADO";
    // A conversation of its own, so that the darkness and the doll's second movement fit in before
    // he remarks on the lamp.
    ending(desk(engine, "OPC_PEXO_3_3", "",
                "¡Ja, ja! Niños traviesos, me engañaron por un momento y de verdad me asustaron.",
                {"Ha ha! You naughty kids fooled me for a moment and really scared me.",
                 "Ha ha! Crianças levadas, me enganaram por um momento e me assustaram de verdade.",
                 "Ha ha ! Petits coquins, vous m'avez eu un instant et vous m'avez vraiment fait peur.",
                 "Ha ha! Ihr frechen Kinder habt mich kurz reingelegt und mir echt Angst gemacht.",
                 "Ah ah! Bambini birichini, mi avete ingannato per un attimo e mi avete spaventato davvero.",
                 "Ха-ха! Вот хулиганы, на секунду провели меня и правда напугали."}));
    desk(engine, "OPC_PEXO_3_4", "OPC_PEXO_3_5",
         "Ahora falla el foco de mi cuarto... No importa, le da misterio al video.",
         {"Now the light bulb in my room is failing... Never mind, it adds mystery to the video.",
          "Agora a lâmpada do meu quarto está falhando... Tudo bem, dá mistério ao vídeo.",
          "Maintenant l'ampoule de ma chambre fait des siennes... Pas grave, ça ajoute du mystère à la vidéo.",
          "Jetzt flackert die Glühbirne in meinem Zimmer... Egal, das macht das Video geheimnisvoller.",
          "Ora la lampadina della mia stanza fa i capricci... Pazienza, aggiunge mistero al video.",
          "Теперь лампочка в комнате барахлит... Ничего, так видео загадочнее."});
    // Leads back into the menu without ending the conversation. The whole second pass therefore
    // belongs to the talk task OPC_PEXO_3_4, and the second DECIDE waits for that task, not for
    // DECISION_PEXO_INTRO.
    desk(engine, "OPC_PEXO_3_5", "DECISION_PEXO_INTRO", "¿Algún otro fan quiere decirme algo?", otherFan);
    deskEcho(engine, "OPC_PEXO_4", "OPC_PEXO_4_2");
    // Ends the second pass, and with it the talk task OPC_PEXO_3_4. The first darkness of the
    // jumpscare follows through the DECIDE, so no further line should be added after this one
    // without moving the end mark.
    ending(desk(engine, "OPC_PEXO_4_2", "", "No volveré a caer en esa broma.",
                {"I will not fall for that joke again.", "Não vou cair nessa brincadeira de novo.",
                 "Je ne me ferai plus avoir par cette blague.", "Auf diesen Scherz falle ich nicht noch einmal herein.",
                 "Non ci casco più in questo scherzo.", "Второй раз я на эту шутку не попадусь."}));
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_DORMITORIO");
    Flow* preset = room.preset;
    inventoryBar(preset, "OCULTA_INVENTARIO", false, "DUMMY");
    // Hands over from the preset to this room's prologue. The names are taken from the room
    // itself, whereas the exit at the end of the prologue spells out those of the caption room.
    // Both tasks are called DELAY_INTRO, but they belong to different flows.
    delayInto(preset, "DELAY_INTRO", room.delay->ID, room.introName(), "DUMMY");
    // The seated protagonist, the doll's leap and the darkness are only animated.
    room.item("mcPexoEscritorio", kDesk)->RemoveMouseEvents();
    // The first argument is the clip's name and the second the ID that tasks and the sorting rule
    // use. The result is used at once, so the call has to yield an item.
    room.item("mcFreddyIntro", "FREDDY_INTRO")->RemoveMouseEvents();
    room.item("mcOscuridadIntro", "OSCURIDAD_INTRO")->RemoveMouseEvents();

    declareIntro(room);
    declareSkip(room);
    declareUnshownTexts(room);

    // Takes clip names, not item IDs. Both start hidden because the flow shows them at their
    // moment; the background doll mcFreddyIntro1 is left out, as it must be in view from the first
    // line on.
    hideAtBuild(room, {"mcFreddyIntro", "mcOscuridadIntro"});
    // Takes item IDs, in contrast to the call above. The two hidden items are listed as well, so
    // that their place relative to the desk is already settled when the flow shows them.
    sortRule(room, "RULE_FREDDY_INTRO", {"OSCURIDAD_INTRO", "FREDDY_INTRO", kDesk});
    // Runs after the flows that mention these blocks have been declared. That order works because
    // a talk task holds the name of its block, not a pointer to it.
    InitDormitorioBlocks(engine);
}

// Constructed during static initialisation, before any engine is at hand, which is why it is given
// the function build and not a finished room. This is the one mention of build, and both have
// internal linkage, so removing this line would leave the room unreachable.
const RoomFile file("CUARTO_DORMITORIO", build);

}  // namespace
}  // namespace rooms
