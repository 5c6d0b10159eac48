/*
 * Builds the commands a scenario line can use and registers them with the runner by name. Each
 * factory fills a Command with its word limits, a run function and, except for load and log, a
 * validate function that judges the words alone. The run functions act through the Context on the
 * stage, the library or the runner's frames, and return ctx.fail with a reason when they cannot go
 * on. What depends on the state of the stage, such as whether a clip is there, is therefore found
 * out only when the line runs.
 */
#include "scenario/builtin_commands.h"

#include <system_error>

#include "backends/snapshot.h"
#include "platform/library.h"
#include "platform/stage.h"
#include "scenario/arguments.h"
#include "scenario/key_names.h"
#include "scenario/scenario_runner.h"

namespace scenario {

namespace {

using Args = std::span<const std::string>;

constexpr std::string_view kTemplatesFile = "templates.json";

// A comma or a plain number marks the word as a position. "10,x" is therefore reported as a bad
// point and not taken for a clip path.
bool looksLikePoint(std::string_view w) {
    return w.find(',') != std::string_view::npos || parseNumber(w).has_value();
}

// --- pointer ------------------------------------------------------------------

enum class PointerAction { Click, Press, Release, Move };

// The maximum of two words leaves room for a position written as "120 80"; validateTarget refuses
// a second word after a clip path.
Command pointerCommand(PointerAction action, std::string usage) {
    Command c;
    c.usage = std::move(usage);
    c.minArgs = 1;
    c.maxArgs = 2;
    c.validate = [](Args args) { return validateTarget(args, 0); };
    c.run = [action](Context& ctx) {
        // Resolved only now, because visibility and cover can change from frame to frame. When
        // nothing comes back, target() has already recorded the reason, so a plain false is
        // enough.
        auto p = ctx.target(0);
        if (!p) return false;
        platform::Stage& stage = ctx.stage();
        switch (action) {
        case PointerAction::Click:
            // Both halves use the same point, and run plays no frame between them.
            stage.pointerDown(*p);
            stage.pointerUp(*p);
            break;
        case PointerAction::Press: stage.pointerDown(*p); break;
        case PointerAction::Release: stage.pointerUp(*p); break;
        case PointerAction::Move: stage.pointerMove(*p); break;
        }
        return true;
    };
    return c;
}

// The pointer leaves the window, as the window's own event tells it.
Command leaveCommand() {
    Command c;
    c.usage = "leave window";
    // The validate function reads args[0] without a size check, so the word limits must be
    // enforced before it is called.
    c.minArgs = c.maxArgs = 1;
    c.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "window") return "expected 'leave window', got 'leave " + args[0] + "'";
        return std::nullopt;
    };
    c.run = [](Context& ctx) {
        ctx.stage().pointerLeave();
        return true;
    };
    return c;
}

// --- key ----------------------------------------------------------------------

Command keyCommand() {
    Command c;
    c.usage = "key down|up|press KEY";
    c.minArgs = c.maxArgs = 2;
    c.validate = [](Args args) -> std::optional<std::string> {
        if (args[0] != "down" && args[0] != "up" && args[0] != "press")
            return "'" + args[0] + "' is not down, up or press";
        if (!keyCode(args[1])) return "unknown key '" + args[1] + "' (keys: " + keyNamesText() + ")";
        return std::nullopt;
    };
    c.run = [](Context& ctx) {
        auto code = keyCode(ctx.arg(1));
        if (!code) return ctx.fail("unknown key '" + ctx.arg(1) + "'");
        const std::string& how = ctx.arg(0);
        // "press" matches both tests, so it sends down and then up with no frame played between
        // them; "down" and "up" send one half each.
        if (how == "down" || how == "press") ctx.stage().keyDown(*code);
        if (how == "up" || how == "press") ctx.stage().keyUp(*code);
        return true;
    };
    return c;
}

// --- time ---------------------------------------------------------------------

std::optional<std::string> validateFrameCount(std::string_view word) {
    // Shared by wait and until. Zero passes: for until it means a single test and no frames
    // played.
    auto n = parseInteger(word);
    if (!n) return inQuotes(word) + " is not a whole number of frames";
    if (*n < 0) return "a frame count cannot be negative (" + std::string(word) + ")";
    return std::nullopt;
}

