#include "framework/io/AtomicFile.h"

#include "framework/core/Exceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace fw {

namespace {

std::string Reason(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

// The process's umask without changing it (umask() can only be read by setting it).
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

std::string ResolvedTarget(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = realpath(path.c_str(), nullptr)) {
            std::string resolved = real;
            std::free(real);
            return resolved;
        }
    }
    return path;
}

bool WriteAll(int fd, const std::string& contents)
{
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t n = write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

void WriteFileAtomically(const std::string& path, const std::string& contents)
{
    std::string target = ResolvedTarget(path);
    auto slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

    std::string temporaryName = folder + (folder == "/" ? "" : "/") + "." + name + ".XXXXXX";
    std::vector<char> temporary(temporaryName.begin(), temporaryName.end());
    temporary.push_back('\0');
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw IOException(Reason("cannot create a file in", folder));

    auto fail = [&](const std::string& message) {
        int saved = errno;
        if (fd >= 0)
            close(fd);
        unlink(temporary.data());
        errno = saved;
        throw IOException(Reason(message, target));
    };

    struct stat existing;
    mode_t mode = stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (fchmod(fd, mode) != 0)
        fail("cannot set the permissions of");
    if (!WriteAll(fd, contents))
        fail("cannot write");
    if (fsync(fd) != 0)
        fail("cannot flush");
    int closed = close(fd);
    fd = -1;
    if (closed != 0)
        fail("cannot write");
    if (rename(temporary.data(), target.c_str()) != 0)
        fail("cannot replace");

    // The rename itself is only durable once the folder is flushed too.
    int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}

} // namespace fw
