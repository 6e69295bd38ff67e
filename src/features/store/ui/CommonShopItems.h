#pragma once
// The rows of the common shop screen. A tab row: the left-side tab with the shop's name, yellow when selected,
// faded and untouchable when the shop is above the player's level; its click raises the tab event through the
// content. A goods row: the goods card with its pack size, the name, the price (red while the player owns
// less), and either the sold-out look or the buy button with its buys-left badge (hidden for no limit); the new
// mark at the top left. Nothing is drawn before the screen's art has loaded.
#include <cstdint>
#include <memory>

#include "features/store/CommonShopUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class UILeftTab;
class UIPropNum;
class UISimpleButton;
class UITextField;

class CommonShopTabItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 250, HEIGHT = 107;
    void initData(const ListItemDataPtr& data) override;
    void setSelected(bool v);
    // A click as its touch area gives it: a row not enabled does nothing.
    void onClickTabItem();
    const CommonShopTabUiDataPtr& tab() const { return tab_; }

private:
    void drawName();
    CommonShopTabUiDataPtr tab_;
    std::shared_ptr<UILeftTab> left_;
    std::shared_ptr<UITextField> name_;
};

class CommonShopGoodsItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 455, HEIGHT = 115;
    void initData(const ListItemDataPtr& data) override;
    // Redraws the row from a new record of the same goods.
    void refreshData(const CommonShopGoodsUiDataPtr& goods);
    // The price (red while short) and the buy button follow what the player owns of the price.
    void refreshTxt(double owned);
    void onClickBuy();

    const CommonShopGoodsUiDataPtr& goods() const { return goods_; }
    const std::shared_ptr<UISimpleButton>& buyButton() const { return buy_; }
    bool soldOutShown() const { return soldOut_; }
    bool newShown() const { return newMark_; }
    const std::shared_ptr<UIPropNum>& price() const { return price_; }

private:
    void draw();
    void drawPrice();
    CommonShopGoodsUiDataPtr goods_;
    std::shared_ptr<UISimpleButton> buy_;
    std::shared_ptr<UIPropNum> price_;
    bool soldOut_ = false;
    bool newMark_ = false;
};

}  // namespace vt
