#include "framework/io/SoundFile.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ResourceLimits.h"
#include "framework/io/FolderItem.h"
#include "framework/io/TextInputStream.h"
#include "framework/media/Mp3.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace fw {

namespace {

// What stands in a sound's place when it is not a plain file.
std::string NotAFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder, not a sound file";
    if (S_ISFIFO(mode))
        return "a named pipe, not a sound file";
    if (S_ISSOCK(mode))
        return "a socket, not a sound file";
    return "a device, not a sound file";
}

} // namespace

SoundFile ReadSoundFile(const std::string& path)
{
    SoundFile file;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        file.problem = std::string("cannot be opened: ") + std::strerror(errno);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.problem = NotAFile(info.st_mode);
        return file;
    }
    if (std::string oversize = SizeOverLimit(info.st_size); !oversize.empty()) {
        file.problem = oversize + ", refused";
        return file;
    }
    try {
        file.bytes
            = TextInputStream::Open(Ref<FolderItem>::Make(path))->ReadAll(static_cast<size_t>(kMaxResourceBytes));
    } catch (const IOException& e) {
        // A read that failed, or a file replaced under our feet since the look above (whose words then name the
        // file again).
        file.problem = e.what();
        return file;
    }
    // The frame headers tell a sound from anything else, without a decoder, and give its length.
    std::optional<int64_t> length = Mp3DurationMicros(file.bytes);
    if (!length) {
        file.bytes.clear();
        file.problem = "not a sound that can be played: no MPEG audio in it";
        return file;
    }
    file.lengthMicros = *length;
    return file;
}

} // namespace fw
