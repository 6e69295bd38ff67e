// The rankings' rules: the row records, the own entry, the places kept for other features, and a ranked
// player's line-up.
#include <gtest/gtest.h>

#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "core/data/DesignInstance.h"
#include "features/arena/RankModule.h"
#include "features/arena/ResourceWarContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

using namespace vt;

namespace {

// The ranking counts from 0 and -1 stands for an unranked player; the records made from it count
// from 1, with 0 for unranked.
DRankListInfoPtr row(const std::string& id, int32_t ranking) {
    auto r = std::make_shared<DRankListInfo>();
    r->userId = id;
    r->userName = "玩家" + id;
    r->ranking = ranking;
    return r;
}

// Module, user and design data are shared instances, so the fixture builds them afresh and clears
// them again around each test.
class RankModuleTest : public ::testing::Test {
protected:
    // The reset comes first so that instance() yields a new module. The user's name and level are
    // what the own entry falls back on when a reply does not mention the player.
    void SetUp() override {
        BaseModule::resetForTests();
        user = std::make_shared<User>();
        user->id = "me";
        user->name = "我";
        user->level = 12;
        UserManager::instance().user = user;
        rank = RankModule::instance();
        rank->initialize();
    }
    void TearDown() override {
        // The fixture lets go of its own reference before the modules are reset, so it does not
        // keep the old one alive.
        rank.reset();
        UserManager::instance().resetForTests();
        BaseModule::resetForTests();
        GameMain::resetForTests();
        DesignInstance<ResourceWarContainer>::resetForTests();
    }
    // Hands a reply straight to the module's callback, so the rules run at once and without a
    // connection. A null own stands for a reply that leaves out the player's own row.
    void reply(const std::string& type, std::vector<DRankListInfoPtr> list, DRankListInfoPtr own) {
        auto m = std::make_shared<SRankInitResponse>();
        m->type = type;
        m->rankList = std::move(list);
        m->ownRankInfo = std::move(own);
        rank->callback(m);
    }
    std::shared_ptr<User> user;
    std::shared_ptr<RankModule> rank;
};

}  // namespace

TEST_F(RankModuleTest, ARowCountsPlacesFromOneAndTheTrialTimeInWholeSeconds) {
    auto r = row("a", 0);
    // One millisecond short of 62 seconds: the time is cut down to 61, not rounded up.
    r->costTime = 61'999;
    r->rankRise = -2;
    auto ui = RankModule::createRankUiData(*r, 2);
    EXPECT_EQ(ui->rank, 1);
    EXPECT_EQ(ui->artifactInstTime, 61);
    EXPECT_EQ(ui->rankChange, -2);
    EXPECT_EQ(RankModule::createRankUiData(*row("b", -1), 0)->rank, 0) << "not ranked";
    EXPECT_FALSE(ui->smallResID) << "an icon without a hero record gives no head";
}

TEST_F(RankModuleTest, TheOwnEntryIsTheSentRowElseTheListsRowElseTheRecordUnranked) {
    struct Case {
        const char* what;
        std::vector<DRankListInfoPtr> list;
        DRankListInfoPtr own;
        int32_t place;
    };
    // The expected places are one above the sent ranking. In the first two cases the sent row
    // decides; the third finds the player in the list at ranking 4, which is place 5.
    const Case cases[] = {
        {"sent, ranked first", {row("a", 1)}, row("me", 0), 1},
        {"sent, not ranked", {row("a", 0)}, row("me", -1), 0},
        {"in the list", {row("a", 0), row("me", 4)}, nullptr, 5},
        {"nowhere", {row("a", 0)}, nullptr, 0},
    };
    // The replies go to the same module one after another, so the place 5 of the third case must
    // be overwritten by 0 in the last.
    for (const auto& c : cases) {
        reply(RankModule::ARENA_RANK_LIST, c.list, c.own);
        ASSERT_TRUE(rank->shownOwn()) << c.what;
        EXPECT_EQ(rank->shownOwn()->rank, c.place) << c.what;
        EXPECT_EQ(rank->arenaRank, c.place) << c.what;
    }
    // The last case named the player nowhere, so this entry was built from the user's record: name
    // and level are known, the fighting strength is 0.
    EXPECT_EQ(rank->shownOwn()->userName, "我");
    EXPECT_EQ(rank->shownOwn()->level, 12);
    EXPECT_EQ(rank->shownOwn()->fighting, 0);
}

TEST_F(RankModuleTest, RowsSortByPlaceAndTheTrialListReplacesTheLoginsPlace) {
    rank->artifactBattleRank = 9;
    // The sent rankings 2, -1 and 0 become places 3, 0 and 1, and the rows are then sorted by
    // those places. The own row's 2 becomes 3 and replaces the 9 set above.
    reply(RankModule::ARTIFACT_RANK_LIST, {row("c", 2), row("x", -1), row("a", 0)}, row("me", 2));
    const auto& rows = rank->shownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->rank, 0) << "an unranked row sorts before place 1";
    EXPECT_EQ(rows[1]->id, "a");
    EXPECT_EQ(rows[2]->id, "c");
    EXPECT_EQ(rank->artifactBattleRank, 3);
    // -1 means that no reply has told the place yet, unlike 0, which means told and unranked.
    EXPECT_EQ(rank->fightRank, -1) << "other places stay unknown";
}

TEST_F(RankModuleTest, AReplyWithoutAListOrOfAnUnknownKindChangesNothing) {
    // Sets place 4 through the list's own row, so that both replies below have something they
    // could wrongly overwrite.
    reply(RankModule::FIGHTINT_RANK_LIST, {row("me", 3)}, nullptr);
    auto m = std::make_shared<SRankInitResponse>();
    m->type = RankModule::FIGHTINT_RANK_LIST;
    rank->callback(m);
    // The player's row in this reply would give place 1, so a kind that was not turned away would
    // show in the checks.
    reply("no_such_list", {row("me", 0)}, nullptr);
    EXPECT_EQ(rank->fightRank, 4);
    EXPECT_EQ(rank->shownOwn()->rank, 4);
}

