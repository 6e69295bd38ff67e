// The settlement ledger the modes share: a fight settles once and only after its check, a finish sent again
// gets the first answer (under the number it came as), and each server keeps its own fights.
#include "SettlementLedger.h"
#include "support/FightStages.h"
#include "support/ZoneFixture.h"

using namespace vt;
using namespace vt::test;

namespace {

struct Settled : NetMessage {
    static constexpr int32_t MSG_NUM = 1099001;
    Settled() { msgNum = MSG_NUM; }
    bool reSent = false;
    std::string stage;
    // The ledger keeps its answers in the store, as every message class travels: by its members.
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("reSent", reSent);
        f("stage", stage);
    }
};
// A twin request's answer: the same settlement under a number of its own.
struct TwinSettled : Settled {
    static constexpr int32_t MSG_NUM = 1099002;
    TwinSettled() { msgNum = MSG_NUM; }
};
struct Fight {
    std::string stage;
    void fields(amf::Fields& f) { f("stage", stage); }
};
using Ledger = zone::SettlementLedger<Fight, Settled>;

class SettlementLedgerTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        c = &newPlayer("settler", "结算者");
        session.account = server->store().find("settler");
    }
    Ledger& ledger() { return Ledger::of(*server, "test.settlement"); }
    void open(const std::string& guid, const std::string& stage) {
        auto design = std::make_shared<CodeStage>();
        design->id = stage;
        design->monster("m1", 100);
        design->addBlock({"m1"});
        zone::registerFight(*server, player->id, guid, zone::FightStage{stage, design});
        ledger().open(player->id, guid, Fight{stage});
    }
    // One finish: what it replied, and why it refused (empty when it did not).
    template <class Reply = Settled>
    std::pair<std::shared_ptr<Reply>, std::string> finish(const std::string& guid) {
        zone::ZoneRequest req(*server, session, Reply::MSG_NUM, amf::Value{});
        std::string refused;
        ledger().template finish<Reply>(
            req, player->id, guid, [&](const char* why) { refused = why; },
            [&](const Fight& f, const zone::FightOutcome& o) {
                ++settlements;
                auto a = std::make_shared<Reply>();
                a->stage = f.stage + (o.win ? " won" : " lost");
                return a;
            });
        EXPECT_LE(req.replies().size(), 1u);
        auto got = req.replies().empty() ? nullptr : std::dynamic_pointer_cast<Reply>(req.replies()[0]);
        return {got, refused};
    }
    ZoneClient* c = nullptr;
    zone::ZoneSession session;
    int settlements = 0;
};

TEST_F(SettlementLedgerTest, AFightSettlesOnceAfterItsCheckAndIsAnsweredAgainUnderTheNumberItCameAs) {
    open("g1", "s1");
    auto [none, why] = finish("g1");
    EXPECT_FALSE(none);
    EXPECT_EQ(why, "the fight was never checked");
    EXPECT_TRUE(ledger().pending(player->id, "g1")) << "an unchecked fight stays to be settled later";

    checkFight(*c, "g1", "s1", true);
    auto [first, ok] = finish("g1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->stage, "s1 won");
    EXPECT_FALSE(first->reSent);
    EXPECT_FALSE(ledger().pending(player->id, "g1"));

    auto [again, none2] = finish("g1");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->reSent);
    EXPECT_EQ(again->stage, "s1 won");
    auto [twin, none3] = finish<TwinSettled>("g1");
    ASSERT_TRUE(twin) << "the twin request's answer class";
    EXPECT_TRUE(twin->reSent);
    EXPECT_EQ(twin->msgNum, TwinSettled::MSG_NUM);
    EXPECT_EQ(twin->getId(), std::to_string(TwinSettled::MSG_NUM));
    EXPECT_EQ(settlements, 1) << "a finish sent again settles nothing";
}

TEST_F(SettlementLedgerTest, AnotherGuidOrAFightReplacedByALaterStartIsRefused) {
    open("g1", "s1");
    checkFight(*c, "g1", "s1", true);
    open("g2", "s2");  // a new start before the first was settled
    struct Case {
        const char* guid;
        const char* why;
    };
    for (const Case& k : {Case{"g1", "no pending fight of that guid"}, Case{"other", "no pending fight of that guid"},
                          Case{"g2", "the fight was never checked"}}) {
        auto [got, why] = finish(k.guid);
        EXPECT_FALSE(got) << k.guid;
        EXPECT_EQ(why, k.why) << k.guid;
    }
    EXPECT_EQ(settlements, 0);
}

TEST_F(SettlementLedgerTest, EachServerKeepsItsOwnFights) {
    open("g1", "s1");
    zone::ZoneServerOptions o;
    o.dataFolder = makeTempFolder("other");
    o.log = [](const std::string&) {};
    zone::ZoneServer other(o);
    EXPECT_FALSE(Ledger::of(other, "test.settlement").pending(player->id, "g1"));
    EXPECT_TRUE(ledger().pending(player->id, "g1"));
    std::error_code ec;
    std::filesystem::remove_all(o.dataFolder, ec);
}

}  // namespace
