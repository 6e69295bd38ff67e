// The artifact module's views, local checks and replies, on a recording screen and a recording zone peer.
#include <gtest/gtest.h>

#include "ArtifactFixture.h"
#include "features/artifact/IPanelArtifact.h"
#include "support/LogCapture.h"

using namespace vt;
using namespace vt::test;

namespace {

// Stands in for the real panel and holds no logic, so a test sees just what the module handed
// over. Plain fields keep the latest value and are overwritten; the vectors filled by push_back or
// emplace_back keep a history that a test clears itself if needed.
struct ArtifactScreen : GpuDisplayBase, IPanelArtifact {
    RewardUiDataList top;
    // Optional so that "the unseal view was never shown" differs from "shown with progress 0".
    std::optional<std::pair<double, RewardUiDataPtr>> open;
    std::vector<HeroUiDataPtr> heroes;
    HeroUiDataPtr shown;
    std::shared_ptr<std::vector<AttributeValue>> rolls;
    // Empty until the module reports a state, which keeps "not told" apart from "told it is not at
    // the maximum".
    std::optional<bool> strengthenMax, advancedMax;
    ArtifactStrengthenUiDataPtr strengthen;
    std::vector<bool> results;
    ArtifactAdvancedUiDataPtr advanced;
    std::vector<int32_t> advancedSuccess;
    RuneHoleList holes;
    // Hole 0 is a real hole, so -1 means that no rune view has been shown.
    int32_t hole = -1;
    std::vector<std::pair<ArtifactRuneOpenUiDataPtr, int32_t>> holeRefreshes;
    std::vector<ArtifactRuneUiDataPtr> bag;
    // Only the list, detail, strengthen, advanced and rune views are logged. The unseal view and
    // partial updates leave no entry, so an empty log after showPanel() can mean the unseal view
    // came up.
    std::vector<std::string> calls;

    void setItemNum(const RewardUiDataList& l) override { top = l; }
    void showArtifactOpen(double p, const RewardUiDataPtr& i) override { open = {p, i}; }
    void showHeroSelectList(const std::vector<HeroUiDataPtr>& h) override { heroes = h; calls.push_back("list"); }
    void showArtifact(const HeroUiDataPtr& h) override { shown = h; calls.push_back("detail"); }
    void refreshAttributes(const std::shared_ptr<std::vector<AttributeValue>>& r) override { rolls = r; }
    void isStrengthenMax(bool m) override { strengthenMax = m; }
    void showArtifactStrengthen(const HeroUiDataPtr& h, const ArtifactStrengthenUiDataPtr& d) override {
        shown = h;
        strengthen = d;
        calls.push_back("strengthen");
    }
    void showStrengthenResult(bool s) override { results.push_back(s); }
    void isAdvancedMax(bool m) override { advancedMax = m; }
    void showArtifactAdvanced(const HeroUiDataPtr& h, const ArtifactAdvancedUiDataPtr& d) override {
        shown = h;
        advanced = d;
        calls.push_back("advanced");
    }
    void showAdvancedSuccess(int32_t l) override { advancedSuccess.push_back(l); }
    // Keeps the holes but neither the hero nor a log entry, so this call can't be told from the
    // develop view by `holes` alone.
    void showArtifactRuneDetail(const HeroUiDataPtr&, const RuneHoleList& h) override { holes = h; }
    void refreshRunHole(const ArtifactRuneOpenUiDataPtr& h, int32_t i) override { holeRefreshes.emplace_back(h, i); }
    void showArtifactRuneDevelop(const HeroUiDataPtr& h, const RuneHoleList& l, int32_t i) override {
        shown = h;
        holes = l;
        hole = i;
        calls.push_back("runes");
    }
    void showRuneDevelopList(const std::vector<ArtifactRuneUiDataPtr>& b) override { bag = b; }
};

class ArtifactModuleTest : public ArtifactFixture {
protected:
    void SetUp() override {
        ArtifactFixture::SetUp();
        // Registered after the base SetUp, which resets UIMain and would drop it. The factory also
        // stores the new panel in `screen`, so the tests share the object the module draws on, and
        // `screen` stays null until a panel is first needed.
        UIMain::instance()->registerPanelClass(IPanelArtifact::ID, [this] { return screen = std::make_shared<ArtifactScreen>(); });
    }
    // The view of hero hA as the hero list hands it over.
    HeroUiDataPtr viewOf(const HeroPtr& h) { return h->readUiData(); }
    // Acts as a click on a hero card. The replies built in these tests name an artifact but no
    // hero, so the module has to know the hero from an event like this one before a reply arrives.
    void select(const HeroUiDataPtr& v) {
        raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_HERO_SELECT_ITEM_CLICK, v));
    }
    // Reduces a bag to its ids in order, so one comparison checks both contents and sorting.
    static std::vector<std::string> ids(const std::vector<ArtifactRuneUiDataPtr>& bag) {
        std::vector<std::string> out;
        for (const auto& r : bag) out.push_back(r->rewardDataID);
        return out;
    }
    // Exact comparison of the doubles is fine here, because rolls are taken over from a reply
    // without arithmetic.
    static std::vector<std::pair<int32_t, double>> rollsOf(const Artifact& a) {
        std::vector<std::pair<int32_t, double>> out;
        for (const auto& r : a.initialAttributes) out.emplace_back(r.type, r.value);
        return out;
    }

    std::shared_ptr<ArtifactScreen> screen;
};

}  // namespace

