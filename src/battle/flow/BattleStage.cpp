/*
 * Runs a battle frame by frame and keeps the timers, records and flags around it. startHeartBeat
 * registers run, which throttles several of its steps through heartBeatContext_, lets units spawn,
 * act and die, and then asks checkFightFinish whether the block is over; onBlockFinished stops the
 * beat and tells the HUD, the switcher and the listener. A pause leaves the beat running but skips
 * the battle steps and the frame count. Stop and start records are paired by id, so the id drawn
 * by a stop has to reach the start that follows it.
 */
#include "battle/flow/BattleStage.h"

#include "app/sound/SoundManager.h"
#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleInterpreter.h"
#include "battle/flow/BattleStageSwitcher.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/IUnitControl.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/StateEnterFight.h"
#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"
#include "model/tables/UserContainer.h"
#include "platform/runtime/Clock.h"
#include "platform/skeleton/WorldClock.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {
int64_t nowMs() { return runtime::Clock::processMs(); }
}  // namespace

BattleStage::BattleStage() : interpreter_(std::make_unique<BattleInterpreter>(this)) {
    // The figures follow real time from the stage's construction to its disposal, also while paused and
    // between blocks; the time is measured from here so that an idle stretch before the battle is not played.
    worldClockMs_ = runtime::Clock::processMs();
    // The callback binds a bare this, so its handle worldClockTick_ is a member and ends with the
    // stage at the latest.
    auto entry = std::make_shared<GlobalTimerStruct>();
    entry->byRealTime = false;
    entry->frameInterval = 0;
    entry->bLoop = true;
    worldClockTick_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &BattleStage::advanceWorldClock), entry);
    readRageSettings();
}

// Each value falls back on its own: without a table, or for a value out of range, the defaults of
// 100 points and 3 beans stay. A furyCount of 0 is accepted, a maxFury of 0 is not.
void BattleStage::readRageSettings() {
    auto table = UserContainer::current();
    const UserFightCommonData* d = table ? table->fightData.get() : nullptr;
    if (!d) return;
    // A bean of no rage would turn every gain into endless beans, and a negative bean count has no meaning.
    if (d->maxFury > 0) maxFury_ = d->maxFury;
    else Utility::debug(this, "战斗怒气设置不合法，maxFury：" + std::to_string(d->maxFury) + "，使用默认值");
    if (d->furyCount >= 0) furyCount_ = d->furyCount;
    else Utility::debug(this, "战斗怒气设置不合法，furyCount：" + std::to_string(d->furyCount) + "，使用默认值");
}

// The mark moves on in every call, but a clock that stood still or went back advances nothing. A
// frame of 16 ms moves the figures by 0.016 s.
void BattleStage::advanceWorldClock() {
    const int64_t now = runtime::Clock::processMs();
    const int64_t passed = now - worldClockMs_;
    worldClockMs_ = now;
    if (passed > 0) skeleton::WorldClock::shared().advanceTime(static_cast<double>(passed) / 1000.0);
}

BattleStage::~BattleStage() {
    // After dispose this is a second call on the same arena, so the arena's own dispose has to
    // bear being repeated.
    if (arena_) arena_->dispose();
}

void BattleStage::arena(std::unique_ptr<BattleArena> a) { arena_ = std::move(a); }

namespace {
// allies and enemies return references, so the empty list they give without an arena must be
// static to outlive the call.
const std::vector<std::shared_ptr<BattleUnit>>& noUnits() {
    static const std::vector<std::shared_ptr<BattleUnit>> none;
    return none;
}
}  // namespace

const std::vector<std::shared_ptr<BattleUnit>>& BattleStage::allies() const {
    return arena_ ? arena_->allies() : noUnits();
}
const std::vector<std::shared_ptr<BattleUnit>>& BattleStage::enemies() const {
    return arena_ ? arena_->enemies() : noUnits();
}
bool BattleStage::canChangeLine() const {
    // Without stage data or a block, changing lanes is allowed; a three-line block is what forbids
    // it.
    BaseArenaBlockPtr block = instData_ ? instData_->readArenaBlock(blockIdx) : nullptr;
    return !block || block->blockType != BaseArenaBlock::BLOCK_TYPE_THREE_LINE;
}
MRect BattleStage::boundry() const {
    BaseArenaBlockPtr block = instData_ ? instData_->readArenaBlock(blockIdx) : nullptr;
    return block && block->areaRect ? *block->areaRect : MRect();
}

