#pragma once
// One speech bubble of a tutorial step. Serialized as "vt.guide.GuideData".
#include <cstdint>
#include <string>

#include "core/data/Data.h"

namespace vt {

class GuideData : public DesignData {
public:
    std::string description;  // the designer's note; not shown
    std::string guideName;
    std::string guideTxt;
    std::string guideRes;
    int32_t handType = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool isForced = true;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("description", description);
        f("guideName", guideName);
        f("guideTxt", guideTxt);
        f("guideRes", guideRes);
        f("handType", handType);
        f("x", x);
        f("y", y);
        f("isForced", isForced);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
