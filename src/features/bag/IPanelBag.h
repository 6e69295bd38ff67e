#pragma once
// What the bag module asks of the bag screen ("PanelBag"); the screen implements it, tests record it.
#include <string>
#include <vector>

#include "screens/tab/TabUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class IPanelBag {
public:
    virtual ~IPanelBag() = default;
    virtual void setShopTab(const std::vector<TabUiDataPtr>& tabs) = 0;
    virtual void showBagList(const std::vector<RewardUiDataPtr>& entries) = 0;
    // Every cell of that design id and the detail's count show the entry again.
    virtual void refreshBagItem(const RewardUiDataPtr& entry) = 0;
    virtual void removeBagItem(const std::string& dataId) = 0;
    // The draw-result overlay with the views; false when this build has no such overlay (the lottery screens
    // install it), so the caller shows the views another way.
    virtual bool showLotteryResultes(const std::vector<RewardUiDataPtr>& views) = 0;
};

}  // namespace vt
