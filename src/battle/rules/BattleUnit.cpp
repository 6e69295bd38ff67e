/*
 * Runs one combatant in a battle: its actions, movement, knock-backs, buffs and AI state, from
 * entry to death and removal. playAction is the hub: it tidies up after the old action, stores the
 * new two-digit code and its callback, and onActionCompleted later picks the follow-up action and
 * runs that callback. Being struck out chains 06, 07 and 08 through such callbacks, while a dead
 * unit goes from 07 to 09, which starts the delayed removal. The view only draws and may be
 * absent; an action without a clip then completes at once, so the chains still advance. Delayed
 * work holds weak references or timers owned by the unit, and dispose drops them before anything
 * else.
 */
#include "battle/rules/BattleUnit.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "battle/flow/stage/Monster.h"
#include "battle/rules/AIAttackUtility.h"
#include "battle/rules/IBattleStage.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/PipelineState.h"
#include "battle/rules/ai/StateDisabled.h"
#include "battle/rules/ai/StateEnterFight.h"
#include "battle/rules/ai/StateIdle.h"
#include "battle/rules/ai/line/AILineAttack.h"
#include "battle/rules/ai/line/AILineManualMove.h"
#include "battle/rules/ai/line/AILineMoveToLeader.h"
#include "battle/rules/ai/line/AILineTargeting.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "display/anim/FlyoutAnimation.h"
#include "display/anim/ParabolaAnimation.h"
#include "display/panel/UIUtil.h"
#include "display/text/ColorUtil.h"
#include "model/tables/HeroData.h"
#include "model/tables/UserContainer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IntCut.h"
#include "platform/runtime/Random.h"

