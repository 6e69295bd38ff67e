/*
 * Defines the records of the skill table, each passing its fields by name to an amf::Fields
 * visitor, and the container that finds them by id. A container entry leads to a skill record,
 * which holds its effects through pointers to the base effect class, so a buff's extra fields are
 * reached only after a cast. Derived records pass the fields of their base before their own. The
 * lookups hand out the table's own records, not copies, so a change made through a returned
 * pointer shows in later lookups.
 */
#pragma once
// The skill table: skills and buffs (skill records whose effects are BuffEffectData), each by design id, and the
// cast conditions of leader skills by the design id of the skill they gate. Read once at start-up; lookups only
// read, so a missing id answers null and creates nothing. The order of a skill's effects is the effect index
// that fight records carry.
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
#include "display/geom/MRect.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

// One effect of a skill: whom it strikes, what it does, when in the action it does so, and what it
// adds besides. The numbers in strategy, effectType, damageType and damageRef are plain integers,
// so a value outside the constants below can be held and has to be expected by code that switches
// on them.
class SkillEffectData : public amf::Typed {
public:
    // Target strategies: 1 to 99 choose enemies, 101 to 199 allies.
    static constexpr int32_t STRATEGY_UNCHANGED = 0;
    static constexpr int32_t STRATEGY_ENEMY_RANDOM = 1;
    static constexpr int32_t STRATEGY_ENEMY_ALL_COMBAT_UNITS = 2;
    static constexpr int32_t STRATEGY_ENEMY_ALL_RANGE_UNITS = 3;
    static constexpr int32_t STRATEGY_ENEMY_ALL = 4;
    static constexpr int32_t STRATEGY_ENEMY_HP_LOST_MOST = 5;
    static constexpr int32_t STRATEGY_ENEMY_HP_LOST_LEAST = 6;
    static constexpr int32_t STRATEGY_ENEMY_POWER_MOST = 7;
    static constexpr int32_t STRATEGY_ENEMY_NEAREST = 8;
    static constexpr int32_t STRATEGY_ENEMY_FURTHEST = 9;
    static constexpr int32_t STRATEGY_ENEMY_CURR_THREAT_TARGET = 10;
    static constexpr int32_t STRATEGY_ALLY_RANDOM = 101;
    static constexpr int32_t STRATEGY_ALLY_ALL_COMBAT_UNITS = 102;
    static constexpr int32_t STRATEGY_ALLY_ALL_RANGE_UNITS = 103;
    static constexpr int32_t STRATEGY_ALLY_ALL = 104;
    static constexpr int32_t STRATEGY_ALLY_SELF = 105;
    static constexpr int32_t STRATEGY_ALLY_ALL_BUT_SELF = 106;
    static constexpr int32_t STRATEGY_ALLY_HP_LOST_MOST = 107;
    static constexpr int32_t STRATEGY_ALLY_POWER_MOST = 108;
    static constexpr int32_t STRATEGY_ALLY_POWER_LEAST = 109;
    static constexpr int32_t STRATEGY_ALLY_NEAREST = 110;
    static constexpr int32_t STRATEGY_ALLY_FURTHEST = 111;
    // Lies outside both the enemy and the ally range, so isTargetEnemy is false for it.
    static constexpr int32_t STRATEGY_ALL_CHOSEN_PROFESSION = 201;

    // The values 3 to 5 are the ones isHealing accepts; a new healing type has to be added there
    // as well.
    static constexpr int32_t EFFECT_TYPE_DIRECT_DAMAGE = 1;
    static constexpr int32_t EFFECT_TYPE_PRECENT_DAMAGE = 2;
    static constexpr int32_t EFFECT_TYPE_DIRECT_HEALING = 3;
    static constexpr int32_t EFFECT_TYPE_PERCENT_HEALING = 4;
    static constexpr int32_t EFFECT_TYPE_VAMPIRE = 5;

