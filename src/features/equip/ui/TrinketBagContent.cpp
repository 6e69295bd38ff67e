/*
 * Shows the trinkets of one slot type in two ways: as a grid of cells and as a looping list with
 * one card a page. Each new set of data builds a fresh list panel and scroll view, while the
 * buttons and texts made in build() stay. A tap on a cell is turned into the trinket's position in
 * the bag and handed to the registered callback; the buttons raise events on root_ instead. In the
 * detail, page changes set shown_, and the wear button, the warning and both events follow from
 * it.
 */
#include "features/equip/ui/TrinketBagContent.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ListPanelEvent.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

void TrinketItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    // The whole cell takes the touch: a row is pressed through its own bottom layer, the one that stands at the
    // cell, and a filled cell has nothing there but its card, which takes no touch (its tip would answer instead).
    if (const auto& bottom = panelBottomLayer(); bottom->hitArea().empty())
        bottom->setHitArea({{0, 0}, {CELL_FRAME, 0}, {CELL_FRAME, CELL_FRAME}, {0, CELL_FRAME}});
    // The null entries that pad the last page fail this cast and leave trinket_ null, which onTap
    // takes as an empty cell.
    trinket_ = std::dynamic_pointer_cast<TrinketUiData>(data);
    if (!trinket_) {
        addUIGrid9(content(), {.texture = "item_grid9_0", .width = CELL_FRAME, .height = CELL_FRAME});
        return;
    }
    // A pooled cell keeps its card and redraws it for the new trinket (the card clears itself first): a page
    // turn then builds no layered widgets.
    if (!card_) {
        card_ = ShareSmallUICard::create();
        card_->setTouchable(false);
    }
    card_->initTrinketUiData(trinket_, content(), true);
    // Needed on each call, because removeChildren above takes a kept card off as well.
    addChild(card_);
}

void TrinketItem::dispose() {
    // A cell that turned empty still holds its card without having it as a child, so the card is
    // disposed through the field.
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

std::shared_ptr<TrinketBagContent> TrinketBagContent::create(EquipContent* root) {
    auto b = std::make_shared<TrinketBagContent>(root);
    b->build();
    return b;
}

void TrinketBagContent::build() {
    addCommonBg(root_, {.width = 440, .height = 580});
    addUIGrid3(root_, {.texture = "black_arrow_grid9_0", .width = 400, .height = 60, .x = 20, .y = 10});
    // The slot's name and the count stand on the band under the foot of the window's top glow (10 to 34):
    // higher, they lay across it.
    name_ = addText({.text = "", .fontSize = 20, .color = ColorUtil::disabled(), .x = 30, .y = 30, .multilineW = 120});
    count_ = addNumber({.text = "0/0", .fontSize = 32, .x = 400, .y = 32, .align = 2});
    sell_ = std::dynamic_pointer_cast<UISimpleButton>(addButton(root_, {.text = text("UI_TRINKET_AUTO_SELL_BTN_TXT"), .x = 115, .y = 490, .width = 210}));
    if (sell_) sell_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onAutoSell(); }));
    holder_->setX(15);
    holder_->setY(80);
    panelTopLayer()->addChild(holder_);
}

