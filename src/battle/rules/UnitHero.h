#pragma once
// The combat state of one fighter: the attribute table it fights with, hp, power and combo points, its skill
// records, the buffs on it, its own skill in progress and the effects waiting to land on it, its cool-down and
// stiffness clocks, its threat target and, in a team fight, whether this client owns it. Owned by its
// BattleUnit; it never makes fight records: the interpreter, the stage and team sync call its change
// operations.
//
// Hit points: a hit is first taken by the unit's shields in list order (a used-up shield is removed one frame
// later), the rest bounded to [0, hp max]; then the highest hp floor at or below the current hp holds the new
// hp at it. A non-owned unit of a team fight keeps its hp (shields are still spent, numbers still shown).
// Clocks: cool-downs on the runtime clock (ms, 64-bit), stiffness on the stage's frame counter.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/DelayedAttSkill.h"
#include "battle/rules/DelayedTargetEffect.h"
#include "battle/rules/UnitBuffEffect.h"
#include "battle/rules/UnitSkill.h"
#include "model/hero/Hero.h"

namespace vt {

class BattleUnit;
class Monster;
class HeroUiData;

class UnitHero {
public:
    // Attribute ids read here.
    static constexpr int32_t PROP_HP_INIT = 1;
    static constexpr int32_t PROP_HP_MAX = 2;
    static constexpr int32_t PROP_ATTACK = 3;
    static constexpr int32_t PROP_ARMOR = 4;
    static constexpr int32_t PROP_THREAT = 5;
    static constexpr int32_t PROP_HEAL_FACTOR = 16;
    static constexpr int32_t PROP_HIT_RATE = 17;
    static constexpr int32_t PROP_DODGE_RATE = 18;
    static constexpr int32_t PROP_CRITICAL_RATE = 19;
    static constexpr int32_t PROP_CRITICAL_DAMAGE = 20;
    static constexpr int32_t PROP_ANTI_CRITICAL_RATE = 21;
    static constexpr int32_t PROP_ANTI_CRITICAL_DAMAGE = 22;
    static constexpr int32_t PROP_POWER_INIT = 23;
    static constexpr int32_t PROP_POWER_MAX = 24;
    static constexpr int32_t PROP_POWER_INC_BY_NORMAL_SKILL = 25;
    static constexpr int32_t PROP_COMBO_PT_INIT = 28;
    static constexpr int32_t PROP_COMBO_PT_MAX = 29;
    static constexpr int32_t PROP_REFLECT_DAMAGE = 30;
    static constexpr int32_t PROP_DAMAGE_DECREASED_PHYSICAL = 31;
    static constexpr int32_t PROP_DAMAGE_DECREASED_MAGICAL = 32;
    static constexpr int32_t PROP_DAMAGE_INCREASED_PHYSICAL = 33;
    static constexpr int32_t PROP_DAMAGE_INCREASED_MAGICAL = 34;

    static constexpr int32_t GHOST_SLOT = -10000;
    static constexpr int32_t PHANTOM_UNIT_BATTLE_INDEX = -20000;
    static constexpr int32_t PHANTOM_ENEMY_UNIT_BATTLE_INDEX = -20001;

    UnitHero() = default;
    UnitHero(const UnitHero&) = delete;
    UnitHero& operator=(const UnitHero&) = delete;
    ~UnitHero();

    double hp = 0;
    int32_t power = 0;
    int32_t comboPt = 0;
    int32_t currAutoSkillIdx = 0;
    UnitSkillPtr currSkill;
    UnitSkillPtr roziviPetSkill;
    std::shared_ptr<DelayedAttSkill> delayedAttSkill;
    std::string currThreatTargetId;
    bool onStage = true;
    bool isGhost = false;
    AttributeMap attributes;
    std::vector<std::shared_ptr<DelayedTargetEffect>> delayedTargetEffects;
    std::vector<UnitBuffEffectPtr> buffList;

    // --- set-up
    void battleUnit(BattleUnit* u) { unit_ = u; }
    BattleUnit* battleUnit() const { return unit_; }
    void hero(const HeroPtr& h);
    const HeroPtr& hero() const { return hero_; }
    // Keeps the pet; a pet given also builds the pet skill record (none keeps an existing one).
    void pet(const UserRoziviPetPtr& p);
    const UserRoziviPetPtr& pet() const { return pet_; }
    void initAttributes(bool refreshUI);

    // --- derived values
    double hpMax() const { return readAttribute(PROP_HP_MAX); }
    // 0 while hp max is 0.
    double hpRatio() const;
    double threat() const { return readAttribute(PROP_THREAT); }
    bool isDead() const { return hp <= 0; }
    std::string dataId() const;
    HeroDataPtr heroData() const;
    HeroQualityDataPtr heroQualityData() const;
    std::string resId() const;
    std::shared_ptr<HeroUiData> readHeroUiData() const;
    const Monster* monster() const { return isMonster_ ? monster_ : nullptr; }
    bool isMonster() const { return isMonster_; }
    bool isAllyNpc() const;
    bool isBoss() const;
    bool untraceable() const;
    bool isCombatUnit() const;
    int32_t tcSlotsIdx() const { return hero_ ? hero_->battleIdx : 0; }
    bool isTeamMember() const { return hero_ && hero_->isTeamMember; }
    bool isRobot() const { return hero_ && hero_->isRobot; }
    std::string teamOwerId() const { return hero_ ? hero_->teamOwerId : std::string(); }
    int32_t battleIdx() const;
    int32_t tcSlotsIdxTeammate() const;

