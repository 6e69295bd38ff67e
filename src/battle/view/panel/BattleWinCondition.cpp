/*
 * Shows a goal's title and progress; the title and the ratio are set separately, and one ratio
 * drives both the number and the fill.
 */
#include "battle/view/panel/BattleWinCondition.h"

#include <algorithm>
#include <cmath>

#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"

namespace vt {

BattleWinCondition::BattleWinCondition(GpuContentDisplayBase* content) {
    if (auto bg = addUIGrid9(content, {.texture = "black_white_border_grid9_0", .width = 195, .height = 65, .y = 13}))
        bg->setAlpha(0.75);
    addBottomChild(content, {.texture = "white_grid9", .x = 5, .y = 48, .width = 185, .height = 25, .alpha = 0.2});
    title_ = addText({.fontSize = 18, .color = ColorUtil::yellow(), .x = 95, .y = 20,
                      .align = UITextField::TEXT_ALIGN_CENTER});
    fill_ = addBottomChild(content, {.texture = "blue_line_grid9", .x = 5, .y = 48, .height = 25});
    pct_ = addNumber({.fontSize = 24, .x = 185, .y = 43, .align = UITextField::TEXT_ALIGN_RIGHT});
}

void BattleWinCondition::setWinConditionTxt(const std::string& text) {
    if (title_) title_->setText(text);
}

void BattleWinCondition::setWinConditionCompletePCT(double pct) {
    // NaN and infinities count as 0, giving "0%" and no fill. The later cast drops the fraction,
    // so 0.999 reads "99%" and "100%" appears only once the goal is reached.
    const double shown = std::isfinite(pct) ? std::clamp(pct * 100, -2e9, 2e9) : 0;
    if (pct_) pct_->setText(std::to_string(int64_t(shown)) + "%");  // shown is clamped to the int range
    if (fill_) {
        // A ratio of 0.5 gives 92.5 px and 1.5 gives the full 185 px, the width of the track
        // behind it. Zero or less hides the fill and leaves its width alone.
        const double w = FILL_WIDTH * std::min(std::isfinite(pct) ? pct : 0.0, 1.0);
        fill_->setVisible(w > 0);
        if (w > 0) fill_->setWidth(w);
    }
}

}  // namespace vt
