#pragma once
// The game's own account path (dormant with the publisher's platform layer): it registers the six account
// messages and answers the account-login and registration forms. A platform layer that logs in through the
// account service sets the two hooks, builds the requests and turns their replies into its platform events.
// The single instance survives logout; the module list only initialises it again.
#include <functional>
#include <memory>

#include "app/main/BaseModule.h"
#include "screens/cover/LoginEvent.h"
#include "screens/cover/RegisterEvent.h"

namespace vt {

class AccountModule : public BaseModule {
public:
    static constexpr const char* EVENT_LOGIN = "event_panel_login_btn_click";
    static constexpr const char* EVENT_LOGIN_BACK = "event_panel_login_back_btn_click";
    static constexpr const char* EVENT_FORGET_PASSWORD = "event_panel_login_forget_password_btn_click";
    static constexpr const char* EVENT_REGISTER = "event_panel_login_register_btn_click";
    static constexpr const char* EVENT_REGISTER_CANCEL = "event_panel_register_cancel_btn_click";
    static constexpr const char* EVENT_REGISTER_CONFIRM = "event_panel_register_confirm_btn_click";

    static const std::shared_ptr<AccountModule>& instance();

    std::function<void(const std::shared_ptr<LoginEvent>&)> loginConfirmFunction;
    std::function<void(const std::shared_ptr<RegisterEvent>&)> registConfirmFunction;

    void initNetwork() override;
    void initUICallback() override;

    void onClickLoginConfirm(const MessagePtr& msg);
    void onClickLoginBack(const MessagePtr& msg);
    void onClickLoginForgetPassword(const MessagePtr& msg);
    void onClickRegister(const MessagePtr& msg);
    void onClickCancelReg(const MessagePtr& msg);
    void onClickConfirmReg(const MessagePtr& msg);

    static void resetForTests();
};

}  // namespace vt
