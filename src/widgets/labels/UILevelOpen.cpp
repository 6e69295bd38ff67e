/*
 * Lays out a level number, a word and a language-dependent label image on a plate, all at negative
 * x so the right edge stays at the origin. The constructor creates the parts and measures the
 * label; setLevel then does the layout that depends on the number.
 */
#include "widgets/labels/UILevelOpen.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"

namespace vt {

UILevelOpen::UILevelOpen(GpuContentDisplayBase* c, const std::string& commonStr, const std::string& bgStr,
                         bool isScaleX) {
    cap_ = addBottomChild(c, {.texture = commonStr, .x = -60});
    if (cap_) cap_->setScaleX(isScaleX ? -1 : 1);
    bg_ = addBottomChild(c, {.texture = bgStr, .x = -60, .width = 60});
    label_ = UIUtil::getImage(c, "vip_open_txt_" + Constant::CLIENT_CURRENT_LANGUAGE);
    if (label_) {
        label_->setX(-label_->width() - 4);
        label_->setY(3);
        panelTopLayer()->addChild(label_);
        // How far the label exceeds 37 px, which shifts everything to its left: a label 50 wide
        // gives 13. Without a label it stays 0.
        d_ = int32_t(label_->width()) - 37;
    }
    levelTxt_ = addText({.text = "", .fontSize = 18, .color = ColorUtil::homeYellow(), .x = 0, .y = 2});
    word_ = addText({.text = StringTableManager::instance().UI_LEFT_LEVEL_OPEN_TXT, .fontSize = 18,
                     .color = ColorUtil::homeYellow(), .x = -61, .y = 3});
}

void UILevelOpen::setLevel(int32_t n) {
    word_->setX(-61 - d_);
    levelTxt_->setText(std::to_string(n));
    // Placed by its own width, so it ends where the word begins. With d_ = 13 and a level 20 wide,
    // the word is at -74 and the level at -94.
    levelTxt_->setX(-61 - d_ - levelTxt_->width());
    const double B = 45 + levelTxt_->width() + word_->width() - 3 + d_;
    if (bg_) {
        bg_->setX(-B);
        bg_->setWidth(B);
    }
    if (cap_) cap_->setX(-B);
}

}  // namespace vt
