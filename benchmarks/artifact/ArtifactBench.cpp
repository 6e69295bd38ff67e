// The artifact screen's client work: opening it on a hero's artifact (the hero list of 60 heroes with
// artifacts built, the detail layer drawn), and a strengthen or an inlay reply applied to the record (attributes
// rebuilt) and its layer drawn again.
#include <benchmark/benchmark.h>

#include "core/data/DesignInstance.h"
#include "features/artifact/ArtifactContainer.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/ArtifactDetail.h"
#include "features/artifact/ui/ArtifactHeroSelect.h"
#include "features/artifact/ui/ArtifactRuneDevelop.h"
#include "features/artifact/ui/ArtifactStrengthen.h"
#include "features/artifact/ui/PanelArtifact.h"
#include "model/hero/Artifact.h"
#include "model/hero/HeroManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "support/SteppedFrames.h"

using namespace vt;

namespace {

struct SilentScreens : UserScreensLink {
    // The callback is dropped and never run, so work handed to afterFrames does not happen in
    // these benchmarks.
    void afterFrames(int32_t, std::function<void()>) override {}
    void playFile(const std::string&) override {}
};

// Minimum and maximum are both n, so the cost is a fixed amount and not a range.
std::shared_ptr<RewardData> cost(int32_t type, const std::string& id, int32_t n) {
    auto r = std::make_shared<RewardData>();
    r->type = type;
    r->rewardDataID = id;
    r->amountMin = r->amountMax = n;
    return r;
}

// 60 heroes, each with an activated artifact of three rolls and four open holes; a strengthen table of 11 rows;
// 12 rune kinds, 40 of each owned.
std::shared_ptr<User> player() {
    // Each benchmark calls this before its loop, and again whenever the library reruns the
    // function. It builds new artifact data, heroes and a new user each time, so changes one run
    // makes to its heroes do not carry over to the next.
    ModelTypes::registerAll();
    UserScreensLink::install(std::make_shared<SilentScreens>());
    ArtifactContainer::registerTypes();
    ArtifactContainer::installRules();
    auto t = std::make_shared<ArtifactContainer>();
    t->mapDesignData = DesignDataMap{};
    t->artifactCommonData = std::make_shared<ArtifactCommonData>();
    t->artifactCommonData->runeParma = 3;
    t->artifactCommonData->strengthData = std::make_shared<ArtifactStrengthenData>();
    // Rows are keyed "0" to "10", which covers every level up to strengthenMaxLevel, set to 10
    // below. addPercent grows by 0.05 a level: row 3 has 0.15 and row 10 has 0.5.
    for (int l = 0; l <= 10; ++l) {
        auto row = std::make_shared<ArtifactStrengthenConsume>();
        row->addPercent = 0.05 * l;
        row->successRatio = 0.8;
        row->consumeList = {cost(100, "", 500), cost(601, "essence", 1)};
        t->artifactCommonData->strengthData->strengthenConsumeMap[std::to_string(l)] = row;
    }
    auto heroes = HeroContainer::instance();
    heroes->mapDesignData = DesignDataMap{};
    auto items = ItemContainer::instance();
    // The strengthen and reset costs' materials, so their cost views are drawn as on screen (a missing design
    // logs an error on every redraw, which the figures would time).
    if (!items->mapDesignData) items->mapDesignData = DesignDataMap{};
    // These are the two ids that the costs of type 601 name: "essence" in the strengthen rows,
    // "scroll" in attributeResetList.
    for (const char* id : {"essence", "scroll"}) {
        auto d = std::make_shared<ItemNormalData>();
        d->id = id;
        d->name = id;
        d->quality = 3;
        d->icons = std::map<std::string, std::string>{{"1", std::string(id) + "s"}, {"2", std::string(id) + "c"}};
        (*items->mapDesignData)[id] = d;
    }
    for (int k = 0; k < 12; ++k) {
        auto r = std::make_shared<ItemRuneData>();
        // Level and attribute type repeat every three runes while the value keeps growing. For k =
        // 4 the rune is "r4", level 2, attribute type 3 with value 50, and its next rune is "r5".
        r->id = "r" + std::to_string(k);
        r->level = 1 + k % 3;
        r->runeAttributes = {{2 + k % 3, 10.0 * (k + 1)}};
        // Runes form four chains of three: r0 leads to r1 and r1 to r2, which ends its chain, then
        // r3 starts the next one.
        r->nextRuneId = k % 3 == 2 ? "" : "r" + std::to_string(k + 1);
        items->runes[r->id] = r;
    }
    auto user = std::make_shared<User>();
    user->level = 80;
    user->setMoney(1e9);
    for (int i = 0; i < 60; ++i) {
        const std::string hid = "h" + std::to_string(i), aid = "a" + std::to_string(i);
        auto h = std::make_shared<HeroData>();
        h->id = hid;
        h->artifactId = aid;
        // Types 2, 3 and 4 are also the types of the artifact's rolls and of the runes, so all
        // three sources feed the same attributes.
        h->baseAttributes = {{2, 500}, {3, 100}, {4, 50}};
        (*heroes->mapDesignData)[hid] = h;
        auto a = std::make_shared<ArtifactData>();
        a->id = aid;
        a->heroId = hid;
        a->name = "artifact " + aid;
        a->attributeLibraryList = {"l", "l", "l"};
        a->attributeResetList = {cost(601, "scroll", 1)};
        // Four holes in the design, matching the four entries of runeHoleList in the artifact info
        // below.
        for (int k = 0; k < 4; ++k) a->runeHoleList.push_back(std::make_shared<ArtifactRuneHoleData>());
        a->strengthenMaxLevel = 10;
        (*t->mapDesignData)[aid] = a;
        // The hero gets the uuid "u" plus i, beside design "h" plus i and artifact "a" plus i. The
        // benchmarks rely on this pairing when they read "u7" and send a reply for "a7".
        auto hero = HeroManager::instance().createHero(hid, "u" + std::to_string(i), 1 + i % 70, 1, 0, user.get());
        DArtifactInfo info;
        info.dataId = aid;
        // Levels run from 0 to 9, below the maximum of 10, so each artifact still has a next
        // strengthen row.
        info.strengthenLevel = i % 10;
        for (int k = 0; k < 3; ++k) {
            auto r = std::make_shared<DAttributeValueInfo>();
            r->type = 2 + k;
            r->value = 100 + k;
            info.initialAttributes.push_back(r);
        }
        info.runeHoleList = {1, 1, 1, 1};
        hero->artifact = ArtifactManager::instance().createArtifact(info);
        user->addHero(hero);
    }
    t->setInstance(t);
    // The inlay benchmark takes one rune and gives it back in each iteration, so a stock of 40 is
    // the same at the start of each.
    for (int k = 0; k < 12; ++k) user->allRunes().updateMaterial("r" + std::to_string(k), 40);
    user->readMaterials(601).updateMaterial("essence", 1 << 20);
    UserManager::instance().user = user;
    return user;
}

// Times a whole open and close: the disposals are inside the loop too, so views do not pile up
// from one iteration to the next.
void BM_ArtifactScreenOpen(benchmark::State& state) {
    auto user = player();
    test::SteppedFrames f;
    auto content = std::make_shared<ArtifactContent>();
    for (auto _ : state) {
        auto list = ArtifactModule::heroSelectList(*user);
        auto select = ArtifactHeroSelect::create(content.get());
        select->showHeroSelectList(list);
        // Steps three frames with the list shown, inside the timing, before the detail layer is
        // made.
        f.step(3);
        auto detail = ArtifactDetail::create(content.get());
        // front() needs a list that is not empty.
        detail->showArtifact(list.front());
        benchmark::DoNotOptimize(detail.get());
        detail->dispose();
        select->dispose();
    }
    state.SetLabel("60 heroes with artifacts: the hero list's views and first rows, the detail layer (no atlas); target <= 20 ms, on 1 core");
    content->dispose();
}
BENCHMARK(BM_ArtifactScreenOpen)->Unit(benchmark::kMillisecond);

// The layer is created once and redrawn in each iteration, so its creation is not part of the
// figure.
void BM_ArtifactStrengthenReply(benchmark::State& state) {
    auto user = player();
    test::SteppedFrames f;
    auto content = std::make_shared<ArtifactContent>();
    auto layer = ArtifactStrengthen::create(content.get());
    auto module = ArtifactModule::instance();
    auto hero = user->readHero("u7");
    // Read once, before the loop. The loop therefore writes the new level into this view by hand
    // before it draws.
    auto view = hero->readUiData();
    auto reply = std::make_shared<SArtifactStrengthenResponse>();
    reply->artifactId = "a7";
    reply->consumeList = DRewardInfoList{};
    int level = 0;
    for (auto _ : state) {
        // Levels go 1, 2, up to 9, then 0 and 1 again, so the level differs from the one before in
        // every iteration and never reaches 10.
        reply->strengthenLevel = level = (level + 1) % 10;
        reply->isSuccess = true;
        // The reply is applied before the view is updated and drawn, in the order the screen would
        // see it.
        module->onStrengthen(reply);
        view->artifact->strengthenLevel = level;
        auto data = std::make_shared<ArtifactStrengthenUiData>();
        // At most 10, which is the last row of the strengthen table.
        data->nextStrengthenLevel = level + 1;
        // The row is dereferenced without a check, so the table must hold one for every level the
        // loop uses, 0 to 9.
        data->consumeList = ArtifactModule::costList(ArtifactContainer::getInstance()->readStrengthen(level)->consumeList);
        layer->showArtifactStrengthen(view, data);
    }
    state.SetLabel("a strengthen reply applied (attributes rebuilt) and the layer drawn; target <= 2 ms, on 1 core");
    layer->dispose();
    content->dispose();
}
BENCHMARK(BM_ArtifactStrengthenReply)->Unit(benchmark::kMicrosecond);

// Puts a different rune into the first hole in each iteration, rebuilds the hero's attributes from
// it, then redraws the holes and the bag list on a layer made once.
void BM_ArtifactInlayReply(benchmark::State& state) {
    auto user = player();
    test::SteppedFrames f;
    auto content = std::make_shared<ArtifactContent>();
    auto layer = ArtifactRuneDevelop::create(content.get());
    auto hero = user->readHero("u7");
    auto view = hero->readUiData();
    int k = 0;
    for (auto _ : state) {
        // k is advanced before use, so the order is r1, r2, up to r11, then r0. The rune in the
        // hole thus changes in each iteration.
        const std::string rid = "r" + std::to_string(k = (k + 1) % 12);
        // A reference, so the writes below change the hero's own artifact and not a copy.
        auto& list = hero->artifact->runeList;
        // The list is optional and may be unset. It is given four entries, one per hole, so that
        // index 0 exists.
        if (!list) list.emplace(4);
        (*list)[0] = rid;
        // Taken from the bag before the lists are built, so the bag list is drawn with 39 of this
        // rune and 40 of the others.
        user->allRunes().addMaterial(rid, -1);
        hero->rebuildAttributes(user.get());
        layer->showArtifactRuneDevelop(view, ArtifactModule::runeHoleList(*user, *hero->artifact), 0);
        layer->showRuneDevelopList(ArtifactModule::runeBagList(*user, *hero->artifact, 0));
        // Gives the rune back, so the stock does not run out however many iterations the library
        // asks for.
        user->allRunes().addMaterial(rid, 1);
    }
    state.SetLabel("an inlay applied (attributes rebuilt), holes and the bag list of 12 kinds drawn; target <= 2 ms, on 1 core");
    layer->dispose();
    content->dispose();
}
BENCHMARK(BM_ArtifactInlayReply)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
