/*
 * Builds the common shop screen and keeps its tabs, goods, refresh row and top bar counters in
 * step. Setters store what they are given and draw only once build has run; build then draws
 * whatever was stored. Goods flow from setShopGoods through a delayed buildGrid, which lays out
 * the top bar and then lets refreshTxt set prices and buy buttons. Records are shared by pointer
 * between the kept goods, the list, its rows and the top bar's item counters, so an amount written
 * in one place is seen in the others. Clicks leave as events through the panel's invokeCallback.
 */
#include "features/store/ui/CommonShopContent.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "display/texture/CommonAtlas.h"
#include "features/store/IPanelCommonShop.h"
#include "features/store/ui/CommonShopItems.h"
#include "frame/MainModule.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
// The refresh row's left edge stands 520 in from the right of the screen, so at x 760 when the
// width is 1280.
constexpr double REFRESH_RIGHT = 520, REFRESH_Y = 20;
constexpr int32_t REFRESH_BTN_X = 196;
// The view's height holds five tab rows of 107 (535) with 2 to spare; a sixth would need 642.
constexpr int32_t TAB_VIEW_W = 255, TAB_VIEW_H = 537;
}  // namespace

// Nothing is drawn here: build runs from the texture callback, so setters called before that find
// no holders and must only store.
CommonShopContent::CommonShopContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &CommonShopContent::build));
    // The top bar's back leads to the screen the shop was opened from.
    registerTopBackBtnCallback(Fn<void()>([] { UIMain::instance()->showUpperPanel(); }));
    isChangeBackground = true;
}

