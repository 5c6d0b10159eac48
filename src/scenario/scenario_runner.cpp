/*
 * Checks a whole script against two name tables, then plays it line by line and turns whatever
 * goes wrong into a reported line and a count. Validation covers all lines before the first one
 * plays, so a misspelt name at the end of a script keeps its beginning from running. Each played
 * line gets its own Context holding the runner, the line and its arguments. A failure can arrive
 * as a false result, as a text recorded in that Context or as an exception, and all three end up
 * in the same report.
 */
#include "scenario/scenario_runner.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "platform/stage.h"
#include "scenario/builtin_checks.h"
#include "scenario/builtin_commands.h"

namespace scenario {

namespace {

// Whether a word count fits; the message names the usage.
std::optional<std::string> checkArity(std::string_view name, const std::string& usage, int minArgs, int maxArgs,
                                      size_t count) {
    const int n = int(count);
    // Both bounds are inclusive: with 1 and 3, counts of 1 to 3 pass while 0 and 4 fail.
    if (n >= minArgs && (maxArgs < 0 || n <= maxArgs)) return std::nullopt;
    std::string expected;
    if (maxArgs < 0) expected = "at least " + std::to_string(minArgs);
    else if (minArgs == maxArgs) expected = std::to_string(minArgs);
    else expected = std::to_string(minArgs) + " to " + std::to_string(maxArgs);
    // The noun agrees with the last number named: "1 argument" and "at least 1 argument", but "1
    // to 3 arguments".
    std::string msg = std::string(name) + ": expected " + expected + (minArgs == 1 && (maxArgs == 1 || maxArgs < 0) ? " argument" : " arguments") +
                      ", got " + std::to_string(n);
    if (!usage.empty()) msg += " (usage: " + usage + ")";
    return msg;
}

// std::map iterates in key order, so the names come out sorted, which also settles ties in
// closestName.
template <class Map> std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> out;
    for (const auto& [k, v] : map) out.push_back(k);
    return out;
}

// Levenshtein distance kept in a single row: row[j] is the cost of turning the part of a read so
// far into the first j characters of b. "clik" against "click" gives 1. The comparison is
// case-sensitive.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value is saved before it is overwritten, because the next column needs it as
            // its diagonal.
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string unknownName(std::string_view kind, std::string_view word, const std::vector<std::string>& names) {
    std::string msg = "unknown " + std::string(kind) + " '" + std::string(word) + "'";
    if (auto near = closestName(word, names)) msg += " (did you mean '" + *near + "'?)";
    return msg;
}

}  // namespace

std::optional<std::string> closestName(std::string_view word, const std::vector<std::string>& names) {
    std::optional<std::string> best;
    // Starting at 3 with a strict comparison accepts distances 0 to 2, and on a tie the earlier
    // name stays.
    size_t bestDistance = 3;
    for (const auto& n : names) {
        size_t d = editDistance(word, n);
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    return best;
}

Runner::Runner(platform::Stage& stage, platform::Library& library, RunnerOptions options)
    : stage_(stage), library_(library), options_(std::move(options)) {
    // The tables are already constructed here, and the built-ins go in before a caller can
    // register anything, so a caller's command of the same name wins.
    addBuiltinCommands(*this);
    addBuiltinChecks(*this);
}

void Runner::addCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }
void Runner::addCheck(std::string name, Check check) { checks_[std::move(name)] = std::move(check); }

// The returned pointer stays valid while more commands are registered, since std::map does not
// move its entries. Registering the same name again changes the command it points to.
const Command* Runner::findCommand(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

const Check* Runner::findCheck(std::string_view name) const {
    auto it = checks_.find(name);
    return it == checks_.end() ? nullptr : &it->second;
}

std::ostream& Runner::out() const { return options_.out ? *options_.out : std::cout; }
std::ostream& Runner::err() const { return options_.err ? *options_.err : std::cerr; }

void Runner::report(const Script& script, int line, std::string_view message) const {
    err() << script.name << ':' << line << ": " << message << '\n';
}

void Runner::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (options_.runFrame) options_.runFrame();
        else stage_.runFrame();
        // Counted after the frame, so a frame that throws is not included.
        ++framesPlayed_;
    }
}

