/*
 * Draws the shop screen: two tabs, a refresh bar and a grid of goods cards. Data may arrive before
 * the textures do, so the content's setters store their values and draw only once build has run;
 * build then draws whatever was stored. Clicks do no work here but are passed to the panel as
 * events, which the module has bound. The goods objects are shared between the list and the cards,
 * so a flag set through a card survives a rebuild of the grid.
 */
#include "features/mysteryshop/ui/PanelMysteryShop.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/text/UITextField.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr double GRID_X = 100, GRID_Y = 200;
}  // namespace

// --- one card

void MysteryShopGoods::initData(GpuContentDisplayBase* c, const MysteryGoodsUiDataPtr& goods, int32_t index) {
    c_ = c;
    goods_ = goods;
    index_ = index;
    redraw();
}

// Starts from nothing each time: the children, the button and the sold flag are cleared before any
// drawing, so it can be called repeatedly. Without content or goods the card stays blank.
void MysteryShopGoods::redraw() {
    removeChildren(0, -1, true);
    buy_.reset();
    sold_ = false;
    if (!c_ || !goods_) return;
    addUIGrid9(c_, {.texture = "mystery_goods_grid9_0", .width = WIDTH - 10, .height = HEIGHT - 10});
    if (goods_->isSlod) {
        sold_ = true;
        // The y offset of 14 is half the font size of 28, which puts the line about the middle of
        // the card.
        addText({.text = "已购买", .fontSize = 28, .color = ColorUtil::red(), .x = WIDTH / 2, .y = HEIGHT / 2 - 14,
                 .align = 1});
        // A sold card ends here, with no picture, price or button, so buy_ stays null.
        return;
    }
    auto reward = std::make_shared<RewardUiData>();
    reward->id = goods_->id;
    reward->rewardDataID = goods_->id;
    reward->name = goods_->name;
    reward->smallResID = goods_->smallResID;
    reward->quality = goods_->quality;
    reward->type = goods_->type;
    reward->designAmount = goods_->curAmount;
    auto card = ShareSmallUICard::create();
    card->initNumRewardUiData(reward, c_);
    card->setX(40);
    card->setY(20);
    addChild(card);
    addText({.text = goods_->name, .fontSize = 20, .x = WIDTH / 2, .y = 124, .align = 1});
    if (goods_->isNew) addTopChild(c_, {.texture = "new_icon", .x = 0, .y = 0});
    addTopChild(c_, {.texture = goods_->coin == 200 ? "cash_icon" : "money_icon", .x = 40, .y = 150});
    // The price is a double; cast to an integer it reads "500", where to_string on the double
    // would give "500.000000".
    addText({.text = std::to_string(static_cast<int64_t>(goods_->goodsPrice)), .fontSize = 22,
             .color = ColorUtil::yellow(), .x = 80, .y = 154});
    buy_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c_, {.text = text("UI_COMMON_SHOP_BUY_BTN_TXT"), .x = 30, .y = 176, .width = 130, .height = 48}));
    // The callback holds a bare pointer to this card, so the button must not outlive it.
    if (buy_) buy_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onClickBuy(); }));
}

void MysteryShopGoods::onClickBuy() {
    // Sold state is tested again at the click, since the flag sits on shared data and can change
    // before the card is redrawn.
    if (!goods_ || goods_->isSlod || !c_ || !c_->panel()) return;
    auto e = std::make_shared<MysteryShopEvent>(PanelMysteryShop::EVENT_BUY_CLICK);
    e->goodsData = goods_;
    e->index = index_;
    c_->panel()->invokeCallback(e);
}

// --- content

MysteryShopContent::MysteryShopContent() {
    setTexturePath(FOLDER);
    // build waits for the texture callback, as the pieces it draws come from the loaded atlases.
    registerTextuerLoadedComplete(Fn<void()>(this, &MysteryShopContent::build));
    registerTopBackBtnCallback(Fn<void()>([] { UIMain::instance()->returnPanel("PanelHome"); }));
    isChangeBackground = true;
}

// Just stores the size. build reads it once for the layout, so it must be set before the textures
// finish loading; a later call moves nothing.
void MysteryShopContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void MysteryShopContent::build() {
    // A second texture callback would otherwise add the tabs, bar and grid twice.
    if (built_) return;
    mergeCommonAtlas(*this);
    built_ = true;
    // Centres a 1280 by 720 layout on a larger screen: a width of 1400 gives a dx of 60. Smaller
    // screens give 0, never a negative shift.
    const double dx = std::max(0.0, (w_ - 1280) / 2), dy = std::max(0.0, (h_ - 720) / 2);
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 0});
    tabs_ = UITabGroup::create(this, false, true);
    tabs_->tabWidth = 172;
    tabs_->addTab("", TAB_SHOP, text("UI_TAB_MYSTERY_SHOP"));
    tabs_->addTab("", TAB_TRADER, text("UI_TAB_TRADER"));
    tabs_->refresh();
    tabs_->setX(40 + dx);
    tabs_->setY(100 + dy);
    tabs_->setCurTab(TAB_SHOP);
    tabs_->isChangeTab = false;
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &MysteryShopContent::clickTab);
    addChild(tabs_);
    refresh_ = std::make_shared<GpuLayerDisplayBase>();
    // Measured from the right edge, so the bar takes no dx: at a width of 1280 it starts at 720.
    refresh_->setX(w_ - 560);
    refresh_->setY(110 + dy);
    addChild(refresh_);
    grid_ = std::make_shared<GpuLayerDisplayBase>();
    grid_->setX(GRID_X + dx);
    grid_->setY(GRID_Y + dy);
    addChild(grid_);
    drawRefresh();
    // goods_ is unset until the module first hands over a list, which differs from an empty list.
    if (goods_) buildCards();
}

