#pragma once
// A table from message id to one receiver (and a second table to one plain function), owned by whatever raises
// messages. Receivers are not owned: a receiver removes itself (or outlives the dispatcher).
#include <memory>
#include <string>
#include <unordered_map>

#include "core/net/Message.h"
#include "platform/runtime/Fn.h"

namespace vt {

using MessageFn = Fn<void(const MessagePtr&)>;

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    void registerCallback(const std::string& msgID, ICallback* cb);
    void registerCallbackFunction(const std::string& msgID, const MessageFn& fc);
    ICallback* getCallback(const std::string& msgID) const;
    MessageFn getCallbackFunction(const std::string& msgID) const;
    ICallback* removeCallback(const std::string& msgID);
    void clearCallback();
    void invokeCallback(const MessagePtr& msg);
    bool hasCallback(const std::string& msgID) const;
    bool hasCallbackFunction(const std::string& msgID) const;
    void dispose();

private:
    // Absent until the first registration, as the log lines tell apart "never registered" from "no entry".
    std::unique_ptr<std::unordered_map<std::string, ICallback*>> callbacks_;
    std::unique_ptr<std::unordered_map<std::string, MessageFn>> functions_;
};

}  // namespace vt
