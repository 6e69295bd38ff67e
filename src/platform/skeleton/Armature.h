#pragma once
// One figure built from skeleton data: the pose of its bones and slots, the animation it plays and its display
// object. Life cycle: built by a SkeletonFactory in the set-up pose, standing still; play() starts a named
// animation (a number of passes, 0 for ever) from its start; advanceTime() moves it on, usually through a
// WorldClock that its owner advances each frame; after the last pass it holds the final pose and raises
// "complete". dispose() takes it off its clock and drops its listeners; it then ignores play and advance.
//
// Events (ArmatureEvent) are raised after the pose of the step is computed, so listeners see the new pose. A
// listener may play another animation, take the armature off its clock or dispose it: the rest of the step's
// events are then dropped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/EventDispatcher.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/Texture.h"
#include "platform/skeleton/AtlasData.h"
#include "platform/skeleton/SkeletonData.h"

namespace vt::skeleton {

class ArmatureDisplay;
class WorldClock;

class Armature : public gpu::EventDispatcher {
public:
    struct BonePose {
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    };
    // One attachment's picture: its corners in the space of its bone and its texture coordinates.
    struct Piece {
        gpu::TexturePtr texture;  // null: the atlas has no such region and nothing is drawn
        gpu::Point corners[4];
        gpu::Point uv[4];
    };

    // The atlas may be null (nothing is drawn); regions missing from it draw nothing.
    static std::shared_ptr<Armature> create(SkeletonDataPtr data, AtlasDataPtr atlas, gpu::TexturePtr picture);
    ~Armature() override;

    const std::string& name() const { return data_->name; }
    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<ArmatureDisplay>& display() const { return display_; }

    bool hasAnimation(std::string_view name) const { return data_->findAnimation(name) != nullptr; }
    // Plays from the start, `playTimes` passes (0: for ever). False, and nothing changes, for an unknown name.
    bool play(std::string_view name, int playTimes = 0);
    // Holds the present pose; advanceTime then changes nothing until the next play().
    void stop();
    // Moves the playing animation on by `seconds` (negative and non-finite values do nothing).
    void advanceTime(double seconds);

    bool isPlaying() const { return animation_ && !stopped_ && !complete_; }
    bool isComplete() const { return complete_; }
    // The name of the animation last played, or empty.
    const std::string& currentAnimation() const;
    double currentTime() const { return time_; }
    int completedPasses() const { return passes_; }

    const BonePose& bonePose(int bone) const { return pose_[size_t(bone)]; }
    // Bone space to the armature's own space.
    const gpu::Matrix& boneWorld(int bone) const { return world_[size_t(bone)]; }
    const Color& slotColor(int slot) const { return slotColor_[size_t(slot)]; }
    // Index of the slot's attachment showing now, -1 for none.
    int slotAttachment(int slot) const { return slotAttachment_[size_t(slot)]; }
    // Slot indices, back to front.
    const std::vector<int>& drawOrder() const { return drawOrder_; }
    const Piece& piece(int slot, int attachment) const { return pieces_[size_t(slot)][size_t(attachment)]; }
    const gpu::TexturePtr& picture() const { return picture_; }

    WorldClock* clock() const { return clock_; }
    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    friend class WorldClock;
    Armature(SkeletonDataPtr data, AtlasDataPtr atlas, gpu::TexturePtr picture);
    void buildPieces(const AtlasData* atlas);
    // The pose of the current animation at time_ (the set-up pose without one).
    void applyPose();
    // Keys in (from, to], and at `from` too at the start of a pass.
    void collectEvents(double from, double to, bool includeFrom);

    SkeletonDataPtr data_;
    gpu::TexturePtr picture_;
    std::shared_ptr<ArmatureDisplay> display_;
    std::vector<std::vector<Piece>> pieces_;
    std::vector<BonePose> pose_;
    std::vector<gpu::Matrix> world_;
    std::vector<Color> slotColor_;
    std::vector<int> slotAttachment_;
    std::vector<int> drawOrder_;
    const AnimationData* animation_ = nullptr;
    int playTimes_ = 0, passes_ = 0;
    double time_ = 0;
    bool stopped_ = false, complete_ = false, disposed_ = false, passStart_ = true;
    unsigned playSerial_ = 0;  // changes at each play(), so a listener's play() ends the step's events
    struct Pending {
        std::string type, eventName, stringValue;
        int intValue = 0;
        double floatValue = 0;
    };
    std::vector<Pending> pending_;
    WorldClock* clock_ = nullptr;
};

using ArmaturePtr = std::shared_ptr<Armature>;

}  // namespace vt::skeleton
