#pragma once
// A small hero table built in code for the growth and view tests: one design with three qualities (beginning at
// steps 0, 3 and 6), a star and a strengthen strategy, experience bars and the skill table its skills name.
#include "ModelTestSupport.h"

#include <initializer_list>

#include "model/hero/HeroManager.h"
#include "model/items/EquipManager.h"
#include "model/tables/SkillContainer.h"

namespace vt::test {

class HeroTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto& o = *HeroContainer::instance()->options;
        o.strengthenQuqlity = {{0, 1}, {3, 2}, {6, 3}};
        for (int32_t l = 1; l <= 20; ++l) o.levelExps[l] = 100;
        for (int32_t l = 1; l <= 5; ++l) o.levelFavour[l] = 50;
        o.maxFavourLevel = 5;
        design = heroDesign2("h1");
    }
    void TearDown() override {
        ModelTest::TearDown();
        DesignInstance<SkillContainer>::resetForTests();
    }

    static HeroSkillDataPtr skill(const std::string& id, int32_t step = 0, int32_t star = 0) {
        auto s = std::make_shared<HeroSkillData>();
        s->skillId = id;
        s->openLimitStrengthen = step;
        s->openLimitStar = star;
        skillDesign(id);
        return s;
    }
    // A skill design in the skill table (name and icon after the id).
    static SkillDataPtr skillDesign(const std::string& id, const std::string& icon = "") {
        auto skills = SkillContainer::instance();
        if (!skills->mapDesignData) skills->mapDesignData = DesignDataMap{};
        auto d = std::make_shared<SkillData>();
        d->id = id;
        d->name = "name " + id;
        d->description = "text " + id;
        d->resIcon = icon.empty() ? id + "_icon" : icon;
        (*skills->mapDesignData)[id] = d;
        return d;
    }
    // A design with qualities 1 to 3 (each with its default skill "d<q>" open at the quality's first step), a
    // star strategy with stars 1 to 5 and a strengthen strategy with steps 0 to 8.
    std::shared_ptr<HeroData> heroDesign2(const std::string& id) {
        auto heroes = HeroContainer::instance();
        auto h = std::make_shared<HeroData>();
        h->id = id;
        h->maxLevel = 60;
        h->maxStart = 5;
        h->grade = 2;
        h->profession = 3;
        h->startStrategyId = "star_" + id;
        h->strengthenStrategyId = "step_" + id;
        int32_t firstStep[] = {0, 0, 3, 6};
        for (int32_t q : {1, 2, 3}) {
            auto qd = std::make_shared<HeroQualityData>();
            qd->name = id + " q" + std::to_string(q);
            qd->description = id + " d" + std::to_string(q);
            qd->icons = std::map<std::string, std::string>{{"1", id + "_s" + std::to_string(q)},
                                                           {"2", id + "_c" + std::to_string(q)}};
            qd->defaultHeroSkill = skill("d" + std::to_string(q), firstStep[q], 0);
            h->qualityDatas[q] = qd;
        }
        if (!heroes->mapDesignData) heroes->mapDesignData = DesignDataMap{};
        (*heroes->mapDesignData)[id] = h;
        auto stars = std::make_shared<HeroStarStrategyData>();
        for (int32_t s = 1; s <= 5; ++s) {
            auto sd = std::make_shared<HeroStarData>();
            sd->fragmentAmount = 10 * s;
            sd->money = 1000 * s;
            stars->datas[s] = sd;
        }
        heroes->starStrategys["star_" + id] = stars;
        auto steps = std::make_shared<HeroStrengthenStrategyData>();
        for (int32_t s = 0; s <= 8; ++s) steps->datas[s] = std::make_shared<HeroStrengthenData>();
        heroes->strengthenStrategys["step_" + id] = steps;
        return h;
    }
    HeroStarDataPtr starRecord(int32_t star) {
        return HeroContainer::instance()->starStrategys["star_" + design->id]->datas[star];
    }
    HeroStrengthenDataPtr stepRecord(int32_t step) {
        return HeroContainer::instance()->strengthenStrategys["step_" + design->id]->datas[step];
    }
    // A bare hero of the design, filled field by field (no factory, no skills).
    HeroPtr bare(int32_t level = 1, int32_t star = 1, int32_t step = 0) {
        auto h = std::make_shared<Hero>();
        h->id = "u1";
        h->dataId = design->id;
        h->level = level;
        h->star = star;
        h->strengthen = step;
        return h;
    }
    static std::vector<std::string> idsOf(const std::vector<SkillPtr>& skills) {
        std::vector<std::string> out;
        for (const auto& s : skills) out.push_back(s ? s->dataId.value_or("?") : "null");
        return out;
    }

    std::shared_ptr<HeroData> design;
};

}  // namespace vt::test
