#pragma once
// Monster: the run-time hero record of a spawned monster, allied non-player unit or tutorial ally, built from a
// monster design and living as long as its unit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/flow/stage/MonsterData.h"
#include "model/hero/Hero.h"

namespace vt {

class Monster : public Hero {
public:
    Monster() = default;
    explicit Monster(MonsterDataPtr design) : monsterData_(std::move(design)) {
        if (monsterData_) monsterDataId = monsterData_->id;
    }

    std::optional<std::string> monsterDataId;
    int32_t portalIdx = 0;
    int32_t subjectIdx = 0;
    int32_t defaultAIState = 5;  // taken after the entry action: 5 enter fight, 1 idle
    bool isAllyNpc = false;
    bool isGuideFightNpc = false;

    const MonsterDataPtr& monsterData() const { return monsterData_; }

private:
    MonsterDataPtr monsterData_;
};
using MonsterPtr = std::shared_ptr<Monster>;

}  // namespace vt
