// Social sharing: the builders' refusals, the placeholder fill (player text posted as written), the random
// choice, the link by target and the dispatcher, against a recording platform layer and a fake data source.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/amf/Codec.h"
#include "screens/share/ShareContainer.h"
#include "screens/share/ShareManager.h"
#include "support/LogCapture.h"
#include "support/SharePlatformFake.h"

using namespace vt;

namespace {

// Player data held in plain fields that a test sets before it shares. The ranks start at -1, which
// the rank builders refuse, so a test that wants a rank posted has to set one. Heroes are looked
// up by data id and pets by index; an absent key gives an empty optional, the case the builders
// report as null.
struct FakeSource : IShareDataSource {
    std::string user = "Ann", zone = "S1";
    int32_t fight = -1, arena = -1, artifact = -1, dragon = 4;
    std::map<std::string, ShareHero> heroes;
    std::map<int32_t, SharePet> pets;
    std::string userName() override { return user; }
    std::string zoneName() override { return zone; }
    int32_t fightRank() override { return fight; }
    int32_t arenaRank() override { return arena; }
    int32_t artifactBattleRank() override { return artifact; }
    std::optional<ShareHero> heroByDataId(const std::string& id) override {
        auto it = heroes.find(id);
        return it == heroes.end() ? std::nullopt : std::optional<ShareHero>(it->second);
    }
    std::optional<SharePet> pet(int32_t i) override {
        auto it = pets.find(i);
        return it == pets.end() ? std::nullopt : std::optional<SharePet>(it->second);
    }
    int32_t roziviLevel() override { return dragon; }
};

std::shared_ptr<ShareTexts> texts(const std::string& name, const std::string& caption = "",
                                  const std::string& description = "") {
    auto t = std::make_shared<ShareTexts>();
    t->name = name;
    t->caption = caption;
    t->description = description;
    return t;
}

// Puts a recording platform, a fake source and a small share table behind the ShareManager
// singleton. A test fills the table with type(), calls a builder through share() and reads
// platform->posts, where each post keeps its target, texts, picture and link.
class ShareManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both singletons outlive a test, so they are cleared on each side of it; a leftover table
        // or random source would change the next test's posts.
        ShareManager::resetForTests();
        ShareContainer::resetForTests();
        platform = std::make_shared<test::SharePlatformFake>();
        platform->targets = {2};
        source = std::make_shared<FakeSource>();
        share().setPlatform(platform);
        share().installSource(source);
        auto table = std::make_shared<ShareContainer>();
        // type() dereferences mapDesignData unchecked, so the map has to exist, though empty,
        // before the table is installed.
        table->mapDesignData.emplace();
        table->options->facebookShareLink = "https://example.invalid/game";
        table->options->ignoreNewHeroes = {"9009"};
        ASSERT_TRUE(ShareContainer::instance()->setInstance(table));
    }
    void TearDown() override {
        ShareManager::resetForTests();
        ShareContainer::resetForTests();
    }
    ShareManager& share() { return ShareManager::instance(); }
    // A share type with these text sets and pictures.
    void type(const std::string& name, std::vector<std::shared_ptr<ShareTexts>> sets, std::vector<std::string> pics = {}) {
        // The name serves as record id and as map key. A second call with the same name replaces
        // the record, which lets a test go from no texts to some.
        auto d = std::make_shared<ShareData>();
        d->id = name;
        d->texts = std::move(sets);
        d->pitcuteUrls = std::move(pics);
        (*ShareContainer::instance()->mapDesignData)[name] = d;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& p : platform->posts) out.push_back(p.name);
        return out;
    }
    std::shared_ptr<test::SharePlatformFake> platform;
    std::shared_ptr<FakeSource> source;
};

}  // namespace

