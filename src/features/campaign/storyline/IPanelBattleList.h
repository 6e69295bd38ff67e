/*
 * Declares the abstract screen that the story module draws through, and the event names under
 * which taps come back. Records go down as shared pointers through the virtual methods; clicks
 * come up as named events that the module binds to its handlers at start-up. Because the records
 * are shared, the module can change one it handed over earlier and then ask for a refresh of just
 * that one.
 */
#pragma once
// What the story module asks of the chapter and stage list screen. The module never draws: it hands records
// over and the screen shows them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/campaign/storyline/StorylineUiData.h"

namespace vt {

class IPanelBattleList {
public:
    static constexpr const char* ID = "PanelBattleList";
    // Values for curTab; the HERO tab holds the elite chapters.
    static constexpr int32_t TAB_TYPE_COMMON = 0;
    static constexpr int32_t TAB_TYPE_HERO = 1;

    // The text itself is the binding key, so the sender has to use these constants for a tap to
    // reach its handler.
    static constexpr const char* EVENT_CHAPTER_ITEM_CLICK = "event_panel_battle_list_chapter_item_click";
    static constexpr const char* EVENT_START_FIGHT_CLICK = "event_panel_battle_list_start_fight_click";
    static constexpr const char* EVENT_START_QUICK_BATTLE_CLICK = "event_panel_battle_list_start_quick_battle_click";
    static constexpr const char* EVENT_TEN_START_FIGHT_CLICK = "event_panel_battle_list_ten_start_fight_click";
    static constexpr const char* EVENT_SHOW_INSTANCE_INFO_CLICK = "event_panel_battle_list_show_instance_info_click";
    static constexpr const char* EVENT_TAB_COMMON_CLICK = "event_panel_battle_list_tab_common_click";
    static constexpr const char* EVENT_TAB_HERO_CLICK = "event_panel_battle_list_tab_hero_click";
    static constexpr const char* EVENT_RESET_FIGHT_CLICK = "event_panel_battle_list_reset_fight_click";
    static constexpr const char* EVENT_RECEIVE_STAR_BONUS_CLICK = "event_panel_battle_list_receive_star_bonus_click";
    static constexpr const char* EVENT_INSTANCE_TAB_COMMON_CLICK = "event_panel_battle_list_instance_tab_common_click";
    static constexpr const char* EVENT_INSTANCE_TAB_HERO_CLICK = "event_panel_battle_list_instance_tab_hero_click";

    virtual ~IPanelBattleList() = default;
    // show false only hands the records over.
    virtual void showChapterList(const std::vector<ChapterUiDataPtr>& chapters, bool show) = 0;
    // The module passes the chapter's own elite flag here, not the selected tab.
    virtual void showInstanceList(const std::vector<InstanceUiDataPtr>& stages, const std::string& chapterId, bool elite) = 0;
    // Null records: the chapter has no star rewards.
    virtual void setStarBonus(const std::optional<std::vector<InstanceStarBonusUiDataPtr>>& bonus, int32_t chapterStar) = 0;
    virtual void refreshStarBonus(const InstanceStarBonusUiDataPtr& bonus) = 0;
    virtual void refreshChapterData(const ChapterUiDataPtr& chapter) = 0;
    virtual void showInstanceInfo(const InstanceUiDataPtr& stage) = 0;
    // The module passes 0 for a stage or formation it can't find.
    virtual void setFightingInfo(int32_t recommended, int32_t formation) = 0;
    virtual void quickBattleItemNum(int32_t count) = 0;
    virtual void showTabVisible(bool visible) = 0;
    virtual void curTab(int32_t tab) = 0;
    virtual void refreshEnergy() = 0;
};

}  // namespace vt
