#pragma once
// A list of the guild screen in a vertical scroll view with a scroll bar, kept across the redraws of the
// sub-view that shows it: only new rows, a page turn or a removed row build it again, so a redraw keeps its
// rows and its scroll position. With a page size only the rows of the current page exist; while the whole list
// is longer than a page the view may be dragged even when its rows fit, and a pull past its end or its top
// turns to the next or the previous page (one page a drag, none past the first or the last). A page reached
// forwards opens at its top, one reached backwards towards its end. Without a page size every row stands on
// one page. Rows are built at once.
//
// Life cycle: made empty -> setRows (page 0, from the top) -> place (built there when stale) -> page turns,
// setRows, remove -> dispose (or the owner's end).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/Sprite.h"
#include "widgets/scroll/ListItem.h"
#include "widgets/scroll/ListPanel.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;
class ScrollPanel;

class GuildListView {
public:
    struct Shape {
        int32_t rowW = 0, rowH = 0;
        int32_t viewW = 0, viewH = 0;
        int32_t perPage = 0;  // 0: every row on one page
        // A page reached backwards is moved up by backStep for each row beyond backRows.
        int32_t backRows = 4, backStep = 89;
    };

    GuildListView(GpuContentDisplayBase* content, ListItemClass rowClass, Shape shape);
    ~GuildListView();
    GuildListView(const GuildListView&) = delete;
    GuildListView& operator=(const GuildListView&) = delete;

    // A new list shown from its first page, at its top; absent rows empty the list area.
    void setRows(std::vector<ListItemDataPtr> rows);
    // Takes the first row showing this entry out; the list lays itself out again where it stands.
    void remove(const ListItemDataPtr& entry);
    // Puts the list area into the widget's top layer at (x, y), building the view first when it is stale.
    void place(GpuLayerDisplayBase& v, double x, double y);
    void dispose();

    // The page signals of the scroll view (tests raise them too).
    void nextPage();
    void previousPage();

    int32_t page() const { return page_; }
    int32_t pageCount() const;
    const std::vector<ListItemDataPtr>& rows() const { return rows_; }
    // Null while nothing is built.
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& scroll() const { return scroll_; }
    const gpu::SpritePtr& holder() const { return holder_; }

    ListItemFn onClick;

private:
    void build(bool fromEnd);
    void drop();
    bool paged() const { return shape_.perPage > 0 && int32_t(rows_.size()) > shape_.perPage; }

    GpuContentDisplayBase* content_;
    ListItemClass rowClass_;
    Shape shape_;
    std::vector<ListItemDataPtr> rows_;
    int32_t page_ = 0;
    bool stale_ = false, fromEnd_ = false;
    gpu::SpritePtr holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> scroll_;
};

}  // namespace vt
