#pragma once
// Parsed skeleton data: bones, slots with their region attachments, the set-up draw order, event names and the
// named animations with their keyed timelines. Read-only once parsed and shared by every armature built from
// it. The text format is described in docs/skeleton-format.md; parse() refuses anything outside it with a
// SkeletonError naming the place and the fault, and bounds every size and count, because the text comes from
// install and storage folders.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt::skeleton {

enum class Curve { Linear, Stepped };

struct BoneData {
    std::string name;
    int parent = -1;  // index of a bone earlier in the list; -1 for a root
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;  // degrees for angles
};

struct AttachmentData {
    std::string name;
    std::string region;  // region of the atlas
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// RGBA, each channel 0..1.
using Color = std::array<double, 4>;

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // set-up attachment, index into attachments; -1 shows nothing
    Color color{1, 1, 1, 1};
    std::vector<AttachmentData> attachments;
    int findAttachment(std::string_view name) const;
};

struct VectorKey {
    double time = 0;
    double x = 0, y = 0;
    Curve curve = Curve::Linear;
};
struct AngleKey {
    double time = 0;
    double angle = 0;
    Curve curve = Curve::Linear;
};
struct ColorKey {
    double time = 0;
    Color color{1, 1, 1, 1};
    Curve curve = Curve::Linear;
};
struct AttachmentKey {
    double time = 0;
    int attachment = -1;  // -1 hides the slot
};
struct DrawOrderKey {
    double time = 0;
    std::vector<int> order;  // slot indices, back to front
};
struct EventKey {
    double time = 0;
    int event = 0;  // index into SkeletonData::events
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

// Translate and shear keys add to the set-up values, rotate keys add degrees, scale keys multiply.
struct BoneTimeline {
    int bone = 0;
    std::vector<VectorKey> translate, scale, shear;
    std::vector<AngleKey> rotate;
};
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
};

struct AnimationData {
    std::string name;
    double duration = 0;  // seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<DrawOrderKey> drawOrder;
    std::vector<EventKey> events;  // by time
};

class SkeletonData {
public:
    // Bounds of accepted data.
    static constexpr size_t MAX_TEXT_BYTES = 8u << 20;
    static constexpr int MAX_DEPTH = 32;
    static constexpr size_t MAX_VALUES = 1u << 19;  // some 50 MB parsed at worst
    static constexpr size_t MAX_NAME_BYTES = 256;
    static constexpr size_t MAX_BONES = 1024;
    static constexpr size_t MAX_SLOTS = 1024;
    static constexpr size_t MAX_ATTACHMENTS_PER_SLOT = 64;
    static constexpr size_t MAX_EVENTS = 256;
    static constexpr size_t MAX_ANIMATIONS = 256;
    static constexpr size_t MAX_KEYS = 4096;  // per timeline
    static constexpr double MAX_TIME = 3600;  // seconds

    // SkeletonError when the text is not skeleton data of this format.
    static std::shared_ptr<SkeletonData> parse(std::string_view json);

    std::string name;
    double frameRate = 30;
    std::vector<BoneData> bones;  // every parent before its children
    std::vector<SlotData> slots;
    std::vector<int> drawOrder;  // slot indices, back to front
    std::vector<std::string> events;
    std::vector<AnimationData> animations;

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const AnimationData* findAnimation(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> animationIndex_;
    friend class SkeletonParser;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace vt::skeleton
