#pragma once
// The attribute cells of the astrolabe screens: the one format of an attribute (icon, label, "+" value), the
// screen-total bar of seven cells and the cell itself. Flat attributes show their whole part, rates their
// percentage to the tenth; an attribute outside the seven shows no icon and empty texts.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/astrolabe/AstrolabeViews.h"

namespace vt {

struct AstrolabeAttributeFormat {
    std::string labelKey, icon, value;
    bool percent = false;
    bool known = false;
    // The cell of an attribute id and its value; the label already read from the text table.
    static AstrolabeAttributeFormat of(int32_t id, double value);
    std::string label() const;
};

// One cell of the total bar: a 110 by 50 plate, icon at the left, label above, value below.
class AttributeItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 110, HEIGHT = 50;
    explicit AttributeItem(GpuContentDisplayBase* c);
    void initData(int32_t key, double value);
    const std::string& valueText() const { return value_; }

private:
    GpuContentDisplayBase* c_;
    std::string value_;
};

// The screen total: a cell for each of the seven shown keys present, 112 apart, no gap for a missing key.
class AstrolabeAddAttribute : public GpuLayerDisplayBase {
public:
    static constexpr int32_t STEP = 112;
    explicit AstrolabeAddAttribute(GpuContentDisplayBase* c) : c_(c) {}
    void setAttribute(const AstrolabeAttributes& total);
    const std::map<int32_t, std::shared_ptr<AttributeItem>>& cells() const { return cells_; }

private:
    GpuContentDisplayBase* c_;
    std::map<int32_t, std::shared_ptr<AttributeItem>> cells_;
};

}  // namespace vt