// Checks both sides of the level limit, 4 and 5. The hero's own level is 1, which shows that the
// player's level is the one that counts.
TEST_F(ArtifactModuleTest, TheEntryOpensTheHeroListFromTheUnsealLevelOn) {
    hero("hA", "a1", 1, 100);
    user->level = 4;
    module()->showPanel();
    EXPECT_EQ(dialogText(), "神器功能将在5级开启");
    // Works because the panel factory has not run yet, so `screen` is still null.
    EXPECT_FALSE(screen) << "no screen below the level";
    closeDialog();
    user->level = 5;
    // Fills the bar, 100 of 100. At level 5 with less experience, the entry would open the unseal
    // view instead of the list.
    user->unsealExp = 100;
    module()->showPanel();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"list"});
    EXPECT_EQ(screen->heroes.size(), 1u);
}

// Until the feature is charged to its full bar the entry opens the unseal view with the player's progress and
// the unseal item; the view's full bar then leads to the hero list.
TEST_F(ArtifactModuleTest, TheEntryOpensTheUnsealViewUntilTheBarIsFull) {
    hero("hA", "a1", 5, 100);
    user->level = 5;
    // The bag is changed in place through the returned reference. The 3 reappears below as
    // curAmount in the top bar.
    user->readMaterials(601).updateMaterial("essence", 3);
    struct Case {
        int32_t exp;
        bool unseal;
        double progress;
    };
    // The bar is full from 100 on, and 130 shows that going past it counts as full too. The
    // progress in the two full cases is a filler that is never compared.
    for (const Case& c : {Case{0, true, 0}, Case{75, true, 0.75}, Case{100, false, 0}, Case{130, false, 0}}) {
        // The recordings of the previous case must go, or the unseal view seen at 75 would still
        // be present at 100 and fail the check.
        if (screen) {
            screen->open.reset();
            screen->calls.clear();
            screen->top.clear();
        }
        user->unsealExp = c.exp;
        module()->showPanel();
        ASSERT_TRUE(screen) << c.exp;
        EXPECT_EQ(screen->open.has_value(), c.unseal) << c.exp;
        EXPECT_EQ(screen->calls.empty(), c.unseal) << c.exp << ": the hero list only with a full bar";
        if (!c.unseal) continue;
        EXPECT_DOUBLE_EQ(screen->open->first, c.progress);
        ASSERT_TRUE(screen->open->second);
        EXPECT_EQ(screen->open->second->rewardDataID, "essence");
        ASSERT_EQ(screen->top.size(), 1u) << "the top bar shows the unseal item";
        EXPECT_EQ(screen->top[0]->curAmount, 3);
        // Done in a single case because sentOf counts over the whole test; a second charge would
        // make the expected 1 wrong.
        if (c.exp == 0) {
            raise(std::make_shared<DisplayEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_INPOUR_POWER_CLICK));
            EXPECT_EQ(sentOf(CArtifactUnsealRequest::MSG_NUM), 1u) << "the charge asks the server";
        }
        // The list follows at 0 and at 75 experience alike, so the module takes the view's word
        // that the bar is full and does not check the experience again.
        raise(std::make_shared<DisplayEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_INPOUR_POWER_COMPLETE_CLICK));
        EXPECT_EQ(screen->calls, std::vector<std::string>{"list"});
    }
}

// The tutorial's artifact lesson opens the feature for a player who never charged it and points at the hero
// list: under the tutorial's shield the entry shows the list, and without it the unseal view again.
TEST_F(ArtifactModuleTest, UnderTheTutorialTheEntryOpensTheHeroListOfAFeatureNotYetCharged) {
    // The player has reached level 5 but has no experience, so the only thing that can bring up
    // the list is the tutorial.
    hero("hA", "a1", 5, 100);
    user->level = 5;
    user->unsealExp = 0;
    // Any child on the guide shield puts UIMain into guide mode; the assertion below makes sure of
    // that before the entry is tried.
    UIMain::instance()->guideShield()->addChild(gpu::Sprite::create());
    ASSERT_TRUE(UIMain::instance()->guideMode());
    module()->showPanel();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->open.has_value()) << "the lesson's bubbles stand on no unseal view";
    EXPECT_EQ(screen->calls, std::vector<std::string>{"list"});
    EXPECT_EQ(screen->heroes.size(), 1u);
    // Emptying the shield ends guide mode. The experience is still 0, so the second entry falls
    // back to the unseal view, which writes nothing into `calls`.
    UIMain::instance()->guideShield()->removeChildren();
    screen->calls.clear();
    module()->showPanel();
    EXPECT_TRUE(screen->open.has_value()) << "after the lesson the entry opens the unseal view";
    EXPECT_TRUE(screen->calls.empty());
}

