/*
 * Plays a skill effect as a movie with an optional flight and sound, and tells its caller once
 * when the effect is over. The movie's end and the flight's landing each set a flag and then ask
 * finishIfDone(), which alone decides whether to call back. Flight and sound start with the
 * delayed start, not on reaching the stage. Pausing, resuming and disposing reach the flight as
 * well as the movie.
 */
#include "battle/view/animation/ActionEffectSkill.h"

#include <cmath>

#include "battle/view/unit/InfoUnit.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

std::shared_ptr<ActionEffectSkill> ActionEffectSkill::create(const InfoEffectPtr& info, double transX, double transY,
                                                             double transSpeed, const TextureMapPtr& mapAtlas,
                                                             double scale, const TextureMapPtr& fallbackAtlas) {
    auto e = std::shared_ptr<ActionEffectSkill>(new ActionEffectSkill(info, transX, transY, transSpeed));
    InfoAction* action = info ? info->infoAction : nullptr;
    InfoUnit* unit = action ? action->infoUnit : nullptr;
    if (info && !action) Utility::debug(e.get(), info->name + "的infoAction为null");
    if (action && !unit) Utility::debug(e.get(), info->name + ":" + action->name + "的infoUnit为null");
    // A new map filled from the unit's atlas, so entries added to that atlas later do not show up
    // here.
    TextureMapPtr unitMap = unit ? std::make_shared<TextureMap>(unit->mapUnitAtlas.begin(), unit->mapUnitAtlas.end())
                                 : fallbackAtlas;
    // With a mapAtlas the unit's map becomes the second choice; without one the unit's or fallback
    // map comes first and there is no second.
    TextureMapPtr first = mapAtlas ? mapAtlas : unitMap;
    TextureMapPtr second = mapAtlas ? unitMap : nullptr;
    if (info) MultiLayerMc::createFromXmlInfo(info->xmlInfoMc, first, e, scale, second);
    if (info && !info->soundFx.empty())
        e->soundFile_ = "hero/" + (unit ? unit->resId : std::string("Rozivi")) + "/" + info->soundFx;
    return e;
}

ActionEffectSkill::ActionEffectSkill(const InfoEffectPtr& info, double transX, double transY, double transSpeed)
    : ActionEffectBase(info), transX_(transX), transY_(transY), transSpeed_(transSpeed) {
    if (info) {
        loop = info->loop;
        keepAfterAction = info->keepAfterAction;
    }
}

// The getter is const, but the handler it returns sets this clip's flags, hence the cast.
MultiLayerMc::FinishFn ActionEffectSkill::cbFinished() const {
    return FinishFn(const_cast<ActionEffectSkill*>(this), &ActionEffectSkill::onMovieFinished);
}

void ActionEffectSkill::initAniTrans() {
    if (!info_ || info_->type != InfoEffect::EFFECT_TYPE_PATH) {
        Utility::debug(this, "特效类型不是path，不能有屏移动画！");
        return;
    }
    // No offset means no flight, and finishIfDone() then goes by the movie alone.
    if (transX_ == 0 && transY_ == 0) return;
    if (flight_) flight_->dispose();
    // The target is relative to the clip's place at this moment: at x 100 with transX_ 300 it
    // flies to 400.
    flight_ = std::make_shared<FlyoutAnimation>(shared(), x() + transX_, y() + transY_);
    double sp = std::trunc(transSpeed_);
    // Converting an out-of-range double to int32_t is undefined, so the speed is clamped first:
    // 12.9 becomes 12, 1e12 becomes 2147483647, and NaN or infinity becomes 0.
    flight_->speedInit(std::isfinite(sp) ? int32_t(std::clamp(sp, -2147483648.0, 2147483647.0)) : 0);
    flight_->cbFinished = MotionCallback(this, &ActionEffectSkill::onLanded);
    landed_ = false;
}

void ActionEffectSkill::onDelayedAdded() {
    if (flight_) flight_->start();
    ActionEffectBase::onDelayedAdded();
    if (!soundFile_.empty()) channel_ = SoundManager::instance().playFile(soundFile_, false, true, "sg_battle");
}

void ActionEffectSkill::onRemoved() {
    if (blockAddRemove) return;
    // A target effect's sound is not cut when its clip leaves the stage.
    if (!soundFile_.empty() && info_ && info_->type != InfoEffect::EFFECT_TYPE_TARGET && channel_) {
        // The clip's own channel ends a little later; another clip of the same file plays on.
        auto file = soundFile_;
        // File and channel are copied into the lambda, which may run after this clip is gone and
        // so must not capture it.
        auto ch = channel_;
        GlobalTimer::instance().runLater(100, [file, ch] { SoundManager::instance().stopFilename(file, ch); }, true);
    }
    MultiLayerMc::onRemoved();
}

void ActionEffectSkill::onMovieFinished(MultiLayerMc*, const amf::Value&) {
    movieDone_ = true;
    finishIfDone();
}

void ActionEffectSkill::onLanded(const amf::Value&) {
    landed_ = true;
    finishIfDone();
}

void ActionEffectSkill::finishIfDone() {
    if (called_ || disposed_ || !callerCb_) return;
    bool done;
    // Take a movie that ends at frame 50 and a flight that lands at 30: a clip that plays once is
    // done at 50, a looping one at 30.
    if (!flight_) done = movieDone_ && !loop;
    else if (loop) done = landed_;
    else done = landed_ && movieDone_;
    if (!done) return;
    // Set before the call, so an event arriving during the callback cannot report twice.
    called_ = true;
    // The callback may release or dispose this clip: keep holds the object, and the local cb
    // outlasts dispose() clearing callerCb_.
    auto keep = weak_from_this().lock();
    auto cb = callerCb_;
    cb(this);
}

void ActionEffectSkill::pause() {
    if (disposed_) return;
    if (flight_) flight_->pause();
    if (!soundFile_.empty()) SoundManager::instance().pauseFilename(soundFile_);
    ActionEffectBase::pause();
}

void ActionEffectSkill::resume() {
    if (disposed_) return;
    if (flight_) flight_->resume();
    if (!soundFile_.empty()) SoundManager::instance().resumeFilename(soundFile_);
    ActionEffectBase::resume();
}

void ActionEffectSkill::dispose() {
    if (disposed_) return;
    // Goes first because leaving the parent can reach onRemoved(), which still needs info_; the
    // base clears that after the removal.
    ActionEffectBase::dispose();
    callerCb_ = nullptr;
    if (flight_) {
        // Cleared before the flight is disposed, so it can no longer report a landing to this
        // clip.
        flight_->cbFinished = nullptr;
        flight_->dispose();
    }
    flight_ = nullptr;
}

}  // namespace vt
