/*
 * Ties a cut-in's time on stage to the caller's finish callback. onAdded() opens a showing. The
 * clip's end or onRemoved(), whichever comes first, closes it through finishOnce().
 */
#include "battle/view/animation/LeaderSkillCutIn.h"

#include "app/sound/SoundManager.h"
#include "battle/view/BattlePanelAlpha.h"

namespace vt {

// Returns the class's own handler; the caller's function stays in callerCb_ for finishOnce() to
// run.
MultiLayerMc::FinishFn LeaderSkillCutIn::cbFinished() const {
    return FinishFn(const_cast<LeaderSkillCutIn*>(this), &LeaderSkillCutIn::onMovieFinished);
}

void LeaderSkillCutIn::onAdded() {
    if (blockAddRemove) return;
    showing_ = true;
    finished_ = false;
    MultiLayerMc::onAdded();
    BattlePanelAlpha::hideForCutIn();
    SoundManager::instance().playFile(SOUND, false, true, "sg_battle");
}

void LeaderSkillCutIn::onRemoved() {
    if (blockAddRemove) return;
    MultiLayerMc::onRemoved();
    BattlePanelAlpha::showAfterCutIn();
    if (showing_ && !finished_) finishOnce();
    showing_ = false;
}

void LeaderSkillCutIn::onMovieFinished(MultiLayerMc*, const amf::Value&) { finishOnce(); }

void LeaderSkillCutIn::finishOnce() {
    if (finished_) return;
    // Set before the call, since the callback may take the cut-in off the stage and so reach
    // onRemoved(). The copy in cb outlives a dispose() that clears callerCb_.
    finished_ = true;
    auto keep = weak_from_this().lock();
    auto cb = callerCb_;
    if (cb) cb(this, paramFinished);
}

void LeaderSkillCutIn::fillSlot(const gpu::SpritePtr& slot, const gpu::DisplayObjectPtr& content) {
    slot->removeChildren(0, -1, false);
    if (content) slot->addChild(content);
    for (const auto& layer : layers_)
        if (layer->aniContent() == slot) layer->isFirstTime(true);
}

void LeaderSkillCutIn::dispose() {
    // With the callback gone and showing_ false, a removal during the base dispose reports no
    // finish.
    callerCb_ = nullptr;
    paramFinished = amf::Null{};
    showing_ = false;
    MultiLayerMc::dispose();
}

}  // namespace vt