namespace vt {

namespace {
// lockedTargetId returns a reference, so the "no target" answer needs a string that outlives the
// call.
const std::string kNoTarget;

// Stands for the unit in the kick bounce: its x is the unit's x, its y the unit layer's offset.
class BattleUnitKickDummy : public gpu::Sprite {
public:
    explicit BattleUnitKickDummy(BattleUnit* u) : unit_(u) {}
    double x() const override { return unit_ ? unit_->x() : 0; }
    double y() const override { return unit_ ? unit_->layerUnitY() : 0; }
    void setX(double v) override {
        if (unit_) unit_->setX(v);
    }
    void setY(double v) override {
        if (unit_) unit_->setLayerUnitY(v);
    }
    // The pointer does not own the unit. Once it is cleared, reads give 0 and writes are dropped,
    // so an animation that still holds the dummy cannot reach the unit.
    void dispose() override { unit_ = nullptr; }

private:
    BattleUnit* unit_;
};

// Turns a target list into one that can wait for a timer or a texture load without keeping the
// targets alive. Null entries are skipped here, so the lists rebuilt by lockList hold no nulls.
std::vector<std::weak_ptr<gpu::EventDispatcher>> weakList(const std::vector<BattleUnit*>& units) {
    std::vector<std::weak_ptr<gpu::EventDispatcher>> out;
    out.reserve(units.size());
    for (BattleUnit* u : units)
        if (u) out.push_back(u->weak_from_this());
    return out;
}

// Targets that are gone by now are left out and the order is kept. The first entry can therefore
// be a different unit than before: from A, B, C with A gone, a single-target action now takes B.
std::vector<BattleUnit*> lockList(const std::vector<std::weak_ptr<gpu::EventDispatcher>>& units) {
    std::vector<BattleUnit*> out;
    for (const auto& w : units)
        if (auto s = w.lock()) out.push_back(static_cast<BattleUnit*>(s.get()));
    return out;
}
}  // namespace

// Units have to be owned by a shared_ptr from the start, because walking, callbacks and timers
// call shared_from_this and weak_from_this on them.
std::shared_ptr<BattleUnit> BattleUnit::create(const std::string& uuid, bool actor) {
    auto u = std::shared_ptr<BattleUnit>(new BattleUnit(uuid, actor));
    u->setTouchable(false);
    return u;
}

// An actor gets only the idle and manual-move states. Lookups of the targeting state give null for
// it, so lockTarget does nothing and lockedTargetId is empty.
BattleUnit::BattleUnit(const std::string& uuid, bool actor)
    : uuid(uuid), isActor(actor), aiControl(std::make_unique<AIStateController>(this)) {
    aiControl->addState<StateIdle>();
    aiControl->addState<AILineManualMove>();
    if (!actor) {
        aiControl->addState<AILineAttack>();
        aiControl->addState<AILineTargeting>();
        aiControl->addState<StateDisabled>();
        aiControl->addState<StateEnterFight>();
        aiControl->addState<AILineMoveToLeader>();
        aiControl->addPipelineState(PipelineState::PIPELINE_STATE_CHECK_DELAYED_EFFECT);
    }
}

// No shared_ptr owns the unit any more at this point, so dispose must not call shared_from_this.
// It may also be the second dispose, after an explicit one.
BattleUnit::~BattleUnit() { dispose(); }

// The hero is set before buildBars, which reads its quality, name and resId. Calling this again
// replaces the whole UnitHero, including its buffs.
void BattleUnit::recordUnitProps(const HeroPtr& hero, bool initUI) {
    unitHero = std::make_unique<UnitHero>();
    unitHero->hero(hero);
    unitHero->battleUnit(this);
    unitHero->initAttributes(initUI);
    initUI_ = initUI;
    if (initUI && resId() != HeroQualityData::NO_FIGURE) buildBars();
}

// Chooses the bar by the first test that fits: a boss that is also an ally NPC gets the boss bar.
// A monster without a name in its data gets no label, while a hero always gets one. The companions
// are placed last because their positions depend on the bar and label sizes the view has just
// taken on.
void BattleUnit::buildBars() {
    if (!view || !unitHero || resId() == HeroQualityData::NO_FIGURE) return;
    IBattleUnitView::HpBarStyle bar{"heroblood", "bloodbg", 81, true};
    std::optional<IBattleUnitView::NameLabel> label;
    const HeroPtr& h = unitHero->hero();
    const int32_t quality = h ? h->quality() : 0;
    const auto qualityColors = UIUtil::getColor(quality).value_or(ColorUtil::white());
    if (unitHero->isMonster()) {
        const auto* m = unitHero->monster();
        const auto& design = m ? m->monsterData() : nullptr;
        if (unitHero->isBoss()) bar = {"bossblood", "bossbloodbg", 101, true};
        else if (m && m->isAllyNpc) bar = {"npcblood", "bloodbg", 81, true};
        else if (m && m->isGuideFightNpc) bar = {"heroblood", "bloodbg", 81, true};
        else bar = {"monsterblood", "bloodbg", 81, false};
        if (design && design->name && !design->name->empty())
            label = IBattleUnitView::NameLabel{*design->name, unitHero->isBoss() ? ColorUtil::red() : qualityColors};
    } else {
        // A hero on the right side is an opponent, so it gets the boss bar and a name prefix to
        // tell it from the player's own heroes.
        if (group == UNIT_GROUP_RIGHT) bar = {"bossblood", "bossbloodbg", 101, true};
        auto q = h ? h->qualityData() : nullptr;
        std::string name = q ? q->name : std::string();
        if (group == UNIT_GROUP_RIGHT) name = StringTableManager::instance().ARENA_ENEMY_NAME_PREFIX + name;
        label = IBattleUnitView::NameLabel{name, qualityColors};
    }
    view->buildBars(bar, label ? &*label : nullptr);
    placeCompanions();
}

std::string BattleUnit::tagStr() const { return unitHero ? uuid + "|" + unitHero->dataId() : uuid; }

std::string BattleUnit::resId() const {
    const auto& h = unitHero ? unitHero->hero() : nullptr;
    auto q = h ? h->qualityData() : nullptr;
    return q ? q->readResId() : std::string();
}

// Takes effect once. A call that finds no resId returns before the flag is set, so init can be
// tried again after recordUnitProps has supplied a hero.
void BattleUnit::init() {
    if (initialised_) {
        Utility::debug(this, "不要重复初始化同战斗单元，" + tagStr());
        return;
    }
    const std::string res = resId();
    if (res.empty()) {
        Utility::debug(this, "静态数据中没有resId，无法初始化！");
        return;
    }
    if (view) {
        view->initArt(res);
        // Development aid: where the unit's point is, and the rectangle the overlap tests use.
        if (CoreConstant::DEVELOPMENT_MODE && initUI_) {
            const MRect r = refRect();
            view->showDevelopmentMarkers(CoreConstant::DEVELOPMENT_BATTLE_SCENE_DETAIL_MODE, r.width, r.height);
        }
    }
    initialised_ = true;
}

// Loads the clips, replays an action that was waiting for them, then loads the portrait where
// there is one, and only then calls cb. Without a view all this happens inside the call, so cb may
// run before loadTextures returns. The lambdas hold the unit weakly: if it dies while loading, cb
// is not called.
void BattleUnit::loadTextures(Arrival cb) {
    textureCb_ = std::move(cb);
    std::weak_ptr<gpu::EventDispatcher> weak = weak_from_this();
    auto loaded = [weak] {
        auto s = weak.lock();
        if (!s) return;
        auto* u = static_cast<BattleUnit*>(s.get());
        u->texturesLoaded_ = true;
        if (u->deferred_) {
            // texturesLoaded_ is already true here, otherwise playAction would put the same
            // request straight back into deferred_. The request is moved out first, so playing it
            // cannot disturb the slot it came from.
            Deferred d = std::move(*u->deferred_);
            u->deferred_.reset();
            u->playAction(d.code, lockList(d.targets), std::move(d.cb));
        }
        auto finish = [weak] {
            auto s2 = weak.lock();
            if (!s2) return;
            auto* u2 = static_cast<BattleUnit*>(s2.get());
            // Moved out before the call, so it runs once and may itself start another load with a
            // new callback.
            Arrival done = std::move(u2->textureCb_);
            u2->textureCb_ = nullptr;
            if (done) done();
        };
        const std::string res = u->resId();
        if (!u->isActor && u->group == UNIT_GROUP_LEFT && u->view && u->view->hasPortrait(res)) {
            u->view->loadPortrait(res, [weak, finish] {
                if (auto s3 = weak.lock()) static_cast<BattleUnit*>(s3.get())->portrait_ = true;
                finish();
            });
        } else {
            finish();
        }
    };
    if (view) view->loadTextures(loaded);
    else loaded();
}

// Lifts the figure off its ground point without changing y, so line, scale and overlap rectangle
// stay as they are during a bounce. The bars, buffs, bubble and emoji follow the lift.
void BattleUnit::setLayerUnitY(double v) {
    layerUnitY_ = v;
    if (view) view->setLayerUnitY(v);
    placeCompanions();
}

void BattleUnit::setBlockAddRemove(bool v) {
    blockAddRemove_ = v;
    if (view) view->setBlockAddRemove(v);
}

// --- placement and movement

void BattleUnit::setX(double v) {
    gpu::Sprite::setX(v);
    placeCompanions();
}

// Line and scale depend on y alone, so setY recomputes them and setX does not.
void BattleUnit::setY(double v) {
    gpu::Sprite::setY(v);
    placeCompanions();
    initLine();
}

// Puts everything that goes with the unit but is not its child at its new place. With y 500, a
// scaled height of 200, a bar 10 high and no lift, the bar's top is at 500 - 200 - 10 = 290, the
// bubble at 340, and a label 20 high starts at 270. The pet stands 150 behind the facing direction
// and ignores the lift.
void BattleUnit::placeCompanions() {
    if (!view && !bubble_ && !emoji_) return;
    const double barW = view ? view->hpBarWidth() : 0, barH = view ? view->hpBarHeight() : 0;
    const double holderW = view ? view->nameHolderWidth() : 0, holderH = view ? view->nameHolderHeight() : 0;
    const double h = refHeight() * scaleFactor, o = layerUnitY_;
    const double above = y() - h - barH + o;  // the bar's top edge (the unit's head without a bar)
    IBattleUnitView::CompanionPlaces p;
    p.barX = x() - barW / 2;
    p.barY = above;
    p.labelX = x() - holderW / 2;
    p.labelY = y() - h - holderH - barH + o;
    p.buffX = x();
    p.buffY = y() + o;
    p.bubbleX = x();
    p.bubbleY = above + 50;
    p.emojiX = x();
    p.emojiY = above;
    p.petX = x() - direction * 150;
    p.petY = y() - h * 0.15;
    if (bubble_) {
        bubble_->setX(p.bubbleX);
        bubble_->setY(p.bubbleY);
    }
    if (emoji_) {
        emoji_->setX(p.emojiX);
        emoji_->setY(p.emojiY);
    }
    if (view) view->placeCompanions(p);
}

// Picks the line from y and scales the unit for depth: 0.875 at the centre of LINE_1, 1 at the
// centre of LINE_3, 0.9375 halfway between. Equal centres give 1 instead of a division by zero.
// The sign of scaleX is the facing, so it has to survive the new scale.
void BattleUnit::initLine() {
    if (!battleStg) return;
    line = battleStg->calculateLine(y());
    const double c1 = battleStg->calculateLineCenterY(LINE_1), c3 = battleStg->calculateLineCenterY(LINE_3);
    const double f = c3 == c1 ? 1 : 0.875 + (1 - 0.875) * (y() - c1) / (c3 - c1);
    setScaleY(scaleFactor * f);
    setScaleX(scaleX() < 0 ? -scaleFactor * f : scaleFactor * f);
}

void BattleUnit::changeDirection(int32_t dir) {
    direction = dir;
    if (dir == DIRECTION_RIGHT) setScaleX(std::abs(scaleX()));
    else if (dir == DIRECTION_LEFT) setScaleX(-std::abs(scaleX()));
}

// A destination straight above or below keeps the present facing, and nothing is touched when the
// unit already faces the right way.
void BattleUnit::turnTo(double destX) {
    if (destX == x()) return;
    const int32_t wanted = destX > x() ? DIRECTION_RIGHT : DIRECTION_LEFT;
    if (wanted == direction) return;
    if (view) view->stopShakes();
    changeDirection(wanted);
}

// Sums the factors of all special move-speed buffs before applying them, so two buffs of +20% make
// +40%, not +44%. With base 400, one buff giving 0.1 per level at level 2 and a flat 20, the
// result is 400 * 1.2 + 20 = 500. Strong slows can bring it to zero or below, which moveTo takes
// as "cannot move".
double BattleUnit::moveSpeed() const {
    if (!unitHero) return 0;
    auto d = unitHero->heroData();
    const double base = d ? d->moveSpeed : 400;
    double mult = 0, add = 0;
    for (const auto& b : unitHero->buffList) {
        if (b->buffType() != BuffEffectData::BUFF_TYPE_SPECIAL_MOVE_SPEED || !b->buffEffectData) continue;
        const BuffEffectData& e = *b->buffEffectData;
        mult += e.multiFactorA * b->skLevel + e.multiFactorB;
        add += e.addFactorA * b->skLevel + e.addFactorB;
    }
    return base * (1 + mult) + add;
}

// Walks to a point and calls cb on arrival and cbMoving on each position change. When the unit is
// off the scene or its speed is not positive, it returns without calling either, so a caller must
// not count on cb. The destination is clamped before the turn, so the unit faces the point it will
// really walk to.
void BattleUnit::moveTo(double destX, double destY, Arrival cb, Arrival cbMoving, bool autoDirection, bool protectXY,
                        bool forceSortScene) {
    if (!stage() && !parent()) {
        Utility::debug(this, "元件不在场景上，移动请求未处理。。。");
        return;
    }
    const double speed = moveSpeed();
    if (speed <= 0) return;
    if (protectXY) clampToArea(destX, destY);
    if (autoDirection) turnTo(destX);
    // Already walking: the clip runs on and only the path below is replaced, so repeated move
    // orders do not restart the walk cycle.
    if (action_ != "02") playAction("02");
    if (walk_) {
        auto old = std::move(walk_);
        old->dispose();
    }
    // Once the battle is finished units walk half as fast again, for example 600 instead of 400.
    const double v = battleStg && battleStg->bFinished() ? speed * 1.5 : speed;
    walk_ = std::make_shared<FlyoutAnimation>(std::static_pointer_cast<gpu::DisplayObject>(shared_from_this()), destX, destY);
    walk_->speedInit(runtime::cutToInt32(v));
    // Held weakly because the callback is stored in the animation itself; a strong pointer there
    // would be a cycle that keeps it alive.
    std::weak_ptr<FlyoutAnimation> w = walk_;
    walk_->cbPosChanged = MotionCallback([this, cbMoving, forceSortScene](const amf::Value&) {
        if (battleStg) {
            if (forceSortScene) battleStg->sortUnitsNow();
            else battleStg->sortUnits();
        }
        if (cbMoving) cbMoving();
    });
    walk_->cbFinished = MotionCallback([this, cb, w](const amf::Value&) {
        auto self = shared_from_this();  // the arrival may dispose the unit
        // Cleared before cb runs, so bMoving is already false there and a new move started by cb
        // is not wiped out afterwards. The comparison leaves a walk alone that has replaced this
        // one.
        if (walk_ == w.lock()) walk_.reset();
        if (cb) cb();
    });
    walk_->start();
}

// Pulls a destination into the stage's area; an area with neither width nor height means no limit.
// For an area from 0 to 2000 and a camera offset of 300, the allowed x runs from -300 to 1700. The
// y is converted to background height, clamped there and converted back.
void BattleUnit::clampToArea(double& destX, double& destY) const {
    if (!battleStg) return;
    const MRect area = battleStg->boundry();
    if (area.width <= 0 && area.height <= 0) return;
    // The area is the block's, in background coordinates: x is compared with the camera's offset added,
    // y in the background's heights.
    const double o = battleStg->unitXOffset();
    if (destX + o < area.left()) destX = area.left() - o;
    else if (destX + o > area.right()) destX = area.right() - o;
    const double bgY = std::clamp(battleStg->unitToBgY(destY), area.top(), area.bottom());
    destY = battleStg->bgToUnitY(bgY);
}

// Redirects a walk under way and keeps its callbacks, so the original cb fires at the new
// destination. A unit that is not walking ignores the call.
void BattleUnit::moveToNewDestination(double destX, double destY) {
    if (action_ != "02" || !walk_) return;
    clampToArea(destX, destY);
    walk_->resetDestination(destX, destY);
    turnTo(destX);
}

// With playStand false the walk ends but action_ stays "02". markDead relies on this: it tests for
// "02" right after stopping the unit.
void BattleUnit::stopMoving(bool playStand) {
    if (walk_) {
        auto old = std::move(walk_);
        old->dispose();
    }
    if (playStand) playAction("01");
}

bool BattleUnit::bMoving() const { return walk_ && walk_->isPlaying(); }

void BattleUnit::playAction(const std::string& code, Arrival cbFinished) {
    playAction(code, {}, std::move(cbFinished));
}

// Starts an action and keeps cbFinished for onActionCompleted. The raw target pointers are good
// for this call only; whatever happens later works from a weak list. Codes 00 and 28 neither store
// nor call cbFinished, so a chain cannot wait on them.
void BattleUnit::playAction(const std::string& code, const std::vector<BattleUnit*>& targets, Arrival cbFinished,
                            bool playActiveFrameEff, int32_t activeFrameDelay, bool playDmgFrameEff,
                            const std::string& groupId, bool multiple) {
    if (code.empty()) return;
    auto activeFrame = [&] {
        if (!playActiveFrameEff) return;
        if (activeFrameDelay <= 0) {
            playActiveFrameEffects(code, targets, groupId, playDmgFrameEff, multiple);
            return;
        }
        std::weak_ptr<gpu::EventDispatcher> weak = weak_from_this();
        auto later = [weak, code, t = weakList(targets), groupId, playDmgFrameEff, multiple](const amf::Value&) {
            if (auto s = weak.lock())
                static_cast<BattleUnit*>(s.get())->playActiveFrameEffects(code, lockList(t), groupId, playDmgFrameEff,
                                                                          multiple);
        };
        // Fired entries are dropped here, so the list holds only the ones still waiting.
        activeFrameTimers_.erase(std::remove_if(activeFrameTimers_.begin(), activeFrameTimers_.end(),
                                                [](const TimerHandle& h) { return !h.pending(); }),
                                 activeFrameTimers_.end());
        activeFrameTimers_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(later), activeFrameDelay));
    };
    if (code == "00" || code == "28") {  // effects only: the current action, figure and sound stay
        if (view && view->startCasterEffects(code, groupId)) shaking_ = true;
        activeFrame();
        return;
    }
    const bool missing = std::find(missingActions_.begin(), missingActions_.end(), code) != missingActions_.end();
    // Frame clips cannot play until loadTextures is done, so the request waits. There is one slot:
    // a later request replaces an earlier one. An action already known to have no clip is not held
    // back, since waiting would not give it one.
    if (!missing && view && view->usesFrameClips() && !texturesLoaded_) {
        deferred_ = Deferred{code, weakList(targets), std::move(cbFinished)};
        return;
    }
    // These three run until something replaces them. They do not complete by themselves, not even
    // when the clip is missing, so a callback given with them is not fired by the fallback below.
    const bool loop = code == "01" || code == "02" || code == "03";
    // Must come before action_ changes, because the tidying depends on which action is ending. The
    // new code and callback are then stored before the clip starts, so a completion reported at
    // once finds them. A callback still waiting from the old action is dropped, not called.
    removeCurrAction();
    action_ = code;
    actionDone_ = std::move(cbFinished);
    if (code == "09") dieOut_ = true;
    const bool shown = !missing && view && view->playAction(code, loop);
    if (shown) {
        if (view->startCasterEffects(code, groupId)) shaking_ = true;
        activeFrame();
        return;
    }
    if (view && !missing) {
        Utility::debug(this, std::string(view->usesFrameClips() ? "创建动作mc失败" : "创建动作armature失败") +
                                 "，无法播放动作：" + code + ", unit:" + tagStr());
        missingActions_.push_back(code);
    }
    // Without a clip the action is over at once; the caller's chain goes on.
    if (!loop) onActionCompleted(code);
}

