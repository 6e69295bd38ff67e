/*
 * Fills the list with rows for a page of entries and keeps them in step with scrolling, page
 * turns, removals and touches. showList and the page turns set a range in showIndexBegin_,
 * showIndexEnd_ and curItemNo_; addItem walks it and ends in addItemFinish. setY works on the same
 * state, showing, hiding and building rows as the list moves. items_ runs parallel to
 * itemDataList_, where a null slot means that the row is not built. In memory mode, rows dropped
 * by a refill or page turn can go to objectPool_, from which createItem draws.
 */
#include "widgets/scroll/ListPanel.h"

#include <algorithm>
#include <cstdio>

#include "app/base/Constant.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {

namespace {
// Rounds up, so 7 entries in 3 columns take 3 lines; a zero divisor gives 0.
int32_t ceilDiv(int32_t a, int32_t b) { return b == 0 ? 0 : (a + b - 1) / b; }
int32_t ceilDivSigned(double a, double b) { return b == 0 ? 0 : int32_t(std::ceil(a / b)); }

// The row's layers that join the list's layers of the same name (the row object itself joins the bottom one).
constexpr GpuLayerDisplayBase::Layer kRowLayers[] = {
    GpuLayerDisplayBase::Dynamic, GpuLayerDisplayBase::Equips, GpuLayerDisplayBase::HeroIcons,
    GpuLayerDisplayBase::Item,    GpuLayerDisplayBase::Skill,  GpuLayerDisplayBase::PetIcons,
    GpuLayerDisplayBase::Top,     GpuLayerDisplayBase::TopDynamic, GpuLayerDisplayBase::Text,
    GpuLayerDisplayBase::Ani};
}  // namespace

ListPanel::ListPanel(ListItemDataListPtr data, ListItemClass itemClass, GpuDisplayBase* panel,
                     GpuContentDisplayBase* content, int32_t itemWidth_, int32_t itemHeight_, int32_t column,
                     bool isHighlight)
    : itemWidth(itemWidth_),
      itemHeight(itemHeight_),
      itemColumn(column),
      _panel(panel),
      _content(content),
      _isHighlight(isHighlight),
      itemDataList_(data ? std::move(data) : std::make_shared<ListItemDataList>()),
      itemDispClazz_(std::move(itemClass)),
      displayHeight_(Constant::UIMAIN_HEIGHT) {
    items_.resize(itemDataList_->size());
    // One line per entry puts the whole list on one page until the owner sets a smaller
    // amountPerPage. It counts lines, not entries: 4 lines of 2 columns make a page of 8.
    amountPerPage = int32_t(itemDataList_->size());
    gpu::DisplayObjectContainer::addChild(layer(Bottom));
    gpu::DisplayObjectContainer::addChild(layer(Dynamic));
    for (Layer l : {Equips, HeroIcons, Item, Skill, PetIcons}) gpu::DisplayObjectContainer::addChild(layer(l));
    for (Layer l : {Top, TopDynamic, Text, Ani}) gpu::DisplayObjectContainer::addChild(layer(l));
    addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &ListPanel::onAddedToStage));
}

ListPanel::~ListPanel() = default;

void ListPanel::onAddedToStage(gpu::Event&) {
    auto* p = parent();
    auto isView = [](gpu::DisplayObject* o) { return o && dynamic_cast<ScrollPanel*>(o) != nullptr; };
    // Inside a scroll view, directly or one level down, only rows in the display window are
    // attached by a fill. Elsewhere showAll keeps its value and a fill attaches its rows wherever
    // they lie.
    if (isView(p) || (p && isView(p->parent()))) showAll = false;
}

void ListPanel::cancelSteps() { steps_.clear(); }

// --- derived values

int32_t ListPanel::pageAmount() const {
    const int32_t n = totalItemLength(), per = entriesPerPage();
    return n == 0 || per <= 0 ? 0 : ceilDiv(n, per);
}

// With 10 entries and 4 a page, page 2 begins at 8, and page 3 would begin at 12 but is held at 9.
// An empty list gives -1, which addItem takes as the end of the fill. The product is 64 bits wide
// so that a large page size cannot overflow it.
int32_t ListPanel::itemBeginIndex() const {
    const int64_t b = int64_t(_pageIndex) * entriesPerPage();
    return b >= totalItemLength() ? totalItemLength() - 1 : int32_t(b);
}

