#pragma once
// The view records of the activity dungeon screen (one activity group's tile, one stage's tile) and the UI
// events that carry them back. The activity module builds the records; the screen only draws them.
#include <cstdint>
#include <memory>
#include <string>

#include "display/base/DisplayEvent.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class ActivityChapterUiData : public ListItemData {
public:
    static constexpr int32_t STATE_OPEN = 0;
    static constexpr int32_t STATE_CLOSE = 1;
    static constexpr int32_t STATE_LOCK = 2;
    std::string id;
    std::string name;
    std::string description;
    std::string res;
    std::string lastTime;  // "2/3": attempts left today of the daily count; "" without one
    int32_t cdTime = 0;    // seconds of cooldown left when the record was built
    int32_t state = STATE_OPEN;
    std::string openStr;
    int32_t openLevel = 0;
};
using ActivityChapterUiDataPtr = std::shared_ptr<ActivityChapterUiData>;

class ActivityInstanceUiData : public ListItemData {
public:
    std::string id;
    std::string name;  // not shown
    std::string description;
    std::string res;
    bool isOpen = false;
    int32_t openLevel = 0;
};
using ActivityInstanceUiDataPtr = std::shared_ptr<ActivityInstanceUiData>;

class ActivityChapterItemEvent : public DisplayEvent {
public:
    static constexpr const char* ID = "event_panel_activity_battle_list_chapter_item_click";
    explicit ActivityChapterItemEvent(ActivityChapterUiDataPtr d = nullptr) : DisplayEvent(ID), chapterData(std::move(d)) {}
    ActivityChapterUiDataPtr chapterData;
};

class ActivityInstanceEvent : public DisplayEvent {
public:
    static constexpr const char* ID = "event_panel_activity_battle_list_instance_item_click";
    explicit ActivityInstanceEvent(ActivityInstanceUiDataPtr d = nullptr, bool isDouble = false)
        : DisplayEvent(ID), instanceData(std::move(d)), isDouble(isDouble) {}
    ActivityInstanceUiDataPtr instanceData;
    bool isDouble = false;  // the double-reward tick was shown at the tap
};

}  // namespace vt
