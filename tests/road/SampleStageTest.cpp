// Chapter 1 stage 1 of the generated sample content, fought without drawing by the heroes a new player gets
// from the local zone server (level 1, first star, their design's equipment), on the manual clock with stepped
// frames and a seeded random source. A first stage the starter heroes cannot win ends every new player's road
// on the loss screen, so this holds the sample tables to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Growth.h"
#include "StarterHero.h"
#include "ZoneServer.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/DelayedTargetEffect.h"
#include "battle/rules/UnitBuffEffect.h"
#include "battle/rules/UnitHero.h"
#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/skill/SkillModule.h"
#include "model/hero/HeroManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/wire/DUserInfo.h"
#include "platform/amf/Codec.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "platform/runtime/Random.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// Units sit on a node that is never drawn: a unit off the display refuses to walk.
class UndrawnView : public IStageView {
public:
    void addUnit(BattleUnit& u) override {
        root_->addChild(std::static_pointer_cast<gpu::DisplayObject>(u.shared_from_this()));
    }
    void removeAllUnits() override { root_->removeChildren(); }

private:
    gpu::SpritePtr root_ = gpu::Sprite::create();
};

class SampleStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerFightMessageClasses();
        clock = runtime::Clock::installManual();
        clock->setProcessMs(1'000'000);
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        oldRandom = runtime::Random::setSource(nullptr);
        char tmpl[] = "/tmp/vantor-stage-zone-XXXXXX";
        zoneData = mkdtemp(tmpl);
        // The server reads the install folder's design tables into the shared tables, as it does for its own
        // checks: the battle then fights on exactly what the program loads.
        zone::ZoneServerOptions o;
        o.dataFolder = zoneData;
        o.assetsFolder = VT_ASSETS_DIR;
        o.log = [this](const std::string& l) { serverLog.push_back(l); };
        server = std::make_unique<zone::ZoneServer>(o);
        starters = o.starterHeroes;
        // The server has no use for the skill table: it is read here as the program reads it.
        SkillModule().initDesignData();
        std::ifstream in(fs::path(VT_ASSETS_DIR) / "data_bin" / "SkillContainer", std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const amf::Value v = amf::decode(bytes);
        ASSERT_TRUE(v.isTyped() && SkillContainer().setInstance(v.asTyped())) << "the skill table does not read";
    }
    void TearDown() override {
        if (battle) battle->dispose();
        battle.reset();
        server.reset();
        DesignInstance<SkillContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        GlobalTimer::instance().resetForTests();
        IStageView::install(nullptr);
        runtime::Random::setSource(oldRandom);
        runtime::Clock::install(nullptr);
        std::error_code ec;
        fs::remove_all(zoneData, ec);
    }

    static InstanceDataPtr stage(const std::string& chapter, const std::string& id) {
        auto table = DesignInstance<StorylineContainer>::current();
        if (!table) return nullptr;
        auto c = table->readChapterData(chapter);
        if (!c) return nullptr;
        for (const auto& s : c->instanceList)
            if (s && s->id == id) return s;
        return nullptr;
    }

    // The new player's heroes in the three lead slots of the default formation.
    std::vector<HeroPtr> starterTeam() const {
        std::vector<HeroPtr> team;
        for (const auto& dataId : starters) {
            auto design = HeroContainer::instance()->readHeroData(dataId);
            if (!design) continue;
            auto h = HeroManager::instance().createHero(dataId, "p_" + dataId, 1, std::max(1, design->initStart), 0,
                                                       nullptr);
            h->battleIdx = static_cast<int32_t>(team.size()) * 2;
            team.push_back(h);
        }
        return team;
    }

    // The item table as the program reads it from the install folder (the server does not load it).
    static void readItemTable() {
        ItemContainer::registerClassAliases();
        std::ifstream in(fs::path(VT_ASSETS_DIR) / "data_bin" / "ItemContainer", std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const amf::Value v = amf::decode(bytes);
        ASSERT_TRUE(v.isTyped() && ItemContainer().setInstance(v.asTyped())) << "the item table does not read";
    }

    // A new player as the server creates one: level 1 with the starter heroes.
    void newPlayer(DUserInfo& player) const {
        player.level = 1;
        for (const auto& dataId : starters) {
            auto design = HeroContainer::instance()->readHeroData(dataId);
            ASSERT_TRUE(design) << dataId;
            player.allHeroes.push_back(zone::starterHero(*design, "p_" + dataId));
        }
    }

    struct Outcome {
        bool finished = false;
        bool win = false;
        int64_t seconds = 0;
    };
    Outcome fight(const InstanceDataPtr& inst, uint64_t seed) { return fight(inst, seed, starterTeam()); }
    Outcome fight(const InstanceDataPtr& inst, uint64_t seed, const std::vector<HeroPtr>& team) {
        if (battle) battle->dispose();
        battle.reset();
        IStageView::install(std::make_shared<UndrawnView>());
        UnitBuffEffect::resetUuidForTests();
        DelayedTargetEffect::resetUuidForTests();
        uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 1;
        runtime::Random::setSource([state]() mutable {
            uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            z ^= z >> 31;
            return static_cast<double>(z >> 11) * 0x1.0p-53;
        });
        Outcome out;
        const int64_t start = clock->processMs();
        battle = BattleStage::create(team, inst, nullptr);
        battle->cbFightFinished([&] { out.finished = true; });
        // The stage's time limit and its closing banners, with room to spare.
        for (int32_t i = 0; i < (inst->timeLimit + 30) * 30 && !out.finished; ++i) {
            clock->advance(33);
            frames.raise();
        }
        out.win = battle->bWin();
        out.seconds = (clock->processMs() - start) / 1000;
        return out;
    }

    std::shared_ptr<runtime::ManualClock> clock;
    runtime::ManualFrames frames{30};
    runtime::Random::Source oldRandom;
    std::string zoneData;
    std::vector<std::string> serverLog;
    std::unique_ptr<zone::ZoneServer> server;
    std::vector<std::string> starters;
    std::shared_ptr<BattleStage> battle;
};

