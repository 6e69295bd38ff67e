// The draws on the stored player: free draws and their cool-down, the paid count of the day, the VIP right to
// ten money draws, prices charged once and refusals that take nothing, drawn heroes joining the bag (a hero
// already owned as its fragments), the guaranteed tenth cash draw, and the logged seed.
#include "support/ZoneFixture.h"

#include "features/lottery/LotteryMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/VipContainer.h"
#include "support/FixedReward.h"
#include "support/LotteryTables.h"

using namespace vt;
using namespace vt::test;

namespace {

// The tests draw through a real request and then read the result off `u`, the server's own stored
// record, so a charge or a grant shows there without asking again. A restart replaces the server,
// so `c` and `u` have to be set anew after it.
class LotteryZoneTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        auto heroes = lotteryHeroes(heroLevelTable(10, 100));
        writeTable("HeroContainer", heroes);
        writeTable("LotteryContainer", lotteryTable());
        // The tables are written before the restart, which brings the server up with them, and the
        // player is made after it, since a client made earlier would belong to the former server.
        restartWith({"HeroContainer", "LotteryContainer"});
        c = &newPlayer("p1", "勇者abc");
        u = player;
        ASSERT_TRUE(u);
        // Level and balances are put straight on the stored record, enough for a ten-draw at 2520
        // cash and for many single money draws at 150.
        u->level = 10;
        u->money = 10000;
        u->cash = 10000;
    }
    // The reply to a draw: the draw, or null with `code` set.
    std::shared_ptr<SLotteryResponse> draw(const std::string& id, int32_t type, int32_t times) {
        auto m = std::make_shared<CLotteryRequest>();
        m->lotteryID = id;
        m->lotteryType = type;
        m->times = times;
        c->send(m);
        code = 0;
        std::shared_ptr<SLotteryResponse> got;
        std::shared_ptr<SLotteryErrorCode> err;
        // Either reply ends the wait. The refusal is looked for only while no draw has come, and
        // `code` stays 0 after a success, so a null together with code 0 is not a refusal.
        pumpZone(*server, {c}, [&] {
            return (got = c->take<SLotteryResponse>(SLotteryResponse::MSG_NUM)) ||
                   (err = c->take<SLotteryErrorCode>(SLotteryErrorCode::MSG_NUM));
        });
        if (err) code = err->code;
        return got;
    }
    // Counts hero records in the bag and skips empty slots. Fragments of a hero lie in `materials`
    // under "401" and are not counted here.
    size_t heroesOf(const std::string& dataId) const {
        return static_cast<size_t>(std::count_if(u->allHeroes.begin(), u->allHeroes.end(),
                                                 [&](const DHeroInfoPtr& h) { return h && h->dataId == dataId; }));
    }
    ZoneClient* c = nullptr;
    DUserInfoPtr u;
    int32_t code = 0;
};

}  // namespace

TEST_F(LotteryZoneTest, TheShowTellsTheFreeDrawsOfTheDay) {
    auto show = ask<SLotteryShowResponse>(*c, std::make_shared<CLotteryShowRequest>(), SLotteryShowResponse::MSG_NUM);
    ASSERT_TRUE(show && show->freeLotteryTimeTodayMap);
    // The map is keyed by lottery type, and 1 is the type that the money draws send.
    EXPECT_EQ(show->freeLotteryTimeTodayMap->at(1), 5);
    EXPECT_EQ(show->payTimeToday, 0);
}

