// The artifact and rune requests on the stored player: what each takes and gives, and what is refused.
#include "support/ZoneFixture.h"

#include "features/artifact/ArtifactContainer.h"
#include "features/artifact/ArtifactMessages.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "platform/runtime/Random.h"
#include "support/FixedReward.h"

using namespace vt;
using namespace vt::test;

namespace {

// Hero "ha" names artifact "a" (one attack roll of 10 to 20; holes: any rune, runes of hole type 1, openable,
// closed; strengthen cap 2, rows cost 100 money, row 1 fails down to 0; advancing into "a2" needs +1). The
// activation needs 2 stars and 500 money; three runes compound; a hole opens for 30 cash.
class ArtifactZoneTest : public ZoneFixture {
protected:
    // Builds the three tables, restarts the server on them, and then gives the new player a hero
    // and money directly in the stored record, without going through any request.
    void SetUp() override {
        ZoneFixture::SetUp();
        auto t = std::make_shared<ArtifactContainer>();
        t->mapDesignData = DesignDataMap{};
        auto common = std::make_shared<ArtifactCommonData>();
        common->openCondition = std::make_shared<ArtifactOpenCondition>();
        common->openCondition->starLevel = 2;
        common->openCondition->consumeList = {fixedReward(100, "", 500)};
        common->strengthData = std::make_shared<ArtifactStrengthenData>();
        // Rows are keyed by the level the artifact has before the attempt: going from 0 to 1 uses
        // row "0".
        for (int l = 0; l <= 2; ++l) {
            auto row = std::make_shared<ArtifactStrengthenConsume>();
            // With a ratio of 0.5, a draw of 0.0 succeeds and a draw of 0.9 fails, which is how
            // the tests choose the outcome.
            row->successRatio = 0.5;
            row->declineLevel = 1;
            row->consumeList = {fixedReward(100, "", 100)};
            // Row 1 asks two clovers for protection. An amount of 0 means the row offers none, so
            // asking for protection there costs nothing.
            row->protectLevelamount = l == 1 ? 2 : 0;
            common->strengthData->strengthenConsumeMap[std::to_string(l)] = row;
        }
        common->protectLevelId = "clover";
        // The count includes the rune being raised: an inlaid rune needs two more from the bag,
        // while compounding from the bag uses three.
        common->runeParma = 3;
        common->runeHoleOpenCash = 30;
        t->artifactCommonData = common;
        auto lib = std::make_shared<ArtifactAttributeLibrary>();
        lib->id = "l";
        lib->artifactAttributeList = std::make_shared<RandomBox>();
        auto attack = std::make_shared<ArtifactAttribute>();
        attack->type = 3;
        attack->min = 10;
        attack->max = 20;
        lib->artifactAttributeList->insert(amf::Value(std::static_pointer_cast<amf::Typed>(attack)), 1);
        t->attributeLibraryMap["l"] = lib;
        auto a = std::make_shared<ArtifactData>();
        a->id = "a";
        a->heroId = "ha";
        a->attributeLibraryList = {"l"};
        a->attributeResetList = {fixedReward(601, "scroll", 1)};
        // Each pair is type and state. Type 0 takes any rune; state 1 is open, 2 can be opened for
        // cash and 3 is closed.
        for (auto [type, state] : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}, {0, 2}, {0, 3}}) {
            auto h = std::make_shared<ArtifactRuneHoleData>();
            h->type = type;
            h->state = state;
            a->runeHoleList.push_back(h);
        }
        a->strengthenMaxLevel = 2;
        a->advancedData = std::make_shared<ArtifactAdvancedData>();
        a->advancedData->id = "a2";
        a->advancedData->strengthNeedLevel = 1;
        a->advancedData->leaderSkillId = "lead2";
        a->advancedData->advancedRuneList = {fixedReward(604, "r1", 2)};
        // This copies the finished "a", so it has to come after all of its fields are set. The
        // copy is shallow and shares the hole objects with "a".
        auto a2 = std::make_shared<ArtifactData>(*a);
        a2->id = "a2";
        // Clearing the pointer affects the copy alone and makes "a2" the end of the advance chain.
        a2->advancedData = nullptr;
        (*t->mapDesignData)["a"] = a;
        (*t->mapDesignData)["a2"] = a2;
        auto heroes = std::make_shared<HeroContainer>();
        heroes->mapDesignData = DesignDataMap{};
        auto ha = std::make_shared<HeroData>();
        ha->id = "ha";
        ha->artifactId = "a";
        (*heroes->mapDesignData)["ha"] = ha;
        auto items = std::make_shared<ItemContainer>();
        // An empty next id marks the top level of a rune. The attribute matters too: r1, r2 and m1
        // share attribute 3, so m1 is refused while r1 is inlaid, whereas k1 with 19 fits beside
        // it.
        auto rune = [&](const std::string& id, int32_t holeType, const std::string& next, int32_t attr) {
            auto r = std::make_shared<ItemRuneData>();
            r->id = id;
            r->runeHoleType = holeType;
            r->nextRuneId = next;
            r->runeAttributes = {{attr, 10}};
            items->runes[id] = r;
        };
        rune("r1", 1, "r2", 3);
        rune("r2", 1, "", 3);
        rune("k1", 2, "", 19);
        rune("m1", 0, "", 3);
        writeTable("ArtifactContainer", t);
        writeTable("HeroContainer", heroes);
        writeTable("ItemContainer", items);
        restartWith({"ArtifactContainer", "HeroContainer", "ItemContainer"});
        c = &newPlayer("p1", "勇者abc");
        u = player;
        ASSERT_TRUE(u);
        hero = std::make_shared<DHeroInfo>();
        hero->id = "u_ha";
        hero->dataId = "ha";
        hero->star = 2;
        // The record and the fixture share this hero object, so the tests see what the server
        // changes, and can alter it, without looking it up again.
        u->allHeroes.push_back(hero);
        u->money = 1000;
        // The source is replaced for the whole process, so the earlier one is kept for TearDown. A
        // draw of 0.0 gives the lowest attribute roll and a successful strengthen.
        previous = runtime::Random::setSource(runtime::sequenceSource({0.0}));
    }
    void TearDown() override {
        runtime::Random::setSource(previous);
        ZoneFixture::TearDown();
    }
    // The reply, or the error's code as a negative number.
    template <class T>
    int32_t send(const NetMessagePtr& m, std::shared_ptr<T>* out = nullptr) {
        c->send(m);
        std::shared_ptr<T> got;
        std::shared_ptr<SArtifactErrorResponse> err;
        // Waits for whichever arrives first, the expected reply or an error. If neither comes,
        // this expectation fails, so the 0 returned below cannot pass unnoticed as a success.
        EXPECT_TRUE(pumpZone(*server, {c}, [&] {
            got = c->take<T>(T::MSG_NUM);
            err = c->take<SArtifactErrorResponse>(SArtifactErrorResponse::MSG_NUM);
            return got || err;
        }));
        if (out) *out = got;
        // Negating the code keeps errors apart from 0, the result for success, so one comparison
        // covers both.
        return err ? -err->code : 0;
    }
    int32_t activate() {
        auto m = std::make_shared<CArtifactActivationRequest>();
        m->heroId = "ha";
        return send<SArtifactActivationResponse>(m);
    }
    int32_t inlay(int32_t pos, const std::string& rune) {
        auto m = std::make_shared<CRuneInlayRequest>();
        m->pos = pos;
        m->artifactId = "a";
        m->runeId = rune;
        return send<SRuneInlayResponse>(m);
    }

    ZoneClient* c = nullptr;
    DUserInfoPtr u;
    DHeroInfoPtr hero;
    runtime::Random::Source previous;
};

}  // namespace

