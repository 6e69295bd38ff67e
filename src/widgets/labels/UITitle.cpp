/*
 * Builds the plate and its caption once; setTitle then replaces only the text.
 */
#include "widgets/labels/UITitle.h"

#include "display/text/UITextField.h"

namespace vt {

UITitle::UITitle(GpuContentDisplayBase* c, int32_t fontSize) {
    addBottomChild(c, {.texture = "title_bg"});
    // Smaller fonts move down by half their difference from 28: size 20 gives y 27.
    caption_ = addText({.text = "", .fontSize = fontSize, .color = ColorUtil::yellow(), .x = 125,
                        .y = 23 + (28 - fontSize) / 2, .align = 1});
}

void UITitle::setTitle(const std::string& t) { caption_->setText(t); }

}  // namespace vt
