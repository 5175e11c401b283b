/*
 * Prepares the process's surroundings at start. Standard descriptors that are closed get
 * /dev/null. DBUS_SESSION_BUS_ADDRESS is pointed at a refusing address when neither a named bus
 * nor the user's bus socket exists, and a file-level flag records that this was done.
 */
#include "framework/backend/gtk/ProcessSurroundings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fw {

namespace {

// Set only by RefuseSessionBusAutolaunch and read by SessionBusAutolaunchRefused.
bool g_refused = false;

} // namespace

void OpenClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // An open descriptor, or a failure other than EBADF, is left alone.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lower descriptors are open by now, so the lowest free one is this one.
        int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

std::optional<std::string> UserBusSocket(const char* runtimeFolder)
{
    if (!runtimeFolder || !*runtimeFolder)
        return std::nullopt;
    struct stat bus { };
    std::string path = std::string(runtimeFolder) + "/bus";
    if (stat(path.c_str(), &bus) != 0 || !S_ISSOCK(bus.st_mode) || bus.st_uid != getuid())
        return std::nullopt;
    return path;
}

std::optional<std::string> SessionBusAddressToSet(const char* current, const char* runtimeFolder)
{
    // An empty DBUS_SESSION_BUS_ADDRESS counts as unset.
    if ((current && *current) || UserBusSocket(runtimeFolder))
        return std::nullopt;
    return std::string(kRefusedSessionBus);
}

void RefuseSessionBusAutolaunch()
{
    std::optional<std::string> address
        = SessionBusAddressToSet(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"));
    if (!address)
        return;
    // Only reached when the variable is unset or empty, so overwriting loses no bus the user
    // named.
    setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    g_refused = true;
}

bool SessionBusAutolaunchRefused()
{
    return g_refused;
}

} // namespace fw
