// The clown's room: an evil clown with a hammer walks up to the protagonist
// on every entry until he is beaten. Only the balloons stop him; while he
// bursts them, the winner posted behind the hole in the wall (corridor 4)
// must, on the protagonist's message, let the termite at the hammer. A
// clown who finds his hammer gone runs away crying; one who still has it
// flattens the protagonist.
#include "rooms/room_patterns.h"

namespace rooms {

namespace {

// Item id of the clown, used wherever a task names him as speaker, animated item or moved item.
// Walks and masks name his movie clip, "mcPayaso", instead, so the two strings are not
// interchangeable.
constexpr const char* kClown = "PAYASO_CUARTO_PAYASO";

// Builds on say() and then makes the clown the speaker by setting ItemName. Callers pass canSkip
// false for lines whose length matters: those during which the player may still hand over the
// balloons or send the message, and the cry that accompanies his run. Skipping one would shorten
// the time left to act.
Task* clownSays(Flow* flow, const std::string& id, const char* text, const Translations& texts,
                const std::string& parent, bool canSkip = true)
{
    Task* task = say(flow, id, text, texts, parent);
    task->ItemName = kClown;
    task->CanSkip = canSkip;
    return task;
}

// CharacterMovieName holds who walks and MovieName holds where to, both as movie clip names;
// swapping them would send the guide to the walker. The facing goes into Position.
Task* walkToGuide(Flow* flow, const std::string& id, const std::string& walker, const std::string& guide,
                  const std::string& facing, const std::string& parent)
{
    Task* task = flow->AddTask(id, "WALK", "MOVIE", "", parent);
    task->CharacterMovieName = walker;
    task->MovieName = guide;
    task->Position = facing;
    return task;
}

// Returns the task so that a caller can add a pause after the turn, as ORIENTA_RIGHT does with a
// FinishDelay of 10.
Task* clownFaces(Flow* flow, const std::string& id, const std::string& facing, const std::string& parent)
{
    Task* task = flow->AddTask(id, "ORIENTATION", "", facing, parent);
    task->CharacterName = kClown;
    return task;
}

// MOUSE_STATE DISABLED with the three blocks given; ENABLED frees all three.
Task* mouseState(Flow* flow, const std::string& id, bool disabled, bool walk, bool menu, bool inventory,
                 const std::string& parent)
{
    Task* task = flow->AddTask(id, "MOUSE_STATE", disabled ? "DISABLED" : "ENABLED", "", parent);
    task->WalkBlocked = walk;
    task->MenuSceneBlocked = menu;
    // The block that varies between the DISABLED calls in this room. It is false while the
    // balloons or the phone may still be used and true just before a decision reads what the
    // player has done; walking and the menu are blocked in both cases.
    task->InventoryBlocked = inventory;
    return task;
}

// A game begun in this room has not passed through the places where the balloons are obtained, so
// they are granted here before the normal intro runs. Without them the approach could end only in
// defeat.
void declarePreset(const Room& room)
{
    presetGain(room, "GLOBOS");
    delayInto(room.preset, "DELAY_INTRO", room.delay->ID, room.introName(), "DUMMY");
}

// Every entry by the rabbit's room's right arrow: an ordinary cut once the
// clown is beaten, else the clown's approach.
void declareIntro(const Room& room)
{
    Flow* intro = room.intro();
    // The two branches are reached by task id. With DERROTO_PAYASO held, A_CUARTO_PAYASO runs and
    // nothing below DUMMY_PAYASO starts; without it, DUMMY_PAYASO runs and carries the second
    // scene change, the scared face, the mouse block and the approach.
    Task* beaten = intro->AddTask("DECIDE_DERROTO_PAYASO", "DECIDE", "", "", "DUMMY");
    beaten->AddCondition("HAVE@DERROTO_PAYASO", "A_CUARTO_PAYASO");
    beaten->AddCondition("ELSE", "DUMMY_PAYASO");
    sceneChange(intro, "A_CUARTO_PAYASO", room.id, "", "RIGHT", "mcFlechaIzquierda.mcTarget");
    dummy(intro, "DUMMY_PAYASO", "");
    // The same room as the branch above but another arrival point: mcGuiaEntraPexo instead of the
    // left arrow's target, because here the clown is about to walk up.
    sceneChange(intro, "A_CUARTO_PAYASO_2", room.id, "DUMMY_PAYASO", "RIGHT", "mcGuiaEntraPexo");
    intro->AddTask("EXPRESION_ASUSTADO", "EXPRESSION", "", "Asustado", "DUMMY_PAYASO");
    // From here on only the inventory answers, until the win or the game over.
    mouseState(intro, "MOUSE_DISABLED", true, true, true, false, "A_CUARTO_PAYASO_2");
    Task* approach = intro->AddTask("FREE_FLOW_START_CAMINA_LIMITE_GLOBO", "FREE_FLOW", "START", "",
                                    "EXPRESION_ASUSTADO");
    // ItemName and FriendToLunch together address the flow that declareApproach creates on the
    // room's delay item. The string must match the name given to delayFlow there, or the clown
    // does not come.
    approach->ItemName = room.delay->ID;
    approach->FriendToLunch = "DELAY_CAMINA_LIMITE_GLOBO";
}

// The approach, a free flow so that inventory items can be clicked meanwhile;
// the balloons' gift ends it before the clown arrives.
void declareApproach(const Room& room)
{
    // A single chain of sound, pause, threat, walk, block and decision. Its whole length up to the
    // block is the time the player has to give the balloons, so changing a pause or the walk
    // changes the difficulty.
    Flow* flow = room.delayFlow("DELAY_CAMINA_LIMITE_GLOBO");
    Task* sound = flow->AddTask("START_CARTOON_SORPRENDE", "SOUND", "SYNC", "", "DUMMY");
    sound->SoundName = "cartoon_sorprende";
    // Keeps the sounds already playing; this one is laid over them and played once.
    sound->StopAllSounds = false;
    sound->SoundLoops = 1;
    dummy(flow, "DUMMY2", "DUMMY", 20);
    clownSays(flow, "COMENTA_APARECES", "¡Por fin apareces! Mi martillo ya se estaba aburriendo.",
              {"At last you show up! My hammer was getting bored.",
               "Finalmente você aparece! Meu martelo já estava ficando entediado.",
               "Enfin tu te montres ! Mon marteau commençait à s'ennuyer.",
               "Endlich tauchst du auf! Mein Hammer hat sich schon gelangweilt.",
               "Finalmente ti fai vedere! Il mio martello si stava annoiando.",
               "Наконец-то ты явился! Мой молоток уже заскучал."},
              "DUMMY2", false);
    // The walk ends at mcGuiaMartilla, the spot from which the hammer blow is played.
    // CAMINAR_MARTILLA in the bursting flow ends there too, so both roads to the defeat start it
    // from the same place.
    walkToGuide(flow, "CAMINAR_LIMITE_GLOBO", "mcPayaso", "mcGuiaMartilla", "BACK", "COMENTA_APARECES");
    // Closes the inventory as soon as the clown has arrived, so no gift can be started after this
    // point. The FinishDelay of 5 leaves a gift made at the last moment time to register before
    // the decision below reads its flag.
    mouseState(flow, "MOUSE_DISABLED", true, true, true, true, "CAMINAR_LIMITE_GLOBO")->FinishDelay = 5;
    Task* disguise = flow->AddTask("DECIDE_AGARRO_GLOBOS", "DECIDE", "", "", "MOUSE_DISABLED");
    // With AGARRO_GLOBOS held this flow stops in NADA and leaves the scene to the bursting flow;
    // any other case goes on to the defeat.
    disguise->AddCondition("HAVE@AGARRO_GLOBOS", "NADA");
    disguise->AddCondition("ELSE", "DELAY_PIERDE_PAYASO");
    delayInto(flow, "DELAY_PIERDE_PAYASO", room.delay->ID, "DELAY_PIERDE_PAYASO", "");
}

// The clown bursts the balloons (a free flow the gift starts). The message
// must be sent before his last line ends; then the win, a wait for the
// termite, or the hammer taken up again.
void declareBursting(const Room& room)
{
    // One chain up to DECIDE_MANDO_MENSAJE, then three ways out. The time for sending the message
    // runs from the first line through the three bursts to the end of COMENTA_GLOBOS.
    Flow* flow = room.delayFlow("DELAY_REVIENTA_GLOBOS");
    // The gift may come in the very frame the approach blocked everything:
    // walking and the scene menu stay blocked, the phone must stay usable.
    mouseState(flow, "MOUSE_DISABLED_INVENTARIO", true, true, true, false, "DUMMY");
    flow->AddTask("EXPRESION_ASUSTADO", "EXPRESSION", "", "Asustado", "DUMMY");
    clownSays(flow, "COMENTA_PROBLEMA", "Gracias por el regalo, pero hay un pequeño problema...",
              {"Thanks for the present, but there's a small problem...",
               "Obrigado pelo presente, mas há um pequeno problema...",
               "Merci pour le cadeau, mais il y a un petit problème...",
               "Danke für das Geschenk, aber es gibt ein kleines Problem...",
               "Grazie per il regalo, ma c'è un piccolo problema...",
               "Спасибо за подарок, но есть одна маленькая проблема..."},
              "DUMMY", false);
    std::string previous = "COMENTA_PROBLEMA";
    // Chains the bursts through previous: 1 waits for COMENTA_PROBLEMA, 2 for burst 1 and 3 for
    // burst 2. After the loop previous holds the id of burst 3, so the floor balloons, the turn
    // and the next line start together when the last balloon is gone.
    for (const char* n : {"1", "2", "3"}) {
        const std::string id = std::string("PAYASO_CUARTO_PAYASO_GPLAY_REVIENTA_GLOBO") + n;
        playItem(flow, id, kClown, std::string("RevientaGlobo") + n, previous, true, 10);
        previous = id;
    }
    showMovie(flow, "MUESTRA_GLOBOS_PISO", "mcGlobosPiso", true, previous);
    clownFaces(flow, "ORIENTA_LEFT", "LEFT", previous);
    clownSays(flow, "COMENTA_GLOBOS", "¡No me gustan los globos!",
              {"I don't like balloons!", "Eu não gosto de balões!", "Je n'aime pas les ballons !",
               "Ich mag keine Luftballons!", "Non mi piacciono i palloncini!", "Я не люблю воздушные шарики!"},
              previous, false);
    // Ends the time for the message: the phone is in the inventory, which is blocked from here.
    // The short FinishDelay lets the flags settle before they are read.
    mouseState(flow, "MOUSE_DISABLED", true, true, true, true, "COMENTA_GLOBOS")->FinishDelay = 5;
    // Set before the decision, so it is already held whichever of the three branches follows.
    addFlag(flow, "REVENTO_GLOBOS", "MOUSE_DISABLED");
    // Message sent and termite finished: the win starts at once. Message sent but termite still
    // busy: NADA, and this flow starts nothing more, so the win has to be started when the termite
    // finishes. No message: he fetches the hammer, even if other flags are held.
    Task* message = flow->AddTask("DECIDE_MANDO_MENSAJE", "DECIDE", "", "", "MOUSE_DISABLED");
    message->AddCondition("HAVE@MANDO_MENSAJE;HAVE@TERMINO_TERMITA", "DELAY_LLORA_PAYASO");
    message->AddCondition("HAVE@MANDO_MENSAJE;DONTHAVE@TERMINO_TERMITA", "NADA");
    message->AddCondition("ELSE", "CAMINAR_DEJA_MARTILLO");
    delayInto(flow, "DELAY_LLORA_PAYASO", room.delay->ID, "DELAY_LLORA_PAYASO", "");

    // Entry of the no-message branch, reached from the decision by its id. From here the chain
    // leads without another choice to the defeat.
    walkToGuide(flow, "CAMINAR_DEJA_MARTILLO", "mcPayaso", "mcGuiaDejaMartillo", "RIGHT", "");
    stopItem(flow, "PAYASO_CUARTO_PAYASO_GSTOP_RECOGE_MARTILLO", kClown, "RecogeMartillo", "CAMINAR_DEJA_MARTILLO");
    stopItem(flow, "HUECO_PAYASO_GSTOP_NORMAL", "HUECO_PAYASO", "Normal", "PAYASO_CUARTO_PAYASO_GSTOP_RECOGE_MARTILLO");
    playItem(flow, "PAYASO_CUARTO_PAYASO_GPLAY_RECOGE_MARTILLO2", kClown, "RecogeMartillo2",
             "PAYASO_CUARTO_PAYASO_GSTOP_RECOGE_MARTILLO");
    // The end of the pick-up is the common parent of the turn and of both flag changes, so
    // PAYASO_LIBRE gives way to PAYASO_MARTILLO in one step.
    const std::string picked = "PAYASO_CUARTO_PAYASO_GPLAY_RECOGE_MARTILLO2";
    clownFaces(flow, "ORIENTA_RIGHT", "RIGHT", picked)->FinishDelay = 10;
    dropFlag(flow, "PAYASO_LIBRE", picked);
    addFlag(flow, "PAYASO_MARTILLO", picked);
    walkToGuide(flow, "CAMINAR_MARTILLA", "mcPayaso", "mcGuiaMartilla", "LEFT", "ORIENTA_RIGHT");
    delayInto(flow, "DELAY_PIERDE_PAYASO", room.delay->ID, "DELAY_PIERDE_PAYASO", "CAMINAR_MARTILLA");
}

// The win: the clown finds his hammer gone and runs away crying; then the
// farewell with the winner in corridor 4.
void declareWin(const Room& room)
{
    // Started from the bursting flow when the termite is already done. It runs in three stages,
    // each hung on one task: the flight on COMENTA_NADIE, the clean-up on the end of the move, and
    // the farewell on the change to corridor 4.
    Flow* flow = room.delayFlow("DELAY_LLORA_PAYASO");
    walkToGuide(flow, "CAMINAR_BUSCA_MARTILLO", "mcPayaso", "mcGuiaBuscaMartillo", "RIGHT", "DUMMY");
    clownFaces(flow, "ORIENTA_LEFT", "LEFT", "CAMINAR_BUSCA_MARTILLO");
    playItem(flow, "PAYASO_CUARTO_PAYASO_GPLAY_BUSCA_MARTILLO", kClown, "BuscaMartillo", "CAMINAR_BUSCA_MARTILLO", true,
             10);
    clownSays(flow, "COMENTA_ROBADO", "¡Alguien me ha robado el martillo!",
              {"Somebody has stolen my hammer!", "Alguém roubou meu martelo!", "Quelqu'un m'a volé mon marteau !",
               "Jemand hat meinen Hammer gestohlen!", "Qualcuno mi ha rubato il martello!", "Кто-то украл мой молоток!"},
              "PAYASO_CUARTO_PAYASO_GPLAY_BUSCA_MARTILLO");
    clownSays(flow, "COMENTA_NADIE", "Ya no se puede confiar en nadie.",
              {"You can't trust anybody any more.", "Não dá mais para confiar em ninguém.",
               "On ne peut plus faire confiance à personne.", "Man kann niemandem mehr trauen.",
               "Non ci si può più fidare di nessuno.", "Никому нельзя доверять."},
              "COMENTA_ROBADO");

    // This line and the tasks down to the move share the parent COMENTA_NADIE, so he cries, turns,
    // runs and slides out at the same time while the protagonist's walk goes on beside him.
    clownSays(flow, "COMENTA_MAMI", "¡Quiero a mi mami!",
              {"I want my mummy!", "Quero a minha mamãe!", "Je veux ma maman !", "Ich will zu meiner Mami!",
               "Voglio la mia mamma!", "Хочу к мамочке!"},
              "COMENTA_NADIE", false);
    clownFaces(flow, "ORIENTA_LEFT_2", "LEFT", "COMENTA_NADIE");
    stopItem(flow, "PAYASO_CUARTO_PAYASO_GSTOP_CORRE", kClown, "Corre", "COMENTA_NADIE");
    walkToGuide(flow, "CAMINAR_PEXO_SUBE", "", "mcGuiaPexoSube", "FRONT", "COMENTA_NADIE");
    // The mask must cover the whole slide: it starts with the move and is ended by
    // DESACTIVA_PAYASO_MASK once the move is over, in the same step that hides him.
    Task* mask = flow->AddTask("ACTIVA_PAYASO_MASK_PUERTA", "MASK", "START", "mcPayaso", "COMENTA_NADIE");
    mask->MovieName = "mcMaskPuerta";
    Task* run = flow->AddTask("MUEVE_PAYASO_CUARTO_PAYASO_SALE", "MOVE", "ITEM", "", "COMENTA_NADIE");
    run->ItemName = kClown;
    run->MoveMode = "TWEEN";
    run->TweenFrames = 70;
    run->TargetMovieName = "mcGuiaSalePayaso";
    // Waits for CAMINAR_PEXO_SUBE rather than COMENTA_NADIE, so the clown changes place in the
    // drawing order only when that walk has finished.
    flow->AddTask("BRING_FORWARD_PAYASO_CUARTO_PAYASO", "ITEM", "BRING_FORWARD", "", "CAMINAR_PEXO_SUBE")->ItemName =
        kClown;

    // Everything that makes the win permanent hangs on the end of the 70-frame slide.
    // DERROTO_PAYASO is read by this room's intro, which then uses the ordinary cut, and by the
    // map, which refuses to open in this room without it.
    const std::string gone = "MUEVE_PAYASO_CUARTO_PAYASO_SALE";
    flow->AddTask("DESACTIVA_PAYASO_MASK", "MASK", "END", "mcPayaso", gone);
    showItem(flow, "OCULTA_PAYASO_CUARTO_PAYASO", kClown, false, gone);
    addFlag(flow, "DERROTO_PAYASO", gone);
    flow->AddTask("SHOW_X_CUARTO_PAYASO", "MAP", "SHOW_X", room.id, gone);
    dropFlag(flow, "ENTREGO_TERMITA", gone);
    // Lifts the blocks in force since the intro; without it the player would stay unable to walk
    // after the win.
    mouseState(flow, "MOUSE_ENABLED", false, false, false, false, gone);
    Task* rid = say(flow, "COMENTA_LIBRAMOS", "¡Nos libramos de ese payaso malvado!",
                    {"We're rid of that evil clown!", "Nos livramos daquele palhaço malvado!",
                     "On est débarrassés de ce clown maléfique !", "Wir sind diesen bösen Clown los!",
                     "Ci siamo liberati di quel pagliaccio malvagio!", "Мы избавились от этого злобного клоуна!"},
                    gone);
    rid->ExtraTextWidth = 50;
    rid->Expresion = "Alegre";
    rid->FinishDelay = 20;

    // The farewell lines wait for this change and its FinishDelay of 30, so nobody speaks before
    // corridor 4 is on screen. The tasks below that hang on COMENTA_LIBRAMOS start alongside it
    // and prepare both rooms.
    sceneChange(flow, "A_CUARTO_DUMMY4", "CUARTO_DUMMY4", "COMENTA_LIBRAMOS", "LEFT", "mcGuiaDejaGanador")
        ->FinishDelay = 30;
    // The arrow's clip is hidden when the room is built, which keeps the player from leaving by it
    // during the fight; the win gives it back.
    showItem(flow, "MUESTRA_FLECHA_IZQUIERDA_CUARTO_PAYASO", "FLECHA_IZQUIERDA_CUARTO_PAYASO", true,
             "COMENTA_LIBRAMOS");
    Task* turn = flow->AddTask("ORIENTA_NEGATIVE", "ITEM", "FLIP", "", "COMENTA_LIBRAMOS");
    turn->ItemName = "GANADOR_ANTENA";
    turn->Orientation = "NEGATIVE";
    flow->AddTask("DROP_ENTREGO_TERMITA_2", "ACTION", "DROP", "ENTREGO_TERMITA", "COMENTA_LIBRAMOS");
    dropFlag(flow, "ENTREGO_TELEFONO", "COMENTA_LIBRAMOS");

    // The farewell is a chain of five lines in which each waits for the one before. Those with
    // ItemName set to GANADOR_ANTENA are the winner's, the others keep the default speaker.
    say(flow, "COMENTA_BIEN", "¡Gracias por tu ayuda!",
        {"Thanks for your help!", "Obrigado pela sua ajuda!", "Merci pour ton aide !", "Danke für deine Hilfe!",
         "Grazie per il tuo aiuto!", "Спасибо за помощь!"},
        "A_CUARTO_DUMMY4");
    say(flow, "COMENTA_PLACER", "Fue un placer. Espero que rescates pronto a tu mascota.",
        {"It was a pleasure. I hope you rescue your pet soon.",
         "Foi um prazer. Espero que você resgate logo o seu bichinho.",
         "Ce fut un plaisir. J'espère que tu sauveras vite ton animal.",
         "Es war mir ein Vergnügen. Ich hoffe, du rettest bald dein Haustier.",
         "È stato un piacere. Spero che tu salvi presto il tuo animaletto.",
         "Рад был помочь. Надеюсь, ты скоро спасёшь своего питомца."},
        "COMENTA_BIEN")
        ->ItemName = "GANADOR_ANTENA";
    say(flow, "COMENTA_FINAL",
        "Yo también lo espero, pero sospecho que el villano dejó lo más peligroso para el final.",
        {"I hope so too, but I suspect the villain has kept the most dangerous part for the end.",
         "Eu também espero, mas suspeito que o vilão deixou o mais perigoso para o final.",
         "Je l'espère aussi, mais je crois que le méchant a gardé le plus dangereux pour la fin.",
         "Das hoffe ich auch, aber ich fürchte, der Bösewicht hat sich das Gefährlichste für den Schluss aufgehoben.",
         "Lo spero anch'io, ma sospetto che il cattivo abbia lasciato il peggio per la fine.",
         "Я тоже надеюсь, но подозреваю, что злодей оставил самое опасное напоследок."},
        "COMENTA_PLACER")
        ->ExtraTextWidth = 250;
    say(flow, "COMENTA_VIENDO", "Bueno, me voy. ¡Adiós!",
        {"Well, I'm off. Goodbye!", "Bom, vou indo. Tchau!", "Bon, j'y vais. Au revoir !",
         "Also, ich gehe dann. Tschüss!", "Bene, vado. Ciao!", "Ну, я пошёл. Пока!"},
        "COMENTA_FINAL");
    say(flow, "COMENTA_SUERTE", "¡Adiós y buena suerte!",
        {"Goodbye and good luck!", "Tchau e boa sorte!", "Au revoir et bonne chance !", "Tschüss und viel Glück!",
         "Ciao e buona fortuna!", "Пока и удачи!"},
        "COMENTA_VIENDO")
        ->ItemName = "GANADOR_ANTENA";
}

// The game over: the clown hammers the protagonist flat. Behind the screen
// the puzzle starts again from the rabbit's room; the winner keeps the phone
// and the termite, the balloons come back if they had been given.
void declareDefeat(const Room& room)
{
    // Reached both from an approach without balloons and from the bursting flow without a message,
    // so it must undo what either of them may have changed.
    Flow* flow = room.delayFlow("DELAY_PIERDE_PAYASO");
    playItem(flow, "PAYASO_CUARTO_PAYASO_GPLAY_MARTILLA", kClown, "Martilla", "DUMMY");
    // Hung on the end of the first hammer animation, like the second one below, so the flattening
    // shows at the moment of the blow.
    stopItem(flow, "CHAR_GSTOP_APLASTADO", "CURRENT_CHARACTER", "Aplastado", "PAYASO_CUARTO_PAYASO_GPLAY_MARTILLA");
    playItem(flow, "PAYASO_CUARTO_PAYASO_GPLAY_MARTILLA2", kClown, "Martilla2", "PAYASO_CUARTO_PAYASO_GPLAY_MARTILLA");
    clownFaces(flow, "ORIENTA_LEFT", "LEFT", "PAYASO_CUARTO_PAYASO_GPLAY_MARTILLA2");
    clownSays(flow, "COMENTA_TAPETE", "Parece que tenemos un tapete nuevo.",
              {"Looks like we have a new rug.", "Parece que temos um tapete novo.",
               "On dirait qu'on a un nouveau tapis.", "Sieht aus, als hätten wir einen neuen Teppich.",
               "Sembra che abbiamo un tappeto nuovo.", "Похоже, у нас новый коврик."},
              "ORIENTA_LEFT");

    // Every reset below hangs on this task, so none is visible before the game over screen. A new
    // flag or movie changed during the fight needs its reset here as well.
    const std::string restart = gameOver(flow, "COMENTA_TAPETE", "Payaso")->ID;
    // The icon belongs to the rabbit's room, hence the full path from Main instead of a clip name
    // of this room.
    showMovie(flow, "MUESTRA_CUARTO_CONEJO.MC_ICONO_PAYASO", "Main.Root.mcCuartoConejo.mcIconoPayaso", true, restart);
    // Must read ENTREGO_GLOBOS before the loop below drops it. Read afterwards it would fall to
    // ELSE, and the player would face the next try without balloons.
    Task* given = flow->AddTask("DECIDE_ENTREGO_GLOBOS", "DECIDE", "", "", restart);
    given->AddCondition("HAVE@ENTREGO_GLOBOS", "DUMMY_RECUPERA_GLOBOS");
    given->AddCondition("ELSE", "NADA");
    dummy(flow, "DUMMY_RECUPERA_GLOBOS", "");
    gain(flow, "GLOBOS", "DUMMY_RECUPERA_GLOBOS");
    // Without this the clown would still stand at mcGuiaMartilla, and the next approach, which
    // walks to that guide, would leave no time to act.
    moveToGuide(flow, "MUEVE_PAYASO_CUARTO_PAYASO_START_PAYASO", kClown, "mcGuiaStartPayaso", restart);
    flow->AddTask("EXPRESION_NORMAL", "EXPRESSION", "", "Normal", restart);
    // Each of these flags would decide the next try in advance. With MANDO_MENSAJE and
    // TERMINO_TERMITA still held, for example, the bursting flow would go straight to the win.
    for (const char* flag : {"TERMINO_TERMITA", "REVENTO_GLOBOS", "ENTREGO_GLOBOS", "MANDO_MENSAJE"})
        dropFlag(flow, flag, restart);
    // The burst balloons of this try must not lie on the floor at the next one.
    showMovie(flow, "OCULTA_GLOBOS_PISO", "mcGlobosPiso", false, restart);
    sceneChange(flow, "A_CUARTO_CONEJO", "CUARTO_CONEJO", restart, "FRONT", "mcGuiaConejoToca2");
    mouseState(flow, "MOUSE_ENABLED", false, false, false, false, restart);
}

// The way back to corridor 4 from the look through the hole.
void declareWayBack(const Room& room)
{
    objItem* arrow = room.item("mcFlechaDerecha2D", "FLECHA_DERECHA2_D");
    Flow* flow = arrow->AddFriend("MOUSE");
    // Common parent of the tasks below, so one click starts the scene change and all the tidying
    // together.
    dummy(flow, "DUMMY_VOLVER", "START");
    sceneChange(flow, "A_CUARTO_DUMMY4", "CUARTO_DUMMY4", "DUMMY_VOLVER");
    mouseState(flow, "MOUSE_ENABLED", false, false, false, false, "DUMMY_VOLVER");
    showItem(flow, "OCULTA_FLECHA_DERECHA2_D", "FLECHA_DERECHA2_D", false, "DUMMY_VOLVER");
    // The map refuses to open while MIRANDO_HUECO_PAYASO is held, so leaving it set would lock the
    // map after the look through the hole.
    dropFlag(flow, "MIRANDO_HUECO_PAYASO", "DUMMY_VOLVER");
}

// Declares everything and plays nothing. Flows, items and movies refer to each other by string,
// which lets the flows come before the clown's item, but a misspelt id is not caught by the
// compiler.
void build(Engine& engine)
{
    Room room = beginRoom(engine, "CUARTO_PAYASO");
    if (room.scene) room.scene->MultiCharacter = true;  // the protagonist and the clown
    declarePreset(room);
    declareIntro(room);
    declareApproach(room);
    declareBursting(room);
    declareWin(room);
    declareDefeat(room);

    objItem* clown = room.item("mcPayaso", kClown, "Un payaso diabólico",
                               {"A devilish clown", "Um palhaço diabólico", "Un clown diabolique",
                                "Ein teuflischer Clown", "Un pagliaccio diabolico", "Дьявольский клоун"});
    clown->AlwaysWalkable = true;
    // A mouse flow without tasks: a click on the clown does nothing.
    clown->AddFriend("MOUSE");
    objItem* hole = room.item("mcHuecoPayaso", "HUECO_PAYASO");
    hole->AlwaysWalkable = true;
    hole->RemoveMouseEvents();
    declareWayBack(room);
    // The game creator's lost plush: the same name in every language.
    pickUp(room.item("mcFriend", "FRIEND"), {"RIGHT", Pose::Crouch, "Pelusín", same("Pelusín")});
    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_CONEJO", "LEFT", "mcFlechaDerecha.mcTarget"});

    // The guides are mere position marks and serve as targets while hidden. The floor balloons and
    // the left arrow are hidden as their starting state and shown by the flows above.
    hideAtBuild(room, {"mcGlobosPiso", "mcMaskPuerta", "mcFlechaIzquierda", "mcGuiaSalePayaso", "mcGuiaPexoSube",
                       "mcGuiaStartPayaso", "mcGuiaLimiteGlobo", "mcGuiaDejaMartillo", "mcGuiaBuscaMartillo",
                       "mcGuiaMartilla", "mcGuiaPayaso", "mcGuiaEntraPexo", "mcFlechaDerecha2D"});
    sortRule(room, "RULE_GLOBOS", {"FLECHA_IZQUIERDA_CUARTO_PAYASO", "FRIEND", "FLECHA_DERECHA2_D", "HUECO_PAYASO"});
}

// Hands build over under the room's id when the program's static objects are constructed. As build
// is in the unnamed namespace, other files can reach it only through this object.
const RoomFile file("CUARTO_PAYASO", build);

}  // namespace

}  // namespace rooms
