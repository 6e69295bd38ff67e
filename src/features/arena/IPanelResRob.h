#pragma once
// The resource-war screen's view records and events, and what the resource-war module asks of the screen
// ("PanelResRob") and of its four sub-views: the own point, the enemy point, the reports and the rob result.
// The module fills the records and pushes every value; the views only read them and raise their events. The
// drawn screen implements these interfaces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "model/view/UserInfoUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

// One report row.
class ResRobReportsUiData : public ListItemData {
public:
    static constexpr int32_t POINT_TYPE_GOLD = 1;
    static constexpr int32_t POINT_TYPE_SILVER = 2;
    static constexpr int32_t POINT_TYPE_COPPER = 3;
    std::shared_ptr<UserInfoUiData> userInfo;  // id: the report's id
    int32_t score = 0;  // above 0: gained
    std::vector<RewardUiDataPtr> accumulateDataAry;
    int32_t pointType = POINT_TYPE_COPPER;
    int32_t pointTypeLevel = 0;
    std::string lastTeam;
    double pct = 0;  // 0 to 1
};
using ResRobReportsUiDataPtr = std::shared_ptr<ResRobReportsUiData>;

class ResRobReportsEvent : public DisplayEvent {
public:
    explicit ResRobReportsEvent(const std::string& type, ResRobReportsUiDataPtr d = nullptr)
        : DisplayEvent(type), reportsData(std::move(d)) {}
    ResRobReportsUiDataPtr reportsData;
};

// One defender of the enemy point, with the share of its hit points it has left.
class EnmeyHeroUiData {
public:
    std::shared_ptr<HeroUiData> hero;
    double lastPct = 1;  // 0 or less: fallen
};
using EnmeyHeroUiDataPtr = std::shared_ptr<EnmeyHeroUiData>;

// A control of a defence team row: `index` is the row, 0 to 2.
class ResRobTeamEvent : public DisplayEvent {
public:
    explicit ResRobTeamEvent(const std::string& type, int32_t i = 0) : DisplayEvent(type), index(i) {}
    int32_t index = 0;
};

class IMySelfResPoint {
public:
    virtual ~IMySelfResPoint() = default;
    virtual void userInfo(const std::shared_ptr<UserInfoUiData>& info) = 0;
    virtual void pointLevel(int32_t level) = 0;
    virtual void pointScore(int32_t score) = 0;
    virtual void setPointType(int32_t type, int32_t stars) = 0;
    virtual void produceData(const RewardUiDataPtr& reward) = 0;
    virtual void accumulateDataAry(const std::vector<RewardUiDataPtr>& rewards) = 0;
    // Server ms: the accumulation began at start and is full at end.
    virtual void setAccumulateTime(double startMs, double endMs) = 0;
    virtual void setTeamAry(int32_t row, const std::vector<std::shared_ptr<HeroUiData>>& heroes) = 0;
    virtual void pointLvupData(const RewardUiDataPtr& cost) = 0;
    virtual void setIsCanLvup(bool allowed, int32_t level = 0) = 0;
    virtual void fightInfoNum(int32_t count) = 0;
    // With a target the search button attacks, and the attack window counts down to endMs (server ms).
    virtual void setHaveEnmey(bool hasTarget, double endMs = 0) = 0;
    virtual void attackTimerStop() = 0;
    virtual void hide() = 0;
};

