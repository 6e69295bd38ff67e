// Whole battles fought by the client's own engine, headless and seeded, in each shape a mode hands a fight
// out in; the zone server's check must accept what they record, and refuse the same records bent or sent for a
// fight they were not fought in.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StageFights.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/FightSequence.h"
#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "model/user/UserTacticalData.h"
#include "support/HeadlessBattle.h"
#include "support/ZoneFixture.h"

namespace vt::test {
namespace {

// Plays fights in a local engine and sends the recorded streams to the server as a client would. A
// fight must be registered under its guid before its result is reported, and the heroes in the
// stream must match those the server has stored, which is why SetUp copies the engine's team into
// both players.
class HonestFightTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        battle = std::make_unique<HeadlessBattle>();
        a = &newPlayer("honest_a", "甲");
        playerA = player;
        b = &newPlayer("honest_b", "乙");
        playerB = player;
        // Both players own the six heroes the battle fields, each under ids of its own player.
        storeTeam(*playerA, "");
        storeTeam(*playerB, "b_");
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the engine goes first, then the fixture's
        // server side.
        battle.reset();
        ZoneFixture::TearDown();
    }
    // The battle's heroes as the server stores them, ids prefixed.
    void storeTeam(DUserInfo& u, const std::string& prefix) const {
        for (const HeroPtr& h : battle->team()) {
            auto d = std::make_shared<DHeroInfo>();
            d->id = prefix + h->id;
            // The engine's design id is optional and the stored one is a plain string, so a
            // missing id becomes an empty one.
            d->dataId = h->dataId.value_or("");
            d->level = h->level;
            d->star = h->star;
            d->strengthen = h->strengthen;
            u.allHeroes.push_back(d);
        }
    }
    // Another player's line-up of two heroes, as the arena hands it out.
    static std::shared_ptr<DUserTacticalDetailInfo> rivalLineUp() {
        auto t = std::make_shared<DUserTacticalDetailInfo>();
        t->id = "slots_arena_defend";
        // The slot list is optional and has to be created before heroes can be pushed into it.
        t->heroSlots.emplace();
        for (const char* id : {"rival0", "rival1"}) {
            auto d = std::make_shared<DHeroInfo>();
            d->id = id;
            d->dataId = "hero_lance";
            t->heroSlots->push_back(d);
        }
        return t;
    }
    // Reports a fight's result through the given client and returns the server's verdict, null if
    // none came. The win flag is only the client's claim; the stream is what backs it. The
    // caller's bytes are left untouched, so one stream can be reported several times.
    std::shared_ptr<SFightServerAuth> report(ZoneClient& c, const std::string& guid, const std::vector<uint8_t>& zipped,
                                             bool win = true) {
        auto r = std::make_shared<CFightResult>();
        r->guid = guid;
        // The same name that the tests give their stages.
        r->instId = "headless";
        r->bWin = win;
        r->_zippedSequence = std::make_shared<amf::ByteArray>();
        r->_zippedSequence->data = zipped;
        return ask<SFightServerAuth>(c, r, SFightServerAuth::MSG_NUM);
    }

    // The battle of the first seed that wins it (which seed does depends on the skills' serial ids, which the
    // tests run before this one move on).
    HeadlessBattle::Outcome wonBattle() {
        HeadlessBattle::Outcome out;
        // Stops at the first win. After 20 losses the last lost battle is returned, so callers
        // must assert out.win before they use the stream.
        for (uint64_t seed = 1; seed <= 20 && !out.win; ++seed) out = battle->run(seed);
        return out;
    }

    std::unique_ptr<HeadlessBattle> battle;
    ZoneClient* a = nullptr;
    ZoneClient* b = nullptr;
    DUserInfoPtr playerA, playerB;
};

// The ids of the engine's six heroes as storeTeam saves them: "ally0" to "ally5" for the first
// player, "b_ally0" to "b_ally5" for the second.
std::vector<std::string> allyIds(const std::string& prefix) {
    std::vector<std::string> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(prefix + "ally" + std::to_string(i));
    return ids;
}

