#pragma once
// What the runtime reports of the screen: its dots per inch. The GPU root sets it from the display at start;
// until then (and headless) it is the baseline density of a phone screen.
namespace vt::runtime {

class Screen {
public:
    static double dpi() { return dpi_; }
    static void setDpi(double d) { dpi_ = d > 0 ? d : kBaseline; }

private:
    static constexpr double kBaseline = 160;
    static inline double dpi_ = kBaseline;
};

}  // namespace vt::runtime
