// XFILESTEXT and FREEZE.
//
// XFILESTEXT types a caption into the root's clip mcXFiles (its text field
// txtTexto1) one character at a time, holds it, then fades the clip out; the
// task finishes when the clip is fully transparent (the finish hides it).
// FREEZE START keeps a character in its stance (only a forced stance changes
// it) and FREEZE END lets it go again.
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/command_registry.h"
#include "script/task.h"

namespace {

// --- XFILESTEXT ------------------------------------------------------------------------------

// Opacity at or below this counts as none (ten steps of 0.1 leave a rounding rest).
constexpr double kTransparent = 1e-9;

Clip* captionClip(Engine& e) { return e.RootChild("mcXFiles"); }

Clip* captionText(Clip* caption) { return caption ? caption->child("txtTexto1") : nullptr; }

// The bytes of the character that starts at byte pos of UTF-8 text, so a
// character is typed whole (accents and the like are more than one byte).
size_t characterLength(std::string_view text, size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    while (length > 1 && pos + length > text.size()) --length;
    return length;
}

void performXFilesText(Task& task)
{
    Engine& e = *task.engine;
    Clip* caption = captionClip(e);
    if (caption) {
        caption->alpha = 0;
        caption->visible = true;
        if (Clip* text = captionText(caption)) text->setText({});
    } else {
        e.writeLog("La tarea " + task.ID + " no encuentra el movie mcXFiles; el texto no se muestra");
    }
    task.curCharXFiles = -1;
    task.CharXFileCurDelay = 0;
    task.TextoXFilesCurDelay = 0;
    task.State = Task::PerFrame;
}

void processXFilesText(Task& task)
{
    Engine& e = *task.engine;
    Clip* caption = captionClip(e);
    const std::string& text = task.TextoXFiles;
    const int length = int(text.size());

    if (task.curCharXFiles < 0) {
        // The first step shows the clip and moves to the first character.
        if (caption) caption->alpha = 1;
        task.curCharXFiles = 0;
        task.CharXFileCurDelay = 0;
        if (length == 0) task.TextoXFilesCurDelay = 0;
        return;
    }
    if (task.curCharXFiles < length) {
        if (task.CharXFileCurDelay >= task.CharXFileDelay) {
            const size_t pos = size_t(task.curCharXFiles);
            const size_t bytes = characterLength(text, pos);
            if (Clip* field = captionText(caption)) field->setText(field->text() + text.substr(pos, bytes));
            task.curCharXFiles += int(bytes);
            task.CharXFileCurDelay = 0;
            if (task.curCharXFiles >= length) task.TextoXFilesCurDelay = 0;
        } else {
            ++task.CharXFileCurDelay;
        }
        return;
    }
    if (task.TextoXFilesCurDelay < task.TextoXFilesDelay) {
        ++task.TextoXFilesCurDelay;
        return;
    }
    // A fade step that takes nothing away would never end: one of 0.1 is used then.
    const double step = task.DeltaAlpha > 0 ? task.DeltaAlpha / 100 : 0.1;
    double alpha = caption ? caption->alpha - step : 0;
    if (alpha <= kTransparent) alpha = 0;
    if (caption) caption->alpha = alpha;
    if (alpha == 0) task.Finish();
}

script::CommandHandler xFilesHandler()
{
    script::CommandHandler h;
    h.perform = [](Task& task, bool) { performXFilesText(task); };
    h.process = processXFilesText;
    return h;
}

// --- FREEZE ----------------------------------------------------------------------------------

void performFreeze(Task& task)
{
    Engine& e = *task.engine;
    objItem* character = nullptr;
    if (!task.CharacterName.empty())
        character = task.ItemCharacter;
    else if (e.curScene)
        character = e.curScene->CurCharacterItem;
    const std::string& sub = task.SubType;
    if (!character) {
        e.writeLog("La tarea " + task.ID + " no encuentra el personaje a congelar: " + task.CharacterName);
    } else if (sub == "START" || sub.empty()) {
        character->Frozen = true;
    } else if (sub == "END") {
        character->Frozen = false;
    } else {
        e.writeLog("La tarea " + task.ID + " tiene un subtipo de FREEZE desconocido: " + sub);
    }
    task.Finish();
}

const script::CommandRegistrar registerXFiles{"XFILESTEXT", xFilesHandler()};
const script::CommandRegistrar registerFreeze{"FREEZE", script::simpleCommand(performFreeze)};

}  // namespace
