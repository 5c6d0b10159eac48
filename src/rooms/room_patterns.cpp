/*
 * Builds the parts that rooms have in common out of items, flows and tasks. A room begins with
 * beginRoom, whose Room carries the scene, the delay item and the preset flow that later calls add
 * to; item and exit helpers then fill the scene, and task helpers add single steps to a flow.
 * Steps are tied together by id: a helper is given the id of the parent its task follows, and an
 * empty parent leaves the task to be started by a decision or an action. Most helpers hand back
 * what they made so the caller can set more fields. Dialogue lines are built apart and handed over
 * to the engine's dialogue manager, which owns them.
 */
#include "rooms/room_patterns.h"

#include <memory>

namespace rooms {

namespace {

std::string upper(std::string_view text)
{
    std::string out(text);
    // The cast matters because toupper is undefined for negative values other than EOF, which a
    // plain char can hold with accented text. "Izquierda" gives "IZQUIERDA".
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// An item's name: the empty text with one empty translation shows no caption
// in any language but keeps the item reacting to the pointer.
void noCaption(objItem* item)
{
    // Room::item passes on what AddItem returned without checking it, so a null is let through
    // here.
    if (item) item->AddMessage("");
}

}  // namespace

// For texts that read alike in the six other languages.
Translations same(const char* text) { return {text, text, text, text, text, text}; }

RoomFile::RoomFile(std::string_view sceneId, void (*build)(Engine&))
{
    // The registrar is a temporary that is gone after this statement. The lambda holds the
    // function pointer by value, so it doesn't depend on this RoomFile, and it unpacks the engine
    // from the build context.
    platform::RoomRegistrar(platform::roomBuilderName(sceneId),
                            [build](platform::BuildContext& context) { build(context.engine); });
}

// --- the skeleton ------------------------------------------------------------------------

Room beginRoom(Engine& engine, std::string_view sceneId, Protagonist protagonist)
{
    // "CUARTO_WISPEL" gives the word "WISPEL"; an id without the prefix is kept whole. The word
    // and its camel form go into the names of clips and items.
    Room room{engine, std::string(sceneId)};
    constexpr std::string_view prefix = "CUARTO_";
    room.word = room.id.starts_with(prefix) ? room.id.substr(prefix.size()) : room.id;
    room.camel = platform::camelCaseOfId(room.word);
    room.scene = engine.FindScene(room.id);
    // The scene is made current before the first AddItem, which is given no scene. If it isn't
    // found, the error is logged and the building goes on with a null scene, which hideAtBuild and
    // sortRule allow for.
    engine.curScene = room.scene;
    if (!room.scene) engine.writeLog("ROOM ERROR: no existe la escena " + room.id + " para su script");

    const std::string cuarto = "Cuarto" + room.camel;
    room.startup = engine.AddItem(nullptr, "STARTUP", "S");
    if (room.startup) {
        room.preset = room.startup->AddFriend("STARTUP");
        // This DUMMY is the parent that presetGain and presetFlag use, so its id must not change.
        room.preset->AddTask("DUMMY", "DUMMY", "", "", "START");
    }
    // Other rooms reach this room's flows by this name: delayInto with "DELAY_CUARTO_JEFF" starts
    // a flow of CUARTO_JEFF.
    room.delay = engine.AddItem(nullptr, "DELAY_" + room.id, "D");
    engine.AddItem(nullptr, "Inventory" + cuarto, "I");
    engine.AddItem(nullptr, "Mouse" + cuarto, "M");
    // The walkable ground has a flow with the same name as the Mouse item made just above, and
    // that flow walks him to the pointer.
    if (objItem* terrain = engine.AddItem("mcWalkRange", "Terreno" + cuarto, "T"))
        terrain->AddFriend("Mouse" + cuarto)->AddTask("CAMINAR", "WALK", "MOUSE", "", "START");

    if (protagonist == Protagonist::Yes) {
        room.pexo = engine.AddItem("mcPexo", "PEXO_" + room.id, "W");
        if (room.pexo) room.pexo->AddFriend("MOUSE");  // a click on him starts nothing
    }
    return room;
}

// Each such flow starts with a DUMMY task, so callers hang their first steps from "DUMMY". The
// result is null when the room has no delay item.
Flow* Room::delayFlow(const std::string& name) const
{
    if (!delay) return nullptr;
    Flow* flow = delay->AddFriend(name);
    flow->AddTask("DUMMY", "DUMMY", "", "", "START");
    return flow;
}

// The name is passed as an empty text and then given one empty translation, which is what keeps
// the pointer reacting without a caption. Use itemWithoutName for an item that should have
// neither.
objItem* Room::item(const std::string& clipName, const std::string& itemId) const
{
    objItem* made = engine.AddItem(clipName, itemId, "W", "");
    noCaption(made);
    return made;
}

objItem* Room::item(const std::string& clipName, const std::string& itemId, const char* name,
                    const Translations& names) const
{
    // The Spanish name goes in with the item and the other languages are added by translate, which
    // hands the same item back.
    return translate(engine.AddItem(clipName, itemId, "W", name), names);
}

objItem* Room::itemWithoutName(const std::string& clipName, const std::string& itemId) const
{
    return engine.AddItem(clipName, itemId, "W");
}

// The name is given once and no translations are added, for names that don't change with the
// language.
objItem* Room::itemWithProperName(const std::string& clipName, const std::string& itemId, const char* name) const
{
    return engine.AddItem(clipName, itemId, "W", name);
}

// --- exits -------------------------------------------------------------------------------

std::string arrowId(const Room& room, std::string_view dir) { return "FLECHA_" + upper(dir) + "_" + room.id; }

namespace {

// The arrow and its walk; the map reveal after the walk when the exit has one.
Flow* exitWalk(const Room& room, const char* dir, const char* walkFacing, const char* reveal)
{
    // The clip keeps the direction as written while the id is in capitals: "Izquierda" in
    // CUARTO_WISPEL gives the clip mcFlechaIzquierda and the id FLECHA_IZQUIERDA_CUARTO_WISPEL.
    // Without the item there is no flow, and both kinds of exit return null.
    objItem* arrow = room.item(std::string("mcFlecha") + dir, arrowId(room, dir));
    if (!arrow) return nullptr;
    Flow* flow = arrow->AddFriend("MOUSE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = walkFacing;
    // The map step hangs from the walk, just like the scene change or delay the callers add, so it
    // doesn't hold up the exit. A null or empty reveal adds no step.
    if (reveal && *reveal) flow->AddTask(std::string("MUESTRA_MAPA_") + reveal, "MAP", "SHOW", reveal, "CAMINAR");
    return flow;
}

}  // namespace

Flow* plainExit(const Room& room, const PlainExit& exit)
{
    Flow* flow = exitWalk(room, exit.dir, exit.walkFacing, exit.reveal);
    if (!flow) return nullptr;
    sceneChange(flow, std::string("A_") + exit.target, exit.target, "CAMINAR", exit.arrival, exit.entry);
    return flow;
}

// Unlike plainExit, this doesn't change the scene itself. It starts the target room's intro flow,
// so the target must declare one with exactly this name: for CUARTO_JEFF, the flow
// DELAY_CUARTO_JEFF_INTRO in the item DELAY_CUARTO_JEFF.
Flow* introExit(const Room& room, const IntroExit& exit)
{
    Flow* flow = exitWalk(room, exit.dir, exit.walkFacing, exit.reveal);
    if (!flow) return nullptr;
    const std::string target = exit.target;
    delayInto(flow, exit.taskId, "DELAY_" + target, "DELAY_" + target + "_INTRO", "CAMINAR");
    return flow;
}

// --- other patterns ----------------------------------------------------------------------

objItem* channelButton(const Room& room)
{
    objItem* button = room.item("mcBotonPexo" + room.camel, "BOTON_PEXO_" + room.word);
    if (button)
        button->AddFriend("MOUSE")->AddTask("LINK_PEXO", "LINK_YOUTUBE", "0", "Zarquel", "START");
    return button;
}

// This is the task id, which other steps may hang from, and poseId can replace it. Any facing
// other than "BACK" counts as profile: a crouch facing LEFT gives AGACHA_PERFIL.
std::string poseOf(const PickUp& p)
{
    if (p.poseId) return p.poseId;
    const bool back = std::string_view(p.facing) == "BACK";
    if (p.pose == Pose::Crouch) return back ? "AGACHA_ESPALDA" : "AGACHA_PERFIL";
    return back ? "ESTIRA_ESPALDA" : "ESTIRA_PERFIL";
}

// This is the frame label in the character's clip. It ignores poseId, so a custom id changes no
// picture. The stretched poses are spelled differently here ("EstiraManoPerfil") from their ids
// ("ESTIRA_PERFIL"), so one can't be derived from the other.
std::string poseLabel(const PickUp& p)
{
    const bool back = std::string_view(p.facing) == "BACK";
    if (p.pose == Pose::Crouch) return back ? "AgachaEspalda" : "AgachaPerfil";
    return back ? "EstiraManoEspalda" : "EstiraManoPerfil";
}

// He walks to the item, takes the pose, and after its delay of 10 the item is gained, renamed and
// he is turned to `facing`; those three hang from the pose. The inventory entry carries the item's
// own ID.
Flow* pickUp(objItem* item, const PickUp& p)
{
    if (!item) return nullptr;
    Flow* flow = item->AddFriend("MOUSE");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = p.facing;
    const std::string pose = poseOf(p);
    Task* crouch = flow->AddTask(pose, "ITEM", "GOTOANDSTOP", "", "CAMINAR");
    crouch->ItemName = "CURRENT_CHARACTER";
    crouch->FrameLabel = poseLabel(p);
    crouch->WaitMode = "NOWAIT";
    crouch->FinishDelay = 10;
    flow->AddTask("GANA_" + item->ID, "INV", "ITEM", "ADD", pose)->ItemName = item->ID;
    rename(flow, "CAMBIA_INFO", item->ID, p.name, p.names, pose);
    flow->AddTask(std::string("CHAR_") + p.facing, "ORIENTATION", "", p.facing, pose);
    return flow;
}

// The task has no parent; it is switched by the actions ACTIVA_, DESACTIVA_ and PAUSA_ followed by
// the name, and catchFlow names the flow it launches. The room must already have its delay item.
Task* countdown(const Room& room, const std::string& name, int seconds, const std::string& catchFlow)
{
    Task* timer = room.delay->AddFriend(name)->AddTask("TIMER_TASK", "EVENT", "TIMER", "", "");
    timer->TimerSeconds = seconds;
    timer->EnableAction = "ACTIVA_" + name;
    timer->DisableAction = "DESACTIVA_" + name;
    timer->PauseAction = "PAUSA_" + name;
    timer->SceneBound = false;
    timer->PauseDuringMainFlow = false;
    timer->FriendToLunch = catchFlow;
    // The clock clip is looked for in the root of the main movie, not in the scene. If it isn't
    // there, a warning is logged and the timer is still returned, without a clip.
    if (room.engine.main && room.engine.main->Root) timer->mcTimer = room.engine.main->Root->child("mcTimer");
    if (!timer->mcTimer) room.engine.writeLog("ROOM WARNING: " + room.id + " no encuentra el reloj mcTimer");
    return timer;
}

Task* inputLock(Flow* flow, const std::string& id, bool locked, const std::string& parent,
                const std::string& enabledItems)
{
    Task* task = flow->AddTask(id, "MOUSE_STATE", locked ? "DISABLED" : "ENABLED", "", parent);
    task->WalkBlocked = locked;
    task->MenuSceneBlocked = locked;
    // The inventory stays open whether locking or unlocking, which is the difference from
    // blockInput. A caller that wants it shut sets the field on the returned task.
    task->InventoryBlocked = false;
    // The list of items that stay enabled has a use while locking, so it is ignored when
    // unlocking.
    if (locked) task->EnabledMenuItems = enabledItems;
    return task;
}

Task* moveToGuide(Flow* flow, const std::string& id, const std::string& item, const std::string& guide,
                  const std::string& parent)
{
    Task* task = flow->AddTask(id, "MOVE", "ITEM", "", parent);
    task->ItemName = item;
    task->MoveMode = "DIRECT";
    task->TargetMovieName = guide;
    return task;
}

// The mark is a clip of the scene, not an item; for an item use walkToItem. `walker` names the
// clip of the character who walks, as with "mcJeff" for Jeff.
Task* walkToMark(Flow* flow, const std::string& id, const std::string& mark, const std::string& facing,
                 const std::string& parent, const std::string& walker)
{
    Task* walk = flow->AddTask(id, "WALK", "MOVIE", "", parent);
    walk->MovieName = mark;
    walk->Position = facing;
    walk->CharacterMovieName = walker;
    return walk;
}

// The returned task is the parent of the screen, and the sound comes back after the screen.
// Callers hang their reset steps from it, by pointer or by the id REINICIA_JUEGO. As the ids are
// fixed, a flow can hold one game over.
Task* gameOver(Flow* flow, const std::string& after, const char* deathLabel)
{
    Task* restart = dummy(flow, "REINICIA_JUEGO", after);
    Task* screen = flow->AddTask("SCREEN_PERDISTE", "SCREEN", "", "", "REINICIA_JUEGO");
    screen->MovieName = "mcPerdiste";
    screen->FrameLabel = deathLabel;
    flow->AddTask("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", "", "SCREEN_PERDISTE");
    return restart;
}

Task* presetGain(const Room& room, const std::string& itemId) { return gain(room.preset, itemId, "DUMMY"); }
Task* presetFlag(const Room& room, const std::string& flag) { return addFlag(room.preset, flag, "DUMMY"); }

// The clips are hidden directly while the room is built, with no task, so they are already out of
// sight when the scene is first shown. A missing scene or clip gives a warning for that name and
// the rest go on.
void hideAtBuild(const Room& room, std::initializer_list<const char*> clipNames)
{
    Clip* sceneClip = room.scene ? room.scene->Movie : nullptr;
    for (const char* name : clipNames) {
        Clip* clip = sceneClip ? sceneClip->child(name) : nullptr;
        if (clip)
            clip->visible = false;
        else
            room.engine.writeLog("ROOM WARNING: " + room.id + " no tiene el clip " + name + " que oculta al construir");
    }
}

// The members are item ids, not clip names, and are added in the order of the list. Without a
// scene nothing is done.
void sortRule(const Room& room, const std::string& name, std::initializer_list<const char*> members)
{
    if (!room.scene) return;
    DepthSortRule* rule = room.scene->AddSortRule(name);
    for (const char* id : members) rule->AddItem(id);
}

// --- tasks -------------------------------------------------------------------------------

Task* dummy(Flow* flow, const std::string& id, const std::string& parent, int finishDelay)
{
    Task* task = flow->AddTask(id, "DUMMY", "", "", parent);
    task->FinishDelay = finishDelay;
    return task;
}

namespace {

Task* itemFrame(Flow* flow, const std::string& id, const char* sub, const std::string& item, const std::string& label,
                const std::string& parent, const char* waitMode, int finishDelay)
{
    Task* task = flow->AddTask(id, "ITEM", sub, "", parent);
    task->ItemName = item;
    task->FrameLabel = label;
    task->WaitMode = waitMode;
    task->FinishDelay = finishDelay;
    return task;
}

}  // namespace

// With `wait` the task lasts as long as the animation, so its children start after it; without it
// they don't wait for the end.
Task* playItem(Flow* flow, const std::string& id, const std::string& item, const std::string& label,
               const std::string& parent, bool wait, int finishDelay)
{
    return itemFrame(flow, id, "GOTOANDPLAY", item, label, parent, wait ? "WAIT" : "NOWAIT", finishDelay);
}

// A stopped frame has no end to wait for, so the mode is NOWAIT, and finishDelay is what holds a
// pose before the next step.
Task* stopItem(Flow* flow, const std::string& id, const std::string& item, const std::string& label,
               const std::string& parent, int finishDelay)
{
    return itemFrame(flow, id, "GOTOANDSTOP", item, label, parent, "NOWAIT", finishDelay);
}

Task* showItem(Flow* flow, const std::string& id, const std::string& item, bool visible, const std::string& parent,
               int finishDelay)
{
    Task* task = flow->AddTask(id, "ITEM", "VISIBLE", visible ? "true" : "false", parent);
    task->ItemName = item;
    task->FinishDelay = finishDelay;
    return task;
}

// It addresses a clip by its name, for clips that have no item, such as the fight in
// CUARTO_WISPEL; playItem takes an item id.
Task* playMovie(Flow* flow, const std::string& id, const std::string& clip, const std::string& label,
                const std::string& parent, bool wait, int finishDelay)
{
    Task* task = flow->AddTask(id, "MOVIE", "GOTOANDPLAY", "", parent);
    task->MovieName = clip;
    task->FrameLabel = label;
    task->WaitMode = wait ? "WAIT" : "NOWAIT";
    task->FinishDelay = finishDelay;
    return task;
}

Task* showMovie(Flow* flow, const std::string& id, const std::string& clip, bool visible,
                const std::string& parent, int finishDelay)
{
    Task* task = flow->AddTask(id, "MOVIE", "VISIBLE", visible ? "true" : "false", parent);
    task->MovieName = clip;
    task->FinishDelay = finishDelay;
    return task;
}

// `facing` is how he stands on arrival and `entry` the clip in the target scene where he comes in.
// A delay set on the returned task holds back the steps after the change.
Task* sceneChange(Flow* flow, const std::string& id, const std::string& target, const std::string& parent,
                  const std::string& facing, const std::string& entry)
{
    Task* task = flow->AddTask(id, "SCENE", "CHANGE", target, parent);
    task->CrossFade = false;
    task->Position = facing;
    task->MovieName = entry;
    return task;
}

// ItemName and FriendToLunch together address the flow: first the delay item, then the flow in it.
// The item may belong to another room, which is how rooms hand control to each other.
Task* delayInto(Flow* flow, const std::string& id, const std::string& delayItem, const std::string& flowName,
                const std::string& parent)
{
    Task* task = flow->AddTask(id, "DELAY", "", "0", parent);
    task->ItemName = delayItem;
    task->FriendToLunch = flowName;
    return task;
}

Task* talk(Flow* flow, const std::string& block, const std::string& parent, int finishDelay)
{
    // The block's name serves both as the task id and as the text that picks the dialogue, so it
    // must match the name given to line, echoLine or optionsBlock.
    Task* task = flow->AddTask(block, "TALK", "", block, parent);
    task->LockDialogs = true;
    task->UseVoices = false;
    task->FinishDelay = finishDelay;
    return task;
}

Task* inventoryBar(Flow* flow, const std::string& id, bool visible, const std::string& parent)
{
    return flow->AddTask(id, "INVENTORY", "VISIBLE", visible ? "true" : "false", parent);
}

// The id is "ADD_" plus the flag, and other steps can hang from it: the ghost counter puts its
// advertisement after ADD_GANO_FANTASMA1.
Task* addFlag(Flow* flow, const std::string& flag, const std::string& parent)
{
    return flow->AddTask("ADD_" + flag, "ACTION", "ADD", flag, parent);
}

Task* dropFlag(Flow* flow, const std::string& flag, const std::string& parent)
{
    return flow->AddTask("DROP_" + flag, "ACTION", "DROP", flag, parent);
}

Task* gain(Flow* flow, const std::string& itemId, const std::string& parent)
{
    Task* task = flow->AddTask("GANA_" + itemId, "INVENTORY", "ITEM", "ADD", parent);
    task->ItemName = itemId;
    return task;
}

// The id prefix differs from the one in gain, so a flow can lose and gain the same item, as the
// combining of hammer and stake does.
Task* lose(Flow* flow, const std::string& itemId, const std::string& parent)
{
    Task* task = flow->AddTask("PIERDE_" + itemId, "INVENTORY", "ITEM", "DROP", parent);
    task->ItemName = itemId;
    return task;
}

Task* say(Flow* flow, const std::string& id, const char* text, const Translations& texts, const std::string& parent,
          int frames)
{
    // The frame count travels as text in the task's second word, and the Spanish text goes where
    // other tasks carry their argument.
    return translate(flow->AddTask(id, "SAY", std::to_string(frames), text, parent), texts);
}

// Only the shown name changes. The item keeps its ID, so flows and conditions that use it still
// work.
Task* rename(Flow* flow, const std::string& id, const std::string& item, const char* name, const Translations& names,
             const std::string& parent)
{
    Task* task = flow->AddTask(id, "ITEM", "NAME", name, parent);
    task->ItemName = item;
    return translate(task, names);
}

Flow* flagTalk(objItem* character, const std::string& friendName, const FlagTalk& t)
{
    if (!character) return nullptr;
    Flow* flow = character->AddFriend(friendName);
    Task* decide = flow->AddTask(std::string("DECIDE_") + t.flag, "DECIDE", "", "", "START");
    // The flag chooses between the walk with its talk and a single remark. With talkWhenSet true,
    // a set flag leads to CAMINAR and an unset one to the remark; with false it is the other way
    // round. Both have an empty parent, so one of them runs, and the talk follows the walk.
    decide->AddCondition(std::string("HAVE@") + t.flag, t.talkWhenSet ? "CAMINAR" : t.remarkId);
    decide->AddCondition("ELSE", t.talkWhenSet ? t.remarkId : "CAMINAR");
    say(flow, t.remarkId, t.remark, t.remarks, "");
    flow->AddTask("CAMINAR", "WALK", "TARGET", "", "")->Position = t.facing;
    talk(flow, t.block, "CAMINAR", t.talkFinishDelay);
    return flow;
}

Task* walkToItem(Flow* flow, const std::string& id, const std::string& item, const std::string& facing,
                 const std::string& parent)
{
    Task* walk = flow->AddTask(id, "WALK", "ITEM", "", parent);
    walk->ItemName = item;
    walk->Position = facing;
    return walk;
}

// Unlike inputLock, this can shut the inventory too, and it names no items that stay enabled.
Task* blockInput(Flow* flow, const std::string& id, const std::string& parent, bool inventory)
{
    Task* task = flow->AddTask(id, "MOUSE_STATE", "DISABLED", "", parent);
    task->WalkBlocked = true;
    task->MenuSceneBlocked = true;
    task->InventoryBlocked = inventory;
    return task;
}

// It sets none of the block fields and leaves them as AddTask made them, while inputLock writes
// each one as false.
Task* unblockInput(Flow* flow, const std::string& id, const std::string& parent, int finishDelay)
{
    Task* task = flow->AddTask(id, "MOUSE_STATE", "ENABLED", "", parent);
    task->FinishDelay = finishDelay;
    return task;
}

Task* playSound(Flow* flow, const std::string& id, const std::string& sound, const std::string& parent)
{
    Task* task = flow->AddTask(id, "SOUND", "SYNC", "", parent);
    task->SoundName = sound;
    task->StopAllSounds = false;
    task->SoundLoops = 1;
    return task;
}

// The watch has no parent and is switched by ACTIVA_CHECKZONE_ and DESACTIVA_CHECKZONE_ plus the
// name. When it is triggered it launches DELAY_ATRAPA_ plus the name, so the room must declare a
// flow called exactly that. The zone's clip name is fixed.
Task* dangerZone(const Room& room, const std::string& name)
{
    if (!room.delay) return nullptr;
    Task* watch = room.delay->AddFriend("CHECKZONE_" + name)->AddTask("CHECK_TASK", "EVENT", "HIT_CHAR", "", "");
    watch->SceneBound = true;
    watch->ZoneMovieName = "mcDangerZone";
    watch->EnableAction = "ACTIVA_CHECKZONE_" + name;
    watch->DisableAction = "DESACTIVA_CHECKZONE_" + name;
    watch->FriendToLunch = "DELAY_ATRAPA_" + name;
    return watch;
}

// --- dialogue blocks ---------------------------------------------------------------------

namespace {

// Ownership passes to the dialogue manager, and the pointer returned is just for further setup.
// Without a manager the error is logged, the block is destroyed on return and the caller gets
// null.
Block* registerBlock(Engine& engine, std::unique_ptr<Block> block)
{
    if (!engine.DialogManager) {
        engine.writeLog("ROOM ERROR: no hay administrador de dialogos para el bloque " + block->Name);
        return nullptr;
    }
    return engine.DialogManager->AddBlock(std::move(block));
}

}  // namespace

Block* line(Engine& engine, const char* name, const char* speaker, const char* next, const char* text,
            const Translations& texts, const char* expression, const char* endExpression)
{
    // With no endExpression the speaker keeps the same face after the line.
    auto block = std::make_unique<Block>(engine, name, speaker, next, "B", expression,
                                         endExpression ? endExpression : expression);
    // The text and its translations are set before registering, because after the move this
    // function no longer holds the block.
    block->Text = text;
    translate(block.get(), texts);
    return registerBlock(engine, std::move(block));
}

// A block of the same kind as line, with no text set on it.
Block* echoLine(Engine& engine, const char* name, const char* speaker, const char* next, const char* expression)
{
    return registerBlock(engine, std::make_unique<Block>(engine, name, speaker, next, "B", expression, expression));
}

Block* optionsBlock(Engine& engine, const char* name)
{
    // Speaker and next block are empty, because each option added with option() brings its own
    // target.
    return registerBlock(engine, std::make_unique<Block>(engine, name, "", "", "O"));
}

BlockOption* option(Block* block, const char* text, const Translations& texts, const char* target,
                    const char* showCondition)
{
    // registerBlock may have returned null, so its result can be passed straight in here, and the
    // null is passed on.
    if (!block) return nullptr;
    BlockOption* made = translate(block->AddBlockOption(text, target, false), texts);
    made->ShowCondition = showCondition;
    return made;
}

}  // namespace rooms