// Ends what belongs to the outgoing action: its clip, a screen shake, any flight, and the walk if
// the action was "02". playActionStrikeOut has to create its flight after playAction for this
// reason, or the flight would be ended right here.
void BattleUnit::removeCurrAction() {
    if (view) {
        view->removeCurrAction(action_);
        if (shaking_) view->stopScreenShake();
    }
    endFlight();
    if (action_ == "02") endWalk();
    // The entry action of a left-side unit holds up the change of leader. It is released here, so
    // it does not matter whether the entry ran to its end or was cut short.
    if (group == UNIT_GROUP_LEFT && action_ == "11" && battleStg && battleStg->fightRunning())
        battleStg->releaseChangingLeader(100);
}

void BattleUnit::endWalk() {
    if (!walk_) return;
    auto old = std::move(walk_);
    old->dispose();
}

void BattleUnit::endFlight() {
    if (!flight_) return;
    auto old = std::move(flight_);
    old->dispose();
}

// Codes are two digits, so comparing them as text gives their numeric order. The length test is
// needed because "130" would also sort between "13" and "27". An empty argument means the current
// action.
bool BattleUnit::isCurrActionAttacking(const std::string& code) const {
    const std::string& c = code.empty() ? action_ : code;
    return c.size() == 2 && c >= "13" && c <= "27";
}