TEST_F(ArtifactZoneTest, TheActivationNeedsItsConditionAndRollsFromTheLibraries) {
    hero->star = 1;
    EXPECT_EQ(activate(), -SArtifactErrorResponse::ACTIVATION_NO_STAR);
    hero->star = 2;
    // One short of the 500 needed, with the stars now sufficient, so money is the condition that
    // fails.
    u->money = 499;
    EXPECT_EQ(activate(), -SArtifactErrorResponse::ACTIVATION_NO_ENOUGH);
    EXPECT_FALSE(hero->artifact) << "a refusal changes nothing";
    u->money = 1000;
    EXPECT_EQ(activate(), 0);
    ASSERT_TRUE(hero->artifact);
    EXPECT_EQ(u->money, 500);
    ASSERT_EQ(hero->artifact->initialAttributes.size(), 1u);
    EXPECT_EQ(hero->artifact->initialAttributes[0]->type, 3);
    // The roll runs from 10 to 20, and the 0.0 draw gives its minimum.
    EXPECT_EQ(hero->artifact->initialAttributes[0]->value, 10);
    EXPECT_EQ(hero->artifact->runeHoleList, (std::vector<int32_t>{1, 1, 2, 3})) << "the design's hole states";
    EXPECT_EQ(activate(), -SArtifactErrorResponse::HERO_NO_ARTIFACT) << "once only";
}