// A card of an artifact not yet activated reads "can activate" when the hero and the player's money meet the
// condition the activation button asks (the quality of its strengthen step, its stars, its money).
TEST_F(ArtifactModuleTest, TheHeroListMarksTheArtifactsTheirHeroCanActivate) {
    // Each failing row breaks one condition while the others hold, so the row's name states the
    // cause.
    struct Case {
        int32_t star;
        double money;
        bool activated, can;
        const char* what;
    };
    // The price is 1000 and the limit is inclusive: 1000 is enough and 999 is not. The activated
    // row meets both conditions and is still unmarked, because there is nothing left to activate.
    const Case cases[] = {{1, 10000, false, true, "condition met"},
                          {1, 1000, false, true, "exactly the money"},
                          {0, 10000, false, false, "too few stars"},
                          {1, 999, false, false, "too little money"},
                          {1, 10000, true, false, "already activated"}};
    for (const auto& c : cases) {
        // The list is built from all the player's heroes, so the hero of the previous row has to
        // go for the size of 1 to hold.
        user->allHeroes.clear();
        auto h = c.activated ? activated() : hero("hA", "a1", 10, 1000);
        h->star = c.star;
        user->setMoney(c.money);
        // A static call on the player's data, which needs no panel and no earlier event.
        auto list = ArtifactModule::heroSelectList(*user);
        ASSERT_EQ(list.size(), 1u) << c.what;
        ASSERT_TRUE(list[0]->artifact) << c.what;
        EXPECT_EQ(list[0]->artifact->isCanActivation, c.can) << c.what;
    }
}

// The heroes are added in an order that differs from the expected one. h31 has by far the lowest
// attack yet comes first, so level outranks fighting, which only separates the two heroes at level
// 30. hNone would lead the list at level 40 if heroes without an artifact were not left out.
TEST_F(ArtifactModuleTest, TheHeroListHoldsEveryHeroWithAnArtifactByLevelThenFighting) {
    hero("h30weak", "a1", 30, 4000);
    hero("h30strong", "a1", 30, 5000);
    hero("h31", "a1", 31, 100);
    hero("hNone", "", 40, 9000);
    auto list = ArtifactModule::heroSelectList(*user);
    std::vector<std::string> order;
    for (const auto& v : list) order.push_back(v->dataId);
    EXPECT_EQ(order, (std::vector<std::string>{"h31", "h30strong", "h30weak"}));
    ASSERT_TRUE(list[0]->artifact);
    EXPECT_FALSE(list[0]->artifact->isActivation) << "not yet activated heroes are listed too";
    EXPECT_FALSE(list[0]->artifact->isOpenRune);
    EXPECT_FALSE(list[0]->artifact->attributes);
}

// Uses two heroes with the same artifact, one not activated and one activated, to show that a
// click leads to different views and puts a different cost in the top bar.
TEST_F(ArtifactModuleTest, ChoosingAHeroShowsItsActivationConditionOrItsDetailWithTheirCosts) {
    auto locked = hero("hB", "a1", 5, 100);
    select(viewOf(locked));
    ASSERT_EQ(screen->top.size(), 1u);
    EXPECT_EQ(screen->top[0]->type, 100) << "the activation view checks the money alone";
    // The entry holds the player's whole money, 10000, in designAmount; the price of the
    // activation is 1000 and stands in the condition below.
    EXPECT_EQ(screen->top[0]->designAmount, 10000);
    ASSERT_TRUE(screen->shown->artifact->activationCondition);
    EXPECT_EQ(screen->shown->artifact->activationCondition->consumeList.size(), 1u);

    // At +1 the second strengthen row applies, which is where the addPercent of 0.1 comes from.
    // The top bar now shows the re-roll item, with the two scrolls from the bag.
    auto h = activated(1);
    user->readMaterials(601).updateMaterial("scroll", 2);
    select(viewOf(h));
    ASSERT_EQ(screen->top.size(), 1u);
    EXPECT_EQ(screen->top[0]->rewardDataID, "scroll");
    EXPECT_EQ(screen->top[0]->curAmount, 2);
    EXPECT_TRUE(screen->shown->artifact->isActivation);
    EXPECT_DOUBLE_EQ(screen->shown->artifact->addPercent, 0.1);
    EXPECT_EQ(screen->calls.back(), "detail");
}

// Walks the full path: card, activation click, request, then a reply handed to the module directly
// instead of through the peer.
TEST_F(ArtifactModuleTest, AnActivationReplyGivesTheHeroItsArtifactAndTakesTheCost) {
    auto h = hero("hA", "a1", 10, 1000);
    select(viewOf(h));
    raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_DETAIL_ACTIVATION_CLICK, screen->shown));
    EXPECT_EQ(lastOf<CArtifactActivationRequest>()->heroId, "hA");
    // Read before the reply, so the gain can be checked as a difference. The new artifact is left
    // at its default strengthen level, and the expected gain is the plain roll of 120 with no
    // percentage on top.
    const double attack = h->readAttribute(3);
    auto r = std::make_shared<SArtifactActivationResponse>();
    r->artifact = std::make_shared<DArtifactInfo>();
    r->artifact->dataId = "a1";
    auto roll = std::make_shared<DAttributeValueInfo>();
    roll->type = 3;
    roll->value = 120;
    r->artifact->initialAttributes = {roll};
    r->artifact->runeHoleList = {1, 1, 2, 3};
    // In this reply the price travels in a field named for advancing. The module takes it from the
    // player: 10000 - 1000 = 9000.
    r->advancedConsumeList = DRewardInfoList{rewardInfo(100, "", 1000)};
    module()->onActivation(r);
    ASSERT_TRUE(h->artifact);
    EXPECT_DOUBLE_EQ(h->readAttribute(3), attack + 120);
    EXPECT_EQ(user->money(), 9000);
    EXPECT_TRUE(screen->shown->artifact->isActivation) << "the working view is replaced";
    EXPECT_EQ(screen->calls.back(), "detail");
}

