/*
 * Holds the wording of the title, root and game-over screens and of the notices in seven
 * languages, and puts one language of it on the screens' text fields. TextInLanguage turns a
 * language number into a position in a row of texts; PutScreenTexts and ScoreText both go through
 * it and so share its Spanish fallback. PutDocumentLanguage changes the root over as a whole,
 * while the title's and the game-over tables are lent out as spans for their screens to pass to
 * PutScreenTexts. The tables are constants with no changing state, so the spans, references and
 * pointers handed out stay valid for the whole run and nobody has to free them.
 */
#include "ui/screen_texts.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/clip.h"
#include "platform/clip_runtime.h"
#include "platform/link_opener.h"
#include "ui/language_record.h"

namespace {

// Paths here start inside mcPresentation, without that name in front, because PutScreenTexts looks
// them up from the clip it is given. The order inside a row is the language number less one:
// Spanish, English, Portuguese, French, German, Italian, Russian. Long texts are split into
// adjacent literals that the compiler joins, so the comma after each language matters: with one
// missing, two languages merge, the later ones move up a place and the seventh is left empty, and
// it still compiles. The order of the rows is free, but the row for IncompatibleTextPath has to
// stay, since SavedGameIncompatibleTexts reads it from here.
constexpr ScreenText kTitle[] = {
    {"txtTitle",
     {"Pexo y el laberinto de Grimbal", "Pexo and Grimbal's labyrinth", "Pexo e o labirinto de Grimbal",
      "Pexo et le labyrinthe de Grimbal", "Pexo und Grimbals Labyrinth", "Pexo e il labirinto di Grimbal",
      "Пексо и лабиринт Гримбала"}},
    {"mcTextoBotonJugar", {"Jugar", "Play", "Jogar", "Jouer", "Spielen", "Gioca", "Играть"}},
    {"mcTextoBotonContinuarJuego",
     {"Continuar partida", "Continue the game", "Continuar o jogo", "Continuer la partie", "Spiel fortsetzen",
      "Continua la partita", "Продолжить игру"}},
    {"mcTextoNuevoJuego",
     {"Nueva partida", "New game", "Novo jogo", "Nouvelle partie", "Neues Spiel", "Nuova partita", "Новая игра"}},
    {"mcIdiomas.txtCaption", {"Idiomas", "Languages", "Idiomas", "Langues", "Sprachen", "Lingue", "Языки"}},
    {"txtConfirmacion",
     {"¿Empezar una partida nueva? La partida guardada se borrará.",
      "Start a new game? The saved game will be deleted.", "Começar um jogo novo? O jogo salvo será apagado.",
      "Commencer une nouvelle partie ? La partie sauvegardée sera effacée.",
      "Ein neues Spiel beginnen? Das gespeicherte Spiel wird gelöscht.",
      "Iniziare una nuova partita? La partita salvata verrà cancellata.",
      "Начать новую игру? Сохранённая игра будет удалена."}},
    {"mcConfirmacionSI.txtCaption", {"Sí", "Yes", "Sim", "Oui", "Ja", "Sì", "Да"}},
    {"mcConfirmacionNO.txtCaption", {"No", "No", "Não", "Non", "Nein", "No", "Нет"}},
    {"txtInstrucciones",
     {"Toca el suelo para caminar y toca las cosas para mirarlas o usarlas. Para usar un objeto del inventario, "
      "tócalo en la barra de abajo y después toca dónde quieres usarlo. Cuidado con los monstruos de Grimbal.",
      "Tap the floor to walk and tap things to look at them or use them. To use an item from the inventory, tap "
      "it in the bar below, then tap where you want to use it. Beware of Grimbal's monsters.",
      "Toque no chão para andar e toque nas coisas para olhá-las ou usá-las. Para usar um objeto do inventário, "
      "toque nele na barra de baixo e depois toque onde quer usá-lo. Cuidado com os monstros de Grimbal.",
      "Touche le sol pour marcher et touche les choses pour les regarder ou les utiliser. Pour utiliser un objet "
      "de l'inventaire, touche-le dans la barre du bas, puis touche l'endroit où tu veux l'utiliser. Attention "
      "aux monstres de Grimbal.",
      "Tippe auf den Boden, um zu gehen, und auf die Dinge, um sie anzusehen oder zu benutzen. Um einen "
      "Gegenstand aus dem Inventar zu benutzen, tippe ihn in der Leiste unten an und tippe dann dorthin, wo du "
      "ihn benutzen willst. Hüte dich vor Grimbals Monstern.",
      "Tocca il pavimento per camminare e tocca le cose per guardarle o usarle. Per usare un oggetto "
      "dell'inventario, toccalo nella barra in basso e poi tocca dove vuoi usarlo. Attenzione ai mostri di "
      "Grimbal.",
      "Коснись пола, чтобы идти, и коснись вещей, чтобы осмотреть или использовать их. Чтобы применить предмет "
      "из инвентаря, коснись его на панели внизу, а потом коснись места, где хочешь его применить. Берегись "
      "чудовищ Гримбала."}},
    {"btnMainContinuar.txtCaption",
     {"Continuar", "Continue", "Continuar", "Continuer", "Weiter", "Continua", "Продолжить"}},
    {"txtStorage",
     {"¿Dónde guardamos la partida?", "Where shall we keep your game?", "Onde guardamos o jogo?",
      "Où garder ta partie ?", "Wo sollen wir dein Spiel speichern?", "Dove salviamo la partita?",
      "Где сохранить игру?"}},
    {"mcBotonEnableStorage.txtCaption",
     {"En este dispositivo", "On this device", "Neste dispositivo", "Sur cet appareil", "Auf diesem Gerät",
      "Su questo dispositivo", "На этом устройстве"}},
    {"mcBotonDisableStorage.txtCaption",
     {"No guardar", "Do not save", "Não salvar", "Ne pas sauvegarder", "Nicht speichern", "Non salvare",
      "Не сохранять"}},
    {"txtIncompatible",
     {"La partida guardada es de otra versión del juego y no se puede continuar. Se guarda aparte y empieza una "
      "partida nueva.",
      "The saved game is from another version of the game and cannot be continued. It is kept aside and a new "
      "game begins.",
      "O jogo salvo é de outra versão do jogo e não pode ser continuado. Ele fica guardado à parte e começa um "
      "jogo novo.",
      "La partie sauvegardée vient d'une autre version du jeu et ne peut pas être continuée. Elle est mise de "
      "côté et une nouvelle partie commence.",
      "Das gespeicherte Spiel stammt aus einer anderen Version und kann nicht fortgesetzt werden. Es wird "
      "beiseitegelegt, und ein neues Spiel beginnt.",
      "La partita salvata è di un'altra versione del gioco e non si può continuare. Viene messa da parte e inizia "
      "una nuova partita.",
      "Сохранённая игра создана другой версией и не может быть продолжена. Она отложена, и начинается новая "
      "игра."}},
};

// Paths here start at the root itself, so a field inside a screen carries the name of its clip, as
// in mcStageLoader.txtLoading. This is the one table that PutDocumentLanguage puts by itself.
// Buttons whose names end in Spanish or English still take all seven texts: both quit buttons of
// mcDialogWindow have the same row, so whichever of them is on screen reads in the player's
// language. A text that depends on the state of the game, such as the score line, has no row here,
// because a row can vary by language alone.
constexpr ScreenText kRoot[] = {
    {"mcSetupGame.txtCaption", {"Menú", "Menu", "Menu", "Menu", "Menü", "Menu", "Меню"}},
    {"mcComenzar.txtCaption", {"Comenzar", "Start", "Começar", "Commencer", "Starten", "Inizia", "Начать"}},
    {"mcStageLoader.txtLoading",
     {"Cargando...", "Loading...", "Carregando...", "Chargement...", "Laden...", "Caricamento...", "Загрузка..."}},
    {"mcGameLoader.txtName",
     {"Cargando el laberinto", "Loading the labyrinth", "Carregando o labirinto", "Chargement du labyrinthe",
      "Das Labyrinth wird geladen", "Caricamento del labirinto", "Загрузка лабиринта"}},
    {"mcSkipIntroText.txtCaption",
     {"Saltar intro", "Skip intro", "Pular intro", "Passer l'intro", "Intro überspringen", "Salta l'intro",
      "Пропустить вступление"}},
    // The share prompt and the keypad.
    {"mcFacebookShare.mcTituloShareFacebook.txtTitulo",
     {"¡Comparte el juego con tus amigos!", "Share the game with your friends!", "Compartilhe o jogo com seus amigos!",
      "Partage le jeu avec tes amis !", "Teile das Spiel mit deinen Freunden!", "Condividi il gioco con i tuoi amici!",
      "Поделись игрой с друзьями!"}},
    {"mcFacebookShare.btnShare.txtCaption",
     {"Compartir", "Share", "Compartilhar", "Partager", "Teilen", "Condividi", "Поделиться"}},
    {"mcFacebookShare.mcCloseShare.txtCaption",
     {"Cerrar", "Close", "Fechar", "Fermer", "Schließen", "Chiudi", "Закрыть"}},
    {"mcIngresoCodigo.txtTitle",
     {"Ingresa el código", "Enter the code", "Digite o código", "Saisis le code", "Gib den Code ein",
      "Inserisci il codice", "Введи код"}},
    {"mcIngresoCodigo.txtnum10", {"Borrar", "Clear", "Apagar", "Effacer", "Löschen", "Cancella", "Стереть"}},
    {"mcIngresoCodigo.txtnum11", {"Aceptar", "Accept", "Aceitar", "Valider", "Bestätigen", "Conferma", "Принять"}},
    {"mcScreenEspejoTocador.txtTitle",
     {"El espejo del tocador", "The dressing-table mirror", "O espelho da penteadeira", "Le miroir de la coiffeuse",
      "Der Spiegel des Schminktischs", "Lo specchio della toeletta", "Зеркало туалетного столика"}},
    {"mcIngresoCodigo.mcCloseScreen.btnCerrarSpanish.txtCaption",
     {"Cerrar", "Close", "Fechar", "Fermer", "Schließen", "Chiudi", "Закрыть"}},
    // The end screen.
    {"mcEndScreen.txtName",
     {"¡Ganaste!", "You won!", "Você venceu!", "Tu as gagné !", "Du hast gewonnen!", "Hai vinto!", "Ты победил!"}},
    {"mcGooglePlay.txtCaption",
     {"Más juegos en la tienda", "More games in the store", "Mais jogos na loja", "Plus de jeux dans la boutique",
      "Mehr Spiele im Store", "Altri giochi nello store", "Больше игр в магазине"}},
    {"mcBotonMoreGames.txtCaption",
     {"Más juegos", "More games", "Mais jogos", "Plus de jeux", "Mehr Spiele", "Altri giochi", "Больше игр"}},
    {"mcExit.mcTexto.txtCaption", {"Salir", "Quit", "Sair", "Quitter", "Beenden", "Esci", "Выйти"}},
    {"mcDialogWindow.btnQuitDialogSpanish.txtCaption",
     {"Salir", "Leave", "Sair", "Quitter", "Verlassen", "Esci", "Выйти"}},
    {"mcDialogWindow.btnQuitDialogEnglish.txtCaption",
     {"Salir", "Leave", "Sair", "Quitter", "Verlassen", "Esci", "Выйти"}},
};

// Paths start inside mcPerdiste. The line that tells how the player died, txtMuerte, is left out
// because it depends on the game-over label as well as on the language; its wording comes from
// kDeaths through GameOverDeathText.
constexpr ScreenText kGameOver[] = {
    {"txtTitle", {"Perdiste", "You lost", "Você perdeu", "Tu as perdu", "Verloren", "Hai perso", "Ты проиграл"}},
    {"mcVolverJuegoGameOver.btnCerrarSpanish.txtCaption",
     {"Volver a intentarlo", "Try again", "Tentar de novo", "Réessayer", "Noch einmal", "Riprova",
      "Попробовать снова"}},
};

// One way to lose, found by label instead of by field path. It is a type apart from ScreenText so
// that a label cannot be handed to PutScreenTexts and looked up as a clip path.
struct DeathText {
    // Compared whole and with upper and lower case distinct, so it has to be spelled exactly as
    // the label that GameOverDeathText receives.
    std::string_view label;
    // Same language order as in ScreenText, Spanish first, so TextInLanguage can read it with the
    // same number.
    std::array<std::string_view, 7> texts;
};

// The labels are keys and are not shown to the player, so a text can be reworded freely while a
// changed label no longer matches its caller's. Labels that begin alike do not clash, since whole
// labels are compared: Arana2 passes over the Arana row and stops at its own. Two rows with the
// same label would leave the second one unreachable, because the search ends at the first match.
constexpr DeathText kDeaths[] = {
    {"Arana",
     {"La araña te atrapó", "The spider caught you", "A aranha te pegou", "L'araignée t'a attrapé",
      "Die Spinne hat dich erwischt", "Il ragno ti ha preso", "Паук поймал тебя"}},
    {"Arana2",
     {"La araña gigante te atrapó", "The giant spider caught you", "A aranha gigante te pegou",
      "L'araignée géante t'a attrapé", "Die Riesenspinne hat dich erwischt", "Il ragno gigante ti ha preso",
      "Гигантский паук поймал тебя"}},
    {"GallinaExplota",
     {"El cupcake explotó", "The cupcake exploded", "O cupcake explodiu", "Le cupcake a explosé",
      "Der Cupcake ist explodiert", "Il cupcake è esploso", "Кекс взорвался"}},
    {"ChicaAtaca",
     {"La gallina te atacó", "The hen attacked you", "A galinha te atacou", "La poule t'a attaqué",
      "Die Henne hat dich angegriffen", "La gallina ti ha attaccato", "Курица напала на тебя"}},
    {"Jeff1",
     {"El asesino te atrapó", "The killer caught you", "O assassino te pegou", "Le tueur t'a attrapé",
      "Der Mörder hat dich erwischt", "L'assassino ti ha preso", "Убийца поймал тебя"}},
    {"Jeff2",
     {"El asesino volvió por ti", "The killer came back for you", "O assassino voltou para te pegar",
      "Le tueur est revenu te chercher", "Der Mörder kam zurück, um dich zu holen", "L'assassino è tornato per te",
      "Убийца вернулся за тобой"}},
    {"MoradoTelefono",
     {"El hombre de violeta te atrapó", "The man in violet caught you", "O homem de violeta te pegou",
      "L'homme en violet t'a attrapé", "Der Mann in Violett hat dich erwischt", "L'uomo in viola ti ha preso",
      "Человек в фиолетовом поймал тебя"}},
    {"MoradoGas",
     {"El gas de la cabina", "The gas in the booth", "O gás da cabine", "Le gaz de la cabine",
      "Das Gas in der Kabine", "Il gas della cabina", "Газ в будке"}},
    {"MoradoElectrocutado",
     {"Te electrocutaste", "You were electrocuted", "Você levou um choque", "Tu t'es électrocuté",
      "Du hast einen Stromschlag bekommen", "Sei rimasto fulminato", "Тебя ударило током"}},
    {"Payaso",
     {"El payaso diabólico te atrapó", "The devilish clown caught you", "O palhaço diabólico te pegou",
      "Le clown diabolique t'a attrapé", "Ein teuflischer Clown hat dich erwischt",
      "Il pagliaccio diabolico ti ha preso", "Дьявольский клоун поймал тебя"}},
    {"PuppetMarioneta",
     {"La marioneta te atrapó", "The puppet caught you", "A marionete te pegou", "La marionnette t'a attrapé",
      "Die Marionette hat dich erwischt", "La marionetta ti ha preso", "Марионетка поймала тебя"}},
    {"PuppetAngelito",
     {"El angelito te atrapó", "The little angel caught you", "O anjinho te pegou", "Le petit ange t'a attrapé",
      "Das Engelchen hat dich erwischt", "L'angioletto ti ha preso", "Ангелочек поймал тебя"}},
    {"Conejo1",
     {"El conejo animatrónico te atrapó", "The animatronic rabbit caught you", "O coelho animatrônico te pegou",
      "Le lapin animatronique t'a attrapé", "Ein animatronischer Hase hat dich erwischt",
      "Il coniglio animatronico ti ha preso", "Кролик-аниматроник поймал тебя"}},
    {"Conejo2",
     {"El conejo animatrónico y su guitarra", "The animatronic rabbit and his guitar",
      "O coelho animatrônico e seu violão", "Le lapin animatronique et sa guitare",
      "Ein animatronischer Hase und seine Gitarre", "Il coniglio animatronico e la sua chitarra",
      "Кролик-аниматроник и его гитара"}},
    {"Robot",
     {"Pexo animatrónico te atrapó", "Animatronic Pexo caught you", "Pexo animatrônico te pegou",
      "Pexo animatronique t'a attrapé", "Animatronischer Pexo hat dich erwischt", "Pexo animatronico ti ha preso",
      "Аниматронный Пексо поймал тебя"}},
    {"Wispel",
     {"Wispel te atrapó", "Wispel caught you", "Wispel te pegou", "Wispel t'a attrapé", "Wispel hat dich erwischt",
      "Wispel ti ha preso", "Виспел поймал тебя"}},
    {"Venom",
     {"La criatura negra te atrapó", "The black creature caught you", "A criatura negra te pegou",
      "La créature noire t'a attrapé", "Die schwarze Kreatur hat dich erwischt", "La creatura nera ti ha preso",
      "Чёрное существо поймало тебя"}},
    {"Venom2",
     {"La criatura negra te encerró", "The black creature locked you in", "A criatura negra te prendeu",
      "La créature noire t'a enfermé", "Die schwarze Kreatur hat dich eingesperrt",
      "La creatura nera ti ha rinchiuso", "Чёрное существо заперло тебя"}},
};

// The bare word, without colon or number: ScoreText appends both, so a colon added here would show
// twice.
constexpr std::array<std::string_view, 7> kScore = {"Puntaje", "Score", "Pontuação", "Score", "Punkte", "Punteggio",
                                                    "Счёт"};

// Speaks of a single failed write and promises nothing about a copy. kProgressNotKept is the
// wording for a data folder that cannot be used at all.
constexpr std::array<std::string_view, 7> kSaveFailed = {
    "No se pudo guardar la partida", "The game could not be saved", "Não foi possível salvar o jogo",
    "La partie n'a pas pu être sauvegardée", "Das Spiel konnte nicht gespeichert werden",
    "Non è stato possibile salvare la partita", "Не удалось сохранить игру"};

// Tells the player two things besides the failure: the old save was kept aside and a new game
// begins. It suits a caller only where both are true. It also serves as the last resort of
// SavedGameIncompatibleTexts, whose own text reports the same outcome.
constexpr std::array<std::string_view, 7> kLoadFailed = {
    "No se pudo cargar la partida guardada. Se guardó aparte y empieza una partida nueva.",
    "The saved game could not be loaded. It was kept aside and a new game begins.",
    "Não foi possível carregar o jogo salvo. Ele foi guardado à parte e começa um jogo novo.",
    "La partie sauvegardée n'a pas pu être chargée. Elle a été mise de côté et une nouvelle partie commence.",
    "Das gespeicherte Spiel konnte nicht geladen werden. Es wurde beiseitegelegt, und ein neues Spiel beginnt.",
    "Non è stato possibile caricare la partita salvata. È stata messa da parte e inizia una nuova partita.",
    "Не удалось загрузить сохранённую игру. Она отложена, и начинается новая игра."};

// Differs from the title's txtIncompatible row in the cause it gives, damage instead of another
// version; the outcome it tells is the same. It has no row in kTitle, so PutScreenTexts does not
// put it: the caller has to fetch it through SavedGameDamagedTexts and set it.
constexpr std::array<std::string_view, 7> kSavedGameDamaged = {
    "La partida guardada está dañada y no se puede continuar. Se guarda aparte y empieza una partida nueva.",
    "The saved game is damaged and cannot be continued. It is kept aside and a new game begins.",
    "O jogo salvo está danificado e não pode ser continuado. Ele fica guardado à parte e começa um jogo novo.",
    "La partie sauvegardée est endommagée et ne peut pas être continuée. Elle est mise de côté et une nouvelle "
    "partie commence.",
    "Das gespeicherte Spiel ist beschädigt und kann nicht fortgesetzt werden. Es wird beiseitegelegt, und ein "
    "neues Spiel beginnt.",
    "La partita salvata è danneggiata e non si può continuare. Viene messa da parte e inizia una nuova partita.",
    "Сохранённая игра повреждена и не может быть продолжена. Она отложена, и начинается новая игра."};

// Here play goes on from the earlier save, unlike kLoadFailed and kSavedGameDamaged, which
// announce a new game. Mixing them up would tell the player that progress was lost when most of it
// may still be there.
constexpr std::array<std::string_view, 7> kSavedGameCopyContinued = {
    "No se pudo leer la última partida guardada. Se continuó la anterior.",
    "The last save could not be read. The one before it was continued.",
    "Não foi possível ler o último jogo salvo. O anterior foi continuado.",
    "La dernière sauvegarde n'a pas pu être lue. La précédente a été reprise.",
    "Der letzte Spielstand konnte nicht gelesen werden. Der vorherige wurde fortgesetzt.",
    "Non è stato possibile leggere l'ultimo salvataggio. È stato ripreso quello precedente.",
    "Не удалось прочитать последнее сохранение. Игра продолжена с предыдущего."};

// Warns ahead, about progress that will not be kept, where kSaveFailed reports a save that has
// already failed.
constexpr std::array<std::string_view, 7> kProgressNotKept = {
    "La carpeta de datos no se puede usar: el progreso de esta partida no se guardará.",
    "The data folder cannot be used: progress in this game will not be kept.",
    "A pasta de dados não pode ser usada: o progresso deste jogo não será guardado.",
    "Le dossier de données est inutilisable : la progression de cette partie ne sera pas conservée.",
    "Der Datenordner ist nicht nutzbar: Der Fortschritt dieses Spiels wird nicht gespeichert.",
    "La cartella dei dati non si può usare: i progressi di questa partita non verranno salvati.",
    "Папку данных нельзя использовать: прогресс этой игры не сохранится."};

// The heading of the notice over a stopped engine; the reason under it stays
// as the engine logged it, for a report of the fault.
constexpr std::array<std::string_view, 7> kEngineStopped = {
    "El juego se detuvo por un error.",
    "The game stopped because of an error.",
    "O jogo parou por causa de um erro.",
    "Le jeu s'est arrêté à cause d'une erreur.",
    "Das Spiel wurde wegen eines Fehlers angehalten.",
    "Il gioco si è fermato a causa di un errore.",
    "Игра остановилась из-за ошибки."};

// The text for LinkFailure::NoBrowser, and also what LinkNotOpenedTexts gives for a reason that
// none of its cases names.
constexpr std::array<std::string_view, 7> kLinkNotOpened = {
    "No se pudo abrir la página: no se encontró ningún navegador que la abra.",
    "The page could not be opened: no browser was found to open it.",
    "Não foi possível abrir a página: nenhum navegador foi encontrado para abri-la.",
    "La page n'a pas pu être ouverte : aucun navigateur n'a été trouvé pour l'ouvrir.",
    "Die Seite konnte nicht geöffnet werden: Es wurde kein Browser gefunden, der sie öffnet.",
    "Non è stato possibile aprire la pagina: nessun browser trovato per aprirla.",
    "Не удалось открыть страницу: не найден браузер, который мог бы её открыть."};

// For a browser that was found but did not open the page; kLinkNotOpened covers the case where
// none was found.
constexpr std::array<std::string_view, 7> kLinkBrowserFailed = {
    "No se pudo abrir la página: el navegador no logró abrirla.",
    "The page could not be opened: the browser failed to open it.",
    "Não foi possível abrir a página: o navegador não conseguiu abri-la.",
    "La page n'a pas pu être ouverte : le navigateur n'a pas réussi à l'ouvrir.",
    "Die Seite konnte nicht geöffnet werden: Der Browser konnte sie nicht öffnen.",
    "Non è stato possibile aprire la pagina: il browser non è riuscito ad aprirla.",
    "Не удалось открыть страницу: браузеру не удалось её открыть."};

// Blames the address and not the device, so that the player does not go looking for a missing
// browser.
constexpr std::array<std::string_view, 7> kLinkAddressRefused = {
    "No se pudo abrir la página: su dirección no es una dirección web válida.",
    "The page could not be opened: its address is not a valid web address.",
    "Não foi possível abrir a página: o endereço dela não é um endereço web válido.",
    "La page n'a pas pu être ouverte : son adresse n'est pas une adresse web valide.",
    "Die Seite konnte nicht geöffnet werden: Ihre Adresse ist keine gültige Webadresse.",
    "Non è stato possibile aprire la pagina: il suo indirizzo non è un indirizzo web valido.",
    "Не удалось открыть страницу: её адрес не является допустимым веб-адресом."};

}  // namespace