TEST_F(SampleStageTest, TheStarterHeroesWinChapterOneStageOneWithinItsTimeLimit) {
    auto inst = stage("cha01", "ins01_01");
    ASSERT_TRUE(inst) << "the sample story table has no chapter 1 stage 1";
    ASSERT_EQ(starterTeam().size(), 3u) << "the hero table lacks a starter hero";
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        const auto out = fight(inst, seed);
        EXPECT_TRUE(out.finished) << "seed " << seed << ": the fight never ended";
        EXPECT_TRUE(out.win) << "seed " << seed << ": lost after " << out.seconds << " s";
        EXPECT_FALSE(battle->bTimeout) << "seed " << seed << ": ran out of time";
    }
}

// A new player's first stages in the order the story opens them, each fought by the starter heroes as the server
// keeps them (the hero exp of the stages before), each open at the level the exp of the stages before gives, and
// every stage's rewards granted by the server's own rules. A stage the starters cannot win, or one a new player
// has not the level for, ends the first minutes of the game there.
TEST_F(SampleStageTest, ANewPlayerWinsChapterOneStagesOneToFourInOrderAndIsLevelTwoWithinThree) {
    DUserInfo player;
    ASSERT_NO_FATAL_FAILURE(newPlayer(player));
    auto team = [&] {
        std::vector<HeroPtr> t;
        for (const auto& h : player.allHeroes) {
            t.push_back(HeroManager::instance().createHeroByInfo(*h, nullptr));
            t.back()->battleIdx = static_cast<int32_t>(t.size() - 1) * 2;
        }
        return t;
    };
    for (const char* id : {"ins01_01", "ins01_02", "ins01_03", "ins01_04"}) {
        auto inst = stage("cha01", id);
        ASSERT_TRUE(inst) << id;
        ASSERT_LE(inst->userLv, player.level) << id << " is not open at the level the stages before give";
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            const auto out = fight(inst, seed, team());
            EXPECT_TRUE(out.finished) << id << " seed " << seed << ": the fight never ended";
            EXPECT_TRUE(out.win) << id << " seed " << seed << ": lost after " << out.seconds << " s";
        }
        for (const auto& r : inst->rewardList) {
            if (!r) continue;
            if (r->type == 1) zone::addPlayerExp(player, r->amountMax);
            if (r->type == 2) {
                for (const auto& h : player.allHeroes) zone::addHeroExp(*h, player.level, r->amountMax);
            }
        }
        if (std::string(id) == "ins01_03") {
            EXPECT_GE(player.level, 2) << "still level 1 after three stages";
        }
    }
    // Chapter 2 and the elite stages stay beyond the same heroes.
    for (const auto& [chapter, id] : {std::pair{"cha02", "ins02_01"}, std::pair{"hcha01", "hins01_01"}}) {
        auto inst = stage(chapter, id);
        ASSERT_TRUE(inst) << id;
        EXPECT_FALSE(fight(inst, 1, team()).win) << id << " is no harder than chapter 1's first stages";
    }
}

