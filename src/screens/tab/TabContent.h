#pragma once
// The tab block: a vertical list of left-hand tabs beside a host screen, scrolling past five tabs (with arrows
// above and below, each moving it a row when tapped). A tap on an enabled tab selects it and raises a TabEvent
// under msgId through the host panel. Built on the host's content: every picture comes from the host's atlases.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "screens/tab/TabUiData.h"

namespace vt {

class GpuEventDispatcher;
class ListItem;
class ListPanel;
class ScrollPanel;

class TabContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t ARROW_LIMIT = 5;
    static constexpr int32_t ROW_H = 107, VIEW_W = 255, VIEW_H = 537;

    explicit TabContent(GpuContentDisplayBase* host);
    ~TabContent() override;

    void setShopTab(const std::vector<TabUiDataPtr>& tabs);
    // The first selected record in list order, or null.
    TabUiDataPtr tabData() const;
    // The entry with the record's id takes its enabled flag; an unknown id changes nothing.
    void refreshTab(const TabUiDataPtr& record);
    void dispose() override;
    // The list's row-click handler.
    void onTap(ListItem* row);

    std::string msgId;

    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }  // the column's window
    bool arrowsShown() const;
    const gpu::SpritePtr& arrowHolder() const { return arrowHolder_; }

private:
    void dropList();
    void tapScrolls(const gpu::DisplayObjectPtr& arrow, double dy);

    GpuContentDisplayBase* host_;
    gpu::SpritePtr listHolder_, arrowHolder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::vector<TabUiDataPtr> tabs_;
    std::vector<std::shared_ptr<GpuEventDispatcher>> arrowTaps_;
};

}  // namespace vt
