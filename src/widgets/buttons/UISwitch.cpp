/*
 * Keeps one on/off state and makes the skin, the word, the word's colour and the icon's alpha
 * follow it through setOnOrOff. Touches only report the opposite state to the registered
 * functions; they never write the state here. The skin and icon are children of the switch, while
 * both texts are put in the owner's text layer at staging, so hiding and disposal have to handle
 * them separately.
 */
#include "widgets/buttons/UISwitch.h"

#include "app/text/StringTableManager.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/ColorUtil.h"
#include "widgets/buttons/WidgetSound.h"

namespace vt {

std::shared_ptr<UISwitch> UISwitch::create(GpuContentDisplayBase* c, const std::string& onSkin,
                                           const std::string& offSkin, const std::string& icon,
                                           const std::string& caption, GpuLayerDisplayBase* owner) {
    // The constructor is protected, so make_shared needs a local derived type to reach it.
    struct Made : UISwitch {};
    std::shared_ptr<UISwitch> s = std::make_shared<Made>();
    s->owner_ = owner;
    s->on_ = UIUtil::getImage(c, onSkin);
    s->off_ = UIUtil::getImage(c, offSkin);
    s->icon_ = icon.empty() ? nullptr : UIUtil::getImage(c, icon);
    s->holder_ = gpu::Sprite::create();
    s->addChild(s->holder_);
    s->caption_ = UITextField::create();
    s->caption_->setColor(ColorUtil::yellow());
    s->caption_->setFontSize(20);
    s->caption_->setText(caption);
    s->word_ = UITextField::create();
    s->word_->setFontSize(20);
    // Has to follow the creation of holder_ and word_, which it uses without a null check.
    s->setOnOrOff(true);
    s->adapter_ = GpuEventDispatcher::create(s.get());
    s->adapter_->onMouseDown(TouchFn(s.get(), &UISwitch::onDown));
    s->adapter_->onMouseUp(TouchFn(s.get(), &UISwitch::onUp));
    s->adapter_->onMouseOut(TouchFn(s.get(), &UISwitch::onOut));
    s->adapter_->onMouseIn(TouchFn(s.get(), &UISwitch::onIn));
    s->addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(s.get(), &UISwitch::onStaged));
    return s;
}

UISwitch::~UISwitch() {
    if (adapter_) adapter_->dispose();
}

void UISwitch::onStaged(gpu::Event& e) {
    if (e.target() != this) return;
    removeChildren();
    addChild(holder_);
    setOnOrOff(on_state_);
    const double W = on_ ? on_->width() : width(), H = on_ ? on_->height() : height();
    if (icon_) {
        // The cast drops the fraction: a skin 100 wide and an icon 61 wide give 19.5, so x is 19.
        icon_->setX(int32_t((W - icon_->width()) / 2));
        icon_->setY(int32_t((H - icon_->height()) / 2));
        icon_->setTouchable(false);
        addChild(icon_);
    }
    if (owner_) {
        // The texts are not children of the switch, so its own position is added by hand, as it
        // stands at staging.
        caption_->setX(x() + int32_t((W - caption_->width()) / 2) + 2);
        caption_->setY(y() + (on_ ? on_->height() : 0) + 8);
        placeWord();
        owner_->textLayer()->addChild(caption_);
        owner_->textLayer()->addChild(word_);
    }
}

void UISwitch::placeWord() {
    // Measures the on skin in both states, so the word keeps its reference box when the skin
    // changes. With y 100 and a skin 60 high, the caption sits at 168 and the word at 196.
    const double W = on_ ? on_->width() : width();
    word_->setX(x() + int32_t((W - word_->width()) / 2) + 2);
    word_->setY(y() + (on_ ? on_->height() : 0) + 36);
}

void UISwitch::setOnOrOff(bool s) {
    on_state_ = s;
    holder_->removeChildren();
    if (auto& img = s ? on_ : off_) holder_->addChild(img);
    auto& texts = StringTableManager::instance();
    if (s) word_->setColor(ColorUtil::green());
    else word_->setColor(std::nullopt);
    word_->setText(s ? texts.UI_SYSTEM_ON_TXT : texts.UI_SYSTEM_OFF_TXT);
    if (icon_) icon_->setAlpha(s ? 1 : 0.2);
    // The new word may have another width, so it is centred again after the text is set.
    placeWord();
}

void UISwitch::setVisible(bool v) {
    gpu::Sprite::setVisible(v);
    caption_->setVisible(v);
    word_->setVisible(v);
}

void UISwitch::call(const SwitchFn& f) {
    // The state is read at each call: if up_ already switches from on to off, the click_ that
    // follows receives true.
    if (f) f(!on_state_, param.isNil() ? amf::Value{amf::Undefined{}} : param);
}

void UISwitch::onDown(gpu::DisplayObject*, double, double) {
    left_ = false;
    auto self = shared();
    call(down_);
}
void UISwitch::onOut(gpu::DisplayObject*, double, double) { left_ = true; }
// A finger that comes back before the release makes that release count again.
void UISwitch::onIn(gpu::DisplayObject*, double, double) { left_ = false; }

void UISwitch::onUp(gpu::DisplayObject*, double, double) {
    if (left_) return;
    // Holds a reference so that a callback dropping the last outside one cannot destroy the switch
    // during this method.
    auto self = shared();
    call(up_);
    // up_ may have disposed the switch; the click and its sound are then skipped.
    if (isDisposed()) return;
    call(click_);
    WidgetSound::playId(WidgetSound::TYPE_BUTTON_CLICK);
}

void UISwitch::dispose() {
    click_ = down_ = up_ = nullptr;
    if (adapter_) adapter_->dispose();
    adapter_.reset();
    caption_->removeFromParent(true);
    word_->removeFromParent(true);
    gpu::Sprite::dispose();
}

}  // namespace vt
