/*
 * Cuts a vector of rows into pages and keeps a list panel and a scroll panel for the current page
 * alone. setRows only stores the rows and marks the view stale, so the next place builds it, while
 * a page turn builds at once. Each build first drops the former panels. The holder sprite outlives
 * them, so place moves the same sprite to each new parent.
 */
#include "features/guild/ui/GuildListView.h"

#include <algorithm>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

GuildListView::GuildListView(GpuContentDisplayBase* content, ListItemClass rowClass, Shape shape)
    : content_(content), rowClass_(std::move(rowClass)), shape_(shape), holder_(gpu::Sprite::create()) {}

GuildListView::~GuildListView() { drop(); }

int32_t GuildListView::pageCount() const {
    if (shape_.perPage <= 0) return rows_.empty() ? 0 : 1;
    // Rounds up, so a part-filled last page counts: 41 rows at 20 a page give (41 + 19) / 20 = 3.
    return int32_t((rows_.size() + size_t(shape_.perPage) - 1) / size_t(shape_.perPage));
}

void GuildListView::setRows(std::vector<ListItemDataPtr> rows) {
    std::erase(rows, nullptr);
    rows_ = std::move(rows);
    page_ = 0;
    fromEnd_ = false;
    stale_ = true;
    drop();
}

void GuildListView::remove(const ListItemDataPtr& entry) {
    auto it = std::find(rows_.begin(), rows_.end(), entry);
    if (it == rows_.end()) return;
    rows_.erase(it);
    // A built list takes the row out itself and keeps its scroll position; without one, the next
    // place builds from the shortened rows.
    if (list_) list_->removeItemData(entry);
    else stale_ = true;
}

void GuildListView::place(GpuLayerDisplayBase& v, double x, double y) {
    if (stale_) build(fromEnd_);
    holder_->removeFromParent();
    holder_->setX(x);
    holder_->setY(y);
    v.panelTopLayer()->addChild(holder_);
}

void GuildListView::drop() {
    // The view stops taking touches before it goes, so the drag that turned the page moves nothing more.
    if (scroll_) {
        scroll_->disposeMouseEvent();
        scroll_->removeFromParent();
        scroll_->dispose();
    }
    if (list_) list_->dispose();
    scroll_.reset();
    list_.reset();
    if (holder_) holder_->removeChildren();
}

void GuildListView::dispose() {
    drop();
    rows_.clear();
    stale_ = false;
}

void GuildListView::build(bool fromEnd) {
    // Cleared before the empty check, so an empty list is not built again at every place.
    stale_ = false;
    drop();
    if (rows_.empty()) return;
    const size_t per = shape_.perPage > 0 ? size_t(shape_.perPage) : rows_.size();
    // Both ends are clamped to the row count: with 45 rows at 20 a page, page 2 runs from 40 to
    // 45, and a page past the rows gives an empty range.
    const size_t begin = std::min(rows_.size(), size_t(page_) * per), end = std::min(rows_.size(), begin + per);
    auto entries = std::make_shared<ListItemDataList>(rows_.begin() + std::ptrdiff_t(begin),
                                                      rows_.begin() + std::ptrdiff_t(end));
    list_ = std::make_shared<ListPanel>(entries, rowClass_, content_ ? content_->panel() : nullptr, content_,
                                        shape_.rowW, shape_.rowH, 1, false);
    list_->isGlobalTimer = false;
    if (onClick) list_->registerClickItemCallback(onClick);
    scroll_ = ScrollPanel::create(list_, UIScrollBar::create(content_), shape_.viewW, shape_.viewH, 0, false);
    if (paged()) {
        scroll_->isCanMove = true;
        scroll_->addEventListener(ScrollPanelEvent::LOAD_NEXT_PAGE, gpu::Listener([this](gpu::Event&) { nextPage(); }));
        scroll_->addEventListener(ScrollPanelEvent::LOAD_PREVIOUS_PAGE,
                                  gpu::Listener([this](gpu::Event&) { previousPage(); }));
    }
    holder_->addChild(scroll_);
    list_->showList();
    const int32_t shown = int32_t(end - begin);
    if (fromEnd && shown > shape_.backRows) {
        // With 20 rows shown and the default shape, the list moves to -(20 - 4) * 89 = -1424. The
        // bar is then recalculated, as the list was moved by hand.
        list_->setY(-double(shown - shape_.backRows) * shape_.backStep);
        scroll_->calculateScrollBar();
    }
}

void GuildListView::nextPage() {
    if (!paged() || pageCount() <= page_ + 1) return;
    ++page_;
    fromEnd_ = false;
    build(false);
}

void GuildListView::previousPage() {
    if (!paged() || page_ <= 0) return;
    --page_;
    fromEnd_ = true;
    build(true);
}

}  // namespace vt
