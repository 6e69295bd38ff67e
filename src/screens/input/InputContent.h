#pragma once
// The text input screen's content: a dimmed screen, an input bar along the bottom with a multi-line field of the
// classic overlay and a send button. The text is counted against `maxChar` with each CJK ideograph
// (U+4E00..U+9FA5) counting twice; past the maximum nothing more can be typed, and a paste that jumps past it
// is cut to fit. The send callback gets the text with line feeds for carriage returns and only characters the
// bitmap font can draw.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuContentDisplayBase.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UI2DTextField;
class UIDummy;
class UISimpleButton;

class InputContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t DEFAULT_MAX_CHAR = 100;
    static constexpr double BAR_RISE = 131;  // the bar's top above the screen's bottom edge
    // Across the 1024-wide bar: the field from FIELD_X, the send button from SEND_X. The field ends short of the
    // button: the overlay takes every press on its field, so a field over the button would leave it no tap.
    static constexpr int32_t FIELD_X = 18, SEND_X = 1024 - 112;
    static constexpr double FIELD_W = SEND_X - FIELD_X - 8;

    InputContent();
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void dispose() override;

    // The length in characters plus one for each ideograph of U+4E00..U+9FA5.
    static int32_t count(const std::string& text);
    // 2 when the first character's code is above 255, else 1 (1 for an empty text).
    static int32_t weight(const std::string& text);
    // The longest start of the text whose count stays within the maximum.
    static std::string cutToCount(const std::string& text, int32_t maxCount);

    // After each change of the text: the field's typing limit and the send button.
    void onTextChanged();
    void onSend();
    void onTapOutside();

    Fn<void(const std::string&)> cbConfirmSend;
    Fn<void()> cbHideChat;
    int32_t maxChar = DEFAULT_MAX_CHAR;

    const std::shared_ptr<UI2DTextField>& field() const { return field_; }
    bool sendEnabled() const { return sendEnabled_; }
    const std::shared_ptr<UISimpleButton>& sendButton() const { return send_; }

private:
    void build();
    void makeField();

    double w_ = 1280, h_ = 720;
    std::shared_ptr<UI2DTextField> field_;
    std::shared_ptr<UISimpleButton> send_;
    std::shared_ptr<UIDummy> outside_;
    bool sendEnabled_ = false;
    int32_t lastLength_ = 0;  // characters at the last change, to tell a paste from typing
};

}  // namespace vt
