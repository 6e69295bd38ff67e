// The artifact trial's client work: opening the chapter view (the paged list made and the opening page's cards
// flown in until the list takes their place), opening a chapter's difficulty view (the view record of each
// difficulty built from the table and the player's state, the list's rows made frame by frame and the
// information drawn), and a granted revive applied: the reply taken, the cost paid, the battle controller's revive recorded and the
// next battle frame stepped.
#include <benchmark/benchmark.h>

#include "battle/flow/FightModule.h"
#include "battle/flow/stage/InstanceData.h"
#include "core/data/DesignInstance.h"
#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/trial/ArtifactBattleModule.h"
#include "features/trial/ui/ArtifactChapterListContent.h"
#include "features/trial/ui/ArtifactInstNewContent.h"
#include "features/trial/ui/ArtifactInstanceInfoContent.h"
#include "features/trial/ui/ArtifactInstanceListContent.h"
#include "model/tables/HeroContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "support/SteppedFrames.h"

using namespace vt;

namespace {

// A reward of exactly n: both ends of the amount range are the same, so nothing is left to a roll.
// It serves as displayed reward and as revive cost.
RewardDataPtr money(int32_t n) {
    auto r = std::make_shared<RewardData>();
    r->type = 100;
    r->rewardDataID = "money";
    r->amountMin = r->amountMax = n;
    return r;
}

// One chapter of ten difficulties, each with three star rules, four shown monsters and four rewards; the
// player has cleared the first five.
std::shared_ptr<User> player() {
    // Builds the whole state anew at each call: the hero map, the trial table and the user are
    // replaced, so what one run changed in them does not reach the next. The returned user is the
    // same object UserManager holds.
    ModelTypes::registerAll();
    auto heroes = HeroContainer::instance();
    heroes->mapDesignData = DesignDataMap{};
    auto t = std::make_shared<ArtifactBattleContainer>();
    t->options = std::make_shared<ArtifactBattleOptions>();
    t->options->fightAmountMax = 10;
    t->options->reviveCost = std::map<std::string, RewardDataPtr>{{"1", money(10)}};
    // Makes the empty map that the monster loop below dereferences.
    t->monsters.emplace();
    auto chapter = std::make_shared<ArtifactBattleData>();
    chapter->id = "c1";
    for (int n = 1; n <= 10; ++n) {
        auto d = std::make_shared<ArtifactBattleDifficultyData>();
        d->id = std::to_string(n);
        d->name = "difficulty " + d->id;
        d->rewardAmount = 3;
        d->dispRewards = {money(100), money(200), money(300), money(400)};
        d->starRuleList = std::vector<StarRulePtr>{};
        for (int type = 1; type <= 3; ++type) {
            auto r = std::make_shared<StarRule>();
            r->type = type;
            r->paramLimit = 60;
            r->description = "rule";
            d->starRuleList->push_back(r);
        }
        d->dispMonsterIds = std::vector<std::string>{};
        for (int m = 0; m < 4; ++m) {
            // The difficulty number is part of the id, which keeps the keys apart: m1_0 to m10_3
            // give 40 monsters, and hm1_0 to hm10_3 their 40 hero designs. A key without it would
            // let later difficulties overwrite earlier ones.
            const std::string id = "m" + std::to_string(n) + "_" + std::to_string(m);
            auto h = std::make_shared<HeroData>();
            h->id = "h" + id;
            (*heroes->mapDesignData)[h->id] = h;
            auto monster = std::make_shared<ArtifactBattleMonsterData>();
            monster->id = id;
            monster->heroDataId = h->id;
            // The first of each four is the boss.
            monster->isBoss = m == 0;
            (*t->monsters)[id] = monster;
            d->dispMonsterIds->push_back(id);
        }
        chapter->difficultyList.push_back(d);
    }
    t->mapDesignData = DesignDataMap{{"c1", chapter}};
    t->setInstance(t);
    // The module installs the trial's rules, which the player's state reads.
    ArtifactBattleModule::instance()->initialize();
    auto user = std::make_shared<User>();
    user->level = 50;
    // Far more than the revives draw: even at the table's cost of 10 a time it would last for a
    // hundred million of them.
    user->setMoney(1e9);
    UserManager::instance().user = user;
    auto& trial = user->artifactBattle();
    auto* e = trial.readEntrance("c1");
    // One past the five passed below, so the rows cover passed difficulties, an open one not yet
    // passed, and those beyond it.
    e->openDifficulty = 6;
    for (int n = 1; n <= 5; ++n) {
        // The record is written through the returned pointer, so the marks stay in the player's
        // own state, where the view records are built from.
        auto* d = e->readDifficulty(n, true);
        d->pass = true;
        d->star = 3;
        d->minFightTimeLen = 50'000;
    }
    return user;
}

void BM_TrialScreenOpen(benchmark::State& state) {
    auto user = player();
    test::SteppedFrames f;
    auto module = ArtifactBattleModule::instance();
    auto content = std::make_shared<ArtifactInstNewContent>();
    // The parent view and its empty atlas are made once, outside the timing. The list and the
    // information get a raw pointer to it, so it has to outlive both and is disposed after the
    // loop.
    content->setMapPanelToAtlas(std::make_shared<TextureMap>());
    for (auto _ : state) {
        std::vector<ArtifactInstanceUiDataPtr> rows;
        // Numbered from 1, as the difficulty ids in the table are.
        for (int n = 1; n <= 10; ++n) rows.push_back(module->readDifficultyUiData("c1", n));
        auto list = ArtifactInstanceListContent::create(content.get());
        auto info = ArtifactInstanceInfoContent::create(content.get());
        list->showInstanceList(rows);
        // The list makes its rows as frames pass, so without these steps showInstanceList alone
        // would leave that work out of the measurement. Five frames cover the first rows, not the
        // time until all ten are made.
        f.step(5);
        // The index is used unchecked, which relies on rows holding the ten records made above.
        info->showInfo(rows[ArtifactInstNewContent::defaultIndex(rows)]);
        benchmark::DoNotOptimize(info.get());
        info->dispose();
        list->dispose();
    }
    state.SetLabel("10 difficulties: their view records, the list's first rows and the information (no atlas); target <= 20 ms, on 1 core");
    content->dispose();
}
BENCHMARK(BM_TrialScreenOpen)->Unit(benchmark::kMillisecond);

void BM_TrialChapterViewOpen(benchmark::State& state) {
    test::SteppedFrames f;
    // Eight-frame card motions, as long as the sample content's.
    const auto motion = std::make_shared<XMLInfo>(test::parseXml(test::motionXml(
        "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"", {{"index=\"0\" tweenSnap=\"true\"", "alphaMultiplier=\"0\""}, {"index=\"7\""}})));
    // Stored under its file name before the first view opens, so the cards find their motion
    // without any file being read.
    UIXmlInfoManager::instance().mapCommonInfo["chapter_fade_in.xml"] = motion;
    auto content = std::make_shared<ArtifactInstNewContent>();
    content->setMapPanelToAtlas(std::make_shared<TextureMap>());
    std::vector<ArtifactChapterUiDataPtr> chapters;
    // These records are filled by hand, so this benchmark needs neither the trial table nor a
    // player.
    for (int i = 1; i <= 6; ++i) {
        auto c = std::make_shared<ArtifactChapterUiData>();
        c->id = "c" + std::to_string(i);
        c->name = "chapter " + c->id;
        c->rewardList.emplace();
        for (int r = 0; r < 2; ++r) {
            auto reward = std::make_shared<RewardUiData>();
            reward->type = 100;
            c->rewardList->push_back(reward);
        }
        chapters.push_back(c);
    }
    int64_t frames = 0;
    for (auto _ : state) {
        auto view = ArtifactChapterListContent::create(content.get());
        view->showChapterList(chapters);
        // Steps frame by frame and stops as soon as the list is attached, so a pass costs as many
        // frames as the opening takes. The limit of 30 keeps a list that never attaches from
        // looping for ever.
        for (int n = 0; n < 30 && !view->listAttached(); ++n, ++frames) f.step(1);
        if (!view->listAttached()) state.SkipWithError("the list never took the cards' place");
        benchmark::DoNotOptimize(view.get());
        view->dispose();
    }
    // The total is divided by the number of passes, giving the frames of one opening: 120 frames
    // over 10 passes would show as 12.
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.SetLabel("6 chapters: the paged list and four cards flown in on 8-frame motions until the list stands (no atlas); target <= 20 ms, on 1 core");
    // Empties the whole shared map, not just the entry added above.
    UIXmlInfoManager::instance().mapCommonInfo.clear();
    content->dispose();
}
BENCHMARK(BM_TrialChapterViewOpen)->Unit(benchmark::kMillisecond);

