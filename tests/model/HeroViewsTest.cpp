/*
 * Checks the view objects that the screens read from a hero: the full view, the fragment view and
 * the favour view. The base fixture supplies design h1 with its star and strengthen records. A
 * test changes those shared records or the player's goods, makes a hero through the factory, and
 * compares the view it reads. A view is a snapshot, so tests read a new one after each change. The
 * rules, the artifact tables and the table containers are shared beyond one test and are put back
 * or replaced between tests.
 */
#include "HeroTestSupport.h"

#include "AstrolabeTestSupport.h"

#include "model/hero/Artifact.h"
#include "model/tables/ItemData.h"
#include "model/view/HeroFavourUiData.h"

using namespace vt;
using namespace vt::test;

namespace {

// The astrolabe and artifact tables as their features would install them.
struct TableRules : FixedRules {
    // Maps a hero design id to the skill ids its astrolabe offers. It starts empty, so only tests
    // that fill it see offered skills.
    std::map<std::string, std::vector<std::string>> astrolabe;
    std::vector<std::string> readAllHeroSkill(const std::string& heroDataId) override {
        auto it = astrolabe.find(heroDataId);
        return it == astrolabe.end() ? std::vector<std::string>{} : it->second;
    }
};
// Answers on two separate paths: one for an artifact the hero owns, marked as activated, and one
// for a design id alone, which gives null when the id is not in the map.
struct ArtifactViews : ArtifactTables {
    std::map<std::string, std::string> artifacts;  // design id -> picture
    bool hasArtifactData(const std::string& id) const override { return artifacts.count(id) > 0; }
    std::string artifactName(const std::string&) const override { return ""; }
    std::optional<double> strengthenAddPercent(int32_t) const override { return std::nullopt; }
    std::shared_ptr<ArtifactUiData> readArtifactUiData(const Artifact& a) const override {
        auto v = std::make_shared<ArtifactUiData>();
        // The prefix keeps the result of the owned path apart from the plain picture name of the
        // design path.
        v->res = "owned " + a.dataId.value_or("");
        v->isActivation = true;
        return v;
    }
    std::shared_ptr<ArtifactUiData> readArtifactDataUiData(const std::string& id) const override {
        auto it = artifacts.find(id);
        if (it == artifacts.end()) return nullptr;
        auto v = std::make_shared<ArtifactUiData>();
        v->res = it->second;
        return v;
    }
};

class HeroViewsTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The installed rules and the tables member are the same object, so a test can fill the
        // astrolabe map later and the views will see it.
        FeatureRulesLink::install(std::static_pointer_cast<FeatureRulesLink>(tables));
        // Level 30 is the bound for the level-up dot and at least as high as the wear level of
        // every trinket used here.
        user->level = 30;
    }
    void TearDown() override {
        // The tables are held in a static member and would otherwise stay installed for the next
        // test.
        Artifact::tables.reset();
        HeroTest::TearDown();
    }
    // An owned hero made by the factory with the player as owner.
    HeroPtr owned(int32_t level = 1, int32_t star = 1, int32_t step = 0) {
        // Hero id u1 is fixed, and the player is passed as owner as well as getting the hero
        // added. A hero without an owner gives a different view.
        auto h = HeroManager::instance().createHero(design->id, "u1", level, star, step, user.get());
        user->addHero(h);
        return h;
    }
    static std::vector<std::string> skillIds(const HeroUiData& v) {
        std::vector<std::string> out;
        // A view without a skill list counts as one with an empty list.
        for (const auto& s : v.skills.value_or(std::vector<std::shared_ptr<SkillUiData>>{})) out.push_back(s->dataId);
        return out;
    }
    static std::shared_ptr<SkillUiData> skillView(const HeroUiData& v, const std::string& dataId) {
        for (const auto& s : v.skills.value_or(std::vector<std::shared_ptr<SkillUiData>>{}))
            if (s->dataId == dataId) return s;
        // Null means that the view does not list the skill, which some tests expect.
        return nullptr;
    }
    // Both parts are needed: the record that makes the item an experience item, and a stock of it
    // among the player's materials.
    void giveExpItem() {
        auto d = std::make_shared<ItemHeroExpData>();
        d->id = "exp_potion";
        ItemContainer::instance()->heroExps[d->id] = d;
        user->readMaterials(603).updateMaterial("exp_potion", 2);
    }

    std::shared_ptr<TableRules> tables = std::make_shared<TableRules>();
};

