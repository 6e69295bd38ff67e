#include "widgets/buttons/UISimpleButton.h"

#include "core/events/GlobalTimer.h"
#include "display/base/DisplayHost.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "widgets/buttons/WidgetSound.h"
#include "widgets/counters/UITipsTime.h"
#include "widgets/labels/UITipsVIPOpen.h"

namespace vt {

namespace {
constexpr int32_t kTouchLockMs = 500;
bool isNull(const amf::Value& v) { return v.isNull() || v.isUndefined(); }
}  // namespace

gpu::DisplayObjectPtr UISimpleButton::makeSkin(GpuContentDisplayBase* c, const std::string& name, bool slices,
                                               int32_t w, int32_t h, bool broadwise) {
    if (name.empty()) return nullptr;
    if (slices) return UIUtil::getUIGrid3(c, name, w, h, broadwise);
    return UIUtil::getImage(c, name);
}

std::shared_ptr<UISimpleButton> UISimpleButton::create(std::shared_ptr<SimpleButtonUiData> data,
                                                       GpuLayerDisplayBase* owner, bool isTop) {
    struct Made : UISimpleButton {};
    std::shared_ptr<UISimpleButton> b = std::make_shared<Made>();
    b->data_ = data ? std::move(data) : std::make_shared<SimpleButtonUiData>();
    b->owner_ = owner;
    b->isTop_ = isTop;
    b->build();
    return b;
}

// A button dropped without dispose takes its listener off its top layer, which a merged parent may keep drawn.
UISimpleButton::~UISimpleButton() {
    if (adapter_) adapter_->dispose();
    if (const auto& top = panelTopLayer())
        top->removeEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &UISimpleButton::onStaged));
}

void UISimpleButton::build() {
    const auto& layer = skinLayer();
    skinHolder_ = gpu::Sprite::create();
    overlayHolder_ = gpu::Sprite::create();
    tipsHolder_ = gpu::Sprite::create();
    maxHolder_ = gpu::Sprite::create();
    for (auto* h : {&skinHolder_, &overlayHolder_, &tipsHolder_, &maxHolder_}) layer->addChild(*h);
    if (auto dot = UIUtil::getImage(data_->c, "btn_tips")) tipsHolder_->addChild(dot);
    tipsHolder_->setVisible(false);
    if (!data_->btnTxt.empty()) caption_ = addText({.text = data_->btnTxt, .fontSize = 24});
    const bool slices = data_->btnCommonStr.find("grid9") != std::string::npos;
    common_ = makeSkin(data_->c, data_->btnCommonStr, slices, data_->width, data_->height, data_->bgIsBroadwise);
    highlight_ = makeSkin(data_->c, data_->btnHighlightStr, slices, data_->width, data_->height, data_->bgIsBroadwise);
    disabled_ = makeSkin(data_->c, data_->btnDisabledStr, slices, data_->width, data_->height, data_->bgIsBroadwise);
    if (slices && data_->isGraphical) {
        if (auto a = UIUtil::getImage(data_->c, "button_graphical_texture")) overlayHolder_->addChild(a);
        if (auto m = UIUtil::getImage(data_->c, "button_graphical_texture")) {
            m->setScaleX(-1);
            m->setScaleY(-1);
            m->setX(106);
            m->setY(data_->height - 2);
            overlayHolder_->addChild(m);
        }
    }
    if (common_) {
        showSkin(common_);
        tipsHolder_->setX(common_->width() - 50);
        tipsHolder_->setY(common_->y() - 3);
    }
    adapter_ = GpuEventDispatcher::create(layer.get());
    adapter_->onMouseDown(TouchFn(this, &UISimpleButton::onDown));
    adapter_->onMouseUp(TouchFn(this, &UISimpleButton::onUp));
    adapter_->onMouseOut(TouchFn(this, &UISimpleButton::onOut));
    panelTopLayer()->addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &UISimpleButton::onStaged));
}

double UISimpleButton::boxW() const { return data_->width > 0 ? data_->width : width(); }
double UISimpleButton::boxH() const { return data_->height > 0 ? data_->height : height(); }

// All skins stay in the holder and only the shown one is visible: the skin under a finger must stay on the
// display while its touch lasts, or the touch would lose its way to the button's layer.
void UISimpleButton::showSkin(const gpu::DisplayObjectPtr& skin) {
    for (auto* s : {&common_, &highlight_, &disabled_}) {
        if (!*s) continue;
        if ((*s)->parent() != skinHolder_.get()) skinHolder_->addChild(*s);
        (*s)->setVisible(*s == skin);
    }
}

void UISimpleButton::onStaged(gpu::Event& e) {
    if (e.target() != panelTopLayer().get()) return;  // a descendant's staging
    const auto& layer = skinLayer();
    if (common_) {
        removeChildren();
        for (auto* h : {&skinHolder_, &overlayHolder_, &tipsHolder_, &maxHolder_}) layer->addChild(*h);
        if (tipsTime_) addChild(tipsTime_);
        if (vipBadge_) addChild(vipBadge_);
    }
    const double W = boxW(), H = boxH();
    if (auto& icon = data_->btnIcon) {
        const double lw = caption_ ? caption_->width() : 0;
        const double x = caption_ ? int32_t((W - lw - icon->width() - 7) / 2) : int32_t((W - icon->width()) / 2);
        icon->setX(x + data_->iconDisX);
        icon->setY(int32_t((H - icon->height()) / 2) + data_->txtTop + data_->iconDisY);
        icon->setTouchable(false);
        icon->setAlpha(_enable ? 1 : 0.2);
        layer->addChild(icon);
    }
    layoutLabel(W, H);
    if (caption_ && owner_) {
        if (highlight_) caption_->setAlpha(_enable ? 1 : 0.2);
        textLayer()->addChild(caption_);
    }
    if (common_) showSkin(_enable ? common_ : disabled_);
    if (data_->isGraphical && data_->btnIcon) {
        data_->btnIcon->setSkewX(-0.15);
        data_->btnIcon->setX(data_->btnIcon->x() - 3);
    }
}

