#pragma once
// The highlight overlay's content: a dark mask with a hole around the target, a circle or frame mark, the
// pointing hand, the speech box (portrait, name, text with the player's name put in) and the one touch area on
// the target; a full-screen blocker swallows every other touch. Every setter only stores its values; the
// overlay is drawn again from them once the atlas is in, so a bubble set before the load shows at the load.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/ui/GuideUiData.h"
#include "core/events/GlobalTimer.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "platform/runtime/Fn.h"

namespace vt {

class ShareSmallUICard;
class UIDummy;
class UIGpuAnimationNew;
class UIGrid9Manager;

class GuideContent : public GpuContentDisplayBase {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/guide";
    static constexpr int32_t AUTO_HIDE_MS = 5000;
    // A circle target's point lies this far up and left of the circle's centre.
    static constexpr int32_t MARK_CENTRE = 80;
    // The looping movies of the circle mark and of the pointing hand; without them both stand still.
    static constexpr const char* CIRCLE_MOVIE = "panel_guide_circle";
    static constexpr const char* HAND_MOVIE = "panel_guide_hand";
    // The drag demonstration's hand rising from the card, looping.
    static constexpr const char* HAND_MOVE_MOVIE = "panel_guide_handMove";
    // The frame mark's movie: its first layer, drawing FRAME_SYMBOL, carries the frame sized to the target.
    static constexpr const char* FRAME_MOVIE = "panel_guide_btnHighlight";
    static constexpr const char* FRAME_SYMBOL = "btn_highlight_grid9_01";
    // The speech box fades in on this motion, authored for a box of this size, with every new bubble.
    static constexpr const char* INFO_FADE_MOTION = "guide_info_fade_in";
    static constexpr int32_t INFO_FADE_W = 533, INFO_FADE_H = 181;

    GuideContent();
    // Gives up a fade of the speech box still under way.
    void dispose() override;
    void setSize(double w, double h) override;
    void show() override {}
    void hide() override;

    void setGuideInfo(const GuideUiDataPtr& data, double x, double y, double w, double h);
    // The drag demonstration at (x, y): a hand sliding upward, the speech box, and no tap area of its own, so
    // the auto object (the lifted hero card) takes the touches.
    void showGuideHandMove(const GuideUiDataPtr& data, double x, double y);
    // The player has pressed the card: the hand goes, the rest stays.
    void hideGuideHandMove();
    // Shown inside the overlay at the target point, above the touch blocker; null changes nothing.
    void setAutoObj(const gpu::DisplayObjectPtr& obj);
    void showBlackBg(bool isCircle, double x, double y, int32_t type, double w, double h);
    void setClickAreaType(int32_t type);
    void setShowHand(bool show);
    void setTapCallback(const Fn<void()>& fn) { tap_ = fn; }
    // The control the bubble names (see IGuidePanel::setAnchor); followed on every frame while staged.
    void setAnchor(std::function<std::optional<gpu::Rectangle>()> control);

    // The hole of the mask and the touch area, as drawn (read by tests).
    struct Rect {
        double x = 0, y = 0, w = 0, h = 0;
    };
    std::optional<Rect> hole() const { return hole_; }
    // The bubble shown: a new one for every step shown.
    const GuideUiDataPtr& bubble() const { return data_; }
    std::optional<Rect> touchArea() const { return touch_; }
    // The named control's box the highlight stands on, in the overlay's coordinates; none before it was found.
    std::optional<Rect> anchored() const { return anchored_; }
    // The mark (circle or frame) as drawn.
    std::optional<Rect> mark() const { return mark_; }
    // The speech box as placed, and whether it stands on the other side of the screen from where its record
    // puts it, since there it would cover the control.
    std::optional<Rect> boxRect() const { return boxRect_; }
    bool boxMoved() const { return boxMoved_; }
    bool boxShown() const { return boxShown_; }
    // The speech box as drawn, and whether it is fading in.
    const std::shared_ptr<GpuLayerDisplayBase>& box() const { return box_; }
    // The speaker's small hero card on the box's portrait; none without a portrait id.
    const std::shared_ptr<ShareSmallUICard>& portrait() const { return portrait_; }
    bool boxFading() const { return boxFade_ != nullptr; }
    bool handMoving() const { return moveHand_ != nullptr; }
    // How far the demonstration's hand rises, and in how many frames.
    static constexpr double HAND_RISE = 120;
    static constexpr int32_t HAND_RISE_FRAMES = 30;
    // The mark's circle scale of a click-area type, and its tap square.
    static double circleScale(int32_t type);
    static double circleOffset(int32_t type);
    // A touch area takes its touches undrawn: the full-screen blocker drawn every frame would cost the
    // renderer a whole screen of transparent pixels.
    static void unseen(const std::shared_ptr<UIDummy>& area);
    // A dark picture stretched over the screen is sampled without smoothing: smoothed, its edges take in the
    // atlas's transparent border and every strip of the mask shows a light seam.
    static void darkened(const gpu::ImagePtr& dark);

private:
    void redraw();
    void followAnchor();
    // The mark, hole and touch area on a control's box.
    void standOn(const Rect& control);
    void placeBox(double tapW, double tapH);
    void buildBox();
    void dropBox();
    void onTap();
    void onAutoHide();
    void stepHand();
    // The picture, played by its movie when the content has one: on the holder's top layer at (x, y).
    gpu::DisplayObjectPtr addMark(const char* movie, const std::string& texture, double x, double y, double size);
    // Puts the frame on its movie when the content has one; else it stands still where it is.
    void playFrame(const std::shared_ptr<UIGrid9Manager>& frame);

    double w_ = 1280, h_ = 720;
    GuideUiDataPtr data_;
    double x_ = 0, y_ = 0, btnW_ = 0, btnH_ = 0;
    bool hasTarget_ = false;
    bool handMove_ = false, handShown_ = false;
    struct Mask {
        bool circle = true;
        double x = 0, y = 0, w = 0, h = 0;
        int32_t type = 2;
    };
    std::optional<Mask> mask_;
    int32_t clickAreaType_ = 2;
    bool showHand_ = true;
    Fn<void()> tap_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::optional<Rect> hole_, touch_, mark_, boxRect_;
    bool boxMoved_ = false;
    std::function<std::optional<gpu::Rectangle>()> anchor_;
    std::optional<Rect> anchored_;
    // An anchored circle's side, grown to take in its control; 0: the click-area type's own.
    double side_ = 0;
    TimerHandle anchorTick_;
    std::shared_ptr<UIDummy> tapArea_;
    bool boxShown_ = false;
    std::shared_ptr<GpuLayerDisplayBase> box_;
    bool boxDirty_ = false, fadeBox_ = false;
    double boxH_ = 121 + 60 + 25;
    std::shared_ptr<UIGpuAnimationNew> boxFade_;
    std::shared_ptr<ShareSmallUICard> portrait_;
    TimerHandle autoHide_;
    gpu::DisplayObjectPtr autoObj_;
    gpu::DisplayObjectPtr moveHand_;
    double handY_ = 0;
    int32_t handFrame_ = 0;
    TimerHandle handStep_;
};

}  // namespace vt
