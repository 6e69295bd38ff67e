/*
 * Steps an animation through time and turns its keys into bone matrices, slot colours, attachments
 * and draw order. play() resets the time and poses at once; advanceTime() moves time_ through one
 * or more passes, queues the events it crosses in pending_, calls applyPose() and only then
 * dispatches. applyPose() works from the data, animation_ and time_ alone, not from the previous
 * pose. Attachment corners are worked out once, in the constructor, and stay in bone space.
 */
#include "platform/skeleton/Armature.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/skeleton/ArmatureDisplay.h"
#include "platform/skeleton/ArmatureEvent.h"
#include "platform/skeleton/WorldClock.h"

namespace vt::skeleton {

namespace {
constexpr double DEG = std::numbers::pi / 180;
// More passes than this in one step are skipped without their events (a very long step of a short loop).
constexpr int MAX_PASSES_PER_STEP = 100;

// The key in force at t: the last one at or before t, else the first.
template <class K>
size_t keyAt(const std::vector<K>& keys, double t) {
    // Keys must be sorted by time and not empty. With keys at 0, 1 and 2, t = 1.5 finds the third
    // and steps back to index 1; of keys sharing a time the last wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const K& k) { return v < k.time; });
    return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}

// The fraction of the way from key i to the next, 0 when stepped, before the first or after the last.
template <class K>
double fractionAt(const std::vector<K>& keys, size_t i, double t) {
    // A result above 0 promises that key i + 1 exists, which the callers rely on before reading
    // it. Keys at 1 and 3 give 0.5 at t = 2.
    if (i + 1 >= keys.size() || keys[i].curve == Curve::Stepped || t <= keys[i].time) return 0;
    double span = keys[i + 1].time - keys[i].time;
    return span <= 0 ? 1 : std::min(1.0, (t - keys[i].time) / span);
}

void vectorAt(const std::vector<VectorKey>& keys, double t, double& x, double& y) {
    size_t i = keyAt(keys, t);
    double f = fractionAt(keys, i, t);
    x = keys[i].x, y = keys[i].y;
    if (f > 0) x += (keys[i + 1].x - x) * f, y += (keys[i + 1].y - y) * f;
}

// Bone space to parent space: scale, then shear and rotation as skews (x axis turned by rotation + shearY, y
// axis by rotation + shearX), then translation.
gpu::Matrix localMatrix(const Armature::BonePose& p) {
    // With rotation 90, scaleX 2 and no shear, the bone's x axis becomes (0, 2) in the parent.
    double ry = (p.rotation + p.shearY) * DEG, rx = (p.rotation + p.shearX) * DEG;
    return gpu::Matrix(std::cos(ry) * p.scaleX, std::sin(ry) * p.scaleX, -std::sin(rx) * p.scaleY,
                       std::cos(rx) * p.scaleY, p.x, p.y);
}
}  // namespace

std::shared_ptr<Armature> Armature::create(SkeletonDataPtr data, AtlasDataPtr atlas, gpu::TexturePtr picture) {
    auto a = std::shared_ptr<Armature>(new Armature(std::move(data), atlas, std::move(picture)));
    return a;
}

Armature::Armature(SkeletonDataPtr data, AtlasDataPtr atlas, gpu::TexturePtr picture)
    : data_(std::move(data)), picture_(std::move(picture)) {
    // The display gets a plain pointer, as no shared_ptr owns this object yet; the destructor
    // clears it for a display that outlives the armature.
    display_ = ArmatureDisplay::create(this);
    display_->setName(data_->name);
    buildPieces(atlas.get());
    applyPose();
}

Armature::~Armature() {
    if (clock_) clock_->remove(this);
    if (display_) display_->armature_ = nullptr;
}

void Armature::buildPieces(const AtlasData* atlas) {
    pieces_.resize(data_->slots.size());
    for (size_t s = 0; s < data_->slots.size(); ++s) {
        const SlotData& slot = data_->slots[s];
        pieces_[s].resize(slot.attachments.size());
        for (size_t k = 0; k < slot.attachments.size(); ++k) {
            const AttachmentData& att = slot.attachments[k];
            const AtlasRegion* r = atlas && picture_ ? atlas->findRegion(att.region) : nullptr;
            if (!r) continue;
            Piece& piece = pieces_[s][k];
            // The texture rectangle is divided by the picture's scale, the corners below are not:
            // at scale 2 a region 50 wide takes 25 units of texture and still spans 50 in
            // attachment space.
            double scale = picture_->scale();
            piece.texture = gpu::Texture::fromTexture(
                picture_, gpu::Rectangle(r->x / scale, r->y / scale, r->width / scale, r->height / scale));
            BonePose ap;
            ap.x = att.x, ap.y = att.y, ap.rotation = att.rotation, ap.scaleX = att.scaleX, ap.scaleY = att.scaleY;
            gpu::Matrix m = localMatrix(ap);
            // Puts the region's pivot on the attachment's origin: pivot (10, 20) and size 30 by 40
            // span (-10, -20) to (20, 20). The corners and uv arrays must keep the same order:
            // left top, right top, left bottom, right bottom.
            double l = -r->pivotX, t = -r->pivotY, rr = l + r->width, b = t + r->height;
            piece.corners[0] = m.transformPoint(l, t);
            piece.corners[1] = m.transformPoint(rr, t);
            piece.corners[2] = m.transformPoint(l, b);
            piece.corners[3] = m.transformPoint(rr, b);
            const gpu::Matrix& uv = piece.texture->uvMatrix();
            piece.uv[0] = uv.transformPoint(0, 0);
            piece.uv[1] = uv.transformPoint(1, 0);
            piece.uv[2] = uv.transformPoint(0, 1);
            piece.uv[3] = uv.transformPoint(1, 1);
        }
    }
}

const std::string& Armature::currentAnimation() const {
    static const std::string none;
    return animation_ ? animation_->name : none;
}

bool Armature::play(std::string_view name, int playTimes) {
    if (disposed_) return false;
    const AnimationData* a = data_->findAnimation(name);
    if (!a) return false;
    animation_ = a;
    playTimes_ = std::max(0, playTimes);
    passes_ = 0;
    time_ = 0;
    stopped_ = complete_ = false;
    passStart_ = true;
    ++playSerial_;
    pending_.clear();
    applyPose();
    return true;
}

void Armature::stop() { stopped_ = true; }

void Armature::collectEvents(double from, double to, bool includeFrom) {
    for (const EventKey& e : animation_->events) {
        // A key at 0.5 fires in the step that ends there and not again in the one that starts
        // there; a key at 0 needs includeFrom to fire at all. The break relies on events sorted by
        // time.
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        if (e.time > to) break;
        pending_.push_back({ArmatureEvent::FRAME_EVENT, data_->events[size_t(e.event)], e.stringValue, e.intValue,
                            e.floatValue});
    }
}

void Armature::advanceTime(double seconds) {
    if (disposed_ || !isPlaying() || !(seconds > 0) || !std::isfinite(seconds)) return;
    double d = animation_->duration;
    double left = seconds;
    int passesThisStep = 0;
    while (left > 0 && !complete_) {
        // From time 0, a 2.5 s step through an endless 1 s loop ends two passes, queues two
        // LOOP_COMPLETE notices and leaves time_ at 0.5.
        double room = d - time_;
        if (left < room) {
            collectEvents(time_, time_ + left, passStart_);
            passStart_ = false;
            time_ += left;
            break;
        }
        // This step reaches the end of the pass.
        collectEvents(time_, d, passStart_);
        passStart_ = true;
        left -= std::max(room, 0.0);
        if (passes_ < INT32_MAX) ++passes_;
        if (playTimes_ > 0 && passes_ >= playTimes_) {
            // Stays on d instead of wrapping to 0, so applyPose() shows the final pose.
            time_ = d;
            complete_ = true;
            pending_.push_back({ArmatureEvent::COMPLETE, "", "", 0, 0});
            break;
        }
        pending_.push_back({ArmatureEvent::LOOP_COMPLETE, "", "", 0, 0});
        time_ = 0;
        if (d <= 0) break;  // an empty animation makes one pass per step
        if (++passesThisStep >= MAX_PASSES_PER_STEP) {
            // Skip whole passes (their events and loop notices) of a step far longer than the animation.
            double whole = std::floor(left / d);
            // Leaves the last pass to the normal path, which raises COMPLETE: with 500 passes of 1
            // s, 100 done and 1000 s left, 399 are skipped and the 500th runs.
            if (playTimes_ > 0) whole = std::min(whole, double(playTimes_ - passes_ - 1));
            if (whole > 0) {
                // The count saturates: a figure left looping for ever must not overflow it.
                passes_ = int(std::min<double>(INT32_MAX, double(passes_) + whole));
                left -= whole * d;
            }
            passesThisStep = 0;
        }
    }
    applyPose();
    if (pending_.empty()) return;
    // Listeners may play, stop, leave the clock or dispose: keep this armature alive and stop at any change.
    auto self = shared_from_this();
    std::vector<Pending> events;
    // Emptied before dispatch, since play() or dispose() in a listener clears pending_ while the
    // loop walks the local list.
    events.swap(pending_);
    // play() changes the serial even when it restarts the same animation, which a comparison of
    // names would miss.
    unsigned serial = playSerial_;
    std::string animName = animation_->name;
    for (const Pending& p : events) {
        if (disposed_ || serial != playSerial_) break;
        ArmatureEvent ev(p.type, animName, p.eventName, p.intValue, p.floatValue, p.stringValue);
        dispatchEvent(ev);
    }
}

void Armature::applyPose() {
    const SkeletonData& d = *data_;
    size_t nb = d.bones.size();
    pose_.resize(nb);
    world_.resize(nb);
    // Starts from the set-up pose each time: keys are offsets (factors for scale), which would
    // pile up from step to step if applied to the previous pose.
    for (size_t i = 0; i < nb; ++i) {
        const BoneData& b = d.bones[i];
        pose_[i] = BonePose{b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY};
    }
    slotColor_.resize(d.slots.size());
    slotAttachment_.resize(d.slots.size());
    for (size_t s = 0; s < d.slots.size(); ++s) {
        slotColor_[s] = d.slots[s].color;
        slotAttachment_[s] = d.slots[s].attachment;
    }
    drawOrder_ = d.drawOrder;
    double t = time_;
    if (animation_) {
        for (const BoneTimeline& tl : animation_->bones) {
            BonePose& p = pose_[size_t(tl.bone)];
            double x, y;
            if (!tl.translate.empty()) vectorAt(tl.translate, t, x, y), p.x += x, p.y += y;
            if (!tl.scale.empty()) vectorAt(tl.scale, t, x, y), p.scaleX *= x, p.scaleY *= y;
            if (!tl.shear.empty()) vectorAt(tl.shear, t, x, y), p.shearX += x, p.shearY += y;
            if (!tl.rotate.empty()) {
                size_t i = keyAt(tl.rotate, t);
                double f = fractionAt(tl.rotate, i, t);
                // Angles blend as plain numbers: halfway from 170 to 190 is 180, and halfway from
                // 170 to -170 is 0.
                double a = tl.rotate[i].angle;
                if (f > 0) a += (tl.rotate[i + 1].angle - a) * f;
                p.rotation += a;
            }
        }
        for (const SlotTimeline& tl : animation_->slots) {
            size_t s = size_t(tl.slot);
            if (!tl.color.empty()) {
                size_t i = keyAt(tl.color, t);
                double f = fractionAt(tl.color, i, t);
                Color c = tl.color[i].color;
                if (f > 0)
                    for (size_t k = 0; k < 4; ++k) c[k] += (tl.color[i + 1].color[k] - c[k]) * f;
                slotColor_[s] = c;
            }
            // Before its first key an attachment or draw order keeps the set-up value, unlike
            // colour and bone timelines, which apply their first key's value from the start.
            if (!tl.attachment.empty() && t >= tl.attachment.front().time)
                slotAttachment_[s] = tl.attachment[keyAt(tl.attachment, t)].attachment;
        }
        if (!animation_->drawOrder.empty() && t >= animation_->drawOrder.front().time)
            drawOrder_ = animation_->drawOrder[keyAt(animation_->drawOrder, t)].order;
    }
    // Parents must come before their children in bones, because the parent's world_ entry has to
    // be from this call already. A negative parent marks a root.
    for (size_t i = 0; i < nb; ++i) {
        gpu::Matrix m = localMatrix(pose_[i]);
        int parent = d.bones[i].parent;
        if (parent >= 0) m.concat(world_[size_t(parent)]);
        world_[i] = m;
    }
}

void Armature::dispose() {
    if (disposed_) return;
    // A dispatch loop running in advanceTime() reads this and stops before its next event. Pose,
    // data and display stay held, so the getters go on answering.
    disposed_ = true;
    if (clock_) clock_->remove(this);
    removeEventListeners();
    pending_.clear();
    if (display_) display_->removeFromParent();
}

}  // namespace vt::skeleton
