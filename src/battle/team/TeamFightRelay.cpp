/*
 * Carries unit state and decisions between the members of a co-op fight. On the way out, the
 * sendSync methods build records, interpretResultInfo keeps those of units this client reports on,
 * and flushMsg sends the buffer as one batch. On the way in, onResultInfo holds or accepts a
 * batch, applyBatch unpacks it and applyRecord checks the owner before it touches the unit. Hp
 * records for absent units wait in futureEvents_ and are tried again at each flush. Chat and the
 * ready message skip the buffer.
 */
#include "battle/team/TeamFightRelay.h"

#include "battle/rules/BattleUnit.h"
#include "battle/rules/IBattleStage.h"
#include "battle/rules/UnitHero.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/BaseState.h"
#include "battle/rules/ai/line/AILineManualMove.h"
#include "battle/team/DTeamSyncChooseSkill.h"
#include "battle/team/DTeamSyncComboPtChange.h"
#include "battle/team/DTeamSyncHpChange.h"
#include "battle/team/DTeamSyncLockTarget.h"
#include "battle/team/DTeamSyncManualMove.h"
#include "battle/team/DTeamSyncPowerChange.h"
#include "battle/team/TeamFightRoomMessages.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "display/text/TextEscape.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
const char* const kClass = "TeamFightRelay";

// The sync records that set a value of their unit; the others carry decisions.
bool isValueRecord(const ResultInfo* r) {
    return dynamic_cast<const DTeamSyncHpChange*>(r) || dynamic_cast<const DTeamSyncPowerChange*>(r) ||
           dynamic_cast<const DTeamSyncComboPtChange*>(r);
}
// A DTeamSyncRageChange is not in this list, so both directions hand it to the battle controller.
// A new record kind has to be added here and given a branch in applyRecord, or it takes that path
// too.
bool isRelayedRecord(const ResultInfo* r) {
    return isValueRecord(r) || dynamic_cast<const DTeamSyncLockTarget*>(r) ||
           dynamic_cast<const DTeamSyncManualMove*>(r) || dynamic_cast<const DTeamSyncChooseSkill*>(r);
}
}  // namespace

TeamFightRelay::TeamFightRelay(ITeamFightBattle* battle, Sender send) : battle_(battle), send_(std::move(send)) {}

// The service id, the room id, the battle and the sender survive a reset; room() replaces the two
// ids.
void TeamFightRelay::reset() {
    isSyncCenter_ = false;
    hasReadyMsg_ = false;
    syncCenterSeat_ = -1;
    mySeat_ = -1;
    syncBuffer_.clear();
    lastSyncTime_ = -1;
    msgQueue_.clear();
    futureEvents_.clear();
}

void TeamFightRelay::room(const std::string& serviceId, int32_t roomId) {
    serviceId_ = serviceId;
    roomId_ = roomId;
}

void TeamFightRelay::matched(int32_t mySeat, int32_t syncCenterSeat) {
    mySeat_ = mySeat;
    syncCenterSeat_ = syncCenterSeat;
    // Two unknown seats of -1 are equal but make nobody the centre. The flag is only set here,
    // never cleared, so a change of roles needs reset() first.
    if (mySeat >= 0 && mySeat == syncCenterSeat) isSyncCenter_ = true;
}

void TeamFightRelay::becomeSyncCenter() {
    isSyncCenter_ = true;
    // The seat moves along with the flag because owningSeat() reads it: from here on enemies and
    // robots count as this client's.
    syncCenterSeat_ = mySeat_;
}

IBattleStage* TeamFightRelay::stage() const { return battle_ ? battle_->teamStage() : nullptr; }

int32_t TeamFightRelay::frame() const {
    // Without a stage the frame counts as 0.
    IBattleStage* s = stage();
    return s ? s->round() : 0;
}

void TeamFightRelay::send(const NetMessagePtr& msg) {
    if (send_) send_(msg);
    else NetMessageHelper::sendMsg(msg);
}

// --- sending