// Divides the scene's left bound by the scale to get it in unit coordinates: a left of -200 at
// scale 0.5 gives -400. Without a bound, or at scale 0, the offset is 0, which also avoids the
// division by zero.
double BattleStage::unitXOffset() const {
    IStageView& view = IStageView::get();
    const auto bound = view.sceneBound();
    const double s = view.sceneScale();
    return bound && s != 0 ? bound->left / s : 0;
}
double BattleStage::screenLeftX() const { return IStageView::get().cameraLeft(); }
double BattleStage::unitToBgY(double y) const { return IStageView::get().unitToBgY(y); }
double BattleStage::bgToUnitY(double y) const { return IStageView::get().bgToUnitY(y); }

BattleUnit* BattleStage::readUnit(const std::string& id) const { return arena_ ? arena_->readUnit(id) : nullptr; }

MonsterPtr BattleStage::createMonster(const std::string& designId, const std::string& monsterId) const {
    MonsterDataPtr design = instData_ ? instData_->readMonsterData(designId) : nullptr;
    if (!design) {
        Utility::debug(this, "没有怪物静态数据：" + designId);
        return nullptr;
    }
    return design->createMonster(monsterId);
}

void BattleStage::removeHpFloorLater(const std::string& unitId, double ratio) {
    // The closure holds the id and looks the unit up when it fires, since the unit may have left
    // the arena by then. The handle has to be kept, because dropping it would cancel the removal.
    floorRemovals_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn([this, unitId, ratio](const amf::Value&) {
            if (BattleUnit* u = readUnit(unitId))
                if (u->unitHero) u->unitHero->removeThreshold(ratio);
        }),
        2));
}



void BattleStage::showLeaderSkillCutIn(BattleUnit& caster, std::function<void()> finished) {
    IStageView::get().showLeaderSkillCutIn(caster, std::move(finished));
}

void BattleStage::playSound(const std::string& file) { SoundManager::instance().playFile(file, false, true, std::string(SOUND_GROUP_ID)); }

// Takes the current block's fight up again with the enemies still in the arena. Attributes and
// flags are reset before units change their AI state, and the heart beat starts last, so the first
// frame finds both sides ready. No start record is sent for this beat.
void BattleStage::reviveAlliesAndFight() {
    if (!arena_) return;
    arena_->resetAllAllyAttributes();
    arena_->suspend(false);
    changingLeader_ = false;
    bFinished_ = false;
    IUnitControl& c = IUnitControl::get();
    IStageView& view = IStageView::get();
    const double left = view.cameraLeft();
    const double width = view.sceneWidth();
    // Walks a copy of the list, so the loop stays valid even if a call in it changes the arena's
    // allies.
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->allies())) {
        if (!u->unitHero || u->unitHero->isGhost || u->unitHero->isAllyNpc()) continue;
        const bool inScene = u->parent() != nullptr;
        // The formation stands again as it began: the odd slots are the substitutes.
        if (u->unitHero->tcSlotsIdx() % 2 == 1) {
            u->unitHero->onStage = false;
            if (inScene) view.removeUnit(*u);
            continue;
        }
        u->unitHero->onStage = true;
        if (!inScene) {
            // An ally whose position is outside the view comes in at its left edge: with the
            // camera at 400 and a width of 960, an x of 1500 lies beyond 1360 and becomes 400.
            if (u->x() < left || u->x() > left + width) u->setX(left);
            addUnitToScene(*u);
        }
        // A revived ally casts its stage, passive and pet skills again.
        if (auto* enter = u->aiControl ? dynamic_cast<StateEnterFight*>(
                                             u->aiControl->getState(BaseState::AI_STATE_ENTER_FIGHT))
                                       : nullptr)
            enter->firstTime = true;
        c.changeAIState(*u, BaseState::AI_STATE_ENTER_FIGHT);
        uiChangeHero(u->uuid);
    }
    // The old leader is cleared first, so the choice made without an id starts from none.
    arena_->manualLeaderId("");
    changeManualLeader(std::nullopt);
    // Drops targeting still pending from an earlier revival, which could otherwise fire into this
    // one.
    reviveTargeting_.clear();
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->enemies())) {
        if (!u->unitHero || u->unitHero->isGhost) continue;
        u->unitHero->resetSkillStatus();
        for (const auto& b : std::vector<UnitBuffEffectPtr>(u->unitHero->buffList)) u->removeBuff(b->uuid());
        u->unitHero->delayedTargetEffects.clear();
        // Enemies that are not monsters, such as a rival formation, start targeting at once; the
        // spread below is for monsters.
        if (!u->unitHero->isMonster()) {
            c.changeAIState(*u, BaseState::AI_STATE_TARGETING);
            continue;
        }
        // The monsters take up the fight one by one within a second.
        const std::string id = u->uuid;
        // Captures the id instead of the unit, because the monster may be gone when the delay of
        // up to 1000 ms ends.
        reviveTargeting_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
            TimerFn([this, id](const amf::Value&) {
                if (BattleUnit* m = readUnit(id)) IUnitControl::get().changeAIState(*m, BaseState::AI_STATE_TARGETING);
            }),
            Utility::randomInt(0, 1000), true));
    }
    startHeartBeat(false);
}

