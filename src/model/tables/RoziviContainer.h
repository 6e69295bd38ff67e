#pragma once
// The dragon and pet design table: the dragon's level records, the training and pet-activation rules, and one
// record per pet with its level table and advance steps. Read once from its design file and never changed;
// before that the shared instance is an empty table (no levels, no pets, no options). Lookups create nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/RewardData.h"

namespace vt {

class ItemPetGemUiData;
class RoziviPetUiData;

using RoziviAttributes = std::map<int32_t, double>;

// One dragon level; its attributes are the bonus at that level, added to every hero (not summed over levels).
class RoziviData : public DesignData {
public:
    int32_t showLevel = 0;
    std::string name;
    int32_t maxExp = 0;
    RoziviAttributes attributes;
    std::map<std::string, int32_t> itemsTrainAmount;
    int32_t moneyTrainAmount = 0;
    int32_t cashTrainAmount = 0;
    std::string commonResId;
    std::string animationResId;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("showLevel", showLevel);
        f("name", name);
        f("maxExp", maxExp);
        f("attributes", attributes);
        f("itemsTrainAmount", itemsTrainAmount);
        f("moneyTrainAmount", moneyTrainAmount);
        f("cashTrainAmount", cashTrainAmount);
        f("commonResId", commonResId);
        f("animationResId", animationResId);
    }
};

class RoziviPetActivateCondition : public amf::Typed {
public:
    int32_t roziviLevel = 0;
    std::vector<std::shared_ptr<RewardData>> itemList;  // the first entry is the pet's fragment
    void fields(amf::Fields& f) override {
        f("roziviLevel", roziviLevel);
        f("itemList", itemList);
    }
};

// The training rules; the client reads only cashTrainLimit, resetHour and petActivateConditions, the rest
// describes the server's rule and is carried as read.
class RoziviOptions : public amf::Typed {
public:
    int32_t openUserLevel = 0;
    amf::Value itemsTrainMultiply;
    amf::Value cashTrainMultiply;
    double cashTrainCritProb = 0;
    amf::Value cashTrainCritMultiply;
    int32_t cashTrainCritMin = 0;
    int32_t cashTrainCritMax = 0;
    std::map<std::string, int32_t> itemExps;
    int32_t cashExp = 0;
    int32_t cashTrainLimit = 0;
    int32_t resetHour = 0;
    std::map<std::string, std::shared_ptr<RoziviPetActivateCondition>> petActivateConditions;
    void fields(amf::Fields& f) override {
        f("openUserLevel", openUserLevel);
        f("itemsTrainMultiply", itemsTrainMultiply);
        f("cashTrainMultiply", cashTrainMultiply);
        f("cashTrainCritProb", cashTrainCritProb);
        f("cashTrainCritMultiply", cashTrainCritMultiply);
        f("cashTrainCritMin", cashTrainCritMin);
        f("cashTrainCritMax", cashTrainCritMax);
        f("itemExps", itemExps);
        f("cashExp", cashExp);
        f("cashTrainLimit", cashTrainLimit);
        f("resetHour", resetHour);
        f("petActivateConditions", petActivateConditions);
    }
};

// One pet level: the pet's own bonus at that level (not summed over levels) and the gem slots of the level.
class RoziviPetLevelData : public amf::Typed {
public:
    std::string name;
    std::string description;
    std::map<std::string, std::string> icons;  // "1" the small icon, "2" the common picture
    RoziviAttributes attributes;
    std::vector<std::string> gems;  // pet-gem design ids, in slot order
    int32_t levelupMoney = 0;
    std::string skillId;
    std::string skillDescription;
    std::string skillResId;
    int32_t needAdvancedLevel = 0;
    void fields(amf::Fields& f) override {
        f("name", name);
        f("description", description);
        f("icons", icons);
        f("attributes", attributes);
        f("gems", gems);
        f("levelupMoney", levelupMoney);
        f("skillId", skillId);
        f("skillDescription", skillDescription);
        f("skillResId", skillResId);
        f("needAdvancedLevel", needAdvancedLevel);
    }
    RoziviAttributes readAttributes() const { return attributes; }
    // The attributes of every gem of the level's slots, as if all were inlaid; a gem missing from the item
    // table adds nothing.
    RoziviAttributes readAllGemAttributes() const;
    // The view of gem slot i: inlaid, else by what the player owns; null when the gem is not in the item table.
    std::shared_ptr<ItemPetGemUiData> gemView(size_t slot, bool inlaid) const;
};

class RoziviElementSkill : public DesignData {
public:
    amf::Value addAttributeValues;
    std::string skillDescription;
    int32_t metalCount = 0, woodCount = 0, waterCount = 0, fireCount = 0, earthCount = 0;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("addAttributeValues", addAttributeValues);
        f("skillDescription", skillDescription);
        f("metalCount", metalCount);
        f("woodCount", woodCount);
        f("waterCount", waterCount);
        f("fireCount", fireCount);
        f("earthCount", earthCount);
    }
};

// One advance step of a pet; carried, not read on the client.
class RoziviPetAdvancedData : public amf::Typed {
public:
    int32_t advancedLevel = 0;
    int32_t advancedNeedLevel = 0;
    amf::Value advancedConsumeList;
    std::string advancedSkillId;
    std::string advancedDescription;
    amf::Value elementHoleList;
    std::vector<std::shared_ptr<RoziviElementSkill>> elementSkillList;
    void fields(amf::Fields& f) override {
        f("advancedLevel", advancedLevel);
        f("advancedNeedLevel", advancedNeedLevel);
        f("advancedConsumeList", advancedConsumeList);
        f("advancedSkillId", advancedSkillId);
        f("advancedDescription", advancedDescription);
        f("elementHoleList", elementHoleList);
        f("elementSkillList", elementSkillList);
    }
};

// One pet; its id is its pet index as text.
class RoziviPetData : public DesignData {
public:
    std::string activateDescription;
    std::vector<std::shared_ptr<RoziviPetAdvancedData>> advancedDataList;
    std::map<std::string, std::shared_ptr<RoziviPetLevelData>> levelDatas;  // pet level as text
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("activateDescription", activateDescription);
        f("advancedDataList", advancedDataList);
        f("levelDatas", levelDatas);
    }
    // Null above the pet's maximum level.
    std::shared_ptr<RoziviPetLevelData> readLevelData(int32_t level) const;
    // The pet at a level as the player sees it before owning it (or the next level of an owned pet, with the
    // gems of the levels below gemLevel counted); null when the level is not in the table.
    std::shared_ptr<RoziviPetUiData> readUiData(int32_t level = 1, int32_t gemLevel = -1) const;
};

class RoziviContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::shared_ptr<RoziviOptions> options;
    int32_t maxLevel = -1;  // a value above 0 in the file is used as it is; else worked out on first use
    std::map<std::string, std::shared_ptr<RoziviPetData>> pets;  // pet index as text
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("options", options);
        f("maxLevel", maxLevel);
        f("pets", pets);
    }

    static std::shared_ptr<RoziviContainer> instance() { return DesignInstance<RoziviContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<RoziviContainer>::take(inst); }
    static void registerTypes();

    // The level record, looked up by the level as text; null when the table has no such level.
    std::shared_ptr<RoziviData> readRoziviData(int32_t level) const;
    // The highest level of the table (kept after the first call); -1 for an empty table.
    int32_t readMaxLevel();
    std::shared_ptr<RoziviPetData> readPetData(int32_t index) const;
    // Every pet record in increasing order of pet index.
    std::vector<std::shared_ptr<RoziviPetData>> readAllPetDatas() const;
};

}  // namespace vt