TEST(ShareFill, FirstOccurrencesInOrderAndFilledValuesAreNeverFilledAgain) {
    struct Case {
        std::string text;
        ShareManager::Pairs pairs;
        std::string want;
    };
    // In the sixth case the name fills in as {rank}, the search for {rank} has to pass over it,
    // and the text's own token becomes 3. A plain replace of the first match for each pair would
    // give "3 is #{rank}".
    const Case cases[] = {
        {"{userName}@{zoneName}", {{"{userName}", "Ann"}, {"{zoneName}", "S1"}}, "Ann@S1"},
        {"#{rank} and {rank}", {{"{rank}", "1"}}, "#1 and {rank}"},  // the second occurrence stays
        {"no token", {{"{rank}", "1"}}, "no token"},
        {"", {{"{rank}", "1"}}, ""},
        // A player name holding a later placeholder is posted as written; the text's own token is still filled.
        {"{userName}@{zoneName}", {{"{userName}", "x{zoneName}"}, {"{zoneName}", "S1"}}, "x{zoneName}@S1"},
        {"{userName} is #{rank}", {{"{userName}", "{rank}"}, {"{rank}", "3"}}, "{rank} is #3"},
        {"{userName}", {{"{userName}", "<red>x</red> [cash] $num"}}, "<red>x</red> [cash] $num"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShareManager::fill(c.text, c.pairs), c.want) << c.text;
}

TEST_F(ShareManagerTest, RanksOfZeroOrBelowShareNothing) {
    type("FightRank", {texts("{userName} of {zoneName} is #{rank}")});
    type("ArenaRank", {texts("arena #{rank}")});
    type("ArtifactBattleRank", {texts("trial #{rank}")});
    struct Case {
        int32_t rank;
        bool posted;
    };
    // 1 is the lowest rank that posts. Posts are cleared and a new log is captured each round, so
    // a line from rank -1 cannot stand in for rank 0.
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}}) {
        platform->posts.clear();
        source->fight = source->arena = source->artifact = c.rank;
        test::LogCapture log;
        share().shareFightRank(2);
        share().shareArenaRank(2);
        share().shareArtifactBattleRank(2);
        EXPECT_EQ(platform->posts.size(), c.posted ? 3u : 0u) << c.rank;
        if (!c.posted) {
            const std::string r = std::to_string(c.rank);
            EXPECT_TRUE(log.has("shareFightRank fail, rank is too low, fightRank:" + r));
            EXPECT_TRUE(log.has("shareArenaRank fail, rank is too low, arenaRank:" + r));
            EXPECT_TRUE(log.has("shareArtifactBattleRank fail, rank is too low, artifactBattleRank:" + r));
        }
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"Ann of S1 is #1", "arena #1", "trial #1"}));
}

TEST_F(ShareManagerTest, OneTextSetAndOnePictureAreAlwaysPostedWithTheTargetsLink) {
    // One set and one picture leave the random choice a single outcome, so no setRandom is needed.
    // Each token sits in a different field, which shows that name, caption and description are all
    // filled.
    type("FightRank", {texts("N {userName}", "C {zoneName}", "D {rank}")}, {"pic.png"});
    source->fight = 7;
    share().shareFightRank(2);
    ASSERT_EQ(platform->posts.size(), 1u);
    const auto& p = platform->posts[0];
    EXPECT_EQ(p.target, 2);
    EXPECT_EQ(p.name, "N Ann");
    EXPECT_EQ(p.caption, "C S1");
    EXPECT_EQ(p.description, "D 7");
    EXPECT_EQ(p.picture, "pic.png");
    EXPECT_EQ(p.link, "https://example.invalid/game");
    // Any other target posts without a link.
    test::LogCapture log;
    // Target 3 is not in platform->targets, yet the post is still sent; only the link is left out
    // and the lack is logged.
    share().shareFightRank(3);
    ASSERT_EQ(platform->posts.size(), 2u);
    EXPECT_EQ(platform->posts[1].link, "");
    EXPECT_TRUE(log.has("shareCommon, shareLink not found!"));
}

TEST_F(ShareManagerTest, TheTextSetAndPictureAreChosenAtRandomAmongAll) {
    type("FightRank", {texts("a"), texts("b"), texts("c")}, {"p0", "p1"});
    source->fight = 1;
    std::vector<int32_t> counts;
    // The function gets the length of a list and returns an index below it. For 3 texts it gives
    // 2, text "c"; for 2 pictures 1, "p1". The recorded counts 3 and 2 also fix the order: text
    // set first, then picture. It holds a reference to the local counts, so it must not be called
    // after this body ends.
    share().setRandom([&](int32_t n) {
        counts.push_back(n);
        return n - 1;  // the last of each list
    });
    share().shareFightRank(2);
    ASSERT_EQ(platform->posts.size(), 1u);
    EXPECT_EQ(platform->posts[0].name, "c");
    EXPECT_EQ(platform->posts[0].picture, "p1");
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 2}));
}

