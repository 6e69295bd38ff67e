#pragma once
// The message dialog of the classic overlay, for the moments before the GPU-drawn confirm is usable (the update
// check, the new-version notice, login failures on the init screen). One dialog for the whole process; it does
// not close itself: a callback (or its caller) calls hide2dConfirm. While it shows, the overlay's other children
// are hidden; hiding it shows them all again.
#include <memory>
#include <string>

#include "platform/overlay/Shape.h"
#include "platform/overlay/Sprite.h"
#include "screens/confirm/UI2DConfirm.h"

namespace vt {

// The dialog's root: a full-screen backdrop that catches touches, and the body centred on a 450 x 320 box.
class PanelUI2DConfirm : public overlay::Sprite {
public:
    PanelUI2DConfirm();
    void setSize(double w, double h);
    const std::shared_ptr<UI2DConfirm>& confirm() const { return confirm_; }

private:
    std::shared_ptr<overlay::Sprite> bg_;
    std::shared_ptr<UI2DConfirm> confirm_;
};

class Panel2dConfirm {
public:
    static Panel2dConfirm& instance();

    // A request without any callback still gets a closing button (the confirm label, or the text table's OK), so
    // the dialog can always be closed.
    void show2dConfirm(const std::string& tip, const std::string& confirmTxt, const std::string& cancelTxt = "",
                       const Fn<void()>& confirmCb = nullptr, const Fn<void()>& cancelCb = nullptr);
    void hide2dConfirm();
    bool shown() const;
    const std::shared_ptr<PanelUI2DConfirm>& dialog() const { return dialog_; }

    // Tests: a fresh dialog sized to the UI root of the moment.
    static void resetForTests();

private:
    Panel2dConfirm();
    std::shared_ptr<PanelUI2DConfirm> dialog_;
};

}  // namespace vt
