#pragma once
// The bag's list: a common frame around a grid of 100 x 100 cells in 5 columns, 25 cells (5 rows) a page, in a
// scroll view with page numbers and a scroll bar; pages do not wrap. Empty cells pad the entries to whole
// pages (at least one); with no entry the page numbers hide and the empty-bag text shows instead.
//
// A click on a cell with an entry makes that entry the only selected one and reports it (cbClickItem); a
// removal keeps the number of cells and, when the selected entry left, selects the first cell and reports
// what it holds (cbRemoveItem, null for an empty cell). Each showBagList builds a new grid.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class BagItem;
class ListItem;
class ListPanel;
class ScrollPanel;
class UITextField;

class BagList : public GpuLayerDisplayBase {
public:
    static constexpr int32_t COLUMNS = 5;
    static constexpr int32_t ROWS_PER_PAGE = 5;
    static constexpr int32_t CELLS_PER_PAGE = COLUMNS * ROWS_PER_PAGE;
    static constexpr int32_t WIDTH = 540, HEIGHT = 600;

    static std::shared_ptr<BagList> create(GpuContentDisplayBase* host);
    explicit BagList(GpuContentDisplayBase* host) : host_(host) {}
    ~BagList() override;

    void showBagList(const std::vector<RewardUiDataPtr>& entries);
    void refreshBagItem(const RewardUiDataPtr& entry);
    void removeBagItem(const std::string& dataId);
    void dispose() override;

    Fn<void(const RewardUiDataPtr&)> cbClickItem;
    Fn<void(const RewardUiDataPtr&)> cbRemoveItem;

    // The list's tap handler.
    void onTap(ListItem* row);

    // State readers (tests).
    const std::vector<ListItemDataPtr>& cells() const { return cells_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    bool pageNumbersShown() const;
    bool noneTextShown() const;
    // The cell row of an index, null while it is not built.
    BagItem* cell(size_t index) const;

private:
    void build();
    void dropList();
    bool hasEntry() const;
    void showState();
    void redraw();

    GpuContentDisplayBase* host_;
    gpu::SpritePtr listHolder_ = gpu::Sprite::create();
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<UITextField> noneText_;
    std::vector<ListItemDataPtr> cells_;
};

}  // namespace vt
