// The action effects of a drawn battle unit: caster, background and top clips, path and target clips, the
// screen shake, black screen, flashscreen and time slow.
#include <cmath>

#include "app/ui/GpuMain.h"
#include "battle/rules/BattleUnit.h"
#include "battle/view/BattleUnitSceneAdapter.h"
#include "battle/view/BattleUnitView.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/animation/ActionEffectBlkScreen.h"
#include "battle/view/animation/ActionEffectFlashScreen.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/animation/ActionEffectSkill.h"
#include "battle/view/animation/ActionEffectTimeSlow.h"
#include "battle/view/animation/ScreenEffectFlags.h"
#include "battle/view/unit/InfoUnit.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "model/tables/SkillContainer.h"
#include "platform/runtime/IntCut.h"

namespace vt {

// Resolves an action id to its description, or null when there is none. Id "28" comes solely from
// the hero's astrolabe skill and never falls back to the unit's own art. Other ids ask info_
// first; only "00" then tries the shared table, under dummyActionId_. The lookup is repeated on
// each call, so nothing here goes stale when the hero or the dummy id changes.
std::shared_ptr<InfoAction> BattleUnitView::description(const std::string& act) const {
    auto* xml = FightXmlInfoManager::instance().get();
    if (act == "28") {
        auto u = unit_.lock();
        auto skill = u && u->unitHero ? u->unitHero->getAstrolabeSkill(false) : nullptr;
        auto data = skill ? skill->skillData() : nullptr;
        return data && data->astrolabeSkillId ? xml->readAstrolabeSkillInfo(*data->astrolabeSkillId) : nullptr;
    }
    if (auto own = info_ ? info_->readAction(act) : nullptr) return own;
    if (act == "00" && !dummyActionId_.empty()) return xml->readAstrolabeSkillInfo(dummyActionId_);
    return nullptr;
}

// An empty group is passed on as no group at all, not as a group with an empty name. Null covers
// both a missing action and an action without an effect of this type.
std::shared_ptr<InfoEffect> BattleUnitView::effectOf(const std::string& act, const std::string& type,
                                                     const std::string& group) const {
    auto d = description(act);
    return d ? d->readInfoEffect(type, group.empty() ? std::optional<std::string>() : std::optional<std::string>(group))
             : nullptr;
}

bool BattleUnitView::hasDescription(const std::string& act) const { return description(act) != nullptr; }

// Once the unit is gone the scale falls back to 1, so a clip multiplied by it keeps its size.
double BattleUnitView::unitScale() const {
    auto u = unit_.lock();
    return u ? u->scaleFactor : 1;
}

int32_t BattleUnitView::unitDirection() const {
    auto u = unit_.lock();
    return u ? u->direction : BattleUnit::DIRECTION_RIGHT;
}

// Builds a clip for the other methods, untouchable and with the view's add/remove block. The
// caller must place it in a display container and store it in a slot or in flying_, because the
// finish callback set here clears exactly those places, and kept_, before it releases the clip.
std::shared_ptr<ActionEffectSkill> BattleUnitView::makeEffect(const std::string& act,
                                                              const std::shared_ptr<InfoEffect>& info, double transX,
                                                              double transY, double speed) {
    // The astrolabe actions' clips are drawn from the common battle atlas, the unit's own atlas behind it.
    const bool common = act == "00" || act == "28";
    TextureMapPtr own = common && info_ ? std::make_shared<TextureMap>(info_->mapUnitAtlas.begin(), info_->mapUnitAtlas.end())
                                        : nullptr;
    auto e = ActionEffectSkill::create(info, transX, transY, speed, common ? map_ : nullptr, infoScaleFactor(), own);
    e->setTouchable(false);
    e->blockAddRemove = blockAddRemove_;
    // The callback captures a raw this, so it tests the view's token before it touches a member.
    std::weak_ptr<int> alive = alive_;
    e->setCbFinished(ActionEffectSkill::SkillFinishFn([this, alive](ActionEffectSkill* done) {
        if (alive.expired()) return;
        // A strong reference for the whole callback: clearing the slot or map entry may drop the
        // last owner while the clip is still inside its own finish call.
        auto keep = std::static_pointer_cast<ActionEffectSkill>(done->shared());
        // Compared by identity, so a slot that already holds a newer clip is left alone.
        for (auto* slot : {&caster_, &casterBg_, &top_})
            if (*slot == keep) slot->reset();
        flying_.erase(done->uuid());
        kept_.erase(done->uuid());
        releaseEffect(keep);
    }));
    // A clip made while the view is frozen has to start paused like the rest, or it would play on
    // through the freeze.
    if (frozen_) e->pause();
    return e;
}

void BattleUnitView::releaseEffect(const std::shared_ptr<ActionEffectSkill>& e) {
    if (!e) return;
    if (e->parent()) e->removeFromParent();
    // The clip and its flight hold each other until disposed; both stand a dispose from their own finish call.
    e->dispose();
}

// Starts each caster-side part the action describes; a part that is absent is skipped without
// stopping the others. The result is true when a shake is described and a scene exists, and false
// for an unknown action.
bool BattleUnitView::startCasterEffects(const std::string& act, const std::string& group) {
    auto d = description(act);
    if (!d) return false;
    const std::optional<std::string> g = group.empty() ? std::optional<std::string>() : std::optional<std::string>(group);
    auto scn = scene();
    bool shaking = false;
    // Replaces the clip in one slot. If the new action has no effect of this type, the clip
    // already playing there stays. The old clip is moved out first, so the slot is empty while it
    // is being released.
    auto onUnit = [&](const char* type, std::shared_ptr<ActionEffectSkill>& slot, const gpu::SpritePtr& layer) {
        auto info = d->readInfoEffect(type, g);
        if (!info) return;
        if (slot) {
            auto old = std::move(slot);
            releaseEffect(old);
        }
        auto e = makeEffect(act, info);
        e->setY(0);  // the clips' offset inside the unit is 0
        // Multiplied rather than set, to keep the scale the clip was created with. No direction
        // factor is needed, unlike for path and target clips: these hang in the unit's own layers,
        // and endCasterEffect() adds the mirror when a clip leaves them.
        e->setScaleX(e->scaleX() * unitScale());
        e->setScaleY(e->scaleY() * unitScale());
        // Read by endCasterEffect(), which moves such a clip to the scene instead of releasing it.
        if (act == "11") e->keepAfterAction = true;
        slot = e;
        layer->addChild(e);
    };
    onUnit(InfoEffect::EFFECT_TYPE_CASTER, caster_, foreground_);
    onUnit(InfoEffect::EFFECT_TYPE_CASTER_BG, casterBg_, background_);
    if (auto info = d->readInfoEffect(InfoEffect::EFFECT_TYPE_TOP, g); info && scn) {
        if (top_) {
            auto old = std::move(top_);
            releaseEffect(old);
        }
        // This clip belongs to the scene, not to a layer of the unit, and is not multiplied by
        // unitScale().
        top_ = makeEffect(act, info);
        scn->addCasterTopEff(top_);
    }
    if (auto info = d->readInfoEffect(InfoEffect::EFFECT_TYPE_SCREEN_SHAKE, g); info && scn) {
        startScreenShake(info, info->delay);
        shaking = true;
    }
    auto unit = unit_.lock();
    // The camera's left edge in scene coordinates: where a screen-wide overlay starts.
    auto cameraLeft = [&] {
        // With a scene x of -300, a virtual scale of 1.5, a middle layer x of -50 and a scene
        // scale of 1, the left edge is 200 + 50 = 250. A scale of 0 or less is replaced by 1 to
        // avoid dividing by it.
        const double vs = GpuMain::resolutionDefault().virtualScale();
        return -scn->x() / (vs > 0 ? vs : 1) - scn->midLayerX() * scn->scaleFactor();
    };
    if (auto info = d->readInfoEffect(InfoEffect::EFFECT_TYPE_BLACK_SCREEN, g);
        info && scn && unit && !ScreenEffectFlags::isScreenBlack && !scn->bPaused()) {
        // The flag is shared by all units, so while it is set no unit starts a second black
        // screen. The flashscreen below follows the same rule with its own flag.
        ScreenEffectFlags::isScreenBlack = true;
        if (blackScreen_) blackScreen_->dispose();
        blackScreen_ = ActionEffectBlkScreen::create(info, std::make_shared<BattleUnitSceneAdapter>(unit), scn, map_);
        blackScreen_->setX(cameraLeft());
    }
    if (auto info = d->readInfoEffect(InfoEffect::EFFECT_TYPE_FLASH_SCREEN, g);
        info && scn && unit && !ScreenEffectFlags::isScreenFlashing && !scn->bPaused()) {
        ScreenEffectFlags::isScreenFlashing = true;
        if (flashScreen_) flashScreen_->dispose();
        flashScreen_ = ActionEffectFlashScreen::create(info, std::make_shared<BattleUnitSceneAdapter>(unit), scn, map_);
        flashScreen_->setX(cameraLeft());
    }
    // Needs neither scene nor unit, and unlike the two overlays it also starts while the scene is
    // paused.
    if (auto info = d->readInfoEffect(InfoEffect::EFFECT_TYPE_TIME_SLOW, g); info && !ScreenEffectFlags::isTimeSlowed) {
        ScreenEffectFlags::isTimeSlowed = true;
        timeSlow_ = std::make_unique<ActionEffectTimeSlow>(info->delay, info->interval);
    }
    return shaking;
}

// Takes the delay apart from the description, because a target shake adds its own to it. Both
// callbacks may run after the view is gone, so they check its token first.
void BattleUnitView::startScreenShake(const std::shared_ptr<InfoEffect>& info, int32_t delay) {
    auto scn = scene();
    if (!scn) return;
    std::weak_ptr<int> alive = alive_;
    // Held weakly, so that a pending shake callback does not keep the scene alive.
    std::weak_ptr<BattleScene> weakScene = scn;
    auto started = [this, alive, weakScene] {
        if (alive.expired()) return;
        // The scene's standing clips in the middle of the screen shake along, a few frames on.
        shakeFollowUp_ = GlobalTimer::instance().addOwnedDelayedCallback(
            TimerFn([weakScene] {
                auto s = weakScene.lock();
                if (!s || !s->battleStg()) return;
                // The range is the middle three fifths of the device width: for a width of 1000,
                // from 200 to 800.
                const double w = GpuMain::resolutionDefault().deviceWidth();
                s->forwardStateAni({}, nullptr, true, w * 0.2, w * 0.8);
            }),
            5);
    };
    auto finished = [this, alive] {
        if (alive.expired()) return;
        if (auto u = unit_.lock()) u->screenShakeFinished();
    };
    auto s = ActionEffectScreenShake::startShaking(info->xmlInfoShake, scn, delay, started, finished);
    // When no shake was started, the handle of the earlier one is kept, so stopScreenShake() can
    // still stop it.
    if (s) shake_ = s;
}

void BattleUnitView::stopScreenShake() {
    if (shake_) ActionEffectScreenShake::stopShaking(shake_.get());
    shake_ = nullptr;
}

// Returns -1 when there is no path clip. A value of 0 is different: the clip exists but travels at
// its described speed.
int32_t BattleUnitView::pathEffectFrames(const std::string& act, const std::string& group) const {
    auto info = effectOf(act, InfoEffect::EFFECT_TYPE_PATH, group);
    return info ? info->frameLen : -1;
}

void BattleUnitView::playPathEffect(const std::string& act, const std::string& group, double fromX, double fromY,
                                    double toX, double toY) {
    auto info = effectOf(act, InfoEffect::EFFECT_TYPE_PATH, group);
    auto scn = scene();
    auto unit = unit_.lock();
    if (!info || !scn || !unit) return;
    // The offset to the target gives both the flight and its length. For an offset of (300, 400)
    // the distance is 500; with a frame length of 15 at 30 frames a second that is 500 / 0.5 =
    // 1000 units per second.
    const double dx = toX - fromX, dy = toY - fromY;
    // A set frame length makes the clip arrive in that many frames, whatever the distance.
    const double speed = info->frameLen > 0 ? std::hypot(dx, dy) / (double(info->frameLen) / CoreConstant::fps)
                                            : double(info->speed);
    auto e = makeEffect(act, info, dx, dy, runtime::cutToInt32(speed));
    e->setX(fromX);
    e->setY(fromY);
    e->setScaleX(e->scaleX() * unitScale() * unitDirection());
    e->setScaleY(e->scaleY() * unitScale());
    e->initAniTrans();
    // flying_ owns the clip from here on, until its finish callback erases it or disposeEffects()
    // empties the list.
    flying_[e->uuid()] = e;
    scn->addActionEffect(e, unit->line);
}

bool BattleUnitView::hasTargetEffect(const std::string& act, const std::string& group) const {
    return effectOf(act, InfoEffect::EFFECT_TYPE_TARGET, group) != nullptr;
}

void BattleUnitView::playTargetEffect(const std::string& act, const std::string& group, double x, double y,
                                      int32_t addDelay) {
    auto info = effectOf(act, InfoEffect::EFFECT_TYPE_TARGET, group);
    auto scn = scene();
    if (!info || !scn) return;
    // For a described delay of -4 and an addDelay of 10, the line below adds 14, which cancels the
    // -4 and leaves 10.
    auto e = makeEffect(act, info);
    // A negative delay in the art counts as none for this clip; the shared description is left as it is.
    e->addDelay(info->delay < 0 ? addDelay - info->delay : addDelay);
    e->setX(x);
    e->setY(y);
    e->setScaleX(e->scaleX() * unitScale() * unitDirection());
    e->setScaleY(e->scaleY() * unitScale());
    flying_[e->uuid()] = e;
    IBattleSceneStage* stg = scn->battleStg();
    scn->addActionEffect(e, stg ? stg->calculateLine(y) : 1);
}

bool BattleUnitView::playTargetScreenShake(const std::string& act, const std::string& group, int32_t addDelay) {
    auto info = effectOf(act, InfoEffect::EFFECT_TYPE_SCREEN_SHAKE_TARGET, group);
    if (!info || !scene()) return false;
    // Same rule as for target clips: a described delay of -4 plus an addDelay of 10 waits 10.
    startScreenShake(info, std::max(0, info->delay) + addDelay);
    return true;
}

// Leaves the slot empty in every case, so the next action can fill it. A clip is kept only if it
// is marked so, a scene exists and it still has a parent, since its place is worked out through
// that parent.
void BattleUnitView::endCasterEffect(std::shared_ptr<ActionEffectSkill>& slot) {
    if (!slot) return;
    auto e = std::move(slot);
    auto scn = scene();
    if (!e->keepAfterAction || !scn || !e->parent()) {
        releaseEffect(e);
        return;
    }
    // Kept after its action: it plays on from the scene's top at the same place, and leaves when it ends.
    const gpu::Point at = scn->topMostLayer()->globalToLocal(e->parent()->localToGlobal(gpu::Point(e->x(), e->y())));
    // Leaving the unit's layers also loses their mirroring, so it is folded into the clip's own
    // scale.
    const double mirror = unitDirection() == BattleUnit::DIRECTION_LEFT ? -1 : 1;
    // The block is raised only for the move, so that changing containers neither stops nor
    // restarts the clip, and then put back as it was.
    const bool wasBlocked = e->blockAddRemove;
    e->blockAddRemove = true;
    scn->moveToFront(e);
    e->blockAddRemove = wasBlocked;
    // This position was computed before the move, while the old parent was still there to convert
    // from.
    e->setX(at.x);
    e->setY(at.y);
    e->setScaleX(e->scaleX() * mirror);
    // Now owned by kept_, since the slot no longer holds it; the finish callback erases it.
    kept_[e->uuid()] = e;
}

// Each effect is moved out of its member before dispose, so the member is already null if anything
// looks at it meanwhile.
void BattleUnitView::disposeScreenEffects() {
    if (blackScreen_) {
        auto b = std::move(blackScreen_);
        b->dispose();
    }
    if (flashScreen_) {
        auto f = std::move(flashScreen_);
        f->dispose();
    }
    if (timeSlow_) {
        auto t = std::move(timeSlow_);
        t->dispose();
    }
}

// Ends everything the view has running. The shake's follow-up goes first, then the shake, the
// clips in the slots, the loose clips and the screen effects.
void BattleUnitView::disposeEffects() {
    shakeFollowUp_.reset();
    stopScreenShake();
    for (auto* slot : {&caster_, &casterBg_, &top_})
        if (*slot) {
            auto e = std::move(*slot);
            if (e->parent()) e->removeFromParent();
            e->dispose();
        }
    for (auto* list : {&flying_, &kept_}) {
        // The list is emptied before the loop, so a finish callback that erases from flying_ or
        // kept_ cannot invalidate the iteration.
        auto all = std::move(*list);
        list->clear();
        for (auto& [id, e] : all) {
            if (e->parent()) e->removeFromParent();
            e->dispose();
        }
    }
    disposeScreenEffects();
}

}  // namespace vt
