#pragma once
// Whole-file access confined to the two roots: the read-only install folder and the writable storage folder.
// Paths are relative to a root; an absolute path, or one that climbs out with "..", is refused with a log line.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vt::runtime {

enum class Root { Install, Storage };

using Bytes = std::vector<uint8_t>;

class Folders {
public:
    // "assets/" beside the executable unless set.
    static std::string installDir();
    // $XDG_DATA_HOME/vantor, else ~/.local/share/vantor, unless set.
    static std::string storageDir();
    static void setInstallDir(const std::string& dir);
    static void setStorageDir(const std::string& dir);
    static std::string dir(Root r) { return r == Root::Install ? installDir() : storageDir(); }
};

struct DirEntry {
    std::string name;
    bool isDirectory = false;
};

class Files {
public:
    // True when the relative path stays inside its root (no absolute path, no "..", no NUL).
    static bool isSafeRelative(const std::string& rel);
    // Full native path of a relative path under a root; empty (and a log line) when the path is refused.
    static std::string resolve(Root root, const std::string& rel);

    static bool exists(Root root, const std::string& rel);
    static bool isDirectory(Root root, const std::string& rel);
    static std::optional<Bytes> read(Root root, const std::string& rel);
    static std::optional<std::string> readText(Root root, const std::string& rel);
    // Atomic and durable: written to a temporary file beside the target, flushed to the disk, renamed over the
    // target, and the folder flushed too, so a power loss leaves the old file or the new one, never a part.
    // Storage root only.
    static bool write(const std::string& rel, const uint8_t* data, size_t size);
    // The same for a native path in any folder (a server's own data folder), without the root's confinement.
    static bool writeDurably(const std::string& nativePath, const uint8_t* data, size_t size);
    // Many files at once: each file is flushed before its rename as above, but its folder only goes into
    // `folders`; `syncFolders` flushes each of them once when the batch is written.
    static bool write(const std::string& rel, const Bytes& data, std::set<std::string>& folders);
    static bool syncFolders(const std::set<std::string>& folders);
    static bool write(const std::string& rel, const Bytes& data) { return write(rel, data.data(), data.size()); }
    static bool writeText(const std::string& rel, const std::string& text) {
        return write(rel, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    // Direct entries of a folder, sorted by name; empty when it does not exist.
    static std::vector<DirEntry> list(Root root, const std::string& rel);
    // Copies a file into the storage root (atomically).
    static bool copy(Root from, const std::string& fromRel, const std::string& toRel);
    // Deletes a file or folder (recursively) of the storage root.
    static bool remove(const std::string& rel);
    // Renames inside the storage root.
    static bool rename(const std::string& fromRel, const std::string& toRel);

    // What flushes a file or folder descriptor to the disk (fsync); tests replace it to watch the order.
    using SyncFn = int (*)(int fd);
    static void setSyncForTests(SyncFn fn);

private:
    static bool writeFile(const std::string& nativePath, const uint8_t* data, size_t size, std::set<std::string>* folders);
};

}  // namespace vt::runtime
