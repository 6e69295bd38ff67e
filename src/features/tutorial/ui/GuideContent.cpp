#include "features/tutorial/ui/GuideContent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIMotion.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/tutorial/GuideModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

GuideContent::GuideContent() {
    setTexturePath(TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>(this, &GuideContent::redraw));
}

void GuideContent::dispose() {
    dropBox();
    GpuContentDisplayBase::dispose();
}

void GuideContent::unseen(const std::shared_ptr<UIDummy>& area) {
    if (area) area->setAlpha(0);
}

void GuideContent::darkened(const gpu::ImagePtr& dark) {
    if (dark) dark->setSmoothing(gpu::Image::SMOOTHING_NONE);
}

void GuideContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

double GuideContent::circleScale(int32_t type) {
    switch (type) {
        case 0: return 1.8;
        case 1: return 1.22;
        case 3: return 0.8;
        default: return 1;
    }
}

double GuideContent::circleOffset(int32_t type) { return type == 0 || type == 1 ? 4 : 3; }

void GuideContent::hide() {
    data_ = nullptr;
    hasTarget_ = false;
    mask_.reset();
    tap_ = nullptr;
    autoHide_.reset();
    hole_.reset();
    touch_.reset();
    boxShown_ = false;
    handMove_ = handShown_ = false;
    moveHand_.reset();
    handStep_.reset();
    autoObj_.reset();
    setAnchor(nullptr);
    mark_.reset();
    boxRect_.reset();
    boxMoved_ = false;
    if (holder_) holder_->removeFromParent();
    holder_.reset();
    if (tapArea_) tapArea_->removeFromParent();
    tapArea_.reset();
    boxDirty_ = fadeBox_ = false;
    dropBox();
}

void GuideContent::setGuideInfo(const GuideUiDataPtr& data, double x, double y, double w, double h) {
    data_ = data;
    x_ = x;
    y_ = y;
    btnW_ = w;
    btnH_ = h;
    hasTarget_ = true;
    handMove_ = handShown_ = false;
    boxDirty_ = fadeBox_ = true;
    setAnchor(nullptr);
    autoHide_.reset();
    // A bubble that need not be followed goes by itself, and takes the touch shield with it.
    if (data_ && !data_->isForced)
        autoHide_ = GlobalTimer::instance().addOwnedDelayedCallback(
            TimerFn([this](const amf::Value&) { onAutoHide(); }), AUTO_HIDE_MS, true);
    redraw();
}

void GuideContent::showGuideHandMove(const GuideUiDataPtr& data, double x, double y) {
    data_ = data;
    x_ = x;
    y_ = y;
    btnW_ = btnH_ = 0;
    hasTarget_ = true;
    handMove_ = handShown_ = true;
    boxDirty_ = true;
    fadeBox_ = false;
    autoHide_.reset();
    redraw();
}

void GuideContent::hideGuideHandMove() {
    handShown_ = false;
    handStep_.reset();
    if (moveHand_) moveHand_->removeFromParent();
    moveHand_.reset();
}

void GuideContent::setAutoObj(const gpu::DisplayObjectPtr& obj) {
    if (!obj) return;
    autoObj_ = obj;
    // Until the atlas is in there is no target point to stand at: better unseen than in the wrong place.
    if (!mapPanelToAtlas()) obj->removeFromParent();
    redraw();
}

void GuideContent::showBlackBg(bool isCircle, double x, double y, int32_t type, double w, double h) {
    mask_ = Mask{isCircle, x, y, w, h, type};
    redraw();
}

void GuideContent::setAnchor(std::function<std::optional<gpu::Rectangle>()> control) {
    anchor_ = std::move(control);
    anchored_.reset();
    anchorTick_.reset();
    side_ = 0;
    if (!anchor_) return;
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->bLoop = true;
    e->frameInterval = 1;
    anchorTick_ = GlobalTimer::instance().addOwnedCallback(TimerFn([this](const amf::Value&) { followAnchor(); }), e);
    followAnchor();
}

