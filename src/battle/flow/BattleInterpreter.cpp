#include "battle/flow/BattleInterpreter.h"

#include <typeinfo>

#include "battle/flow/BattleStage.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "core/Utility.h"

namespace vt {

namespace {
std::string describe(const ResultInfo& r) {
    std::string alias = r.amfAlias();
    return (alias.empty() ? Utility::qualifiedClassName(typeid(r)) : "[" + alias + "]") + " frame " +
           std::to_string(r.initFrame) + (r.unitId ? " unit " + *r.unitId : std::string());
}
}  // namespace

void BattleInterpreter::interpret(const ResultInfoPtr& record) {
    if (!record || !stage_) return;
    const std::type_info& t = typeid(*record);
    if (t == typeid(ResultInfoArenaTimestamp)) {
        interpretArenaTimestamp(static_cast<const ResultInfoArenaTimestamp&>(*record));
        return;
    }
    Utility::debug(this, "无法识别的战斗序列信息：" + describe(*record));
}

void BattleInterpreter::interpretArenaTimestamp(const ResultInfoArenaTimestamp& r) {
    IFightController* c = stage_->controller();
    switch (r.type) {
        case ResultInfoArenaTimestamp::TYPE_ARENA_START:
            if (c) c->uiTimerResume();
            stage_->stopTimer(false);
            break;
        case ResultInfoArenaTimestamp::TYPE_ARENA_STOP:
            if (c) c->uiTimerPause();
            stage_->stopTimer(true);
            break;
        case ResultInfoArenaTimestamp::TYPE_ARENA_END:
            break;
        default:
            Utility::debug(this, "无法识别的ResultInfoArenaTimestamp类型：" + std::to_string(r.type));
    }
}

}  // namespace vt