// Takes any number and has no failure result, so callers need not check the language first. The
// view returned refers to the characters and not to the array; with the tables here those are
// string literals, which last as long as the program.
std::string_view TextInLanguage(const std::array<std::string_view, 7>& texts, int languageNumber) {
    // Language numbers count from 1 and the array from 0: 2 reads texts[1], English, and 7 reads
    // texts[6], Russian. 0, 8 and negative numbers fall back to texts[0], Spanish. The range has
    // to be tested before the cast to size_t, since 0 - 1 would otherwise become a huge index.
    // Taking the upper bound from size() keeps it in step with the array type.
    return languageNumber >= 1 && languageNumber <= int(texts.size()) ? texts[size_t(languageNumber - 1)] : texts[0];
}

// Can be called again at any time, for a change of language or of page, because it overwrites the
// texts and remembers nothing. Fields that do not exist at the moment of the call are not noted
// for later, so a page that brings new fields needs a new call once it is shown.
int PutScreenTexts(platform::Clip& screen, std::span<const ScreenText> table, int languageNumber) {
    int set = 0;
    for (const ScreenText& entry : table) {
        // The path is followed from the given clip, so table and clip have to belong together:
        // TitleScreenTexts with the root would look for txtTitle directly under the root and not
        // inside mcPresentation.
        platform::Clip* field = screen.findPath(entry.path);
        // A missing field is normal, since one table covers several pages, and is skipped without
        // a message. The null test has to come first, as isTextField is called through the
        // pointer. A clip found at the path that is not a text field is passed over too.
        if (!field || !field->isTextField()) continue;
        // The chosen view is copied into a string of its own for setText.
        field->setText(std::string(TextInLanguage(entry.texts, languageNumber)));
        // Reached after a text has been set, so skipped rows do not count. If just one of the two
        // game-over fields exists, the result is 1.
        ++set;
    }
    // A result below the table's size is no error by itself; 0 means that not one of the paths led
    // to a text field under this clip.
    return set;
}