// Only build reads the size, so it has to be set before the textures have loaded to affect the
// layout.
void CommonShopContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The screen's own pictures join the common atlas (buttons, cards, digits, the top bar's icons).
void CommonShopContent::build() {
    // A second run would add every holder and button again.
    if (built_) return;
    mergeCommonAtlas(*this);
    built_ = true;
    // Half of the space beyond the 1280 by 720 layout, which centres the tabs and the grid. A
    // width of 1600 gives dx 160; a smaller screen gives 0, so nothing moves to negative offsets.
    const double dx = std::max(0.0, (w_ - 1280) / 2), dy = std::max(0.0, (h_ - 720) / 2);
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 0});
    addTopChild(this, {.texture = "common_shop_title_txt", .x = 30, .y = 6});
    tabHolder_ = std::make_shared<GpuLayerDisplayBase>();
    tabHolder_->setX(TAB_X + dx);
    tabHolder_->setY(TAB_Y + dy);
    addChild(tabHolder_);
    // The backdrop reaches 30 past the grid's origin on the left and top. Without offsets it spans
    // y 120 to 690, which leaves room for the countdown line at 150 + 480 = 630.
    addCommonBg(this, {.width = 960, .height = 570, .x = GRID_X - 30 + dx, .y = GRID_Y - 30 + dy});
    gridHolder_ = std::make_shared<GpuLayerDisplayBase>();
    gridHolder_->setX(GRID_X + dx);
    gridHolder_->setY(GRID_Y + dy);
    addChild(gridHolder_);
    auto& texts = StringTableManager::instance();
    gridHolder_->addText({.text = texts.getValue("UI_COMMON_SHOP_REFRESH_TIME"), .fontSize = 22,
                          .color = ColorUtil::green(), .x = 0, .y = int32_t(GRID_H) + 20});
    // The refresh row: a dark slanted plate, the cost label, the two refresh buttons in one place and the
    // refresh item's holder.
    refreshRow_ = std::make_shared<GpuLayerDisplayBase>();
    // Pinned to the screen's top right, as the title is: only the tabs and the grid keep to the centred area.
    refreshRow_->setX(w_ - REFRESH_RIGHT);
    refreshRow_->setY(REFRESH_Y);
    addChild(refreshRow_);
    // The row keeps left of the top bar's back button (graphical, slanted to the width - 166): the plate's slant
    // reaches 21 past its width, and the label, the item and the refresh button share the 341 pixels; the plate
    // holds the refresh button's 97-high skin.
    if (auto plate = refreshRow_->addUIGrid9(this, {.texture = "white_grid9_0", .width = 320, .height = 106, .y = -10})) {
        plate->setColor(ColorUtil::pureBlack());
        plate->setAlpha(0.5);
        plate->setSkewX(-0.2);
    }
    refreshRow_->addText({.text = texts.getValue("UI_COST_TXT"), .fontSize = 22, .x = 10, .y = 30});
    refreshBtn_ = std::dynamic_pointer_cast<UISimpleButton>(
        refreshRow_->addGraphicalButton(this, {.icon = "btn_refresh_graphic_icon", .x = REFRESH_BTN_X, .y = -4}));
    refreshYellowBtn_ = std::dynamic_pointer_cast<UISimpleButton>(refreshRow_->addGraphicalButton(
        this, {.icon = "btn_refresh_graphic_icon", .x = REFRESH_BTN_X, .y = -4,
               .common = "button_graphical_yellow_common_grid9_0",
               .highlight = "button_graphical_yellow_highlight_grid9_0"}));
    // Both buttons share one handler; clickRefresh picks the event from the held amount, not from
    // which button was pressed.
    for (const auto& b : {refreshBtn_, refreshYellowBtn_})
        if (b) b->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { clickRefresh(); }));
    // The two buttons lie on the same spot, so one of them must be hidden. Until a refresh item
    // arrives the common one stands; drawRefreshItem decides after that.
    if (refreshYellowBtn_) refreshYellowBtn_->setVisible(false);
    refreshItemHolder_ = std::make_shared<GpuLayerDisplayBase>();
    refreshItemHolder_->setX(84);
    refreshRow_->addChild(refreshItemHolder_);
    // From here on, whatever the setters stored before the holders existed is applied.
    if (!tabs_.empty()) buildTabs();
    // An unset goods_ means that no goods were handed over yet, while an empty list is a shop
    // without goods and still gets its grid and top bar.
    if (goods_) buildGrid();
    shopRefreshTime(cdText_);
    drawRefreshItem();
    // The flag may have been set while there was no row to hide.
    refreshRow_->setVisible(refreshVisible_);
}

void CommonShopContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
    MainModule::instance()->showHelp(HELP_TYPE, true);
    // Before build only the top bar and the help are set; build draws the rest itself.
    if (!built_) return;
    // clearPanel drops the grid but keeps goods_, so showing the screen again can rebuild it
    // without new data.
    if (goods_) buildGrid();
    refreshTxt();
    drawRefreshItem();
}

// --- tabs

void CommonShopContent::setShopTab(const std::vector<CommonShopTabUiDataPtr>& tabs) {
    tabs_ = tabs;
    if (built_) buildTabs();
}

// Works at any time, also before build or twice in a row, since each part is checked and then let
// go.
void CommonShopContent::dropTabs() {
    if (tabHolder_) tabHolder_->removeChildren();
    if (tabView_) tabView_->dispose();
    if (tabList_) tabList_->dispose();
    tabView_.reset();
    tabList_.reset();
    arrowUp_.reset();
    arrowDown_.reset();
}

