/*
 * Checks the skill, buff and cast-condition tables by building AMF objects, encoding them,
 * decoding them into a SkillContainer and installing that as the shared instance. Skill and
 * SkillData then give their texts, icons and buff flag from the installed table, so those tests
 * install one first. The fixture runs the module's design-data and network setup before a test
 * decodes anything and resets the shared state afterwards. Besides the lookups, the tests pin down
 * member defaults, the limits of the numeric groups and the fallbacks of the view records.
 */
#include "model/ModelTestSupport.h"

#include <set>

#include "app/main/BaseModule.h"
#include "core/base/GUID.h"
#include "features/skill/SkillModule.h"
#include "model/hero/Skill.h"
#include "platform/amf/Codec.h"

using namespace vt;
using namespace vt::test;

namespace {

class SkillTablesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        SkillModule().initDesignData();
        SkillModule().initNetwork();
    }
    // The shared container and the module state outlive a single test, so both are reset here.
    // AnUnreadTableAnswersNullAndCreatesNothing relies on this: it takes the instance without
    // installing anything and expects all three maps to be null.
    void TearDown() override {
        ModelTest::TearDown();
        DesignInstance<SkillContainer>::resetForTests();
        BaseModule::resetForTests();
    }

    // The texts derive from the name, so "Slash" gives "Slash text" and "Slash_icon", and an
    // assertion can tell which record and field a value came from. Buff entries use this same
    // class; only the map they are put in makes them buffs.
    static amf::ObjectPtr skill(const std::string& id, const std::string& name) {
        auto o = amf::makeObject("vt.skill.SkillData");
        o->set("id", amf::Value(id));
        o->set("name", amf::Value(name));
        o->set("description", amf::Value(name + " text"));
        o->set("resIcon", amf::Value(name + "_icon"));
        return o;
    }
    static amf::ObjectPtr mapOf(const std::vector<std::pair<std::string, amf::ObjectPtr>>& entries) {
        auto m = amf::makeObject();
        for (const auto& [k, v] : entries) m->set(k, amf::Value(v));
        return m;
    }
    // Decodes a table file with these maps and makes it the shared table.
    static std::shared_ptr<SkillContainer> install(amf::ObjectPtr skills, amf::ObjectPtr buffs = nullptr,
                                                   amf::ObjectPtr conditions = nullptr) {
        // A null argument leaves its member out of the encoded table instead of writing an empty
        // map.
        auto t = amf::makeObject("vt.skill.SkillContainer");
        if (skills) t->set("mapDesignData", amf::Value(skills));
        if (buffs) t->set("mapBuffs", amf::Value(buffs));
        if (conditions) t->set("mapSkillConditions", amf::Value(conditions));
        // The round trip through bytes makes the decoder resolve class names and member kinds,
        // which filling a SkillContainer directly would skip.
        auto c = amf::decodeAs<SkillContainer>(amf::encode(amf::Value(t)));
        EXPECT_TRUE(c);
        // A failed decode is recorded but does not end the test here, so the null pointer has to
        // be kept away from setInstance.
        if (c) { EXPECT_TRUE(c->setInstance(c)); }
        return SkillContainer::instance();
    }
    std::shared_ptr<SkillContainer> standard() {
        auto cond = amf::makeObject("vt.skill.SkillCastCondition");
        cond->set("type", amf::Value(2));
        cond->set("param1", amf::Value(3));
        // "both" sits in the skill map and in the buff map under different names, which shows
        // which map answered. Only "s1" has a cast condition.
        return install(mapOf({{"s1", skill("s1", "Slash")}, {"both", skill("both", "AsSkill")}}),
                       mapOf({{"b1", skill("b1", "Burn")}, {"both", skill("both", "AsBuff")}}),
                       mapOf({{"s1", cond}}));
    }
};