void TeamFightRelay::sendSyncMsgLockTarget(int32_t frame, const std::string& unitId, const std::string& targetId,
                                           int32_t srcStateId) {
    auto r = std::make_shared<DTeamSyncLockTarget>(frame, unitId);
    // An empty id leaves the field unset, which the receiver passes to lockTarget as no target.
    if (!targetId.empty()) r->targetId = targetId;
    r->srcStateId = srcStateId;
    interpretResultInfo(r);
}

void TeamFightRelay::sendSyncMsgManualMove(int32_t frame, const std::string& unitId, int32_t nextType,
                                           int32_t newLine, double destX, double destY, bool relocate) {
    auto r = std::make_shared<DTeamSyncManualMove>(frame, unitId);
    r->nextType = nextType;
    r->newLine = newLine;
    r->destX = destX;
    r->destY = destY;
    r->relocate = relocate;
    interpretResultInfo(r);
}

void TeamFightRelay::sendSyncChooseSkill(int32_t frame, const std::string& unitId) {
    interpretResultInfo(std::make_shared<DTeamSyncChooseSkill>(frame, unitId));
}

void TeamFightRelay::sendSyncChangeHp(int32_t frame, const std::string& unitId, double hpChange, double hpMaxChange) {
    IBattleStage* s = stage();
    BattleUnit* u = s ? s->readUnit(unitId) : nullptr;
    // The unit is needed for its side, so for an unknown unit no record is made.
    if (!u) return;
    auto r = std::make_shared<DTeamSyncHpChange>(frame, unitId);
    r->hpChange = hpChange;
    r->hpMaxChange = hpMaxChange;
    r->isAlly = u->group == BattleUnit::UNIT_GROUP_LEFT;
    interpretResultInfo(r);
}

void TeamFightRelay::sendSyncPower(int32_t frame, const std::string& unitId, int32_t power) {
    auto r = std::make_shared<DTeamSyncPowerChange>(frame, unitId);
    r->power = power;
    interpretResultInfo(r);
}

void TeamFightRelay::sendSyncComboPt(int32_t frame, const std::string& unitId, int32_t comboPt) {
    auto r = std::make_shared<DTeamSyncComboPtChange>(frame, unitId);
    r->comboPt = comboPt;
    interpretResultInfo(r);
}

void TeamFightRelay::interpretResultInfo(const ResultInfoPtr& info) {
    if (!info) return;
    // Records of any other kind are not buffered here; they belong to the local fight.
    if (!isRelayedRecord(info.get())) {
        if (battle_) battle_->interpretResultInfo(info);
        return;
    }
    IBattleStage* s = stage();
    BattleUnit* u = s && info->unitId ? s->readUnit(*info->unitId) : nullptr;
    // Callers may report any unit: this test drops records of units that another client reports
    // on, and of units not on the stage or without a hero.
    if (u && u->unitHero && u->unitHero->needSendSyncMsg()) syncBuffer_.push_back(info);
}

// Puts the current values of each reporting unit on both sides into the sync buffer as three
// records; nothing is sent until flushMsg runs. Ghosts are skipped.
void TeamFightRelay::snapshot(int32_t frame) {
    IBattleStage* s = stage();
    if (!s) return;
    for (const auto* side : {&s->allies(), &s->enemies()}) {
        // Copied: a record cannot change the sides, but the lists are the stage's.
        const std::vector<std::shared_ptr<BattleUnit>> units = *side;
        for (const auto& u : units) {
            if (!u || !u->unitHero || u->unitHero->isGhost || !u->unitHero->needSendSyncMsg()) continue;
            sendSyncChangeHp(frame, u->uuid, u->unitHero->hp, u->unitHero->hpMax());
            sendSyncPower(frame, u->uuid, u->unitHero->power);
            sendSyncComboPt(frame, u->uuid, u->unitHero->comboPt);
        }
    }
}

