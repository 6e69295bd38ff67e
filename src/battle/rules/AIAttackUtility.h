#pragma once
// The combat rules, as static operations: how much one effect damages or heals one target (hit, critical,
// armour, type modifiers, attack type against defence type, hits from behind, reflection, knock-back); which
// value a buff carries when added, triggered and removed; how a skill is pre-cast, cast and activated into
// fight records; which skill a unit uses, whom each effect reaches, ranges, threat and move records.
//
// The rules never change a unit's numbers: every outcome goes into a fight record, which the stage applies
// through the interpreter. Their arithmetic, draw order and record order are what the zone server checks each
// battle against, so they are kept exactly, also where they look odd. Every chance takes a fresh uniform draw
// from the process-wide source (runtime::Random).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/msg/EffectInfoBuff.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/ResultInfo.h"
#include "battle/flow/msg/ResultInfoBuffTriggered.h"
#include "battle/flow/msg/ResultInfoSkillPreCasted.h"
#include "battle/rules/BattleUnit.h"
#include "display/geom/MRect.h"
#include "model/tables/SkillContainer.h"

namespace vt {

class AIAttackUtility {
public:
    using Records = std::vector<ResultInfoPtr>;
    using Units = std::vector<BattleUnit*>;
    using Ids = std::optional<std::vector<std::string>>;

    // Added skills start further added skills; a chain deeper than this is cut with a log line.
    static constexpr int32_t MAX_ADDED_SKILL_DEPTH = 16;

    // --- damage, healing and buff values
    static double readAttribute(const AttributeMap* table, int32_t key);
    static void calculateSkillEffect(BattleUnit& target, int32_t livingCount, const std::string& attackerId,
                                     const AttributeMap* att, double attHpMax, const std::string& attTypeId,
                                     bool fromBehind, const SkillData* skill, int32_t level,
                                     const SkillEffectData& eff, EffectInfoSkill& part,
                                     const EffectInfoBase* prevPart, double beaconX, double beaconY);
    static double calculateDirectDamage(BattleUnit& target, int32_t livingCount, const std::string& attackerId,
                                        const AttributeMap* att, const std::string& attTypeId, bool fromBehind,
                                        const SkillData* skill, int32_t level, const SkillEffectData& eff,
                                        EffectInfoSkill* part, bool buffMode, double beaconX, double beaconY);
    static void calculatePercentDamage(BattleUnit& target, const AttributeMap* att, double attHpMax, int32_t level,
                                       const SkillEffectData& eff, EffectInfoSkill& part, double beaconX,
                                       double beaconY);
    static double calculateDirectHealing(BattleUnit& target, const AttributeMap* att, const SkillData* skill,
                                         int32_t level, const SkillEffectData& eff, EffectInfoSkill* part,
                                         bool buffMode = false);
    static void calculatePercentHealing(BattleUnit& target, double attHpMax, int32_t level,
                                        const SkillEffectData& eff, EffectInfoSkill& part);
    static void addBuffEffect(BattleUnit& target, const AttributeMap* att, const SkillData* skill, int32_t level,
                              const BuffEffectData& buff, EffectInfoBuff& part);
    static double calculatePropBuffValue(BattleUnit& target, int32_t level, const std::string& skillId,
                                         const BuffEffectData& buff, bool remove);
    static double calculateHotDotBuffValue(BattleUnit& target, const AttributeMap* att, const SkillData* skill,
                                           int32_t level, const BuffEffectData& buff);
    static std::shared_ptr<ResultInfoBuffTriggered> removeExpiredBuff(BattleUnit& unit);
    static std::optional<Records> triggerBuffEffect(BattleUnit& unit);

    // --- casting into fight records
    static Records preCastSkill(BattleUnit& caster, const UnitSkillPtr& skill, const Ids& prevTargetIds = std::nullopt,
                                bool prevIsTargetEnemy = true, BattleUnit* beacon = nullptr);
    static std::optional<Records> castSkill(BattleUnit& caster);
    static std::optional<Records> activateEffect(BattleUnit& target);
    static EffectInfoBasePtr activateSpecificEffect(const std::string& attackerId, const AttributeMap* att,
                                                    double attHpMax, const std::string& attTypeId,
                                                    const Units& targets, const SkillData* skill, int32_t level,
                                                    const SkillEffectData& eff, int32_t effIdx,
                                                    bool prevIsTargetEnemy, const EffectInfoBase* prevPart,
                                                    Records& triggered, double beaconX, double beaconY);
    static void recordDelayedTargetEffect(BattleUnit& caster, int32_t effIdx, const Units* targets,
                                          ResultInfoSkillCasted& record, BattleUnit* beacon);
    static void processTriggeredSkill(BattleUnit& attacker, const std::string& skillId, int32_t level,
                                      const Units& prevTargets, bool prevIsTargetEnemy, Records& triggered);
    static void concatVector(Records& list, const Records& appendix);

    // --- skill choice, targets, ranges, threat, moves
    static void chooseSkill(BattleUnit& unit);
    static bool verifySkillCastCondition(BattleUnit& unit, const SkillCastCondition* condition);
    static std::optional<Units> chooseTargetsByEffect(BattleUnit& attacker, const SkillEffectData& eff,
                                                      const Ids& prevTargetIds, BattleUnit* beacon = nullptr);
    static std::optional<Units> chooseEnemyTargets(BattleUnit& attacker, const SkillEffectData& eff, BattleUnit* beacon);
    static std::optional<Units> chooseAllyTargets(BattleUnit& attacker, const SkillEffectData& eff);
    static int32_t sortHpLostDesc(const BattleUnit& a, const BattleUnit& b);
    static int32_t sortPowerDesc(const BattleUnit& a, const BattleUnit& b);
    static MRect calculateRange(const BattleUnit& beacon, const BattleUnit* target, const MRect& range,
                                bool considerTarget = true);
    static bool inRange3Line(const BattleUnit& beacon, const BattleUnit* target, const MRect& range);
    static bool needMove3Line(BattleUnit& attacker, const BattleUnit* target, const MRect& range, bool flee = true);
    static void locateTopThreat3Line(BattleUnit& unit);
    static double calculateThreat3Line(const BattleUnit* beacon, const BattleUnit* target);
    static void sendMoveMsg(BattleUnit& unit, int32_t moveType, int32_t aiState, bool bStand = true, double destX = 0,
                            double destY = 0);
};

}  // namespace vt
