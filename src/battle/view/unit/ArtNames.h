#pragma once
// Names from art data that become parts of file paths (resource ids, action and effect names, layer motion
// files, base folders). The caches are read from the storage folder, so a name must never lead out of its
// folder: a plain name has no "/", no "\", is not "." or "..", has no NUL and is at most 128 bytes; a base
// folder is plain names joined by "/" and ending in "/".
#include <string>

namespace vt {

class ArtNames {
public:
    static bool isPlainName(const std::string& name);
    static bool isBaseFolder(const std::string& path);
};

}  // namespace vt
