/*
 * Does a unit's per-frame effect and buff work and passes the resulting records to the stage,
 * while enter() and exit() do nothing but log.
 */
#include "battle/rules/ai/PipelineState.h"

#include "battle/rules/AIAttackUtility.h"
#include "battle/rules/IBattleStage.h"
#include "core/base/Utility.h"

namespace vt {

void PipelineState::enter() { Utility::debug(this, "调用了错误的方法！管线状态没有enter()方法实现。"); }
void PipelineState::exit() { Utility::debug(this, "调用了错误的方法！管线状态没有exit()方法实现。"); }

void PlStateDelayedEffect::execute() {
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    if (!u || !stg || !u->unitHero) return;
    if (auto recs = AIAttackUtility::activateEffect(*u)) stg->interpretFightResultInfos(*recs);
    // An empty buff list skips both buff steps. The hero is tested again after each batch, in case
    // interpreting it took the hero away.
    if (!u->unitHero || u->unitHero->buffList.empty()) return;
    if (auto removed = AIAttackUtility::removeExpiredBuff(*u)) stg->interpretFightResultInfo(removed);
    if (!u->unitHero) return;
    if (auto recs = AIAttackUtility::triggerBuffEffect(*u)) stg->interpretFightResultInfos(*recs);
}

}  // namespace vt
