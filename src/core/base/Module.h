#pragma once
// Base of every controller: an ICallback that routes each message to its own handler function, so one module
// object can receive many: a network message by its number, any other message (a UI event) by its id.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/events/EventDispatcher.h"
#include "core/net/Message.h"
#include "platform/amf/ClassRegistry.h"

namespace vt {

class Module : public ICallback {
public:
    Module() = default;
    ~Module() override = default;

    // initDesignData, initNetwork, initUICallback in this order; may run again (registrations are replaced).
    virtual void initialize();
    virtual void initDesignData() {}
    virtual void initNetwork() {}
    virtual void initUICallback() {}

    // Registers T with the AMF3 serializer under the decimal text of the message number (1007002 -> "1007002").
    template <class T>
    static void registerMessageClass(int type) {
        amf::registerClass<T>(std::to_string(type));
    }
    // Registers T under its qualified alias ("vt.hero.HeroContainer"), as Utility::registerClassAlias does.
    template <class T>
    static void registerDesignClassAlias(const std::string& alias) {
        amf::registerClass<T>(alias);
    }

    void callback(const MessagePtr& msg) override;

    // Whether a handler is stored under the id, or under the network message number.
    bool hasHandler(const std::string& type) const { return handlers_.count(type) > 0; }
    bool hasHandler(int32_t msgNum) const { return netHandlers_.count(msgNum) > 0; }

protected:
    void addCallback(const std::string& type, const MessageFn& fn);
    // The handler of the network messages of one number, replacing any earlier one.
    void addNetCallback(int32_t msgNum, const MessageFn& fn);

private:
    const MessageFn* findHandler(const std::string& id) const;
    std::unordered_map<std::string, MessageFn> handlers_;
    std::unordered_map<int32_t, MessageFn> netHandlers_;
};

}  // namespace vt


