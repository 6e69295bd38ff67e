// The client's own work from the zone-login answer's arrival to the home screen drawn: the answer decoded as the
// link reads it, the login controller's success steps (record installed, timers, the home panel shown) and one
// render of the stage, on a headless 1280 x 720 engine.
#include <benchmark/benchmark.h>

#include "../screens/ScreenBench.h"
#include "app/main/BaseModule.h"
#include "app/ui/UIMain.h"
#include "core/base/Properties.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/PanelHome.h"
#include "features/login/LoginModule.h"
#include "frame/ConfirmModule.h"
#include "frame/UserFeatureLink.h"
#include "model/tables/HeroContainer.h"
#include "model/user/EnergyRegeneration.h"
#include "model/user/UserManager.h"
#include "model/view/UserInfoUiData.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"

using namespace vt;

namespace {

std::vector<uint8_t> richAnswer() {
    auto a = std::make_shared<SZoneLoginResponse>();
    a->state = SZoneLoginResponse::SUCCESS;
    a->loginId = "acc";
    a->zoneToken = "tok";
    a->serverTime = 1.7e12;
    auto u = std::make_shared<DUserInfo>();
    u->id = "100000";
    u->name = "Rich";
    u->level = 80;
    for (int h = 0; h < 300; ++h) {
        auto d = std::make_shared<DHeroInfo>();
        d->dataId = "hero_" + std::to_string(h % 60);
        d->guid = "g" + std::to_string(h);
        u->allHeroes.push_back(d);
    }
    for (int i = 0; i < 2000; ++i) u->materials["601"]["item_" + std::to_string(i)] = i + 1;
    a->user = u;
    return amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(a)));
}

void BM_ZoneLoginAnswerToHomeDrawn(benchmark::State& state) {
    bench::ScreenBench b;
    ModelTypes::registerAll();
    amf::registerClass<SZoneLoginResponse>("1002002");
    auto ui = UIMain::instance();
    ui->setSize(1280, 720);
    b.engine->stage().addChild(ui);
    ConfirmModule::instance()->initialize();
    auto login = LoginModule::instance();
    login->initialize();
    // As in the program: the home module registers the home panel, and a first login opens it through the
    // home module, which fills it.
    HomeModule::instance()->initialize();
    struct HomeOpening : UserFeatureLink {
        void showHome() override { HomeModule::instance()->showPanel(); }
    };
    UserFeatureLink::install(std::make_shared<HomeOpening>());
    // The answer's heroes have their designs, so the record is built as a real login builds it (a missing
    // design logs an error for every hero on every pass, which the figure would time).
    auto heroes = HeroContainer::instance();
    if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
    for (int i = 0; i < 60; ++i) {
        auto h = std::make_shared<HeroData>();
        h->id = "hero_" + std::to_string(i);
        h->baseAttributes = {{2, 500}, {3, 100}, {4, 50}};
        (*heroes->mapDesignData)[h->id] = h;
    }
    const auto bytes = richAnswer();
    for (auto _ : state) {
        state.PauseTiming();
        login->loginMsg = std::make_shared<CZoneLoginRequest>();
        login->loginMsg->loginId = "acc";
        login->isFirstTimeLogin = true;
        ui->delAllPanel();
        ui->setCurPanel(std::nullopt);
        state.ResumeTiming();
        amf::Value v = amf::decode(bytes);
        login->onZoneLoginResponse(std::dynamic_pointer_cast<SZoneLoginResponse>(v.asTyped()));
        b.step();
        b.engine->renderer().renderStage(b.engine->stage());
    }
    auto home = std::dynamic_pointer_cast<PanelHome>(ui->cachedPanel(PanelHome::ID));
    if (!home || !home->userInfo() || home->userInfo()->nickName.empty()) state.SkipWithError("the home panel was not shown");
    state.counters["bytes"] = double(bytes.size());
    state.SetLabel("300 heroes, 2,000 items; target <= 100 ms (the client's own work), on 2 cores");
    UserFeatureLink::install(nullptr);
    EnergyRegeneration::instance().resetForTests();
    LoginModule::resetForTests();
    UserManager::instance().resetForTests();
    ConfirmModule::resetForTests();
    BaseModule::resetForTests();
    Properties::resetForTests();
}
BENCHMARK(BM_ZoneLoginAnswerToHomeDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
