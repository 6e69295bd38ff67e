#pragma once
// The player's dragon and its pets (records 2007001 and 2007002 and their runtime records).
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/DynamicData.h"
#include "model/tables/RewardDataChecker.h"
#include "model/view/RoziviUiData.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class RoziviData;
class RoziviPetData;
class RoziviPetLevelData;
class RoziviPetUiData;
class ItemPetGemUiData;
class ItemElementData;
class RewardUiData;
class Skill;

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
    size_t amfSameFields() const override { return sizeof(*this); }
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
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class UserRoziviPet {
public:
    UserRoziviPet() = default;
    explicit UserRoziviPet(int32_t idx) : index(idx) {}
    int32_t index = 0;
    int32_t level = 1;
    std::vector<bool> gems;
    int32_t advancedLevel = 0;
    std::vector<std::string> elementList;
    amf::Value skillList;
    // Takes the record (its index included) and, unless told not to, has the current player record rebuild its
    // heroes, whose attributes include every pet.
    void initByMsg(const DRoziviPetInfo& info, bool refreshHeroes = true);
    // Whether the gem slot of the current level is inlaid.
    bool isGem(size_t slot) const { return slot < gems.size() && gems[slot]; }
    // The gems inlaid in the current level's slots.
    std::map<int32_t, double> readGemAttributes() const;
    // The pet's bonus: its current level's attributes (not summed over levels), the gems inlaid now and every
    // gem of each level already passed; empty when the pet or the level is not in the dragon table.
    std::map<int32_t, double> readAttributes() const;
    std::shared_ptr<RoziviPetData> petData() const;
    std::shared_ptr<RoziviPetLevelData> petLevelData() const;
    std::string name() const;
    // The pet's battle skill at its level; null when the level is not in the table.
    std::shared_ptr<Skill> skill() const;
    // True when the table has no record of the next level.
    bool isLevelMax() const;
    // The owned pet as the pet screens show it; null when its level is not in the table.
    std::shared_ptr<RoziviPetUiData> readUiData() const;
};
using UserRoziviPetPtr = std::shared_ptr<UserRoziviPet>;

// One element item of the player; its id is the element's guid.
class Element : public DynamicData, public RewardDataChecker {
public:
    Element() = default;
    Element(const std::string& dataId_, const std::string& guid) {
        dataId = dataId_;
        id = guid;
    }
    int32_t totalExp = 0;
    int32_t level = 0;
    bool isInlay = false;
    std::shared_ptr<ItemElementData> elementData() const;
    bool isMaxLevel() const;
    bool checkRewardData(const RewardData& data) const override;
    const std::string& getId() const override { return id; }
};
using ElementPtr = std::shared_ptr<Element>;

class DElement : public amf::Typed {
public:
    int32_t totalExp = 0;
    int32_t level = 0;
    bool isInlay = false;
    std::string guid;
    std::string dataId;
    void fields(amf::Fields& f) override {
        f("totalExp", totalExp);
        f("level", level);
        f("isInlay", isInlay);
        f("guid", guid);
        f("dataId", dataId);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
    ElementPtr initMsg() const;
};

class UserRozivi {
public:
    int32_t exp = 0;
    int32_t level = 1;
    double lastActionTime = std::numeric_limits<double>::quiet_NaN();  // server time of the last training
    int32_t elementSoul = 0;
    std::vector<UserRoziviPetPtr> pets;  // by pet index; empty entries for inactive pets

    // Copies the dragon, rebuilds the pet list and asks the current player record to rebuild its heroes once.
    void initByMsg(const DRoziviInfo* info);
    // Refused (false, nothing changes) when the soul would go below 0.
    bool changeElementSoul(int32_t change);
    // The day's cash trainings; both run the daily reset first.
    int32_t cashTrainAmount();
    void setCashTrainAmount(int32_t v);
    // The moment of the last daily reset before now: today's reset hour on the server clock's local date, or
    // yesterday's when that is still to come.
    static double resetPoint(double now, int32_t resetHour);
    std::shared_ptr<RoziviData> roziviData() const;
    bool isLevelMax() const;
    bool isActivate(int32_t index) const;
    int32_t getPetAmoutOverLevel(int32_t level) const;
    // The dragon's own bonus at the level (its own level for 0 or less), without pets.
    std::optional<std::map<int32_t, double>> readUiAttributes(int32_t level = 0) const;
    RoziviUiDataPtr readUiData() const;
    // The item training's cost: the first entry of the level's item costs, with the owned amount; null without one.
    std::shared_ptr<RewardUiData> readItemTrainData() const;
    // The dragon level's attributes plus those of every pet of the list that is not none, summed by id; none
    // (logged in development mode) when the dragon table has no record of that level.
    static std::optional<std::map<int32_t, double>> readAttributes2(int32_t level,
                                                                    const std::vector<UserRoziviPetPtr>& pets);

private:
    void checkCashTrainReset();
    int32_t cashTrainAmount_ = 0;
};
using UserRoziviPtr = std::shared_ptr<UserRozivi>;

}  // namespace vt
