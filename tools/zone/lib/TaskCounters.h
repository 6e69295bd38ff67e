#pragma once
// The player's task counters on the stored record (the login record's bonusInfo, the same record the task
// reply carries). Each feature's handler raises the counter of its action where it answers the action, once
// per answered action: a re-sent fight finish is answered from its ledger and raises nothing. Daily counters
// and the day's claimed tasks start again at the server's daily reset (ZoneServerOptions::taskResetHour of
// the server's clock, UTC); the totals (arena wins, gifts sent) and the main-line claims never do.
//
// Counters are named by the task type codes of the task table (BonusContainer::BONUS_TYPE_...); an action that
// the seven-day carnival counts too (arena wins, explorations, dragon trainings, trinket polishes, resource-war
// fights, school events) raises the carnival's counter in the same call. The carnival's days are the server's:
// day 1 is the task day of the player's creation, its tasks run to day 7 and its claims to day 10.
#include <cstdint>
#include <string>

#include "ZoneRequest.h"
#include "model/user/BonusCounters.h"
#include "model/user/UserBonusData.h"
#include "model/user/UserSevenDayCrazyInfo.h"

namespace vt::zone {

// The player's counters, rolled over to the server's current day first; null without a player.
DUserBonusInfo* taskCounters(ZoneRequest& req);
// Adds `by` to the counter of the type (a counter still at its unset -1 starts from 0).
void raiseTask(ZoneRequest& req, int32_t type, int32_t by = 1);
// Sets the counter of the type (a feature that counts the action itself).
void setTask(ZoneRequest& req, int32_t type, int32_t value);
// A won story-line stage: the day's stage count (elite stages count as hero stages) and the carnival's passed
// stages ("chapter_stage").
void passStage(ZoneRequest& req, const std::string& chapterId, const std::string& instId, bool elite);
// The player's carnival record with today's day, level and login day; null without a player.
DUserSevenDayCrazyInfo* carnivalOf(ZoneRequest& req);
// Adds `by` to a carnival counter named by its task type code (SevenDayCrazyData::...).
void raiseCarnival(ZoneRequest& req, int32_t type, int32_t by = 1);
// Records the level of one thing (a pet by its index, a worn armor piece, an artifact) in the carnival's level
// map of the type (ROZIVIPET_CULTURE, EQUIP_STRENGTHEN, ARTIFACT_STRENGTHEN).
void recordCarnivalLevel(ZoneRequest& req, int32_t type, const std::string& key, int32_t level);
// The player's arena place, as the carnival's rank tasks read it.
void setCarnivalArenaRank(ZoneRequest& req, int32_t rank);
// The push of today's cash and energy spent (1014008), sent after a request that charged either.
NetMessagePtr consumptionPush(ZoneRequest& req);
// The start of the task day that holds `ms`, by the reset hour.
int64_t taskDayStart(int64_t ms, int32_t resetHour);

}  // namespace vt::zone
