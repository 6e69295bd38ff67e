/*
 * Drives one TeamFightRelay, as the client in seat 0, between a fake battle and a list that
 * captures outgoing messages. Incoming batches enter through onResultInfo, where records are
 * checked against the sender's seat and then applied, passed to the battle, held or dropped.
 * Outgoing records gather in the sync buffer and leave through flushMsg or flushTeamSyncMsg, paced
 * by stage.frame and, for snapshots, the clock. The sync centre owns robots and enemies, so its
 * seat affects both directions. Room, match and stageReady must precede fight traffic, because
 * batches arriving earlier are only held.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/Monster.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/line/AILineManualMove.h"
#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/CSTeamSyncChatMsg.h"
#include "battle/team/DTeamSyncChooseSkill.h"
#include "battle/team/DTeamSyncComboPtChange.h"
#include "battle/team/DTeamSyncHpChange.h"
#include "battle/team/DTeamSyncLockTarget.h"
#include "battle/team/DTeamSyncManualMove.h"
#include "battle/team/DTeamSyncPowerChange.h"
#include "battle/team/DTeamSyncRageChange.h"
#include "battle/team/TeamFightRelay.h"
#include "battle/team/TeamSyncClasses.h"
#include "display/text/TextEscape.h"
#include "platform/amf/Codec.h"
#include "support/BattleRulesFixture.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {
using P = UnitHero;

// Stands in for the battle controller and records what the relay asks of it. Nothing is carried
// out here, so a leader skill or an ordinary record shows up only as an entry in its list.
class FakeTeamBattle : public ITeamFightBattle {
public:
    IBattleStage* stage = nullptr;
    int32_t block = 0;
    bool paused = false;
    std::vector<ResultInfoPtr> ordinary;
    std::vector<std::string> leaderSkills;
    // One shape serves both chat calls: a text leaves texture and atlas empty, an emoji leaves
    // text empty.
    struct Chat { std::string text, texture, atlas, unit; };
    std::vector<Chat> chats;
    // The textures hasEmoji knows. It ignores the atlas, so a lookup depends on the texture name
    // alone.
    std::vector<std::string> emojis{"emoji_1"};

    IBattleStage* teamStage() const override { return stage; }
    // Without a stage the index is -1, so even a batch for block 0 counts as one for a later
    // block.
    int32_t teamBlockIdx() const override { return stage ? block : -1; }
    bool bBattlePaused() const override { return paused; }
    void interpretResultInfo(const ResultInfoPtr& r) override { ordinary.push_back(r); }
    void castUnitLeaderSkill(const std::string& id) override { leaderSkills.push_back(id); }
    void uiShowChatMsg(const std::string& t, const std::string& u) override { chats.push_back({t, "", "", u}); }
    void uiShowChatEmoji(const std::string& t, const std::string& a, const std::string& u) override {
        chats.push_back({"", t, a, u});
    }
    bool hasEmoji(const std::string& t, const std::string&) const override {
        return std::find(emojis.begin(), emojis.end(), t) != emojis.end();
    }
};

// This client sits in seat 0; members in seats 1 and 2; seat 2 is a robot in some rooms.
class TeamRelayTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        registerTeamSyncClasses();
        stage.teamFight = true;
        // The relay received the battle's address when the fixture was constructed, so it sees a
        // stage that is set only now.
        battle.stage = &stage;
        relay.room("team_1", 7);
        // The first argument is this client's seat and the second the sync centre's: here the
        // client is in seat 0 and the centre in seat 1.
        relay.matched(0, 1);
        relay.stageReady();
    }

    // The hp maximum of 1000 is also the hp a new unit starts with, and the refusal checks below
    // compare against that number.
    static AttributeMap attrs() {
        return {{P::PROP_HP_MAX, 1000}, {P::PROP_POWER_MAX, 100}, {P::PROP_COMBO_PT_MAX, 10}};
    }
    // Seat 0 is this client, so any other seat marks the hero as a team member. The robot flag is
    // independent of the seat: a robot in seat 2 still takes its records from the sync centre and
    // not from seat 2.
    BattleUnit& member(const std::string& id, int32_t seat, bool robot = false) {
        auto h = hero("h", attrs());
        h->battleTeamSeat = seat;
        h->isTeamMember = seat != 0;
        h->isRobot = robot;
        return unit(id, BattleUnit::UNIT_GROUP_LEFT, h);
    }
    // The group and the allied flag are passed separately, and callers must keep them in step: the
    // left group goes with an allied monster, the right group with an enemy.
    BattleUnit& monster(const std::string& id, int32_t group, bool allyNpc) {
        auto m = std::make_shared<Monster>(std::make_shared<MonsterData>());
        m->attributes = attrs();
        m->isAllyNpc = allyNpc;
        return unit(id, group, m);
    }
    // Own hero, a member's hero in each seat, a robot (seat 2), an allied monster and an enemy.
    void buildRoom(int32_t centreSeat) {
        // Every unit is disposed while the fixture still holds it. The stage's own lists are
        // cleared as well, since they would otherwise go on referring to units from the previous
        // room.
        for (auto& u : units) u->dispose();
        units.clear();
        stage.units.clear();
        stage.allyList.clear();
        stage.enemyList.clear();
        // The relay goes through the whole sequence again, because the sync centre's seat is given
        // when the match is made.
        relay.reset();
        relay.room("team_1", 7);
        relay.matched(0, centreSeat);
        relay.stageReady();
        // The stage keeps its own copy of the centre flag. It is taken from the relay so that the
        // two agree; with centreSeat 0 both are true, with 1 both are false.
        stage.syncCenter = relay.isSyncCenter();
        member("mine", 0);
        member("m1", 1);
        member("m2", 2);
        member("robot", 2, true);
        monster("NPC_0_0_0_0", BattleUnit::UNIT_GROUP_LEFT, true);
        monster("0_0_0_0", BattleUnit::UNIT_GROUP_RIGHT, false);
    }
    // Builds a batch as it would arrive from another client. Block 0 matches the fake battle's
    // starting block, so by default the batch is handled at once when the stage is ready and the
    // battle is not paused.
    std::shared_ptr<CSTeamFightResultInfo> batch(std::vector<ResultInfoPtr> records, int32_t seat, int32_t block = 0) {
        auto b = std::make_shared<CSTeamFightResultInfo>();
        b->blockIdx = block;
        b->seat = seat;
        b->writeSequence(records);
        return b;
    }
    // Despite its name, hpChange carries the resulting hp and not a difference: a record with 400
    // takes a unit from 1000 to 400.
    static ResultInfoPtr hpRec(const std::string& id, double hp, double hpMax) {
        auto r = std::make_shared<DTeamSyncHpChange>(1, id);
        r->hpChange = hp;
        r->hpMaxChange = hpMax;
        return r;
    }
    static ResultInfoPtr powerRec(const std::string& id, int32_t power) {
        auto r = std::make_shared<DTeamSyncPowerChange>(1, id);
        r->power = power;
        return r;
    }
    // Chat messages leave through the same callback as fight batches, so the captured list is
    // filtered by type. Sending order is kept.
    std::vector<std::shared_ptr<CSTeamFightResultInfo>> sentBatches() const {
        std::vector<std::shared_ptr<CSTeamFightResultInfo>> v;
        for (const auto& m : sent)
            if (auto b = std::dynamic_pointer_cast<CSTeamFightResultInfo>(m)) v.push_back(b);
        return v;
    }
    // The pointer is dereferenced directly, so the id must already be on the stage.
    BattleUnit& u(const std::string& id) { return *stage.readUnit(id); }

    FakeTeamBattle battle;
    std::vector<NetMessagePtr> sent;
    // Declared after battle and sent, both of which it uses, so they are constructed before the
    // relay and destroyed after it.
    TeamFightRelay relay{&battle, [this](const NetMessagePtr& m) { sent.push_back(m); }};
};

enum class Kind { Hp, Power, Combo, Lock, Move, Skill };

// One case of the ownership table: a record of this kind for this unit arrives from senderSeat
// while centreSeat holds the sync centre. A senderSeat of -1 means the batch names no seat.
struct OwnershipRow {
    Kind kind;
    const char* unit;
    int32_t senderSeat;
    int32_t centreSeat;
    bool applied;
};
}  // namespace

// Whose records a client takes: the sender's seat must own the unit, and values of units owned here never come
// from outside.
TEST_F(TeamRelayTest, RecordsApplyOnlyToUnitsTheSendersSeatOwns) {
    const std::vector<OwnershipRow> rows = {
        // this client is not the sync centre (seat 1 is)
        {Kind::Hp, "mine", 1, 1, false},
        {Kind::Hp, "m1", 1, 1, true},
        {Kind::Hp, "m1", 2, 1, false},
        {Kind::Hp, "m2", 2, 1, true},
        {Kind::Hp, "robot", 1, 1, true},
        {Kind::Hp, "robot", 2, 1, false},
        {Kind::Hp, "0_0_0_0", 1, 1, true},
        {Kind::Hp, "0_0_0_0", 2, 1, false},
        // every client owns its copy of an allied monster, and takes the others' values for it
        {Kind::Hp, "NPC_0_0_0_0", 1, 1, true},
        {Kind::Power, "NPC_0_0_0_0", 1, 1, true},
        {Kind::Combo, "NPC_0_0_0_0", 2, 1, true},
        {Kind::Power, "m1", 1, 1, true},
        {Kind::Power, "mine", 1, 1, false},
        {Kind::Power, "0_0_0_0", 2, 1, false},
        {Kind::Combo, "0_0_0_0", 1, 1, true},
        {Kind::Combo, "mine", 2, 1, false},
        {Kind::Lock, "mine", 1, 1, false},
        {Kind::Lock, "m1", 1, 1, true},
        {Kind::Lock, "m1", 2, 1, false},
        {Kind::Lock, "NPC_0_0_0_0", 2, 1, true},
        {Kind::Move, "m2", 2, 1, true},
        {Kind::Move, "mine", 2, 1, false},
        {Kind::Skill, "m1", 1, 1, true},
        {Kind::Skill, "m1", 2, 1, false},
        {Kind::Skill, "0_0_0_0", 2, 1, false},
        {Kind::Skill, "mine", 1, 1, false},
        // this client is the sync centre: enemies and robots are its own
        {Kind::Hp, "0_0_0_0", 1, 0, false},
        {Kind::Hp, "robot", 2, 0, false},
        {Kind::Lock, "0_0_0_0", 1, 0, false},
        {Kind::Skill, "robot", 2, 0, false},
        {Kind::Hp, "m2", 2, 0, true},
        // no seat: applied as from the other members, whatever the unit
        {Kind::Hp, "mine", -1, 1, true},
        {Kind::Hp, "0_0_0_0", -1, 0, true},
        {Kind::Power, "mine", -1, 1, true},
        {Kind::Combo, "robot", -1, 0, true},
        {Kind::Lock, "m1", -1, 1, true},
        {Kind::Move, "mine", -1, 1, true},
        {Kind::Skill, "m2", -1, 1, true},
    };
    // Each row gets a newly built room, so a value applied for one row cannot make a later row
    // look applied.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.unit) + " kind " + std::to_string(static_cast<int>(row.kind)) + " from seat " +
                     std::to_string(row.senderSeat) + ", centre " + std::to_string(row.centreSeat));
        buildRoom(row.centreSeat);
        // buildRoom leaves the fake battle's lists alone, so skills recorded for the previous row
        // have to be cleared here.
        battle.leaderSkills.clear();
        // A new capture for each row keeps an earlier refusal from satisfying this row's log
        // check.
        LogCapture log;
        ResultInfoPtr r;
        switch (row.kind) {
            case Kind::Hp: r = hpRec(row.unit, 400, 800); break;
            case Kind::Power: r = powerRec(row.unit, 7); break;
            case Kind::Combo: {
                auto c = std::make_shared<DTeamSyncComboPtChange>(1, row.unit);
                c->comboPt = 3;
                r = c;
                break;
            }
            case Kind::Lock: {
                auto l = std::make_shared<DTeamSyncLockTarget>(1, row.unit);
                l->targetId = "0_0_0_0";
                r = l;
                break;
            }
            case Kind::Move: {
                auto m = std::make_shared<DTeamSyncManualMove>(1, row.unit);
                m->nextType = AILineManualMove::MOVE_TYPE_CHANGE_LINE;
                m->newLine = 3;
                r = m;
                break;
            }
            case Kind::Skill: r = std::make_shared<DTeamSyncChooseSkill>(1, row.unit); break;
        }
        relay.onResultInfo(batch({r}, row.senderSeat));
        BattleUnit& t = u(row.unit);
        bool applied = false;
        switch (row.kind) {
            // Both numbers differ from the starting 1000 of 1000, so this holds only if hp and
            // maximum were both taken over.
            case Kind::Hp: applied = t.unitHero->hp == 400 && t.unitHero->hpMax() == 800; break;
            case Kind::Power: applied = t.unitHero->power == 7; break;
            case Kind::Combo: applied = t.unitHero->comboPt == 3; break;
            case Kind::Lock: applied = t.lockedTargetId() == "0_0_0_0"; break;
            case Kind::Move: {
                // A move order is kept in the unit's manual-move AI state, so that is where the
                // line number 3 from the record must appear.
                auto* mm = dynamic_cast<AILineManualMove*>(t.aiControl->getState(BaseState::AI_STATE_MANUAL_MOVE));
                applied = mm->newLine == 3;
                break;
            }
            // A skill record is judged by the call it causes: exactly one leader skill, cast for
            // this unit.
            case Kind::Skill: applied = battle.leaderSkills == std::vector<std::string>{row.unit}; break;
        }
        EXPECT_EQ(applied, row.applied);
        // A refusal must leave a log line as well as having no effect.
        if (!row.applied) {
            EXPECT_TRUE(log.has("拒绝同步"));
        }
        // For an hp row, applied is also false when only one of the two numbers changed, so the
        // refused hp is checked once more by itself.
        if (row.kind == Kind::Hp && !row.applied) {
            EXPECT_EQ(t.unitHero->hp, 1000);
        }
    }
}

TEST_F(TeamRelayTest, BatchesFromThisSeatOrUnreadableAreRefusedWhole) {
    buildRoom(1);
    LogCapture log;
    // Seat 0 is this client's own, so the batch is turned away as a whole, although m1 is a unit
    // another member could update.
    relay.onResultInfo(batch({hpRec("m1", 20, 1000)}, 0));
    auto bad = std::make_shared<CSTeamFightResultInfo>();
    bad->seat = 1;
    bad->_zippedSequence = std::make_shared<amf::ByteArray>();
    // The data begins like a zlib stream but holds no complete one, so the batch fails when its
    // records are unpacked.
    bad->_zippedSequence->data = {0x78, 0x9c, 1, 2, 3};
    relay.onResultInfo(bad);
    EXPECT_EQ(u("m1").unitHero->hp, 1000);
    // Exactly one seat refusal is expected. The unreadable batch names seat 1, which is
    // acceptable, and is reported by the parsing message instead.
    EXPECT_EQ(log.count("拒绝同步消息：座位"), 1u);
    EXPECT_TRUE(log.has("无法解析同步消息"));
}

// Batches leave on the first frame with records, then no sooner than 15 frames later; a block's end sends at
// once; a forced flush of nothing sends nothing.
TEST_F(TeamRelayTest, BatchCadenceOnTheStageFrames) {
    buildRoom(1);
    LogCapture log;
    std::vector<int32_t> sentAt;
    for (int f = 1; f <= 40; ++f) {
        stage.frame = f;
        // One record is added per frame, so a batch's length shows how many frames it covers: the
        // sends at frames 1, 16 and 31 carry 1, 15 and 15 records.
        relay.sendSyncMsgLockTarget(f, "mine", "0_0_0_0", 4);
        const size_t before = sent.size();
        relay.flushMsg(false);
        if (sent.size() > before) sentAt.push_back(f);
    }
    EXPECT_EQ(sentAt, (std::vector<int32_t>{1, 16, 31}));
    EXPECT_TRUE(log.has("31，发送同步消息，队列长度：15"));
    // Frames 32 to 40 have each added one record since the send at frame 31.
    EXPECT_EQ(relay.syncBuffer().size(), 9u);

    stage.frame = 41;
    relay.flushMsg(true);  // the block ended
    // Frame 41 is only 10 frames after the last send. Without the forced flag these records would
    // have waited until frame 46.
    ASSERT_EQ(sentBatches().size(), 4u);
    EXPECT_EQ(relay.lastSyncTime(), 41);
    EXPECT_TRUE(relay.syncBuffer().empty());

    stage.frame = 42;
    relay.flushMsg(true);
    EXPECT_EQ(sentBatches().size(), 4u);
    // An empty flush must not move the last send time, since the 15-frame wait is counted from it.
    EXPECT_EQ(relay.lastSyncTime(), 41);

    auto last = sentBatches().back();
    EXPECT_EQ(last->serviceId, "team_1");
    EXPECT_EQ(last->roomId, 7);
    // The relay leaves the seat of an outgoing batch at -1, the same value the ownership table
    // uses for a batch without a seat.
    EXPECT_EQ(last->seat, -1);
    const auto& recs = last->readSequence();
    ASSERT_EQ(recs.size(), 9u);
    EXPECT_EQ(recs.front()->initFrame, 32);
    EXPECT_EQ(recs.back()->initFrame, 40);
}

TEST_F(TeamRelayTest, OnlyOwnedUnitsRecordsAreBufferedAndOtherRecordsGoToTheController) {
    buildRoom(1);
    // The first three calls leave nothing behind: m1 belongs to seat 1, the enemy belongs to the
    // sync centre, also seat 1, and no unit is called nobody. The allied monster and this client's
    // hero are owned here, which gives the two buffered records in call order.
    relay.sendSyncMsgLockTarget(1, "m1", "0_0_0_0");
    relay.sendSyncPower(1, "0_0_0_0", 5);
    relay.sendSyncChangeHp(1, "nobody", 1, 1);
    relay.sendSyncPower(1, "NPC_0_0_0_0", 5);
    relay.sendSyncChooseSkill(1, "mine");
    auto rage = std::make_shared<DTeamSyncRageChange>(1, "mine");
    // A rage record is not buffered for the other clients. The relay hands the same pointer on to
    // the battle, even though the unit is owned here.
    relay.interpretResultInfo(rage);
    ASSERT_EQ(relay.syncBuffer().size(), 2u);
    EXPECT_NE(dynamic_cast<DTeamSyncPowerChange*>(relay.syncBuffer()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<DTeamSyncChooseSkill*>(relay.syncBuffer()[1].get()), nullptr);
    EXPECT_EQ(battle.ordinary, (std::vector<ResultInfoPtr>{rage}));
}

// The batch crosses the wire as one compressed AMF3 array of typed records and decodes to the same records.
TEST_F(TeamRelayTest, BatchRoundTripsThroughTheWireCompressed) {
    buildRoom(1);
    stage.frame = 3;
    // Values such as 120.5 and 640.5 have an exact binary form, so the equality checks need no
    // tolerance, and a field cut to an integer on the way would show.
    relay.sendSyncMsgManualMove(3, "mine", AILineManualMove::MOVE_TYPE_HORIZONTAL_MOVE, 0, 120.5, 60.25, true);
    relay.sendSyncChangeHp(3, "mine", 640.5, 1000);
    relay.sendSyncComboPt(3, "mine", 4);
    relay.flushMsg(false);
    ASSERT_EQ(sentBatches().size(), 1u);
    const auto bytes = amf::encodeAs(std::static_pointer_cast<amf::Typed>(sentBatches()[0]));
    auto back = amf::decodeAs<CSTeamFightResultInfo>(bytes);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->_zippedSequence);
    EXPECT_EQ(back->_zippedSequence->data.at(0), 0x78);  // zlib stream
    const auto& recs = back->readSequence();
    ASSERT_EQ(recs.size(), 3u);
    auto* mv = dynamic_cast<DTeamSyncManualMove*>(recs[0].get());
    ASSERT_NE(mv, nullptr);
    EXPECT_EQ(mv->destX, 120.5);
    EXPECT_TRUE(mv->relocate);
    auto* hp = dynamic_cast<DTeamSyncHpChange*>(recs[1].get());
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->hpChange, 640.5);
    // isAlly is not an argument of sendSyncChangeHp, so its value must have been filled in before
    // the record was sent.
    EXPECT_TRUE(hp->isAlly);
    EXPECT_EQ(dynamic_cast<DTeamSyncComboPtChange*>(recs[2].get())->comboPt, 4);
    // A second read returns the same vector, so the records are unpacked once and pointers taken
    // from recs remain valid while back lives.
    EXPECT_EQ(&back->readSequence(), &recs);
}

// Every 495 ms of real time (and at a block's end) the owned units that are not ghosts send hp, power and combo.
// The throttle is the heart beat's: it fires on the first two flushes after a heart-beat start.
TEST_F(TeamRelayTest, PeriodicSnapshotOfOwnedUnits) {
    buildRoom(1);
    // Seat 0 would make this unit one of the client's own, so its absence from the snapshot is due
    // to the ghost flag alone.
    auto& ghost = member("ghost", 0);
    ghost.unitHero->isGhost = true;
    // The throttle's state lives in this context, so the same one must be passed for every flush
    // of a heart beat. A new context starts the throttle over.
    HeartBeatContext ctx;
    stage.frame = 1;
    relay.flushTeamSyncMsg(ctx, false);
    ASSERT_EQ(sentBatches().size(), 1u);
    std::vector<std::string> order;
    for (const auto& r : sentBatches()[0]->readSequence()) order.push_back(*r->unitId);
    // Two units are reported, with three records each. The robot and the enemy are left out
    // because the sync centre is in seat 1 at this point.
    EXPECT_EQ(order, (std::vector<std::string>{"mine", "mine", "mine", "NPC_0_0_0_0", "NPC_0_0_0_0", "NPC_0_0_0_0"}));
    const auto& recs = sentBatches()[0]->readSequence();
    EXPECT_NE(dynamic_cast<DTeamSyncHpChange*>(recs[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<DTeamSyncPowerChange*>(recs[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<DTeamSyncComboPtChange*>(recs[2].get()), nullptr);

    stage.frame = 2;
    clock->advance(33);
    relay.flushTeamSyncMsg(ctx, false);
    EXPECT_EQ(relay.syncBuffer().size(), 6u) << "the second flush after a start snapshots too";
    for (int f = 3; f <= 16; ++f) {
        stage.frame = f;
        clock->advance(33);
        relay.flushTeamSyncMsg(ctx, false);
    }
    // 462 ms after the second snapshot: none more; the batch went out at frame 16, 15 frames after the first.
    ASSERT_EQ(sentBatches().size(), 2u);
    EXPECT_EQ(sentBatches()[1]->readSequence().size(), 6u);
    // The relay and the stage each hold a centre flag, so both are switched. From here on the
    // robot and the enemy count as owned by this client, while m1 and m2 stay with their members.
    relay.becomeSyncCenter();
    stage.syncCenter = true;
    stage.frame = 17;
    clock->advance(33);
    relay.flushTeamSyncMsg(ctx, false);
    // The send at frame 16 emptied the buffer. Four owned units with three records each now fill
    // it with 12.
    EXPECT_EQ(relay.syncBuffer().size(), 12u);  // 495 ms: the robot and the enemy now too
    EXPECT_EQ(*relay.syncBuffer().back()->unitId, "0_0_0_0");

    stage.frame = 18;
    static_cast<ITeamFightRelay&>(relay).flushTeamSync(ctx, true);  // the stage's block ended
    ASSERT_EQ(sentBatches().size(), 3u);
    // The 12 records waiting since frame 17 are joined by 12 new ones. The clock has not moved and
    // the last batch left only two frames ago, so the forced flag overrides both the throttle and
    // the 15-frame wait.
    EXPECT_EQ(sentBatches()[2]->readSequence().size(), 24u) << "a forced flush snapshots whatever the throttle";

    // The next block's heart beat starts with a fresh context: its first frame snapshots at once.
    HeartBeatContext next;
    stage.frame = 19;
    clock->advance(33);
    relay.flushTeamSyncMsg(next, false);
    // The new snapshot stays in the buffer, because frame 19 is just one frame after the forced
    // send. A new context restarts the snapshots but not the batch cadence.
    EXPECT_EQ(relay.syncBuffer().size(), 12u);
}

TEST_F(TeamRelayTest, BatchesAreHeldBeforeStageReadyForALaterBlockAndWhilePaused) {
    buildRoom(1);
    // Takes the relay back to before stageReady while the units stay on the stage, so the batch
    // below is held for the relay's state and not for a missing unit.
    relay.reset();
    relay.matched(0, 1);
    LogCapture log;
    relay.onResultInfo(batch({powerRec("m1", 5)}, 1));
    EXPECT_EQ(relay.heldBatches(), 1u);
    EXPECT_TRUE(log.has("缓冲了消息！！！！！！！！！！"));
    relay.stageReady();
    relay.onResultInfo(batch({powerRec("m1", 9)}, 1));
    // Power is set and not added, so the last record applied wins: 5 and then 9 gives 9, while the
    // reverse order would leave 5.
    EXPECT_EQ(u("m1").unitHero->power, 9);  // the held one first
    EXPECT_EQ(relay.heldBatches(), 0u);

    battle.block = 1;
    // Block 2 is ahead of the battle's current block 1, so the batch has to wait.
    relay.onResultInfo(batch({powerRec("m1", 20)}, 1, 2));
    battle.paused = true;
    // This batch is for the current block, so the pause alone holds it back.
    relay.onResultInfo(batch({powerRec("m1", 30)}, 1, 1));
    EXPECT_EQ(relay.heldBatches(), 2u);
    EXPECT_EQ(u("m1").unitHero->power, 9);
    battle.paused = false;
    // Block 0 is not later than block 1 and the pause is over, so this batch is taken. It also
    // empties the hold, including the batch for block 2, and its own value 40 is applied last.
    relay.onResultInfo(batch({powerRec("m1", 40)}, 1, 0));
    EXPECT_EQ(u("m1").unitHero->power, 40);
    EXPECT_EQ(relay.heldBatches(), 0u);

    battle.stage = nullptr;  // the stage is gone: block -1, so every batch waits
    relay.onResultInfo(batch({powerRec("m1", 50)}, 1, 0));
    EXPECT_EQ(relay.heldBatches(), 1u);
}

TEST_F(TeamRelayTest, HpForAUnitNotYetSpawnedWaitsAndOtherRecordsForItAreDropped) {
    buildRoom(1);
    // Both records name a unit that is not on the stage yet. Only the hp record is kept, so the
    // unit does not appear at full hp once it spawns.
    relay.onResultInfo(batch({hpRec("0_0_1_0", 300, 900), powerRec("0_0_1_0", 8)}, 1));
    EXPECT_EQ(relay.heldHpRecords(), 1u);
    // With the unit still missing, processing must put the record off again and not use it up.
    relay.processFutureEvents();
    EXPECT_EQ(relay.heldHpRecords(), 1u);
    auto& late = monster("0_0_1_0", BattleUnit::UNIT_GROUP_RIGHT, false);
    // The monster starts at 1000 of 1000. The held record now sets it to 300 of 900, and its power
    // stays at 0 because that record was dropped on arrival.
    relay.processFutureEvents();
    EXPECT_EQ(relay.heldHpRecords(), 0u);
    EXPECT_EQ(late.unitHero->hp, 300);
    EXPECT_EQ(late.unitHero->hpMax(), 900);
    EXPECT_EQ(late.unitHero->power, 0);
}

TEST_F(TeamRelayTest, ZeroHpKillsAndADeadUnitTakesNoOtherRecord) {
    buildRoom(1);
    auto lock = std::make_shared<DTeamSyncLockTarget>(2, "m1");
    lock->targetId = "0_0_0_0";
    auto rage = std::make_shared<DTeamSyncRageChange>(2, "m1");
    // The order inside the batch matters: hp 0 comes first and kills m1, so the power, lock and
    // skill records meet a dead unit. Seat 1 owns m1, so ownership is not what stops them.
    relay.onResultInfo(batch({hpRec("m1", 0, 1000), powerRec("m1", 9), lock,
                              std::make_shared<DTeamSyncChooseSkill>(2, "m1"), rage},
                             1));
    EXPECT_TRUE(u("m1").unitHero->isDead());
    EXPECT_EQ(u("m1").unitHero->power, 0);
    EXPECT_EQ(u("m1").lockedTargetId(), "");
    EXPECT_TRUE(battle.leaderSkills.empty());
    ASSERT_EQ(battle.ordinary.size(), 1u);  // a relayed rage record is an ordinary fight record here
    EXPECT_NE(dynamic_cast<DTeamSyncRageChange*>(battle.ordinary[0].get()), nullptr);
}

TEST_F(TeamRelayTest, ChatTextIsEscapedUnknownEmojisAndTypesAreDropped) {
    buildRoom(1);
    LogCapture log;
    CSTeamSyncChatMsg text;
    // Angle brackets, square brackets and braces are all included, so the check covers each form
    // and not only tags.
    text.text = "<red>hi[cash]{zoneName}";
    text.unitId = "m1";
    relay.onChatMsg(text);
    CSTeamSyncChatMsg emoji;
    emoji.type = CSTeamSyncChatMsg::TYPE_EMOJI;
    emoji.emojiTexture = "emoji_1";
    emoji.emojiAtlas = "chat";
    emoji.unitId = "m2";
    relay.onChatMsg(emoji);
    // Atlas and unit stay as they were, so only the unknown texture name can be the reason this
    // emoji is dropped.
    emoji.emojiTexture = "../../secret";
    relay.onChatMsg(emoji);
    CSTeamSyncChatMsg other;
    other.type = 3;
    relay.onChatMsg(other);
    // Four messages came in and two were shown. The size is asserted first because the entries are
    // read by index below.
    ASSERT_EQ(battle.chats.size(), 2u);
    EXPECT_EQ(battle.chats[0].text, TextEscape::escape("<red>hi[cash]{zoneName}"));
    EXPECT_EQ(battle.chats[0].text.find('<'), std::string::npos);
    // Unescaping must give back exactly what was typed, so the escaping loses no characters.
    EXPECT_EQ(TextEscape::unescape(battle.chats[0].text), "<red>hi[cash]{zoneName}");
    EXPECT_EQ(battle.chats[1].texture, "emoji_1");
    EXPECT_EQ(battle.chats[1].unit, "m2");
    EXPECT_TRUE(log.has("找不到表情"));
    EXPECT_TRUE(log.has("无法识别的聊天消息类型：3"));

    relay.sendChatMsgText("hello", "mine");
    relay.sendChatMsgEmoji("emoji_1", "chat", "mine");
    // Chat does not pass through the sync buffer: each call sends its message at once, with no
    // flush.
    ASSERT_EQ(sent.size(), 2u);
    auto t = std::dynamic_pointer_cast<CSTeamSyncChatMsg>(sent[0]);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, CSTeamSyncChatMsg::TYPE_TEXT);
    EXPECT_EQ(t->text, "hello");
    // The caller gives no room id. The relay fills in the 7 it was given in buildRoom.
    EXPECT_EQ(t->roomId, 7);
    EXPECT_EQ(std::dynamic_pointer_cast<CSTeamSyncChatMsg>(sent[1])->emojiAtlas, "chat");
}
