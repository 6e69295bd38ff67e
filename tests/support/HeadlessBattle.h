#pragma once
// A whole story battle without drawing: six heroes (three leads, three substitutes) against a stage of three
// blocks, each bringing six monsters, with every kind of skill in play (direct and percent damage, healing,
// drain, attribute buffs, heal and damage over time, stun, shield, reflection, knock-back and kicks, an added
// skill, passive and always-active skills). The design tables are the battle's own, registered here; the
// clock is manual, frames are stepped by hand and the random source is a seeded generator, so one seed gives
// one record stream. Used by the whole-battle test and the battle benchmark.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/BattleStage.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/FightSequence.h"
#include "battle/flow/stage/InstanceData.h"
#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/StorylineTables.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/DelayedTargetEffect.h"
#include "battle/rules/UnitBuffEffect.h"
#include "battle/rules/UnitHero.h"
#include "core/base/RandomBox.h"
#include "core/data/DesignInstance.h"
#include "core/events/GlobalTimer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/SkillContainer.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"
#include "platform/runtime/Random.h"

namespace vt::test {

class HeadlessBattle {
public:
    using P = UnitHero;

    class Tables : public StorylineTables {
    public:
        std::map<std::string, MonsterDataPtr> monsters;
        MonsterDataPtr readMonsterData(const std::string& id) const override {
            auto it = monsters.find(id);
            return it == monsters.end() ? nullptr : it->second;
        }
        TriggerPtr readTrigger(const std::string&) const override { return nullptr; }
        StoryScriptPtr readStoryScript(const std::string&) const override { return nullptr; }
    };

    // The stage's view without drawing: units sit on a scene node that is never drawn, so that they count as
    // on the display (a unit off the display refuses to walk) and every load and banner ends on the next frame.
    class SceneView : public IStageView {
    public:
        void addUnit(BattleUnit& u) override {
            root_->addChild(std::static_pointer_cast<gpu::DisplayObject>(u.shared_from_this()));
        }
        void removeAllUnits() override { root_->removeChildren(); }

    private:
        gpu::SpritePtr root_ = gpu::Sprite::create();
    };

    struct Outcome {
        bool finished = false;
        bool win = false;
        int32_t frames = 0;     // stage frames fought
        int64_t battleMs = 0;   // runtime clock from the stage's creation to its final exit
        std::vector<uint8_t> zipped;  // the fight sequence as the server gets it
        size_t records = 0;
    };