int32_t ListPanel::itemEndIndex() const {
    return int32_t(std::min<int64_t>(int64_t(_pageIndex + 1) * entriesPerPage(), totalItemLength()));
}

int32_t ListPanel::currentHeight() const {
    return ceilDiv(itemEndIndex() - itemBeginIndex(), itemColumn) * itemHeight;
}

int32_t ListPanel::getBodyHeight() const {
    return (ceilDivSigned(itemEndIndex(), itemColumn) - ceilDivSigned(itemBeginIndex(), itemColumn)) * itemHeight;
}

void ListPanel::setPageIndex(int32_t v) {
    const int32_t n = pageAmount();
    // With 5 pages and loop set, 5 becomes 0 and -1 becomes 4; without loop they become 4 and 0.
    // With no pages the result is 0 either way.
    if (loop) {
        if (v < 0) v = n - 1;
        else if (v >= n) v = 0;
    } else {
        if (v <= 0) v = 0;
        else if (v >= n) v = n - 1;
    }
    _pageIndex = v;
    dispatchListEvent(ListPanelEvent::PAGE_INDEX_CHANGE, _pageIndex);
}

void ListPanel::setSize(double w, double h) {
    outerWidth_ = int32_t(w);
    outerHeight_ = int32_t(h);
}

void ListPanel::setDisplayArea(int32_t topY, int32_t height) {
    displayTopY_ = topY;
    displayHeight_ = height;
}

void ListPanel::dispatchListEvent(const char* type, int32_t page) {
    ListPanelEvent e(type, page);
    dispatchEvent(e);
}

// --- rows

bool ListPanel::isAttached(const ListItem& row) const {
    return row.parent() == layer(Bottom).get() && row.gpu::DisplayObject::visible();
}

// A row scrolled out of the window stays in the layers but is hidden: hiding and showing it again on every
// move costs no allocation, where taking its eleven pieces out of the tree and back does.
void ListPanel::setRowShown(ListItem& row, bool v) {
    row.gpu::DisplayObject::setVisible(v);
    for (Layer l : kRowLayers) row.layer(l)->gpu::DisplayObject::setVisible(v);
}

void ListPanel::attach(ListItem& row) {
    if (row.parent() != layer(Bottom).get()) layer(Bottom)->addChild(row.shared());
    for (Layer l : kRowLayers)
        if (row.layer(l)->parent() != layer(l).get()) layer(l)->addChild(row.layer(l));
    if (!row.gpu::DisplayObject::visible()) setRowShown(row, true);
}

// Ends by making the row and its layers visible, so a row hidden by scrolling does not carry that
// state into the pool.
void ListPanel::detach(ListItem& row) {
    if (row.parent() == layer(Bottom).get()) layer(Bottom)->removeChild(&row);
    for (Layer l : kRowLayers)
        if (row.layer(l)->parent() == layer(l).get()) layer(l)->removeChild(row.layer(l));
    setRowShown(row, true);
}

void ListPanel::hideRow(ListItem& row) {
    if (isAttached(row)) setRowShown(row, false);
}

void ListPanel::placeItem(ListItem& row, int32_t i) const {
    const int32_t rel = i - showIndexBegin_;
    const int32_t col = itemColumn > 0 ? rel % itemColumn : 0;
    const int32_t line = itemColumn > 0 ? rel / itemColumn : rel;
    row.setX(defalutX_ + col * itemWidth);
    row.setY(line * itemHeight);
}

// v is the list's y, so a row is seen at its own y plus v. One item height of margin above keeps
// partly visible rows: with top 0, height 960, rows of 100 and v -250, rows with y from 150 to
// 1210 count as inside. The row at 200 shows its lower half; the one at 100 is out.
bool ListPanel::inWindow(const ListItem& row, double v) const {
    const double y = row.y();
    return y >= displayTopY_ - v - itemHeight && y <= displayTopY_ - v + displayHeight_;
}

// Puts the row into its waiting state: only a press is heard, and onItemDown arms release and
// leave.
void ListPanel::armPress(ListItem& row) {
    row.onMouseDown(TouchFn(this, &ListPanel::onItemDown));
    row.onMouseUp(nullptr);
    row.onMouseOut(nullptr);
}