void TrinketBagContent::initTrinketsListData(const std::vector<TrinketUiDataPtr>& list, int32_t type, int32_t limit) {
    type_ = type;
    trinkets_ = list;
    // With nothing to sell the button goes off, and onAutoSell, which asks sellEnabled(), does
    // nothing either.
    if (sell_) sell_->setEnabled(!list.empty());
    if (count_) count_->setText(std::to_string(list.size()) + "/" + std::to_string(limit));
    // The size is rounded up to whole pages of 16: no trinkets give 16 cells, 16 give 16, and 17
    // give (17 + 15) / 16 * 16 = 32. The cells that resize adds are null pointers.
    std::vector<ListItemDataPtr> cells(list.begin(), list.end());
    // Empty cells fill the last page; an empty bag shows one page of them.
    cells.resize(std::max<size_t>(PAGE, (list.size() + PAGE - 1) / PAGE * PAGE));
    cells_ = cells.size();
    holder_->removeChildren();
    // The old view goes before the list it was built on; both fields are then filled again below.
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells), ListItemClass::of<TrinketItem>("equip.TrinketItem"),
                                        root_ ? root_->panel() : nullptr, root_, CELL_W, CELL_H, COLUMNS, false);
    // A page turn keeps the page just left built beside the new one instead of building both again.
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->setSize(VIEW_W, VIEW_H);
    list_->registerClickItemCallback(ListItemFn(this, &TrinketBagContent::onTap));
    // PAGE / COLUMNS is the 4 rows of a page: at CELL_H 100 they fill VIEW_H exactly, and 4
    // columns of 102 take 408 of the 410 in width.
    view_ = ScrollPanel::create(list_, UIScrollBar::create(root_), VIEW_W, VIEW_H, PAGE / COLUMNS, !list.empty());
    holder_->addChild(view_);
    list_->showList();
    // Another type keeps the name shown.
    if (type >= 0 && type < 4 && name_) name_->setText(TrinketCard::slotName(type, true));
}

std::string TrinketBagContent::countText() const { return count_ ? count_->text().value_or("") : std::string(); }
bool TrinketBagContent::sellEnabled() const { return sell_ && sell_->enabled(); }

void TrinketBagContent::onTap(ListItem* row) {
    auto* item = dynamic_cast<TrinketItem*>(row);
    if (!item || !item->trinket()) return;
    // Compares pointers, not contents, so two trinkets with equal values still report their own
    // positions. The index counts in trinkets_, which has no padding cells.
    for (size_t i = 0; i < trinkets_.size(); ++i)
        if (trinkets_[i] == item->trinket()) {
            if (click_) click_(item->trinket(), int32_t(i));
            return;
        }
}

// Takes the same way as a tap, through onTap. An index outside the panel's item list, or one that
// meets an empty cell, does nothing.
void TrinketBagContent::guideClickTrinketItem(int32_t index) {
    if (!list_ || index < 0 || size_t(index) >= list_->itemList().size()) return;
    onTap(list_->itemList()[size_t(index)].get());
}

void TrinketBagContent::onAutoSell() {
    // Asked here as well because the method is public and can be called without the button.
    if (!sellEnabled()) return;
    auto e = std::make_shared<TrinketSellEvent>(EquipModule::EVENT_TRINKET_AUTO_SELL);
    e->type = type_;
    root_->raise(e);
}

void TrinketBagContent::dispose() {
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    GpuLayerDisplayBase::dispose();
}

// --- the bag trinket detail

void TrinketDetailItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    trinket_ = std::dynamic_pointer_cast<TrinketUiData>(data);
    if (!card_) {
        card_ = std::make_shared<GpuLayerDisplayBase>();
        addChild(card_);
    }
    // The layer is emptied by draw itself, and a null trinket leaves just the card's background on
    // it.
    TrinketCard::draw(*card_, content(), trinket_, TrinketCard::Look{.worn = false, .packed = true});
}

void TrinketDetailItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

std::shared_ptr<TrinketBagDetailContent> TrinketBagDetailContent::create(EquipContent* root) {
    auto d = std::make_shared<TrinketBagDetailContent>(root);
    d->build();
    return d;
}

void TrinketBagDetailContent::build() {
    panelBottomLayer()->addChild(holder_);
    auto button = [&](const char* label, int32_t x) {
        return std::dynamic_pointer_cast<UISimpleButton>(addButton(root_, {.text = text(label), .x = x, .y = TrinketCard::BUTTONS_Y, .width = 215}));
    };
    wear_ = button("UI_TRINKET_EQUIP_BTN", 30);
    // Starts at 520 - 245 = 275 and, 215 wide, ends at 490: 30 from the right edge, as the wear
    // button starts 30 from the left one.
    sell_ = button("UI_TRINKET_SELL_BTN", PAGE_W - 245);
    if (wear_) wear_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onWear(); }));
    if (sell_) sell_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onSell(); }));
    // Built once and kept off the display; showWearState adds and removes it.
    warn_ = std::make_shared<GpuLayerDisplayBase>();
    // Its line between the packed rows and the wear button.
    warn_->addText({.text = text("UI_TRINKET_EQUIP_HERO_LEVEL"), .fontSize = 20, .color = ColorUtil::red(), .x = 137,
                    .y = TrinketCard::BUTTONS_Y - 24, .align = 1});
}

