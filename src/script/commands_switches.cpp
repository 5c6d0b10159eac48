// Small commands that switch engine features, each finishing at once:
// DISFRAZ refreshes every conditional costume sub-clip, PROXIMITY switches
// perspective scaling for the whole game or for one character, FRAME_RATE
// sets the stage's rate and the rate of play.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/movie_character_record.h"
#include "script/command_registry.h"
#include "script/command_support.h"
#include "script/task.h"

namespace {

// Rates above this are no frame rate a display could show; the data never asks for one.
constexpr double kMaxFrameRate = EngineState::MaxGameFrameRate;

void performDisfraz(Task& task)
{
    task.engine->writeLog("Entra a procesar disfraz!!!!!");
    task.engine->RefreshAllDisfraces("TASK_PERFORM_DISFRAZ", true);
    task.Finish();
}

void performProximity(Task& task)
{
    Engine& e = *task.engine;
    const std::string& sub = task.SubType;
    if (sub == "ENABLED" || sub == "DISABLED") {
        e.CheckProximity = sub == "ENABLED";
    } else if (sub == "CHARACTER_ENABLED" || sub == "CHARACTER_DISABLED") {
        const std::string name = script::ExpandedArgument(task, task.CharacterMovieName);
        if (MovieCharacterRecord* record = e.FindMovieCharacter(name))
            record->ProcessProximity = sub == "CHARACTER_ENABLED";
        else
            e.writeLog("PROXIMITY: No existe el caracter: " + name);
    }
    task.Finish();
}

// The argument as frames per second; none unless a finite number in (0, kMaxFrameRate].
std::optional<double> frameRateOf(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value) || value <= 0 || value > kMaxFrameRate)
        return std::nullopt;
    return value;
}

std::string rateText(double rate)
{
    if (rate == std::floor(rate)) return std::to_string(static_cast<long long>(rate));
    std::string text = std::to_string(rate);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

void performFrameRate(Task& task)
{
    Engine& e = *task.engine;
    const std::string argument = script::ExpandedArgument(task, task.val);
    if (std::optional<double> rate = frameRateOf(argument)) {
        e.services.stage.setFrameRate(*rate);
        e.GameFrameRate = *rate;
        e.writeLog("stage.frameRate=" + rateText(e.services.stage.frameRate()));
        e.writeLog("Engine.GameFrameRate=" + rateText(e.GameFrameRate));
    } else {
        e.writeLog("FRAME_RATE: el valor no es una velocidad valida: '" + argument + "' (se ignora)");
    }
    task.Finish();
}

const script::CommandRegistrar registerDisfraz{"DISFRAZ", script::simpleCommand(performDisfraz)};
const script::CommandRegistrar registerProximity{"PROXIMITY", script::simpleCommand(performProximity)};
const script::CommandRegistrar registerFrameRate{"FRAME_RATE", script::simpleCommand(performFrameRate)};

}  // namespace
