#include "scenario/scenario_parser.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace scenario {

namespace {

// '\r' counts as space, so files with Windows line ends parse the same. '\n' is not needed here,
// as parseScript cuts at it.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

SplitResult splitWords(std::string_view line) {
    SplitResult out;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && isSpace(line[i])) ++i;
        // '#' starts a comment only where a word could begin; "a#b" stays one word.
        if (i >= n || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            const size_t open = i++;
            bool closed = false;
            while (i < n) {
                char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // Only \", \\, \n and \t are escapes. Any other pair keeps its backslash, so
                // "C:\dir" comes through unchanged. A backslash at the very end of the line is an
                // ordinary character, and the quote is then unterminated.
                if (c == '\\' && i + 1 < n) {
                    char e = line[i + 1];
                    if (e == '"' || e == '\\') word += e;
                    else if (e == 'n') word += '\n';
                    else if (e == 't') word += '\t';
                    else { word += c; word += e; }
                    i += 2;
                    continue;
                }
                word += c;
                ++i;
            }
            if (!closed) {
                out.error = "unterminated quote (opened at column " + std::to_string(open + 1) + ")";
                return out;
            }
            // In "a"b the quote closes at column 3 and the error names column 4. Without this
            // check the line would yield two words, a and b.
            if (i < n && !isSpace(line[i])) {
                out.error = "a closing quote must end the word (column " + std::to_string(i + 1) + ")";
                return out;
            }
        } else {
            while (i < n && !isSpace(line[i])) {
                if (line[i] == '"') {
                    out.error = "a quote inside a word (column " + std::to_string(i + 1) +
                                "); quote the whole word";
                    return out;
                }
                word += line[i++];
            }
        }
        // Also reached for a pair of quotes with nothing between them, so an empty word can be
        // passed on purpose.
        out.words.push_back(std::move(word));
    }
    return out;
}

Script parseScript(std::string_view text, std::string name) {
    Script script;
    script.name = std::move(name);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
    int number = 0;
    size_t pos = 0;
    // With <= a last line without a line end is still read. Text that ends in '\n' gets one more,
    // empty line, which adds nothing. Blank and comment lines are counted too, so the numbers
    // match the file.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        SplitResult split = splitWords(raw);
        if (!split.ok())
            script.errors.push_back({number, split.error});
        else if (!split.words.empty())
            script.lines.push_back({number, std::move(split.words), std::string(trim(raw))});
    }
    return script;
}

namespace {

// Closes the descriptor when the read ends, however it ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string durationText(std::chrono::milliseconds wait) {
    // 2000 ms reads "2 s", while 1500 ms stays "1500 ms" so that nothing is rounded away.
    if (wait.count() % 1000 == 0) return std::to_string(wait.count() / 1000) + " s";
    return std::to_string(wait.count()) + " ms";
}

}  // namespace

Script readScript(const std::filesystem::path& file, std::chrono::milliseconds pipeWait) {
    Script script;
    script.name = file.filename().string();
    const auto fail = [&](std::string message) {
        script.errors.push_back({0, std::move(message)});
        return script;
    };
    std::error_code ec;
    // Tested before the open, because a folder can be opened for reading and would fail only at
    // the read, with a less helpful message.
    if (std::filesystem::is_directory(file, ec)) return fail(file.string() + " is a folder, not a scenario file");
    // The open never waits: a named pipe without a writer would otherwise
    // hold the run for ever. Reading a pipe waits for its writer, within a limit.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat kind {};
    if (in.fd < 0 || ::fstat(in.fd, &kind) != 0) return fail("cannot read the scenario file " + file.string());
    bool waits = S_ISFIFO(kind.st_mode) || S_ISSOCK(kind.st_mode);
    // Read in blocks up to the limit, so a device or pipe without end
    // (/dev/zero) is refused instead of filling the memory.
    std::string text;
    char block[64 * 1024];
    while (true) {
        if (waits) {
            pollfd ready{in.fd, POLLIN, 0};
            // Polling comes before the read because a non-blocking read of a pipe that no writer
            // has opened returns 0, which would pass for an empty scenario. The limit applies to
            // each silence, not to the whole read: with a wait of 2000 ms, a writer that sends
            // something every 1500 ms is not cut off by it.
            const int polled = ::poll(&ready, 1, int(pipeWait.count()));
            if (polled < 0 && errno == EINTR) continue;
            if (polled == 0 && text.empty())
                return fail("the scenario file " + file.string() + " is a pipe that nothing wrote to for " +
                            durationText(pipeWait) + ": is anything writing to it?");
            // What arrived may be the whole scenario, but only the writer's
            // close says so: a pipe that goes quiet and stays open is refused.
            if (polled == 0)
                return fail("the scenario file " + file.string() + " is a pipe that delivered " +
                            std::to_string(text.size()) + " bytes and then nothing for " + durationText(pipeWait) +
                            ", and its writer never closed it: a scenario is read once its writer closes the pipe");
            if (polled < 0) return fail("cannot read the scenario file " + file.string());
        }
        const ssize_t n = ::read(in.fd, block, sizeof block);
        if (n > 0) {
            text.append(block, static_cast<size_t>(n));
            // Checked after each block, so the text never exceeds the limit by more than one block
            // of 64 KiB.
            if (text.size() > MaxScenarioBytes)
                return fail("the scenario file " + file.string() + " is larger than " +
                            std::to_string(MaxScenarioBytes >> 20) + " MiB: not a scenario");
        } else if (n == 0) {
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            waits = true;  // a terminal or another device that has nothing yet
        } else if (errno != EINTR) {
            // An interrupted read (EINTR) does not come here; the loop simply tries again.
            return fail("cannot read the scenario file " + file.string());
        }
    }
    return parseScript(text, script.name);
}

}  // namespace scenario
