#pragma once
// The parts of a saved game that live in clips rather than objects: a
// snapshot of each scene's clip tree (frame, visibility, alpha and, for a
// scene's direct children, geometry and stacking order), the engine's links
// on clips, the clips frozen by the pause, the masks and the walk grids.
//
// Reading is split in two: Check* parses a text and finds every clip it
// names without changing anything; Apply* then changes the game. A load that
// fails a check leaves the game as it was.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip.h"
#include "save/value_codec.h"

class Engine;
class Escena;

namespace save {

// "UNIQUE_CHILD" for an only child, else "frames°x°y": the name of a clip
// whose instance name the library gave none.
std::string ClipSignature(const platform::Clip& clip);
// One piece per level below the document root, each followed by "|": the
// level's name, or its signature when it has none.
std::string GetSavePath(const platform::Clip& clip);
platform::Clip* ResolveSavePath(platform::Clip* root, std::string_view path);

// --- the scene trees ---------------------------------------------------------------------------------

std::string WriteSceneSnapshot(const Escena& scene);

struct SnapshotLine {
    int depth = 0;
    platform::Clip* clip = nullptr;  // nullptr: skipped (logged)
    bool hasState = false;
    int frame = 1;
    bool visible = true;
    double alpha = 1;
    bool geometry = false;  // depth 0: stacking index, x, y and scales
    int index = 0;
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
};
struct SceneSnapshot {
    Escena* scene = nullptr;
    std::vector<SnapshotLine> lines;  // in file order, the scene's own line last (depth -1)
    std::vector<std::string> names;   // each line's name or signature
    std::vector<std::string> notes;   // for the log: skipped lines, or why the snapshot does not fit
};
// The snapshot must match the scene's clip: the same number of direct
// children and every direct child's name present.
std::string CheckSceneSnapshot(Escena& scene, std::string_view text, SceneSnapshot& out);
// The lines refer to children by their index under a parent whose frame an
// earlier line sets, so they are found again while applying.
// A child missing at its saved index is logged and skipped.
void ApplySceneSnapshot(const SceneSnapshot& snapshot, const std::function<void(const std::string&)>& log);

// --- the engine's links on clips -------------------------------------------------------------------

std::string WriteSceneLinks(const SaveSerializer& codec, const Escena& scene);
struct ClipLinksRead {
    platform::Clip* clip = nullptr;
    std::vector<SaveValue> values;
};
std::string CheckSceneLinks(const SaveSerializer& codec, Escena& scene, std::string_view text,
                            std::vector<ClipLinksRead>& out);
void ApplySceneLinks(const std::vector<ClipLinksRead>& links);

// --- frozen clips and masks -----------------------------------------------------------------------

std::string WritePlayingMovies(const Engine& engine);
// A frozen clip is found again on loading by its save path, which takes the
// first child of each name: a level of that path, from the clip up to its
// scene's clip, that shares its name with a sibling would lead the load to
// another clip. Gives that level's save path, or the empty text when every
// level's name is its own. Levels that go by their signature are not looked
// up by name and pass.
std::string SharedNameOnPlayingPath(const platform::Clip& clip);
struct PlayingRead {
    platform::Clip* clip = nullptr;
    int frame = 1;
};
std::string CheckPlayingMovies(Engine& engine, std::string_view text, std::vector<PlayingRead>& out);

std::string WriteMaskedMovies(const Engine& engine);
struct MaskRead {
    platform::Clip* clip = nullptr;
    platform::Clip* mask = nullptr;
};
std::string CheckMaskedMovies(Engine& engine, std::string_view text, std::vector<MaskRead>& out);

// --- walk grids ------------------------------------------------------------------------------------

// One run list per scene in registry order, joined by CR LF: the walk grids
// as play has left them (terrain.txt), or with `masks` the cells of the walk
// area that a freed base may give back (terrain_mask.txt). A continued game
// skips the start's terrain stage, so the masks must come with the save.
std::string WriteTerrainMaps(const Engine& engine, bool masks = false);
std::string CheckTerrainMaps(Engine& engine, std::string_view text, std::vector<std::vector<int>>& out,
                             std::string_view fileName = "terrain.txt");

}  // namespace save