// The control's box as this overlay sees it; moved by less than a pixel, the highlight stays.
void GuideContent::followAnchor() {
    if (!anchor_ || !hasTarget_) return;
    // Until it is put on the guide layer (a delayed bubble, one waiting for the spinner) the overlay stands
    // where it will: at the UI root's origin.
    const gpu::DisplayObject* frame = stage() ? static_cast<const gpu::DisplayObject*>(this) : nullptr;
    if (!frame && UIMain::exists() && UIMain::instance()->stage()) frame = UIMain::instance().get();
    if (!frame) return;
    const auto b = anchor_();
    if (!b || b->width <= 0 || b->height <= 0) return;
    const auto a = frame->globalToLocal({b->x, b->y}), z = frame->globalToLocal({b->x + b->width, b->y + b->height});
    const Rect r{a.x, a.y, z.x - a.x, z.y - a.y};
    if (r.w <= 0 || r.h <= 0) return;
    if (anchored_ && std::abs(anchored_->x - r.x) < 0.5 && std::abs(anchored_->y - r.y) < 0.5 &&
        std::abs(anchored_->w - r.w) < 0.5 && std::abs(anchored_->h - r.h) < 0.5)
        return;
    standOn(r);
    redraw();
}

// A circle grows to take in a control larger than its square and is centred on it; a frame stands 2 outside
// the control, its hole 2 inside the left and top edges and 6 inside the right and bottom ones.
void GuideContent::standOn(const Rect& control) {
    anchored_ = control;
    const double cx = control.x + control.w / 2, cy = control.y + control.h / 2;
    if (mask_ && mask_->circle) {
        const double off = circleOffset(mask_->type);
        side_ = std::ceil(std::max(150 * circleScale(mask_->type), std::max(control.w, control.h) + 2 * off + 2));
        x_ = std::floor(cx - side_ / 2);
        y_ = std::floor(cy - side_ / 2);
        mask_->x = x_ - off;
        mask_->y = y_ - off;
        return;
    }
    side_ = 0;
    x_ = std::floor(control.x) - 2;
    y_ = std::floor(control.y) - 2;
    btnW_ = std::ceil(control.w) + 4;
    btnH_ = std::ceil(control.h) + 4;
    if (mask_) {
        mask_->x = x_ + 4;
        mask_->y = y_ + 4;
        mask_->w = btnW_ - 12;
        mask_->h = btnH_ - 12;
    }
}

void GuideContent::setClickAreaType(int32_t type) {
    clickAreaType_ = type;
    redraw();
}

void GuideContent::setShowHand(bool show) {
    showHand_ = show;
    redraw();
}