TEST_F(SkillTablesTest, LookupsTrimTheIdExceptIsBuffAndConditions) {
    auto t = standard();
    LogCapture log(false);
    ASSERT_TRUE(t->readSkillData(" s1\t"));
    EXPECT_EQ(*t->readSkillData(" s1\t")->name, "Slash");
    ASSERT_TRUE(t->readBuffData(" b1 "));
    EXPECT_EQ(*t->readBuffData(" b1 ")->name, "Burn");
    EXPECT_FALSE(t->readBuffData(std::nullopt));
    EXPECT_FALSE(t->readSkillData(std::nullopt));
    EXPECT_FALSE(t->readSkillData("b1"));  // buffs are not skills
    EXPECT_TRUE(t->isBuff("b1"));
    // isBuff and readSkillCondition match the id exactly, so a padded id that readBuffData accepts
    // is unknown to them.
    EXPECT_FALSE(t->isBuff(" b1 "));
    EXPECT_FALSE(t->isBuff("s1"));
    ASSERT_TRUE(t->readSkillCondition("s1"));
    EXPECT_FALSE(t->readSkillCondition(" s1"));
    EXPECT_EQ(t->readSkillCondition("s1")->type, SkillCastCondition::TYPE_ENEMY_AMOUNT_ABOVE);
    EXPECT_DOUBLE_EQ(t->readSkillCondition("s1")->param1, 3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SkillTablesTest, SkillOrBuffPrefersTheSkillAndLogsWhenNeitherExists) {
    auto t = standard();
    LogCapture log(false);
    EXPECT_EQ(*t->readSkillOrBuffData("both")->name, "AsSkill");
    EXPECT_EQ(*t->readSkillOrBuffData(" b1")->name, "Burn");
    // Checked before the failing lookup: falling through from skills to buffs for " b1" is not a
    // miss and must stay silent.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(t->readSkillOrBuffData("nope"));
    EXPECT_TRUE(log.has("readSkillOrBuffData fail, data is null, dataId:nope"));
}

TEST_F(SkillTablesTest, AnUnreadTableAnswersNullAndCreatesNothing) {
    auto t = SkillContainer::instance();
    LogCapture log(false);
    EXPECT_FALSE(t->readSkillData("s1"));
    EXPECT_FALSE(t->readBuffData("s1"));
    EXPECT_FALSE(t->readSkillOrBuffData("s1"));
    EXPECT_FALSE(t->isBuff("s1"));
    EXPECT_FALSE(t->readSkillCondition("s1"));
    // A lookup must not create an empty map as a side effect.
    EXPECT_FALSE(t->mapDesignData || t->mapBuffs || t->mapSkillConditions);
    EXPECT_EQ(SkillContainer::instance(), t);
}

TEST_F(SkillTablesTest, EffectListsKeepTheirOrderAndBuffEffectsTheirClass) {
    auto s = skill("s1", "Slash");
    auto hit = amf::makeObject("vt.skill.SkillEffectData");
    hit->set("effectType", amf::Value(2));
    auto rect = amf::makeObject();
    for (const char* k : {"x", "y", "width", "height"}) rect->set(k, amf::Value(10));
    hit->set("damageRange", amf::Value(rect));
    auto buff = amf::makeObject("vt.skill.BuffEffectData");
    buff->set("buffType", amf::Value(301));
    buff->set("strategy", amf::Value(105));
    buff->set("activeTime", amf::Value(2.5));
    auto plain = amf::makeObject("vt.skill.SkillEffectData");  // every member from its default
    s->set("effectList", amf::Value(amf::makeArray({amf::Value(hit), amf::Value(buff), amf::Value(plain)})));
    s->set("attackCD", amf::Value(std::string("fast")));  // wrong kind: the default stays
    auto t = install(mapOf({{"s1", s}}));

    auto d = t->readSkillData("s1");
    ASSERT_TRUE(d && d->effectList);
    ASSERT_EQ(d->effectList->size(), 3u);
    const auto& l = *d->effectList;
    EXPECT_EQ(l[0]->effectType, SkillEffectData::EFFECT_TYPE_PRECENT_DAMAGE);
    ASSERT_TRUE(l[0]->damageRange);
    EXPECT_DOUBLE_EQ(l[0]->damageRange->width, 10);
    // The cast shows that the decoder built the subclass named in the record and kept it at its
    // place between two plain effects.
    auto b = std::dynamic_pointer_cast<BuffEffectData>(l[1]);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->buffType, BuffEffectData::BUFF_TYPE_SPECIAL_STUNNING);
    EXPECT_EQ(b->strategy, SkillEffectData::STRATEGY_ALLY_SELF);
    EXPECT_DOUBLE_EQ(b->activeTime, 2.5);
    // The record set only buffType, strategy and activeTime, so from here on the buff's values are
    // defaults.
    EXPECT_EQ(b->activateType, BuffEffectData::ACTIVATE_TYPE_INSTANTLY);
    EXPECT_EQ(b->expireTimes, 1);
    EXPECT_DOUBLE_EQ(b->prob, 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<BuffEffectData>(l[2]));
    EXPECT_EQ(l[2]->strategy, SkillEffectData::STRATEGY_ENEMY_NEAREST);
    EXPECT_EQ(l[2]->targetAmount, 1);
    EXPECT_EQ(l[2]->damageType, SkillEffectData::DAMAGE_TYPE_PHYSICAL);
    EXPECT_EQ(l[2]->damageRef, SkillEffectData::DAMAGE_REFERENCE_TYPE_TARGET);
    EXPECT_EQ(l[2]->effGroupId, "default");
    EXPECT_EQ(l[2]->attriType, 3);
    EXPECT_DOUBLE_EQ(l[2]->armorParam, 1);
    EXPECT_FALSE(l[2]->addSkillId);
    EXPECT_DOUBLE_EQ(d->attackCD, 1);
}

