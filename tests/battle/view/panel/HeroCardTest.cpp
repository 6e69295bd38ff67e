// The hero cards of the bottom bar: tap and drag thresholds, selection, skill readiness, deaths and swaps.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "display/geom/UIGrid3Manager.h"

using namespace vt;

namespace {
class HeroCardTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        panel->initHeros(teams({{"a", "b"}, {"c", ""}, {"e", "f"}}));
        load();
    }
    // A press at y 500 and one move to 500 - lift, then the finger lifted.
    void drag(BattleHero& c, double lift, bool lifted = true) {
        c.onPress(100, 500);
        c.onMove(100, 500 - lift);
        if (lifted) c.onRelease();
    }
    size_t count(const std::string& name) const { return size_t(std::count(log.names.begin(), log.names.end(), name)); }
};
}  // namespace

TEST_F(HeroCardTest, ALiftOfFiveIsATapAndALiftBeyondOneHundredTwentyAsksForThePartner) {
    struct Case {
        size_t card;
        double lift;
        bool releaseFinger;
        std::vector<std::string> events;
        double cardY;  // before the finger is lifted
    };
    const std::string SEL = PanelBattle::EVENT_SELECT_HERO_CLICK, CHG = PanelBattle::EVENT_CHANGE_HERO_CLICK;
    const Case cases[] = {
        {0, 5, true, {SEL}, 0},
        {0, -80, true, {SEL}, 0},  // downward never cancels a tap
        {0, 6, true, {}, -6},
        {0, 120, true, {}, -115},
        {0, 121, false, {CHG}, -115},  // raised during the move
        {1, 121, true, {}, 0},         // no partner: only the tap is cancelled
        {1, 3, true, {SEL}, 0},
    };
    for (const auto& c : cases) {
        log.names.clear();
        panel->selectHero("e");  // no card of the cases is marked
        bottom().clearMove();
        auto& card = this->card(c.card);
        card.onPress(100, 500);
        card.onMove(100, 500 - c.lift);
        EXPECT_EQ(card.y(), c.cardY) << "lift " << c.lift;
        if (c.releaseFinger) card.onRelease();
        EXPECT_EQ(log.names, c.events) << "card " << c.card << " lift " << c.lift;
        if (c.releaseFinger && c.events.empty() && c.card == 0) {
            EXPECT_EQ(card.y(), 0) << "dropped back";
        }
    }
}

TEST_F(HeroCardTest, TheChangeEventCarriesThePositionAndTheRecord) {
    drag(card(2), 200, false);
    ASSERT_EQ(log.events.size(), 1u);
    auto e = std::dynamic_pointer_cast<BattleChangeHeroEvent>(log.events[0]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->index, 2);
    EXPECT_EQ(e->hero, card(2).uiData());
    // The preview of the partner stands above the lifted card, fully opaque at the top.
    EXPECT_EQ(bottom().previews()[2]->layerParent(), bottom().moveLayer());
    EXPECT_EQ(bottom().previews()[2]->y(), 205 - 115);
    EXPECT_NEAR(bottom().previews()[2]->alpha(), 1, 1e-9);
}

TEST_F(HeroCardTest, ATapOnTheMarkedCardAndSelectHeroRaiseNothing) {
    panel->selectHero("a");
    EXPECT_EQ(bottom().selectedPosition(), 0);
    drag(card(0), 0);
    EXPECT_TRUE(log.names.empty());
    drag(card(1), 0);
    ASSERT_EQ(log.events.size(), 1u);
    auto e = std::dynamic_pointer_cast<BattleHeroEvent>(log.events[0]);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->hero->id, "c");
    EXPECT_EQ(bottom().selectedPosition(), 1);
}

TEST_F(HeroCardTest, TheSkillIsReadyWhenTheBeansCoverItsCost) {
    struct Case {
        int32_t power, beans;
        bool ready;
        bool countShown;
    };
    const Case cases[] = {{2, 2, true, true}, {3, 2, false, true}, {0, 0, true, false}, {1, 0, false, true}};
    for (const auto& c : cases) {
        auto t = teams({{"x", ""}});
        t[0].hero->leaderSkill->power = c.power;
        panel->initHeros(t);
        panel->skillNum(c.beans);
        EXPECT_EQ(card(0).skillReady(), c.ready) << c.power << " of " << c.beans;
        EXPECT_EQ(card(0).skillAreaOn(), c.ready);
        EXPECT_EQ(card(0).glowShown(), c.ready);
        EXPECT_EQ(card(0).rageGroup()->visible(), c.countShown);
    }
    card(0).onSkillTap();
    EXPECT_EQ(log.names.back(), PanelBattle::EVENT_RELEASE_SKILL_CLICK);
    // No card takes a tap, a drag or a skill tap while changes are shut.
    log.names.clear();
    panel->canChangeHero(false);
    card(0).onSkillTap();
    drag(card(0), 0);
    EXPECT_TRUE(log.names.empty());
    panel->canChangeHero(true);
    drag(card(0), 0);
    EXPECT_EQ(log.names.size(), 1u);
}

