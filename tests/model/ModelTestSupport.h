/*
 * Sets up the surroundings in which the model tests run. Before a test body starts, the fixture
 * clears the shared singletons, installs its fakes as the model's links and hands a new User to
 * UserManager. Model code then reaches the fakes through the links, and the test reads what they
 * recorded, or sets what they answer, through the fixture's own pointers to the same objects.
 * Design tables are filled by helper methods that write into the shared containers, so a test
 * calls them before the model code that looks the designs up.
 */
#pragma once
// The data model's test fixture: recording fakes for every link the model calls upward, small design tables
// built in code, and a fresh player record per test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/DesignInstance.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/UserContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/EnergyRegeneration.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "support/LogCapture.h"
#include "support/ModelLinksReset.h"

namespace vt::test {

// Appends the arguments of a call in call order, or just counts calls that have none, so a test
// can check both how often and with what the model called. The vectors start empty for a new
// object and are not cleared in between.
struct RecordingScreens : UserScreensLink {
    int refreshes = 0;
    std::vector<std::string> topUpOffers;
    std::vector<NewCardShow> cards;
    std::vector<std::pair<int32_t, int32_t>> levelUps;
    int levelHints = 0;
    std::vector<int32_t> delayedFrames;
    std::optional<std::string> panel;
    std::vector<std::string> sounds;
    std::vector<bool> music, sound;
    void refreshTop() override { ++refreshes; }
    void offerTopUp(const std::string& t) override { topUpOffers.push_back(t); }
    void showNewCard(const NewCardShow& s) override { cards.push_back(s); }
    void showLevelUp(int32_t a, int32_t b) override { levelUps.emplace_back(a, b); }
    void levelOpenGuide() override { ++levelHints; }
    // Runs the callback at once, so delayed work is finished when this returns and a test needs no
    // frame loop. The frame count is noted first: if the callback asks for another delay, the
    // outer count still comes before the inner one. Code that relies on the delay really passing
    // will see a different order here.
    void afterFrames(int32_t frames, std::function<void()> fn) override {
        delayedFrames.push_back(frames);
        fn();
    }
    // An answer set by the test, not a recording; it stays empty until the test assigns panel.
    std::optional<std::string> curPanel() override { return panel; }
    void playFile(const std::string& n) override { sounds.push_back(n); }
    void changeMusicSystemSetting(bool on) override { music.push_back(on); }
    void changeSoundSystemSetting(bool on) override { sound.push_back(on); }
};

struct RecordingReports : ReportsLink {
    struct Coin { std::string item; int32_t count; double price; };
    std::vector<Coin> coins;
    std::vector<double> bonuses;
    std::vector<int32_t> levels;
    int flushes = 0;
    std::vector<std::pair<int32_t, int32_t>> platformLevels;
    void useCoin(const std::string& i, int32_t c, double p) override { coins.push_back({i, c, p}); }
    // Keeps the amount alone; the second argument is dropped, so a test can't check it through
    // this fake.
    void bonus(double c, int32_t) override { bonuses.push_back(c); }
    void setPlayerLevel(int32_t l) override { levels.push_back(l); }
    void flush() override { ++flushes; }
    void userLevelChangeResponse(int32_t a, int32_t b) override { platformLevels.emplace_back(a, b); }
};

struct RecordingSociety : SocietyLink {
    std::shared_ptr<DSocietyInfo> guild;
    amf::Value applyList;
    std::vector<int32_t> ranks;
    void setSocietyInfoData(const std::shared_ptr<DSocietyInfo>& g) override { guild = g; }
    void setApplyList(const amf::Value& a) override { applyList = a; }
    // The name follows from the guild last handed in, so passing a null guild makes the answer
    // empty again.
    std::optional<std::string> mySocietyName() override {
        return guild ? std::optional<std::string>(guild->name) : std::nullopt;
    }
    void setArtifactBattleRank(int32_t r) override { ranks.push_back(r); }
};

// Answers with plain fields that a test may change at any time, as they are read anew on each
// call. For example, arenaFree = 2 makes the next question for free challenges return 2.
struct FixedRules : FeatureRulesLink {
    int32_t apMax = 50, apResume = 0, arenaFree = 5, artifactMax = 3;
    std::string forestReset, artifactReset;
    std::map<int32_t, int32_t> vip;
    int32_t forestActionPointMax() override { return apMax; }
    int32_t forestActionPointResumeTime() override { return apResume; }
    std::string forestResetTime() override { return forestReset; }
    int32_t arenaFreeChallengeAmount() override { return arenaFree; }
    int32_t artifactFightAmountMax() override { return artifactMax; }
    std::string artifactResetTime() override { return artifactReset; }
    std::optional<int32_t> vipTotalCash(int32_t l) override {
        auto it = vip.find(l);
        // A level without an entry gives no value, which differs from an entry of 0. A test for an
        // unknown level leaves it out of the map.
        return it == vip.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
};

// Chapters by id with their stages; tower stages by group and id.
struct TableCampaign : CampaignLink {
    // The three maps start empty, so lookups give no value until the test fills them. Chapters and
    // stages are separate: a stage can be found without its chapter being listed, and the other
    // way round.
    std::map<std::string, ChapterDesign> chapters;
    std::map<std::string, std::map<std::string, StageDesign>> stages;
    std::map<std::string, std::map<std::string, int32_t>> tower;
    std::optional<ChapterDesign> readChapterData(const std::string& id) override {
        auto it = chapters.find(id);
        return it == chapters.end() ? std::nullopt : std::optional<ChapterDesign>(it->second);
    }
    std::optional<ChapterDesign> readChapterDataByIdx(int32_t idx, bool elite) override {
        // Walks the chapters in text order of their ids. If two share the index and the elite
        // flag, the first in that order wins, so id 10 is found before id 2.
        for (const auto& [id, c] : chapters)
            if (c.idx == idx && c.bElite == elite) return c;
        return std::nullopt;
    }
    std::optional<StageDesign> readInstanceData(const std::string& c, const std::string& s) override {
        auto ch = stages.find(c);
        if (ch == stages.end()) return std::nullopt;
        auto st = ch->second.find(s);
        return st == ch->second.end() ? std::nullopt : std::optional<StageDesign>(st->second);
    }
    std::optional<TowerStageDesign> readTowerInstanceById(const std::string& g, const std::string& s) override {
        auto gr = tower.find(g);
        // The group is tested before its stage is looked for, since the end iterator must not be
        // dereferenced; once count has passed, the at below can't throw.
        if (gr == tower.end() || !gr->second.count(s)) return std::nullopt;
        return TowerStageDesign{g, s, gr->second.at(s)};
    }
};

// Base class for the model tests. GoogleTest builds a new object for each test, so the fakes start
// with empty recordings, but the singletons outlive that object and need the explicit reset.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModelTypes::registerAll();
        // Clearing here as well as in TearDown covers state left by tests that don't use this
        // fixture. It must come before the installs, or resetModelLinks would act on the fakes
        // just put in.
        reset();
        UserScreensLink::install(screens);
        ReportsLink::install(reports);
        SocietyLink::install(society);
        FeatureRulesLink::install(rules);
        CampaignLink::install(campaign);
        user = std::make_shared<User>();
        // UserManager and the fixture now share one User, so changes made by the model through the
        // manager show up in the test's own pointer.
        UserManager::instance().user = user;
    }
    void TearDown() override { reset(); }
    // Covers the process-wide state the fixture touches. A new singleton or static hook that tests
    // change belongs in this list, or one test's values will reach the next and results will
    // depend on test order.
    static void reset() {
        UserManager::instance().resetForTests();
        test::resetModelLinks();
        DesignInstance<UserContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        DesignInstance<EquipContainer>::resetForTests();
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<VipContainer>::resetForTests();
        EnergyRegeneration::instance().resetForTests();
        UserAstrolabe::additionRule = nullptr;
    }

