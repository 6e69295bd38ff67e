/*
 * Checks the collections a `User` holds: bag trinkets, line-ups, story progress, shops, tower,
 * runes, heroes and small counters. A typical test registers designs, gives the player records
 * that refer to them, and then asks the player's query methods. `user`, `campaign` and `rules`
 * come from the common fixture and are what a test's steps share. Order matters in several tests,
 * because reading a missing line-up can create and store it, and a later read then returns the
 * stored one.
 */
#include "ModelTestSupport.h"

#include <algorithm>

#include "model/user/ActionType.h"
#include "model/user/UserFightData.h"

using namespace vt;
using namespace vt::test;

namespace {
class UserCollectionsTest : public ModelTest {
protected:
    // Bag trinkets of type 0 with the given (wear level, quality) ranks, in that order.
    std::vector<TrinketPtr> bag(std::vector<std::pair<int32_t, int32_t>> ranks) {
        std::vector<TrinketPtr> out;
        // Ids follow the order given, not the rank: for {20,2}, {10,3}, {10,1} the middle one is
        // "u1".
        int n = 0;
        for (auto [wear, quality] : ranks) {
            // The design id spells the rank, so 10 and 3 give "d10_3", and the expected order can
            // be read from the ids.
            const std::string id = "d" + std::to_string(wear) + "_" + std::to_string(quality);
            trinketDesign(id, 0, wear, quality);
            auto t = trinket("u" + std::to_string(n++), id);
            user->addTrinket(t);
            out.push_back(t);
        }
        // This list keeps the given order, while the player's own list is sorted.
        return out;
    }
    // Stores a line-up with the first `heroes` slots filled by newly owned heroes. Their ids are
    // the line-up id plus the slot, so "slots_default2" stands in slot 2.
    UserTacticalDataPtr lineUp(const std::string& id, int heroes) {
        auto d = std::make_shared<UserTacticalData>();
        for (int s = 0; s < heroes; ++s) d->setSlot(static_cast<size_t>(s), ownHero(id + std::to_string(s), "h"));
        user->setTacticalData(id, d);
        return d;
    }
    // Six slots are asked for even if the line-up's list is shorter. A slot beyond its end reads
    // as empty.
    std::vector<bool> filled(const UserTacticalDataPtr& d) {
        std::vector<bool> out;
        for (size_t s = 0; s < 6; ++s) out.push_back(d->slot(s) != nullptr);
        return out;
    }
};
}  // namespace

TEST_F(UserCollectionsTest, BagKeepsWearLevelThenQualityOrder) {
    bag({{20, 2}, {10, 3}, {10, 1}});
    trinketDesign("mid", 0, 15, 9);
    // Wear level 15 puts it between 10 and 20. Its quality 9 must not lift it above 20/2, since
    // quality only decides between equal wear levels.
    user->addTrinket(trinket("m", "mid"));
    std::vector<std::string> order;
    for (const auto& t : user->tipsAllTrinkets[0]) order.push_back(t->dataId.value_or(""));
    EXPECT_EQ(order, (std::vector<std::string>{"d10_1", "d10_3", "mid", "d20_2"}));
    // "u1" is the 10/3 trinket, which stands in the middle of the sorted list, so a gap would
    // show.
    user->removeTrinket("u1");  // keeps the order of the rest
    order.clear();
    for (const auto& t : user->tipsAllTrinkets[0]) order.push_back(t->dataId.value_or(""));
    EXPECT_EQ(order, (std::vector<std::string>{"d10_1", "mid", "d20_2"}));
    EXPECT_FALSE(user->readTrinket("u1"));
    // An unknown id is ignored: four were added and one removed, which leaves three.
    user->removeTrinket("not held");
    EXPECT_EQ(user->allTrinkets.size(), 3u);
}

