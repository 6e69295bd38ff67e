#pragma once
// The number that floats up from a unit whose hp changes: one image per digit of the common battle atlas,
// the set chosen by healing, side and type advantage, each digit overlapping its left neighbour by 8 px.
// Reaching the stage starts its float motion; at the motion's end it leaves its parent and is disposed.
#include <cstdint>
#include <memory>
#include <string>

#include "core/net/Message.h"
#include "display/anim/GpuAnimation.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class AniDamageNum : public gpu::Sprite, public ICallback {
public:
    // num: the hp change (positive heals); group: the side of the changed unit; supress: the attack's type
    // advantage against it (1, 0, -1).
    static std::shared_ptr<AniDamageNum> create(int32_t num, bool critical, int32_t group, int32_t supress,
                                                const TextureMapPtr& mapTexture);
    // The digit texture prefix of a change.
    static std::string prefixOf(int32_t num, bool critical, int32_t group, int32_t supress);

    void pause();
    void resume();
    void dispose() override;
    bool isPaused() const { return paused_; }
    const GpuAnimationPtr& motion() const { return ani_; }
    // The digits, moved by the motion (the number itself stays where its owner put it).
    const gpu::SpritePtr& body() const { return body_; }
    void callback(const MessagePtr& msg) override;

private:
    AniDamageNum() = default;
    void build(int32_t num, bool critical, int32_t group, int32_t supress, const TextureMapPtr& mapTexture);
    void onAdded(gpu::Event&);
    GpuAnimationPtr ani_;
    Binding stopped_;  // this number's listening on ani_
    gpu::SpritePtr body_;
    bool paused_ = false;
};

}  // namespace vt