// Changes the language in three steps: the runtime's number, the texts that the clip tree holds
// itself, then the root table. The title's and the game-over tables are not put here, so those
// screens need their own PutScreenTexts call after a change of language.
void PutDocumentLanguage(platform::Clip& root, int languageNumber) {
    // The number is kept in the runtime for clips made after this call, which the pass over the
    // present tree cannot reach. A root without a runtime skips this step and still gets the other
    // two. The number is passed on as it came: the fallback to Spanish belongs to TextInLanguage
    // and does not correct it here.
    if (platform::ClipRuntime* runtime = root.runtime()) runtime->languageNumber = languageNumber;
    root.putLanguage(languageNumber);
    // Comes last, so on a field that putLanguage also writes, the wording of the table stands. The
    // count of fields set is dropped, because fields of screens not present now are expected to be
    // missing.
    PutScreenTexts(root, RootScreenTexts(), languageNumber);
}

// Answers from the tables alone and does not look at the clips, so true means that there is code
// or a table row for the path, not that the field exists now. Texts that no table row holds are
// named one by one in the return: the death's text, the score line and the notice. A field newly
// put by code outside the tables has to be added there, or this function will deny it.
bool HasScreenTextSource(std::string_view path) {
    // Tests one table. The rows hold paths inside their screen while the question comes as a path
    // from the root, so the screen's name has to be taken off before comparing.
    auto inTable = [path](std::string_view screen, std::span<const ScreenText> table) {
        // The name must be followed by a dot, so that a clip whose name merely starts the same is
        // refused: mcPerdiste2.txtTitle has a 2 at index 10, where mcPerdiste ends. The size test
        // stands before the index because a path equal to the screen's name has no character there
        // to read. With an empty screen name the whole test is skipped.
        if (!screen.empty() && !(path.starts_with(screen) && path.size() > screen.size() && path[screen.size()] == '.'))
            return false;
        // The + 1 drops the dot as well: mcPresentation has 14 characters, so
        // mcPresentation.txtTitle is cut at 15 and leaves txtTitle, as the row spells it.
        const std::string_view rest = screen.empty() ? path : path.substr(screen.size() + 1);
        // The rest has to equal a row's path in full. A parent clip such as mcIdiomas, whose
        // caption has a row, does not count as a text source itself.
        return std::any_of(table.begin(), table.end(), [rest](const ScreenText& t) { return t.path == rest; });
    };
    // The engine's notice (Engine::ShowNotice) always takes a text of the seven languages.
    return inTable("", kRoot) || inTable("mcPresentation", kTitle) || inTable("mcPerdiste", kGameOver) ||
           path == "mcPerdiste.txtMuerte" || path == "mcEndScreen.txtPuntaje" || path == "mcSaveFailed.txtSaveFailed";
}