void GuideContent::redraw() {
    if (!mapPanelToAtlas()) return;
    if (holder_) holder_->removeFromParent();
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addLayerChildAt(holder_, 0);  // under the speech box
    hole_.reset();
    touch_.reset();
    mark_.reset();
    boxShown_ = false;
    auto* c = this;
    // The mask: a circle mark's square, or the given rectangle, with four dark strips around it.
    double tapW = btnW_, tapH = btnH_;
    if (mask_) {
        Rect r{mask_->x, mask_->y, mask_->w, mask_->h};
        if (mask_->circle) {
            const double side = side_ > 0 ? side_ : 150 * circleScale(mask_->type);
            r = {mask_->x + circleOffset(mask_->type), mask_->y + circleOffset(mask_->type), side, side};
            r = {static_cast<double>(static_cast<int32_t>(r.x)), static_cast<double>(static_cast<int32_t>(r.y)),
                 static_cast<double>(static_cast<int32_t>(r.w)), static_cast<double>(static_cast<int32_t>(r.h))};
            holder_->addBottomChild(c, {.texture = "guide_bg_grid9", .x = r.x, .y = r.y, .width = r.w, .height = r.h,
                                        .alpha = 0.4});
            tapW = tapH = side;
        }
        hole_ = r;
        auto strip = [&](double x, double y, double w, double h) {
            if (w > 0 && h > 0) darkened(holder_->addBottomChild(c, {.texture = "black_grid9", .x = x, .y = y, .width = w, .height = h, .alpha = 0.4}));
        };
        if (r.x > 0) strip(0, 0, r.x, h_);
        if (r.y > 0) strip(r.x, 0, r.w, r.y);
        if (r.x + r.w < w_) strip(r.x + r.w, 0, w_ - r.x - r.w, h_);
        if (r.y + r.h < h_) strip(r.x, r.y + r.h, r.w, h_ - r.y - r.h);
    }
    // Touches anywhere but the target are swallowed.
    unseen(holder_->addDummy(c, {.width = w_, .height = h_, .onClick = Fn<void(UIDummy*, int32_t, int32_t)>(
                                                                [](UIDummy*, int32_t, int32_t) {})}));
    if (!hasTarget_) return;
    // The auto object stands at the target point, above the blocker, so it takes its own touches.
    if (autoObj_) {
        auto at = gpu::Sprite::create();
        at->setX(x_);
        at->setY(y_);
        at->addChild(autoObj_);
        holder_->panelTopLayer()->addChild(at);
    }
    const bool circle = data_ ? data_->isCircle : (mask_ && mask_->circle);
    // The mark (none for the drag demonstration: its hand shows the way).
    moveHand_.reset();
    handStep_.reset();
    if (handMove_) {
        if (handShown_) {
            // From the lifted card's middle (the card stands 175, 305 from the point) upward: on the content's
            // movie when it has one, else stepped up by the frame.
            if (UIXmlInfoManager::instance().readCommonInfoMulti(HAND_MOVE_MOVIE)) {
                moveHand_ = addMark(HAND_MOVE_MOVIE, "guide_hand", x_ + 130, y_ + 290, 0);
            } else if ((moveHand_ = holder_->addTopChild(c, {.texture = "guide_hand", .x = x_ + 130, .y = y_ + 290}))) {
                handY_ = y_ + 290;
                handFrame_ = 0;
                auto e = std::make_shared<GlobalTimerStruct>();
                e->byRealTime = false;
                e->bLoop = true;
                e->frameInterval = 1;
                handStep_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &GuideContent::stepHand), e);
            }
        }
    } else if (circle) {
        // Centred on the touch square: 160 over 150 of it, as the mark's picture stands over its square.
        const double square = side_ > 0 ? side_ : 150;
        const double size = side_ > 0 ? side_ * 160 / 150 : 160 * circleScale(clickAreaType_);
        const double at = side_ > 0 ? (square - size) / 2 : 0;
        addMark(CIRCLE_MOVIE, "guide_circle", x_ + at, y_ + at, size);
        mark_ = Rect{x_ + at, y_ + at, size, size};
    } else {
        mark_ = Rect{x_ - 13, y_ - 12, tapW + 23, tapH + 20};
        playFrame(holder_->addUIGrid9(c, {.texture = "btn_highlight_grid9_0", .width = static_cast<int32_t>(tapW + 23),
                                          .height = static_cast<int32_t>(tapH + 20), .x = x_ - 13, .y = y_ - 12, .onTop = true}));
    }
    // The hand, by its direction.
    if (showHand_ && !handMove_) {
        const int32_t type = data_ ? data_->handType : 1;
        const double grown = circle && side_ > 0 ? side_ / 150 : 1;
        double hx = circle ? 80 * grown : static_cast<int32_t>(tapW / 2),
               hy = circle ? (type == 1 || type == 4 ? 77 : 80) * grown : static_cast<int32_t>(tapH / 2);
        // Pointing from below (2) or from the right (3), the hand is mirrored; from below it also turns.
        if (auto hand = addMark(HAND_MOVIE, "guide_hand", x_ + hx, y_ + hy, 0); hand && (type == 2 || type == 3)) {
            hand->setScaleX(-hand->scaleX());
            if (type == 2) hand->setRotation(-70 * M_PI / 180);
        }
    }
    // The speech box is drawn again only for a new bubble, so its fade-in runs on over redraws of the rest.
    if (boxDirty_) buildBox();
    boxShown_ = box_ != nullptr;
    placeBox(tapW, tapH);
    Rect area{x_, y_, tapW, tapH};
    if (handMove_) {
        // With a card to drag the card answers; without one the hole takes a tap instead, or nothing could.
        if (autoObj_ || !hole_) return;
        area = *hole_;
    }
    // The target's touch area, above everything else. It is one area for the bubble's life, moved with its
    // target: a redraw while a finger is down (the target sways, a list settles) must not lose the touch.
    touch_ = area;
    if (!tapArea_) {
        tapArea_ = holder_->addDummy(c, {.onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { onTap(); })});
        unseen(tapArea_);
    }
    if (!tapArea_) return;
    tapArea_->removeFromParent();
    tapArea_->setX(static_cast<int32_t>(area.x));
    tapArea_->setY(static_cast<int32_t>(area.y));
    tapArea_->setWidth(area.w);
    tapArea_->setHeight(area.h);
    holder_->panelTopLayer()->addChild(tapArea_);
}

