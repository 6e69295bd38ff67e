#pragma once
// The announcement screen's tab column: one left-side tab per record, 107 apart in a 255 x 537 scroll view
// (about five fit; the arrows above and below show only past five). A touch on an enabled row makes its record
// the chosen one, redraws every shown row from its record and hands the record on; a disabled row ignores it.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/tables/NoticeContainer.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ListPanel;
class ScrollPanel;
class UILeftTab;

class NoticeTabItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 250, HEIGHT = 110, STEP = 107;
    void initData(const ListItemDataPtr& data) override;
    // Draws the frame and the label from the record's selected and enabled state.
    void setSelect(bool v);
    void refresh();
    const NoticeUiDataPtr& record() const { return record_; }
    const std::shared_ptr<UILeftTab>& tab() const { return tab_; }
    void dispose() override;

private:
    NoticeUiDataPtr record_;
    std::shared_ptr<UILeftTab> tab_;
};

class NoticeTabContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t VIEW_W = 255, VIEW_H = 537, ARROWS_FROM = 6;

    explicit NoticeTabContent(GpuContentDisplayBase* host) : host_(host) {}
    ~NoticeTabContent() override;

    void setNoticeTab(const std::vector<NoticeUiDataPtr>& tabs);
    void onTap(ListItem* row);
    void dispose() override;

    Fn<void(const NoticeUiDataPtr&)> cbClickTab;

    const std::vector<NoticeUiDataPtr>& tabs() const { return tabs_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    bool arrowsShown() const;

private:
    void build();

    GpuContentDisplayBase* host_;
    bool built_ = false;
    std::vector<NoticeUiDataPtr> tabs_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    gpu::DisplayObjectPtr arrowTop_, arrowBottom_;
};

}  // namespace vt
