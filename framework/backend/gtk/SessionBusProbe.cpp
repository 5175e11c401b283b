#include "framework/backend/gtk/SessionBusProbe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>

namespace fw {

namespace {

// A value of a D-Bus address, its %XX escapes undone.
std::string Unescaped(const std::string& value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        unsigned int byte = 0;
        if (value[i] == '%' && i + 2 < value.size() && std::sscanf(value.c_str() + i + 1, "%2x", &byte) == 1) {
            out += static_cast<char>(byte);
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// The socket address of the first entry of a D-Bus address list when it is a local socket.
std::optional<sockaddr_un> LocalSocket(const std::string& address, socklen_t& length)
{
    std::string entry = address.substr(0, address.find(';'));
    if (entry.rfind("unix:", 0) != 0)
        return std::nullopt;
    sockaddr_un socketAddress {};
    socketAddress.sun_family = AF_UNIX;
    size_t at = 5;
    while (at < entry.size()) {
        size_t end = entry.find(',', at);
        std::string pair = entry.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? entry.size() : end + 1;
        size_t equals = pair.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = pair.substr(0, equals);
        std::string value = Unescaped(pair.substr(equals + 1));
        bool abstract = key == "abstract";
        if ((key != "path" && !abstract) || value.empty() || value.size() + 1 > sizeof socketAddress.sun_path)
            continue;
        // An abstract name starts with a zero byte and is not terminated.
        size_t offset = abstract ? 1 : 0;
        std::memcpy(socketAddress.sun_path + offset, value.data(), value.size());
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + value.size() + (abstract ? 0 : 1));
        return socketAddress;
    }
    return std::nullopt;
}

} // namespace

bool SessionBusAnswers(const std::string& address, int timeoutMillis)
{
    socklen_t length = 0;
    std::optional<sockaddr_un> socketAddress = LocalSocket(address, length);
    if (!socketAddress)
        return true;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true;
    bool answers = false;
    // No bus there at all is the clients' ordinary failure, met at once; only a bus that takes the
    // connection and then says nothing would hold them up.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&*socketAddress), length) != 0) {
        answers = errno != EAGAIN;
    } else {
        // The first words of any client: a zero byte, then an authentication request, which a working bus
        // answers at once (OK or REJECTED, either will do).
        char uid[32];
        std::snprintf(uid, sizeof uid, "%u", static_cast<unsigned>(getuid()));
        std::string request("\0AUTH EXTERNAL ", 15);
        for (const char* c = uid; *c; ++c) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(*c));
            request += hex;
        }
        request += "\r\n";
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            pollfd reply {fd, POLLIN, 0};
            answers = poll(&reply, 1, timeoutMillis) > 0;
        } else {
            answers = true;
        }
    }
    close(fd);
    return answers;
}

} // namespace fw
