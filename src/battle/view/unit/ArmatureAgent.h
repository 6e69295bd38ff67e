#pragma once
// One unit drawn by the skeletal-animation player. Life cycle: built around a new armature (off the clock);
// while its display is on the stage the armature is on the shared skeletal clock (unless blockAddRemove);
// play() runs an action once or for ever, createShadow() gives the action's shadow picture its own motion;
// pause() and resume() take it off and back on the clock; dispose() ends it (a second call is harmless).
// Each completed play calls cbFinished(null, paramFinished).
#include <memory>
#include <string>

#include "display/anim/GpuAnimation.h"
#include "display/anim/MultiLayerMc.h"
#include "platform/gpu/Sprite.h"
#include "platform/skeleton/Armature.h"

namespace vt {

class ArmatureAgent : public std::enable_shared_from_this<ArmatureAgent> {
public:
    explicit ArmatureAgent(skeleton::ArmaturePtr armature);
    ~ArmatureAgent();

    amf::Value paramFinished{amf::Null{}};
    bool blockAddRemove = false;
    std::string resId;

    const skeleton::ArmaturePtr& armature() const { return armature_; }
    gpu::DisplayObjectPtr display() const;
    void cbFinished(MultiLayerMc::FinishFn fn);
    const gpu::DisplayObjectPtr& shadow() const { return shadow_; }
    bool isPaused() const { return paused_; }

    void pause();
    void resume();
    void play(const std::string& act, bool loop);
    void createShadow(const std::string& act, bool loop);
    void dispose();

private:
    void onAdded(gpu::Event&);
    void onRemoved(gpu::Event&);
    void onComplete(gpu::Event&);
    void removeShadow();

    skeleton::ArmaturePtr armature_;
    MultiLayerMc::FinishFn cbFinished_;
    gpu::DisplayObjectPtr shadow_;
    GpuAnimationPtr shadowAni_;
    bool paused_ = false;
    bool disposed_ = false;
};

}  // namespace vt
