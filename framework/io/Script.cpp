#include "framework/io/Script.h"

#include "framework/core/Clock.h"
#include "framework/core/Platform.h"
#include "framework/core/Report.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace fw {

namespace {

// The file's name for messages: the folder says nothing the user needs.
std::string ShortName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// Starts the script with standard input empty and standard output thrown away; -1 with errno set when it
// cannot be started.
pid_t Spawn(const std::string& path, const std::vector<std::string>& arguments, int& error)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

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
    error = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : -1;
}

} // namespace

std::string ProcessScriptRunner::Run(const std::string& path, const std::vector<std::string>& arguments)
{
    int error = 0;
    pid_t pid = Spawn(path, arguments, error);
    if (pid < 0) {
        Report("the script " + ShortName(path) + " cannot be run: " + std::strerror(error));
        return {};
    }

    // The limit is real time whatever clock the program runs on. The script may leave children behind that
    // go on after it: only the script itself is waited for.
    SystemClock realTime;
    const int64_t deadline = realTime.MonotonicMicros() + int64_t(m_timeLimitMilliseconds) * 1000;
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return {};
        int64_t left = deadline - realTime.MonotonicMicros();
        if (left <= 0) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) { }
            Report("the script " + ShortName(path) + " did not finish within " + std::to_string(m_timeLimitMilliseconds)
                + " ms and was stopped");
            return {};
        }
        poll(nullptr, 0, static_cast<int>(std::min<int64_t>(left / 1000 + 1, 10)));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        Report("the script " + ShortName(path) + " failed with exit status " + std::to_string(WEXITSTATUS(status)));
    else if (WIFSIGNALED(status))
        Report("the script " + ShortName(path) + " was ended by signal " + std::to_string(WTERMSIG(status)));
    return {};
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
