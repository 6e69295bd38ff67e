#include "StageFights.h"

#include <algorithm>

#include "ZoneServer.h"

namespace vt::zone {

void replyRefused(ZoneRequest& req, const NetMessagePtr& answer, int32_t code, const std::string& why) {
    req.server().log("#" + std::to_string(req.session().connection) + " refused " + std::to_string(req.msgNum()) +
                     " with " + std::to_string(code) + ": " + why);
    req.markRefused();
    req.reply(answer);
}

DRewardInfoPtr grantDesignReward(ZoneRequest& req, const RewardData& r, const std::string& reason,
                                 const std::vector<std::string>& heroIds) {
    const int64_t amount = std::max(r.amountMin, r.amountMax);
    if (amount <= 0) return nullptr;
    switch (r.type) {
        case 100: req.grant(Currency::Money, amount, reason); break;
        case 200: req.grant(Currency::Cash, amount, reason); break;
        case 1: req.grant(Currency::Exp, amount, reason); break;
        case 2: req.grantHeroExp(heroIds, amount, reason); break;
        case 300: req.grant(Currency::Energy, amount, reason); break;
        default:
            // Items, and hero fragments counted under the hero's design id.
            if (((r.type >= 601 && r.type <= 607) || r.type == 401) && !r.rewardDataID.empty())
                req.grantItem(std::to_string(r.type), r.rewardDataID, amount, reason);
            else
                return nullptr;
    }
    auto info = std::make_shared<DRewardInfo>();
    info->rewardDataID = r.rewardDataID;
    info->type = r.type;
    info->amount = static_cast<double>(amount);
    info->params = r.params;
    return info;
}

double takeLostFightDamage(std::map<std::string, amf::Value>& hps, const std::map<std::string, double>& damages) {
    double taken = 0;
    for (auto& [key, v] : hps) {
        const double hp = v.toNumber();
        auto it = damages.find(key);
        // Written so that a NaN anywhere takes nothing.
        if (it == damages.end() || !(it->second > 0) || !(hp > 1)) continue;
        const double after = std::max(1.0, hp - it->second);
        taken += hp - after;
        v = amf::Value(after);
    }
    return taken;
}

}  // namespace vt::zone