    HeadlessBattle() {
        registerFightMessageClasses();
        clock_ = runtime::Clock::installManual();
        clock_->setProcessMs(1'000'000);
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames_);
        oldRandom_ = runtime::Random::setSource(nullptr);
        tables_ = std::make_shared<Tables>();
        StorylineTables::install(tables_);
        IStageView::install(std::make_shared<SceneView>());
        buildDesigns();
        inst_ = buildStage();
    }
    ~HeadlessBattle() {
        if (battle_) battle_->dispose();
        battle_.reset();
        GlobalTimer::instance().resetForTests();
        StorylineTables::install(nullptr);
        IStageView::install(nullptr);
        runtime::Random::setSource(oldRandom_);
        runtime::Clock::install(nullptr);
        DesignInstance<SkillContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // What a mode changes in a battle: another player's line-up on the enemy side, the phantoms of the sides
    // (every battle but the tutorial's has them), a factor on every unit's hit points, enemies that start hurt.
    struct Setup {
        std::optional<std::vector<HeroPtr>> defenders;
        bool withPhantoms = false;
        double hpFactor = 1;
        std::optional<std::map<std::string, double>> initHp;
    };

    // One battle from loading to the final exit (or maxFrames display frames), every draw from the seed.
    Outcome run(uint64_t seed, int32_t maxFrames = 20'000) { return run(seed, Setup{}, maxFrames); }
    Outcome run(uint64_t seed, const Setup& setup, int32_t maxFrames = 20'000) {
        if (battle_) battle_->dispose();
        battle_.reset();
        IStageView::install(std::make_shared<SceneView>());
        GlobalTimer::instance().resetForTests();
        // Records carry runtime times: every run starts from the same clock.
        clock_->setProcessMs(1'000'000);
        GlobalTimer::instance().initialize(&frames_);
        UnitBuffEffect::resetUuidForTests();
        DelayedTargetEffect::resetUuidForTests();
        uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 1;
        runtime::Random::setSource([state]() mutable {
            // splitmix64: small, fast and the same on every machine
            uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            z ^= z >> 31;
            return static_cast<double>(z >> 11) * 0x1.0p-53;
        });
        Outcome out;
        bool done = false;
        const int64_t start = clock_->processMs();
        battle_ = BattleStage::create(team(), inst_, nullptr, setup.defenders, setup.withPhantoms);
        battle_->hpFactor(setup.hpFactor);
        battle_->mapInitHp = setup.initHp;
        battle_->cbFightFinished([&] { done = true; });
        for (int32_t i = 0; i < maxFrames && !done; ++i) {
            clock_->advance(33);
            frames_.raise();
        }
        out.finished = done;
        out.win = battle_->bWin();
        out.frames = battle_->round();
        out.battleMs = clock_->processMs() - start;
        out.records = battle_->fightSequence().size();
        out.zipped = FightSequence::zip(battle_->fightSequence().records());
        return out;
    }

    const std::shared_ptr<BattleStage>& battle() const { return battle_; }
    const std::shared_ptr<InstanceData>& stage() const { return inst_; }

    // The six heroes of the player's side: ally0 to ally5, of the designs hero_blade, hero_lance and hero_sage
    // at level 1, star 1.
    std::vector<HeroPtr> team() const {
        const char* designs[] = {"hero_blade", "hero_lance", "hero_sage", "hero_blade", "hero_lance", "hero_sage"};
        std::vector<HeroPtr> out;
        for (int i = 0; i < 6; ++i) {
            auto h = std::make_shared<Hero>();
            h->id = "ally" + std::to_string(i);
            h->dataId = designs[i];
            h->battleIdx = i % 3 * 2 + i / 3;  // leads in 0, 2, 4; substitutes in 1, 3, 5
            h->rebuildAttributes(nullptr);
            h->buildSkills();
            out.push_back(h);
        }
        return out;
    }

private:
    static std::shared_ptr<SkillEffectData> damage(int32_t strategy, double factor, int32_t type = 1) {
        auto e = std::make_shared<SkillEffectData>();
        e->strategy = strategy;
        e->effectType = type;
        e->damageRange = std::make_shared<MRect>(0, -60, 300, 120);
        e->multiFactorB = factor;
        e->powerGenerated = 10;
        e->comboPtGenerated = 1;
        e->rageGenerated = 5;
        e->frameActive = 4;
        e->frameDamage = 6;
        return e;
    }
    static std::shared_ptr<BuffEffectData> buff(int32_t buffType, int32_t strategy, double seconds) {
        auto b = std::make_shared<BuffEffectData>();
        b->buffType = buffType;
        b->strategy = strategy;
        b->activeTime = seconds;
        b->damageRange = std::make_shared<MRect>(-400, -200, 800, 400);
        return b;
    }
    SkillDataPtr skill(const std::string& id, double cd, std::vector<std::shared_ptr<SkillEffectData>> effects,
                       double range = 300) {
        auto d = std::make_shared<SkillData>();
        d->id = id;
        d->attackCD = cd;
        d->rangeRect = std::make_shared<MRect>(0, -60, range, 120);
        d->stiffTime = 6;
        d->effectList = std::move(effects);
        (*skills_->mapDesignData)[id] = d;
        return d;
    }
    static HeroSkillDataPtr heroSkill(const std::string& id) {
        auto s = std::make_shared<HeroSkillData>();
        s->skillId = id;
        return s;
    }
    HeroDataPtr heroDesign(const std::string& id, const std::string& dflt, std::vector<std::string> sp,
                           std::vector<std::string> passive, AttributeMap attrs) {
        auto h = std::make_shared<HeroData>();
        h->id = id;
        h->moveSpeed = 240;
        h->baseAttributes = std::move(attrs);
        auto q = std::make_shared<HeroQualityData>();
        q->name = id;
        q->resId = id;
        q->defaultHeroSkill = heroSkill(dflt);
        h->qualityDatas[1] = q;
        h->spHeroSkillList.emplace();
        for (const auto& s : sp) h->spHeroSkillList->push_back(heroSkill(s));
        h->passiveHeroSkillList.emplace();
        for (const auto& s : passive) h->passiveHeroSkillList->push_back(heroSkill(s));
        (*heroes_->mapDesignData)[id] = h;
        return h;
    }

    void buildDesigns() {
        // Containers of their own: one an earlier test left behind keeps caches built from its tables (the
        // quality steps), which would give every hero quality 0 and no skills.
        DesignInstance<SkillContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
        heroes_ = HeroContainer::instance();
        heroes_->mapDesignData = DesignDataMap{};
        // Every step is quality 1, so each design's quality record (and its default skill) is found.
        heroes_->options->strengthenQuqlity = {{0, 1}};
        skills_ = SkillContainer::instance();
        skills_->mapDesignData = DesignDataMap{};
        skills_->mapBuffs.emplace();
        using E = SkillEffectData;
        using B = BuffEffectData;

        // Heroes' skills.
        skill("h_slash", 1.2, {damage(E::STRATEGY_ENEMY_NEAREST, 1.0)}, 160);
        auto knock = damage(E::STRATEGY_ENEMY_NEAREST, 1.5);
        knock->knockBackStrategy = std::make_shared<RandomBox>();
        knock->knockBackStrategy->insert(amf::Value(0), 2);
        knock->knockBackStrategy->insert(amf::Value(80), 1);
        knock->knockBackStrategy->insert(amf::Value(150), 1);
        knock->kickSpeedX = 120;
        knock->kickSpeedY = -200;
        knock->targetStiffTime = 8;
        knock->targetStiffProb = 0.5;
        knock->probAddSkill = 0.3;
        knock->addSkillId = "h_chain";
        skill("h_smash", 5, {knock}, 200);
        auto chain = damage(E::STRATEGY_ENEMY_RANDOM, 0.4);
        chain->frameActive = 0;  // an added skill lands at once
        chain->frameDamage = 0;
        skill("h_chain", 9, {chain});
        auto pct = damage(E::STRATEGY_ENEMY_HP_LOST_LEAST, 0.05, E::EFFECT_TYPE_PRECENT_DAMAGE);
        pct->targetAmount = 2;
        skill("h_pierce", 6, {pct, damage(E::STRATEGY_ENEMY_ALL_COMBAT_UNITS, 0.3)}, 400);
        auto heal = damage(E::STRATEGY_ALLY_HP_LOST_MOST, 0.8, E::EFFECT_TYPE_DIRECT_HEALING);
        heal->damageRange = std::make_shared<MRect>(-600, -200, 1200, 400);
        skill("h_heal", 4, {heal}, 400);
        skill("h_drain", 3, {damage(E::STRATEGY_ENEMY_NEAREST, 0.7, E::EFFECT_TYPE_VAMPIRE)}, 250);
        auto atk = buff(B::BUFF_TYPE_PROP_ATTACK, E::STRATEGY_ALLY_ALL, 6);
        atk->multiFactorB = 0.2;
        auto shield = buff(B::BUFF_TYPE_SPECIAL_SHIELD, E::STRATEGY_ALLY_SELF, 8);
        shield->multiFactorB = 0.5;
        shield->attriType = P::PROP_HP_MAX;
        skill("h_rally", 10, {atk, shield}, 500);
        auto hot = buff(B::BUFF_TYPE_HOT, E::STRATEGY_ALLY_ALL_BUT_SELF, 6);
        hot->activateType = B::ACTIVATE_TYPE_PERIODICALLY;
        hot->activeInterval = 1;
        hot->multiFactorB = 0.1;
        skill("h_bless", 8, {hot}, 500);
        auto stun = buff(B::BUFF_TYPE_SPECIAL_STUNNING, E::STRATEGY_ENEMY_NEAREST, 1.5);
        stun->prob = 0.5;
        stun->isDebuff = true;
        auto dot = buff(B::BUFF_TYPE_DOT, E::STRATEGY_ENEMY_NEAREST, 4);
        dot->activateType = B::ACTIVATE_TYPE_PERIODICALLY;
        dot->activeInterval = 1;
        dot->multiFactorB = 0.2;
        dot->isDebuff = true;
        skill("h_hex", 7, {stun, dot}, 300);
        auto reflect = buff(B::BUFF_TYPE_SPECIAL_REFLECTION, E::STRATEGY_ALLY_SELF, 0);
        reflect->multiFactorB = 0.1;
        reflect->activateType = B::ACTIVATE_TYPE_INSTANTLY;
        skill("h_thorns", 1, {reflect})->alwaysActive = true;
        auto lowHp = buff(B::BUFF_TYPE_PROP_ARMOR, E::STRATEGY_ALLY_SELF, 5);
        lowHp->activateType = B::ACTIVATE_TYPE_HP_BELOW;
        lowHp->activateHpRatio = 0.4;
        lowHp->multiFactorB = 0.5;
        skill("h_guard", 1, {lowHp});

        // Monsters' skills.
        skill("m_bite", 1.5, {damage(E::STRATEGY_ENEMY_NEAREST, 1.0)}, 150);
        auto magic = damage(E::STRATEGY_ENEMY_FURTHEST, 0.9);
        magic->damageType = E::DAMAGE_TYPE_MAGICAL;
        skill("m_bolt", 4, {magic}, 500);
        auto slow = buff(B::BUFF_TYPE_SPECIAL_MOVE_SPEED, E::STRATEGY_ENEMY_NEAREST, 3);
        slow->multiFactorB = -0.3;
        slow->isDebuff = true;
        skill("m_snare", 6, {slow, damage(E::STRATEGY_ENEMY_NEAREST, 0.5)}, 250);

        const AttributeMap heroAttrs{{P::PROP_HP_INIT, 6000}, {P::PROP_HP_MAX, 6000}, {P::PROP_ATTACK, 260},
                                     {P::PROP_ARMOR, 80},     {P::PROP_HIT_RATE, 0.95}, {P::PROP_DODGE_RATE, 0.05},
                                     {P::PROP_CRITICAL_RATE, 0.15}, {P::PROP_CRITICAL_DAMAGE, 0.5},
                                     {P::PROP_POWER_MAX, 100}, {P::PROP_COMBO_PT_MAX, 5}, {P::PROP_THREAT, 10}};
        heroDesign("hero_blade", "h_slash", {"h_smash", "h_drain"}, {"h_thorns", "h_guard"}, heroAttrs);
        heroDesign("hero_lance", "h_slash", {"h_pierce", "h_hex"}, {}, heroAttrs);
        heroDesign("hero_sage", "h_slash", {"h_heal", "h_bless", "h_rally"}, {"h_guard"}, heroAttrs);
        const AttributeMap monsterAttrs{{P::PROP_HP_INIT, 2600}, {P::PROP_HP_MAX, 2600}, {P::PROP_ATTACK, 150},
                                        {P::PROP_ARMOR, 40},     {P::PROP_HIT_RATE, 0.9}, {P::PROP_DODGE_RATE, 0.08},
                                        {P::PROP_CRITICAL_RATE, 0.1}, {P::PROP_CRITICAL_DAMAGE, 0.5},
                                        {P::PROP_THREAT, 5}};
        heroDesign("mon_brute", "m_bite", {"m_snare"}, {}, monsterAttrs);
        heroDesign("mon_caster", "m_bite", {"m_bolt"}, {}, monsterAttrs);
        for (const auto& [id, heroId] : {std::pair{"brute", "mon_brute"}, std::pair{"caster", "mon_caster"}}) {
            auto m = std::make_shared<MonsterData>();
            m->id = id;
            m->heroDataId = heroId;
            m->name = id;
            tables_->monsters[id] = m;
        }
    }

    std::shared_ptr<InstanceData> buildStage() const {
        auto inst = std::make_shared<InstanceData>();
        inst->id = "headless";
        inst->timeLimit = 180;
        for (int b = 0; b < 3; ++b) {
            auto block = std::make_shared<ArenaBlock>();
            block->areaRect = std::make_shared<MRect>(0, 0, 2000, 330);
            for (int i = 0; i < 6; ++i)
                block->initLocations.push_back(std::make_shared<MPoint>(200 + 30 * (i / 2), 55 + 110 * (i % 3)));
            for (int p = 0; p < 2; ++p) {
                auto portal = std::make_shared<Portal>();
                portal->id = "b" + std::to_string(b) + "p" + std::to_string(p);
                portal->condition = std::make_shared<PortalCondition>();
                portal->condition->type = 0;
                portal->location = std::make_shared<MRect>(900 + 150 * p, 0, 150, 330);
                auto s = std::make_shared<PortalSubject>();
                s->id = portal->id + "s";
                s->objId = p == 0 ? "brute" : "caster";
                s->amount = 3;
                portal->refreshList.push_back(s);
                block->portalList.push_back(portal);
            }
            inst->arenaBlocks.push_back(block);
        }
        return inst;
    }

    std::shared_ptr<runtime::ManualClock> clock_;
    runtime::ManualFrames frames_{30};
    runtime::Random::Source oldRandom_;
    std::shared_ptr<Tables> tables_;
    std::shared_ptr<HeroContainer> heroes_;
    std::shared_ptr<SkillContainer> skills_;
    std::shared_ptr<InstanceData> inst_;
    std::shared_ptr<BattleStage> battle_;
};

}  // namespace vt::test
