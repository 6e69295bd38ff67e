#pragma once
// EffectInfoSkill: a damaging or healing effect's outcome per target. Each map is keyed by target id and stays null
// until its first entry; only dodges, criticals and non-neutral suppressions are written, and a knock-back of
// distance 0 is never written. Reading an absent map or key gives 0 or false.
#include <map>
#include <optional>
#include <string>

#include "battle/flow/msg/EffectInfoBase.h"

namespace vt {

class EffectInfoSkill : public EffectInfoBase {
public:
    template <class T>
    using TargetMap = std::optional<std::map<std::string, T>>;

    TargetMap<double> damages;       // damage, or healing for a healing effect
    TargetMap<bool> dodges;
    TargetMap<bool> criticals;
    TargetMap<int32_t> supresses;    // 1 favoured, -1 resisted
    TargetMap<double> reflectDmgs;   // damage the target reflects onto the caster
    TargetMap<int32_t> knockBackDists;
    TargetMap<double> knockBackCenterX;
    TargetMap<double> knockBackCenterY;

    void recordDamage(const std::string& id, double amount) { put(damages, id, amount); }
    void recordDodge(const std::string& id, bool flag) { put(dodges, id, flag); }
    void recordCritical(const std::string& id, bool flag) { put(criticals, id, flag); }
    void recordSupress(const std::string& id, int32_t value) { put(supresses, id, value); }
    void recordReflectDmg(const std::string& id, double amount) { put(reflectDmgs, id, amount); }
    // A distance of 0 is no knock-back and leaves no entry.
    void recordKnockBack(const std::string& id, int32_t distance, double centerX, double centerY) {
        if (distance == 0) return;
        put(knockBackDists, id, distance);
        put(knockBackCenterX, id, centerX);
        put(knockBackCenterY, id, centerY);
    }

    double readDamage(const std::string& id) const { return get(damages, id); }
    bool readDodge(const std::string& id) const { return get(dodges, id); }
    bool readCritical(const std::string& id) const { return get(criticals, id); }
    int32_t readSupress(const std::string& id) const { return get(supresses, id); }
    double readReflectDmg(const std::string& id) const { return get(reflectDmgs, id); }
    int32_t readKnockBackDist(const std::string& id) const { return get(knockBackDists, id); }
    double readKnockBackCenterX(const std::string& id) const { return get(knockBackCenterX, id); }
    double readKnockBackCenterY(const std::string& id) const { return get(knockBackCenterY, id); }

    void fields(amf::Fields& f) override {
        EffectInfoBase::fields(f);
        f("damages", damages);
        f("dodges", dodges);
        f("criticals", criticals);
        f("supresses", supresses);
        f("reflectDmgs", reflectDmgs);
        f("knockBackDists", knockBackDists);
        f("knockBackCenterX", knockBackCenterX);
        f("knockBackCenterY", knockBackCenterY);
    }
    size_t amfSameFields() const override { return sizeof(*this); }

private:
    template <class T>
    static void put(TargetMap<T>& m, const std::string& id, T v) {
        if (!m) m.emplace();
        (*m)[id] = v;
    }
    template <class T>
    static T get(const TargetMap<T>& m, const std::string& id) {
        if (!m) return T{};
        auto it = m->find(id);
        return it == m->end() ? T{} : it->second;
    }
};

}  // namespace vt