void TeamFightRelay::flushTeamSyncMsg(HeartBeatContext& ctx, bool force) {
    IBattleStage* s = stage();
    if (!s || !s->isTeamFight()) return;
    // A forced snapshot leaves the periodic one's clock alone.
    if (force || ctx.due(HeartBeatContext::KEY_TEAM_SYNC, SNAPSHOT_INTERVAL_MS, runtime::Clock::processMs()))
        snapshot(s->round());
    flushMsg(force);
    processFutureEvents();
}

void TeamFightRelay::flushMsg(bool force) {
    if (syncBuffer_.empty()) return;
    const int32_t f = frame();
    // After a batch at frame 100 the next one waits until frame 115, while records go on
    // gathering. The initial -1 lets the first batch leave at once. An empty buffer returns
    // earlier and does not move the mark.
    if (!force && lastSyncTime_ >= 0 && f < lastSyncTime_ + MSG_SYNC_INTERVAL) return;
    Utility::debug(kClass, std::to_string(f) + "，发送同步消息，队列长度：" + std::to_string(syncBuffer_.size()));
    auto batch = std::make_shared<CSTeamFightResultInfo>();
    batch->serviceId = serviceId_;
    batch->roomId = roomId_;
    batch->blockIdx = battle_ ? battle_->teamBlockIdx() : -1;
    // The records must be written into the batch before the buffer is cleared.
    batch->writeSequence(syncBuffer_);
    syncBuffer_.clear();
    lastSyncTime_ = f;
    send(batch);
}

void TeamFightRelay::processFutureEvents() {
    IBattleStage* s = stage();
    if (!s || futureEvents_.empty()) return;
    std::vector<Future> waiting;
    std::vector<Future> due;
    // The id can be read without a check because applyRecord holds only records that have one.
    for (auto& e : futureEvents_) (s->readUnit(*e.record->unitId) ? due : waiting).push_back(std::move(e));
    // The waiting list is put back before anything is applied, since applyRecord may append to it
    // again, as it does for a unit that is present but has no hero yet.
    futureEvents_ = std::move(waiting);
    for (auto& e : due) applyRecord(e.record, e.senderSeat);
}

void TeamFightRelay::sendChatMsgText(const std::string& text, const std::string& unitId) {
    auto m = std::make_shared<CSTeamSyncChatMsg>();
    m->serviceId = serviceId_;
    m->roomId = roomId_;
    m->type = CSTeamSyncChatMsg::TYPE_TEXT;
    m->text = text;
    m->unitId = unitId;
    // Chat is not tied to the batch interval, so a line can overtake records still in the buffer.
    send(m);
}

void TeamFightRelay::sendStageReadyMsg() {
    auto m = std::make_shared<CTeamFightStageReady>();
    m->serviceId = serviceId_;
    m->roomId = roomId_;
    send(m);
}

void TeamFightRelay::sendChatMsgEmoji(const std::string& textureName, const std::string& atlasName,
                                      const std::string& unitId) {
    auto m = std::make_shared<CSTeamSyncChatMsg>();
    m->serviceId = serviceId_;
    m->roomId = roomId_;
    m->type = CSTeamSyncChatMsg::TYPE_EMOJI;
    m->emojiTexture = textureName;
    m->emojiAtlas = atlasName;
    m->unitId = unitId;
    send(m);
}

// --- receiving

void TeamFightRelay::onResultInfo(const std::shared_ptr<CSTeamFightResultInfo>& batch) {
    if (!batch) return;
    // A batch for block 2 waits while block 1 runs, but one for block 0 passes. Without a battle
    // the current block counts as -1, so a batch for block 0 waits too.
    if (!hasReadyMsg_ || batch->blockIdx > (battle_ ? battle_->teamBlockIdx() : -1) ||
        (battle_ && battle_->bBattlePaused())) {
        msgQueue_.push_back(batch);
        Utility::debug(kClass, "缓冲了消息！！！！！！！！！！");
        return;
    }
    // Taken out first: applying may re-enter through the controller.
    auto held = std::move(msgQueue_);
    msgQueue_.clear();
    // Held batches go first, so that the older absolute values are overwritten by the newer ones.
    // The queue is emptied only here, when a later batch passes the test above, or by reset().
    for (const auto& b : held) applyBatch(*b);
    applyBatch(*batch);
}

