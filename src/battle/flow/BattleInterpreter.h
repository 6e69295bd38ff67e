#pragma once
// BattleInterpreter: the only applier of fight records. The stage hands it each record right after appending it
// to the fight sequence; it picks the handler by the record's exact class (a start record is never handled as a
// cast or activation record) and logs any other record as unrecognised. It holds its stage and nothing else: all
// state it changes lives in the units, the stage and the arena.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/msg/EffectInfoBuff.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/ResultInfo.h"
#include "model/tables/SkillContainer.h"

namespace vt {

class BattleStage;
class BattleUnit;
class DelayedAttSkill;
class ResultInfoArenaTimestamp;
class ResultInfoBuffTriggered;
class ResultInfoKillMonster;
class ResultInfoMove;
class ResultInfoSkillActivated;
class ResultInfoSkillCasted;
class ResultInfoSkillFakeCasted;
class ResultInfoSkillPreCasted;

class BattleInterpreter {
public:
    explicit BattleInterpreter(BattleStage* stage) : stage_(stage) {}

    void interpret(const ResultInfoPtr& record);
    void dispose() { stage_ = nullptr; }

    // The end of a leader-skill cut-in: resumes the stage and plays the caster's action toward its targets.
    void onAniLeaderSkillFinished(const std::string& attackerId, const std::string& act,
                                  const std::vector<std::string>& allTargets);

    // Buff part on one target (phase 1, 2 or 3), routed by the buff type.
    void calculateBuffEffect(const EffectInfoBuff& part, const std::shared_ptr<BuffEffectData>& data, int32_t skillLv,
                             const std::string& skillId, const std::string& casterId, BattleUnit& target,
                             bool isPetSkill);
    // Death rewards when the unit has just been found at 0 hp and is not yet marked dead.
    void calculateWhenUnitDead(const std::string* killerId, BattleUnit& unit);

private:
    void interpretPreSkill(const ResultInfoSkillPreCasted& r);
    void interpretSkill(const ResultInfoSkillCasted& r);
    void interpretActivatedSkill(const ResultInfoSkillActivated& r);
    void interpretSkillFake(const ResultInfoSkillFakeCasted& r);
    void interpretBuffTriggered(const ResultInfoBuffTriggered& r);
    void interpretMove(const ResultInfoMove& r);
    void interpretKillMonster(const ResultInfoKillMonster& r);
    void interpretArenaTimestamp(const ResultInfoArenaTimestamp& r);

    SkillDataPtr readSkillData(const ResultInfoSkillActivated& r, BattleUnit* caster) const;
    std::vector<BattleUnit*> processCastedSkill(const ResultInfoSkillCasted& r, DelayedAttSkill* pending);
    std::vector<BattleUnit*> processActivatedEffects(const ResultInfoSkillActivated& r, DelayedAttSkill* pending,
                                                     bool withCasterPart);
    void hitTarget(BattleUnit* caster, BattleUnit& target, const SkillEffectData& eff, const EffectInfoSkill& part,
                   int32_t frame, const std::string& act);
    void calculateSkillEffect(const ResultInfoSkillActivated& r, BattleUnit* caster, BattleUnit& target,
                              const SkillEffectData& eff, const EffectInfoSkill& part);
    void checkAndRemoveDelayedAttEffect(BattleUnit& unit);
    void removeDelayedTargetEffect(const ResultInfoSkillActivated& r);

    void calculatePropBuffEffect(const EffectInfoBuff& part, const std::shared_ptr<BuffEffectData>& data,
                                 BattleUnit& target, const std::shared_ptr<class UnitBuffEffect>& buff);
    void calculateHotDotBuffEffect(const EffectInfoBuff& part, const std::shared_ptr<BuffEffectData>& data,
                                   const std::string& casterId, BattleUnit& target,
                                   const std::shared_ptr<class UnitBuffEffect>& buff);
    void calculateSpecialBuffEffect(const EffectInfoBuff& part, const std::shared_ptr<BuffEffectData>& data,
                                    BattleUnit& target, const std::shared_ptr<class UnitBuffEffect>& buff);
    std::shared_ptr<class UnitBuffEffect> makeBuff(const EffectInfoBuff& part, const std::shared_ptr<BuffEffectData>& data,
                                                   int32_t skillLv, const std::string& skillId,
                                                   const std::string& casterId, BattleUnit& target, bool isPetSkill);
    void triggerBuff(const EffectInfoBuff& part, BattleUnit& target);

    BattleUnit* unit(const std::optional<std::string>& id) const;

    BattleStage* stage_;
};

}  // namespace vt
