// The store's figures. A ten-draw's result overlay on the sample art, headless at 1280 x 720: from the result
// handed to the draw screen, each frame stepped and drawn, until the tenth card stands. The common shop with
// 60 goods: from the screen's making, on its atlas as a first opening leaves it loaded, each frame stepped and
// drawn, until the goods grid stands. The zone server's answer to a ten-draw on loopback, the player stored.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "../screens/ScreenBench.h"
#include "ZoneServer.h"
#include "app/base/UiConstant.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/lottery/LotteryMessages.h"
#include "features/lottery/ui/LotteryResultsContent.h"
#include "features/lottery/ui/LotteryTenMultiLayerMc.h"
#include "features/lottery/ui/PanelLottery.h"
#include "features/store/ui/PanelCommonShop.h"
#include "model/tables/HeroData.h"
#include "model/tables/LotteryContainer.h"
#include "model/wire/ModelTypes.h"
#include "support/LotteryTables.h"
#include "support/ZoneFixture.h"

using namespace vt;

namespace {

// The sample install folder under the screen stage, with the common atlas and the font loaded.
struct SampleStage {
    bench::ScreenBench b;
    std::string oldBase = UiConstant::UI_URL_BASE;
    bool ready = false;
    SampleStage() {
        runtime::Folders::setInstallDir(VT_ASSETS_DIR);
        UiConstant::UI_URL_BASE = "ui_assets/zh-CN";
        UIXmlInfoManager::resetForTests();
        UIXmlInfoManager::init(true);
        UITextFieldTextureManager::instance().resetForTests();
        bool font = false, common = false;
        UITextFieldTextureManager::instance().loadTextures(Fn<void()>([&] { font = true; }));
        UICommonTextureManager::instance().loadTextures(Fn<void()>([&] { common = true; }));
        for (int i = 0; i < 40 && !(font && common); ++i) b.step();
        ready = font && common;
    }
    ~SampleStage() {
        UICommonTextureManager::instance().resetForTests();
        UIXmlInfoManager::resetForTests();
        UiConstant::UI_URL_BASE = oldBase;
    }
    void draw() { b.engine->renderer().renderStage(b.engine->stage()); }
    // Steps frames, drawing each when `drawn`, until `done`; the frames taken, or -1 past `limit`.
    template <class Done>
    int until(Done done, bool drawn = true, int limit = 300) {
        int frames = 0;
        while (!done()) {
            if (++frames > limit) return -1;
            b.step();
            if (drawn) draw();
        }
        return frames;
    }
};

std::vector<RewardUiDataPtr> tenHeroes() {
    std::vector<RewardUiDataPtr> out;
    for (int i = 0; i < 10; ++i) {
        auto r = std::make_shared<RewardUiData>();
        r->type = i % 3 == 0 ? 400 : 601;
        r->name = i % 3 == 0 ? "艾林" : "铁矿石";
        r->designAmount = 1 + i;
        r->quality = 1 + i % 5;
        out.push_back(r);
    }
    return out;
}

// Arg 0: the client's work alone, the frames stepped and not drawn (this machine draws with software GL); arg 1
// every frame drawn as well, for reference.
void BM_TenDrawResultOverlay(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    SampleStage s;
    auto panel = std::make_shared<PanelLottery>();
    panel->setSize(1280, 720);
    s.b.engine->stage().addChild(panel);
    panel->loadTextuer();
    if (!s.ready || s.until([&] { return panel->lotteryContent()->built(); }) < 0) {
        state.SkipWithError("the draw screen never stood");
        return;
    }
    const auto results = tenHeroes();
    int frames = 0;
    for (auto _ : state) {
        panel->showLotteryResultes(results, IPanelLottery::LOTTERY_CASH, "");
        // The overlay is made at the first show.
        auto& overlay = *panel->lotteryContent()->results();
        if (drawn) s.draw();
        frames = s.until([&] { return overlay.cards().size() == size_t(LotteryTenMultiLayerMc::MAX_CARDS); }, drawn);
        state.PauseTiming();
        const bool stood = frames >= 0;
        if (stood) s.until([&] { return !overlay.playing(); }, false);
        overlay.confirm();
        s.draw();
        state.ResumeTiming();
        if (!stood) {
            state.SkipWithError("the tenth card never stood");
            break;
        }
    }
    state.counters["frames"] = frames;
    state.SetLabel(drawn ? "result to the tenth card, every frame drawn (software GL), for reference"
                         : "result to the tenth card, the client's work of every frame; target <= 5 ms, on 1 core");
    panel->dispose();
}
BENCHMARK(BM_TenDrawResultOverlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::vector<CommonShopGoodsUiDataPtr> sixtyGoods() {
    std::vector<CommonShopGoodsUiDataPtr> out;
    for (int i = 0; i < 60; ++i) {
        auto g = std::make_shared<CommonShopGoodsUiData>();
        g->goods = std::make_shared<RewardUiData>();
        g->goods->id = "g" + std::to_string(i);
        g->goods->type = i % 2 ? 100 : 601;
        g->goods->name = i % 2 ? "金币" : "铁矿石";
        g->goods->designAmount = 10 + i;
        g->consumeData = std::make_shared<RewardUiData>();
        g->consumeData->type = 200;
        g->consumeData->designAmount = 10 + i;
        g->consumeData->curAmount = 500;
        g->buyTimes = i % 4 - 1;
        out.push_back(g);
    }
    return out;
}

void BM_ShopOfSixtyGoodsOpens(benchmark::State& state) {
    SampleStage s;
    std::vector<CommonShopTabUiDataPtr> tabs;
    for (const char* id : {"s1", "s2", "s3"}) {
        auto t = std::make_shared<CommonShopTabUiData>();
        t->id = id;
        t->name = std::string("商店") + id;
        t->isSelected = tabs.empty();
        tabs.push_back(t);
    }
    const auto goods = sixtyGoods();
    std::shared_ptr<PanelCommonShop> panel;
    auto open = [&] {
        panel = std::make_shared<PanelCommonShop>();
        panel->setSize(1280, 720);
        panel->setShopTab(tabs);
        panel->setShopGoods(goods, "s1");
        s.b.engine->stage().addChild(panel);
        panel->loadTextuer();
        s.draw();
        return s.until([&] { return panel->shopContent()->built() && panel->shopContent()->goodsList(); });
    };
    auto close = [&] {
        panel->dispose();
        s.b.engine->stage().removeChild(panel.get());
        panel.reset();
        s.draw();
    };
    // The shop's atlas once, as the first opening leaves it loaded.
    if (!s.ready || open() < 0) {
        state.SkipWithError("the shop never stood");
        return;
    }
    close();
    int frames = 0;
    for (auto _ : state) {
        frames = open();
        state.PauseTiming();
        close();
        state.ResumeTiming();
        if (frames < 0) {
            state.SkipWithError("the shop never stood");
            break;
        }
    }
    state.counters["frames"] = frames;
    state.SetLabel("made to its goods grid of 60, every frame drawn; target <= 20 ms, on 2 cores");
}
BENCHMARK(BM_ShopOfSixtyGoodsOpens)->Unit(benchmark::kMillisecond);

// The zone server with the draw tables of the draw tests and a stored player of plenty of cash. Its store is on
// the disk of /tmp, or in memory (/dev/shm) to tell the server's work from the disk's flush of each commit.
std::string dataFolder(bool inMemory) {
    if (!inMemory || !std::filesystem::is_directory("/dev/shm")) return test::makeTempFolder("bench-data");
    char t[] = "/dev/shm/vantor-zone-bench-XXXXXX";
    return mkdtemp(t);
}

struct DrawZone {
    std::string data, assets = test::makeTempFolder("bench-assets");
    std::unique_ptr<zone::ZoneServer> server;
    std::unique_ptr<test::ZoneClient> client;
    DUserInfoPtr user;
    std::string lastLog;
    explicit DrawZone(bool inMemory) : data(dataFolder(inMemory)) {
        ModelTypes::registerAll();
        // The table is written under its alias only once that is known.
        LotteryContainer::registerTypes();
        test::writeDesignFolder(assets, test::fixtureUserTable());
        auto heroes = test::heroLevelTable(10, 100);
        heroes->mapDesignData = DesignDataMap{};
        for (const char* id : {"hA", "hS"}) {
            auto d = std::make_shared<HeroData>();
            d->id = id;
            d->initStart = d->maxStart = 1;
            (*heroes->mapDesignData)[id] = d;
        }
        write("HeroContainer", heroes);
        write("LotteryContainer", test::lotteryTable());
        std::ofstream(std::filesystem::path(assets) / "data_bin" / "list.txt") << "UserContainer\nHeroContainer\nLotteryContainer\n";
        zone::ZoneServerOptions o;
        o.dataFolder = data;
        o.assetsFolder = assets;
        o.log = [this](const std::string& l) { lastLog += l + " / "; };
        server = std::make_unique<zone::ZoneServer>(o);
        client = std::make_unique<test::ZoneClient>(server->port());
        if (!ask<SZoneLoginResponse>(test::ZoneFixture::loginOf("drawer"), SZoneLoginResponse::MSG_NUM)) return;
        auto create = std::make_shared<CUserCreateRequest>();
        create->name = "抽卡者";
        if (!ask<SUserCreateResponse>(create, SUserCreateResponse::MSG_NUM)) return;
        auto account = server->store().find("drawer");
        user = account ? account->user : nullptr;
        if (user) user->level = 10;
    }
    ~DrawZone() {
        client.reset();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove_all(assets, ec);
    }
    void write(const std::string& name, const std::shared_ptr<amf::Typed>& table) {
        auto bytes = amf::encodeAs(table);
        std::ofstream(std::filesystem::path(assets) / "data_bin" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    template <class T>
    std::shared_ptr<T> ask(const NetMessagePtr& m, int32_t want) {
        client->send(m);
        std::shared_ptr<T> got;
        test::pumpZone(*server, {client.get()}, [&] { return (got = client->take<T>(want)) != nullptr; }, 100000);
        return got;
    }
};

void BM_ZoneAnswersATenDraw(benchmark::State& state) {
    const bool inMemory = state.range(0) != 0;
    DrawZone z(inMemory);
    if (!z.user) {
        state.SkipWithError("no player to draw for");
        return;
    }
    auto draw = std::make_shared<CLotteryRequest>();
    draw->lotteryID = "c";
    draw->lotteryType = 2;
    draw->times = 10;
    for (auto _ : state) {
        state.PauseTiming();
        z.user->cash = 1'000'000;
        z.client->received.clear();
        state.ResumeTiming();
        auto got = z.ask<SLotteryResponse>(draw, SLotteryResponse::MSG_NUM);
        if (!got) {
            state.SkipWithError(("the draw was not answered: " + z.lastLog).c_str());
            break;
        }
    }
    state.SetLabel(inMemory ? "the same with the store in memory: the server's work without the disk's flush"
                            : "a paid ten-draw, sent to answered on loopback, committed to disk; target <= 2 ms, on 2 cores");
}
BENCHMARK(BM_ZoneAnswersATenDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