// A row's head is the line-up's hero of the player's chosen picture, with that hero's level; a line-up without
// it gives no head hero rather than one of level 0.
TEST_F(RankModuleTest, ARowsHeadIsTheLineUpsHeroOfThePlayersPicture) {
    // The id differs from the design id by its suffix, so the head can be found only through
    // dataId, which is what the player's picture names.
    auto hero = [](const std::string& design, int32_t level) {
        auto h = std::make_shared<DHeroInfo>();
        h->id = design + "_1";
        h->dataId = design;
        h->level = level;
        return h;
    };
    struct Case {
        const char* what;
        std::string icon;
        std::vector<DHeroInfoPtr> slots;
        int32_t level;  // 0: no head hero
    };
    const Case cases[] = {
        {"second in the line-up", "h002", {hero("h001", 30), nullptr, hero("h002", 23)}, 23},
        {"not in the line-up", "h009", {hero("h001", 30)}, 0},
        {"no picture chosen", "", {hero("h001", 30)}, 0},
        {"empty line-up", "h001", {}, 0},
    };
    for (const auto& c : cases) {
        auto r = row("a", 0);
        // The player's level of 40 matches none of the heroes, so a mix-up of the two levels
        // cannot pass unnoticed.
        r->userLevel = 40;
        r->userIcon = c.icon;
        r->heroSlots = c.slots;
        auto ui = RankModule::createRankUiData(*r, 1);
        EXPECT_EQ(ui->level, 40) << c.what;
        if (c.level == 0) {
            EXPECT_FALSE(ui->head) << c.what;
            continue;
        }
        ASSERT_TRUE(ui->head) << c.what;
        EXPECT_EQ(ui->head->level, c.level) << c.what;
        EXPECT_EQ(ui->head->dataId, c.icon) << c.what;
    }
}

TEST_F(RankModuleTest, ALineUpKeepsInnerHolesAndDropsTrailingOnes) {
    auto r = row("a", 0);
    auto hero = std::make_shared<DHeroInfo>();
    // An inner hole keeps its slot because the position in the line-up matters, while the three
    // empty slots at the end fall away: six slots become three.
    r->heroSlots = {hero, nullptr, hero, nullptr, nullptr, nullptr};
    auto lineUp = RankModule::lineUpOf(r.get());
    ASSERT_TRUE(lineUp);
    ASSERT_EQ(lineUp->size(), 3u);
    EXPECT_TRUE((*lineUp)[0]);
    EXPECT_FALSE((*lineUp)[1]);
    EXPECT_TRUE((*lineUp)[2]);
    // A missing record still gives a list that can be read, so callers need no null check for this
    // case.
    EXPECT_TRUE(RankModule::lineUpOf(nullptr)->empty()) << "no stored record: an empty line-up";
    EXPECT_FALSE(rank->readRankType(3)) << "the resource-war list is never looked up";
}

TEST_F(RankModuleTest, AResourceWarScoreTakesTheBadgeOfItsBandInRowsAndOwnEntry) {
    // Bands out of key order, so the lookup must go by their ceilings.
    auto& bands = ResourceWarContainer::instance()->resourceWarData->integralData;
    auto band = [](int32_t maxNumber, int32_t type, int32_t star) {
        auto b = std::make_shared<ResourceWarIntegralData>();
        b->maxNumber = maxNumber;
        b->type = type;
        b->star = star;
        return b;
    };
    bands["1"] = band(5000, 1, 5);
    bands["2"] = band(999, 3, 1);
    bands["3"] = band(2000, 2, 3);
    struct Case {
        int32_t score;
        int32_t pointType, pointTypeLevel;
    };
    // A band's ceiling belongs to the band: 999 still takes type 3 and 1000 moves on to type 2.
    // Above the highest ceiling, at 5001, there is no band and both values stay 0.
    const Case cases[] = {{0, 3, 1}, {999, 3, 1}, {1000, 2, 3}, {2000, 2, 3}, {5000, 1, 5}, {5001, 0, 0}};
    for (const auto& c : cases) {
        auto r = row("a", 0);
        r->integration = c.score;
        auto ui = RankModule::createRankUiData(*r, 3);
        EXPECT_EQ(ui->robScore, c.score);
        EXPECT_EQ(ui->pointType, c.pointType) << c.score;
        EXPECT_EQ(ui->pointTypeLevel, c.pointTypeLevel) << c.score;
    }
    auto arena = row("a", 0);
    // 1500 would fall into the band up to 2000, so a badge of 0 shows that the kind of list
    // decided and not the score.
    arena->integration = 1500;
    EXPECT_EQ(RankModule::createRankUiData(*arena, 1)->pointType, 0) << "only the resource-war list has a badge";
    EXPECT_EQ(RankModule::createRankUiData(*arena, 1)->robScore, 0);

    auto own = row("me", 6);
    own->integration = 1500;
    // The list does not contain the player, so score, badge and place must come from the own row:
    // 1500 gives type 2 with three stars, and ranking 6 gives place 7.
    reply(RankModule::RESOURCEWAR_RANK_LIST, {row("a", 0)}, own);
    ASSERT_TRUE(rank->shownOwn());
    EXPECT_EQ(rank->shownOwn()->robScore, 1500);
    EXPECT_EQ(rank->shownOwn()->pointType, 2);
    EXPECT_EQ(rank->shownOwn()->pointTypeLevel, 3);
    EXPECT_EQ(rank->resourceWarRank, 7);
}
