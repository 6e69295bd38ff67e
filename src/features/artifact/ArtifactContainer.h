#pragma once
// The artifact design table: one record per artifact and advance level, the settings every artifact shares
// (the feature's unseal, the activation condition, the strengthen table, the rune numbers) and the attribute
// libraries the server rolls from. Read once from its design file and never changed; before that the shared
// instance is an empty table whose common data is null. The client never rolls: the tables show conditions,
// costs, chances and previews and scale the rolls by the strengthen level's bonus.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/base/RandomBox.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/RewardData.h"
#include "platform/amf/FieldList.h"

namespace vt {

using RewardDataList = std::vector<std::shared_ptr<RewardData>>;

class ArtifactUnseal : public amf::Typed {
public:
    int32_t level = 0;    // player level from which the screen opens
    int32_t needExp = 0;  // unseal experience of a full bar
    std::shared_ptr<RewardData> unsealItem;
    int32_t addExp = 0;  // carried; the reply carries the new total
    VT_FIELDS_OF(amf::Typed, level, needExp, unsealItem, addExp)
};

class ArtifactOpenCondition : public amf::Typed {
public:
    int32_t strengthenLevel = 0;  // hero strengthen level, shown as the quality it gives
    int32_t starLevel = 0;
    RewardDataList consumeList;
    VT_FIELDS_OF(amf::Typed, strengthenLevel, starLevel, consumeList)
};

// The row of one strengthen level L: the bonus while at L, and the attempt from L to L + 1.
class ArtifactStrengthenConsume : public amf::Typed {
public:
    double addPercent = 0;
    int32_t strengthLevel = 0;  // carried
    RewardDataList consumeList;
    double successRatio = 0;
    int32_t declineLevel = 0;  // carried; the reply carries the level after the attempt
    int32_t protectLevelamount = 0;
    VT_FIELDS_OF(amf::Typed, addPercent, strengthLevel, consumeList, successRatio, declineLevel, protectLevelamount)
};
using ArtifactStrengthenConsumePtr = std::shared_ptr<ArtifactStrengthenConsume>;

class ArtifactStrengthenData : public amf::Typed {
public:
    int32_t initLevel = 0;  // carried
    int32_t maxLevel = 0;   // carried; each artifact has its own cap
    std::map<std::string, ArtifactStrengthenConsumePtr> strengthenConsumeMap;  // by level as decimal text
    VT_FIELDS_OF(amf::Typed, initLevel, maxLevel, strengthenConsumeMap)
};

class ArtifactCommonData : public amf::Typed {
public:
    std::shared_ptr<ArtifactUnseal> artifactUnseal;
    std::shared_ptr<ArtifactOpenCondition> openCondition;
    std::string protectLevelId;   // the strengthen protection item
    amf::Value strengthenConsumeMap;  // carried; the table used is strengthData's
    std::shared_ptr<ArtifactStrengthenData> strengthData;
    int32_t runeCapacity = 0;  // carried
    int32_t runeParma = 0;     // runes of one kind that compound into one of the next level
    int32_t runeHoleOpenCash = 0;
    VT_FIELDS_OF(amf::Typed, artifactUnseal, openCondition, protectLevelId, strengthenConsumeMap, strengthData,
                 runeCapacity, runeParma, runeHoleOpenCash)
};

class ArtifactStrengthenItem : public DesignData {
public:
    int32_t amount = 0;
    VT_FIELDS_OF(DesignData, amount)
};

// The next advance step; its id names the record the artifact becomes.
class ArtifactAdvancedData : public DesignData {
public:
    std::string description;
    int32_t strengthNeedLevel = 0;
    int32_t heroStrengthNeedLevel = 0;
    int32_t heroStarNeedLevel = 0;
    std::string leaderSkillId;  // carried; the reply carries the new leader skill
    RewardDataList advancedConsumeList;
    RewardDataList advancedRuneList;  // the zone's: runes the advance grants, answered as the reply's addrunes
    VT_FIELDS_OF(DesignData, description, strengthNeedLevel, heroStrengthNeedLevel, heroStarNeedLevel, leaderSkillId,
                 advancedConsumeList, advancedRuneList)
};

class ArtifactRuneHoleData : public amf::Typed {
public:
    static constexpr int32_t RUNEHOLE_CONMMON = 0;
    static constexpr int32_t OPEN = 1, CANOPEN = 2, CLOSE = 3;
    int32_t type = RUNEHOLE_CONMMON;  // 0 takes every rune, else runes of that hole type only
    int32_t state = CLOSE;            // carried; the states come from the server
    std::string description;          // shown on a closed hole
    VT_FIELDS_OF(amf::Typed, type, state, description)
};

class ArtifactAttribute : public amf::Typed {
public:
    int32_t type = 0;
    int32_t min = 0;
    int32_t max = 0;
    VT_FIELDS_OF(amf::Typed, type, min, max)
};

// Entries of the box carry an ArtifactAttribute as their value.
class ArtifactAttributeLibrary : public DesignData {
public:
    std::shared_ptr<RandomBox> artifactAttributeList;
    VT_FIELDS_OF(DesignData, artifactAttributeList)
};

class ArtifactData : public DesignData {
public:
    std::string name;
    std::string description;
    std::string heroId;  // the same hero on every advance level of one artifact
    std::vector<std::string> attributeLibraryList;  // roll i is drawn from library i
    RewardDataList attributeResetList;
    std::vector<std::shared_ptr<ArtifactRuneHoleData>> runeHoleList;
    std::shared_ptr<ArtifactAdvancedData> advancedData;  // null at the top advance level
    int32_t advancedLevel = 1;
    std::string iconId;
    int32_t strengthenMaxLevel = 0;
    VT_FIELDS_OF(DesignData, name, description, heroId, attributeLibraryList, attributeResetList, runeHoleList,
                 advancedData, advancedLevel, iconId, strengthenMaxLevel)