void MysteryShopContent::show() {
    if (auto* t = dynamic_cast<PanelTop*>(topPanel())) t->setType(PanelTop::TYPE_CENTER_RIGHT);
}

void MysteryShopContent::clickTab(int32_t tab) {
    // A click on the shop tab does nothing, as that screen is already showing.
    if (tab == TAB_TRADER && panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(PanelMysteryShop::EVENT_LOTTERY_CLICK));
}

void MysteryShopContent::clickRefresh() {
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(PanelMysteryShop::EVENT_REFRESH_CLICK));
}

// Redraws the whole bar from time_ and price_, so a change to either keeps the other. An empty
// price leaves the icon and button in place with no figure between them.
void MysteryShopContent::drawRefresh() {
    if (!refresh_) return;
    refresh_->removeChildren(0, -1, true);
    refresh_->addText({.text = time_ + text("UI_MYSTERY_SHOP_REFRESH_TXT"), .fontSize = 22, .color = ColorUtil::green(),
                       .x = 0, .y = 26});
    refresh_->addTopChild(this, {.texture = "cash_icon", .x = 200, .y = 20});
    refresh_->addText({.text = price_, .fontSize = 22, .color = ColorUtil::yellow(), .x = 244, .y = 26});
    auto btn = std::dynamic_pointer_cast<UISimpleButton>(
        refresh_->addCashButton(this, {.text = text("UI_COMMON_SHOP_REFRESH_BTN_TXT"), .x = 320, .y = 0, .width = 150}));
    if (btn) btn->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { clickRefresh(); }));
}

void MysteryShopContent::mysteryShopRefreshCash(const std::string& price) {
    price_ = price;
    if (built_) drawRefresh();
}

void MysteryShopContent::mysteryShopRefreshTime(const std::string& time) {
    time_ = time;
    if (built_) drawRefresh();
}

void MysteryShopContent::setMysteryShopGoods(const std::vector<MysteryGoodsUiDataPtr>& goods) {
    goods_ = goods;
    if (built_) buildCards();
}

// Old cards are taken off the screen before the list is cleared, because cards_ is what finds
// them. The new cards follow the order of the goods, and the loop index becomes the position sent
// with a purchase.
void MysteryShopContent::buildCards() {
    for (auto& c : cards_) c->removeFromParent(true);
    cards_.clear();
    if (!goods_ || !grid_) return;
    for (size_t i = 0; i < goods_->size(); ++i) {
        auto card = std::make_shared<MysteryShopGoods>();
        // The remainder gives the column and the whole quotient the row. If PER_ROW were 4, card 5
        // would stand in column 1 of row 1, both counted from 0.
        card->setX(double(i % PER_ROW) * MysteryShopGoods::WIDTH);
        card->setY(double(i / PER_ROW) * MysteryShopGoods::HEIGHT);
        grid_->addChild(card);
        card->initData(this, (*goods_)[i], static_cast<int32_t>(i));
        cards_.push_back(card);
    }
}

// The index can come straight from a server reply, so one outside the present cards is ignored.
// That also covers a reply arriving before the cards are built.
void MysteryShopContent::goodsIsSlod(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= cards_.size()) return;
    auto& card = cards_[static_cast<size_t>(index)];
    if (card->goods()) card->goods()->isSlod = true;
    card->redraw();
}

// Sets the flag alone; the mark appears when the card is next drawn.
void MysteryShopContent::goodsIsNew(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < cards_.size() && cards_[static_cast<size_t>(index)]->goods())
        cards_[static_cast<size_t>(index)]->goods()->isNew = true;
}

// --- panel

PanelMysteryShop::PanelMysteryShop() : content_(std::make_shared<MysteryShopContent>()) { setContent(content_); }

// Clears the same folder that the content's constructor sets as its texture path.
void PanelMysteryShop::clearPanel() { TextureManager::instance().clearPath(MysteryShopContent::FOLDER); }

void PanelMysteryShop::install() {
    // Repeated calls register the panel class once. The factory makes a new panel each time it is
    // run.
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(PanelMysteryShop::ID, [] { return std::make_shared<PanelMysteryShop>(); });
    });
}

}  // namespace vt
