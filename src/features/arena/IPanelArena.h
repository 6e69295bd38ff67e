#pragma once
// The arena screen's view records and events, and what the arena module asks of the screen ("PanelArena").
// The module fills the records; the screen only reads them and raises its events. The drawn screen implements
// the interface.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

// One arena player as a card or a report shows it: a rival, or a report's opponent.
class ArenaUserUiData : public ListItemData {
public:
    std::string userId;
    std::string userName;
    int32_t userLevel = 0;
    int32_t fighting = 0;
    int32_t rank = 0;  // ladder position
    bool isEnemy = false;
    std::string societyName;
    std::vector<std::shared_ptr<HeroUiData>> heroSlots;  // null for an empty slot
    std::optional<std::string> smallResID;  // unset: the default head
    std::optional<std::string> commonResID;
};
using ArenaUserUiDataPtr = std::shared_ptr<ArenaUserUiData>;

class ArenaReportUiData : public ListItemData {
public:
    ArenaUserUiDataPtr userData;
    double challengeTime = 0;
    int32_t rankChange = 0;  // above 0: a rise
    bool isWin = false;
};
using ArenaReportUiDataPtr = std::shared_ptr<ArenaReportUiData>;

class ArenaBonusUiData : public ListItemData {
public:
    std::string id;  // the milestone's position as text
    std::string name;
    std::string resID;
    bool isReceive = false;
    int32_t ruleCurAmount = 0;  // the best position held
    int32_t ruleMaxAmount = 0;  // the position to reach
    std::vector<RewardUiDataPtr> bonusAry;
};
using ArenaBonusUiDataPtr = std::shared_ptr<ArenaBonusUiData>;

class ArenaChallengeEvent : public DisplayEvent {
public:
    explicit ArenaChallengeEvent(const std::string& type, ArenaUserUiDataPtr d = nullptr)
        : DisplayEvent(type), userData(std::move(d)) {}
    ArenaUserUiDataPtr userData;
};

class ArenaBonusEvent : public DisplayEvent {
public:
    explicit ArenaBonusEvent(const std::string& type, ArenaBonusUiDataPtr d = nullptr)
        : DisplayEvent(type), bonusData(std::move(d)) {}
    ArenaBonusUiDataPtr bonusData;
};

class IPanelArena {
public:
    static constexpr const char* ID = "PanelArena";
    static constexpr const char* EVENT_TACTICAL_CLICK = "event_panel_arena_tactical_click";
    static constexpr const char* EVENT_CHALLENGE_CLICK = "event_panel_arena_challenge_click";
    static constexpr const char* EVENT_REFRESH_CLICK = "event_panel_arena_refresh_click";
    static constexpr const char* EVENT_SHOP_CLICK = "event_panel_arena_shop_click";
    static constexpr const char* EVENT_RANK_CLICK = "event_panel_arena_rank_click";
    static constexpr const char* EVENT_BONUS_CLICK = "event_panel_arena_bonus_click";
    static constexpr const char* EVENT_RECEIVE_BONUS_CLICK = "event_panel_arena_receive_bonus_click";
    static constexpr const char* EVENT_REPORT_CLICK = "event_panel_arena_report_click";
    static constexpr const char* EVENT_REPORT_BACK_CLICK = "event_panel_arena_report_back_click";

    virtual ~IPanelArena() = default;
    // The ladder view.
    virtual void arenaUserList(const std::vector<ArenaUserUiDataPtr>& rivals) = 0;
    virtual void myRank(int32_t rank) = 0;
    virtual void dailyReward(const std::vector<RewardUiDataPtr>& rewards) = 0;
    virtual void myFighting(int32_t fighting) = 0;
    virtual void attackFighting(int32_t fighting) = 0;
    virtual void setChallengeTimes(int32_t times, int32_t maxTime) = 0;
    // Server time in ms until which the refresh button stays disabled.
    virtual void refreshTime(double serverMs) = 0;
    // The milestone view.
    virtual void showBonus(const std::vector<ArenaBonusUiDataPtr>& list) = 0;
    virtual void myHighestRank(int32_t rank) = 0;
    // The report view.
    virtual void showAreanReport(const std::vector<ArenaReportUiDataPtr>& list) = 0;
    virtual void arenaReportTipsIsVisible(bool visible) = 0;
    virtual void arenaBonusTipsVisible(bool visible) = 0;
};

}  // namespace vt
