#include "framework/backend/gtk/SessionBusProbe.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

enum class Bus { Silent, Answering };

// A bus's listening socket. A silent one never even accepts, as with a stopped daemon, whose connections the
// system still completes; an answering one reads each client's first words and says OK.
class FakeBus {
public:
    FakeBus(int fd, Bus bus)
        : m_fd(fd)
    {
        EXPECT_EQ(0, listen(m_fd, SOMAXCONN));
        if (bus == Bus::Answering)
            m_server = std::thread([fd = m_fd] {
                for (int client; (client = accept(fd, nullptr, nullptr)) >= 0; close(client)) {
                    char words[128];
                    if (read(client, words, sizeof words) > 0) [[maybe_unused]]
                        ssize_t written = write(client, "OK 1234\r\n", 9);
                }
            });
    }
    ~FakeBus()
    {
        shutdown(m_fd, SHUT_RDWR);
        close(m_fd);
        if (m_server.joinable())
            m_server.join();
    }
    FakeBus(const FakeBus&) = delete;
    FakeBus& operator=(const FakeBus&) = delete;

    // The number of the loopback port a network bus listens on.
    std::string Port() const { return std::to_string(PortOf(m_fd)); }

    static int PortOf(int fd)
    {
        sockaddr_in address {};
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

private:
    int m_fd = -1;
    std::thread m_server;
};

int BoundLocal(const std::string& name, bool abstract)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
    auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
    EXPECT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&address), length)) << name;
    return fd;
}

// A socket on a free loopback port.
int BoundLoopback()
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    return fd;
}

} // namespace

