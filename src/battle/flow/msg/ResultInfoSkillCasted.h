#pragma once
// ResultInfoSkillCasted: a skill's effects whose targets were chosen now and that land later on each target, with
// the caster's attributes, max hp and attack type at the cast (the later landing computes from them).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "core/base/Utility.h"

namespace vt {

class ResultInfoSkillCasted : public ResultInfoSkillActivated {
public:
    using ResultInfoSkillActivated::ResultInfoSkillActivated;

    std::optional<std::map<int32_t, double>> attAttributes;
    double attHp = 0;
    std::optional<std::string> attTypeId;
    // Effect index -> target ids; null when the effect found no live target (the index is kept).
    std::optional<std::map<int32_t, std::optional<std::vector<std::string>>>> inactivatedEffectTargets;
    std::optional<std::map<int32_t, double>> inactivatedEffectCenterX;
    std::optional<std::map<int32_t, double>> inactivatedEffectCenterY;

    // Stores the ids of the given battle units under the effect index, skipping units whose combat state is gone.
    // Units are anything with `uuid` and `unitHero` (BattleUnit).
    template <class Units>
    void addInactivatedEffect(int32_t effIdx, const Units& units) {
        std::vector<std::string> ids;
        for (const auto& u : units) {
            if (!u) continue;
            if (!u->unitHero) {
                Utility::debugStatic("ResultInfoSkillCasted", "B类消息，跳过死亡目标：" + u->uuid);
                continue;
            }
            ids.push_back(u->uuid);
        }
        addInactivatedTargetIds(effIdx, std::move(ids));
    }
    // The same with ids already filtered; an empty list maps the index to null.
    void addInactivatedTargetIds(int32_t effIdx, std::vector<std::string> ids) {
        if (!inactivatedEffectTargets) inactivatedEffectTargets.emplace();
        if (ids.empty()) (*inactivatedEffectTargets)[effIdx] = std::nullopt;
        else (*inactivatedEffectTargets)[effIdx] = std::move(ids);
    }
    void addInactivatedCenter(int32_t effIdx, double x, double y) {
        if (!inactivatedEffectCenterX) inactivatedEffectCenterX.emplace();
        if (!inactivatedEffectCenterY) inactivatedEffectCenterY.emplace();
        (*inactivatedEffectCenterX)[effIdx] = x;
        (*inactivatedEffectCenterY)[effIdx] = y;
    }
    // Copies the map: the record never shares the unit's table.
    void recordAttributes(const std::map<int32_t, double>& attributes) {
        if (!attAttributes) attAttributes.emplace();
        for (const auto& [k, v] : attributes) (*attAttributes)[k] = v;
    }
    double readCenterX(int32_t effIdx) const { return read(inactivatedEffectCenterX, effIdx); }
    double readCenterY(int32_t effIdx) const { return read(inactivatedEffectCenterY, effIdx); }

    void fields(amf::Fields& f) override {
        ResultInfoSkillActivated::fields(f);
        f("attAttributes", attAttributes);
        f("attHp", attHp);
        f("attTypeId", attTypeId);
        f("inactivatedEffectTargets", inactivatedEffectTargets);
        f("inactivatedEffectCenterX", inactivatedEffectCenterX);
        f("inactivatedEffectCenterY", inactivatedEffectCenterY);
    }
    size_t amfSameFields() const override { return sizeof(*this); }

private:
    static double read(const std::optional<std::map<int32_t, double>>& m, int32_t k) {
        if (!m) return 0;
        auto it = m->find(k);
        return it == m->end() ? 0 : it->second;
    }
};

}  // namespace vt
