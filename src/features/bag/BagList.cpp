#include "features/bag/BagList.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/bag/BagItem.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
// The grid stands just inside the frame's top border, so that the page strip the scroll view keeps under it (its
// dots 20 px below the last row) ends inside the bottom border too.
constexpr int32_t GRID_X = 20, GRID_Y = 25;

RewardUiDataPtr entryOf(const ListItemDataPtr& cell) { return std::dynamic_pointer_cast<RewardUiData>(cell); }
}  // namespace

std::shared_ptr<BagList> BagList::create(GpuContentDisplayBase* host) {
    auto list = std::make_shared<BagList>(host);
    list->build();
    return list;
}

// Merging the frame needs the list held by its pointer, so this runs after construction.
void BagList::build() {
    addCommonBg(host_, {.width = WIDTH, .height = HEIGHT});
    listHolder_->setX(GRID_X);
    listHolder_->setY(GRID_Y);
    panelTopLayer()->addChild(listHolder_);  // a plain container: a widget draws only what stands on its layers
    // One line at this size: at 24 the text's closing ")" wrapped onto a line of its own. It stands in the page
    // strip under the grid, which shows no dots while the bag is empty, so the empty cells stay clear of it.
    noneText_ = addText({.text = StringTableManager::instance().UI_BAG_NONE_TXT, .fontSize = 20, .x = WIDTH / 2,
                         .y = GRID_Y + BagList::ROWS_PER_PAGE * BagItem::SIZE + 18, .multilineW = WIDTH - 60,
                         .align = 1});
    if (noneText_) noneText_->setVisible(false);
}

BagList::~BagList() = default;

void BagList::dropList() {
    listHolder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void BagList::showBagList(const std::vector<RewardUiDataPtr>& entries) {
    dropList();
    cells_.assign(entries.begin(), entries.end());
    cells_.erase(std::remove(cells_.begin(), cells_.end(), nullptr), cells_.end());
    const size_t pages = std::max<size_t>(1, (cells_.size() + CELLS_PER_PAGE - 1) / CELLS_PER_PAGE);
    while (cells_.size() < pages * CELLS_PER_PAGE) cells_.push_back(std::make_shared<ListItemData>());

    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells_),
                                        ListItemClass::of<BagItem>("bag.BagItem"), host_ ? host_->panel() : nullptr,
                                        host_, BagItem::SIZE, BagItem::SIZE, COLUMNS, false);
    list_->loop = false;
    list_->setSize(COLUMNS * BagItem::SIZE, ROWS_PER_PAGE * BagItem::SIZE);
    list_->registerClickItemCallback(ListItemFn(this, &BagList::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), COLUMNS * BagItem::SIZE,
                                ROWS_PER_PAGE * BagItem::SIZE, ROWS_PER_PAGE, true);
    listHolder_->addChild(view_);
    list_->showList();
    showState();
}

bool BagList::hasEntry() const {
    return std::any_of(cells_.begin(), cells_.end(), [](const ListItemDataPtr& c) { return entryOf(c) != nullptr; });
}

void BagList::showState() {
    const bool any = hasEntry();
    if (view_) view_->setPageIsVisible(any);
    // A kind that holds nothing shows its page of empty cells, the text under them.
    if (noneText_) noneText_->setVisible(!any);
}

BagItem* BagList::cell(size_t index) const {
    if (!list_ || index >= list_->itemList().size()) return nullptr;
    return dynamic_cast<BagItem*>(list_->itemList()[index].get());
}

void BagList::onTap(ListItem* row) {
    auto* item = dynamic_cast<BagItem*>(row);
    if (!item || !item->entry()) return;
    auto chosen = item->entry();
    for (size_t i = 0; i < cells_.size(); ++i) {
        auto e = entryOf(cells_[i]);
        if (!e) continue;
        if (BagItem* built = cell(i)) built->select(e == chosen);
        else e->isSpecial = e == chosen;
    }
    if (cbClickItem) cbClickItem(chosen);
}

void BagList::refreshBagItem(const RewardUiDataPtr& entry) {
    if (!entry) return;
    for (size_t i = 0; i < cells_.size(); ++i) {
        auto e = entryOf(cells_[i]);
        if (!e || e->rewardDataID != entry->rewardDataID) continue;
        cells_[i] = entry;
        if (list_ && i < list_->itemData()->size()) (*list_->itemData())[i] = entry;
        if (BagItem* built = cell(i)) built->initData(entry);
    }
}

void BagList::removeBagItem(const std::string& dataId) {
    auto it = std::find_if(cells_.begin(), cells_.end(), [&](const ListItemDataPtr& c) {
        auto e = entryOf(c);
        return e && e->rewardDataID == dataId;
    });
    if (it == cells_.end()) return;
    const bool wasSelected = entryOf(*it)->isSpecial;
    cells_.erase(it);
    cells_.push_back(std::make_shared<ListItemData>());
    RewardUiDataPtr first = cells_.empty() ? nullptr : entryOf(cells_.front());
    if (wasSelected && first) first->isSpecial = true;
    redraw();
    showState();
    if (wasSelected && cbRemoveItem) cbRemoveItem(first);
}

// The same cells again on the page shown, so a removal does not send the player back to the first page.
void BagList::redraw() {
    if (!list_) return;
    const int32_t page = list_->pageIndex();
    list_->setItemData(std::make_shared<ListItemDataList>(cells_));
    list_->setPageIndex(page);
    list_->showList();
    if (view_) view_->refreshPageNumber();
}

bool BagList::pageNumbersShown() const { return view_ && view_->dotsSprite() && view_->dotsSprite()->visible(); }
bool BagList::noneTextShown() const { return noneText_ && noneText_->visible(); }

void BagList::dispose() {
    dropList();
    cells_.clear();
    cbClickItem = nullptr;
    cbRemoveItem = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
