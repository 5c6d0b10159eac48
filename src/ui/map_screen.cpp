// The map screen: the scene clip mcCuartoMapa of the map room. Which room
// icons, signs, crosses and the you-are-here marker show is the MAP
// command's work; the clip itself only wires its close button btnCerrar when
// its first frame is shown. The button is a plain clip and no item, so it
// carries KeepMouse to keep the pointer when the scene takes it from its
// other children. Its click starts Main's CloseMapFlow (the map room's flow
// DELAY_CUARTO_MAPA_CERRAR, which goes back to the room the map was opened
// from) as the main flow, and does nothing while a main flow runs.
#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/clip_runtime.h"
#include "platform/stage.h"
#include "script/flow.h"

namespace {

Engine* engineOf(const Clip& clip)
{
    return clip.runtime() ? dynamic_cast<Engine*>(clip.runtime()->host) : nullptr;
}

void wireCloseButton(Clip& map)
{
    Clip* close = map.child("btnCerrar");
    if (!close) return;
    close->links.KeepMouse = true;
    close->mouseEnabled = true;
    close->buttonMode = true;  // the hand cursor
    close->addListener(platform::PointerEventType::Click, "onCloseClick", [](platform::PointerEvent& event) {
        if (Engine* e = event.currentTarget ? engineOf(*event.currentTarget) : nullptr) e->onMapCloseClick();
    });
}

}  // namespace

void Engine::onMapCloseClick()
{
    if (curFlowFriend) return;  // the opening flow, or any main flow, still runs
    Flow* closeFlow = main ? main->CloseMapFlow : nullptr;
    if (!closeFlow) {
        writeLog("El mapa no tiene flujo para cerrarse (CloseMapFlow)");
        return;
    }
    InitTasks(closeFlow);
}

void Engine::RegisterMapScreenSteps()
{
    services.stage.runtime().registerStep("mcCuartoMapa.Frame1", wireCloseButton);
}
