/*
 * Each message derives from Msg with its number as the template argument and lists its wire fields
 * in VT_FIELDS. Classes starting with C are requests and have even numbers; the matching reply
 * starts with S and has the next odd one. A refused request is answered by
 * SArtifactBattleCodeResponse instead, so senders wait for both numbers. Counts and balances in
 * the replies are new totals that overwrite the player's values, not differences to add.
 */
#pragma once
// The artifact trial's messages (group 27): the fight, its finish and revive, the mop-up, the purchases of fights
// and of reward counts with their replies, and the code reply that refuses any trial request.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/UserArtifactBattle.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Value.h"

namespace vt {

// Carries just the code and not the request it refuses, so the module has to remember by itself
// whether a revive was pending. The texts for the codes are chosen in codeTextKey.
class SArtifactBattleCodeResponse : public Msg<1027001> {
public:
    static constexpr int32_t FAIL_USER_LEVEL_LIMIT = -1;
    static constexpr int32_t FAIL_DIFFICULTY_LIMIT = -2;
    static constexpr int32_t FAIL_DIFFICULTY_NOT_EXIST = -3;
    static constexpr int32_t FAIL_MONEY_NOT_ENOUGH = -4;
    static constexpr int32_t FAIL_FIGHT_NOT_EXIST = -5;
    static constexpr int32_t FAIL_FIGHT_NOT_REVIVE = -6;
    static constexpr int32_t FAIL_MOPUPING = -7;
    static constexpr int32_t FAIL_MOPUP_NOT_EXIST = -8;
    static constexpr int32_t FAIL_MOPUP_STAR_NOT_ENOUGH = -9;
    static constexpr int32_t FAIL_MOPUP_NOT_FINISH = -10;
    static constexpr int32_t FAIL_RESET_BONUS_AMOUNT_LIMIT = -11;
    static constexpr int32_t FAIL_CASH_NOT_ENOUGH = -12;
    static constexpr int32_t FAIL_RESET_BONUS_NO_NEED = -13;
    static constexpr int32_t FAIL_REWARD_AMOUNT_MAX = -14;
    // Has no text of its own: the module logs it and shows no dialog.
    static constexpr int32_t FAIL_DATA_NOT_EXIST = -15;
    static constexpr int32_t FAIL_DIFFICULTY_AMOUNT_NOT_ENOUGH = -16;
    // Answered with an offer to buy fights instead of a plain refusal text.
    static constexpr int32_t FAIL_FIGHT_AMOUNT_NOT_ENOUGH = -17;
    static constexpr int32_t FAIL_BUY_AMOUNT_LIMIT = -18;
    int32_t code = 0;
    VT_FIELDS(code)
};

// Asks for a fight and names no stage, since the stage comes back in the reply.
class CArtifactBattleRewardRequest : public Msg<1027002> {
public:
    std::string entranceId;
    int32_t difficulty = 0;
    VT_FIELDS(entranceId, difficulty)
};

// The fight granted: its guid, the stage the server chose and the drop map handed to the battle unchanged.
class SArtifactBattleRewardResponse : public Msg<1027003> {
public:
    std::string guid;
    std::string entranceId;
    int32_t difficulty = 0;
    std::string instanceId;
    std::optional<std::map<std::string, amf::Value>> rewards;
    VT_FIELDS(guid, entranceId, difficulty, instanceId, rewards)
};

// Reports the end of the fight by its guid without saying who won; win, stars and rewards come
// from the reply.
class CArtifactBattleFinishRequest : public Msg<1027004> {
public:
    std::string guid;
    int32_t difficulty = 0;
    VT_FIELDS(guid, difficulty)
};

class SArtifactBattleFinishResponse : public Msg<1027005> {
public:
    std::string entranceId;
    int32_t difficulty = 0;
    int32_t star = 0;
    // May be null; the player's trial state is then not reloaded from it.
    std::shared_ptr<DUserArtifactBattleInfo> battleInfo;
    bool bWin = false;
    std::vector<DRewardInfoPtr> rewards;
    // The balance after the fight, set as it is.
    double money = 0;
    // Marks a repeated reply: its rewards and money must not be booked a second time.
    bool reSent = false;
    VT_FIELDS(entranceId, difficulty, star, battleInfo, bWin, rewards, money, reSent)
};

class CArtifactBattleReviveRequest : public Msg<1027006> {
public:
    std::string lastGuid;
    int32_t difficulty = 0;
    VT_FIELDS(lastGuid, difficulty)
};

// Any status other than STATUS_SUCCESS ends the battle, and that includes the default 0.
class SArtifactBattleReviveResponse : public Msg<1027007> {
public:
    static constexpr int32_t STATUS_SUCCESS = 1;
    static constexpr int32_t STATUS_FAIL_FIGHT_NOT_EXIST = -1;
    static constexpr int32_t STATUS_FAIL_FIGHT_CAN_NOT_REVIVE = -2;
    std::string guid;
    int32_t difficulty = 0;
    // What the revive cost; null takes nothing from the player.
    DRewardInfoPtr consume;
    int32_t status = 0;
    bool reSent = false;
    VT_FIELDS(guid, difficulty, consume, status, reSent)
};

class CArtifactBattleMopUpRequest : public Msg<1027008> {
public:
    std::string entranceId;
    int32_t difficulty = 0;
    VT_FIELDS(entranceId, difficulty)
};

// The fight count belongs to the whole trial, the received reward count to this one difficulty.
class SArtifactBattleMopUpResponse : public Msg<1027009> {
public:
    std::string entranceId;
    int32_t difficulty = 0;
    int32_t rewardReceivedAmount = 0;
    int32_t fightRemainAmount = 0;
    std::vector<DRewardInfoPtr> rewards;
    VT_FIELDS(entranceId, difficulty, rewardReceivedAmount, fightRemainAmount, rewards)
};

// Registered so that they decode; never sent, and their replies have no handler.
class CArtifactBattleMopUpRewardRequest : public Msg<1027010> {};

class SArtifactBattleMopUpRewardResponse : public Msg<1027011> {
public:
    amf::Value difficultyRewards;
    amf::Value rewardReceived;
    VT_FIELDS(difficultyRewards, rewardReceived)
};

class CArtifactBattleResetBonusRequest : public Msg<1027012> {};

class SArtifactBattleResetBonusResponse : public Msg<1027013> {
public:
    int32_t resetAmount = 0;
    int32_t currCash = 0;
    VT_FIELDS(resetAmount, currCash)
};

// Has no fields because bought fights count for the whole trial, whereas a reward count is bought
// for one difficulty.
class CArtifactBattleFightAmountBuyRequest : public Msg<1027014> {};

class SArtifactBattleFightAmountBuyResponse : public Msg<1027015> {
public:
    int32_t fightBuyCount = 0;
    int32_t fightRemainAmount = 0;
    int32_t cash = 0;
    VT_FIELDS(fightBuyCount, fightRemainAmount, cash)
};

class CArtifactBattleRewardAmountBuyRequest : public Msg<1027016> {
public:
    std::string entranceId;
    int32_t difficulty = 0;
    VT_FIELDS(entranceId, difficulty)
};

// Names its entrance and difficulty, so the count is booked on the right record even if another
// row has been selected meanwhile.
class SArtifactBattleRewardAmountBuyResponse : public Msg<1027017> {
public:
    std::string entranceId;
    int32_t difficulty = 0;
    int32_t rewardAmountBuyCount = 0;
    int32_t cash = 0;
    VT_FIELDS(entranceId, difficulty, rewardAmountBuyCount, cash)
};

void registerArtifactBattleMessageClasses();

}  // namespace vt
