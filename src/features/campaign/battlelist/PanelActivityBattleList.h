#pragma once
// The activity dungeon screen ("PanelActivityBattleList"): the activity groups' tiles and one group's stage
// list, drawn by its content. The activity module fills it and answers its three events.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "features/campaign/battlelist/ActivityUiData.h"

namespace vt {

class ActivityBattleListContent;

class PanelActivityBattleList : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelActivityBattleList";
    static constexpr const char* EVENT_CHAPTER_CLICK = "event_panel_activity_battle_list_chapter_click";
    static constexpr const char* EVENT_CHAPTER_ITEM_CLICK = ActivityChapterItemEvent::ID;
    static constexpr const char* EVENT_INSTANCE_ITEM_CLICK = ActivityInstanceEvent::ID;

    PanelActivityBattleList();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel() override;

    void showChapterList(const std::vector<ActivityChapterUiDataPtr>& records);
    void showInstanceList(const std::vector<ActivityInstanceUiDataPtr>& records, const std::string& groupName);
    void lastTimes(const std::string& t);
    void cdTime(int32_t seconds);
    void setDoubleInfo(const std::string& item, int32_t needed, int32_t owned, bool isTimeOut = false);

    const std::shared_ptr<ActivityBattleListContent>& listContent() const { return content_; }

private:
    std::shared_ptr<ActivityBattleListContent> content_;
};

}  // namespace vt
