#pragma once
// The chapter's star line above the stage list: a bar that fills with the chapter's stars, a segment per star
// reward ending at its threshold (the largest threshold at 360 pixels) with the reward's marker card and its
// state; a tap opens the star-reward list (InstanceStarBonus), one card a threshold with its receive button.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/campaign/storyline/StorylineUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class BattleListContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UIDummy;
class UIGrid3Manager;
class UISimpleButton;
class UITextField;

class InstanceStarLine : public GpuLayerDisplayBase {
public:
    static constexpr int32_t START_X = 40;
    static constexpr int32_t FULL_WIDTH = 360;
    static constexpr const char* GLOW = "panel_battlelist_starbonus";

    static std::shared_ptr<InstanceStarLine> create(BattleListContent* host);
    explicit InstanceStarLine(BattleListContent* host) : host_(host) {}

    void starBonus(const std::vector<InstanceStarBonusUiDataPtr>& bonus);
    void curStar(int32_t total);
    void clear() { total_ = -1; }
    void mouseDummyIsVisible(bool v);
    std::function<void()> cbClickStarBonus;

    // One segment of the bar: where it starts, its width and where its marker sits.
    struct Segment {
        int32_t x = 0, width = 0, marker = 0;
    };
    static std::vector<Segment> layout(const std::vector<int32_t>& thresholds);
    // The fill width of each segment for a star total.
    static std::vector<int32_t> fills(const std::vector<int32_t>& thresholds, const std::vector<Segment>& segments,
                                      int32_t total);

    // --- state (tests)
    const std::vector<Segment>& segments() const { return segments_; }
    // The fill widths shown (0 for a hidden fill).
    std::vector<int32_t> shownFills() const;
    bool tapAreaOn() const;
    // The glowing markers of claimable rewards.
    const std::vector<MultiLayerMcPtr>& glows() const { return glows_; }

private:
    void build();

    BattleListContent* host_;
    std::vector<InstanceStarBonusUiDataPtr> bonus_;
    std::vector<int32_t> thresholds_;
    std::vector<Segment> segments_;
    int32_t total_ = -1;
    std::shared_ptr<GpuLayerDisplayBase> drawing_;
    std::vector<std::shared_ptr<UIGrid3Manager>> fill_;
    std::vector<std::shared_ptr<UITextField>> numbers_;
    std::vector<MultiLayerMcPtr> glows_;
    std::shared_ptr<UIDummy> tap_;
};

class InstanceStarBonusItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 330, HEIGHT = 400;
    void initData(const ListItemDataPtr& data) override;
    const InstanceStarBonusUiDataPtr& bonus() const { return bonus_; }
    const std::shared_ptr<UISimpleButton>& receiveButton() const { return receive_; }
    bool receivedShown() const { return received_; }

private:
    InstanceStarBonusUiDataPtr bonus_;
    std::shared_ptr<UISimpleButton> receive_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    bool received_ = false;
};

class InstanceStarBonus : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<InstanceStarBonus> create(BattleListContent* host);
    explicit InstanceStarBonus(BattleListContent* host) : host_(host) {}
    void setSize(double w, double h) { w_ = w, h_ = h; }
    void starBonus(const std::vector<InstanceStarBonusUiDataPtr>& bonus);
    void refreshStarBonus(const InstanceStarBonusUiDataPtr& bonus);
    InstanceStarBonusItem* card(size_t i) const;
    void dispose() override;

private:
    BattleListContent* host_;
    double w_ = 1280, h_ = 720;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

}  // namespace vt
