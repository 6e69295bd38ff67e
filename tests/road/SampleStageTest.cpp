// The generated sample content's story stages along a new player's road, fought without drawing by the heroes
// the local zone server gives (level 1, first star, their design's equipment) and grows by its own rules, on the
// manual clock with stepped frames and a seeded random source. A stage of the road that its heroes cannot win ends
// every new player's road on the loss screen, so this holds the sample tables to it; and the tables the road
// reads beside the stages (the item and fragment sources) to the stages that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Growth.h"
#include "StarterHero.h"
#include "ZoneServer.h"
#include "app/text/StringTableContainer.h"
#include "app/text/StringTableManager.h"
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
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/campaign/storyline/StorylineUiData.h"
#include "features/skill/SkillModule.h"
#include "model/hero/HeroManager.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/LotteryContainer.h"
#include "model/tables/PurchaseContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/tables/UserContainer.h"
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

    // A player along the tutorial's road, kept by the server's rules: a won stage costs its energy and grants
    // the player's exp first, then its hero exp to the heroes that fought it, then its items.
    struct Road {
        DUserInfo player;
        std::map<std::string, int64_t> items;  // by kind and id, "603/x001"
        int32_t lowestEnergy = 0;
        DHeroInfoPtr hero(const std::string& dataId) const {
            for (const auto& h : player.allHeroes)
                if (h && h->dataId == dataId) return h;
            return nullptr;
        }
        void won(const InstanceData& s, const std::vector<std::string>& fighters) {
            player.energy -= s.energy;
            lowestEnergy = std::min(lowestEnergy, player.energy);
            for (const auto& r : s.rewardList) {
                if (!r) continue;
                if (r->type == 1) zone::addPlayerExp(player, r->amountMax);
                if (r->type == 2)
                    for (const auto& id : fighters)
                        if (auto h = hero(id)) zone::addHeroExp(*h, player.level, r->amountMax);
                if (r->type == 401 || (r->type >= 601 && r->type <= 603))
                    items[std::to_string(r->type) + "/" + r->rewardDataID] += r->amountMax;
            }
        }
        // One experience potion on the hero; false when none is left.
        bool spendPotion(const std::string& dataId) {
            auto potion = ItemContainer::instance()->readItemHeroExpData("x001");
            auto h = hero(dataId);
            if (!potion || !h || items["603/x001"] <= 0) return false;
            --items["603/x001"];
            zone::addHeroExp(*h, player.level, potion->addExp);
            return true;
        }
        // What a player who takes the growth offered does before a fight: a strengthen step for each hero of the
        // formation that the dropped materials pay for, then each potion to the lowest hero below the player's
        // level (a hero never passes it).
        void takeGrowth(const std::vector<std::pair<std::string, int32_t>>& formation) {
            for (const auto& [id, slot] : formation) strengthen(id);
            for (;;) {
                DHeroInfoPtr lowest;
                for (const auto& [id, slot] : formation) {
                    auto h = hero(id);
                    if (h && h->level < player.level && (!lowest || h->level < lowest->level)) lowest = h;
                }
                if (!lowest || !spendPotion(lowest->dataId)) break;
            }
        }
        // The hero's next strengthen step when its level and the materials allow it.
        bool strengthen(const std::string& dataId) {
            auto h = hero(dataId);
            auto step = h ? HeroContainer::instance()->readHeroStrengthenData(dataId, h->strengthen) : nullptr;
            if (!step || h->level < step->limitHeroLevel) return false;
            for (const auto& m : step->consumeMaterials)
                if (m && items[std::to_string(m->type) + "/" + m->rewardDataID] < m->amountMax) return false;
            for (const auto& m : step->consumeMaterials)
                if (m) items[std::to_string(m->type) + "/" + m->rewardDataID] -= m->amountMax;
            ++h->strengthen;
            return true;
        }
    };
    // The heroes the chain leaves in the formation after ins02_04: the captain, HC014 in slot 0, HC013 in slot 4.
    inline static const std::vector<std::pair<std::string, int32_t>> CHAIN_FORMATION = {
        {"HC001", 2}, {"HC014", 0}, {"HC013", 4}};
    inline static const std::vector<std::string> CHAIN_HEROES = {"HC001", "HC014", "HC013"};
    // From chapter 3 on, with the substitute the formation lesson after chapter 2 places.
    inline static const std::vector<std::pair<std::string, int32_t>> FULL_FORMATION = {
        {"HC001", 2}, {"HC014", 0}, {"HC013", 4}, {"h002", 3}};
    inline static const std::vector<std::string> FULL_HEROES = {"HC001", "HC014", "HC013", "h002"};
    // A new player on the road with a full energy bar.
    void startRoad(Road& road) const {
        ASSERT_NO_FATAL_FAILURE(newPlayer(road.player));
        auto users = UserContainer::current();
        ASSERT_TRUE(users) << "the user table does not read";
        road.player.energy = road.lowestEnergy = users->energyMax;
    }
    // The heroes of `road` by design id, each in its formation slot.
    static std::vector<HeroPtr> teamOf(const Road& road, const std::vector<std::pair<std::string, int32_t>>& slots) {
        std::vector<HeroPtr> t;
        for (const auto& [dataId, slot] : slots) {
            auto h = road.hero(dataId);
            if (!h) continue;
            t.push_back(HeroManager::instance().createHeroByInfo(*h, nullptr));
            t.back()->battleIdx = slot;
        }
        return t;
    }
    // Wins the stage over five seeds with the team, or records which seeds lost.
    void expectWon(const InstanceDataPtr& s, const std::vector<HeroPtr>& team, const std::string& who) {
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            const auto out = fight(s, seed, team);
            EXPECT_TRUE(out.finished) << s->id << " seed " << seed << ": the fight never ended";
            EXPECT_TRUE(out.win) << who << " lost " << s->id << " (seed " << seed << ") after " << out.seconds << " s";
        }
    }
    // The road the tutorial leads a new player along, from chapter 1's first stage to chapter 2's fourth: each
    // stage fought (over five seeds, when `fightThem`) by the heroes the tutorial puts in the formation there, the
    // lessons' potion and strengthen spent, hero HC014 from the main-line task the chain claims after ins02_01
    // and hero HC013 from the chain's first cash draw.
    void followTheChain(Road& road, bool fightThem) {
        auto won = [&](const char* chapter, const char* id, const std::vector<std::pair<std::string, int32_t>>& slots) {
            auto s = stage(chapter, id);
            ASSERT_TRUE(s) << chapter << "/" << id;
            EXPECT_LE(s->userLv, road.player.level) << id << " is not open at the level the stages before give";
            if (fightThem) expectWon(s, teamOf(road, slots), "the chain's heroes");
            std::vector<std::string> fighters;
            for (const auto& [dataId, slot] : slots) fighters.push_back(dataId);
            road.won(*s, fighters);
        };
        // The first two stages lock every lead slot but the captain's: the formation's first hero fights alone.
        const std::pair<std::string, int32_t> guided{"HC001", 2};
        ASSERT_TRUE(road.hero("HC001")) << "the lessons' hero is not a starter";
        ASSERT_NO_FATAL_FAILURE(won("cha01", "ins01_01", {guided}));
        ASSERT_NO_FATAL_FAILURE(won("cha01", "ins01_02", {guided}));
        ASSERT_TRUE(road.spendPotion("HC001")) << "the level-up lesson has no potion";
        ASSERT_TRUE(road.strengthen("HC001")) << "the strengthen lesson cannot strengthen";
        auto second = DesignInstance<StorylineContainer>::current()->readChapterData("cha02");
        ASSERT_TRUE(second);
        EXPECT_GE(road.player.level, second->openLevel()) << "chapter 1 leaves the player below chapter 2's level";
        ASSERT_NO_FATAL_FAILURE(won("cha02", "ins02_01", {guided}));
        // The reward screen's main-line tab lists what can be claimed first, by id: the chain's claim takes the
        // first row, which must be the task of the stage just won.
        auto tasks = BonusContainer::instance();
        ASSERT_TRUE(tasks);
        std::string first, heroTask;
        auto consider = [&](const BonusBasicData& t, bool claimable) {
            if (claimable && (first.empty() || t.id < first)) first = t.id;
        };
        for (const auto& [id, t] : tasks->mapDesignData.value_or(DesignDataMap{}))
            if (auto level = std::dynamic_pointer_cast<BonusLevelData>(t)) consider(*level, road.player.level >= level->level);
        for (const auto& [id, t] : tasks->mapInstBonus) {
            const bool passed = t->chapterId == "cha01" ? (t->instanceID == "ins01_01" || t->instanceID == "ins01_02")
                                                        : t->chapterId == "cha02" && t->instanceID == "ins02_01";
            consider(*t, passed);
            if (t->chapterId == "cha02" && t->instanceID == "ins02_01") heroTask = id;
        }
        for (const auto& [id, t] : tasks->mapMainlineBonus) {
            int32_t strengthened = 0;
            for (const auto& h : road.player.allHeroes) strengthened += h->strengthen >= t->paramTwo ? 1 : 0;
            consider(*t, t->type() == BonusContainer::BONUS_TYPE_GET_HERO && strengthened >= t->paramOne);
        }
        ASSERT_FALSE(heroTask.empty()) << "no main-line task for ins02_01";
        EXPECT_EQ(first, heroTask) << "the chain's claim takes another task";
        std::string given;
        for (const auto& r : tasks->mapInstBonus[heroTask]->bonus->bonusRewardList.value_or(std::vector<RewardDataPtr>{}))
            if (r && r->type == 400) given = r->rewardDataID;
        ASSERT_EQ(given, "HC014") << "the task does not give the hero the formation lesson places";
        road.player.allHeroes.push_back(zone::starterHero(*HeroContainer::instance()->readHeroData("HC014"), "p_HC014"));
        // Slot 0 opens for HC014; slot 4 stays locked.
        const std::vector<std::pair<std::string, int32_t>> two = {guided, {"HC014", 0}};
        ASSERT_NO_FATAL_FAILURE(won("cha02", "ins02_02", two));
        ASSERT_NO_FATAL_FAILURE(won("cha02", "ins02_03", two));
        // The chain's cash draw is a new player's first, free and from the cash type's first start library.
        auto draws = LotteryContainer::instance();
        ASSERT_TRUE(draws);
        auto cash = draws->readLotteryTypeDataByType(LotteryTypeData::LOTTERY_CONSUME_TYPE_CASH);
        ASSERT_TRUE(cash && cash->startLibraryIdList.isArray() && !cash->startLibraryIdList.asArray()->dense.empty());
        EXPECT_GT(cash->coolDownTime, 0) << "the first cash draw is free only after a cool-down rule";
        const auto& library = draws->libraryMap[cash->startLibraryIdList.asArray()->dense[0].toString()];
        ASSERT_FALSE(library.empty());
        for (const auto& e : library)
            EXPECT_TRUE(e && e->reward && e->reward->type == 400 && e->reward->rewardDataID == "HC013")
                << "the first cash draw may give another reward";
        auto money = draws->readLotteryTypeDataByType(LotteryTypeData::LOTTERY_CONSUME_TYPE_MONEY);
        EXPECT_TRUE(money && money->freeTimeOneDay > 0) << "the chain's money draw is not free";
        road.player.allHeroes.push_back(zone::starterHero(*HeroContainer::instance()->readHeroData("HC013"), "p_HC013"));
        ASSERT_NO_FATAL_FAILURE(won("cha02", "ins02_04", {guided, {"HC014", 0}, {"HC013", 4}}));
        EXPECT_GE(road.lowestEnergy, 0) << "the chain runs out of energy";
    }

    // What the road has spent on energy: when the bar runs short the player buys it with the cash of the stage
    // tasks of the stages passed.
    struct Purse {
        std::set<std::string> passed, claimed;
        int32_t bought = 0;
    };
    void payFor(Road& road, Purse& purse, const InstanceData& s) {
        for (const auto& [taskId, t] : BonusContainer::instance()->mapInstBonus) {
            if (!purse.passed.count(t->instanceID) || !purse.claimed.insert(taskId).second) continue;
            for (const auto& r : t->bonus->bonusRewardList.value_or(std::vector<RewardDataPtr>{}))
                if (r && r->type == 200) road.player.cash += r->amountMax;
        }
        if (road.player.energy >= s.energy) return;
        auto purchase = PurchaseContainer::instance() ? PurchaseContainer::instance()->readPurchaseData() : nullptr;
        ASSERT_TRUE(purchase) << "no energy purchase";
        const int32_t price = purchase->readConsume(purse.bought++);
        ASSERT_GE(road.player.cash, price) << "out of energy before " << s.id << " without the cash to buy it";
        road.player.cash -= price;
        road.player.energy += purchase->addEnergyValue;
    }
    // The chain from its start to chapter 2's end, every stage won without fighting it.
    void throughChapterTwo(Road& road, Purse& purse) {
        ASSERT_NO_FATAL_FAILURE(followTheChain(road, false));
        for (const char* id : {"ins02_05", "ins02_06"}) {
            road.takeGrowth(CHAIN_FORMATION);
            road.won(*stage("cha02", id), CHAIN_HEROES);
        }
        for (const auto& s :
             {"ins01_01", "ins01_02", "ins02_01", "ins02_02", "ins02_03", "ins02_04", "ins02_05", "ins02_06"})
            purse.passed.insert(s);
    }
    // The chapter's stages in order with the formation the chain leaves after chapter 2, each open at the level
    // the stages before give and paid for in energy, the growth taken before each by the heroes of `grown`;
    // fought over five seeds when `fightThem`.
    void throughChapter(Road& road, Purse& purse, const std::string& chapter, bool fightThem,
                        const std::vector<std::pair<std::string, int32_t>>& grown = FULL_FORMATION,
                        const std::function<void(const InstanceData&)>& afterEach = nullptr) {
        auto c = DesignInstance<StorylineContainer>::current()->readChapterData(chapter);
        ASSERT_TRUE(c) << chapter;
        for (const auto& s : c->instanceList) {
            ASSERT_TRUE(s);
            EXPECT_LE(s->userLv, road.player.level) << s->id << " is not open at the level the stages before give";
            ASSERT_NO_FATAL_FAILURE(payFor(road, purse, *s));
            road.takeGrowth(grown);
            if (fightThem) expectWon(s, teamOf(road, FULL_FORMATION), "the grown heroes");
            road.won(*s, FULL_HEROES);
            purse.passed.insert(s->id);
            if (afterEach) {
                ASSERT_NO_FATAL_FAILURE(afterEach(*s));
            }
        }
    }
    // The dragon lesson after 4-3 wakes the first pet, paying its activation items, and sets one of its gems.
    static void dragonLesson(Road& road) {
        auto pets = RoziviContainer::instance();
        ASSERT_TRUE(pets && pets->options) << "the dragon table does not read";
        auto it = pets->options->petActivateConditions.find("0");
        ASSERT_TRUE(it != pets->options->petActivateConditions.end() && it->second) << "the first pet cannot be woken";
        for (const auto& r : it->second->itemList) {
            ASSERT_TRUE(r);
            auto& owned = road.items[std::to_string(r->type) + "/" + r->rewardDataID];
            ASSERT_GE(owned, r->amountMax) << "the dragon lesson cannot wake the first pet: it takes " << r->rewardDataID;
            owned -= r->amountMax;
        }
        auto pet = pets->pets.find("0");
        ASSERT_TRUE(pet != pets->pets.end() && pet->second);
        auto level = pet->second->levelDatas.find("1");
        ASSERT_TRUE(level != pet->second->levelDatas.end() && level->second && !level->second->gems.empty());
        auto& gems = road.items["602/" + level->second->gems.front()];
        ASSERT_GT(gems, 0) << "the dragon lesson has no " << level->second->gems.front() << " to set";
        --gems;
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

// The tutorial's chain leads a new player from chapter 1's two stages straight into chapter 2, one hero in the
// formation, then two, then three as the chain hands them out. Each of its stages must be won by exactly those
// heroes as the stages before and the lessons leave them, each open at the level the stages before give, and its
// energy must last: a loss or a locked stage ends the tutorial there.
TEST_F(SampleStageTest, TheChainsStagesAreWonByTheHeroesItGivesAtEachPoint) {
    ASSERT_NO_FATAL_FAILURE(readItemTable());
    Road road;
    ASSERT_NO_FATAL_FAILURE(startRoad(road));
    ASSERT_NO_FATAL_FAILURE(followTheChain(road, true));
    // Chapter 3 and the elite stages stay beyond the starter heroes.
    for (const auto& [chapter, id] : {std::pair{"cha03", "ins03_01"}, std::pair{"hcha01", "hins01_01"}}) {
        auto inst = stage(chapter, id);
        ASSERT_TRUE(inst) << id;
        EXPECT_FALSE(fight(inst, 1).win) << id << " is no harder than the chain's first stages";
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

// Chapter 2's last stage holds the road: a player who takes the growth the first hour offers wins it, one who
// skips it loses. The grown team is what the chain gives by the server's rules (the stages' exp to the heroes
// that fought them, the lessons, HC014 from the task and HC013 from the draw) and what the player then takes:
// the experience potions the stages dropped, spent on the three heroes in the formation (hero levels stay within
// the player's), and a strengthen step for each hero the dropped materials pay for. The starter heroes as a new
// player gets them lose it; the grown heroes win chapter 2's fifth stage on the way.
TEST_F(SampleStageTest, ChapterTwosLastStageIsWonWithTheRoadsGrowthAndLostWithout) {
    ASSERT_NO_FATAL_FAILURE(readItemTable());
    Road road;
    ASSERT_NO_FATAL_FAILURE(startRoad(road));
    ASSERT_NO_FATAL_FAILURE(followTheChain(road, false));
    road.takeGrowth(CHAIN_FORMATION);
    auto fifth = stage("cha02", "ins02_05");
    ASSERT_TRUE(fifth);
    EXPECT_LE(fifth->userLv, road.player.level);
    expectWon(fifth, teamOf(road, CHAIN_FORMATION), "the grown heroes");
    road.won(*fifth, CHAIN_HEROES);
    road.takeGrowth(CHAIN_FORMATION);
    auto last = stage("cha02", "ins02_06");
    ASSERT_TRUE(last);
    ASSERT_GE(road.player.level, last->userLv);
    const auto grown = teamOf(road, CHAIN_FORMATION);
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_FALSE(fight(last, seed).win) << "the starter heroes win chapter 2's last stage";
        const auto out = fight(last, seed, grown);
        EXPECT_TRUE(out.win) << "the grown heroes (levels " << road.hero("HC001")->level << ", "
                             << road.hero("HC014")->level << ", " << road.hero("HC013")->level << ") lost after "
                             << out.seconds << " s";
    }
    // Chapter 3 opens at the level chapter 2 gives.
    road.won(*last, CHAIN_HEROES);
    auto third = DesignInstance<StorylineContainer>::current()->readChapterData("cha03");
    ASSERT_TRUE(third);
    EXPECT_GE(road.player.level, third->openLevel()) << "chapter 2 leaves the player below chapter 3's level";
}

// Chapter 3's second, fourth and sixth stages open the tutorial's armor, sign-in and trinket lessons: the grown
// heroes of chapter 2 must get through the whole chapter, growing as they go, with the substitute the formation
// lesson after chapter 2 places (the first hero of the list left out, behind the captain). The energy bar runs
// out on the way; the cash of the main-line tasks of the stages passed must pay the energy bought then.
TEST_F(SampleStageTest, TheGrownHeroesWinChapterThreesStagesInOrder) {
    ASSERT_NO_FATAL_FAILURE(readItemTable());
    Road road;
    Purse purse;
    ASSERT_NO_FATAL_FAILURE(startRoad(road));
    ASSERT_NO_FATAL_FAILURE(throughChapterTwo(road, purse));
    ASSERT_NO_FATAL_FAILURE(throughChapter(road, purse, "cha03", true, CHAIN_FORMATION));
}

// Chapters 4 to 7 carry the rest of the chain: the dragon lesson after 4-3 (which wakes the first pet with the
// items its activation takes and sets one of its gems, both from the stages before), the elite stage after 4-6, the
// mystery shop, guild and arena after 5-2, 5-4 and 5-6, the school and tower after 6-3 and 6-6, the artifacts
// after 7-6, and the two lessons that wait for a player level (the star chart at 19, the resource war at 28).
// The heroes the chain leaves in the formation win every stage in order, growing as they go, and the elite
// stage the chain fights after 4-6; the same heroes as the chapter found them lose its last stage, so each
// chapter asks for the growth the one before it gives.
TEST_F(SampleStageTest, TheLaterChaptersAreWonWithTheRoadsGrowthAndTheirLastStageLostWithout) {
    ASSERT_NO_FATAL_FAILURE(readItemTable());
    Road road;
    Purse purse;
    ASSERT_NO_FATAL_FAILURE(startRoad(road));
    ASSERT_NO_FATAL_FAILURE(throughChapterTwo(road, purse));
    ASSERT_NO_FATAL_FAILURE(throughChapter(road, purse, "cha03", false, CHAIN_FORMATION));
    for (const char* chapter : {"cha04", "cha05", "cha06", "cha07"}) {
        SCOPED_TRACE(chapter);
        auto c = DesignInstance<StorylineContainer>::current()->readChapterData(chapter);
        ASSERT_TRUE(c) << "no chapter " << chapter;
        ASSERT_EQ(c->instanceList.size(), 6u);
        EXPECT_GE(road.player.level, c->openLevel()) << "the chapter before leaves the player below " << chapter;
        Road before = road;  // its heroes copied, not shared
        for (auto& h : before.player.allHeroes) h = std::make_shared<DHeroInfo>(*h);
        ASSERT_NO_FATAL_FAILURE(throughChapter(road, purse, chapter, true, FULL_FORMATION, [&](const InstanceData& s) {
            if (s.id == "ins04_03") dragonLesson(road);
        }));
        const auto& last = c->instanceList.back();
        for (uint64_t seed : {1u, 2u, 3u})
            EXPECT_FALSE(fight(last, seed, teamOf(before, FULL_FORMATION)).win) << "the heroes as " << chapter << " found them win " << last->id
                                                        << " (seed " << seed << ")";
        if (std::string(chapter) == "cha04") {
            auto elite = stage("hcha01", "hins01_01");
            ASSERT_TRUE(elite) << "the chain's elite stage is missing";
            EXPECT_LE(elite->userLv, road.player.level);
            expectWon(elite, teamOf(road, FULL_FORMATION), "the heroes after 4-6");
        }
        if (std::string(chapter) == "cha06") {
            EXPECT_GE(road.player.level, 19) << "no star-chart lesson by chapter 7";
        }
    }
    EXPECT_GE(road.player.level, 28) << "the resource-war lesson never comes";
}

// The tutorial's next-stage bubble and its last stage step open the chapter again over the shown stage list,
// whose detail then shows the list's default stage, and the start button the tutorial presses fights that one:
// the first open stage whose next one is not open. A small stage, which cannot be fought again once passed,
// breaks that run anywhere but at a chapter's start, and the tutorial would send the player back to an earlier
// stage. So passing each chapter's stages in order must leave the default on the stage after the last passed.
TEST_F(SampleStageTest, PassingAChaptersStagesInOrderLeavesTheStageListOnTheNextOne) {
    auto table = DesignInstance<StorylineContainer>::current();
    ASSERT_TRUE(table);
    for (const auto& chapter : table->readChapterList()) {
        const auto& stages = chapter->instanceList;
        for (size_t passed = 1; passed < stages.size(); ++passed) {
            std::vector<InstanceUiDataPtr> list;
            for (size_t i = 0; i < stages.size(); ++i) {
                auto r = std::make_shared<InstanceUiData>();
                const bool small = stages[i]->type == InstanceData::INSTANCE_TYPE_SMALL;
                r->openState = i > passed        ? InstanceUiData::INSTANCE_STATE_NOT_OPEN
                               : i < passed && small ? InstanceUiData::INSTANCE_STATE_NOT_CHALLENGE
                                                     : InstanceUiData::INSTANCE_STATE_OPEN;
                list.push_back(r);
            }
            EXPECT_EQ(BattleListContent::defaultStageIndex(list), passed)
                << chapter->id << " after " << stages[passed - 1]->id << " offers another stage than "
                << stages[passed]->id;
        }
    }
}

// The arena's lock tip names a team level; the building opens once story stage 5-6 is passed. So at that level
// 5-6 and every story stage on the way to it must be open, and below it 5-6 must not be: a player told "12级开启"
// is not held back at 12 or 14 (nor let in at 11).
TEST_F(SampleStageTest, TheStageThatOpensTheArenaOpensAtTheLevelItsLockTipNames) {
    const std::string tip = StringTableManager::instance().getValue("UI_HOME_ARENA_OPEN_LV_TIPS");
    const size_t mark = tip.find("级");
    ASSERT_NE(mark, std::string::npos) << tip;
    size_t from = mark;
    while (from > 0 && std::isdigit(static_cast<unsigned char>(tip[from - 1]))) --from;
    ASSERT_LT(from, mark) << "no level in " << tip;
    const int32_t tipLevel = std::atoi(tip.substr(from, mark - from).c_str());
    ASSERT_EQ(tipLevel, 12);
    auto table = DesignInstance<StorylineContainer>::current();
    ASSERT_TRUE(table);
    // The level the road to 5-6 asks for: the highest of its stages' levels, chapters in order.
    int32_t needed = 0;
    bool reached = false;
    for (const auto& chapter : table->readChapterList())
        for (const auto& s : chapter->instanceList) {
            if (reached || !s || chapter->bElite()) continue;
            needed = std::max(needed, s->userLv);
            reached = s->id == "ins05_06";
        }
    ASSERT_TRUE(reached) << "no stage 5-6";
    const struct {
        int32_t level;
        bool open;
    } cases[] = {{11, false}, {12, true}, {14, true}};
    for (const auto& c : cases)
        EXPECT_EQ(c.level >= needed, c.open) << "team level " << c.level << ", the road to 5-6 asks for " << needed;
}

// A lock tip says what opens its feature in this world, by the name the player sees: the stage's name from the
// stage table (or the level), never a stage's key or a numbering the stage table does not have.
TEST_F(SampleStageTest, EveryLockTipNamesTheStageThatOpensItsFeatureByTheStagesName) {
    StringTableContainer::registerClassAliases();
    std::ifstream in(fs::path(VT_ASSETS_DIR) / "data_bin" / "StringTableContainer", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto words = amf::decode(bytes).as<StringTableContainer>();
    ASSERT_TRUE(words) << "the text table does not read";
    auto zh = words->readStringTableData("zh-CN");
    ASSERT_TRUE(zh);
    const struct {
        const char* key;
        const char* chapter;  // the stage whose pass opens the feature (through the tutorial's chain)
        const char* stage;
        const char* level;    // or the level that does
    } tips[] = {
        {"UI_HOME_EQUIP_OPEN_TIPS", "cha03", "ins03_02", nullptr},
        {"UI_HOME_TRINKET_OPEN_TIPS", "cha03", "ins03_06", nullptr},
        {"UI_HOME_DRMON_OPEN_TIPS", "cha04", "ins04_03", nullptr},
        {"UI_HOME_FOREST_OPEN_TIPS", "cha04", "ins04_03", nullptr},
        {"ROZIVI_PET_GEMS_FOREST_NOT_OPEN", "cha04", "ins04_03", nullptr},
        {"UI_HOME_ASTROLABE_OPEN_TIPS", nullptr, nullptr, "19级"},
    };
    for (const auto& t : tips) {
        SCOPED_TRACE(t.key);
        auto w = zh->words.find(t.key);
        ASSERT_NE(w, zh->words.end()) << "shown as the built-in text, with its stage labels";
        const std::string text = w->second.toString();
        if (t.stage) {
            auto s = stage(t.chapter, t.stage);
            ASSERT_TRUE(s);
            EXPECT_NE(text.find(s->name), std::string::npos) << text << " does not name " << s->name;
        } else {
            EXPECT_NE(text.find(t.level), std::string::npos) << text;
        }
        for (const char* key : {"zeva", "ins0", "cha0"}) EXPECT_EQ(text.find(key), std::string::npos) << text;
        for (size_t i = 1; i + 1 < text.size(); ++i)
            EXPECT_FALSE(text[i] == '-' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                         std::isdigit(static_cast<unsigned char>(text[i + 1])))
                << text << ": a stage numbering";
    }
}

// Task texts name a story stage by its name, never by its key: the instance tasks' descriptions and the
// carnival's stage tasks.
TEST_F(SampleStageTest, TaskTextsNameTheirStagesByName) {
    auto read = [](const char* file) {
        std::ifstream in(fs::path(VT_ASSETS_DIR) / "data_bin" / file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return amf::decode(bytes);
    };
    auto keyIn = [](const std::string& text) {
        for (size_t at = text.find("ins"); at != std::string::npos; at = text.find("ins", at + 1))
            if (at + 5 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 3]))) return true;
        return false;
    };
    BonusContainer::registerTypes();
    auto bonus = read("BonusContainer").as<BonusContainer>();
    ASSERT_TRUE(bonus) << "the task table does not read";
    ASSERT_FALSE(bonus->mapInstBonus.empty());
    for (const auto& [id, task] : bonus->mapInstBonus) {
        ASSERT_TRUE(task && task->bonus) << id;
        EXPECT_FALSE(keyIn(task->bonus->description)) << id << ": " << task->bonus->description;
        if (auto s = stage(task->chapterId, task->instanceID)) {
            EXPECT_NE(task->bonus->description.find(s->name), std::string::npos) << id << ": " << task->bonus->description;
        }
    }
    SevenDayCrazyContainer::registerTypes();
    auto carnival = read("SevenDayCrazyContainer").as<SevenDayCrazyContainer>();
    ASSERT_TRUE(carnival && carnival->mapDesignData) << "the carnival table does not read";
    for (const auto& [id, d] : *carnival->mapDesignData)
        if (auto task = std::dynamic_pointer_cast<SevenDayCrazyData>(d)) {
            EXPECT_FALSE(keyIn(task->name)) << id << ": " << task->name;
            EXPECT_FALSE(keyIn(task->description)) << id << ": " << task->description;
        }
}

// A chapter's tile reads its stars over the sum of its stages' rule stars, small stages left out, while the
// stars a small stage's record carries still count: a small stage with star rules pushes the tile past its
// maximum. Every star reward must be within reach, and a stage swept by its stars must be able to earn them.
TEST_F(SampleStageTest, EveryChaptersStarsAddUpToWhatItsTileAndItsRewardsAskFor) {
    auto table = DesignInstance<StorylineContainer>::current();
    ASSERT_TRUE(table);
    std::vector<ChapterDataPtr> chapters = table->readChapterList();
    for (const auto& c : table->readEliteChapterList()) chapters.push_back(c);
    for (const auto& chapter : chapters) {
        for (const auto& s : chapter->instanceList) {
            ASSERT_TRUE(s);
            if (s->type == InstanceData::INSTANCE_TYPE_SMALL) {
                EXPECT_TRUE(s->starRuleList.empty()) << s->id << ": a small stage's stars are not in its chapter's total";
                continue;
            }
            EXPECT_GE(s->maxStar(), s->quickBattleStar) << s->id << " can never earn the stars its sweep needs";
        }
        if (!chapter->rewardList) continue;
        for (const auto& r : *chapter->rewardList) {
            if (!r) continue;
            EXPECT_LE(r->star, chapter->maxStar()) << chapter->id << "'s reward at " << r->star << " stars";
        }
    }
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
