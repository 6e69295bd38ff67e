#pragma once
// The account-login form ("PanelLogin"): an e-mail account and a password in classic input fields on the
// overlay layer, made anew each time the form is put on the stage; the login button is enabled exactly while
// the account is an e-mail and the password has at least 6 bytes. Its buttons raise the form's four UI events
// (the account module answers them); back and register empty the overlay layer first.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/overlay/Event.h"

namespace vt {

class UI2DTextField;
class UISimpleButton;

class LoginContent : public GpuContentDisplayBase {
public:
    LoginContent();
    void setSize(double w, double h) override;
    // Puts two new empty fields on the overlay layer.
    void makeFields();
    void setAccount(const std::string& s);
    void setPassword(const std::string& s);
    void dispose() override;

    const std::shared_ptr<UI2DTextField>& accountField() const { return account_; }
    const std::shared_ptr<UI2DTextField>& passwordField() const { return password_; }
    bool loginEnabled() const { return loginOn_; }
    // The buttons' actions, as their releases run them.
    void pressLogin();
    void pressRegister();
    void pressForgetPassword();
    void pressBack();

private:
    void build();
    void onEdit(overlay::Event&);
    void refreshLogin();
    void raise(const std::string& type, bool withFields, bool emptyOverlay);
    double dx() const;
    double dy() const;

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    bool loginOn_ = false;
    std::shared_ptr<UI2DTextField> account_, password_;
    std::shared_ptr<UISimpleButton> loginBtn_;
};

class PanelLogin : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelLogin";
    static constexpr const char* EVENT_LOGIN = "event_panel_login_btn_click";
    static constexpr const char* EVENT_BACK = "event_panel_login_back_btn_click";
    static constexpr const char* EVENT_REGISTER = "event_panel_login_register_btn_click";
    static constexpr const char* EVENT_FORGET_PASSWORD = "event_panel_login_forget_password_btn_click";

    PanelLogin();
    std::vector<std::string> eventList() const override {
        return {EVENT_LOGIN, EVENT_BACK, EVENT_REGISTER, EVENT_FORGET_PASSWORD};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void clearPanel() override {}
    void show() override;
    void hide() override;
    // For the platform layer to fill the form.
    void account(const std::string& s) { content_->setAccount(s); }
    void pw(const std::string& s) { content_->setPassword(s); }
    const std::shared_ptr<LoginContent>& loginContent() const { return content_; }

private:
    std::shared_ptr<LoginContent> content_;
};

}  // namespace vt
