/*
 * Builds the account-login form and turns its button presses into panel events. Backgrounds,
 * labels and buttons are drawn once, when the textures are loaded, while the input fields are made
 * on the overlay layer at each show, so either part may exist first. Both of these steps and each
 * edit end in refreshLogin, which works out one flag from the two texts and applies it to the
 * button. Offsets are read from the stored size when things are placed, so setSize has to come
 * before them.
 */
#include "features/login/register/PanelLogin.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "display/base/DisplayHost.h"
#include "display/classic/UI2DTextField.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "screens/cover/AccountFormRules.h"
#include "screens/cover/LoginEvent.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
constexpr double LAYER_X = 165, LAYER_Y = 135;
constexpr double BG_W = 950, BG_H = 510;
constexpr double FIELD_X = 455, FIELD_Y[2] = {273, 379};
constexpr double FIELD_W = 456, FIELD_H = 35;
constexpr int32_t FRAME_W = 494, FRAME_H = 74;
constexpr int32_t BUTTON_W = 305, BUTTON_Y = 390;

// Clears the whole overlay layer, not just this form's two fields; without a layer it does
// nothing.
void emptyOverlay() {
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
}
}  // namespace

LoginContent::LoginContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &LoginContent::build));
}

void LoginContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Half of the width beyond the 1280 design, cut to a whole number: 1600 gives 160, and 1281 gives
// 0.
double LoginContent::dx() const { return std::trunc((w_ - 1280) / 2); }
double LoginContent::dy() const { return std::trunc((h_ - 720) / 2); }

void LoginContent::build() {
    // A repeated texture callback must not add a second set of children.
    if (built_) return;
    built_ = true;
    auto form = std::make_shared<GpuLayerDisplayBase>();
    form->setX(LAYER_X + dx());
    form->setY(LAYER_Y + dy());
    addChild(form);
    form->addCommonBg(this, {.width = BG_W, .height = BG_H});
    if (auto t = textureOf("login_txt")) form->addTopChild(this, {.texture = "login_txt", .x = (BG_W - t->width()) / 2, .y = -t->height() / 2});
    const auto& text = StringTableManager::instance();
    const std::string labels[2] = {text.UI_LOGIN_ACCOUNT, text.UI_LOGIN_PASSWORD};
    for (int i = 0; i < 2; ++i) {
        // The field constants are stage positions, while the form's children count from its own
        // corner: 273 - 135 puts the first row at 138. The frame starts 19 to the left of the
        // field, half of 494 - 456, so the field is centred across it.
        const double fy = FIELD_Y[i] - LAYER_Y;
        if (auto frame = form->addUIGrid9(this, {.texture = "white_boredr_grid9_0", .width = FRAME_W, .height = FRAME_H,
                                                 .x = FIELD_X - LAYER_X - 19, .y = fy - 19})) {
            frame->setColor(ColorUtil::pureBlack());
            frame->setAlpha(0.58);
        }
        form->addText({.text = labels[i], .fontSize = 24, .x = 263, .y = int32_t(fy) + 4, .align = 2});
    }
    auto button = [&](const std::string& label, int32_t x, Fn<void()> action) {
        auto b = std::dynamic_pointer_cast<UISimpleButton>(
            form->addButton(this, {.text = label, .x = x, .y = BUTTON_Y, .width = BUTTON_W}));
        // The action is captured by value because a press comes after the helper and its arguments
        // are gone.
        if (b) b->registerClickBtnCallback(ButtonFn([action](const amf::Value&) { action(); }));
        return b;
    };
    // Whole-number division: 950 - 915 leaves 35, so the gap is 8 and the buttons start at 8, 321
    // and 634.
    const int32_t gap = int32_t(BG_W - 3 * BUTTON_W) / 4;
    button(text.UI_FORGET_PWS_BTN_TXT, gap, Fn<void()>(this, &LoginContent::pressForgetPassword));
    button(text.UI_REG_BTN_TXT, 2 * gap + BUTTON_W, Fn<void()>(this, &LoginContent::pressRegister));
    loginBtn_ = button(text.UI_LOGIN_BTN_TXT, 3 * gap + 2 * BUTTON_W, Fn<void()>(this, &LoginContent::pressLogin));
    // Added to the content and not to the form, so its place follows the full width: 1280 - 140 =
    // 1140.
    if (auto back = std::dynamic_pointer_cast<UISimpleButton>(
            addGraphicalButton(this, {.icon = "btn_back_graphic_icon", .x = int32_t(w_ - 140), .y = 16})))
        back->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressBack(); }));
    // Fields made before the button existed have already set the flag; this brings the new button
    // into line with it.
    refreshLogin();
}