void CommonShopContent::buildTabs() {
    dropTabs();
    // The copy holds the same record pointers as tabs_, so a selection written by selectTab is
    // also seen by rows made later.
    std::vector<ListItemDataPtr> cells(tabs_.begin(), tabs_.end());
    tabList_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                           ListItemClass::of<CommonShopTabItem>("store.CommonShopTabItem"), panel(),
                                           this, CommonShopTabItem::WIDTH, CommonShopTabItem::HEIGHT, 1, false);
    tabList_->loop = false;
    // All tabs count as one page, so the list lays out every row and the scroll view does the
    // clipping. The minimum of 1 keeps the page and the height above zero for an empty list.
    tabList_->amountPerPage = static_cast<int32_t>(std::max<size_t>(cells.size(), 1));
    tabList_->setSize(CommonShopTabItem::WIDTH, CommonShopTabItem::HEIGHT * double(std::max<size_t>(cells.size(), 1)));
    // The column scrolls without a bar: its arrows show that more tabs lie beyond.
    tabView_ = ScrollPanel::create(tabList_, gpu::Sprite::create(), TAB_VIEW_W, TAB_VIEW_H, tabList_->amountPerPage,
                                   false, true, false, 0, 0, 35, true, 0, false);
    tabHolder_->panelTopLayer()->addChild(tabView_);
    tabList_->showList();
    // Five tabs take 535 of the 537 pixels and need no arrows; with six or more some lie outside
    // the view.
    if (tabs_.size() > MAX_TABS_WITHOUT_ARROWS) {
        arrowUp_ = tabHolder_->addTopChild(this, {.texture = "scroll_arrow_top", .x = TAB_VIEW_W / 2.0 - 20, .y = -30});
        arrowDown_ = tabHolder_->addTopChild(this, {.texture = "scroll_arrow_bottom", .x = TAB_VIEW_W / 2.0 - 20,
                                                    .y = TAB_VIEW_H + 4.0});
    }
}

bool CommonShopContent::arrowsShown() const { return arrowUp_ && arrowDown_; }

// Null when there is no list, the index is past its end, or the row there is missing; callers must
// check.
CommonShopTabItem* CommonShopContent::tabRow(size_t i) const {
    if (!tabList_ || i >= tabList_->itemList().size()) return nullptr;
    return dynamic_cast<CommonShopTabItem*>(tabList_->itemList()[i].get());
}

// Ignores a missing row, one without a record and one not enabled, so none of these can raise the
// event.
void CommonShopContent::selectTab(CommonShopTabItem* row) {
    if (!row || !row->tab() || !row->tab()->isEnabled) return;
    row->setSelected(true);
    auto e = std::make_shared<CommonShopTabEvent>(IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_CHANGE_TAB_CLICK);
    e->tabData = row->tab();
    if (tabList_)
        for (const auto& item : tabList_->itemList())
            if (auto* other = dynamic_cast<CommonShopTabItem*>(item.get()); other && other != row) other->setSelected(false);
    // The loop above reaches only rows that exist. The records are set as well, so a tab without a
    // row is not drawn as selected later. Exactly the clicked record compares equal, by pointer.
    for (const auto& t : tabs_) t->isSelected = t == row->tab();
    // Raised last, when rows and records already agree on the new selection.
    if (auto* p = panel()) p->invokeCallback(e);
}

// --- goods grid

void CommonShopContent::setShopGoods(const std::vector<CommonShopGoodsUiDataPtr>& goods, const std::string& shopId) {
    // Goods and shop id change at once while the old grid stays up until the delay ends, so a
    // refresh click in between already carries the new id.
    goods_ = goods;
    curShopId_ = shopId;
    if (!built_) return;
    // The weak pointer lets the content go away during the delay; the callback then finds nothing
    // and does nothing.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    // The callback carries no goods: buildGrid reads goods_ when it runs. Two calls within 300 ms
    // therefore both lead to the later list.
    gridDue_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([weak](const amf::Value&) {
        if (auto self = std::static_pointer_cast<CommonShopContent>(weak.lock())) self->buildGrid();
    }), GRID_DELAY, true);
}

void CommonShopContent::dropGrid() {
    if (goodsView_) goodsView_->removeFromParent();
    if (goodsView_) goodsView_->dispose();
    if (goodsList_) goodsList_->dispose();
    goodsView_.reset();
    goodsList_.reset();
}

