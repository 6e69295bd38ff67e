/*
 * Draws the tab and goods rows of the shop lists and turns clicks on them into a selection or a
 * buy event. Each row is redrawn whole from its record when the list hands it one; later changes
 * of selection or owned amount redraw only the name or the price. The records are shared with
 * CommonShopContent, so what a row writes into them outlives the row. Tab clicks go through the
 * content's selectTab, while buy clicks go straight to the panel.
 */
#include "features/store/ui/CommonShopItems.h"

#include "app/text/StringTableManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/store/IPanelCommonShop.h"
#include "features/store/ui/CommonShopContent.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
// The buy area runs from 290 to 440 in a row 455 wide; the sold-out text is centred in it at 365.
constexpr int32_t CARD_X = 12, CARD_Y = 10, NAME_X = 130, BUY_X = 290, BUY_W = 150;
}  // namespace

// --- tab row

void CommonShopTabItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    // A row may be given a record more than once. The old children go first and the pointers with
    // them, or drawName would try to remove a name that is already gone.
    removeChildren(0, -1, true);
    left_.reset();
    name_.reset();
    tab_ = std::dynamic_pointer_cast<CommonShopTabUiData>(data);
    GpuContentDisplayBase* c = content();
    // A record of another type or a row without content stays empty.
    if (!tab_ || !c) return;
    left_ = UILeftTab::create(c, tab_->id, HEIGHT, WIDTH, false);
    left_->setSelect(tab_->isSelected);
    left_->setEnabled(tab_->isEnabled);
    addChild(left_);
    drawName();
    // The touch area covers the whole row and is added for disabled tabs too; onClickTabItem is
    // what refuses them.
    addDummy(c, {.x = 0, .y = 0, .width = WIDTH, .height = HEIGHT,
                 .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { onClickTabItem(); })});
}

// The colour is given when the text is made, so a change of selection replaces the field.
void CommonShopTabItem::drawName() {
    if (name_) name_->removeFromParent(true);
    name_ = addText({.text = tab_->name, .fontSize = 28,
                     .color = tab_->isSelected ? ColorUtil::yellow() : ColorUtil::white(), .x = WIDTH / 2,
                     .y = (HEIGHT - 28) / 2, .align = 1});
    if (name_ && !tab_->isEnabled) name_->setAlpha(0.5);
}

void CommonShopTabItem::setSelected(bool v) {
    if (!tab_) return;
    // Written to the shared record, so a row rebuilt from it keeps the selection.
    tab_->isSelected = v;
    if (left_) left_->setSelect(v);
    drawName();
}

void CommonShopTabItem::onClickTabItem() {
    if (!tab_ || !tab_->isEnabled) return;
    if (auto* shop = dynamic_cast<CommonShopContent*>(content())) shop->selectTab(this);
}

// --- goods row

void CommonShopGoodsItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    goods_ = std::dynamic_pointer_cast<CommonShopGoodsUiData>(data);
    draw();
}

void CommonShopGoodsItem::refreshData(const CommonShopGoodsUiDataPtr& goods) {
    goods_ = goods;
    // The base class must hold the new record as well, or the row and the list item would
    // disagree.
    setData(goods);
    draw();
}

void CommonShopGoodsItem::draw() {
    removeChildren(0, -1, true);
    // These point to children just removed; kept, refreshTxt would go on switching a button no
    // longer shown.
    buy_.reset();
    price_.reset();
    soldOut_ = newMark_ = false;
    GpuContentDisplayBase* c = content();
    if (!goods_ || !c || !c->mapPanelToAtlas()) return;
    addUIGrid9(c, {.texture = "gray_white_grid9_0", .width = WIDTH - 10, .height = HEIGHT - 6});
    if (goods_->goods) {
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(goods_->goods, c);
        card->setX(CARD_X);
        card->setY(CARD_Y);
        addChild(card);
        addText({.text = goods_->goods->name, .fontSize = 20, .color = ColorUtil::yellow(), .x = NAME_X, .y = 14});
    }
    // Drawn for sold-out goods too; only the button gives way to the sold-out look.
    drawPrice();
    if (goods_->soldOut()) {
        soldOut_ = true;
        addTopChild(c, {.texture = "red_grid9", .x = CARD_X, .y = CARD_Y, .width = 96, .height = 96, .alpha = 0.6});
        addText({.text = StringTableManager::instance().getValue("UI_COMMON_SHOP_SOLD_OUT"), .fontSize = 28,
                 .color = ColorUtil::red(), .x = BUY_X + BUY_W / 2, .y = 40, .align = 1});
    } else {
        buy_ = std::dynamic_pointer_cast<UISimpleButton>(
            addButton(c, {.text = StringTableManager::instance().getValue("UI_COMMON_SHOP_BUY_BTN_TXT"), .x = BUY_X,
                          .y = 16, .width = BUY_W}));
        if (buy_) {
            buy_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onClickBuy(); }));
            // A negative count means no limit and gets no badge; 0 and above are shown.
            if (goods_->buyTimes >= 0) buy_->setTipsTime(goods_->buyTimes);
            // Sold-out goods never reach this branch, so being able to pay is enough here, unlike
            // in refreshTxt.
            buy_->setEnabled(goods_->affordable());
        }
    }
    if (goods_->isNew) {
        newMark_ = true;
        addTopChild(c, {.texture = "new_icon", .x = 0, .y = 0});
    }
}

void CommonShopGoodsItem::drawPrice() {
    // Also called alone from refreshTxt, when the old price is still a child and has to be taken
    // out first.
    if (price_) price_->removeFromParent(true);
    price_.reset();
    if (!goods_ || !goods_->consumeData || !content() || !content()->mapPanelToAtlas()) return;
    price_ = UIPropNum::create(goods_->consumeData, false, goods_->affordable(), false, 22);
    price_->setX(NAME_X);
    price_->setY(56);
    addChild(price_);
}

void CommonShopGoodsItem::refreshTxt(double owned) {
    if (!goods_ || !goods_->consumeData) return;
    // Read before the amount is overwritten, to tell whether the answer flips. For a price of 5,
    // going from 10 to 4 redraws it in red, while going from 10 to 6 leaves it as it is.
    const bool wasAffordable = goods_->affordable();
    goods_->consumeData->curAmount = owned;
    // Red while the player is short of the price: a purchase or a top-up may have changed that.
    if (goods_->affordable() != wasAffordable) drawPrice();
    if (buy_) buy_->setEnabled(goods_->affordable() && !goods_->soldOut());
}

void CommonShopGoodsItem::onClickBuy() {
    // Checked again here, as onClickBuy is public and can be called without the button.
    if (!goods_ || goods_->soldOut()) return;
    GpuContentDisplayBase* c = content();
    // The content's panel comes first; the row's own serves only when there is no content.
    GpuDisplayBase* p = c ? c->panel() : panel();
    if (!p) return;
    auto e = std::make_shared<CommonShopGoodsEvent>(IPanelCommonShop::EVENT_PANEL_COMMON_SHOP_BUY_CLICK);
    e->goodsData = goods_;
    e->index = index();
    p->invokeCallback(e);
}

}  // namespace vt
