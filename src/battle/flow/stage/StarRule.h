#pragma once
// StarRule: one star condition of a story stage, judged by the modes that show stars against the server's best
// record of the stage.
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/Data.h"
#include "platform/amf/Fields.h"

namespace vt {

class StarRule : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.StarRule";
    static constexpr int32_t STAR_RULE_PASS_STAGE = 1;
    static constexpr int32_t STAR_RULE_ALLY_LOST = 2;
    static constexpr int32_t STAR_RULE_CLEAR_TIME = 3;
    int32_t type = STAR_RULE_PASS_STAGE;
    std::string description;
    double paramLimit = 0;  // type 2: most allies lost; type 3: longest clear time in seconds
    int32_t star = 1;
    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("type", type);
        f("description", description);
        f("paramLimit", paramLimit);
        f("star", star);
    }
    bool amfDynamic() const override { return true; }
};
using StarRulePtr = std::shared_ptr<StarRule>;

}  // namespace vt