TEST_F(ArtifactZoneTest, StrengthenSucceedsOrFallsByTheRowAndStopsAtTheCap) {
    ASSERT_EQ(activate(), 0);
    auto strengthen = [&] {
        auto m = std::make_shared<CArtifactStrengthenRequest>();
        m->artifactId = "a";
        return send<SArtifactStrengthenResponse>(m);
    };
    EXPECT_EQ(strengthen(), 0);
    EXPECT_EQ(hero->artifact->strengthenLevel, 1);
    runtime::Random::setSource(runtime::sequenceSource({0.9}));
    EXPECT_EQ(strengthen(), 0);
    EXPECT_EQ(hero->artifact->strengthenLevel, 0) << "a failure of row 1 falls one level";
    // Activation left 500, and two attempts at 100 each leave 300: a failed attempt is paid for
    // like a successful one.
    EXPECT_EQ(u->money, 300);
    runtime::Random::setSource(runtime::sequenceSource({0.0}));
    EXPECT_EQ(strengthen(), 0);
    EXPECT_EQ(strengthen(), 0);
    // Two successes took the level from 0 to the cap of 2 and the money to 100. That would still
    // pay for a row, so the refusal is due to the cap.
    EXPECT_EQ(strengthen(), -SArtifactErrorResponse::MAX_STRENGTHEN_LEVEL);
    u->money = 50;
    hero->artifact->strengthenLevel = 0;
    EXPECT_EQ(strengthen(), -SArtifactErrorResponse::STRENGTHEN_NO_ENOUGH);
    EXPECT_EQ(u->money, 50) << "amounts are checked before anything is taken";
}

TEST_F(ArtifactZoneTest, TheRuneRulesOfInlayTakeOffAndUpgrade) {
    ASSERT_EQ(activate(), 0);
    u->materials["604"] = {{"r1", 3}, {"k1", 1}, {"m1", 1}};
    struct Case {
        int32_t pos;
        const char* rune;
        int32_t code;
    };
    // The cases run in order and build on each other: r1 must be in hole 1 before m1 can be
    // refused for sharing its attribute. Hole 9 does not exist and gets the same code as the
    // unopened hole 2.
    for (const auto& k : std::vector<Case>{{1, "k1", -SArtifactErrorResponse::RUNEHOLE_NO_MATCH},
                                           {2, "r1", -SArtifactErrorResponse::RUNEHOLE_NO_OPEN},
                                           {9, "r1", -SArtifactErrorResponse::RUNEHOLE_NO_OPEN},
                                           {0, "zz", -SArtifactErrorResponse::RUNE_NO_EXIT},
                                           {1, "r1", 0},
                                           {0, "m1", -SArtifactErrorResponse::RUNE_ONLY_ONE},
                                           {0, "k1", 0}})
        EXPECT_EQ(inlay(k.pos, k.rune), k.code) << k.pos << " " << k.rune;
    // The list is indexed by hole, so k1 comes first although it was inlaid after r1.
    EXPECT_EQ(hero->artifact->runeList, (std::vector<std::string>{"k1", "r1"}));
    EXPECT_EQ(u->materials["604"]["r1"], 2);

    auto up = std::make_shared<CRuneUpgradeRequest>();
    up->artifactId = "a";
    up->runeId = "r1";
    up->uiPos = 1;
    EXPECT_EQ(send<SRuneUpgradeResponse>(up), 0);
    EXPECT_EQ((*hero->artifact->runeList)[1], "r2");
    // Two r1 were left in the bag and both are used, which removes the entry. count() checks this
    // without adding the key back, as operator[] would.
    EXPECT_EQ(u->materials["604"].count("r1"), 0u) << "two more of its kind were used";
    up->runeId = "r2";
    EXPECT_EQ(send<SRuneUpgradeResponse>(up), -SArtifactErrorResponse::RUNE_LEVEL_MAX);

    auto off = std::make_shared<CRuneDismantleRequest>();
    off->artifactId = "a";
    off->pos = 1;
    EXPECT_EQ(send<SRuneDismantleResponse>(off), 0);
    // The slot is emptied, not erased, so positions stay aligned with the holes. The rune goes
    // back to the bag, and a second take-off finds nothing there.
    EXPECT_EQ((*hero->artifact->runeList)[1], "");
    EXPECT_EQ(u->materials["604"]["r2"], 1);
    EXPECT_EQ(send<SRuneDismantleResponse>(off), -SArtifactErrorResponse::RUNEHOLE_NO_RUNE);
}

