#pragma once
// The player's dragon and its pets (records 2007001 and 2007002 and their runtime records).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class DRoziviPetInfo : public amf::Typed {
public:
    int32_t index = 0;
    int32_t level = 1;
    std::vector<bool> gems;
    int32_t advancedLevel = 0;
    std::vector<std::string> elementList;
    amf::Value skillList;
    void fields(amf::Fields& f) override {
        f("index", index);
        f("level", level);
        f("gems", gems);
        f("advancedLevel", advancedLevel);
        f("elementList", elementList);
        f("skillList", skillList);
    }
    bool amfDynamic() const override { return true; }
};

class DRoziviInfo : public amf::Typed {
public:
    int32_t exp = 0;
    int32_t level = 1;
    std::vector<std::shared_ptr<DRoziviPetInfo>> pets;  // null where a pet is not activated
    int32_t cashTrainAmount = 0;
    double lastActionTime = 0;
    int32_t elementSoul = 0;
    void fields(amf::Fields& f) override {
        f("exp", exp);
        f("level", level);
        f("pets", pets);
        f("cashTrainAmount", cashTrainAmount);
        f("lastActionTime", lastActionTime);
        f("elementSoul", elementSoul);
    }
    bool amfDynamic() const override { return true; }
};

class UserRoziviPet {
public:
    int32_t index = 0;
    int32_t level = 1;
    std::vector<bool> gems;
    int32_t advancedLevel = 0;
    std::vector<std::string> elementList;
    amf::Value skillList;
    void initByMsg(const DRoziviPetInfo& info);
    // Whether the gem slot of the current level is inlaid.
    bool isGem(size_t slot) const { return slot < gems.size() && gems[slot]; }
    // The gems inlaid in the current level's slots.
    std::map<int32_t, double> readGemAttributes() const;
    // The pet's bonus: its current level's attributes (not summed over levels), the gems inlaid now and every
    // gem of each level already passed; empty when the pet or the level is not in the dragon table.
    std::map<int32_t, double> readAttributes() const;
};
using UserRoziviPetPtr = std::shared_ptr<UserRoziviPet>;

class UserRozivi {
public:
    int32_t exp = 0;
    int32_t level = 1;
    int32_t cashTrainAmount = 0;
    double lastActionTime = 0;
    int32_t elementSoul = 0;
    std::vector<UserRoziviPetPtr> pets;  // by pet index; empty entries for inactive pets

    // Copies the dragon, rebuilds the pet list and asks the current player record to rebuild its heroes.
    void initByMsg(const DRoziviInfo* info);
    // Refused (false, nothing changes) when the soul would go below 0.
    bool changeElementSoul(int32_t change);
    // The dragon level's attributes plus those of every pet of the list that is not none, summed by id; none
    // (logged in development mode) when the dragon table has no record of that level.
    static std::optional<std::map<int32_t, double>> readAttributes2(int32_t level,
                                                                    const std::vector<UserRoziviPetPtr>& pets);
};
using UserRoziviPtr = std::shared_ptr<UserRozivi>;

}  // namespace vt
