#pragma once
// A context on a native extension: functions called by name with positional arguments, answering a value at
// once (undefined for none), and status events (a code text and a level text) that the extension raises later.
// Status events are queued and delivered by Extensions::pump() on the main thread, as the runtime's event loop
// would, never from inside the call that caused them.
//
// Extensions::createContext opens a context by extension id: the stand-in registered for the id, or none when
// the device has no such extension. Tests install their own factories (or none, for a missing extension).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/amf/Value.h"

namespace vt::natives {

struct StatusEvent {
    std::string code;
    std::string level;
};

class ExtensionContext : public std::enable_shared_from_this<ExtensionContext> {
public:
    virtual ~ExtensionContext() = default;
    // A call the extension does not know answers undefined.
    virtual amf::Value call(const std::string& function, const std::vector<amf::Value>& args) = 0;

    void onStatus(std::function<void(const StatusEvent&)> fn) { listener_ = std::move(fn); }
    // Queues a status event for the next pump.
    void raiseStatus(const std::string& code, const std::string& level);
    void dispose() { disposed_ = true; }
    bool disposed() const { return disposed_; }
    // Every call made on this context, in order: the function name and its arguments.
    const std::vector<std::pair<std::string, std::vector<amf::Value>>>& calls() const { return calls_; }

protected:
    void record(const std::string& function, const std::vector<amf::Value>& args) { calls_.push_back({function, args}); }

private:
    friend class Extensions;
    std::function<void(const StatusEvent&)> listener_;
    bool disposed_ = false;
    std::vector<std::pair<std::string, std::vector<amf::Value>>> calls_;
};

using ContextPtr = std::shared_ptr<ExtensionContext>;

class Extensions {
public:
    using Factory = std::function<ContextPtr(const std::string& contextType)>;

    // None when the device has no extension of that id.
    static ContextPtr createContext(const std::string& extensionId, const std::string& contextType);
    // Replaces the factory of an id (a null factory: the device has no such extension).
    static void install(const std::string& extensionId, Factory factory);
    // Delivers the queued status events in order; returns how many.
    static size_t pump();
    // Every id back to its stand-in, nothing queued.
    static void resetForTests();

private:
    friend class ExtensionContext;
    static void queue(std::weak_ptr<ExtensionContext> ctx, StatusEvent e);
};

// The stand-ins' extension ids.
inline constexpr const char* OSKEL_EXTENSION = "kestova.ext.oskel";
inline constexpr const char* ANALYTICS_EXTENSION = "kestova.ext.analytics";
inline constexpr const char* UDID_EXTENSION = "kestova.iosdevice";
inline constexpr const char* TOOLKIT_EXTENSION = "kestova.talvtoolkit";
inline constexpr const char* NOTIFICATION_EXTENSION = "com.kestova.ext.localnotification";

}  // namespace vt::natives
