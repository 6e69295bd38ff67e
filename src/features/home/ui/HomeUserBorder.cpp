#include "features/home/ui/HomeUserBorder.h"

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"

namespace vt {

namespace {
constexpr double SLANT = 0.15;

std::shared_ptr<UITextField> slantedText(int32_t size) {
    auto t = UITextField::create();
    t->setFontSize(size);
    t->setAlign(UITextField::TEXT_ALIGN_CENTER);
    t->setSkewX(SLANT);
    return t;
}
}  // namespace

std::shared_ptr<HomeUserBorder> HomeUserBorder::create(GpuContentDisplayBase* content) {
    auto b = std::shared_ptr<HomeUserBorder>(new HomeUserBorder());
    if (auto left = UIUtil::getImage(content, "home_lv_border")) {
        b->addChild(left);
        auto right = UIUtil::getImage(content, "home_lv_border");
        right->setScaleX(-1);
        right->setX(2 * HALF_W);
        b->addChild(right);
    }
    b->exp_ = b->makeArc(content, 0xF076FF);
    b->exp_.holder->setX(18);
    b->energy_ = b->makeArc(content, 0x06FF00);
    b->energy_.holder->setScaleX(-1);
    b->energy_.holder->setX(2 * HALF_W - 18);
    // Each half holds its own pair, badge over level on the left and icon over energy on the right, centred on
    // the same point of their half: a figure on the seam would cross both halves' edges.
    if (auto badge = UIUtil::getImage(content, "home_lv")) {
        badge->setX(LEVEL_X - badge->width() / 2);
        badge->setY(24);
        b->addChild(badge);
    }
    if (auto icon = UIUtil::getImage(content, "energy_icon")) {
        icon->setX(ENERGY_X - icon->width() / 2);
        icon->setY(28);
        b->addChild(icon);
    }
    b->lvTxt_ = slantedText(34);
    // Centred texts are placed by their anchor: each text sets the field's x from it.
    b->lvTxt_->setStarX(LEVEL_X);
    b->lvTxt_->setY(70);
    b->addChild(b->lvTxt_);
    b->energyTxt_ = slantedText(28);
    b->energyTxt_->setStarX(ENERGY_X);
    b->energyTxt_->setY(70);
    b->addChild(b->energyTxt_);
    return b;
}

HomeUserBorder::Arc HomeUserBorder::makeArc(GpuContentDisplayBase* content, uint32_t color) {
    Arc a;
    a.holder = gpu::Sprite::create();
    a.holder->setTouchable(false);
    addChild(a.holder);
    a.upper = UIUtil::getImage(content, "home_line");
    a.lower = UIUtil::getImage(content, "home_line");
    for (const auto& img : {a.upper, a.lower}) {
        if (!img) continue;
        for (int v = 0; v < 4; ++v) img->setVertexColor(v, color);
        a.holder->addChild(img);
    }
    fill(a, 0, 0);
    return a;
}

void HomeUserBorder::fill(const Arc& arc, int32_t current, int32_t maximum) {
    if (!arc.upper || !arc.lower) return;
    const ArcFill f = ArcFill::of(current, maximum);
    arc.upper->setVisible(f.upperVisible);
    arc.upper->setTexCoords(0, {0, f.upperV0});
    arc.upper->setTexCoords(1, {1, f.upperV0});
    arc.upper->setTexCoords(2, {0, 1});
    arc.upper->setTexCoords(3, {1, 1});
    arc.upper->setScaleY(f.upperHeight / ArcFill::HALF);
    arc.upper->setY(f.upperY);
    // The lower half is the line mirrored vertically, standing on the arc's bottom end.
    arc.lower->setTexCoords(0, {0, f.lowerV1});
    arc.lower->setTexCoords(1, {1, f.lowerV1});
    arc.lower->setTexCoords(2, {0, 0});
    arc.lower->setTexCoords(3, {1, 0});
    arc.lower->setScaleY(f.lowerHeight / ArcFill::HALF);
    arc.lower->setY(ArcFill::LOWER_BASE - f.lowerHeight);
}

void HomeUserBorder::lv(int32_t level) { lvTxt_->setText(std::to_string(level)); }

void HomeUserBorder::setExp(int32_t current, int32_t maximum) { fill(exp_, current, maximum); }

void HomeUserBorder::setEnergy(int32_t current, int32_t maximum) {
    energyTxt_->setText(std::to_string(current) + "/" + std::to_string(maximum));
    fill(energy_, current, maximum);
}

}  // namespace vt
