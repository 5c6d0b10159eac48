#include "app/room_sandbox.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/game.h"
#include "engine/engine.h"
#include "platform/library.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/scene_table.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "rooms/room_patterns.h"

namespace app {

namespace {

using rooms::Room;
using rooms::translate;

constexpr const char* kArtFiles[] = {"cuarto_taller.json", "cuarto_patio.json"};

// The room skeleton; the sandbox's start preset also puts the protagonist in
// the room and makes him the player's character (the game's character table
// starts him in a scene the sandbox does not have), then raises where the
// game began.
Room beginSandboxRoom(Engine& engine, const std::string& sceneId)
{
    Room room = rooms::beginRoom(engine, sceneId);
    Flow* start = room.preset;
    start->AddTask("REUBICA_PEXO", "CHARACTER", "GOTO", sceneId, "DUMMY")->CharacterMovieName = "mcPexo";
    start->AddTask("ACTIVA_PEXO", "CHARACTER", "ACTIVATE", "mcPexo", "REUBICA_PEXO");
    start->AddTask("ADD_EMPEZO_EN_" + room.word, "ACTION", "ADD", "EMPEZO_EN_" + room.word, "ACTIVA_PEXO");
    if (room.pexo) room.pexo->CanBlockBase = false;  // the player's character stands on the grid, it does not block it
    return room;
}

// The plain pick-up, crouching, and a flag raised with it.
Flow* sandboxPickUp(objItem* item, const std::string& facing, const char* name, const rooms::Translations& names,
                    const std::string& flag)
{
    const rooms::PickUp pickUp{facing.c_str(), rooms::Pose::Crouch, name, names};
    Flow* flow = rooms::pickUp(item, pickUp);
    rooms::addFlag(flow, flag, rooms::poseOf(pickUp));
    return flow;
}

// The plain exit, raising where the player came from.
void sandboxExit(const Room& room, const char* dir, const char* facing, const char* target, const char* entry,
                 const std::string& cameFrom)
{
    Flow* exit = rooms::plainExit(room, {dir, facing, target, facing, entry});
    rooms::addFlag(exit, cameFrom, "CAMINAR");
}

void BuildCuartoTaller(Engine& engine)
{
    Room room = beginSandboxRoom(engine, "CUARTO_TALLER");

    // The key: no caption until it is picked up.
    sandboxPickUp(room.item("mcLlave", "LLAVE"), "RIGHT", "Una llave",
                  {"A key", "Uma chave", "Une clé", "Ein Schlüssel", "Una chiave", "Ключ"}, "GANO_LLAVE");

    // The chest: a click looks at it; the key opens it, and the lid's
    // segment plays to its end marker before the flow goes on.
    objItem* cofre = engine.AddItem("mcCofre", "COFRE", "W", "Un cofre");
    translate(cofre, {"A chest", "Um baú", "Un coffre", "Eine Truhe", "Un forziere", "Сундук"});
    Flow* look = cofre->AddFriend("MOUSE");
    // He stands beside the chest, to its left, turned to it.
    look->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "RIGHT";
    look->AddTask("ADD_MIRO_COFRE", "ACTION", "ADD", "MIRO_COFRE", "CAMINAR");
    Task* which = look->AddTask("DECIDE_ABRIO_COFRE", "DECIDE", "", "", "CAMINAR");
    which->AddCondition("HAVE@ABRIO_COFRE", "COMENTA_ABIERTO");
    which->AddCondition("ELSE", "COMENTA_CERRADO");
    translate(look->AddTask("COMENTA_CERRADO", "SAY", "60", "Está cerrado con llave.", ""),
              {"It is locked.", "Está trancado.", "Il est fermé à clé.", "Sie ist abgeschlossen.", "È chiuso a chiave.",
               "Он заперт."});
    translate(look->AddTask("COMENTA_ABIERTO", "SAY", "60", "Ya está abierto y vacío.", ""),
              {"It is open and empty.", "Já está aberto e vazio.", "Il est ouvert et vide.", "Sie ist offen und leer.",
               "È aperto e vuoto.", "Он открыт и пуст."});

    Flow* open = cofre->AddFriend("LLAVE");
    open->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "RIGHT";
    Task* lid = open->AddTask("COFRE_GPLAY_ABRIR", "ITEM", "GOTOANDPLAY", "", "CAMINAR");
    lid->ItemName = "COFRE";
    lid->FrameLabel = "Abrir";
    lid->WaitMode = "WAIT";
    open->AddTask("ADD_ABRIO_COFRE", "ACTION", "ADD", "ABRIO_COFRE", "COFRE_GPLAY_ABRIR");
    open->AddTask("PIERDE_LLAVE", "INVENTORY", "ITEM", "DROP", "COFRE_GPLAY_ABRIR")->ItemName = "LLAVE";
    translate(open->AddTask("COMENTA_ABRE", "SAY", "60", "¡Se abrió!", "COFRE_GPLAY_ABRIR"),
              {"It opened!", "Abriu!", "Il s'est ouvert !", "Sie ist aufgegangen!", "Si è aperto!", "Открылся!"});

    // The exit comes last.
    sandboxExit(room, "Derecha", "RIGHT", "CUARTO_PATIO", "mcFlechaIzquierda.mcTarget", "VIENE_DE_TALLER");
}

// The neighbour's conversation: he greets, the protagonist answers, then a
// menu of three: the chest (said once, then shown disabled), the well (his
// warning raises SABE_DE_ARANA) and goodbye, which ends the talk.
void declareNeighbourTalk(Engine& engine)
{
    if (!engine.DialogManager) {
        engine.writeLog("CUARTO_PATIO: no hay administrador de dialogos para la charla del vecino");
        return;
    }
    rooms::line(engine, "VECINO_1", "VECINO", "VECINO_2", "Buenas tardes, vecino.",
            {"Good afternoon, neighbour.", "Boa tarde, vizinho.", "Bonjour, voisin.", "Guten Tag, Nachbar.",
             "Buon pomeriggio, vicino.", "Добрый день, сосед."});
    rooms::line(engine, "VECINO_2", "PLAYER", "VECINO_OPCIONES", "Hola. ¿Qué hay de nuevo?",
            {"Hello. What is new?", "Olá. O que há de novo?", "Salut. Quoi de neuf ?", "Hallo. Was gibt es Neues?",
             "Ciao. Che novità?", "Привет. Что нового?"});

    Block* menu = rooms::optionsBlock(engine, "VECINO_OPCIONES");
    translate(menu->AddBlockOption("¿Y el cofre del taller?", "VECINO_COFRE", true),
              {"And the chest in the workshop?", "E o baú da oficina?", "Et le coffre de l'atelier ?",
               "Und die Truhe in der Werkstatt?", "E il forziere dell'officina?", "А сундук в мастерской?"});
    translate(menu->AddBlockOption("¿Qué hay en el pozo?", "VECINO_POZO"),
              {"What is in the well?", "O que há no poço?", "Qu'y a-t-il dans le puits ?", "Was ist im Brunnen?",
               "Cosa c'è nel pozzo?", "Что в колодце?"});
    BlockOption* bye = menu->AddBlockOption("Adiós.", "");
    translate(bye, {"Goodbye.", "Adeus.", "Au revoir.", "Auf Wiedersehen.", "Arrivederci.", "До свидания."});
    bye->EndsDialog = true;

    rooms::line(engine, "VECINO_COFRE", "VECINO", "LAST_OPTION", "La llave está en el suelo.",
            {"The key is on the floor.", "A chave está no chão.", "La clé est par terre.",
             "Der Schlüssel liegt am Boden.", "La chiave è per terra.", "Ключ на полу."});
    rooms::line(engine, "VECINO_POZO", "VECINO", "LAST_OPTION", "Una araña. No te asomes.",
            {"A spider. Do not lean over.", "Uma aranha. Não se debruce.", "Une araignée. Ne te penche pas.",
             "Eine Spinne. Beug dich nicht darüber.", "Un ragno. Non sporgerti.", "Паук. Не наклоняйся."})
        ->Action = "SABE_DE_ARANA";
}

// The neighbour: a click walks up to him and talks; when the talk is over
// the flow raises HABLO_CON_VECINO.
void declareNeighbour(Engine& engine)
{
    objItem* vecino = engine.AddItem("mcVecino", "VECINO", "W", "Un vecino");
    translate(vecino, {"A neighbour", "Um vizinho", "Un voisin", "Ein Nachbar", "Un vicino", "Сосед"});
    // The game's character table knows only the game's characters; the
    // sandbox's own says where its neighbour starts (read at the loading
    // step after the room scripts).
    if (vecino->MovieCharacter) vecino->MovieCharacter->StartScene = "CUARTO_PATIO";
    Flow* talk = vecino->AddFriend("MOUSE");
    talk->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "LEFT";  // he stands to the right of him
    rooms::talk(talk, "VECINO_1", "CAMINAR");
    talk->AddTask("ADD_HABLO_CON_VECINO", "ACTION", "ADD", "HABLO_CON_VECINO", "VECINO_1");
    declareNeighbourTalk(engine);
}

// The well: a look at it is harmless until the neighbour has told of the
// spider; then the spider takes the protagonist, and the game-over
// sequence runs: the game-over screen (label "Arana") with the room's reset
// behind it, and once the player closes the screen, the scene's sound again
// and the flag VOLVIO_DE_PERDER.
void declareWell(Engine& engine)
{
    objItem* pozo = engine.AddItem("mcPozo", "POZO", "W", "Un pozo");
    translate(pozo, {"A well", "Um poço", "Un puits", "Ein Brunnen", "Un pozzo", "Колодец"});
    Flow* look = pozo->AddFriend("MOUSE");
    // He stands beside the well, to its right, turned to it.
    look->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "LEFT";
    Task* which = look->AddTask("DECIDE_SABE_DE_ARANA", "DECIDE", "", "", "CAMINAR");
    which->AddCondition("HAVE@SABE_DE_ARANA", "REINICIA_JUEGO");
    which->AddCondition("ELSE", "COMENTA_POZO");
    translate(look->AddTask("COMENTA_POZO", "SAY", "60", "No se ve el fondo.", ""),
              {"I cannot see the bottom.", "Não se vê o fundo.", "On ne voit pas le fond.", "Man sieht keinen Boden.",
               "Non si vede il fondo.", "Дна не видно."});

    rooms::gameOver(look, "", "Arana");
    look->AddTask("QUITA_SABE_DE_ARANA", "ACTION", "DROP", "SABE_DE_ARANA", "REINICIA_JUEGO");
    look->AddTask("ADD_VOLVIO_DE_PERDER", "ACTION", "ADD", "VOLVIO_DE_PERDER", "SCREEN_PERDISTE");
}

void BuildCuartoPatio(Engine& engine)
{
    Room room = beginSandboxRoom(engine, "CUARTO_PATIO");

    // Coins stack: each pick-up adds three to the count of one box.
    objItem* monedas = room.item("mcMonedas", "MONEDAS");
    monedas->InvMultiple = true;
    sandboxPickUp(monedas, "RIGHT", "Monedas", {"Coins", "Moedas", "Pièces", "Münzen", "Monete", "Монеты"},
                  "GANO_MONEDAS")
        ->FindTask("GANA_MONEDAS")
        ->InvMultipleCount = 3;

    declareNeighbour(engine);
    declareWell(engine);

    sandboxExit(room, "Izquierda", "LEFT", "CUARTO_TALLER", "mcFlechaDerecha.mcTarget", "VIENE_DE_PATIO");
}

// Loading step 1 of the sandbox: the two scenes, their clips made from the
// art and put on the root just above the game's own scene clips (so the
// inventory bar and the screens stay on top), which are hidden.
void addSandboxScenes(Engine& engine)
{
    Clip* root = engine.main ? engine.main->Root : nullptr;
    if (!root) return;
    int above = 0;
    for (const SceneTableEntry& entry : SceneTable) {
        if (Clip* clip = root->child(Engine::SceneMovieName(entry.id))) {
            clip->visible = false;
            above = std::max(above, root->childIndex(clip) + 1);
        }
    }
    for (std::string_view id : {RoomSandbox::StartScene, RoomSandbox::OtherScene}) {
        const std::string name = Engine::SceneMovieName(id);
        Clip* clip = root->child(name);
        if (!clip && engine.services.library.contains(name)) {
            clip = root->addChildAt(engine.services.library.instantiate(name, name, engine.services.stage.runtime()),
                                    above);
        }
        ++above;
        engine.AddScene(std::string(id), clip, "");  // a missing clip is logged by AddScene
    }
}

}  // namespace

void addRoomSandboxBuilders(platform::RoomRegistry& rooms)
{
    rooms.add(platform::roomBuilderName(RoomSandbox::StartScene),
              [](platform::BuildContext& context) { BuildCuartoTaller(context.engine); });
    rooms.add(platform::roomBuilderName(RoomSandbox::OtherScene),
              [](platform::BuildContext& context) { BuildCuartoPatio(context.engine); });
}

std::vector<std::string> loadRoomSandboxArt(platform::Library& library, const std::filesystem::path& assetsDir)
{
    std::vector<std::string> errors;
    for (const char* file : kArtFiles) {
        platform::LoadReport report = library.loadFile(assetsDir / RoomSandbox::ArtFolder / file);
        errors.insert(errors.end(), report.errors.begin(), report.errors.end());
    }
    return errors;
}

void configureRoomSandbox(GameConfig& config, const platform::RoomRegistry& rooms)
{
    config.rooms = &rooms;
    config.sceneTable = addSandboxScenes;
    config.main.StartSceneName = std::string(RoomSandbox::StartScene);
}

}  // namespace app