TEST_F(HeroCardTest, HpBarsFollowTheRatioWithAMinimumWidth) {
    const std::pair<double, int32_t> cases[] = {{1, 210}, {0.5, 105}, {0.01, 12}};
    for (const auto& [ratio, width] : cases) {
        panel->refeshHp("a", ratio, false);
        EXPECT_TRUE(card(0).hpBar()->visible());
        EXPECT_EQ(card(0).hpBar()->sizeW(), width) << ratio;
    }
    panel->refeshHp("a", 0, false);
    EXPECT_FALSE(card(0).hpBar()->visible());
    // The partner's bar is part of the card.
    panel->refeshHp("b", 0.5, false);
    ASSERT_TRUE(card(0).partnerHpBar());
    EXPECT_TRUE(card(0).partnerHpBar()->parent());
    EXPECT_TRUE(card(0).partnerHpBar()->visible());
    EXPECT_EQ(card(0).partnerHpBar()->width(), 19);
    panel->refeshHp("b", 0, false);
    EXPECT_FALSE(card(0).partnerHpBar()->visible());
}

TEST_F(HeroCardTest, TheDeathWalkDarkensTheHeroOverElevenFrames) {
    panel->refeshHp("a", 0, false);
    panel->dead("a");
    EXPECT_TRUE(card(0).heroDeadShown());
    EXPECT_FALSE(card(0).mainAreaOn());
    std::vector<uint32_t> seen;
    for (int i = 0; i < 12; ++i) {
        step();
        seen.push_back(card(0).heroPortrait()->color());
    }
    const std::vector<uint32_t> walk(BattleHero::DEATH_WALK.begin(), BattleHero::DEATH_WALK.end());
    EXPECT_EQ(std::vector<uint32_t>(seen.begin(), seen.begin() + 11), walk);
    EXPECT_EQ(seen[11], 0x4E4E4Eu) << "the walk ends dark and stays";
    panel->dead("a");  // the mark shows: nothing starts again
    step();
    EXPECT_EQ(card(0).heroPortrait()->color(), 0x4E4E4Eu);
}

TEST_F(HeroCardTest, APartnersFateNeverChangesWhatTheLivingOrDeadHerosCardTakes) {
    // The partner dies while the hero fights: the card still takes taps, but no drag.
    panel->refeshHp("b", 0, false);
    panel->dead("b");
    EXPECT_TRUE(card(0).partnerDeadShown());
    EXPECT_TRUE(card(0).mainAreaOn());
    drag(card(0), 200);
    EXPECT_TRUE(log.names.empty()) << "a dead partner cannot come in";
    drag(card(0), 0);
    EXPECT_EQ(log.names, (std::vector<std::string>{PanelBattle::EVENT_SELECT_HERO_CLICK}));

    // The hero of another card dies; a positive ratio of its partner does not bring the card back.
    panel->refeshHp("e", 0, false);
    panel->dead("e");
    panel->refeshHp("f", 0.8, false);
    EXPECT_TRUE(card(2).heroDeadShown());
    EXPECT_FALSE(card(2).mainAreaOn());
    // Nor does turning auto fight off.
    panel->setAuto(true);
    panel->setAuto(false);
    EXPECT_FALSE(card(2).mainAreaOn());
    // The hero's own positive ratio does.
    panel->refeshHp("e", 0.3, false);
    EXPECT_FALSE(card(2).heroDeadShown());
    EXPECT_TRUE(card(2).mainAreaOn());
}

TEST_F(HeroCardTest, ASwapTakesSevenFramesAndExchangesHeroAndPartner) {
    panel->refeshHp("a", 0.3, false);
    panel->changeMainHero("b");
    panel->changeMainHero("b");  // running: nothing more
    panel->changeMainHero("f");  // a second card swaps beside it
    EXPECT_TRUE(bottom().swapping("b"));
    EXPECT_TRUE(bottom().swapping("f"));
    step(6);
    EXPECT_NEAR(card(0).scaleX(), 1 - 6 * 0.025, 1e-9);
    EXPECT_EQ(card(0).uiData()->hero->id, "a");
    step();
    EXPECT_FALSE(bottom().swapping("b"));
    EXPECT_FALSE(bottom().swapping("f"));
    EXPECT_EQ(card(0).uiData()->hero->id, "b");
    EXPECT_EQ(card(0).uiData()->changeHero->id, "a");
    EXPECT_DOUBLE_EQ(card(0).uiData()->changeHeroPCT, 0.3);
    EXPECT_EQ(card(0).scaleX(), 1);
    EXPECT_EQ(card(0).alpha(), 1);
    EXPECT_EQ(bottom().previews()[0]->uiData()->hero->id, "a");
    EXPECT_EQ(card(2).uiData()->hero->id, "f");
    // The id of no partner, or of a card's hero, starts nothing.
    panel->changeMainHero("c");
    panel->changeMainHero("zz");
    EXPECT_FALSE(bottom().swapping("c"));
    EXPECT_EQ(panel->getX("f"), 660);
    EXPECT_EQ(panel->getX("e"), 0) << "a partner has no card of its own";
    EXPECT_FALSE(panel->getBattleHero("a")) << "a partner is not a card's hero";
}

