#pragma once
// SFightServerAuth (1008003): the server's check of a fight result. The battle is won only when the client won,
// the guid is the result's and the code is 1; a reply can turn a win into a loss, never the reverse.
#include <cstdint>
#include <string>

#include "core/net/NetMessage.h"

namespace vt {

class SFightServerAuth : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1008003;
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t CODE_ERROR_AUTH_TASK_NOT_FOUND = -1;
    static constexpr int32_t CODE_ERROR_AUTH_EXCEPTION = -2;
    static constexpr int32_t CODE_ERROR_INTANCE_DATA_NOT_FOUND = -3;
    static constexpr int32_t CODE_ERROR_WIN_LOSE_MISMATCH = -4;
    static constexpr int32_t CODE_ERROR_FIGHT_TOO_QUICK = -5;
    SFightServerAuth() { msgNum = MSG_NUM; }

    int32_t code = CODE_SUCCESS;
    std::string guid;

    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
        f("guid", guid);
    }
};

}  // namespace vt
