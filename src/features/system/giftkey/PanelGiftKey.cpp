/*
 * Draws the gift-code box and ties together two layers: the frame, tips and buttons are drawn
 * through the panel's content, while the input is a field on the separate 2D layer that has to be
 * placed by hand. Showing starts a fade of the box, and only at its end is the box taken back and
 * the field created over it. Edits switch the confirm button, and presses leave as events through
 * the owning panel.
 */
#include "features/system/giftkey/PanelGiftKey.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "display/anim/UIPanelCommonAnimation.h"
#include "display/base/DisplayHost.h"
#include "display/classic/UI2DTextField.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/UICommonTextureManager.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
// FIELD_X is (600 - 400) / 2 = 100, which centres the field. The dark frame in build starts at 80,
// 101 and measures 440 x 74, so it reaches about 20 beyond the field on each side.
constexpr double FIELD_W = 400, FIELD_H = 35, FIELD_X = (GiftKeyInfo::WIDTH - FIELD_W) / 2, FIELD_Y = 120;

void emptyOverlay() {
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
}
}  // namespace

GiftKeyInfo::GiftKeyInfo(GpuContentDisplayBase* c) : c_(c) {}

void GiftKeyInfo::build() {
    if (built_ || !c_) return;
    built_ = true;
    const auto& t = StringTableManager::instance();
    addCommonBg(c_, {.width = WIDTH, .height = HEIGHT});
    addText({.text = t.UI_GIFTKEY_TITLE_TXT, .fontSize = 30, .color = ColorUtil::yellow(), .x = WIDTH / 2, .y = 40, .align = 1});
    if (auto frame = addUIGrid9(c_, {.texture = "white_boredr_grid9_0", .width = int32_t(FIELD_W + 40), .height = 74,
                                     .x = FIELD_X - 20, .y = FIELD_Y - 19})) {
        frame->setColor(ColorUtil::pureBlack());
        frame->setAlpha(0.5);
    }
    tips_ = addText({.text = "", .fontSize = 22, .color = ColorUtil::red(), .x = WIDTH / 2, .y = 180, .align = 1});
    auto cancel = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c_, {.text = t.UI_CANCEL_BTN_TXT, .x = 50, .y = 230, .width = 230}));
    if (cancel) cancel->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressCancel(); }));
    // The button starts at 600 - 280 = 320 and ends at 550, leaving the same margin of 50 that
    // cancel has on the left.
    confirm_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c_, {.text = t.UI_CONFIRM_BTN_TXT, .x = WIDTH - 280, .y = 230, .width = 230}));
    if (confirm_) {
        confirm_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressConfirm(); }));
        confirm_->setEnabled(false);
    }
}

void GiftKeyInfo::setErrorStr(const std::string& s) {
    if (tips_) tips_->setText(s);
}

std::string GiftKeyInfo::errorStr() const { return tips_ ? tips_->text().value_or("") : std::string(); }

// Replaces field_ with an empty field, which is why confirm goes back to disabled. A former field
// is not taken off the layer here; emptyOverlay does that when the panel hides.
void GiftKeyInfo::makeField(double originX, double originY) {
    if (confirm_) confirm_->setEnabled(false);
    field_ = UIUtil::getTextField2D(FIELD_W, FIELD_H, 24, "center");
    // The layer knows nothing of the box's position, so the caller's origin is added: a box at
    // 340, 195 puts the field at 440, 315.
    field_->setX(originX + FIELD_X);
    field_->setY(originY + FIELD_Y);
    field_->registerChangeTxtCallback(Fn<void(overlay::Event&)>([this](overlay::Event&) { edited(); }));
    if (auto* layer = DisplayHost::get().layer2d()) layer->addChild(field_);
}

// Clearing the tips on an edit keeps the refusal of an earlier code from standing beside a new
// one.
void GiftKeyInfo::edited() {
    if (confirm_) confirm_->setEnabled(field_ && !field_->text().empty());
    setErrorStr("");
}

