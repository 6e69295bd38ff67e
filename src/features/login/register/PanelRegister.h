#pragma once
// The registration form ("PanelRegister"): e-mail, password and repeated password in classic input fields on
// the overlay layer, each with a valid or invalid mark judged after each edit; password fields keep at most 18
// bytes. Confirm is never blocked: the account module or the platform layer judges what arrives.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/overlay/Event.h"
#include "screens/cover/AccountFormRules.h"

namespace vt {

class UI2DTextField;

class RegisterContent : public GpuContentDisplayBase {
public:
    enum Field { EMAIL, PASSWORD, CONFIRM, FIELDS };
    using Mark = AccountFormRules::Mark;

    RegisterContent();
    void setSize(double w, double h) override;
    // Three new fields, the e-mail one filled with the default account, and no marks.
    void makeFields();
    void setDefaultAccount(const std::string& a) { defaultAccount_ = a; }
    void dispose() override;

    const std::shared_ptr<UI2DTextField>& field(Field f) const { return fields_[f]; }
    Mark mark(Field f) const { return marks_[f]; }
    // The edit handling of a field, as its change event runs it.
    void edited(Field f);
    void pressConfirm();
    void pressCancel();

private:
    void build();
    void setMark(Field f, Mark m);
    double dx() const;
    double dy() const;

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    std::string defaultAccount_;
    std::shared_ptr<UI2DTextField> fields_[FIELDS];
    Mark marks_[FIELDS] = {Mark::None, Mark::None, Mark::None};
    gpu::SpritePtr markHolders_[FIELDS];
};

class PanelRegister : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelRegister";
    static constexpr const char* EVENT_CANCEL = "event_panel_register_cancel_btn_click";
    static constexpr const char* EVENT_CONFIRM = "event_panel_register_confirm_btn_click";

    PanelRegister();
    std::vector<std::string> eventList() const override { return {EVENT_CANCEL, EVENT_CONFIRM}; }
    // The form at (165, 95) of the design, kept centred on a wider screen.
    void setSize(double w, double h) override;
    void clearPanel() override {}
    void show() override;
    void hide() override;
    // Null leaves the default as it was.
    void setDefaultAccount(const std::optional<std::string>& account) {
        if (account) content_->setDefaultAccount(*account);
    }
    const std::shared_ptr<RegisterContent>& registerContent() const { return content_; }

private:
    std::shared_ptr<RegisterContent> content_;
};

}  // namespace vt
