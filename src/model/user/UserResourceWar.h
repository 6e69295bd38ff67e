#pragma once
// The resource-war state of one player (2043002), the player's own or a target's, with its defence line-ups
// (2043001). The state is a copy of the last record the server sent: the login record and every reply that
// carries a whole state replace it; the record itself is kept too. Members the records do not list are kept
// as read.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "model/user/UserFightData.h"
#include "model/wire/DRewardInfo.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class DUserResourceLineupInfo : public DUserFightInfo {
public:
    int32_t index = 0;  // the defence team, 0 to 2
    void fields(amf::Fields& f) override {
        DUserFightInfo::fields(f);
        f("index", index);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class DUserResourceWarInfo : public amf::Typed {
public:
    std::optional<std::string> userId;
    std::optional<std::string> name;
    std::optional<std::string> socityName;
    int32_t level = 0;
    int32_t bread = 0;
    double breadRecTime = 0;
    int32_t integration = 0;
    int32_t pointLevel = 1;
    double startTime = 0;
    double fightingStartTime = 0;
    std::optional<std::string> targetUserId;
    bool locked = false;
    std::optional<std::string> lastSpecialItemId;
    std::optional<std::string> specialItemId;
    double specialItemRefreshTime = 0;
    int32_t defendRage = 0;
    int32_t attackRage = 0;
    amf::Value robbedRewards;
    int32_t fightCount = 0;
    std::optional<std::vector<DRewardInfoPtr>> ownRewardInfos;
    std::vector<DRewardInfoPtr> rewardInfos;
    int32_t remainTeam = 3;
    int32_t changeScore = 0;
    double robPercent = 0;
    int32_t successCount = 0;
    std::vector<std::shared_ptr<DUserResourceLineupInfo>> defendLineups;  // position i: team i
    std::map<std::string, double> defendheroHpPct;
    std::map<std::string, double> attackheroHpPct;
    std::vector<DRewardInfoPtr> rewardInfosMax;
    void fields(amf::Fields& f) override {
        f("userId", userId);
        f("name", name);
        f("socityName", socityName);
        f("level", level);
        f("bread", bread);
        f("breadRecTime", breadRecTime);
        f("integration", integration);
        f("pointLevel", pointLevel);
        f("startTime", startTime);
        f("fightingStartTime", fightingStartTime);
        f("targetUserId", targetUserId);
        f("locked", locked);
        f("lastSpecialItemId", lastSpecialItemId);
        f("specialItemId", specialItemId);
        f("specialItemRefreshTime", specialItemRefreshTime);
        f("defendRage", defendRage);
        f("attackRage", attackRage);
        f("robbedRewards", robbedRewards);
        f("fightCount", fightCount);
        f("ownRewardInfos", ownRewardInfos);
        f("rewardInfos", rewardInfos);
        f("remainTeam", remainTeam);
        f("changeScore", changeScore);
        f("robPercent", robPercent);
        f("successCount", successCount);
        f("defendLineups", defendLineups);
        f("defendheroHpPct", defendheroHpPct);
        f("attackheroHpPct", attackheroHpPct);
        f("rewardInfosMax", rewardInfosMax);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// One defence team of a player.
class UserResourceLineup : public UserFightData {
public:
    int32_t index = 0;
    const std::vector<HeroPtr>& heroArray() const { return heroSlots; }
};
using UserResourceLineupPtr = std::shared_ptr<UserResourceLineup>;

class UserResourceWar {
public:
    static constexpr int32_t MAX_BREAD = 2'000'000'000;

    std::optional<std::string> userId;
    std::optional<std::string> name;
    std::optional<std::string> socityName;
    int32_t level = 0;
    int32_t bread = 0;
    double breadRecTime = 0;
    int32_t integration = 0;
    int32_t pointLevel = 1;
    double startTime = 0;
    double fightingStartTime = 0;
    std::optional<std::string> targetUserId;
    bool locked = false;
    std::optional<std::string> lastSpecialItemId;
    std::optional<std::string> specialItemId;
    double specialItemRefreshTime = 0;
    int32_t fightCount = 0;
    std::optional<std::vector<RewardUiDataPtr>> ownRewardInfos;  // none until a record carries the list
    int32_t defendRage = 0;
    int32_t attackRage = 0;
    int32_t remainTeam = 3;
    int32_t changeScore = 0;
    double robPercent = 0;
    std::shared_ptr<DUserResourceWarInfo> dResourceWarInfo;  // the record last copied
    int32_t successCount = 0;
    std::vector<UserResourceLineupPtr> defendLineups;
    std::vector<DRewardInfoPtr> rewardInfosMax;
    std::vector<DRewardInfoPtr> rewardInfos;
    std::map<std::string, double> defendheroHpPct;
    std::map<std::string, double> attackheroHpPct;

    // Copies a whole state; a missing record changes nothing.
    void initByMsg(const std::shared_ptr<DUserResourceWarInfo>& record);
};

}  // namespace vt
