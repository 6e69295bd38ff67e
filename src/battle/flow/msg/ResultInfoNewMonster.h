#pragma once
// ResultInfoNewMonster: a unit joined the battle (a spawned monster, or the enemy side's phantom unit).
#include <cstdint>
#include <optional>
#include <string>

#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class ResultInfoNewMonster : public ResultInfo {
public:
    using ResultInfo::ResultInfo;

    std::optional<std::string> monsterDataId;  // null for a phantom
    int32_t star = 1;
    int32_t level = 1;
    int32_t strengthen = 0;
    bool isAllyNpc = false;
    bool isPhantom = false;

    void fields(amf::Fields& f) override {
        ResultInfo::fields(f);
        f("monsterDataId", monsterDataId);
        f("star", star);
        f("level", level);
        f("strengthen", strengthen);
        f("isAllyNpc", isAllyNpc);
        f("isPhantom", isPhantom);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
