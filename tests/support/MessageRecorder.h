#pragma once
// A receiver that keeps what it was given, with an optional action per message (throw, re-register, send).
#include <functional>
#include <string>
#include <vector>

#include "core/net/Message.h"
#include "core/net/NetMessage.h"

namespace vt::test {

class MessageRecorder : public ICallback {
public:
    explicit MessageRecorder(std::string name = "") : name(std::move(name)) {}
    void callback(const MessagePtr& msg) override {
        got.push_back(msg);
        if (log) log->push_back(name + ":" + msg->getId());
        if (action) action(msg);
    }
    std::vector<int32_t> numbers() const {
        std::vector<int32_t> r;
        for (const auto& m : got) {
            auto n = std::dynamic_pointer_cast<NetMessage>(m);
            r.push_back(n ? n->msgNum : -1);
        }
        return r;
    }
    std::string name;
    std::vector<MessagePtr> got;
    std::vector<std::string>* log = nullptr;  // a shared order of calls across recorders
    std::function<void(const MessagePtr&)> action;
};

}  // namespace vt::test
