// Commands that reach services outside the flow machinery: the in-game
// advertisements (the engine's ad steps decide whether an ad is asked for
// or shown, and when the task ends) and the links to the game's channel.
#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "script/command_registry.h"
#include "script/task.h"

namespace {

std::string expanded(Task& task, const std::string& text)
{
    if (text.find('<') == std::string::npos) return text;
    DynValue v = task.engine->ResolveDynamicVars(text, &task);
    return v.isText() ? v.text : text;
}

// Sub "URL": the argument is the address; any other sub: the argument is a
// channel handle, opened on the channel page address of the settings. The
// opener refuses anything but an http or https address; a refusal or a page
// that nothing could open is logged and told by the notice, and the task
// ends all the same.
void performLinkYoutube(Task& task)
{
    Engine& e = *task.engine;
    const std::string argument = expanded(task, task.val);
    std::string address = argument;
    if (task.SubType != "URL") address = (e.main ? e.main->settings().channelPageAddress : std::string()) + argument;
    e.OpenLink(address);
    task.Finish();
}

const script::CommandRegistrar registerRequestAd{
    "REQUEST_AD", script::simpleCommand([](Task& task) { task.engine->PerformRequestAd(task); })};
const script::CommandRegistrar registerShowAd{
    "SHOW_AD", script::simpleCommand([](Task& task) { task.engine->PerformShowAd(task); })};
const script::CommandRegistrar registerLinkYoutube{"LINK_YOUTUBE", script::simpleCommand(performLinkYoutube)};

}  // namespace