// Each case describes its fight twice, once as the setup the engine plays and once as the stage
// the server checks against. The two have to agree on the enemy, the starting hit points and the
// factor, or an honest stream would be refused.
TEST_F(HonestFightTest, TheEnginesOwnBattleOfEveryModeShapePassesTheCheck) {
    struct Case {
        const char* modes;
        HeadlessBattle::Setup setup;
        bool rivals = false;  // another player's line-up on the enemy side
        bool formation = true;  // the mode names the heroes it fields
    };
    std::vector<Case> cases;
    cases.push_back({"story, elite, tower, activity, artifact trial: the mode's formation", {}, false, true});
    cases.push_back({"world map cell: any of the player's heroes", {}, false, false});
    {
        HeadlessBattle::Setup boss;
        boss.initHp = std::map<std::string, double>{{"2_0_0_0", 100}, {"2_1_0_0", 100}};
        cases.push_back({"world map boss: monsters that start hurt", boss, false, true});
    }
    {
        HeadlessBattle::Setup arena;
        arena.withPhantoms = true;
        cases.push_back({"arena, friend duel: another player's line-up, with the phantoms", arena, true, false});
        // A copy of the arena setup, so it keeps the phantoms and differs only in the factor.
        HeadlessBattle::Setup war = arena;
        war.hpFactor = 0.5;
        cases.push_back({"resource war: the line-up at the hit points' factor", war, true, false});
    }
    int n = 0;
    // Kept outside the loop so that no seed is played twice. If the first case wins with seed 3,
    // the second starts at seed 4.
    uint64_t seed = 0;
    for (auto& k : cases) {
        SCOPED_TRACE(k.modes);
        const auto lineUp = rivalLineUp();
        if (k.rivals) {
            UserTacticalData built;
            // The engine's defenders are built from the very line-up that rivalStage gets below,
            // so both sides describe the same rivals. Empty slots are skipped.
            built.initByMsgDetailInfo(*lineUp);
            k.setup.defenders.emplace();
            for (const auto& h : built.heroSlots)
                if (h) k.setup.defenders->push_back(h);
        }
        // The first seed past the last case's whose battle is won: each case sends a stream of its own.
        HeadlessBattle::Outcome out;
        for (int tries = 0; tries < 20 && !out.win; ++tries) out = battle->run(++seed, k.setup);
        ASSERT_TRUE(out.win) << "no seed up to " << seed << " wins";
        // A rival's line-up goes into the stage together with the factor the engine used. For the
        // war case that is 0.5 on both sides.
        zone::FightStage stage = k.rivals ? zone::rivalStage("headless", battle->stage(), *lineUp, k.setup.hpFactor)
                                          : zone::FightStage{"headless", battle->stage()};
        // Set only where the mode names its heroes. Without it the stage accepts heroes the player
        // owns, and SetUp has given him these six.
        if (k.formation) stage.formation = allyIds("");
        // The hurt monsters' hit points come from the same map the engine started with.
        if (k.setup.initHp) stage.startHp = *k.setup.initHp;
        const std::string guid = "honest" + std::to_string(++n);
        zone::registerFight(*server, playerA->id, guid, stage);
        auto answer = report(*a, guid, out.zipped);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, SFightServerAuth::CODE_SUCCESS);
        // The verdict is also kept by the server under player and guid, apart from the reply, so
        // both are checked.
        auto outcome = zone::fightOutcome(*server, playerA->id, guid);
        ASSERT_TRUE(outcome);
        EXPECT_TRUE(outcome->win);
    }
}

