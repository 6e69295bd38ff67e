#pragma once
// What the world-map module asks of the world-map screen ("PanelForest") and its four sub-views: the pages (0),
// the exploration grid (1), the boss list (2) and the boss rewards (3). The drawn screen implements it; the
// module only drives it and never reads game state back from it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/worldmap/ForestUiData.h"

namespace vt {

class IPanelForest {
public:
    static constexpr const char* ID = "PanelForest";
    // The screen's own sheet folder, and a page's art folder (its sheet inside, its picture beside it as the
    // folder's name + ".png").
    static constexpr const char* FOLDER = "ui_assets/panel/forest";
    static std::string artFolderOf(const std::string& mapRes) { return "art_assets/forest/" + mapRes; }

    static constexpr int32_t FOREST_PANEL_ENTRANCE = 0;
    static constexpr int32_t FOREST_PANEL_SEARCH = 1;
    static constexpr int32_t FOREST_PANEL_BOSS = 2;
    static constexpr int32_t FOREST_PANEL_BOSS_BONUS = 3;

    // Cell states of the grid.
    static constexpr int32_t FOREST_SEARCH_ITEM_LOCK = 0;
    static constexpr int32_t FOREST_SEARCH_ITEM_OPEN = 1;
    static constexpr int32_t FOREST_SEARCH_ITEM_HAVE_EXPLORED = 2;

    static constexpr const char* EVENT_TEXTURE_LOAD_COMPLETE = "event_panel_forest_texture_load_complete_click";
    static constexpr const char* EVENT_SEARCH_ENTRANCE = "event_panel_forest_search_entrance_click";
    static constexpr const char* EVENT_SEARCH_ITEM = "event_panel_forest_search_item_click";
    static constexpr const char* EVENT_SEARCH_REFRESH_ALL_ITEM = "event_panel_forest_search_refresh_all_item_click";
    static constexpr const char* EVENT_SEARCH_BOSS_FIGHT = "event_panel_forest_search_boss_fight_click";
    static constexpr const char* EVENT_SEARCH_BOSS_GUILD_HELP = "event_panel_forest_search_boss_guild_help_click";
    static constexpr const char* EVENT_SEARCH_VIP_SHOW = "event_panel_forest_search_vip_show_forest_type_click";
    static constexpr const char* EVENT_BOSS_LIST = "event_panel_forest_boss_list_click";
    static constexpr const char* EVENT_BOSS_FIGHT_BTN = "event_panel_forest_boss_fight_btn_click";
    static constexpr const char* EVENT_BOSS_BONUS_BTN = "event_panel_forest_boss_bonus_btn_click";
    static constexpr const char* EVENT_BOSS_RECEIVE_BONUS_BTN = "event_panel_forest_boss_receive_bonus_btn_click";
    static constexpr const char* EVENT_BUY_ACTION_POINT = "event_panel_forest_buy_action_point_click";
    static constexpr const char* EVENT_VIEW_DAMAGE = "event_panel_forest_view_damage_click";
    static constexpr const char* EVENT_BOSS_VIEW_DAMAGE = "event_panel_forest_boss_view_damage_click";

    virtual ~IPanelForest() = default;

    // --- the frame
    virtual void initRes(const std::vector<std::string>& names) = 0;
    // Loads the screen's art; the screen then raises EVENT_TEXTURE_LOAD_COMPLETE.
    virtual void loadForestTextures() = 0;
    virtual void showSubPanel(int32_t id) = 0;
    virtual void setActionPoint(int32_t current, int32_t maximum) = 0;
    virtual void showForestDamage(const ForestBossUiDataPtr& boss, const ForestBossBonusUiDataPtr& bonus,
                                  const std::vector<ForestBossDamageUiDataPtr>& rows) = 0;

    // --- the pages
    virtual void showForestMap(const std::vector<ForestMapUiDataPtr>& pages) = 0;
    virtual void bossBtnNum(int32_t count) = 0;
    virtual void bossBonusBtnNum(int32_t count) = 0;

    // --- the grid
    virtual void setMap(int32_t width, int32_t height) = 0;
    virtual void setForestSearch(const ForestEntranceUiDataPtr& area) = 0;
    virtual void searchNeedActionPoint(int32_t cost) = 0;
    virtual void setSearchItemState(int32_t x, int32_t y, int32_t state, bool animate) = 0;
    // type 1 treasure (with its prize's view), 2 monster, 3 the exit portal.
    virtual void setSearchItemEvent(int32_t x, int32_t y, int32_t type, const RewardUiDataPtr& prize) = 0;
    virtual void showEventAmount(int32_t treasures, int32_t monsters, int32_t guards) = 0;
    virtual void vipShowEnabled(bool enabled) = 0;
    // Null hides the boss box.
    virtual void setBossData(const ForestBossUiDataPtr& boss, bool animate) = 0;
    virtual void guildHelpBtnIsVisible(bool visible) = 0;
    virtual void reduceActionPoint(int32_t cost, int32_t x, int32_t y) = 0;

    // --- the boss lists
    virtual void showForestBossList(const std::vector<ForestBossUiDataPtr>& rows) = 0;
    virtual void showForestBossBonus(const std::vector<ForestBossBonusUiDataPtr>& rows) = 0;
    virtual void refreshForestBossBonusItem(const ForestBossBonusUiDataPtr& row) = 0;
};

}  // namespace vt