TEST_F(HeroViewsTest, BasicValuesComeFromTheHeroAndItsQuality) {
    design->growupAttributes = AttributeMap{{3, 10}, {4, 2}};
    design->baseAttributes = {{3, 100}};
    auto starAttrs = std::map<int32_t, HeroStarAttributePtr>{{3, std::make_shared<HeroStarAttribute>()}};
    // Star 2 raises the growth of attribute 3 by half, so 10 becomes 15 in the view. Attribute 4
    // has no star entry and stays at 2.
    starAttrs[3]->grow = 0.5;
    starRecord(2)->attributes = starAttrs;
    // Level 5, star 2 and step 5. Step 5 falls in quality 2, which supplies the name, the
    // description and both pictures.
    auto h = owned(5, 2, 5);
    h->exp = 42;
    auto v = h->readUiData();
    EXPECT_EQ(v->id, "u1");
    EXPECT_EQ(v->dataId, "h1");
    EXPECT_EQ(v->name, "h1 q2");
    EXPECT_EQ(v->description, "h1 d2");
    EXPECT_EQ(v->smallResID, "h1_s2");
    EXPECT_EQ(v->commonResID, "h1_c2");
    EXPECT_EQ(v->quality, 2);
    EXPECT_EQ(v->strengthenLv, 2);  // quality 2 begins at step 3
    EXPECT_EQ(v->level, 5);
    EXPECT_EQ(v->curExp, 42);
    // The fixture gives levels 1 to 20 a bar of 100 each, which is why level 21 below has none and
    // reads -1.
    EXPECT_EQ(v->maxExp, 100);
    EXPECT_EQ(v->maxStar, 5);
    EXPECT_EQ(v->grade, 2);
    EXPECT_EQ(v->heroType, 3);
    EXPECT_EQ(v->fighting, h->fightingNumber());
    EXPECT_EQ(v->growupAttributes, (std::map<std::string, double>{{"3", 15}, {"4", 2}}));
    EXPECT_EQ(v->attributes, h->uiTotalAttributesMap);
    h->level = 21;  // no bar for 21
    EXPECT_EQ(h->readUiData()->maxExp, -1);
}

TEST_F(HeroViewsTest, ArmorClosesGapsAndTrinketsKeepTheirSlots) {
    // Three armor types are defined but only types 0 and 2 are worn, which leaves a gap at type 1.
    for (int t = 0; t < 3; ++t) {
        auto e = std::make_shared<EquipData>();
        e->id = "a" + std::to_string(t);
        e->type = t;
        auto table = EquipContainer::instance();
        if (!table->mapDesignData) table->mapDesignData = DesignDataMap{};
        (*table->mapDesignData)[e->id] = e;
    }
    trinketDesign("t1", 1, 20, 3);
    trinketDesign("t3", 3, 20, 3);
    auto h = owned();
    h->addEquip(EquipManager::instance().createEquip("a0", "e0", 0), user.get());
    h->addEquip(EquipManager::instance().createEquip("a2", "e2", 0), user.get());
    h->addTrinket(EquipManager::instance().createTrinket("t1", "x1"), user.get());
    h->addTrinket(EquipManager::instance().createTrinket("t3", "x3"), user.get());
    auto v = h->readUiData();
    ASSERT_TRUE(v->equips);
    // Armor is listed without a place for the missing type, so an index in this list is not the
    // armor type.
    ASSERT_EQ(v->equips->size(), 2u);
    EXPECT_EQ((*v->equips)[0]->id, "e0");
    EXPECT_EQ((*v->equips)[1]->id, "e2");
    ASSERT_TRUE(v->trinkets);
    // Trinkets always fill four places here, with null for an empty one. The index is the
    // trinket's type: x1 of type 1 sits at index 1.
    ASSERT_EQ(v->trinkets->size(), 4u);
    EXPECT_FALSE((*v->trinkets)[0]);
    EXPECT_EQ((*v->trinkets)[1]->id, "x1");
    EXPECT_FALSE((*v->trinkets)[2]);
    EXPECT_EQ((*v->trinkets)[3]->id, "x3");
}

