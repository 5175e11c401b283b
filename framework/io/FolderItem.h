#pragma once

#include "framework/core/Ref.h"

#include <string>

namespace fw {

class Sound;

// A file or folder of the file system, named by its absolute path. The item need not exist: a child of a
// folder names an entry that may be created later.
class FolderItem {
public:
    // A relative path is taken from the working directory at this moment. Repeated and trailing slashes
    // are dropped; "." and ".." are kept as written.
    explicit FolderItem(const std::string& nativePath);

    const std::string& NativePath() const { return m_path; }
    // The last component of the path; "/" for the root.
    std::string Name() const;

    // The folder holding this item; Nil for the root.
    Ref<FolderItem> Parent() const;
    // The entry `name` of this folder, whether or not it exists. Nil when this item is not an existing
    // folder, or when `name` is not one path component (empty, ".", "..", or holding a slash).
    Ref<FolderItem> Child(const std::string& name) const;

    // Whether the entry is there (a dangling symbolic link counts).
    bool Exists() const;
    // Why Exists is false, for a message: "missing" when there is no such entry, else the system's refusal to
    // look ("cannot be opened: Permission denied" in a folder you may not read); empty when it exists.
    std::string AbsenceReason() const;
    bool IsFolder() const;

    // Makes this item a folder; its parent must exist. A failure is quiet: the item then still does not
    // exist, which is how callers find out.
    void CreateAsFolder() const;

    // Makes this item a folder, first making each missing folder above it; a folder already there is kept.
    // Raises IOException naming the first level that cannot be made and why: something that is not a folder
    // in its place (a file, a symbolic link to nothing, ...), which is left as it is, or the system's refusal.
    void CreateFolderPath() const;

    // Renames the item, within its folder, to its name followed by `suffix`, or by `suffix` and ".2", ".3", ...
    // when that name is taken: nothing already there is replaced. Returns the renamed item; raises
    // IOException when the item cannot be renamed.
    Ref<FolderItem> MoveAside(const std::string& suffix) const;

    // The decoded sound of this file; Nil when the file is missing or cannot be decoded.
    Ref<Sound> OpenAsSound() const;

private:
    std::string m_path;
};

} // namespace fw
