#pragma once

#include <string>

// The version of the running application, read from the bundle's "Info.plist" once at start.
// The property list is scanned as plain text for "<key>" and "<string>" tags; a binary property list
// simply yields no key.
class ZRBundleVersion {
public:
    // Reads "Info.plist" beside the bundle's Resources. Raises when the file exists but cannot be read.
    ZRBundleVersion();
    // Scans the given property-list text, as the constructor above does with the file's contents.
    static ZRBundleVersion FromText(const std::string& plistText);

    std::string ShortVersion;
    std::string FullVersion;
    std::string NonRelease;

private:
    struct Empty { };
    explicit ZRBundleVersion(Empty) { }
    void Scan(const std::string& text);
    void Finish();
};
