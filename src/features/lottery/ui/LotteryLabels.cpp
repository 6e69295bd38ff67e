/*
 * Draws a text first and then places its icon or box from the text's measured position or width,
 * so the labels fit strings of differing length.
 */
#include "features/lottery/ui/LotteryLabels.h"

#include "display/panel/GpuLayerDisplayBase.h"
#include "display/text/UITextField.h"

namespace vt {

std::shared_ptr<UITextField> LotteryLabels::price(GpuLayerDisplayBase& on, GpuContentDisplayBase* c, const char* icon,
                                                  int32_t amount, bool short_, int32_t centreX, int32_t y) {
    // The amount is centred 18 to the right of centreX to leave room for the icon on its left.
    // With the text starting at 230 and an icon 40 wide, the icon goes to 230 - 40 - 4 = 186.
    auto t = on.addText({.text = std::to_string(amount), .fontSize = 22,
                         .color = short_ ? ColorUtil::red() : ColorUtil::white(), .x = centreX + 18, .y = y, .align = 1});
    const double textLeft = t ? t->x() : centreX;
    if (auto img = on.addTopChild(c, {.texture = icon})) {
        img->setX(textLeft - img->width() - 4);
        img->setY(y + 12 - img->height() / 2);
    }
    return t;
}

std::shared_ptr<UITextField> LotteryLabels::boxedText(GpuLayerDisplayBase& on, GpuContentDisplayBase* c,
                                                      const std::string& text, const ColorSet& color, int32_t centreX,
                                                      int32_t y) {
    auto t = on.addText({.text = text, .fontSize = 22, .color = color, .x = centreX, .y = y, .align = 1});
    // The box leaves 20 on each side: a text 100 wide centred on 320 gets a box 140 wide starting
    // at 250.
    const double w = (t ? t->width() : 0) + 40;
    on.addUIGrid3(c, {.texture = BOX, .width = int32_t(w), .height = 34, .x = double(int32_t(centreX - w / 2)), .y = double(y - 5)});
    return t;
}

}  // namespace vt