    // The view of the artifact before its activation.
    std::shared_ptr<class ArtifactUiData> readAritfactUiData() const;
    // Hole i's design; null past the list.
    std::shared_ptr<ArtifactRuneHoleData> readHole(int32_t index) const;
};
using ArtifactDataPtr = std::shared_ptr<ArtifactData>;

class ArtifactContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::shared_ptr<ArtifactCommonData> artifactCommonData;
    std::map<std::string, std::shared_ptr<ArtifactAttributeLibrary>> attributeLibraryMap;
    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("artifactCommonData", artifactCommonData);
        f("attributeLibraryMap", attributeLibraryMap);
    }

    static std::shared_ptr<ArtifactContainer> getInstance() { return DesignInstance<ArtifactContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<ArtifactContainer>::take(inst); }
    // The twelve design classes under their qualified names.
    static void registerTypes();
    // Hands the hero record the artifact names and strengthen bonuses of the shared table, and the hero views
    // the artifact views.
    static void installRules();

    ArtifactDataPtr readArtifactData(const std::optional<std::string>& id) const {
        return readDesignDataAs<ArtifactData>(id);
    }
    // The strengthen row of a level; null when the table has none.
    ArtifactStrengthenConsumePtr readStrengthen(int32_t level) const;
    // Row L's bonus, 0 without the row.
    double addPercentOf(int32_t level) const;
    std::shared_ptr<ArtifactAttributeLibrary> readLibrary(const std::string& id) const;
    const ArtifactUnseal* unseal() const { return artifactCommonData ? artifactCommonData->artifactUnseal.get() : nullptr; }
    int32_t runeParma() const { return artifactCommonData ? artifactCommonData->runeParma : 0; }
    int32_t runeHoleOpenCash() const { return artifactCommonData ? artifactCommonData->runeHoleOpenCash : 0; }
};

}  // namespace vt
