#pragma once
// The one view record of every reward, cost, price, material and item a screen shows; built by the data model
// and the game utilities, drawn by the cards. A list entry too, so reward lists fill list rows directly.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/amf/Value.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class RewardUiData : public ListItemData {
public:
    static constexpr const char* USE_ONLY_ONE = "USE_ONLY_ONE";

    std::string id;
    int32_t type = 0;  // an ITEM_TYPE_ code
    std::string name;
    std::string description;
    std::string tipsDes;  // empty: the card has no touch area
    std::string rewardDataID;
    int32_t quality = 1;  // 0 white .. 5 red
    double curAmount = 1;
    double designAmount = 1;
    std::string smallResID;
    std::string commonResID;
    bool isSpecial = false;
    int32_t index = 0;
    // "0" level, "1" star, "2" quality, "3" strengthen count, "4" hero type, "5" grade, USE_ONLY_ONE.
    std::map<std::string, amf::Value> params;
};

using RewardUiDataPtr = std::shared_ptr<RewardUiData>;

}  // namespace vt
