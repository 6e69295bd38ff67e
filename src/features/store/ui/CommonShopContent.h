#pragma once
// The content of the common shop screen: the tab column on the left, the two-column goods grid with the
// countdown to the next free refresh beneath it, the refresh row at the top right, and the top bar's counters
// of the currencies and items the shown shop uses. Everything handed over before the art has loaded is kept
// and applied once it has; the grid is rebuilt 300 ms (real time) after its goods arrive, and every showing
// rebuilds it from the goods kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "features/store/CommonShopUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class CommonShopGoodsItem;
class CommonShopTabItem;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class CommonShopContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/commonshop";
    static constexpr const char* MONEY_SHOP = "money_shop_001";
    static constexpr int32_t GRID_DELAY = 300, HELP_TYPE = 202, MAX_TABS_WITHOUT_ARROWS = 5;
    // The grid's backdrop starts below the top row's graphical buttons (97 high at y 16); the tabs keep level.
    // The 250 px tabs end where the goods frame begins (GRID_X - 30).
    static constexpr double TAB_X = 30, TAB_Y = 150, GRID_X = 310, GRID_Y = 150, GRID_W = 898, GRID_H = 460;
    static constexpr double TOP_FIRST_X = 180, TOP_STEP = 250;

    CommonShopContent();
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    void setShopTab(const std::vector<CommonShopTabUiDataPtr>& tabs);
    void setShopGoods(const std::vector<CommonShopGoodsUiDataPtr>& goods, const std::string& shopId);
    void refreshGoods(const CommonShopGoodsUiDataPtr& goods, int32_t index);
    void shopRefreshTime(const std::string& text);
    void shopRefreshCash(const RewardUiDataPtr& item);
    void shopRefreshIsVisible(bool visible);
    // A tab row was clicked: it becomes the selected one and the tab event is raised.
    void selectTab(CommonShopTabItem* row);
    // Every row's buy button against what the top bar shows.
    void refreshTxt();

    // --- state (tests)
    bool built() const { return built_; }
    const std::string& curShopId() const { return curShopId_; }
    const std::shared_ptr<ListPanel>& goodsList() const { return goodsList_; }
    const std::shared_ptr<ListPanel>& tabList() const { return tabList_; }
    const std::shared_ptr<ScrollPanel>& tabView() const { return tabView_; }
    const std::shared_ptr<GpuLayerDisplayBase>& refreshRow() const { return refreshRow_; }
    const std::shared_ptr<ScrollPanel>& goodsView() const { return goodsView_; }
    CommonShopGoodsItem* goodsRow(size_t i) const;
    CommonShopTabItem* tabRow(size_t i) const;
    bool arrowsShown() const;
    bool refreshRowShown() const;
    // Which refresh button shows: true the common one (refresh items held), false the yellow one.
    bool commonRefreshShown() const;
    const std::string& refreshTimeText() const { return cdText_; }
    // The top bar's counters: the shown order of "money", "cash" and item design ids.
    const std::vector<std::string>& topCounters() const { return topCounters_; }
    void clickRefresh();

private:
    void build();
    void buildTabs();
    void buildGrid();
    void layoutTop();
    void drawRefreshItem();
    void dropGrid();
    void dropTabs();
    // The top bar's counter record of an item price (same kind and design id), or null.
    RewardUiDataPtr topItem(const RewardUiData& price) const;

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    std::vector<CommonShopTabUiDataPtr> tabs_;
    std::optional<std::vector<CommonShopGoodsUiDataPtr>> goods_;
    std::string curShopId_;
    std::string cdText_;
    RewardUiDataPtr refreshItem_;
    bool refreshVisible_ = true;
    std::vector<std::string> topCounters_;
    // The records the top bar's item counters show, and where the counters stand.
    ListItemDataListPtr topItems_;
    double topItemsX_ = TOP_FIRST_X;

    std::shared_ptr<GpuLayerDisplayBase> tabHolder_, gridHolder_, refreshRow_, refreshItemHolder_;
    std::shared_ptr<ListPanel> tabList_, goodsList_;
    std::shared_ptr<ScrollPanel> tabView_, goodsView_;
    gpu::ImagePtr arrowUp_, arrowDown_;
    std::shared_ptr<UISimpleButton> refreshBtn_, refreshYellowBtn_;
    std::shared_ptr<UITextField> cdField_;
    TimerHandle gridDue_;
};

}  // namespace vt
