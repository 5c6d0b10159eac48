// Uses only the layers below it.
#include "rooms/room_patterns.h"
#include "script/flow.h"
