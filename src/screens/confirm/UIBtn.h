#pragma once
// A button of the classic-overlay dialog: a label over a normal and a pressed look. A release over the button is
// a click; a release elsewhere only restores the normal look.
#include <memory>
#include <string>

#include "platform/overlay/Shape.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/TextField.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UIBtn : public overlay::Sprite {
public:
    static constexpr double HEIGHT = 70;

    UIBtn();
    // Only the width is applied: both looks are stretched to it.
    void setSize(double w, double h);
    void setText(const std::string& t);
    double width() const { return w_; }

    Fn<void()> cbClick;
    const std::shared_ptr<overlay::TextField>& btnTxt() const { return btnTxt_; }
    bool pressedLook() const { return highlight_->visible(); }

    void onDown(overlay::Event&);
    void onUp(overlay::Event&);
    void onReleaseOutside(overlay::Event&);

private:
    void paint();
    double w_ = 229;
    std::shared_ptr<overlay::Shape> common_, highlight_;
    std::shared_ptr<overlay::TextField> btnTxt_;
};

}  // namespace vt
