/*
 * Runs a hero preview as a loop that feeds itself: playNext picks an action and plays it once, and
 * the armature's finish callback calls playNext again. createAvatar starts the loop at once when
 * the skeleton is already loaded, otherwise when the preload ends. While the preview is on the
 * stage, a frame timer advances the skeletal clock that moves the armature. Timers and callbacks
 * can come late, so they hold weak pointers, test disposed_ or are cancelled through owned
 * handles. dispose ends the loop and frees the art when no other live preview uses it.
 */
#include "battle/view/unit/BattleAvatar.h"

#include <algorithm>

#include "app/sound/SoundManager.h"
#include "app/ui/UIMain.h"
#include "battle/view/animation/ActionEffectScreenShake.h"
#include "battle/view/animation/ActionEffectSkill.h"
#include "battle/view/unit/ArmatureAgent.h"
#include "battle/view/unit/BattleUnitResHolder.h"
#include "battle/view/unit/InfoUnit.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/SkillContainer.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/WorldClock.h"

namespace vt {

namespace {
// Never destroyed: a preview still held at exit leaves it in its destructor.
std::vector<BattleAvatar*>& live() {
    static auto* q = new std::vector<BattleAvatar*>();
    return *q;
}
constexpr const char* SOUND_GROUP = "sg_battle";
}  // namespace

const std::vector<int32_t>& BattleAvatar::seq() {
    static const std::vector<int32_t> s = {0, 0, 1, 0, 2, 0, 3, 0, 4};
    return s;
}

const std::vector<BattleAvatar*>& BattleAvatar::queue() { return live(); }

// Positions 2, 4, 6 and 8 hold the skills. At 2 without a default skill but with a special one,
// the search passes the run at 3 and returns kind 2 with next 5. After position 8, the next is 9 %
// 9 = 0.
BattleAvatar::Step BattleAvatar::stepFrom(size_t pos, const std::function<bool(int32_t)>& hasSkill) {
    const auto& s = seq();
    const int32_t kind = s[pos % s.size()];
    if (kind == ACTION_RUN || hasSkill(kind)) return {kind, (pos + 1) % s.size()};
    // A missing skill: on to the next skill kind that has one, over the runs between.
    for (size_t p = pos + 1; p < s.size(); ++p)
        if (s[p] != ACTION_RUN && hasSkill(s[p])) return {s[p], (p + 1) % s.size()};
    return {ACTION_RUN, 0};
}

// The frame length wins over the speed when both are set. 20 frames at 40 fps take 0.5 s, so 400
// units need a speed of 800; given speed 800 instead, 40 * 400 / 800 gives the same 20 frames.
// Fractions of a frame are cut off: 30 fps at speed 900 gives 13.
BattleAvatar::Flight BattleAvatar::flightOf(int32_t frameLen, int32_t speed, int32_t fps) {
    if (frameLen > 0 && fps > 0) return {DISTANCE / (double(frameLen) / fps), frameLen};
    if (speed > 0) return {double(speed), static_cast<int32_t>(fps * DISTANCE / speed)};
    return {};
}

std::shared_ptr<BattleAvatar> BattleAvatar::createAvatar(const std::string& heroId, int32_t quality, bool unlocked) {
    // The constructor is protected, which make_shared cannot call; this local subclass has a
    // public one.
    struct Made : BattleAvatar {};
    auto a = std::make_shared<Made>();
    a->heroId_ = heroId;
    a->quality_ = quality;
    a->unlocked_ = unlocked;
    live().push_back(a.get());
    // The preview holds these listeners itself, so a shared pointer in them would keep it alive
    // for good.
    BattleAvatar* raw = a.get();
    a->addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener([raw](gpu::Event& e) {
                            if (e.target() == raw) raw->onStage(true);
                        }));
    a->addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener([raw](gpu::Event& e) {
                            if (e.target() == raw) raw->onStage(false);
                        }));
    auto hero = HeroContainer::instance()->readHeroData(heroId);
    // A locked hero is shown in quality 4, whatever quality was passed. skillOf makes the same
    // choice, so that the default skill matches the art.
    auto q = hero ? hero->readQualityData(unlocked ? quality : 4) : nullptr;
    if (!q) return a;  // no design record: the preview stays empty
    a->artId_ = q->resId;
    a->info_ = BattleUnitResHolder::createInfo(a->artId_);
    if ((a->agent_ = BattleUnitResHolder::createArmature(a->artId_, false))) {
        a->onArt();
        return a;
    }
    // The preload may end after the preview is gone or disposed, and must neither keep it alive
    // nor start it again.
    std::weak_ptr<gpu::DisplayObject> weak = a;
    BattleUnitResHolder::preloadUnit(a->artId_, [weak] {
        auto self = std::static_pointer_cast<BattleAvatar>(weak.lock());
        if (!self || self->disposed_) return;
        self->agent_ = BattleUnitResHolder::createArmature(self->artId_, false);
        // Art that could not be loaded gives no agent, and the preview stays empty.
        if (self->agent_) self->onArt();
    });
    return a;
}

