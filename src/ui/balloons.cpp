// The two speech balloons: laying out a text next to its speaker and hiding it.
#include "engine/engine.h"

void Engine::ShowPopUp(std::string_view, Clip*, std::string_view, std::string_view, Task*, bool, bool,
                       std::string_view) {}
int Engine::HidePopUp(std::string_view, bool freeFlow) {
    HidePopUpNow(freeFlow);
    return 1;
}
void Engine::HidePopUpNow(bool freeFlow) {
    if (Clip* clip = RootChild(freeFlow ? "mcPopUp2" : "mcPopUp")) clip->visible = false;
}
