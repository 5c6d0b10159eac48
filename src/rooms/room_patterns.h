#pragma once
// The patterns every room script is written with, so that a room file states
// only its own values: the room skeleton, the start preset, the intro flow,
// exits (plain, or into another room's intro flow), the plain pick-up, the
// channel button, the game-over sequence, build-time hiding, the sort rule,
// dialogue lines and options, and the seven-language texts. A room file
// includes this header and nothing else of the engine's.
//
// A room file reads like this:
//
//   void build(Engine& engine)
//   {
//       Room room = beginRoom(engine, "CUARTO_DUMMY2");   // skeleton + protagonist
//       objItem* cymbals = room.item("mcPlatillos", "PLATILLOS");
//       pickUp(cymbals, {"RIGHT", Pose::Crouch, "Platillos", {"Cymbals", ...}});
//       channelButton(room);
//       plainExit(room, {"Izquierda", "LEFT", "CUARTO_DUMMY1", "LEFT", "mcFlechaDerecha.mcTarget"});
//   }
//   const RoomFile file("CUARTO_DUMMY2", build);
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/room_building.h"

namespace rooms {

// The six translations that follow a Spanish text, in the fixed order English,
// Portuguese, French, German, Italian, Russian.
using Translations = std::array<const char*, 6>;

// Adds the six translations to anything that keeps texts per language (an
// item's display name, a SAY or ITEM NAME task, a block, a block option, an
// options-menu option).
template <class Thing>
Thing* translate(Thing* thing, const Translations& texts)
{
    if (thing)
        for (const char* text : texts) thing->AddMessage(text);
    return thing;
}

// The same text in every language: proper names (of people, of characters).
Translations same(const char* text);

// Registers a room's builder under its class name ("QV_" + CamelCase + "Tasks").
struct RoomFile {
    RoomFile(std::string_view sceneId, void (*build)(Engine&));
};

enum class Protagonist { Yes, No };

// A room under construction: the scene, its names and the skeleton's items.
struct Room {
    Engine& engine;
    std::string id;     // CUARTO_PREVIO_GALLINA
    std::string word;   // PREVIO_GALLINA: the id without CUARTO_
    std::string camel;  // PrevioGallina: the CamelCase of the id without its first word
    Escena* scene = nullptr;
    objItem* startup = nullptr;  // "S": holds the start preset
    Flow* preset = nullptr;      // its flow, with its DUMMY start task declared
    objItem* delay = nullptr;    // "D": DELAY_CUARTO_<ROOM>, holds the room's named flows
    objItem* pexo = nullptr;     // PEXO_CUARTO_<ROOM>; none in the caption and map scenes

    // A named flow of the room's "D" item, its DUMMY start task declared.
    Flow* delayFlow(const std::string& name) const;
    // The intro flow DELAY_CUARTO_<ROOM>_INTRO (a named flow of the "D" item).
    Flow* intro() const { return delayFlow(introName()); }
    std::string introName() const { return "DELAY_" + id + "_INTRO"; }

