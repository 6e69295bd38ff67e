#pragma once
// A rectangle that design data stores as a typed object (skill ranges, areas of battle blocks), with the derived
// edges its readers use.
#include <string>

#include "platform/amf/Typed.h"

namespace vt {

class MRect : public amf::Typed {
public:
    static inline const std::string ALIAS = "ruvudoda.display.geometry.MRect";

    MRect() = default;
    MRect(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }

    void fields(amf::Fields& f) override;
    static void registerAlias();
};

}  // namespace vt