TEST_F(HeroCardTest, ASwapOntoADeadPartnerShowsTheDeadHeroWithoutAnotherWalk) {
    panel->refeshHp("b", 0, false);
    panel->dead("b");
    step(11);
    panel->changeMainHero("b");
    step(7);
    EXPECT_EQ(card(0).uiData()->hero->id, "b");
    EXPECT_TRUE(card(0).heroDeadShown());
    EXPECT_FALSE(card(0).mainAreaOn());
    EXPECT_EQ(card(0).heroPortrait()->color(), 0x4E4E4Eu);
    EXPECT_FALSE(card(0).partnerDeadShown());
}

TEST_F(HeroCardTest, BattleFinishedTakesNoMorePresses) {
    card(0).onPress(100, 500);
    card(0).onMove(100, 450);
    panel->battleFinished();
    EXPECT_EQ(card(0).y(), 0);
    card(0).onRelease();
    drag(card(1), 0);
    EXPECT_TRUE(log.names.empty());
}

namespace {
// The heroes' and skills' own icons live in the shared icon atlases, not in the panel's.
class HeroCardIconTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        test::writeAtlasFolder(roots->install, BattleContent::HERO_ICONS, "heroicons.png",
                               {{"hero_a_s", 44, 44, BLUE}, {"hero_b_s", 46, 46, RED}});
        test::writeAtlasFolder(roots->install, BattleContent::SKILL_ICONS, "skill.png", {{"skill_a", 22, 22, CYAN}});
    }
    static double texWidth(const gpu::ImagePtr& img) { return img && img->texture() ? img->texture()->width() : -1; }
};
}  // namespace

TEST_F(HeroCardIconTest, PortraitsAndTheSkillIconComeFromTheSharedAtlasesOnceTheyArrive) {
    auto teams = this->teams({{"a", "b"}, {"c", ""}});
    teams[0].hero->smallResID = "hero_a_s";
    teams[0].hero->leaderSkill->smallResID = "skill_a";
    teams[0].changeHero->smallResID = "hero_b_s";
    teams[1].hero->smallResID = "hero_nowhere_s";
    panel->initHeros(teams);
    load();
    // The hero dies before its icon has come: the new picture must keep the card dark.
    panel->refeshHp("a", 0, false);
    panel->dead("a");
    for (int i = 0; i < 30 && !content().iconMap(BattleContent::HERO_ICONS); ++i) step();
    ASSERT_TRUE(content().iconMap(BattleContent::HERO_ICONS));
    for (int i = 0; i < 30 && !content().iconMap(BattleContent::SKILL_ICONS); ++i) step();
    for (int i = 0; i < 12; ++i) step();  // the death walk runs out

    EXPECT_EQ(texWidth(card(0).heroPortrait()), 44) << "the hero's own icon";
    EXPECT_EQ(texWidth(card(0).partnerPortrait()), 46);
    EXPECT_EQ(texWidth(card(0).skillIcon()), 22);
    EXPECT_EQ(texWidth(card(1).heroPortrait()), 40) << "an icon no atlas holds: the default portrait";
    EXPECT_EQ(card(0).heroPortrait()->color(), BattleHero::DARK);
    EXPECT_EQ(card(0).skillIcon()->color(), BattleHero::DARK);
    EXPECT_EQ(card(0).partnerPortrait()->color(), BattleHero::PARTNER_TINT);
    EXPECT_EQ(texWidth(bottom().previews().at(0)->heroPortrait()), 46) << "the preview shows the partner";

    // A swap draws the partner from the shared atlas too.
    panel->refeshHp("b", 1, false);
    panel->changeMainHero("b");
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(card(0).uiData()->hero->id, "b");
    EXPECT_EQ(texWidth(card(0).heroPortrait()), 46);
    EXPECT_EQ(card(0).heroPortrait()->color(), BattleHero::NORMAL);
}
