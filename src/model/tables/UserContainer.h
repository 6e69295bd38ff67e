#pragma once
// The user design table: nickname parts, exp per level, the energy ceiling and regeneration rate, energy per
// level reached, rename costs, the default avatar and the avatar heroes; and the battle rage settings in it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/base/OptionalField.h"
#include "core/data/DesignInstance.h"

namespace vt {

class UserFightCommonData : public amf::Typed {
public:
    int32_t maxFury = 100;
    int32_t furyCount = 3;
    void fields(amf::Fields& f) override {
        f("maxFury", maxFury);
        f("furyCount", furyCount);
    }
    bool amfDynamic() const override { return true; }
};

class UserContainer : public amf::Typed, public ISingletonManager {
public:
    using Texts = std::optional<std::vector<std::string>>;
    using Ints = std::optional<std::vector<int32_t>>;
    Texts prefixStr, firstNameStr, infixStr, lastNameStr, suffixStr;
    amf::Value gifts;
    int32_t energyMax = 0;
    Ints expList;
    Ints changeNameCostList;
    std::shared_ptr<UserFightCommonData> fightData;
    std::optional<std::string> defaultIcon;
    int32_t timePerEnergy = 250;
    Ints energyWhenLvUp;
    std::optional<std::string> globalSkillId;
    Texts heroAvatarList;

    void fields(amf::Fields& f) override {
        f("prefixStr", prefixStr);
        f("firstNameStr", firstNameStr);
        f("infixStr", infixStr);
        f("lastNameStr", lastNameStr);
        f("suffixStr", suffixStr);
        f("gifts", gifts);
        f("energyMax", energyMax);
        f("expList", expList);
        f("changeNameCostList", changeNameCostList);
        f("fightData", fightData);
        f("defaultIcon", defaultIcon);
        f("timePerEnergy", timePerEnergy);
        f("energyWhenLvUp", energyWhenLvUp);
        f("globalSkillId", globalSkillId);
        f("heroAvatarList", heroAvatarList);
    }
    bool amfDynamic() const override { return true; }

    // The table read from its file; null before (the player record then reads an empty table's answers).
    static std::shared_ptr<UserContainer> current() { return DesignInstance<UserContainer>::current(); }
    static std::shared_ptr<UserContainer> instance() { return DesignInstance<UserContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<UserContainer>::take(inst); }

    // Exp that finishes the level; 0 when the level does not exist.
    int32_t readMaxExp(int32_t level) const;
    int32_t readLevelExp(int32_t level) const { return readMaxExp(level); }
    // The cost at that index, the last one past the end, 0 without a list.
    int32_t readChangNameCost(int32_t renamesDone) const;
    int32_t readAddEnergyByLv(int32_t level) const;
};

}  // namespace vt