// The stage the controller holds: a plain one, lost again before each revive.
struct PlainStageLink : FightFeatureLink {
    BattleStagePtr buildStage(FightModule&) override { return std::make_shared<BattleStage>(); }
};

void BM_ReviveReplyResumes(benchmark::State& state) {
    auto user = player();
    test::SteppedFrames f;
    // Installed before the fight is entered, so that the stage the controller asks for comes from
    // this link.
    FightFeatureLink::install(std::make_shared<PlainStageLink>());
    auto module = ArtifactBattleModule::instance();
    auto fight = FightModule::instance();
    auto stage = std::make_shared<InstanceData>();
    stage->id = "s1";
    stage->arenaBlocks.push_back(std::make_shared<ArenaBlock>());
    fight->enterInstFight("g1", ArtifactBattleModule::TACTICAL_SLOTS_ARTIFACT_BATTLE, stage, std::nullopt, nullptr);
    fight->onUILoadingShowed();
    // The stage is built a fixed number of frames after the loading screen has shown. Stepping
    // them here keeps the build out of the timing and gives the loop a stage to lose and revive.
    f.step(FightModule::STAGE_BUILD_DELAY_FRAMES);
    // One reply serves all passes; each applies the same granted revive at a cost of 1 money.
    auto reply = std::make_shared<SArtifactBattleReviveResponse>();
    reply->status = SArtifactBattleReviveResponse::STATUS_SUCCESS;
    reply->consume = std::make_shared<DRewardInfo>();
    reply->consume->type = 100;
    reply->consume->rewardDataID = "money";
    reply->consume->amount = 1;
    for (auto _ : state) {
        // Puts the battle back into the lost state, so every reply meets a defeat to revive from.
        // The call lies inside the loop and is timed with the rest.
        fight->callArifactBattleCbOnLose();
        module->callback(reply);
        // The callback records the revive and the resume; this frame is the first the battle runs
        // after them.
        f.step(1);
    }
    state.SetLabel("a granted revive: reply applied, cost paid, revive and resume recorded, one frame (a stage without "
                   "arena: the allies' reset is not timed); target <= 33 ms (one frame), on 1 core");
    // The controller is a shared instance and the library may call this function several times
    // with growing pass counts, so the fight is cleared for the next call. That happens while the
    // link is still installed; the link goes last.
    fight->resetForTests();
    FightFeatureLink::install(nullptr);
}
BENCHMARK(BM_ReviveReplyResumes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