    static constexpr int32_t DAMAGE_TYPE_PHYSICAL = 1;
    static constexpr int32_t DAMAGE_TYPE_MAGICAL = 2;
    static constexpr int32_t DAMAGE_TYPE_CHAOS = 3;

    static constexpr int32_t DAMAGE_REFERENCE_TYPE_TARGET = 1;
    static constexpr int32_t DAMAGE_REFERENCE_TYPE_ATTACKER = 2;

    // A newly made effect is a direct physical one on a single nearest enemy.
    int32_t strategy = STRATEGY_ENEMY_NEAREST;
    int32_t stgTargetProfession = 0;
    int32_t targetAmount = 1;
    int32_t effectType = EFFECT_TYPE_DIRECT_DAMAGE;
    int32_t damageType = DAMAGE_TYPE_PHYSICAL;
    // Null until a rectangle is set, so check it before use.
    std::shared_ptr<MRect> damageRange;
    int32_t damageRef = DAMAGE_REFERENCE_TYPE_TARGET;
    int32_t lvLimit = 0;
    std::string effGroupId = "default";
    bool effMultiple = false;
    int32_t frameActive = 0;
    int32_t frameDamage = 0;
    int32_t targetStiffTime = 0;
    double targetStiffProb = 0;
    // Null when the effect has no such strategy.
    std::shared_ptr<RandomBox> knockBackStrategy;
    int32_t kickSpeedX = 0;
    int32_t kickSpeedY = 0;
    int32_t powerGenerated = 0;
    int32_t comboPtGenerated = 0;
    int32_t rageGenerated = 0;
    double probAddSkill = 0;
    // Unset is kept apart from an empty id.
    std::optional<std::string> addSkillId;
    int32_t attriType = 3;  // attack
    // These factors start at 0, whereas armorParam below starts at 1.
    double multiFactorA = 0, multiFactorB = 0, addFactorA = 0, addFactorB = 0;
    double multiLimitFactorA = 0, multiLimitFactorB = 0;
    double bonusDmgHpThreshold = 0;
    double bonusDmgPercent = 0;
    double armorParam = 1;

    // sizeof(*this) goes by the class that contains the line, not by the object's real type. Each
    // derived record therefore overrides this again; an inherited version would report the size of
    // the base.
    size_t amfSameFields() const override { return sizeof(*this); }
    // A member missing from this list is never passed to the visitor and keeps its starting value,
    // so a new member needs a line here too. The quoted names are the field names in the data and
    // must not follow a renamed member.
    void fields(amf::Fields& f) override {
        f("strategy", strategy);
        f("stgTargetProfession", stgTargetProfession);
        f("targetAmount", targetAmount);
        f("effectType", effectType);
        f("damageType", damageType);
        f("damageRange", damageRange);
        f("damageRef", damageRef);
        f("lvLimit", lvLimit);
        f("effGroupId", effGroupId);
        f("effMultiple", effMultiple);
        f("frameActive", frameActive);
        f("frameDamage", frameDamage);
        f("targetStiffTime", targetStiffTime);
        f("targetStiffProb", targetStiffProb);
        f("knockBackStrategy", knockBackStrategy);
        f("kickSpeedX", kickSpeedX);
        f("kickSpeedY", kickSpeedY);
        f("powerGenerated", powerGenerated);
        f("comboPtGenerated", comboPtGenerated);
        f("rageGenerated", rageGenerated);
        f("probAddSkill", probAddSkill);
        f("addSkillId", addSkillId);
        f("attriType", attriType);
        f("multiFactorA", multiFactorA);
        f("multiFactorB", multiFactorB);
        f("addFactorA", addFactorA);
        f("addFactorB", addFactorB);
        f("multiLimitFactorA", multiLimitFactorA);
        f("multiLimitFactorB", multiLimitFactorB);
        f("bonusDmgHpThreshold", bonusDmgHpThreshold);
        f("bonusDmgPercent", bonusDmgPercent);
        f("armorParam", armorParam);
    }
    // In AMF3 a dynamic object may carry named members beyond the fixed ones of its class.
    // BuffEffectData inherits this answer.
    bool amfDynamic() const override { return true; }

