#pragma once
// The common confirm dialog, in the least form the confirm module needs: it keeps the form it is handed
// (a message with one or two buttons, a purchase question, a list of rewards), says which buttons it shows,
// and answers a pressed button: first the UI event "panel_common_confirm_hide_panel" (the module closes the
// dialog), then the button's callback with the parameter (or with nothing when there is none), after which the
// parameter is forgotten. Its drawing comes with the shared screens. While shown it keeps the UI root
// touchable and locks the root's touch switch; its hide releases the lock and applies the stored state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "platform/amf/Value.h"

namespace vt {

class RewardUiData;

class PanelCommonConfirm : public GpuDisplayBase {
public:
    static constexpr int32_t BTN_COLOR_COMMON = 0;
    static constexpr int32_t BTN_COLOR_RED = 1;
    static constexpr int32_t BTN_COLOR_YELLOW = 2;
    static constexpr const char* HIDE_PANEL = "panel_common_confirm_hide_panel";

    // A button's callback: gets the dialog's parameter, or an undefined value when there is none. Methods that
    // take nothing are called bare.
    using ConfirmFn = Fn<void(const amf::Value&)>;
    enum class Form { None, Tips, Consume, Reward };

    std::vector<std::string> eventList() const override { return {HIDE_PANEL}; }

    void showTipsConfirm(const std::string& text, const std::string& title, const ConfirmFn& okCb,
                         const ConfirmFn& cancelCb, const std::string& okText, const std::string& cancelText,
                         int32_t okColor, int32_t cancelColor, const amf::Value& param = amf::Null{});
    void showConsumeConfirm(const std::string& title, const std::shared_ptr<RewardUiData>& buyData,
                            const std::vector<std::shared_ptr<RewardUiData>>& costAry, const ConfirmFn& okCb,
                            const ConfirmFn& cancelCb, const amf::Value& param = amf::Null{});
    void showRewardConfirm(const std::vector<std::shared_ptr<RewardUiData>>& rewardAry, const ConfirmFn& okCb,
                           const amf::Value& param = amf::Null{});

    // The buttons.
    void onClickOk();
    void onClickCancel();

    void show() override;
    void hide() override;

    // A form whose buttons have not been answered.
    bool waiting() const { return waiting_; }
    // Forgets the form's callbacks and parameter without calling them.
    void dropForm();
    // Takes the waiting form's cancel callback and parameter out (the form stops waiting).
    std::pair<ConfirmFn, amf::Value> takeCancel();

    // --- what the dialog shows
    Form form() const { return form_; }
    const std::string& text() const { return text_; }
    const std::string& title() const { return title_; }
    bool showsTitle() const { return !title_.empty(); }
    bool showsOk() const;
    bool showsCancel() const;
    const std::string& okText() const { return okText_; }
    const std::string& cancelText() const { return cancelText_; }
    int32_t okColor() const { return okColor_; }
    int32_t cancelColor() const { return cancelColor_; }
    const std::shared_ptr<RewardUiData>& buyData() const { return buyData_; }
    const std::vector<std::shared_ptr<RewardUiData>>& items() const { return items_; }
    const amf::Value& param() const { return param_; }
    bool shown() const { return shown_; }

private:
    void begin(Form f, const ConfirmFn& ok, const ConfirmFn& cancel, const amf::Value& param);
    void press(ConfirmFn cb);

    Form form_ = Form::None;
    std::string text_, title_, okText_, cancelText_;
    int32_t okColor_ = BTN_COLOR_COMMON, cancelColor_ = BTN_COLOR_COMMON;
    ConfirmFn ok_, cancel_;
    std::shared_ptr<RewardUiData> buyData_;
    std::vector<std::shared_ptr<RewardUiData>> items_;
    amf::Value param_{amf::Null{}};
    bool waiting_ = false;
    bool shown_ = false;
};

}  // namespace vt
