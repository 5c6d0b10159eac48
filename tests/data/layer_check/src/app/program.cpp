#include "rooms/room_patterns.h"
#include "backends/window.h"
