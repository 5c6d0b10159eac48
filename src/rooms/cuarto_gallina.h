#pragma once
// The hen's room is built from three files: the room itself (items, the peek
// view, pick-ups and the inventory flows of the disguise), the boss fight with
// its dialogue, and the ghost counter that every freed ghost calls.
#include "rooms/room_patterns.h"

namespace rooms {

// The fight's named flows of DELAY_CUARTO_GALLINA: the intro, the countdown,
// the scan, the cupcake, the victory, both game overs and the robot bait.
void declareHenFight(const Room& room);
// The ghost's lines after the victory (InitGallinaBlocks).
void InitGallinaBlocks(Engine& engine);
// DELAY_GANA_FANTASMA of DELAY_CUARTO_GALLINA.
void declareGhostCounter(const Room& room);

// The web reset of both game overs: the web leaves the hen and the glove is loaded again.
void declareWebReset(Flow* flow, const std::string& parent);

}  // namespace rooms