// Calls the check directly, without a server or a registered fight. The heroes come from the
// stage's own allies and not from a player's record.
TEST_F(HonestFightTest, ATeamFightsStreamPassesWithTheRoomsHeroesOnly) {
    const auto out = wonBattle();
    ASSERT_TRUE(out.win);
    CFightResult msg;
    msg.guid = "room";
    msg.instId = "headless";
    msg.bWin = true;
    msg._zippedSequence = std::make_shared<amf::ByteArray>();
    msg._zippedSequence->data = out.zipped;
    zone::FightStage room{"headless", battle->stage()};
    room.allies = battle->team();
    room.ghostOwners = {playerA->id};
    EXPECT_EQ(zone::checkFightSequence(msg, room), SFightServerAuth::CODE_SUCCESS);
    // Only the room changes, not the stream: the hits of the hero removed here now belong to
    // nobody in the room, which turns the same record into a mismatch.
    room.allies.erase(room.allies.begin());
    EXPECT_EQ(zone::checkFightSequence(msg, room), SFightServerAuth::CODE_ERROR_WIN_LOSE_MISMATCH)
        << "a hero the room does not have struck";
}

TEST_F(HonestFightTest, AnHonestStreamBentOrSentForAnotherFightIsRefused) {
    const auto out = wonBattle();
    ASSERT_TRUE(out.win);
    auto seq = FightSequence::unzip(out.zipped, 64u << 20);
    // The heaviest hit of the battle, made a hundred times heavier.
    std::shared_ptr<EffectInfoSkill> heaviest;
    std::string target;
    // Starting at zero means that only a positive amount can be picked. If the battle has none,
    // heaviest stays null and the assertion below stops the test before the write.
    double most = 0;
    for (const auto& r : seq)
        if (auto act = std::dynamic_pointer_cast<ResultInfoSkillActivated>(r); act && act->activatedEffects)
            for (const auto& part : *act->activatedEffects)
                if (auto s = std::dynamic_pointer_cast<EffectInfoSkill>(part); s && s->damages && s->isTargetEnemy)
                    for (const auto& [id, amount] : *s->damages)
                        if (amount > most) most = amount, heaviest = s, target = id;
    ASSERT_TRUE(heaviest);
    (*heaviest->damages)[target] = most * 100;
    // The heaviest effect is shared with seq, so the write above changed the sequence itself, and
    // it has to be packed after that. out.zipped still holds the honest bytes.
    const auto bent = FightSequence::zip(seq);

    const zone::FightStage stage{"headless", battle->stage(), allyIds("")};
    // The same battle with the second player's hero ids, so this fight differs from the first
    // player's in its owner and the names of its heroes.
    zone::FightStage stageB{"headless", battle->stage(), allyIds("b_")};
    // One report. handOut tells whether the fight is registered first; it is false when a result
    // is sent again for a fight that is already settled.
    struct Step {
        const char* what;
        ZoneClient* c;
        DUserInfoPtr* who;
        const zone::FightStage* fought;
        std::string guid;
        const std::vector<uint8_t>* zipped;
        bool handOut;
        int32_t code;
    };
    // The order matters, since all steps share one server. "f2" has to be accepted before the same
    // stream is tried for "f3" and "f4", and the refused "f1" before it shows that a bad report
    // does not spoil the player's next fight.
    const std::vector<Step> steps = {
        {"a hit a hundred times what its hero deals", a, &playerA, &stage, "f1", &bent, true, -4},
        {"the honest stream", a, &playerA, &stage, "f2", &out.zipped, true, 1},
        {"the same result sent again for its own fight", a, &playerA, &stage, "f2", &out.zipped, false, 1},
        {"the same stream for another fight of the player", a, &playerA, &stage, "f3", &out.zipped, true, -4},
        {"the same stream for another player's fight of the stage", b, &playerB, &stageB, "f4", &out.zipped, true, -4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.handOut) zone::registerFight(*server, (*s.who)->id, s.guid, *s.fought);
        auto answer = report(*s.c, s.guid, *s.zipped);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, s.code);
        // A refused report still settles the fight. The outcome exists and counts as lost,
        // although report() claimed a win each time.
        auto outcome = zone::fightOutcome(*server, (*s.who)->id, s.guid);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->win, s.code == 1);
    }
}

}  // namespace
}  // namespace vt::test