ListItemPtr ListPanel::createItem(int32_t i) {
    const ListItemDataPtr& entry = (*itemDataList_)[size_t(i)];
    const bool memory = displayerModel == DISPLAY_MODEL_MEMORY;
    ListItemPtr row;
    const ListItemClass* cls = &itemDispClazz_;
    if (entry && !entry->strClass.empty()) {
        // An unregistered class name is logged and the list's own row class is used instead.
        if (const ListItemClass* named = ListItem::findClass(entry->strClass)) cls = named;
        else Utility::debug(this, "未注册的列表项类：" + entry->strClass);
    }
    if (memory && !objectPool_.empty()) {
        row = objectPool_.back();
        objectPool_.pop_back();
        // Only the last pooled row is tried. One made as another class is disposed rather than put
        // back, and a new row is made below.
        if (row->rowClassName() != cls->name) {
            row->dispose();
            row.reset();
        } else {
            row->setDisable(false);  // the flag was the earlier entry's
        }
    }
    if (!row) {
        row = cls->make ? cls->make() : std::make_shared<ListItem>();
        row->setRowClassName(cls->name);
    }
    // Panel, content, size and data are set before initData, so a row class can read them there.
    // The index follows afterwards: inside initData, index() still gives 0 on a new row or the
    // earlier entry's index on a recycled one.
    row->setPanel(_panel);
    row->setContent(_content);
    row->setSize(outerWidth_, outerHeight_);
    row->setData(entry);
    // A recycled row still holds the content of its earlier entry, which has to go before initData
    // builds the new one.
    row->removeChildren();
    row->initData(entry);
    row->setIndex(i);
    return row;
}

void ListPanel::emptyLayers() { GpuLayerDisplayBase::removeChildren(); }

void ListPanel::clearList() {
    // In memory mode the slots are emptied, so the next fill creates or recycles rows. In the
    // other mode the rows keep their slots and only leave the layers, and addItem attaches the
    // same objects again.
    if (displayerModel == DISPLAY_MODEL_MEMORY) {
        for (auto& row : items_) {
            if (!row) continue;
            if (row->parent() == layer(Bottom).get()) {
                detach(*row);
                objectPool_.push_back(row);
            } else {
                // Built but out of view: nothing else holds it, so release what it holds now.
                row->dispose();
            }
            row.reset();
        }
        if (items_.empty()) emptyLayers();
    } else {
        emptyLayers();
    }
}

// --- fills

void ListPanel::showList() {
    if (disposed_) return;
    clearList();
    setPageIndex(_pageIndex);
    showIndexBegin_ = itemBeginIndex();
    showIndexEnd_ = itemEndIndex();
    defalutX_ = 0;
    cacehNextStatus_ = cacehPreStatus_ = false;
    if (cachePageEnable && (itemColumn > 1 || amountPerPage > 1)) {
        // The first fill builds only the lines that fit the outer height: 960 over rows of 100
        // gives 10 lines, so 20 entries in 2 columns. setY builds the others as the list is
        // scrolled.
        showIndexEnd_ = std::min(itemBeginIndex() + ceilDivSigned(outerHeight_, itemHeight) * itemColumn,
                                 itemEndIndex());
    }
    curItemNo_ = itemBeginIndex();
    addItem();
}

bool ListPanel::oneRowCache() const {
    // Neighbouring pages are prebuilt only when a page is a single row as high as the list.
    return cachePageEnable && itemColumn == 1 && amountPerPage == 1 && itemHeight == outerHeight_;
}

