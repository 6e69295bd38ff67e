#pragma once
// One form of the common confirm dialog (a layered widget of its content). It keeps the request it shows
// (confirm and cancel callbacks and the argument) and answers its buttons: a click first raises
// "panel_common_confirm_hide_panel" through the panel (the confirm module closes the dialog), then calls the
// button's callback with the argument (with nothing when the argument is null), then drops the argument. A
// button answers once per request. A form knows its dialog box size; it centres itself on the screen and moves
// up by half of its growth.
//
// A form filled before its content has any atlas builds nothing; refill() builds it again from the stored
// request once the atlas is there.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;
class UISimpleButton;

class ConfirmForm : public GpuLayerDisplayBase {
public:
    // A button's callback: gets the argument, or an undefined value when there is none.
    using ConfirmFn = Fn<void(const amf::Value&)>;

    // The three skins a caller may choose by colour code; any other code takes the common skin.
    static constexpr int32_t BTN_COLOR_COMMON = 0;
    static constexpr int32_t BTN_COLOR_RED = 1;
    static constexpr int32_t BTN_COLOR_YELLOW = 2;

    void onConfirm();
    void onCancel();

    // A request whose buttons have not been answered.
    bool waiting() const { return waiting_; }
    // Forgets the callbacks and the argument without calling them.
    void dropRequest();
    const amf::Value& param() const { return param_; }
    bool hasConfirm() const { return static_cast<bool>(cbConfirm_); }
    bool hasCancel() const { return static_cast<bool>(cbCancel_); }

    // The screen the form centres on; it places itself again.
    void setScreen(double w, double h);
    // Builds the pieces again from the stored request (after the content's atlas arrived).
    void refill();
    // Filled while the content had no atlas: nothing is drawn yet.
    bool builtBlind() const { return blind_; }

    double boxWidth() const { return boxW_; }
    // The dialog's growth over its minimum height (half of it moves the dialog up).
    double growth() const { return growth_; }

protected:
    ConfirmForm(GpuContentDisplayBase* host, double boxW, double screenW, double screenH);

    // A new request: its callbacks and argument replace the stored ones.
    void setRequest(const ConfirmFn& ok, const ConfirmFn& cancel, const amf::Value& param);
    // Removes the pieces of the previous request and builds the current one.
    void rebuild();
    virtual void build() = 0;
    void setGrowth(double g);
    // A button of the colour code's skin, its click bound to confirm or cancel.
    std::shared_ptr<UISimpleButton> addAnswerButton(int32_t colorCode, const std::string& label, int32_t x, int32_t y,
                                                    int32_t width, bool confirm);

    GpuContentDisplayBase* host_;
    double screenW_, screenH_;

private:
    void press(bool confirm);
    void place();

    double boxW_;
    double growth_ = 0;
    ConfirmFn cbConfirm_, cbCancel_;
    amf::Value param_{amf::Null{}};
    bool waiting_ = false;
    bool blind_ = false;
};

// Dialog boxes are centred on a 360 px tall box; every form moves up by half of its growth over it.
inline double confirmDialogTop(double screenH, double growth) { return (screenH - 360) / 2 - growth / 2; }

}  // namespace vt