TEST_F(UserCollectionsTest, ANewRecordOfABagTrinketReplacesTheOldOneInItsList) {
    // Each bag trinket stands in exactly one list, and only while it is in the bag.
    trinketDesign("low", 0, 10, 1);
    trinketDesign("ring", 1, 10, 1);
    user->addTrinket(trinket("a", "low"));
    user->addTrinket(trinket("b", "low"));
    // The id is the same but the object is new, so the list has to drop the old pointer and not
    // merely skip the add.
    auto again = trinket("a", "low");
    user->addTrinket(again);
    ASSERT_EQ(user->tipsAllTrinkets[0].size(), 2u);
    EXPECT_EQ(std::count(user->tipsAllTrinkets[0].begin(), user->tipsAllTrinkets[0].end(), again), 1);
    // Adding the very object already held must not list it twice.
    user->addTrinket(again);
    EXPECT_EQ(user->tipsAllTrinkets[0].size(), 2u);
    // The old entry has to leave the type 0 list even though the new record belongs to type 1.
    // Looking only in the new type's list would leave a stale trinket behind.
    user->addTrinket(trinket("b", "ring"));  // the same id, now of another type
    EXPECT_EQ(user->tipsAllTrinkets[0].size(), 1u);
    EXPECT_EQ(user->tipsAllTrinkets[1].size(), 1u);
    user->removeTrinket("a");
    user->removeTrinket("b");
    // Emptied lists may stay in the map, so their contents are checked and not the number of
    // types.
    for (const auto& [type, list] : user->tipsAllTrinkets) EXPECT_TRUE(list.empty()) << type;
}

TEST_F(UserCollectionsTest, TrinketOfAnotherTypeStaysInTheBagOnly) {
    trinketDesign("odd", 7, 1, 1);
    user->addTrinket(trinket("o", "odd"));
    EXPECT_TRUE(user->readTrinket("o"));
    for (const auto& [type, list] : user->tipsAllTrinkets) EXPECT_TRUE(list.empty()) << type;
    // No list holds type 7, so this answer must come from the bag itself.
    EXPECT_EQ(user->readTrinkets(7).size(), 1u);
}

// The result is some trinket ranking strictly above the key, not necessarily the first. For key
// 1/1 over 0 to 3 the search probes place 1 and stops there, although place 0 ranks above the key
// too.
TEST_F(UserCollectionsTest, BinarySearchFindsATrinketRankingAboveTheKey) {
    auto list = bag({{10, 1}, {10, 3}, {20, 2}});
    // Places 0, 1 and 2 hold 10/1, 10/3 and 20/2. Key 10/3 meets its equal at place 1, which is
    // not above it, and so moves on to 2.
    const auto& sorted = user->tipsAllTrinkets[0];
    struct Case { int32_t wear, quality; int32_t start, end; int32_t want; };
    for (Case c : {Case{10, 3, 0, 3, 2}, Case{20, 2, 0, 3, -1}, Case{10, 1, 0, 0, -1}, Case{1, 1, 0, 3, 1},
                   Case{10, 2, 0, 3, 1}, Case{1, 1, 2, 3, 2}, Case{1, 1, 3, 9, -1}}) {
        // The design "key" is overwritten for each case. The key trinket is never added to the
        // bag, so the searched list stays the same.
        trinketDesign("key", 0, c.wear, c.quality);
        auto key = trinket("k", "key");
        const int32_t got = User::binSearchTrinkets(sorted, c.start, c.end, *key);
        if (c.want < 0) {
            EXPECT_EQ(got, -1) << c.wear << "/" << c.quality;
        } else {
            // A negative result has to stop here, since the cast to size_t below would turn it
            // into a huge index.
            ASSERT_GE(got, 0) << c.wear << "/" << c.quality;
            EXPECT_TRUE(User::bagBefore(*key, *sorted[static_cast<size_t>(got)]));
            EXPECT_EQ(got, c.want);
        }
    }
}

TEST_F(UserCollectionsTest, MissingLineUpsAreMadeFromOthersAndKept) {
    auto tower = user->readTacticalData("slots_tower");  // before the default exists: empty, and it stays so
    lineUp("slots_default", 6);
    EXPECT_TRUE(user->readTacticalData("slots_tower")->heroSlots.empty());
    EXPECT_EQ(user->readTacticalData("slots_tower"), tower);
    // No line-up with this id is stored yet, so it is made from the default with all six slots,
    // substitutes included.
    auto boss = user->readTacticalData("slots_forest_boss");
    EXPECT_EQ(boss->id, "slots_forest_boss");
    EXPECT_EQ(filled(boss), std::vector<bool>(6, true));
    // Copying a line-up copies the pointers, so a change to a hero shows in both line-ups.
    EXPECT_EQ(boss->slot(0), user->readTacticalData("slots_default")->slot(0));  // the same heroes
    // With no attack line-up stored yet the default is the source. Only slots 0, 2 and 4 are
    // taken, which leaves the substitutes out.
    EXPECT_EQ(filled(user->readTacticalData("slots_arena_defend")), (std::vector<bool>{1, 0, 1, 0, 1, 0}));
    EXPECT_TRUE(user->readTacticalData("slots_arena_attack")->heroSlots.empty());  // empty even with a default
    user->removeTacticalData("slots_arena_defend");  // an attack line-up now stored, though empty, is the source
    EXPECT_EQ(filled(user->readTacticalData("slots_arena_defend")), std::vector<bool>(6, false));
}