// Plays the projectile or path effect and then the effects at the targets. With no targets the
// path goes to the one hit last: to its present place if the stage still knows its id, else to the
// place recorded at the time.
void BattleUnit::playActiveFrameEffects(const std::string& actName, const std::vector<BattleUnit*>& targets,
                                        const std::string& groupId, bool playDmgFrameEff, bool multiple) {
    if (!view || !view->hasDescription(actName)) return;
    const int32_t pathFrames = view->pathEffectFrames(actName, groupId);
    if (pathFrames >= 0) {
        const double fromX = x(), fromY = y() + mcOffsetY();
        if (targets.empty()) {
            BattleUnit* last = battleStg && !lastPath_.id.empty() ? battleStg->readUnit(lastPath_.id) : nullptr;
            if (last) view->playPathEffect(actName, groupId, fromX, fromY, last->x(), last->y());
            else view->playPathEffect(actName, groupId, fromX, fromY, lastPath_.x, lastPath_.y);
        } else {
            for (BattleUnit* t : targets) {
                view->playPathEffect(actName, groupId, fromX, fromY, t->x(), t->y());
                lastPath_ = LastTarget{t->uuid, t->x(), t->y(), 0};
                if (!multiple) break;
            }
        }
    }
    if (!playDmgFrameEff) return;
    // A single-target action hits the first target only. Copied as a range, not copied whole and cut with
    // resize(1): gcc 12 at -O3 takes the inlined resize for a write past a one-element array (-Warray-bounds).
    const size_t n = multiple ? targets.size() : std::min<size_t>(targets.size(), 1);
    const std::vector<BattleUnit*> hit(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(n));
    // The damage effects wait for the path effect to arrive: a path of 12 frames gives a delay of
    // 12, and a negative count, which means no path effect, gives 0.
    playDmgFrameEffects(hit, actName, groupId, pathFrames > 0 ? pathFrames : 0);
}

// With no targets the effect is shown on the last target, as for the path effect, but from a
// separate record that also keeps the figure's vertical offset. After several targets that record
// holds the last of them.
void BattleUnit::playDmgFrameEffects(const std::vector<BattleUnit*>& targets, const std::string& actName,
                                     const std::string& groupId, int32_t addDelay) {
    if (!view || !view->hasDescription(actName)) return;
    if (view->hasTargetEffect(actName, groupId)) {
        if (targets.empty()) {
            BattleUnit* last = battleStg && !lastEff_.id.empty() ? battleStg->readUnit(lastEff_.id) : nullptr;
            if (last) view->playTargetEffect(actName, groupId, last->x(), last->y() + last->mcOffsetY(), addDelay);
            else view->playTargetEffect(actName, groupId, lastEff_.x, lastEff_.y + lastEff_.offsetY, addDelay);
        } else {
            for (BattleUnit* t : targets) {
                view->playTargetEffect(actName, groupId, t->x(), t->y() + t->mcOffsetY(), addDelay);
                lastEff_ = LastTarget{t->uuid, t->x(), t->y(), t->mcOffsetY()};
            }
        }
    }
    if (view->playTargetScreenShake(actName, groupId, addDelay)) shaking_ = true;
}

// Called when a clip ends, or directly for an action without one. It starts the follow-up action
// first and runs the stored callback last, so what the callback plays replaces the follow-up.
void BattleUnit::onActionCompleted(const std::string& code) {
    if (code != action_) return;  // replaced before it ended
    auto self = shared_from_this();  // a completion may dispose the unit
    // Taken out before the follow-up is played, since playAction overwrites actionDone_ and the
    // callback would be lost.
    Arrival cb = std::move(actionDone_);
    actionDone_ = nullptr;
    const bool dead = unitHero && unitHero->isDead();
    if (dead) {
        // A dead unit already striking out is left to that chain. Otherwise an action such as "04"
        // ending on stage leads into a strike-out, while "09", or any action of a unit off stage,
        // starts the delay of 2000 before removal.
        if (!isCurrActionStrikingOut()) {
            if (code != "09" && unitHero->onStage) {
                playActionStrikeOut(Utility::randomInt(100, 200));
            } else {
                dieOut_ = true;
                removalTimer_ =
                    GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &BattleUnit::onRemovalTimer), 2000, true);
                Utility::debug(this, "frame:" + std::to_string(battleStg ? battleStg->round() : 0) + ", " + tagStr() +
                                         "死亡，延迟一段时间从场景移除！");
            }
        }
    } else if (code == "04" || code == "05" || code == "08") {
        playAction(unitHero && unitHero->checkStunning() ? "03" : "01");
    } else if (code == "29") {
        if (parent()) removeFromParent();
    } else if (code != "06" && code != "07" && code != "09" && code != "10") {
        // The codes excluded here hold their last pose: 06 and 07 are continued by the strike-out
        // callbacks, and 09 by the removal timer.
        playAction("01");
    }
    if (cb) cb();
}

// Throws the unit back and then chains 06, 07 and 08. A positive distance pushes it that far
// against its facing and ignores destX and destY; a negative one flies to the given point, its
// size setting only the speed; zero plays the actions on the spot. At x 600 with direction 1, a
// distance of 150 lands at 450. A unit that has died out ignores the call and cb with it.
void BattleUnit::playActionStrikeOut(double distance, double destX, double destY, Arrival cb) {
    if (dieOut_) return;
    if (view) view->stopShakes();
    strikeCb_ = std::move(cb);
    strikeActionDone_ = false;
    // A flight to come holds the chain even when "06" has no clip and ends at once.
    strikeFlightDone_ = distance == 0;
    double tx = destX, ty = destY;
    if (distance != 0) {
        if (distance > 0 || (destX == 0 && destY == 0)) {
            tx = x() - direction * distance;
            ty = y();
        }
        clampToArea(tx, ty);
    }
    playAction("06", [this] {
        strikeActionDone_ = true;
        strikeOutStep();
    });
    // With no distance there is no flight, and the chain may already have moved on from "06"
    // inside playAction.
    if (distance == 0 || action_ != "06") return;
    endFlight();
    flight_ = std::make_shared<FlyoutAnimation>(std::static_pointer_cast<gpu::DisplayObject>(shared_from_this()), tx, ty);
    // Speed is twice the distance, 300 for 150, so a longer throw also flies faster.
    flight_->speedInit(runtime::cutToInt32(std::abs(distance) * 30 / 15));
    flight_->cbPosChanged = MotionCallback([this](const amf::Value&) {
        if (battleStg) battleStg->sortUnits();
    });
    flight_->cbFinished = MotionCallback([this](const amf::Value&) {
        strikeFlightDone_ = true;
        strikeOutStep();
    });
    flight_->start();
}

