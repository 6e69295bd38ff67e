#pragma once
// The text input screen (chat lines, notices), opened on the top layer. It raises no UI events: it hands the
// text to its opener through the send callback.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuDisplayBase.h"
#include "screens/input/InputContent.h"

namespace vt {

class PanelInput : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelInput";

    PanelInput();
    void setCbConfirmSend(const Fn<void(const std::string&)>& fn) { content_->cbConfirmSend = fn; }
    void setCbHideChat(const Fn<void()>& fn) { content_->cbHideChat = fn; }
    void setMaxChar(int32_t n) { content_->maxChar = n; }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    // Each opening starts empty; leaving clears the field off the overlay.
    void show() override;
    void hide() override;
    const std::shared_ptr<InputContent>& inputContent() const { return content_; }

private:
    std::shared_ptr<InputContent> content_;
};

}  // namespace vt