// Runs three answers against the same starting state: rolls and cost, cost without rolls, and an
// error. Only the first may touch the artifact or the bag.
TEST_F(ArtifactModuleTest, AReRollReplacesTheRollsOnlyWhenItsReplyCarriesThem) {
    struct Case {
        const char* what;
        // A function per case, since the answers differ in type and go to different handlers. It
        // is run only after the request has been sent.
        std::function<void()> answer;
        std::vector<std::pair<int32_t, double>> rolls;
        int32_t scrolls;
        std::string dialog;
    };
    // `old` must match the rolls activated() gives. `fresh` differs from it in types as well as
    // values, so a partial update would show.
    const std::vector<std::pair<int32_t, double>> old{{3, 100}, {4, 40}}, fresh{{2, 500}, {3, 70}};
    const std::vector<Case> cases = {
        {"reply with rolls",
         [&] {
             auto r = std::make_shared<SArtifactResetResponse>();
             r->artifactId = "a1";
             // The list is optional and must be created before anything is added. Leaving this out
             // is what makes the next case a reply without rolls.
             r->attributeValues.emplace();
             for (auto [t, v] : fresh) {
                 auto a = std::make_shared<DAttributeValueInfo>();
                 a->type = t;
                 a->value = v;
                 r->attributeValues->push_back(a);
             }
             r->resetConsumeList = DRewardInfoList{rewardInfo(601, "scroll", 1)};
             module()->onReset(r);
         },
         fresh, 1, "<none>"},
        {"reply without rolls",
         [&] {
             // This reply does name a cost, yet the expected scroll count stays at 2: without
             // rolls the module drops the whole reply, price included.
             auto r = std::make_shared<SArtifactResetResponse>();
             r->artifactId = "a1";
             r->resetConsumeList = DRewardInfoList{rewardInfo(601, "scroll", 1)};
             module()->onReset(r);
         },
         old, 2, "<none>"},
        {"error reply",
         [&] { module()->onError(std::make_shared<SArtifactErrorResponse>(SArtifactErrorResponse::RESET_NO_ENOUGH)); },
         old, 2, "材料不够,神器属性重置失败"},
    };
    for (const auto& c : cases) {
        // Each case starts from a new hero with the old rolls and exactly two scrolls, so the
        // first case's changes don't leak into the others.
        user->allHeroes.clear();
        auto h = activated();
        user->readMaterials(601).updateMaterial("scroll", 2);
        select(viewOf(h));
        raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_DETAIL_RESET_ATTRIBUTES_CLICK, screen->shown));
        EXPECT_EQ(lastOf<CArtifactResetRequest>()->artifactId, "a1") << c.what;
        c.answer();
        EXPECT_EQ(rollsOf(*h->artifact), c.rolls) << c.what;
        EXPECT_EQ(user->readMaterials(601).getAmount("scroll"), c.scrolls) << c.what;
        EXPECT_EQ(dialogText(), c.dialog) << c.what;
        closeDialog();
    }
    // Checked after the loop on purpose. The first case set these rows, and they would have
    // changed if either later answer had redrawn them; type 2 is the first of the fresh rolls.
    ASSERT_TRUE(screen->rolls);
    EXPECT_EQ(screen->rolls->size(), 2u);
    EXPECT_EQ((*screen->rolls)[0].type, 2) << "only the replacing reply redraws the rows";
}

// Follows one artifact from +2 down to +1 by a failure and then up to the cap of +3, checking the
// hero, the view record, the bag and the screen at each stop.
TEST_F(ArtifactModuleTest, AStrengthenFailureLowersTheShownLevelAndStillTakesTheCost) {
    auto h = activated(2);
    user->readMaterials(601).updateMaterial("essence", 5);
    // Kept in a variable because the module patches this very object when the reply arrives; a new
    // view taken later would not show that.
    auto view = viewOf(h);
    raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_STRENGTHEN_TAB_CLICK, view));
    ASSERT_TRUE(screen->strengthen);
    // The view looks one level ahead: from +2 it shows +3 and that row's 0.1 * 3 = 0.3. The two
    // entries in the top bar are the money and the essence of the step.
    EXPECT_EQ(screen->strengthen->nextStrengthenLevel, 3);
    EXPECT_DOUBLE_EQ(screen->strengthen->nextAddPercent, 0.3);
    EXPECT_EQ(screen->top.size(), 2u);
    EXPECT_FALSE(*screen->strengthenMax);
    raise(std::make_shared<ArtifactStrengthenEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_STRENGTHEN_BTN_CLICK, view, false));
    EXPECT_EQ(lastOf<CArtifactStrengthenRequest>()->artifactId, "a1");

    auto r = std::make_shared<SArtifactStrengthenResponse>();
    r->artifactId = "a1";
    r->isSuccess = false;
    // The level in the reply is absolute, not a difference, so a failure can lower the artifact by
    // naming a smaller one.
    r->strengthenLevel = 1;
    r->consumeList = DRewardInfoList{rewardInfo(100, "", 100), rewardInfo(601, "essence", 1)};
    module()->onStrengthen(r);
    EXPECT_EQ(h->artifact->strengthenLevel, 1);
    EXPECT_EQ(screen->results, std::vector<bool>{false});
    EXPECT_EQ(view->artifact->strengthenLevel, 1) << "the same view record is patched";
    EXPECT_DOUBLE_EQ(view->artifact->addPercent, 0.1);
    // Both percentages now come from row 1: it adds 0.1 and succeeds at 0.9 - 0.2 = 0.7.
    EXPECT_DOUBLE_EQ(view->artifact->strengthenSuccessPct, 0.7);
    EXPECT_EQ(user->money(), 9900);
    EXPECT_EQ(user->readMaterials(601).getAmount("essence"), 4);
    EXPECT_EQ(screen->strengthen->nextStrengthenLevel, 2) << "redrawn for the lower level";
    // The hero's attributes are rebuilt as well: the attack roll of 100 counts 1.1 times at +1,
    // giving 1110 in total.
    EXPECT_DOUBLE_EQ(h->readAttribute(3), 1000 + 100 * 1.1);

    // At the cap the max state shows and the top bar keeps what it had.
    r->isSuccess = true;
    r->strengthenLevel = 3;
    // Copied before the reply. The entries are pointers, so the comparison below fails even for a
    // rebuilt list with equal amounts; it passes only if the bar was left alone.
    const auto top = screen->top;
    module()->onStrengthen(r);
    EXPECT_TRUE(*screen->strengthenMax);
    // There is no next step at the cap, so the module hands the view a null record. Code that
    // draws this view has to expect that.
    EXPECT_FALSE(screen->strengthen);
    EXPECT_EQ(screen->top, top);
}

