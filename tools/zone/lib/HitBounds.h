#pragma once
// The most one hit (or heal) of each unit of a fight can deal, worked out from the unit's attribute table and
// the skills it can cast, so that a record stream cannot claim a hit its attacker could not have dealt. Each
// factor of the battle's damage rule is taken at its largest: the skills' multipliers at the unit's own skill
// levels, every attribute raised by every buff any unit of the fight could put on it (counted as often as the
// buff can stack), a critical hit, the attack type's best factor, a hit from behind. The parts of the rule
// that only lower a hit (armor, the target's resistances, crowds of more than ten) are left out, so the bound
// never falls below what the engine deals.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/hero/Hero.h"
#include "model/tables/SkillContainer.h"
#include "platform/amf/Typed.h"

namespace vt::zone {

// What the bound of one unit needs of it, kept with a handed-out fight: its attribute table as the battle builds
// it (hit points at the stage's factor), its attack type and its skills at their levels.
struct UnitFigures : amf::Typed {
    std::map<int32_t, double> attributes;
    std::string attType;
    std::map<std::string, int32_t> skills;  // design id -> level
    void fields(amf::Fields& f) override {
        f("attributes", attributes);
        f("attType", attType);
        f("skills", skills);
    }
    static std::shared_ptr<UnitFigures> of(const Hero& hero, double hpFactor = 1);
};
using UnitFiguresPtr = std::shared_ptr<UnitFigures>;

class HitBounds {
public:
    // A unit of the fight.
    void addUnit(const std::string& unitId, const UnitFigures& figures);
    void addUnit(const std::string& unitId, const Hero& hero, double hpFactor = 1) {
        addUnit(unitId, *UnitFigures::of(hero, hpFactor));
    }
    // One more skill of a unit already added: its pet's, the stage's passive skills of its side, the global skill.
    void addSkill(const std::string& unitId, const std::string& skillId, int32_t level);
    // Works the bounds out; call once every unit is in.
    void seal();

    bool has(const std::string& unitId) const { return units_.count(unitId) > 0; }
    // The largest amount one effect of that unit records on one target; none for a unit the fight lacks.
    std::optional<double> maxHit(const std::string& unitId) const;
    // The largest share of a hit that any unit of the fight reflects onto its attacker.
    double maxReflect() const { return maxReflect_; }
    // Whether that unit can cast that skill (or buff skill): one of its own, or one they add; known once sealed.
    bool casts(const std::string& unitId, const std::string& skillId) const;

private:
    struct Unit {
        UnitFigures figures;
        double maxHit = 0;
        std::set<std::string> casts;  // every skill reachable() finds
    };
    // Every skill the unit may cast, the ones its effects add included, at the level they run at (their ids into
    // `ids` when given).
    std::vector<std::pair<SkillDataPtr, int32_t>> reachable(const Unit& u, std::set<std::string>* ids = nullptr) const;
    double attribute(const Unit& u, int32_t id) const;

    std::map<std::string, Unit> units_;
    std::map<int32_t, double> buffMult_, buffAdd_;  // by attribute id: the most all buffs together raise it
    double backFactor_ = 1;
    double maxReflect_ = 0;
};

}  // namespace vt::zone
