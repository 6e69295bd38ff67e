#pragma once
// The friends tab of the task screen: the line of gifts left today and one row per energy gift received (960 x
// 126 each, all on one scrolled page). A row shows the giver's head, name, level and energy, and either its
// collect button (enabled while gifts may still be collected) or the collected mark.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/BonusUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class GpuContentDisplayBase;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class BonusFriendItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 960, HEIGHT = 126;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    // Takes the record and redraws the collect area.
    void refreshReceive(const BonusFriendUiDataPtr& record);
    const BonusFriendUiDataPtr& record() const { return record_; }
    const std::vector<std::string>& texts() const { return texts_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }

private:
    void draw();
    void drawReceive();

    BonusFriendUiDataPtr record_;
    std::vector<std::string> texts_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<GpuLayerDisplayBase> receiveArea_;
};

class BonusFriendContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t FRAME_Y = 140;
    explicit BonusFriendContent(GpuContentDisplayBase* host);
    ~BonusFriendContent() override;
    void build(double screenH);
    void lastReceiveTime(int32_t left);
    void showFriendsBonus(const std::vector<BonusFriendUiDataPtr>& rows);
    void refreshReceive(const BonusFriendUiDataPtr& row);
    void dispose() override;

    std::string countText() const;
    const std::shared_ptr<UITextField>& countField() const { return count_; }
    std::vector<BonusFriendItem*> rows() const;

private:
    GpuContentDisplayBase* host_;
    double screenH_ = 720;
    int32_t left_ = 0;
    std::shared_ptr<UITextField> count_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

}  // namespace vt
