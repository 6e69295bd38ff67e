/*
 * Declares the resource war's messages as plain data with default values. Requests carry odd
 * numbers and each reply the even number after its request, while 1043099 can arrive in place of a
 * reply. VT_FIELDS names the members that are carried, so a new member has to be added there as
 * well. Start times are combined with millisecond spans in ResourceWarModule, and reward lists
 * serve two uses there: what is granted now and what a point has gathered.
 */
#pragma once
// The resource war's part of the zone protocol (group 43): point upgrade, collection and refresh, the target
// search, the fight grant and finish, the opening, the reports, the bread purchase, the rob rewards the server
// sends, the end of an attack, and the error reply that refuses any of them. The state (2043002), line-up
// (2043001) and report (2043003) records live with the player record (model/user/UserResourceWar.h). Texts
// that may be null are optional; the odd member names (socityName, intergration) are the wire's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/UserResourceWar.h"
#include "model/user/UserResourceWarReport.h"
#include "model/user/UserTacticalData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

using DUserResourceWarInfoPtr = std::shared_ptr<DUserResourceWarInfo>;

class CResourcePointUpgradeRequest : public Msg<1043001> {
public:
    // The level the point stands at now, not the one wanted; the module sends its current
    // pointLevel.
    int32_t level = 0;
    VT_FIELDS(level)
};

class SResourcePointUpgradeResponse : public Msg<1043002> {
public:
    // The level reached. The module charges the old level's price only when this is above the
    // level it holds.
    int32_t level = 0;
    double startTime = 0;
    // Key into the special rewards of the point's level; it selects the output shown for the
    // point.
    std::optional<std::string> specialItemId;
    // Granted to the player at once, while ownRewardInfos is only displayed as what the point has
    // gathered.
    std::vector<DRewardInfoPtr> dRewardInfos;
    std::vector<DRewardInfoPtr> ownRewardInfos;
    VT_FIELDS(level, startTime, specialItemId, dRewardInfos, ownRewardInfos)
};

class CResourcePointGetRewardsRequest : public Msg<1043003> {};

class SResourcePointGetRewardsResponse : public Msg<1043004> {
public:
    // New start of the gathering period; the module adds the table's maxCumulativeTime hours to
    // get its end.
    double startTime = 0;
    std::vector<DRewardInfoPtr> ownRewardInfos;
    std::vector<DRewardInfoPtr> dRewardInfos;
    VT_FIELDS(startTime, ownRewardInfos, dRewardInfos)
};

class CResourceWarSearchTargetRequest : public Msg<1043005> {
public:
    // Set for a strike back at a known player; a plain search leaves it empty.
    std::optional<std::string> targetId;
    // Sent by the follow-up search after rob rewards, naming the target just left.
    std::optional<std::string> lastTargetId;
    std::optional<std::string> reportId;
    VT_FIELDS(targetId, lastTargetId, reportId)
};

class SResourceWarSearchTargetResponse : public Msg<1043006> {
public:
    DUserResourceWarInfoPtr resourceWarInfo;
    // The player's own state holds the raid's progress (fights made, hero hit points, share
    // robbed), so it has to be applied before the target is drawn.
    DUserResourceWarInfoPtr ownResourceWarInfo;
    double overdueTime = 0;
    std::vector<DRewardInfoPtr> rewardInfos;
    // The defence report this search answered; the module clears that report's isBeatBack.
    std::optional<std::string> reportId;
    double money = -1;  // negative: the player's money stays
    VT_FIELDS(resourceWarInfo, ownResourceWarInfo, overdueTime, rewardInfos, reportId, money)
};

class CResourceWarInstanceRewardRequest : public Msg<1043007> {
public:
    std::optional<std::string> targetId;
    // The defence team to fight, 0 to 2.
    int32_t index = 0;
    VT_FIELDS(targetId, index)
};

class SResourceWarInstanceRewardResponse : public Msg<1043008> {
public:
    // Key into the container's instanceDataMap; no fight starts when the table lacks it.
    std::string instanceId;
    std::optional<std::string> rivalName;
    std::shared_ptr<DUserTacticalDetailInfo> rivalTactical;
    // Handed to the fight and sent back in the finish request.
    std::string guid;
    int32_t remainBread = 0;
    VT_FIELDS(instanceId, rivalName, rivalTactical, guid, remainBread)
};

class CResourceWarInstanceFightFinish : public Msg<1043009> {
public:
    std::string guid;
    // Rage of the two sides at the end of the fight; both stay 0 when there is no battle stage to
    // read.
    int32_t attackRage = 0;
    int32_t defendRage = 0;
    VT_FIELDS(guid, attackRage, defendRage)
};

class SResourceWarInstanceFightFinish : public Msg<1043010> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t CODE_REFUSED = -1;
    int32_t code = CODE_SUCCESS;
    bool bWin = false;
    bool reSent = false;
    DUserResourceWarInfoPtr resourceWarInfo;
    // The target's score after the fight; the player's own comes inside resourceWarInfo.
    int32_t intergration = 0;
    std::vector<DRewardInfoPtr> rewardInfos;
    DUserResourceWarReportPtr report;
    // Shown on the result card as the number of beaten teams.
    int32_t successCount = 0;
    VT_FIELDS(code, bWin, reSent, resourceWarInfo, intergration, rewardInfos, report, successCount)
};

