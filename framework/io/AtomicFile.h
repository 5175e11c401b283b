#pragma once

#include <string>

namespace fw {

// Replaces the file at `path` with `contents`: a temporary file in the same folder is written, flushed to
// the disk and renamed over the target, so readers (and a later run after a crash) see either the old file
// or the whole new one. The temporary is unnamed while it is written where the file system allows it; any
// temporary a killed save left behind is removed by the next one. A symbolic link at `path` is followed: the
// file it points to is replaced. A new file gets the permissions the user's umask gives, a replaced one keeps
// its own, and either way its owner may read and write it. Raises IOException on failure; the old file and
// the folder are then left as they were.
void WriteFileAtomically(const std::string& path, const std::string& contents);

} // namespace fw
