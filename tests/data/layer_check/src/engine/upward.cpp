// Reaches up into the program: the check must name this include.
#include "engine/engine.h"
#include "app/game.h"
