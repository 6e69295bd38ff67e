#pragma once
// The view records of heroes, armor, trinkets, skills, pets, pet gems, astrolabe heroes and artifacts, as the
// cards read them. The data model fills them (and may extend them with fields of its own).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/cards/AttributeValue.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

// Base of every view record a card takes: the small icon's texture name.
class CardUiData : public ListItemData {
public:
    std::string smallResID;
};


// One armor piece as the armor screen draws it for its wearer.
class EquipUiData : public CardUiData {
public:
    std::string id;
    std::string dataId;
    int32_t type = 0;  // armor slot type
    std::string name;
    int32_t strengthenLv = 0;
    int32_t canStrengthenLv = 0;  // the strengthen-level cap for this hero
    bool isStrengthenMax = false;
    bool isEvolveMax = false;
    int32_t quality = 1;
    std::string commonResID;
    std::map<int32_t, double> attributes;
};
using EquipUiDataPtr = std::shared_ptr<EquipUiData>;

// One trinket, worn or in the bag.
class TrinketUiData : public CardUiData {
public:
    std::string id;
    std::string dataId;
    int32_t type = 0;  // trinket slot type
    int32_t limitWearLevel = 0;
    std::string name;
    int32_t quality = 1;
    int32_t strengthenLv = 0;  // the trinket's level
    bool isStrengthenMax = false;
    std::string commonResID;
    bool isTips = false;  // a bag trinket outranks this worn one
    std::map<int32_t, double> attributes;  // the unscaled base attributes
    std::vector<AttributeValue> randomAttributes;
    std::vector<AttributeValue> strengthenAttributes;  // what the current level adds to each base attribute
};
using TrinketUiDataPtr = std::shared_ptr<TrinketUiData>;

class SkillUiData : public CardUiData {
public:
    std::string id;
    std::string dataId;
    int32_t level = 1;
    std::string description;
    std::string name;
    int32_t limitOpenQuality = 0;  // 1: always open
    int32_t limitOpenStar = 0;     // 0: no star needed
    bool isAstrolabeSkill = false;
    bool limitAstrolabeOpen = false;
    std::string commonResID;
    bool inSlot = false;
    int32_t power = 1;  // a leader skill's rage-bar units in battle
};
class ItemPetGemUiData;
// One pet as the pet screens, the formation lists and slots and the cards show it.
class RoziviPetUiData : public CardUiData {
public:
    static constexpr int32_t STATE_ALREADY_ACTIVATED = 0, STATE_NONACTIVATED = 1, STATE_CAN_ACTIVATE = 2;
    std::string name;
    std::string description;
    int32_t index = 0;
    int32_t level = 0;
    std::shared_ptr<SkillUiData> skill;
    std::optional<std::vector<std::shared_ptr<ItemPetGemUiData>>> gems;  // one per gem slot of the shown level
    int32_t activateState = STATE_NONACTIVATED;
    std::string activateRule;
    bool isFragment = false;
    int32_t curFragment = 0;
    int32_t maxFragment = -1;
    std::string commonResID;
    bool isMax = false;
    bool canLevelup = false;
    bool inSlot = false;  // set by the formation screen
    std::map<int32_t, double> attributes;
};
using RoziviPetUiDataPtr = std::shared_ptr<RoziviPetUiData>;
class ItemPetGemUiData : public CardUiData {
public:
    static constexpr int32_t GEM_INSERTED = 0, GEM_CAN_INSERT = 1, GEM_NOT_INSERT = 2, GEM_CAN_BUILDUP = 3;
    std::string name;
    std::string dataId;
    std::string description;
    int32_t state = GEM_NOT_INSERT;
    int32_t haveNum = 0;
    int32_t buildupNeedNum = 0;
    std::string commonResID;
    std::map<int32_t, double> attributes;  // attribute id -> value
};
using ItemPetGemUiDataPtr = std::shared_ptr<ItemPetGemUiData>;

// The synthesis view of one gem slot: the gem and the materials that make it.
class ItemPetGemBuildUpUiData : public CardUiData {
public:
    std::string name;
    std::string dataId;
    int32_t haveNum = 0;
    std::optional<std::vector<ItemPetGemUiDataPtr>> buildupMaterial;
    std::string commonResID;
};

class AstrolabeHeroUiData : public CardUiData {
public:
    int32_t quality = 1;
    int32_t state = 0;  // 0 active point, 1 hero owned and point not active, 2 hero not owned
};

// The activation condition as the artifact screens show it: hero strengthen level (shown as its quality), star
// count and the cost.
class ArtifactConditionUiData {
public:
    int32_t strengthenLevel = 0;
    int32_t starLevel = 0;
    std::vector<std::shared_ptr<RewardUiData>> consumeList;
};

class ArtifactUiData : public ListItemData {
public:
    std::optional<std::string> id;  // design id, the artifactId of every request
    std::string description;
    std::string name;
    int32_t strengthenLevel = 0;
    std::string heroId;
    double addPercent = 0;  // bonus fraction of the current strengthen level
    std::shared_ptr<std::vector<AttributeValue>> attributes;  // the rolls in slot order (activated only)
    std::string res;           // picture name
    int32_t advancedLevel = 1;  // 1 to 7
    bool isActivation = false;
    bool isCanActivation = false;
    std::shared_ptr<ArtifactConditionUiData> activationCondition;
    std::optional<std::vector<std::shared_ptr<RewardUiData>>> attributeResetList;  // re-roll cost (activated only)
    bool isOpenRune = false;
    double strengthenSuccessPct = 0;  // chance of the next attempt, a fraction
};


// One hero as every hero list, card and hero panel draws it: a snapshot built by the hero record, never updated
// afterwards. The screens set the flags marked "set by".
class HeroUiData : public CardUiData {
public:
    std::string id;
    std::string dataId;
    std::string description;
    int32_t level = 0;
    std::string name;
    int32_t fighting = 0;
    double curExp = 0;
    double maxExp = 0;  // the level's bar; -1 when the level has no entry
    int32_t heroType = 0;
    std::string attRes;  // icon of the attack type; empty when none
    int32_t quality = 0;
    int32_t star = 0;
    int32_t maxStar = 0;
    int32_t strengthenLv = 0;  // step within the quality, shown as "+n"
    std::optional<std::vector<std::shared_ptr<EquipUiData>>> equips;      // worn pieces in slot order, gaps closed
    std::optional<std::vector<std::shared_ptr<TrinketUiData>>> trinkets;  // by trinket slot type, gaps kept
    std::optional<std::vector<std::shared_ptr<SkillUiData>>> skills;      // in display order
    std::shared_ptr<SkillUiData> leaderSkill;                             // also in skills
    std::string commonResID;                                              // the bust picture
    bool inSlot = false;  // set by the formation screen
    bool select = false;  // set by lists
    int32_t curFragment = 0;
    int32_t maxFragment = -1;  // to rise from the current star (a fragment view: to summon)
    int32_t starUpNeedMoney = 0;
    bool isStarUpMax = false;
    bool isFragment = false;  // set by the hero development module
    std::shared_ptr<ArtifactUiData> artifact;
    bool isHeroLv = true;  // level-up red dot
    bool isHeroStrengthen = false;
    bool isStrengthenMax = false;
    bool isHeroStarUp = false;
    int32_t grade = 0;
    bool dead = false;   // set by the resource-war line-up
    double lastHp = -1;  // set by the resource-war line-up: 0 to 1; -1 shows no hp bar
    std::map<int32_t, double> attributes;
    std::map<std::string, double> growupAttributes;  // growth per level at the current star
};

}  // namespace vt
