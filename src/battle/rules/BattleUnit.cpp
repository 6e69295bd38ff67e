#include "battle/rules/BattleUnit.h"

#include <algorithm>
#include <cmath>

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
#include "core/base/Utility.h"
#include "display/anim/FlyoutAnimation.h"
#include "model/tables/HeroData.h"
#include "model/tables/UserContainer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IntCut.h"

namespace vt {

namespace {
const std::string kNoTarget;
}  // namespace

std::shared_ptr<BattleUnit> BattleUnit::create(const std::string& uuid, bool actor) {
    auto u = std::shared_ptr<BattleUnit>(new BattleUnit(uuid, actor));
    u->setTouchable(false);
    return u;
}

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

BattleUnit::~BattleUnit() { dispose(); }

void BattleUnit::recordUnitProps(const HeroPtr& hero, bool initUI) {
    unitHero = std::make_unique<UnitHero>();
    unitHero->hero(hero);
    unitHero->battleUnit(this);
    unitHero->initAttributes(initUI);
}

std::string BattleUnit::tagStr() const { return unitHero ? uuid + "|" + unitHero->dataId() : uuid; }

// --- placement and movement

void BattleUnit::setX(double v) { gpu::Sprite::setX(v); }

void BattleUnit::setY(double v) {
    gpu::Sprite::setY(v);
    initLine();
}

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

void BattleUnit::turnTo(double destX) {
    if (destX == x()) return;
    const int32_t wanted = destX > x() ? DIRECTION_RIGHT : DIRECTION_LEFT;
    if (wanted != direction) changeDirection(wanted);
}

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

void BattleUnit::moveTo(double destX, double destY, Arrival cb, Arrival cbMoving, bool autoDirection, bool protectXY) {
    if (!stage() && !parent()) {
        Utility::debug(this, "元件不在场景上，移动请求未处理。。。");
        return;
    }
    const double speed = moveSpeed();
    if (speed <= 0) return;
    if (protectXY && battleStg) {
        const MRect area = battleStg->boundry();
        if (area.width > 0 || area.height > 0) {
            destX = std::clamp(destX, area.left(), area.right());
            destY = std::clamp(destY, area.top(), area.bottom());
        }
    }
    if (autoDirection) turnTo(destX);
    if (action_ != "02") playAction("02");
    if (walk_) {
        auto old = std::move(walk_);
        old->dispose();
    }
    const double v = battleStg && battleStg->bFinished() ? speed * 1.5 : speed;
    walk_ = std::make_shared<FlyoutAnimation>(std::static_pointer_cast<gpu::DisplayObject>(shared_from_this()), destX, destY);
    walk_->speedInit(runtime::cutToInt32(v));
    std::weak_ptr<FlyoutAnimation> w = walk_;
    walk_->cbPosChanged = MotionCallback([this, cbMoving](const amf::Value&) {
        if (battleStg) battleStg->sortUnits();
        if (cbMoving) cbMoving();
    });
    walk_->cbFinished = MotionCallback([this, cb, w](const amf::Value&) {
        auto self = shared_from_this();  // the arrival may dispose the unit
        if (walk_ == w.lock()) walk_.reset();
        if (cb) cb();
    });
    walk_->start();
}

void BattleUnit::moveToNewDestination(double destX, double destY) {
    if (action_ != "02" || !walk_) return;
    if (battleStg) {
        const MRect area = battleStg->boundry();
        if (area.width > 0 || area.height > 0) {
            destX = std::clamp(destX, area.left(), area.right());
            destY = std::clamp(destY, area.top(), area.bottom());
        }
    }
    walk_->resetDestination(destX, destY);
    turnTo(destX);
}

void BattleUnit::stopMoving(bool playStand) {
    if (walk_) {
        auto old = std::move(walk_);
        old->dispose();
    }
    if (playStand) playAction("01");
}

bool BattleUnit::bMoving() const { return walk_ && walk_->isPlaying(); }

void BattleUnit::playAction(const std::string& code, Arrival cbFinished) {
    if (code.empty()) return;
    if (code == "00" || code == "28") return;  // effects only: the current action stays
    const bool loop = code == "01" || code == "02" || code == "03";
    if (action_ == "02" && code != "02" && walk_) {
        auto old = std::move(walk_);
        old->dispose();
    }
    action_ = code;
    actionDone_ = std::move(cbFinished);
    if (code == "09") dieOut_ = true;
    const bool missing = std::find(missingActions_.begin(), missingActions_.end(), code) != missingActions_.end();
    const bool shown = !missing && view && view->playAction(code, loop);
    if (shown) return;
    if (view && !missing) {
        Utility::debug(this, "创建动作失败，无法播放动作：" + code + ", unit:" + tagStr());
        missingActions_.push_back(code);
    }
    // Without a clip the action is over at once; the caller's chain goes on.
    if (!loop) onActionCompleted(code);
}

void BattleUnit::onActionCompleted(const std::string& code) {
    if (code != action_) return;  // replaced before it ended
    auto self = shared_from_this();  // a completion may dispose the unit
    Arrival cb = std::move(actionDone_);
    actionDone_ = nullptr;
    const bool dead = unitHero && unitHero->isDead();
    if (dead) {
        if (!isCurrActionStrikingOut()) {
            if (code != "09" && unitHero->onStage) {
                playActionStrikeOut(Utility::randomInt(100, 200));
            } else {
                dieOut_ = true;
                removalTimer_ =
                    GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &BattleUnit::onRemovalTimer), 2000, true);
            }
        }
    } else if (code == "04" || code == "05" || code == "08") {
        playAction(unitHero && unitHero->checkStunning() ? "03" : "01");
    } else if (code == "29") {
        if (parent()) removeFromParent();
    } else if (code != "06" && code != "07" && code != "09" && code != "10") {
        playAction("01");
    }
    if (cb) cb();
}