void CommonShopContent::buildGrid() {
    // This build already uses the newest goods, so a rebuild still due, as when show comes first,
    // has nothing to add.
    gridDue_.reset();
    dropGrid();
    if (!goods_ || !gridHolder_) return;
    std::vector<ListItemDataPtr> cells(goods_->begin(), goods_->end());
    // Two goods to a row, rounded up: 7 goods give (7 + 1) / 2 = 4 rows, and 8 give 4 as well.
    const size_t rows = (cells.size() + 1) / 2;
    goodsList_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                             ListItemClass::of<CommonShopGoodsItem>("store.CommonShopGoodsItem"),
                                             panel(), this, CommonShopGoodsItem::WIDTH, CommonShopGoodsItem::HEIGHT, 2,
                                             false);
    goodsList_->loop = false;
    goodsList_->amountPerPage = static_cast<int32_t>(std::max<size_t>(rows, 1));
    goodsList_->setSize(CommonShopGoodsItem::WIDTH * 2.0, CommonShopGoodsItem::HEIGHT * double(std::max<size_t>(rows, 1)));
    goodsView_ = ScrollPanel::create(goodsList_, UIScrollBar::create(this), int32_t(GRID_W), int32_t(GRID_H),
                                     goodsList_->amountPerPage, false, true, false, 0, 0, 35, true, 0, false);
    // Four rows of 115 fill the 460 high view exactly, so up to 8 goods need no scrolling and the
    // grid sits 8 to the right. From 9 on it starts at 0.
    goodsView_->setX(cells.size() <= 8 ? 8 : 0);
    gridHolder_->panelTopLayer()->addChild(goodsView_);
    goodsList_->showList();
    // Must come before refreshTxt, which looks up item amounts in the counters that layoutTop
    // makes.
    layoutTop();
    refreshTxt();
}

CommonShopGoodsItem* CommonShopContent::goodsRow(size_t i) const {
    if (!goodsList_ || i >= goodsList_->itemList().size()) return nullptr;
    return dynamic_cast<CommonShopGoodsItem*>(goodsList_->itemList()[i].get());
}

// The bar shows the currencies the shop's prices and refresh use, one after another from x 180, and each item
// price as an item counter after them.
void CommonShopContent::layoutTop() {
    topCounters_.clear();
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (top) top->setType(PanelTop::TYPE_NONE);
    double x = TOP_FIRST_X;
    bool money = false, cash = false;
    // Places a currency at its first use only and then moves x on, even without a top bar, so
    // topCounters_ and topItemsX_ come out the same. With goods priced in cash, money and one
    // item, in that order, cash stands at 180, money at 430 and the item at 680.
    auto place = [&](bool isMoney) {
        bool& shown = isMoney ? money : cash;
        if (shown) return;
        shown = true;
        topCounters_.push_back(isMoney ? "money" : "cash");
        if (top) {
            // Without the top bar's own re-layout, which would move a cash counter placed before to 274.
            if (isMoney) top->showMoney(false);
            else top->showCash(false);
            if (auto sp = isMoney ? top->moneySp() : top->cashSp()) sp->setX(x);
        }
        x += TOP_STEP;
    };
    // The money shop leads with the money counter whatever its goods cost.
    if (curShopId_ == MONEY_SHOP) place(true);
    auto items = std::make_shared<ListItemDataList>();
    for (const auto& g : goods_ ? *goods_ : std::vector<CommonShopGoodsUiDataPtr>{}) {
        if (!g || !g->consumeData) continue;
        const int32_t type = g->consumeData->type;
        if (type == Constant::ITEM_TYPE_CURRENCY_MONEY) place(true);
        else if (type == Constant::ITEM_TYPE_CURRENCY_CASH) place(false);
        else if (std::none_of(items->begin(), items->end(), [&](const ListItemDataPtr& d) {
                     auto r = std::dynamic_pointer_cast<RewardUiData>(d);
                     return r && r->rewardDataID == g->consumeData->rewardDataID && r->type == type;
                 })) {
            // This is the price record itself, not a copy, so the counter and that goods row share
            // one curAmount.
            items->push_back(g->consumeData);
            topCounters_.push_back(g->consumeData->rewardDataID);
        }
    }
    // The refresh row also brings in the cash counter, after those the prices asked for.
    if (!cash && refreshVisible_) place(false);
    topItems_ = items;
    topItemsX_ = x;
    if (top) top->setItemNum(items, x, 10);
}

