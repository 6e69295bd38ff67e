#pragma once
// MonsterData: a monster design: the non-player unit record (hero design, level, star, strengthen) with its name,
// boss mark, drawing scale, whether targets and the camera ignore it, and its drops.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/RandomBox.h"
#include "model/tables/HeroData.h"
#include "model/tables/RewardData.h"

namespace vt {

class Monster;

class MonsterData : public NpcData, public std::enable_shared_from_this<MonsterData> {
public:
    static inline const std::string ALIAS = "vt.storyline.MonsterData";
    std::optional<std::string> name;
    bool isBoss = false;
    double scaleFactor = 1;
    bool bUntraceable = false;
    std::vector<std::shared_ptr<RewardData>> dropList;
    int32_t randomDropAmount = 1;
    std::shared_ptr<RandomBox> randomDrops;

    HeroDataPtr heroData() const;
    // A run-time monster of this design: default equipment, attributes without an owner, skills. Its id is
    // monsterId, or a fresh unique id when none is given.
    virtual std::shared_ptr<Monster> createMonster(const std::optional<std::string>& monsterId = std::nullopt) const;
    // Copies every field into obj (a new record when null); fields that are null here leave obj's value.
    std::shared_ptr<MonsterData> clone(std::shared_ptr<MonsterData> obj = nullptr) const;

    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        NpcData::fields(f);
        f("name", name);
        f("isBoss", isBoss);
        f("scaleFactor", scaleFactor);
        f("bUntraceable", bUntraceable);
        f("dropList", dropList);
        f("randomDropAmount", randomDropAmount);
        f("randomDrops", randomDrops);
    }
};
using MonsterDataPtr = std::shared_ptr<MonsterData>;

}  // namespace vt
