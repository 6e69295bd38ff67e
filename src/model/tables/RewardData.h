#pragma once
// One reward or cost of the design tables: type, design id, amount and up to four integer parameters ("0" level,
// "1" star, "2" quality, "3" strengthen count). It measures itself against what the player holds and turns into
// the card's view record, whose name, icons and quality come from the table of its type.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/data/Data.h"
#include "platform/amf/Value.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

using RewardParams = std::map<std::string, amf::Value>;

// A parameter read as a whole number: a number or a decimal text, cut toward zero; 0 for anything else.
int32_t readRewardParam(const RewardParams& params, const std::string& key);

class RewardData : public DesignData {
public:
    int32_t type = 0;
    std::string name;
    std::string description;
    std::string rewardDataID;
    int32_t amountMin = 1;
    int32_t amountMax = 1;
    RewardParams params;

    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("name", name);
        f("description", description);
        f("rewardDataID", rewardDataID);
        f("amountMin", amountMin);
        f("amountMax", amountMax);
        f("params", params);
    }
    bool amfDynamic() const override { return true; }

    virtual int32_t readLevel() const { return readRewardParam(params, "0"); }
    virtual int32_t readStar() const { return readRewardParam(params, "1"); }
    virtual int32_t readQuality() const { return readRewardParam(params, "2"); }
    virtual int32_t readStrengthenCount() const { return readRewardParam(params, "3"); }
    // A new view record; null when the thing's design record is missing. A record of type 0 raises.
    virtual RewardUiDataPtr readUiData() const;
    virtual bool isMaterialEnough() const;
};
using RewardDataPtr = std::shared_ptr<RewardData>;

}  // namespace vt
