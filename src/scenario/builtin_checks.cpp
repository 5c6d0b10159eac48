/*
 * Builds the built-in checks and registers them with the runner by name. A check pairs a test with
 * a usage text, word counts and, for nearly all, a validator that looks at the words alone. The
 * test reads the words again through the Context, measures a clip, the stage, the log or a drawn
 * image, and returns true or fails with a message giving what was expected and usually what was
 * found. The helpers above the registration hold what several checks share, such as the point,
 * path and truth value form.
 */
#include "scenario/builtin_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "backends/snapshot.h"
#include "platform/stage.h"
#include "scenario/arguments.h"
#include "scenario/builtin_commands.h"
#include "scenario/scenario_runner.h"

namespace scenario {

namespace {

using Args = std::span<const std::string>;
using platform::Clip;

// Argument kinds, one letter per word: w any word, i whole number,
// n number, b true|false, c a comparison. Checks only the words present
// (the runner checks how many there are).
Validator kinds(std::string pattern) {
    // The pattern is captured by value because the returned validator outlives this call. Words
    // beyond the pattern are not looked at, so the pattern must be as long as the words that need
    // checking.
    return [pattern](Args args) -> std::optional<std::string> {
        for (size_t i = 0; i < args.size() && i < pattern.size(); ++i) {
            const std::string& w = args[i];
            switch (pattern[i]) {
            case 'i':
                if (!parseInteger(w)) return "'" + w + "' is not a whole number";
                break;
            case 'n':
                if (!parseNumber(w)) return "'" + w + "' is not a number";
                break;
            case 'b':
                if (!parseBool(w)) return "'" + w + "' is not true or false";
                break;
            case 'c':
                if (!parseCompare(w)) return "'" + w + "' is not a comparison (=, !=, <, <=, >, >=)";
                break;
            // 'w' ends up here, and so does a letter that is not listed above: a mistyped pattern
            // letter accepts every word.
            default: break;
            }
        }
        return std::nullopt;
    };
}

Check check(std::string usage, int minArgs, int maxArgs, Validator validate, Handler test) {
    return Check{std::move(test), std::move(usage), minArgs, maxArgs, std::move(validate)};
}

std::string q(std::string_view s) { return inQuotes(s, '"'); }

// The first clip from c up that is hidden, or nullptr when c can be seen.
const Clip* hiddenBy(const Clip* c) {
    // The walk starts at c itself, so a result equal to c means its own flag is off, and another
    // result is the nearest hidden ancestor.
    for (; c; c = c->parent())
        if (!c->visible) return c;
    return nullptr;
}

// A point, then a path and a truth value.
std::optional<std::string> pointPathBool(Args args) {
    if (auto bad = validateTarget(args, 0, 2)) return bad;
    // The truth value is taken from the end because its index depends on the point: "10,20 a true"
    // has it at 2, "10 20 a true" at 3.
    if (!parseBool(args.back())) return "'" + args.back() + "' is not true or false";
    return std::nullopt;
}

// Where the pointer at a point goes: the clip or a part of it.
Check pointerTargetCheck() {
    return check("target POINT PATH true|false", 3, 4, pointPathBool, [](Context& ctx) {
        auto pw = parsePoint(ctx.args(), 0);
        if (!pw) return ctx.fail("'" + ctx.arg(0) + "' is not a point");
        // The words after the point are counted from pw->used, which is 1 for "10,20" and 2 for
        // "10 20"; fixed indexes would fit only one of the two forms.
        Clip* c = ctx.clip(pw->used);
        auto want = ctx.boolean(pw->used + 1);
        if (!c || !want) return false;
        Clip* hit = ctx.stage().hitTarget(pw->point);
        // A hit on a descendant counts as a hit on the clip. With nothing under the point got is
        // false, so a check that wants false passes there.
        bool got = hit && c->contains(hit);
        if (got == *want) return true;
        std::string at = numberText(pw->point.x) + "," + numberText(pw->point.y);
        return ctx.fail("expected the pointer at " + at + (*want ? " to go to " : " not to go to ") + clipPath(*c) +
                        ", it goes to " + (hit ? clipPath(*hit) : "nothing"));
    });
}

// The hit tests: against the shapes, or against the bounds.
Check hitCheck(std::string usage, bool shapeFlag) {
    return check(std::move(usage), 3, 4, pointPathBool, [shapeFlag](Context& ctx) {
        auto pw = parsePoint(ctx.args(), 0);
        if (!pw) return ctx.fail("'" + ctx.arg(0) + "' is not a point");
        Clip* c = ctx.clip(pw->used);
        auto want = ctx.boolean(pw->used + 1);
        if (!c || !want) return false;
        // This asks the named clip itself, where the target check asks the stage which clip
        // receives the pointer.
        bool got = c->hitTestPoint(pw->point.x, pw->point.y, shapeFlag);
        if (got == *want) return true;
        std::string at = numberText(pw->point.x) + "," + numberText(pw->point.y);
        return ctx.fail("expected " + at + (*want ? " to hit " : " not to hit ") +
                        (shapeFlag ? "the shapes of " : "the bounds of ") + clipPath(*c));
    });
}

// A path, a comparison and a number, against a measure of the clip.
Check measureCheck(std::string usage, std::string what, double (*measure)(const Clip&)) {
    // The measure is a plain function pointer, so a lambda passed for it must capture nothing.
    return check(std::move(usage), 3, 3, kinds("wcn"), [what, measure](Context& ctx) {
        Clip* c = ctx.clip(0);
        auto op = parseCompare(ctx.arg(1));
        auto value = ctx.number(2);
        if (!c || !op || !value) return ctx.fail("bad arguments");
        double got = measure(*c);
        // The measured value stands on the left: "width a < 100" holds when the width is 80. The
        // full doubles are compared, while the message shows them rounded to three places.
        if (compare(got, *op, *value)) return true;
        return ctx.fail("expected " + what + " of " + clipPath(*c) + " " + std::string(compareText(*op)) + " " +
                        numberText(*value) + ", got " + numberText(got));
    });
}

// "#RRGGBB" or "RRGGBB" (a bare '#' word would start a comment).
std::optional<platform::Color> parseColour(std::string_view w) {
    if (w.starts_with('#')) w.remove_prefix(1);
    // Exactly six digits must remain, so short forms such as "F00" are refused. The end test below
    // then refuses six characters that are not all hexadecimal, such as "12345G".
    if (w.size() != 6) return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value, 16);
    if (ec != std::errc{} || end != w.data() + w.size()) return std::nullopt;
    return platform::Color::rgb(value);
}

std::string colourText(platform::Color c) {
    char buf[8];
    // The zero padding keeps six digits, so 0x00FF00 gives "#00FF00"; with the terminator that
    // fills the eight bytes of buf.
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(c.hex()));
    return buf;
}

