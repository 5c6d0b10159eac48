#pragma once
// The room builders by class name. Each room file adds its builder at start
// up with a RoomRegistrar; the engine finds a scene's builder by the name
// roomBuilderName(scene id) and calls it with its own context.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a builder is handed; defined by the engine (it gives the room-building
// calls). Only references to it pass through here.
struct BuildContext;

using RoomBuilder = std::function<void(BuildContext&)>;

class RoomRegistry {
public:
    // Refuses an empty name, an empty builder and a name that is taken (the
    // first builder stays; the refused name is kept in duplicates()).
    bool add(std::string name, RoomBuilder builder);
    const RoomBuilder* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;
    std::size_t size() const { return builders_.size(); }
    // Names added more than once, for the engine to report at start.
    const std::vector<std::string>& duplicates() const { return duplicates_; }

    // The registry the room files fill while the program starts.
    static RoomRegistry& rooms();

private:
    std::map<std::string, RoomBuilder, std::less<>> builders_;
    std::vector<std::string> duplicates_;
};

// A room file declares one at namespace scope:
//   const platform::RoomRegistrar registrar("QV_CuartoInicioTasks", build);
struct RoomRegistrar {
    RoomRegistrar(std::string name, RoomBuilder builder, RoomRegistry& into = RoomRegistry::rooms());
};

// "CUARTO_INICIO" -> "CuartoInicio": each word between underscores with its
// first letter upper case and the rest lower case.
std::string camelCaseOfId(std::string_view sceneId);
// "CUARTO_INICIO" -> "QV_CuartoInicioTasks".
std::string roomBuilderName(std::string_view sceneId);
// "CUARTO_INICIO" -> "mcCuartoInicio".
std::string sceneClipName(std::string_view sceneId);

}  // namespace platform