// The offer depends on the strengthen row of the current level: row 1 asks for no clover and
// offers nothing, row 2 asks for two.
TEST_F(ArtifactModuleTest, AStepThatOffersProtectionListsItsCostFromTheBagAndTheChoiceGoesOut) {
    struct Case {
        int32_t level;
        bool offered;
    };
    for (const auto& c : {Case{1, false}, Case{2, true}}) {
        user->allHeroes.clear();
        auto h = activated(c.level);
        // One clover is fewer than the two needed, so the test covers a player who can't pay for
        // the protection.
        user->readMaterials(601).updateMaterial("clover", 1);
        raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_STRENGTHEN_TAB_CLICK, viewOf(h)));
        ASSERT_TRUE(screen->strengthen) << c.level;
        EXPECT_EQ(screen->strengthen->isWillFail, c.offered) << c.level;
        ASSERT_EQ(screen->strengthen->protectConsumeList.size(), c.offered ? 1u : 0u) << c.level;
        if (!c.offered) continue;
        const auto& clover = screen->strengthen->protectConsumeList[0];
        EXPECT_EQ(clover->rewardDataID, "clover");
        EXPECT_EQ(clover->designAmount, 2);
        EXPECT_EQ(clover->curAmount, 1) << "the bag's count, so the layer can mark it short";
        // The choice is sent although the bag holds one clover of two, so the module does not
        // check the protection cost itself.
        raise(std::make_shared<ArtifactStrengthenEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_STRENGTHEN_BTN_CLICK, viewOf(h), true));
        EXPECT_TRUE(lastOf<CArtifactStrengthenRequest>()->isUseProtect);
    }
}

// Each row mends the condition the row before it failed on. The first row falls short on all three
// and still reports only the artifact's level, which is what proves the order of the checks.
TEST_F(ArtifactModuleTest, AnAdvanceIsCheckedArtifactFirstThenHeroStrengthenThenStars) {
    struct Case {
        int32_t artifactLevel, heroStrengthen, star;
        // A null text also decides the expected number of new requests: none with a text, one
        // without.
        const char* text;  // null: sent
    };
    const std::vector<Case> cases = {
        {1, 0, 1, "神器强化等级不够,突破失败"},
        {2, 0, 1, "英雄强化等级不够,突破失败"},
        {2, 1, 1, "英雄星级不够,突破失败"},
        {2, 1, 2, nullptr},
    };
    for (const auto& c : cases) {
        user->allHeroes.clear();
        auto h = activated(c.artifactLevel);
        h->strengthen = c.heroStrengthen;
        h->star = c.star;
        // Requests from earlier rows remain in the peer's record, so only the increase tells
        // whether this click sent one.
        const size_t before = sentOf(CArtifactAdvancedRequest::MSG_NUM);
        raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_ADVANCED_BTN_CLICK, viewOf(h)));
        EXPECT_EQ(sentOf(CArtifactAdvancedRequest::MSG_NUM), before + (c.text ? 0 : 1)) << c.artifactLevel << c.heroStrengthen;
        EXPECT_EQ(dialogText(), c.text ? c.text : "<none>");
        closeDialog();
    }
}

