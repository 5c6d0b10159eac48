// The possessed friend's room. An alien organism holds the protagonist's
// friend Dusterio; whoever steps into the zone around it is seized. The
// cymbals make it peel off, and while it peels off the jar held out from the
// inventory catches it: the friend is freed, talks, hands over the booth key
// and leaves. Too late with the jar, and the organism falls on the
// protagonist. A hammer and an antenna lie in the room.
#include "rooms/item_names.h"
#include "rooms/room_patterns.h"

namespace rooms {

namespace {

constexpr const char* kScene = "CUARTO_VENOM";
constexpr const char* kDelay = "DELAY_CUARTO_VENOM";
constexpr const char* kOrganism = "VENOM";
constexpr const char* kFriend = "DUSTERIO_CUARTO_VENOM";

Task* lockExpression(Flow* flow, const std::string& id, const std::string& expression, const std::string& parent)
{
    Task* task = flow->AddTask(id, "EXPRESSION", "LOCK", expression, parent);
    task->CharacterName = "CURRENT_CHARACTER";
    return task;
}

void declareIntro(const Room& room)
{
    Flow* intro = room.intro();
    sceneChange(intro, "A_CUARTO_VENOM", kScene, "DUMMY", "RIGHT", "mcFlechaIzquierda.mcTarget");
    Task* which = intro->AddTask("DECIDE_DERROTO_VENOM", "DECIDE", "", "", "A_CUARTO_VENOM");
    which->AddCondition("HAVE@DERROTO_VENOM", "NADA");
    which->AddCondition("ELSE", "ADD_ACTIVA_CHECKZONE_VENOM");
    addFlag(intro, "ACTIVA_CHECKZONE_VENOM", "");
}

// The reset behind both game-over screens: the protagonist back at the
// restart point with his face free, the organism at rest, the zone armed.
void declareReset(Flow* flow)
{
    flow->AddTask("LIBERA_EXPRESION", "EXPRESSION", "RELEASE", "", "REINICIA_JUEGO")->CharacterName =
        "CURRENT_CHARACTER";
    stopItem(flow, "VENOM_GSTOP_NORMAL", kOrganism, "Normal", "REINICIA_JUEGO");
    showItem(flow, "MUESTRA_CURRENT_CHARACTER", "CURRENT_CHARACTER", true, "REINICIA_JUEGO");
    sceneChange(flow, "A_CUARTO_VENOM", kScene, "REINICIA_JUEGO", "FRONT", "mcGuiaStartPexo");
    addFlag(flow, "ACTIVA_CHECKZONE_VENOM", "REINICIA_JUEGO");
    unblockInput(flow, "MOUSE_ENABLED", "REINICIA_JUEGO");
}

void declareSeizure(const Room& room)
{
    Flow* seize = room.delayFlow("DELAY_ATRAPA_VENOM");
    blockInput(seize, "MOUSE_DISABLED", "DUMMY", true);
    walkToMark(seize, "CAMINAR_PIERDE_PEXO", "mcGuiaPierdePexo", "RIGHT", "DUMMY")->FinishDelay = 7;
    stopItem(seize, "VENOM_GSTOP_VOLTEA", kOrganism, "Voltea", "CAMINAR_PIERDE_PEXO", 5);
    playSound(seize, "START_CARTOON_SORPRENDE", "cartoon_sorprende", "VENOM_GSTOP_VOLTEA");
    lockExpression(seize, "EXPRESION_ASUSTADO", "Asustado", "VENOM_GSTOP_VOLTEA")->FinishDelay = 5;
    stopItem(seize, "VENOM_GSTOP_SACA_LENGUA", kOrganism, "SacaLengua", "EXPRESION_ASUSTADO", 39);
    playItem(seize, "VENOM_GPLAY_ATACA_VENOM1", kOrganism, "AtacaVenom1", "VENOM_GSTOP_SACA_LENGUA");
    showItem(seize, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "VENOM_GPLAY_ATACA_VENOM1");
    playItem(seize, "VENOM_GPLAY_ATACA_VENOM2", kOrganism, "AtacaVenom2", "VENOM_GPLAY_ATACA_VENOM1", true, 25);
    gameOver(seize, "VENOM_GPLAY_ATACA_VENOM2", "Venom");
    declareReset(seize);
}

// The cymbals next to the organism: it writhes, then peels off in a free
// flow while the inventory stays open (all but the map).
void declareCymbals(objItem* organism)
{
    Flow* cymbals = organism->AddFriend("PLATILLOS");
    Task* block = blockInput(cymbals, "MOUSE_DISABLED", "START", false);
    block->DisabledInventoryItems = "MAPA";
    walkToMark(cymbals, "CAMINAR_PLATILLOS", "mcGuiaPlatillos", "RIGHT", "MOUSE_DISABLED");
    lose(cymbals, "PLATILLOS", "CAMINAR_PLATILLOS");
    playItem(cymbals, "CHAR_GPLAY_UTILIZA_PLATILLOS", "CURRENT_CHARACTER", "UtilizaPlatillos", "CAMINAR_PLATILLOS");
    stopItem(cymbals, "CHAR_GSTOP_SUENA_PLATILLO", "CURRENT_CHARACTER", "SuenaPlatillo",
             "CHAR_GPLAY_UTILIZA_PLATILLOS");
    playItem(cymbals, "VENOM_GPLAY_VENOM_DESESPERADO", kOrganism, "VenomDesesperado",
             "CHAR_GPLAY_UTILIZA_PLATILLOS");
    cymbals->AddTask("ORIENTA_RIGHT", "ORIENTATION", "", "RIGHT", "VENOM_GPLAY_VENOM_DESESPERADO");
    Task* free = cymbals->AddTask("FREE_FLOW_START_FREE_ENCIERRA_VENOM", "FREE_FLOW", "START", "",
                                  "VENOM_GPLAY_VENOM_DESESPERADO");
    free->ItemName = kDelay;
    free->FriendToLunch = "DELAY_CUARTO_VENOM_FREE_ENCIERRA_VENOM";
}

// The peel-off: its first segment is the player's window for the jar.
void declarePeelOff(const Room& room)
{
    Flow* peel = room.delayFlow("DELAY_CUARTO_VENOM_FREE_ENCIERRA_VENOM");
    addFlag(peel, "USAR_FRASCO", "DUMMY");
    playItem(peel, "VENOM_GPLAY_DESPEGA_VENOM1", kOrganism, "DespegaVenom1", "DUMMY");
    blockInput(peel, "MOUSE_DISABLED", "VENOM_GPLAY_DESPEGA_VENOM1", true);
    dropFlag(peel, "USAR_FRASCO", "VENOM_GPLAY_DESPEGA_VENOM1");
    stopItem(peel, "VENOM_GSTOP_DESPEGA_VENOM3", kOrganism, "DespegaVenom3", "VENOM_GPLAY_DESPEGA_VENOM1", 4);
    dummy(peel, "DUMMY_2", "VENOM_GSTOP_DESPEGA_VENOM3");
    Task* held = peel->AddTask("DECIDE_COLOCO_FRASCO", "DECIDE", "", "", "DUMMY_2");
    held->AddCondition("HAVE@COLOCO_FRASCO", "DUMMY_4");
    held->AddCondition("ELSE", "DUMMY_3");

    // Caught: the jar now shows the organism, the friend gets up.
    dummy(peel, "DUMMY_4", "");
    stopItem(peel, "VENOM_GSTOP_SIN_VENOM", kOrganism, "SinVenom", "DUMMY_4");
    playItem(peel, "CHAR_GPLAY_ATRAPA_VENOM", "CURRENT_CHARACTER", "AtrapaVenom", "DUMMY_4");
    peel->AddTask("ORIENTA_RIGHT", "ORIENTATION", "", "RIGHT", "CHAR_GPLAY_ATRAPA_VENOM");
    peel->AddTask("FRASCO_VENOM", "ITEM", "GRAPH", "Venom", "CHAR_GPLAY_ATRAPA_VENOM")->ItemName = "FRASCO";
    rename(peel, "CAMBIA_INFO_FRASCO", "FRASCO", "Un organismo alienígena atrapado en un frasco resistente",
           {"An alien organism trapped in a resistant jar", "Um organismo alienígena preso num frasco resistente",
            "Un organisme extraterrestre piégé dans un bocal résistant",
            "Ein außerirdischer Organismus, gefangen in einem robusten Glas",
            "Un organismo alieno intrappolato in un barattolo resistente",
            "Инопланетный организм, пойманный в прочную банку"},
           "CHAR_GPLAY_ATRAPA_VENOM");
    const std::string up = "VENOM_GPLAY_LEVANTA_DUSTERIO";
    playItem(peel, up, kOrganism, "LevantaDusterio", "CHAR_GPLAY_ATRAPA_VENOM");
    showItem(peel, "OCULTA_VENOM", kOrganism, false, up);
    showItem(peel, "MUESTRA_DUSTERIO", kFriend, true, up);
    addFlag(peel, "DERROTO_VENOM", up);
    peel->AddTask("SHOW_X_CUARTO_VENOM", "MAP", "SHOW_X", kScene, up);
    addFlag(peel, "DESACTIVA_CHECKZONE_VENOM", up);
    unblockInput(peel, "MOUSE_ENABLED_2", up);
    delayInto(peel, "DELAY_CONVERSA_PEXO", kDelay, "DELAY_CUARTO_VENOM_CONVERSA_PEXO", up);

    // Too late: the organism falls on the protagonist; the cymbals come back.
    dummy(peel, "DUMMY_3", "");
    showItem(peel, "OCULTA_CURRENT_CHARACTER", "CURRENT_CHARACTER", false, "DUMMY_3");
    playItem(peel, "VENOM_GPLAY_DESPEGA_VENOM2", kOrganism, "DespegaVenom2", "DUMMY_3");
    gameOver(peel, "VENOM_GPLAY_DESPEGA_VENOM2", "Venom2");
    declareReset(peel);
    gain(peel, "PLATILLOS", "REINICIA_JUEGO");
}

void declareConversation(const Room& room)
{
    Flow* talkFlow = room.delayFlow("DELAY_CUARTO_VENOM_CONVERSA_PEXO");
    dummy(talkFlow, "DUMMY_5", "DUMMY", 7);
    walkToMark(talkFlow, "CAMINAR_CONVERSA_PEXO", "mcGuiaConversaPexo", "RIGHT", "DUMMY_5");
    walkToMark(talkFlow, "CAMINAR_CONVERSA_DUSTERIO", "mcGuiaConversaDusterio", "LEFT", "DUMMY_5", "mcDusterio");
    talk(talkFlow, "DIALOGO_VENOM_1", "CAMINAR_CONVERSA_PEXO")->AddParent("CAMINAR_CONVERSA_DUSTERIO");
    gain(talkFlow, "LLAVE", "");  // launched by the line that hands the key over

    Task* mask = talkFlow->AddTask("ACTIVA_DUSTERIO_MASK_PUERTA", "MASK", "START", "mcDusterio", "DIALOGO_VENOM_1");
    mask->MovieName = "mcCuartoVenom.mcMaskPuerta";
    walkToMark(talkFlow, "CAMINAR_SALE_DUSTERIO", "mcGuiaSaleDusterio", "LEFT", "DIALOGO_VENOM_1", "mcDusterio");
    talkFlow->AddTask("DESACTIVA_DUSTERIO_MASK", "MASK", "END", "mcDusterio", "CAMINAR_SALE_DUSTERIO");
    showItem(talkFlow, "OCULTA_DUSTERIO_CUARTO_VENOM", kFriend, false, "CAMINAR_SALE_DUSTERIO");
    Task* remark = say(talkFlow, "COMENTA_DUSTERIO",
                       "Dusterio es un gran amigo y un creador de videos genial. ¡Vayan a ver su canal!",
                       {"Dusterio is a great friend and an awesome video creator. Go and watch his channel!",
                        "Dusterio é um grande amigo e um criador de vídeos incrível. Vão ver o canal dele!",
                        "Dusterio est un super ami et un créateur de vidéos génial. Allez voir sa chaîne !",
                        "Dusterio ist ein toller Freund und ein großartiger Videomacher. Schaut euch seinen Kanal an!",
                        "Dusterio è un grande amico e un creatore di video fantastico. Andate a vedere il suo canale!",
                        "Дустерио — отличный друг и классный автор видео. Загляните на его канал!"},
                       "CAMINAR_SALE_DUSTERIO");
    remark->Expresion = "Alegre";
    remark->Position = "Front";
}

void declareFriend(const Room& room)
{
    // A proper name: the same caption in every language.
    objItem* dusterio = room.itemWithProperName("mcDusterio", kFriend, "Dusterio");
    Flow* click = dusterio->AddFriend("MOUSE");
    click->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "RIGHT";
    Task* which = click->AddTask("DECIDE_HABLO_DUSTERIO", "DECIDE", "", "", "CAMINAR");
    which->AddCondition("HAVE@HABLO_DUSTERIO", "DIALOGO_VENOM_2");
    which->AddCondition("ELSE", "NADA");
    talk(click, "DIALOGO_VENOM_2", "");
}

void InitVenomBlocks(Engine& engine)
{
    const char* me = "PLAYER";
    const char* friendId = kFriend;
    line(engine, "DIALOGO_VENOM_1", me, "DIALOGO_VENOM_1_2", "¡Dusterio! ¡Hola, amigo!",
         {"Dusterio! Hi, my friend!", "Dusterio! Olá, amigo!", "Dusterio ! Salut, mon ami !",
          "Dusterio! Hallo, mein Freund!", "Dusterio! Ciao, amico mio!", "Дустерио! Привет, друг!"},
         "Alegre");
    line(engine, "DIALOGO_VENOM_1_2", friendId, "DIALOGO_VENOM_1_3",
         "¡Hola, Pexo! Gracias por librarme de ese asqueroso organismo.",
         {"Hi, Pexo! Thank you for freeing me from that filthy organism.",
          "Olá, Pexo! Obrigado por me livrar daquele organismo nojento.",
          "Salut, Pexo ! Merci de m'avoir délivré de cet organisme répugnant.",
          "Hallo, Pexo! Danke, dass du mich von diesem ekligen Organismus befreit hast.",
          "Ciao, Pexo! Grazie per avermi liberato da quell'organismo schifoso.",
          "Привет, Пексо! Спасибо, что освободил меня от этого мерзкого организма."},
         "Alegre", "Normal")
        ->DeltaX = 40;
    line(engine, "DIALOGO_VENOM_1_3", me, "DIALOGO_VENOM_1_4",
         "Ya está encerrado en el frasco y no puede hacerle daño a nadie.",
         {"It is shut in the jar now and cannot hurt anyone.",
          "Agora está preso no frasco e não pode machucar ninguém.",
          "Il est enfermé dans le bocal maintenant, il ne peut plus faire de mal à personne.",
          "Er ist jetzt im Glas eingeschlossen und kann niemandem mehr schaden.",
          "Ora è chiuso nel barattolo e non può fare del male a nessuno.",
          "Теперь он заперт в банке и никому не навредит."})
        ->ExtraTextWidth = 80;
    Block* b = line(engine, "DIALOGO_VENOM_1_4", friendId, "DIALOGO_VENOM_1_5",
                    "Perdona si intenté atacarte. No tenía ningún control sobre mi cuerpo.",
                    {"Sorry if I tried to attack you. I had no control over my body.",
                     "Desculpe se tentei te atacar. Eu não tinha nenhum controle sobre o meu corpo.",
                     "Pardon si j'ai essayé de t'attaquer. Je n'avais aucun contrôle sur mon corps.",
                     "Entschuldige, dass ich dich angreifen wollte. Ich hatte keine Kontrolle über meinen Körper.",
                     "Scusa se ho cercato di attaccarti. Non avevo alcun controllo sul mio corpo.",
                     "Прости, что пытался напасть на тебя. Я совсем не управлял своим телом."});
    b->ExtraTextWidth = 50;
    b->DeltaX = 40;
    line(engine, "DIALOGO_VENOM_1_5", me, "DIALOGO_VENOM_1_6",
         "Lo sé, tú nunca me harías daño. ¿Pero cómo llegaste hasta aquí?",
         {"I know, you would never hurt me. But how did you get here?",
          "Eu sei, você nunca me machucaria. Mas como você veio parar aqui?",
          "Je sais, tu ne me ferais jamais de mal. Mais comment es-tu arrivé ici ?",
          "Ich weiß, du würdest mir nie etwas tun. Aber wie bist du hierhergekommen?",
          "Lo so, non mi faresti mai del male. Ma come sei arrivato qui?",
          "Я знаю, ты бы никогда мне не навредил. Но как ты сюда попал?"})
        ->ExtraTextWidth = 50;
    b = line(engine, "DIALOGO_VENOM_1_6", friendId, "DIALOGO_VENOM_1_7",
             "El muñeco malvado Grimbal me secuestró mientras preparaba un video, para meterme en tu juego.",
             {"The evil doll Grimbal kidnapped me while I was preparing a video, to put me into your game.",
              "O boneco malvado Grimbal me sequestrou enquanto eu preparava um vídeo, para me colocar no seu jogo.",
              "La méchante poupée Grimbal m'a enlevé pendant que je préparais une vidéo, pour me mettre dans ton jeu.",
              "Die böse Puppe Grimbal hat mich entführt, als ich ein Video vorbereitete, um mich in dein Spiel zu "
              "stecken.",
              "Il malvagio pupazzo Grimbal mi ha rapito mentre preparavo un video, per mettermi nel tuo gioco.",
              "Злая кукла Гримбал похитила меня, пока я готовил видео, чтобы засунуть меня в твою игру."},
             "Amargo");
    b->ExtraTextWidth = 100;
    b->DeltaX = 40;
    line(engine, "DIALOGO_VENOM_1_7", me, "DIALOGO_VENOM_1_8",
         "¡Hacer que mi mejor amigo me ataque! Ese muñeco no tiene escrúpulos.",
         {"Making my best friend attack me! That doll has no scruples.",
          "Fazer o meu melhor amigo me atacar! Esse boneco não tem escrúpulos.",
          "Pousser mon meilleur ami à m'attaquer ! Cette poupée n'a aucun scrupule.",
          "Meinen besten Freund auf mich zu hetzen! Diese Puppe kennt keine Skrupel.",
          "Far attaccare me dal mio migliore amico! Quel pupazzo non ha scrupoli.",
          "Натравить на меня лучшего друга! У этой куклы нет совести."},
         "Amargo")
        ->ExtraTextWidth = 50;
    b = line(engine, "DIALOGO_VENOM_1_8", friendId, "DIALOGO_VENOM_1_9",
             "Gracias otra vez. Estoy seguro de que sobrevivirás y rescatarás a tu querida mascota.",
             {"Thanks again. I am sure you will survive and rescue your beloved pet.",
              "Obrigado mais uma vez. Tenho certeza de que você vai sobreviver e resgatar o seu querido bichinho.",
              "Merci encore. Je suis sûr que tu vas survivre et sauver ton animal adoré.",
              "Nochmals danke. Ich bin sicher, dass du überlebst und dein geliebtes Haustier rettest.",
              "Grazie ancora. Sono sicuro che sopravviverai e salverai il tuo amato animaletto.",
              "Ещё раз спасибо. Я уверен, что ты выживешь и спасёшь своего любимого питомца."});
    b->ExtraTextWidth = 100;
    b->DeltaX = 40;
    line(engine, "DIALOGO_VENOM_1_9", me, "DIALOGO_VENOM_1_10", "Gracias por tus buenos deseos, amigo.",
         {"Thank you for your good wishes, my friend.", "Obrigado pelos bons votos, amigo.",
          "Merci pour tes encouragements, mon ami.", "Danke für deine guten Wünsche, mein Freund.",
          "Grazie per i tuoi auguri, amico.", "Спасибо за добрые пожелания, друг."})
        ->ExtraTextWidth = 50;
    b = line(engine, "DIALOGO_VENOM_1_10", friendId, "DIALOGO_VENOM_1_11",
             "Tengo que irme, pero antes toma esta llave: abre cualquier cabina telefónica y la necesitarás para "
             "seguir.",
             {"I have to go, but first take this key: it opens any phone booth, and you will need it to go on.",
              "Preciso ir, mas antes pegue esta chave: ela abre qualquer cabine telefônica e você vai precisar dela "
              "para seguir.",
              "Je dois partir, mais prends d'abord cette clé : elle ouvre n'importe quelle cabine téléphonique et tu "
              "en auras besoin pour continuer.",
              "Ich muss gehen, aber nimm vorher diesen Schlüssel: Er öffnet jede Telefonzelle, und du brauchst ihn, "
              "um weiterzukommen.",
              "Devo andare, ma prima prendi questa chiave: apre qualsiasi cabina telefonica e ti servirà per andare "
              "avanti.",
              "Мне пора, но сначала возьми этот ключ: он открывает любую телефонную будку, и без него дальше не "
              "пройти."});
    b->ExtraTextWidth = 150;
    b->CanSkip = false;
    b->TaskAtStart = "GANA_LLAVE";
    line(engine, "DIALOGO_VENOM_1_11", me, "DIALOGO_VENOM_1_12", "¡Muchísimas gracias!",
         {"Thank you so much!", "Muito obrigado!", "Merci beaucoup !", "Vielen, vielen Dank!", "Grazie mille!",
          "Огромное спасибо!"})
        ->ExtraTextWidth = 50;
    b = line(engine, "DIALOGO_VENOM_1_12", friendId, "", "¡Mucha suerte, Pexo!",
             {"Good luck, Pexo!", "Boa sorte, Pexo!", "Bonne chance, Pexo !", "Viel Glück, Pexo!",
              "Buona fortuna, Pexo!", "Удачи, Пексо!"});
    b->Action = "HABLO_DUSTERIO";
    b->EndsDialog = true;

    line(engine, "DIALOGO_VENOM_2", me, "DIALOGO_VENOM_2_2", "¿Por qué no vienes conmigo? Serías de gran ayuda.",
         {"Why don't you come with me? You would be a great help.",
          "Por que você não vem comigo? Você seria de grande ajuda.",
          "Pourquoi ne viens-tu pas avec moi ? Tu me serais d'une grande aide.",
          "Warum kommst du nicht mit? Du wärst eine große Hilfe.", "Perché non vieni con me? Saresti di grande aiuto.",
          "Может, пойдёшь со мной? Ты бы очень помог."})
        ->ExtraTextWidth = 80;
    b = line(engine, "DIALOGO_VENOM_2_2", friendId, "", "¡Claro que iré contigo!",
             {"Of course I will come with you!", "Claro que vou com você!", "Bien sûr que je viens avec toi !",
              "Natürlich komme ich mit!", "Certo che vengo con te!", "Конечно, я пойду с тобой!"},
             "Alegre", "Normal");
    b->ExtraTextWidth = 50;
    b->Action = "HABLO_DUSTERIO";
    b->EndsDialog = true;
}

void build(Engine& engine)
{
    Room room = beginRoom(engine, kScene);
    if (room.scene) room.scene->MultiCharacter = true;

    // The start preset: the kit a game begun here needs, then the intro.
    for (const char* id : {"PLATILLOS", "FRASCO", "MAPA", "LLAVE_WISPEL"}) presetGain(room, id);
    delayInto(room.preset, "DELAY_INTRO", kDelay, room.introName(), "DUMMY");

    declareIntro(room);
    declareSeizure(room);
    dangerZone(room, "VENOM");
    declareConversation(room);
    declarePeelOff(room);

    declareFriend(room);
    objItem* organism = room.item("mcVenom", kOrganism);
    if (organism) {
        organism->RemoveMouseEvents();
        declareCymbals(organism);
    }
    room.itemWithProperName("mcDusterioInv", "DUSTERIO_INV", "Dusterio")->AddFriend("MOUSE");

    objItem* hammer = room.item("mcMartillo", "MARTILLO");
    pickUp(hammer, {"RIGHT", Pose::Crouch, "Un martillo",
                    {"A hammer", "Um martelo", "Un marteau", "Ein Hammer", "Un martello", "Молоток"}});
    // Only while the hammer is carried: the stake on it joins the two.
    delayInto(hammer->AddFriend("ESTACA"), "DELAY_UNE_MARTILLO", "DELAY_CUARTO_WISPEL", "DELAY_UNE_MARTILLO",
              "START_INV");
    pickUp(room.item("mcAntena", "ANTENA"),
           {"RIGHT", Pose::Crouch, kWirelessAntenna.es, kWirelessAntenna.others});

    channelButton(room);
    plainExit(room, {"Izquierda", "LEFT", "CUARTO_GALLINA", "BACK", "mcFlechaAbajo.mcTarget"});

    hideAtBuild(room, {"mcGuiaPlatillos", "mcGuiaPierdePexo", "mcDusterio", "mcDangerZone", "mcGuiaStartPexo",
                       "mcMaskPuerta", "mcGuiaConversaPexo", "mcGuiaConversaDusterio"});
    sortRule(room, "RULE_FLECHA_IZQUIERDA_CUARTO_VENOM", {"FLECHA_IZQUIERDA_CUARTO_VENOM", kOrganism});
    InitVenomBlocks(engine);
}

const RoomFile file(kScene, build);

}  // namespace

}  // namespace rooms