TEST_F(SkillTablesTest, EnumerationGroups) {
    struct Strategy { int32_t strategy; bool enemy; };
    // The values sit at the edges of the enemy range: 1 and 99 are inside, 0 and 100 are just
    // outside, and a negative strategy is no enemy either.
    for (const Strategy& c : {Strategy{0, false}, Strategy{1, true}, Strategy{99, true}, Strategy{100, false},
                              Strategy{101, false}, Strategy{201, false}, Strategy{-1, false}}) {
        SkillEffectData e;
        e.strategy = c.strategy;
        EXPECT_EQ(e.isTargetEnemy(), c.enemy) << c.strategy;
    }
    struct Effect { int32_t type; bool healing; };
    for (const Effect& c : {Effect{0, false}, Effect{1, false}, Effect{2, false}, Effect{3, true}, Effect{4, true},
                            Effect{5, true}, Effect{6, false}}) {
        SkillEffectData e;
        e.effectType = c.type;
        EXPECT_EQ(e.isHealing(), c.healing) << c.type;
    }
    struct Buff { int32_t type; bool prop, hotDot, special; };
    // Each group is tested at both ends: 1 and 100, 101 and 200, 300 and 400. 250 lies in the gap
    // between the second and third groups and 401 past the last, so all three predicates must be
    // false there.
    for (const Buff& c : {Buff{0, false, false, false}, Buff{1, true, false, false}, Buff{100, true, false, false},
                          Buff{101, false, true, false}, Buff{200, false, true, false}, Buff{250, false, false, false},
                          Buff{300, false, false, true}, Buff{400, false, false, true}, Buff{401, false, false, false}}) {
        BuffEffectData b;
        b.buffType = c.type;
        EXPECT_EQ(b.typeChangeProp(), c.prop) << c.type;
        EXPECT_EQ(b.typeHotDot(), c.hotDot) << c.type;
        EXPECT_EQ(b.typeSpecial(), c.special) << c.type;
    }
}

TEST_F(SkillTablesTest, ViewRecordsTakeTheDesignTextsUnlessTheSkillHasItsOwn) {
    standard();
    // The level is the argument, not something read from the design record, and the single resIcon
    // fills both resource ids.
    auto design = SkillContainer::instance()->readSkillData("s1")->readUiData(4);
    EXPECT_EQ(design->id, "s1");
    EXPECT_EQ(design->level, 4);
    EXPECT_EQ(design->name, "Slash");
    EXPECT_EQ(design->description, "Slash text");
    EXPECT_EQ(design->smallResID, "Slash_icon");
    EXPECT_EQ(design->commonResID, "Slash_icon");

    struct Case { std::optional<std::string> own; std::string want; };
    // Only an unset description falls back to the design text. An empty string counts as the
    // skill's own and is shown empty, so the choice depends on presence, not on length.
    for (const Case& c : {Case{std::nullopt, "Slash text"}, Case{std::string(""), ""}, Case{std::string("pet"), "pet"}}) {
        Skill k;
        k.id = "u1";
        k.dataId = "s1";
        k.level = 3;
        k.description = c.own;
        auto ui = k.readUiData();
        EXPECT_EQ(ui->id, "u1");
        EXPECT_EQ(ui->level, 3);
        EXPECT_EQ(ui->name, "Slash");
        EXPECT_EQ(ui->commonResID, "Slash_icon");
        EXPECT_EQ(ui->description, c.want);
    }
}

TEST_F(SkillTablesTest, AMissingDesignLeavesTheViewAtItsDefaultsWithAnErrorLine) {
    standard();
    Skill k;
    k.init("gone");
    // Capturing starts after init, so the expected line can only come from readUiData.
    LogCapture log(false);
    auto ui = k.readUiData();
    EXPECT_EQ(ui->name, "");
    EXPECT_EQ(ui->smallResID, "");
    EXPECT_EQ(ui->description, "");
    EXPECT_TRUE(log.has("skillData is null! dataId:gone"));
}

TEST_F(SkillTablesTest, SkillsFromInitOrRecordsAndTheirBuffFlag) {
    standard();
    GUID::resetForTests();
    Skill a, b;
    a.init("b1");
    b.init("s1");
    EXPECT_EQ(a.level, 1);
    EXPECT_FALSE(a.id.empty());
    EXPECT_NE(a.id, b.id);
    EXPECT_TRUE(a.isBuff());
    EXPECT_FALSE(b.isBuff());
    // "b1" exists only among the buffs, so skillData has to search that map as well as the skills.
    EXPECT_EQ(*a.skillData()->name, "Burn");

    auto rec = amf::makeObject("2011001");
    rec->set("id", amf::Value(std::string("u7")));
    rec->set("dataId", amf::Value(std::string("s1")));
    auto info = amf::decodeAs<DSkillInfo>(amf::encode(amf::Value(rec)));
    ASSERT_TRUE(info);
    Skill m;
    // A level other than 1 is set first, so the check below proves that initByMsg overwrites it
    // rather than leaving it alone.
    m.level = 9;
    m.initByMsg(*info);
    EXPECT_EQ(m.id, "u7");
    EXPECT_EQ(m.dataId, "s1");
    EXPECT_EQ(m.level, 1);  // a record without a level
}

}  // namespace
