#pragma once
// The debug messages (group 1000): the client error report, and the GM console's request with the server's
// answer, which echoes the line and may carry a player record or a list of grants.
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "platform/amf/Value.h"

namespace vt {

class CClientError : public Msg<1000002> {
public:
    std::string message;
    std::optional<std::string> stackTrace;
    VT_FIELDS(message, stackTrace)
};

class CGmCommandRequest : public Msg<1000003> {
public:
    std::string command;
    VT_FIELDS(command)
};

class SGmCommandResponse : public Msg<1000004> {
public:
    std::string command;
    std::string result;
    amf::Value info{amf::Null{}};  // a DUserInfo, a list of DRewardInfo, or nothing
    VT_FIELDS(command, result, info)
};

}  // namespace vt
