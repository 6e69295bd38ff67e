#pragma once
// The seven-day carnival's controller: asks the server for the player's carnival record when the carnival is
// opened or another day is picked, turns the table and the record into the day's tag tabs, task rows and the
// overflow item's shop, computes the red dots of the days, the tags and the home's carnival button, and sends
// claims and purchases without any local test: the server counts the days and decides every claim, and its
// refusals are shown as dialogs. One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "features/task/IPanelCarnivalBonus.h"
#include "features/task/SevenDayCrazyMessages.h"

namespace vt {

class SevenDayCrazyData;

class SevenDayCrazyModule : public BaseModule {
public:
    static constexpr const char* REASON = "SEVENDAY_CRAZY";
    static constexpr const char* OVERFLOW_REASON = "SEVENDAY_OVERFLOW_STORE";
    static constexpr int32_t HOME_TIPS_KEY = 105;
    static std::shared_ptr<SevenDayCrazyModule> instance() { return readModule<SevenDayCrazyModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    bool loginTipsVisible();
    bool updateDayTips(int32_t day);

    // The row of a task on the shown day.
    CarnivalBonusUiDataPtr rowOf(const SevenDayCrazyData& task) const;
    // Can receive first, then not reached, then received; then the id in the locale's order.
    static void sortRows(std::vector<CarnivalBonusUiDataPtr>& rows);
    bool counts(const std::string& id) const;
    bool tagTips(const std::string& tagId) const;

    void refreshResponse(const std::shared_ptr<SSevenDayCrazyRefreshResponse>& msg);
    void getRewardsResponse(const std::shared_ptr<SSevenDayCrazyGetRewardsResponse>& msg);
    void errorResponse(const std::shared_ptr<SSevenDayCrazyErrorResponse>& msg);

    int32_t showDay() const { return _showDay; }
    int32_t showIndex() const { return _showIndex; }

private:
    IPanelCarnivalBonus* panel() const;
    void fill();
    void showTag(const CarnivalTabUiDataPtr& tab);
    void onClickChangeDay(const MessagePtr& msg);
    void onClickChangeLeftTab(const MessagePtr& msg);
    void onClickReceive(const MessagePtr& msg);
    void onClickShopBuy(const MessagePtr& msg);

    int32_t _showDay = 0;
    int32_t _showIndex = 0;
};

}  // namespace vt
