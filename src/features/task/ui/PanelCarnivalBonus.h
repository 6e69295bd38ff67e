#pragma once
// The carnival screen ("PanelCarnivalBonus"): seven day tabs across the top, the shown day's tag tabs on the
// left and, on the right, the selected tag's task rows or its overflow item's shop, with the days left of the
// carnival and of its claims. It computes nothing: the carnival controller fills it and answers its events.
// What it is given before its texture folder has loaded is kept and drawn when it builds; the back button
// returns home, which disposes it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/texture/PictureSlot.h"
#include "features/task/IPanelCarnivalBonus.h"

namespace vt {

class CarnivalBonusList;
class CarnivalBonusShop;
class CarnivalBonusTab;
class CarnivalBonusTop;
class ImageWrapper;
class UITextField;

class CarnivalBonusContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t HELP_PAGE = 105;
    CarnivalBonusContent();
    void show() override;
    void dispose() override;
    // The 1280 x 720 layout stays centred on a screen of another size.
    void setSize(double w, double h);
    // Drops the two pictures and empties the tag tabs and the task list (the screen is going away).
    void clearPanel();

    void curDay(int32_t day);
    void activityLastDay(int32_t days);
    void receiveLastDay(int32_t days);
    void setDayTips(int32_t day, bool on);
    void setActivityTab(const std::vector<CarnivalTabUiDataPtr>& tabs);
    void showCarnivalBonusList(const std::vector<CarnivalBonusUiDataPtr>& rows);
    void refreshData(const CarnivalBonusUiDataPtr& row);
    void showCarnivalShop(const CarnivalTabUiDataPtr& tab, const RewardUiDataPtr& goods, int32_t fullPrice,
                          int32_t price, bool bought, bool buyEnabled);
    void refreshBuyState(bool bought);

    bool built() const { return built_; }
    bool showsShop() const;
    const std::shared_ptr<CarnivalBonusTop>& top() const { return top_; }
    const std::shared_ptr<CarnivalBonusTab>& tags() const { return tabs_; }
    const std::shared_ptr<CarnivalBonusList>& list() const { return list_; }
    const std::shared_ptr<CarnivalBonusShop>& shop() const { return shop_; }
    std::string activityLastDayText() const;
    std::string receiveLastDayText() const;
    // The hero on the left edge (0) and the picture over the right-hand side (1), null until loaded.
    const std::shared_ptr<ImageWrapper>& picture(size_t i) const { return pictures_[i].image(); }
    const gpu::SpritePtr& pictureHolder(size_t i) const { return pictures_[i].holder(); }
    static std::string picturePath(size_t i);

private:
    struct ShopArgs {
        CarnivalTabUiDataPtr tab;
        RewardUiDataPtr goods;
        int32_t fullPrice = 0, price = 0;
        bool bought = false, enabled = false;
    };
    void build();
    void writeDays();
    void applyRight();
    void dropPictures();

    bool built_ = false;
    std::optional<int32_t> day_;
    int32_t activityLeft_ = 0, receiveLeft_ = 0;
    bool dayTips_[8] = {};
    std::vector<CarnivalTabUiDataPtr> tags_;
    std::vector<CarnivalBonusUiDataPtr> rows_;
    std::optional<ShopArgs> shopArgs_;
    bool showShop_ = false;
    std::shared_ptr<CarnivalBonusTop> top_;
    std::shared_ptr<CarnivalBonusTab> tabs_;
    std::shared_ptr<CarnivalBonusList> list_;
    std::shared_ptr<CarnivalBonusShop> shop_;
    std::shared_ptr<UITextField> activityText_, receiveText_;
    std::array<PictureSlot, 2> pictures_;
};

class PanelCarnivalBonus : public GpuDisplayBase, public IPanelCarnivalBonus {
public:
    PanelCarnivalBonus();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_CARNIVAL_BONUS_DAY_CHANGE_CLICK, EVENT_PANEL_CARNIVAL_BONUS_TAB_CHANGE_CLICK,
                EVENT_PANEL_CARNIVAL_BONUS_RECEIVE_CLICK, EVENT_PANEL_CARNIVAL_BONUS_SHOP_BUY_CLICK};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override { content_->show(); }
    void clearPanel() override { content_->clearPanel(); }
    void curDay(int32_t day) override { content_->curDay(day); }
    void activityLastDay(int32_t days) override { content_->activityLastDay(days); }
    void receiveLastDay(int32_t days) override { content_->receiveLastDay(days); }
    void setDayTips(int32_t day, bool on) override { content_->setDayTips(day, on); }
    void setActivityTab(const std::vector<CarnivalTabUiDataPtr>& tabs) override { content_->setActivityTab(tabs); }
    void showCarnivalBonusList(const std::vector<CarnivalBonusUiDataPtr>& rows) override {
        content_->showCarnivalBonusList(rows);
    }
    void refreshData(const CarnivalBonusUiDataPtr& row) override { content_->refreshData(row); }
    void showCarnivalShop(const CarnivalTabUiDataPtr& tab, const RewardUiDataPtr& goods, int32_t fullPrice,
                          int32_t price, bool bought, bool buyEnabled) override {
        content_->showCarnivalShop(tab, goods, fullPrice, price, bought, buyEnabled);
    }
    void refreshBuyState(bool bought) override { content_->refreshBuyState(bought); }
    const std::shared_ptr<CarnivalBonusContent>& carnivalContent() const { return content_; }

private:
    std::shared_ptr<CarnivalBonusContent> content_;
};

}  // namespace vt
