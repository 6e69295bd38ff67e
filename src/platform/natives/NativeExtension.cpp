#include "platform/natives/NativeExtension.h"

#include "platform/natives/StandIns.h"

namespace vt::natives {

namespace {

std::map<std::string, Extensions::Factory> defaults() {
    return {
        {OSKEL_EXTENSION, [](const std::string&) { return makeOskelStandIn(); }},
        {ANALYTICS_EXTENSION, [](const std::string&) { return makeAnalyticsStandIn(); }},
        {UDID_EXTENSION, [](const std::string&) { return makeUdidStandIn(); }},
        {TOOLKIT_EXTENSION, [](const std::string&) { return makeToolkitStandIn(); }},
        {NOTIFICATION_EXTENSION, [](const std::string&) { return makeNotificationStandIn(); }},
    };
}

std::map<std::string, Extensions::Factory>& factories() {
    static std::map<std::string, Extensions::Factory> f = defaults();
    return f;
}

std::deque<std::pair<std::weak_ptr<ExtensionContext>, StatusEvent>>& pending() {
    static std::deque<std::pair<std::weak_ptr<ExtensionContext>, StatusEvent>> q;
    return q;
}

}  // namespace

void ExtensionContext::raiseStatus(const std::string& code, const std::string& level) {
    Extensions::queue(weak_from_this(), StatusEvent{code, level});
}

ContextPtr Extensions::createContext(const std::string& extensionId, const std::string& contextType) {
    auto it = factories().find(extensionId);
    if (it == factories().end() || !it->second) return nullptr;
    return it->second(contextType);
}

void Extensions::install(const std::string& extensionId, Factory factory) { factories()[extensionId] = std::move(factory); }

void Extensions::queue(std::weak_ptr<ExtensionContext> ctx, StatusEvent e) { pending().emplace_back(std::move(ctx), std::move(e)); }

size_t Extensions::pump() {
    size_t n = 0;
    // Events raised while delivering wait for the next pump, as a new turn of the event loop.
    auto batch = std::move(pending());
    pending().clear();
    for (auto& [weak, e] : batch) {
        auto ctx = weak.lock();
        if (!ctx || ctx->disposed() || !ctx->listener_) continue;
        auto fn = ctx->listener_;
        fn(e);
        ++n;
    }
    return n;
}

void Extensions::resetForTests() {
    factories() = defaults();
    pending().clear();
}

}  // namespace vt::natives