// Decides after each row whether the fill is over. In the one-row cached case it first redirects
// the fill to the next page, one width to the right, then to the previous one, one width to the
// left. On page 2 of 5 the rows are built in the order 2, 3, 1.
bool ListPanel::stepEndsFill() {
    if (!oneRowCache()) return curItemNo_ == showIndexEnd_;
    const int32_t per = entriesPerPage();
    const int32_t slots = int32_t(items_.size());
    auto goPrevious = [&](bool both) {
        defalutX_ = -outerWidth_;
        curItemNo_ = (_pageIndex - 1) * per;
        showIndexBegin_ = curItemNo_;
        showIndexEnd_ = showIndexBegin_ + per;
        if (both) cacehNextStatus_ = true;
        cacehPreStatus_ = true;
    };
    if (curItemNo_ >= showIndexEnd_ && cacehNextStatus_ && cacehPreStatus_) {
        // Both neighbours have been visited and the last range is complete.
        return true;
    } else if (curItemNo_ >= slots) {
        // The shown page was the last, or its next neighbour was, so no entry follows; both flags
        // are set and only the previous page remains. From page 0 this leads to index -1, where
        // addItem ends the fill.
        goPrevious(true);
    } else if (curItemNo_ >= showIndexEnd_ && !cacehNextStatus_ && curItemNo_ < totalItemLength()) {
        defalutX_ = outerWidth_;
        showIndexBegin_ = curItemNo_;
        showIndexEnd_ = showIndexBegin_ + per;
        cacehNextStatus_ = true;
    } else if (curItemNo_ >= showIndexEnd_ && !cacehPreStatus_) {
        goPrevious(false);
    }
    return curItemNo_ >= showIndexEnd_ && cacehNextStatus_ && cacehPreStatus_;
}

void ListPanel::addItem() {
    // Without the frame schedule the whole range is built in this call (a loop, not a recursion).
    for (;;) {
        if (disposed_) return;
        // Covers an empty list and the missing page before page 0: the fill ends normally and
        // still announces its finish.
        if (curItemNo_ < 0 || curItemNo_ >= int32_t(items_.size())) {
            addItemFinish();
            return;
        }
        ListItemPtr& slot = items_[size_t(curItemNo_)];
        // A slot that is already filled keeps its row, which is only placed again; cached page
        // turns rely on this.
        if (!slot) slot = createItem(curItemNo_);
        ListItemPtr row = slot;
        placeItem(*row, curItemNo_);
        if (!isAttached(*row) && (showAll || inWindow(*row, y()))) attach(*row);
        ++curItemNo_;
        if (stepEndsFill()) {
            addItemFinish();
            return;
        }
        if (isGlobalTimer) {
            // Handles that have fired are dropped first, so steps_ does not grow by one for each
            // row of a long fill.
            std::erase_if(steps_, [](const TimerHandle& h) { return !h.pending(); });
            steps_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &ListPanel::addItem), 1));
            return;
        }
    }
}

void ListPanel::addItemFinish() {
    // Steps left over from earlier fills end here too, before listeners can start a new fill whose
    // steps must survive.
    cancelSteps();
    auto self = std::static_pointer_cast<ListPanel>(shared());  // a listener may dispose the list
    dispatchListEvent(ListPanelEvent::ANIMATION_FINISHED);
    if (disposed_) return;
    // A one-row cached fill ends on its previous neighbour's range, which lies before itemBeginIndex.
    for (int32_t i = std::max(0, itemBeginIndex()); i < showIndexEnd_ && i < int32_t(items_.size()); ++i) {
        auto& row = items_[size_t(i)];
        // Disabled rows are passed over, so disableItem still holds after a fill ends.
        if (row && !row->disable()) armPress(*row);
    }
}

// --- pages

void ListPanel::poolRange(int32_t begin, int32_t end) {
    // Clamping lets callers name pages that do not exist: turning on from page 0 asks for a range
    // below 0 and nothing happens.
    begin = std::max(0, begin);
    end = std::min(end, int32_t(items_.size()));
    for (int32_t i = begin; i < end; ++i) {
        auto& row = items_[size_t(i)];
        if (!row) continue;
        detach(*row);
        if (displayerModel == DISPLAY_MODEL_MEMORY) {
            objectPool_.push_back(row);
            row.reset();
        }
    }
}

void ListPanel::shiftRange(int32_t begin, int32_t end, double dx) {
    begin = std::max(0, begin);
    end = std::min(end, int32_t(items_.size()));
    for (int32_t i = begin; i < end; ++i)
        if (auto& row = items_[size_t(i)]) row->setX(row->x() + dx);
}

