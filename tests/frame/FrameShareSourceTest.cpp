// The program's share source: the player's name, an owned hero with the name of its current quality and its
// artifact, the pet at an index and the dragon level, all from the player record; the rest through the features' link.
#include <gtest/gtest.h>

#include "core/data/DesignInstance.h"
#include "frame/FrameShareSource.h"
#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserRozivi.h"

using namespace vt;

namespace {

// The source is given nothing to work on: it reads the current player and the installed link on
// each call, so a test can change either at any time.
class FrameShareSourceTest : public ::testing::Test {
protected:
    // The hero table and the link outlive a test, so both are cleared before and after.
    void SetUp() override {
        DesignInstance<HeroContainer>::resetForTests();
        ShareFeatureLink::install(nullptr);
        user = std::make_shared<User>();
        UserManager::instance().user = user;
    }
    void TearDown() override {
        UserManager::instance().resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        ShareFeatureLink::install(nullptr);
    }
    std::shared_ptr<User> user;
    FrameShareSource source;
};

}  // namespace

TEST_F(FrameShareSourceTest, AnOwnedHeroIsNamedByItsCurrentQuality) {
    auto table = std::make_shared<HeroContainer>();
    // Maps a strengthen level to the quality reached from there on. The hero's 4 is past the entry
    // at 3, so its quality is 2 and its name "Tor q2".
    table->options->strengthenQuqlity = {{0, 1}, {3, 2}};
    auto design = std::make_shared<HeroData>();
    design->id = "1001";
    for (int q : {1, 2}) {
        auto qd = std::make_shared<HeroQualityData>();
        qd->name = "Tor q" + std::to_string(q);
        design->qualityDatas[q] = qd;
    }
    table->mapDesignData = DesignDataMap{{"1001", design}};
    DesignInstance<HeroContainer>::take(table);
    auto hero = std::make_shared<Hero>();
    hero->id = "h1";
    hero->dataId = "1001";
    hero->strengthen = 4;
    hero->level = 30;
    hero->star = 3;
    hero->attributes[Hero::PROP_MAX_HP] = 9990;  // fighting number 999
    hero->artifact = std::make_shared<Artifact>();
    hero->artifact->dataId = "art7";
    hero->artifact->strengthenLevel = 5;
    // Filed under the hero's own id, so finding it by design id means searching the heroes rather
    // than a direct lookup.
    user->allHeroes["h1"] = hero;
    // The player record holds only the artifact's id and level; its name comes through this link.
    // The functions not overridden keep the link's defaults.
    struct Names : ShareFeatureLink {
        std::string artifactName(const std::string& id) override { return "name of " + id; }
    };
    ShareFeatureLink::install(std::make_shared<Names>());

    auto got = source.heroByDataId("1001");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, "h1");
    EXPECT_EQ(got->name, "Tor q2");
    EXPECT_EQ(got->quality, 2);
    EXPECT_EQ(got->level, 30);
    EXPECT_EQ(got->star, 3);
    EXPECT_EQ(got->fightingNumber, 999);
    EXPECT_EQ(got->artifactName, "name of art7");
    EXPECT_EQ(got->artifactLevel, 5);
    // A design that no owned hero has gives null.
    EXPECT_FALSE(source.heroByDataId("2002"));
}

TEST_F(FrameShareSourceTest, PetsByIndexTheDragonAndTheUnknowns) {
    user->name = "Ann";
    user->rozivi = std::make_shared<UserRozivi>();
    user->rozivi->level = 6;
    auto pet = std::make_shared<UserRoziviPet>();
    pet->level = 9;
    // An inactive pet keeps its place as a null entry, so the indexes of the others don't move.
    // Index 2 is past the end and -1 before the start; both give null just as the empty place
    // does.
    user->rozivi->pets = {nullptr, pet};
    EXPECT_EQ(source.userName(), "Ann");
    EXPECT_EQ(source.roziviLevel(), 6);
    EXPECT_FALSE(source.pet(0));  // an inactive pet
    ASSERT_TRUE(source.pet(1));
    EXPECT_EQ(source.pet(1)->level, 9);
    EXPECT_FALSE(source.pet(2));
    EXPECT_FALSE(source.pet(-1));
    // Without their features: no zone name, ranks never known.
    EXPECT_EQ(source.zoneName(), "");
    // A rank of -1 means not known, which keeps it apart from a real rank such as the 12 below.
    EXPECT_EQ(source.fightRank(), -1);
    struct Known : ShareFeatureLink {
        std::string zoneName() override { return "S1"; }
        int32_t arenaRank() override { return 12; }
    };
    ShareFeatureLink::install(std::make_shared<Known>());
    EXPECT_EQ(source.zoneName(), "S1");
    EXPECT_EQ(source.arenaRank(), 12);
    // The test still holds the user, but the manager no longer does. The source goes by the
    // manager, so it has to answer without a player: an empty name and no pet.
    UserManager::instance().resetForTests();
    EXPECT_EQ(source.userName(), "");
    EXPECT_FALSE(source.pet(1));
}
