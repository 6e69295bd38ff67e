#include "widgets/labels/UITipsVIPOpen.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"

namespace vt {

void UITipsVIPOpen::setVip(int32_t level) {
    removeChildren();
    txt_ = addText({.text = "V" + std::to_string(level), .fontSize = 18, .color = ColorUtil::homeYellow(), .x = 3,
                    .y = 2});
    const std::string labelName = "vip_open_txt_" + Constant::CLIENT_CURRENT_LANGUAGE;
    auto probe = UIUtil::getImage(c_, labelName);
    const double labelW = probe ? probe->width() : 0;
    const double R = txt_->width() + 40 + (labelW - 37);
    // The ribbon goes on the top layer, as the count badge's does: a button's skin may lie on that layer too,
    // and a badge on the bottom layer would be hidden under it.
    if (auto bg = UIUtil::getImage(c_, "vip_open_bg_grid9")) {
        bg->setWidth(R);
        bg->setSkewX(0.16);
        panelTopLayer()->addChild(bg);
    }
    if (auto right = UIUtil::getImage(c_, "vip_open_right_grid9")) {
        right->setX(R);
        right->setSkewX(0.16);
        panelTopLayer()->addChild(right);
    }
    if (auto label = UIUtil::getImage(c_, labelName)) {
        label->setX(txt_->x() + txt_->width() + 1);
        label->setY(3);
        panelTopLayer()->addChild(label);
    }
}

}  // namespace vt
