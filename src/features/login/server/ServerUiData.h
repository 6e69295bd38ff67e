#pragma once
// The view record of one zone on the zone selection screen, made anew from its zone record each time the list
// is built.
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/scroll/ListItemData.h"

namespace vt {

class ServerUiData : public ListItemData {
public:
    static constexpr int32_t TYPE_NEW = 1;
    static constexpr int32_t TYPE_RECOMMEND = 2;
    static constexpr int32_t STATUS_MAINTAIN = 1;

    std::string id;
    std::string name;
    int32_t index = 0;
    int32_t serverType = 0;
    int32_t serverStatus = 0;

    bool inMaintenance() const { return serverStatus == STATUS_MAINTAIN; }
};

using ServerUiDataPtr = std::shared_ptr<ServerUiData>;

}  // namespace vt
