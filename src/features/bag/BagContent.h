#pragma once
// The bag screen's content: background, title, the tab block on the left, the list in the middle and the
// detail on the right, all from the common atlas. Tabs and entries given before the atlas is ready are kept
// and shown once the blocks exist (built from the common atlas of start-up when it is there). Shown, it sets
// the top bar to energy and cash with the bag's help page; the top bar's back button returns home.
//
// The lottery boxes' draw-result overlay is made once (through the factory the lottery screens install) and
// reused; the bag takes no touch while its movie plays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "screens/tab/TabUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class BagItemDetail;
class BagList;
class ILotteryBagResults;
class TabContent;

class BagContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t HELP_TYPE = 7;

    using LotteryResultsFactory = std::function<std::shared_ptr<ILotteryBagResults>(GpuContentDisplayBase*)>;
    static LotteryResultsFactory& lotteryResultsFactory();

    BagContent();
    ~BagContent() override;

    void setSize(double w, double h) override;
    void show() override;
    void hide() override {}
    void setShopTab(const std::vector<TabUiDataPtr>& tabs);
    void showBagList(const std::vector<RewardUiDataPtr>& entries);
    void refreshBagItem(const RewardUiDataPtr& entry);
    void removeBagItem(const std::string& dataId);
    // False when no overlay factory is installed.
    bool showLotteryResultes(const std::vector<RewardUiDataPtr>& views);
    void dispose() override;

    const std::shared_ptr<TabContent>& tabs() const { return tab_; }
    const std::shared_ptr<BagList>& list() const { return list_; }
    const std::shared_ptr<BagItemDetail>& detail() const { return detail_; }
    bool built() const { return list_ != nullptr; }

private:
    void build();
    void ensureBuilt();
    void dropBlocks();
    TabUiDataPtr selectedTab() const;
    void onClickItem(const RewardUiDataPtr& entry);
    void onBack();
    void onLotteryAniFinished();
    void onLotteryHideFinished();

    double w_ = 1280, h_ = 720;
    std::vector<TabUiDataPtr> tabData_;
    std::vector<RewardUiDataPtr> entries_;
    bool listed_ = false;
    std::shared_ptr<TabContent> tab_;
    std::shared_ptr<BagList> list_;
    std::shared_ptr<BagItemDetail> detail_;
    std::shared_ptr<ILotteryBagResults> lottery_;
    gpu::SpritePtr lotteryRoot_;  // the layer root of the showing on the animation layer
};

}  // namespace vt