void ListPanel::showNextList() {
    if (disposed_) return;
    const int32_t per = entriesPerPage();
    // On the last page setPageIndex wraps or clamps. With loop the first page is then filled;
    // without it the rows stay and only y goes back to 0.
    if (_pageIndex + 1 > pageAmount() - 1) {
        setPageIndex(_pageIndex + 1);
        setY(0);
        if (loop) showList();
        return;
    }
    if (!cachePageEnable) {
        setPageIndex(_pageIndex + 1);
        setY(0);
        showList();
        return;
    }
    // Example with one entry a page, page 2 of 5 and width 720: row 1 is pooled, row 2 moves from
    // 0 to -720 and row 3 from 720 to 0. The fill then places row 3 again, builds row 4 at 720 and
    // places row 2 at -720. Pooling and shifting come before setPageIndex because their ranges are
    // worked out from the old page.
    poolRange((_pageIndex - 1) * per, _pageIndex * per);
    // With both flags still set, stepEndsFill would end a one-row fill after the shown page and
    // leave the new neighbour unbuilt.
    cacehNextStatus_ = cacehPreStatus_ = false;
    shiftRange(itemBeginIndex(), itemEndIndex() + per, -outerWidth_);
    setPageIndex(_pageIndex + 1);
    setY(0);
    defalutX_ = 0;
    curItemNo_ = showIndexBegin_ = itemBeginIndex();
    showIndexEnd_ = std::min(curItemNo_ + per, itemEndIndex());
    addItem();
}

void ListPanel::showPreList() {
    if (disposed_) return;
    const int32_t per = entriesPerPage();
    // Turning back from page 0 wraps to the last page with loop; otherwise page 0 is only
    // announced again.
    if (_pageIndex <= 0) {
        setPageIndex(_pageIndex - 1);
        if (loop) {
            setY(0);
            showList();
        }
        return;
    }
    if (!cachePageEnable) {
        setPageIndex(_pageIndex - 1);
        setY(0);
        showList();
        return;
    }
    // The mirror of showNextList: the page after the shown one is pooled, and the shown and
    // previous pages move one width right.
    poolRange(itemBeginIndex() + per, itemBeginIndex() + 2 * per);
    cacehNextStatus_ = cacehPreStatus_ = false;
    shiftRange(itemBeginIndex() - per, itemEndIndex(), outerWidth_);
    setPageIndex(_pageIndex - 1);
    setY(0);
    defalutX_ = 0;
    curItemNo_ = showIndexBegin_ = itemBeginIndex();
    showIndexEnd_ = std::min(curItemNo_ + per, itemEndIndex());
    addItem();
}

// --- window pass

void ListPanel::setY(double v) {
    if (!disposed_) {
        const int32_t begin = std::max(0, itemBeginIndex());
        // Rows are built as far as the scroll has uncovered them. After a fill of 20 entries in 2
        // columns, with top 0 and rows of 100, v -250 uncovers 3 lines, so building runs up to
        // entry 26.
        const int64_t reach = int64_t(curItemNo_) + int64_t(ceilDivSigned(displayTopY_ - v, itemHeight)) * itemColumn;
        const int32_t end = int32_t(std::min<int64_t>(reach, int64_t(items_.size())));
        for (int32_t i = begin; i < end; ++i) {
            auto& slot = items_[size_t(i)];
            if (slot) {
                // Tested against v, since y() gives the old position until the base moves the
                // layers below.
                if (inWindow(*slot, v)) attach(*slot);
                else hideRow(*slot);
                continue;
            }
            slot = createItem(i);
            placeItem(*slot, i);
            if (showAll || inWindow(*slot, v)) attach(*slot);
            if (!slot->disable()) armPress(*slot);
        }
    }
    GpuLayerDisplayBase::setY(v);
}

void ListPanel::setTouchable(bool v) {
    GpuLayerDisplayBase::setTouchable(v);
    // A list made untouchable (a drag of its scroll view has begun) closes the UI root's top dialog.
    if (!v && UIMain::exists()) UIMain::instance()->hideTop();
}

// --- entries

void ListPanel::disableItem(int32_t i) {
    // An index out of range or a slot whose row is not built yet is ignored, so nothing is
    // remembered for a later row.
    if (i < 0 || i >= int32_t(items_.size()) || !items_[size_t(i)]) return;
    auto& row = *items_[size_t(i)];
    row.setDisable(true);
    row.onMouseDown(nullptr);
    row.onMouseUp(nullptr);
    row.onMouseOut(nullptr);
}

