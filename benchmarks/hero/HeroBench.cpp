// The hero screen's client work with 300 owned heroes: the module's two lists (views, fighting order, collation)
// and the bag's rows; one drawn frame of scrolling through the bag; and one tick of a held level-up:
// the request built and encoded, its reply applied to the record (attributes rebuilt) and the item's count
// redrawn.
#include <benchmark/benchmark.h>

#include "../screens/ScreenBench.h"

#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/HeroLevelUpContent.h"
#include "features/hero/ui/PanelHero.h"
#include "model/hero/HeroManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "widgets/scroll/ScrollPanel.h"

using namespace vt;

namespace {

// Stands in for the screens that the models call: callbacks meant for a later frame are dropped
// and never run, and sounds are not played, so the figures hold the record work alone.
struct SilentScreens : UserScreensLink {
    void afterFrames(int32_t, std::function<void()>) override {}
    void playFile(const std::string&) override {}
};

// 60 designs with four attributes and growth, 300 owned heroes (five of each design), 20 fragment records.
std::shared_ptr<User> player() {
    ModelTypes::registerAll();
    UserScreensLink::install(std::make_shared<SilentScreens>());
    auto heroes = HeroContainer::instance();
    // The table is a shared instance, so it gets a new map each time player() runs; designs from
    // an earlier benchmark do not remain in it.
    heroes->mapDesignData = DesignDataMap{};
    // The experience value grows by 100 per level: 100 at level 1, 7000 at level 70, which is the
    // highest level given to a hero below.
    for (int l = 1; l <= 100; ++l) heroes->options->levelExps[l] = 100 * l;
    heroes->options->levelMaxAdd = 10;
    // Owned heroes use h0 to h59 only; h60 to h79 are there for the fragment records, so no
    // fragment belongs to a hero already owned.
    for (int i = 0; i < 80; ++i) {
        auto h = std::make_shared<HeroData>();
        h->id = "h" + std::to_string(i);
        h->baseAttributes = {{2, 500}, {3, 100}, {4, 50}, {5, 10}};
        // Attribute 5 has a base value but no growth, so the rebuild also meets an attribute that
        // does not rise with the level.
        h->growupAttributes = AttributeMap{{2, 50}, {3, 10}, {4, 5}};
        (*heroes->mapDesignData)[h->id] = h;
        if (i >= 60) {
            auto f = std::make_shared<HeroFragmentData>();
            f->id = h->id;
            f->amount = 30;
            heroes->fragments[h->id] = f;
        }
    }
    auto x = std::make_shared<ItemHeroExpData>();
    x->id = "x1";
    x->addExp = 100;
    ItemContainer::instance()->heroExps["x1"] = x;
    auto user = std::make_shared<User>();
    user->level = 80;
    // Design and level repeat with different periods, so copies of one design differ in level: h7
    // is owned as u7 at level 8, u67 at level 68 and u127 at level 58. This gives the ordering
    // real work among equal designs.
    for (int i = 0; i < 300; ++i)
        user->addHero(HeroManager::instance().createHero("h" + std::to_string(i % 60), "u" + std::to_string(i),
                                                         1 + i % 70, 1, 0, user.get()));
    user->readMaterials(603).updateMaterial("x1", 9999);
    UserManager::instance().user = user;
    return user;
}

void BM_HeroScreenOpen300(benchmark::State& state) {
    auto user = player();
    auto clock = runtime::Clock::installManual();
    runtime::ManualFrames frames{30};
    GlobalTimer::instance().resetForTests();
    GlobalTimer::instance().initialize(&frames);
    auto frame = std::make_shared<HeroContent>();
    for (auto _ : state) {
        auto owned = HeroModule::ownedList(*user);
        auto fragments = HeroModule::fragmentList(*user);
        auto bag = HeroBagContent::create(frame.get());
        bag->initHeroListData(owned, fragments);
        // Frames come only from this loop, so work that the bag leaves to a later frame would not
        // happen without it; the three frames move the clock by 99 ms.
        for (int f = 0; f < 3; ++f) {
            clock->advance(33);
            frames.raise();
        }
        benchmark::DoNotOptimize(bag->grid().get());
        // The bag is made and disposed of within each pass, so both ends of its life are timed and
        // bags do not pile up under the frame.
        bag->dispose();
    }
    state.SetLabel("300 owned heroes, lists and the bag's first rows (no atlas); target <= 30 ms, on 1 core");
    frame->dispose();
    GlobalTimer::instance().resetForTests();
    runtime::Clock::install(nullptr);
}
BENCHMARK(BM_HeroScreenOpen300)->Unit(benchmark::kMillisecond);

void BM_HeroBagScrollFrame(benchmark::State& state) {
    auto user = player();
    bench::ScreenBench screen;
    auto frame = std::make_shared<HeroContent>();
    auto bag = HeroBagContent::create(frame.get());
    screen.engine->stage().addChild(bag);
    bag->initHeroListData(HeroModule::ownedList(*user), HeroModule::fragmentList(*user));
    for (int f = 0; f < 3; ++f) screen.step();
    // A drag moves the grid under the view's window by a part of a row each frame, back to the top at the end;
    // each frame is drawn, so the rows that come into the window cost what they cost on screen.
    auto& view = *bag->view();
    // The limit is read after the first frames have been stepped and is kept for the whole run, as
    // the list does not change while it scrolls.
    const double lowest = view.minY();
    double y = 0;
    for (auto _ : state) {
        y -= 40;
        // Past the end the grid jumps to the top instead of turning round, so that one frame in
        // each round shows a complete change of rows.
        if (y < lowest) y = 0;
        view.body()->setY(y);
        screen.step();
        // The stage is drawn explicitly after the step, so the drawing counts in every pass.
        screen.engine->renderer().renderStage(screen.engine->stage());
    }
    state.counters["draw_calls"] = screen.engine->renderer().drawCalls();
    state.SetLabel("one drawn frame of scrolling through the bag of 300 owned and 20 fragment heroes (no atlas); target <= 1 ms, on 1 core");
    // The bag leaves the stage before it is disposed of, so the engine never holds a disposed
    // child; the screen itself goes last, at the end of the function.
    bag->removeFromParent();
    bag->dispose();
    frame->dispose();
}
BENCHMARK(BM_HeroBagScrollFrame)->Unit(benchmark::kMicrosecond);

// Plays both sides of one tick without a network: the request is encoded but not sent, and a reply
// made here goes straight to the module.
void BM_HeroHoldTick(benchmark::State& state) {
    auto user = player();
    auto module = HeroModule::instance();
    auto hero = user->readHero("u7");
    auto frame = std::make_shared<HeroContent>();
    auto levelUp = HeroLevelUpContent::create(frame.get());
    auto item = std::make_shared<HeroLvupUiData>();
    item->rewardDataID = "x1";
    item->exp = 100;
    item->curAmount = item->designAmount = 9999;
    levelUp->showLevelUpBag({item});
    // One reply object is reused and its changing fields are set again in each pass, so its
    // allocation is not timed.
    auto reply = std::make_shared<SHeroAddExpResponse>();
    reply->heroId = "u7";
    reply->itemDataId = "x1";
    int32_t n = 9999;
    for (auto _ : state) {
        auto request = std::make_shared<CHeroAddExpRequest>();
        request->heroId = hero->getId();
        request->itemDataId = "x1";
        request->itemAmount = module->itemAmountOfSend(12);
        benchmark::DoNotOptimize(amf::encodeAs(std::static_pointer_cast<amf::Typed>(request)));
        // The reply repeats the level and experience the hero has at that moment, so the hero does
        // not climb towards its maximum however many passes run, and every pass costs the same.
        reply->level = hero->level;
        reply->exp = hero->exp;
        // The count falls by one per pass, 9999, 9998 and so on down to 1, then starts again at
        // 9999. It never reaches 0, so each tick redraws an item that is still in stock.
        reply->itemAmount = n = n > 1 ? n - 1 : 9999;
        module->onHeroAddExpResponse(reply);
        // The item on screen gets the same count as the reply, and only then is it redrawn, so
        // record and display agree.
        item->curAmount = n;
        levelUp->refreshExpItem(item);
    }
    state.SetLabel("one send of a hold and its reply with 300 owned heroes; target <= 0.5 ms, on 1 core");
    levelUp->dispose();
    frame->dispose();
}
BENCHMARK(BM_HeroHoldTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