TEST_F(LotteryZoneTest, AFreeMoneyDrawWaitsForItsCoolDownAndThenTheDrawIsPaid) {
    auto first = draw("m", 1, 1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isFree);
    EXPECT_EQ(u->money, 10000);
    // One of the day's five free draws is used, so 5 - 1 = 4 remain.
    EXPECT_EQ(first->singleLotteryTimeRemain, 4);
    EXPECT_EQ(first->lastFreeLotteryTime, double(clock->deviceMs()));
    ASSERT_EQ(first->rewardList.size(), 1u);
    EXPECT_EQ(first->rewardList[0]->rewardDataID, "i1");
    EXPECT_EQ(u->materials["601"]["i1"], 2);
    // The clock has not moved since the free draw, so this one is charged although four free draws
    // are left. payTimeToday then reads 1, not 2, because it leaves the free draw out.
    auto paid = draw("m", 1, 1);
    ASSERT_TRUE(paid);
    EXPECT_FALSE(paid->isFree) << "within the cool-down";
    EXPECT_EQ(u->money, 10000 - 150) << "5 x 10 + 100";
    EXPECT_EQ(paid->treasure, 10000 - 150);
    EXPECT_EQ(paid->payTimeToday, 1);
    // Ten minutes are enough for the cool-down, and the paid draw in between does not use up the
    // next free one.
    clock->advance(600'000);
    EXPECT_TRUE(draw("m", 1, 1)->isFree);
}

// The balance answered is the one after the price and before the rewards: the client sets it, then grants
// every reward itself, so a draw that brings money or cash of its own kind ends where the stored player does.
TEST_F(LotteryZoneTest, TheBalanceAnsweredComesBeforeTheRewardsOfItsOwnKind) {
    const struct Case {
        const char* what;
        const char* id;
        int32_t type, rewardType;
        const char* library;
    } cases[] = {{"money drawn by a money draw", "m", 1, 100, "lm"}, {"cash drawn by a cash draw", "c", 2, 200, "lc"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto table = lotteryTable();
        // The library's first entry now pays 2000 of the currency that the draw itself costs, so
        // price and reward meet in one balance.
        table->libraryMap[k.library][0]->reward = fixedReward(k.rewardType, "", 2000);
        writeTable("LotteryContainer", table);
        restartWith({"HeroContainer", "LotteryContainer"});
        // A stored player outlasts a restart, so the cases use separate accounts and names, and
        // each starts with its free draw unused.
        c = &newPlayer(std::string("balance-") + k.id, std::string("勇者") + k.id + "b");
        u = player;
        ASSERT_TRUE(u);
        u->level = 10;
        u->money = u->cash = 10000;
        // The first draw is free and the second is paid, as the clock stands still. For money,
        // 10000 is answered and 12000 stored, then 12000 - 150 = 11850 is answered and 13850
        // stored.
        for (const bool free : {true, false}) {
            const double before = k.type == 1 ? u->money : u->cash;
            auto got = draw(k.id, k.type, 1);
            ASSERT_TRUE(got) << "code " << code;
            EXPECT_EQ(got->isFree, free);
            const double after = k.type == 1 ? u->money : u->cash;
            EXPECT_EQ(got->treasure + 2000, after) << "the client's balance, then its reward";
            EXPECT_LE(after, before + 2000);
        }
    }
}

TEST_F(LotteryZoneTest, RefusedDrawsTakeNothing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string id;
        int32_t type, times, code;
    };
    // Files one VIP row under level 0, as the test gives the player no VIP level, and brings the
    // server up with it. `extra` raises the day's limit of 20 paid money draws.
    auto vip = [&](bool ten, int32_t extra) {
        auto table = std::make_shared<VipContainer>();
        auto row = std::make_shared<VipPrivilegeData>();
        row->moneyLotteryTen = ten;
        row->moneyLotteryTimes = extra;
        auto levels = std::make_shared<VipData>();
        levels->id = "vip";
        levels->vipPrivilegeData = VipData::Levels::value_type{{0, row}};
        table->mapDesignData = DesignDataMap{{"vip", levels}};
        writeTable("VipContainer", table);
        restartWith({"HeroContainer", "LotteryContainer", "VipContainer"});
        c = &connect();
        login(*c, "p1");
        // The restarted server has its own record of the player, and the former `u` would not show
        // what later draws do. The cases capture by reference, so they see the new `u`.
        u = server->store().find("p1")->user;
    };
    // The cases run in this order on one player and their changes stay, so cash remains 2519 after
    // its case. The figures miss by one: 2519 against 2520, 149 against 150, and 11 + 10 = 21
    // against 20.
    const std::vector<Case> cases = {
        {"a record of another type", [] {}, "m", 2, 1, SLotteryErrorCode::LOTTERY_TYPE_ERROR},
        {"neither one nor ten", [] {}, "c", 2, 3, SLotteryErrorCode::LOTTERY_TYPE_ERROR},
        {"ten money draws without the VIP right", [] {}, "m", 1, 10, SLotteryErrorCode::CONSUME_MONEY_TENTIMES_NO_OPEN},
        {"cash short of ten", [&] { u->cash = 2519; }, "c", 2, 10, SLotteryErrorCode::CASH_NOT_ENOUGH},
        {"money short once the free draws wait", [&] { u->money = 149; }, "m", 1, 1, SLotteryErrorCode::MONEY_NOT_ENOUGH},
        {"ten money draws past the day's 20", [&] { vip(true, 0); u->lotteryInfo->payTimeToday = 11; }, "m", 1, 10,
         SLotteryErrorCode::CONSUME_TIMES_NOT_ENOUGH},
    };
    ASSERT_TRUE(draw("m", 1, 1)) << "the free money draw, so the next one is paid";
    for (const auto& k : cases) {
        k.setUp();
        // Read after setUp, which may change a balance or replace `u`; amounts taken earlier would
        // be the wrong ones to compare with.
        const auto money = u->money;
        const auto cash = u->cash;
        const auto heroes = u->allHeroes.size();
        EXPECT_FALSE(draw(k.id, k.type, k.times)) << k.what;
        EXPECT_EQ(code, k.code) << k.what;
        EXPECT_EQ(u->money, money) << k.what;
        EXPECT_EQ(u->cash, cash) << k.what;
        EXPECT_EQ(u->allHeroes.size(), heroes) << k.what;
    }
    // A case above left 149, so the money is restored first. Then 15 + 10 = 25 just reaches 20 +
    // 5, which shows that a draw may fill the day's limit exactly.
    u->money = 10000;
    vip(true, 5);
    u->lotteryInfo->payTimeToday = 15;
    EXPECT_TRUE(draw("m", 1, 10)) << "20 + 5 a day with 15 made";
}

TEST_F(LotteryZoneTest, ATenCashDrawBringsHeroesIntoTheBagAndTheTenthIsTheGuaranteedOne) {
    auto got = draw("c", 2, 10);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->isFree) << "only a single draw is free";
    EXPECT_EQ(u->cash, 10000 - 2520);
    ASSERT_EQ(got->rewardList.size(), 10u);
    EXPECT_EQ(got->rewardList[9]->rewardDataID, "hS") << "the tenth cash draw";
    // With the tenth draw giving hS, nine give hA: the first becomes the hero and the other eight
    // turn into 15 fragments apiece, 8 x 15 = 120.
    EXPECT_EQ(heroesOf("hA"), 1u) << "one hero; the other nine draws of it are fragments";
    EXPECT_EQ(heroesOf("hS"), 1u);
    EXPECT_EQ(u->materials["401"]["hA"], 8 * 15);
    ASSERT_EQ(got->rewardList[0]->uuidlist.size(), 1u);
    EXPECT_TRUE(got->rewardList[0]->datas.count(got->rewardList[0]->uuidlist[0])) << "the hero's record goes along";
    EXPECT_EQ(got->totalCashTimes, 10);
    ASSERT_EQ(got->giveRewards.size(), 1u);
    EXPECT_EQ(u->materials["601"]["gift"], 1);
    const bool logged = std::any_of(logLines.begin(), logLines.end(),
                                    [](const std::string& l) { return l.find("lottery seed ") != std::string::npos; });
    EXPECT_TRUE(logged) << "the draw's seed is logged for a replay";
}