// --- the frame's arena steps

void BattleStage::spawnStep() {
    if (!arena_) return;
    if (auto monsters = arena_->getNewMonsters()) addMonsters(*monsters);
}

void BattleStage::triggerStep() {
    if (arena_) arena_->processTriggers();
}

void BattleStage::aiStep() {
    if (!arena_) return;
    IUnitControl& c = IUnitControl::get();
    for (const BattleUnitPtr& u : phantoms_)
        if (u) c.pushAI(*u);
    // The copies keep both loops valid if a tick adds or removes units. isDead is asked right
    // before each tick, so a unit killed earlier in the same frame no longer acts.
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->allies()))
        if (u->unitHero && !u->unitHero->isDead()) c.pushAI(*u);
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->enemies()))
        if (u->unitHero && !u->unitHero->isDead()) c.pushAI(*u);
}

// The caller must have checked unitHero, which is used here without a test, and must call this
// before markDead, since a set markDeadCalled suppresses the message.
void BattleStage::syncDeathHp(BattleUnit& u) {
    // The room hears of an owned unit's death from its last hp, before it is marked dead.
    if (!isTeamFight_ || !teamRelay_ || u.markDeadCalled || !u.unitHero->needSendSyncMsg()) return;
    teamRelay_->sendSyncChangeHp(round_, u.uuid, u.unitHero->hp, u.unitHero->hpMax());
}

// Dead monsters and allied NPCs leave the arena once dieOut reports true. Dead heroes stay in the
// lists, where reviveAlliesAndFight finds them again.
void BattleStage::removeDeadUnits() {
    if (!arena_) return;
    IUnitControl& c = IUnitControl::get();
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->allies())) {
        if (!u->unitHero || !u->unitHero->isDead()) continue;
        syncDeathHp(*u);
        // Reached again in every running frame while the dead unit is still listed, so marking has
        // to tolerate repeats.
        c.markDead(*u);
        if (u->unitHero->isAllyNpc() && u->dieOut()) {
            arena_->removeUnit(u);
            c.forget(*u);
        }
    }
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(arena_->enemies())) {
        if (!u->unitHero || !u->unitHero->isDead()) continue;
        syncDeathHp(*u);
        c.markDead(*u);
        if (u->unitHero->isMonster() && u->dieOut()) {
            Utility::debug(this, "frame:" + std::to_string(round_) + ", " + u->tagStr() + "死亡，从arena中移除~");
            arena_->removeUnit(u);
            // The copied list still owns the unit here, so the reference is valid although the
            // arena has let go of it.
            c.forget(*u);
        }
    }
}

void BattleStage::freezeUnitsForPause() {
    if (!arena_) return;
    IUnitControl& c = IUnitControl::get();
    for (const BattleUnitPtr& u : arena_->allies()) c.freezeActionAndEffect(*u);
    for (const BattleUnitPtr& u : arena_->enemies()) c.freezeActionAndEffect(*u);
}

void BattleStage::defreezeUnits() {
    if (!arena_) return;
    IUnitControl& c = IUnitControl::get();
    for (const BattleUnitPtr& u : arena_->allies()) c.defreezeActionAndEffect(*u);
    for (const BattleUnitPtr& u : arena_->enemies()) c.defreezeActionAndEffect(*u);
}

