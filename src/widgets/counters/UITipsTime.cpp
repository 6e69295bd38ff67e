/*
 * Draws a count over one of two plates that share a size and swap visibility. Both are resized on
 * each change, so whichever is shown fits the number.
 */
#include "widgets/counters/UITipsTime.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"

namespace vt {

UITipsTime::UITipsTime(GpuContentDisplayBase* c) {
    bg_ = addUIGrid3(c, {.texture = "btn_time_bg_grid9_0", .width = 44, .height = 32, .onTop = true});
    redBg_ = addUIGrid3(c, {.texture = "btn_time_bg_red_grid9_0", .width = 44, .height = 32, .onTop = true});
    if (redBg_) redBg_->setVisible(false);
    num_ = addNumber({.text = "", .fontSize = 24, .x = 20, .y = 6, .slanted = true});
}

void UITipsTime::setTime(int32_t t) {
    num_->setText(std::to_string(t));
    // Needs the new text in place first, as it reads its width. A number 20 wide keeps the minimum
    // of 40 and sits at x = 14; one 40 wide gives 55 and x = 11.
    const int32_t w = std::max(40, 15 + int32_t(num_->width()));
    for (auto& b : {bg_, redBg_})
        if (b) b->setSize(w, 32);
    if (bg_) bg_->setVisible(t > 0);
    if (redBg_) redBg_->setVisible(t <= 0);
    num_->setX(int32_t((w - num_->width() + 8) / 2));
}

}  // namespace vt
