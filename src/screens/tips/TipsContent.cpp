/*
 * Builds the bubble once its atlas has loaded, then fills and places it for each record. showTips
 * and refreshTips store their arguments and call fill only when the parts exist; otherwise build
 * calls it at its end. fill sets the texts, derives the bubble's height from the tip text and asks
 * place for the position.
 */
#include "screens/tips/TipsContent.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "platform/gpu/Image.h"

namespace vt {

TipsContent::TipsContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &TipsContent::build));
}

void TipsContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Centres the bubble on cardY, then clamps it to the screen. With a 305 by 200 bubble, a 200 wide
// card and an arrow of 40, a card at x 400, y 300 gives x 75, y 200 and arrowY 92.
TipsContent::Placement TipsContent::place(double cardX, double cardY, double cardW, double bubbleW, double bubbleH,
                                          double arrowH, double screenH) {
    Placement p;
    // The left side needs the bubble's width plus a gap of 20: for a width of 305 a card at x 300
    // has too little, so the bubble goes right of it.
    p.rightOfCard = bubbleW + 20 > cardX;
    p.x = p.rightOfCard ? cardX + cardW + 20 : cardX - bubbleW - 20;
    const double halfB = std::floor(bubbleH / 2), halfA = std::floor(arrowH / 2);
    const double top = cardY - halfB;
    if (top < 0) {
        // The bubble stops at the top edge while the arrow still follows the card: cardY 60 with
        // an arrow of 40 gives arrowY 52.
        p.y = 0;
        p.arrowY = cardY - halfA + 12;
    } else if (top + bubbleH > screenH) {
        p.y = screenH - bubbleH;
        p.arrowY = halfB - halfA + 12 + std::floor((top + bubbleH - screenH) / 2);
    } else {
        p.y = top;
        p.arrowY = halfB - halfA + 12;
    }
    return p;
}

void TipsContent::build() {
    bubble_->removeChildren();
    bg_.reset();
    if (auto g = addUIGrid9(this, {.texture = "blue_grid9_0", .width = static_cast<int32_t>(WIDTH), .height = 125})) {
        // Moved from this content into bubble_, because fill positions bubble_ alone and its parts
        // must travel with it.
        g->removeFromParent();
        bg_ = g;
        bubble_->addChild(bg_);
    }
    if (auto band = addUIGrid9(this, {.texture = "top_black_bg_grid9_0", .width = 285, .height = 40, .x = 10, .y = 12})) {
        band->removeFromParent();
        band->setAlpha(0.45);
        bubble_->addChild(band);
    }
    name_ = UITextField::create();
    name_->setFontSize(24);
    name_->setColor(ColorUtil::yellow());
    name_->setAlign(UITextField::TEXT_ALIGN_CENTER);
    bubble_->addChild(name_);
    tip_ = UITextField::create();
    tip_->setFontSize(20);
    tip_->setMultilineW(200);
    tip_->setLeading(6);
    tip_->setColor(ColorUtil::byName("tips"));
    bubble_->addChild(tip_);
    arrow_ = UIUtil::getImage(this, "blue_arrow_bg");
    if (arrow_) {
        arrow_->setRotation(M_PI / 2);
        bubble_->addChild(arrow_);
    }
    addChild(bubble_);
    built_ = true;
    // Shows the record that was given before the atlas arrived.
    if (data_) fill();
}

void TipsContent::showTips(const RewardUiDataPtr& data, double x, double y, double cardW) {
    data_ = data;
    cardX_ = x;
    cardY_ = y;
    cardW_ = cardW;
    if (built_) fill();
}

// Keeps the card position of the last showTips; the bubble is still placed again, as a new text
// may change its height.
void TipsContent::refreshTips(const RewardUiDataPtr& data) {
    data_ = data;
    if (built_) fill();
}

void TipsContent::fill() {
    const std::string name = data_ ? data_->name : "";
    const std::string tip = data_ ? data_->tipsDes : "";
    name_->setText(name);
    name_->setX((WIDTH - name_->width()) / 2);
    name_->setY(20);
    tip_->setText(tip);
    tip_->setX((WIDTH - 200) / 2);
    tip_->setY(65);
    // The text starts at 65 and has 60 below it, so a tip 75 high makes a bubble of 200. This has
    // to follow setText, which decides the height.
    bubbleH_ = 65 + tip_->height() + 60;
    if (bg_) bg_->setSize(WIDTH, bubbleH_);
    const double arrowH = arrow_ ? arrow_->height() : 0;
    const auto p = place(cardX_, cardY_, cardW_, WIDTH, bubbleH_, arrowH, h_);
    bubble_->setX(p.x);
    bubble_->setY(p.y);
    if (arrow_) {
        // Turned by 90 degrees, the arrow's width lies along y.
        arrow_->setScaleX(1);
        arrow_->setScaleY(p.rightOfCard ? 1 : -1);
        arrow_->setX(p.rightOfCard ? 0 : WIDTH);
        arrow_->setY(p.arrowY);
    }
}

void TipsContent::hide() {
    // The text fields do not exist before build.
    if (!built_) return;
    name_->setText("");
    tip_->setText("");
    if (arrow_) {
        arrow_->setX(0);
        arrow_->setY(0);
    }
}

}  // namespace vt