// The last two parameters change meaning: they are a destination when strikeOut is set and the
// starting speeds of the bounce otherwise. A dead unit is struck out by a random distance whatever
// the caller asked for.
void BattleUnit::playActionBeHit(bool strikeOut, double dist, double paramX, double paramY) {
    if (dieOut_) return;
    if (unitHero && unitHero->isDead()) {
        playActionStrikeOut(Utility::randomInt(100, 200));
        return;
    }
    if (strikeOut) {
        playActionStrikeOut(dist, paramX, paramY);
        return;
    }
    playAction("04");
    kick(paramX, paramY);
}

// Bounces the figure through the dummy, so x moves the unit while y only moves the layer's lift.
// The animation is built at the first hit and reused, with the lift at that moment as its ground
// level. A hit during a bounce changes the running one instead of starting again from the ground.
void BattleUnit::kick(double speedX, double speedY) {
    if (!kick_) {
        auto dummy = std::make_shared<BattleUnitKickDummy>(this);
        kick_ = std::make_shared<ParabolaAnimation>(dummy);
        kick_->horizonY(layerUnitY_);
        kick_->cbFinished = ParabolaAnimation::Callback([this](const amf::Value&) { kickActive_ = false; });
    }
    if (kickActive_) {
        kick_->modifySpeed(speedX, speedY);
        kick_->pauseForSometime(5);
    } else {
        kick_->initSpeed(speedX, speedY);
        kickActive_ = true;
        kick_->start();
    }
}

bool BattleUnit::kickBouncing() const { return kickActive_; }

void BattleUnit::playAttackerShake() {
    auto d = unitHero ? unitHero->heroData() : nullptr;
    if (!d || !d->isCombatUnit || isCurrActionStrikingOut()) return;
    if (view) view->playAttackerShake();
}

void BattleUnit::playTargetShake() {
    if (isCurrActionStrikingOut() || kickBouncing()) return;
    if (view) view->playTargetShake();
}

// The early return depends on the unit's data and not on the view, so it does not upset the equal
// number of random draws.
void BattleUnit::playHitFx() {
    if (resId() == HeroQualityData::NO_FIGURE) return;
    auto d = unitHero ? unitHero->heroData() : nullptr;
    // Drawn even without a view, so that a headless battle takes the same draws as a drawn one.
    const double angle = runtime::Random::next() * M_PI;
    // Somewhere between a fifth and seven tenths of the figure's height: 40 to 140 for a scaled
    // height of 200.
    const double height = Utility::randomNumber(0.2, 0.7) * refHeight() * scaleFactor;
    if (view) view->playHitFx(d && d->isCombatUnit, angle, height, group == UNIT_GROUP_RIGHT);
}

// Pauses the movement and the view, but not the unit's own timers: the delays for death,
// substitute and removal are left alone here.
void BattleUnit::freezeActionAndEffect() {
    if (walk_) walk_->pause();
    if (flight_) flight_->pause();
    if (kick_) kick_->pause();
    if (view) view->freeze();
}

void BattleUnit::defreezeActionAndEffect() {
    if (walk_) walk_->resume();
    if (flight_) flight_->resume();
    if (kick_) kick_->resume();
    if (view) view->defreeze();
}

// Called at the end of the action and at the end of the flight; only the later of the two gets
// through. Clearing the flag keeps a further call from playing "07" again. A living unit gets up
// with "08" before the chain ends, a dead one stays down.
void BattleUnit::strikeOutStep() {
    if (!strikeActionDone_ || !strikeFlightDone_) return;
    strikeActionDone_ = false;
    playAction("07", [this] {
        if (unitHero && unitHero->isDead()) strikeOutEnd();
        else playAction("08", [this] { strikeOutEnd(); });
    });
}

// The caller's callback comes first and the state is read after it, so a unit that the callback
// kills or revives takes the right branch.
void BattleUnit::strikeOutEnd() {
    auto self = shared_from_this();
    Arrival cb = std::move(strikeCb_);
    strikeCb_ = nullptr;
    if (cb) cb();
    if (unitHero && unitHero->isDead()) playActionDead();
    else if (unitHero && unitHero->checkStunning()) playAction("03");
}

// Plays the death, clears the unit's buff icons and target marker from the HUD, and starts the
// timers for the substitute and, for the left side in a team fight, the ghost. The buffs
// themselves stay in buffList.
void BattleUnit::playActionDead() {
    if (action_ == "09") {
        Utility::debug(this, tagStr() + "，当前动作已经是死亡动作了，不要重复播放死亡动作！");
        return;
    }
    playAction("09");
    if (view) view->hideBarsAndBuffClips(group == UNIT_GROUP_RIGHT && unitHero && unitHero->isMonster());
    if (battleStg) {
        for (const auto& b : unitHero ? unitHero->buffList : std::vector<UnitBuffEffectPtr>{})
            battleStg->uiRemoveBuff(uuid, std::to_string(b->uuid()), unitHero->isBoss());
        battleStg->clearTargetMarkerOn(uuid);
    }
    substituteTimer_ =
        GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &BattleUnit::onSubstituteCheck), 500, true);
    if (battleStg && battleStg->isTeamFight() && group == UNIT_GROUP_LEFT)
        ghostTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &BattleUnit::onGhostTimer), 600, true);
    // playAction sets this for "09" as well, but not when it defers the action until the textures
    // are loaded.
    dieOut_ = true;
}

// Brings in the teammate paired with the dead unit's slot, at the place where it fell. The
// conditions are tested again because the battle may have ended or the unit may have been revived
// during the delay; revive does not cancel this timer. Monsters have no substitute, except
// guide-fight NPCs.
void BattleUnit::onSubstituteCheck() {
    substituteTimer_.release();
    if (!battleStg || battleStg->bFinished() || !unitHero || !unitHero->isDead()) return;
    const auto* m = unitHero->monster();
    if (unitHero->isMonster() && !(m && m->isGuideFightNpc)) return;
    BattleUnit* mate = battleStg->readUnitBySlot(group == UNIT_GROUP_LEFT, unitHero->tcSlotsIdxTeammate(), false);
    if (!mate || !mate->unitHero || mate->unitHero->isDead()) return;
    std::weak_ptr<gpu::EventDispatcher> weak = mate->weak_from_this();
    mate->enterStage(x(), y(), [weak] {
        if (auto u = std::static_pointer_cast<BattleUnit>(weak.lock())) u->changeAIState(BaseState::AI_STATE_ENTER_FIGHT);
    });
}

void BattleUnit::onGhostTimer() {
    ghostTimer_.release();
    if (battleStg && unitHero) battleStg->createGhostUnit(unitHero->teamOwerId());
}

// Puts the unit on the scene and plays the entry action; cb runs when that ends. The position is
// set before the unit is added, so it does not show up at an old place. Buffs kept while it was
// away get their icons and running clocks back. A unit already on stage returns without calling
// cb.
void BattleUnit::enterStage(double initX, double initY, Arrival cb) {
    if (!unitHero) return;
    if (unitHero->onStage) {
        Utility::debug(this, tagStr() + "已经在战场上了，不要反复调用进场方法！");
        return;
    }
    setX(initX);
    setY(initY);
    unitHero->onStage = true;
    if (battleStg) battleStg->addUnitToScene(*this);
    unitHero->changePower(0);
    unitHero->changeHp(0);
    if (battleStg && (group == UNIT_GROUP_LEFT || unitHero->isBoss())) {
        for (const auto& b : unitHero->buffList)
            if (b->buffEffectData && b->buffEffectData->typeChangeProp())
                battleStg->uiAddBuff(uuid, b->readUIData(), unitHero->isBoss());
    }
    if (battleStg && group == UNIT_GROUP_LEFT) battleStg->uiChangeHero(uuid);
    resumeBuffAndDelayedEffect();
    playAction("11", std::move(cb));
}

