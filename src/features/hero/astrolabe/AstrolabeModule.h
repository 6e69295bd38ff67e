#pragma once
// The astrolabe module: registers the astrolabe tables, its messages and the six events of its screen; builds
// the chart, point and bonus views from the tables and the player's astrolabe; sends the point and bonus
// activations and applies their replies (record first, then views, heroes, totals and dots); keeps the screen
// total with its fighting value; answers the home button's red dot. The server decides every activation: the
// screens offer only what the views' states allow, and nothing changes before a successful reply.
//
// State: the screen total, reset at each opening. One instance through readModule, replaced at logout; the
// screen is fetched from the UI root at each use.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "features/hero/astrolabe/AstrolabeMessages.h"
#include "features/hero/astrolabe/AstrolabeViews.h"

namespace vt {

class AstrolabeData;
class AstrolabeAttribute;
class AstrolabePointAttribute;
struct AstrolabeChart;
class IPanelAstrolabe;
class User;

class AstrolabeModule : public BaseModule {
public:
    static constexpr const char* EVENT_PANEL_ASTROLABE_ITEM_BTN_CLICK = "event_panel_astrolabe_item_btn_click";
    static constexpr const char* EVENT_PANEL_ASTROLABE_INCREASE_TAB_CLICK = "event_panel_astrolabe_increase_tab_click";
    static constexpr const char* EVENT_PANEL_ASTROLABE_ACTIVATION_ATTRIBUTE_BTN_CLICK =
        "event_panel_astrolabe_activation_attribute_btn_click";
    static constexpr const char* EVENT_PANEL_ASTROLABE_ACTIVATION_HERO_CLICK = "event_panel_astrolabe_activation_hero_click";
    static constexpr const char* EVENT_PANEL_ASTROLABE_ITEM_TIPS_CLICK = "event_panel_astrolabe_itme_tips_click";
    static constexpr const char* EVENT_PANEL_ASTROLABE_HERO_FAVOUR_TAB_CLICK = "event_panel_astrolabe_hero_favour_tab_click";
    // The attribute types the screen shows, reset to 0 at each opening.
    static constexpr int32_t SHOWN_TYPES[] = {2, 3, 4, 19, 20, 21, 22};

    static std::shared_ptr<AstrolabeModule> instance() { return readModule<AstrolabeModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    // The home button's red dot: some chart shows one.
    bool astrolabeVisiable() const;

    // The rules the screens and dots rest on, for the player of the session.
    static bool checkTipsIconShow(const AstrolabeData& chart, const User& u);
    static bool checkAttributeTipsShow(const AstrolabeChart* record, const AstrolabeData& chart, const User& u);
    static bool canActivateAttributeStatus(const AstrolabeAttribute& bonus, const AstrolabeChart& record,
                                           const AstrolabeData& chart, const User& u);
    static int32_t fillAttributeStatus(const std::string& bonusId, const AstrolabeAttribute& bonus,
                                       const AstrolabeChart* record, const AstrolabeData& chart, const User& u);
    // total[3] x 3/4 + total[4] x 3/2 + total[2] / 10 + the four rates x 10000, cut toward zero.
    static int32_t fightingNumber(const AstrolabeAttributes& total);
    // The bonus views of a chart, those that can be activated first; none for a chart the tables lack.
    std::vector<AstrolabeIncreaseUiDataPtr> readIncreaseList(const std::string& chartId) const;
    // A point's view; none when neither the player nor the hero tables know its hero. An active owned point
    // adds its addition to the screen total.
    AstrolabePointUiDataPtr fillHeroUiData(const AstrolabePointAttribute& point, const AstrolabeData& chart);
    // The chart views of an opening, by index.
    std::vector<AstrolabeUiDataPtr> buildChartViews();

    const AstrolabeAttributes& allAttributes() const { return allAttributes_; }

    void onActivationPointResponse(const std::shared_ptr<SAstrolabeActivationPointResponse>& msg);
    void onActivationAttributeResult(const std::shared_ptr<SAstrolabeActivationAttributeResponse>& msg);

private:
    IPanelAstrolabe* panel(bool create = false) const;
    void resetTotal();

    void onClickItem(const MessagePtr& msg);
    void onClickIncreaseTab(const MessagePtr& msg);
    void onClickActivationAttribute(const MessagePtr& msg);
    void onClickActivationHero(const MessagePtr& msg);
    void onClickItemTips(const MessagePtr& msg);
    void onClickHeroFavourTab(const MessagePtr& msg);

    AstrolabeAttributes allAttributes_;
};

}  // namespace vt