TEST_F(HeroViewsTest, ABetterBagTrinketSetsTheTip) {
    // The worn trinket fits slot 1, with wear level 20 and quality 3. Each bag entry below is a
    // pair of wear level and quality.
    trinketDesign("worn", 1, 20, 3);
    struct Case { const char* name; std::vector<std::pair<int32_t, int32_t>> bag; bool tip; };
    // Wear level is compared first and quality only decides between equal wear levels. So {30, 0}
    // beats the worn {20, 3}, while {10, 5} does not.
    const Case cases[] = {
        {"same wear level, higher quality", {{20, 4}}, true},
        {"higher wear level", {{10, 1}, {30, 0}}, true},
        {"lower wear level only", {{10, 5}}, false},
        {"same wear level, same or lower quality", {{20, 2}, {20, 3}}, false},
        {"empty bag", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player gives every case an empty bag. The fixture and UserManager must both point
        // to it, and its level has to be set again.
        user = std::make_shared<User>();
        user->level = 30;
        UserManager::instance().user = user;
        int n = 0;
        for (auto [wear, quality] : c.bag) {
            const std::string id = "bag" + std::to_string(n++);
            trinketDesign(id, 1, wear, quality);
            user->addTrinket(EquipManager::instance().createTrinket(id, id + "_u"));
        }
        auto h = owned();
        h->addTrinket(EquipManager::instance().createTrinket("worn", "w"), user.get());
        auto v = h->readUiData();
        EXPECT_EQ((*v->trinkets)[1]->isTips, c.tip);
    }
}

TEST_F(HeroViewsTest, SkillListOrderDefaultLeaderThenLimitsAsTexts) {
    // skill also enters each id in the skill table, so the views can find a name and an icon for
    // it.
    design->spHeroSkillList = std::vector<HeroSkillDataPtr>{skill("sp_star10", 0, 10), skill("sp_star2", 0, 2)};
    design->passiveHeroSkillList = std::vector<HeroSkillDataPtr>{skill("pa_star1", 0, 1), skill("pa_open", 0, 0)};
    design->manualHeroSkillList = std::vector<HeroSkillDataPtr>{skill("ma_q2", 3, 1)};
    // The leader skill opens at star 9, the star of the hero made below, so the factory gives it
    // to the hero.
    design->leaderHeroSkill = skill("lead", 0, 9);
    auto h = owned(1, 9, 0);  // star 9 unlocks the leader skill and sp_star2, not sp_star10
    ASSERT_TRUE(h->leaderSkill);
    auto v = h->readUiData();
    // Unlock stars as texts: 0, 1 (quality 1 before 2), 10, 2.
    EXPECT_EQ(skillIds(*v), (std::vector<std::string>{"d1", "lead", "pa_open", "pa_star1", "ma_q2", "sp_star10",
                                                      "sp_star2"}));
    // The leader skill is the same object in both places, not a second view with equal values.
    EXPECT_EQ(v->leaderSkill, (*v->skills)[1]);
    auto own = skillView(*v, "pa_star1");
    // A filled id marks a skill the hero has. An empty id marks one shown from the design, at
    // level 1.
    EXPECT_FALSE(own->id.empty());
    // The required step is shown as a quality: step 0 gives quality 1, and step 3 of ma_q2 gives
    // quality 2.
    EXPECT_EQ(own->limitOpenQuality, 1);
    EXPECT_EQ(own->limitOpenStar, 1);
    auto locked = skillView(*v, "sp_star10");
    EXPECT_TRUE(locked->id.empty());
    EXPECT_EQ(locked->level, 1);
    EXPECT_EQ(locked->limitOpenStar, 10);
    auto manual = skillView(*v, "ma_q2");
    EXPECT_TRUE(manual->id.empty());  // manual skills are always shown from the design
    EXPECT_EQ(manual->limitOpenQuality, 2);
    EXPECT_EQ(skillView(*v, "d2"), nullptr);  // only the current quality's default skill is listed
    EXPECT_EQ(own->name, "name pa_star1");
    EXPECT_EQ(own->smallResID, "pa_star1_icon");
}

TEST_F(HeroViewsTest, ALeaderSkillOtherThanTheDesignsHidesTheDesignsOne) {
    design->leaderHeroSkill = skill("lead", 0, 0);
    skillDesign("lead_from_server");
    auto h = owned();
    // The factory has already given the hero the design's leader skill, because its limits are 0.
    // Changing the id makes the two differ.
    h->leaderSkill->dataId = "lead_from_server";
    EXPECT_EQ(skillView(*h->readUiData(), "lead"), nullptr);
    EXPECT_NE(skillView(*h->readFragmentUiData(), "lead"), nullptr);  // the fragment view makes no exception
}

TEST_F(HeroViewsTest, SkillsWithoutDesignAreLoggedAndLeftOut) {
    // With a limit of star 9 the hero at star 1 does not own this skill, so the view reaches it
    // through the design.
    design->spHeroSkillList = std::vector<HeroSkillDataPtr>{skill("gone_from_table", 0, 9)};
    auto h = owned();
    auto mine = std::make_shared<Skill>();
    // This skill is carried by the hero itself but was never entered in the skill table. The two
    // cases are logged with different messages.
    mine->init("also_gone");
    h->passiveSkillList.push_back(mine);
    (*SkillContainer::instance()->mapDesignData).erase("gone_from_table");
    LogCapture log;
    auto v = h->readUiData();
    EXPECT_EQ(skillIds(*v), std::vector<std::string>{"d1"});
    EXPECT_TRUE(log.has("英雄：h1的技能数据为null，skillDataId: also_gone"));
    EXPECT_TRUE(log.has("heroDataId:h1身上找不到技能：gone_from_table"));
}

TEST_F(HeroViewsTest, AstrolabeSkillsOwnedThenOffered) {
    skillDesign("ast_a");
    skillDesign("ast_b");
    // The offered order is b before a, yet the view puts the owned ast_a first and then what is
    // left of the offer.
    tables->astrolabe["h1"] = {"ast_b", "ast_a"};
    auto h = owned();
    auto a = std::make_shared<Skill>();
    a->init("ast_a");
    h->astrolabeSkillList = {a};
    auto v = h->readUiData();
    EXPECT_EQ(skillIds(*v), (std::vector<std::string>{"d1", "ast_a", "ast_b"}));
    // limitAstrolabeOpen tells an owned astrolabe skill from one that is only offered. The
    // fragment view lists neither.
    EXPECT_TRUE(skillView(*v, "ast_a")->limitAstrolabeOpen);
    EXPECT_TRUE(skillView(*v, "ast_b")->isAstrolabeSkill);
    EXPECT_FALSE(skillView(*v, "ast_b")->limitAstrolabeOpen);
    EXPECT_EQ(skillIds(*h->readFragmentUiData()), std::vector<std::string>{"d1"});
}

TEST_F(HeroViewsTest, WithoutInstalledRulesTheAstrolabeTableOffersItsSkills) {
    // Nothing installs astrolabe rules in the game: the view reads the astrolabe table itself.
    FeatureRulesLink::install(std::make_shared<FeatureRulesLink>());
    auto charts = std::make_shared<AstrolabeContainer>();
    charts->mapDesignData = DesignDataMap{};
    auto chart = std::make_shared<AstrolabeData>();
    chart->id = "c";
    // Point 8 belongs to hero h2, so its skill must not appear in the view of h1.
    chart->pointAttrMap = {{"7", astrolabePoint("7", "h1", 3, 0, 10)}, {"8", astrolabePoint("8", "h2", 3, 0, 10)}};
    (*charts->mapDesignData)["c"] = chart;
    charts->setInstance(charts);
    skillDesign("sk7");
    skillDesign("sk8");
    auto v = owned()->readUiData();
    // The table is reset as soon as the view is built and before the checks, since a failing
    // ASSERT leaves the test at once and would skip a reset placed after it.
    DesignInstance<AstrolabeContainer>::resetForTests();
    EXPECT_EQ(skillIds(*v), (std::vector<std::string>{"d1", "sk7"}));
    auto offered = skillView(*v, "sk7");
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->isAstrolabeSkill);
    EXPECT_FALSE(offered->limitAstrolabeOpen);
}

