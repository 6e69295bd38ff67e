#pragma once
// The storage folder as the update check keeps it. Paths come from the content server, which is outside the
// client: a downloaded path must be a plain relative path below the storage root (no absolute path, "..",
// backslash or control character) and must not pass through a symbolic link; refused paths are logged and
// never written. Clearing deletes only what lies inside the root, never follows a link and keeps the
// settings file.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace vt {

class StorageFolder {
public:
    static constexpr const char* KEEP_NAME = "game_properties";

    // Whether the text is acceptable as a relative path below the storage root (checks the text only).
    static bool isSafeRelativePath(const std::string& rel);
    // Whether the text is safe and no existing entry on the way below the root is a symbolic link.
    static bool isWritablePath(const std::string& rel);
    // Writes a downloaded file atomically; false (and a log line) for a refused path or a failed write.
    static bool writeDownloaded(const std::string& rel, const std::vector<uint8_t>& data);
    // One file of a batch: its folder is added to `folders`, to be flushed once the batch is written
    // (runtime::Files::syncFolders).
    static bool writeDownloaded(const std::string& rel, const std::vector<uint8_t>& data, std::set<std::string>& folders);
    // Deletes every top-level entry of the storage folder except the settings file; the deleted names, in
    // order. An empty, relative, missing, linked or system root ("/", the home folder) is refused: nothing
    // is deleted and the result is empty.
    static std::vector<std::string> clear();
};

}  // namespace vt
