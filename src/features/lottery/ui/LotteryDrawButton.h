#pragma once
// A draw button of a merchant: its merchant's skins, and over it a caption picture that says whose draw it is
// while the button is enabled, the plain caption while it is held, and the plain caption greyed (white top,
// light grey bottom, half transparent) while it is disabled. A release inside it runs its action.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/Image.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;
class UISimpleButton;

class LotteryDrawButton {
public:
    static constexpr int32_t WIDTH = 200, HEIGHT = 84;
    // The bottom corners of a greyed caption.
    static constexpr uint32_t GREY = 0xCBCBCB;
    struct Look {
        std::string common, highlight, disabled;  // skins
        std::string caption, plain;               // captions: the merchant's and the plain one
        bool cashStyle = false;
    };
    LotteryDrawButton(GpuContentDisplayBase* c, GpuLayerDisplayBase& on, Look look, int32_t x, int32_t y,
                      std::function<void()> action);

    void setEnabled(bool v);
    bool enabled() const;
    // The caption shown now, and whether it is greyed.
    const std::string& caption() const { return shown_; }
    bool greyed() const { return greyed_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }

private:
    void showCaption(const std::string& name, bool grey);

    GpuContentDisplayBase* c_;
    GpuLayerDisplayBase& on_;
    Look look_;
    int32_t x_, y_;
    std::shared_ptr<UISimpleButton> button_;
    gpu::ImagePtr captionImage_;
    std::string shown_;
    bool greyed_ = false;
};

}  // namespace vt