    // Goes by effectType alone, whatever the target; the vampire type counts as healing.
    bool isHealing() const {
        return effectType == EFFECT_TYPE_DIRECT_HEALING || effectType == EFFECT_TYPE_PERCENT_HEALING ||
               effectType == EFFECT_TYPE_VAMPIRE;
    }
    // False does not mean an ally: strategy 8 gives true, but 105, the unchanged strategy 0 and
    // 201 all give false.
    bool isTargetEnemy() const { return strategy >= 1 && strategy <= 99; }
};

// An effect that stays on its target: it adds to the base effect what the buff changes, how it is
// set off and how it ends. buffType is separate from the inherited effectType, so isHealing says
// nothing about the kind of buff.
class BuffEffectData : public SkillEffectData {
public:
    // The number decides the group: the type checks below compare ranges, not single constants. A
    // new property type must stay within 1 to 100, or typeChangeProp will not know it.
    static constexpr int32_t BUFF_TYPE_PROP_HP_MAX = 2;
    static constexpr int32_t BUFF_TYPE_PROP_ATTACK = 3;
    static constexpr int32_t BUFF_TYPE_PROP_ARMOR = 4;
    static constexpr int32_t BUFF_TYPE_PROP_THREAT = 5;
    static constexpr int32_t BUFF_TYPE_PROP_HEAL_FACTOR = 16;
    static constexpr int32_t BUFF_TYPE_PROP_HIT_RATE = 17;
    static constexpr int32_t BUFF_TYPE_PROP_DODGE_RATE = 18;
    static constexpr int32_t BUFF_TYPE_PROP_CRITICAL_RATE = 19;
    static constexpr int32_t BUFF_TYPE_PROP_CRITICAL_DAMAGE = 20;
    static constexpr int32_t BUFF_TYPE_PROP_ANTI_CRITICAL_RATE = 21;
    static constexpr int32_t BUFF_TYPE_PROP_ANTI_CRITICAL_DAMAGE = 22;
    static constexpr int32_t BUFF_TYPE_PROP_POWER_MAX = 24;
    static constexpr int32_t BUFF_TYPE_PROP_POWER_INC_BY_NORMAL_SKILL = 25;
    static constexpr int32_t BUFF_TYPE_PROP_COMBO_PT_MAX = 29;
    static constexpr int32_t BUFF_TYPE_PROP_REFLECT_DAMAGE = 30;
    static constexpr int32_t BUFF_TYPE_PROP_DAMAGE_DECREASED_PHYSICAL = 31;
    static constexpr int32_t BUFF_TYPE_PROP_DAMAGE_DECREASED_MAGICAL = 32;
    static constexpr int32_t BUFF_TYPE_PROP_DAMAGE_INCREASED_PHYSICAL = 33;
    static constexpr int32_t BUFF_TYPE_PROP_DAMAGE_INCREASED_MAGICAL = 34;
    // These come in pairs, the HOT type odd and its DOT type the even number after it, as with 103
    // and 104.
    static constexpr int32_t BUFF_TYPE_HOT = 101;
    static constexpr int32_t BUFF_TYPE_DOT = 102;
    static constexpr int32_t BUFF_TYPE_POWER_HOT = 103;
    static constexpr int32_t BUFF_TYPE_POWER_DOT = 104;
    static constexpr int32_t BUFF_TYPE_COMBO_HOT = 105;
    static constexpr int32_t BUFF_TYPE_COMBO_DOT = 106;
    static constexpr int32_t BUFF_TYPE_RAGE_HOT = 107;
    static constexpr int32_t BUFF_TYPE_RAGE_DOT = 108;
    static constexpr int32_t BUFF_TYPE_THREAT_HOT = 109;
    static constexpr int32_t BUFF_TYPE_THREAT_DOT = 110;
    static constexpr int32_t BUFF_TYPE_SPECIAL_DUMMY = 300;
    static constexpr int32_t BUFF_TYPE_SPECIAL_STUNNING = 301;
    static constexpr int32_t BUFF_TYPE_SPECIAL_SILIENCE = 302;
    static constexpr int32_t BUFF_TYPE_SPECIAL_UNARMED = 303;
    static constexpr int32_t BUFF_TYPE_SPECIAL_EXILE = 304;
    static constexpr int32_t BUFF_TYPE_SPECIAL_STIFF_RESIST = 305;
    static constexpr int32_t BUFF_TYPE_SPECIAL_SOLID = 306;
    static constexpr int32_t BUFF_TYPE_SPECIAL_SHIELD = 307;
    static constexpr int32_t BUFF_TYPE_SPECIAL_REFLECTION = 308;
    static constexpr int32_t BUFF_TYPE_SPECIAL_IMMOLATION = 309;
    static constexpr int32_t BUFF_TYPE_SPECIAL_RANDOM_STUNNING = 310;
    static constexpr int32_t BUFF_TYPE_SPECIAL_MOVE_SPEED = 311;
    static constexpr int32_t BUFF_TYPE_SPECIAL_BACK_ATTACK = 312;
    static constexpr int32_t BUFF_TYPE_SPECIAL_BACK_DEFENSE = 313;
    // Falls in the range 300 to 400, so typeSpecial is true for it and for 351.
    static constexpr int32_t BUFF_350 = 350;
    static constexpr int32_t BUFF_351 = 351;

