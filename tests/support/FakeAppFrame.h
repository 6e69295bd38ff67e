/*
 * Each override appends a text entry to one log in call order and updates the matching flag or
 * dialog list, which a test then reads.
 */
#pragma once
// A recording application frame: what the framework asked of the UI root, the confirm dialog and the text table.
#include <functional>
#include <string>
#include <vector>

#include "core/base/AppFrame.h"

namespace vt::test {

class FakeAppFrame : public AppFrame {
public:
    struct Dialog {
        std::string text;
        std::function<void()> onConfirm, onCancel;
    };
    void showLoading() override {
        calls.push_back("showLoading");
        loading = true;
    }
    void hideLoading() override {
        calls.push_back("hideLoading");
        loading = false;
    }
    void setTouchable(bool v) override {
        calls.push_back(v ? "touchable:true" : "touchable:false");
        touchable = v;
    }
    // Neither callback runs here: a test answers by invoking the stored one, which throws
    // std::bad_function_call if empty.
    void showConfirm(const std::string& text, std::function<void()> onConfirm,
                     std::function<void()> onCancel) override {
        calls.push_back("confirm:" + text);
        dialogs.push_back({text, std::move(onConfirm), std::move(onCancel)});
    }
    // Compares whole entries: after a dialog "Quit?", "confirm:Quit?" counts 1 and "confirm" 0.
    size_t count(const std::string& call) const {
        size_t n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<Dialog> dialogs;
    // A flag, not a depth: two shows and one hide leave it false.
    bool loading = false;
    bool touchable = true;
};

}  // namespace vt::test