std::optional<std::string> Runner::validateCheck(std::span<const std::string> words) const {
    if (words.empty()) {
        std::string all;
        for (const auto& n : keysOf(checks_)) all += (all.empty() ? "" : ", ") + n;
        return "expected a check (" + all + ")";
    }
    const Check* check = findCheck(words[0]);
    if (!check) return unknownName("check", words[0], keysOf(checks_));
    auto args = words.subspan(1);
    // The word count is tested before the validator runs, so a validator can index its first
    // minArgs words without checking.
    if (auto bad = checkArity(words[0], check->usage, check->minArgs, check->maxArgs, args.size())) return bad;
    if (check->validate)
        if (auto bad = check->validate(args)) return words[0] + ": " + *bad;
    return std::nullopt;
}

bool Runner::test(const Line& line, std::span<const std::string> words, std::string& failure) {
    if (auto bad = validateCheck(words)) {
        failure = *bad;
        return false;
    }
    Context ctx(*this, line, words.subspan(1));
    bool ok = false;
    try {
        // validateCheck has already found this name, so the pointer is not null. A check that
        // returns true after recording a failure in the Context still counts as failed.
        ok = findCheck(words[0])->test(ctx) && !ctx.failed();
    } catch (const std::exception& e) {
        ctx.fail(words[0] + ": internal error: " + e.what());
    }
    if (!ok) failure = ctx.failed() ? ctx.failure() : words[0] + " does not hold";
    return ok;
}

std::optional<std::string> Runner::validateLine(const Line& line) const {
    const std::string& name = line.words[0];
    const Command* command = findCommand(name);
    if (!command) return unknownName("command", name, keysOf(commands_));
    // The parser never delivers a line without words, so skipping the name is valid; a lone name
    // gives an empty span.
    std::span<const std::string> args(line.words.data() + 1, line.words.size() - 1);
    if (auto bad = checkArity(name, command->usage, command->minArgs, command->maxArgs, args.size())) return bad;
    if (command->validate)
        if (auto bad = command->validate(args)) return name + ": " + *bad;
    return std::nullopt;
}

RunResult Runner::run(const Script& script) {
    RunResult result;
    // A scenario that does not read is not played at all: every error is listed.
    for (const auto& e : script.errors) {
        report(script, e.line, e.message);
        ++result.failed;
    }
    for (const auto& line : script.lines)
        if (auto bad = validateLine(line)) {
            report(script, line.number, *bad);
            ++result.failed;
        }
    // A file with nothing to play checks nothing: most likely the wrong file.
    if (script.errors.empty() && script.lines.empty()) {
        report(script, 1, "the scenario has no lines to play");
        ++result.failed;
    }
    if (result.failed > 0) {
        // Counts the lines that did split; those the parser rejected are already in failed. Five
        // good lines and one unreadable one give failed 1 and notRun 5.
        result.notRun = int(script.lines.size());
    } else {
        for (size_t i = 0; i < script.lines.size(); ++i) {
            const Line& line = script.lines[i];
            // Dereferenced without a test because validateLine found every name before playing
            // began.
            const Command& command = *findCommand(line.words[0]);
            Context ctx(*this, line, std::span<const std::string>(line.words).subspan(1));
            bool ok = false;
            try {
                ok = command.run(ctx) && !ctx.failed();
            } catch (const std::exception& e) {
                ctx.fail("internal error: " + std::string(e.what()));
            }
            if (ok) {
                ++result.passed;
                continue;
            }
            ++result.failed;
            report(script, line.number, ctx.failed() ? ctx.failure() : line.words[0] + " failed");
            if (!command.continueOnFailure) {
                // With 10 lines and a stop at i = 2, 10 - 2 - 1 = 7 lines were not played.
                result.notRun = int(script.lines.size() - i - 1);
                if (result.notRun > 0)
                    report(script, line.number,
                           "stopped here; " + std::to_string(result.notRun) + " more line" +
                               (result.notRun == 1 ? "" : "s") + " not played");
                break;
            }
        }
    }
    out() << "scenario " << script.name << ": " << result.passed << " passed, " << result.failed << " failed"
          << std::endl;
    return result;
}

std::filesystem::path Runner::outputPath(const std::filesystem::path& file) const {
    if (file.is_absolute() || options_.dataDir.empty()) return file;
    return options_.dataDir / file;
}

std::filesystem::path Runner::assetPath(const std::filesystem::path& file) const {
    if (file.is_absolute()) return file;
    return options_.assetsDir / file;
}

}  // namespace scenario