void BattleStage::releaseChangingLeader(int32_t delayMs) {
    setChangingLeader(false, delayMs);
}

void BattleStage::onBlockFinished() {
    // Comes first because it sends the stop record and stores its id for the next start. The
    // listener is called last, when the HUD and the switcher already know of the end.
    stopHeartBeat();
    if (controller_) controller_->uiClearChangingLeader();
    // The HUD follows, and a release still pending from a swap just before the end is dropped.
    setChangingLeader(true);
    if (switcher_) switcher_->stopFight();
    if (cbBlockFinished_) cbBlockFinished_();
}

std::vector<std::shared_ptr<DBattleUnitInfo>> BattleStage::attackerInfos() const {
    std::vector<std::shared_ptr<DBattleUnitInfo>> out;
    if (!arena_) return out;
    for (const BattleUnitPtr& u : arena_->allies()) {
        // A unit without hero data still gets an entry with its id alone, so the list matches the
        // arena's allies one to one.
        auto info = std::make_shared<DBattleUnitInfo>();
        info->unitId = u->uuid;
        if (u->unitHero) {
            info->heroDataId = u->unitHero->dataId();
            info->hpMax = u->unitHero->readAttribute(UnitHero::PROP_HP_MAX);
            info->hp = u->unitHero->hp;
        }
        out.push_back(info);
    }
    return out;
}

std::string BattleStage::manualLeaderId() const { return arena_ ? arena_->manualLeaderId() : std::string(); }

bool BattleStage::hasCombatUnits(int32_t group) const { return arena_ && arena_->hasCombatUnits(group); }

bool BattleStage::allyAllDead() const { return arena_ && arena_->allyAllDead(); }
bool BattleStage::enemyAllDead() const { return arena_ && arena_->enemyAllDead(); }
void BattleStage::stopArenaFight() {
    if (arena_) arena_->stopFight();
}

bool BattleStage::isFighting() const { return !bFinished_ && heartBeatRunning(); }

// Started at 1000 and stopped from 5000 to 8000, the clock reads 6000 at time 10000. A stop still
// open is not subtracted until stopTimer(false) closes it, which is why checkFightFinish decides
// nothing while stopTimer_ is set.
int64_t BattleStage::battleClock() const { return nowMs() - startTime - stopInterval_; }

int32_t BattleStage::currentBlockMode() const {
    if (!instData_) return -1;
    BaseArenaBlockPtr block = instData_->readArenaBlock(blockIdx);
    return block ? block->mode : -1;
}

// --- heart beat and clock

void BattleStage::startHeartBeat(bool sendRecord) {
    // A second registration would run every frame twice, so it is refused and the running beat
    // keeps its throttles.
    if (heartBeat_) {
        Utility::debug(this, "已经添加过主心跳了，不要再次添加！");
        return;
    }
    // A fresh context forgets the throttle times of the previous beat, so no step waits for an
    // interval begun before the stop.
    heartBeatContext_ = HeartBeatContext();
    auto entry = std::make_shared<GlobalTimerStruct>();
    entry->byRealTime = false;
    entry->frameInterval = 0;
    entry->bLoop = true;
    heartBeat_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &BattleStage::run), entry);
    if (sendRecord) sendArenaTimestampMsg(ResultInfoArenaTimestamp::TYPE_ARENA_START, false, timestampId_);
}

void BattleStage::stopHeartBeat() {
    heartBeat_.reset();
    // The id is kept because the start record of the next beat must carry it. Block stops of
    // artifact battles go out with authOnStop false.
    timestampId_ = sendArenaTimestampMsg(ResultInfoArenaTimestamp::TYPE_ARENA_STOP, !isArtifactBattle());
}

// Opens or closes one stopped stretch. The stretch is added to stopInterval_ on closing, and the
// zeroed timestamp marks that none is open; closing without an open one is logged and adds
// nothing.
void BattleStage::stopTimer(bool stop) {
    if (stop) {
        stopTimestamp_ = nowMs();
    } else if (stopTimestamp_ <= 0) {
        Utility::debug(this, "没有停止计时器就重新开始计时器了，严重错误！");
    } else {
        stopInterval_ += nowMs() - stopTimestamp_;
        stopTimestamp_ = 0;
    }
    stopTimer_ = stop;
}

