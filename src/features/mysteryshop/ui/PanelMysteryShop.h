/*
 * Splits the screen into a panel the module talks to, a content layer that keeps the state, and
 * cards that each hold one goods record with its buy button. Price, time, goods and single-card
 * changes enter at the panel and pass unchanged to the content, which stores the texts and owns
 * the cards in a list addressed by index. The panel adds the event names and the show order. Since
 * the forwarding is one line per call, a change in behaviour belongs in the content, and a new
 * call needs a method in both classes.
 */
#pragma once
// PanelMysteryShop: the mystery shop's screen. Two tabs (this shop, and the trader whose tap raises the draw
// screen's event), the refresh block (next free refresh time, the paid refresh's cash price and its button) and
// the goods cards, five to a row. What the module hands over before the art has loaded is kept and applied once
// it has. It raises three events and sends nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/mysteryshop/MysteryShopModule.h"

namespace vt {

class UISimpleButton;
class UITabGroup;

class MysteryShopGoods : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 190, HEIGHT = 230;
    void initData(GpuContentDisplayBase* c, const MysteryGoodsUiDataPtr& goods, int32_t index);
    void redraw();
    // A reference to the card's own pointer, so a caller that needs the record after the card is
    // refilled or dropped should copy it.
    const MysteryGoodsUiDataPtr& goods() const { return goods_; }
    int32_t index() const { return index_; }
    const std::shared_ptr<UISimpleButton>& buyButton() const { return buy_; }
    bool soldShown() const { return sold_; }
    void onClickBuy();

private:
    // A bare pointer, so it does not keep the content alive; the card must not use it after the
    // content is gone.
    GpuContentDisplayBase* c_ = nullptr;
    MysteryGoodsUiDataPtr goods_;
    // -1 is no list position and marks a card that has not been given one.
    int32_t index_ = -1;
    std::shared_ptr<UISimpleButton> buy_;
    bool sold_ = false;
};

class MysteryShopContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/mysteryshop";
    static constexpr int32_t PER_ROW = 5, TAB_SHOP = 0, TAB_TRADER = 1;
    MysteryShopContent();
    void setSize(double w, double h) override;
    void show() override;
    void mysteryShopRefreshCash(const std::string& price);
    void mysteryShopRefreshTime(const std::string& time);
    void setMysteryShopGoods(const std::vector<MysteryGoodsUiDataPtr>& goods);
    void goodsIsSlod(int32_t index);
    void goodsIsNew(int32_t index);
    void clickRefresh();
    void clickTab(int32_t tab);

    bool built() const { return built_; }
    // Borrowed, and null past the end: with 7 cards, card(7) is null, and so is card(-1), because
    // the negative number turns into a huge size_t. The pointer lasts only as long as something
    // still holds that card.
    MysteryShopGoods* card(size_t i) const { return i < cards_.size() ? cards_[i].get() : nullptr; }
    size_t cardCount() const { return cards_.size(); }
    const std::string& timeText() const { return time_; }
    const std::string& priceText() const { return price_; }

private:
    void build();
    void buildCards();
    void drawRefresh();
    double w_ = 1280, h_ = 720;
    bool built_ = false;
    std::string price_, time_;
    // Optional so that "no list received yet" stays distinct from "a list with no goods in it".
    std::optional<std::vector<MysteryGoodsUiDataPtr>> goods_;
    std::vector<std::shared_ptr<MysteryShopGoods>> cards_;
    std::shared_ptr<GpuLayerDisplayBase> grid_, refresh_;
    std::shared_ptr<UITabGroup> tabs_;
};

class PanelMysteryShop : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelMysteryShop";
    static constexpr const char* EVENT_LOTTERY_CLICK = "event_panel_mystery_shop_lottery_click";
    static constexpr const char* EVENT_REFRESH_CLICK = "event_panel_mystery_shop_refresh_btn_click";
    static constexpr const char* EVENT_BUY_CLICK = "event_panel_mystery_shop_buy_btn_click";
    PanelMysteryShop();
    // Lists exactly the three names declared above; an event added to the class is not listed
    // until it is added here too.
    std::vector<std::string> eventList() const override { return {EVENT_LOTTERY_CLICK, EVENT_REFRESH_CLICK, EVENT_BUY_CLICK}; }
    // Only the content gets the size. Like the other forwarders it dereferences content_ without a
    // check, so content_ has to be set before the first call.
    void setSize(double w, double h) override { content_->setSize(w, h); }
    // The content's show runs first, so what it does directly is finished by the time the base
    // class shows the panel.
    void show() override {
        content_->show();
        GpuDisplayBase::show();
    }
    void clearPanel() override;
    void mysteryShopRefreshCash(const std::string& p) { content_->mysteryShopRefreshCash(p); }
    void mysteryShopRefreshTime(const std::string& t) { content_->mysteryShopRefreshTime(t); }
    void setMysteryShopGoods(const std::vector<MysteryGoodsUiDataPtr>& g) { content_->setMysteryShopGoods(g); }
    void goodsIsSlod(int32_t index) { content_->goodsIsSlod(index); }
    void goodsIsNew(int32_t index) { content_->goodsIsNew(index); }
    const std::shared_ptr<MysteryShopContent>& shopContent() const { return content_; }
    static void install();

private:
    // Shared: whoever copies the pointer from shopContent() keeps the content alive beyond the
    // panel.
    std::shared_ptr<MysteryShopContent> content_;
};

}  // namespace vt
