// The attribute rule of one owned hero wearing everything it can (three armor pieces, a trinket in each of the
// four trinket slots, an artifact with rolls and runes), with favour and dragon bonuses, on the design tables of
// TablesBench's size; and the same with the owner's astrolabe addition, which every rebuild with an owner
// refreshes.
#include <benchmark/benchmark.h>

#include "TableFiles.h"
#include "core/data/DesignInstance.h"
#include "model/hero/HeroManager.h"
#include "model/items/EquipManager.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RoziviContainer.h"
#include "model/user/User.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::bench;

namespace {

struct Rig {
    std::shared_ptr<User> owner = std::make_shared<User>();
    HeroPtr hero;
    std::shared_ptr<HeroFavourData> favour;
};

template <class T>
void install(const std::vector<uint8_t>& bytes) {
    auto t = amf::decodeAs<T>(bytes);
    if (!t || !DesignInstance<T>::take(t)) throw std::runtime_error("table did not read");
}

std::shared_ptr<DAttributeValueInfo> roll(int32_t type, double value) {
    auto a = std::make_shared<DAttributeValueInfo>();
    a->type = type;
    a->value = value;
    return a;
}

Rig& rig() {
    static Rig r = [] {
        registerTableClasses();
        install<HeroContainer>(heroTableBytes(1000, 100));
        install<EquipContainer>(equipTableBytes(300, 200));
        install<ItemContainer>(itemTableBytes(5000));
        auto dragon = std::make_shared<RoziviContainer>();
        dragon->mapDesignData = DesignDataMap{};
        for (int32_t lv = 1; lv <= 30; ++lv) {
            auto d = std::make_shared<RoziviData>();
            d->id = std::to_string(lv);
            for (int32_t k = 2; k <= 4; ++k) d->attributes[k] = lv * 10.0 * k;
            (*dragon->mapDesignData)[d->id] = d;
        }
        DesignInstance<RoziviContainer>::take(dragon);

        Rig out;
        out.owner->rozivi = std::make_shared<UserRozivi>();
        out.owner->rozivi->level = 20;
        const std::string heroId = "h10003";
        out.hero = HeroManager::instance().createHero(heroId, "hero1", 60, 5, 10, nullptr);
        out.hero->favourLevel = 6;
        out.favour = HeroContainer::instance()->readFavourAttribute(heroId);
        // Armor e100, e101, e102 are a helmet, a body armour and shoes; trinkets r100 to r103 fill slots 0 to 3.
        for (int32_t s = 0; s < 3; ++s)
            out.hero->putEquip(EquipManager::instance().createEquip("e" + std::to_string(100 + s), "eq" + std::to_string(s), 8));
        for (int32_t s = 0; s < 4; ++s) {
            DTrinketInfo t;
            t.id = "tr" + std::to_string(s);
            t.dataId = "r" + std::to_string(100 + s);
            t.level = 5;
            t.baseAttributes = {{2, 300}, {3, 60}, {4, 25}};
            for (int32_t k = 0; k < 4; ++k) t.randomAttributes.push_back(roll(16 + k + s, 0.02 * (k + 1)));
            out.hero->putTrinket(EquipManager::instance().createTrinketByInfo(t));
        }
        DArtifactInfo a;
        a.id = "art1";
        a.dataId = "art10003";
        a.strengthenLevel = 4;
        a.initialAttributes = {roll(3, 120), roll(37, 0.05), roll(36, 0.08)};
        a.runeList = std::vector<std::string>{"it100009", "it100039", ""};  // two rune designs and an empty hole
        a.runeHoleList = {1, 2, 0};
        out.hero->artifact = ArtifactManager::instance().createArtifact(a);
        out.owner->allHeroes[out.hero->id] = out.hero;
        return out;
    }();
    return r;
}

// What a chart of lit points adds to every hero: 20 attributes.
AttributeMap astrolabeAddition(const UserAstrolabe&, const User&) {
    AttributeMap m;
    for (int32_t k = 1; k <= 20; ++k) m[k] = k * 3.5;
    return m;
}

}  // namespace

static void BM_HeroRebuildAttributes2(benchmark::State& state) {
    Rig& r = rig();
    for (auto _ : state) {
        r.hero->rebuildAttributes2(r.owner->rozivi->level, &r.owner->rozivi->pets, r.favour.get());
        benchmark::DoNotOptimize(r.hero->attributes.size());
    }
    state.counters["attributes"] = static_cast<double>(r.hero->attributes.size());
    state.SetLabel("3 armor, 4 trinkets, artifact with runes, favour, dragon; target < 5 us, on 1 core");
}
BENCHMARK(BM_HeroRebuildAttributes2);

// rebuildAttributes with the owner: the rule above, then the owner's astrolabe addition and the totals.
static void BM_HeroRebuildWithAstrolabe(benchmark::State& state) {
    Rig& r = rig();
    UserAstrolabe::additionRule = astrolabeAddition;
    for (auto _ : state) {
        r.hero->rebuildAttributes(r.owner.get());
        benchmark::DoNotOptimize(r.hero->uiTotalAttributesMap.size());
    }
    UserAstrolabe::additionRule = nullptr;
    state.counters["attributes"] = static_cast<double>(r.hero->uiTotalAttributesMap.size());
    state.SetLabel("the same with the owner's astrolabe addition of 20 attributes; target < 5 us, on 1 core");
}
BENCHMARK(BM_HeroRebuildWithAstrolabe);
