/*
 * Draws the backgrounds of the hero slots and of the rozivi slots, each switching between a faint
 * placeholder when open and a cross when closed. All pieces are built once in the constructor, and
 * the setters afterwards only toggle visibility or text. The same open or closed state gates the
 * tap area, so a closed slot does not call cbClickSelect. Selection lives in the visibility of the
 * frame alone.
 */
#include "features/formation/TacticalSlotBgs.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"

namespace vt {

namespace {

// Four strokes turned about the centre of a w x h box make the cross of a closed slot.
std::vector<gpu::ImagePtr> addCross(GpuLayerDisplayBase& w, GpuContentDisplayBase* c, double cx, double cy, double len) {
    std::vector<gpu::ImagePtr> out;
    for (double deg : {-45.0, 45.0, 135.0, -135.0}) {
        auto s = w.addTopChild(c, {.texture = "no_rozivi_pet_line", .width = len / 2, .height = 6});
        // A stroke whose image is not created is left out, so callers can walk the list without
        // null checks.
        if (!s) continue;
        s->setPivotY(3 / s->scaleY());  // the pivot is in the art's units: the middle of the stroke's thickness
        s->setX(cx);
        s->setY(cy);
        // Each stroke starts at the centre and is half of len long; -45 and 135 degrees form one
        // diagonal, 45 and -135 the other. The degrees are converted to radians here.
        s->setRotation(deg * 3.14159265358979 / 180.0);
        s->setVisible(false);
        out.push_back(std::move(s));
    }
    return out;
}

void showAll(const std::vector<gpu::ImagePtr>& v, bool on) {
    for (const auto& i : v) i->setVisible(on);
}

}  // namespace

TacticalHeroItemBg::TacticalHeroItemBg(GpuContentDisplayBase* c, bool isCurHero) {
    frame_ = addUIGrid9(c, {.texture = "blue_selected_grid9_0", .width = 146, .height = 169, .x = -3, .y = -3});
    if (frame_) frame_->setVisible(false);
    if (auto back = addUIGrid9(c, {.texture = "white_grid9_0", .width = WIDTH, .height = HEIGHT})) back->setAlpha(0.25);
    cross_ = addCross(*this, c, WIDTH / 2.0, HEIGHT / 2.0, 110);
    for (const auto& [tex, x, y] : {std::tuple{"tactical_hero_bg", 20.0, 22.0},
                                    std::tuple{isCurHero ? "tactical_hero_txt" : "tactical_chero_txt", 30.0, 118.0}})
        // In the bottom layer: a hero card placed in the slot covers it.
        if (auto img = addBottomChild(c, {.texture = tex, .x = x, .y = y, .alpha = 0.5})) placeholder_.push_back(img);
    lockText_ = addText({.fontSize = 20, .color = ColorUtil::red(), .x = WIDTH / 2, .y = HEIGHT - 40, .align = 1});
    if (lockText_) lockText_->setVisible(false);
    // Both open_ and slot are read at tap time, which lets addSlotBg assign the slot number after
    // construction.
    area_ = addDummy(c, {.width = WIDTH, .height = HEIGHT, .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) {
                             if (open_ && cbClickSelect) cbClickSelect(slot);
                         })});
}

// Placeholder and cross exclude each other, and the lock text shows only with the cross.
void TacticalHeroItemBg::setIsOpen(bool open) {
    open_ = open;
    showAll(placeholder_, open);
    showAll(cross_, !open);
    if (lockText_) lockText_->setVisible(!open);
}

// Sets the text only; whether it is seen is up to setIsOpen. An empty level clears it, otherwise
// the level replaces $lv in the localized string.
void TacticalHeroItemBg::setOpenLv(const std::string& lv) {
    if (!lockText_) return;
    auto& st = StringTableManager::instance();
    lockText_->setText(lv.empty() ? std::string() : StringTableManager::replaceString2(st.getValue("UI_TACTICAL_OPEN_HERO_SLOT"), "$lv", lv));
}

void TacticalHeroItemBg::setSelect(bool v) {
    if (frame_) frame_->setVisible(v);
}

bool TacticalHeroItemBg::selected() const { return frame_ && frame_->visible(); }
std::string TacticalHeroItemBg::lockText() const { return lockText_ ? lockText_->text().value_or("") : std::string(); }

// The cross length works out as follows: a stroke is 45 * 1.414 - 3, about 60.6 long. Turned by 45
// degrees, its far corner lies (60.6 + 3) * 0.707 = 45 from the centre along each axis, which
// gives 90 across.
TacticalRoziviItemBg::TacticalRoziviItemBg(GpuContentDisplayBase* c) {
    frame_ = addUIGrid9(c, {.texture = "blue_border_grid9_0", .width = 108, .height = 108, .x = -5, .y = -5});
    if (frame_) frame_->setVisible(false);
    addUIGrid9(c, {.texture = "item_grid9_0", .width = SIZE, .height = SIZE});
    // Strokes long enough that the cross, their 6-pixel thickness included, fills 90 x 90.
    cross_ = addCross(*this, c, SIZE / 2.0, SIZE / 2.0, 2 * (45 * std::sqrt(2.0) - 3));
    // The hero placeholder at 70 % of its own size, centred across.
    if (auto img = addBottomChild(c, {.texture = "tactical_hero_bg", .y = 10, .alpha = 0.5})) {
        // Scaled before x is computed, because the centring reads width() afterwards.
        img->setScaleX(0.7);
        img->setScaleY(0.7);
        img->setX((SIZE - img->width()) / 2);
        placeholder_.push_back(img);
    }
    if (auto img = addBottomChild(c, {.texture = "tactical_rozivi_txt", .x = 19, .y = 66, .alpha = 0.5})) placeholder_.push_back(img);
    area_ = addDummy(c, {.width = SIZE, .height = SIZE, .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) {
                             if (enabled_ && !crossShown_ && cbClickSelect) cbClickSelect(team);
                         })});
    // Starts closed, with the cross up and taps ignored, until setIsEnable or setIsOpen lifts it.
    showCross(true);
}

// Also sets crossShown_, which the tap handler checks, so picture and touch cannot disagree.
void TacticalRoziviItemBg::showCross(bool cross) {
    crossShown_ = cross;
    showAll(cross_, cross);
    showAll(placeholder_, !cross);
}

// Enabling removes the cross too, overriding an earlier setIsOpen(false); call this first and
// setIsOpen after it.
void TacticalRoziviItemBg::setIsEnable(bool v) {
    enabled_ = v;
    showCross(!v);
}

void TacticalRoziviItemBg::setIsOpen(bool open) {
    // A disabled slot keeps its cross: the call is logged and dropped, not remembered for a later
    // enable.
    if (!enabled_) {
        Utility::debug(this, "设置不可上阵（未开启），但是又调用了open方法");
        return;
    }
    showCross(!open);
}

void TacticalRoziviItemBg::setSelect(bool v) {
    if (frame_) frame_->setVisible(v);
}

// Read back from the frame, so it stays false when the frame could not be created.
bool TacticalRoziviItemBg::selected() const { return frame_ && frame_->visible(); }

}  // namespace vt