void TeamFightRelay::applyBatch(CSTeamFightResultInfo& batch) {
    // An unstamped batch has a negative seat and is let through, even while this client's own seat
    // is still -1.
    if (batch.seat >= 0 && batch.seat == mySeat_) {
        Utility::debug(kClass, "拒绝同步消息：座位 " + std::to_string(batch.seat));
        return;
    }
    const auto records = batch.readSequence();
    // The failure is tested before the loop, so a batch that cannot be read changes no unit.
    if (batch.readFailed()) {
        Utility::debug(kClass, "无法解析同步消息，座位 " + std::to_string(batch.seat));
        return;
    }
    for (const auto& r : records) applyRecord(r, batch.seat);
}

// The order of the tests matters. The side comes first, so every unit outside the left group goes
// to the centre's seat. Allied monsters are picked out before the team-member test, which would
// otherwise give them to this client's seat. Among team members robots go to the centre and the
// rest to the seat stored in their hero data, or -1 without such data.
int32_t TeamFightRelay::owningSeat(const BattleUnit& unit) const {
    const UnitHero* h = unit.unitHero.get();
    if (unit.group != BattleUnit::UNIT_GROUP_LEFT) return syncCenterSeat_;
    if (h && h->isAllyNpc()) return ANY_SEAT;
    if (!h || !h->isTeamMember()) return mySeat_;
    if (h->isRobot()) return syncCenterSeat_;
    return h->hero() ? h->hero()->battleTeamSeat : -1;
}

bool TeamFightRelay::senderOwns(const BattleUnit& unit, int32_t senderSeat) const {
    const int32_t owner = owningSeat(unit);
    // An owner of -1 means unknown and matches no sender; ANY_SEAT is -2 to stay apart from it.
    return owner == ANY_SEAT || (owner >= 0 && owner == senderSeat);
}

void TeamFightRelay::applyHp(BattleUnit& unit, double hp, double hpMax) {
    UnitHero& h = *unit.unitHero;
    h.changeHpMax(hpMax - h.hpMax(), false);
    // The hp difference is taken after changeHpMax has run, so whatever that call did to hp is
    // already counted. For a unit at 80 of 100, a record of 150 of 200 first asks for 100 more max
    // hp, then for 70 more hp if hp still stands at 80.
    h.changeHp(hp - h.hp, false, false, 0, true, false);
}

