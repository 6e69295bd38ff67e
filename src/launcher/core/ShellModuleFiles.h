#pragma once
// The two copies of the logic module: the one installed with the launcher (install folder, trusted as the
// launcher itself is) and the one the updater joined from downloaded pieces (storage folder). Downloaded code
// becomes the stored copy only once its signature checks out against the launcher's key, and the stored copy
// is checked again every time it is chosen, so nothing the storage folder holds runs unchecked. A stored copy
// replaces the old one atomically (written beside it, flushed, renamed over it): a failed or interrupted store
// leaves the last good module in place.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "launcher/core/ModuleSignature.h"
#include "platform/runtime/Files.h"

namespace vt {

struct ChosenModule {
    runtime::Root root = runtime::Root::Install;
    std::vector<uint8_t> file;  // the whole file as read (module bytes and, when signed, the trailer)
    size_t moduleSize = 0;      // how many of its first bytes are the module
    std::optional<std::string> version;
};

// A line choose() would log; a caller off the main thread takes them and logs them on it.
struct ModuleNote {
    bool error = false;
    std::string text;
};

class ShellModuleFiles {
public:
    // The logic module's file name in both folders.
    static constexpr const char* MODULE_FILE = "Vantor.so";

    // The key modules are checked against: the build's, unless a test or a deployment gives another.
    static const Ed25519PublicKey& publicKey();
    static void setPublicKey(const Ed25519PublicKey& key);
    static void resetPublicKey();

    // Checks a joined download and, when it is valid, signed as `expectedVersion` (the version the server's
    // list asked for) and not older than a valid stored module, makes it the stored module: a genuine but older
    // signed module must not roll the stored one back. On anything else the stored module stays as it was and
    // `why` tells what was wrong.
    static bool storeVerified(const std::vector<uint8_t>& file, const std::string& expectedVersion,
                              std::string* why = nullptr);

    // The copy to load: with preferStored, the stored copy when it exists, checks out, and is not older than the
    // installed one; otherwise the installed copy. A stored copy that fails its check is logged and passed over.
    // None when no copy can be read (`why` tells). With `notes`, what would be logged goes there instead.
    static std::optional<ChosenModule> choose(bool preferStored, std::string* why = nullptr,
                                              std::vector<ModuleNote>* notes = nullptr);
};

}  // namespace vt
