/*
 * Draws the account-binding form and judges what is typed into it. build() makes the fixed parts
 * once from the content's textures, while makeFields() puts new input fields on the separate
 * overlay layer, which SystemContent asks for when the form has faded in. An edit runs from the
 * field's callback to edited(), which sets a mark through setMark(), and the three marks alone
 * decide whether the bind button is enabled. pressBind() and pressCancel() hand the outcome to the
 * panel as events and leave the form itself unchanged.
 */
#include "features/system/ui/BindAccountContent.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/base/DisplayHost.h"
#include "display/classic/UI2DTextField.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "features/system/SystemEvents.h"
#include "features/system/ui/SystemEventNames.h"
#include "platform/gpu/Image.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
constexpr double FIELD_X = 290, FIELD_Y[3] = {110, 240, 370};
constexpr double FIELD_W = 456, FIELD_H = 35;
// The frame leaves 19 to the left, right and top of a field and 20 below it: 456 + 38 = 494 and 35
// + 39 = 74.
constexpr int32_t FRAME_W = 494, FRAME_H = 74, MARK_BOX = 71;
constexpr int32_t BUTTON_W = 460, BUTTON_Y = 470;
const ColorSet kRuleColor = {0xFFFF80, 0xFFFF80, 0xFFFF80, 0xFFFF80};
}  // namespace

BindAccountContent::BindAccountContent(GpuContentDisplayBase* c) : c_(c) {
    // Made here and not in build(), because setMark() empties a holder without testing it, even on
    // a form not yet built.
    for (auto& h : markHolders_) h = gpu::Sprite::create();
}

void BindAccountContent::build() {
    if (built_ || !c_) return;
    built_ = true;
    const auto& t = StringTableManager::instance();
    addCommonBg(c_, {.width = WIDTH, .height = HEIGHT});
    addTopChild(c_, {.texture = "angle_bg", .x = 0, .y = 0});
    addText({.text = t.UI_SYSTEM_BIND_ACCOUNT_TXT, .fontSize = 30, .color = ColorUtil::yellow(), .x = int32_t(WIDTH / 2),
             .y = 30, .align = 1});
    const std::string labels[FIELDS] = {t.UI_LOGIN_ACCOUNT, t.UI_LOGIN_PASSWORD, t.UI_CONFIRM_PASSWORD_TXT};
    for (int i = 0; i < FIELDS; ++i) {
        const double frameX = FIELD_X - 19, frameY = FIELD_Y[i] - 19;
        if (auto frame = addUIGrid9(c_, {.texture = "white_boredr_grid9_0", .width = FRAME_W, .height = FRAME_H,
                                         .x = frameX, .y = frameY})) {
            frame->setColor(ColorUtil::pureBlack());
            frame->setAlpha(0.5);
        }
        // For the e-mail field the frame starts at 271, 91, so its mark box starts at 271 + 494 +
        // 6 = 771 and 91 + 1.5 = 92.5.
        markHolders_[i]->setX(frameX + FRAME_W + 6);
        markHolders_[i]->setY(frameY + (FRAME_H - MARK_BOX) / 2.0);
        panelTopLayer()->addChild(markHolders_[i]);
        addText({.text = labels[i], .fontSize = 24, .x = 263, .y = int32_t(FIELD_Y[i]) + 4, .align = 2});
    }
    addText({.text = t.UI_REG_ACCOUNT_RULE, .fontSize = 20, .color = kRuleColor, .x = int32_t(FIELD_X - 19),
             .y = int32_t(FIELD_Y[EMAIL]) + 60, .multilineW = 400});
    addText({.text = t.UI_REG_PASSWORD_RULE, .fontSize = 20, .color = kRuleColor, .x = int32_t(FIELD_X - 19),
             .y = int32_t(FIELD_Y[PASSWORD]) + 60, .multilineW = 400});
    // The same gap stands left, between and right: (950 - 920) / 3 = 10, so the buttons start at
    // 10 and 480.
    const int32_t gap = int32_t(WIDTH - 2 * BUTTON_W) / 3;
    auto cancel = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c_, {.text = t.UI_CANCEL_BTN_TXT, .x = gap, .y = BUTTON_Y, .width = BUTTON_W}));
    if (cancel) cancel->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressCancel(); }));
    bind_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c_, {.text = t.UI_SYSTEM_BIND_ACCOUNT_BTN_TXT, .x = 2 * gap + BUTTON_W, .y = BUTTON_Y, .width = BUTTON_W}));
    if (bind_) bind_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressBind(); }));
    // The button did not exist for marks set before this point, so they are applied again; with no
    // marks this disables it.
    for (int i = 0; i < FIELDS; ++i) setMark(Field(i), marks_[i]);
}

