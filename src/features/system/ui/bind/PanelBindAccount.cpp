/*
 * Builds the dimmed background and the choice box once, when the textures have loaded, and slides
 * the box in on every show(). A show() that comes before build() finds no box and does nothing, so
 * build() ends by calling show() itself. The two choices run callbacks stored in public members,
 * which are read at the moment of the touch and may therefore be set after the box is built.
 */
#include "features/system/ui/bind/PanelBindAccount.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/texture/UICommonTextureManager.h"
#include "display/tween/UILeftMoveAnimation.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
constexpr int32_t SLIDE_STEPS = 10;
}  // namespace

BindAccountChooserContent::BindAccountChooserContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &BindAccountChooserContent::build));
}

void BindAccountChooserContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// At a width of 1280 this is trunc(775 / 2) = 387.
int32_t BindAccountChooserContent::boxX() const { return int32_t(std::trunc((w_ - BOX_W) / 2)); }

void BindAccountChooserContent::build() {
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    if (built_) return;
    built_ = true;
    // Sized once from the current w_ and h_; a later setSize() does not stretch it, so the size
    // has to come before the textures.
    if (auto black = addUIGrid9(this, {.texture = "black_grid9", .width = int32_t(w_), .height = int32_t(h_)}))
        black->setAlpha(0.7);
    box_ = std::make_shared<GpuLayerDisplayBase>();
    box_->addUIGrid9(this, {.texture = "blue_grid9_0", .width = BOX_W, .height = BOX_H});
    box_->addTopChild(this, {.texture = "blue_arrow_bg", .x = 20, .y = 20});
    const auto& t = StringTableManager::instance();
    box_->addText({.text = t.UI_BIND_ACCOUNT_CHANGE, .fontSize = 26, .color = ColorUtil::tips(), .x = BOX_W / 2, .y = 40,
                   .align = 1});
    auto button = [&](const std::string& icon, const std::string& text, int32_t y, void (BindAccountChooserContent::*act)()) {
        auto b = std::dynamic_pointer_cast<UISimpleButton>(
            box_->addButton(this, {.icon = icon, .text = text, .x = (BOX_W - 400) / 2, .y = y, .width = 400}));
        // This callback outlives build(), so it takes act by value, while the outer helper may
        // refer to the locals.
        if (b) b->registerClickBtnCallback(ButtonFn([this, act](const amf::Value&) { (this->*act)(); }));
    };
    button("facebook_icon", t.UI_BIND_ACCOUNT_FACEBOOK_BTN, 100, &BindAccountChooserContent::pressFacebook);
    button("", t.UI_BIND_ACCOUNT_BTN, 200, &BindAccountChooserContent::pressNewAccount);
    // An area of 70 x 70 in the top right corner takes the touch; the icon added next is only the
    // picture.
    box_->addDummy(this, {.x = BOX_W - 70, .y = 0, .width = 70, .height = 70,
                          .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { pressClose(); })});
    box_->addTopChild(this, {.texture = "btn_cancel_icon", .x = BOX_W - 60, .y = 10});
    // Set before show(), which passes the box's present y to the slide: at a height of 720 it is
    // trunc(397 / 2) = 198.
    box_->setY(std::trunc((h_ - BOX_H) / 2));
    box_->setX(-BOX_W);
    addChild(box_);
    show();
}

void BindAccountChooserContent::show() {
    if (!box_) return;
    // Slides in from the left edge on every showing.
    box_->setX(-BOX_W);
    // The target is worked out on each showing, so a changed width does count here.
    slide_ = std::make_shared<UILeftMoveAnimation>(box_, boxX(), int32_t(box_->y()), SLIDE_STEPS);
    slide_->star();
}

void BindAccountChooserContent::pressFacebook() {
    if (cbBindFacebook) cbBindFacebook();
}

void BindAccountChooserContent::pressNewAccount() {
    if (cbBindNewAccount) cbBindNewAccount();
}

void BindAccountChooserContent::pressClose() { UIMain::instance()->hideMode(); }

void BindAccountChooserContent::dispose() {
    // The slide is released before the box it moves.
    slide_.reset();
    cbBindFacebook = nullptr;
    cbBindNewAccount = nullptr;
    if (box_) box_->dispose();
    box_.reset();
    GpuContentDisplayBase::dispose();
}

PanelBindAccount::PanelBindAccount() : content_(std::make_shared<BindAccountChooserContent>()) { setContent(content_); }

}  // namespace vt