// Sets the pause flag and sends the stop record; the units and effects are frozen by the next run.
// With remember false the id is not stored, so the caller must keep the returned one and pass it
// to defreeze. The HUD is put in its leader-change state without touching changingLeader_, which
// defreeze uses to restore it.
int32_t BattleStage::freeze(bool remember) {
    bPaused_ = true;
    const int32_t id = sendArenaTimestampMsg(ResultInfoArenaTimestamp::TYPE_ARENA_STOP, false);
    if (remember) timestampIdFreeze_ = id;
    if (controller_) {
        controller_->uiChangingLeader(true);
        controller_->uiClearChangingLeader();
    }
    return id;
}

void BattleStage::defreeze(int32_t pairId) {
    defreezeUnits();
    IStageView::get().defreezeEffects();
    // Must be cleared along with bPaused_, or the next pause would take the scene for frozen
    // already and leave the units moving.
    scenePaused_ = false;
    bPaused_ = false;
    sendArenaTimestampMsg(ResultInfoArenaTimestamp::TYPE_ARENA_START, false, pairId == -1 ? timestampIdFreeze_ : pairId);
    if (controller_) controller_->uiChangingLeader(changingLeader_);
}

// A stop draws a new serial and ignores pairId; other types use the given id, or the last block
// stop's for -1. If a freeze draws 5, defreeze sends its start with 5 and timestampId_ keeps the
// block stop's id.
int32_t BattleStage::sendArenaTimestampMsg(int32_t type, bool authOnStop, int32_t pairId) {
    int32_t id = pairId;
    if (type == ResultInfoArenaTimestamp::TYPE_ARENA_STOP) id = timestampSerial_++;
    else if (id == -1) id = timestampId_;
    auto r = std::make_shared<ResultInfoArenaTimestamp>(round_);
    r->type = type;
    r->pairId = id;
    r->clientTime = nowMs();
    r->blockIdx = blockIdx;
    r->authOnStop = authOnStop;
    interpretFightResultInfo(r);
    return id;
}

// --- records

void BattleStage::interpretFightResultInfo(const ResultInfoPtr& record, bool forceLocal) {
    if (!record) return;
    // The relay gives records back with forceLocal set. Without that flag a returned record would
    // go to the relay again and never be applied.
    if (!forceLocal && isTeamFight_ && teamRelay_) {
        teamRelay_->interpretResultInfo(record);
        return;
    }
    fightSequence_.append(record);
    if (interpreter_) interpreter_->interpret(record);
}

void BattleStage::interpretFightResultInfos(const std::vector<ResultInfoPtr>& records) {
    for (const auto& r : records) interpretFightResultInfo(r);
}

// --- statistics

BattleStatistics& BattleStage::readBattleStatistics(const std::string& unitId) {
    // The table comes into being with the first figure, so statistics() stays empty for a battle
    // that recorded none. An existing entry is returned as it is, and its sums go on growing.
    if (!statistics_) statistics_.emplace();
    auto [it, added] = statistics_->try_emplace(unitId);
    if (added) it->second.unitId = unitId;
    return it->second;
}

void BattleStage::recordUnitDamage(const std::string& unitId, double amount) {
    if (doStatistics) readBattleStatistics(unitId).damage += amount;
}

void BattleStage::recordUnitHealing(const std::string& unitId, double amount) {
    if (doStatistics) readBattleStatistics(unitId).healing += amount;
}

// --- the frame

