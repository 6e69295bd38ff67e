#pragma once
// The bag screen ("PanelBag"): the tab block, the list of held items and the chosen item's detail, drawn by its
// content (BagContent). The bag module fills it through IPanelBag and answers its four UI events.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "features/bag/IPanelBag.h"

namespace vt {

class BagContent;

class PanelBag : public GpuDisplayBase, public IPanelBag {
public:
    // The detail's button modes (a tab record's btnNum).
    static constexpr int32_t TYPE_ITEM_NONE = 0;
    static constexpr int32_t TYPE_ITEM_ONLY_USE = 1;
    static constexpr int32_t TYPE_ITEM_ALL_USE = 2;
    static constexpr int32_t TYPE_ITEM_HERO_FRAGMENT_RECOVERY = 3;

    static constexpr const char* EVENT_TAB_CLICK = "event_panel_bag_tab_click";
    static constexpr const char* EVENT_USE_QUICK_CLICK = "event_panel_bag_use_quick_click";
    static constexpr const char* EVENT_USE_CLICK = "event_panel_bag_use_click";
    static constexpr const char* EVENT_HERO_FRAGMENT_RECOVERY_CLICK = "event_panel_bag_hero_fragment_recovery_click";

    PanelBag();
    std::vector<std::string> eventList() const override {
        return {EVENT_TAB_CLICK, EVENT_USE_QUICK_CLICK, EVENT_USE_CLICK, EVENT_HERO_FRAGMENT_RECOVERY_CLICK};
    }
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;

    void setShopTab(const std::vector<TabUiDataPtr>& tabs) override;
    void showBagList(const std::vector<RewardUiDataPtr>& entries) override;
    void refreshBagItem(const RewardUiDataPtr& entry) override;
    void removeBagItem(const std::string& dataId) override;
    bool showLotteryResultes(const std::vector<RewardUiDataPtr>& views) override;

    const std::shared_ptr<BagContent>& bagContent() const { return content_; }

private:
    std::shared_ptr<BagContent> content_;
};

}  // namespace vt
