/*
 * Shows the registration form and judges its three fields as the player types. The drawn part is
 * made once, when the textures are loaded; the input fields are made on the overlay layer at each
 * show and placed from the content's position, so the panel's setSize has to come before show.
 * Each edit sets marks first and then shortens a password that is too long. Marks are kept as
 * values apart from their pictures, so one set before the textures arrive is drawn when build
 * runs. Confirm and cancel only raise events through the panel.
 */
#include "features/login/register/PanelRegister.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/base/DisplayHost.h"
#include "display/classic/UI2DTextField.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "platform/gpu/Image.h"
#include "screens/cover/RegisterEvent.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
constexpr double CONTENT_X = 165, CONTENT_Y = 95;
constexpr double BG_W = 950, BG_H = 570;
// These positions count from the content's corner; makeFields adds the content's own position to
// get overlay coordinates.
constexpr double FIELD_X = 290, FIELD_Y[3] = {104, 234, 368};
constexpr double FIELD_W = 456, FIELD_H = 35;
constexpr int32_t FRAME_W = 494, FRAME_H = 74, MARK_BOX = 71;
constexpr int32_t BUTTON_W = 415, BUTTON_Y = 460;
const ColorSet kRuleColor = {0xFFFF80, 0xFFFF80, 0xFFFF80, 0xFFFF80};

void emptyOverlay() {
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
}
}  // namespace

RegisterContent::RegisterContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &RegisterContent::build));
    // The holders are made here and not in build, because makeFields calls setMark and may run
    // before the textures are loaded.
    for (auto& h : markHolders_) h = gpu::Sprite::create();
}

void RegisterContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

double RegisterContent::dx() const { return std::trunc((w_ - 1280) / 2); }
double RegisterContent::dy() const { return std::trunc((h_ - 720) / 2); }

void RegisterContent::build() {
    if (built_) return;
    built_ = true;
    addCommonBg(this, {.width = BG_W, .height = BG_H});
    if (auto t = textureOf("reg_txt")) addTopChild(this, {.texture = "reg_txt", .x = (BG_W - t->width()) / 2, .y = -t->height() / 2});
    const auto& text = StringTableManager::instance();
    const std::string labels[FIELDS] = {text.UI_LOGIN_ACCOUNT, text.UI_LOGIN_PASSWORD, text.UI_CONFIRM_PASSWORD_TXT};
    for (int i = 0; i < FIELDS; ++i) {
        const double frameX = FIELD_X - 19, frameY = FIELD_Y[i] - 19;
        if (auto frame = addUIGrid9(this, {.texture = "white_boredr_grid9_0", .width = FRAME_W, .height = FRAME_H,
                                           .x = frameX, .y = frameY})) {
            frame->setColor(ColorUtil::pureBlack());
            frame->setAlpha(0.58);
        }
        // The mark's box stands 6 to the right of the frame and is centred on its height: for the
        // e-mail row x is 271 + 494 + 6 = 771 and y is 85 + 1.5 = 86.5.
        markHolders_[i]->setX(frameX + FRAME_W + 6);
        markHolders_[i]->setY(frameY + (FRAME_H - MARK_BOX) / 2.0);
        panelTopLayer()->addChild(markHolders_[i]);
        addText({.text = labels[i], .fontSize = 24, .x = 263, .y = int32_t(FIELD_Y[i]) + 4, .align = 2});
    }
    // The width of 493 keeps the rule texts about as wide as the 494 frame above them; English
    // gets 200 more before it wraps.
    const int32_t wrap = DisplayHost::get().clientLanguage() == "en" ? 693 : 493;
    addText({.text = text.UI_REG_ACCOUNT_RULE, .fontSize = 20, .color = kRuleColor, .x = int32_t(FIELD_X - 19),
             .y = int32_t(FIELD_Y[EMAIL]) + 60, .multilineW = wrap});
    addText({.text = text.UI_REG_PASSWORD_RULE, .fontSize = 20, .color = kRuleColor, .x = int32_t(FIELD_X - 19),
             .y = int32_t(FIELD_Y[PASSWORD]) + 60, .multilineW = wrap});
    auto button = [&](const std::string& label, int32_t x, Fn<void()> action) {
        auto b = std::dynamic_pointer_cast<UISimpleButton>(addButton(this, {.text = label, .x = x, .y = BUTTON_Y, .width = BUTTON_W}));
        if (b) b->registerClickBtnCallback(ButtonFn([action](const amf::Value&) { action(); }));
    };
    // 950 - 830 leaves 120, so the gap is 40 and the buttons start at 40 and 495, with 40 left at
    // the right edge.
    const int32_t gap = int32_t(BG_W - 2 * BUTTON_W) / 3;
    button(text.UI_CANCEL_BTN_TXT, gap, Fn<void()>(this, &RegisterContent::pressCancel));
    button(text.UI_CONFIRM_BTN_TXT, 2 * gap + BUTTON_W, Fn<void()>(this, &RegisterContent::pressConfirm));
    // Draws the marks that were set before the textures were there; until now only their values
    // were kept.
    for (int i = 0; i < FIELDS; ++i) setMark(Field(i), marks_[i]);
}