// The tutorial's first two stages are fought by one hero: it locks the other lead slots and the substitutes
// stay shut. Whichever starter the formation lists first must win them alone, the second one with the hero exp
// of the first, or a new player's tutorial loops on its loss screen.
TEST_F(SampleStageTest, EachStarterAloneWinsTheTutorialsFirstTwoStages) {
    for (size_t k = 0; k < starters.size(); ++k) {
        auto design = HeroContainer::instance()->readHeroData(starters[k]);
        ASSERT_TRUE(design) << starters[k];
        DUserInfo player;
        player.level = 1;
        player.allHeroes.push_back(zone::starterHero(*design, "p_" + starters[k]));
        for (const char* id : {"ins01_01", "ins01_02"}) {
            auto inst = stage("cha01", id);
            ASSERT_TRUE(inst) << id;
            for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
                auto hero = HeroManager::instance().createHeroByInfo(*player.allHeroes.front(), nullptr);
                hero->battleIdx = 2;  // the captain's slot, the one the tutorial leaves open
                const auto out = fight(inst, seed, {hero});
                EXPECT_TRUE(out.win) << starters[k] << " alone, " << id << " seed " << seed << ": lost after "
                                     << out.seconds << " s";
            }
            for (const auto& r : inst->rewardList)
                if (r && r->type == 2) zone::addHeroExp(*player.allHeroes.front(), player.level, r->amountMax);
        }
    }
}

// The tutorial's level-up lesson spends one experience potion on "HC001" right after its first two stages, and
// its strengthen lesson then strengthens the hero once. A hero at the player's level cap refuses the potion with
// a dialog over the lesson, which then waits for a tap that dialog covers: those stages must leave the player
// above the hero, whichever hero the formation fought with, and what they drop must strengthen it.
TEST_F(SampleStageTest, TheTutorialsFirstTwoStagesGiveWhatItsLevelUpAndStrengthenLessonsSpend) {
    DUserInfo player;
    ASSERT_NO_FATAL_FAILURE(newPlayer(player));
    auto guided = std::find_if(player.allHeroes.begin(), player.allHeroes.end(),
                               [](const DHeroInfoPtr& h) { return h->dataId == "HC001"; });
    ASSERT_NE(guided, player.allHeroes.end()) << "the lesson's hero is not a starter";
    // In the order the server grants them: the player's exp before the heroes'.
    std::map<std::string, int64_t> items;
    for (const char* id : {"ins01_01", "ins01_02"}) {
        auto inst = stage("cha01", id);
        ASSERT_TRUE(inst) << id;
        for (const auto& r : inst->rewardList) {
            if (r && r->type == 1) zone::addPlayerExp(player, r->amountMax);
            if (r && r->type == 2)
                for (const auto& h : player.allHeroes) zone::addHeroExp(*h, player.level, r->amountMax);
            if (r && r->type == 601) items[r->rewardDataID] += r->amountMax;
        }
    }
    const int32_t cap = player.level + HeroContainer::instance()->options->levelMaxAdd;
    ASSERT_LT((*guided)->level, cap) << "player level " << player.level << ", the hero at its cap";
    ASSERT_NO_FATAL_FAILURE(readItemTable());
    auto potion = ItemContainer::instance()->readItemHeroExpData("x001");
    ASSERT_TRUE(potion);
    zone::addHeroExp(**guided, player.level, potion->addExp);
    auto step = HeroContainer::instance()->readHeroStrengthenData("HC001", (*guided)->strengthen);
    ASSERT_TRUE(step) << "HC001 has no first strengthen step";
    EXPECT_GE((*guided)->level, step->limitHeroLevel) << "too low to strengthen after the potion";
    for (const auto& m : step->consumeMaterials) {
        if (!m || m->type != 601) continue;
        EXPECT_GE(items[m->rewardDataID], m->amountMax) << "strengthening takes " << m->rewardDataID;
    }
}

