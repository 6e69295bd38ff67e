#pragma once
// One entry of a quick hint. Serialized as "vt.guide.GuideQuickData".
#include <string>

#include "core/data/Data.h"

namespace vt {

class GuideQuickData : public DesignData {
public:
    std::string description;  // the designer's note; not shown
    std::string tips;
    std::string icon;
    bool isJump = false;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("description", description);
        f("tips", tips);
        f("icon", icon);
        f("isJump", isJump);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
