/*
 * Publishes selected game state and actions in a ClassSpace under text names, so that the platform
 * layer can reach them without the game's C++ types. Values cross as optional text, where none
 * stands for a missing object or value, and getters read the live singletons at the moment of the
 * call. defineLogicClasses also works the other way round: it looks up classes already present in
 * the space and registers factories that create their instances for the game. Those classes
 * therefore have to be in the space before it runs, as each is looked up just once.
 */
#include "vantor/LogicClasses.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/main/GameMain.h"
#include "app/main/IPlatformManager.h"
#include "app/main/PlatformTopUpBillInfo.h"
#include "app/ui/UIMain.h"
#include "core/base/CoreConstant.h"
#include "core/base/GUID.h"
#include "core/base/Properties.h"
#include "features/login/ZoneLoginMessages.h"
#include "features/login/ZoneManager.h"
#include "features/topup/TopUpModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/UserMessages.h"
#include "platform/natives/NativeViewHost.h"
#include "platform/runtime/ClassSpace.h"
#include "screens/confirm/Panel2dConfirm.h"

namespace vt {

namespace {

using runtime::FnClassRef;
using Text = std::optional<std::string>;

// Whole values print without a fraction: 1700000000000.0 gives "1700000000000", where
// std::to_string on the double would add ".000000"; 2.5 gives "2.500000". The 9e15 bound keeps the
// cast within int64_t, since converting a double outside that range is undefined. Infinity equals
// its own floor but fails the bound, so it also takes the last branch.
std::string number(double v) {
    if (std::isnan(v)) return "NaN";
    if (v == std::floor(v) && std::fabs(v) < 9e15) return std::to_string(static_cast<int64_t>(v));
    return std::to_string(v);
}

std::shared_ptr<FnClassRef> constantClass() {
    auto c = std::make_shared<FnClassRef>("vt.game.Constant");
    c->text("CLIENT_CURRENT_PLATFORM", &Constant::CLIENT_CURRENT_PLATFORM);
    c->text("CLIENT_CURRENT_LANGUAGE", &Constant::CLIENT_CURRENT_LANGUAGE);
    c->text("APP_NAME", &Constant::APP_NAME);
    c->getter("SHELL_LOGIC_VERSION", [] { return Constant::SHELL_LOGIC_VERSION; });
    c->setter("SHELL_LOGIC_VERSION", [](const std::string& v) { Constant::SHELL_LOGIC_VERSION = v; });
    c->getter("PLATFORM_PARAM_KEY_TOKEN", [] { return Text(Constant::PLATFORM_PARAM_KEY_TOKEN); });
    // The three platform types are answered with literals here, not read from Constant, so a
    // change to them elsewhere doesn't reach callers of this class.
    c->getter("PLATFORM_TYPE_TALV_VISITOR", [] { return Text("0"); });
    c->getter("PLATFORM_TYPE_TALV_ACCOUNT_PASSWORD", [] { return Text("1"); });
    c->getter("PLATFORM_TYPE_FACEBOOK", [] { return Text("2"); });
    return c;
}

std::shared_ptr<FnClassRef> userManagerClass() {
    auto c = std::make_shared<FnClassRef>("vt.user.UserManager");
    // Fetches the user anew on each query, so a getter registered before login still sees the user
    // set later. Every getter below tests for null first and answers none while there is no user.
    auto user = [] { return UserManager::instance().user; };
    // "object" only tells the caller that a user exists; its fields are asked for by their own
    // dotted names.
    c->getter("instance.user", [user] { return user() ? Text("object") : std::nullopt; });
    c->getter("instance.user.id", [user] { return user() ? Text(user()->id) : std::nullopt; });
    c->getter("instance.user.name", [user] { return user() ? user()->name : std::nullopt; });
    c->getter("instance.user.level", [user] { return user() ? Text(std::to_string(user()->level)) : std::nullopt; });
    c->getter("instance.user.createTime", [user]() -> Text {
        // None covers two cases here: no user yet, or a user without a creation time.
        if (!user() || !user()->createTime) return std::nullopt;
        return number(user()->createTime->ms);
    });
    c->getter("instance.user.levelUpTime", [user] { return user() ? Text(number(user()->levelUpTime)) : std::nullopt; });
    return c;
}

std::shared_ptr<FnClassRef> zoneManagerClass() {
    auto c = std::make_shared<FnClassRef>("vt.server.zone.ZoneManager");
    // The parentheses are part of the registered name, a plain string key; the caller has to ask
    // with exactly this spelling.
    c->getter("instance.readCurrentZoneData()", [] {
        return ZoneManager::instance().readCurrentZoneData() ? Text("object") : std::nullopt;
    });
    c->getter("instance.readCurrentZoneData().zoneId", []() -> Text {
        // Held in a local so that the null test and the field read use the same result.
        auto z = ZoneManager::instance().readCurrentZoneData();
        return z ? Text(z->zoneId) : std::nullopt;
    });
    c->getter("instance.readCurrentZoneData().name", []() -> Text {
        auto z = ZoneManager::instance().readCurrentZoneData();
        return z ? Text(z->name) : std::nullopt;
    });
    return c;
}

std::shared_ptr<FnClassRef> propertiesClass() {
    auto c = std::make_shared<FnClassRef>("ruvudoda.util.Properties");
    // getProperty(key): the text kept under the key, none when absent or not a text.
    c->op("instance.getProperty", [](const std::vector<std::string>& args) -> Text {
        if (args.empty()) return std::nullopt;
        auto v = Properties::instance().getProperty(args[0]);
        // A value of another type gives the same answer as an absent key, so the caller can't tell
        // the two apart.
        if (!v.isString()) return std::nullopt;
        return std::string(v.asString());
    });
    // setProperty(key, text, needFlush "true"/"false").
    c->op("instance.setProperty", [](const std::vector<std::string>& args) -> Text {
        if (args.size() < 2) return std::nullopt;
        // Flushing is asked for only by the exact text "true"; a missing third argument or any
        // other spelling passes false.
        Properties::instance().setProperty(args[0], amf::Value(args[1]), args.size() > 2 && args[2] == "true");
        return Text("true");
    });
    return c;
}

std::shared_ptr<FnClassRef> guidClass() {
    auto c = std::make_shared<FnClassRef>("ruvudoda.util.GUID");
    c->op("createGUID", [](const std::vector<std::string>&) { return Text(GUID::createGUID()); });
    return c;
}

// The player record a reply carries, read by the platform layer from the reply it was handed.
template <class Reply>
std::shared_ptr<FnClassRef> replyClass(const char* name) {
    // The casts below are unchecked: an object handed in under this name must really be a Reply,
    // or reading it is undefined behaviour. The name and the template argument must therefore be
    // kept paired where this is called.
    auto c = std::make_shared<FnClassRef>(name);
    c->instanceGetter("user", [](const std::shared_ptr<void>& r) {
        return std::static_pointer_cast<Reply>(r)->user ? Text("object") : std::nullopt;
    });
    c->instanceGetter("user.id", [](const std::shared_ptr<void>& r) -> Text {
        // The reference outlives the temporary pointer made by the cast, but r still owns the
        // reply, so it stays valid until the lambda returns.
        auto& u = std::static_pointer_cast<Reply>(r)->user;
        return u ? Text(u->id) : std::nullopt;
    });
    c->instanceGetter("user.level", [](const std::shared_ptr<void>& r) -> Text {
        auto& u = std::static_pointer_cast<Reply>(r)->user;
        return u ? Text(std::to_string(u->level)) : std::nullopt;
    });
    return c;
}

// The platform layer's sandbox store reports a paid bill through the game's link: (orderId, billNo,
// rechargeType, dataId, signData).
std::shared_ptr<FnClassRef> topUpClass() {
    auto c = std::make_shared<FnClassRef>("vt.topup.TopUpModule");
    c->op("reportSandboxPayment", [](const std::vector<std::string>& args) -> Text {
        // With fewer than five arguments nothing is reported and the answer is none; extra ones
        // are ignored. The fields are filled by position, so the caller's order matters.
        if (args.size() < 5) return std::nullopt;
        PlatformTopUpBillInfo bill;
        bill.orderId = args[0];
        bill.billNo = args[1];
        bill.rechargeType = args[2];
        bill.dataId = args[3];
        bill.signData = args[4];
        TopUpModule::reportSandboxPayment(bill);
        // Says that the bill was handed on; no outcome of the report is passed back.
        return Text("true");
    });
    return c;
}

// The stand-in SDKs' own views (the user centre): the classic overlay's dialog over every screen, with the
// view's text and its close control; the close is told back to the launcher.
std::shared_ptr<FnClassRef> nativeViewsClass(runtime::ClassSpace& space) {
    using Host = natives::NativeViewHost;
    auto c = std::make_shared<FnClassRef>(Host::GAME_CLASS);
    // The closures keep this bare pointer, also in an open dialog's close handler, so the space
    // must outlive them.
    runtime::ClassSpace* at = &space;
    c->op(Host::SHOW_OP, [at](const std::vector<std::string>& a) -> Text {
        const std::string text = a.empty() ? "" : a[0], label = a.size() > 1 ? a[1] : "";
        Panel2dConfirm::instance().show2dConfirm(text, label, "", Fn<void()>([at] {
            Panel2dConfirm::instance().hide2dConfirm();
            // The shell class is looked up when the dialog closes, not when it opens, so one
            // defined in between is found; without one the dialog just closes.
            if (auto shell = at->find(Host::SHELL_CLASS)) shell->call(Host::CLOSED_OP, {});
        }));
        // Returns at once, while the dialog may still be open; the close arrives later through
        // CLOSED_OP.
        return std::nullopt;
    });
    return c;
}

}  // namespace

void defineLogicClasses(runtime::ClassSpace& space) {
    space.define(constantClass());
    auto core = std::make_shared<FnClassRef>("ruvudoda.CoreConstant");
    core->boolean("DEVELOPMENT_MODE", &CoreConstant::DEVELOPMENT_MODE);
    space.define(core);
    auto ui = std::make_shared<FnClassRef>("ui.game.UiConstant");
    ui->text("UI_URL_BASE", &UiConstant::UI_URL_BASE);
    ui->text("UI_SRC_BASE", &UiConstant::UI_SRC_BASE);
    space.define(ui);
    auto uiMain = std::make_shared<FnClassRef>("ui.game.UIMain");
    uiMain->getter("instance.curPanel", []() -> Text {
        // The instance can be null, in which case the current panel reads as none.
        auto u = UIMain::instance();
        return u ? u->curPanel() : std::nullopt;
    });
    space.define(uiMain);
    space.define(userManagerClass());
    space.define(zoneManagerClass());
    space.define(propertiesClass());
    space.define(guidClass());
    space.define(topUpClass());
    space.define(nativeViewsClass(space));
    space.define(replyClass<SZoneLoginResponse>("vt.login.msg.SZoneLoginResponse"));
    space.define(replyClass<SUserCreateResponse>("vt.user.msg.SUserCreateResponse"));

    // The launcher's analytics holder, for the game's facade.
    if (auto holder = space.find(AnalyticsMangerShell::HOLDER_CLASS))
        AnalyticsMangerShell::registerHolderClass(AnalyticsMangerShell::HOLDER_CLASS, [holder] {
            // The captured class reference stays alive as long as the factory does, and an
            // instance is created only when the factory is called.
            return std::static_pointer_cast<AnalyticsMangerShell::Holder>(holder->create());
        });
    // Platform managers the launcher defines become the managers GameMain makes for their platform keys.
    for (const auto& [key, className] : GameMain::instance().platformManagerClassDic()) {
        (void)key;
        auto ref = space.find(className);
        // A class the space doesn't have is skipped, so no factory is registered for it here.
        if (!ref) continue;
        // The cast is unchecked, so a class defined under one of these names must create an
        // IPlatformManager.
        GameMain::registerPlatformManagerClass(className, [ref] {
            return std::static_pointer_cast<IPlatformManager>(ref->create());
        });
    }
}

}  // namespace vt