void LoginContent::makeFields() {
    // Takes the previous showing's fields off first, or the new ones would be stacked on them.
    emptyOverlay();
    auto* layer = DisplayHost::get().layer2d();
    auto make = [&](int i, bool password) {
        auto f = UIUtil::getTextField2D(FIELD_W, FIELD_H, 24, "left", password);
        f->setX(FIELD_X + dx());
        f->setY(FIELD_Y[i] + dy());
        f->registerChangeTxtCallback(Fn<void(overlay::Event&)>(this, &LoginContent::onEdit));
        if (layer) layer->addChild(f);
        return f;
    };
    account_ = make(0, false);
    password_ = make(1, true);
    refreshLogin();
}

void LoginContent::setAccount(const std::string& s) {
    // Before the first makeFields there is nowhere to put the text, so it is dropped and not kept
    // for later.
    if (!account_) return;
    account_->setText(s);
    refreshLogin();
}

void LoginContent::setPassword(const std::string& s) {
    if (!password_) return;
    password_->setText(s);
    refreshLogin();
}

void LoginContent::onEdit(overlay::Event&) { refreshLogin(); }

void LoginContent::refreshLogin() {
    // The flag stays false while either field is missing, and it is kept even when there is no
    // button yet, since pressLogin tests the flag and not the button.
    loginOn_ = account_ && password_ && AccountFormRules::loginEnabled(account_->text(), password_->text());
    if (loginBtn_) loginBtn_->setEnabled(loginOn_);
}

void LoginContent::raise(const std::string& type, bool withFields, bool overlayToo) {
    std::shared_ptr<DisplayEvent> e;
    if (withFields) {
        auto le = std::make_shared<LoginEvent>(type);
        le->account = account_ ? account_->text() : "";
        le->password = password_ ? password_->text() : "";
        e = le;
    } else {
        e = std::make_shared<DisplayEvent>(type);
    }
    // The texts are already copied into the event here. Emptying comes before the callback, so
    // whatever a listener puts on the overlay layer in answer stays there.
    if (overlayToo) emptyOverlay();
    if (panel()) panel()->invokeCallback(e);
}

void LoginContent::pressLogin() {
    // The button is disabled while the rules fail; a press that reaches here anyway changes nothing.
    if (!loginOn_) return;
    raise(PanelLogin::EVENT_LOGIN, true, false);
}
void LoginContent::pressRegister() { raise(PanelLogin::EVENT_REGISTER, true, true); }
void LoginContent::pressForgetPassword() { raise(PanelLogin::EVENT_FORGET_PASSWORD, false, false); }
void LoginContent::pressBack() { raise(PanelLogin::EVENT_BACK, false, true); }

void LoginContent::dispose() {
    // Only the references held here are dropped; taking the fields off the overlay layer is the
    // work of hide.
    account_.reset();
    password_.reset();
    loginBtn_.reset();
    GpuContentDisplayBase::dispose();
}

PanelLogin::PanelLogin() : content_(std::make_shared<LoginContent>()) { setContent(content_); }

void PanelLogin::show() {
    // Every staging starts with empty fields.
    content_->makeFields();
    GpuDisplayBase::show();
}

void PanelLogin::hide() {
    emptyOverlay();
    GpuDisplayBase::hide();
}

}  // namespace vt