// Chapter 1's last stage holds the road: a player who takes the growth the first hour offers wins it, one who
// skips it loses. The grown team is what the stages before it give by the server's rules: the player's exp,
// each stage's hero exp and experience potions spent on the heroes (hero levels stay within the player's), the
// first starter strengthened once as the tutorial teaches, and a fourth hero from the draw's hero pool.
TEST_F(SampleStageTest, ChapterOnesLastStageIsWonWithTheRoadsGrowthAndLostWithout) {
    auto last = stage("cha01", "ins01_08");
    ASSERT_TRUE(last);
    auto table = DesignInstance<StorylineContainer>::current();
    DUserInfo player;
    ASSERT_NO_FATAL_FAILURE(newPlayer(player));
    // The three lead slots first, then the substitutes'.
    auto teamOf = [](const std::vector<DHeroInfoPtr>& heroes) {
        static constexpr int32_t SLOTS[] = {0, 2, 4, 1, 3, 5};
        std::vector<HeroPtr> t;
        for (const auto& h : heroes) {
            t.push_back(HeroManager::instance().createHeroByInfo(*h, nullptr));
            t.back()->battleIdx = SLOTS[t.size() - 1];
        }
        return t;
    };
    const auto startersAlone = teamOf(player.allHeroes);
    int64_t potions = 0;
    for (const auto& s : table->readChapterData("cha01")->instanceList) {
        if (!s || s->id == last->id) continue;
        for (const auto& r : s->rewardList) {
            if (!r) continue;
            if (r->type == 1) zone::addPlayerExp(player, r->amountMax);
            if (r->type == 2) {
                for (const auto& h : player.allHeroes) zone::addHeroExp(*h, player.level, r->amountMax);
            }
            if (r->type == 603 && r->rewardDataID == "x001") potions += r->amountMax;
        }
    }
    ASSERT_NO_FATAL_FAILURE(readItemTable());
    auto potion = ItemContainer::instance()->readItemHeroExpData("x001");
    ASSERT_TRUE(potion);
    const auto drawn = HeroContainer::instance()->readHeroData("h005");
    ASSERT_TRUE(drawn) << "the cash draw's first hero";
    player.allHeroes.push_back(zone::starterHero(*drawn, "p_h005"));
    for (int64_t i = 0; i < potions; ++i)
        zone::addHeroExp(*player.allHeroes[static_cast<size_t>(i) % player.allHeroes.size()], player.level, potion->addExp);
    player.allHeroes.front()->strengthen = 1;
    ASSERT_GE(player.level, last->userLv);
    const auto grown = teamOf(player.allHeroes);
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_FALSE(fight(last, seed, startersAlone).win) << "the starter heroes win chapter 1's last stage";
        const auto out = fight(last, seed, grown);
        EXPECT_TRUE(out.win) << "the grown heroes (level " << player.allHeroes.front()->level << ") lost after "
                             << out.seconds << " s";
    }
    // Chapter 2 opens at the level chapter 1 gives.
    auto second = table->readChapterData("cha02");
    ASSERT_TRUE(second);
    for (const auto& r : last->rewardList)
        if (r && r->type == 1) zone::addPlayerExp(player, r->amountMax);
    EXPECT_GE(player.level, second->openLevel()) << "chapter 1 leaves the player below chapter 2's level";
}

