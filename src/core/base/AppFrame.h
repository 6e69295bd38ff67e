#pragma once
// What the framework asks of the application frame, which lies above it: the UI root's busy spinner and touch
// switch, the common confirm dialog and the text table. The application frame installs its implementation at
// start-up; before that (and in tests that install nothing) the calls do nothing and texts come from the
// built-in defaults.
#include <functional>
#include <string>

#include "core/base/Installed.h"

namespace vt {

class AppFrame : public Installed<AppFrame> {
public:
    // UIMain.showLoading with no arguments, UIMain.hideLoading.
    virtual void showLoading() {}
    virtual void hideLoading() {}
    // UIMain.touchable (write).
    virtual void setTouchable(bool value) { (void)value; }
    // ConfirmModule.showPanel(text, confirm, cancel): with only a confirm callback the dialog has one button.
    virtual void showConfirm(const std::string& text, std::function<void()> onConfirm,
                             std::function<void()> onCancel = nullptr) {
        (void)text;
        (void)onConfirm;
        (void)onCancel;
    }
    // An entry of the text table of the current language.
    virtual std::string text(const std::string& key) { return defaultText(key); }

    // The built-in default of the texts the framework shows ("" for others).
    static std::string defaultText(const std::string& key);
};

}  // namespace vt