// The counterpart of enterStage: the buff clocks stop while the unit is away, and the end of
// action "29" takes it off the scene. Nothing is disposed here, so the unit can come back.
void BattleUnit::leaveStage(Arrival cb) {
    if (!unitHero) return;
    if (!unitHero->onStage) {
        Utility::debug(this, tagStr() + "已经离场了，不要反复调用离场方法！");
        return;
    }
    unitHero->onStage = false;
    stopFight();
    playAction("29", std::move(cb));
}

// Knocks nearby dead opponents about again. The reach is longer in front: a left-side unit at x
// 400 covers 350 to 550, a right-side one 250 to 450, both within 50 in y. Bodies already in
// flight or died out are passed over; markDead sets the latter after a delay of 500, so the chance
// is brief.
void BattleUnit::beatTheDead(const std::vector<std::string>* skipTargetIDs) {
    if (!battleStg) return;
    const auto& others = group == UNIT_GROUP_LEFT ? battleStg->enemies() : battleStg->allies();
    const double x0 = group == UNIT_GROUP_LEFT ? x() - 50 : x() - 150;
    const double x1 = group == UNIT_GROUP_LEFT ? x() + 150 : x() + 50;
    bool hit = false;
    for (const auto& u : others) {
        if (!u || !u->unitHero || !u->unitHero->isDead() || u->dieOut() || u->isCurrActionStrikingOut()) continue;
        if (u->x() < x0 || u->x() > x1 || u->y() < y() - 50 || u->y() > y() + 50) continue;
        if (skipTargetIDs && std::find(skipTargetIDs->begin(), skipTargetIDs->end(), u->uuid) != skipTargetIDs->end())
            continue;
        // The throw goes against the facing, so a body turned towards the attacker flies away from
        // it.
        u->turnTo(x());
        u->playActionStrikeOut(Utility::randomInt(100, 200));
        hit = true;
    }
    if (hit) Utility::debug(this, tagStr() + "触发了鞭尸效果！");
}

// Heroes only leave the scene and stay usable for a revival; monsters and ally NPCs are disposed.
// The local reference keeps the unit alive, since the parent may hold the last one.
void BattleUnit::onRemovalTimer() {
    removalTimer_.release();
    auto self = shared_from_this();
    if (parent()) removeFromParent();
    if (unitHero && (unitHero->isMonster() || unitHero->isAllyNpc())) dispose();
}

// --- AI

void BattleUnit::pushAI() {
    if (aiControl) aiControl->update();
}

// A regular change cancels the forced state, which otherwise hides the controller's real state
// from currAIState.
void BattleUnit::changeAIState(int32_t id) {
    forcedAIState_.reset();
    if (aiControl) aiControl->changeState(id);
}

int32_t BattleUnit::currAIState() const {
    if (forcedAIState_) return *forcedAIState_;
    BaseState* s = aiControl ? aiControl->currState() : nullptr;
    return s ? s->id() : BaseState::AI_STATE_IDLE;
}

bool BattleUnit::hasTargetingState() const {
    return aiControl && aiControl->getState(BaseState::AI_STATE_TARGETING) != nullptr;
}

const std::string& BattleUnit::lockedTargetId() const {
    auto* t = aiControl ? dynamic_cast<AILineTargeting*>(aiControl->getState(BaseState::AI_STATE_TARGETING)) : nullptr;
    return t ? t->lockedTargetId : kNoTarget;
}

// Passive skills are cast before the AI starts, so their effects are in place for the first
// decision. A monster stays idle until its entry action ends and only then takes its default
// state. A hero on stage goes to work at once, and one still off stage gets just its skills and
// clocks.
void BattleUnit::startFight() {
    if (!unitHero) return;
    unitHero->resetSkillStatus();
    castPassiveSkills();
    if (unitHero->isMonster()) {
        changeAIState(BaseState::AI_STATE_IDLE);
        const auto* m = unitHero->monster();
        const int32_t next = m ? m->defaultAIState : BaseState::AI_STATE_ENTER_FIGHT;
        std::weak_ptr<gpu::EventDispatcher> weak = weak_from_this();
        playAction("11", [weak, next] {
            if (auto u = std::static_pointer_cast<BattleUnit>(weak.lock())) u->changeAIState(next);
        });
    } else if (unitHero->onStage) {
        changeAIState(BaseState::AI_STATE_ENTER_FIGHT);
        playAction("01");
    }
    resumeBuffAndDelayedEffect();
}

void BattleUnit::stopFight() {
    shaking_ = false;
    changeAIState(BaseState::AI_STATE_IDLE);
    stopBuffAndDelayedEffect();
}

void BattleUnit::castPassive(const std::string& skillId, int32_t level) {
    auto s = std::make_shared<Skill>();
    s->dataId = skillId;  // no unique id: it would take a draw from the battle's source
    s->level = level;
    auto us = std::make_shared<UnitSkill>(s, scaleFactor);
    if (battleStg) battleStg->interpretFightResultInfos(AIAttackUtility::preCastSkill(*this, us));
}

// Casts the always-active skills once per unit, even if startFight is called again. The first
// phantom unit of a side casts the global skill and nothing else; the stage remembers this per
// group, so a later phantom of that side goes on to the ordinary passives.
void BattleUnit::castPassiveSkills() {
    if (passiveCast_ || !unitHero) return;
    const int32_t slot = unitHero->tcSlotsIdx();
    const bool phantom = slot == UnitHero::PHANTOM_UNIT_BATTLE_INDEX || slot == UnitHero::PHANTOM_ENEMY_UNIT_BATTLE_INDEX;
    const auto& globalId = UserContainer::instance()->globalSkillId;
    if (phantom && battleStg && !battleStg->globalSkillCasted(group) && globalId && !globalId->empty()) {
        castPassive(*globalId, 1);
        battleStg->setGlobalSkillCasted(group);
        passiveCast_ = true;
        return;
    }
    auto alwaysActive = [](const SkillDataPtr& d) { return d && d->alwaysActive; };
    if (battleStg) {
        const auto ids = group == UNIT_GROUP_LEFT ? battleStg->readAllyInstSkillIds() : battleStg->readEnemyInstSkillIds();
        for (const auto& id : ids)
            if (alwaysActive(SkillContainer::instance()->readSkillOrBuffData(id))) castPassive(id, 1);
        for (const auto& s : unitHero->passiveSkillList())
            if (alwaysActive(s->skillData())) battleStg->interpretFightResultInfos(AIAttackUtility::preCastSkill(*this, s));
        if (unitHero->roziviPetSkill && alwaysActive(unitHero->roziviPetSkill->skillData()))
            battleStg->interpretFightResultInfos(AIAttackUtility::preCastSkill(*this, unitHero->roziviPetSkill));
    }
    passiveCast_ = true;
}