TEST_F(HeroViewsTest, AnIconThatIsAPathShowsTheDefaultPicture) {
    // This replaces the entry for d1 that the fixture made, so the hero's default skill now has a
    // path as its icon.
    skillDesign("d1", "../../etc/passwd");
    auto h = owned();
    LogCapture log;
    auto v = h->readUiData();
    EXPECT_EQ(skillView(*v, "d1")->smallResID, "item_default");
    EXPECT_EQ(skillView(*v, "d1")->commonResID, "item_default");
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(HeroViewsTest, StarUpFlags) {
    starRecord(1)->fragmentAmount = 30;
    starRecord(1)->money = 5000;
    struct Case { const char* name; int32_t fragments; double money; int32_t limit; bool starUp, starMax; };
    // The first three cases sit at or just below the cost of 30 fragments and 5000 money. In the
    // last the hero is level 1 and the star asks for level 5, which sets both flags.
    const Case cases[] = {
        {"enough of both", 30, 10000, 0, true, false},
        {"a fragment short", 29, 10000, 0, false, false},
        {"money short", 30, 4999, 0, false, false},
        {"level below the star's limit reads as max", 30, 10000, 5, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        starRecord(1)->limitHeroLevel = c.limit;
        // The fragments are stored under the design id. The amount is set and not added, so 29
        // after 30 leaves 29.
        user->readMaterials(401).updateMaterial("h1", c.fragments);
        user->setMoney(c.money);
        auto v = owned(1)->readUiData();
        EXPECT_EQ(v->curFragment, c.fragments);
        EXPECT_EQ(v->maxFragment, 30);
        EXPECT_EQ(v->starUpNeedMoney, 5000);
        EXPECT_EQ(v->isHeroStarUp, c.starUp);
        EXPECT_EQ(v->isStarUpMax, c.starMax);
    }
    // The fixture has records for stars 1 to 5 only. The missing fragment count reads -1, but the
    // missing cost reads 0, and neither flag is set.
    auto beyond = owned(1, 7)->readUiData();  // no record of star 7
    EXPECT_EQ(beyond->maxFragment, -1);
    EXPECT_EQ(beyond->starUpNeedMoney, 0);
    EXPECT_FALSE(beyond->isHeroStarUp);
    EXPECT_FALSE(beyond->isStarUpMax);
}

TEST_F(HeroViewsTest, LevelUpDotNeedsAnExpItemAndALevelBelowThePlayers) {
    // The margin would allow a hero level above the player's. It is set here to show that the dot
    // ignores it: at player level 30, a hero of level 29 gets the dot and one of level 30 does
    // not.
    HeroContainer::instance()->options->levelMaxAdd = 5;
    EXPECT_FALSE(owned(29)->readUiData()->isHeroLv);  // no exp item
    giveExpItem();
    EXPECT_TRUE(owned(29)->readUiData()->isHeroLv);
    EXPECT_FALSE(owned(30)->readUiData()->isHeroLv);  // the margin does not count here
}

TEST_F(HeroViewsTest, StrengthenDotNeedsTheMaterialsAndTheLevel) {
    auto cost = std::make_shared<RewardData>();
    cost->type = 601;
    cost->rewardDataID = "stone";
    // Equal minimum and maximum make the cost exactly 3 stones.
    cost->amountMin = cost->amountMax = 3;
    stepRecord(0)->consumeMaterials = {cost};
    stepRecord(0)->limitHeroLevel = 10;
    EXPECT_FALSE(owned(10)->readUiData()->isHeroStrengthen);  // no stones
    user->readMaterials(601).updateMaterial("stone", 3);
    // The stones are there now, so only the level, 9 against a limit of 10, holds the dot back.
    // Level 10 itself is enough.
    EXPECT_FALSE(owned(9)->readUiData()->isHeroStrengthen);
    EXPECT_TRUE(owned(10)->readUiData()->isHeroStrengthen);
    EXPECT_FALSE(owned(10)->readUiData()->isStrengthenMax);
    // Step 8 is the last record of the fixture's strategy, so it counts as the maximum.
    auto top = owned(10, 1, 8)->readUiData();
    EXPECT_TRUE(top->isHeroStrengthen);  // step 8 costs nothing; the screens hide its dot by the maximum flag
    EXPECT_TRUE(top->isStrengthenMax);
}

TEST_F(HeroViewsTest, APreviewWithoutOwnerShowsItsTableOnlyInTheFragmentView) {
    design->baseAttributes = {{3, 100}};
    auto preview = HeroManager::instance().createFragmentHero("h1", "h1", 1, 1, 0);
    // Without an owner the full view has no attributes, while the fragment view works them out
    // from the design: 100 for attribute 3 at level 1.
    EXPECT_TRUE(preview->readUiData()->attributes.empty());
    auto f = preview->readFragmentUiData();
    EXPECT_EQ(f->attributes, (std::map<int32_t, double>{{3, 100}}));
    EXPECT_TRUE(f->isHeroLv);  // red dots stay at their defaults
    EXPECT_FALSE(f->equips);
    EXPECT_FALSE(f->artifact);
    // The fixture asks 10 fragments per star, so star 1 needs 10.
    EXPECT_EQ(f->maxFragment, 10);
    // The design can give a view without any hero; its own id then serves as the view's id.
    auto fromDesign = design->readUiData();
    EXPECT_EQ(fromDesign->id, "h1");
    EXPECT_EQ(fromDesign->level, 1);
    EXPECT_TRUE(fromDesign->attributes.empty());
}

TEST_F(HeroViewsTest, ArtifactViewOwnedOrFromTheDesign) {
    auto views = std::make_shared<ArtifactViews>();
    Artifact::tables = views;
    design->artifactId = "art9";
    auto h = owned();
    LogCapture log;
    // The design names art9 but the tables do not know it yet, so the view goes without an
    // artifact and logs the id.
    EXPECT_FALSE(h->readUiData()->artifact);
    EXPECT_TRUE(log.has("没有神器ID为:art9的静态数据"));
    views->artifacts["art9"] = "art9_pic";
    auto preview = h->readUiData()->artifact;
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->res, "art9_pic");
    DArtifactInfo info;
    info.id = "a1";
    info.dataId = "art9";
    // Once the hero has an artifact of its own, the view takes the owned path, and the activation
    // flag comes from there.
    h->artifact = ArtifactManager::instance().createArtifact(info);
    EXPECT_TRUE(h->readUiData()->artifact->isActivation);
}

TEST_F(HeroViewsTest, FavourView) {
    auto favour = std::make_shared<HeroFavourData>();
    favour->id = "h1";
    favour->favourDes = "likes tea";
    HeroContainer::instance()->mapFavourAttribute["h1"] = favour;
    auto h = owned();
    h->favourLevel = 2;
    h->favourPoint = 20;
    // Favour level 2 has a bar of 50 in the fixture, which fills levels 1 to 5. Level 9 below has
    // none and reads -1.
    auto v = h->readHeroFavourUiData();
    EXPECT_TRUE(v->isOpen);
    EXPECT_EQ(v->favourLevel, 2);
    EXPECT_EQ(v->favourCurNum, 20);
    EXPECT_EQ(v->favourMaxNum, 50);
    EXPECT_EQ(v->favourDes, "likes tea");
    ASSERT_TRUE(v->hero);
    EXPECT_EQ(v->hero->id, "u1");
    h->favourLevel = 9;
    EXPECT_EQ(h->readHeroFavourUiData()->favourMaxNum, -1);
    auto stranger = HeroManager::instance().createFragmentHero("h1", "x", 1, 1, 0);
    // The preview shares design h1 with the owned hero, so u1 is taken from the player first. With
    // no owned hero left, the favour view is not open.
    user->removeHero("u1");
    EXPECT_FALSE(stranger->readHeroFavourUiData()->isOpen);
}

}  // namespace
