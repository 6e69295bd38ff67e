#pragma once
// Hands the dragon screen's class to the UI root (under the class key its panel id maps to).
namespace vt {

class RoziviScreens {
public:
    static void install();
};

}  // namespace vt
