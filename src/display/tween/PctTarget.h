#pragma once
// A bar whose fill is set as a fraction of its width (the progress bars of the widget kit).
namespace vt {

class PctTarget {
public:
    virtual ~PctTarget() = default;
    virtual void setPct(double pct) = 0;
};

}  // namespace vt
