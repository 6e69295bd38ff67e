#pragma once
// The artifact-trial state (2027001 with its chapter and difficulty records): fights left with their daily reset,
// purchases, revives and one record per chapter.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"

namespace vt {

class DUserDifficultyInfo : public amf::Typed {
public:
    int32_t difficulty = 0;
    int32_t star = 0;
    int32_t rewardReceivedAmount = 0;
    int32_t rewardBuyedAmount = 0;
    bool pass = false;
    int32_t minLostAllies = 999999999;
    double minFightTimeLen = 999999999999;
    void fields(amf::Fields& f) override {
        f("difficulty", difficulty);
        f("star", star);
        f("rewardReceivedAmount", rewardReceivedAmount);
        f("rewardBuyedAmount", rewardBuyedAmount);
        f("pass", pass);
        f("minLostAllies", minLostAllies);
        f("minFightTimeLen", minFightTimeLen);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DUserEntranceInfo : public amf::Typed {
public:
    std::string id;
    int32_t openDifficulty = 1;
    int32_t currDifficulty = 1;
    bool hasNew = false;
    int32_t recordDifficulty = 0;
    double recordTime = 0;
    std::vector<std::shared_ptr<DUserDifficultyInfo>> difficultyList;
    void fields(amf::Fields& f) override {
        f("id", id);
        f("openDifficulty", openDifficulty);
        f("currDifficulty", currDifficulty);
        f("hasNew", hasNew);
        f("recordDifficulty", recordDifficulty);
        f("recordTime", recordTime);
        f("difficultyList", difficultyList);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DUserArtifactBattleInfo : public amf::Typed {
public:
    int32_t fightRemainAmount = 0;
    int32_t fightBuyCount = 0;
    int32_t reviveAmount = 0;
    double lastResetTime = 0;
    std::vector<std::shared_ptr<DUserEntranceInfo>> entrancesList;
    int32_t resetAmount = 0;
    std::optional<double> lastFightAmountRecoveryTime;
    int32_t rankIndex = -1;
    void fields(amf::Fields& f) override {
        f("fightRemainAmount", fightRemainAmount);
        f("fightBuyCount", fightBuyCount);
        f("reviveAmount", reviveAmount);
        f("lastResetTime", lastResetTime);
        f("entrancesList", entrancesList);
        f("resetAmount", resetAmount);
        f("lastFightAmountRecoveryTime", lastFightAmountRecoveryTime);
        f("rankIndex", rankIndex);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserEntrance {
public:
    std::string id;
    int32_t openDifficulty = 1;
    int32_t currDifficulty = 1;
    bool hasNew = false;
    int32_t recordDifficulty = 0;
    double recordTime = 0;
    std::map<int32_t, DUserDifficultyInfo> difficultys;
    void reset() {
        for (auto& [k, d] : difficultys) d.rewardReceivedAmount = d.rewardBuyedAmount = 0;
    }
    // Null for a missing record unless autoCreate, which stores a new one of that number.
    DUserDifficultyInfo* readDifficulty(int32_t difficulty, bool autoCreate = false);
    const DUserDifficultyInfo* readDifficulty(int32_t difficulty) const;
    int32_t readDifficultyStar(int32_t difficulty) const;
    int32_t readRewardBuyCount(int32_t difficulty) const;
    int32_t readRewardReceivedAmount(int32_t difficulty) const;
    // A rewarded clear is left today: received below the design's daily count plus those bought.
    bool canReceiveRewards(int32_t difficulty) const;
};

class UserArtifactBattle {
public:
    int32_t fightRemainAmount = 0;
    int32_t fightBuyCount = 0;
    int32_t reviveAmount = 0;
    double lastResetTime = 0;
    int32_t resetAmount = 0;
    std::optional<double> lastFightAmountRecoveryTime;
    std::map<std::string, UserEntrance> entrances;

    void initByMsgInfo(const DUserArtifactBattleInfo* info);
    void checkReset();
    // Regenerates whole periods since the recovery mark (the mark moves on by them, full or not) and answers
    // the fights left.
    int32_t getFightRemainAmount();
    bool changeFightRemainAmount(int32_t amount, bool overtop);
    // The chapter's record, made and kept when missing and the design has the chapter; null otherwise.
    UserEntrance* readEntrance(const std::string& entranceId);
};

}  // namespace vt