// To be put on the clip mcPresentation, where its paths start. The span is a view of the table and
// copies nothing.
std::span<const ScreenText> TitleScreenTexts() { return kTitle; }
// To be put on the root; PutDocumentLanguage already does so on a change of language.
std::span<const ScreenText> RootScreenTexts() { return kRoot; }
// To be put on the clip mcPerdiste. It does not fill txtMuerte, which the caller sets from
// GameOverDeathText.
std::span<const ScreenText> GameOverScreenTexts() { return kGameOver; }

// Gives all seven texts and leaves the choice of language to TextInLanguage. A pointer is
// returned, not a reference, so that an unknown label can be told apart from a known one.
const std::array<std::string_view, 7>* GameOverDeathText(std::string_view label) {
    // A plain search from the top is enough for a table this short, and the rows need no sorting.
    for (const DeathText& d : kDeaths)
        if (d.label == label) return &d.texts;
    // An unknown or empty label ends here, so the caller must test for null before reading a text.
    // There is no general death text to fall back on.
    return nullptr;
}

// This accessor and the others like it return all seven languages instead of one text, so the
// choice can wait until the notice is shown and its language is known.
const std::array<std::string_view, 7>& SaveFailedTexts() { return kSaveFailed; }
const std::array<std::string_view, 7>& LoadFailedTexts() { return kLoadFailed; }
const std::array<std::string_view, 7>& SavedGameDamagedTexts() { return kSavedGameDamaged; }
const std::array<std::string_view, 7>& ProgressNotKeptTexts() { return kProgressNotKept; }
// Turns the reason for the failure into its wording; there is a result for any value, so the
// caller needs no check.
const std::array<std::string_view, 7>& LinkNotOpenedTexts(platform::LinkFailure why) {
    // Without a default case, compilers that check switches over enumerations can warn when a new
    // LinkFailure value has no text yet. A default would silence that.
    switch (why) {
    case platform::LinkFailure::NoBrowser: return kLinkNotOpened;
    case platform::LinkFailure::BrowserFailed: return kLinkBrowserFailed;
    case platform::LinkFailure::AddressRefused: return kLinkAddressRefused;
    }
    // Reached when the value matches none of the cases. It gives the text for a missing browser,
    // so a new reason without its own case would be reported to the player as that.
    return kLinkNotOpened;
}
const std::array<std::string_view, 7>& EngineStoppedTexts() { return kEngineStopped; }
const std::array<std::string_view, 7>& SavedGameCopyContinuedTexts() { return kSavedGameCopyContinued; }

