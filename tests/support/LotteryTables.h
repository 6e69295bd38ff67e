#pragma once
// A small draw table for the draw tests. Money draw "m" (type 1): one band for every level, one draw 5 x level +
// 100, ten 40 x level + 500, 5 free a day, a cool-down of 600 s, 20 paid draws a day; its library holds item i1.
// Cash draw "c" (type 2): one draw 280, ten 2520, a free draw every 2 days, library hero "hA", every tenth cash
// draw from the special library, hero "hS"; each cash draw also gives one item "gift". The two heroes are in
// lotteryHeroes.
#include <memory>
#include <string>

#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/LotteryContainer.h"
#include "support/FixedReward.h"

namespace vt::test {

inline std::shared_ptr<LotteryContainer> lotteryTable() {
    auto t = std::make_shared<LotteryContainer>();
    t->mapDesignData = DesignDataMap{};
    auto band = [](int32_t oa, int32_t ob, int32_t ta, int32_t tb, const std::string& lib, const std::string& special) {
        auto b = std::make_shared<LotteryLibraryIdData>();
        b->minLevel = 0;
        b->maxLevel = 999;
        b->consumeOnceA = oa;
        b->consumeOnceB = ob;
        b->consumeTenA = ta;
        b->consumeTenB = tb;
        b->normalLibraryID = lib;
        if (!special.empty()) b->specialLibraryIDList = {special};
        return b;
    };
    auto m = std::make_shared<LotteryTypeData>();
    m->id = "m";
    m->type = 1;
    m->libraryIdDatas = {band(5, 100, 40, 500, "lm", "")};
    m->coolDownTime = 600;
    m->freeTimeOneDay = 5;
    m->moneyTimesOneDay = 20;
    auto c = std::make_shared<LotteryTypeData>();
    c->id = "c";
    c->type = 2;
    c->libraryIdDatas = {band(0, 280, 0, 2520, "lc", "ls")};
    c->coolDownTime = 172800;
    c->freeTimeOneDay = 1;
    c->moneyTimesOneDay = -1;
    c->rewardsEveryTime = {fixedReward(601, "gift")};
    (*t->mapDesignData)["m"] = m;
    (*t->mapDesignData)["c"] = c;
    auto lib = [&](const std::string& id, std::shared_ptr<RewardData> r) {
        auto e = std::make_shared<LotteryLibraryEntry>();
        e->reward = std::move(r);
        t->libraryMap[id] = {e};
    };
    lib("lm", fixedReward(601, "i1", 2));
    lib("lc", fixedReward(400, "hA"));
    lib("ls", fixedReward(400, "hS"));
    return t;
}

// `heroes` with the drawn heroes "hA" and "hS" added: one star each, a hero drawn again turning into 15 of its
// fragments (star strategy "star").
inline std::shared_ptr<HeroContainer> lotteryHeroes(std::shared_ptr<HeroContainer> heroes) {
    if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
    auto stars = std::make_shared<HeroStarStrategyData>();
    auto star1 = std::make_shared<HeroStarData>();
    star1->explodeFragment = 15;
    stars->datas[1] = star1;
    heroes->starStrategys["star"] = stars;
    for (const char* id : {"hA", "hS"}) {
        auto d = std::make_shared<HeroData>();
        d->id = id;
        d->initStart = 1;
        d->maxStart = 1;
        d->startStrategyId = "star";
        (*heroes->mapDesignData)[id] = d;
    }
    return heroes;
}

}  // namespace vt::test