RewardUiDataPtr CommonShopContent::topItem(const RewardUiData& price) const {
    if (!topItems_) return nullptr;
    for (const auto& d : *topItems_)
        if (auto r = std::dynamic_pointer_cast<RewardUiData>(d); r && r->type == price.type && r->rewardDataID == price.rewardDataID)
            return r;
    return nullptr;
}

// Does nothing before the first grid. Currencies are read from the top bar, items from its counter
// records, and goods without a price are skipped.
void CommonShopContent::refreshTxt() {
    if (!goodsList_) return;
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    // What the player owns of a price, as the top bar shows it; none for an item without a counter.
    auto owned = [&](const RewardUiData& price) -> std::optional<double> {
        if (price.type == Constant::ITEM_TYPE_CURRENCY_MONEY) return top ? std::optional<double>(top->money()) : std::nullopt;
        if (price.type == Constant::ITEM_TYPE_CURRENCY_CASH) return top ? std::optional<double>(top->cash()) : std::nullopt;
        // An item price goes by the bar's counter of that item: a purchase elsewhere in the grid may have spent it.
        if (auto held = topItem(price)) return held->curAmount;
        return std::nullopt;
    };
    const auto& records = *goodsList_->itemData();
    for (size_t i = 0; i < records.size(); ++i) {
        auto record = std::dynamic_pointer_cast<CommonShopGoodsUiData>(records[i]);
        if (!record || !record->consumeData) continue;
        const auto have = owned(*record->consumeData);
        // The row is touched only if it shows this very record; otherwise the amount would land on
        // other goods.
        if (auto* row = goodsRow(i); row && row->goods() == record) {
            // Without a counter the record's own amount is passed back, which changes no number
            // but still sets the buy button.
            row->refreshTxt(have.value_or(record->consumeData->curAmount));
        } else if (have) {
            // A row the list has not made yet is drawn with the amount the bar shows now (a top-up may have come
            // between the goods and this showing).
            record->consumeData->curAmount = *have;
        }
    }
}

// Replaces one record after a change. The index must lie within the kept goods and the ids must
// match, so an answer for a list that has since been replaced is dropped.
void CommonShopContent::refreshGoods(const CommonShopGoodsUiDataPtr& goods, int32_t index) {
    if (!goods_ || !goods || index < 0 || static_cast<size_t>(index) >= goods_->size()) return;
    auto& kept = (*goods_)[static_cast<size_t>(index)];
    if (!kept || !kept->goods || !goods->goods || kept->goods->id != goods->goods->id) return;
    // The record is held in three places: goods_ for the next rebuild, the list's data for rows
    // made later, and the visible row. All three need the new pointer, as refreshTxt compares them
    // by identity.
    kept = goods;
    if (goodsList_ && static_cast<size_t>(index) < goodsList_->itemData()->size())
        (*goodsList_->itemData())[static_cast<size_t>(index)] = goods;
    if (auto* row = goodsRow(static_cast<size_t>(index))) row->refreshData(goods);
    // The item paid with now counts what is left: its counter takes the new price record and is drawn again.
    const auto& price = goods->consumeData;
    // Money and cash are left out because refreshTxt takes them from the top bar itself.
    if (price && topItems_ && price->type != Constant::ITEM_TYPE_CURRENCY_MONEY &&
        price->type != Constant::ITEM_TYPE_CURRENCY_CASH) {
        bool held = false;
        for (auto& d : *topItems_)
            if (auto r = std::dynamic_pointer_cast<RewardUiData>(d);
                r && r->type == price->type && r->rewardDataID == price->rewardDataID) {
                d = price;
                held = true;
            }
        if (auto* top = dynamic_cast<PanelTop*>(topPanel()); top && held) top->setItemNum(topItems_, topItemsX_, 10);
    }
    // Other rows priced in the same item follow here. If 10 were held and 4 are left, a row asking
    // 5 turns red though its own record was not replaced.
    refreshTxt();
}