    // A user table with the exp list (index = level) and the energy settings.
    std::shared_ptr<UserContainer> userTable(std::vector<int32_t> exps, int32_t energyMax = 100) {
        auto t = std::make_shared<UserContainer>();
        t->expList = std::move(exps);
        t->energyMax = energyMax;
        // Makes this table the shared one. The returned pointer is the same object, so a test can
        // still adjust further fields afterwards.
        DesignInstance<UserContainer>::take(t);
        return t;
    }
    // A hero design with a quality-1 and a quality-2 record and one star strategy (star -> fragments).
    std::shared_ptr<HeroData> heroDesign(const std::string& id, std::map<int32_t, int32_t> starFragments = {},
                                         int32_t profession = 0) {
        auto heroes = HeroContainer::instance();
        auto h = std::make_shared<HeroData>();
        h->id = id;
        h->profession = profession;
        // Ties the hero to its star strategy: the same key is used to store the strategy at the
        // end of this method.
        h->startStrategyId = "star_" + id;
        h->heroInstruction = "instruction of " + id;
        h->heroFragmentInstruction = "fragments of " + id;
        for (int q : {1, 2}) {
            auto qd = std::make_shared<HeroQualityData>();
            qd->name = id + " q" + std::to_string(q);
            qd->description = id + " d" + std::to_string(q);
            // Icon 1 is the small picture and icon 2 the common one. For hero h1 in quality 2 they
            // are h1_s2 and h1_c2.
            qd->icons = std::map<std::string, std::string>{{"1", id + "_s" + std::to_string(q)}, {"2", id + "_c" + std::to_string(q)}};
            h->qualityDatas[q] = qd;
        }
        // The map may not exist yet. It is created only when absent, so several designs can be
        // added in one test.
        if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
        (*heroes->mapDesignData)[id] = h;
        auto strategy = std::make_shared<HeroStarStrategyData>();
        for (auto [star, frags] : starFragments) {
            auto s = std::make_shared<HeroStarData>();
            s->explodeFragment = frags;
            strategy->datas[star] = s;
        }
        // Stored even when no star was given, so the hero's key always leads to a strategy,
        // possibly one without star records.
        heroes->starStrategys[*h->startStrategyId] = strategy;
        return h;
    }
    std::shared_ptr<TrinketData> trinketDesign(const std::string& id, int32_t type, int32_t wearLevel, int32_t quality) {
        auto t = std::make_shared<TrinketData>();
        t->id = id;
        t->name = "trinket " + id;
        t->type = type;
        t->limitWearLevel = wearLevel;
        t->quality = quality;
        t->icons = std::map<std::string, std::string>{{"1", id + "_s"}, {"2", id + "_c"}};
        EquipContainer::instance()->trinketsDatas[id] = t;
        return t;
    }
    TrinketPtr trinket(const std::string& uid, const std::string& design) {
        // The argument order turns round here: the helper takes the own id first, createTrinket
        // the design id first. Both are strings, so the compiler would not notice a mix-up.
        return EquipManager::instance().createTrinket(design, uid);
    }
    // Puts a hero straight into the user's map. No design is looked up, so a test can own a hero
    // whose design doesn't exist, and using the same uid again replaces the earlier hero.
    HeroPtr ownHero(const std::string& uid, const std::string& design, int32_t fighting = 0, int32_t star = 1) {
        auto h = std::make_shared<Hero>();
        h->id = uid;
        h->dataId = design;
        // Only the health attribute is set, at ten times the wanted number: fighting 7 gives 70.
        h->attributes[Hero::PROP_MAX_HP] = fighting * 10.0;  // its fighting number
        h->star = star;
        user->allHeroes[uid] = h;
        return h;
    }

    // Shared ownership lets the link and the test hold the same fake, so recordings can be read
    // while the model is still using it.
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::shared_ptr<RecordingReports> reports = std::make_shared<RecordingReports>();
    std::shared_ptr<RecordingSociety> society = std::make_shared<RecordingSociety>();
    std::shared_ptr<FixedRules> rules = std::make_shared<FixedRules>();
    std::shared_ptr<TableCampaign> campaign = std::make_shared<TableCampaign>();
    // Null until SetUp has run, so a derived fixture's constructor can't use it.
    std::shared_ptr<User> user;
};

}  // namespace vt::test
