/*
 * Builds an amount box by stacking frame, icon and text, in that order so the text lies on top. A
 * missing frame or icon image is skipped, while the text is always made, so money() can rely on
 * it.
 */
#include "features/home/ui/HomeMoney.h"

#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"

namespace vt {

std::shared_ptr<HomeMoney> HomeMoney::create(GpuContentDisplayBase* content, bool isCash) {
    auto m = std::shared_ptr<HomeMoney>(new HomeMoney());
    m->cash_ = isCash;
    if (auto frame = UIUtil::getUIGrid3(content, "right_home_grid9_0", W, H)) m->addChild(frame);
    if (auto icon = UIUtil::getImage(content, isCash ? "cash_icon" : "money_icon")) {
        icon->setX(8);
        icon->setY(3);
        m->addChild(icon);
    }
    m->txt_ = UITextField::create();
    m->txt_->setFontSize(34);
    m->txt_->setAlign(UITextField::TEXT_ALIGN_CENTER);
    m->txt_->setSkewX(0.15);
    // 322 / 2 + 20 gives 181, right of the middle, as the icon takes the left end.
    m->txt_->setStarX(W / 2 + 20);
    m->txt_->setY(2);
    m->addChild(m->txt_);
    return m;
}

void HomeMoney::money(int32_t amount) { txt_->setText(std::to_string(amount)); }

}  // namespace vt
