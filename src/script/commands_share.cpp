// FACEBOOK_SHARE and the share panel (the root's mcFacebookShare). Where the
// build offers sharing (ShareEnabled), the task shows the panel and waits for
// one of its buttons: the share button opens the share address (the share
// base followed by the game's secure page address; only an https address is
// opened) and raises "PLAYER_SHARED_GAME", the close button just ends the
// task. Without sharing, or without the panel, the task ends at once. The end
// of the task hides the panel and puts off an auto-save that was about due.
//
// The panel's first frame wires it and makes its loader of the share base.
// Nothing in this game starts that loader (so ShareEnabled stays false); a
// build that fetches the base starts it, and a loaded text then becomes the
// base, shows the share button and offers sharing. A failed load is only
// logged: the button stays hidden.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/link_opener.h"
#include "platform/stage.h"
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

// A fetched text usually ends with a line break, which no address may hold.
std::string trimmed(std::string_view text)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

void onShareLoaded(Engine& e, std::string_view text)
{
    e.ShareBaseUrl = trimmed(text);
    e.ShareEnabled = true;
    if (Clip* panel = e.RootChild(kPanel))
        if (Clip* share = panel->child("btnShare")) share->visible = true;
}

// Both errors are ignored: the share button stays hidden and sharing is not offered.
void onShareLoadError(Engine& e, std::string_view kind, std::string_view error)
{
    e.writeLog("No se pudo traer la base para compartir (" + std::string(kind) + "): " + std::string(error));
}

void sharePanelFrame1(Engine& e, Clip& panel)
{
    wirePanel(e, panel);
    platform::TextLoadHandlers loader;
    loader.loaded = [&e](std::string_view text) { onShareLoaded(e, text); };
    loader.ioError = [&e](std::string_view error) { onShareLoadError(e, "onShareIoError", error); };
    loader.securityError = [&e](std::string_view error) { onShareLoadError(e, "onShareSecurityError", error); };
    e.ShareLoader = std::move(loader);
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

void Engine::RegisterSharePanelSteps()
{
    services.stage.runtime().registerStep("ShareScreen.Frame1", [this](Clip& panel) { sharePanelFrame1(*this, panel); });
}

bool Engine::StartShareLoader(platform::TextLoader& loader)
{
    const std::string address = main ? main->settings().shareBaseAddress : std::string();
    if (!ShareLoader) {
        writeLog("El panel para compartir aun no tiene su cargador");
        return false;
    }
    if (auto refused = platform::checkWebAddress(address)) {
        writeLog("No se trae la base para compartir de " + address + ": " + *refused);
        return false;
    }
    loader.load(address, *ShareLoader);
    return true;
}
