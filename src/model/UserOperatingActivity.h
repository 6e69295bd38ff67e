#pragma once
// The operating activities' state (2032001): sign-in, seven-day login, fighting rank, first top-up, spending,
// top-up, level, fund, accumulated login, cash sign-in, training, player-level and stage reward states. The
// nested records travel as the activity feature registers them; here they are kept as read.
#include <cstdint>
#include <vector>

#include "platform/amf/Fields.h"

namespace vt {

class DUserOperatingActivity : public amf::Typed {
public:
    amf::Value signInfo;
    amf::Value sevenDayLoginInfo;
    std::vector<int32_t> fightingPowerGetRewards;
    bool fightingPowerIsoverdue = false;
    int32_t firstTopUpState = 0;
    amf::Value topUpGetRewards;
    amf::Value consumeGetRewards;
    double fundStarTime = 0;
    std::vector<int32_t> levelGetRewards;
    std::vector<int32_t> fundGetRewards;
    amf::Value accumulateLoginInfo;
    amf::Value cashSignInfo;
    amf::Value trainingInfo;
    std::vector<int32_t> userLevelGetRewards;
    std::vector<std::string> passIntanceRewards;
    void fields(amf::Fields& f) override {
        f("signInfo", signInfo);
        f("sevenDayLoginInfo", sevenDayLoginInfo);
        f("fightingPowerGetRewards", fightingPowerGetRewards);
        f("fightingPowerIsoverdue", fightingPowerIsoverdue);
        f("firstTopUpState", firstTopUpState);
        f("topUpGetRewards", topUpGetRewards);
        f("consumeGetRewards", consumeGetRewards);
        f("fundStarTime", fundStarTime);
        f("levelGetRewards", levelGetRewards);
        f("fundGetRewards", fundGetRewards);
        f("accumulateLoginInfo", accumulateLoginInfo);
        f("cashSignInfo", cashSignInfo);
        f("trainingInfo", trainingInfo);
        f("userLevelGetRewards", userLevelGetRewards);
        f("passIntanceRewards", passIntanceRewards);
    }
    bool amfDynamic() const override { return true; }
};

class UserOperatingActivity : public DUserOperatingActivity {
public:
    void initByMsg(const DUserOperatingActivity* info) {
        if (info) static_cast<DUserOperatingActivity&>(*this) = *info;
    }
};

}  // namespace vt
