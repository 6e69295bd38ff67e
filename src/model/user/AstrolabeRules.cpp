/*
 * Turns the lit points and attributes recorded per chart into attribute additions and hero skills,
 * and records new activations. The record holds only ids; percentages, values and skill ids are
 * looked up in the astrolabe table on each call, so nothing is cached here. The class keeps no
 * state of its own: install() hooks the addition method into UserAstrolabe, and the skill lists
 * are written to the heroes. After an activation those lists stay as they were until a build
 * method runs again.
 */
#include "model/user/AstrolabeRules.h"

#include <algorithm>

#include "model/hero/Hero.h"
#include "model/hero/Skill.h"
#include "model/tables/AstrolabeContainer.h"
#include "model/user/User.h"

namespace vt {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Linear search before the append, which keeps the order of activation; a repeated reply changes
// nothing.
void appendOnce(std::vector<std::string>& list, const std::string& id) {
    if (!contains(list, id)) list.push_back(id);
}

}  // namespace

// Until this has run, additionRule does not point at the method here.
void AstrolabeRules::install() { UserAstrolabe::additionRule = &AstrolabeRules::readAllAstrolabeAttributesAddition; }

bool AstrolabeRules::hasPoint(const AstrolabeChart& chart, const std::string& pointId) {
    return contains(chart.pointList, pointId);
}

bool AstrolabeRules::hasAttribute(const AstrolabeChart& chart, const std::string& attributeId) {
    return contains(chart.attributeList, attributeId);
}

// The [] creates an empty chart record on the first activation, so no separate setup is needed.
void AstrolabeRules::addActivationPoint(UserAstrolabe& astrolabe, const std::string& astrolabeId,
                                        const std::string& pointId) {
    appendOnce(astrolabe.charts[astrolabeId].pointList, pointId);
}

void AstrolabeRules::assActivationAttribute(UserAstrolabe& astrolabe, const std::string& astrolabeId,
                                            const std::string& attributeId) {
    appendOnce(astrolabe.charts[astrolabeId].attributeList, attributeId);
}

// Looks up without creating an entry. The pointer leads into the player's record and is not a
// copy.
const AstrolabeChart* AstrolabeRules::readAstrolabe(const UserAstrolabe& astrolabe, const std::string& astrolabeId) {
    auto it = astrolabe.charts.find(astrolabeId);
    return it == astrolabe.charts.end() ? nullptr : &it->second;
}

bool AstrolabeRules::hasGoldPoint(const UserAstrolabe& astrolabe, const std::string& astrolabeId) {
    const AstrolabeChart* record = readAstrolabe(astrolabe, astrolabeId);
    if (!record || record->pointList.empty()) return false;
    auto chart = AstrolabeContainer::instance()->readAstrolabeData(astrolabeId);
    if (!chart) return false;
    auto gold = chart->getGoldPointId();
    return gold && hasPoint(*record, *gold);
}

// With an own attribute of 1000, a percentage of 0.05 and a flat value of 20 the addition is 70; a
// lit gold point with a share of 0.1 makes it 77. A hero without the attribute still gets the flat
// value.
double AstrolabeRules::pointAddition(const AstrolabePointAttribute& point, const Hero& hero,
                                     const AstrolabeData& chart, const AstrolabeChart& record) {
    auto own = hero.attributes.find(point.attributeType);
    double addition = (own == hero.attributes.end() ? 0.0 : own->second) * point.percentage + point.value;
    if (auto gold = chart.getGoldPointData(); gold && hasPoint(record, gold->pointId))
        addition += addition * gold->globlePercentage;
    return addition;
}

AttributeMap AstrolabeRules::readAllAstrolabeAttributesAddition(const UserAstrolabe& astrolabe, const User& owner) {
    AttributeMap result;
    auto table = AstrolabeContainer::instance();
    for (const auto& [chartId, record] : astrolabe.charts) {
        // A chart's bonuses count only while one of its points is lit.
        if (record.pointList.empty()) continue;
        auto chart = table->readAstrolabeData(chartId);
        if (!chart) continue;
        for (const auto& pointId : record.pointList) {
            auto point = chart->readPoint(pointId);
            if (!point) continue;
            // The point's own hero supplies the base, so a lit point adds nothing while the player
            // lacks that hero.
            auto hero = owner.readHeroByDataId(point->heroId);
            if (!hero) continue;
            result[point->attributeType] += pointAddition(*point, *hero, *chart, record);
        }
        // Attribute bonuses are flat: neither a hero nor the gold point changes them.
        for (const auto& attributeId : record.attributeList)
            if (auto bonus = chart->readAttribute(attributeId)) result[bonus->attrType] += bonus->value;
    }
    return result;
}

// Collects into a fresh list and then replaces the hero's old one, so repeated calls do not pile
// up skills, and a hero without a matching complete chart ends with an empty list.
void AstrolabeRules::buildHeroAstrolabeSkill(const UserAstrolabe& astrolabe, Hero* hero) {
    if (!hero) return;
    std::vector<SkillPtr> skills;
    const std::string heroDataId = hero->dataId.value_or("");
    auto table = AstrolabeContainer::instance();
    for (const auto& [chartId, record] : astrolabe.charts) {
        if (record.pointList.empty()) continue;
        auto chart = table->readAstrolabeData(chartId);
        if (!chart || !chart->isAllPointActivation(&record.pointList)) continue;
        for (const auto& pointId : record.pointList) {
            auto point = chart->readPoint(pointId);
            if (!point || point->heroId != heroDataId) continue;
            auto skill = std::make_shared<Skill>();
            skill->init(point->skillId);
            skills.push_back(std::move(skill));
        }
    }
    hero->astrolabeSkillList = std::move(skills);
}

void AstrolabeRules::buildAllAstrolabeSkill(const UserAstrolabe& astrolabe, const User& owner) {
    for (const auto& [k, h] : owner.allHeroes) buildHeroAstrolabeSkill(astrolabe, h.get());
}

}  // namespace vt
