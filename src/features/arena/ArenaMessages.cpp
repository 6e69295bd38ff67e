#include "features/arena/ArenaMessages.h"

#include "core/base/Module.h"

namespace vt {

void registerArenaMessageClasses() {
    Module::registerMessageClass<SArenaCodeResponse>(SArenaCodeResponse::MSG_NUM);
    Module::registerMessageClass<CArenaInstanceFightFinish>(CArenaInstanceFightFinish::MSG_NUM);
    Module::registerMessageClass<SArenaInstanceFightFinish>(SArenaInstanceFightFinish::MSG_NUM);
}

}  // namespace vt
