#pragma once
// The arena's fight settlement and the code reply that refuses any arena request (group 21).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/UserArena.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

class SArenaCodeResponse : public Msg<1021001> {
public:
    int32_t code = 0;
    VT_FIELDS(code)
};

class CArenaInstanceFightFinish : public Msg<1021008> {
public:
    std::string guid;
    VT_FIELDS(guid)
};

class SArenaInstanceFightFinish : public Msg<1021009> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t ERROR_CODE_ENERGY_NOT_ENOUGH = -1;
    int32_t code = CODE_SUCCESS;
    bool bWin = false;
    std::string rivalId;
    int32_t lastIndex = 0;
    std::shared_ptr<DUserArenaInfo> arena;
    std::vector<DRewardInfoPtr> rewards;
    VT_FIELDS(code, bWin, rivalId, lastIndex, arena, rewards)
};

void registerArenaMessageClasses();

}  // namespace vt