void BattleAvatar::onArt() {
    if (!info_) info_ = BattleUnitResHolder::createInfo(artId_);
    BattleAvatar* raw = this;
    // The agent belongs to this preview and drops this callback in its own dispose, so the raw
    // pointer is not used beyond the preview's life.
    agent_->cbFinished(MultiLayerMc::FinishFn([raw](MultiLayerMc*, const amf::Value&) {
        if (!raw->disposed_) raw->playNext();
    }));
    playNext();
}

// Finds the hero's entry for the kind, then the skill record by its id. Null at either step makes
// stepFrom treat the kind as missing. Of the special and manual lists the first entry counts.
std::shared_ptr<SkillData> BattleAvatar::skillOf(int32_t kind) const {
    auto hero = HeroContainer::instance()->readHeroData(heroId_);
    if (!hero) return nullptr;
    HeroSkillDataPtr entry;
    switch (kind) {
        case ACTION_DEFAULT_SKILL:
            if (auto q = hero->readQualityData(unlocked_ ? quality_ : 4)) entry = q->defaultHeroSkill;
            break;
        case ACTION_SPECIAL_SKILL:
            if (hero->spHeroSkillList && !hero->spHeroSkillList->empty()) entry = hero->spHeroSkillList->front();
            break;
        case ACTION_MANUAL_SKILL:
            if (hero->manualHeroSkillList && !hero->manualHeroSkillList->empty()) entry = hero->manualHeroSkillList->front();
            break;
        case ACTION_LEADER_SKILL: entry = hero->leaderHeroSkill; break;
        default: break;
    }
    if (!entry) return nullptr;
    auto skills = SkillContainer::instance();
    return skills ? skills->readSkillOrBuffData(entry->skillId) : nullptr;
}

void BattleAvatar::playNext() {
    if (disposed_ || !agent_) return;
    const Step step = stepFrom(pos_, [this](int32_t k) { return skillOf(k) != nullptr; });
    // Stored before the check of the art below, so an action the art lacks is passed over and not
    // tried again at once.
    pos_ = step.next;
    auto skill = step.kind == ACTION_RUN ? nullptr : skillOf(step.kind);
    // A skill without an action id of its own is played with the run action.
    const std::string code = skill && skill->resActionId ? *skill->resActionId : RUN_CODE;
    // Art without the action would never end it, and the preview would stand still for good.
    if (!agent_->armature() || !agent_->armature()->hasAnimation(code)) {
        Utility::debug(this, "预览的动作不存在：" + code + "，试着播放下一个动作");
        // A timer instead of a direct call: with art that lacks each of the actions, playNext
        // would otherwise call itself without end. The owned handle lets dispose cancel the wait.
        retry_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &BattleAvatar::playNext), 1);
        return;
    }
    // The shadow is created before play, which restarts it together with the action, and goes in
    // at index 0 to lie under the figure. Neither loops, because the end of the single play is
    // what calls playNext.
    agent_->createShadow(code, false);
    if (const auto& shadow = agent_->shadow()) addChildAt(shadow, 0);
    addChild(agent_->display());
    agent_->play(code, false);
    played_.push_back(code);
    attachEffects(code, skill);
    auto& sound = SoundManager::instance();
    auto action = info_ ? info_->readAction(code) : nullptr;
    if (action && !action->soundFx.empty()) {
        // Name and channel are kept for dispose, which needs both to stop the sound.
        soundName_ = "hero/" + artId_ + "/" + action->soundFx;
        soundChannel_ = sound.playFile(soundName_, false, true, SOUND_GROUP);
    }
    if (skill && skill->characterVoice && !skill->characterVoice->empty()) {
        voiceName_ = "fight/" + *skill->characterVoice;
        voiceChannel_ = sound.playFile(voiceName_, false, true, SOUND_GROUP);
    }
}