// Orders a step to the next line. At the outer lines the clamp gives the present line back and
// nothing happens, and a change already under way is not interrupted. The order is written into
// the state before the switch, so it is there when the state is entered.
void BattleUnit::changeLine(int32_t dir) {
    const int32_t to = std::clamp(line + dir, LINE_1, LINE_3);
    if (to == line || !aiControl) return;
    auto* mm = dynamic_cast<AILineManualMove*>(aiControl->getState(BaseState::AI_STATE_MANUAL_MOVE));
    if (!mm) return;
    if (currAIState() == BaseState::AI_STATE_MANUAL_MOVE && mm->bChangingLine()) return;
    mm->nextType = AILineManualMove::MOVE_TYPE_CHANGE_LINE;
    mm->newLine = to;
    if (currAIState() != BaseState::AI_STATE_MANUAL_MOVE) changeAIState(BaseState::AI_STATE_MANUAL_MOVE);
    // The second argument has to be false: true would switch the unit to targeting and undo the
    // manual move just ordered.
    lockTarget(std::nullopt, false);
    if (battleStg) battleStg->clearTargetMarker();
    if (battleStg && unitHero && unitHero->needSendSyncMsg()) {
        // No source state: the lock is only cleared on the other clients.
        battleStg->sendSyncMsgLockTarget(battleStg->round(), uuid, std::string(), -1);
        battleStg->sendSyncMsgManualMove(battleStg->round(), uuid, AILineManualMove::MOVE_TYPE_CHANGE_LINE, to, 0, 0, false);
    }
}

// Sends the unit to a point by way of the manual-move state. A disabled unit ignores it. When the
// state is already active only its order is replaced. A unit whose actions are to be synchronised
// also sends the order out, after the message that clears its lock.
void BattleUnit::forceMoveTo(double destX, double destY, bool clearLockedTarget) {
    if (currAIState() == BaseState::AI_STATE_DISABLED || !aiControl) return;
    auto* mm = dynamic_cast<AILineManualMove*>(aiControl->getState(BaseState::AI_STATE_MANUAL_MOVE));
    if (!mm) return;
    mm->nextType = AILineManualMove::MOVE_TYPE_HORIZONTAL_MOVE;
    mm->destX = destX;
    mm->destY = destY;
    mm->relocate = true;
    if (currAIState() != BaseState::AI_STATE_MANUAL_MOVE) changeAIState(BaseState::AI_STATE_MANUAL_MOVE);
    const bool owned = battleStg && unitHero && unitHero->needSendSyncMsg();
    if (clearLockedTarget) {
        lockTarget(std::nullopt, false);
        if (unitHero) unitHero->currThreatTargetId.clear();
        if (battleStg) battleStg->clearTargetMarker();
        if (owned) battleStg->sendSyncMsgLockTarget(battleStg->round(), uuid, std::string(), -1);
    }
    if (owned)
        battleStg->sendSyncMsgManualMove(battleStg->round(), uuid, AILineManualMove::MOVE_TYPE_HORIZONTAL_MOVE, 0, destX,
                                         destY, true);
}

// No target is stored as an empty string. A disabled unit takes the new lock but keeps its state,
// so the lock cannot end the disabling early.
void BattleUnit::lockTarget(const std::optional<std::string>& targetId, bool changeTargeting) {
    auto* t = aiControl ? dynamic_cast<AILineTargeting*>(aiControl->getState(BaseState::AI_STATE_TARGETING)) : nullptr;
    if (!t) return;
    t->lockedTargetId = targetId.value_or(std::string());
    if (changeTargeting && currAIState() != BaseState::AI_STATE_DISABLED) changeAIState(BaseState::AI_STATE_TARGETING);
}

// --- buffs

bool BattleUnit::addBuff(const UnitBuffEffectPtr& buff) {
    if (!unitHero || !buff) return false;
    // An existing buff of the same skill and type is taken off completely first, clip and icon
    // included, when its canOverwrite is false. Otherwise it is left for unitHero->addBuff to deal
    // with.
    if (auto old = unitHero->readBuffByDataId(buff->skillDataId, buff->buffType()))
        if (old->buffEffectData && !old->buffEffectData->canOverwrite) removeBuff(old->uuid(), true);
    unitHero->addBuff(buff);
    startBuffClip(*buff);
    if (battleStg) battleStg->uiAddBuff(uuid, buff->readUIData(), unitHero->isBoss());
    return true;
}

UnitBuffEffectPtr BattleUnit::removeBuff(int32_t buffId, bool disposeBuff) {
    if (!unitHero || !unitHero->readBuff(buffId)) return nullptr;
    // Must come before the buff leaves the list: removeBuffClip looks it up there and counts the
    // buffs of its type.
    removeBuffClip(buffId);
    auto b = unitHero->removeBuff(buffId);
    if (!b) return nullptr;
    if (battleStg) battleStg->uiRemoveBuff(uuid, std::to_string(buffId), unitHero->isBoss());
    if (disposeBuff) b->dispose();
    return b;
}

// Takes the front entry each time because removeBuff changes the list, which would spoil an
// iterator. The break prevents an endless loop if an entry cannot be removed.
void BattleUnit::clearAllBuffs() {
    while (unitHero && !unitHero->buffList.empty()) {
        const int32_t id = unitHero->buffList.front()->uuid();
        if (!removeBuff(id)) break;
    }
}

namespace {
using Place = IBattleUnitView::BuffClipPlace;
// A type not listed here gets no clip: startBuffClip logs it and goes on, and the buff itself
// still works.
std::optional<Place> buffClipPlace(int32_t type) {
    switch (type) {
        case 301: case 302: case 303: case 310:
            return Place::OverHeadLoop;
        case 2: case 3: case 4: case 17: case 18: case 19: case 20: case 31: case 33: case 107: case 108: case 305:
        case 306:
            return Place::OverHeadOnce;
        case 101: case 102: case 307: case 309:
            return Place::FeetScaled;
        case 350: case 351:
            return Place::FeetUnscaled;
        case 308:
            return Place::Aura;
        default:
            return std::nullopt;
    }
}
}  // namespace

void BattleUnit::startBuffClip(const UnitBuffEffect& buff) {
    // Headless: nothing is shown, nothing is kept.
    if (!view || resId() == HeroQualityData::NO_FIGURE) return;
    const int32_t type = buff.buffType();
    const bool debuff = buff.buffEffectData && buff.buffEffectData->isDebuff;
    if (!view->hasBuffClip(type, debuff)) {
        Utility::debug(this, "buffType: " + std::to_string(type) + "，还没有动画特效，无法播放！");
        return;
    }
    const auto place = buffClipPlace(type);
    if (!place) {
        Utility::debug(this, tagStr() + "暂时未能处理的buff动画，buffType：" + std::to_string(type));
        return;
    }
    // Clips that play once over the head are started for each buff, the others once per type.
    if (*place != Place::OverHeadOnce)
        for (const auto& [id, clip] : buffClips_)
            if (clip.type == type) return;  // one clip serves every buff of the type
    // The feet and aura clips are scaled to the figure: with a scaleFactor of 1, a refHeight of
    // 230 gives a feet clip of scale 1 and one of 115 gives 0.5. The aura uses 155 as its base.
    // Clips over the head are shifted up by the figure's height instead.
    double offsetY = 0, scale = 1;
    if (*place == Place::OverHeadLoop || *place == Place::OverHeadOnce) offsetY = -refHeight() * scaleFactor;
    else if (*place == Place::FeetScaled) scale = scaleFactor * refHeight() / 230;
    else if (*place == Place::Aura) scale = scaleFactor * refHeight() / 155;
    buffClips_.emplace_back(buff.uuid(), BuffClip{type, *place});
    view->showBuffClip(buff.uuid(), type, debuff, *place, offsetY, scale);
}

