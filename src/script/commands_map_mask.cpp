// Two commands that change what a scene clip shows:
// MAP marks rooms on the map screen (the scene clip mcCuartoMapa): the icon
// of a room found, the cross of a room beaten, the sign of a room not yet
// found, and the you-are-here marker of the room just left. A part the map
// clip lacks is left alone.
// MASK gives a clip of the current scene a mask clip, or takes it away; the
// engine keeps the pairs (MaskedMovies / MaskMovies) so a save can put them back.
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "scene/escena.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/task.h"

namespace {

// --- MAP -------------------------------------------------------------------------------------

// The rooms whose you-are-here marker the map clip holds.
constexpr const char* kMarkerRooms[] = {
    "Venom", "Jeff", "Wispel", "HombreMorado", "Dummy2", "Dummy3", "Ganador", "Calzon", "Brannik",
    "Dummy4", "Dummy1", "Inicio", "PrevioGallina", "Puppet", "Conejo", "Payaso", "Gallina", "Arana"};

// The room's word in the map's instance names: "CUARTO_HOMBRE_MORADO" gives "HombreMorado".
std::string roomWord(std::string_view sceneId)
{
    return Engine::CapitalizeWords(Engine::ReplaceAll(sceneId, "CUARTO_", ""));
}

void setShown(Clip& map, const std::string& name, bool shown)
{
    if (Clip* part = map.child(name)) part->visible = shown;
}

void hideMarkers(Clip& map)
{
    for (const char* room : kMarkerRooms) setShown(map, std::string("mc") + room, false);
}

void showRoom(Clip& map, const std::string& word)
{
    setShown(map, "mcSigno" + word, false);
    setShown(map, "mc" + word + "Mapa", true);
}

// The marker of the room just left, played from its first frame.
void updateMarker(Engine& e, Clip& map)
{
    hideMarkers(map);
    if (!e.PrevScene) return;
    if (Clip* marker = map.child("mc" + roomWord(e.PrevScene->Name))) {
        marker->visible = true;
        marker->gotoAndPlay(1);
    }
}

void performMap(Task& task)
{
    Engine& e = *task.engine;
    Clip* map = e.RootChild("mcCuartoMapa");
    if (map) {
        const std::string word = roomWord(script::ExpandedArgument(task, task.val));
        const std::string& sub = task.SubType;
        if (sub == "SHOW" || sub == "SHOW_UPDATE") showRoom(*map, word);
        if (sub == "SHOW_X") {
            setShown(*map, "mcEquis" + word, true);
            showRoom(*map, word);
        }
        if (sub == "UPDATE" || sub == "SHOW_UPDATE") updateMarker(e, *map);
    }
    task.Finish();
}

// --- MASK ------------------------------------------------------------------------------------

std::string missingClipLine(const std::string& name)
{
    return "ERROR!!!! .... No se encontró el movie: " + name + " " + std::string(32, '!');
}

int maskIndex(const Engine& e, const Clip* clip)
{
    for (int i = 1; i <= e.MaskedMovies.count(); ++i)
        if (e.MaskedMovies[i] == clip) return i;
    return -1;
}

void performMask(Task& task)
{
    Engine& e = *task.engine;
    const std::string path = script::ExpandedArgument(task, task.val);
    Clip* clip = e.curScene ? e.curScene->FindMovie(path) : nullptr;
    if (!clip) {
        e.writeLog(missingClipLine(task.val));
        task.Finish();
        return;
    }
    const int at = maskIndex(e, clip);
    if (task.SubType == "START") {
        // The mask: a clip of the current scene, or a path from the root.
        const std::string maskPath = script::ExpandedArgument(task, task.MovieName);
        Clip* maskClip = maskPath.empty() ? nullptr : e.FindClipByPath(maskPath);
        if (!maskClip || maskClip == clip) {
            e.writeLog(missingClipLine(task.MovieName));
        } else {
            clip->setMask(maskClip);
            // A clip masked again keeps one entry, with its new mask.
            if (at > 0) {
                e.MaskMovies.at(at) = maskClip;
            } else {
                e.MaskedMovies.add(clip);
                e.MaskMovies.add(maskClip);
            }
        }
    } else if (task.SubType == "END" && clip->mask()) {
        if (at > 0) {
            e.MaskedMovies.removeAt(at);
            e.MaskMovies.removeAt(at);
        }
        clip->setMask(nullptr);
    }
    task.Finish();
}

const script::CommandRegistrar registerMap{"MAP", script::simpleCommand(performMap)};
const script::CommandRegistrar registerMask{"MASK", script::simpleCommand(performMask)};

}  // namespace
