#pragma once
// One function-open record: the announcement of the function-open show and the function's help page ("" for
// none). Serialized as "vt.guide.GuideFunctionData".
#include <cstdint>
#include <string>

#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class GuideFunctionData : public amf::Typed {
public:
    std::string description;
    int32_t openLevel = 0;  // the player level that opens the function without a tutorial step; 0: none
    std::string helpRes;

    void fields(amf::Fields& f) override {
        f("description", description);
        f("openLevel", openLevel);
        f("helpRes", helpRes);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
