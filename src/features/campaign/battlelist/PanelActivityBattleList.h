#pragma once
// The activity dungeon screen ("PanelActivityBattleList"): the activity groups' tiles and one group's stage
// list, drawn by its content. The activity module fills it and answers its three events.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "screens/activity/IPanelActivityBattleList.h"

namespace vt {

class ActivityBattleListContent;

class PanelActivityBattleList : public GpuDisplayBase, public IPanelActivityBattleList {
public:

    PanelActivityBattleList();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel() override;

    void showChapterList(const std::vector<ActivityChapterUiDataPtr>& records) override;
    void showInstanceList(const std::vector<ActivityInstanceUiDataPtr>& records, const std::string& groupName) override;
    void lastTimes(const std::string& t) override;
    void cdTime(int32_t seconds) override;
    void setDoubleInfo(const std::string& item, int32_t needed, int32_t owned, bool isTimeOut = false) override;

    const std::shared_ptr<ActivityBattleListContent>& listContent() const { return content_; }

private:
    std::shared_ptr<ActivityBattleListContent> content_;
};

}  // namespace vt
