/*
 * Shows one tab in a normal, current or disabled look and passes on its clicks. Construction makes
 * the skins once; later changes only swap them inside skinHolder_. The enabled and current flags
 * feed applyLook, which also sets armed_, the flag onUp checks before it calls the click function.
 * Layout waits for staging, when the label is also placed in the owner's text layer.
 */
#include "widgets/buttons/UITabButton.h"

#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/UIUtil.h"

namespace vt {

std::shared_ptr<UITabButton> UITabButton::create(const SimpleButtonUiData& d, GpuLayerDisplayBase* owner) {
    struct Made : UITabButton {};
    std::shared_ptr<UITabButton> t = std::make_shared<Made>();
    t->data_ = d;
    t->owner_ = owner;
    t->build();
    return t;
}

UITabButton::~UITabButton() {
    if (adapter_) adapter_->dispose();
}

void UITabButton::build() {
    skinHolder_ = gpu::Sprite::create();
    overlayHolder_ = gpu::Sprite::create();
    dotHolder_ = gpu::Sprite::create();
    addChild(skinHolder_);
    addChild(overlayHolder_);
    dotHolder_->setX(145);
    dotHolder_->setY(-4);
    if (auto dot = UIUtil::getImage(data_.c, "btn_tips")) dotHolder_->addChild(dot);
    dotHolder_->setVisible(false);
    addChild(dotHolder_);
    if (!data_.btnTxt.empty()) {
        caption_ = UITextField::create();
        caption_->setFontSize(24);
        caption_->setText(data_.btnTxt);
    }
    auto* c = data_.c;
    // The normal skin's name decides for all three skins. Plain images keep their own size and get
    // neither selection frame nor overlay.
    if (data_.btnCommonStr.find("grid9") != std::string::npos) {
        common_ = UIUtil::getUIGrid9(c, data_.btnCommonStr, data_.width, data_.height);
        selected_ = UIUtil::getUIGrid9(c, data_.btnHighlightStr, data_.width, data_.height);
        disabled_ = UIUtil::getUIGrid9(c, data_.btnDisabledStr, data_.width, data_.height);
        if (auto f = UIUtil::getUIGrid3(c, "tab_bg_select_grid9_0", 171, 80, false)) {
            // A three-slice stretched down keeps its pieces' width: the frame is scaled across to its tab, or
            // the current tab's frame would reach over its neighbour and take the neighbour's taps.
            f->setWidth(data_.width - 2);
            // For a tab 77 wide the frame is 75 wide and starts at 1, leaving one pixel free on
            // each side.
            f->setX(1);
            f->setY(1);
            frame_ = f;
        }
        // A width of 124 still takes the short texture; 125 takes the other one.
        if (auto o = UIUtil::getImage(c, data_.width < 125 ? "tab_bg_short_texture" : "tab_bg_texture")) {
            o->setWidth(data_.width);
            o->setX(2);
            o->setY(2);
            overlayHolder_->addChild(o);
        }
    } else {
        common_ = UIUtil::getImage(c, data_.btnCommonStr);
        selected_ = UIUtil::getImage(c, data_.btnHighlightStr);
        disabled_ = UIUtil::getImage(c, data_.btnDisabledStr);
    }
    if (common_) skinHolder_->addChild(common_);
    adapter_ = GpuEventDispatcher::create(this);
    adapter_->onMouseUp(TouchFn(this, &UITabButton::onUp));
    addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &UITabButton::onStaged));
}

void UITabButton::onStaged(gpu::Event& e) {
    if (e.target() != this) return;
    if (common_) {
        removeChildren();
        addChild(skinHolder_);
        addChild(overlayHolder_);
        addChild(dotHolder_);
        // The normal skin goes back in for the layout whatever the look, because a record without
        // a width or height is measured from the container itself. The last step takes it out
        // again if the tab is current or disabled.
        skinHolder_->addChild(common_);
    }
    const double W = data_.width > 0 ? data_.width : width();
    const double H = data_.height > 0 ? data_.height : height();
    const double lw = caption_ ? caption_->width() : 0;
    if (auto& icon = data_.btnIcon) {
        // Icon, a 7 pixel gap and label are centred as one group. With W 171, icon 30 and label
        // 60, the icon starts at 37 and the label at 74 from the tab's x, leaving 37 on the right.
        icon->setX(caption_ ? int32_t((W - lw - icon->width() - 7) / 2) : int32_t((W - icon->width()) / 2));
        icon->setY(int32_t((H - icon->height()) / 2) + data_.txtTop + 4);
        icon->setTouchable(false);
        addChild(icon);
    }
    if (caption_ && owner_) {
        const auto& icon = data_.btnIcon;
        caption_->setX(icon ? x() + icon->x() + icon->width() + 7 : x() + int32_t((W - lw) / 2) + 2);
        caption_->setY(y() + int32_t((H - caption_->height()) / 2) + 2 + data_.txtTop + 4);
        owner_->textLayer()->addChild(caption_);
    }
    if ((!enabled_ || cur_) && common_ && common_->parent() == skinHolder_.get()) skinHolder_->removeChild(common_);
}

// Disabled wins over current: it shows the disabled skin, hides the overlay and fades icon and
// label. A current tab gets the frame above its selected skin and is disarmed, so tapping it again
// does nothing.
void UITabButton::applyLook() {
    skinHolder_->removeChildren();
    double alpha = 1;
    if (!enabled_) {
        if (disabled_) skinHolder_->addChild(disabled_);
        alpha = 0.25;
        overlayHolder_->setVisible(false);
        armed_ = false;
    } else {
        if (cur_) {
            if (selected_) skinHolder_->addChild(selected_);
            if (frame_) skinHolder_->addChild(frame_);
        } else if (common_) {
            skinHolder_->addChild(common_);
        }
        overlayHolder_->setVisible(true);
        armed_ = !cur_;
    }
    if (data_.btnIcon) data_.btnIcon->setAlpha(alpha);
    if (caption_) caption_->setAlpha(alpha);
}

void UITabButton::setEnabled(bool v) {
    enabled_ = v;
    applyLook();
}

void UITabButton::setCurTab(bool v) {
    cur_ = v;
    // While the tab is disabled only the flag is stored; setEnabled(true) later brings out the
    // current look.
    if (enabled_) applyLook();
}

void UITabButton::setVisible(bool v) {
    gpu::Sprite::setVisible(v);
    // The label lies outside this container, so it does not follow the container's visibility.
    if (caption_) caption_->setVisible(v);
}

void UITabButton::onUp(gpu::DisplayObject*, double, double) {
    if (!armed_) return;
    auto self = shared();
    // The skin is reset before the callback, since the callback may make this tab current and that
    // look has to stay. The local reference keeps the tab alive meanwhile.
    skinHolder_->removeChildren();
    if (common_) skinHolder_->addChild(common_);
    if (click_) click_(param_.isNil() ? amf::Value{amf::Undefined{}} : param_);
}

void UITabButton::dispose() {
    click_ = nullptr;
    if (adapter_) adapter_->dispose();
    adapter_.reset();
    // The label belongs to the owner's text layer and has to be taken out of it explicitly.
    if (caption_) caption_->removeFromParent(true);
    gpu::Sprite::dispose();
}

}  // namespace vt
