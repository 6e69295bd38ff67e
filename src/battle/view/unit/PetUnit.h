#pragma once
// A pet companion that follows its hero on the battlefield: a looping clip of its art and a skill clip
// ("petskill_fx") shown over it when the pet's skill fires, both from the common battle art. It flies after
// the hero at 200 px per second once the hero is 50 px or more away, facing the way it flies.
#include <memory>
#include <string>

#include "display/anim/FlyoutAnimation.h"
#include "display/anim/MultiLayerMc.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class PetUnit : public gpu::Sprite {
public:
    static constexpr const char* SKILL_CLIP = "petskill_fx";
    static constexpr double FOLLOW_DISTANCE = 50;
    static constexpr int32_t SPEED = 200;

    static std::shared_ptr<PetUnit> create(const std::string& resName, const TextureMapPtr& mapCommonRes);
    ~PetUnit() override;

    // Restarts the skill clip over the pet.
    void playSkillAni();
    // Heads for x (nothing while within 50 px of it).
    void writeX(double value);
    void writeY(double value) { setY(value); }
    void pause();
    void resume();
    // Leaving the display ends a flight under way, without its callbacks.
    void removeFromParent(bool dispose = false) override;
    void dispose() override;

    const MultiLayerMcPtr& clip() const { return clip_; }
    const MultiLayerMcPtr& skillClip() const { return skill_; }
    bool flying() const { return flight_ && flight_->isPlaying(); }

private:
    PetUnit() = default;
    void endFlight();

    MultiLayerMcPtr clip_, skill_;
    std::shared_ptr<FlyoutAnimation> flight_;
    bool paused_ = false;
};

}  // namespace vt
