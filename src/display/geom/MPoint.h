#pragma once
// A point that design data stores as a typed object (start locations of heroes, portal locations).
#include <string>

#include "platform/amf/Typed.h"

namespace vt {

class MPoint : public amf::Typed {
public:
    static inline const std::string ALIAS = "ruvudoda.display.geometry.MPoint";

    MPoint() = default;
    MPoint(double x_, double y_) : x(x_), y(y_) {}

    double x = 0;
    double y = 0;

    void fields(amf::Fields& f) override;
    // Registers the class under its alias (done with the design-data classes, before any design file is read).
    static void registerAlias();
};

}  // namespace vt
