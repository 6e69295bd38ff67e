/*
 * Measures and draws the pictures an armature shows at the moment. Both methods walk the
 * armature's draw order, go from slot to attachment to piece, and place the piece's four corners
 * with the matrix of the slot's bone. Slots with no attachment or no texture are passed over, and
 * a null or disposed armature counts as empty.
 */
#include "platform/skeleton/ArmatureDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/Renderer.h"
#include "platform/skeleton/Armature.h"

namespace vt::skeleton {

gpu::Rectangle ArmatureDisplay::getBounds(const gpu::DisplayObject* targetSpace) const {
    gpu::Matrix m = getTransformationMatrix(targetSpace);
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    if (armature_ && !armature_->isDisposed()) {
        for (int s : armature_->drawOrder()) {
            int att = armature_->slotAttachment(s);
            if (att < 0) continue;
            const Armature::Piece& p = armature_->piece(s, att);
            if (!p.texture) continue;
            // A copy, so that concat() leaves the armature's own bone matrix alone.
            gpu::Matrix w = armature_->boneWorld(armature_->data().slots[size_t(s)].bone);
            w.concat(m);
            for (const gpu::Point& c : p.corners) {
                gpu::Point q = w.transformPoint(c);
                // The first corner seeds all four sides; otherwise the starting zeros would
                // stretch a box spanning x 10..20 to 0..20.
                if (!any) l = r = q.x, t = b = q.y, any = true;
                l = std::min(l, q.x), r = std::max(r, q.x), t = std::min(t, q.y), b = std::max(b, q.y);
            }
        }
    }
    // With nothing showing, the result is a zero-sized rectangle at this object's origin,
    // expressed in the target space.
    if (!any) {
        gpu::Point o = m.transformPoint(0, 0);
        return gpu::Rectangle(o.x, o.y, 0, 0);
    }
    return gpu::Rectangle(l, t, r - l, b - t);
}

void ArmatureDisplay::render(gpu::Renderer& renderer, const gpu::RenderState& state) {
    if (!armature_ || armature_->isDisposed()) return;
    const Armature& a = *armature_;
    for (int s : a.drawOrder()) {
        int att = a.slotAttachment(s);
        if (att < 0) continue;
        const Armature::Piece& p = a.piece(s, att);
        if (!p.texture) continue;
        const Color& c = a.slotColor(s);
        if (c[3] <= 0) continue;
        const gpu::Matrix& w = a.boneWorld(a.data().slots[size_t(s)].bone);
        gpu::Point local[4];
        for (int i = 0; i < 4; ++i) local[i] = w.transformPoint(p.corners[i]);
        // Clamping comes first so that an overbright channel cannot spill into its neighbour's
        // bits: (1, 0.5, 0) gives 255, 128, 0 and packs to 0xFF8000.
        auto channel = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        uint32_t rgb = channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]);
        uint32_t rgbs[4] = {rgb, rgb, rgb, rgb};
        float al = float(std::clamp(c[3], 0.0, 1.0));
        float alphas[4] = {al, al, al, al};
        renderer.drawQuad(state, local, p.uv, rgbs, alphas, p.texture->root(), true);
    }
}

}  // namespace vt::skeleton
