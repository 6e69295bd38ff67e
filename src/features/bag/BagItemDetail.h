#pragma once
// The right-hand detail of the bag: the chosen entry's card with its held count, its name on a dark strip,
// its description in a pale box (in a scroll view when taller than 200 pixels), and the buttons of the shown
// tab's mode, each raising its UI event with the entry. Without an entry only the background shows.
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "screens/tab/TabUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ScrollPanel;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class BagItemDetail : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 380, HEIGHT = 600;  // as tall as the list beside it
    static constexpr int32_t DESCRIPTION_WIDTH = 260, DESCRIPTION_MAX_HEIGHT = 200;

    static std::shared_ptr<BagItemDetail> create(GpuContentDisplayBase* host);
    explicit BagItemDetail(GpuContentDisplayBase* host) : host_(host) {}
    ~BagItemDetail() override;

    void initData(const RewardUiDataPtr& entry, const TabUiDataPtr& tab);
    // The count text shows the entry's held count.
    void refreshBagItem(const RewardUiDataPtr& entry);
    void dispose() override;
    // The buttons' handler: raises the event with the shown entry through the host panel.
    void onButton(const char* event);

    // State readers (tests).
    const RewardUiDataPtr& entry() const { return entry_; }
    const std::shared_ptr<UISimpleButton>& useButton() const { return use_; }
    const std::shared_ptr<UISimpleButton>& useTenButton() const { return useTen_; }
    const std::shared_ptr<UISimpleButton>& resolveButton() const { return resolve_; }
    const std::shared_ptr<UITextField>& countText() const { return count_; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }
    const std::shared_ptr<ScrollPanel>& descriptionView() const { return descView_; }

private:
    void clear();
    std::shared_ptr<UISimpleButton> button(const std::string& label, int32_t x, const char* event);

    GpuContentDisplayBase* host_;
    std::shared_ptr<GpuLayerDisplayBase> body_;
    RewardUiDataPtr entry_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UITextField> count_, name_, description_;
    std::shared_ptr<ScrollPanel> descView_;
    std::shared_ptr<UISimpleButton> use_, useTen_, resolve_;
};

}  // namespace vt
