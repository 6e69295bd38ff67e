#pragma once
// The applications view: one row per application with its accept and refuse buttons (both disabled for an
// applicant of level 0), the refuse-all button and the count over the maximum. Rows raise their events through
// the content's panel; the module decides what is sent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/FriendUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class FriendContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class FriendApplyItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 1000, HEIGHT = 110;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    const std::vector<std::string>& texts() const { return texts_; }
    const std::shared_ptr<UISimpleButton>& passButton() const { return pass_; }
    const std::shared_ptr<UISimpleButton>& refuseButton() const { return refuse_; }

private:
    void raise(const char* type);
    FriendUiDataPtr record_;
    std::vector<std::string> texts_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UISimpleButton> pass_, refuse_;
};

class FriendApplyListContent : public GpuLayerDisplayBase {
public:
    // The list's frame (5 above the list) starts under the top bar's button row, which ends at 113.
    static constexpr int32_t LIST_X = 140, LIST_Y = 120, LIST_H = 430, BAR_Y = 570;
    // Built at once: its parts join it, which needs it owned first.
    static std::shared_ptr<FriendApplyListContent> create(FriendContent* host);
    explicit FriendApplyListContent(FriendContent* host);
    ~FriendApplyListContent() override;
    void setSize(double w, double h);
    // Null: nothing shown (the old list only taken away).
    void initFriendApplyData(const std::vector<FriendUiDataPtr>* rows);
    void setApplyListMaxNum(int32_t max);
    void dispose() override;

    const std::shared_ptr<ListPanel>& list() const { return list_; }
    std::string countText() const;
    // The list's frame and the bar's label (tests: both follow the screen's height).
    const std::shared_ptr<GpuLayerDisplayBase>& frame() const { return frame_; }
    const std::shared_ptr<UITextField>& label() const { return label_; }

private:
    void build();
    void drawFrame();
    void writeCount();

    FriendContent* host_;
    double h_ = 720;
    std::optional<std::vector<FriendUiDataPtr>> rows_;
    int32_t max_ = 0;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<UISimpleButton> refuseAll_;
    std::shared_ptr<UITextField> count_;
    std::shared_ptr<UITextField> label_;
    std::shared_ptr<GpuLayerDisplayBase> frame_ = std::make_shared<GpuLayerDisplayBase>();  // first: under all
};

}  // namespace vt
