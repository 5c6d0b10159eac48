// The tall creature's room. By a tree, the faceless creature guards a golden
// key lying on the ground: taking it by hand is deadly. The way to it is the
// second half of the finale's puzzle: the hammer and the stake combined nail
// the stake into the tree, the magnet goes on the stake and the mechanical
// hand's box beside the key. The finale room sends the knife flying into the
// magnet; Jeff comes to take it back, and while he is here the hand grabs the
// key; the creature meets Jeff, they fight and vanish, and the key can then be
// taken out of the hand's box.
#include "rooms/room_patterns.h"

namespace rooms {
namespace {

// These IDs are used both to make the items in build and to name them in tasks. kPexo must stay
// equal to "PEXO_" plus the scene id, because beginRoom makes that item itself. The sort rule at
// the end of build spells its IDs out again, so a changed ID has to be changed there too.
constexpr const char* kPexo = "PEXO_CUARTO_WISPEL";
constexpr const char* kJeff = "JEFF_CUARTO_WISPEL";
constexpr const char* kCreature = "WISPEL";
constexpr const char* kStake = "ESTACA_ARBOL";
constexpr const char* kBox = "CAJA_MANO";

// With no `who`, ItemName keeps its default, which is how the Pexo flows call it; the visit flow
// passes kJeff to turn Jeff instead.
Task* orient(Flow* flow, const std::string& id, const char* facing, const std::string& parent,
             const char* who = nullptr)
{
    Task* task = flow->AddTask(id, "ORIENTATION", "", facing, parent);
    if (who) task->ItemName = who;
    return task;
}

// The task id is fixed as CAMINAR, so the flows that call this hang their next step from "CAMINAR"
// and can call it once per flow.
Task* walkToBox(Flow* flow, const std::string& parent)
{
    Task* walk = flow->AddTask("CAMINAR", "WALK", "ITEM", "", parent);
    walk->ItemName = kBox;
    walk->Position = "RIGHT";
    return walk;
}

Task* sound(Flow* flow, const std::string& id, const char* name, const std::string& parent)
{
    Task* task = flow->AddTask(id, "SOUND", "SYNC", name, parent);
    task->SoundName = name;
    task->StopAllSounds = false;
    task->SoundLoops = 1;
    return task;
}

// The task is returned so that a caller can set SceneName, as the end of the fight does for a room
// that is no longer in view.
Task* ambient(Flow* flow, const std::string& id, const char* name, const std::string& parent)
{
    Task* task = flow->AddTask(id, "SCENE", "CHANGE_SOUND", "", parent);
    task->SoundName = name;
    task->StoreAmbientalSound = true;
    return task;
}

// A plain say with the speaker replaced. The returned task lets the fight forbid skipping one line
// and give another a second parent.
Task* jeffSays(Flow* flow, const std::string& id, const char* text, const Translations& texts,
               const std::string& parent)
{
    Task* task = say(flow, id, text, texts, parent);
    task->CharacterName = kJeff;
    return task;
}

// The hammer and the stake combined in the inventory (either dropped on the
// other starts this flow).
void declareCombine(const Room& room)
{
    // After this flow one inventory item is left. Its ID is still MARTILLO, with the "Estaca"
    // picture and a new name, so using it on something starts the same MARTILLO flow as the bare
    // hammer. The flag TIENE_MARTILLO_ESTACA is what tells the two apart.
    Flow* flow = room.delayFlow("DELAY_UNE_MARTILLO");
    lose(flow, "ESTACA", "DUMMY");
    lose(flow, "MARTILLO", "DUMMY");
    gain(flow, "MARTILLO", "DUMMY");
    flow->AddTask("MARTILLO_ESTACA", "ITEM", "GRAPH", "Estaca", "DUMMY")->ItemName = "MARTILLO";
    rename(flow, "CAMBIA_INFO_MARTILLO", "MARTILLO", "Un martillo y una estaca",
           {"A hammer and a stake", "Um martelo e uma estaca", "Un marteau et un pieu", "Ein Hammer und ein Pflock",
            "Un martello e un paletto", "Молоток и кол"},
           "DUMMY");
    addFlag(flow, "TIENE_MARTILLO_ESTACA", "DUMMY");
}

// The combined hammer on the spot by the tree: three blows nail the stake.
void declareNail(objItem* spot)
{
    Flow* flow = spot->AddFriend("MARTILLO");
    Task* decide = flow->AddTask("DECIDE_TIENE_MARTILLO_ESTACA", "DECIDE", "", "", "START");
    // CLAVO_ESTACA has to be tested first, because TIENE_MARTILLO_ESTACA is not dropped after the
    // nailing. With both flags set the hammer does nothing; with just the second it goes to
    // DUMMY_CLAVA; with neither, the ELSE does nothing. In the other order the stake could be
    // nailed again.
    decide->AddCondition("HAVE@CLAVO_ESTACA", "NADA");
    decide->AddCondition("HAVE@TIENE_MARTILLO_ESTACA", "DUMMY_CLAVA");
    decide->AddCondition("ELSE", "NADA");
    // Both targets have an empty parent, so it is the decision that starts one of them.
    dummy(flow, "NADA", "");
    dummy(flow, "DUMMY_CLAVA", "");
    walkToMark(flow, "CAMINAR_MARTILLA", "mcGuiaMartilla", "LEFT", "DUMMY_CLAVA");
    // Each blow is the parent of the next, so they play one after another, and each needs its own
    // id. The last one waits for its animation and 10 more before the results below.
    playItem(flow, "CHAR_GPLAY_CLAVA", "CURRENT_CHARACTER", "Clava", "CAMINAR_MARTILLA");
    playItem(flow, "CHAR_GPLAY_CLAVA2", "CURRENT_CHARACTER", "Clava", "CHAR_GPLAY_CLAVA");
    playItem(flow, "CHAR_GPLAY_CLAVA3", "CURRENT_CHARACTER", "Clava", "CHAR_GPLAY_CLAVA2", true, 10);
    const char* nailed = "CHAR_GPLAY_CLAVA3";
    // The stake has been hidden since build and appears when the last blow is over. The remaining
    // results hang from the same task.
    showItem(flow, "MUESTRA_ESTACA_ARBOL", kStake, true, nailed);
    orient(flow, "ORIENTA_LEFT", "LEFT", nailed);
    addFlag(flow, "CLAVO_ESTACA", nailed);
    rename(flow, "CAMBIA_INFO_MARTILLO", "MARTILLO", "Un martillo",
           {"A hammer", "Um martelo", "Un marteau", "Ein Hammer", "Un martello", "Молоток"}, nailed);
    // Hiding the spot takes away the place where the hammer was used. The name and picture go back
    // to the plain hammer, undoing what declareCombine changed, while the item itself stays in the
    // inventory.
    showItem(flow, "OCULTA_AUX_MARTILLO", "AUX_MARTILLO", false, nailed);
    flow->AddTask("MARTILLO_NORMAL", "ITEM", "GRAPH", "Normal", nailed)->ItemName = "MARTILLO";
}

// The magnet on the nailed stake.
void declareMagnet(objItem* stake)
{
    // The flow belongs to the stake, which stays hidden until declareNail shows it, so the magnet
    // comes after the nailing.
    Flow* flow = stake->AddFriend("IMAN");
    walkToMark(flow, "CAMINAR_MARTILLA", "mcGuiaMartilla", "LEFT", "START");
    dummy(flow, "DUMMY_IMAN", "CAMINAR_MARTILLA");
    lose(flow, "IMAN", "DUMMY_IMAN");
    // The "Iman" frame is how the magnet is seen on the stake once the item has left the
    // inventory. declareJeffVisit puts the stake back to "Normal" when Jeff pulls it off.
    stopItem(flow, "ESTACA_ARBOL_GSTOP_IMAN", kStake, "Iman", "DUMMY_IMAN");
    addFlag(flow, "COLOCO_IMAN", "DUMMY_IMAN");
}

// The key on the ground: the mechanical hand puts its box beside it; taken
// by hand, the creature vanishes and comes for Pexo.
void declareKey(objItem* key)
{
    Flow* box = key->AddFriend("MANO_INV");
    walkToBox(box, "START");
    // The 10 of delay keeps him crouched for a moment before the box appears and the hand leaves
    // the inventory.
    stopItem(box, "AGACHA_PERFIL", "CURRENT_CHARACTER", "AgachaPerfil", "CAMINAR", 10);
    showItem(box, "MUESTRA_CAJA_MANO", kBox, true, "AGACHA_PERFIL");
    // declareCaught reads PUSO_CAJA after a game over to know whether there is a box to reset.
    addFlag(box, "PUSO_CAJA", "AGACHA_PERFIL");
    lose(box, "MANO_INV", "AGACHA_PERFIL");
    orient(box, "ORIENTA_RIGHT", "RIGHT", "AGACHA_PERFIL");

    Flow* take = key->AddFriend("MOUSE");
    walkToMark(take, "CAMINAR", "mcGuiaPexoWispel", "LEFT", "START");
    stopItem(take, "AGACHA_PERFIL", "CURRENT_CHARACTER", "AgachaPerfil", "CAMINAR", 10);
    showItem(take, "OCULTA_LLAVE_WISPEL_PISO", "LLAVE_WISPEL_PISO", false, "AGACHA_PERFIL");
    // The key really enters the inventory here, although he is about to be caught. declareCaught
    // takes it out and shows the one on the ground again, so those steps must stay paired with
    // these two.
    gain(take, "LLAVE_WISPEL", "AGACHA_PERFIL");
    orient(take, "CHAR_LEFT", "LEFT", "AGACHA_PERFIL");
    // The creature first vanishes in front and then appears on the left, each animation being the
    // parent of the next. The last step hands over to the flow declared in declareCaught, in this
    // room's own delay item.
    playItem(take, "WISPEL_GPLAY_DESAPARECE_FRENTE", kCreature, "DesapareceFrente", "AGACHA_PERFIL");
    playItem(take, "WISPEL_GPLAY_APARECE_IZQUIERDA", kCreature, "ApareceIzquierda", "WISPEL_GPLAY_DESAPARECE_FRENTE");
    delayInto(take, "DELAY_PIERDE_LLAVE", "DELAY_CUARTO_WISPEL", "DELAY_PIERDE_LLAVE", "WISPEL_GPLAY_APARECE_IZQUIERDA");
}

// The creature lifts Pexo. Behind the game-over screen the key lies on the
// ground again; the preparations and their flags stay.
void declareCaught(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_PIERDE_LLAVE");
    orient(flow, "ORIENTA_RIGHT", "RIGHT", "DUMMY");
    Task* scared = flow->AddTask("EXPRESION_ASUSTADO", "EXPRESSION", "", "Asustado", "DUMMY");
    // The lift hangs from this expression, so the 30 is the time his fright is seen before the
    // creature moves.
    scared->FinishDelay = 30;
    sound(flow, "START_PSICOSIS2", "psicosis2", "DUMMY");
    playItem(flow, "WISPEL_GPLAY_LEVANTA_PEXO", kCreature, "LevantaPexo", "EXPRESION_ASUSTADO");
    // Pexo's own figure goes once the first lift animation has played. It has to be shown again in
    // the reset below, or he would be missing after the restart.
    showItem(flow, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "WISPEL_GPLAY_LEVANTA_PEXO");
    // The clip is held on the first frame of "LevantaPexo2" for 10 and then played from that same
    // label. The 60 after it delays the game-over screen.
    stopItem(flow, "WISPEL_GSTOP_LEVANTA_PEXO2", kCreature, "LevantaPexo2", "WISPEL_GPLAY_LEVANTA_PEXO", 10);
    playItem(flow, "WISPEL_GPLAY_LEVANTA_PEXO2", kCreature, "LevantaPexo2", "WISPEL_GSTOP_LEVANTA_PEXO2", true, 60);

    // gameOver creates the task REINICIA_JUEGO and hangs the screen from it. The reset steps below
    // use that same parent, not the screen, so they don't wait for the screen to finish.
    gameOver(flow, "WISPEL_GPLAY_LEVANTA_PEXO2", "Wispel");
    Task* box = flow->AddTask("DECIDE_ACTIVO_MANO", "DECIDE", "", "", "REINICIA_JUEGO");
    // If the box was placed, its frame goes back to "Normal" and it stays beside the key. If not,
    // it is still hidden from build and there is nothing to reset.
    box->AddCondition("HAVE@PUSO_CAJA", "CAJA_MANO_GSTOP_NORMAL");
    box->AddCondition("ELSE", "NADA");
    stopItem(flow, "CAJA_MANO_GSTOP_NORMAL", kBox, "Normal", "");
    dummy(flow, "NADA", "");
    flow->AddTask("SHOW_MAP_CUARTO_WISPEL", "MAP", "SHOW", "CUARTO_WISPEL", "REINICIA_JUEGO");
    // From here on each step undoes one above: the creature's frame, the frightened expression,
    // the key in the inventory, the hidden key on the ground and the hidden Pexo. A new change in
    // the flow that must not outlive a game over needs its own undo here.
    stopItem(flow, "WISPEL_GSTOP_NORMAL", kCreature, "Normal", "REINICIA_JUEGO");
    flow->AddTask("EXPRESION_NORMAL", "EXPRESSION", "", "Normal", "REINICIA_JUEGO");
    lose(flow, "LLAVE_WISPEL", "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_LLAVE_WISPEL_PISO", "LLAVE_WISPEL_PISO", true, "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_PEXO_CUARTO_WISPEL", kPexo, true, "REINICIA_JUEGO");
}

// The knife flies into the magnet, seen from here; the finale room then sends
// Jeff over.
void declareKnife(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_ENTRA_CUCHILLO");
    // The knife's animation hangs from the scene change, and the 20 gives the player a moment to
    // see the room before it flies in.
    sceneChange(flow, "A_CUARTO_WISPEL", "CUARTO_WISPEL", "DUMMY")->FinishDelay = 20;
    // This is the Pexo figure that belongs to this scene; the view comes here without him.
    showItem(flow, "OCULTA_PEXO_CUARTO_WISPEL", kPexo, false, "DUMMY");
    playItem(flow, "ESTACA_ARBOL_GPLAY_ENTRA_CUCHILLO", kStake, "EntraCuchillo", "A_CUARTO_WISPEL", true, 20);
    // The target is the delay item of CUARTO_JEFF, so control leaves this room. It comes back
    // through DELAY_ENTRA_JEFF.
    delayInto(flow, "DELAY_JEFF_SALE", "DELAY_CUARTO_JEFF", "DELAY_JEFF_SALE", "ESTACA_ARBOL_GPLAY_ENTRA_CUCHILLO");
}

// Jeff takes his knife back. Until the inventory is blocked the remote hand
// may grab the key; then the fight, or Jeff goes back and the game is lost.
void declareJeffVisit(const Room& room)
{
    Flow* flow = room.delayFlow("DELAY_ENTRA_JEFF");
    // Walking and scene menus are blocked but the inventory stays open, because the remote control
    // has to be usable during the visit. MAPA is switched off by itself, as it is also an
    // inventory item.
    inputLock(flow, "MOUSE_DISABLED_2", true, "DUMMY")->DisabledInventoryItems = "MAPA";
    Task* jeff = flow->AddTask("REUBICA_JEFF", "CHARACTER", "GOTO", "CUARTO_WISPEL", "DUMMY");
    jeff->SceneName = "CUARTO_WISPEL";
    jeff->CharacterMovieName = "mcJeff";
    // Jeff is moved to his starting mark before the step that makes him visible, so that he isn't
    // seen at his former place.
    moveToGuide(flow, "MUEVE_JEFF_CUARTO_JEFF_SALE_JEFF", kJeff, "mcGuiaSaleJeff", "DUMMY");
    showItem(flow, "MUESTRA_JEFF_CUARTO_JEFF", kJeff, true, "DUMMY");
    // The last argument makes Jeff's clip the walker. The tasks that follow hang from this walk
    // and its 20 of delay.
    walkToMark(flow, "CAMINAR_SACA_CUCHILLO", "mcGuiaSacaCuchillo", "LEFT", "DUMMY", "mcJeff")->FinishDelay = 20;

    orient(flow, "ORIENTA_RIGHT", "RIGHT", "CAMINAR_SACA_CUCHILLO", kJeff);
    stopItem(flow, "JEFF_CUARTO_WISPEL_GSTOP_AGARRA_IMAN", kJeff, "AgarraIman", "CAMINAR_SACA_CUCHILLO", 15);
    // The stake loses its magnet picture after Jeff's "AgarraIman" pose has been held for 15, so
    // the magnet seems to pass into his hand. The knife pose then follows from the same parent.
    stopItem(flow, "ESTACA_ARBOL_GSTOP_NORMAL", kStake, "Normal", "JEFF_CUARTO_WISPEL_GSTOP_AGARRA_IMAN");
    stopItem(flow, "JEFF_CUARTO_WISPEL_GSTOP_SACA_CUCHILLO", kJeff, "SacaCuchillo", "JEFF_CUARTO_WISPEL_GSTOP_AGARRA_IMAN",
             10);
    orient(flow, "ORIENTA_LEFT", "LEFT", "JEFF_CUARTO_WISPEL_GSTOP_SACA_CUCHILLO", kJeff)->FinishDelay = 30;
    addFlag(flow, "JEFF_CUCHILLO", "JEFF_CUARTO_WISPEL_GSTOP_SACA_CUCHILLO");
    dropFlag(flow, "JEFF_LIBRE", "JEFF_CUARTO_WISPEL_GSTOP_SACA_CUCHILLO");
    Task* all = flow->AddTask("MOUSE_DISABLED", "MOUSE_STATE", "DISABLED", "", "ORIENTA_LEFT");
    // From this point the inventory is blocked as well, which closes the time for using the remote
    // hand. The decision below comes after the block and its 30 of delay, so the remote control
    // can't be used between the two.
    all->WalkBlocked = all->MenuSceneBlocked = all->InventoryBlocked = true;
    all->FinishDelay = 30;
    Task* decide = flow->AddTask("DECIDE_MANO_AGARRO_LLAVE", "DECIDE", "", "", "MOUSE_DISABLED");
    // With MANO_AGARRO_LLAVE set, the flow goes on to the fight in this room. Without it, control
    // passes to DELAY_JEFF_ENTRA in CUARTO_JEFF. Both targets have an empty parent, so just the
    // chosen one starts.
    decide->AddCondition("HAVE@MANO_AGARRO_LLAVE", "DELAY_GANA");
    decide->AddCondition("ELSE", "DELAY_JEFF_ENTRA");
    delayInto(flow, "DELAY_GANA", "DELAY_CUARTO_WISPEL", "DELAY_GANA", "");
    delayInto(flow, "DELAY_JEFF_ENTRA", "DELAY_CUARTO_JEFF", "DELAY_JEFF_ENTRA", "");
}

// The creature meets Jeff: they fight and both vanish, and the view returns
// to the finale room, where the key can now be fetched from the hand's box.
void declareFight(const Room& room)
{
    // The player's input is still blocked from the end of declareJeffVisit and is given back near
    // the end of this flow. A step added in between must not need a click.
    Flow* flow = room.delayFlow("DELAY_GANA");
    ambient(flow, "CHANGE_MUSIC_LOOP_ACTION_FIGHT", "loop_action_fight", "DUMMY");
    stopItem(flow, "WISPEL_GSTOP_MIRA_DERECHA", kCreature, "MiraDerecha", "DUMMY");
    jeffSays(flow, "COMENTA_ENCUENTRO", "¡Vaya, vaya! ¡Pero si es mi larguirucho favorito! ¡Qué alegría verte!",
             {"Well, well! If it isn't my favourite beanpole! What a joy to see you!",
              "Ora, ora! Se não é o meu magricela favorito! Que alegria te ver!",
              "Tiens, tiens ! Mais c'est ma grande perche préférée ! Quelle joie de te voir !",
              "Sieh mal an! Wenn das nicht meine liebste Bohnenstange ist! Was für eine Freude, dich zu sehen!",
              "Bene, bene! Ma guarda, il mio spilungone preferito! Che gioia vederti!",
              "Так-так! Да это же моя любимая каланча! Какая радость тебя видеть!"},
             "DUMMY")
        ->CanSkip = false;
    // Two chains start from the greeting and run side by side: Jeff walks to the fight mark while
    // the creature vanishes and reappears on the right. The next line has the end of both as
    // parents, so it isn't said before either is ready.
    walkToMark(flow, "CAMINAR_PELEA", "mcGuiaPelea", "LEFT", "COMENTA_ENCUENTRO", "mcJeff");
    playItem(flow, "WISPEL_GPLAY_DESAPARECE2", kCreature, "Desaparece2", "COMENTA_ENCUENTRO");
    playItem(flow, "WISPEL_GPLAY_APARECE_DERECHA", kCreature, "ApareceDerecha", "WISPEL_GPLAY_DESAPARECE2");
    jeffSays(flow, "COMENTA_CUCHILLO", "Mi cuchillo tiene algo que decirte.",
             {"My knife has something to tell you.", "Minha faca tem algo a te dizer.",
              "Mon couteau a quelque chose à te dire.", "Mein Messer hat dir etwas zu sagen.",
              "Il mio coltello ha qualcosa da dirti.", "Моему ножу есть что тебе сказать."},
             "WISPEL_GPLAY_APARECE_DERECHA")
        ->AddParent("CAMINAR_PELEA");

    const char* said = "COMENTA_CUCHILLO";
    // The two figures are swapped for one clip that holds the whole fight: Jeff is hidden, the
    // creature goes to its "Vacio" frame, and mcPeleaWispel, hidden since build, is shown and
    // brought forward.
    showItem(flow, "OCULTA_JEFF_CUARTO_WISPEL", kJeff, false, said);
    stopItem(flow, "WISPEL_GSTOP_VACIO", kCreature, "Vacio", said);
    showMovie(flow, "MUESTRA_PELEA_WISPEL", "mcPeleaWispel", true, said);
    // This is switched on again by ACTIVA_VISIBILIDAD below; the two must stay paired.
    flow->AddTask("DESACTIVA_VISIBILIDAD", "VISIBILITY", "DISABLED", "", said);
    flow->AddTask("BRING_FORWARD_MCPELEA", "MOVIE", "BRING_FORWARD", "", said)->MovieName = "mcPeleaWispel";
    playMovie(flow, "GPLAY_PELEA_WISPEL_ATACA", "mcPeleaWispel", "Ataca", said, true, 30);

    Task* fade = flow->AddTask("APAGA_PELEA_WISPEL", "MOVIE", "ALPHA_TWEEN", "0", "GPLAY_PELEA_WISPEL_ATACA");
    fade->MovieName = "mcPeleaWispel";
    // From 100 down to 0 in steps of 5, the fade takes 20 steps.
    fade->AlphaFrom = 100;
    fade->AlphaTo = 0;
    fade->DeltaAlpha = 5;
    sound(flow, "START_LASER_DESVANECE2", "laser_desvanece2", "GPLAY_PELEA_WISPEL_ATACA");
    // The flow goes on when both the fade and its sound are done, and then after 40 more.
    Task* back = flow->AddTask("ACTIVA_VISIBILIDAD", "VISIBILITY", "ENABLED", "", "APAGA_PELEA_WISPEL");
    back->AddParent("START_LASER_DESVANECE2");
    back->FinishDelay = 40;
    // inputLock with false clears the walk, menu and inventory blocks, so it also lifts the full
    // block set in declareJeffVisit.
    inputLock(flow, "MOUSE_ENABLED", false, "ACTIVA_VISIBILIDAD");
    sceneChange(flow, "A_CUARTO_JEFF", "CUARTO_JEFF", "MOUSE_ENABLED", "FRONT", "mcAtacaPuerta");

    // The view is already in CUARTO_JEFF, so the scene is named here to give this room its quiet
    // background back in place of the fight music.
    ambient(flow, "CHANGE_MUSIC_FONDO_CELDA", "fondo_celda", "A_CUARTO_JEFF")->SceneName = "CUARTO_WISPEL";
    say(flow, "COMENTA_PERFECCION", "¡Nuestro plan salió a la perfección!",
        {"Our plan worked perfectly!", "Nosso plano funcionou perfeitamente!", "Notre plan a parfaitement marché !",
         "Unser Plan hat perfekt funktioniert!", "Il nostro piano ha funzionato alla perfezione!",
         "Наш план сработал идеально!"},
        "A_CUARTO_JEFF")
        ->Expresion = "Alegre";
    flow->AddTask("SHOW_X_CUARTO_WISPEL", "MAP", "SHOW_X", "CUARTO_WISPEL", "A_CUARTO_JEFF");
    flow->AddTask("SHOW_X_CUARTO_JEFF", "MAP", "SHOW_X", "CUARTO_JEFF", "A_CUARTO_JEFF");
    showItem(flow, "MUESTRA_FLECHA_IZQUIERDA_CUARTO_JEFF", "FLECHA_IZQUIERDA_CUARTO_JEFF", true, "COMENTA_PERFECCION");
    // The spot over the box has been hidden since build. Showing it here is what makes the key
    // reachable, and declareKeyFromBox hides it again after use.
    showItem(flow, "MUESTRA_AUX_LLAVE", "AUX_LLAVE_WISPELMAN", true, "COMENTA_PERFECCION");
}

// After the fight: the key taken out of the hand's box, once.
void declareKeyFromBox(objItem* spot)
{
    Flow* flow = spot->AddFriend("MOUSE");
    walkToBox(flow, "START");
    stopItem(flow, "ESTIRA_MANO_PERFIL", "CURRENT_CHARACTER", "EstiraManoPerfil", "CAMINAR", 10);
    stopItem(flow, "CAJA_MANO_GSTOP_NORMAL", kBox, "Normal", "ESTIRA_MANO_PERFIL");
    gain(flow, "LLAVE_WISPEL", "ESTIRA_MANO_PERFIL");
    orient(flow, "ORIENTA_RIGHT", "RIGHT", "ESTIRA_MANO_PERFIL");
    // Hiding the spot is what makes this happen once; no flag is kept for it.
    showItem(flow, "OCULTA_AUX_LLAVE_WISPELMAN", "AUX_LLAVE_WISPELMAN", false, "ESTIRA_MANO_PERFIL");
}

void build(Engine& engine)
{
    // beginRoom has to come first: it makes the delay item and the preset flow that the calls
    // below add to.
    Room room = beginRoom(engine, "CUARTO_WISPEL");
    room.scene->MultiCharacter = true;  // Pexo and Jeff
    room.intro();                       // the room has no intro: nothing starts it
    for (const char* item : {"IMAN", "CONTROL_MANO", "ESTACA", "MARTILLO", "MANO_INV", "MAPA"}) presetGain(room, item);
    declareCombine(room);
    declareCaught(room);
    declareKnife(room);
    declareJeffVisit(room);
    declareFight(room);

    // The empty MOUSE flow makes a click on Jeff start nothing, as beginRoom does for Pexo.
    room.itemWithoutName("mcJeff", kJeff)->AddFriend("MOUSE");
    objItem* stake = room.item("mcEstacaArbol", kStake);
    stake->AlwaysWalkable = true;
    stake->RemoveMouseEvents();
    declareMagnet(stake);
    room.item("mcCajaMano", kBox)->RemoveMouseEvents();
    objItem* creature = room.item("mcWispel", kCreature);
    creature->AlwaysWalkable = true;
    creature->RemoveMouseEvents();
    // The ANY flow answers an item used on the creature with the same remark, whichever item it
    // is.
    say(creature->AddFriend("ANY"), "COMENTA_RIESGOSO", "Hacer algo así sería un riesgo mortal.",
        {"Doing something like that would be a deadly risk.", "Fazer algo assim seria um risco mortal.",
         "Faire une chose pareille serait un risque mortel.", "So etwas zu tun wäre lebensgefährlich.",
         "Fare una cosa del genere sarebbe un rischio mortale.", "Сделать такое было бы смертельно опасно."},
        "START");
    declareKey(room.item("mcLlaveWispelPiso", "LLAVE_WISPEL_PISO"));
    // The stake is hidden until it is nailed, so the hammer needs this separate item by the tree
    // to be used on. It is not in the hidden list below.
    objItem* hammerSpot = room.item("mcAuxMartillo", "AUX_MARTILLO");
    hammerSpot->RemoveMouseEvents();
    declareNail(hammerSpot);
    declareKeyFromBox(room.item("mcAuxLlaveWispelman", "AUX_LLAVE_WISPELMAN"));

    channelButton(room);
    // Each arrow leads to the opposite arrow of the next room: the left exit enters by
    // mcFlechaDerecha and the right one by mcFlechaIzquierda. Neither names a map reveal.
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_HOMBRE_MORADO", "LEFT", "mcFlechaDerecha.mcTarget"});
    plainExit(room, {"Derecha", "RIGHT", "CUARTO_JEFF", "RIGHT", "mcFlechaIzquierda.mcTarget"});

    // The list holds the things that flows show later (stake, box, fight clip, key spot) and the
    // guide marks, which are there for their positions. A name that isn't in the scene gives a
    // warning in the log.
    hideAtBuild(room, {"mcEstacaArbol", "mcCajaMano", "mcPeleaWispel", "mcBlockWalk", "mcGuiaSaleJeff", "mcGuiaWispel",
                       "mcJeffPelea", "mcGuiaPexoWispel", "mcGuiaSacaCuchillo", "mcGuiaPelea", "mcGuiaMartilla",
                       "mcAuxLlaveWispelman"});
    sortRule(room, "RULE_CAJA_MANO",
             {"AUX_MARTILLO", "CAJA_MANO", "FLECHA_DERECHA_CUARTO_WISPEL", "FLECHA_IZQUIERDA_CUARTO_WISPEL",
              "LLAVE_WISPEL_PISO", "ESTACA_ARBOL", "WISPEL"});
}

// Constructing this object registers build under the scene's id; the room itself is built when
// that builder is called.
const RoomFile file("CUARTO_WISPEL", build);

}  // namespace
}  // namespace rooms
