/*
 * Runs a text entry bar with its field on the overlay layer and its send button in the GPU-drawn
 * frame. show() and build() can come in either order: show() creates and places the field, build()
 * waits for the textures, and they meet through field_ and sendEnabled_. Text changes go through
 * onTextChanged(), which applies the maxChar limit and switches the send button. Sending hands the
 * filtered text to cbConfirmSend; a tap above the bar closes the screen.
 */
#include "screens/input/InputContent.h"

#include "app/base/UiConstant.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/classic/UI2DTextField.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/TextFormat.h"
#include "platform/runtime/Utf8.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
bool ideograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }
}  // namespace

InputContent::InputContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &InputContent::build));
}

void InputContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Ideographs count two and other characters one, so two letters and one ideograph count 4.
int32_t InputContent::count(const std::string& text) {
    int32_t n = 0;
    for (char32_t c : utf8::decode(text)) n += ideograph(c) ? 2 : 1;
    return n;
}

int32_t InputContent::weight(const std::string& text) {
    auto cps = utf8::decode(text);
    return !cps.empty() && cps.front() > 255 ? 2 : 1;
}

// Cuts between whole code points and stops at the first that does not fit: with a limit of 3, two
// ideographs are cut to one, since 2 + 2 exceeds 3.
std::string InputContent::cutToCount(const std::string& text, int32_t maxCount) {
    std::u32string kept;
    int32_t n = 0;
    for (char32_t c : utf8::decode(text)) {
        int32_t add = ideograph(c) ? 2 : 1;
        if (n + add > maxCount) break;
        n += add;
        kept.push_back(c);
    }
    return utf8::encode(kept);
}

void InputContent::makeField() {
    if (field_) return;
    field_ = std::make_shared<UI2DTextField>();
    field_->setType(overlay::TextField::INPUT);
    field_->setWidth(FIELD_W);
    field_->setHeight(70);
    overlay::TextFormat f;
    f.size = 24;
    field_->setDefaultTextFormat(f);
    field_->setWordWrap(true);
    field_->setMultiline(true);
    field_->registerChangeTxtCallback(Fn<void(overlay::Event&)>([this](overlay::Event&) { onTextChanged(); }));
}

void InputContent::build() {
    const double barY = h_ - BAR_RISE;
    // A single image of the common folder, stretched over the screen.
    addBottomChild(this, {.texture = "black_grid9", .width = w_, .height = h_, .alpha = 0.7});
    addUIGrid9(this, {.texture = "blue_grid9_0", .width = 1024, .height = 107, .x = (w_ - 1024) / 2, .y = barY});
    auto btn = addGraphicalButton(this, {.icon = "btn_chat_graphic_icon",
                                         .x = static_cast<int32_t>((w_ - 1024) / 2 + SEND_X),
                                         .y = static_cast<int32_t>(barY + 5)});
    send_ = std::dynamic_pointer_cast<UISimpleButton>(btn);
    if (send_) {
        send_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onSend(); }));
        // Text may have been entered before the button existed, so the button takes the stored
        // state.
        send_->setEnabled(sendEnabled_);
    }
    outside_ = addDummy(this, {.x = 0, .y = 0, .width = w_, .height = barY,
                               .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onTapOutside(); })});
    // Set here only when show() ran before the textures arrived; otherwise show() places the field
    // itself.
    if (field_) {
        field_->setX((w_ - 1024) / 2 + FIELD_X);
        field_->setY(barY + 18);
        GpuMain::layer2d()->addChild(field_);
    }
}

void InputContent::show() {
    makeField();
    field_->setWordWrap(true);
    field_->setMultiline(true);
    field_->setText("");
    // Run by hand so that the empty text resets lastLength_, the field's limit and the send
    // button.
    onTextChanged();
    field_->setX((w_ - 1024) / 2 + FIELD_X);
    field_->setY(h_ - BAR_RISE + 18);
    GpuMain::layer2d()->addChild(field_);
    GpuMain::layer2d()->setVisible(true);
}

void InputContent::hide() {
    GpuMain::layer2d()->removeChildren();
    cbConfirmSend = nullptr;
}

void InputContent::onTextChanged() {
    if (!field_) return;
    std::string text = field_->overlay::TextField::text();
    int32_t len = static_cast<int32_t>(utf8::decode(text).size());
    // A paste (several characters in one change) may jump past the maximum: it is cut to fit, so no opener is
    // handed more than it allows. Typing one character at a time is governed by the field's limit below.
    if (len - lastLength_ > 1 && count(text) > maxChar) {
        text = cutToCount(text, maxChar);
        field_->setText(text);
        len = static_cast<int32_t>(utf8::decode(text).size());
    }
    lastLength_ = len;
    const int32_t n = count(text);
    // Locks the field at its present length when another character of the first one's weight would
    // not fit; 0 lifts the limit. With maxChar at 10, four ideographs count 8 and 8 + 2 still
    // fits, while five count 10 and fix the length at 5.
    field_->setMaxChars(n + weight(text) > maxChar ? len : 0);
    sendEnabled_ = !field_->text().empty();
    if (send_) send_->setEnabled(sendEnabled_);
}

void InputContent::onSend() {
    if (cbConfirmSend && field_ && !field_->text().empty()) {
        std::string out;
        for (char c : field_->text()) out.push_back(c == '\r' ? '\n' : c);
        out = UI2DTextField::filter(out);
        // hide() clears cbConfirmSend, so the handler is copied before it runs; maxChar is reset
        // first so that a limit set during the handler survives.
        auto cb = cbConfirmSend;
        maxChar = DEFAULT_MAX_CHAR;
        cb(out);
        return;
    }
    maxChar = DEFAULT_MAX_CHAR;
}

void InputContent::onTapOutside() {
    auto keep = shared_from_this();  // closing may release the screen
    if (cbHideChat) cbHideChat();
    UIMain::instance()->hideTop();
    maxChar = DEFAULT_MAX_CHAR;
}

void InputContent::dispose() {
    // The field sits on the overlay layer, not among this content's own children, so it is taken
    // off separately.
    if (field_) field_->removeFromParent();
    cbConfirmSend = nullptr;
    cbHideChat = nullptr;
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