// The source decides what a duel line-up takes: all six slots from an attack line-up, but only the
// even ones when it falls back to the default.
TEST_F(UserCollectionsTest, DefenceAndDuelLineUpsCopyTheAttack) {
    lineUp("slots_arena_attack", 6);
    EXPECT_EQ(filled(user->readTacticalData("slots_arena_defend")), (std::vector<bool>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(filled(user->readTacticalData("slots_freind_competition_attack")), std::vector<bool>(6, true));
    // The duel line-up made above was stored. It has to go along with the attack, or the next read
    // would return it unchanged.
    user->removeTacticalData("slots_freind_competition_attack");
    user->removeTacticalData("slots_arena_attack");
    lineUp("slots_default", 4);
    // Four heroes fill slots 0 to 3 of the default. The even slots give 0 and 2, and slot 4 has
    // nobody to copy.
    EXPECT_EQ(filled(user->readTacticalData("slots_freind_competition_attack")), (std::vector<bool>{1, 0, 1, 0, 0, 0}));
}

TEST_F(UserCollectionsTest, UnknownLineUpIdIsLoggedAndAnsweredWithNone) {
    LogCapture log;
    EXPECT_FALSE(user->readTacticalData("slots_nonsense"));
    // The offending id ends the message, so the log tells which line-up was asked for.
    EXPECT_TRUE(log.has("未能创建新的布阵数据，无法识别的布阵类型：slots_nonsense"));
    auto h = ownHero("a", "h");
    // The lookup of an unknown line-up gives none, and the hero search has to answer that with -1
    // as well.
    EXPECT_EQ(user->heroIdxInSlots(*h, "slots_nonsense"), -1);
    lineUp("slots_default", 3);
    EXPECT_EQ(user->heroIdxInSlots(*user->readHero("slots_default2"), "slots_default"), 2);
    // This hero is owned but stands in no slot.
    EXPECT_EQ(user->heroIdxInSlots(*h, "slots_default"), -1);
}

TEST_F(UserCollectionsTest, TeamFightLineUpTakesTheTwoStrongestWithPetZero) {
    user->rozivi = std::make_shared<UserRozivi>();
    auto pet = std::make_shared<UserRoziviPet>();
    user->rozivi->pets = {pet};
    // The hero map walks in id order: 500, 900, 700.
    ownHero("a", "h", 500);
    // The strongest comes after a weaker hero and before the second strongest, so both a new first
    // and a later second must be handled in one walk.
    auto strong = ownHero("b", "h", 900);
    auto second = ownHero("c", "h", 700);
    ownHero("d", "h", 0);
    auto d = user->readTacticalData("slots_team_fight");
    EXPECT_EQ(d->slot(0), strong);
    EXPECT_EQ(d->slot(1), second);
    // Both heroes share the one pet object of their team.
    EXPECT_EQ(strong->roziviPet, pet);
    EXPECT_EQ(second->roziviPet, pet);
    // The pet is searched by its index, here 0, and the answer is the pet slot that holds it, also
    // 0.
    EXPECT_EQ(user->petSkillIdxInSlots(0, "slots_team_fight"), 0);
    EXPECT_EQ(user->petSkillIdxInSlots(0, "slots_default"), -1);  // nothing is made here
    // Reading the default does create it, unlike the pet search above.
    EXPECT_FALSE(user->readTacticalData("slots_default") == nullptr);
}

TEST_F(UserCollectionsTest, TeamFightWithoutPetsAndWithOneHero) {
    user->rozivi = std::make_shared<UserRozivi>();
    auto only = ownHero("a", "h", 10);
    auto d = user->readTacticalData("slots_team_fight");
    EXPECT_EQ(d->slot(0), only);
    EXPECT_FALSE(d->slot(1));
    // With no pet to place, the slot list stays empty and is not filled with a null entry.
    EXPECT_TRUE(d->roziviPetSlots.empty());
    EXPECT_FALSE(only->roziviPet);
}

TEST_F(UserCollectionsTest, StagesOpenByPredecessorAndPreviousChapter) {
    // Each stage names the one before it as its predecessor, and the first names none. Every stage
    // needs player level 5 and allows three fights a day.
    auto chapter = [&](const std::string& id, int idx, std::vector<std::string> stages, bool elite = false) {
        campaign->chapters[id] = ChapterDesign{id, idx, elite, stages};
        for (size_t i = 0; i < stages.size(); ++i)
            campaign->stages[id][stages[i]] = StageDesign{stages[i], i ? std::optional<std::string>(stages[i - 1]) : std::nullopt, 5, 3};
    };
    chapter("c1", 1, {"s11", "s12"});
    chapter("c2", 2, {"s21", "s22"});
    chapter("c3", 3, {"s31"});
    chapter("e2", 2, {"x21"}, true);
    // Records a result for one stage. By default it is passed with no fights counted today, and no
    // stars are set.
    auto pass = [&](const std::string& c, const std::string& s, bool passed = true, int daily = 0) {
        auto d = std::make_shared<UserStorylineData>();
        d->chapterId = c;
        d->instId = s;
        d->bPass = passed;
        d->dailyTimes = daily;
        user->addStorylineData(d);
    };
    // True means the stage is open. The first stage of the first chapter has nothing before it to
    // pass.
    EXPECT_TRUE(user->checkStorylineLock("c1", "s11"));
    EXPECT_FALSE(user->checkStorylineLock("c1", "s12"));
    EXPECT_FALSE(user->checkStorylineLock("c3", "s31"));
    pass("c2", "s21");
    EXPECT_FALSE(user->checkStorylineLock("c3", "s31"));  // chapter 2 not wholly passed
    pass("c2", "s22");
    // Chapter 3 opens although chapter 1 has no passed stage: only the chapter directly before it
    // counts.
    EXPECT_TRUE(user->checkStorylineLock("c3", "s31"));
    EXPECT_FALSE(user->checkStorylineLock("e2", "x21"));  // the elite chapter 1 does not exist
    EXPECT_FALSE(user->checkStorylineLock("c9", "s91"));

    user->level = 4;
    EXPECT_FALSE(user->checkStorylinePlayable("c1", "s11"));  // below the stage's level
    user->level = 5;
    EXPECT_TRUE(user->checkStorylinePlayable("c1", "s11"));
    // The new record for the same stage takes the place of none or an older one, and its three
    // fights use up the daily limit.
    pass("c1", "s11", true, 3);
    EXPECT_FALSE(user->checkStorylinePlayable("c1", "s11"));  // three of three fights today
    // A limit of -1 means no limit, so the three fights already counted no longer block the stage.
    campaign->stages["c1"]["s11"].challengeTimes = -1;
    EXPECT_TRUE(user->checkStorylinePlayable("c1", "s11"));
    // Both stages are passed, but their records carry no stars.
    EXPECT_EQ(user->readChapterStar("c2"), 0);
    EXPECT_TRUE(user->passChapter("c2"));
    // The chapter is open, yet none of its stages is passed.
    EXPECT_FALSE(user->passChapter("c3"));
}

TEST_F(UserCollectionsTest, ChapterWithoutStagesPassesOnceAnyRecordIsHeld) {
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> stages;
        bool recordHeld;
        bool passed;
    };
    // A missing stage list and an empty one differ. A missing list never passes, while an empty
    // one has no stage left to fail and passes as soon as the chapter holds any record.
    const Case cases[] = {
        {"no stage list", std::nullopt, true, false},
        {"an empty stage list and a record", std::vector<std::string>{}, true, true},
        {"an empty stage list and no record", std::vector<std::string>{}, false, false},
        {"a stage not passed", std::vector<std::string>{"s1"}, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // A new player for each case, so a record from one case cannot help the next to pass.
        user = std::make_shared<User>();
        campaign->chapters["c"] = ChapterDesign{"c", 2, false, k.stages};
        if (k.recordHeld) {
            auto d = std::make_shared<UserStorylineData>();
            d->chapterId = "c";
            // The record belongs to the chapter but names a stage outside its list, so it cannot
            // pass "s1" in the last case.
            d->instId = "other";
            user->addStorylineData(d);
        }
        EXPECT_EQ(user->passChapter("c"), k.passed);
    }
}

// A shop of the login record: each slot's buys left, sold out exactly at 0 (a negative number is no limit), the
// refresh count, and a record read again holding its slots once.
TEST_F(UserCollectionsTest, AShopsSlotsAreSoldOutOnlyAtNoBuysLeft) {
    DUserShopInfo info;
    info.shopId = "s";
    info.shopRemainResetTimes = 3;
    // Pairs of buys left and expected sold-out state, covering below, at and above zero.
    const std::pair<int32_t, bool> slots[] = {{-1, false}, {0, true}, {2, false}};
    for (const auto& [left, soldOut] : slots) {
        auto d = std::make_shared<DShopSlotInfo>();
        d->goodsId = "g" + std::to_string(left);
        d->remainButTimes = left;
        // Taken before the push, the size gives the slot's own place: 0, 1, 2.
        d->uiPos = int32_t(info.dataList.size());
        info.dataList.push_back(d);
    }
    UserShopData shop;
    shop.initByMsg(info);
    // The second read must rebuild the list. Appending would give six slots instead of three.
    shop.initByMsg(info);
    EXPECT_EQ(shop.shopId, "s");
    EXPECT_EQ(shop.shopResetTimes, 3);
    ASSERT_EQ(shop.dataList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shop.dataList[i].remainBuyTimes, slots[i].first);
        EXPECT_EQ(shop.dataList[i].purchased(), slots[i].second) << slots[i].first;
        EXPECT_EQ(shop.dataList[i].uiPos, int32_t(i));
    }
}

TEST_F(UserCollectionsTest, ClaimedStarsActivitiesShopsAndTower) {
    user->addStorylineClaimedStar("c1", 10);
    EXPECT_TRUE(user->isStorylineStarClaimed("c1", 10));
    // The plural call replaces the chapter's whole set, so the 10 claimed above is gone and only
    // 20 remains.
    user->addStorylineClaimedStars("c1", {20});
    EXPECT_FALSE(user->isStorylineStarClaimed("c1", 10));
    EXPECT_FALSE(user->isStorylineStarClaimed("c2", 20));

    auto first = std::make_shared<UserShopData>();
    first->shopId = "s";
    first->shopResetTimes = 1;
    user->addUserShopData(first);
    auto second = std::make_shared<UserShopData>();
    second->shopId = "s";
    // A second shop with the same id is ignored and the first stays. Trinkets behave the other way
    // round, where the newer record wins.
    user->addUserShopData(second);
    EXPECT_EQ(user->readUserShopData("s"), first);

    auto act = std::make_shared<UserActivityGroupData>();
    act->groupId = "g";
    user->addActivityData(act);
    EXPECT_TRUE(user->hasActivityData("g"));
    EXPECT_EQ(user->readActivityData("g"), act);

    campaign->tower["g1"] = {{"a", 3}, {"b", 7}};
    campaign->tower["g2"] = {{"c", 7}};
    // The empty id and "missing" have no tower entry and must be passed over without ending the
    // search.
    user->finishedTowerInstList = {{"g1", {"a", "b", "", "missing"}}, {"g2", {"c"}}};
    auto top = user->readMaxLevelData();
    ASSERT_TRUE(top);
    // "b" and "c" both have level 7. Only a strictly higher level replaces the best so far, so
    // "b", met first, stays.
    EXPECT_EQ(top->id, "b");  // the first of the equal highest wins
    user->finishedTowerInstList.clear();
    EXPECT_FALSE(user->readMaxLevelData());
}

TEST_F(UserCollectionsTest, RunesByHoleType) {
    auto rune = [&](const std::string& id, int32_t hole) {
        auto r = std::make_shared<ItemRuneData>();
        r->id = id;
        r->runeHoleType = hole;
        ItemContainer::instance()->runes[id] = r;
    };
    rune("r1", 1);
    rune("r2", 2);
    user->allRunes().updateMaterials({{"r1", 2}, {"r2", 1}, {"r3", 4}});
    // The amount is stored before "r1b" has a design. The type is looked up when runes are asked
    // for, so the order does not matter.
    user->allRunes().updateMaterial("r1b", 0);
    rune("r1b", 1);
    // Type 0 means every type and returns the player's own store. Adding through it changes the
    // record: r2 goes from 1 to 2.
    auto own = user->getRuneByType(0);
    own->addMaterial("r2", 1);
    EXPECT_EQ(user->allRunes().getAmount("r2"), 2);
    auto ones = user->getRuneByType(1);
    // A rune with amount 0 is still listed. "r2" has another hole type, and "r3" has no design to
    // give it one.
    EXPECT_EQ(ones->materials(), (Materials::Counts{{"r1", 2}, {"r1b", 0}}));
    // A store for one type is a separate copy, so these 5 do not reach the player's 2.
    ones->addMaterial("r1", 5);
    EXPECT_EQ(user->allRunes().getAmount("r1"), 2);

    // The record's own store, held by a screen, outlives a refill of the record and the record itself.
    auto other = std::make_shared<User>();
    other->allRunes().updateMaterial("r1", 3);
    auto held = other->getRuneByType(0);
    DUserInfo refill;
    // The refill carries no runes, yet the store held from before must keep its 3.
    other->initByMsg(refill);
    EXPECT_EQ(held->getAmount("r1"), 3);
    held = other->getRuneByType(0);
    held->updateMaterial("r9", 4);
    // The holder shares ownership of the store, so it stays usable after the player is destroyed.
    other.reset();
    EXPECT_EQ(held->getAmount("r9"), 4);
}

TEST_F(UserCollectionsTest, PlayerViewRecords) {
    auto table = userTable({0, 100, 200});
    // "h30" gets no design below, which shows how an avatar without one is presented.
    table->heroAvatarList = std::vector<std::string>{"h30", "h12", "h2"};
    heroDesign("h12");
    heroDesign("h2");
    user->name = "Ann";
    user->gamerTag = "tag";
    user->level = 2;
    user->exp = 40;
    user->userIcon = "h12";
    user->topUpData->vipLevel = 3;
    ownHero("a", "h2");
    auto info = user->readUserInfoUiData();
    EXPECT_EQ(info->nickName, "Ann");
    EXPECT_EQ(info->account, "tag");
    EXPECT_EQ(info->vipLevel, 3);
    EXPECT_EQ(info->heroLevelLimit, 2);
    // At level 2 the needed experience is the table's entry at place 2, which is 200.
    EXPECT_EQ(info->maxExp, 200);
    EXPECT_EQ(info->smallResID, "h12_s1");
    // A player without a society gets an empty name.
    EXPECT_EQ(info->societyName, "");
    auto avatars = user->readHeroAvatarUiData();
    ASSERT_EQ(avatars.size(), 3u);
    EXPECT_EQ(avatars[0]->id, "h12");
    EXPECT_EQ(avatars[1]->id, "h2");
    EXPECT_EQ(avatars[2]->id, "h30");
    // Being the current avatar and being an owned hero are independent: "h12" is in use but not
    // owned, "h2" is owned but not in use.
    EXPECT_TRUE(avatars[0]->isCurAvatar);
    EXPECT_TRUE(avatars[1]->isGet);
    EXPECT_FALSE(avatars[0]->isGet);
    EXPECT_EQ(avatars[2]->smallResID, "");  // no design
    EXPECT_EQ(avatars[0]->commonResID, "h12_c1");
}

TEST_F(UserCollectionsTest, HeroQueries) {
    auto a = ownHero("a", "h1");
    ownHero("b", "h2")->strengthen = 5;
    a->artifact = std::make_shared<Artifact>();
    EXPECT_EQ(user->readHeroByDataId("h1"), a);
    EXPECT_TRUE(user->containsHero("h2"));
    EXPECT_EQ(user->readArtifactByHeroId("h1"), a->artifact);
    EXPECT_FALSE(user->readArtifactByHeroId("h9"));
    EXPECT_EQ(user->getHeroAmountOnQuality(5), 1);
    // The argument is a lower bound, not an exact match: the hero at 5 counts for 0 as well, which
    // makes two.
    EXPECT_EQ(user->getHeroAmountOnQuality(0), 2);
    user->removeHeroByDataId("h1");
    EXPECT_FALSE(user->containsHero("h1"));
    // Removing an id that is not held leaves the other hero in place.
    user->removeHero("zz");
    EXPECT_EQ(user->allHeroes.size(), 1u);
}

TEST_F(UserCollectionsTest, RefreshGivesEveryHeroTheSharedAddition) {
    int computed = 0;
    // The replaced rule counts its calls and gives a fixed +5 on attribute 3.
    UserAstrolabe::additionRule = [&](const UserAstrolabe&, const User&) {
        ++computed;
        return AttributeMap{{3, 5.0}};
    };
    heroDesign("h")->baseAttributes = {{3, 10.0}};
    auto a = ownHero("a", "h");
    auto b = ownHero("b", "h");
    user->refreshHeroAttributes();
    EXPECT_EQ(computed, 1);  // once for all heroes, not once per hero rebuilt
    EXPECT_EQ(a->attributes.at(3), 10.0);  // the addition stays out of the table
    // The total for display is 10 + 5, with base table and addition kept in separate maps.
    EXPECT_EQ(a->uiTotalAttributesMap.at(3), 15.0);
    EXPECT_EQ(b->additionAttributes.at(3), 5.0);
}

TEST_F(UserCollectionsTest, AnotherPlayersLineUpKeepsEmptySlots) {
    DUserFightInfo info;
    info.userId = "rival";
    info.fightingNum = 999;
    auto h = std::make_shared<DHeroInfo>();
    h->id = "x";
    h->dataId = "h1";
    h->attributes = std::map<int32_t, double>{{2, 100.0}};
    // The same record is sent twice around an empty slot, so the test can see that each entry
    // makes its own hero.
    info.heroSlots = {h, nullptr, h};
    // Deriving from the class gives the test a way to read `fightingNum`, which has no public
    // reader here.
    struct Probe : UserFightData {
        int32_t fighting() const { return fightingNum; }
    } data;
    data.initByMsg(info);
    ASSERT_EQ(data.readHeroSlots().size(), 3u);
    EXPECT_FALSE(data.readHeroSlots()[1]);
    EXPECT_EQ(data.readHeroSlots()[0]->attributes.at(2), 100.0);  // the server's table stands
    EXPECT_NE(data.readHeroSlots()[0], data.readHeroSlots()[2]);
    EXPECT_TRUE(data.readPetSkills().empty());
    EXPECT_EQ(data.fighting(), 999);
    EXPECT_TRUE(user->allHeroes.empty());
}

TEST_F(UserCollectionsTest, SubRecordCountersRefuseAndCapAsTheirFeaturesSay) {
    rules->arenaFree = 5;
    user->arena->challengeRemainCount = 0;
    // Going from 0 to -1 is refused.
    EXPECT_FALSE(user->arena->changeChallengeRemainCount(-1, false));
    user->arena->challengeRemainCount = 4;
    // 4 + 3 would be 7, but the free limit cuts it to 5, and the call still reports success. With
    // true as the second argument the limit is not applied and 7 stands.
    EXPECT_TRUE(user->arena->changeChallengeRemainCount(3, false));
    EXPECT_EQ(user->arena->challengeRemainCount, 5);
    user->arena->challengeRemainCount = 4;
    EXPECT_TRUE(user->arena->changeChallengeRemainCount(3, true));
    EXPECT_EQ(user->arena->challengeRemainCount, 7);

    auto& trial = user->artifactBattle();
    trial.fightRemainAmount = 2;
    // 2 - 3 would be negative, so the call is refused and the amount stays as it was.
    EXPECT_FALSE(trial.changeFightRemainAmount(-3, false));
    EXPECT_EQ(trial.fightRemainAmount, 2);
    EXPECT_TRUE(trial.changeFightRemainAmount(5, false));
    // 2 + 5 is cut to 3, this counter's own limit.
    EXPECT_EQ(trial.fightRemainAmount, 3);

    rules->apMax = 50;
    // Setting the points directly may exceed the maximum of 50. A later gain then adds nothing,
    // but it does not pull the 60 down to 50 either.
    user->forest->setActionPoint(60);
    EXPECT_TRUE(user->forest->changeActionPoint(5, false));
    EXPECT_EQ(user->forest->actionPoint(), 60);
    // Spending more than is held reports false, yet leaves the points at 0. The counters above
    // keep their value when they refuse.
    EXPECT_FALSE(user->forest->changeActionPoint(-70, false));
    EXPECT_EQ(user->forest->actionPoint(), 0);

    user->rozivi = std::make_shared<UserRozivi>();
    // A fresh record holds no souls, so taking one is refused.
    EXPECT_FALSE(user->rozivi->changeElementSoul(-1));
    rules->vip = {{1, 100}, {2, 500}, {3, 1000}};
    user->topUpData->totalTopUpCash = 600;
    // 600 reaches the 500 of level 2 but not the 1000 of level 3. The result tells whether the
    // level changed, so the repeated call gives false.
    EXPECT_TRUE(user->topUpData->updateVipLevel());
    EXPECT_EQ(user->topUpData->vipLevel, 2);
    EXPECT_FALSE(user->topUpData->updateVipLevel());
}
