#pragma once
// Hands the battle's screens to the UI root under the class keys its panel ids map to.
namespace vt {

class BattleScreens {
public:
    static void install();
};

}  // namespace vt
