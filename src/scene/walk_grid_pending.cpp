// The scene walk cells fill this in.
#include "scene/escena.h"

void Escena::HideBlockWalks() {}