    static constexpr int32_t ACTIVATE_TYPE_INSTANTLY = 1;
    static constexpr int32_t ACTIVATE_TYPE_PERIODICALLY = 2;
    static constexpr int32_t ACTIVATE_TYPE_HP_BELOW = 3;
    static constexpr int32_t ACTIVATE_TYPE_INJURED = 4;

    // Counts from 0, unlike the activate types, so a zero value here is a real choice and not an
    // unset one.
    static constexpr int32_t EXPIRE_TYPE_TIME_OUT = 0;
    static constexpr int32_t EXPIRE_TYPE_ACTIVATE_TIMES = 1;

    // The starting 0 belongs to no group, so all three type checks are false until a type is set.
    int32_t buffType = 0;
    bool isDebuff = false;
    bool canOverwrite = false;
    int32_t activateType = ACTIVATE_TYPE_INSTANTLY;
    double activateHpRatio = 0;
    double activateCD = 0;
    int32_t expireType = EXPIRE_TYPE_TIME_OUT;
    // A newly made buff has one expire time and a prob of 1.
    int32_t expireTimes = 1;
    double prob = 1;
    double activeTime = 0;
    double activeInterval = 0;

    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        // Passes the inherited fields; without this call the strategy, damage and factor fields of
        // a buff effect would never be read.
        SkillEffectData::fields(f);
        f("buffType", buffType);
        f("isDebuff", isDebuff);
        f("canOverwrite", canOverwrite);
        f("activateType", activateType);
        f("activateHpRatio", activateHpRatio);
        f("activateCD", activateCD);
        f("expireType", expireType);
        f("expireTimes", expireTimes);
        f("prob", prob);
        f("activeTime", activeTime);
        f("activeInterval", activeInterval);
    }

    // Both ends belong to the range: 100 is a property type and 101 already a HOT or DOT type.
    // Numbers from 201 to 299 and above 400 belong to no group.
    bool typeChangeProp() const { return buffType >= 1 && buffType <= 100; }
    // True for HOT and DOT types alike, 101 as well as 102, so it does not tell help from harm.
    bool typeHotDot() const { return buffType >= 101 && buffType <= 200; }
    bool typeSpecial() const { return buffType >= 300 && buffType <= 400; }
};