void RegisterContent::makeFields() {
    emptyOverlay();
    auto* layer = DisplayHost::get().layer2d();
    for (int i = 0; i < FIELDS; ++i) {
        auto f = UIUtil::getTextField2D(FIELD_W, FIELD_H, 24, "left", i != EMAIL);
        // The overlay layer does not move with this content, so the content's position is added by
        // hand. At the design size the e-mail field stands at 165 + 290 = 455 and 95 + 104 = 199.
        f->setX(x() + FIELD_X);
        f->setY(y() + FIELD_Y[i]);
        // Each callback needs its own copy of the index, since the loop variable is gone when an
        // edit comes.
        const Field which = Field(i);
        f->registerChangeTxtCallback(Fn<void(overlay::Event&)>([this, which](overlay::Event&) { edited(which); }));
        if (layer) layer->addChild(f);
        fields_[i] = f;
        setMark(which, Mark::None);
    }
    fields_[EMAIL]->setText(defaultAccount_);
}

void RegisterContent::setMark(Field f, Mark m) {
    // The value is stored before anything can return early, so mark() is right even when no
    // picture can be drawn.
    marks_[f] = m;
    auto& holder = markHolders_[f];
    holder->removeChildren();
    if (m == Mark::None) return;
    auto tex = textureOf(m == Mark::Valid ? "select_green" : "wrong_icon");
    if (!tex) return;
    auto img = gpu::Image::create(tex);
    // Centres the picture in the 71-wide box, on a whole number: a picture 30 wide goes to 20.
    img->setX(std::trunc((MARK_BOX - img->width()) / 2));
    img->setY(std::trunc((MARK_BOX - img->height()) / 2));
    holder->addChild(img);
}

void RegisterContent::edited(Field f) {
    // Without its field, as before the first makeFields or after dispose, an edit has nothing to
    // judge.
    if (!fields_[f]) return;
    const std::string email = fields_[EMAIL] ? fields_[EMAIL]->text() : "";
    const std::string password = fields_[PASSWORD] ? fields_[PASSWORD]->text() : "";
    const std::string confirm = fields_[CONFIRM] ? fields_[CONFIRM]->text() : "";
    switch (f) {
        case EMAIL:
            setMark(EMAIL, Utility::checkEmail(email) ? Mark::Valid : Mark::Invalid);
            break;
        case PASSWORD:
            if (!AccountFormRules::passwordLongEnough(password)) {
                setMark(PASSWORD, Mark::Invalid);
            } else {
                setMark(PASSWORD, Mark::Valid);
                // A changed password can break or restore the match, so the repeated one is judged
                // again here: "abcdef" repeated correctly turns invalid once the password becomes
                // "abcdefg". A repeat not yet typed gets no mark.
                if (!confirm.empty()) setMark(CONFIRM, confirm == password ? Mark::Valid : Mark::Invalid);
            }
            break;
        case CONFIRM:
            setMark(CONFIRM, confirm == password ? Mark::Valid : Mark::Invalid);
            break;
        default:
            break;
    }
    // The cut is no edit: the marks keep what the text before it decided until the next edit.
    if (f != EMAIL) {
        const std::string cut = AccountFormRules::cutPassword(fields_[f]->text());
        // The text is written back only when the cut shortened it: 20 bytes become 18, while 18 or
        // fewer are left alone. Should writing it raise another change, that one finds nothing
        // more to cut.
        if (cut != fields_[f]->text()) fields_[f]->setText(cut);
    }
}

void RegisterContent::pressConfirm() {
    auto e = std::make_shared<RegisterEvent>(PanelRegister::EVENT_CONFIRM);
    // The texts go out as they stand, whatever the marks say; a missing field leaves the event's
    // member at its default.
    if (fields_[EMAIL]) e->email = fields_[EMAIL]->text();
    if (fields_[PASSWORD]) e->password = fields_[PASSWORD]->text();
    if (fields_[CONFIRM]) e->confirmPassword = fields_[CONFIRM]->text();
    if (panel()) panel()->invokeCallback(e);
}

void RegisterContent::pressCancel() {
    // The overlay layer is not emptied here; the fields go when the panel is hidden.
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(PanelRegister::EVENT_CANCEL));
}

void RegisterContent::dispose() {
    for (auto& f : fields_) f.reset();
    GpuContentDisplayBase::dispose();
}

PanelRegister::PanelRegister() : content_(std::make_shared<RegisterContent>()) { setContent(content_); }

void PanelRegister::setSize(double w, double h) {
    content_->setSize(w, h);
    // The margin grows by half of the extra width: at 1600 x 720 the content stands at 165 + 160 =
    // 325. The next makeFields reads this position.
    content_->setX(CONTENT_X + std::trunc((w - 1280) / 2));
    content_->setY(CONTENT_Y + std::trunc((h - 720) / 2));
}

void PanelRegister::show() {
    // The fields are replaced at each show, so earlier input and marks do not come back.
    content_->makeFields();
    GpuDisplayBase::show();
}

void PanelRegister::hide() {
    GpuDisplayBase::hide();
    emptyOverlay();
}

}  // namespace vt
