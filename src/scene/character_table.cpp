// The game's eleven characters: where each starts, which one the player
// steers, the side their lateral art faces, a start stance, and the costume
// sub-clips that follow the story's flags. Loading step 3 reads it once; a
// line applies only when a room made an item of that character's clip.
#include <initializer_list>
#include <utility>

#include "engine/engine.h"
#include "engine/main_document.h"
#include "scene/movie_character_record.h"

namespace {

struct CharacterLine {
    const char* clip;
    const char* startScene;
    bool startCharacter = false;
    const char* lateralFacing = nullptr;  // none: the record's default ("LEFT")
    const char* position = nullptr;       // none: the record's default ("Front")
    std::initializer_list<std::pair<const char*, const char*>> costumes = {};
};

const CharacterLine kCharacters[] = {
    {"mcPexo", "CUARTO_DORMITORIO", true, nullptr, nullptr,
     {{"mcCabeza.mcLentes", "PUSO_LENTES"},
      {"mcCabeza.mcGorra", "AGARRO_GORRA"},
      {"mcBrazoChupetin", "AGARRO_CHUPETIN"},
      {"mcCuerpoGlobos", "AGARRO_GLOBOS"},
      {"mcCuerpoPerfil", "CUERPO_PEXO_NORMAL"}}},
    {"mcMorado", "CUARTO_HOMBRE_MORADO"},
    {"mcGallina", "CUARTO_GALLINA", false, nullptr, nullptr,
     {{"mcPostre.mcMechaPrendida", "PRENDIO_POSTRE"},
      {"mcBrazoPostre", "LLEVA_POSTRE"},
      {"mcPostre", "LLEVA_POSTRE"},
      {"mcBrazoPalo", "LLEVA_PALO"},
      {"mcBrazoSolo", "DONTHAVE@LLEVA_POSTRE"},
      {"mcBrazoReloj", "LLEVA_RELOJ"}}},
    {"mcPuppet", "CUARTO_PUPPET"},
    {"mcJeff", "CUARTO_JEFF", false, "RIGHT", nullptr,
     {{"mcJeffLibre", "JEFF_LIBRE"}, {"mcJeffCuchillo", "DONTHAVE@JEFF_LIBRE"}}},
    {"mcPexoPato", "CUARTO_JEFF", false, "RIGHT"},
    {"mcPayaso", "CUARTO_PAYASO", false, nullptr, nullptr,
     {{"mcBrazoIzquierdo", "PAYASO_LIBRE"},
      {"mcBrazoDerecho", "PAYASO_LIBRE"},
      {"mcBrazosMartillo", "DONTHAVE@PAYASO_LIBRE"}}},
    {"mcBrannik", "CUARTO_BRANNIK", false, nullptr, "Triste"},
    {"mcDusterio", "CUARTO_VENOM"},
    {"mcPexoRobot", "CUARTO_CALZON"},
    {"mcPexoDisfraz", "CUARTO_CONEJO"},
};

}  // namespace

void Engine::InitCharacters()
{
    for (const CharacterLine& line : kCharacters) {
        MovieCharacterRecord* record = FindMovieCharacter(line.clip);
        if (!record) continue;
        for (const auto& [path, condition] : line.costumes) record->AddDisfraz(*this, path, condition);
        if (line.lateralFacing) record->LateralFacing = line.lateralFacing;
        if (line.position) record->Position = line.position;
        record->StartScene = line.startScene;
        if (line.startCharacter && main && !main->StartCharacterScene.empty())
            record->StartScene = main->StartCharacterScene;
        record->StartCharacter = line.startCharacter;
    }
}
