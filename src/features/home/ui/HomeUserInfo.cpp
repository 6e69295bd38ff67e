/*
 * Builds the name plate once and refills its inner sprite on each call of userInfo(), while the
 * frame stays in place.
 */
#include "features/home/ui/HomeUserInfo.h"

#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "model/view/UserInfoUiData.h"

namespace vt {

std::shared_ptr<HomeUserInfo> HomeUserInfo::create(GpuContentDisplayBase* content) {
    auto u = std::shared_ptr<HomeUserInfo>(new HomeUserInfo());
    // The pointer is kept because userInfo() fetches the badge picture from it on each call, so
    // the content must outlive the plate.
    u->content_ = content;
    if (auto frame = UIUtil::getUIGrid3(content, "left_home_grid9_0", W, H)) u->addChild(frame);
    u->inner_ = gpu::Sprite::create();
    u->addChild(u->inner_);
    return u;
}

void HomeUserInfo::userInfo(const UserInfoUiData& info) {
    // The old badge and texts go first; a text pointer taken earlier from vipText() or nameText()
    // no longer belongs to the plate after this.
    inner_->removeChildren(0, -1, true);
    const bool vip = info.vipLevel > 0;
    if (auto badge = UIUtil::getImage(content_, vip ? "open_vip_bg" : "vip_bg")) {
        badge->setX(6);
        badge->setY(3);
        inner_->addChild(badge);
    }
    vip_ = UITextField::create();
    vip_->setFontSize(24);
    vip_->setAlign(UITextField::TEXT_ALIGN_CENTER);
    vip_->setColor(vip ? ColorUtil::vip() : ColorUtil::gray());
    vip_->setStarX(66);
    vip_->setY(6);
    vip_->setText(std::to_string(info.vipLevel));
    inner_->addChild(vip_);
    name_ = UITextField::create();
    name_->setFontSize(24);
    name_->setAlign(UITextField::TEXT_ALIGN_LEFT);
    name_->setColor(ColorUtil::yellow());
    name_->setStarX(84);
    name_->setY(6);
    name_->setText(info.nickName);
    inner_->addChild(name_);
}

}  // namespace vt