// The advance view describes the record the artifact would become, not the current one: rank, icon
// and star requirement are all those of getting to a1_2.
TEST_F(ArtifactModuleTest, AnAdvanceReplyNamesTheAdvancedRecordAndTheNextViewReadsIt) {
    auto h = activated(2);
    raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_ADVANCED_TAB_CLICK, viewOf(h)));
    ASSERT_TRUE(screen->advanced);
    EXPECT_EQ(screen->advanced->advancedLevel, 2);
    EXPECT_EQ(screen->advanced->res, "artifact_a1_2");
    EXPECT_EQ(screen->advanced->heroStarNeedLevel, 2);
    // The reply carries a complete artifact under its new design id, along with the price paid and
    // the runes handed out.
    auto r = std::make_shared<SArtifactAdvancedResponse>();
    r->artifact = std::make_shared<DArtifactInfo>();
    r->artifact->dataId = "a1_2";
    r->artifact->strengthenLevel = 2;
    r->artifact->runeHoleList = {1, 1, 2, 3};
    r->consumeRewards = DRewardInfoList{rewardInfo(100, "", 500)};
    r->addrunes = DRewardInfoList{rewardInfo(604, "r1", 2)};
    module()->onAdvanced(r);
    EXPECT_EQ(h->artifact->dataId.value_or(""), "a1_2");
    EXPECT_EQ(user->allRunes().getAmount("r1"), 2) << "the runes the advance hands out join the bag";
    EXPECT_EQ(user->money(), 9500);
    // a1_2 has no advance of its own, so the redrawn view reports the maximum and gets a null
    // record in place of the next rank.
    EXPECT_TRUE(*screen->advancedMax) << "the advanced record is the top rank";
    EXPECT_FALSE(screen->advanced);
    EXPECT_EQ(screen->advancedSuccess, std::vector<int32_t>{2});
}

// Calls the two static builders directly, since they need only the player and the artifact.
TEST_F(ArtifactModuleTest, TheHoleListShowsEachHoleByItsStateAndTheBagOnlyRunesThatFit) {
    auto h = activated();
    // The list is shorter than the four holes. Holes beyond its end count as empty, so hole 1 is
    // expected to accept a rune.
    h->artifact->runeList = std::vector<std::string>{"r1"};
    auto& runes = user->allRunes();
    // c2 is listed with a count of 0 to show that a rune the player has run out of stays out of
    // the bag view.
    runes.updateMaterials({{"r1", 2}, {"r2", 1}, {"c1", 3}, {"c2", 0}, {"h1", 4}});
    auto holes = ArtifactModule::runeHoleList(*user, *h->artifact);
    ASSERT_EQ(holes.size(), 4u);
    auto inlaid = std::dynamic_pointer_cast<ArtifactRuneUiData>(holes[0]);
    ASSERT_TRUE(inlaid);
    EXPECT_EQ(inlaid->rewardDataID, "r1");
    // The inlaid rune counts toward its own upgrade: one in the hole and two in the bag make the
    // three a compound takes.
    EXPECT_TRUE(inlaid->isCanLvup) << "two more in the bag with three to a compound";
    // Holes without a rune come back as another view type, which the cast below relies on. State 1
    // reads as open for a rune, 2 as openable for the price of 50, and 3 as out of reach with its
    // description.
    struct Hole {
        size_t index;
        int32_t state;
        int32_t cash;
        std::string description;
    };
    for (const auto& c : std::vector<Hole>{{1, ArtifactRuneOpenUiData::CAN_INSERTED, 0, ""},
                                           {2, ArtifactRuneOpenUiData::NOT_OPEN, 50, ""},
                                           {3, ArtifactRuneOpenUiData::NOT_REACH, 0, "sealed"}}) {
        auto v = std::dynamic_pointer_cast<ArtifactRuneOpenUiData>(holes[c.index]);
        ASSERT_TRUE(v) << c.index;
        EXPECT_EQ(v->runeHoleState, c.state) << c.index;
        EXPECT_EQ(v->needCash, c.cash) << c.index;
        EXPECT_EQ(v->description, c.description) << c.index;
    }

    struct Bag {
        int32_t hole;
        std::vector<std::string> ids;
    };
    // Hole 0 has type 0 and takes every rune, hole 1 takes r1 and r2, and hole 2 only c1, because
    // c2 is at 0. h1 has type 0, which as a rune's type fits neither hole 1 nor hole 2.
    for (const auto& c : std::vector<Bag>{{0, {"r2", "c1", "h1", "r1"}}, {1, {"r2", "r1"}}, {2, {"c1"}}})
        EXPECT_EQ(ids(ArtifactModule::runeBagList(*user, *h->artifact, c.hole)), c.ids) << "hole " << c.hole;
    auto bag = ArtifactModule::runeBagList(*user, *h->artifact, 0);
    // Here only the bag counts, unlike the upgrade of an inlaid rune above. r1 has two in the bag
    // and is not marked, though a third sits in hole 0; c1 has three and a next level.
    std::map<std::string, bool> compoundable;
    for (const auto& r : bag) compoundable[r->rewardDataID] = r->isCanCompare;
    EXPECT_EQ(compoundable, (std::map<std::string, bool>{{"c1", true}, {"h1", false}, {"r1", false}, {"r2", false}}))
        << "three and a next level; h1 has four but no next level";
    // Level first (r2 before every level-1 rune), then the design ids in order.
    ASSERT_TRUE(bag[0]->insertAttributes);
    // Every entry carries the attributes of the rune now in the chosen hole, so a view can compare
    // them. Hole 1 is empty, so its entries carry none.
    EXPECT_EQ(*bag[0]->insertAttributes, (std::map<int32_t, double>{{3, 50}})) << "the rune of hole 0";
    EXPECT_FALSE(ArtifactModule::runeBagList(*user, *h->artifact, 1)[0]->insertAttributes);
    EXPECT_EQ(bag[1]->curAmount, 3) << "c1, owned three";
}

