#pragma once
// The display object of an armature: draws each slot's attachment, back to front, as one textured quad of the
// armature's picture, so a figure costs one draw call (its quads share texture and blend mode). Bounds are
// those of the pictures showing now. It keeps no pose of its own: it reads the armature's.
#include <memory>

#include "platform/gpu/DisplayObject.h"

namespace vt::skeleton {

class Armature;

class ArmatureDisplay : public gpu::DisplayObject {
public:
    static std::shared_ptr<ArmatureDisplay> create(Armature* armature) {
        return std::shared_ptr<ArmatureDisplay>(new ArmatureDisplay(armature));
    }
    // The armature, or null once it is disposed.
    Armature* armature() const { return armature_; }

    gpu::Rectangle getBounds(const gpu::DisplayObject* targetSpace) const override;
    void render(gpu::Renderer& renderer, const gpu::RenderState& state) override;

private:
    friend class Armature;
    explicit ArmatureDisplay(Armature* armature) : armature_(armature) {}
    Armature* armature_;
};

}  // namespace vt::skeleton
