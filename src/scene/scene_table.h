#pragma once
// The game's 21 scenes, in the order loading creates them: each scene id with
// its ambient sound. A scene's clip is the root's child named
// Engine::SceneMovieName(id) ("mcCuartoInicio").
#include <array>
#include <string_view>

#include "platform/clip.h"

class Engine;

struct SceneTableEntry {
    std::string_view id;
    std::string_view ambientSound;  // empty: none
};

inline constexpr std::array<SceneTableEntry, 21> SceneTable = {{
    {"CUARTO_DORMITORIO", "fondo_celda"},
    {"CUARTO_LEYENDA", ""},
    {"CUARTO_INICIO", "fondo_celda"},
    {"CUARTO_HOMBRE_MORADO", "fondo_celda"},
    {"CUARTO_VENOM", "fondo_celda"},
    {"CUARTO_GANADOR", "fondo_celda"},
    {"CUARTO_BRANNIK", "fondo_celda"},
    {"CUARTO_GALLINA", "fondo_celda"},
    {"CUARTO_PREVIO_GALLINA", "fondo_celda"},
    {"CUARTO_PUPPET", "fondo_celda"},
    {"CUARTO_JEFF", "fondo_celda"},
    {"CUARTO_WISPEL", "fondo_celda"},
    {"CUARTO_PAYASO", "fondo_celda"},
    {"CUARTO_CONEJO", "fondo_celda"},
    {"CUARTO_DUMMY1", "fondo_celda"},
    {"CUARTO_DUMMY2", "fondo_celda"},
    {"CUARTO_DUMMY3", "fondo_celda"},
    {"CUARTO_DUMMY4", "fondo_celda"},
    {"CUARTO_CALZON", "fondo_celda"},
    {"CUARTO_ARANA", "fondo_celda"},
    {"CUARTO_MAPA", "fondo_celda"},
}};

// Loading step 1: AddScene for every entry of the table, with the root's
// child of the scene's clip name (a missing clip is logged by AddScene).
void InitScenes(Engine& engine, platform::Clip& root);