// --- refresh row

void CommonShopContent::shopRefreshTime(const std::string& text) {
    // Kept before the check, so a text that comes before build is drawn by build.
    cdText_ = text;
    if (!gridHolder_) return;
    if (cdField_) cdField_->removeFromParent(true);
    cdField_ = gridHolder_->addText({.text = text, .fontSize = 22, .color = ColorUtil::green(), .x = 300,
                                     .y = int32_t(GRID_H) + 20});
}

void CommonShopContent::shopRefreshCash(const RewardUiDataPtr& item) {
    refreshItem_ = item;
    drawRefreshItem();
}

void CommonShopContent::drawRefreshItem() {
    // Returns without clearing, so a null item leaves the last drawn one in place.
    if (!refreshItemHolder_ || !refreshItem_) return;
    refreshItemHolder_->removeChildren(0, -1, true);
    auto card = ShareSmallUICard::create();
    card->initSmallRewardUiData(refreshItem_, true, this, false, false);
    card->setScale(0.6);
    refreshItemHolder_->addChild(card);
    refreshItemHolder_->addText({.text = std::to_string(static_cast<int64_t>(refreshItem_->curAmount)), .fontSize = 18,
                                 .color = refreshItem_->curAmount <= 0 ? ColorUtil::red() : ColorUtil::white(),
                                 .x = 30, .y = 64, .align = 1});
    // The amount one refresh uses stands between the card (58 wide at its scale) and the refresh button's face,
    // which begins 86 right of the holder.
    refreshItemHolder_->addText({.text = "x" + std::to_string(static_cast<int64_t>(refreshItem_->designAmount)),
                                 .fontSize = 22, .x = 64, .y = 30});
    // The same test as in clickRefresh, so the button on show agrees with the event it raises. At
    // 0 the count is red and the yellow button shows; at 1 the common one does.
    const bool held = refreshItem_->curAmount >= 1;
    if (refreshBtn_) refreshBtn_->setVisible(held);
    if (refreshYellowBtn_) refreshYellowBtn_->setVisible(!held);
}

bool CommonShopContent::commonRefreshShown() const { return refreshBtn_ && refreshBtn_->visible(); }

void CommonShopContent::clickRefresh() {
    // No refresh item at all counts as not enough.
    const bool held = refreshItem_ && refreshItem_->curAmount >= 1;
    auto e = std::make_shared<CommonShopRefreshEvent>(
        held ? IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_CLICK
             : IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_ITEM_NOT_ENOUGH_CLICK);
    e->shopId = curShopId_;
    if (auto* p = panel()) p->invokeCallback(e);
}

void CommonShopContent::shopRefreshIsVisible(bool visible) {
    refreshVisible_ = visible;
    if (refreshRow_) refreshRow_->setVisible(visible);
}

// Before build there is no row to ask, so the stored wish is the answer.
bool CommonShopContent::refreshRowShown() const { return refreshRow_ ? refreshRow_->visible() : refreshVisible_; }

// Takes down what is drawn but keeps the goods, the shop id and the texts. The handle of a due
// rebuild is let go before the grid.
void CommonShopContent::clearPanel() {
    gridDue_.reset();
    dropGrid();
    dropTabs();
}

void CommonShopContent::dispose() {
    // The lists were made with this content and its panel, so they are disposed of before the base
    // class takes the content down.
    clearPanel();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
