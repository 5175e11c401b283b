#include "framework/backend/gtk/ProcessSurroundings.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs OpenClosedStandardDescriptors in a child whose listed standard descriptors are closed. The child only
// makes calls that are safe after a fork, and answers with its exit status: 0 when every closed descriptor
// is now /dev/null, every open one is still what it was, and the next file opened gets a descriptor above 2.
int StatusWithClosed(std::initializer_list<int> closed)
{
    pid_t child = fork();
    if (child == 0) {
        struct stat devNull { };
        if (stat("/dev/null", &devNull) != 0)
            _exit(10);
        struct stat before[3] {};
        bool wasClosed[3] {};
        for (int fd : closed)
            wasClosed[fd] = true;
        for (int fd = 0; fd <= 2; ++fd) {
            if (wasClosed[fd])
                close(fd);
            else if (fstat(fd, &before[fd]) != 0)
                _exit(11);
        }
        fw::OpenClosedStandardDescriptors();
        for (int fd = 0; fd <= 2; ++fd) {
            struct stat now { };
            if (fstat(fd, &now) != 0)
                _exit(20 + fd);
            const struct stat& expected = wasClosed[fd] ? devNull : before[fd];
            if (now.st_dev != expected.st_dev || now.st_ino != expected.st_ino || now.st_rdev != expected.st_rdev)
                _exit(30 + fd);
        }
        int next = open("/dev/null", O_RDONLY);
        _exit(next > 2 ? 0 : 40);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "surroundings-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

// A listening local socket at `path`, as the user's bus is.
int SocketAt(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    EXPECT_EQ(0, listen(fd, 1));
    return fd;
}

} // namespace

TEST(DesktopSurroundings, ClosedStandardDescriptorsAreOpenedOnDevNullAndOpenOnesKept)
{
    const std::initializer_list<int> cases[] = {{0, 1, 2}, {2}, {0}, {1, 2}, {0, 2}, {}};
    for (const auto& closed : cases) {
        std::string names;
        for (int fd : closed)
            names += std::to_string(fd) + " ";
        EXPECT_EQ(0, StatusWithClosed(closed)) << "closed: " << names;
    }
}

TEST(DesktopSurroundings, TheSessionBusIsRefusedOnlyWhereALibraryWouldStartOne)
{
    TempFolder withSocket;
    int listening = SocketAt(withSocket.path + "/bus");
    TempFolder withFile;
    std::ofstream(withFile.path + "/bus") << "not a socket";
    TempFolder empty;

    struct Case {
        const char* current;
        std::string runtimeFolder;
        std::optional<std::string> set;
    };
    const std::optional<std::string> refused = std::string(fw::kRefusedSessionBus);
    const Case cases[] = {
        {nullptr, "", refused},
        {"", "", refused},
        {nullptr, empty.path, refused},
        {nullptr, withFile.path, refused},
        // The libraries find the user's bus there themselves.
        {nullptr, withSocket.path, std::nullopt},
        {"unix:path=/run/user/1000/bus", "", std::nullopt},
        // Asked for by name: the user's choice stands.
        {"autolaunch:", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            c.set, fw::SessionBusAddressToSet(c.current, c.runtimeFolder.empty() ? nullptr : c.runtimeFolder.c_str()))
            << (c.current ? c.current : "(unset)") << " in " << c.runtimeFolder;
    close(listening);
}

// GIO's launcher asks GDBus for the session bus; the address given instead must be refused at once, not taken
// for a request to start a bus, nor for an error worth a warning.
TEST(DesktopSurroundings, GDBusIsRefusedAtOnceByTheAddressGiven)
{
    GError* error = nullptr;
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(fw::kRefusedSessionBus,
        GDBusConnectionFlags(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    EXPECT_EQ(nullptr, connection);
    ASSERT_NE(nullptr, error);
    EXPECT_TRUE(g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED)) << error->message;
    g_error_free(error);
    if (connection)
        g_object_unref(connection);
}
