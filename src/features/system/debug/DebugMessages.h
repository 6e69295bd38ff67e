#pragma once
// The debug messages (group 1000): the client error report, and the GM console's request with the server's
// answer, which echoes the line and may carry a player record or a list of grants.
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
#include "platform/amf/Value.h"

namespace vt {

class CClientError : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1000002;
    CClientError() { msgNum = MSG_NUM; }
    std::string message;
    std::optional<std::string> stackTrace;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("message", message);
        f("stackTrace", stackTrace);
    }
};

class CGmCommandRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1000003;
    CGmCommandRequest() { msgNum = MSG_NUM; }
    std::string command;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("command", command);
    }
};

class SGmCommandResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1000004;
    SGmCommandResponse() { msgNum = MSG_NUM; }
    std::string command;
    std::string result;
    amf::Value info{amf::Null{}};  // a DUserInfo, a list of DRewardInfo, or nothing
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("command", command);
        f("result", result);
        f("info", info);
    }
};

}  // namespace vt
