#include "framework/backend/gtk/SessionBusProbe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A local socket that takes connections; when `answers`, it reads a client's first words and says OK.
class Listener {
public:
    Listener(const std::string& name, bool abstract, bool answers)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), name.data(), name.size());
        auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
        EXPECT_EQ(0, bind(m_fd, reinterpret_cast<sockaddr*>(&address), length));
        EXPECT_EQ(0, listen(m_fd, 4));
        if (answers)
            m_server = std::thread([fd = m_fd] {
                int client = accept(fd, nullptr, nullptr);
                if (client < 0)
                    return;
                char words[128];
                if (read(client, words, sizeof words) > 0) [[maybe_unused]]
                    ssize_t written = write(client, "OK 1234\r\n", 9);
                close(client);
            });
    }
    ~Listener()
    {
        shutdown(m_fd, SHUT_RDWR);
        close(m_fd);
        if (m_server.joinable())
            m_server.join();
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    int m_fd = -1;
    std::thread m_server;
};

} // namespace

TEST(DesktopSessionBus, OnlyABusThatTakesTheConnectionAndSaysNothingCountsAsNotAnswering)
{
    const std::string tag = std::to_string(getpid());
    const fs::path folder = fs::temp_directory_path() / ("bus-probe-" + tag);
    fs::create_directories(folder);
    const std::string silentPath = (folder / "silent-bus").string();
    const std::string answeringPath = (folder / "answering").string();
    Listener silent(silentPath, false, false);
    Listener answering(answeringPath, false, true);
    Listener silentAbstract("bus-probe-silent-" + tag, true, false);

    struct Case {
        std::string address;
        bool answers;
    };
    const Case cases[] = {
        {"unix:path=" + silentPath, false},
        {"unix:path=" + silentPath + ",guid=0123456789abcdef", false},
        // Escaped as D-Bus addresses may be ('-' as %2d), and the first of a list is the one asked.
        {"unix:path=" + folder.string() + "/silent%2dbus;unix:path=" + answeringPath, false},
        {"unix:abstract=bus-probe-silent-" + tag, false},
        {"unix:path=" + answeringPath, true},
        {"unix:path=" + (folder / "nothing-here").string(), true},
        {"tcp:host=localhost,port=1", true},
        {"unix:guid=nopath", true},
        {"garbage", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answers, fw::SessionBusAnswers(c.address, 50)) << c.address;
    fs::remove_all(folder);
}
