#include "framework/backend/gtk/SessionBusProbe.h"

#include "framework/backend/gtk/ProcessSurroundings.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fw {

namespace {

using Clock = std::chrono::steady_clock;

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

// One entry of a D-Bus address list: the method before the colon, then its key=value pairs.
struct AddressEntry {
    std::string method;
    std::vector<std::pair<std::string, std::string>> values;

    const std::string* Value(const char* key) const
    {
        auto found = std::find_if(values.begin(), values.end(), [key](const auto& pair) { return pair.first == key; });
        return found == values.end() ? nullptr : &found->second;
    }
};

// Read leniently: libdbus refuses a whole list with a malformed part, and then nothing waits on any bus, so
// asking one in such a list costs at most the probe's time.
std::vector<AddressEntry> Entries(const std::string& address)
{
    std::vector<AddressEntry> entries;
    size_t at = 0;
    while (at <= address.size()) {
        size_t end = std::min(address.find(';', at), address.size());
        std::string text = address.substr(at, end - at);
        at = end + 1;
        size_t colon = text.find(':');
        if (colon == std::string::npos)
            continue;
        AddressEntry entry {text.substr(0, colon), {}};
        size_t pairAt = colon + 1;
        while (pairAt < text.size()) {
            size_t pairEnd = std::min(text.find(',', pairAt), text.size());
            std::string pair = text.substr(pairAt, pairEnd - pairAt);
            pairAt = pairEnd + 1;
            size_t equals = pair.find('=');
            if (equals != std::string::npos)
                entry.values.emplace_back(pair.substr(0, equals), Unescaped(pair.substr(equals + 1)));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A socket address a client connects to, and what it sends before its first words: a nonce-tcp bus's nonce.
struct Endpoint {
    sockaddr_storage address {};
    socklen_t length = 0;
    std::string preamble;
};
// The endpoints of an entry, in the order libdbus tries them; none when libdbus cannot use the entry and passes
// on to the next; nothing at all when the entry cannot be asked here.
using Endpoints = std::optional<std::vector<Endpoint>>;

Endpoints LocalEndpoints(const AddressEntry& entry)
{
    const std::string* path = entry.Value("path");
    const std::string* abstract = entry.Value("abstract");
    // tmpdir=, dir= and runtime= say where a bus is to listen; a client has nothing to connect to in them.
    if (entry.Value("tmpdir") || !path == !abstract)
        return std::vector<Endpoint> {};
    const std::string& name = path ? *path : *abstract;
    // libdbus's own limit, a little below the socket address's room; an abstract name's leading zero byte counts.
    constexpr size_t kLongestName = 99;
    size_t offset = abstract ? 1 : 0;
    if (name.empty() || name.size() + offset > kLongestName)
        return std::vector<Endpoint> {};
    Endpoint endpoint;
    auto* socketAddress = reinterpret_cast<sockaddr_un*>(&endpoint.address);
    socketAddress->sun_family = AF_UNIX;
    // An abstract name starts with a zero byte and is not terminated.
    std::memcpy(socketAddress->sun_path + offset, name.data(), name.size());
    endpoint.length
        = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
    return std::vector<Endpoint> {endpoint};
}

// The 16 bytes a nonce-tcp bus expects first; nothing when the file does not hold them, as libdbus then gives up
// the entry.
std::optional<std::string> Nonce(const std::string& file)
{
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    constexpr size_t kNonceBytes = 16;
    std::string nonce(kNonceBytes, '\0');
    size_t got = 0;
    while (got < kNonceBytes) {
        ssize_t n = read(fd, nonce.data() + got, kNonceBytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (got != kNonceBytes)
        return std::nullopt;
    return nonce;
}

// A host name is never looked up: a resolver that does not answer would hold the program as the bus would.
// Numeric addresses need no lookup, and localhost (libdbus's host when none is given) is the loopback
// addresses; a bus behind any other name is left to the libraries.
Endpoints NetworkEndpoints(const AddressEntry& entry, bool withNonce)
{
    const std::string* host = entry.Value("host");
    const std::string* port = entry.Value("port");
    const std::string* family = entry.Value("family");
    int wanted = AF_UNSPEC;
    if (family && *family == "ipv4")
        wanted = AF_INET;
    else if (family && *family == "ipv6")
        wanted = AF_INET6;
    else if (family)
        return std::vector<Endpoint> {};
    if (!port || port->empty())
        return std::vector<Endpoint> {};
    if (port->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::string preamble;
    if (withNonce) {
        const std::string* file = entry.Value("noncefile");
        std::optional<std::string> nonce = file ? Nonce(*file) : std::nullopt;
        if (!nonce)
            return std::vector<Endpoint> {};
        preamble = *nonce;
    }
    std::vector<std::string> numericHosts;
    if (!host || strcasecmp(host->c_str(), "localhost") == 0) {
        numericHosts = {"127.0.0.1", "::1"};
    } else {
        addrinfo numericOnly {};
        numericOnly.ai_flags = AI_NUMERICHOST;
        addrinfo* found = nullptr;
        if (getaddrinfo(host->c_str(), nullptr, &numericOnly, &found) != 0)
            return std::nullopt;
        freeaddrinfo(found);
        numericHosts = {*host};
    }
    std::vector<Endpoint> endpoints;
    for (const std::string& numericHost : numericHosts) {
        addrinfo hints {};
        hints.ai_family = wanted;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        if (getaddrinfo(numericHost.c_str(), port->c_str(), &hints, &found) != 0)
            continue;
        for (const addrinfo* at = found; at; at = at->ai_next) {
            if (at->ai_addrlen > sizeof(sockaddr_storage))
                continue;
            Endpoint endpoint;
            std::memcpy(&endpoint.address, at->ai_addr, at->ai_addrlen);
            endpoint.length = at->ai_addrlen;
            endpoint.preamble = preamble;
            endpoints.push_back(std::move(endpoint));
        }
        freeaddrinfo(found);
    }
    return endpoints;
}

Endpoints EndpointsOf(const AddressEntry& entry)
{
    if (entry.method == "unix")
        return LocalEndpoints(entry);
    if (entry.method == "tcp" || entry.method == "nonce-tcp")
        return NetworkEndpoints(entry, entry.method == "nonce-tcp");
    // The library starts the bus or its go-between itself, and only it can tell what comes of that.
    if (entry.method == "autolaunch" || entry.method == "unixexec")
        return std::nullopt;
    // Methods a client here cannot use (systemd: and launchd: listen, or belong to other systems) are passed over.
    return std::vector<Endpoint> {};
}

int MillisecondsLeft(Clock::time_point deadline)
{
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// Whether `events` come on `fd` before the deadline.
bool Await(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd wait {fd, events, 0};
        int ready = poll(&wait, 1, MillisecondsLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// The first words of any client: a zero byte, then an authentication request, which a working bus answers at
// once (OK or REJECTED, either will do).
std::string FirstWords()
{
    char uid[32];
    std::snprintf(uid, sizeof uid, "%u", static_cast<unsigned>(getuid()));
    std::string words("\0AUTH EXTERNAL ", 15);
    for (const char* c = uid; *c; ++c) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(*c));
        words += hex;
    }
    words += "\r\n";
    return words;
}

enum class Reply {
    Refused, // No bus there: the clients' ordinary failure, met at once; they go on to the next entry.
    Answered,
    Silent, // The connection was taken, or is still being made, and nothing came: the clients would wait here.
};

Reply Talk(int fd, const Endpoint& endpoint, Clock::time_point deadline)
{
    const auto* address = reinterpret_cast<const sockaddr*>(&endpoint.address);
    while (connect(fd, address, endpoint.length) != 0) {
        if (errno == EAGAIN) {
            // A local bus whose queue of connections is full; a blocking client waits until it takes one.
            if (MillisecondsLeft(deadline) == 0)
                return Reply::Silent;
            poll(nullptr, 0, std::min(10, MillisecondsLeft(deadline)));
            continue;
        }
        if (errno != EINPROGRESS && errno != EINTR)
            return Reply::Refused;
        // A network connection goes on being made; a host that never completes it holds a client as long.
        if (!Await(fd, POLLOUT, deadline))
            return Reply::Silent;
        int error = 0;
        socklen_t size = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return Reply::Refused;
        break;
    }
    std::string words = endpoint.preamble + FirstWords();
    // A bus that closes at once is an answer the clients hear at once too.
    if (send(fd, words.data(), words.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(words.size()))
        return Reply::Answered;
    return Await(fd, POLLIN, deadline) ? Reply::Answered : Reply::Silent;
}

Reply Ask(const Endpoint& endpoint, Clock::time_point deadline)
{
    int fd = socket(endpoint.address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Reply::Refused;
    Reply reply = Talk(fd, endpoint, deadline);
    close(fd);
    return reply;
}

} // namespace

bool SessionBusAnswers(const char* address, const char* runtimeFolder, int timeoutMillis)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    std::vector<AddressEntry> entries;
    if (address && *address) {
        entries = Entries(address);
    } else if (std::optional<std::string> socket = UserBusSocket(runtimeFolder)) {
        entries.push_back({"unix", {{"path", *socket}}});
    }
    for (const AddressEntry& entry : entries) {
        Endpoints endpoints = EndpointsOf(entry);
        if (!endpoints)
            return true;
        for (const Endpoint& endpoint : *endpoints) {
            Reply reply = Ask(endpoint, deadline);
            if (reply != Reply::Refused)
                return reply == Reply::Answered;
        }
    }
    return true;
}

} // namespace fw