// Covers the life of one inlay: sending, the reply, a reply for a hole that doesn't exist, and
// taking the rune out again.
TEST_F(ArtifactModuleTest, AnInlayReplyGrowsTheRuneListAndTheServerJudgesTheHoleType) {
    auto h = activated();
    // All four holes are opened, since activated() leaves hole 3 closed and this test inlays
    // there.
    h->artifact->runeHoleList = {1, 1, 1, 1};
    user->allRunes().updateMaterials({{"h1", 2}, {"c1", 1}});
    raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_TAB_CLICK, viewOf(h)));
    EXPECT_EQ(screen->hole, 0);
    ASSERT_EQ(screen->bag.size(), 2u);

    auto crit = ItemContainer::instance()->readItemRuneData("c1")->readRuneUiData();
    // c1 has hole type 2 and position 1 takes type 1. The request still goes out, so the module
    // relies on the server's answer here.
    raise(std::make_shared<ArtifactRuneEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_INSERT, crit, 1));
    EXPECT_EQ(sentOf(CRuneInlayRequest::MSG_NUM), 1u) << "no local check: the server refuses a rune of another hole type";
    EXPECT_EQ(lastOf<CRuneInlayRequest>()->runeId, "c1");

    auto hp = ItemContainer::instance()->readItemRuneData("h1")->readRuneUiData();
    raise(std::make_shared<ArtifactRuneEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_INSERT, hp, 3));
    auto sentInlay = lastOf<CRuneInlayRequest>();
    EXPECT_EQ(sentInlay->pos, 3);
    EXPECT_EQ(sentInlay->runeId, "h1");
    // Read after both requests and before the reply; the hero's attributes change on the reply,
    // not on the click.
    const double hpBefore = h->readAttribute(2);
    auto r = std::make_shared<SRuneInlayResponse>();
    r->pos = 3;
    r->runedata = rewardInfo(604, "h1", 1);
    module()->onRuneInlay(r);
    // The artifact started without any rune. The list is padded with empty ids up to the named
    // hole, so an entry's position is always its hole index.
    EXPECT_EQ(h->artifact->runeList, (std::vector<std::string>{"", "", "", "h1"}));
    EXPECT_EQ(user->allRunes().getAmount("h1"), 1);
    EXPECT_DOUBLE_EQ(h->readAttribute(2), hpBefore + 80);
    EXPECT_EQ(screen->hole, 3) << "redrawn on the reply's hole";
    // The screen is told to show hole 3, while the module's own index stays at 0; the two are kept
    // apart on purpose and should not be merged.
    EXPECT_EQ(module()->runeIndex(), 0) << "the shown hole stays";

    // A reply for a hole the artifact lacks changes nothing.
    r->pos = 40;
    // Position 40 lies past the four holes. Without a bounds check, the padding would stretch the
    // list to 41 entries and a second h1 would leave the bag.
    module()->onRuneInlay(r);
    EXPECT_EQ(h->artifact->runeList->size(), 4u);
    EXPECT_EQ(user->allRunes().getAmount("h1"), 1);

    // Taking a rune out blanks its entry instead of removing it, which keeps the positions of the
    // other holes. The rune returns to the bag, 1 + 1 = 2, and its 80 hp are gone again.
    auto off = std::make_shared<SRuneDismantleResponse>();
    off->pos = 3;
    off->runedata = DRewardInfoList{rewardInfo(604, "h1", 1)};
    module()->onRuneDismantle(off);
    EXPECT_EQ((*h->artifact->runeList)[3], "");
    EXPECT_EQ(user->allRunes().getAmount("h1"), 2);
    EXPECT_DOUBLE_EQ(h->readAttribute(2), hpBefore);
}

// The first two rows have more cash than needed, so only the hole's state can stop them. The last
// two use the openable hole with 49 and 50 cash, one below the price and exactly at it.
TEST_F(ArtifactModuleTest, AHoleOpensOnlyFromItsOpenableStateWithTheCashAndTheReplyTakesThePrice) {
    struct Case {
        int32_t hole, cash;
        const char* text;  // null: sent
    };
    for (const auto& c : std::vector<Case>{{0, 100, "该符石孔已经开启,不用在解锁"},
                                           {3, 100, "该符石孔封印中,无法开启"},
                                           {2, 49, "钻石不够,无法开启"},
                                           {2, 50, nullptr}}) {
        user->allHeroes.clear();
        auto h = activated();
        user->setCash(c.cash, std::nullopt);
        const size_t before = sentOf(CRuneHoleOpenRequest::MSG_NUM);
        // The event carries the hero's view with it, so the hero need not be chosen first.
        raise(std::make_shared<ArtifactOpenRuneHoleEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_OPEN_RUNE_HOLE_CLICK, viewOf(h), c.hole));
        EXPECT_EQ(sentOf(CRuneHoleOpenRequest::MSG_NUM), before + (c.text ? 0 : 1)) << c.hole << " " << c.cash;
        EXPECT_EQ(dialogText(), c.text ? c.text : "<none>");
        closeDialog();
        if (c.text) continue;
        // The reply is given no price. The module takes it from the design table, which is how 50
        // cash becomes 0.
        auto r = std::make_shared<SRuneHoleOpenResponse>();
        r->artifactId = "a1";
        r->uiPos = 2;
        module()->onRuneHoleOpen(r);
        EXPECT_EQ(h->artifact->runeHoleList[2], 1);
        EXPECT_EQ(user->cash(), 0) << "exactly the price leaves none";
        // Only this hole is redrawn, with its new state, instead of the whole rune view. The
        // refused rows never reach this point, so one refresh is all there can be.
        ASSERT_EQ(screen->holeRefreshes.size(), 1u);
        EXPECT_EQ(screen->holeRefreshes[0].first->runeHoleState, ArtifactRuneOpenUiData::CAN_INSERTED);
        EXPECT_EQ(screen->holeRefreshes[0].second, 2);
    }
}

