#pragma once
// The resource war's battle reports: the record the server sends (2043003) and the view the module keeps of it,
// in two lists. Apart from the player's war state, as only the war and its server read them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

// Reward records as views whose owned amount is their design amount.
std::vector<RewardUiDataPtr> ownedRewardViews(const std::vector<DRewardInfoPtr>& rewards);

// One battle report of the resource war (2043003).
class DUserResourceWarReport : public amf::Typed {
public:
    std::optional<std::string> id;
    int32_t type = 0;  // 1 attack, 2 defence
    std::optional<std::string> name;
    std::optional<std::string> userId;
    int32_t level = 0;
    std::optional<std::string> socityName;
    std::optional<std::string> icon;
    std::optional<std::string> lastTeam;  // its first character: the defence teams beaten
    int32_t integration = 0;
    double percent = 0;
    int32_t changeScore = 0;
    bool isBeatBack = true;
    std::vector<DRewardInfoPtr> rewardDatas;
    void fields(amf::Fields& f) override {
        f("id", id);
        f("type", type);
        f("name", name);
        f("userId", userId);
        f("level", level);
        f("socityName", socityName);
        f("icon", icon);
        f("lastTeam", lastTeam);
        f("integration", integration);
        f("percent", percent);
        f("changeScore", changeScore);
        f("isBeatBack", isBeatBack);
        f("rewardDatas", rewardDatas);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using DUserResourceWarReportPtr = std::shared_ptr<DUserResourceWarReport>;

class UserResourceWarReport {
public:
    static constexpr int32_t REPORT_TYPE_ATTACK = 1;
    static constexpr int32_t REPORT_TYPE_DEFEND = 2;
    std::string id;
    int32_t type = 0;
    std::string name;
    std::string userId;
    int32_t level = 0;
    std::string socityName;
    std::string icon;
    std::string lastTeam;
    int32_t integration = 0;
    double percent = 0;
    int32_t changeScore = 0;
    bool isBeatBack = true;
    std::vector<RewardUiDataPtr> rewardDatas;

    void initByMsg(const DUserResourceWarReport& record);
    // The defence teams beaten: the digit that begins lastTeam, 0 without one.
    int32_t beatenTeams() const;
};
using UserResourceWarReportPtr = std::shared_ptr<UserResourceWarReport>;

// The player's two report lists, newest first.
class UserResourceWarReports {
public:
    std::vector<UserResourceWarReportPtr> attackReports;
    std::vector<UserResourceWarReportPtr> defendReports;
};

}  // namespace vt
