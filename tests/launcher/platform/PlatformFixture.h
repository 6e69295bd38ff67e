/*
 * Runs launcher platform code inside one process by replacing what it reaches through global
 * lookups. SetUp fills the class space and the extension table with closures over the fixture's
 * own members, so a test prepares store or a context's answers, calls a manager, then reads back
 * store, names(), events and log. Those closures hold a raw this, so the global tables must be
 * reset before the fixture object dies.
 */
#pragma once
// The launcher's platform layer against recording stand-ins: the game's classes it reads by name (settings
// store, id maker, player, zone) as small fakes in the class space, extension contexts that record their
// calls, the manual clock, and the events a manager raises as (type, params) pairs.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/core/LogicAgentEntry.h"
#include "launcher/ext/DeviceExts.h"
#include "launcher/ext/OskelExt.h"
#include "launcher/platform/DeviceUDIDManager.h"
#include "launcher/platform/ShellRuntime.h"
#include "launcher/platform/oskel/OskelPlatformManager.h"
#include "platform/natives/NativeExtension.h"
#include "platform/natives/NativeViewHost.h"
#include "platform/runtime/Clock.h"
#include "support/LogCapture.h"

namespace vt::test {

// A context that records calls and answers from a table; its status events are raised by the test.
class ScriptedContext : public natives::ExtensionContext {
public:
    // Keyed by function name alone; the arguments play no part in choosing the answer.
    std::map<std::string, amf::Value> answers;
    amf::Value call(const std::string& fn, const std::vector<amf::Value>& args) override {
        // Recorded before the lookup, so a call with no prepared answer still shows in names() and
        // returns a default value.
        record(fn, args);
        auto it = answers.find(fn);
        return it == answers.end() ? amf::Value() : it->second;
    }
    // Keeps call order and repeats but drops the arguments, so a test can compare the whole
    // sequence at once.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, a] : calls()) out.push_back(n);
        return out;
    }
};

struct RaisedEvent {
    std::string type;
    amf::Value params;
    // Sampled inside the listener, so it shows whether the login flag changed before or after the
    // event was raised.
    bool loginedThen = false;
};

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        // Must precede the definitions below, because the same reset covers the class space and
        // the extension table they fill.
        reset();
        auto props = std::make_shared<runtime::FnClassRef>("ruvudoda.util.Properties");
        props->op("instance.getProperty", [this](const std::vector<std::string>& a) -> std::optional<std::string> {
            auto it = store.find(a.at(0));
            // A missing key gives nullopt, which stays distinct from a key stored with an empty
            // value.
            return it == store.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        props->op("instance.setProperty", [this](const std::vector<std::string>& a) {
            store[a.at(0)] = a.at(1);
            // Describes the latest write only: {"k", "v", "true"} sets it, and a following {"k",
            // "w"} clears it again.
            flushed = a.size() > 2 && a[2] == "true";
            return std::optional<std::string>("true");
        });
        LogicAgentEntry::space().define(props);
        auto guid = std::make_shared<runtime::FnClassRef>("ruvudoda.util.GUID");
        guid->op("createGUID", [this](const std::vector<std::string>&) {
            // Counts up before use, so the first id in a test is "guid1" and the ids are
            // predictable.
            return std::optional<std::string>("guid" + std::to_string(++guids));
        });
        LogicAgentEntry::space().define(guid);
        udid = std::make_shared<ScriptedContext>();
        oskel = std::make_shared<ScriptedContext>();
        // The factory hands out the same context on every request, so calls from a wrapper that is
        // created again land in one record.
        natives::Extensions::install(natives::UDID_EXTENSION, [this](const std::string&) { return udid; });
        natives::Extensions::install(natives::OSKEL_EXTENSION, [this](const std::string&) { return oskel; });
    }
    void TearDown() override { reset(); runtime::Clock::install(nullptr); }
    static void reset() {
        DeviceUDIDManager::resetForTests();
        ExtUDIDController::resetForTests();
        WqPlatformController::resetForTests();
        WqExt::resetForTests();
        OskelExt::resetForTests();
        ShellRuntime::resetForTests();
        natives::Extensions::resetForTests();
        natives::NativeViewHost::install(nullptr);
        LogicAgentEntry::resetForTests();
    }
    // Records every event type the manager may raise.
    void listen(IPlatformManager& pm) {
        for (const char* t : {PlatformInitEvent::EVENT_TYPE_INIT_FINISHED, PlatformLoginEvent::EVENT_TYPE_SUCCESS,
                              PlatformLoginEvent::EVENT_TYPE_FAIL, PlatformLogoutEvent::EVENT_TYPE_SUCCESS,
                              PlatformPaymentEvent::EVENT_TYPE_SUCCESS, PlatformPaymentEvent::EVENT_TYPE_FAIL})
            pm.addEventListener(t, [this, t, &pm](const amf::Value& p) { events.push_back({t, p, pm.isLogined()}); });
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.type);
        return out;
    }
    void advance(int64_t ms) {
        // The clock moves first so that the tick sees the new time. The whole jump gets a single
        // tick, however long it is.
        clock->advance(ms);
        ShellRuntime::tick();
    }

    LogCapture log;
    std::shared_ptr<runtime::ManualClock> clock;
    std::map<std::string, std::string> store;
    bool flushed = false;
    int guids = 0;
    std::shared_ptr<ScriptedContext> udid, oskel;
    std::vector<RaisedEvent> events;
};

}  // namespace vt::test