TEST_F(ArtifactModuleTest, ACompoundNeedsTheCountAndCompoundAllReplacesTheWholeStore) {
    auto h = activated();
    user->allRunes().updateMaterials({{"r1", 2}, {"h1", 1}});
    raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_TAB_CLICK, viewOf(h)));
    // The tab opens on hole 0, which takes both runes. They share level 1 and are sorted by id, h1
    // before r1, so r1 is the last entry.
    auto r1 = screen->bag.back();
    ASSERT_EQ(r1->rewardDataID, "r1");
    raise(std::make_shared<ArtifactRuneCompoundEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_COMPOUND, r1));
    EXPECT_EQ(sentOf(CRuneCompoundRequest::MSG_NUM), 0u);
    EXPECT_EQ(dialogText(), "符石不够,合成失败");
    closeDialog();
    // Only the view's count is raised; the store still holds two. The request goes out all the
    // same, so the local check reads the record in the event and not the bag.
    r1->curAmount = 3;
    raise(std::make_shared<ArtifactRuneCompoundEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_COMPOUND, r1));
    EXPECT_EQ(lastOf<CRuneCompoundRequest>()->runeId, "r1");

    // This event has no payload. The hole and the artifact id in the request come from what the
    // module remembered when the rune tab was opened.
    raise(ArtifactModule::EVENT_PANEL_ARTIFACT_RUNE_ALL_COMPOUND);
    auto all = lastOf<CRuneAllCompoundRequest>();
    EXPECT_EQ(all->pos, 0);
    EXPECT_EQ(all->artifactId.value_or(""), "a1");
    auto reply = std::make_shared<SRuneAllCompoundResponse>();
    // The reply holds the complete rune store, not the changes. Runes it does not name are gone,
    // so merging it into the old counts would wrongly keep r1 and h1.
    reply->allRunes = std::map<std::string, int32_t>{{"r2", 1}};
    module()->onRuneAllCompound(reply);
    EXPECT_EQ(user->allRunes().materials(), (Materials::Counts{{"r2", 1}})) << "h1 is gone from the store";
    EXPECT_EQ(ids(screen->bag), std::vector<std::string>{"r2"});
}

// Code 1 has no text although 2 and 4 do, so a code between known ones must also be handled as
// unknown. 25 and -3 lie just past the highest code used here and below zero.
TEST_F(ArtifactModuleTest, AnErrorCodeShowsItsTextAndAnUnknownCodeOnlyLogs) {
    struct Case {
        int32_t code;
        std::string dialog;
    };
    for (const auto& c : std::vector<Case>{{24, "能源已达最高等级，无法继续合成"},
                                           {2, "强化等级已经达到上限"},
                                           {4, "符石不够,合成失败"},
                                           {1, "<none>"},
                                           {25, "<none>"},
                                           {-3, "<none>"}}) {
        // Created anew for each case, so a line logged for one code can't satisfy the check for
        // another.
        LogCapture log;
        module()->onError(std::make_shared<SArtifactErrorResponse>(c.code));
        EXPECT_EQ(dialogText(), c.dialog) << c.code;
        if (c.dialog == "<none>") {
            // The logged line must end in the code itself, since nothing is shown on screen that
            // would tell which error came in.
            EXPECT_TRUE(log.has("神器系统错误码返回异常:  " + std::to_string(c.code))) << c.code;
        }
        closeDialog();
    }
}

// No panel was opened beforehand, so `screen` being usable below shows that the reply itself
// brings up the unseal view.
TEST_F(ArtifactModuleTest, AnUnsealReplySetsTheProgressWhichMayPassAFullBar) {
    user->readMaterials(601).updateMaterial("essence", 3);
    auto r = std::make_shared<SArtifactUnsealResponse>();
    // A total, not a gain: it is stored as it comes. The progress is 130 / 100 = 1.3 and is passed
    // on without being cut to 1, so a view drawing the bar must accept values above 1.
    r->totalExp = 130;
    r->consume = rewardInfo(601, "essence", 1);
    module()->onUnseal(r);
    EXPECT_EQ(user->unsealExp, 130);
    EXPECT_EQ(user->readMaterials(601).getAmount("essence"), 2);
    ASSERT_TRUE(screen->open);
    EXPECT_DOUBLE_EQ(screen->open->first, 1.3);
    EXPECT_EQ(screen->open->second->rewardDataID, "essence");
    // The item shown is the price of a charge from the design table, one essence; the two left in
    // the bag are not what this field holds.
    EXPECT_EQ(screen->open->second->designAmount, 1);
}