void BindAccountContent::makeFields(double originX, double originY) {
    auto* layer = DisplayHost::get().layer2d();
    if (layer) {
        layer->setVisible(true);
        layer->removeChildren();
    }
    for (int i = 0; i < FIELDS; ++i) {
        auto f = UIUtil::getTextField2D(FIELD_W, FIELD_H, 24, "left", i != EMAIL);
        // Copied into the callback, because the loop variable is gone by the time an edit arrives.
        const Field which = Field(i);
        f->registerChangeTxtCallback(Fn<void(overlay::Event&)>([this, which](overlay::Event&) { edited(which); }));
        if (layer) layer->addChild(f);
        fields_[i] = f;
        // The old marks judged the text of the replaced fields; clearing them also disables the
        // bind button.
        setMark(which, Mark::None);
    }
    // Over their frames, from the form's resting place: the overlay does not follow the form's fade.
    for (int i = 0; i < FIELDS; ++i) {
        fields_[i]->setX(originX + FIELD_X);
        fields_[i]->setY(originY + FIELD_Y[i]);
    }
    fields_[EMAIL]->setText(defaultAccount);
}

bool BindAccountContent::bindEnabled() const {
    return marks_[EMAIL] == Mark::Valid && marks_[PASSWORD] == Mark::Valid && marks_[CONFIRM] == Mark::Valid;
}

void BindAccountContent::setMark(Field f, Mark m) {
    // Stored first, since bindEnabled() reads the marks.
    marks_[f] = m;
    if (bind_) bind_->setEnabled(bindEnabled());
    auto& holder = markHolders_[f];
    // Emptied before the early returns, so neither Mark::None nor a missing texture leaves the old
    // picture standing.
    holder->removeChildren();
    if (m == Mark::None || !c_) return;
    auto tex = c_->textureOf(m == Mark::Valid ? "select_green" : "wrong_icon");
    if (!tex) return;
    auto img = gpu::Image::create(tex);
    // Centred on whole units: a picture 40 wide starts at trunc(31 / 2) = 15.
    img->setX(std::trunc((MARK_BOX - img->width()) / 2));
    img->setY(std::trunc((MARK_BOX - img->height()) / 2));
    holder->addChild(img);
}

void BindAccountContent::edited(Field f) {
    if (!fields_[f]) return;
    const std::string& text = fields_[f]->text();
    switch (f) {
        case EMAIL:
            setMark(EMAIL, Utility::checkEmail(text) ? Mark::Valid : Mark::Invalid);
            break;
        case PASSWORD:
            // The confirmation keeps its mark until it is edited itself.
            setMark(PASSWORD, AccountFormRules::passwordLongEnough(text) ? Mark::Valid : Mark::Invalid);
            break;
        case CONFIRM:
            // Without a password field the repeated password counts as wrong.
            setMark(CONFIRM, fields_[PASSWORD] && text == fields_[PASSWORD]->text() ? Mark::Valid : Mark::Invalid);
            break;
        default:
            break;
    }
    // The cut is no edit: the mark keeps what the text before it decided until the next edit.
    if (f != EMAIL) {
        const std::string cut = AccountFormRules::cutPassword(fields_[f]->text());
        // Written back only when something was cut off, so an ordinary edit leaves the field
        // alone.
        if (cut != fields_[f]->text()) fields_[f]->setText(cut);
    }
}

void BindAccountContent::pressBind() {
    // Tested here too, because this method is public and can be called without the button.
    if (!bindEnabled() || !c_ || !c_->panel()) return;
    auto e = std::make_shared<BindAccountEvent>(SystemEventNames::BIND_ACCOUNT_BTN);
    e->email = fields_[EMAIL] ? fields_[EMAIL]->text() : "";
    e->password = fields_[PASSWORD] ? fields_[PASSWORD]->text() : "";
    e->confirmPassword = fields_[CONFIRM] ? fields_[CONFIRM]->text() : "";
    c_->panel()->invokeCallback(e);
}

void BindAccountContent::pressCancel() {
    if (c_ && c_->panel()) c_->panel()->invokeCallback(std::make_shared<DisplayEvent>(SystemEventNames::BIND_ACCOUNT_CANCEL_BTN));
}

void BindAccountContent::dispose() {
    for (auto& f : fields_) f.reset();
    bind_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
