#include "platform/natives/StandIns.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/natives/NativeViewHost.h"
#include "platform/runtime/Console.h"

namespace vt::natives {

std::string machineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    std::string hex;
    for (char c : id)
        if (std::isxdigit(static_cast<unsigned char>(c))) hex += static_cast<char>(std::tolower(c));
    if (hex.size() >= 32) return hex.substr(0, 32);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    uint64_t h = 1469598103934665603ull;  // FNV-1a of the host name, twice over for 32 digits
    std::string out;
    for (int round = 0; round < 2; ++round) {
        for (const char* p = host; *p; ++p) h = (h ^ static_cast<uint8_t>(*p)) * 1099511628211ull;
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        out += buf;
    }
    return out;
}

namespace {

std::string randomHex(size_t digits) {
    static std::random_device rd;
    std::string s;
    const char* d = "0123456789abcdef";
    for (size_t i = 0; i < digits; ++i) s += d[rd() % 16];
    return s;
}

class OskelStandIn : public ExtensionContext {
public:
    amf::Value call(const std::string& fn, const std::vector<amf::Value>& args) override {
        record(fn, args);
        const std::string user = "local_" + machineId().substr(0, 12);
        if (fn == "wq_function_init") raiseStatus("WqInit", R"({"code":0,"data":{}})");
        else if (fn == "wq_function_init_oskel_config") raiseStatus("WqInitOSKELConfig", R"({"code":0,"data":{}})");
        else if (fn == "wq_function_login") {
            loggedIn_ = true;
            raiseStatus("WqLogin", R"({"code":1,"data":{"userId":")" + user + R"(","appId":"standin","channel":"oskel",)" +
                                       R"("token":")" + randomHex(32) + R"(","ext":""}})");
        } else if (fn == "wq_function_logout") {
            loggedIn_ = false;
            raiseStatus("WqLogout", R"({"code":4,"data":{}})");
        }
        // No exit dialog a player could see: the answer false lets the game ask its own question.
        else if (fn == "wq_function_exit_game") return amf::Value(false);
        else if (fn == "wq_function_pay") sandboxPay(args);
        else if (fn == "wq_function_enter_user_center") enterUserCenter(user);
        else if (fn == "wq_function_is_show_user_center") return amf::Value(hasUserCenter());
        else if (fn == "pruv_function_get_device_id") return amf::Value(machineId());
        else if (fn == "wq_function_getchannel" || fn == "pruv_function_get_channel") return amf::Value("oskel");
        else if (fn == "wq_function_has_anti_addiction_query") return amf::Value(false);
        return amf::Value();
    }

private:
    // The user centre is a view of the SDK's own over the game: the account logged in and a close control. It
    // exists where the program has a screen for such views.
    static bool hasUserCenter() {
        auto* host = NativeViewHost::get();
        return host && host->canShow();
    }
    void enterUserCenter(const std::string& user) {
        // Entering again while it shows opens it afresh (a dialog of the game may have covered it).
        if (!hasUserCenter()) {
            // Nothing to show: the centre closes at once.
            raiseStatus("WqEnterUserCenter", R"({"code":22,"data":{}})");
            return;
        }
        centreOpen_ = true;
        const std::string text = loggedIn_ ? "账号中心\n\n账号：" + user + "\n渠道：oskel" : "账号中心\n\n尚未登录";
        std::weak_ptr<ExtensionContext> weak = weak_from_this();
        NativeViewHost::get()->show(text, "关闭", [weak] {
            auto self = std::static_pointer_cast<OskelStandIn>(weak.lock());
            if (!self || !self->centreOpen_) return;
            self->centreOpen_ = false;
            self->raiseStatus("WqEnterUserCenter", R"({"code":22,"data":{}})");  // the centre was left
        });
    }

    bool loggedIn_ = false;
    bool centreOpen_ = false;

    // The sandbox store: nothing is charged, a bill with a price and a product is paid at once, and the answer
    // says it came from the sandbox, so the game reports it to its own server instead of waiting for a
    // store's server to do so. No log line carries the player's data.
    void sandboxPay(const std::vector<amf::Value>& args) {
        const double price = args.empty() ? 0 : args[0].toNumber();
        const std::string product = args.size() > 2 ? args[2].toString() : std::string();
        nlohmann::json level{{"data", {{"productId", product}, {"sandbox", true}}}};
        if (!(price > 0) || product.empty()) {
            level["code"] = 11;  // refused
            level["data"]["msg"] = product.empty() ? "沙盒商店：没有商品" : "沙盒商店：价格无效";
        } else {
            level["code"] = 10;  // paid
        }
        raiseStatus("WqPay", level.dump());
    }
};

class AnalyticsStandIn : public ExtensionContext {
public:
    amf::Value call(const std::string& fn, const std::vector<amf::Value>& args) override {
        record(fn, args);
        if (fn == "analytics_function_getDeviceInfo") return amf::Value(R"({"device":"stand-in"})");
        return amf::Value();
    }
};

class UdidStandIn : public ExtensionContext {
public:
    amf::Value call(const std::string& fn, const std::vector<amf::Value>& args) override {
        record(fn, args);
        if (fn == "getOpenUDID")
            raiseStatus("getOpenUDID",
                        "<r><udid>" + machineId() + "</udid><verifycode>0000000000000000</verifycode></r>");
        return amf::Value();
    }
};

class RecordingStandIn : public ExtensionContext {
public:
    explicit RecordingStandIn(const char* name) : name_(name) {}
    amf::Value call(const std::string& fn, const std::vector<amf::Value>& args) override {
        record(fn, args);
        runtime::Console::write(std::string(name_) + ": " + fn);
        return amf::Value();
    }

private:
    const char* name_;
};

}  // namespace

ContextPtr makeOskelStandIn() { return std::make_shared<OskelStandIn>(); }
ContextPtr makeAnalyticsStandIn() { return std::make_shared<AnalyticsStandIn>(); }
ContextPtr makeUdidStandIn() { return std::make_shared<UdidStandIn>(); }
ContextPtr makeToolkitStandIn() { return std::make_shared<RecordingStandIn>("toolkit"); }
ContextPtr makeNotificationStandIn() { return std::make_shared<RecordingStandIn>("notifications"); }

}  // namespace vt::natives