// What drawing paints at a stage pixel, against a colour.
Check pixelCheck() {
    return check("pixel POINT RRGGBB [TOLERANCE]", 2, 4,
                 [](Args args) -> std::optional<std::string> {
                     auto pw = parsePoint(args, 0);
                     if (!pw) return "'" + args[0] + "' is not a point (x,y or two numbers)";
                     // Two words satisfy the minimum count even when both belong to the point, as
                     // in "10 20", so the colour's presence has to be tested before it is indexed.
                     if (args.size() <= pw->used) return "expected a colour RRGGBB after the point";
                     if (!parseColour(args[pw->used])) return "'" + args[pw->used] + "' is not a colour RRGGBB";
                     // The maximum of four words is meant for a two-word point. "10,20 FF0000 5 6"
                     // passes that count, but with used at 1 only three words have a meaning, and
                     // the "6" is reported here.
                     if (args.size() > pw->used + 2) return "unexpected word '" + args[pw->used + 2] + "'";
                     if (args.size() == pw->used + 2 && !parseInteger(args[pw->used + 1]))
                         return "'" + args[pw->used + 1] + "' is not a whole number";
                     return std::nullopt;
                 },
                 [](Context& ctx) {
                     auto pw = parsePoint(ctx.args(), 0);
                     // The validator hands back only a message, so the point and colour are parsed
                     // again; the colour's index is known only once the point has been read.
                     auto want = pw ? parseColour(ctx.arg(pw->used)) : std::nullopt;
                     if (!pw || !want) return ctx.fail("bad arguments");
                     // Without a third argument the colour must match exactly. The sign of a given
                     // tolerance is dropped, so -5 acts as 5.
                     int tolerance = 0;
                     if (ctx.argCount() > pw->used + 1)
                         if (auto t = ctx.integer(pw->used + 1)) tolerance = std::abs(*t);
                     std::string error;
                     auto image = backends::renderStageImage(ctx.stage(), {}, error);
                     if (!image) return ctx.fail("cannot draw the stage: " + error);
                     // The clamp comes before the cast because converting a double outside the
                     // range of int is undefined. The floor keeps points left of or above the
                     // stage outside it: -0.5 becomes -1, where a bare cast would give 0, and 12.7
                     // becomes 12.
                     auto pixel = [](double v) { return int(std::floor(std::clamp(v, -1.0, 10000.0))); };
                     const int x = pixel(pw->point.x), y = pixel(pw->point.y);
                     platform::Color got = image->at(x, y);
                     // The tolerance applies to red, green and blue separately and is inclusive:
                     // with 5, a channel of 250 matches 255 and 249 does not. Alpha is not
                     // compared.
                     auto near = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
                     if (near(got.r, want->r) && near(got.g, want->g) && near(got.b, want->b)) return true;
                     return ctx.fail("expected " + colourText(*want) + " at " + std::to_string(x) + "," +
                                     std::to_string(y) + ", drawn " + colourText(got));
                 });
}

}  // namespace

