// FACEBOOK_SHARE and the share panel (the root's mcFacebookShare). Where the
// build offers sharing (ShareEnabled), the task shows the panel and waits for
// one of its buttons: the share button opens the share address (the share
// base followed by the game's secure page address; only an https address is
// opened) and raises "PLAYER_SHARED_GAME", the close button just ends the
// task. Without sharing, or without the panel, the task ends at once. The end
// of the task hides the panel and puts off an auto-save that was about due.
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/link_opener.h"
#include "script/command_registry.h"
#include "script/task.h"

namespace {

using platform::PointerEvent;
using platform::PointerEventType;

constexpr const char* kPanel = "mcFacebookShare";
// An auto-save due within this many seconds when the panel closes is put off by kPutOffSeconds.
constexpr double kDueSeconds = 10;
constexpr double kPutOffSeconds = 60;

bool isHttps(const std::string& address)
{
    std::string scheme = address.substr(0, 8);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return scheme == "https://" && !platform::checkWebAddress(address);
}

void finishShareTask(Engine& e)
{
    if (Task* task = e.ShareTask) task->Finish();
}

void onShareClick(Engine& e)
{
    const std::string address =
        e.ShareBaseUrl + (e.main ? e.main->gamePageUrl(e.main->Language, true) : std::string());
    if (!isHttps(address)) {
        e.writeLog("No se abre la direccion para compartir (solo https): " + address);
    } else {
        e.OpenLink(address);
    }
    finishShareTask(e);
    e.AddAction("PLAYER_SHARED_GAME");
    e.HandleBackPressed();
}

void scaleTitle(Clip& panel, double scale)
{
    if (Clip* title = panel.child("mcTituloShareFacebook")) title->scaleX = title->scaleY = scale;
}

// The panel's parts, wired each time it is shown (a listener keyed by name is kept once).
void wirePanel(Engine& e, Clip& panel)
{
    if (Clip* share = panel.child("btnShare")) {
        share->visible = !e.ShareBaseUrl.empty();
        share->buttonMode = true;
        share->addListener(PointerEventType::Click, "Share.onShareClick", [&e](PointerEvent&) { onShareClick(e); });
        share->addListener(PointerEventType::RollOver, "Share.onRollOver",
                           [&panel](PointerEvent&) { scaleTitle(panel, 1.03); });
        share->addListener(PointerEventType::RollOut, "Share.onRollOut", [&panel](PointerEvent&) { scaleTitle(panel, 1); });
    }
    if (Clip* title = panel.child("mcTituloShareFacebook")) title->mouseEnabled = title->mouseChildren = false;
    if (Clip* close = panel.child("mcCloseShare")) {
        close->buttonMode = true;
        close->addListener(PointerEventType::Click, "Share.onCloseShareClick", [&e](PointerEvent&) { finishShareTask(e); });
    }
    // A press on the background reaches nothing under the panel.
    if (Clip* background = panel.child("mcBackground"))
        for (PointerEventType type : {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click})
            background->addListener(type, "Share.onBackgroundClick", [](PointerEvent& event) { event.swallow(); });
}

void performFacebookShare(Task& task)
{
    Engine& e = *task.engine;
    Clip* panel = e.ShareEnabled ? e.RootChild(kPanel) : nullptr;
    if (!panel) {
        // Without a panel to close there would be nothing to end the task.
        task.Finish();
        return;
    }
    e.RemoveAction("PLAYER_SHARED_GAME");
    e.ShareTask = &task;
    wirePanel(e, *panel);
    panel->visible = true;
}

bool cleanUpShare(Task& task)
{
    Engine& e = *task.engine;
    if (e.ShareTask == &task) e.ShareTask = nullptr;
    if (Clip* panel = e.RootChild(kPanel)) panel->visible = false;
    if (e.SecondsAutoSave - e.SecondsSinceLastSave <= kDueSeconds)
        e.SecondsSinceLastSave = std::max(1.0, e.SecondsSinceLastSave - kPutOffSeconds);
    return false;
}

script::CommandHandler shareHandler()
{
    script::CommandHandler handler = script::simpleCommand(performFacebookShare);
    handler.cleanUp = cleanUpShare;
    return handler;
}

const script::CommandRegistrar registerFacebookShare{"FACEBOOK_SHARE", shareHandler()};

}  // namespace
