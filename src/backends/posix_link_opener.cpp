#include "backends/posix_link_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace backends {

using platform::LinkFailure;
using platform::LinkResult;

namespace {

std::string_view baseName(std::string_view program)
{
    const std::size_t slash = program.rfind('/');
    return slash == std::string_view::npos ? program : program.substr(slash + 1);
}

// What a program that ended with a failure status says: xdg-open's status 3
// is its own "no tool was found to open it"; any other is a browser that
// started and failed.
LinkFailure endedFailing(std::string_view program, int status)
{
    constexpr int kXdgOpenFoundNoTool = 3;
    return baseName(program) == "xdg-open" && status == kXdgOpenFoundNoTool ? LinkFailure::NoBrowser : LinkFailure::BrowserFailed;
}

std::string trim(std::string_view text)
{
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

PosixLinkOpener::PosixLinkOpener(platform::EnvLookup env, Launcher launcher, std::chrono::milliseconds grace)
    : env_(std::move(env)), launcher_(std::move(launcher)), grace_(grace)
{
}

PosixLinkOpener::~PosixLinkOpener()
{
    // Programs still running are left alone; the system collects them when
    // the game ends. An outcome not learnt yet is told to no one.
    for (const Pending& p : pending_) children_.push_back(p.pid);
    pending_.clear();
    reapFinished();
}

bool PosixLinkOpener::isShell(std::string_view program)
{
    const std::string_view base = baseName(program);
    static constexpr std::string_view shells[] = {"sh",  "bash", "dash", "zsh",     "ksh", "mksh", "fish",
                                                  "csh", "tcsh", "ash",  "busybox", "env", "xargs"};
    return std::find(std::begin(shells), std::end(shells), base) != std::end(shells);
}

std::vector<std::string> PosixLinkOpener::commandFor(std::string_view address) const
{
    std::string program = "xdg-open";
    if (auto browser = platform::nonEmptyVariable(env_, "BROWSER")) {
        std::string entry = trim(std::string_view(*browser).substr(0, browser->find(':')));
        if (entry.size() > 3 && entry.compare(entry.size() - 3, 3, " %s") == 0) entry = trim(entry.substr(0, entry.size() - 3));
        bool oneWord = !entry.empty() && entry.find_first_of(" \t%\"'\\") == std::string::npos;
        if (oneWord && !isShell(entry)) program = entry;
    }
    return {program, std::string(address)};
}

void PosixLinkOpener::open(std::string_view address, Done done)
{
    auto tell = [&done](const LinkResult& result) {
        if (done) done(result);
    };
    if (auto error = platform::checkWebAddress(address))
        return tell(LinkResult::failure(LinkFailure::AddressRefused, *error));
    reapFinished();
    auto argv = commandFor(address);
    if (launcher_) return tell(launcher_(argv));
    pid_t pid = -1;
    if (LinkResult started = spawn(argv, pid); !started) return tell(started);
    pending_.push_back({pid, argv[0], Clock::now(), std::move(done)});
}

void PosixLinkOpener::poll()
{
    // Outcomes are told after the list is settled: a listener may open again.
    std::vector<std::pair<Done, LinkResult>> told;
    std::erase_if(pending_, [&](Pending& p) {
        int status = 0;
        const pid_t ended = ::waitpid(p.pid, &status, WNOHANG);
        if (ended == 0) {
            if (Clock::now() - p.started < grace_) return false;
            children_.push_back(p.pid);  // a browser that stays open
            told.emplace_back(std::move(p.done), LinkResult::success());
            return true;
        }
        if (ended < 0 && errno == EINTR) return false;
        // Ended well, or collected by someone else (nothing to say against it).
        LinkResult result = LinkResult::success();
        if (ended == p.pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            result = LinkResult::failure(endedFailing(p.program, WEXITSTATUS(status)),
                                         p.program + " ended with status " + std::to_string(WEXITSTATUS(status)));
        else if (ended == p.pid && WIFSIGNALED(status))
            result = LinkResult::failure(LinkFailure::BrowserFailed,
                                         p.program + " was ended by signal " + std::to_string(WTERMSIG(status)));
        told.emplace_back(std::move(p.done), result);
        return true;
    });
    reapFinished();
    for (auto& [done, result] : told)
        if (done) done(result);
}

LinkResult PosixLinkOpener::spawn(const std::vector<std::string>& argv, pid_t& pid)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // No input from the game's terminal; its own process group, so a Ctrl-C
    // meant for the game does not close the browser; default signal handling
    // and no blocked signals, whatever the game set for itself.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return LinkResult::failure(LinkFailure::NoBrowser, "cannot start " + argv[0] + ": " + std::strerror(error));
    return LinkResult::success();
}

void PosixLinkOpener::reapFinished()
{
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

void PosixLinkOpener::waitForChildren()
{
    for (const Pending& p : pending_) children_.push_back(p.pid);
    pending_.clear();
    for (pid_t pid : children_) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace backends
