// The co-op relay's costs per batch: the sync centre's snapshot of 12 units (hp, power and combo each) built,
// compressed and written for the link; and a member's application of such a batch as it arrives from the wire
// (decoded, inflated and applied to its copies).
#include <benchmark/benchmark.h>

#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/TeamFightRelay.h"
#include "battle/team/TeamSyncClasses.h"
#include "platform/amf/Codec.h"
#include "support/BattleRulesFixture.h"

using namespace vt;

namespace {
using P = UnitHero;

class BenchBattle : public ITeamFightBattle {
public:
    // Not owned. Room points it at its own stage member, which is declared before the battle and
    // so is destroyed after it.
    IBattleStage* stage = nullptr;
    IBattleStage* teamStage() const override { return stage; }
    int32_t teamBlockIdx() const override { return 0; }
    bool bBattlePaused() const override { return false; }
    void interpretResultInfo(const ResultInfoPtr&) override {}
    void castUnitLeaderSkill(const std::string&) override {}
    void uiShowChatMsg(const std::string&, const std::string&) override {}
    void uiShowChatEmoji(const std::string&, const std::string&, const std::string&) override {}
    bool hasEmoji(const std::string&, const std::string&) const override { return true; }
};

// 6 heroes of the member in seat 1 and 6 enemies; the sync centre is seat 1 or this client (seat 0).
struct Room {
    explicit Room(bool thisIsCentre) {
        registerTeamSyncClasses();
        clock = runtime::Clock::installManual();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        stage.teamFight = true;
        stage.syncCenter = thisIsCentre;
        battle.stage = &stage;
        relay.room("team_1", 7);
        // This client sits in seat 0 in both cases; the second argument is the sync centre's seat,
        // 0 when that is this client and 1 otherwise.
        relay.matched(0, thisIsCentre ? 0 : 1);
        relay.stageReady();
        // Units 0 to 5 are the heroes "a0" to "a5" and 6 to 11 the enemies "0_0_6" to "0_0_11".
        // Every Room makes the same ids, which is what lets a batch written in one room find its
        // units in another.
        for (int i = 0; i < 12; ++i) {
            const int32_t group = i < 6 ? 1 : 2;
            auto h = std::make_shared<Hero>();
            h->dataId = "h";
            h->attributes = {{P::PROP_HP_MAX, 1e6}, {P::PROP_POWER_MAX, 1000}, {P::PROP_COMBO_PT_MAX, 9}};
            if (group == 1) {
                // The heroes carry the centre's seat in either room, and count as a team member's
                // only where this client is not the centre.
                h->battleTeamSeat = thisIsCentre ? 0 : 1;
                h->isTeamMember = !thisIsCentre;
            }
            auto u = BattleUnit::create((group == 1 ? "a" : "0_0_") + std::to_string(i));
            u->group = group;
            u->battleStg = &stage;
            u->recordUnitProps(h, false);
            // The stage's map holds raw pointers; the lists and the units vector share ownership
            // and keep them valid.
            stage.units[u->uuid] = u.get();
            (group == 1 ? stage.allyList : stage.enemyList).push_back(u);
            units.push_back(u);
        }
    }
    ~Room() {
        // Units are disposed while the stage, timer and clock still exist; the members themselves
        // go only after this body.
        for (auto& u : units) u->dispose();
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
    test::FakeBattleStage stage;
    BenchBattle battle;
    std::vector<uint8_t> wire;
    // Stands in for the network: each message sent is encoded into wire, replacing the one before.
    // The lambda captures this, so a Room must not be moved or copied.
    TeamFightRelay relay{&battle, [this](const NetMessagePtr& m) { wire = amf::encodeAs(std::static_pointer_cast<amf::Typed>(m)); }};
    std::vector<BattleUnitPtr> units;
};
}  // namespace

static void BM_TeamBatchSnapshotSend(benchmark::State& state) {
    Room room(true);
    int32_t frame = 0;
    for (auto _ : state) {
        room.stage.frame = ++frame;
        for (auto& u : room.units) u->unitHero->hp -= 1;  // values change between snapshots
        HeartBeatContext ctx;
        room.relay.flushTeamSyncMsg(ctx, true);
        benchmark::DoNotOptimize(room.wire.data());
    }
    state.counters["wire_bytes"] = static_cast<double>(room.wire.size());
    state.SetLabel("12 units' hp, power and combo built, compressed and written; target <= 0.3 ms, on 1 core");
}
BENCHMARK(BM_TeamBatchSnapshotSend)->Unit(benchmark::kMicrosecond);

static void BM_TeamBatchApply(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    {
        // This room sits in its own block so that it is gone before the member's room is built.
        // Both use the global clock and timer, and a destructor running later would clear them
        // under the second room.
        Room centre(true);
        centre.stage.frame = 1;
        // Half of the 1e6 that the member's units are reset to, so applying the batch visibly
        // changes every unit.
        for (auto& u : centre.units) u->unitHero->hp = 5e5;
        HeartBeatContext ctx;
        centre.relay.flushTeamSyncMsg(ctx, true);
        auto b = amf::decodeAs<CSTeamFightResultInfo>(centre.wire);
        b->seat = 1;  // as the server relays it
        bytes = amf::encodeAs(std::static_pointer_cast<amf::Typed>(b));
    }
    Room member(false);
    size_t applied = 0;
    for (auto _ : state) {
        for (auto& u : member.units) u->unitHero->hp = 1e6;  // so that every batch changes them
        // Decoded from the same bytes on each pass, so that decoding is part of the measured time.
        auto batch = amf::decodeAs<CSTeamFightResultInfo>(bytes);
        member.relay.onResultInfo(batch);
        applied = batch->readSequence().size();
    }
    state.counters["records"] = static_cast<double>(applied);
    // Doubles as a check: 500000 shows that the last batch was applied, while 1000000 would mean
    // it was ignored.
    state.counters["hp_of_first"] = member.units.front()->unitHero->hp;
    state.SetLabel("a received batch of 12 units' snapshots decoded, inflated and applied; target <= 0.3 ms, on 1 core");
}
BENCHMARK(BM_TeamBatchApply)->Unit(benchmark::kMicrosecond);
