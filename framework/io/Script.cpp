#include "framework/io/Script.h"

#include "framework/core/Clock.h"
#include "framework/core/Platform.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace fw {

namespace {

struct Spawned {
    pid_t pid = -1;
    int output = -1;
};

Spawned Spawn(const std::string& path, const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);

    // Its own process group, so that a time-out also ends what the script started; default signal
    // dispositions and an empty mask, whatever this process has set up.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    int status = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeFds[1]);
    if (status != 0) {
        close(pipeFds[0]);
        return {};
    }
    return {pid, pipeFds[0]};
}

} // namespace

std::string ProcessScriptRunner::Run(const std::string& path, const std::vector<std::string>& arguments)
{
    Spawned child = Spawn(path, arguments);
    if (child.pid < 0)
        return {};

    // The limit is real time whatever clock the program runs on.
    SystemClock realTime;
    const int64_t deadline = realTime.MonotonicMicros() + int64_t(m_timeLimitMilliseconds) * 1000;
    std::string output;
    bool pipeOpen = true;
    bool exited = false;
    bool timedOut = false;
    auto drain = [&] {
        fcntl(child.output, F_SETFL, O_NONBLOCK);
        char buffer[4096];
        ssize_t n;
        while ((n = read(child.output, buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<size_t>(n));
    };
    for (;;) {
        int64_t left = deadline - realTime.MonotonicMicros();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        // The script may exit while something it started keeps the pipe open, or close its output and go on:
        // look at the process now and then rather than waiting for the end of the output alone.
        int slice = static_cast<int>(std::min<int64_t>(left / 1000 + 1, 50));
        pollfd readable {child.output, POLLIN, 0};
        int ready = poll(&readable, pipeOpen ? 1 : 0, slice);
        if (ready > 0 && pipeOpen) {
            char buffer[4096];
            ssize_t n = read(child.output, buffer, sizeof buffer);
            if (n > 0)
                output.append(buffer, static_cast<size_t>(n));
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                pipeOpen = false;
        }
        if (waitpid(child.pid, nullptr, WNOHANG) == child.pid) {
            exited = true;
            if (pipeOpen)
                drain();
            break;
        }
    }
    close(child.output);
    if (timedOut) {
        kill(-child.pid, SIGKILL);
        kill(child.pid, SIGKILL);
    }
    if (!exited) {
        while (waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) { }
    }
    return output;
}

std::string ExecuteScript(const Ref<FolderItem>& script, const std::vector<std::string>& arguments)
{
    if (!script)
        return {};
    try {
        return CurrentPlatform().Scripts().Run(script->NativePath(), arguments);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace fw
