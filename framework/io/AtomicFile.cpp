#include "framework/io/AtomicFile.h"

#include "framework/core/Exceptions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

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

// Temporaries are named as mkstemp names them: "." and the file's name, ".", six characters.
bool IsTemporaryOf(const std::string& entry, const std::string& name)
{
    const std::string prefix = "." + name + ".";
    return entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0;
}

// A writer holds a lock on its temporary until the rename, so a temporary that can be locked belongs to a
// save that never finished (the program was killed after the file got its name): it is removed.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    int folderFd = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, name))
            continue;
        int fd = openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat named;
        if (fd < 0 && errno == EACCES && fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(named.st_mode)) {
            // Earlier versions gave the temporary the permissions of the file, which may have had none.
            fchmodat(folderFd, entry->d_name, 0600, 0);
            fd = openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        if (fd < 0)
            continue;
        struct stat info;
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(folderFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// Gives the unnamed file open on `fd` a temporary name in the folder; empty (errno set) on failure.
std::string LinkUnnamed(int fd, const std::string& prefix)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    const std::string source = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix;
        for (int i = 0; i < 6; ++i)
            candidate += kLetters[pick(random)];
        if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return candidate;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace

void WriteFileAtomically(const std::string& path, const std::string& contents)
{
    std::string target = ResolvedTarget(path);
    auto slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string prefix = folder + (folder == "/" ? "" : "/") + "." + name + ".";

    RemoveStaleTemporaries(folder, name);

    // An unnamed file disappears by itself when the program dies while writing it; it is named only for the
    // moment between its link and the rename. Where the file system has no unnamed files, a named one is
    // written, and a crash leaves it for the next save to remove.
    std::string temporary;
    int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string pattern = prefix + "XXXXXX";
        fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            throw IOException(Reason("cannot create a file in", folder));
        temporary = pattern;
    }
    flock(fd, LOCK_EX);

    auto fail = [&](const std::string& message) {
        int saved = errno;
        close(fd);
        if (!temporary.empty())
            unlink(temporary.c_str());
        errno = saved;
        throw IOException(Reason(message, target));
    };

    // The owner can always read and write the file again, whatever permissions it had.
    struct stat existing;
    mode_t mode = stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (fchmod(fd, mode | S_IRUSR | S_IWUSR) != 0)
        fail("cannot set the permissions of");
    if (!WriteAll(fd, contents))
        fail("cannot write");
    if (fsync(fd) != 0)
        fail("cannot flush");
    if (temporary.empty()) {
        temporary = LinkUnnamed(fd, prefix);
        if (temporary.empty())
            fail("cannot write");
    }
    if (rename(temporary.c_str(), target.c_str()) != 0)
        fail("cannot replace");
    // The flush has already reported any write error; closing only releases the lock.
    close(fd);

    // The rename itself is only durable once the folder is flushed too.
    int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
}

} // namespace fw
