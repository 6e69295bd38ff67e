#pragma once
// The clip of one skill effect ("caster", "caster_bg", "top", "path", "target"): built from the effect's clip
// description, with an optional straight flight for path effects, its sound, and a finish callback that waits
// for clip and flight: without flight at the clip's end; with a flight, at the later of the two for a clip
// that plays once and at the landing for a looping clip; a looping clip without flight never calls back.
#include <memory>

#include "app/sound/SoundManager.h"
#include "battle/view/animation/ActionEffectBase.h"
#include "display/anim/FlyoutAnimation.h"

namespace vt {

class ActionEffectSkill : public ActionEffectBase {
public:
    using SkillFinishFn = Fn<void(ActionEffectSkill*)>;

    // The clip's pictures come from mapAtlas, else from the owning unit's atlas; an effect without an owning
    // unit (an astrolabe skill's) falls back to fallbackAtlas.
    static std::shared_ptr<ActionEffectSkill> create(const InfoEffectPtr& info, double transX = 0, double transY = 0,
                                                     double transSpeed = 0, const TextureMapPtr& mapAtlas = nullptr,
                                                     double scale = 1, const TextureMapPtr& fallbackAtlas = nullptr);

    bool keepAfterAction = false;

    void setCbFinished(SkillFinishFn fn) { callerCb_ = std::move(fn); }
    // The movie's own finish handler is this clip's rule.
    FinishFn cbFinished() const override;
    void cbFinished(FinishFn) override {}

    // Prepares the flight; after placing the clip and before putting it on the stage.
    void initAniTrans();
    bool hasFlight() const { return flight_ != nullptr; }
    // "hero/" + the unit's resId (or "Rozivi") + "/" + soundFx; empty without sound.
    std::string soundFile() const { return soundFile_; }
    const sound::SoundChannelPtr& channel() const { return channel_; }

    void pause() override;
    void resume() override;
    void dispose() override;

protected:
    ActionEffectSkill(const InfoEffectPtr& info, double transX, double transY, double transSpeed);
    void onDelayedAdded() override;
    void onRemoved() override;

private:
    void onMovieFinished(MultiLayerMc*, const amf::Value&);
    void onLanded(const amf::Value&);
    void finishIfDone();

    double transX_, transY_, transSpeed_;
    std::shared_ptr<FlyoutAnimation> flight_;
    bool landed_ = false, movieDone_ = false, called_ = false;
    SkillFinishFn callerCb_;
    std::string soundFile_;
    sound::SoundChannelPtr channel_;
};

}  // namespace vt
