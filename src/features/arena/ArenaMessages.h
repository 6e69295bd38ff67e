#pragma once
// The arena's fight settlement and the code reply that refuses any arena request (group 21).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/NetMessage.h"
#include "model/user/UserArena.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

class SArenaCodeResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1021001;
    SArenaCodeResponse() { msgNum = MSG_NUM; }
    int32_t code = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
    }
};

class CArenaInstanceFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1021008;
    CArenaInstanceFightFinish() { msgNum = MSG_NUM; }
    std::string guid;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("guid", guid);
    }
};

class SArenaInstanceFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1021009;
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t ERROR_CODE_ENERGY_NOT_ENOUGH = -1;
    SArenaInstanceFightFinish() { msgNum = MSG_NUM; }
    int32_t code = CODE_SUCCESS;
    bool bWin = false;
    std::string rivalId;
    int32_t lastIndex = 0;
    std::shared_ptr<DUserArenaInfo> arena;
    std::vector<DRewardInfoPtr> rewards;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
        f("bWin", bWin);
        f("rivalId", rivalId);
        f("lastIndex", lastIndex);
        f("arena", arena);
        f("rewards", rewards);
    }
};

void registerArenaMessageClasses();

}  // namespace vt