class CResourceWarShowRequest : public Msg<1043011> {};

class SResourceWarShowResponse : public Msg<1043012> {
public:
    DUserResourceWarInfoPtr userResourceWarInfo;
    DUserResourceWarInfoPtr targetResourceWarInfo;
    // When some of these can be shown, the module also opens the result card from the last attack
    // report.
    std::vector<DRewardInfoPtr> rewardInfos;
    std::shared_ptr<DUserTacticalInfo> tacticalInfo;
    std::vector<DUserResourceWarReportPtr> attackWarReports;
    std::vector<DUserResourceWarReportPtr> defendWarReports;
    VT_FIELDS(userResourceWarInfo, targetResourceWarInfo, rewardInfos, tacticalInfo, attackWarReports,
              defendWarReports)
};

class CResourceWarReportRequest : public Msg<1043013> {
public:
    static constexpr int32_t TYPE_ATTACK = 1;
    static constexpr int32_t TYPE_DEFEND = 2;
    int32_t type = TYPE_ATTACK;
    VT_FIELDS(type)
};

class SResourceWarReportResponse : public Msg<1043014> {
public:
    // Chooses which stored list is replaced; the open tab is tracked in the module.
    int32_t type = 0;
    std::vector<DUserResourceWarReportPtr> warReports;
    VT_FIELDS(type, warReports)
};

class CResourceWarBuyBreadRequest : public Msg<1043015> {};

class SResourceWarBuyBreadResponse : public Msg<1043016> {
public:
    int32_t buyBreadTimes = 0;
    // The new total, stored as it is.
    int32_t bread = 0;
    // The amount paid, subtracted from the cash the client holds, unlike the total above.
    int32_t consumeCash = 0;
    double lastResetEveryDayTime = 0;
    VT_FIELDS(buyBreadTimes, bread, consumeCash, lastResetEveryDayTime)
};

class CResourceWarGetRobRewardRequest : public Msg<1043017> {};

class SResourceWarGetRobRewardResponse : public Msg<1043018> {
public:
    std::vector<DRewardInfoPtr> rewardInfos;
    DUserResourceWarInfoPtr resourceWarInfo = std::make_shared<DUserResourceWarInfo>();
    VT_FIELDS(rewardInfos, resourceWarInfo)
};

class CResourceWarEndRequest : public Msg<1043019> {
public:
    // True when the screen's end event closes the attack rather than the button; the target's id
    // then goes along.
    bool isCallBack = false;
    std::optional<std::string> targetId;
    VT_FIELDS(isCallBack, targetId)
};

class SResourceWarEndResponse : public Msg<1043020> {
public:
    DUserResourceWarInfoPtr resourceWarInfo;
    DUserResourceWarReportPtr report;
    int32_t successCount = 0;
    std::vector<DRewardInfoPtr> rewardInfos;
    VT_FIELDS(resourceWarInfo, report, successCount, rewardInfos)
};

class CResourceWarRefreshRewardsRequest : public Msg<1043021> {};

class SResourceWarRefreshRewardsResponse : public Msg<1043022> {
public:
    // The player's own score after the refresh.
    int32_t integration = 0;
    std::optional<std::string> specialItemId;
    std::vector<DRewardInfoPtr> ownRewardInfos;
    VT_FIELDS(integration, specialItemId, ownRewardInfos)
};

class SResourceWarErrorResponse : public Msg<1043099> {
public:
    // Codes with a text in ResourceWarModule::errorText reach the player; a code without one is
    // only logged.
    static constexpr int32_t ERROR_USERLEVEL_NOENOUGH = 1;
    static constexpr int32_t ERROR_MONEY_NOENOUGH = 2;
    static constexpr int32_t ERROR_INTERVALTIME_NOENOUGH = 3;
    static constexpr int32_t ERROR_FIGHTING = 4;
    static constexpr int32_t ERROR_BREAD_NOENOUGH = 5;
    static constexpr int32_t ERROR_NO_TARGET = 6;
    static constexpr int32_t ERROR_OVERDUE = 7;
    static constexpr int32_t ERROR_OVER_TIMES = 8;
    static constexpr int32_t ERROR_OVER_BUYBREAD_TIMES = 9;
    static constexpr int32_t ERROR_CASH_NOENOUGH = 10;
    static constexpr int32_t ERROR_CHANGE_TARGET = 11;
    static constexpr int32_t ERROR_END_TARGET = 12;
    static constexpr int32_t ERROR_ENDTIME = 13;
    static constexpr int32_t ERROR_REPEAT_TARGET = 14;
    static constexpr int32_t ERROR_REPEAT_BEATBACK = 15;
    static constexpr int32_t ERROR_ROBBED_MAX = 16;
    static constexpr int32_t ERROR_IS_FIGHTING = 17;
    static constexpr int32_t ERROR_POINT_MAX_LEVEL = 18;
    static constexpr int32_t ERROR_ALREADY_SUCCESS = 19;
    static constexpr int32_t ERROR_OPENLEVEL_NOENOUGH = 20;
    static constexpr int32_t ERROR_NOT_SEARCH_TARGET = 21;
    int32_t code = 1;
    VT_FIELDS(code)
};

// Every message class under its number (the records register with the player record's classes).
void registerResourceWarMessageClasses();

}  // namespace vt