TEST_F(ShareManagerTest, MissingRecordsAndTextSetsAreLoggedAndNothingIsSent) {
    source->fight = 1;
    test::LogCapture log;
    // No type() call yet, so the table has no FightRank record. The logged args begin with the
    // first placeholder and its value.
    share().shareFightRank(2);
    EXPECT_TRUE(log.has("shareCommon, data is null! sharePlatfromId:2 shareType:FightRank args:{userName},Ann"));
    type("FightRank", {});
    share().shareFightRank(2);
    EXPECT_TRUE(log.has("shareCommon, data.text is null!"));
    type("FightRank", {texts("only name")});  // no picture list: posted without a picture
    share().shareFightRank(2);
    ASSERT_EQ(platform->posts.size(), 1u);
    EXPECT_EQ(platform->posts[0].picture, "");
}

TEST_F(ShareManagerTest, HeroAndPetBuildersFillTheirValuesAndRefuseWhatIsMissing) {
    type("HeroProperty", {texts("{heroName} q{heroQuality} L{heroLevel} *{heroStar} F{heroFightingNumber}")});
    type("Artifact", {texts("{heroName}: {artifactName} +{artifactLevel}")});
    type("HeroNew", {texts("{userName} got {heroName}")});
    type("RoziviPetProperty", {texts("{petName} L{petLevel}")});
    type("RoziviPetNew", {texts("dragon {roziviLevel} {petName}")});
    // The map key repeats dataId, which is what the hero builders are given; id is a separate
    // value, seen below in the log line for the ignored hero.
    source->heroes["1001"] = {.id = "h1", .dataId = "1001", .name = "Tor", .quality = 3, .level = 40, .star = 5,
                              .fightingNumber = 12345, .artifactName = "Hammer", .artifactLevel = 6};
    // This hero exists in the source, so its refusal below can only come from ignoreNewHeroes.
    source->heroes["9009"] = {.id = "h9", .dataId = "9009", .name = "Hidden"};
    source->pets[0] = {.name = "Ember", .level = 8};
    test::LogCapture log;
    share().shareHeroProperty(2, "1001");
    share().shareArtifact(2, "1001");
    share().shareHeroNew(2, "1001");
    share().shareRoziviPetProperty(2, 0);
    share().shareRoziviPetNew(2, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Tor q3 L40 *5 F12345", "Tor: Hammer +6", "Ann got Tor", "Ember L8",
                                                 "dragon 4 Ember"}));
    // Cleared so that the refusals can be checked against an empty list. The eight calls that
    // follow each have their own line in the list below: an empty id, an unknown hero, an ignored
    // hero or an unknown pet index.
    platform->posts.clear();
    share().shareHeroProperty(2, "");
    share().shareHeroProperty(2, "2002");
    share().shareArtifact(2, "2002");
    share().shareHeroNew(2, "");
    share().shareHeroNew(2, "2002");
    share().shareHeroNew(2, "9009");  // excluded as a new hero, also when asked directly
    share().shareRoziviPetProperty(2, 3);
    share().shareRoziviPetNew(2, 3);
    EXPECT_TRUE(platform->posts.empty());
    for (const char* line : {"shareHeroProperty fail, heroId is null!", "shareHeroProperty fail, hero is null! heroDataId:2002",
                             "shareArtifact fail, hero is null! heroDataId:2002", "shareHeroNew fail, heroDataId is null!",
                             "shareHeroNew fail, hero is null! heroDataId:2002",
                             "shareHeroNew fail, hero is ignore! heroId:h9 dataId:9009",
                             "shareRoziviPetProperty fail, pet is null! petIndex:3",
                             "shareRoziviPetNew fail, pet is null! petIndex:3"})
        EXPECT_TRUE(log.has(line)) << line;
}

