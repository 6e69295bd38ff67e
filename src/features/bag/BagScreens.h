#pragma once
// Hands the bag screen's class to the UI root (under the class key its panel id maps to).
namespace vt {

class BagScreens {
public:
    static void install();
};

}  // namespace vt
