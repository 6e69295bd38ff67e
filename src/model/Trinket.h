#pragma once
// A trinket and an armor piece as the player record holds them. The design record is looked up once and kept,
// since the bag sorts by it. The equipment operations (strengthen, polish, transfer) come with that feature.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DynamicData.h"
#include "model/DEquipInfo.h"
#include "model/EquipContainer.h"

namespace vt {

class RewardData;

struct AttributeValue {
    int32_t type = 0;
    double value = 0;
};

class Trinket : public DynamicData {
public:
    int32_t level = 0;
    std::map<int32_t, double> baseAttributes;
    std::vector<AttributeValue> randomAttributes;
    std::shared_ptr<TrinketData> design;  // set by the factory; never null for a trinket it made

    void initByMsg(const DTrinketInfo& info);
    // True when the requirement names this trinket's design.
    bool checkRewardData(const RewardData& r) const;
    const std::string& getId() const { return id; }
    int32_t type() const { return design ? design->type : -1; }
    int32_t limitWearLevel() const { return design ? design->limitWearLevel : 0; }
    int32_t quality() const { return design ? design->quality : 0; }
};
using TrinketPtr = std::shared_ptr<Trinket>;

class Equip : public DynamicData {
public:
    int32_t strengthenCount = 0;
    std::shared_ptr<EquipData> design;
    void initByMsg(const DEquipInfo& info) {
        DynamicData::initByMsg(info);
        strengthenCount = info.strengthenCount;
    }
};
using EquipPtr = std::shared_ptr<Equip>;

class EquipManager {
public:
    static EquipManager& instance();
    // A new trinket of the design with the id; null, after an error line, when the table lacks the design.
    TrinketPtr createTrinket(const std::string& dataId, const std::string& uid);
    TrinketPtr createTrinketByInfo(const DTrinketInfo& info);
    EquipPtr createEquipByInfo(const DEquipInfo& info);
};

}  // namespace vt