void GuideContent::dropBox() {
    UIMotion::quiet(boxFade_);
    if (portrait_) portrait_->dispose();
    portrait_.reset();
    if (box_) box_->removeFromParent();
    box_.reset();
}

void GuideContent::buildBox() {
    boxDirty_ = false;
    const bool fade = std::exchange(fadeBox_, false);
    dropBox();
    if (!data_ || (data_->guideName.empty() && data_->guideRes.empty() && data_->guideTxt.empty())) return;
    auto* c = this;
    box_ = std::make_shared<GpuLayerDisplayBase>();
    std::string name;
    if (const auto& u = UserManager::instance().user; u && u->name) name = *u->name;
    const std::string text = StringTableManager::replaceString2(data_->guideTxt, "$nickname", name);
    auto body = box_->addText({.text = text, .fontSize = 24, .color = ColorUtil::green(), .x = 160, .y = 85, .multilineW = 340, .leading = 5});
    const double textH = body ? body->height() : 0;
    box_->addUIGrid9(c, {.texture = "guide_grid9_0", .width = 573, .height = static_cast<int32_t>(121 + textH + 25), .x = 20});
    box_->addText({.text = data_->guideName, .fontSize = 20, .x = 160, .y = 55});
    // The portrait, centred on the box's height: its frame, and on it the speaker's small hero card.
    const double portraitY = static_cast<int32_t>((121 + textH + 25 - 111) / 2);
    box_->addBottomChild(c, {.texture = "guide_hero_bg", .x = 23, .y = portraitY});
    if (!data_->guideRes.empty()) {
        auto hero = std::make_shared<HeroUiData>();
        hero->smallResID = data_->guideRes;
        portrait_ = ShareSmallUICard::create();
        portrait_->initSmallHeroUiData(hero, nullptr);
        portrait_->setScale(0.78);
        portrait_->setX(23 + 8);
        portrait_->setY(portraitY + 8);
        box_->addChild(portrait_);
    }
    boxH_ = 121 + textH + 25;
    // Touches on the box go to the blocker below it.
    box_->setTouchable(false);
    addChild(box_);
    // A content without the motion shows the box at once.
    if (fade && UIXmlInfoManager::instance().readCommonXmlInfo(std::string(INFO_FADE_MOTION) + ".xml"))
        boxFade_ = UIMotion::play(this, INFO_FADE_MOTION, box_, INFO_FADE_W, INFO_FADE_H, [this] { boxFade_.reset(); });
}