void BattleUnit::playActionStrikeOut(double distance, double destX, double destY, Arrival cb) {
    if (dieOut_) return;
    strikeCb_ = std::move(cb);
    strikeActionDone_ = false;
    strikeFlightDone_ = true;
    if (distance != 0) {
        double tx = destX, ty = destY;
        if (distance > 0 || (destX == 0 && destY == 0)) {
            tx = x() - direction * distance;
            ty = y();
        }
        if (battleStg) {
            const MRect area = battleStg->boundry();
            if (area.width > 0 || area.height > 0) {
                tx = std::clamp(tx, area.left(), area.right());
                ty = std::clamp(ty, area.top(), area.bottom());
            }
        }
        if (flight_) flight_->dispose();
        flight_ = std::make_shared<FlyoutAnimation>(std::static_pointer_cast<gpu::DisplayObject>(shared_from_this()), tx, ty);
        flight_->speedInit(runtime::cutToInt32(std::abs(distance) * 30 / 15));
        flight_->cbPosChanged = MotionCallback([this](const amf::Value&) {
            if (battleStg) battleStg->sortUnits();
        });
        flight_->cbFinished = MotionCallback([this](const amf::Value&) {
            strikeFlightDone_ = true;
            strikeOutStep();
        });
        strikeFlightDone_ = false;
    }
    playAction("06", [this] {
        strikeActionDone_ = true;
        strikeOutStep();
    });
    if (flight_ && !strikeFlightDone_ && !flight_->isPlaying()) flight_->start();
}

void BattleUnit::strikeOutStep() {
    if (!strikeActionDone_ || !strikeFlightDone_) return;
    strikeActionDone_ = false;
    playAction("07", [this] {
        if (unitHero && unitHero->isDead()) strikeOutEnd();
        else playAction("08", [this] { strikeOutEnd(); });
    });
}

void BattleUnit::strikeOutEnd() {
    auto self = shared_from_this();
    Arrival cb = std::move(strikeCb_);
    strikeCb_ = nullptr;
    if (cb) cb();
    if (unitHero && unitHero->isDead()) playActionDead();
    else if (unitHero && unitHero->checkStunning()) playAction("03");
}

void BattleUnit::playActionDead() {
    if (action_ == "09") {
        Utility::debug(this, tagStr() + "，当前动作已经是死亡动作了，不要重复播放死亡动作！");
        return;
    }
    playAction("09");
    if (battleStg) {
        for (const auto& b : unitHero ? unitHero->buffList : std::vector<UnitBuffEffectPtr>{})
            battleStg->uiRemoveBuff(uuid, std::to_string(b->uuid()), unitHero->isBoss());
        battleStg->clearTargetMarker();
    }
    substituteTimer_ =
        GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &BattleUnit::onSubstituteCheck), 500, true);
    if (battleStg && battleStg->isTeamFight() && group == UNIT_GROUP_LEFT)
        ghostTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &BattleUnit::onGhostTimer), 600, true);
    dieOut_ = true;
}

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
        u->turnTo(x());
        u->playActionStrikeOut(Utility::randomInt(100, 200));
        hit = true;
    }
    if (hit) Utility::debug(this, tagStr() + "触发了鞭尸效果！");
}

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