void BattleStage::run() {
    // The frame may end the battle and a listener may drop the stage: keep it alive to the end of the frame.
    std::shared_ptr<BattleStage> keep = weak_from_this().lock();
    const int64_t now = nowMs();
    // While paused the frame count stands still and neither spawning, AI nor the finish check
    // runs. The scene is frozen once per pause, in its first paused frame; triggers still run at
    // their interval unless the pause precedes quitting.
    if (bPaused_) {
        if (!scenePaused_) {
            freezeUnitsForPause();
            IStageView::get().freezeEffects();
            scenePaused_ = true;
        }
        if (!freezeBeforeQuit && heartBeatContext_.due(HeartBeatContext::KEY_TRIGGERS, TRIGGER_INTERVAL, now))
            triggerStep();
        return;
    }
    // Counted before the steps, so records made in this frame carry its own number.
    ++round_;
    if (heartBeatContext_.due(HeartBeatContext::KEY_MONSTERS, CHECK_MONSTER_INTERVAL, now)) spawnStep();
    if (heartBeatContext_.due(HeartBeatContext::KEY_TRIGGERS, TRIGGER_INTERVAL, now)) triggerStep();
    // The request is tested first, so the throttle is asked only when a sort is wanted. A request
    // that comes too early stays set until a later frame serves it.
    if (sortUnits_ && heartBeatContext_.due(HeartBeatContext::KEY_SORT, SORT_INTERVAL, now)) {
        sortStep();
        sortUnits_ = false;
    }
    manualSkillStep();
    aiStep();
    // Follows the AI step and precedes the finish check, so deaths caused in this frame are
    // announced and marked before the block can end.
    removeDeadUnits();
    cameraStep(heartBeatContext_);
    if (checkFightFinish()) {
        // Forced past the throttle and sent before the beat stops, since no later frame of this
        // block would send the final state.
        flushTeamSync(true);
        onBlockFinished();
        return;
    }
    flushTeamSync(false);
}

// Centres the view on the leader within the safe range. With the leader at 1000 and a width of 960
// the wanted edge is 520 before getSafeX; from a camera at 400 that is a shift of 120, enough to
// move but below the 400 for high speed. A context brings in the throttle, so repeated calls
// within its interval end early.
void BattleStage::moveCamera(bool tween, HeartBeatContext* ctx) {
    if (freezeCamera_) return;
    if (ctx && !ctx->due(HeartBeatContext::KEY_CAMERA, CAMERA_INTERVAL, nowMs())) return;
    if (!arena_ || arena_->allies().empty()) return;
    BattleUnit* leader = arena_->manualLeader();
    if (!leader) return;
    IStageView& view = IStageView::get();
    if (CoreConstant::DEVELOPMENT_MODE) showCameraMarkers(*leader);
    const double wanted = getSafeX(leader->x() - view.sceneWidth() / 2);
    const double shift = std::fabs(view.cameraLeft() - wanted);
    if (shift < CAMERA_MIN_SHIFT) return;
    view.aimCamera(wanted, tween, shift >= CAMERA_HIGH_SPEED_SHIFT);
}

// Marks the leader and the mean x of the living, traceable enemies on stage: two at 600 and 900
// give 750. In a three-line block enemies in other lanes are left out, and with none remaining no
// mean is passed. The caller must have checked arena_.
void BattleStage::showCameraMarkers(const BattleUnit& leader) {
    double sum = 0;
    int32_t n = 0;
    const bool oneLane = !canChangeLine();
    for (const BattleUnitPtr& u : arena_->enemies()) {
        if (!u || !u->unitHero || u->unitHero->isDead() || !u->unitHero->onStage || u->unitHero->untraceable()) continue;
        if (oneLane && u->line != leader.line) continue;
        sum += u->x();
        ++n;
    }
    IStageView::get().showCameraMarkers(leader.x(), n > 0 ? std::optional<double>(sum / n) : std::nullopt);
}

void BattleStage::flushTeamSync(bool force) {
    if (!isTeamFight_ || !teamRelay_) return;
    teamRelay_->flushTeamSync(heartBeatContext_, force);
}

// --- finish

