#pragma once
// A table from message id to one receiver (and a second table to one plain function), owned by whatever raises
// messages. Receivers are not owned: a receiver holds the binding of its registration (bindCallback), which takes
// it out when the receiver dies, or outlives the dispatcher.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/events/Binding.h"
#include "core/net/Message.h"
#include "platform/runtime/Fn.h"

namespace vt {

using MessageFn = Fn<void(const MessagePtr&)>;

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    void registerCallback(const std::string& msgID, ICallback* cb);
    // registerCallback as an owned binding: dropped, it takes the entry out if the entry still names cb (a later
    // registration of the id by another receiver stays).
    [[nodiscard]] Binding bindCallback(const std::string& msgID, ICallback* cb);
    void registerCallbackFunction(const std::string& msgID, const MessageFn& fc);
    ICallback* getCallback(const std::string& msgID) const;
    MessageFn getCallbackFunction(const std::string& msgID) const;
    ICallback* removeCallback(const std::string& msgID);
    void clearCallback();
    void invokeCallback(const MessagePtr& msg);
    bool hasCallback(const std::string& msgID) const;
    bool hasCallbackFunction(const std::string& msgID) const;
    void dispose();
    // Every (id, receiver) entry, for diagnostics and tests.
    std::vector<std::pair<std::string, ICallback*>> callbacks() const;

private:
    BindingAnchor anchor_;
    // Absent until the first registration, as the log lines tell apart "never registered" from "no entry".
    std::unique_ptr<std::unordered_map<std::string, ICallback*>> callbacks_;
    std::unique_ptr<std::unordered_map<std::string, MessageFn>> functions_;
};

}  // namespace vt
