#pragma once
// The room sandbox: two small scenes written in the room-building interface
// and played by the real game (title, loading, play), so that a room built
// the way every room is built can be walked through by hand (pexo
// --room-sandbox) and by a scenario (`start room`).
//
// CUARTO_TALLER, the start scene: a key to pick up, a chest that the key
// opens (its "Abrir" segment plays to its end marker) and an arrow to
// CUARTO_PATIO, where a pile of coins stacks in the inventory, a neighbour
// talks (two lines, then a menu of three options), a well is deadly once he
// has told of its spider (the game-over screen, then the flow goes on) and
// an arrow leads back. The art is assets/library/room_sandbox/*.json, loaded after
// the game's library; the builders live in a registry of their own, so the
// game's rooms never see them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Library;
class RoomRegistry;
}  // namespace platform

namespace app {

struct GameConfig;

struct RoomSandbox {
    static constexpr std::string_view StartScene = "CUARTO_TALLER";
    static constexpr std::string_view OtherScene = "CUARTO_PATIO";
    // The art's folder, under the assets folder.
    static constexpr std::string_view ArtFolder = "library/room_sandbox";
};

// Adds the builders of the two scenes (QV_CuartoTallerTasks, QV_CuartoPatioTasks).
void addRoomSandboxBuilders(platform::RoomRegistry& rooms);

// Loads the room's art into a library that holds the game's library already
// (the art uses its templates); the load errors, each naming its file.
std::vector<std::string> loadRoomSandboxArt(platform::Library& library, const std::filesystem::path& assetsDir);

// Turns a game's configuration into the room sandbox's: the given builders
// (which must outlive the game), a scene table of the two scenes (their
// clips are made from the art and put on the root, the game's own scene
// clips hidden) and the start scene.
void configureRoomSandbox(GameConfig& config, const platform::RoomRegistry& rooms);

}  // namespace app