bool BattleStage::checkFightFinish() {
    // With the clock stopped no verdict falls, not even when a side is dead, and bFinished_ keeps
    // its value.
    if (stopTimer_) return false;
    const int32_t mode = currentBlockMode();
    const int32_t limit = instData_ ? instData_->timeLimit : -1;
    // A negative limit means no limit. The comparison is strict: with 90 seconds, 90000 ms is
    // still in time and 90001 is not. The cast comes before the multiplication, so a large limit
    // does not overflow 32 bits.
    const bool timeUp = limit >= 0 && battleClock() > static_cast<int64_t>(limit) * 1000;
    bool finished = false;
    // The order of the tests settles ties. If both sides are dead in the same frame the battle is
    // lost, and if the time runs out in the frame in which the last enemy falls, that is a loss by
    // timeout too.
    if (mode == BaseArenaBlock::WIN_MODE_KILL_ALL) {
        if (allyAllDead()) {
            finished = true;
            bWin_ = false;
        } else if (timeUp) {
            finished = true;
            bWin_ = false;
            bTimeout = true;
        } else if (enemyAllDead()) {
            finished = true;
            bWin_ = true;
        }
    } else if (mode == BaseArenaBlock::WIN_MODE_SURVIVE) {
        // Here lasting until the limit wins. Dead enemies are tested before the time, so clearing
        // them in the last frame is a win without the timeout flag.
        if (allyAllDead()) {
            finished = true;
            bWin_ = false;
        } else if (enemyAllDead()) {
            finished = true;
            bWin_ = true;
        } else if (timeUp) {
            finished = true;
            bWin_ = true;
            bTimeout = true;
        }
    }
    // Any other mode, including -1 for no block, ends up here unfinished. bWin_ has meaning only
    // after a finished check, as it is not reset here.
    bFinished_ = finished;
    return finished;
}

// Sends the end record and reports the finish at once; only the poses wait. With the default of
// 1500 ms, cbUnitsAniFinished_ follows about 2000 ms after this call, as the poses get 500 ms
// more. A negative delay counts as 0.
void BattleStage::finalExit(int32_t delayMs) {
    sendArenaTimestampMsg(ResultInfoArenaTimestamp::TYPE_ARENA_END, true, timestampId_);
    winLoseDelay_ = GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn(this, &BattleStage::showUnitWinLoseAction), delayMs < 0 ? 0 : delayMs, true);
    if (cbFightFinished_) cbFightFinished_();
}

void BattleStage::showUnitWinLoseAction() {
    SoundManager::instance().stopAll();
    if (arena_) {
        // The side that won strikes its victory pose; the fallen stay down.
        IUnitControl& c = IUnitControl::get();
        for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(bWin_ ? arena_->allies() : arena_->enemies()))
            if (u && u->unitHero && !u->unitHero->isDead()) c.playAction(*u, "10", {});  // victory
    }
    // Scheduled outside the arena test, so the listener is told even when there is no arena to
    // pose.
    aniFinishedDelay_ = GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn([this](const amf::Value&) {
            if (cbUnitsAniFinished_) cbUnitsAniFinished_();
        }),
        500, true);
}

// Ends the fight without a stop or end record and without calling the listeners. The banner and
// start delays are dropped as well, or a start still pending could set the fight going after the
// quit.
void BattleStage::forceQuitFight() {
    bFinished_ = true;
    stopArenaFight();
    heartBeat_.reset();
    bannerDelay_.reset();
    skippedLoads_.clear();
    startDelay_.reset();
}

void BattleStage::dispose() {
    // dispose may be called more than once; the flag makes later calls return before touching
    // anything.
    if (disposed_) return;
    disposed_ = true;
    // The timers go before the objects their callbacks use, so none of them fires into a stage
    // half taken down.
    worldClockTick_.reset();
    heartBeat_.reset();
    SoundManager::instance().stopAndCleanCacheGroup(std::string(SOUND_GROUP_ID));
    winLoseDelay_.reset();
    aniFinishedDelay_.reset();
    leaderRelease_.reset();
    leaderEnter_.reset();
    castDelays_.clear();
    manualSkills_.clear();
    fightSequence_.clear();
    floorRemovals_.clear();
    reviveTargeting_.clear();
    bannerDelay_.reset();
    skippedLoads_.clear();
    startDelay_.reset();
    if (switcher_) switcher_->dispose();
    disposeScripts();
    phantoms_.clear();
    mapTeamGhosts_.clear();
    // The arena is disposed but the pointer stays, so arena() still returns an object afterwards.
    // The phantoms and ghosts are released before it.
    if (arena_) arena_->dispose();
    if (interpreter_) interpreter_->dispose();
    statistics_.reset();
    // From here on block lookups find nothing, so currentBlockMode gives -1 and boundry an empty
    // default rectangle.
    instData_.reset();
    // Clearing the callbacks also releases whatever they captured, which could otherwise keep
    // objects alive as long as the stage.
    cbFightFinished_ = nullptr;
    cbUnitsAniFinished_ = nullptr;
}

}  // namespace vt
