/*
 * Defines what the world map exchanges: C classes carry requests, S classes carry replies and
 * notices, and D classes are records nested in them. The typical path is enter, explore a cell,
 * open its fight, then settle it; boss fights have a similar pair of exchanges keyed by a boss id
 * and then a guid. Each message's number is the argument of its Msg base, so declaration order is
 * free. A new member must also be named in the class's VT_FIELDS list, which is what enumerates
 * its fields.
 */
#pragma once
// The world map's boss records and the messages of its fight settlements (group 16). An error reply is 1016001.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "model/user/UserForest.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"
#include "platform/amf/Value.h"

namespace vt {

// One player's damage on a world-map boss.
class DForestBossDamageInfo : public amf::Typed {
public:
    static constexpr int32_t NUM = 2016005;
    std::string userId;
    std::string name;
    std::string userIcon;
    // A double holds whole numbers exactly up to 2^53, well past the 2,147,483,647 an int32_t can
    // reach.
    double damage = 0;
    VT_FIELDS_OF(amf::Typed, userId, name, userIcon, damage)
};

// One world-map boss, shared by its finder and every player who fights it.
class DForestBossInfo : public amf::Typed {
public:
    static constexpr int32_t NUM = 2016001;
    std::string id;
    std::string ownerId;
    // ForestData::readBossData takes a finder's level and a stage id. This record carries an owner
    // level and an instanceId, so the boss's reward entry can be looked up in the area named by
    // forestId without the owner's player record.
    int32_t ownerLevel = 0;
    std::string ownerName;
    std::string forestId;
    std::string instanceId;
    double createTime = 0;
    // The values are untyped, so a reader has to check what each one holds before using it as a
    // number.
    std::map<std::string, amf::Value> monsterHps;
    double killTime = 0;
    std::string killerId;
    std::string killerName;
    int32_t bonusStatus = 0;
    std::vector<std::shared_ptr<DForestBossDamageInfo>> damageList;
    bool isGuildHelped = false;
    VT_FIELDS_OF(amf::Typed, id, ownerId, ownerLevel, ownerName, forestId, instanceId, createTime, monsterHps, killTime,
                 killerId, killerName, bonusStatus, damageList, isGuildHelped)
};
using DForestBossInfoPtr = std::shared_ptr<DForestBossInfo>;

// A bare result code, with no mention of which request it answers. The default equals SUCCESS, so
// whoever reports a failure must set code explicitly.
class SForestCodeResponse : public Msg<1016001> {
public:
    static constexpr int32_t SUCCESS = 0;
    // The failures run from -1 to -17 without a gap or a repeat. They travel as plain numbers, so
    // add new ones at the end and leave the existing values alone, or the two sides will read the
    // same code differently.
    static constexpr int32_t FAIL = -1;
    static constexpr int32_t FAIL_DATA_NOT_EXIST = -2;
    static constexpr int32_t FAIL_INSTANCE_NOT_FINISH = -3;
    static constexpr int32_t FAIL_ACTION_POINT_NOT_ENOUGH = -4;
    static constexpr int32_t FAIL_CASH_NOT_ENOUGH = -5;
    static constexpr int32_t FAIL_INSTANCE_NOT_EXIST = -6;
    static constexpr int32_t FAIL_BOSS_NOT_EXIST = -7;
    static constexpr int32_t FAIL_BOSS_FINISH = -8;
    static constexpr int32_t FAIL_ACTION_REWARD_RECEIVED = -9;
    static constexpr int32_t FAIL_BOSS_NOT_FINISH = -10;
    static constexpr int32_t FAIL_BOSS_HELP_AMOUNT_LIMIT = -11;
    static constexpr int32_t FAIL_MONEY_NOT_ENOUGH = -12;
    static constexpr int32_t FAIL_CAN_NOT_EXPLORE = -13;
    static constexpr int32_t FAIL_BOSS_FIGHT_AMOUNT_FULL = -14;
    static constexpr int32_t FAIL_ACTION_POINT_BUY_COUNT_LIMIT = -15;
    static constexpr int32_t FAIL_ACTION_POINT_BUY_LIMIT = -16;
    static constexpr int32_t FAIL_SOCIETY_NOT_EXIST = -17;
    int32_t code = 0;
    VT_FIELDS(code)
};

class CForestEnterRequest : public Msg<1016002> {
public:
    std::string forestId;
    VT_FIELDS(forestId)
};

// Both records are pointers and start null, so a reader checks each before use.
class SForestEnterResponse : public Msg<1016003> {
public:
    std::string forestId;
    DUserExploreInfoPtr exploreInfo;
    DForestBossInfoPtr bossInfo;
    VT_FIELDS(forestId, exploreInfo, bossInfo)
};

// Names one cell of the area; coordinates left unset ask for cell 0, 0.
class CForestExploreRequest : public Msg<1016004> {
public:
    std::string forestId;
    int32_t x = 0;
    int32_t y = 0;
    VT_FIELDS(forestId, x, y)
};

class SForestExploreResponse : public Msg<1016005> {
public:
    std::string forestId;
    int32_t eventType = 0;
    int32_t currActionPoint = 0;
    int32_t currActionPointBuyCount = 0;
    int32_t currCash = 0;
    // Optional, so an absent list can be told from an empty one. The stage id below is a plain
    // string and has no such distinction: without a stage it is simply empty.
    std::optional<std::vector<DRewardInfoPtr>> rewards;
    std::string instanceId;
    DForestBossInfoPtr boss;
    double lastResumeTime = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool opened = false;
    int32_t exploreTotalTimes = 0;
    VT_FIELDS(forestId, eventType, currActionPoint, currActionPointBuyCount, currCash, rewards, instanceId, boss,
              lastResumeTime, x, y, opened, exploreTotalTimes)
};

class CForestInstanceRewardRequest : public Msg<1016006> {
public:
    std::string forestId;
    int32_t x = 0;
    int32_t y = 0;
    VT_FIELDS(forestId, x, y)
};

// Opens a cell's fight. The guid given here has its counterpart in CForestInstanceFightFinish,
// which settles the fight.
class SForestInstanceRewardResponse : public Msg<1016007> {
public:
    std::string forestId;
    std::string instanceId;
    std::string guid;
    std::map<std::string, amf::Value> drops;
    int32_t currActionPoint = 0;
    VT_FIELDS(forestId, instanceId, guid, drops, currActionPoint)
};

// A cell fight's settlement; for the privileged skip of a monster fight guid stays null and isVip is set.
class CForestInstanceFightFinish : public Msg<1016008> {
public:
    // Optional so that the skip can send null instead of an empty string; the area id and
    // coordinates still say which cell is meant.
    std::optional<std::string> guid;
    bool isVip = false;
    std::string forestId;
    int32_t x = 0;
    int32_t y = 0;
    VT_FIELDS(guid, isVip, forestId, x, y)
};

class SForestInstanceFightFinish : public Msg<1016009> {
public:
    bool bWin = false;
    std::optional<std::string> forestId;
    // Null when no reward list was set, which differs from a list that was set but is empty.
    std::optional<std::vector<DRewardInfoPtr>> instRewards;
    DForestBossInfoPtr bossInfo;
    bool isVip = false;
    bool reSent = false;
    int32_t x = 0;
    int32_t y = 0;
    bool opened = false;
    bool isExit = false;
    int32_t exploreTotalTimes = 0;
    int32_t currActionPoint = 0;
    VT_FIELDS(bWin, forestId, instRewards, bossInfo, isVip, reSent, x, y, opened, isExit, exploreTotalTimes,
              currActionPoint)
};

// Carries no boss id or area, unlike the cell version, so the guid alone has to identify the
// fight. It is the one handed out in SForestBossRewardResponse.
class CForestBossFightFinish : public Msg<1016012> {
public:
    std::optional<std::string> guid;
    VT_FIELDS(guid)
};

class SForestBossFightFinish : public Msg<1016013> {
public:
    bool bWin = false;
    std::optional<std::string> forestId;
    std::optional<std::vector<DRewardInfoPtr>> instRewards;
    DForestBossInfoPtr bossInfo;
    int32_t bossHelpCount = 0;
    std::string instanceId;
    // Money is a double here, whereas the cash amounts in the other messages are int32_t, so the
    // two should not share an int32_t variable.
    double currMoney = 0;
    int32_t currActionPoint = 0;
    bool reSent = false;
    VT_FIELDS(bWin, forestId, instRewards, bossInfo, bossHelpCount, instanceId, currMoney, currActionPoint, reSent)
};

class CForestBossRewardRequest : public Msg<1016010> {
public:
    std::string bossId;
    VT_FIELDS(bossId)
};

// Opens a boss fight, as SForestInstanceRewardResponse does for a cell, but with the monsters' hit
// points in place of drops.
class SForestBossRewardResponse : public Msg<1016011> {
public:
    DForestBossInfoPtr bossInfo;
    std::string instanceId;
    std::string guid;
    // Sent beside bossInfo, which has a map of the same type but may itself be null.
    std::map<std::string, amf::Value> monsterHps;
    int32_t currActionPoint = 0;
    VT_FIELDS(bossInfo, instanceId, guid, monsterHps, currActionPoint)
};

class CForestGuildHelpBossRequest : public Msg<1016014> {
public:
    std::string bossId;
    VT_FIELDS(bossId)
};

// Only echoes the boss id and has no result field of its own.
class SForestGuildHelpBossResponse : public Msg<1016015> {
public:
    std::string bossId;
    VT_FIELDS(bossId)
};

class CForestReciveBossBonusRequest : public Msg<1016016> {
public:
    std::string bossId;
    VT_FIELDS(bossId)
};

class SForestReciveBossBonusResponse : public Msg<1016017> {
public:
    std::string bossId;
    std::optional<std::vector<DRewardInfoPtr>> rewards;
    VT_FIELDS(bossId, rewards)
};

// mark 2 asks for the boss list, 3 for the boss rewards; the reply echoes it.
class CForestRefreshBossRequest : public Msg<1016018> {
public:
    static constexpr int32_t MARK_BOSS_LIST = 2;
    static constexpr int32_t MARK_BOSS_BONUS = 3;
    // The default matches neither constant, so the sender must choose one.
    int32_t mark = 0;
    VT_FIELDS(mark)
};

// Both kinds of request are answered with the same list type, so mark is the only way to tell
// which one this reply belongs to.
class SForestRefreshBossResponse : public Msg<1016019> {
public:
    std::vector<DForestBossInfoPtr> forestBosses;
    int32_t mark = 0;
    VT_FIELDS(forestBosses, mark)
};

// Has no mark and no request class of its own, so a receiver cannot match it to a question it
// asked.
class SForestRefreshBossMessage : public Msg<1016020> {
public:
    std::vector<DForestBossInfoPtr> forestBosses;
    VT_FIELDS(forestBosses)
};

class CForestResetRequest : public Msg<1016021> {
public:
    std::string forestId;
    VT_FIELDS(forestId)
};

class SForestResetResponse : public Msg<1016022> {
public:
    // Success is 1 here, not 0 as in SForestCodeResponse, so the two codes must not go through one
    // shared check. The default 0 is neither constant and has to be overwritten.
    static constexpr int32_t SUCCESS = 1;
    static constexpr int32_t FAIL = -1;
    int32_t code = 0;
    std::string forestId;
    DUserExploreInfoPtr exploreInfo;
    int32_t currActionPoint = 0;
    int32_t currActionPointBuyCount = 0;
    int32_t currCash = 0;
    double lastResumeTime = 0;
    int32_t exploreTotalTimes = 0;
    VT_FIELDS(code, forestId, exploreInfo, currActionPoint, currActionPointBuyCount, currCash, lastResumeTime,
              exploreTotalTimes)
};

class CForestActionPointBuyRequest : public Msg<1016023> {};

class SForestActionPointBuyResponse : public Msg<1016024> {
public:
    int32_t actionPoint = 0;
    // ForestContainer::readActionPointBuyCash takes a purchase count like this one: with prices
    // {20, 50}, a count of 1 makes the next purchase cost 50.
    int32_t actionPointBuyCount = 0;
    int32_t currCash = 0;
    VT_FIELDS(actionPoint, actionPointBuyCount, currCash)
};

class CForestShowAllEventRequest : public Msg<1016025> {
public:
    std::string forestId;
    VT_FIELDS(forestId)
};

// The outcome is a flag that starts as false, so a reply granting the reveal must set it.
class SForestShowAllEventResponse : public Msg<1016026> {
public:
    std::string forestId;
    bool success = false;
    int32_t cash = 0;
    VT_FIELDS(forestId, success, cash)
};

// Announces a single boss rather than a list, and has no matching request class.
class SForestNewBoss : public Msg<1016027> {
public:
    DForestBossInfoPtr bossInfo;
    VT_FIELDS(bossInfo)
};

void registerForestMessageClasses();

}  // namespace vt
