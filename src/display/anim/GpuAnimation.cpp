/*
 * Plays key frames on a display object relative to a captured state. The first start() captures
 * the object and reads the source values, and every accepted start places the first key frame.
 * Each calculateFrame() then either lands on the pending key frame and works out the per-frame
 * changes towards the next, adds those changes, or finds itself past the last key frame and ends
 * the motion. The end either loops through start() or stops and applies the removal flags.
 */
#include "display/anim/GpuAnimation.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/base/Utility.h"

namespace vt {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180;
// blendId() returns an index into this table and apply() turns it back into a name; the loop bound
// there must match the number of entries.
const char* const kBlendNames[] = {"add", "auto", "erase", "multiply", "none", "normal", "screen"};

// A decimal text as a number: absent or empty gives the default, a malformed text gives NaN.
double number(const std::optional<std::string>& s, double dflt) {
    if (!s || s->empty()) return dflt;  // only white space reads as 0
    return Utility::parseNumber(*s).value_or(std::numeric_limits<double>::quiet_NaN());
}

// Drops the fraction, so 3.9 gives 3, and clamps to the int32 range, because casting a double
// outside it is undefined. NaN and infinities give 0, not the default.
int32_t integer(const std::optional<std::string>& s, int32_t dflt) {
    double v = number(s, dflt);
    if (!std::isfinite(v)) return 0;
    v = std::trunc(v);
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

int blendId(const std::optional<std::string>& s) {
    if (!s) return -1;
    for (int i = 0; i < 7; ++i)
        if (*s == kBlendNames[i]) return i;
    return -1;
}

// The rotation covered by a tween, in radians.
double turn(double next, double current, int32_t times, const std::string& direction) {
    if (direction.empty()) return next - current + 2 * kPi * times;
    double d = next - current;
    // fmod, not a loop of 2π steps: a damaged rotation of 1e300 would need more steps than time allows.
    if (direction == "cw") {
        if (d < 0) d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        return d + 2 * kPi * times;
    }
    if (direction == "ccw") {
        if (d > 0) d = std::fmod(d, 2 * kPi);
        if (d > 0) d -= 2 * kPi;
        return d - 2 * kPi * times;
    }
    return 0;
}

}  // namespace

GpuAnimation::GpuAnimation(const XmlNode& xml, AnimContent content, XMLInfoPtr xmlInfo)
    : ManualAnimation(std::move(content), AnimFrameFn(this, &GpuAnimation::calculateFrame)) {
    if (xmlInfo)
        info_ = std::move(xmlInfo);
    else if (xml)
        info_ = std::make_shared<XMLInfo>(xml);
    else
        info_ = XMLInfo::empty();
    if (info_->xml) info_->xml = XmlNode{};
    // Only reported through duration(); the end of play is decided by the key frame indexes.
    duration_ = integer(info_->attribute("duration"), 0);
}

// The content scale acts on the source offset and the tx/ty scale on the key frame moves. A motion
// authored 200 wide and shown at 300 gets 1.5 for both on x.
void GpuAnimation::fitAuthoredSize(double w, double h, int32_t authoredW, int32_t authoredH) {
    if (authoredW != 0) {
        contentXScale_ = w / authoredW;
        txScale_ = w / authoredW;
    }
    if (authoredH != 0) {
        contentYScale_ = h / authoredH;
        tyScale_ = h / authoredH;
    }
}

// Refused during play because tween steps add to the live position: a flip between key frames
// would send the rest of the tween the other way from a point placed unmirrored.
void GpuAnimation::mirrorX(bool v) {
    if (isPlaying()) {
        Utility::debug(this, "动画正在播放，无法设置mirrorX属性");
        return;
    }
    mirrorX_ = v;
}

void GpuAnimation::mirrorY(bool v) {
    if (isPlaying()) {
        Utility::debug(this, "动画正在播放，无法设置mirrorY属性");
        return;
    }
    mirrorY_ = v;
}

void GpuAnimation::aniContent(AnimContent c) {
    if (isPlaying()) {
        Utility::debug(this, "动画正在播放，不要改变显示对象！");
        return;
    }
    // Another object needs a fresh capture at the next start; setting the same one again keeps the
    // old capture.
    if (c != _content) isFirstTime_ = true;
    _content = std::move(c);
    // The event object is created once and reused, so it has to follow the change of object.
    if (_aniEvent) std::static_pointer_cast<ManualAnimationEvent>(_aniEvent)->aniContent = _content;
}

bool GpuAnimation::refuseContentUpdate() const {
    if (!isFirstTime_) return false;
    Utility::debug(this, isPlaying() ? "动画正在播放，不要设置显示初值！此次设定无效"
                                     : "动画还未播放过，调用updataContent() 方法不会有效果的，因为start的时候会被覆盖！");
    return true;
}

// Moves the captured base, not the object itself. The change shows when the next key frame is
// applied, and a rewind returns to the new value too.
void GpuAnimation::updateContentX(double x) {
    if (refuseContentUpdate()) return;
    cap_.x = x;
}

void GpuAnimation::updateContentY(double y) {
    if (refuseContentUpdate()) return;
    cap_.y = y;
}

std::shared_ptr<DisplayEvent> GpuAnimation::aniEvent() {
    if (!_aniEvent) _aniEvent = std::make_shared<GpuAnimationEvent>("", _content, this, _cxt, name);
    return _aniEvent;
}

// Runs only while isFirstTime_ is set, so loops and restarts keep the same base. Capturing on each
// pass would take the state left by the last frame as the new base whenever the object was not
// rewound.
void GpuAnimation::capture() {
    gpu::DisplayObject& c = *_content;
    cap_.width = c.width();
    cap_.height = c.height();
    cap_.x = c.x();
    cap_.y = c.y();
    cap_.pivotX = c.pivotX();
    cap_.pivotY = c.pivotY();
    cap_.rotation = c.rotation();
    cap_.scaleX = c.scaleX();
    cap_.scaleY = c.scaleY();
    cap_.skewX = c.skewX();
    cap_.skewY = c.skewY();
    cap_.alpha = c.alpha();
    cap_.blend = c.blendMode();
    cap_.visible = c.visible();
    captured_ = true;
    readSource();
}

void GpuAnimation::readSource() {
    auto a = [&](const char* n, std::initializer_list<int32_t> path) { return info_->childAttribute(n, path); };
    base_.trans.x = number(a("x", {0, 0}), 0);
    base_.trans.y = number(a("y", {0, 0}), 0);
    base_.scaleX = number(a("scaleX", {0, 0}), 0);
    base_.scaleY = number(a("scaleY", {0, 0}), 0);
    base_.skewX = number(a("skewX", {0, 0}), 0) * kDeg;
    base_.skewY = number(a("skewY", {0, 0}), 0) * kDeg;
    base_.rotation = number(a("rotation", {0, 0}), 0) * kDeg;
    base_.left = number(a("left", {0, 0, 0, 0}), 0);
    base_.top = number(a("top", {0, 0, 0, 0}), 0);
    base_.pivotX = number(a("x", {0, 0, 1, 0}), 0);
    base_.pivotY = number(a("y", {0, 0, 1, 0}), 0);
}

// An absent position, scale or rotation carries over from the previous key frame. Skew carries
// over only if this key frame or the previous one tweens, and is 0 otherwise; an absent alpha is
// 1. The carried angles go back to degrees first, since the result is multiplied by kDeg again.
// Any non-empty tweenSnap turns the tween on, whatever its text.
GpuAnimation::KeyFrame GpuAnimation::readKeyFrame(int32_t child, const KeyFrame* prev) const {
    auto a = [&](const char* n) { return info_->childAttribute(n, {child}); };
    KeyFrame k;
    k.index = integer(a("index"), 0);
    k.tween = !a("tweenSnap").value_or("").empty();
    const bool skewCarries = prev && (prev->tween || k.tween);
    k.x = number(a("x"), prev ? prev->x : 0);
    k.y = number(a("y"), prev ? prev->y : 0);
    k.scaleX = number(a("scaleX"), prev ? prev->scaleX : 1);
    k.scaleY = number(a("scaleY"), prev ? prev->scaleY : 1);
    k.skewX = skewCarries ? number(a("skewX"), prev->skewX / kDeg) * kDeg : number(a("skewX"), 0) * kDeg;
    k.skewY = skewCarries ? number(a("skewY"), prev->skewY / kDeg) * kDeg : number(a("skewY"), 0) * kDeg;
    k.rotation = prev ? number(a("rotation"), prev->rotation / kDeg) * kDeg : number(a("rotation"), 0) * kDeg;
    k.rotateDirection = a("rotateDirection").value_or("");
    k.rotateTimes = integer(a("rotateTimes"), 0);
    k.blank = a("blank").value_or("") == "true";
    k.blend = blendId(a("blendMode"));
    k.alpha = number(info_->childAttribute("alphaMultiplier", {child, 0, 0}), 1);
    return k;
}

// Sets the full state from capture, source and key frame, which also clears the rounding gathered
// by the tween steps. With a captured x of 100, a source x of 20, left 10, source scale 2, a key
// frame x of 5 and the other scales 1, the offset is 20 - 20 + 5, giving 105, or 95 when mirrored.
void GpuAnimation::apply(const KeyFrame& k, bool withVisibility) {
    gpu::DisplayObject& c = *_content;
    double rot = cap_.rotation + base_.rotation + k.rotation + 2 * kPi * k.rotateTimes;  // in double: int overflows
    if (mirrorX_ && mirrorY_) rot += kPi;
    c.setRotation(rot);
    c.setScaleX(cap_.scaleX * base_.scaleX * k.scaleX);
    c.setScaleY(cap_.scaleY * base_.scaleY * k.scaleY);
    c.setSkewX(cap_.skewX + base_.skewX + k.skewX);
    c.setSkewY(cap_.skewY + base_.skewY + k.skewY);
    c.setX(cap_.x + ((base_.trans.x - base_.left * base_.scaleX) * contentXScale_ + k.x * txScale_) * mx());
    c.setY(cap_.y + ((base_.trans.y - base_.top * base_.scaleY) * contentYScale_ + k.y * tyScale_) * my());
    c.setAlpha(k.alpha);
    if (!enableBlendMode_)
        c.setBlendMode("auto");
    else
        c.setBlendMode(k.blend >= 0 ? kBlendNames[k.blend] : cap_.blend);
    if (withVisibility) c.setVisible(!k.blank);
}

void GpuAnimation::rewind() {
    // Before any capture there is no state to return to (restoring the defaults would move the object to 0, 0).
    if (!_content || !captured_) return;
    gpu::DisplayObject& c = *_content;
    c.setPivotX(cap_.pivotX);
    c.setPivotY(cap_.pivotY);
    c.setX(cap_.x);
    c.setY(cap_.y);
    c.setScaleX(cap_.scaleX);
    c.setScaleY(cap_.scaleY);
    c.setSkewX(cap_.skewX);
    c.setSkewY(cap_.skewY);
    c.setRotation(cap_.rotation);
    c.setAlpha(cap_.alpha);
    c.setBlendMode(cap_.blend);
    c.setVisible(cap_.visible);
}

void GpuAnimation::start() {
    if (!_content) {
        Utility::debug(this, "动画启动失败！显示对象是null");
        return;
    }
    // A looping player may come through here while playing: that is how endOfMotion() begins the
    // next pass, without running the base start again.
    if (isPlaying() && !_bLoop) {
        Utility::debug(this, "动画已经启动，不要反复调用 start()");
        return;
    }
    if (isFirstTime_) capture();
    gpu::DisplayObject& c = *_content;
    c.setPivotX(cap_.width * base_.pivotX);
    c.setPivotY(cap_.height * base_.pivotY);
    // Child 0 holds the source, so key frames begin at child 1 and the next one to read is child
    // 2.
    pending_ = readKeyFrame(1, nullptr);
    currFrame_ = 0;
    nextChild_ = 2;
    // Visibility is left alone here; the blank flag takes effect once calculateFrame() reaches the
    // key frame.
    apply(pending_, false);
    dx_ = dy_ = dScaleX_ = dScaleY_ = dSkewX_ = dSkewY_ = dRot_ = dAlpha_ = 0;
    if (!isPlaying()) {
        auto keepSelf = weak_from_this().lock();
        ManualAnimation::start();
    }
    isFirstTime_ = false;
}

void GpuAnimation::calculateFrame() {
    if (!isPlaying() || !_content) return;
    const int32_t f = currFrame_;
    if (f == pending_.index) {
        apply(pending_, true);
        // An absent index reads as 0, which lies behind the next frame, so running out of key
        // frames leads to the end branch. With key frames at 0 and 10, frames 1 to 9 tween, frame
        // 10 lands and frame 11 ends the motion.
        const KeyFrame q = readKeyFrame(nextChild_++, &pending_);
        // An index at or before f gives a span of zero or less, but the resulting changes are
        // never used, as the next step is already past that key frame.
        const double span = q.index - f;
        // The key frame being left decides on the tween and its rotation direction. A move from x
        // 0 to 50 over 10 frames gives 5 a frame; without a tween the object holds still until the
        // next key frame.
        if (pending_.tween) {
            dx_ = (q.x - pending_.x) / span;
            dy_ = (q.y - pending_.y) / span;
            dScaleX_ = (q.scaleX - pending_.scaleX) / span;
            dScaleY_ = (q.scaleY - pending_.scaleY) / span;
            dSkewX_ = (q.skewX - pending_.skewX) / span;
            dSkewY_ = (q.skewY - pending_.skewY) / span;
            dAlpha_ = (q.alpha - pending_.alpha) / span;
            dRot_ = turn(q.rotation, pending_.rotation, pending_.rotateTimes, pending_.rotateDirection) / span;
        } else {
            dx_ = dy_ = dScaleX_ = dScaleY_ = dSkewX_ = dSkewY_ = dRot_ = dAlpha_ = 0;
        }
        pending_ = q;
    } else if (f < pending_.index) {
        gpu::DisplayObject& c = *_content;
        c.setRotation(c.rotation() + dRot_);
        c.setX(c.x() + dx_ * txScale_ * mx());
        c.setY(c.y() + dy_ * tyScale_ * my());
        // The changes are in key frame units, so they take the same captured and source factors as
        // in apply().
        c.setScaleX(c.scaleX() + cap_.scaleX * base_.scaleX * dScaleX_);
        c.setScaleY(c.scaleY() + cap_.scaleY * base_.scaleY * dScaleY_);
        c.setSkewX(c.skewX() + dSkewX_);
        c.setSkewY(c.skewY() + dSkewY_);
        c.setAlpha(c.alpha() + cap_.alpha * dAlpha_);
    } else {
        endOfMotion();
        return;
    }
    currFrame_ = f + 1;
}

void GpuAnimation::endOfMotion() {
    if (autoRewind_) rewind();
    if (_bLoop) {
        auto keepSelf = weak_from_this().lock();
        invokeCallbackIfExists(EFFECT_EVENT_LOOP_FINISHED);
        // The listener may have stopped or disposed the player.
        if (isPlaying() && _content) start();
        return;
    }
    // The listener of the stop may dispose the player or drop it: keep what the end still needs.
    auto keepSelf = weak_from_this().lock();
    AnimContent c = _content;
    // Read before the stop, whose listeners may change the flags. The base stop is called below,
    // since stop() of this class would apply the flags a second time.
    const bool remove = autoRemove_, disposeObj = autoRemove_ && disposeOnRemove_,
               clearCb = autoRemove_ && clearCbOnRemove_;
    if (remove && c) c->removeFromParent();
    ManualAnimation::stop(true);
    if (disposeObj && c) c->dispose();
    if (clearCb) clearAllCallback();
}

// The object is held before the base stop, because a listener may clear _content. The flags are
// applied even if the player was not running.
void GpuAnimation::stop(bool triggerCallback) {
    auto keepSelf = weak_from_this().lock();
    AnimContent c = _content;
    ManualAnimation::stop(triggerCallback);
    applyStopFlags(c);
}

void GpuAnimation::applyStopFlags(const AnimContent& c) {
    if (autoRewind_ && c) rewind();
    // Disposing the object and clearing the listeners both depend on autoRemove_; without it their
    // flags do nothing.
    if (!autoRemove_) return;
    if (c) c->removeFromParent();
    if (disposeOnRemove_ && c) c->dispose();
    if (clearCbOnRemove_) clearAllCallback();
}

void GpuAnimation::disposeWithoutContent() {
    // The description may be shared: it is dropped, not disposed.
    info_ = XMLInfo::empty();
    // Listeners leave before the base disposal, so nothing raised during it reaches them.
    clearAllCallback();
    ManualAnimation::dispose();
}

void GpuAnimation::dispose() {
    if (_content) {
        // The member is emptied first, so that a stop during the disposal finds no object to
        // rewind, remove or dispose again.
        AnimContent c = std::move(_content);
        _content.reset();
        c->removeFromParent();
        c->dispose();
    }
    disposeWithoutContent();
}

}  // namespace vt