// The number of letters given to kinds follows the words in the usage text, optional ones
// included, as in "wnnn" for position.
void addBuiltinChecks(Runner& runner) {
    runner.addCheck("frame", check("frame PATH N", 2, 2, kinds("wi"), [](Context& ctx) {
        Clip* c = ctx.clip(0);
        auto n = ctx.integer(1);
        if (!c || !n) return false;
        if (c->currentFrame() == *n) return true;
        return ctx.fail("expected frame " + std::to_string(*n) + " of " + clipPath(*c) + ", got " +
                        std::to_string(c->currentFrame()));
    }));

    runner.addCheck("label", check("label PATH LABEL", 2, 2, kinds("ww"), [](Context& ctx) {
        Clip* c = ctx.clip(0);
        if (!c) return false;
        // An empty label means the clip has none, and the message says so instead of printing
        // empty quotes.
        std::string got = c->currentLabel();
        if (got == ctx.arg(1)) return true;
        return ctx.fail("expected label " + q(ctx.arg(1)) + " of " + clipPath(*c) + ", got " +
                        (got.empty() ? "no label" : q(got)) + " (frame " + std::to_string(c->currentFrame()) + ")");
    }));

    runner.addCheck("playing", check("playing PATH true|false", 2, 2, kinds("wb"), [](Context& ctx) {
        Clip* c = ctx.clip(0);
        auto want = ctx.boolean(1);
        if (!c || !want) return false;
        if (c->isPlaying() == *want) return true;
        return ctx.fail("expected " + clipPath(*c) + (*want ? " to be playing" : " to be stopped") + ", it is " +
                        (c->isPlaying() ? "playing" : "stopped") + " on frame " + std::to_string(c->currentFrame()));
    }));

    runner.addCheck("visible", check("visible PATH true|false", 2, 2, kinds("wb"), [](Context& ctx) {
        Clip* c = ctx.clip(0);
        auto want = ctx.boolean(1);
        if (!c || !want) return false;
        const Clip* hider = hiddenBy(c);
        // A clip counts as visible only if it and all its ancestors are. Wanting false therefore
        // also passes when just a parent is hidden.
        if ((hider == nullptr) == *want) return true;
        // In this branch hider cannot be null: visibility was wanted and the test above did not
        // hold. The message names the ancestor when the clip's own flag is not the cause.
        if (*want)
            return ctx.fail("expected " + clipPath(*c) + " to be visible, it is hidden" +
                            (hider != c ? " (" + clipPath(*hider) + " is not visible)" : ""));
        return ctx.fail("expected " + clipPath(*c) + " to be hidden, it is visible");
    }));

    runner.addCheck("exists", check("exists PATH true|false", 2, 2, kinds("wb"), [](Context& ctx) {
        auto want = ctx.boolean(1);
        if (!want) return false;
        // The stage is searched directly, since here a missing clip is a valid answer and passes
        // when false is wanted.
        bool got = ctx.stage().find(ctx.arg(0)) != nullptr;
        if (got == *want) return true;
        if (*want) return ctx.fail(describeMissingPath(ctx.stage(), ctx.arg(0)));
        return ctx.fail("expected no clip '" + ctx.arg(0) + "', but there is one");
    }));

    runner.addCheck("position", check("position PATH X Y [TOLERANCE]", 3, 4, kinds("wnnn"), [](Context& ctx) {
        Clip* c = ctx.clip(0);
        auto x = ctx.number(1);
        auto y = ctx.number(2);
        double tolerance = 0.5;
        if (ctx.argCount() == 4)
            if (auto t = ctx.number(3)) tolerance = std::abs(*t);
        // An unread tolerance leaves the default of 0.5 in place and is not among the values
        // tested here, so the context's failed state is asked as well.
        if (!c || !x || !y || ctx.failed()) return false;
        // Each axis is tested on its own and the limit is inclusive: with 0.5, a clip at 10.5
        // matches 10. The clip's own x and y are used, with no conversion to stage coordinates.
        if (std::abs(c->x - *x) <= tolerance && std::abs(c->y - *y) <= tolerance) return true;
        return ctx.fail("expected " + clipPath(*c) + " at " + numberText(*x) + "," + numberText(*y) + ", got " +
                        numberText(c->x) + "," + numberText(c->y));
    }));

    runner.addCheck("text", check("text PATH \"TEXT\"", 2, 2, kinds("ww"), [](Context& ctx) {
        Clip* c = ctx.clip(0);
        if (!c) return false;
        // Asked before the text is compared, so that a path to another sort of clip is reported as
        // such and not as a wrong text.
        if (!c->isTextField()) return ctx.fail(clipPath(*c) + " is not a text field");
        if (c->text() == ctx.arg(1)) return true;
        return ctx.fail("expected text " + q(ctx.arg(1)) + " in " + clipPath(*c) + ", got " + q(c->text()));
    }));

    runner.addCheck("log", check("log \"FRAGMENT\"", 1, -1, {}, [](Context& ctx) {
        std::string fragment = ctx.joined(0);
        if (ctx.log().contains(fragment)) return true;
        return ctx.fail("expected a log line containing " + q(fragment) + " (" +
                        std::to_string(ctx.log().lines().size()) + " lines in the log)");
    }));

    runner.addCheck("nolog", check("nolog \"FRAGMENT\"", 1, -1, {}, [](Context& ctx) {
        std::string fragment = ctx.joined(0);
        // The lines are walked here, rather than asking the log as the check above does, so that
        // the message can quote the first line that matches.
        for (const auto& line : ctx.log().lines())
            if (line.find(fragment) != std::string::npos)
                return ctx.fail("expected no log line containing " + q(fragment) + ", got " + q(line));
        return true;
    }));

    // Both names share one test; the flag chooses shapes (true) or bounds (false), for the hit
    // test and for the wording of its message.
    runner.addCheck("hit", hitCheck("hit POINT PATH true|false", true));
    runner.addCheck("hitbox", hitCheck("hitbox POINT PATH true|false", false));

    runner.addCheck("target", pointerTargetCheck());

    runner.addCheck("width", measureCheck("width PATH OP N", "the visible width",
                                          [](const Clip& c) { return c.visibleBounds().width; }));
    runner.addCheck("height", measureCheck("height PATH OP N", "the visible height",
                                           [](const Clip& c) { return c.visibleBounds().height; }));

    runner.addCheck("pixel", pixelCheck());

    runner.addCheck("framerate", check("framerate N", 1, 1, kinds("n"), [](Context& ctx) {
        auto want = ctx.number(0);
        if (!want) return false;
        // Frame rates are doubles, so they are compared within a tiny margin instead of with ==; a
        // real difference such as 29.97 against 30 still fails.
        if (std::abs(ctx.stage().frameRate() - *want) < 1e-9) return true;
        return ctx.fail("expected a frame rate of " + numberText(*want) + ", got " + numberText(ctx.stage().frameRate()));
    }));
}

}  // namespace scenario