// The record of a skill and of a buff alike; nothing in it says which, only the container's map it
// came from. Its costs and gains are held for three separate resources: power, combo points and
// rage.
class SkillData : public DesignData {
public:
    // Each may be unset, which differs from empty; readUiData turns an unset name, description or
    // icon into an empty text.
    std::optional<std::string> name, description, resIcon, resActionId, astrolabeSkillId, characterVoice;
    std::shared_ptr<MRect> rangeRect;
    bool autoInterrupt = false;
    bool alwaysActive = false;
    double attackCD = 1;  // seconds
    // The generated amounts stand beside fields of the same names in each effect; the two are
    // separate values.
    int32_t powerConsumed = 0, powerGenerated = 0;
    int32_t comboPtConsumed = 0, comboPtGenerated = 0;
    int32_t rageConsumed = 0, rageGenerated = 0;
    int32_t stiffTime = 0;  // battle frames
    // Effects are addressed by their place, so keep the order and the length: dropping the first
    // of three would turn indexes 1 and 2 into 0 and 1. The list may also be unset, which has to
    // be checked before going through it.
    std::optional<std::vector<std::shared_ptr<SkillEffectData>>> effectList;

    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("description", description);
        f("resIcon", resIcon);
        f("resActionId", resActionId);
        f("astrolabeSkillId", astrolabeSkillId);
        f("characterVoice", characterVoice);
        f("rangeRect", rangeRect);
        f("autoInterrupt", autoInterrupt);
        f("alwaysActive", alwaysActive);
        f("attackCD", attackCD);
        f("powerConsumed", powerConsumed);
        f("powerGenerated", powerGenerated);
        f("comboPtConsumed", comboPtConsumed);
        f("comboPtGenerated", comboPtGenerated);
        f("rageConsumed", rageConsumed);
        f("rageGenerated", rageGenerated);
        f("stiffTime", stiffTime);
        f("effectList", effectList);
    }
    bool amfDynamic() const override { return true; }

    // The level is only copied into the result; the texts and the icon are the same at every
    // level.
    std::shared_ptr<SkillUiData> readUiData(int32_t level = 1) const;
};
using SkillDataPtr = std::shared_ptr<SkillData>;

// The starting type 0 matches neither constant, so a newly made condition names no rule.
class SkillCastCondition : public DesignData {
public:
    static constexpr int32_t TYPE_SINGLE_ALLY_HP_BELOW = 1;
    static constexpr int32_t TYPE_ENEMY_AMOUNT_ABOVE = 2;
    int32_t type = 0;
    double param1 = 0;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("param1", param1);
    }
    bool amfDynamic() const override { return true; }
};

class SkillContainer : public DesignDataContainer, public ISingletonManager {
public:
    // Buffs have a map of their own, so the same id may stand for both a skill and a buff. Check
    // that the map is set before using it directly, as the lookups do.
    std::optional<std::map<std::string, SkillDataPtr>> mapBuffs;
    std::optional<std::map<std::string, std::shared_ptr<SkillCastCondition>>> mapSkillConditions;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        // Without this call the fields the base container holds would not be passed on.
        DesignDataContainer::fields(f);
        f("mapBuffs", mapBuffs);
        f("mapSkillConditions", mapSkillConditions);
    }
    bool amfDynamic() const override { return true; }

    // The table read from its file, or an empty one kept from the first call.
    static std::shared_ptr<SkillContainer> instance() { return DesignInstance<SkillContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<SkillContainer>::take(inst); }

    // Both trim blanks from the id's ends; null for a null id or a missing entry.
    SkillDataPtr readSkillData(const std::optional<std::string>& dataId) const;
    SkillDataPtr readBuffData(const std::optional<std::string>& dataId) const;
    // The skill, else the buff; an error line when neither exists.
    SkillDataPtr readSkillOrBuffData(const std::optional<std::string>& dataId) const;
    // These two use the id exactly as given.
    bool isBuff(const std::string& dataId) const;
    // Null both when the table has no condition map and when the skill has no entry in it; the
    // caller cannot tell the two apart.
    std::shared_ptr<SkillCastCondition> readSkillCondition(const std::string& skillDataId) const;
};

}  // namespace vt
