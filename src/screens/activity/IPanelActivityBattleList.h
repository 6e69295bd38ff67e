#pragma once
// What the activity module asks of the activity dungeon screen ("PanelActivityBattleList"): its id, its three
// events and the records it draws. The campaign's screens implement it; the module finds the open screen by id.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/activity/ActivityUiData.h"

namespace vt {

class IPanelActivityBattleList {
public:
    static constexpr const char* ID = "PanelActivityBattleList";
    static constexpr const char* EVENT_CHAPTER_CLICK = "event_panel_activity_battle_list_chapter_click";
    static constexpr const char* EVENT_CHAPTER_ITEM_CLICK = ActivityChapterItemEvent::ID;
    static constexpr const char* EVENT_INSTANCE_ITEM_CLICK = ActivityInstanceEvent::ID;

    virtual ~IPanelActivityBattleList() = default;
    virtual void showChapterList(const std::vector<ActivityChapterUiDataPtr>& records) = 0;
    virtual void showInstanceList(const std::vector<ActivityInstanceUiDataPtr>& records, const std::string& groupName) = 0;
    // Attempts left today, as "2/3".
    virtual void lastTimes(const std::string& t) = 0;
    // Seconds of cooldown left.
    virtual void cdTime(int32_t seconds) = 0;
    virtual void setDoubleInfo(const std::string& item, int32_t needed, int32_t owned, bool isTimeOut = false) = 0;
};

}  // namespace vt
