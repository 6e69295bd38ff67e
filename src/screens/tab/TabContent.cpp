/*
 * Shows a scrolling column of tabs, with arrows above and below when there are many, and reports a
 * tap to the host's panel as a TabEvent. setShopTab drops the old list and builds a new one over
 * the shared tab records it is given; tabData and refreshTab then work on those same records. The
 * arrows are made once, in the constructor, and act on whichever view is current.
 */
#include "screens/tab/TabContent.h"

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/GpuEventDispatcher.h"
#include "display/panel/UIUtil.h"
#include "screens/tab/TabItem.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {

TabContent::TabContent(GpuContentDisplayBase* host)
    : host_(host), listHolder_(gpu::Sprite::create()), arrowHolder_(gpu::Sprite::create()) {
    // Plain containers: a widget draws only what stands on its layers.
    panelTopLayer()->addChild(listHolder_);
    panelTopLayer()->addChild(arrowHolder_);
    if (auto top = UIUtil::getImage(host_, "scroll_arrow_top")) {
        // Centres the arrow in a width of 255: an image 55 wide stands at x = 100. The negative y
        // below puts it just above the view's top edge.
        top->setX((255 - top->width()) / 2);
        top->setY(-top->height());
        arrowHolder_->addChild(top);
        tapScrolls(top, ROW_H);
    }
    if (auto bottom = UIUtil::getImage(host_, "scroll_arrow_bottom")) {
        bottom->setX((255 - bottom->width()) / 2);
        bottom->setY(VIEW_H);
        arrowHolder_->addChild(bottom);
        tapScrolls(bottom, -ROW_H);
    }
    arrowHolder_->setVisible(false);
}

// An arrow looks like a control: a tap on it moves the column one row the way it points, as a drag does.
void TabContent::tapScrolls(const gpu::DisplayObjectPtr& arrow, double dy) {
    auto tap = GpuEventDispatcher::create(arrow.get());
    tap->onClick(TouchFn([this, dy](gpu::DisplayObject*, double, double) {
        // The view is read at the moment of the tap, because setShopTab replaces it and there is
        // none before the first list.
        if (view_) view_->scrollBy(dy);
    }));
    arrowTaps_.push_back(tap);
}

TabContent::~TabContent() = default;

// Runs before the first list exists too, hence the null tests. The view leaves its holder before
// it is disposed, and goes before the list it was made with.
void TabContent::dropList() {
    listHolder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void TabContent::setShopTab(const std::vector<TabUiDataPtr>& tabs) {
    dropList();
    tabs_ = tabs;
    arrowHolder_->setVisible(tabs_.size() > ARROW_LIMIT);
    auto entries = std::make_shared<ListItemDataList>(tabs_.begin(), tabs_.end());
    list_ = std::make_shared<ListPanel>(entries, ListItemClass::of<TabItem>("screens.TabItem"),
                                        host_ ? host_->panel() : nullptr, host_, 250, ROW_H, 1, false);
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->setSize(VIEW_W, VIEW_H);
    list_->registerClickItemCallback(ListItemFn(this, &TabContent::onTap));
    view_ = ScrollPanel::create(list_, gpu::Sprite::create(), VIEW_W, VIEW_H, static_cast<int32_t>(tabs_.size()), false);
    listHolder_->addChild(view_);
    // Comes last, once the size, the click callback and the view are in place.
    list_->showList();
}

TabUiDataPtr TabContent::tabData() const {
    for (const auto& t : tabs_)
        if (t && t->isSelected) return t;
    return nullptr;
}

void TabContent::refreshTab(const TabUiDataPtr& record) {
    if (!record) return;
    for (const auto& t : tabs_) {
        // Matching is by id, so the caller may pass a different object than the stored one. Only
        // isEnabled is copied, and the first match ends the search.
        if (!t || t->id != record->id) continue;
        t->isEnabled = record->isEnabled;
        if (!list_) return;
        // Only the row that holds this very record is updated; if none does, the change still
        // stays in the record.
        for (const auto& row : list_->itemList())
            if (auto item = std::dynamic_pointer_cast<TabItem>(row); item && item->record() == t) item->setEnabled(t->isEnabled);
        return;
    }
}

void TabContent::onTap(ListItem* row) {
    auto* item = dynamic_cast<TabItem*>(row);
    // A tap on a disabled tab changes no selection and raises no event.
    if (!item || !item->record() || !item->record()->isEnabled) return;
    auto record = item->record();
    item->setSelect(true);
    for (const auto& other : list_->itemList()) {
        auto t = std::dynamic_pointer_cast<TabItem>(other);
        // Clears the rows with a different id, so one tab stays selected. The event follows
        // afterwards, when the rows already agree.
        if (t && t.get() != item && t->record() && t->record()->id != record->id) t->setSelect(false);
    }
    if (host_ && host_->panel()) host_->panel()->invokeCallback(std::make_shared<TabEvent>(msgId, record));
}

bool TabContent::arrowsShown() const { return arrowHolder_->visible(); }

void TabContent::dispose() {
    // The taps go first, since their callbacks use this object and its view; the base class is
    // disposed last.
    for (auto& t : arrowTaps_) t->dispose();
    arrowTaps_.clear();
    dropList();
    tabs_.clear();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
