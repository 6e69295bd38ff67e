#pragma once
// The first module of the order: it gives the framework-level design tables their serialization names and
// answers the server's ping (message 1000001) with a development-log line only; the client never sends one.
// Tables that live in higher libraries (the text table, the server list, sound, sharing, the word filter) add
// their registration with addDesignAlias at start-up, and initDesignData runs them with its own.
#include <functional>
#include <string>

#include "app/main/BaseModule.h"
#include "core/net/NetMessage.h"

namespace vt {

// The server's ping; it carries nothing the client reads.
class SPing : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1000001;
    SPing() { msgNum = MSG_NUM; }
};

class FrameworkModule : public BaseModule {
public:
    static std::shared_ptr<FrameworkModule> instance() { return readModule<FrameworkModule>(); }

    // A registration of a higher library's design classes, run by every initDesignData.
    static void addDesignAlias(const std::string& name, std::function<void()> registration);
    static void resetForTests();

    void initDesignData() override;
    void initNetwork() override;

private:
    void onPing(const MessagePtr& msg);
};

}  // namespace vt