Command waitCommand() {
    Command c;
    c.usage = "wait FRAMES";
    c.minArgs = c.maxArgs = 1;
    c.validate = [](Args args) { return validateFrameCount(args[0]); };
    c.run = [](Context& ctx) {
        auto n = ctx.integer(0);
        // integer() has already recorded a message for a word that does not read, and fail keeps
        // the first one, so this text appears only for a negative count.
        if (!n || *n < 0) return ctx.fail("'" + ctx.arg(0) + "' is not a frame count");
        ctx.runner().runFrames(*n);
        return true;
    };
    return c;
}

std::string joinWords(Args words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// The validate function keeps a reference to runner, so the runner must outlive the command. It
// also indexes from the end of the words, which needs at least two of them; minArgs = 3 covers
// "within", the count and one word of check.
Command untilCommand(Runner& runner) {
    Command c;
    c.usage = "until CHECK... within FRAMES";
    c.minArgs = 3;
    c.validate = [&runner](Args args) -> std::optional<std::string> {
        // The check can be of any length, so the tail is located from the end. In "visible mcBox
        // within 30" there are four words: index 2 must be "within", index 3 is the count, and the
        // first two words go to the runner as the check.
        if (args[args.size() - 2] != "within") return "expected 'within FRAMES' at the end";
        if (auto bad = validateFrameCount(args.back())) return bad;
        return runner.validateCheck(args.first(args.size() - 2));
    };
    c.run = [](Context& ctx) {
        Args args = ctx.args();
        auto limit = parseInteger(args.back());
        if (!limit || *limit < 0) return ctx.fail("'" + args.back() + "' is not a frame count");
        Args check = args.first(args.size() - 2);
        std::string why;
        // Tests before it plays, so a check that already holds costs no frame. With "within 3" the
        // check is tested at frames 0, 1, 2 and 3 while three frames are played. Leaving the loop
        // before runFrames means that no frame is played without a test after it.
        for (int frame = 0;; ++frame) {
            if (ctx.runner().test(ctx.line(), check, why)) return true;
            if (frame == *limit) break;
            ctx.runner().runFrames(1);
        }
        return ctx.fail(joinWords(check) + " still not true after " + std::to_string(*limit) + " frames: " + why);
    };
    return c;
}

Command expectCommand(Runner& runner) {
    Command c;
    c.usage = "expect CHECK...";
    c.minArgs = 1;
    // Among the commands here only expect sets this; until does not, although it tests its check
    // in the same way.
    c.continueOnFailure = true;
    c.validate = [&runner](Args args) { return runner.validateCheck(args); };
    c.run = [](Context& ctx) {
        std::string why;
        if (ctx.runner().test(ctx.line(), ctx.args(), why)) return true;
        return ctx.fail(why);
    };
    return c;
}

// --- library ------------------------------------------------------------------

Command loadCommand() {
    Command c;
    c.usage = "load LIBRARY_FILE [ROOT_SYMBOL]";
    c.minArgs = 1;
    c.maxArgs = 2;
    c.run = [](Context& ctx) {
        Runner& runner = ctx.runner();
        platform::Library& library = runner.library();
        const std::filesystem::path file = runner.assetPath(ctx.arg(0));
        // Writes each error to the log but puts only the first into the failure: three errors give
        // the first text and "(and 2 more in the log)". front() needs a report that is not ok to
        // hold at least one error.
        auto loadOne = [&](const std::filesystem::path& one) {
            platform::LoadReport report = library.loadFile(one);
            for (const auto& e : report.errors) ctx.log().write(e);
            if (report.ok()) return true;
            std::string more = report.errors.size() > 1
                                   ? " (and " + std::to_string(report.errors.size() - 1) + " more in the log)"
                                   : "";
            return ctx.fail("cannot load " + one.string() + ": " + report.errors.front() + more);
        };
        // A file sees the shared templates of its folder, as when the whole folder loads.
        const std::filesystem::path templates = file.parent_path() / kTemplatesFile;
        // With an error code the lookup does not throw, and a failed one counts as no templates.
        // When the named file is itself the templates file this step is skipped, or it would load
        // twice.
        std::error_code ec;
        if (file.filename() != kTemplatesFile && std::filesystem::is_regular_file(templates, ec) && !loadOne(templates))
            return false;
        if (!loadOne(file)) return false;
        // Without a root symbol the line ends before references are checked, so files that refer
        // to each other can come in through several load lines, with the root named on the last.
        if (ctx.argCount() < 2) return true;
        platform::LoadReport refs = library.checkReferences();
        for (const auto& e : refs.errors) ctx.log().write(e);
        if (!refs.ok()) return ctx.fail("broken library: " + refs.errors.front());
        const std::string& rootSymbol = ctx.arg(1);
        platform::Stage& stage = ctx.stage();
        // The root goes to the stage only once instantiate has returned a clip; with an unknown
        // symbol setRoot is not reached. The onRootLoaded hook runs after setRoot, so a failure it
        // reports does not take the root back.
        library.attach(stage.runtime());
        platform::Clip::Ptr root = library.instantiate(rootSymbol, "root", stage.runtime());
        if (!root) return ctx.fail("the library has no symbol '" + rootSymbol + "' (after loading " + file.string() + ")");
        stage.setRoot(std::move(root));
        if (runner.options().onRootLoaded)
            if (auto bad = runner.options().onRootLoaded(rootSymbol)) return ctx.fail(*bad);
        return true;
    };
    return c;
}

// --- output -------------------------------------------------------------------

Command snapshotCommand() {
    Command c;
    c.usage = "snapshot FILE.png [overlay]";
    c.minArgs = 1;
    c.maxArgs = 2;
    c.validate = [](Args args) -> std::optional<std::string> {
        if (args.size() == 2 && args[1] != "overlay") return "expected 'overlay' or nothing after the file, got '" + args[1] + "'";
        return std::nullopt;
    };
    c.run = [](Context& ctx) {
        const std::filesystem::path file = ctx.runner().outputPath(ctx.arg(0));
        std::error_code ec;
        // A bare file name has no folder to create. Success is read from ec and not from the
        // return value, which is also false when the folder already exists.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return ctx.fail("snapshot " + file.string() + ": cannot create its folder: " + ec.message());
        backends::SnapshotOptions options;
        // validate accepts no second word but "overlay", so the count alone decides.
        options.overlay = ctx.argCount() == 2;
        std::string error;
        if (!backends::saveStagePng(ctx.stage(), file, options, error))
            return ctx.fail("snapshot " + file.string() + ": " + error);
        return true;
    };
    return c;
}

Command logCommand() {
    Command c;
    c.usage = "log TEXT...";
    c.minArgs = 1;
    c.run = [](Context& ctx) {
        // Joined by single spaces, so wider gaps survive only inside a quoted word.
        ctx.log().write(ctx.joined(0));
        return true;
    };
    return c;
}

}  // namespace

