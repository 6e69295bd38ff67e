#pragma once
// The common confirm dialog, the game's one modal box: a notice or question with one or two buttons, a
// purchase question with its costs, or a list of rewards (the three forms of its content). The confirm module
// puts it on the top dialog layer (the exit question on the logout layer) and calls one of the show
// operations; a pressed button raises "panel_common_confirm_hide_panel" (the module closes the dialog) and only
// then calls its callback, so a callback may open the next dialog. The same instance serves every request.
//
// Touch lock: while shown it keeps the UI root touchable and locks the root's touch switch, so the dialog
// stays usable while other code blocks touch; hide releases the lock and applies the last state others set.
// The show operations take the lock at once, since the form is usable as soon as it is built.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "platform/amf/Value.h"
#include "screens/confirm/CommonConfirmContent.h"

namespace vt {

class RewardUiData;

class PanelCommonConfirm : public GpuDisplayBase {
public:
    static constexpr int32_t BTN_COLOR_COMMON = ConfirmForm::BTN_COLOR_COMMON;
    static constexpr int32_t BTN_COLOR_RED = ConfirmForm::BTN_COLOR_RED;
    static constexpr int32_t BTN_COLOR_YELLOW = ConfirmForm::BTN_COLOR_YELLOW;
    static constexpr const char* PANEL_COMMON_CONFIRM_HIDE_PANEL = "panel_common_confirm_hide_panel";

    using ConfirmFn = ConfirmForm::ConfirmFn;
    enum class Form { None, Tips, Consume, Reward };

    PanelCommonConfirm();

    std::vector<std::string> eventList() const override { return {PANEL_COMMON_CONFIRM_HIDE_PANEL}; }
    void setSize(double w, double h) override;

    void showTipsConfirm(const std::string& text, const std::string& title = "", const ConfirmFn& okCb = nullptr,
                         const ConfirmFn& cancelCb = nullptr, const std::string& okText = "",
                         const std::string& cancelText = "", int32_t okColor = BTN_COLOR_COMMON,
                         int32_t cancelColor = BTN_COLOR_COMMON, const amf::Value& param = amf::Null{});
    void showConsumeConfirm(const std::string& title, const std::shared_ptr<RewardUiData>& buyData,
                            const std::vector<std::shared_ptr<RewardUiData>>& costAry, const ConfirmFn& okCb = nullptr,
                            const ConfirmFn& cancelCb = nullptr, const amf::Value& param = amf::Null{});
    void showRewardConfirm(const std::vector<std::shared_ptr<RewardUiData>>& rewardAry, const ConfirmFn& okCb = nullptr,
                           const amf::Value& param = amf::Null{});

    // The current form's buttons (the reward list has only confirm).
    void onClickOk();
    void onClickCancel();

    void show() override;
    void hide() override;
    // Deleted while shown (the UI root deletes every panel at logout): the lock is released first.
    void dispose() override;

    // A request whose buttons have not been answered.
    bool waiting() const;
    // Forgets the current request's callbacks and argument without calling them.
    void dropForm();

    // --- what the dialog shows
    Form form() const { return form_; }
    const std::shared_ptr<CommonConfirmContent>& confirmContent() const { return content_; }
    const std::string& text() const;
    const std::string& title() const;
    bool showsTitle() const { return !title().empty(); }
    bool showsOk() const;
    bool showsCancel() const;
    const std::string& okText() const;
    const std::string& cancelText() const;
    int32_t okColor() const;
    int32_t cancelColor() const;
    const std::shared_ptr<RewardUiData>& buyData() const;
    const std::vector<std::shared_ptr<RewardUiData>>& items() const;
    const amf::Value& param() const;
    bool shown() const { return shown_; }

private:
    std::shared_ptr<CommonConfirmContent> content_;
    Form form_ = Form::None;
    bool shown_ = false;
};

}  // namespace vt