void UISimpleButton::layoutLabel(double W, double H) {
    if (!caption_ || !owner_) return;
    const auto& icon = data_->btnIcon;
    caption_->setX(icon ? icon->x() + icon->width() + 7 : int32_t((W - caption_->width()) / 2) + 2);
    caption_->setY(int32_t((H - caption_->height()) / 2) + 2 + data_->txtTop);
}

void UISimpleButton::redraw(bool enabled) {
    armed_ = enabled;
    if (enabled) {
        showSkin(common_);
        if (data_->btnIcon) data_->btnIcon->setAlpha(1);
        if (caption_) caption_->setAlpha(1);
        overlayHolder_->setAlpha(0.5);
    } else {
        showSkin(disabled_);
        if (data_->btnIcon) data_->btnIcon->setAlpha(0.2);
        if (caption_ && highlight_) caption_->setAlpha(0.2);
        overlayHolder_->setAlpha(0.3);
    }
}

void UISimpleButton::setEnabled(bool v) {
    _enable = v && _vipEnabled;
    redraw(_enable);
}

void UISimpleButton::setVipOpen(int32_t level, bool locked) {
    _vipEnabled = !locked;
    _enable = _enable && _vipEnabled;
    if (!vipBadge_) {
        vipBadge_ = std::make_shared<UITipsVIPOpen>(data_->c);
        vipBadge_->setX(17);
        vipBadge_->setY(3);
        addChild(vipBadge_);
    }
    vipBadge_->setVisible(locked);
    if (locked) vipBadge_->setVip(level);
    redraw(_enable);
}

void UISimpleButton::setText(const std::string& t) {
    if (!caption_) return;
    caption_->setText(t);
    if (!owner_) return;
    const auto& icon = data_->btnIcon;
    caption_->setX(icon ? icon->x() + icon->width() + 7 : int32_t((boxW() - caption_->width()) / 2) + 2);
}

void UISimpleButton::setTips(bool v) { tipsHolder_->setVisible(v); }

void UISimpleButton::setTipsDisX(double v) {
    tipsDisX_ = int32_t(v);
    tipsHolder_->setX((common_ ? common_->width() : 0) - 50 + tipsDisX_);
}

void UISimpleButton::setTipsDisY(double v) {
    tipsDisY_ = int32_t(v);
    tipsHolder_->setY((common_ ? common_->y() : 0) - 3 + tipsDisY_);
}

void UISimpleButton::setTipsTime(int32_t t) {
    if (!tipsTime_) {
        tipsTime_ = std::make_shared<UITipsTime>(data_->c);
        tipsTime_->setY(-4 + tipsDisY_);
        tipsTime_->setVisible(false);
        addChild(tipsTime_);
    }
    tipsTime_->setVisible(t >= 0 && _vipEnabled);
    redraw(t != 0 && _vipEnabled && _enable);
    tipsTime_->setTime(t);
    tipsTime_->setX(data_->width - tipsTime_->width() + 6 + tipsDisX_);
}

void UISimpleButton::setIsMax(bool v) {
    if (!maxImg_ && common_) {
        maxImg_ = UIUtil::getImage(data_->c, "max_icon");
        if (maxImg_) {
            maxImg_->setX(common_->width() - maxImg_->width() - 2);
            maxImg_->setY(common_->y() + 2);
            maxImg_->setSkewX(0.15);
            maxHolder_->addChild(maxImg_);
        }
    }
    if (maxImg_) maxImg_->setVisible(v);
}

void UISimpleButton::callWithParam(const ButtonFn& f) {
    static const amf::Value none{amf::Undefined{}};
    f(isNull(param) ? none : param);
}

void UISimpleButton::onDown(gpu::DisplayObject*, double, double) {
    _mouseOut = false;  // the flag belongs to one touch
    if (!armed_) return;
    if (highlight_) showSkin(highlight_);
    if (down_) {
        auto self = shared();
        callWithParam(down_);
    }
}

void UISimpleButton::onOut(gpu::DisplayObject*, double, double) {
    _mouseOut = true;
    if (out_) {
        auto self = shared();
        out_(amf::Value{amf::Undefined{}});
    }
}

void UISimpleButton::onUp(gpu::DisplayObject*, double, double) {
    if (!armed_) {
        _mouseOut = false;
        return;
    }
    auto self = shared();  // a function may dispose the button
    DisplayHost::get().hideMode();
    showSkin(common_);
    if (!_mouseOut) {
        for (const ButtonFn* f : {&up_, &click_}) {
            if (!*f || isDisposed()) continue;
            setTouchable(false);
            callWithParam(*f);
            if (!isDisposed())
                unlock_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &UISimpleButton::unlock),
                                                                          kTouchLockMs, true);
        }
        WidgetSound::playId(WidgetSound::TYPE_BUTTON_CLICK);
    }
    _mouseOut = false;
}

void UISimpleButton::unlock() { setTouchable(true); }

void UISimpleButton::dispose() {
    click_ = down_ = up_ = out_ = nullptr;
    if (adapter_) adapter_->dispose();
    adapter_.reset();
    unlock_.reset();
    panelTopLayer()->removeEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &UISimpleButton::onStaged));
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
