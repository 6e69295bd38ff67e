#pragma once
// One stage where an item (or a hero's fragments) drops: the chapter, the stage within it, and whether the
// item's source guidance shows every source or a short list of three.
#include <cstdint>
#include <string>

#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class ItemSource : public amf::Typed {
public:
    static constexpr int32_t SHOW_RULE_NORMAL = 0;
    static constexpr int32_t SHOW_RULE_THREE = 1;

    std::string chapterId;
    std::string instanceId = "1011";
    int32_t showRule = SHOW_RULE_NORMAL;
    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        f("chapterId", chapterId);
        f("instanceId", instanceId);
        f("showRule", showRule);
    }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
