/*
 * Turns platform events into objects the game reads by member name, and publishes the matching
 * type texts and reason codes under class names in a ClassSpace. Each params() builds a fresh
 * object from an event's fields but leaves out its type, which travels separately to whoever
 * raises the event. The end of the file serves the payment bill, which copies its own values into
 * a request object of a game class, found and filled by name at run time.
 */
#include "launcher/platform/PlatformEvents.h"

#include "app/main/PlatformTopUpBillInfo.h"
#include "launcher/core/LogicAgentEntry.h"
#include "platform/runtime/ClassSpace.h"
#include "platform/runtime/Console.h"

namespace vt {

namespace {

// A missing text becomes an AMF null, so listeners can tell it from an empty text.
amf::Value text(const std::optional<std::string>& s) { return s ? amf::Value(*s) : amf::Value(amf::Null{}); }

// A parameter without a value is still set, as null, so its key stays visible to the listener.
amf::Value paramsObject(const std::map<std::string, std::optional<std::string>>& p) {
    auto o = amf::makeObject();
    for (const auto& [k, v] : p) o->set(k, text(v));
    return amf::Value(o);
}

// The flag picks the names around the shared number -6: a login class offers it as
// ACCOUNT_NOT_EXIST, a registration class as ACCOUNT_EXIST.
void reasons(runtime::FnClassRef& c, bool login) {
    // The getter outlives this call, so it copies v; c is only borrowed while registering. Codes
    // are read as text, for example "-3" for REASON_TYPE_REFUSED_BY_SERVER.
    auto num = [&c](const char* name, int32_t v) {
        c.getter(name, [v] { return std::optional<std::string>(std::to_string(v)); });
    };
    num("REASON_TYPE_SUCCESS", PlatformReasons::REASON_TYPE_SUCCESS);
    num("REASON_TYPE_WRONG_PASSWD", PlatformReasons::REASON_TYPE_WRONG_PASSWD);
    num("REASON_TYPE_WRONG_ACCOUNT", PlatformReasons::REASON_TYPE_WRONG_ACCOUNT);
    num("REASON_TYPE_REFUSED_BY_SERVER", PlatformReasons::REASON_TYPE_REFUSED_BY_SERVER);
    num("REASON_TYPE_SERVER_OVERLOAD", PlatformReasons::REASON_TYPE_SERVER_OVERLOAD);
    num("REASON_TYPE_VERIFY_FAIL", PlatformReasons::REASON_TYPE_VERIFY_FAIL);
    num("REASON_TYPE_OTHER_ERROR", PlatformReasons::REASON_TYPE_OTHER_ERROR);
    if (login) {
        num("REASON_TYPE_ACCOUNT_NOT_EXIST", PlatformReasons::REASON_TYPE_ACCOUNT_NOT_EXIST);
        num("REASON_TYPE_CANNOT_CONNECT", PlatformReasons::REASON_TYPE_CANNOT_CONNECT);
        num("REASON_TYPE_ACCOUNT_BIND_ALREADY", PlatformReasons::REASON_TYPE_ACCOUNT_BIND_ALREADY);
        num("REASON_TYPE_ACCOUNT_BIND_ALREADY_FACEBOOK", PlatformReasons::REASON_TYPE_ACCOUNT_BIND_ALREADY_FACEBOOK);
    } else {
        num("REASON_TYPE_ACCOUNT_EXIST", PlatformReasons::REASON_TYPE_ACCOUNT_EXIST);
    }
}

// The getter keeps the bare pointer and builds the string on each read, so value must live as long
// as the class. The callers pass string literals.
void typeText(runtime::FnClassRef& c, const char* name, const char* value) {
    c.getter(name, [value] { return std::optional<std::string>(value); });
}

}  // namespace

amf::Value PlatformInitEvent::params() const {
    auto o = amf::makeObject();
    o->set("code", amf::Value(code));
    return amf::Value(o);
}

amf::Value PlatformLoginEvent::params() const {
    auto o = amf::makeObject();
    o->set("loginId", text(loginId));
    o->set("accountName", text(accountName));
    o->set("accountId", text(accountId));
    o->set("token", text(token));
    o->set("reason", amf::Value(reason));
    o->set("loginType", amf::Value(loginType));
    o->set("deviceId", text(deviceId));
    o->set("platformParams", paramsObject(platformParams));
    return amf::Value(o);
}

// Overwrites an earlier token, and shows only in objects that params() builds afterwards.
void PlatformRegistEvent::setPlatformToken(const std::string& token) { platformParams[PLATFORM_PARAM_KEY_TOKEN] = token; }

// Name and id are plain strings here, so an unset one arrives as empty text, where a login event
// would send null.
amf::Value PlatformRegistEvent::params() const {
    auto o = amf::makeObject();
    o->set("accountName", amf::Value(accountName));
    o->set("accountId", amf::Value(accountId));
    o->set("deviceId", text(deviceId));
    o->set("reason", amf::Value(reason));
    o->set("platformParams", paramsObject(platformParams));
    return amf::Value(o);
}

amf::Value PlatformPaymentEvent::params() const {
    auto o = amf::makeObject();
    o->set("code", amf::Value(code));
    o->set("msg", text(msg));
    return amf::Value(o);
}

// Each class is filled first and then defined. The full names are the lookup keys, so changing one
// here breaks a reader that asks for the old name.
void definePlatformEventClasses(runtime::ClassSpace& space) {
    auto init = std::make_shared<runtime::FnClassRef>("vt.updater.shell.platform.PlatformInitEvent");
    typeText(*init, "EVENT_TYPE_INIT_FINISHED", PlatformInitEvent::EVENT_TYPE_INIT_FINISHED);
    // These two texts repeat CODE_TYPE_NO_LOGIN and CODE_TYPE_AUTO_LOGIN by hand; change them
    // together with the constants.
    init->getter("CODE_TYPE_NO_LOGIN", [] { return std::optional<std::string>("0"); });
    init->getter("CODE_TYPE_AUTO_LOGIN", [] { return std::optional<std::string>("1"); });
    space.define(init);
    auto login = std::make_shared<runtime::FnClassRef>("vt.updater.shell.platform.PlatformLoginEvent");
    typeText(*login, "EVENT_TYPE_SUCCESS", PlatformLoginEvent::EVENT_TYPE_SUCCESS);
    typeText(*login, "EVENT_TYPE_FAIL", PlatformLoginEvent::EVENT_TYPE_FAIL);
    reasons(*login, true);
    space.define(login);
    auto logout = std::make_shared<runtime::FnClassRef>("vt.updater.shell.platform.PlatformLogoutEvent");
    typeText(*logout, "EVENT_TYPE_SUCCESS", PlatformLogoutEvent::EVENT_TYPE_SUCCESS);
    space.define(logout);
    auto regist = std::make_shared<runtime::FnClassRef>("vt.updater.shell.platform.PlatformRegistEvent");
    typeText(*regist, "EVENT_TYPE_SUCCESS", PlatformRegistEvent::EVENT_TYPE_SUCCESS);
    typeText(*regist, "EVENT_TYPE_FAIL", PlatformRegistEvent::EVENT_TYPE_FAIL);
    reasons(*regist, false);
    space.define(regist);
    auto payment = std::make_shared<runtime::FnClassRef>("vt.updater.shell.platform.PlatformPaymentEvent");
    typeText(*payment, "EVENT_TYPE_SUCCESS", PlatformPaymentEvent::EVENT_TYPE_SUCCESS);
    typeText(*payment, "EVENT_TYPE_FAIL", PlatformPaymentEvent::EVENT_TYPE_FAIL);
    space.define(payment);
    auto bill = std::make_shared<runtime::FnClassRef>(PlatformTopUpBillInfo::CLASS_NAME);
    // Unlike the event classes, the bill can be created by name. The cast hides the type, but the
    // shared pointer still destroys the object as a PlatformTopUpBillInfo.
    bill->factory([] { return std::static_pointer_cast<void>(std::make_shared<PlatformTopUpBillInfo>()); });
    space.define(bill);
}

std::shared_ptr<void> PlatformTopUpBillInfo::getObject(const std::string& clazzName) {
    return LogicAgentEntry::getObject(clazzName);
}

// Returns an untyped handle to a new request, or null when no object can be made for the class
// name.
std::shared_ptr<void> PlatformTopUpBillInfo::createCTopUpResultRequest() const {
    auto request = getObject(TOP_UP_RESULT_REQUEST);
    if (!request) return nullptr;
    auto clazz = LogicAgentEntry::getClazz(TOP_UP_RESULT_REQUEST);
    // Points at this bill's own strings, so the table is valid only within this call.
    const std::pair<const char*, const std::string*> copied[] = {
        {"orderId", &orderId}, {"billNo", &billNo}, {"rechargeType", &rechargeType}, {"dataId", &dataId}};
    // A member that cannot be set is reported on the console and the rest are still copied, so the
    // returned request may be partly filled.
    for (const auto& [name, value] : copied)
        if (!clazz->setMember(request, name, *value))
            runtime::Console::write(std::string("member not found, clazzName:") + TOP_UP_RESULT_REQUEST + " member:" + name);
    return request;
}

}  // namespace vt