// Reads the row from the title's table instead of keeping a second copy, so the title's own field
// and a notice that asks here show the same words.
const std::array<std::string_view, 7>& SavedGameIncompatibleTexts() {
    // Searches by path and not by a fixed index, so rows can be added to or moved within kTitle
    // without touching this function. Renaming the field means changing both the row and
    // IncompatibleTextPath; if they differ, the text below is given.
    for (const ScreenText& entry : kTitle)
        if (entry.path == IncompatibleTextPath) return entry.texts;
    return kLoadFailed;  // the title's table always holds it
}

// Builds the line afresh as word, colon and plain digits: 120500 gives "Score: 120500" for
// language 2, "Счёт: 120500" for 7 and, through the fallback, "Puntaje: 120500" for 9. Thousands
// are not separated, and a negative score keeps its minus sign.
std::string ScoreText(int score, int languageNumber) {
    return std::string(TextInLanguage(kScore, languageNumber)) + ": " + std::to_string(score);
}

// Finds the number to pass to the functions above from the engine's present document. It is looked
// up anew on each call and not stored, so it follows a change of Main's Language.
int DocumentLanguageNumber(const Engine& engine) {
    // Before the engine has a document there is no language to read, and 1 gives Spanish, the same
    // text TextInLanguage falls back to.
    if (!engine.main) return 1;
    const LanguageRecord* record = engine.FindLanguage(engine.main->Language);
    // A language without a record also gives 1. The record's own number is returned unchecked; one
    // outside 1 to 7 would still read as Spanish through TextInLanguage.
    return record ? record->Number : 1;
}