    // --- values
    double readAttribute(int32_t id) const;
    void writeAttribute(int32_t id, double value) { attributes[id] = value; }
    void changeHp(double change, bool playAni = false, bool critical = false, int32_t supress = 0,
                  bool refreshUI = true, bool considerTeamSync = true);
    void changeHpMax(double delta, bool considerTeamSync = true);
    void changePower(int32_t delta, bool refreshUI = true, bool considerSync = true);
    void changeComboPt(int32_t delta, bool considerSync = true);
    void changeThreat(int32_t delta);

    // --- ownership: this client sends the unit's decisions and values in a team fight
    bool needSendSyncMsg() const;

    // --- casting
    void castSkill(const UnitSkillPtr& skill, bool bTriggered);
    void castSkillEffect(const SkillEffectData& effect);

    // --- clocks
    bool checkAttackCD() const;
    bool checkAttStiff() const;
    bool checkHitStiff() const;
    void clearAttackCDAndStiff();
    void recordHitStiff(int32_t startFrame, int32_t frames);
    void resetSkillStatus();
    int64_t lastAttackTime() const { return lastAttackTime_; }
    int32_t lastAttackFrame() const { return lastAttackFrame_; }
    const UnitSkillPtr& lastSkill() const { return lastSkill_; }

    // --- control
    bool checkStunning() const;
    bool checkSilence() const;
    bool checkUnarmed() const;

    // --- skills (built on first read)
    const UnitSkillPtr& defaultSkill() const;
    const UnitSkillPtr& leaderSkill() const;
    const std::vector<UnitSkillPtr>& spSkillList() const;
    const std::vector<UnitSkillPtr>& manualSkillList() const;
    const std::vector<UnitSkillPtr>& passiveSkillList() const;
    const std::vector<UnitSkillPtr>& astrolabeSkillList() const;
    UnitSkillPtr readUnitSkill(const std::string& skillDataId) const;
    UnitSkillPtr getAstrolabeSkill(bool random);
    bool isAstrolabeSkill(const UnitSkillPtr& s) const;
    bool isCurrSkillNormal() const { return currSkill && currSkill == defaultSkill(); }
    bool isCurrSkillLeaderSkill() const { return leaderSkillChose_ || (currSkill && currSkill == leaderSkill()); }
    bool bCurrSkillNeedRangeCheck() const;
    void leaderSkillChose(bool v) { leaderSkillChose_ = v; }
    bool leaderSkillChose() const { return leaderSkillChose_; }

    // --- target
    BattleUnit* currThreatTarget();
    bool checkLinked(const BattleUnit* target) const;

    // --- buffs
    void addBuff(const UnitBuffEffectPtr& b);
    UnitBuffEffectPtr readBuff(int32_t uuid) const;
    UnitBuffEffectPtr removeBuff(int32_t uuid);
    void removeBuffByType(int32_t buffType);
    bool checkBuffByType(int32_t buffType) const;
    UnitBuffEffectPtr readBuffByDataId(const std::string& skillDataId, int32_t buffType) const;
    std::optional<std::vector<UnitBuffEffectPtr>> readAllBuffsByType(int32_t buffType) const;
    std::optional<std::vector<UnitBuffEffectPtr>> readPeriodicallyBuffs() const;

    // --- hp floors (fractions of hp max, highest first)
    void addHpThreshold(double fraction);
    void removeThreshold(double fraction);
    const std::vector<double>& hpThresholds() const { return hpFloors_; }

    // --- pending work
    void removeDelayedSkill(bool debug = false);
    std::shared_ptr<DelayedTargetEffect> removeDelayedTargetEff(int32_t uuid);

    // --- hits from behind
    double readBackAttParam() const;
    double readBackDefParam() const;

    void dispose();

private:
    UnitSkillPtr makeSkill(const SkillPtr& s) const;
    std::vector<UnitSkillPtr> makeList(const std::vector<SkillPtr>& l) const;
    void scheduleBuffRemoval(int32_t buffUuid);
    void showDamageNumber(double change, bool critical, int32_t supress);

    BattleUnit* unit_ = nullptr;
    HeroPtr hero_;
    const Monster* monster_ = nullptr;
    bool isMonster_ = false;
    UserRoziviPetPtr pet_;
    int64_t lastAttackTime_ = -1;
    int32_t lastAttackFrame_ = -1;
    UnitSkillPtr lastSkill_;
    int32_t lastHitStiffFrame_ = -1;
    int32_t hitStiffLength_ = 0;
    std::vector<double> hpFloors_;
    bool leaderSkillChose_ = false;
    UnitSkillPtr astrolabePick_;

    mutable UnitSkillPtr defaultSkill_;
    mutable UnitSkillPtr leaderSkill_;
    mutable std::optional<std::vector<UnitSkillPtr>> spSkills_, manualSkills_, passiveSkills_, astrolabeSkills_;
};

}  // namespace vt
