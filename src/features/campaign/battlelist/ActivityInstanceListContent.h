#pragma once
// One activity group's stages in place of the group tiles: the group's name, today's attempts, the cooldown
// until the next fight, the double-reward box and a paged row of stage tiles. A tap on an open stage raises
// the stage event with the tick's state; locked stages show their level and take no taps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "screens/activity/ActivityUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ActivityBattleListContent;
class ListPanel;
class ScrollPanel;
class UICountdownMin;
class UIDummy;

class ActivityInstanceItem : public ListItem {
public:
    static constexpr int32_t PITCH = 221, HEIGHT = 310;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    void drawPicture();
    const ActivityInstanceUiDataPtr& record() const { return record_; }
    const std::shared_ptr<UITextField>& label() const { return label_; }

private:
    ActivityInstanceUiDataPtr record_;
    std::shared_ptr<UITextField> label_;
};

class ActivityInstanceListContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t PER_PAGE = 4;
    static constexpr double DESIGN_W = 1280;
    // The cooldown text counts this wide beside the attempts text until its count is drawn, with this gap.
    static constexpr double CD_W = 115, GAP = 46;
    static constexpr double CD_ALONE_X = 511;

    static std::shared_ptr<ActivityInstanceListContent> create(ActivityBattleListContent* host);
    explicit ActivityInstanceListContent(ActivityBattleListContent* host);
    ~ActivityInstanceListContent() override;

    void showInstanceList(const std::vector<ActivityInstanceUiDataPtr>& records, const std::string& groupName);
    void lastTimes(const std::string& t);
    void cdTime(int32_t seconds);
    void setDoubleInfo(const std::string& doubleItem, int32_t needed, int32_t owned, bool isTimeOut = false);
    // A tap on the double-reward box.
    void onClickBox();
    void dispose() override;
    void repaint();

    // --- state (tests)
    const std::shared_ptr<UITextField>& nameText() const { return name_; }
    const std::shared_ptr<UITextField>& timesText() const { return times_; }
    const std::shared_ptr<UITextField>& cdText() const { return cd_; }
    const gpu::ImagePtr& box() const { return box_; }
    const gpu::ImagePtr& tick() const { return tick_; }
    const std::shared_ptr<UIDummy>& boxArea() const { return boxArea_; }
    bool ticked() const { return tick_ && tick_->visible(); }
    bool countingDown() const;
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    void onTap(ListItem* item);

private:
    void build();
    void placeTimes(double cdWidth);
    void onCountdownEnd();

    ActivityBattleListContent* host_;
    std::vector<ActivityInstanceUiDataPtr> records_;
    std::shared_ptr<UITextField> name_, times_, cd_;
    std::unique_ptr<UICountdownMin> countdown_;
    bool counting_ = false;
    gpu::ImagePtr plate_, box_, tick_;
    std::shared_ptr<UIDummy> boxArea_;
    int32_t owned_ = 0;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

}  // namespace vt