TEST_F(ShareManagerTest, TheDispatcherSendsEachTypeToItsBuilder) {
    // Each type's text is its own name, without placeholders, so the name of a post tells which
    // record the dispatcher reached.
    for (const char* t : {"FightRank", "ArenaRank", "ArtifactBattleRank", "HeroProperty", "RoziviPetProperty", "Artifact",
                          "RoziviPetNew", "HeroNew"})
        type(t, {texts(t)});
    source->fight = source->arena = source->artifact = 2;
    source->heroes["1001"] = {.id = "h1", .dataId = "1001", .name = "Tor"};
    source->pets[1] = {.name = "Ember", .level = 1};
    // The parameter depends on the type: nothing for the ranks, the data id as a string for the
    // hero types and Artifact, an integer index for pets.
    const amf::Value none{amf::Null{}}, hero{std::string("1001")}, petIndex{1};
    share().shareData(2, "FightRank", none);
    share().shareData(2, "ArenaRank", none);
    share().shareData(2, "ArtifactBattleRank", none);
    share().shareData(2, "HeroProperty", hero);
    share().shareData(2, "RoziviPetProperty", petIndex);
    share().shareData(2, "Artifact", hero);
    share().shareData(2, "RoziviPetNew", petIndex);
    share().shareData(2, "HeroNew", hero);
    // The first argument does not choose the type: "whatever" has no record, yet the post is a
    // HeroNew. No target is passed either, and it goes to 2.
    share().shareFacebookHeroNewForUi("whatever", "1001");
    EXPECT_EQ(names(), (std::vector<std::string>{"FightRank", "ArenaRank", "ArtifactBattleRank", "HeroProperty",
                                                 "RoziviPetProperty", "Artifact", "RoziviPetNew", "HeroNew", "HeroNew"}));
    EXPECT_EQ(platform->posts.back().target, 2);
    test::LogCapture log;
    share().shareData(2, "", none);  // a top bar whose screen set no type
    EXPECT_TRUE(log.has("shareType not found! platformId:2 shareType parameter:null"));
    EXPECT_EQ(platform->posts.size(), 9u);
}

TEST_F(ShareManagerTest, FacebookIsOfferedOnlyWhenThePlatformListsTarget2) {
    struct Case {
        std::vector<int32_t> targets;
        bool offered;
    };
    // Two lists of the same length give different answers, so membership of 2 decides. The list is
    // read at each call, since it changes between them on one ShareManager.
    for (const auto& c : {Case{{}, false}, Case{{1, 3}, false}, Case{{1, 2}, true}}) {
        platform->targets = c.targets;
        EXPECT_EQ(share().isSuportFacebook(), c.offered) << c.targets.size();
    }
}

TEST_F(ShareManagerTest, TheTableReadBackFromItsFileFormPostsItsTextsPictureAndLink) {
    auto table = std::make_shared<ShareContainer>();
    table->mapDesignData.emplace();
    auto d = std::make_shared<ShareData>();
    d->id = "HeroNew";
    d->texts = std::vector<std::shared_ptr<ShareTexts>>{texts("{userName}: {heroName}", "cap", "desc")};
    d->pitcuteUrls = std::vector<std::string>{"new.png"};
    (*table->mapDesignData)["HeroNew"] = d;
    table->options->facebookShareLink = "https://example.invalid/new";
    table->options->ignoreNewHeroes = {"9009"};
    // The aliases have to be registered before the round trip, as AMF names a typed object's class
    // by its alias; without them back could not become a ShareContainer again.
    ShareContainer::registerClassAliases();
    auto back = amf::decode(amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(table))));
    ASSERT_TRUE(back.isTyped());
    ASSERT_TRUE(std::dynamic_pointer_cast<ShareContainer>(back.asTyped()));
    // Drops the table SetUp installed, so the texts and the link can come only from the decoded
    // one.
    ShareContainer::resetForTests();
    ASSERT_TRUE(ShareContainer::instance()->setInstance(back.asTyped()));
    source->heroes["1001"] = {.id = "h1", .dataId = "1001", .name = "Tor"};
    source->heroes["9009"] = {.id = "h9", .dataId = "9009", .name = "Hidden"};
    share().shareFacebookHeroNewForUi("HeroNew", "1001");
    // The refused second hero shows that the ignore list survived the encoding, leaving one post
    // in all.
    share().shareFacebookHeroNewForUi("HeroNew", "9009");
    ASSERT_EQ(platform->posts.size(), 1u);
    const auto& p = platform->posts[0];
    EXPECT_EQ(p.name, "Ann: Tor");
    EXPECT_EQ(p.caption, "cap");
    EXPECT_EQ(p.description, "desc");
    EXPECT_EQ(p.picture, "new.png");
    EXPECT_EQ(p.link, "https://example.invalid/new");
}