void BattleUnit::removeBuffClip(int32_t buffId) {
    if (!view || !unitHero) return;
    auto buff = unitHero->readBuff(buffId);
    if (!buff) {
        Utility::debug(this, tagStr() + "，要移除的buff不存在，无法移除对应的buff特效动画，buffId：" + std::to_string(buffId));
        return;
    }
    const int32_t type = buff->buffType();
    static constexpr int32_t kShared[] = {301, 302, 303, 102, 307, 308, 350, 351};
    const bool shared = std::find(std::begin(kShared), std::end(kShared), type) != std::end(kShared);
    // The buff being removed is still in the list, so a count of 1 means it is the last. With two
    // of type 301 the first removal leaves the clip, the second takes it away.
    if (shared) {
        int32_t same = 0;
        for (const auto& b : unitHero->buffList)
            if (b->buffType() == type) ++same;
        if (same > 1) return;  // the clip stays for the others
    }
    // Searched by type, not by buffId, because a shared clip is filed under the buff that started
    // it. If buff 7 started it and goes first, the clip stays under 7, and removing buff 9 later
    // has to find it there.
    for (auto it = buffClips_.begin(); it != buffClips_.end(); ++it) {
        if (it->second.type != type) continue;
        const int32_t id = it->first;
        buffClips_.erase(it);
        view->removeBuffClip(id);
        return;
    }
}

void BattleUnit::refreshBuffEffect() {
    if (!view) return;
    for (const auto& [id, clip] : buffClips_) view->reattachBuffClip(id, clip.place);
}

std::vector<int32_t> BattleUnit::buffClipIds() const {
    std::vector<int32_t> ids;
    for (const auto& [id, clip] : buffClips_) ids.push_back(id);
    return ids;
}

// The unit takes the bubble over: a previous one is detached and disposed, and null just clears
// it. Placing comes last so the new bubble appears at the head at once.
void BattleUnit::setUiTextBubble(std::shared_ptr<gpu::DisplayObject> obj) {
    if (bubble_) {
        auto old = std::move(bubble_);
        old->removeFromParent();
        old->dispose();
    }
    bubble_ = std::move(obj);
    if (bubble_ && view) view->showOnTopLayer(bubble_);
    placeCompanions();
}

void BattleUnit::setUiEmoji(std::shared_ptr<gpu::DisplayObject> obj) {
    if (emoji_) {
        auto old = std::move(emoji_);
        old->removeFromParent();
        old->dispose();
    }
    emoji_ = std::move(obj);
    if (emoji_ && view) view->showOnTopLayer(emoji_);
    placeCompanions();
}

void BattleUnit::createPet(const std::string& resName) {
    // The battle attaches no companion; one given to the view is kept.
    if (view && view->hasPet()) Utility::debug(this, "已经创建过灵兽单位了，不要再次创建！ resId: " + resName);
}

void BattleUnit::playPetEffect() {
    if (view && view->hasPet() && unitHero && unitHero->onStage) view->playPetEffect();
}

// Stops or resumes the countdown of buffs and delayed effects at the current round. Those of
// always-active skills are skipped; a skill without data counts as not always active. Testing
// bStopped makes repeated calls harmless, which matters as both enterStage and startFight resume.
void BattleUnit::setClocks(bool stop) {
    if (!unitHero) return;
    const int32_t frame = battleStg ? battleStg->round() : 0;
    auto notAlwaysActive = [](const std::string& id) {
        auto d = SkillContainer::instance()->readSkillOrBuffData(id);
        return !(d && d->alwaysActive);
    };
    auto apply = [&](StoppableEntity& e) {
        if (stop && !e.bStopped) e.stopCounting(frame);
        else if (!stop && e.bStopped) e.resumeCounting(frame);
    };
    for (auto& e : unitHero->delayedTargetEffects)
        if (notAlwaysActive(e->attSkillDataId)) apply(*e);
    for (auto& b : unitHero->buffList)
        if (notAlwaysActive(b->skillDataId)) apply(*b);
}

void BattleUnit::stopBuffAndDelayedEffect() { setClocks(true); }
void BattleUnit::resumeBuffAndDelayedEffect() { setClocks(false); }

// --- death

void BattleUnit::markDead() {
    // Works once per death and only when hp is used up; revive clears the flag so that the unit
    // can die again.
    if (markDeadCalled || !unitHero) return;
    if (unitHero->hp > 0) {
        Utility::debug(this, "markDead():  战斗单元" + uuid + "，尚未死亡，不能标记为死亡状态");
        return;
    }
    stopMoving(false);
    // Only the looping actions are cut short here, as they would not end by themselves. A unit in
    // the middle of another action is struck out by onActionCompleted when that ends.
    if (unitHero->onStage && (action_ == "01" || action_ == "02" || action_ == "03"))
        playActionStrikeOut(Utility::randomInt(100, 200));
    if (group == UNIT_GROUP_LEFT && battleStg) battleStg->chooseNewManualLeader();
    markDeadTimestamp = runtime::Clock::processMs();
    markDeadCalled = true;
    dieOutTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &BattleUnit::onDieOutTimer), 500, true);
}

void BattleUnit::onDieOutTimer() { dieOut_ = true; }

// Both timers have to go, or the revived unit would still be marked as died out or taken off the
// scene. The hp is not restored here.
void BattleUnit::revive() {
    markDeadCalled = false;
    markDeadTimestamp = -1;
    dieOut_ = false;
    cancelDeathTimers();
}

void BattleUnit::cancelDeathTimers() {
    dieOutTimer_.reset();
    removalTimer_.reset();
}

void BattleUnit::removeFromParent(bool disposeUnit) {
    // Locking a weak pointer gives null where shared_from_this would throw, so the method also
    // works when no shared_ptr owns the unit.
    auto self = weak_from_this().lock();  // the parent may hold the last reference
    // The base class is told not to dispose, because the view and companions have to be detached
    // first; the unit's own dispose follows at the end.
    gpu::Sprite::removeFromParent(false);
    if (view) view->leaveDisplay(disposeUnit);
    for (auto* companion : {&bubble_, &emoji_})
        if (*companion) {
            (*companion)->removeFromParent(disposeUnit);
            if (disposeUnit) companion->reset();
        }
    if (disposeUnit) dispose();
}

double BattleUnit::refWidth() const {
    const double w = view ? view->refWidth() : 0;
    return w > 0 ? w : 100;
}

MRect BattleUnit::refRect() const {
    // The size is fixed at the first call, so the stage and the view should be in place before
    // then; the position is always current. A stage area 324 high gives 324 / 3 - 8 = 100, a
    // little less than one line.
    if (!refSize_) {
        const double w = refWidth();
        const double h = (battleStg ? battleStg->boundry().height : 0) / 3 - 8;
        refSize_ = std::make_pair(w, h);
    }
    return MRect(x() - refSize_->first / 2, y() - refSize_->second / 2, refSize_->first, refSize_->second);
}

// Timers and stored callbacks go first, so nothing can fire into a unit that is half taken down.
// Members are emptied as they are released, since the destructor calls this again after an
// explicit dispose.
void BattleUnit::dispose() {
    dieOutTimer_.reset();
    removalTimer_.reset();
    substituteTimer_.reset();
    ghostTimer_.reset();
    actionDone_ = nullptr;
    strikeCb_ = nullptr;
    textureCb_ = nullptr;
    deferred_.reset();
    activeFrameTimers_.clear();
    endFlight();
    endWalk();
    if (kick_) {
        auto old = std::move(kick_);
        old->dispose();
    }
    kickActive_ = false;
    for (auto* companion : {&bubble_, &emoji_})
        if (*companion) {
            auto old = std::move(*companion);
            old->removeFromParent();
            old->dispose();
        }
    buffClips_.clear();
    if (aiControl) aiControl->dispose();
    if (unitHero) unitHero->dispose();
    view.reset();
    battleStg = nullptr;
    gpu::Sprite::dispose();
}

}  // namespace vt
