/*
 * Builds the scrolling tab column and keeps the choice in the shared records, not in the rows.
 * Each setNoticeTab replaces the list and its scroll view, and a row gets its record through
 * initData. A tap goes from the list to onTap, which rewrites the records' selected flags, redraws
 * the existing rows and then calls cbClickTab.
 */
#include "features/system/notice/NoticeTabContent.h"

#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {

// A row can be given new data while it still has a tab, so the old one is disposed of and removed
// first. Data that is null or of another type leaves the row blank.
void NoticeTabItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    if (tab_) tab_->dispose();
    removeChildren();
    tab_.reset();
    record_ = std::dynamic_pointer_cast<NoticeUiData>(data);
    if (!record_) return;
    // The row takes the touches; the tab is only its look.
    tab_ = UILeftTab::create(content(), record_->id, HEIGHT, WIDTH, false);
    addChild(tab_);
    refresh();
}

// The flag is written to the record, so it holds even when this row later shows another one.
void NoticeTabItem::setSelect(bool v) {
    if (!record_) return;
    record_->isSelected = v;
    refresh();
}

void NoticeTabItem::refresh() {
    if (!tab_ || !record_) return;
    // Only a selected tab is given a colour; the others pass none.
    tab_->setInfoObj(nullptr, record_->name, 0,
                     record_->isSelected ? std::optional<ColorSet>(ColorUtil::yellow()) : std::nullopt);
    tab_->setEnabled(record_->isEnabled);
    tab_->setSelect(record_->isSelected);
    if (tab_->label()) tab_->label()->setAlpha(record_->isEnabled ? 1 : 0.5);
}

void NoticeTabItem::dispose() {
    if (tab_) tab_->dispose();
    tab_.reset();
    record_.reset();
    ListItem::dispose();
}

NoticeTabContent::~NoticeTabContent() = default;

void NoticeTabContent::build() {
    if (built_) return;
    built_ = true;
    panelTopLayer()->addChild(holder_);
    // The arrows lie outside the view's height: one starts at -30, the other at 537 + 4 = 541.
    arrowTop_ = addTopChild(host_, {.texture = "scroll_arrow_top", .x = VIEW_W / 2.0 - 20, .y = -30});
    arrowBottom_ = addTopChild(host_, {.texture = "scroll_arrow_bottom", .x = VIEW_W / 2.0 - 20, .y = VIEW_H + 4});
}

bool NoticeTabContent::arrowsShown() const { return arrowTop_ && arrowTop_->visible(); }

void NoticeTabContent::setNoticeTab(const std::vector<NoticeUiDataPtr>& tabs) {
    build();
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    tabs_ = tabs;
    std::vector<ListItemDataPtr> data(tabs_.begin(), tabs_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(data),
                                        ListItemClass::of<NoticeTabItem>("notice.NoticeTabItem"),
                                        host_ ? host_->panel() : nullptr, host_, NoticeTabItem::WIDTH,
                                        NoticeTabItem::STEP, 1, false);
    list_->loop = false;
    list_->setSize(VIEW_W, VIEW_H);
    list_->registerClickItemCallback(ListItemFn(this, &NoticeTabContent::onTap));
    view_ = ScrollPanel::create(list_, gpu::Sprite::create(), VIEW_W, VIEW_H, int32_t(tabs_.size()) + 1, false);
    holder_->addChild(view_);
    // Called once the size, tap callback and scroll view are in place.
    list_->showList();
    // Six tabs 107 apart take 642, more than the view's 537, so the arrows show; five take 535 and
    // leave them hidden.
    const bool arrows = int32_t(tabs_.size()) >= ARROWS_FROM;
    if (arrowTop_) arrowTop_->setVisible(arrows);
    if (arrowBottom_) arrowBottom_->setVisible(arrows);
}

void NoticeTabContent::onTap(ListItem* row) {
    auto* item = dynamic_cast<NoticeTabItem*>(row);
    if (!item || !item->record() || !item->record()->isEnabled) return;
    // A copy of the pointer, not a reference into the row: the callback at the end may replace the
    // list, and the record must outlive its row.
    const NoticeUiDataPtr chosen = item->record();
    // Comparing pointers clears every other record's flag, even that of a different record with
    // the same id.
    for (const auto& t : tabs_) t->isSelected = t == chosen;
    // Rows out of view are drawn from their records when they come back.
    for (const auto& r : list_->itemList())
        if (auto* shown = dynamic_cast<NoticeTabItem*>(r.get())) shown->refresh();
    // Comes last, so the receiver finds flags and rows already up to date.
    if (cbClickTab) cbClickTab(chosen);
}

void NoticeTabContent::dispose() {
    // Cleared first, so nothing during the teardown can reach the owner through it.
    cbClickTab = nullptr;
    if (view_) view_->dispose();
    view_.reset();
    if (list_) list_->dispose();
    list_.reset();
    tabs_.clear();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
