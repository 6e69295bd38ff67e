#pragma once
// Hands the formation screen's class to the UI root (under the class key its panel id maps to).
namespace vt {

class TacticalScreens {
public:
    static void install();
};

}  // namespace vt