class IEnemyResPoint {
public:
    virtual ~IEnemyResPoint() = default;
    virtual void userInfo(const std::shared_ptr<UserInfoUiData>& info) = 0;
    virtual void pointLevel(int32_t level) = 0;
    virtual void pointScore(int32_t score) = 0;
    virtual void setPointType(int32_t type, int32_t stars) = 0;
    virtual void produceData(const RewardUiDataPtr& reward) = 0;
    virtual void accumulateDataAry(const std::vector<RewardUiDataPtr>& rewards) = 0;
    virtual void setTeamAry(int32_t row, const std::vector<EnmeyHeroUiDataPtr>& defenders) = 0;
    // Set after the three rows: it reads which rows still stand.
    virtual void attackNeedProp(const RewardUiDataPtr& cost) = 0;
    virtual void changePointData(const RewardUiDataPtr& cost) = 0;
    virtual void isShowEnd(bool end) = 0;
    virtual void getPct(double fraction) = 0;
    virtual void getScore(double score) = 0;
    virtual void setAttackTime(int32_t left, int32_t most) = 0;
    virtual void attackLastTime(double endMs) = 0;
    virtual void hide() = 0;
};

class IResRobReports {
public:
    virtual ~IResRobReports() = default;
    virtual void showAttackList(const std::vector<ResRobReportsUiDataPtr>& rows) = 0;
    virtual void showDefenseList(const std::vector<ResRobReportsUiDataPtr>& rows) = 0;
};

class IResRobResult {
public:
    virtual ~IResRobResult() = default;
    virtual void beatTeam(int32_t teams) = 0;
    virtual void getResPct(double fraction) = 0;
    virtual void getResAry(const std::vector<RewardUiDataPtr>& rewards) = 0;
    virtual void setScore(int32_t curScore, int32_t addScore) = 0;
};

class IPanelResRob {
public:
    static constexpr const char* ID = "PanelResRob";
    static constexpr int32_t POINT_TYPE_GOLD = 1;
    static constexpr int32_t POINT_TYPE_SILVER = 2;
    static constexpr int32_t POINT_TYPE_COPPER = 3;
    static constexpr const char* EVENT_PANEL_RES_ROB_RECEIVE_BONUSE_CLICK = "event_panel_res_rob_receive_bonuse_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_POINT_LVUP_CLICK = "event_panel_res_rob_point_lvup_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_REPORTS_ATTACK_TAB_CLICK = "event_panel_res_rob_reports_attack_tab_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_SEARCH_POINT_CLICK = "event_panel_res_rob_search_point_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_TACTICAL_CLICK = "event_panel_res_rob_tactical_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_END_ATTACK = "event_panel_res_rob_end_attack";
    static constexpr const char* EVENT_PANEL_RES_ROB_CHANGE_POINT = "event_panel_res_rob_change_point";
    static constexpr const char* EVENT_PANEL_RES_ROB_END_ATTACK_BTN_CLICK = "event_panel_res_rob_end_attack_btn_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_FIGHT_CLICK = "event_panel_res_rob_fight_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_REPORTS_ATTACK_VIEW_TACTICAL_CLICK =
        "event_panel_res_reports_attack_view_tactical_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_REPORTS_DEFENSE_TAB_CLICK = "event_panel_res_reports_defense_tab_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_REPORTS_DEFENSE_BACK_FIGHT_CLICK =
        "event_panel_res_reports_defense_back_fight_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_ENEMY_BACK_CLICK = "event_panel_res_rob_enemy_back_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_RESULT_CONFIRM_CLICK = "event_panel_res_rob_result_confirm_click";
    static constexpr const char* EVENT_PANEL_RES_ROB_TIME_REFRESH_CLICK = "event_panel_res_rob_time_refresh_click";

    virtual ~IPanelResRob() = default;
    // The bread counter of the top bar: owned / design amount.
    virtual void topProp(const RewardUiDataPtr& bread) = 0;
    virtual void showMySelfResPoint() = 0;
    virtual void showEnemyResPoint() = 0;
    virtual void showResRobReports() = 0;
    virtual void showResRobResult() = 0;
    virtual void hideResult() = 0;
    virtual IMySelfResPoint& mySelfPoint() = 0;
    virtual IEnemyResPoint& enemyPoint() = 0;
    virtual IResRobReports& robReports() = 0;
    virtual IResRobResult& resRobResult() = 0;
};

}  // namespace vt