// The bus asked must be the one libdbus (GTK's accessibility bridge) would wait on: the first entry of the list
// that takes the connection, or with no address the user's bus socket; only when that one says nothing is the
// bus taken for frozen.
TEST(DesktopSessionBus, TheBusTheLibrariesWouldReachIsTheOneAsked)
{
    const std::string tag = std::to_string(getpid());
    const fs::path folder = fs::temp_directory_path() / ("bus-probe-" + tag);
    for (const char* runtime : {"run-silent", "run-answering", "run-none"})
        fs::create_directories(folder / runtime);
    const std::string silent = (folder / "silent-bus").string();
    const std::string answering = (folder / "answering").string();
    const std::string nothing = (folder / "nothing-here").string();
    FakeBus silentBus(BoundLocal(silent, false), Bus::Silent);
    FakeBus answeringBus(BoundLocal(answering, false), Bus::Answering);
    FakeBus silentAbstract(BoundLocal("bus-probe-silent-" + tag, true), Bus::Silent);
    FakeBus silentRuntime(BoundLocal((folder / "run-silent" / "bus").string(), false), Bus::Silent);
    FakeBus answeringRuntime(BoundLocal((folder / "run-answering" / "bus").string(), false), Bus::Answering);
    FakeBus silentTcp(BoundLoopback(), Bus::Silent);
    FakeBus answeringTcp(BoundLoopback(), Bus::Answering);
    // Bound and not listening: its port refuses connections for as long as the test runs.
    const int refusing = BoundLoopback();
    const std::string deadPort = std::to_string(FakeBus::PortOf(refusing));
    const std::string runSilent = (folder / "run-silent").string();
    const std::string runAnswering = (folder / "run-answering").string();
    const std::string runNone = (folder / "run-none").string();
    const std::string nonceFile = (folder / "nonce").string();
    std::ofstream(nonceFile) << "0123456789abcdef";

    struct Case {
        std::string address; // Empty: unset, as is the runtime folder when empty.
        std::string runtimeFolder;
        bool answers;
    };
    const std::string unset;
    const Case cases[] = {
        {"unix:path=" + silent, "", false},
        {"unix:path=" + silent + ",guid=0123456789abcdef", "", false},
        // Escaped as D-Bus addresses may be ('-' as %2d); the first of a list to take the connection is the bus.
        {"unix:path=" + folder.string() + "/silent%2dbus;unix:path=" + answering, "", false},
        {"unix:path=" + nothing + ";unix:path=" + answering + ";unix:path=" + silent, "", true},
        {"unix:abstract=bus-probe-silent-" + tag, "", false},
        {"unix:path=" + answering, "", true},
        {"unix:path=" + nothing, "", true},
        // A dead entry, or one that refuses at once, is passed over for the next.
        {"unix:path=" + nothing + ";unix:path=" + silent, "", false},
        {"unix:path=/dev/null;unix:path=" + silent, "", false},
        {"unix:abstract=bus-probe-nothing-" + tag + ";unix:abstract=bus-probe-silent-" + tag, "", false},
        // Where a bus is to listen is nothing to connect to: passed over, not read as the socket it would make.
        {"unix:tmpdir=" + folder.string() + ";unix:path=" + silent, "", false},
        {"unix:dir=" + folder.string() + ";unix:path=" + silent, "", false},
        {"unix:runtime=yes;unix:path=" + answering, runSilent, true},
        {"unix:guid=nopath", "", true},
        // No address: the user's bus socket, when there is one.
        {unset, runSilent, false},
        {unset, runAnswering, true},
        {unset, runNone, true},
        {unset, "", true},
        // A named bus wins over the user's socket.
        {"unix:path=" + answering, runSilent, true},
        {"tcp:host=127.0.0.1,port=" + silentTcp.Port(), "", false},
        {"tcp:host=127.0.0.1,port=" + answeringTcp.Port(), "", true},
        {"tcp:host=127.0.0.1,port=" + silentTcp.Port() + ",family=ipv4", "", false},
        // No host is localhost, and localhost is the loopback addresses.
        {"tcp:port=" + silentTcp.Port(), "", false},
        {"tcp:host=LocalHost,port=" + silentTcp.Port(), "", false},
        {"tcp:host=127.0.0.1,port=" + deadPort + ";unix:path=" + silent, "", false},
        {"tcp:host=127.0.0.1,port=" + deadPort + ";tcp:host=127.0.0.1,port=" + silentTcp.Port(), "", false},
        {"tcp:host=127.0.0.1,port=" + silentTcp.Port() + ",family=ipv6;unix:path=" + answering, "", true},
        {"tcp:host=127.0.0.1,port=" + silentTcp.Port() + ",family=ipx;unix:path=" + answering, "", true},
        {"tcp:host=127.0.0.1;unix:path=" + silent, "", false},
        {"tcp:host=localhost,port=1", "", true},
        {"nonce-tcp:host=127.0.0.1,port=" + silentTcp.Port() + ",noncefile=" + nonceFile, "", false},
        {"nonce-tcp:host=127.0.0.1,port=" + answeringTcp.Port() + ",noncefile=" + nonceFile, "", true},
        // Without its nonce a client gives the entry up.
        {"nonce-tcp:host=127.0.0.1,port=" + silentTcp.Port() + ",noncefile=" + nothing + ";unix:path=" + answering, "",
            true},
        {"nonce-tcp:host=127.0.0.1,port=" + silentTcp.Port() + ";unix:path=" + answering, "", true},
        // What only a lookup or the library itself can reach is left to the library.
        {"tcp:host=bus.invalid,port=" + silentTcp.Port() + ";unix:path=" + silent, "", true},
        {"autolaunch:;unix:path=" + silent, "", true},
        {"unixexec:path=/bin/false;unix:path=" + silent, "", true},
        // Methods a client cannot use are passed over.
        {"systemd:;unix:path=" + silent, "", false},
        {"garbage", "", true},
    };
    for (const Case& c : cases) {
        // An answer ends the wait, so a bus that answers is given time to spare on a busy machine; a silent one
        // costs all the time it is given.
        int allowed = c.answers ? 10000 : 100;
        const char* address = c.address.empty() ? nullptr : c.address.c_str();
        const char* runtimeFolder = c.runtimeFolder.empty() ? nullptr : c.runtimeFolder.c_str();
        EXPECT_EQ(c.answers, fw::SessionBusAnswers(address, runtimeFolder, allowed))
            << (address ? address : "(unset)") << " in " << (runtimeFolder ? runtimeFolder : "(unset)");
    }
    close(refusing);
    fs::remove_all(folder);
}
