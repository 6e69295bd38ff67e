#include "features/home/ui/HomeUserFighting.h"

#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

std::shared_ptr<HomeUserFighting> HomeUserFighting::create(GpuContentDisplayBase* content) {
    auto f = std::shared_ptr<HomeUserFighting>(new HomeUserFighting());
    if (auto frame = UIUtil::getUIGrid3(content, "left_home_big_grid9_0", W, H)) f->addChild(frame);
    if (auto icon = UIUtil::getImage(content, "fighting_icon")) {
        icon->setScaleX(0.8);
        icon->setScaleY(0.8);
        icon->setX(-6);
        icon->setY(-4);
        f->addChild(icon);
    }
    if (auto caption = UIUtil::getImage(content, "fighting_txt")) {
        caption->setX(38);
        caption->setY(8);
        f->addChild(caption);
    }
    f->num_ = UIAutoNumber::create(content);
    f->num_->initRes("number_48_");
    f->num_->dis = 1;
    f->num_->setSkewX(0.15);
    f->addChild(f->num_);
    return f;
}

void HomeUserFighting::fighting(int32_t power) {
    num_->setNumber(power);
    num_->setX(numberX(num_->width()));
    // The digit pictures are taller than the box; centred, their ink stays inside it. Hung from a fixed y
    // they ran below the box and off the screen's bottom edge, where the box stands.
    num_->setY(static_cast<int32_t>((H - num_->height()) / 2));
}

}  // namespace vt