// The equipment screen lists where a material drops from the item table's sources: each source is a stage of
// the story table that drops the item, and every sweepable stage's item lists that stage.
TEST_F(SampleStageTest, EveryItemSourceIsAStageThatDropsTheItem) {
    ASSERT_NO_FATAL_FAILURE(readItemTable());
    auto dropsOf = [](const InstanceData& s, int32_t type, const std::string& item) {
        for (const auto& r : s.rewardList)
            if (r && r->type == type && r->rewardDataID == item) return true;
        return false;
    };
    auto drops = [&](const InstanceData& s, const std::string& item) { return dropsOf(s, 601, item); };
    auto items = ItemContainer::instance();
    for (const auto& [id, record] : items->mapDesignData.value_or(DesignDataMap{})) {
        auto item = std::dynamic_pointer_cast<ItemNormalData>(record);
        if (!item) continue;
        for (const auto& source : item->outputSource) {
            ASSERT_TRUE(source);
            auto s = stage(source->chapterId, source->instanceId);
            EXPECT_TRUE(s && drops(*s, id)) << id << " names " << source->chapterId << "/" << source->instanceId;
        }
    }
    auto table = DesignInstance<StorylineContainer>::current();
    ASSERT_TRUE(table);
    std::vector<ChapterDataPtr> chapters = table->readChapterList();
    for (const auto& c : table->readEliteChapterList()) chapters.push_back(c);
    EXPECT_GT(chapters.size(), 2u);
    for (const auto& chapter : chapters) {
        for (const auto& s : chapter->instanceList) {
            if (!s || s->type == InstanceData::INSTANCE_TYPE_SMALL) continue;
            for (const auto& r : s->rewardList) {
                if (!r || r->type != 601) continue;
                auto item = items->readItemNormalData(r->rewardDataID);
                ASSERT_TRUE(item) << r->rewardDataID;
                bool listed = false;
                for (const auto& source : item->outputSource)
                    listed |= source && source->chapterId == chapter->id && source->instanceId == s->id;
                EXPECT_TRUE(listed) << r->rewardDataID << " does not list " << chapter->id << "/" << s->id;
            }
        }
    }
    // A hero's fragment sources (the hero screens' guidance) likewise: each a stage that drops the fragments,
    // and each stage's fragment drop listed by its hero.
    const auto& fragments = HeroContainer::instance()->fragments;
    EXPECT_FALSE(fragments.empty());
    for (const auto& [heroId, fragment] : fragments) {
        ASSERT_TRUE(fragment) << heroId;
        for (const auto& source : fragment->outputSource) {
            ASSERT_TRUE(source);
            auto s = stage(source->chapterId, source->instanceId);
            EXPECT_TRUE(s && dropsOf(*s, 401, heroId))
                << heroId << "'s fragments name " << source->chapterId << "/" << source->instanceId;
        }
    }
    for (const auto& chapter : chapters) {
        for (const auto& s : chapter->instanceList) {
            if (!s) continue;
            for (const auto& r : s->rewardList) {
                if (!r || r->type != 401) continue;
                auto fragment = HeroContainer::instance()->readfragments(r->rewardDataID);
                ASSERT_TRUE(fragment) << r->rewardDataID;
                bool listed = false;
                for (const auto& source : fragment->outputSource)
                    listed |= source && source->chapterId == chapter->id && source->instanceId == s->id;
                EXPECT_TRUE(listed) << r->rewardDataID << "'s fragments do not list " << chapter->id << "/" << s->id;
            }
        }
    }
}

}  // namespace
}  // namespace vt