    // An item of kind "W" whose clip is the scene clip's child clipName. The
    // display name: none (nullptr), the empty one with one empty translation
    // (the default: no caption), or a Spanish text with six translations.
    objItem* item(const std::string& clipName, const std::string& itemId) const;
    objItem* item(const std::string& clipName, const std::string& itemId, const char* name,
                  const Translations& names) const;
    objItem* itemWithoutName(const std::string& clipName, const std::string& itemId) const;
    // A proper name (of a person, of a character) given in Spanish only: the
    // same caption in every language.
    objItem* itemWithProperName(const std::string& clipName, const std::string& itemId, const char* name) const;
};

// The room skeleton: STARTUP ("S", its start preset with the DUMMY start
// task), DELAY_CUARTO_<ROOM> ("D"), Inventory<Room> ("I"), Mouse<Room> ("M"),
// Terreno<Room> ("T", mcWalkRange, the walk to a press), then, unless told
// otherwise, the protagonist PEXO_CUARTO_<ROOM> (mcPexo, a MOUSE flow without
// tasks). Makes the scene the scene under construction first.
Room beginRoom(Engine& engine, std::string_view sceneId, Protagonist protagonist = Protagonist::Yes);

// --- exits --------------------------------------------------------------------------------

// An exit arrow FLECHA_<DIR>_CUARTO_<ROOM>, clip mcFlecha<Dir>; dir is the
// clip's word: "Derecha", "Izquierda", "Arriba", "Abajo".
struct PlainExit {
    const char* dir;
    const char* walkFacing;  // the facing at the end of the walk to the arrow
    const char* target;      // the scene entered
    const char* arrival;     // the facing on arrival
    const char* entry;       // the entry point in the target, "mcFlechaIzquierda.mcTarget"
    const char* reveal = ""; // a scene whose map icon the exit reveals (MAP SHOW), or none
};
// Walk to the arrow, then together: the map reveal, and A_<TARGET> (a cut to
// the target). Returns the arrow's flow, for a room's extra steps.
Flow* plainExit(const Room& room, const PlainExit& exit);

struct IntroExit {
    const char* dir;
    const char* walkFacing;
    const char* target;       // the scene whose intro flow is entered
    const char* reveal = "";
    const char* taskId = "DELAY_INTRO";  // some rooms name the DELAY after the flow
};
// Walk to the arrow, then together: the map reveal, and a DELAY into the
// target's intro flow DELAY_<TARGET>_INTRO of DELAY_<TARGET>. Returns the arrow's flow.
Flow* introExit(const Room& room, const IntroExit& exit);

// The id of an exit arrow: "Derecha" -> FLECHA_DERECHA_CUARTO_<ROOM>.
std::string arrowId(const Room& room, std::string_view dir);

// --- other patterns ----------------------------------------------------------------------

// The channel button BOTON_PEXO_<ROOM> (clip mcBotonPexo<Room>): a click
// opens the protagonist's channel page.
objItem* channelButton(const Room& room);

enum class Pose { Crouch, Reach };
struct PickUp {
    const char* facing;  // LEFT, RIGHT or BACK
    Pose pose;
    const char* name;    // the inventory name, Spanish
    Translations names;
    const char* poseId = nullptr;  // default AGACHA_PERFIL, ESTIRA_PERFIL, AGACHA_ESPALDA, ESTIRA_ESPALDA
};
// The plain pick-up of an item lying in the scene: walk to it facing F, the
// pose (held 10 frames), then together GANA_<ITEM> (into the inventory),
// CAMBIA_INFO (its inventory name) and CHAR_<F> (standing again). Returns the
// flow for a room's extra steps (their parent: the pose's id, poseOf()).
Flow* pickUp(objItem* item, const PickUp& pickUp);
std::string poseOf(const PickUp& pickUp);      // the pose task's id
std::string poseLabel(const PickUp& pickUp);   // the pose's frame label

// The game-over sequence after a trap's death animation: REINICIA_JUEGO
// (DUMMY after `after`), then SCREEN_PERDISTE (mcPerdiste at the death's
// label) and, when the player has closed it, REACTIVA_SONIDO (the scene's
// ambient sound). The room's resets are tasks whose parent is REINICIA_JUEGO,
// so they happen behind the screen. Returns REINICIA_JUEGO.
Task* gameOver(Flow* flow, const std::string& after, const char* deathLabel);

// A trap's countdown: the flow `name` of the room's "D" item with its one
// EVENT TIMER task TIMER_TASK, shown on the root's clock mcTimer, counting in
// any scene and while flows run. The game flags ACTIVA_<name>, DESACTIVA_<name>
// and PAUSA_<name> start, stop and pause it; at zero the running flows stop
// and the flow `catchFlow` of the same item starts.
Task* countdown(const Room& room, const std::string& name, int seconds, const std::string& catchFlow);

// MOUSE_STATE for a trap: locked, walking and scene clicks are blocked but for
// the items named (";"-separated) and the inventory stays usable; unlocked,
// every block is lifted.
Task* inputLock(Flow* flow, const std::string& id, bool locked, const std::string& parent,
                const std::string& enabledItems = {});

// MOVE ITEM, DIRECT, onto a guide clip.
Task* moveToGuide(Flow* flow, const std::string& id, const std::string& item, const std::string& guide,
                  const std::string& parent);
// WALK MOVIE of the current character (or of `walker`, a character clip) to a
// mark of the scene, facing `facing` at the end.
Task* walkToMark(Flow* flow, const std::string& id, const std::string& mark, const std::string& facing,
                 const std::string& parent, const std::string& walker = {});

// The start preset's usual steps, each after its DUMMY.
Task* presetGain(const Room& room, const std::string& itemId);  // GANA_<ITEM>
Task* presetFlag(const Room& room, const std::string& flag);    // ADD_<FLAG>

// Hides sub-clips of the room's own scene clip once, before play (guides,
// masks, zones, zoom frames, clips that appear later). A missing one is logged.
void hideAtBuild(const Room& room, std::initializer_list<const char*> clipNames);

// The room's sort rule: members front to back.
void sortRule(const Room& room, const std::string& name, std::initializer_list<const char*> members);

// --- tasks that every room writes ----------------------------------------------------------

Task* dummy(Flow* flow, const std::string& id, const std::string& parent, int finishDelay = 0);
// ITEM GOTOANDPLAY (WAIT: the flow waits for the segment's end marker) and GOTOANDSTOP.
Task* playItem(Flow* flow, const std::string& id, const std::string& item, const std::string& label,
               const std::string& parent, bool wait = true, int finishDelay = 0);
Task* stopItem(Flow* flow, const std::string& id, const std::string& item, const std::string& label,
               const std::string& parent, int finishDelay = 0);
Task* showItem(Flow* flow, const std::string& id, const std::string& item, bool visible, const std::string& parent,
               int finishDelay = 0);
// MOVIE tasks on a clip path (of the current scene, or from the root).
Task* playMovie(Flow* flow, const std::string& id, const std::string& clip, const std::string& label,
                const std::string& parent, bool wait = true, int finishDelay = 0);
Task* showMovie(Flow* flow, const std::string& id, const std::string& clip, bool visible,
                const std::string& parent, int finishDelay = 0);
// SCENE CHANGE without cross-fade; facing and entry may be empty.
Task* sceneChange(Flow* flow, const std::string& id, const std::string& target, const std::string& parent,
                  const std::string& facing = {}, const std::string& entry = {});
// DELAY "0" into a named flow of a "D" item.
Task* delayInto(Flow* flow, const std::string& id, const std::string& delayItem, const std::string& flowName,
                const std::string& parent);
// TALK of a block chain, as every room talks: LockDialogs on, no voices.
Task* talk(Flow* flow, const std::string& block, const std::string& parent, int finishDelay = 0);
Task* inventoryBar(Flow* flow, const std::string& id, bool visible, const std::string& parent);
Task* addFlag(Flow* flow, const std::string& flag, const std::string& parent);
Task* dropFlag(Flow* flow, const std::string& flag, const std::string& parent);
Task* gain(Flow* flow, const std::string& itemId, const std::string& parent);  // GANA_<ITEM>
Task* lose(Flow* flow, const std::string& itemId, const std::string& parent);  // PIERDE_<ITEM>
Task* say(Flow* flow, const std::string& id, const char* text, const Translations& texts, const std::string& parent,
          int frames = 0);
Task* rename(Flow* flow, const std::string& id, const std::string& item, const char* name, const Translations& names,
             const std::string& parent);
// WALK ITEM: to the item's mcTarget.
Task* walkToItem(Flow* flow, const std::string& id, const std::string& item, const std::string& facing,
                 const std::string& parent);
// MOUSE_STATE DISABLED: walking and the scene menu blocked, and the
// inventory too unless told otherwise; MOUSE_STATE ENABLED clears every block.
Task* blockInput(Flow* flow, const std::string& id, const std::string& parent, bool inventory = true);
Task* unblockInput(Flow* flow, const std::string& id, const std::string& parent, int finishDelay = 0);
// SOUND SYNC of a library sound, played once beside the sounds already playing.
Task* playSound(Flow* flow, const std::string& id, const std::string& sound, const std::string& parent);
// A danger zone: the event CHECK_TASK of the "D" flow CHECKZONE_<NAME>,
// armed by ACTIVA_CHECKZONE_<NAME> and disarmed by DESACTIVA_CHECKZONE_<NAME>;
// while armed and the scene is current, the current character's base inside
// the scene's mcDangerZone starts DELAY_ATRAPA_<NAME>.
Task* dangerZone(const Room& room, const std::string& name);

// A character whose conversation waits on a flag (he asks for something,
// then it is handed to him): the flow for friendName starts with
// DECIDE_<FLAG>; on one side the protagonist only remarks where he stands,
// on the other he walks up to the character (CAMINAR, ending facing
// `facing`) and the conversation `block` runs. Returns the flow.
struct FlagTalk {
    const char* flag;      // PIDIO_LORO
    bool talkWhenSet;      // the talk once the flag holds (the thing handed over), or until it does (the first talk)
    const char* remarkId;  // COMENTA_LORO
    const char* remark;    // the remark, Spanish
    Translations remarks;
    const char* facing;    // RIGHT
    const char* block;     // GANADOR_1
    int talkFinishDelay = 0;
};
Flow* flagTalk(objItem* character, const std::string& friendName, const FlagTalk& talk);

// --- dialogue blocks ---------------------------------------------------------------------

// A spoken line registered with the dialogue runner (type "B"); the end
// expression is the start one unless given.
Block* line(Engine& engine, const char* name, const char* speaker, const char* next, const char* text,
            const Translations& texts, const char* expression = "Normal", const char* endExpression = nullptr);
// A line without text: it shows the text of the option that led to it.
Block* echoLine(Engine& engine, const char* name, const char* speaker, const char* next,
                const char* expression = "Normal");
// An options block (type "O", no speaker) and its options.
Block* optionsBlock(Engine& engine, const char* name);
BlockOption* option(Block* block, const char* text, const Translations& texts, const char* target,
                    const char* showCondition = "");

}  // namespace rooms