void BattleAvatar::attachEffects(const std::string& code, const std::shared_ptr<SkillData>& skill) {
    auto action = info_ ? info_->readAction(code) : nullptr;
    if (!action) return;
    auto map = std::make_shared<TextureMap>(info_->mapUnitAtlas.begin(), info_->mapUnitAtlas.end());
    // Builds an effect that takes itself off and disposes itself when it finishes. Its callback
    // holds it weakly, since a strong pointer would make the effect own itself.
    auto player = [&](const InfoEffectPtr& e, double tx, double ty, double speed, int32_t delay) {
        auto fx = ActionEffectSkill::create(e, tx, ty, speed, map, info_->scaleFactor);
        std::weak_ptr<gpu::DisplayObject> weak = fx;
        fx->setCbFinished(ActionEffectSkill::SkillFinishFn([weak](ActionEffectSkill*) {
            if (auto f = weak.lock()) {
                f->removeFromParent(false);
                f->dispose();
            }
        }));
        fx->addDelay(delay);
        return fx;
    };
    // Caster effects and the caster's shake are looked up without a group id; the flight and
    // target effects below use the group of each skill effect.
    if (auto bg = action->readInfoEffect("caster_bg", std::nullopt)) addChildAt(player(bg, 0, 0, 0, 0), 0);
    if (auto caster = action->readInfoEffect("caster", std::nullopt)) addChild(player(caster, 0, 0, 0, 0));
    if (auto s = action->readInfoEffect("screen_shake", std::nullopt)) shake(s, s->delay);
    if (!skill || !skill->effectList) return;
    const int32_t fps = CoreConstant::fps;
    for (const auto& entry : *skill->effectList) {
        if (!entry) continue;
        // Frames from the start of the action to this effect. With frameActive 10 and a flight of
        // 20 frames, the flying effect gets delay 10, and the target effect and target shake get
        // 30, when the flight arrives.
        int32_t d = entry->frameActive;
        if (auto path = action->readInfoEffect("path", entry->effGroupId)) {
            const Flight f = flightOf(path->frameLen, path->speed, fps);
            auto fx = player(path, DISTANCE, 0, f.speed, d);
            if (f.speed > 0) fx->initAniTrans();
            else fx->setX(DISTANCE);  // no flight time: it lands at once
            addChild(fx);
            d += f.frames;
        }
        if (auto target = action->readInfoEffect("target", entry->effGroupId)) {
            // An own delay of -5 becomes 0 before the effect is built.
            target->delay = std::max(0, target->delay);
            auto fx = player(target, 0, 0, 0, d);
            fx->setX(DISTANCE);
            addChild(fx);
        }
        if (auto s = action->readInfoEffect("screen_shake_target", entry->effGroupId)) {
            std::weak_ptr<gpu::DisplayObject> weak = shared();
            // The loop has no end, so handles that have run are dropped before a new one is
            // stored; otherwise the list would grow with each target shake.
            delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const TimerHandle& h) { return !h.pending(); }),
                           delayed_.end());
            // The timer waits at least one frame, even when d is 0. The shake itself then gets
            // delay 0, as the wait has already passed.
            delayed_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([weak, s] {
                                                                                  if (auto self = std::static_pointer_cast<BattleAvatar>(weak.lock()))
                                                                                      self->shake(s, 0);
                                                                              }),
                                                                              std::max(1, d)));
        }
    }
}

// The main UI is what shakes, so without it or without a shake motion nothing happens.
void BattleAvatar::shake(const InfoEffectPtr& effect, int32_t delay) {
    // One shake at a time: a request while one runs is dropped.
    if (ActionEffectScreenShake::current() || !effect->xmlInfoShake || !UIMain::exists()) return;
    shake_ = ActionEffectScreenShake::startShaking(effect->xmlInfoShake, UIMain::instance(), delay);
}

void BattleAvatar::onStage(bool on) {
    if (disposed_) return;
    if (on) {
        // Runs each frame while the preview is on the stage; dropping the handle on removal stops
        // it.
        auto entry = std::make_shared<GlobalTimerStruct>();
        entry->byRealTime = false;
        entry->bLoop = true;
        entry->frameInterval = 1;
        clock_ = GlobalTimer::instance().addOwnedCallback(TimerFn([] { skeleton::WorldClock::shared().advanceTime(-1); }), entry);
    } else {
        clock_.reset();
    }
}

BattleAvatar::~BattleAvatar() {
    auto& q = live();
    // Covers a preview destroyed without dispose, whose raw pointer would otherwise stay in the
    // list. After dispose there is nothing left to erase.
    q.erase(std::remove(q.begin(), q.end(), this), q.end());
}

void BattleAvatar::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Only this preview's own shake: another preview's or a battle's goes on.
    if (shake_) ActionEffectScreenShake::stopShaking(shake_.get());
    shake_.reset();
    if (info_ && (!soundName_.empty() || !voiceName_.empty())) {
        // The sounds are stopped later, when this preview may no longer exist, so the function
        // takes copies of names and channels and not the object.
        auto sound = soundName_, voice = voiceName_;
        auto sc = soundChannel_, vc = voiceChannel_;
        GlobalTimer::instance().runLater(100, [sound, voice, sc, vc] {
            if (!sound.empty()) SoundManager::instance().stopFilename(sound, sc);
            if (!voice.empty()) SoundManager::instance().stopFilename(voice, vc);
        }, true);
    }
    if (agent_) agent_->dispose();
    agent_.reset();
    clock_.reset();
    retry_.reset();
    delayed_.clear();
    auto& q = live();
    // This preview leaves the list before the search below. Still in it, it would match its own
    // artId_ and the art would never be released.
    q.erase(std::remove(q.begin(), q.end(), this), q.end());
    const bool shared = std::any_of(q.begin(), q.end(), [this](BattleAvatar* o) { return o->artId_ == artId_; });
    if (!artId_.empty() && !shared) BattleUnitResHolder::releaseUnit(artId_);
    info_.reset();
    gpu::Sprite::dispose();
}

}  // namespace vt
