// Line lists and version files: the bytes as a list, its version for a platform key, and dotted versions
// compared both ways (the first line against the others).
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "core/base/Utility.h"

using namespace vt;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = Utility::splitResList(text);
    const std::optional<std::string> platform = lines.empty() ? std::nullopt : std::optional<std::string>(lines[0]);
    auto latest = Utility::resolveLatestVersion(lines, platform);
    (void)Utility::resolveLatestVersion(lines);
    for (size_t i = 1; i < lines.size() && i < 16; ++i) {
        (void)Utility::isLocalVersionOld(lines[0], lines[i]);
        (void)Utility::isLocalVersionOld(lines[i], lines[0]);
        (void)Utility::isLocalVersionOld(lines[i], latest, lines[0].empty() ? "." : lines[0].substr(0, 1));
    }
    (void)Utility::isLocalVersionOld(std::nullopt, latest);
    return 0;
}
