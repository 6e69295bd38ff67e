// The login record of a rich player (300 heroes with worn trinkets and skills, 2,000 bag trinkets, 500 items,
// every sub-record filled) decoded from its AMF3 bytes and filled into the player record; and one attribute
// refresh of 300 owned heroes sharing the astrolabe addition, with a stand-in addition and with the astrolabe's
// own rule.
#include <benchmark/benchmark.h>

#include "core/data/DesignInstance.h"
#include "model/tables/AstrolabeContainer.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"
#include "model/user/AstrolabeRules.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/DUserInfo.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"

using namespace vt;

namespace {

// The shows, sounds and stored sound switches are the screens' and the sound system's costs, not the record's.
struct SilentScreens : UserScreensLink {
    // The callback is dropped, not run later, so work put off by some frames is in none of the
    // figures.
    void afterFrames(int32_t, std::function<void()>) override {}
};

// Fills the tables that the login record refers to. Each benchmark calls it before the first fill;
// calling it again is harmless to the counts, since the hero map starts afresh and the trinkets
// are written under the same 200 ids.
void designs() {
    ModelTypes::registerAll();
    UserScreensLink::install(std::make_shared<SilentScreens>());
    auto table = std::make_shared<UserContainer>();
    table->expList = std::vector<int32_t>(100, 1000);
    table->energyMax = 120;
    DesignInstance<UserContainer>::take(table);
    auto heroes = HeroContainer::instance();
    heroes->mapDesignData = DesignDataMap{};
    // The 300 heroes of the record name their designs by i % 60, so each of these 60 is shared by
    // five heroes and none is missing.
    for (int i = 0; i < 60; ++i) {
        auto h = std::make_shared<HeroData>();
        h->id = "h" + std::to_string(i);
        (*heroes->mapDesignData)[h->id] = h;
    }
    auto equips = EquipContainer::instance();
    // The remainders spread the trinkets over four types, six qualities and wear levels 0 to 59.
    // Trinket 9, for example, gets type 1, wear level 3 (63 % 60) and quality 3.
    for (int i = 0; i < 200; ++i) {
        auto t = std::make_shared<TrinketData>();
        t->id = "t" + std::to_string(i);
        t->type = i % 4;
        t->limitWearLevel = (i * 7) % 60;
        t->quality = i % 6;
        equips->trinketsDatas[t->id] = t;
    }
}

// Builds a trinket that depends on n alone, so the record is the same in every run. For n = 100005
// the id is tr100005, the design t5, the level 5 and the first base attribute 100105.
std::shared_ptr<DTrinketInfo> trinketRecord(int n) {
    auto t = std::make_shared<DTrinketInfo>();
    t->id = "tr" + std::to_string(n);
    t->dataId = "t" + std::to_string(n % 200);
    t->level = n % 10;
    t->baseAttributes = {{2, 100.0 + n}, {3, 20.0}, {4, 5.5}};
    // Four random attributes, types 16 to 19, with values 0, 0.01, 0.02 and 0.03.
    for (int k = 0; k < 4; ++k) {
        auto a = std::make_shared<DAttributeValueInfo>();
        a->type = 16 + k;
        a->value = 0.01 * k;
        t->randomAttributes.push_back(a);
    }
    return t;
}

// Builds the whole record in memory and returns it encoded, so the benchmarks start from bytes as
// a real login does. Ids are generated from loop counters and must stay in step with designs(),
// which makes heroes h0 to h59 and trinkets t0 to t199.
std::vector<uint8_t> richLogin() {
    auto u = std::make_shared<DUserInfo>();
    u->id = "rich";
    u->name = "Rich";
    u->money = 1e9;
    u->cash = 100000;
    u->level = 60;
    for (int i = 0; i < 300; ++i) {
        auto h = std::make_shared<DHeroInfo>();
        h->id = "hero" + std::to_string(i);
        h->dataId = "h" + std::to_string(i % 60);
        h->level = 60;
        h->star = 5;
        h->strengthen = 10;
        // Worn trinkets are numbered from 100000, up to 101199 for the last slot of hero 299. The
        // bag uses 0 to 1999, so no id occurs twice.
        for (int s = 0; s < 4; ++s) h->trinkets.push_back(trinketRecord(100000 + i * 4 + s));
        for (int s = 0; s < 3; ++s) {
            // The equip ids carry the hero's id and are unique, while the three design ids are the
            // same for every hero.
            auto e = std::make_shared<DEquipInfo>();
            e->id = h->id + "e" + std::to_string(s);
            e->dataId = "e" + std::to_string(s);
            h->equips.push_back(e);
        }
        // The skill id also starts with the hero's id. Each hero gets four skills: number 0 as the
        // default, 1 and 2 as passive ones and 3 in the sp list.
        auto skill = [&](int k) {
            auto s = std::make_shared<DSkillInfo>();
            s->id = h->id + "s" + std::to_string(k);
            s->dataId = "skill" + std::to_string(k);
            return s;
        };
        h->defaultSkill = skill(0);
        h->passiveSkillList = std::vector<DSkillInfoPtr>{skill(1), skill(2)};
        h->spSkillList = std::vector<DSkillInfoPtr>{skill(3)};
        u->allHeroes.push_back(h);
    }
    for (int i = 0; i < 2000; ++i) u->allTrinkets.push_back(trinketRecord(i));
    // The names i0 to i99 come back under every type. They stay separate because the outer map is
    // keyed by type, which gives 5 x 100 items.
    for (int type : {601, 602, 603, 604, 605})
        for (int i = 0; i < 100; ++i) u->materials[std::to_string(type)]["i" + std::to_string(i)] = i + 1;
    u->rozivi = std::make_shared<DRoziviInfo>();
    for (int p = 0; p < 6; ++p) u->rozivi->pets.push_back(std::make_shared<DRoziviPetInfo>());
    std::vector<std::shared_ptr<DUserTacticalInfo>> lines;
    for (const char* id : {"slots_default", "slots_arena_attack", "slots_tower", "slots_team_fight"}) {
        auto t = std::make_shared<DUserTacticalInfo>();
        t->id = id;
        t->heroIdSlots = std::vector<std::optional<std::string>>{};
        // Steps of seven pick hero0, hero7 and so on up to hero35. All six are in the hero list
        // and have different designs; the four line-ups hold the same heroes.
        for (int s = 0; s < 6; ++s) t->heroIdSlots->push_back("hero" + std::to_string(s * 7));
        t->roziviPetIdxSlots = std::vector<amf::Value>{amf::Value(0), amf::Value(1), amf::Value(2)};
        lines.push_back(t);
    }
    u->tacticalList = lines;
    // 30 chapters of 10 entries make 300 records. The ins ids repeat in each chapter, so only
    // chapter and instance together tell two records apart.
    std::vector<std::shared_ptr<DUserStorylineInfo>> story;
    for (int c = 0; c < 30; ++c)
        for (int s = 0; s < 10; ++s) {
            auto d = std::make_shared<DUserStorylineInfo>();
            d->chapterId = "cha" + std::to_string(c);
            d->instId = "ins" + std::to_string(s);
            d->bPass = true;
            d->star = 3;
            story.push_back(d);
        }
    u->storylineList = story;
    std::vector<std::shared_ptr<DUserShopInfo>> shops;
    // Six shops of twelve slots, 72 slot records in all, each left at its default values.
    for (int s = 0; s < 6; ++s) {
        auto d = std::make_shared<DUserShopInfo>();
        d->shopId = "shop" + std::to_string(s);
        for (int g = 0; g < 12; ++g) d->dataList.push_back(std::make_shared<DShopSlotInfo>());
        shops.push_back(d);
    }
    u->shopInfoList = shops;
    std::vector<std::shared_ptr<DUserActivityGroupInfo>> acts;
    for (int a = 0; a < 8; ++a) acts.push_back(std::make_shared<DUserActivityGroupInfo>());
    u->activityList = acts;
    // Each mail is stored under its own id and carries one reward, so the 50 mails add 50
    // attachment records.
    for (int m = 0; m < 50; ++m) {
        auto mail = std::make_shared<DMailInfo>();
        mail->id = "m" + std::to_string(m);
        mail->attachments = std::vector<DRewardInfoPtr>{std::make_shared<DRewardInfo>()};
        u->mailInfo[mail->id] = mail;
    }
    // From here on most sub-records are present but keep their defaults: they make the decoder and
    // the fill handle an object where a null would let them do less.
    u->lotteryInfo = std::make_shared<DLotteryInfo>();
    u->mysteryShopInfos = std::make_shared<DUserMShopInfo>();
    u->bonusInfo = std::make_shared<DUserBonusInfo>();
    u->forestInfo = std::make_shared<DUserForestInfo>();
    u->topUpInfo = std::make_shared<DUserTopUpInfo>();
    u->artifactBattle = std::make_shared<DUserArtifactBattleInfo>();
    u->operatingActivity = std::make_shared<DUserOperatingActivity>();
    u->option = std::make_shared<DUserOptionInfo>();
    u->friendsListInfo = std::make_shared<DFriendsListInfo>();
    u->friendsListInfo->friendListResponse = std::make_shared<SFriendListResponse>();
    u->societyInfo = std::make_shared<DSocietyInfo>();
    u->sevenDayCrazyInfo = std::make_shared<DUserSevenDayCrazyInfo>();
    u->astrolabeInfo = std::make_shared<DUserAstrolabeInfo>();
    u->resourceWarInfo = std::make_shared<DUserResourceWarInfo>();
    u->schoolInfo = std::make_shared<DSchoolInfo>();
    for (int g = 0; g < 40; ++g) u->guideStep["step_n" + std::to_string(g)] = amf::Value(true);
    u->finishedTowerInstList["g1"] = std::vector<std::string>(50, "s");
    return amf::encodeAs(u);
}

// The tables and the bytes are made once, outside the timing. Every pass then decodes a new record
// and fills it through the same UserManager, with no reset between passes.
void BM_RichLoginDecodeAndFill(benchmark::State& state) {
    designs();
    const std::vector<uint8_t> bytes = richLogin();
    for (auto _ : state) {
        auto info = amf::decodeAs<DUserInfo>(bytes);
        UserManager::instance().initUserByMsg(*info);
        benchmark::DoNotOptimize(UserManager::instance().user->allTrinkets.size());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetLabel("300 heroes, 2,000 trinkets, 500 items; target < 15 ms (Release), on 1 core");
}
BENCHMARK(BM_RichLoginDecodeAndFill)->Unit(benchmark::kMillisecond);

// The two halves of the above, to see where the time goes.
void BM_RichLoginDecodeOnly(benchmark::State& state) {
    // The result is dropped within the loop, so letting go of the decoded record is timed along
    // with the decoding.
    designs();
    const std::vector<uint8_t> bytes = richLogin();
    for (auto _ : state) benchmark::DoNotOptimize(amf::decodeAs<DUserInfo>(bytes));
}
BENCHMARK(BM_RichLoginDecodeOnly)->Unit(benchmark::kMillisecond);

void BM_RichLoginFillOnly(benchmark::State& state) {
    designs();
    // Decoded once and used for every pass, so the figure leaves out both making and releasing the
    // record. It relies on the fill leaving the record fit to be used again.
    auto info = amf::decodeAs<DUserInfo>(richLogin());
    for (auto _ : state) {
        UserManager::instance().initUserByMsg(*info);
        benchmark::DoNotOptimize(UserManager::instance().user->allTrinkets.size());
    }
}
BENCHMARK(BM_RichLoginFillOnly)->Unit(benchmark::kMillisecond);

void BM_RefreshHeroAttributes300(benchmark::State& state) {
    designs();
    auto info = amf::decodeAs<DUserInfo>(richLogin());
    UserManager::instance().initUserByMsg(*info);
    UserAstrolabe::additionRule = [](const UserAstrolabe&, const User&) {
        AttributeMap m;
        for (int k = 1; k <= 38; ++k) m[k] = k * 0.5;
        return m;
    };
    auto& user = *UserManager::instance().user;
    for (auto _ : state) {
        user.refreshHeroAttributes();
        benchmark::DoNotOptimize(user.allHeroes.begin()->second->attributes.size());
    }
    UserAstrolabe::additionRule = nullptr;
    state.SetLabel("300 owned heroes; target < 2 ms, on 1 core");
}
BENCHMARK(BM_RefreshHeroAttributes300)->Unit(benchmark::kMillisecond);

// The hero attribute rule with the astrolabe's own rule: three charts of four points (one gold) and two bonuses
// each, every point lit, over the 300 heroes of the rich login.
void BM_HeroAttributesWithAstrolabe(benchmark::State& state) {
    designs();
    auto info = amf::decodeAs<DUserInfo>(richLogin());
    UserManager::instance().initUserByMsg(*info);
    auto charts = std::make_shared<AstrolabeContainer>();
    charts->mapDesignData = DesignDataMap{};
    auto& user = *UserManager::instance().user;
    // Runs on across the charts, so the twelve points name twelve different heroes, h0 to h11.
    int hero = 0;
    for (int c = 0; c < 3; ++c) {
        auto chart = std::make_shared<AstrolabeData>();
        chart->id = "c" + std::to_string(c);
        AstrolabeChart record;
        for (int p = 0; p < 4; ++p) {
            auto point = std::make_shared<AstrolabePointAttribute>();
            // Numbers the points 1 to 12 over all charts: the last point of the third chart is 2 *
            // 4 + 3 + 1 = 12. No point id is shared between charts.
            point->pointId = std::to_string(c * 4 + p + 1);
            point->heroId = "h" + std::to_string(hero++);
            // The four points of a chart get types 2, 3, 4 and 2 again. These are the types that
            // the trinkets also use as base attributes.
            point->attributeType = 2 + p % 3;
            point->percentage = 0.05;
            point->value = 10;
            // The last point of each chart is the gold one.
            point->pointType = p == 3 ? AstrolabePointAttribute::ASTROLABE_POINT_TYPE_GOLD
                                      : AstrolabePointAttribute::ASTROLABE_POINT_TYPE_NORMAL;
            point->globlePercentage = 0.1;
            chart->pointAttrMap[point->pointId] = point;
            record.pointList.push_back(point->pointId);
        }
        // The keys 0 and 1 are used again in each chart, which works because every chart has its
        // own attribute map.
        for (int b = 0; b < 2; ++b) {
            auto bonus = std::make_shared<AstrolabeAttribute>();
            bonus->attrType = 19 + b;
            bonus->value = 0.01;
            chart->attrMap[std::to_string(b)] = bonus;
            record.attributeList.push_back(std::to_string(b));
        }
        (*charts->mapDesignData)[chart->id] = chart;
        // The lit points go straight into the filled user, under the same id as the chart's
        // design, so that the two can be matched. This comes after the login fill, as the record
        // itself brings no charts.
        user.astrolabe->charts[chart->id] = record;
    }
    // The chart table and the user's charts are complete before the rule is installed and the
    // first refresh is timed.
    DesignInstance<AstrolabeContainer>::take(charts);
    AstrolabeRules::install();
    const auto heroes = static_cast<double>(user.allHeroes.size());
    for (auto _ : state) {
        user.refreshHeroAttributes();
        benchmark::DoNotOptimize(user.allHeroes.begin()->second->uiTotalAttributesMap.size());
    }
    // The rate is heroes times passes over the time, and inverting it gives the time per hero. A
    // pass of 1.5 ms over 300 heroes shows as 5 us, which is just the target.
    state.counters["per_hero"] =
        benchmark::Counter(heroes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The chart table and the rule are both process-wide, so they are taken back once the timing
    // is over.
    DesignInstance<AstrolabeContainer>::resetForTests();
    UserAstrolabe::additionRule = nullptr;
    state.SetLabel(std::to_string(user.allHeroes.size()) + " heroes, 3 charts lit; target per_hero <= 5 us, on 1 core");
}
BENCHMARK(BM_HeroAttributesWithAstrolabe)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
