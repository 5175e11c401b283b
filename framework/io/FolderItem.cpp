/*
 * Keeps a normalized absolute path and works on it as a string: Name, Parent and Child compute new
 * paths, and only Child looks at the disk, to check that this item is a folder. Exists uses lstat,
 * so links are not followed, while IsFolder uses stat, so a link to a folder counts.
 * CreateFolderPath walks up through Parent until it finds an existing folder, then makes the
 * levels below on the way back. MoveAside renames the item without ever replacing an entry that is
 * already there.
 */
#include "framework/io/FolderItem.h"

#include "framework/core/Exceptions.h"
#include "framework/media/Sound.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace fw {

namespace {

std::string WorkingDirectory()
{
    std::vector<char> buffer(4096);
    // getcwd fails with ERANGE when the buffer is too small, so the buffer is doubled. Any other
    // failure, such as a removed working directory, gives "/".
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string Normalized(const std::string& path)
{
    // Example: "a//b/" with working directory /home/u gives "/home/u/a/b". "///" gives "/",
    // because the trailing loop keeps one character.
    std::string absolute = !path.empty() && path[0] == '/' ? path : WorkingDirectory() + "/" + path;
    std::string result;
    result.reserve(absolute.size());
    for (char c : absolute) {
        if (c == '/' && !result.empty() && result.back() == '/')
            continue;
        result += c;
    }
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

// What an entry that is not a folder is, in words for a message.
std::string NotAFolder(const std::string& path, const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return "a file";
    if (S_ISLNK(info.st_mode)) {
        struct stat target;
        // The recursion passes the stat of the target, which is never a link, so it stops after
        // one level.
        return stat(path.c_str(), &target) == 0 ? "a symbolic link to " + NotAFolder(path, target)
                                                : std::string("a symbolic link to nothing");
    }
    return "a special file";
}

} // namespace

FolderItem::FolderItem(const std::string& nativePath)
    : m_path(Normalized(nativePath))
{
}

std::string FolderItem::Name() const
{
    if (m_path == "/")
        return m_path;
    return m_path.substr(m_path.rfind('/') + 1);
}

Ref<FolderItem> FolderItem::Parent() const
{
    if (m_path == "/")
        return nullptr;
    auto slash = m_path.rfind('/');
    // Example: "/a/b" gives "/a", and "/a" gives "/", since its only slash is at index 0.
    return Ref<FolderItem>::Make(slash == 0 ? std::string("/") : m_path.substr(0, slash));
}

Ref<FolderItem> FolderItem::Child(const std::string& name) const
{
    // An embedded NUL would cut the path short once it is passed to the system as a C string.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos
        || name.find('\0') != std::string::npos)
        return nullptr;
    if (!IsFolder())
        return nullptr;
    // At the root this avoids "//name".
    return Ref<FolderItem>::Make(m_path == "/" ? "/" + name : m_path + "/" + name);
}

bool FolderItem::Exists() const
{
    struct stat info;
    return lstat(m_path.c_str(), &info) == 0;
}

std::string FolderItem::AbsenceReason() const
{
    struct stat info;
    if (lstat(m_path.c_str(), &info) == 0)
        return {};
    // ENOTDIR means a component on the way is a file, which also counts as missing.
    if (errno == ENOENT || errno == ENOTDIR)
        return "missing";
    return std::string("cannot be opened: ") + std::strerror(errno);
}

bool FolderItem::IsFolder() const
{
    struct stat info;
    return stat(m_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void FolderItem::CreateAsFolder() const
{
    mkdir(m_path.c_str(), 0755);
}

void FolderItem::CreateFolderPath() const
{
    // Something that is already a folder, or a link to one, ends the climb. Otherwise the
    // recursion stops at the root, whose Parent is Nil.
    if (IsFolder())
        return;
    struct stat info;
    if (lstat(m_path.c_str(), &info) == 0)
        throw IOException(m_path + " is " + NotAFolder(m_path, info) + ", not a folder");
    if (Ref<FolderItem> parent = Parent())
        parent->CreateFolderPath();
    if (mkdir(m_path.c_str(), 0755) != 0) {
        // errno is saved first because IsFolder calls stat, which may overwrite it. A folder that
        // another process made in the meantime is then accepted.
        int error = errno;
        if (!IsFolder())
            throw IOException("cannot make the folder " + m_path + ": " + std::strerror(error));
    }
}

Ref<FolderItem> FolderItem::MoveAside(const std::string& suffix) const
{
    for (int n = 1;; ++n) {
        // Example with ".old": "x.old", then "x.old.2", then "x.old.3".
        std::string candidate = m_path + suffix + (n == 1 ? "" : "." + std::to_string(n));
        int result = renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // Some file systems cannot refuse the replacement within the rename; the name is checked first.
            struct stat info;
            if (lstat(candidate.c_str(), &info) == 0)
                errno = EEXIST;
            else
                result = rename(m_path.c_str(), candidate.c_str());
        }
        if (result == 0)
            return Ref<FolderItem>::Make(candidate);
        if (errno != EEXIST)
            throw IOException("cannot rename " + m_path + ": " + std::strerror(errno));
    }
}

Ref<Sound> FolderItem::OpenAsSound() const
{
    // The file is looked at by the platform's player, which may do it off this thread.
    return Sound::Open(m_path);
}

} // namespace fw