TeamFightRelay::Applied TeamFightRelay::applyRecord(const ResultInfoPtr& info, int32_t senderSeat) {
    if (!info) return Applied::Done;
    if (!isRelayedRecord(info.get())) {
        if (battle_) battle_->interpretResultInfo(info);
        return Applied::Done;
    }
    IBattleStage* s = stage();
    const std::string id = info->unitId.value_or(std::string());
    BattleUnit* u = s ? s->readUnit(id) : nullptr;
    // A unit without a hero is treated as absent, since every branch below reads the hero.
    if (u && !u->unitHero) u = nullptr;
    if (!u) {
        // Only hp records wait for their unit. Power, combo points and decisions for an absent
        // unit are dropped, and so is an hp record without an id.
        if (info->unitId && dynamic_cast<DTeamSyncHpChange*>(info.get())) {
            futureEvents_.push_back({info, senderSeat});
            return Applied::Held;
        }
        return Applied::Done;
    }
    // A negative seat skips both ownership tests, so records of an unstamped batch go straight to
    // the branches below.
    if (senderSeat >= 0) {
        // An allied monster is every client's own copy: its hp, power and combo from the others are taken as
        // the receive rules say; values of this player's own units never come from outside.
        const bool ownedHere = u->unitHero->needSendSyncMsg() && !u->unitHero->isAllyNpc();
        if (isValueRecord(info.get()) && ownedHere) {
            Utility::debug(kClass, "拒绝同步数值：" + id + " 属于本客户端，座位 " + std::to_string(senderSeat));
            return Applied::Done;
        }
        if (!senderOwns(*u, senderSeat)) {
            Utility::debug(kClass, "拒绝同步消息：" + id + " 不属于座位 " + std::to_string(senderSeat));
            return Applied::Done;
        }
    }
    // Hp is applied to a dead unit as well, whereas the other kinds leave it alone. The state is
    // read once, before any change.
    const bool dead = u->unitHero->isDead();
    if (auto* hp = dynamic_cast<DTeamSyncHpChange*>(info.get())) {
        applyHp(*u, hp->hpChange, hp->hpMaxChange);
    } else if (auto* p = dynamic_cast<DTeamSyncPowerChange*>(info.get())) {
        // The record holds the target value but changePower takes a difference, so 30 arriving
        // over 50 is passed on as -20.
        if (!dead) u->unitHero->changePower(p->power - u->unitHero->power, true, false);
    } else if (auto* c = dynamic_cast<DTeamSyncComboPtChange*>(info.get())) {
        if (!dead) u->unitHero->changeComboPt(c->comboPt - u->unitHero->comboPt, false);
    } else if (auto* m = dynamic_cast<DTeamSyncManualMove*>(info.get())) {
        if (dead || !u->unitHero->onStage || !u->aiControl) return Applied::Done;
        auto* st = dynamic_cast<AILineManualMove*>(u->aiControl->getState(BaseState::AI_STATE_MANUAL_MOVE));
        if (!st) return Applied::Done;
        // The order is filled in before the state change, so the state has its data when it is
        // entered. A unit already in manual move only gets the new values and does not enter the
        // state again; relocate tells that state about the restart.
        st->nextType = m->nextType;
        st->newLine = m->newLine;
        st->destX = m->destX;
        st->destY = m->destY;
        st->relocate = m->relocate;
        if (u->currAIState() != BaseState::AI_STATE_MANUAL_MOVE) u->changeAIState(BaseState::AI_STATE_MANUAL_MOVE);
    } else if (auto* l = dynamic_cast<DTeamSyncLockTarget*>(info.get())) {
        if (dead) return Applied::Done;
        u->lockTarget(l->targetId, false);
        // Ids of 0 and below leave the AI state as it is, and so does the state the unit is
        // already in. The target is locked first, so a newly entered state finds it set.
        if (l->srcStateId > 0 && l->srcStateId != u->currAIState()) u->changeAIState(l->srcStateId);
    } else if (dynamic_cast<DTeamSyncChooseSkill*>(info.get())) {
        if (!dead && battle_) battle_->castUnitLeaderSkill(id);
    }
    return Applied::Done;
}

void TeamFightRelay::onChatMsg(const CSTeamSyncChatMsg& msg) {
    if (!battle_) return;
    const std::string unit = msg.unitId.value_or(std::string());
    if (msg.type == CSTeamSyncChatMsg::TYPE_TEXT) {
        // The text is escaped on arrival because it goes out raw; a missing text or unit becomes
        // an empty string.
        battle_->uiShowChatMsg(TextEscape::escape(msg.text.value_or(std::string())), unit);
    } else if (msg.type == CSTeamSyncChatMsg::TYPE_EMOJI) {
        const std::string tex = msg.emojiTexture.value_or(std::string());
        const std::string atlas = msg.emojiAtlas.value_or(std::string());
        // An emoji whose picture is not loaded here is logged and dropped, so no bubble is asked
        // for.
        if (!battle_->hasEmoji(tex, atlas)) {
            Utility::debug(kClass, "找不到表情：" + tex + " " + atlas);
            return;
        }
        battle_->uiShowChatEmoji(tex, atlas, unit);
    } else {
        Utility::debug(kClass, "无法识别的聊天消息类型：" + std::to_string(msg.type));
    }
}

}  // namespace vt
