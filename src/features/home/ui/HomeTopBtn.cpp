#include "features/home/ui/HomeTopBtn.h"

#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "features/home/ui/HomeMovies.h"

namespace vt {

std::shared_ptr<HomeTopBtn> HomeTopBtn::create(GpuContentDisplayBase* content) {
    auto b = std::shared_ptr<HomeTopBtn>(new HomeTopBtn());
    b->content_ = content;
    return b;
}

void HomeTopBtn::initRes(const std::string& icon) {
    auto img = UIUtil::getImage(content_, icon);
    double w = 80, h = 80;
    if (img) {
        img->setX(-5);
        img->setY(-5);
        addChild(img);
        w = img->width();
        h = img->height();
    }
    touch_ = UIDummy::create(content_);
    touch_->isCallBackX = true;
    touch_->setX(-5);
    touch_->setY(-5);
    touch_->setWidth(w);
    touch_->setHeight(h);
    touch_->setAlpha(0);
    touch_->registerClickCallback(DummyFn([this](UIDummy*, int32_t x, int32_t y) { tap(x, y); }));
    addChild(touch_);
}

void HomeTopBtn::tap(int32_t stageX, int32_t stageY) {
    auto keep = shared();
    if (cbClick) cbClick(this, stageX, stageY);
}

void HomeTopBtn::tipsVisible(bool tip) {
    tip_ = tip;
    if (!tipMc_) {
        tipMc_ = HomeMovies::make(content_, HomeMovies::RED_DOT, true);
        tipMc_->setScaleX(0.7);
        tipMc_->setScaleY(0.7);
        tipMc_->setX(53);
        tipMc_->setY(53);
        if (hasGlow(key)) {
            glowMc_ = HomeMovies::make(content_, HomeMovies::BONUS_GLOW, true);
            glowMc_->setX(-1);
            glowMc_->setY(-1);
        }
    }
    if (tip) {
        addChild(tipMc_);
        if (glowMc_) addChild(glowMc_);
    } else {
        if (tipMc_->parent() == this) removeChild(tipMc_);
        if (glowMc_ && glowMc_->parent() == this) removeChild(glowMc_);
    }
}

void HomeTopBtn::showAni() {
    if (topUpMc_ && topUpMc_->parent() == this) return;
    if (!topUpMc_) {
        topUpMc_ = HomeMovies::make(content_, HomeMovies::FIRST_TOPUP, true);
        topUpMc_->setX(-30);
        topUpMc_->setY(-25);
    }
    addChild(topUpMc_);
}

}  // namespace vt
