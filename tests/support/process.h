#pragma once

// The one way the tests start a program: as a script would, in a directory
// of its choosing, reading its exit status and both output streams.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/fulldisk.h"

extern char** environ;

namespace process {

// Where the child's standard output goes: a pipe the test reads, a file on
// the tests' own full disk (fulldisk.h; the caller skips where there is
// none), or nowhere (the descriptor closed).
enum class Output { Pipe, FullDisk, Closed };

struct Options {
    std::filesystem::path directory; // where it runs; empty: the current directory
    Output out = Output::Pipe;
    // A descriptor the child finds as 3 (the full disk's folder, say); -1: none.
    int descriptor3 = -1;
    // `signal` sent that long after the start.
    std::optional<std::chrono::milliseconds> signalAfter;
    int signal = SIGINT;
    // Blocked when it starts: a signal sent to itself before it execs then
    // waits, pending, for the program to unblock it.
    std::vector<int> blocked;
    // Killed after this long, so that a program that fails to end cannot
    // hang the suite.
    std::chrono::milliseconds limit{120000};
};

struct Outcome {
    int exitCode = -1;     // -1 when it did not exit by itself
    int killedBy = 0;      // the signal that ended it, if one did
    std::string out;       // standard output
    std::string err;       // standard error
    double seconds = 0;    // wall time from the start to the exit
    bool timedOut = false; // killed at the limit
    int startError = 0;    // the errno of a start that failed; no program ran
};

inline std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    if (o.startError != 0)
        os << "did not start: error " << o.startError << "\n";
    if (o.timedOut)
        os << "killed at the time limit\n";
    return os << "exit " << o.exitCode << " signal " << o.killedBy << "\n--- stdout\n"
              << o.out << "--- stderr\n"
              << o.err << "---";
}

// Runs argv[0] (looked up on PATH unless it names a path) with the rest as
// its arguments and waits for it to end.
inline Outcome run(const std::vector<std::string>& args, const Options& options = {}) {
    using namespace std::chrono;
    Outcome o;
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        o.startError = errno;
        return o;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        o.startError = errno;
        close(outPipe[0]);
        close(outPipe[1]);
        return o;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    const int fullFile = options.out == Output::FullDisk ? fulldisk::NewFile() : -1;
    if (fullFile >= 0)
        posix_spawn_file_actions_adddup2(&actions, fullFile, STDOUT_FILENO);
    else if (options.out == Output::Closed)
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    if (options.descriptor3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.descriptor3, 3);
    if (!options.directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());

    // The child starts with the stop signals at their defaults and only the
    // blocked ones blocked, whatever the test runner left to this process.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t blocked, stopSignals;
    sigemptyset(&blocked);
    sigemptyset(&stopSignals);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stopSignals, s);
    for (int s : options.blocked)
        sigaddset(&blocked, s);
    posix_spawnattr_setsigmask(&attr, &blocked);
    posix_spawnattr_setsigdefault(&attr, &stopSignals);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> text = args;
    std::vector<char*> argv;
    for (std::string& a : text)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto start = steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (fullFile >= 0)
        close(fullFile);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        o.startError = spawned;
        close(outPipe[0]);
        close(errPipe[0]);
        return o;
    }

    // Both pipes are drained while the child runs, so a full pipe never
    // blocks it.
    std::array<pollfd, 2> fds{{{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&o.out, &o.err};
    bool signalled = false;
    int open = 2;
    while (open > 0) {
        const auto elapsed = steady_clock::now() - start;
        if (options.signalAfter && !signalled && elapsed >= *options.signalAfter) {
            kill(pid, options.signal);
            signalled = true;
        }
        if (!o.timedOut && elapsed >= options.limit) {
            kill(pid, SIGKILL);
            o.timedOut = true;
        }
        if (poll(fds.data(), fds.size(), 10) < 0 && errno != EINTR)
            break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0)
            close(f.fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    o.seconds = duration<double>(steady_clock::now() - start).count();
    if (WIFEXITED(status))
        o.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        o.killedBy = WTERMSIG(status);
    return o;
}

} // namespace process
