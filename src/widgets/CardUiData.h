#pragma once
// The view records of heroes, armor, trinkets, skills, pets, pet gems, astrolabe heroes and artifacts, as the
// cards read them. The data model fills them (and may extend them with fields of its own).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "widgets/ListItemData.h"

namespace vt {

// Base of every view record a card takes: the small icon's texture name.
class CardUiData : public ListItemData {
public:
    std::string smallResID;
};

class HeroUiData : public CardUiData {
public:
    std::string commonResID;  // the bust picture
    int32_t quality = 1;
    int32_t star = 0;
    int32_t maxStar = 0;
    int32_t heroType = 0;
    int32_t level = 1;
    int32_t strengthenLv = 0;
    std::string name;
    int32_t curExp = 0;
    int32_t maxExp = 0;
    std::string attRes;  // attribute icon; empty when none
};

class EquipUiData : public CardUiData {
public:
    int32_t quality = 1;
};

class TrinketUiData : public CardUiData {
public:
    int32_t quality = 1;
};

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
class RoziviPetUiData : public CardUiData {};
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

class AstrolabeHeroUiData : public CardUiData {
public:
    int32_t quality = 1;
    int32_t state = 0;  // 0 active point, 1 hero owned and point not active, 2 hero not owned
};

class ArtifactUiData : public ListItemData {
public:
    std::string res;           // picture name
    int32_t advancedLevel = 1;  // 1 to 7
    bool isActivation = false;
};

}  // namespace vt