void BattleUnit::changeLine(int32_t dir) {
    const int32_t to = std::clamp(line + dir, LINE_1, LINE_3);
    if (to == line || !aiControl) return;
    auto* mm = dynamic_cast<AILineManualMove*>(aiControl->getState(BaseState::AI_STATE_MANUAL_MOVE));
    if (!mm) return;
    if (currAIState() == BaseState::AI_STATE_MANUAL_MOVE && mm->bChangingLine()) return;
    mm->nextType = AILineManualMove::MOVE_TYPE_CHANGE_LINE;
    mm->newLine = to;
    if (currAIState() != BaseState::AI_STATE_MANUAL_MOVE) changeAIState(BaseState::AI_STATE_MANUAL_MOVE);
    lockTarget(std::nullopt, false);
    if (battleStg) battleStg->clearTargetMarker();
    if (battleStg && unitHero && unitHero->needSendSyncMsg()) {
        battleStg->sendSyncMsgLockTarget(battleStg->round(), uuid, std::string(), 0);
        battleStg->sendSyncMsgManualMove(battleStg->round(), uuid, AILineManualMove::MOVE_TYPE_CHANGE_LINE, to, 0, 0, false);
    }
}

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
        if (owned) battleStg->sendSyncMsgLockTarget(battleStg->round(), uuid, std::string(), 0);
    }
    if (owned)
        battleStg->sendSyncMsgManualMove(battleStg->round(), uuid, AILineManualMove::MOVE_TYPE_HORIZONTAL_MOVE, 0, destX,
                                         destY, true);
}

void BattleUnit::lockTarget(const std::optional<std::string>& targetId, bool changeTargeting) {
    auto* t = aiControl ? dynamic_cast<AILineTargeting*>(aiControl->getState(BaseState::AI_STATE_TARGETING)) : nullptr;
    if (!t) return;
    t->lockedTargetId = targetId.value_or(std::string());
    if (changeTargeting && currAIState() != BaseState::AI_STATE_DISABLED) changeAIState(BaseState::AI_STATE_TARGETING);
}

// --- buffs

bool BattleUnit::addBuff(const UnitBuffEffectPtr& buff) {
    if (!unitHero || !buff) return false;
    if (auto old = unitHero->readBuffByDataId(buff->skillDataId, buff->buffType()))
        if (old->buffEffectData && !old->buffEffectData->canOverwrite) removeBuff(old->uuid(), true);
    unitHero->addBuff(buff);
    if (battleStg) battleStg->uiAddBuff(uuid, buff->readUIData(), unitHero->isBoss());
    return true;
}

UnitBuffEffectPtr BattleUnit::removeBuff(int32_t buffId, bool disposeBuff) {
    if (!unitHero) return nullptr;
    auto b = unitHero->removeBuff(buffId);
    if (!b) return nullptr;
    if (battleStg) battleStg->uiRemoveBuff(uuid, std::to_string(buffId), unitHero->isBoss());
    if (disposeBuff) b->dispose();
    return b;
}

void BattleUnit::clearAllBuffs() {
    while (unitHero && !unitHero->buffList.empty()) {
        const int32_t id = unitHero->buffList.front()->uuid();
        if (!removeBuff(id)) break;
    }
}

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
    if (markDeadCalled || !unitHero) return;
    if (unitHero->hp > 0) {
        Utility::debug(this, "markDead():  战斗单元" + uuid + "，尚未死亡，不能标记为死亡状态");
        return;
    }
    stopMoving(false);
    if (unitHero->onStage && (action_ == "01" || action_ == "02" || action_ == "03"))
        playActionStrikeOut(Utility::randomInt(100, 200));
    if (group == UNIT_GROUP_LEFT && battleStg) battleStg->chooseNewManualLeader();
    markDeadTimestamp = runtime::Clock::processMs();
    markDeadCalled = true;
    dieOutTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &BattleUnit::onDieOutTimer), 500, true);
}

void BattleUnit::onDieOutTimer() { dieOut_ = true; }

MRect BattleUnit::refRect() const {
    if (!refSize_) {
        const double w = refWidth() > 0 ? refWidth() : 100;
        const double h = (battleStg ? battleStg->boundry().height : 0) / 3 - 8;
        refSize_ = std::make_pair(w, h);
    }
    return MRect(x() - refSize_->first / 2, y() - refSize_->second / 2, refSize_->first, refSize_->second);
}

void BattleUnit::dispose() {
    dieOutTimer_.reset();
    removalTimer_.reset();
    substituteTimer_.reset();
    ghostTimer_.reset();
    actionDone_ = nullptr;
    strikeCb_ = nullptr;
    if (flight_) {
        auto old = std::move(flight_);
        old->dispose();
    }
    if (walk_) {
        auto old = std::move(walk_);
        old->dispose();
    }
    if (aiControl) aiControl->dispose();
    if (unitHero) unitHero->dispose();
    view.reset();
    battleStg = nullptr;
    gpu::Sprite::dispose();
}

}  // namespace vt
