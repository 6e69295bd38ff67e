#pragma once
// The win view of the result screen. It plays the win clip with the heroes, stars and buttons in it; when the
// clip ends it counts the gained money and experience up, fills the player's experience bar (wrapping once at a
// level-up, where the experience counter starts again on the new level) and reveals the gained items.
#include <memory>
#include <vector>

#include "battle/view/result/FightResultUiData.h"
#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class FightResultContent;
class FightResultMultiLayerMc;
class ListPanel;
class ScrollPanel;
class MultiLayerMc;
class RewardItem;
class ShareProgress;
class UIFadeInAnimation;
class UINumberAnimation;
class UIProgressAnimation;

class ResultContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t ITEMS_DELAY_FRAMES = 45;
    // The item grid's place on a 720 high screen: its cells (12 below it, 98 high) inside the win clip's item
    // frame (its art puts the frame at y 500, 110 high), below the hero cards, which end at 480.
    static constexpr double ITEMS_Y = 494;
    static constexpr double ITEMS_WIDTH = 650;
    static constexpr int32_t COLUMNS = 6;
    static constexpr int32_t REVEAL_STEP_FRAMES = 4;
    static constexpr int32_t REVEAL_SHOW_FRAMES = 44;

    explicit ResultContent(FightResultContent* content);

    void setSize(double w, double h);
    void initData(const FightResultUiDataPtr& data) { data_ = data; }
    void setIsShowStar(bool v);
    void setIsShowBtn(bool v);
    void setIsShowChallengeAgain(bool v);
    void setIsShowNext(bool v);
    void showWinAni();
    void guideNextInstance();
    void show() override;
    void hide() override;
    void clearPanel();

    // The cells of the item grid for a list: whole rows of 6, one empty row for none, no cell for an empty list.
    static size_t cellCount(const std::optional<std::vector<std::shared_ptr<RewardUiData>>>& list);

    const FightResultUiDataPtr& data() const { return data_; }
    const std::shared_ptr<FightResultMultiLayerMc>& clip() const { return clip_; }
    const std::shared_ptr<UITextField>& addMoneyText() const { return addMoney_; }
    const std::shared_ptr<UITextField>& curMoneyText() const { return curMoney_; }
    const std::shared_ptr<UITextField>& curExpText() const { return curExp_; }
    const std::shared_ptr<UITextField>& addExpText() const { return addExp_; }
    const std::shared_ptr<ShareProgress>& expBar() const { return bar_; }
    const std::shared_ptr<GpuLayerDisplayBase>& itemsLayer() const { return items_; }
    // The first row's cells (the later rows are the grid's further pages).
    const std::vector<std::shared_ptr<RewardItem>>& cells() const { return cells_; }
    const std::shared_ptr<ListPanel>& itemList() const { return list_; }
    bool leveledUp() const { return leveledUp_; }

    void dispose() override;

private:
    void onClipFinished(MultiLayerMc*, const amf::Value&);
    void showItems();
    void buildItems();
    void reveal(const amf::Value& cell);
    void showCell(const amf::Value& cell);
    void onExpWrap(const amf::Value&);
    void stopCounters();

    FightResultContent* content_;
    double w_ = 1280, h_ = 720;
    bool showStar_ = true, showBtn_ = true, showAgain_ = true, showNext_ = true;
    FightResultUiDataPtr data_;
    std::shared_ptr<FightResultMultiLayerMc> clip_;
    std::shared_ptr<GpuLayerDisplayBase> money_, exp_, items_;
    std::shared_ptr<UITextField> addMoney_, curMoney_, curExp_, addExp_;
    std::shared_ptr<ShareProgress> bar_;
    std::vector<std::shared_ptr<UINumberAnimation>> counters_;
    std::shared_ptr<UIProgressAnimation> fill_;
    std::shared_ptr<UIFadeInAnimation> itemsFade_;
    std::vector<std::shared_ptr<RewardItem>> cells_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::vector<TimerHandle> reveals_;
    TimerHandle itemsDelay_;
    bool leveledUp_ = false;
};

}  // namespace vt