// Finds how many words the target takes and compares the total with what must follow. With after =
// 1, "mcBox 5" uses one word and wants two in all, while "10 20 5" uses two and wants three. Only
// the form is checked; a path may still name no clip.
std::optional<std::string> validateTarget(Args args, size_t i, size_t after) {
    if (i >= args.size()) return "expected a target (a clip path, x,y or two numbers)";
    size_t used = 1;
    if (looksLikePoint(args[i])) {
        auto p = parsePoint(args, i);
        if (!p) return "'" + args[i] + "' is not a point (x,y or two numbers)";
        used = p->used;
    }
    const size_t wanted = i + used + after;
    if (args.size() > wanted) return "unexpected word '" + args[wanted] + "' after the target";
    if (args.size() < wanted)
        return "expected " + std::to_string(after) + " word" + (after == 1 ? "" : "s") + " after the target, got " +
               std::to_string(args.size() - i - used);
    return std::nullopt;
}

// until and expect receive the runner itself because they validate their words against its checks.
void addBuiltinCommands(Runner& runner) {
    runner.addCommand("load", loadCommand());
    runner.addCommand("click", pointerCommand(PointerAction::Click, "click TARGET"));
    runner.addCommand("press", pointerCommand(PointerAction::Press, "press TARGET"));
    runner.addCommand("release", pointerCommand(PointerAction::Release, "release TARGET"));
    runner.addCommand("move", pointerCommand(PointerAction::Move, "move TARGET"));
    runner.addCommand("leave", leaveCommand());
    runner.addCommand("key", keyCommand());
    runner.addCommand("wait", waitCommand());
    runner.addCommand("until", untilCommand(runner));
    runner.addCommand("expect", expectCommand(runner));
    runner.addCommand("snapshot", snapshotCommand());
    runner.addCommand("log", logCommand());
}

}  // namespace scenario
