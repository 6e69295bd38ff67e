#pragma once
// Plays one motion description (motion XML: a source with base values, then key frames) on one display object:
// frame by frame it places, scales, skews, rotates, fades, hides and blends the object, with straight-line
// tweens between key frames, always relative to the state the object had when the player first started on it.
#include <memory>
#include <string>

#include "core/data/XMLInfo.h"
#include "display/anim/GpuAnimationEvent.h"
#include "display/anim/ManualAnimation.h"

namespace vt {

class GpuAnimation : public ManualAnimation {
public:
    struct TransPoint {
        double x = 0, y = 0;
    };

    // Takes xmlInfo when given, else builds one from xml; the description's kept XML is released either way.
    explicit GpuAnimation(const XmlNode& xml, AnimContent content, XMLInfoPtr xmlInfo = nullptr);
    GpuAnimation(AnimContent content, XMLInfoPtr xmlInfo) : GpuAnimation(XmlNode{}, std::move(content), std::move(xmlInfo)) {}

    void initQuadContents() {}
    void enableBlendMode(bool v) { enableBlendMode_ = v; }
    int32_t duration() const { return duration_; }
    bool isFirstTime() const { return isFirstTime_; }
    void isFirstTime(bool v) { isFirstTime_ = v; }
    void autoRemove(bool v) { autoRemove_ = v; }
    void autoRewind(bool v) { autoRewind_ = v; }
    void txScale(double v) { txScale_ = v; }
    void tyScale(double v) { tyScale_ = v; }
    void contentXScale(double v) { contentXScale_ = v; }
    void contentYScale(double v) { contentYScale_ = v; }
    // Scales content and moves from the motion's authored size to w x h; an authored side of 0 leaves that axis.
    void fitAuthoredSize(double w, double h, int32_t authoredW, int32_t authoredH);
    void disposeOnRemove(bool v) { disposeOnRemove_ = v; }
    void clearCbOnRemove(bool v) { clearCbOnRemove_ = v; }
    void mirrorX(bool v);
    void mirrorY(bool v);
    const AnimContent& aniContent() const { return _content; }
    void aniContent(AnimContent c);
    // The live base position; a listener may move it (every later key frame follows until the next capture).
    TransPoint& xmlTransPt() { return base_.trans; }
    int32_t currFrame() const { return currFrame_; }
    const XMLInfoPtr& xmlInfo() const { return info_; }

    void updateContentX(double x);
    void updateContentY(double y);
    void rewind();
    // One step; owners in manual mode call it once per frame.
    void calculateFrame();

    void stop(bool triggerCallback = true) override;
    void start() override;
    // Releases the player and leaves the object to its owner (after the stop the flags ask for).
    void disposeWithoutContent();
    // Takes the object from its parent and disposes it too.
    void dispose() override;

protected:
    std::shared_ptr<DisplayEvent> aniEvent() override;

private:
    // While the next start would still capture the object afresh, an update would be lost: logs why, refuses.
    bool refuseContentUpdate() const;
    struct KeyFrame {
        int32_t index = 0;
        double x = 0, y = 0, scaleX = 1, scaleY = 1, skewX = 0, skewY = 0, rotation = 0;  // angles in radians
        std::string rotateDirection;
        int32_t rotateTimes = 0;
        double alpha = 1;
        int blend = -1;  // one of the seven names, else the captured mode
        bool tween = false;
        bool blank = false;
    };
    struct Captured {
        double x = 0, y = 0, pivotX = 0, pivotY = 0, width = 0, height = 0, rotation = 0, scaleX = 1, scaleY = 1,
               skewX = 0, skewY = 0, alpha = 1;
        std::string blend = "auto";
        bool visible = true;
    };
    struct Source {
        TransPoint trans;
        double scaleX = 0, scaleY = 0, skewX = 0, skewY = 0, rotation = 0, left = 0, top = 0, pivotX = 0, pivotY = 0;
    };

    void capture();
    void readSource();
    KeyFrame readKeyFrame(int32_t child, const KeyFrame* previous) const;
    void apply(const KeyFrame& k, bool withVisibility);
    void endOfMotion();
    void applyStopFlags(const AnimContent& c);
    double mx() const { return mirrorX_ ? -1 : 1; }
    double my() const { return mirrorY_ ? -1 : 1; }

    XMLInfoPtr info_;
    int32_t duration_ = 0;
    bool autoRemove_ = true, autoRewind_ = true, disposeOnRemove_ = false, clearCbOnRemove_ = false,
         enableBlendMode_ = true, mirrorX_ = false, mirrorY_ = false;
    double txScale_ = 1, tyScale_ = 1, contentXScale_ = 1, contentYScale_ = 1;
    bool isFirstTime_ = true;
    bool captured_ = false;
    Captured cap_;
    Source base_;
    int32_t currFrame_ = 0;
    KeyFrame pending_;
    int32_t nextChild_ = 2;
    double dx_ = 0, dy_ = 0, dScaleX_ = 0, dScaleY_ = 0, dSkewX_ = 0, dSkewY_ = 0, dRot_ = 0, dAlpha_ = 0;
};

using GpuAnimationPtr = std::shared_ptr<GpuAnimation>;

}  // namespace vt