TEST_F(ArtifactZoneTest, AHoleOpensForItsCashAndCompoundAllTurnsEveryTripleIntoTheNextLevel) {
    ASSERT_EQ(activate(), 0);
    auto open = std::make_shared<CRuneHoleOpenRequest>();
    open->artifactId = "a";
    open->uiPos = 2;
    // One cash short of the 30 needed. The hole itself can be opened, yet the answer is the
    // general cannot-open code.
    u->cash = 29;
    EXPECT_EQ(send<SRuneHoleOpenResponse>(open), -SArtifactErrorResponse::RUNEHOLE_CANNOT_OPEN);
    u->cash = 30;
    EXPECT_EQ(send<SRuneHoleOpenResponse>(open), 0);
    EXPECT_EQ(u->cash, 0);
    EXPECT_EQ(hero->artifact->runeHoleList[2], 1);

    u->materials["604"] = {{"r1", 7}, {"k1", 5}};
    std::shared_ptr<SRuneAllCompoundResponse> all;
    EXPECT_EQ(send<SRuneAllCompoundResponse>(std::make_shared<CRuneAllCompoundRequest>(), &all), 0);
    // Seven r1 make two r2 with one left over, since 7 = 2 * 3 + 1. The five k1 stay because that
    // rune has no next level, and two r2 are too few for another triple.
    EXPECT_EQ(u->materials["604"], (std::map<std::string, int32_t>{{"k1", 5}, {"r1", 1}, {"r2", 2}}));
    ASSERT_TRUE(all && all->allRunes);
    EXPECT_EQ(*all->allRunes, u->materials["604"]);
}

TEST_F(ArtifactZoneTest, ProtectionWhereTheRowOffersItTakesTheCloversAndKeepsAFailureFromFalling) {
    ASSERT_EQ(activate(), 0);
    auto strengthen = [&](bool protect) {
        auto m = std::make_shared<CArtifactStrengthenRequest>();
        m->artifactId = "a";
        m->isUseProtect = protect;
        return send<SArtifactStrengthenResponse>(m);
    };
    u->materials["601"]["clover"] = 3;
    EXPECT_EQ(strengthen(true), 0) << "row 0 offers none: the choice changes nothing";
    EXPECT_EQ(u->materials["601"]["clover"], 3);
    ASSERT_EQ(hero->artifact->strengthenLevel, 1);
    // Both draws are failures: one for the protected attempt and one for the unprotected attempt
    // at the end.
    runtime::Random::setSource(runtime::sequenceSource({0.9, 0.9}));
    EXPECT_EQ(strengthen(true), 0);
    EXPECT_EQ(hero->artifact->strengthenLevel, 1) << "a protected failure keeps the level";
    EXPECT_EQ(u->materials["601"]["clover"], 1);
    const int64_t money = u->money;
    // Row 1 needs two clovers and one is left. The 300 money would cover the attempt, so the
    // clovers alone cause the refusal, and the money must stay untouched.
    EXPECT_EQ(strengthen(true), -SArtifactErrorResponse::STRENGTHEN_NO_ENOUGH) << "one clover short";
    EXPECT_EQ(u->money, money) << "a refusal takes nothing";
    EXPECT_EQ(u->materials["601"]["clover"], 1);
    EXPECT_EQ(strengthen(false), 0);
    EXPECT_EQ(hero->artifact->strengthenLevel, 0) << "unprotected, the failure falls";
}

TEST_F(ArtifactZoneTest, AnAdvanceNeedsTheArtifactLevelAndGivesTheLeaderSkill) {
    ASSERT_EQ(activate(), 0);
    auto adv = std::make_shared<CArtifactAdvancedRequest>();
    adv->artifactId = "a";
    EXPECT_EQ(send<SArtifactAdvancedResponse>(adv), -SArtifactErrorResponse::ARTIFACT_NO_STRENGTHENLEVEL);
    // The level is set directly, which meets the required +1 without a strengthen roll or its
    // cost.
    hero->artifact->strengthenLevel = 1;
    std::shared_ptr<SArtifactAdvancedResponse> reply;
    EXPECT_EQ(send<SArtifactAdvancedResponse>(adv, &reply), 0);
    // The same artifact object takes on the new design id, so later requests have to name it "a2".
    EXPECT_EQ(hero->artifact->dataId, "a2");
    ASSERT_TRUE(reply && reply->leadSkillInfo);
    EXPECT_EQ(reply->leadSkillInfo->dataId, "lead2");
    // The two r1 must appear both in the answer and in the bag, which held none before, so the
    // stored amount is exactly 2.
    ASSERT_TRUE(reply->addrunes);
    ASSERT_EQ(reply->addrunes->size(), 1u);
    EXPECT_EQ((*reply->addrunes)[0]->rewardDataID, "r1");
    EXPECT_EQ(u->materials["604"]["r1"], 2) << "the advance's runes are granted and answered";
    adv->artifactId = "a2";
    EXPECT_EQ(send<SArtifactAdvancedResponse>(adv), -SArtifactErrorResponse::ARTIFACT_ADVANCEDLEVEL_MAX);
}