// The cash type's start libraries answer a player's first cash draws in order, whatever the normal library holds;
// after them the draws go back to the band's libraries and the tenth is still the guaranteed one.
TEST_F(LotteryZoneTest, APlayersFirstCashDrawsComeFromTheStartLibrariesInOrder) {
    auto table = lotteryTable();
    // The cast yields the record that the table itself holds, so the change below reaches `table`
    // without being put back. It gives null if "c" is of another class.
    auto cash = std::dynamic_pointer_cast<LotteryTypeData>((*table->mapDesignData)["c"]);
    ASSERT_TRUE(cash);
    cash->startLibraryIdList = amf::Value(amf::makeArray({amf::Value("l1"), amf::Value("l2")}));
    auto entry = [](const std::string& item) {
        auto e = std::make_shared<LotteryLibraryEntry>();
        e->reward = fixedReward(601, item);
        return e;
    };
    // A single entry per library leaves the seed nothing to choose, so the item tells which
    // library answered.
    table->libraryMap["l1"] = {entry("first")};
    table->libraryMap["l2"] = {entry("second")};
    writeTable("LotteryContainer", table);
    restartWith({"HeroContainer", "LotteryContainer"});
    c = &connect();
    login(*c, "p1");
    u = server->store().find("p1")->user;
    auto one = draw("c", 2, 1);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->rewardList.size(), 1u);
    EXPECT_EQ(one->rewardList[0]->rewardDataID, "first");
    // The count runs across requests, so these are the player's cash draws 2 to 11. Entry 0 is
    // draw 2 from l2, entry 1 is draw 3, and entry 8 is draw 10.
    auto ten = draw("c", 2, 10);
    ASSERT_TRUE(ten);
    ASSERT_EQ(ten->rewardList.size(), 10u);
    EXPECT_EQ(ten->rewardList[0]->rewardDataID, "second") << "the second cash draw ever";
    EXPECT_EQ(ten->rewardList[1]->rewardDataID, "hA") << "past the start libraries, the normal one";
    EXPECT_EQ(ten->rewardList[8]->rewardDataID, "hS") << "the tenth cash draw ever";
    EXPECT_EQ(u->materials["601"]["first"], 1);
    EXPECT_EQ(u->materials["601"]["second"], 1);
}