void GiftKeyInfo::pressConfirm() {
    if (!c_ || !c_->panel()) return;
    auto e = std::make_shared<GiftKeyEvent>(PanelGiftKey::EVENT_PANEL_GIFTKEY_CONFIRM_CLICK);
    e->giftKey = field_ ? field_->text() : "";
    c_->panel()->invokeCallback(e);
}

void GiftKeyInfo::pressCancel() {
    if (c_ && c_->panel()) c_->panel()->invokeCallback(std::make_shared<DisplayEvent>(PanelGiftKey::EVENT_PANEL_GIFTKEY_CANCEL_CLICK));
}

void GiftKeyInfo::dispose() {
    field_.reset();
    confirm_.reset();
    tips_.reset();
    GpuLayerDisplayBase::dispose();
}

GiftKeyContent::GiftKeyContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    // show and setErrorStr can need the box before the textures have loaded, so info creates it on
    // first use and build merely asks for it.
    registerTextuerLoadedComplete(Fn<void()>(this, &GiftKeyContent::build));
}

void GiftKeyContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The box is created and placed once, so a size counts only if setSize ran before the first call.
// At 1280 x 720 it stands at 340, 195; trunc keeps whole pixels, so a width of 1281 still gives
// 340.
const std::shared_ptr<GiftKeyInfo>& GiftKeyContent::info() {
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    if (!info_) {
        info_ = std::make_shared<GiftKeyInfo>(this);
        info_->setX(std::trunc((w_ - GiftKeyInfo::WIDTH) / 2));
        info_->setY(std::trunc((h_ - GiftKeyInfo::HEIGHT) / 2));
        info_->build();
    }
    return info_;
}

void GiftKeyContent::build() {
    if (built_) return;
    built_ = true;
    if (auto black = addUIGrid9(this, {.texture = "black_grid9", .width = int32_t(w_), .height = int32_t(h_)}))
        black->setAlpha(0.8);
    info();
}

void GiftKeyContent::show() {
    if (auto* layer = DisplayHost::get().layer2d()) layer->setVisible(true);
    info()->setErrorStr("");
    // An earlier fade is unhooked and stopped before the new one starts; otherwise its end could
    // run onFadeInEnd too and create a second field.
    if (fade_) fade_->cbFadeInFinished = nullptr;
    if (fadeAni_) fadeAni_->stop();
    fade_ = std::make_shared<UIPanelCommonAnimation>(this);
    fade_->cbFadeInFinished = Fn<void(const amf::Value&)>(this, &GiftKeyContent::onFadeInEnd);
    fadeAni_ = fade_->showFadeIn(info_);
    // Without an animation no end callback would come, so the last step runs directly and the
    // field still appears.
    if (!fadeAni_) onFadeInEnd(amf::Null{});
}

void GiftKeyContent::onFadeInEnd(const amf::Value&) {
    // The panel's fade-in callback runs below and may let go of this content; the local reference
    // keeps it alive until the method returns.
    auto keep = shared();
    if (isDisposed()) return;
    if (panel() && panel()->fadeInCb()) panel()->fadeInCb()(panel());
    addChild(info_);  // taken back from the fade's holder
    info_->makeField(x() + info_->x(), y() + info_->y());
}

void GiftKeyContent::dispose() {
    // Unhooked before the stop, so that stopping the fade cannot call into a content being torn
    // down.
    if (fade_) fade_->cbFadeInFinished = nullptr;
    if (fadeAni_) fadeAni_->stop();
    fadeAni_.reset();
    fade_.reset();
    if (info_) info_->dispose();
    info_.reset();
    GpuContentDisplayBase::dispose();
}

PanelGiftKey::PanelGiftKey() : content_(std::make_shared<GiftKeyContent>()) { setContent(content_); }

void PanelGiftKey::hide() {
    // The field is not part of what fades out, so it is removed at once and does not linger over
    // the fading box.
    emptyOverlay();
    panelFadeOut();
}

}  // namespace vt
