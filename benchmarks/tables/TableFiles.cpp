/*
 * Builds design tables for the benchmarks in memory and returns each as AMF bytes, so a bench can
 * decode them as it would a real table. Rows come from their index by remainders and products, so
 * the same counts give the same content on each run. The small helpers make the parts, a row
 * builder puts them together, and the public functions fill a container and encode it. Ids are the
 * links between tables: heroes name armor and strategies, costs name items, so number bases and
 * counts have to stay in step. registerTableClasses has to run before the first encode or decode,
 * because the codec needs the class aliases.
 */
#include "TableFiles.h"

#include <memory>
#include <string>

#include "core/base/RandomBox.h"
#include "core/base/RandomData.h"
#include "features/skill/SkillModule.h"
#include "features/vip/VipModule.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/SkillContainer.h"
#include "model/tables/VipContainer.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"

namespace vt::bench {

namespace {

// Texts of the lengths the tables carry (Chinese, three bytes a character in UTF-8).
const std::string kName = "烈焰骑士";
const std::string kLine = "来自北方雪原的骑士，手持长枪守护着王国的边境，从未退后一步。";

// No zero padding: the bases used by callers (100, 10000, 100000) keep ids of one kind at one
// length while the counts stay moderate.
std::string numbered(const char* prefix, int32_t n) { return prefix + std::to_string(n); }

// Keys run from `first` for `count` entries, each worth key times scale: attributes(3, 100, 2)
// gives 2:200, 3:300, 4:400. A scale of 0 still writes the keys, with value 0.
AttributeMap attributes(int32_t count, double scale, int32_t first = 1) {
    AttributeMap m;
    for (int32_t k = first; k < first + count; ++k) m[k] = k * scale;
    return m;
}

std::map<std::string, std::string> icons(const std::string& id) { return {{"1", id + "_s"}, {"2", id}}; }

// Equal minimum and maximum make the amount fixed. In the calls below, type 601 comes with an item
// id, while types 100, 200 and 502 pass an empty one.
std::shared_ptr<RewardData> reward(int32_t type, const std::string& id, int32_t amount) {
    auto r = std::make_shared<RewardData>();
    r->type = type;
    r->rewardDataID = id;
    r->amountMin = r->amountMax = amount;
    return r;
}

// Two places per row, wrapped to chapters 1 to 30 and instances 1000 to 1299. For n = 29 they are
// cha30 with ins1203 and cha1 with ins1204.
std::vector<std::shared_ptr<ItemSource>> sources(int32_t n) {
    std::vector<std::shared_ptr<ItemSource>> out;
    for (int32_t s = 0; s < 2; ++s) {
        auto src = std::make_shared<ItemSource>();
        src->chapterId = numbered("cha", 1 + (n + s) % 30);
        src->instanceId = numbered("ins", 1000 + (n * 7 + s) % 300);
        out.push_back(src);
    }
    return out;
}

// Both limits are int32_t, so swapped arguments would still compile: the strengthen step comes
// first, then the star.
HeroSkillDataPtr heroSkill(const std::string& id, int32_t step, int32_t star) {
    auto s = std::make_shared<HeroSkillData>();
    s->skillId = id;
    s->openLimitStrengthen = step;
    s->openLimitStar = star;
    return s;
}

// `strategies` must be at least 1, since it is a divisor here, and must equal the number of
// strategies put in the table, or the ids below would name rows that do not exist.
std::shared_ptr<HeroData> heroDesign(int32_t n, int32_t strategies) {
    auto h = std::make_shared<HeroData>();
    const std::string id = numbered("h", 10000 + n);
    h->id = id;
    h->maxLevel = 100;
    h->maxStrengthen = 15;
    h->gender = n % 2;
    h->profession = 1 + n % 4;
    // Starts at 1 to 3 stars, below the maximum of 7, which is also the last star starStrategy
    // writes.
    h->initStart = 1 + n % 3;
    h->maxStart = 7;
    h->grade = 1 + n % 5;
    h->growupAttributes = attributes(12, 1.5);
    h->heroInstruction = kName + "加入了你的队伍！";
    h->heroFragmentInstruction = "收集" + kName + "的灵魂碎片可以召唤" + kName + "。";
    h->strengthenStrategyId = numbered("st", n % strategies);
    h->startStrategyId = numbered("sr", n % strategies);
    h->moveSpeed = 380 + n % 40;
    h->attackCD = 1.2;
    h->attType = numbered("att", 1 + n % 4);
    h->defType = numbered("def", 1 + n % 4);
    // A stride of 9 gives each hero its own prefix, and the letter and digit added below tell its
    // skills apart: hero 3 has s100027m1, s100027p2 and so on.
    const std::string skill = numbered("s", 100000 + n * 9);
    h->manualHeroSkillList = std::vector<HeroSkillDataPtr>{heroSkill(skill + "m1", 0, 1), heroSkill(skill + "m2", 3, 2),
                                                           heroSkill(skill + "m3", 6, 3)};
    h->spHeroSkillList = std::vector<HeroSkillDataPtr>{heroSkill(skill + "s1", 1, 1), heroSkill(skill + "s2", 4, 2)};
    h->passiveHeroSkillList = std::vector<HeroSkillDataPtr>{heroSkill(skill + "p1", 0, 1), heroSkill(skill + "p2", 5, 3),
                                                            heroSkill(skill + "p3", 9, 5)};
    h->leaderHeroSkill = heroSkill(skill + "l", 2, 2);
    h->deathRage = 20;
    h->deathPower = 10;
    // One hero in five names an artifact (h10005 has art5); the others leave the field as
    // constructed.
    if (n % 5 == 0) h->artifactId = numbered("art", n);
    h->astrolabeSkillPer = 0.1;
    h->baseAttributes = attributes(12, 100);
    // The default skill of quality q opens at strengthen step (q - 1) * 3, that is 0, 3, 6, 9 and
    // 12. These are the same steps heroOptions maps to qualities, so change both together.
    for (int32_t q = 1; q <= 5; ++q) {
        auto qd = std::make_shared<HeroQualityData>();
        qd->name = kName;
        qd->description = kLine;
        qd->icons = icons("hero_" + id);
        qd->resId = "hero_" + id;
        qd->defaultHeroSkill = heroSkill(skill + "d" + std::to_string(q), (q - 1) * 3, 1);
        h->qualityDatas[q] = qd;
    }
    // One piece from each block of a hundred. As the armor table sets type to index % 3, indexes
    // i, i + 100 and i + 200 give three different types: h10000 wears e100, e200 and e300, of
    // types 0, 1 and 2. With 60 heroes or more, the armor table needs at least 260 rows to hold
    // them all.
    h->equips = {numbered("e", 100 + n % 60), numbered("e", 200 + n % 60), numbered("e", 300 + n % 60)};
    return h;
}

std::shared_ptr<HeroStarStrategyData> starStrategy(int32_t n) {
    auto sr = std::make_shared<HeroStarStrategyData>();
    sr->id = numbered("sr", n);
    // Covers stars 1 to 7, the range up to each hero's maxStart.
    for (int32_t star = 1; star <= 7; ++star) {
        auto sd = std::make_shared<HeroStarData>();
        sd->limitHeroLevel = star * 10;
        // The map is optional and has to exist before the loop writes through it.
        sd->attributes.emplace();
        for (int32_t k = 1; k <= 10; ++k) {
            auto a = std::make_shared<HeroStarAttribute>();
            // Grows with both star and attribute: star 3, attribute 4 adds 3 * 5 * 4 = 60.
            a->add = star * 5.0 * k;
            a->grow = star * 0.1;
            (*sd->attributes)[k] = a;
        }
        sd->fragmentAmount = star * 20;
        sd->money = star * 10000;
        sd->addStarDes = std::to_string(star) + "星：" + kLine;
        sd->explodeFragment = star * 5;
        sr->datas[star] = sd;
    }
    return sr;
}

std::shared_ptr<HeroStrengthenStrategyData> strengthenStrategy(int32_t n) {
    auto st = std::make_shared<HeroStrengthenStrategyData>();
    st->id = numbered("st", n);
    // Both ends count, so there are 16 entries, 0 to the heroes' maxStrengthen of 15. The last
    // asks for hero level 80, still within the maximum of 100.
    for (int32_t step = 0; step <= 15; ++step) {
        auto sd = std::make_shared<HeroStrengthenData>();
        sd->limitHeroLevel = 5 + step * 5;
        // Step 0 carries its ten attributes with value 0, so the entry has the same shape as the
        // later ones.
        sd->attributes = attributes(10, step * 3.0);
        // Item indexes that are multiples of 10 are normal items in itemTableBytes. Step 15 asks
        // for it100150, so the item table needs 151 rows to hold all the materials.
        sd->consumeMaterials = {reward(601, numbered("it", 100000 + step * 10), step + 1),
                                reward(100, "", 1000 * (step + 1))};
        st->datas[step] = sd;
    }
    return st;
}

std::shared_ptr<HeroOptions> heroOptions() {
    auto o = std::make_shared<HeroOptions>();
    o->omnipotentFragmentId = "it100009";
    o->maxFavourLevel = 10;
    o->levelMaxAdd = 5;
    for (int32_t lv = 1; lv <= 100; ++lv) o->levelExps[lv] = lv * lv * 10 + 45;
    // Keyed by the step at which a quality begins: 0:1, 3:2, 6:3, 9:4, 12:5.
    for (int32_t q = 1; q <= 5; ++q) o->strengthenQuqlity[(q - 1) * 3] = q;
    for (int32_t step = 0; step <= 15; ++step) o->strengthenDes[step] = "进阶后" + kLine;
    for (int32_t lv = 1; lv <= 10; ++lv) o->levelFavour[lv] = lv * 50;
    return o;
}

// Fills the two optional maps, which are emplaced first. The defence type is the outer key and the
// attack type the inner one; equal numbers give 1.0 and unequal ones 1.2. Types 1 to 4 are those
// heroDesign hands out.
void attackDefenceTables(HeroContainer& t) {
    t.mapAttDef.emplace();
    t.mapAttDefAttribute.emplace();
    for (int32_t d = 1; d <= 4; ++d)
        for (int32_t a = 1; a <= 4; ++a) (*t.mapAttDef)[numbered("def", d)][numbered("att", a)] = amf::Value(a == d ? 1.0 : 1.2);
    for (const char* kind : {"att", "def"})
        for (int32_t k = 1; k <= 4; ++k) {
            auto type = std::make_shared<HeroAttDefAttribute>();
            type->id = numbered(kind, k);
            type->name = "重甲";
            type->icon = "attdef_" + *type->id;
            (*t.mapAttDefAttribute)[*type->id] = type;
        }
}

// A template, so one body serves each item class that has these fields. The id is set first
// because the icon names are built from it.
template <class T>
void fillItem(T& item, int32_t n) {
    item.id = numbered("it", 100000 + n);
    item.name = kName;
    item.description = kLine;
    item.tips = "可在商店购买";
    item.quality = n % 6;
    item.maxAmount = 9999;
    item.icons = icons("item_" + item.id);
    item.index = n % 500;
}

std::shared_ptr<SkillEffectData> skillEffect(bool buff, int32_t n) {
    std::shared_ptr<SkillEffectData> e;
    if (buff) {
        // The buff fields are set through the derived pointer before it is stored in `e`, whose
        // base type does not give access to them.
        auto b = std::make_shared<BuffEffectData>();
        b->buffType = BuffEffectData::BUFF_TYPE_PROP_ATTACK;
        b->activateType = BuffEffectData::ACTIVATE_TYPE_PERIODICALLY;
        b->activeTime = 5;
        b->activeInterval = 1;
        e = b;
    } else {
        e = std::make_shared<SkillEffectData>();
    }
    e->strategy = SkillEffectData::STRATEGY_ENEMY_ALL;
    e->targetAmount = 1 + n % 5;
    e->damageRange = std::make_shared<MRect>(-100, -50, 200, 100);
    e->frameActive = 12;
    e->frameDamage = 15;
    e->multiFactorA = 0.05;
    e->addFactorB = 120;
    return e;
}

}  // namespace

// Call it once before using the table functions: a table is written under its alias only when that
// alias is already known.
void registerTableClasses() {
    RandomData::registerClassAlias();
    RandomBox::registerClassAlias();
    ModelTypes::registerAll();
    HeroContainer::registerTypes();
    ItemContainer::registerClassAliases();
    EquipContainer::registerClassAliases();
    // The modules are temporaries that end with their statements; only what initDesignData sets up
    // outside them stays.
    SkillModule().initDesignData();
    VipModule().initDesignData();
}

// Gives each hero three rows under one id: the design, its fragment and its favour attributes. The
// strategies follow, numbered 0 to strategies - 1, just the range heroDesign's remainder picks
// from. `strategies` may be 0 only when `heroes` is 0 too.
std::vector<uint8_t> heroTableBytes(int32_t heroes, int32_t strategies) {
    auto t = std::make_shared<HeroContainer>();
    t->mapDesignData.emplace();
    for (int32_t n = 0; n < heroes; ++n) {
        auto h = heroDesign(n, strategies);
        (*t->mapDesignData)[h->id] = h;

        auto fr = std::make_shared<HeroFragmentData>();
        fr->id = h->id;
        // The remainder is taken first, then multiplied: n = 3 gives 10 + 3 * 10 = 40, and the
        // range is 10 to 50.
        fr->amount = 10 + n % 5 * 10;
        fr->heroLevel = 1;
        fr->heroStar = h->initStart;
        fr->omnipotentTransform = 2;
        fr->outputSource = sources(n);
        fr->description = kName + "的灵魂碎片。";
        fr->resolveId = "it100008";
        fr->resolveNumber = 5;
        fr->resolveType = 601;
        t->fragments[fr->id] = fr;

        auto fv = std::make_shared<HeroFavourData>();
        fv->id = h->id;
        fv->favourDes = kLine;
        // Ten levels, matching maxFavourLevel in heroOptions. At level 6, attribute 5 is worth 5 *
        // 12 = 60.
        for (int32_t lv = 1; lv <= 10; ++lv) fv->levelAttributes[lv] = attributes(5, lv * 2.0);
        t->mapFavourAttribute[fv->id] = fv;
    }
    for (int32_t n = 0; n < strategies; ++n) {
        auto sr = starStrategy(n);
        t->starStrategys[sr->id] = sr;
        auto st = strengthenStrategy(n);
        t->strengthenStrategys[st->id] = st;
    }
    t->options = heroOptions();
    attackDefenceTables(*t);
    return amf::encodeAs(t);
}

std::vector<uint8_t> itemTableBytes(int32_t items) {
    auto t = std::make_shared<ItemContainer>();
    t->mapDesignData.emplace();
    for (int32_t n = 0; n < items; ++n) {
        // Indexes ending in 0 to 3 become normal items, 40 in each 100; the rest are spread by n %
        // 6 over kinds 1 to 6. So 4 is an element, 6 a treasure box, and 9 and 39 are runes, which
        // the hero rule bench relies on for it100009 and it100039. Changing this expression
        // changes what ids used elsewhere stand for.
        switch (n % 10 < 4 ? 0 : 1 + n % 6) {
            case 0: {
                auto o = std::make_shared<ItemNormalData>();
                fillItem(*o, n);
                // Only normal items go to mapDesignData; each other kind has its own map in the
                // container.
                o->outputSource = sources(n);
                (*t->mapDesignData)[o->id] = o;
                break;
            }
            case 1: {
                auto o = std::make_shared<ItemTreasureBoxData>();
                fillItem(*o, n);
                o->isLottery = n % 3 == 0;
                o->randItems = std::make_shared<RandomBox>();
                // The contents are it100000 to it100040 in tens, all normal items, paired with the
                // numbers 10 to 14.
                for (int32_t k = 0; k < 5; ++k) o->randItems->insert(amf::Value(numbered("it", 100000 + k * 10)), 10 + k);
                t->mapTreasureBox[o->id] = o;
                break;
            }
            case 2: {
                auto o = std::make_shared<ItemHeroExpData>();
                fillItem(*o, n);
                o->addExp = 100 * (1 + n % 4);
                t->heroExps[o->id] = o;
                break;
            }
            case 3: {
                auto o = std::make_shared<ItemPetGemData>();
                fillItem(*o, n);
                o->attributes = attributes(3, 0.05);
                o->synthDataIds = std::map<std::string, int32_t>{{numbered("it", 100001 + n), 3}};
                t->petGems[o->id] = o;
                break;
            }
            case 4: {
                auto o = std::make_shared<ItemRuneData>();
                fillItem(*o, n);
                o->level = 1 + n % 10;
                o->runeAttributes = attributes(3, 20);
                o->nextRuneId = numbered("it", 100010 + n);
                o->runeHoleType = n % 3;
                t->runes[o->id] = o;
                break;
            }
            case 5: {
                auto o = std::make_shared<ItemElementData>();
                fillItem(*o, n);
                o->elementType = 1 + n % 5;
                o->addAttributes = {amf::Value(10), amf::Value(20), amf::Value(30)};
                o->elementExpList = {0, 10, 30, 60, 100};
                t->elements[o->id] = o;
                break;
            }
            // Reached by kind 6, for example n = 5: 1 + 5 % 6 = 6.
            default: {
                auto o = std::make_shared<ItemHeroFavourData>();
                fillItem(*o, n);
                o->addPoint = 20;
                t->favours[o->id] = o;
                break;
            }
        }
    }
    return amf::encodeAs(t);
}

std::vector<uint8_t> skillTableBytes(int32_t skills) {
    auto t = std::make_shared<SkillContainer>();
    t->mapDesignData.emplace();
    t->mapBuffs.emplace();
    t->mapSkillConditions.emplace();
    for (int32_t n = 0; n < skills; ++n) {
        // Every third skill is a buff and goes to mapBuffs instead of mapDesignData, so the design
        // map holds about two thirds of `skills`.
        const bool buff = n % 3 == 0;
        auto s = std::make_shared<SkillData>();
        s->id = numbered("s", 100000 + n);
        s->name = kName;
        s->description = kLine + kLine;
        s->resIcon = "skill_" + s->id;
        s->resActionId = "attack" + std::to_string(n % 4);
        s->rangeRect = std::make_shared<MRect>(0, -60, 400, 120);
        s->attackCD = 1.5;
        s->powerConsumed = 30;
        s->effectList.emplace();
        // The three effects are separate objects with equal contents, since they are built from
        // the same n.
        for (int32_t e = 0; e < 3; ++e) s->effectList->push_back(skillEffect(buff, n));
        if (buff) (*t->mapBuffs)[s->id] = s;
        else (*t->mapDesignData)[s->id] = s;
        // Conditions share the skill's id and do not depend on its kind: s100020 is a plain skill,
        // s100060 a buff.
        if (n % 20 == 0) {
            auto c = std::make_shared<SkillCastCondition>();
            c->id = s->id;
            c->type = SkillCastCondition::TYPE_SINGLE_ALLY_HP_BELOW;
            c->param1 = 0.3;
            (*t->mapSkillConditions)[c->id] = c;
        }
    }
    return amf::encodeAs(t);
}

std::vector<uint8_t> equipTableBytes(int32_t armor, int32_t trinkets) {
    auto t = std::make_shared<EquipContainer>();
    t->mapDesignData.emplace();
    for (int32_t n = 0; n < armor; ++n) {
        auto e = std::make_shared<EquipData>();
        e->id = numbered("e", 100 + n);
        e->name = kName;
        e->icons = icons("equip_" + e->id);
        e->type = n % 3;
        // Reads as (n / 3) % 5, so three neighbours, one of each type, share a quality: rows 0 to
        // 2 have 1, rows 12 to 14 have 5, and row 15 starts again at 1.
        e->quality = 1 + n / 3 % 5;
        e->strengthenLevelInit = 1;
        e->strengthenMultiple = 1;
        e->evolveLimitHeroLevel = 10 * e->quality;
        // Three rows on is the same type at the next quality: e104 (type 1, quality 2) evolves to
        // e107 (type 1, quality 3). Quality 5 ends the chain and gets no target. An armor count
        // that is a multiple of 15 keeps all targets inside the table.
        if (e->quality < 5) e->evolveDataId = numbered("e", 103 + n);
        e->attributes = attributes(3, 100, 2);
        // Builds {"1": {"2": 10}, "2": {"3": 20}, "3": {"4": 30}}: the inner keys are the
        // attributes 2 to 4 that the piece has as its base.
        auto gains = amf::makeObject();
        for (int32_t g = 1; g <= 3; ++g) {
            auto group = amf::makeObject();
            group->set(std::to_string(g + 1), amf::Value(10.0 * g));
            gains->set(std::to_string(g), amf::Value(group));
        }
        e->strengthenAttributes = amf::Value(gains);
        // Steps of ten land on normal items again, from it100000 to it100990, so the item table
        // needs 991 rows to hold them all.
        e->evolveMaterial = RewardList{reward(601, numbered("it", 100000 + n % 100 * 10), 5), reward(100, "", 20000)};
        (*t->mapDesignData)[e->id] = e;
    }
    for (int32_t n = 0; n < trinkets; ++n) {
        auto r = std::make_shared<TrinketData>();
        r->id = numbered("r", 100 + n);
        r->name = kName;
        r->limitWearLevel = 10 * (n % 6);
        r->icons = icons("equip_" + r->id);
        // Types 0 to 3 are the four trinket slots, so r100 to r103 fill one each.
        r->type = n % 4;
        r->quality = 1 + n % 5;
        r->polishCostMoney = 2000;
        r->transferCostMoney = 5000;
        r->sellPrice = 10;
        auto base = amf::makeObject(), random = amf::makeObject(), scope = amf::makeObject();
        for (int32_t k = 2; k <= 4; ++k) base->set(std::to_string(k), amf::Value(50.0 * k));
        // Seven attributes, each with a value and its bounds: attribute 16 has 0.16, between 0.01
        // and 0.8. The colour table below uses the same keys 16 to 22.
        for (int32_t k = 16; k <= 22; ++k) {
            random->set(std::to_string(k), amf::Value(0.01 * k));
            auto mm = amf::makeObject("vt.equip.AttributeValueMinMax");
            mm->set("min", amf::Value(0.01));
            mm->set("max", amf::Value(0.05 * k));
            scope->set(std::to_string(k), amf::Value(mm));
        }
        r->baseAttributes = amf::Value(base);
        r->randomAttributes = amf::Value(random);
        r->randomAttributesScope = amf::Value(scope);
        t->trinketsDatas[r->id] = r;
    }
    // Used without being made here, so the container's constructor has to supply options, and
    // costData further down, unlike the optional maps that are emplaced.
    auto& o = *t->options;
    o.trinketMaxAmount = 500;
    o.leafDataId = "it100007";
    o.randomAttributeColorMap.emplace();
    for (int32_t lv = 0; lv <= 60; lv += 10) {
        auto c = std::make_shared<RandomAttributeColorData>();
        c->level = lv;
        c->attributeTypeColor.emplace();
        for (int32_t k = 16; k <= 22; ++k) {
            auto tc = std::make_shared<AttributeTypeColor>();
            tc->type = k;
            auto colours = amf::makeObject();
            for (int32_t colour = 1; colour <= 5; ++colour) {
                auto mm = amf::makeObject("vt.equip.AttributeValueMinMax");
                // Adjoining ranges one unit wide: colour 1 spans 0 to 1 and colour 5 spans 4 to 5,
                // with shared ends.
                mm->set("min", amf::Value(colour - 1.0));
                mm->set("max", amf::Value(colour * 1.0));
                colours->set(std::to_string(colour), amf::Value(mm));
            }
            tc->qulityColor = amf::Value(colours);
            (*c->attributeTypeColor)[k] = tc;
        }
        (*o.randomAttributeColorMap)[lv] = c;
    }
    // The keys are the trinket types 0 to 3 written as text.
    o.trinkLevelLimits = std::map<std::string, int32_t>{{"0", 1}, {"1", 10}, {"2", 20}, {"3", 30}};
    o.trinketLevelOption.emplace();
    for (int32_t lv = 0; lv <= 20; ++lv) {
        auto lo = std::make_shared<TrinketLevelOption>();
        lo->level = lv;
        lo->userLevel = lv * 3;
        lo->addPercent = lv * 0.05;
        lo->consumeDataList.emplace();
        // The cost depends on quality alone, q units for quality q, and is the same at each of the
        // 21 levels.
        for (int32_t q = 1; q <= 5; ++q) (*lo->consumeDataList)[std::to_string(q)] = {reward(502, "", q)};
        (*o.trinketLevelOption)[std::to_string(lv)] = lo;
    }
    t->costData->costMap.emplace();
    for (int32_t lv = 1; lv <= 100; ++lv) (*t->costData->costMap)[lv] = 100 + lv * 200;
    return amf::encodeAs(t);
}

// The table has a single row, "1", which holds all 16 levels, 0 to maxLevel.
std::vector<uint8_t> vipTableBytes() {
    auto d = std::make_shared<VipData>();
    d->id = "1";
    d->maxLevel = 15;
    d->vipPrivilegeData.emplace();
    for (int32_t lv = 0; lv <= 15; ++lv) {
        auto p = std::make_shared<VipPrivilegeData>();
        p->level = lv;
        p->name = "VIP" + std::to_string(lv);
        p->discribe = kLine;
        p->totalCash = lv * 1000;
        p->buyEnergyTime = 1 + lv;
        p->canMopupTenTimes = lv >= 4;
        p->dragonCashCultrue = lv >= 6;
        p->giftBag = std::make_shared<VipGiftBag>();
        // At level 0 both prices and the daily bonus amount come out as 0, but the objects are
        // still written, so each level has the same shape.
        p->giftBag->nowPrice = 100 * lv;
        p->giftBag->originalPrice = 300 * lv;
        p->giftBag->rewardList = std::vector<std::shared_ptr<RewardData>>{reward(200, "", 100), reward(601, "it100001", 5)};
        p->vipEveryDayBonus = std::vector<std::shared_ptr<RewardData>>{reward(100, "", 10000 * lv)};
        (*d->vipPrivilegeData)[lv] = p;
    }
    d->resetEliteCashList = std::vector<int32_t>{10, 20, 50, 100};
    auto t = std::make_shared<VipContainer>();
    t->mapDesignData = DesignDataMap{{d->id, d}};
    return amf::encodeAs(t);
}

}  // namespace vt::bench
