#pragma once
// DBattleUnitInfo (2008031): one allied unit as the fight began, inside the start report.
#include <string>

#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

class DBattleUnitInfo : public amf::Typed {
public:
    std::string unitId;
    std::string heroDataId;
    double hpMax = 0;
    double hp = 0;
    void fields(amf::Fields& f) override {
        f("unitId", unitId);
        f("heroDataId", heroDataId);
        f("hpMax", hpMax);
        f("hp", hp);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
