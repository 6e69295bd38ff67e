#pragma once
// One tab of the tab block. The block shares the host's records: it writes isSelected and isEnabled into them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class TabUiData : public ListItemData {
public:
    std::string id;
    std::string name;
    bool isEnabled = true;
    bool isSelected = false;
    int32_t type = 0;  // the host's own number, carried untouched
};

using TabUiDataPtr = std::shared_ptr<TabUiData>;

// Raised through the host panel under the block's msgId when an enabled tab is tapped.
class TabEvent : public DisplayEvent {
public:
    TabEvent(const std::string& type, TabUiDataPtr data) : DisplayEvent(type), tabData(std::move(data)) {}
    TabUiDataPtr tabData;
};

}  // namespace vt
