#pragma once
// The player's arena state and the rivals of the current ladder list, with the two records the arena replies
// carry them in (2021001, 2021002). The server sends the whole state in every data, refresh and fight-finish
// reply and the client replaces its copy; between replies only granted challenges and the report flag change.
// Until the first arena reply every number is 0, the times are unset, there are no rivals and both flags are off.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "model/user/ModelLinks.h"
#include "model/user/UserFightData.h"

namespace vt {

class DRivalArenaInfo : public DUserFightInfo {
public:
    int32_t index = 0;  // the rival's ladder position
    bool enemy = false;
    void fields(amf::Fields& f) override {
        DUserFightInfo::fields(f);
        f("index", index);
        f("enemy", enemy);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class DUserArenaInfo : public DUserFightInfo {
public:
    int32_t currIndex = 0;
    int32_t minIndex = 0;
    std::vector<std::shared_ptr<DRivalArenaInfo>> rivals;  // null entries kept
    double lastRefreshTime = std::numeric_limits<double>::quiet_NaN();
    amf::Value enemy;
    double lastFightingTime = std::numeric_limits<double>::quiet_NaN();
    double fightingCdTimeStart = std::numeric_limits<double>::quiet_NaN();
    int32_t challengeRemainCount = 0;
    int32_t challengeBuyCount = 0;
    int32_t rewardIndex = 0;
    bool hasNewReport = false;
    void fields(amf::Fields& f) override {
        DUserFightInfo::fields(f);
        f("currIndex", currIndex);
        f("minIndex", minIndex);
        f("rivals", rivals);
        f("lastRefreshTime", lastRefreshTime);
        f("enemy", enemy);
        f("lastFightingTime", lastFightingTime);
        f("fightingCdTimeStart", fightingCdTimeStart);
        f("challengeRemainCount", challengeRemainCount);
        f("challengeBuyCount", challengeBuyCount);
        f("rewardIndex", rewardIndex);
        f("hasNewReport", hasNewReport);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class RivalArena : public UserFightData {
public:
    int32_t fightingNumber = 0;
    int32_t index = 0;
    bool enemy = false;
    void initByMsgRivalArena(const DRivalArenaInfo& info) {
        initByMsg(info);
        fightingNumber = info.fightingNum;
        index = info.index;
        enemy = info.enemy;
        societyName = info.societyName;
    }
    const std::string& readUserId() const { return userId; }
    const std::string& readSocietyName() const { return societyName; }
    const std::string& readUserName() const { return userName; }
    int32_t readUserLevel() const { return userLevel; }
    const std::string& readUserIcon() const { return userIcon; }
};
using RivalArenaPtr = std::shared_ptr<RivalArena>;

class UserArena : public UserFightData {
public:
    int32_t currIndex = 0;
    int32_t minIndex = 0;
    std::vector<RivalArenaPtr> rivals;  // in the server's order; empty entries kept
    double lastRefreshTime = std::numeric_limits<double>::quiet_NaN();
    amf::Value enemy;
    double lastFightingTime = std::numeric_limits<double>::quiet_NaN();
    double fightingCdTimeStart = std::numeric_limits<double>::quiet_NaN();
    int32_t challengeRemainCount = 0;
    int32_t challengeBuyCount = 0;
    int32_t rewardIndex = 0;
    bool hasNewReport = false;

    // Replaces the whole state, rivals included, from an arena reply's record.
    void initByMsgUserArena(const DUserArenaInfo& info) {
        initByMsg(info);
        currIndex = info.currIndex;
        minIndex = info.minIndex;
        lastRefreshTime = info.lastRefreshTime;
        enemy = info.enemy;
        lastFightingTime = info.lastFightingTime;
        fightingCdTimeStart = info.fightingCdTimeStart;
        challengeRemainCount = info.challengeRemainCount;
        challengeBuyCount = info.challengeBuyCount;
        rewardIndex = info.rewardIndex;
        hasNewReport = info.hasNewReport;
        rivals.clear();
        for (const auto& r : info.rivals) {
            RivalArenaPtr rival;
            if (r) {
                rival = std::make_shared<RivalArena>();
                rival->initByMsgRivalArena(*r);
            }
            rivals.push_back(std::move(rival));
        }
    }
    // The first rival at that ladder position; none when no rival holds it.
    RivalArenaPtr readRival(int32_t index) const {
        for (const auto& r : rivals)
            if (r && r->index == index) return r;
        return nullptr;
    }

    // Whether a milestone (their positions, best place first, as the arena table lists them) is reached and not
    // claimed. Claimed are those at or beyond rewardIndex once one was claimed; the walk from the easiest stops at
    // the first unclaimed one.
    bool hasNewBonus(const std::vector<int32_t>& milestones) const {
        for (auto it = milestones.rbegin(); it != milestones.rend(); ++it) {
            if (rewardIndex >= 0 && *it >= rewardIndex) continue;
            return *it >= minIndex;
        }
        return false;
    }

    // Refused when the result would be below 0; a gain without overtop only while below the free amount, and
    // capped at it.
    bool changeChallengeRemainCount(int32_t count, bool overtop) {
        const int64_t sum = int64_t{challengeRemainCount} + count;
        if (sum < 0) return false;
        if (count < 0 || overtop) {
            challengeRemainCount = static_cast<int32_t>(std::min<int64_t>(sum, 2'000'000'000));
        } else {
            const int32_t free = FeatureRulesLink::get().arenaFreeChallengeAmount();
            if (challengeRemainCount < free) challengeRemainCount = static_cast<int32_t>(std::min<int64_t>(sum, free));
        }
        return true;
    }
};

}  // namespace vt