// Placed by the record relative to the target and kept on the screen. Where that place would cover the control
// the bubble names (the box's offsets were set for one screen size), it moves to the other side of the screen:
// across the middle line, or the middle column, or both, whichever covers the least of it.
void GuideContent::placeBox(double tapW, double tapH) {
    boxRect_.reset();
    boxMoved_ = false;
    if (!box_ || !data_) return;
    constexpr double left = 20, boxW = 573;
    auto clampX = [&](double x) { return std::clamp(x, -left, std::max(-left, w_ - boxW - left)); };
    auto clampY = [&](double y) { return std::clamp(y, 0.0, std::max(0.0, h_ - boxH_)); };
    const double px = clampX(x_ + data_->x), py = clampY(y_ + data_->y);
    const Rect target = anchored_ ? *anchored_ : Rect{x_, y_, tapW, tapH};
    auto covered = [&](double x, double y) {
        const double ix = std::min(x + left + boxW, target.x + target.w) - std::max(x + left, target.x);
        const double iy = std::min(y + boxH_, target.y + target.h) - std::max(y, target.y);
        return ix > 0 && iy > 0 ? ix * iy : 0.0;
    };
    const double mx = clampX(w_ - px - boxW - 2 * left), my = clampY(h_ - py - boxH_);
    const std::pair<double, double> places[] = {{px, py}, {px, my}, {mx, py}, {mx, my}};
    auto best = places[0];
    double least = covered(px, py);
    for (const auto& [x, y] : places)
        if (const double c = covered(x, y); c < least) {
            least = c;
            best = {x, y};
        }
    boxMoved_ = best != places[0];
    box_->setX(best.first);
    box_->setY(best.second);
    boxRect_ = Rect{best.first + left, best.second, boxW, boxH_};
}

void GuideContent::onTap() {
    autoHide_.reset();
    // The callback usually shows the next bubble, which draws a new holder: this one lives to the end of the tap.
    auto keep = holder_;
    if (auto fn = tap_) fn();
}

gpu::DisplayObjectPtr GuideContent::addMark(const char* movie, const std::string& texture, double x, double y, double size) {
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(movie);
    if (!info) return holder_->addTopChild(this, {.texture = texture, .x = x, .y = y, .width = size, .height = size});
    auto mc = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
    mc->loop = true;
    mc->setTouchable(false);
    mc->setX(x);
    mc->setY(y);
    // Sized as the picture would be: by the picture the movie draws.
    if (auto picture = size > 0 ? UIUtil::getImage(this, texture) : nullptr; picture && picture->width() > 0) {
        mc->setScaleX(size / picture->width());
        mc->setScaleY(size / picture->width());
    }
    holder_->panelTopLayer()->addChild(mc);
    return mc;
}

void GuideContent::playFrame(const std::shared_ptr<UIGrid9Manager>& frame) {
    auto info = frame ? UIXmlInfoManager::instance().readCommonInfoMulti(FRAME_MOVIE) : nullptr;
    if (!info) return;
    auto mc = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
    // The movie's first layer carries the frame, sized to the target, instead of its own picture.
    auto slot = mc->swapLayer(0, FRAME_SYMBOL, false);
    if (!slot) return;
    mc->loop = true;
    mc->setTouchable(false);
    mc->setX(x_);
    mc->setY(y_);
    const auto& top = holder_->panelTopLayer();
    const int at = top->getChildIndex(frame.get());
    frame->removeFromParent();
    frame->setX(-13);
    frame->setY(-12);
    slot->addChild(frame);
    top->addChildAt(mc, at);
}

void GuideContent::stepHand() {
    if (!moveHand_) return;
    handFrame_ = (handFrame_ + 1) % (HAND_RISE_FRAMES + 1);
    moveHand_->setY(handY_ - HAND_RISE * handFrame_ / HAND_RISE_FRAMES);
}

void GuideContent::onAutoHide() {
    if (!UIMain::exists()) return;
    UIMain::instance()->hideGuide();
    UIMain::instance()->setGuideMode(false);
    GuideModule::instance()->guideMode(false);
}

}  // namespace vt
