/*
 * Turns a string into a row of images, one for each character. setNumber and setStr both go
 * through draw, which empties the row and appends each glyph at the row's current width less an
 * overlap. The prefix, colour and spacing are read while drawing, so a change to them shows only
 * at the next setNumber or setStr.
 */
#include "widgets/counters/UIAutoNumber.h"

#include "core/base/Utility.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "widgets/buttons/WidgetTint.h"

namespace vt {

std::shared_ptr<UIAutoNumber> UIAutoNumber::create(GpuContentDisplayBase* c) {
    struct Made : UIAutoNumber {};
    std::shared_ptr<UIAutoNumber> n = std::make_shared<Made>();
    n->c_ = c;
    n->row_ = gpu::Sprite::create();
    n->addChild(n->row_);
    return n;
}

void UIAutoNumber::setNumber(int32_t n) { draw(std::to_string(n), false); }
void UIAutoNumber::setStr(const std::string& s) { draw(s, true); }

void UIAutoNumber::draw(const std::string& s, bool asText) {
    // Emptied before the checks, so a draw that cannot go on leaves no old number behind.
    row_->removeChildren(0, -1, true);
    if (!c_) {
        Utility::debug(this, "传入的贴图容器为null");
        return;
    }
    if (!c_->mapPanelToAtlas()) return;
    for (char ch : s) {
        std::string name = numRes_ + ch;
        double overlap = dis, y = 0;
        bool blankAfter = false;
        gpu::ImagePtr img;
        if (asText) {
            switch (ch) {
                case '.': name = numRes_ + "point"; overlap = dis + 1; break;
                case ':': name = numRes_ + "colon"; overlap = dis + 1; y = colonDis; break;
                case '-': name = numRes_ + "dash"; overlap = dis + 1; break;
                case '%': name = numRes_ + "pct"; overlap = dis + 1; break;
                case '+': name = numRes_ + "plus"; overlap = dis + 1; break;
                case '(': name = numRes_ + "left"; overlap = dis - 4; y = -1; blankAfter = true; break;
                case ')': name = numRes_ + "right"; overlap = dis - 4; y = -1; break;
                case ' ': name = "Dummy"; overlap = 0; break;
                default: break;
            }
        }
        img = UIUtil::getImage(c_, name);
        if (!img) {
            Utility::debug(this, "贴图中，没有用到的数字资源");
            // A missing image ends the drawing, and the glyphs already added stay in the row.
            return;
        }
        if (asText && ch == ' ') img->setWidth(8);
        if (color_) tintQuad(*img, *color_);
        // On a row 30 px wide with dis 4, a digit starts at 26 and a point at 25. The first glyph
        // is pinned to 0, or the overlap would push it left of the origin.
        img->setX(row_->numChildren() == 0 ? 0 : row_->width() - overlap);
        img->setY(y);
        row_->addChild(img);
        if (blankAfter) {
            // The 2 px blank widens the row, so the glyph after an opening bracket starts further
            // right.
            if (auto blank = UIUtil::getImage(c_, "Dummy")) {
                blank->setWidth(2);
                blank->setX(row_->width());
                row_->addChild(blank);
            }
        }
    }
}

}  // namespace vt
