#pragma once
// The launcher's way to the game-logic module's classes: by qualified name, through the class space the
// launcher owns and the module fills when it is loaded. A class found is cached for the rest of the process;
// a name the program does not define is traced ("class not found, clazzName:" and the name) and answers null,
// each time, and callers must treat that null as absent. Before the hand-over only the launcher's classes exist.
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/ClassSpace.h"

namespace vt {

class LogicAgentEntry {
public:
    static runtime::ClassSpace& space();

    static std::shared_ptr<runtime::ClassRef> getClazz(const std::string& clazzName);
    static std::shared_ptr<void> getObject(const std::string& clazzName);
    // A member of a class; none when the class or the member is absent.
    static std::optional<std::string> read(const std::string& clazzName, const std::string& member);
    // Writes a member; false (and a trace line) when the class or the member is absent.
    static bool write(const std::string& clazzName, const std::string& member, const std::string& value);

    static std::shared_ptr<runtime::ClassRef> GameMain() { return getClazz("vt.game.GameMain"); }
    static std::shared_ptr<runtime::ClassRef> GUID() { return getClazz("ruvudoda.util.GUID"); }
    static std::shared_ptr<runtime::ClassRef> Properties() { return getClazz("ruvudoda.util.Properties"); }
    static std::shared_ptr<runtime::ClassRef> Utility() { return getClazz("ruvudoda.util.Utility"); }
    static std::shared_ptr<runtime::ClassRef> AccountModule() { return getClazz("vt.account.AccountModule"); }
    static std::shared_ptr<runtime::ClassRef> ConfirmModule() { return getClazz("vt.confirm.ConfirmModule"); }
    static std::shared_ptr<runtime::ClassRef> Constant() { return getClazz("vt.game.Constant"); }
    static std::shared_ptr<runtime::ClassRef> MessageType() { return getClazz("vt.msg.MessageType"); }
    static std::shared_ptr<runtime::ClassRef> ServerContainer() { return getClazz("vt.server.ServerContainer"); }
    static std::shared_ptr<runtime::ClassRef> ZoneManager() { return getClazz("vt.server.zone.ZoneManager"); }
    static std::shared_ptr<runtime::ClassRef> UIMain() { return getClazz("ui.game.UIMain"); }
    static std::shared_ptr<runtime::ClassRef> UiConstant() { return getClazz("ui.game.UiConstant"); }
    static std::shared_ptr<runtime::ClassRef> SAccountRegistResponse() {
        return getClazz("vt.account.msg.SAccountRegistResponse");
    }
    static std::shared_ptr<runtime::ClassRef> SAccountLoginResponse() {
        return getClazz("vt.account.msg.SAccountLoginResponse");
    }
    static std::shared_ptr<runtime::ClassRef> Panel2dConfirm() { return getClazz("ui.layer2d.Panel2dConfirm"); }
    static std::shared_ptr<runtime::ClassRef> AnalyticsMangerShell() {
        return getClazz("vt.updater.logic.AnalyticsMangerShell");
    }
    static std::shared_ptr<runtime::ClassRef> TopUpContainer() { return getClazz("vt.topup.TopUpContainer"); }
    static std::shared_ptr<runtime::ClassRef> UserManager() { return getClazz("vt.user.UserManager"); }
    static std::shared_ptr<runtime::ClassRef> STopUpError() { return getClazz("vt.topup.msg.STopUpError"); }
    static std::shared_ptr<runtime::ClassRef> StringTableManager() { return getClazz("vt.text.StringTableManager"); }
    static std::shared_ptr<runtime::ClassRef> LoginModule() { return getClazz("vt.login.LoginModule"); }
    static std::shared_ptr<runtime::ClassRef> GlobalTimer() { return getClazz("ruvudoda.system.GlobalTimer"); }
    static std::shared_ptr<runtime::ClassRef> SAccountBindingResponse() {
        return getClazz("vt.account.msg.SAccountBindingResponse");
    }
    static std::shared_ptr<runtime::ClassRef> ResManager() { return getClazz("ruvudoda.res.ResManager"); }

    static std::shared_ptr<void> createCAccountLoginRequest() { return getObject("vt.account.msg.CAccountLoginRequest"); }
    static std::shared_ptr<void> createCAccountRegistRequest() { return getObject("vt.account.msg.CAccountRegistRequest"); }
    static std::shared_ptr<void> createCAlipaySignDataRequest() { return getObject("vt.topup.msg.CAlipaySignDataRequest"); }
    static std::shared_ptr<void> createCUnionpayOrderIdRequest() { return getObject("vt.topup.msg.CUnionpayOrderIdRequest"); }
    static std::shared_ptr<void> createCUnionpayResultRequest() { return getObject("vt.topup.msg.CUnionpayResultRequest"); }
    static std::shared_ptr<void> createCAppstoreTransactionComplete() {
        return getObject("vt.topup.msg.CAppstoreTransactionComplete");
    }
    static std::shared_ptr<void> createCTopUpResultRequest() { return getObject("vt.topup.msg.CTopUpResultRequest"); }

    // Tests: an empty space and cache.
    static void resetForTests();
};

}  // namespace vt
