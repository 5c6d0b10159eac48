#pragma once
// What a scenario command or check gets when it runs: the stage, the log, the
// words of its line and a way to fail with a message. Commands and checks are
// plain functions of a Context, so later layers add their own (use an item,
// expect a scene) without touching the parser or the runner.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "scenario/scenario_parser.h"

namespace platform {
class Clip;
class Log;
class Stage;
}  // namespace platform

namespace scenario {

class Runner;

class Context {
public:
    // args: the words after the command's (or the check's) name.
    Context(Runner& runner, const Line& line, std::span<const std::string> args);

    Runner& runner() const { return runner_; }
    platform::Stage& stage() const;
    platform::Log& log() const;
    const Line& line() const { return line_; }

    std::span<const std::string> args() const { return args_; }
    size_t argCount() const { return args_.size(); }
    // The word, or "" past the end.
    const std::string& arg(size_t i) const;
    // The words from i on, joined by single spaces.
    std::string joined(size_t from) const;

    // Records why the line failed (the first message is kept) and returns
    // false, so a handler can `return ctx.fail("...")`.
    bool fail(std::string message);
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

    // Typed words: nothing, and a failure naming the word, when it does not read.
    std::optional<int> integer(size_t i);
    std::optional<double> number(size_t i);
    std::optional<bool> boolean(size_t i);

    // The clip at the dotted path in word i; a failure names the first missing
    // step of the path and what is there instead.
    platform::Clip* clip(size_t i);

    // A pointer position from word i: "x,y", two numbers, or the path of a clip
    // the player can point at (its visible centre). used receives the number
    // of words taken; only the part of a clip on the stage counts. A clip
    // that is missing, hidden, without geometry, off the stage, covered at
    // its centre by an unrelated clip, or whose press there would only go to
    // a clip around it, is a failure.
    std::optional<platform::Point> target(size_t i, size_t* used = nullptr);

private:
    Runner& runner_;
    const Line& line_;
    std::span<const std::string> args_;
    bool failed_ = false;
    std::string failure_;
};

// A command or check body: true when it passed.
using Handler = std::function<bool(Context&)>;
// Looks at a line's words before anything plays; returns why they are wrong.
using Validator = std::function<std::optional<std::string>(std::span<const std::string> args)>;

// Path of a clip from the stage's root ("mcBox1.mcFondo"; "the root" for it).
std::string clipPath(const platform::Clip& clip);
// Why a path finds nothing: the first missing step and the children there.
std::string describeMissingPath(const platform::Stage& stage, std::string_view path);

}  // namespace scenario
