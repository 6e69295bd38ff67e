#pragma once
// One grant or cost in a server reply: type, design id, amount, parameters, and for created heroes and trinkets
// their unique ids (in order) and full records keyed by unique id.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/tables/RewardData.h"
#include "platform/amf/Typed.h"

namespace vt {

class DRewardInfo : public amf::Typed {
public:
    static constexpr const char* PARAMS_TYPE_HERO_FARAGMENT_AMOUNT = "HeroFragmentAmount";

    std::string rewardDataID;
    int32_t type = 0;
    double amount = 1;
    bool isHero = false;
    RewardParams params;
    std::vector<std::string> uuidlist;
    std::map<std::string, amf::Value> datas;  // unique id -> DHeroInfo or DTrinketInfo

    void fields(amf::Fields& f) override {
        f("rewardDataID", rewardDataID);
        f("type", type);
        f("amount", amount);
        f("isHero", isHero);
        f("params", params);
        f("uuidlist", uuidlist);
        f("datas", datas);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }

    virtual int32_t readLevel() const { return readParamInt(0); }
    virtual int32_t readStar() const { return readParamInt(1); }
    virtual int32_t readQuality() const { return readParamInt(2); }
    virtual int32_t readStrengthenCount() const { return readParamInt(3); }
    virtual int32_t readParamInt(int32_t index) const { return readRewardParam(params, std::to_string(index)); }
    virtual int32_t readParamIntByString(const std::string& key) const { return readRewardParam(params, key); }
    // The merge key: id|type|level|star|quality|strengthen count.
    virtual std::string readPrimaryKey() const;
    virtual RewardDataPtr readRewardData() const;
    virtual RewardUiDataPtr readUiData() const { return readRewardData()->readUiData(); }
    virtual std::string toString() const;

    // The typed record of a unique id in datas; null when it is absent or of another class.
    template <class T>
    std::shared_ptr<T> readData(const std::string& uid) const {
        auto it = datas.find(uid);
        if (it == datas.end() || !it->second.isTyped()) return nullptr;
        return std::dynamic_pointer_cast<T>(it->second.asTyped());
    }
};
using DRewardInfoPtr = std::shared_ptr<DRewardInfo>;

}  // namespace vt