void TrinketBagDetailContent::initData(const std::vector<TrinketUiDataPtr>& list, const std::shared_ptr<HeroUiData>& hero, int32_t index) {
    list_ = list;
    hero_ = hero;
    // The trinket of the previous list must not stay behind as the target of the wear and sell
    // buttons.
    shown_.reset();
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (pages_) pages_->dispose();
    view_.reset();
    std::vector<ListItemDataPtr> entries(list.begin(), list.end());
    pages_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(entries), ListItemClass::of<TrinketDetailItem>("equip.TrinketDetailItem"),
                                         root_ ? root_->panel() : nullptr, root_, PAGE_W, PAGE_H, 1, false);
    pages_->amountPerPage = 1;
    pages_->cachePageEnable = true;
    pages_->loop = true;
    pages_->setSize(PAGE_W, PAGE_H);
    // Has to be registered before setPageIndex below: apart from the reset above, shown_ is set
    // nowhere but in onPageChange.
    pages_->addEventListener(ListPanelEvent::PAGE_INDEX_CHANGE, gpu::Listener(this, &TrinketBagDetailContent::onPageChange));
    view_ = ScrollPanel::create(pages_, UIScrollBar::create(root_), PAGE_W, PAGE_H, 1, true, true, false, 7, 10, 15, true);
    pages_->setPageIndex(index);
    view_->refreshPageNumber();
    holder_->addChild(view_);
    pages_->showList();
    // With an empty list no page index passes the check in onPageChange, so shown_ stays null;
    // this call then switches the wear button off and puts the warning up.
    showWearState();
}

int32_t TrinketBagDetailContent::page() const { return pages_ ? pages_->pageIndex() : -1; }

void TrinketBagDetailContent::onPageChange(gpu::Event& e) {
    auto* pe = dynamic_cast<ListPanelEvent*>(&e);
    // An index outside the copied list leaves the shown trinket and the button state as they are.
    if (!pe || pe->pageIndex < 0 || size_t(pe->pageIndex) >= list_.size()) return;
    shown_ = list_[size_t(pe->pageIndex)];
    showWearState();
}

void TrinketBagDetailContent::showWearState() {
    // The limit itself is enough: a hero of level 30 can wear a trinket of wear level 30 but not
    // one of 31. Without a hero or a shown trinket the answer is no.
    const bool canWear = shown_ && hero_ && hero_->level >= shown_->limitWearLevel;
    if (wear_) wear_->setEnabled(canWear);
    warning_ = !canWear;
    if (warning_) addChild(warn_);
    else removeChild(warn_);
}

bool TrinketBagDetailContent::wearEnabled() const { return wear_ && wear_->enabled(); }

void TrinketBagDetailContent::guideClickEquipTrinket() {
    if (wearEnabled()) onWear();
}

void TrinketBagDetailContent::onWear() {
    // The hero's level is checked through the button's state, which showWearState set for the page
    // now shown.
    if (!wearEnabled() || !shown_) return;
    auto e = std::make_shared<TrinketEvent>(EquipModule::EVENT_TRINKET_EQUIP);
    e->data = shown_;
    e->heroId = hero_ ? hero_->id : std::string();
    root_->raise(e);
}

void TrinketBagDetailContent::onSell() {
    // Unlike wearing, this does not ask for the hero's level: a trinket too high to wear can still
    // be sold.
    if (!shown_) return;
    auto e = std::make_shared<TrinketEvent>(EquipModule::EVENT_TRINKET_SELL);
    e->data = shown_;
    e->heroId = hero_ ? hero_->id : std::string();
    root_->raise(e);
}

void TrinketBagDetailContent::dispose() {
    if (view_) view_->dispose();
    if (pages_) pages_->dispose();
    // The warning is off the display while the hero can wear the trinket, so it is disposed
    // through its field.
    warn_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