void ListPanel::enableItem(int32_t i) {
    if (i < 0 || i >= int32_t(items_.size()) || !items_[size_t(i)]) return;
    auto& row = *items_[size_t(i)];
    row.setDisable(false);
    armPress(row);
}

void ListPanel::removeItemData(const ListItemDataPtr& entry) {
    if (!entry) {
        Utility::debug(this, "removeItemData error! item is null!");
        return;
    }
    auto it = std::find(itemDataList_->begin(), itemDataList_->end(), entry);
    if (it == itemDataList_->end()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(entry.get()));
        Utility::debug(this, std::string("removeItemData error! can not found:") + buf);
        return;
    }
    const int32_t index = int32_t(it - itemDataList_->begin());
    // Held locally, because erasing the slot could otherwise destroy the row before it is taken
    // off the layers and disposed. It is null when the entry's row was not built.
    ListItemPtr removed = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    itemDataList_->erase(it);
    // _curHighlightItem is a plain pointer that does not keep its row alive, so it is cleared
    // before the row goes.
    if (removed && _curHighlightItem == removed.get()) _curHighlightItem = nullptr;
    emptyLayers();
    if (removed) removed->dispose();
    if (index <= _pageIndex) setPageIndex(_pageIndex - 1);
    auto self = std::static_pointer_cast<ListPanel>(shared());
    dispatchListEvent(ListPanelEvent::ITEM_AMOUNT_CHANGE);
    if (!disposed_) showList();
}

// Builds nothing and leaves the page index and amountPerPage as they were; new rows come with a
// later fill or window pass.
void ListPanel::setItemData(ListItemDataListPtr data) {
    for (auto& row : items_) {
        if (!row) continue;
        detach(*row);
        row->dispose();
    }
    _curHighlightItem = nullptr;
    itemDataList_ = data ? std::move(data) : std::make_shared<ListItemDataList>();
    items_.assign(itemDataList_->size(), nullptr);
}

// --- touches

void ListPanel::onItemDown(gpu::DisplayObject* t, double, double) {
    auto* row = dynamic_cast<ListItem*>(t);
    if (!row) return;
    _curHighlightItem = row;
    if (!row->disable()) {
        // The row changes from waiting for a press to waiting for release or leave; onItemUp arms
        // the press again.
        row->onMouseUp(TouchFn(this, &ListPanel::onItemUp));
        row->onMouseOut(TouchFn(this, &ListPanel::onItemOut));
        row->onMouseDown(nullptr);
        if (_isHighlight) row->setBgIsHighlight(true);
    }
    if (cbMouseDown) {
        // Keeps the list alive while the callback runs, in case it drops the last other reference.
        auto self = std::static_pointer_cast<ListPanel>(shared());
        cbMouseDown(row);
    }
}

void ListPanel::onItemUp(gpu::DisplayObject* t, double x, double y) {
    auto* row = dynamic_cast<ListItem*>(t);
    if (!row) return;
    auto self = std::static_pointer_cast<ListPanel>(shared());  // the click may dispose the list
    auto keepRow = row->shared();
    // A list made untouchable since the press, as by a drag, gets no click. With highlighting on,
    // leaving the row has cleared _curHighlightItem, so a later release does not click either.
    if (touchable() && _curHighlightItem && !_curHighlightItem->disable() && clickItemCb_) clickItemCb_(row);
    if (disposed_) return;
    onItemOut(t, x, y);
    // The click may have disposed this row while the list lives on; keepRow makes the check
    // possible.
    if (!row->isDisposed()) row->onMouseDown(TouchFn(this, &ListPanel::onItemDown));
}

void ListPanel::onItemOut(gpu::DisplayObject*, double, double) {
    if (!_isHighlight) return;
    if (_curHighlightItem) _curHighlightItem->setBgIsHighlight(false);
    _curHighlightItem = nullptr;
}

// --- teardown

void ListPanel::dispose() {
    if (disposed_) return;
    // Set before anything is torn down, so calls that come back in during the teardown return
    // early or skip their row work.
    disposed_ = true;
    cancelSteps();
    for (auto& row : items_)
        if (row) row->dispose();
    items_.clear();
    _curHighlightItem = nullptr;
    gpu::Sprite::dispose();
}

}  // namespace vt
