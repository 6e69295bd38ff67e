#pragma once
// Social sharing, in the least form the frame needs: whether the platform offers the share target 2, and a
// share request handed to the platform's sharer. The platform bridge installs the targets and the sharer;
// without a sharer a request is only logged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/amf/Value.h"

namespace vt {

class ShareManager {
public:
    using Sharer = std::function<void(int32_t target, const std::string& type, const amf::Value& param)>;

    // True when the platform's share targets include target 2.
    static bool isSuportFacebook();
    static void shareData(int32_t target, const std::string& type, const amf::Value& param);

    static void setShareTargets(std::vector<int32_t> targets);
    static void installSharer(Sharer sharer);
    static void resetForTests();
};

}  // namespace vt
