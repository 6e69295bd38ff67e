// The trinket screens' client work with 2,000 bag trinkets of one slot type: the module's bag views (design
// facts, bag order) and the bag grid with its first page of cells; one frame of paging through that grid; and a
// trinket strengthen reply applied to the record (the hero's attributes rebuilt, its view made) and drawn (the
// worn detail and both panels of the strengthen screen).
#include <benchmark/benchmark.h>

#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketBagContent.h"
#include "features/equip/ui/TrinketContent.h"
#include "features/equip/ui/TrinketStrengthenContent.h"
#include "model/hero/HeroManager.h"
#include "model/items/EquipManager.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "support/SteppedFrames.h"
#include "widgets/scroll/ListPanel.h"

using namespace vt;

namespace {

// Drops the callbacks given to afterFrames without ever running them, so work put off that way is
// not part of any figure, and plays no sound.
struct SilentScreens : UserScreensLink {
    void afterFrames(int32_t, std::function<void()>) override {}
    void playFile(const std::string&) override {}
};

// Eight designs of slot type 0 (four wear levels, two qualities), 2,000 of them in the bag with three rolled
// attributes each; one hero wearing a ninth trinket of the type.
std::shared_ptr<User> player() {
    ModelTypes::registerAll();
    UserScreensLink::install(std::make_shared<SilentScreens>());
    auto heroes = HeroContainer::instance();
    // The tables are singletons that outlast a run, and the library may call a benchmark function
    // several times. The hero table is emptied here, and the trinket designs below are written
    // again under the same keys, so each run starts from the same data.
    heroes->mapDesignData = DesignDataMap{};
    for (int l = 1; l <= 100; ++l) heroes->options->levelExps[l] = 100 * l;
    auto hd = std::make_shared<HeroData>();
    hd->id = "h0";
    hd->baseAttributes = {{2, 500}, {3, 100}, {4, 50}};
    (*heroes->mapDesignData)["h0"] = hd;
    auto table = EquipContainer::instance();
    table->options->trinketMaxAmount = 2000;
    table->options->trinketStrengthenLevel = 21;
    table->options->trinketLevelOption = std::map<std::string, std::shared_ptr<TrinketLevelOption>>{};
    // Covers levels 0 to 21 inclusive, 22 entries keyed by the level as text. The bonus grows
    // evenly: level 1 adds 0.05 and level 20 adds 1.0.
    for (int l = 0; l <= 21; ++l) {
        auto o = std::make_shared<TrinketLevelOption>();
        o->level = l;
        o->addPercent = 0.05 * l;
        (*table->options->trinketLevelOption)[std::to_string(l)] = o;
    }
    for (int i = 0; i < 8; ++i) {
        auto d = std::make_shared<TrinketData>();
        d->id = "t" + std::to_string(i);
        d->name = "饰品" + std::to_string(i);
        d->type = 0;
        // Wear level follows i % 4 and quality follows i / 4, so each pair occurs once: i = 5
        // gives wear level 20 and quality 3.
        d->limitWearLevel = 10 * (1 + i % 4);
        d->quality = 2 + i / 4;
        table->trinketsDatas[d->id] = d;
    }
    auto user = std::make_shared<User>();
    user->level = 80;
    // Trinkets differ only in id and design; each has the same base attribute and three rolled
    // ones with the values 5, 6 and 7.
    auto info = [](const std::string& id, const std::string& design) {
        DTrinketInfo t;
        t.id = id;
        t.dataId = design;
        t.level = 1;
        t.baseAttributes = {{3, 40}};
        for (int k = 0; k < 3; ++k) {
            auto a = std::make_shared<DAttributeValueInfo>();
            a->type = 3;
            a->value = 5 + k;
            t.randomAttributes.push_back(a);
        }
        return t;
    };
    // The designs take turns, so the bag holds 250 trinkets of each and neighbours in order of
    // adding differ in wear level.
    for (int i = 0; i < 2000; ++i)
        user->addTrinket(EquipManager::instance().createTrinketByInfo(info("b" + std::to_string(i), "t" + std::to_string(i % 8))));
    auto h = HeroManager::instance().createHero("h0", "u0", 50, 1, 0, user.get());
    user->addHero(h);
    // This one goes to the hero and not through the user's addTrinket, apart from the 2,000 added
    // above.
    h->addTrinket(EquipManager::instance().createTrinketByInfo(info("w0", "t3")), user.get());
    UserManager::instance().user = user;
    return user;
}

void BM_TrinketBagOpen2000(benchmark::State& state) {
    auto user = player();
    test::SteppedFrames f;
    auto root = std::make_shared<EquipContent>();
    for (auto _ : state) {
        // The views are made again in each round, as their cost belongs to opening the bag. The
        // root is made once outside the loop.
        auto views = EquipModule::bagViews(*user, 0);
        auto bag = TrinketBagContent::create(root.get());
        bag->initTrinketsListData(views, 0, 2000);
        // The frames are stepped inside the measured time, so that cell building done on frames is
        // counted with the opening.
        f.step(3);
        benchmark::DoNotOptimize(bag->list().get());
        // Each round disposes of its bag before the next is created under the same root, so bags
        // do not pile up. This disposal is part of the measured time.
        bag->dispose();
    }
    state.SetLabel("2,000 bag trinkets: views, bag order and the grid's first page (no atlas); target <= 30 ms, on 1 core");
    root->dispose();
}
BENCHMARK(BM_TrinketBagOpen2000)->Unit(benchmark::kMillisecond);

void BM_TrinketBagScrollFrame(benchmark::State& state) {
    auto user = player();
    test::SteppedFrames f;
    auto root = std::make_shared<EquipContent>();
    auto bag = TrinketBagContent::create(root.get());
    bag->initTrinketsListData(EquipModule::bagViews(*user, 0), 0, 2000);
    // Lets the first page settle before the loop, so its cost does not fall on the first measured
    // frame.
    f.step(3);
    auto& list = *bag->list();
    for (auto _ : state) {
        // On the last page the list goes back to the first, so showNextList has a page to move to.
        // With 5 pages, index 4 gives 4 + 1 >= 5 and is set to 0.
        if (list.pageIndex() + 1 >= list.pageAmount()) list.setPageIndex(0);
        list.showNextList();
        f.step();
    }
    state.SetLabel("one frame of paging through 2,000 bag trinkets; target <= 1 ms, on 1 core");
    bag->dispose();
    root->dispose();
}
BENCHMARK(BM_TrinketBagScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_TrinketStrengthenReplyDrawn(benchmark::State& state) {
    auto user = player();
    test::SteppedFrames f;
    auto root = std::make_shared<EquipContent>();
    auto frame = TrinketContent::create(root.get());
    auto hero = user->readHero("u0");
    // Slot type 0 is the type of all the designs, so this finds the trinket that player() put on
    // the hero.
    auto worn = hero->readTrinket(0);
    frame->initData(hero->readUiData(), 0);
    // The strengthen screen is opened and given its trinket before the loop, so only the reply is
    // measured.
    frame->showStrengthen();
    frame->strengthen()->setTrinketData(worn->readUiData(), hero->readUiData());
    int32_t level = 1;
    for (auto _ : state) {
        // Runs 2, 3, up to 20, then back to 1. The level changes in each round, so the screens
        // have new values to show, and it stays within the level options made by player().
        level = level >= 20 ? 1 : level + 1;
        worn->level = level;
        // The order matters: the level is set first, the attributes are rebuilt from it, and only
        // then is the hero's view read. A view taken earlier would show the attributes of the
        // previous level.
        hero->rebuildAttributes(user.get());
        auto view = hero->readUiData();
        frame->refreshHero(view, 0);
        frame->strengthenSuccess(worn->readUiData());
    }
    state.SetLabel("a trinket strengthen reply applied and drawn, 2,000 trinkets in the bag; target <= 2 ms, on 1 core");
    // The frame was created from root, so it is disposed of first.
    frame->dispose();
    root->dispose();
}
BENCHMARK(BM_TrinketStrengthenReplyDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
