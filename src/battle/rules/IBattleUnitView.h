#pragma once
// The display side of a battle unit that its combat state calls: the hp bar, the floating numbers and the
// height of the figure's current action. The battle presentation implements it; without one these calls draw
// nothing, so a battle runs headless.
#include <cstdint>
#include <string>

namespace vt {

class IBattleUnitView {
public:
    virtual ~IBattleUnitView() = default;
    // Plays an action on the figure (looping or once) and reports its end through the unit's
    // onActionCompleted; false when the figure or its clip cannot be built.
    virtual bool playAction(const std::string& /*code*/, bool /*loop*/) { return false; }
    // The hp bar's fill (0 to 1); shown once below 1.
    virtual void refreshHpBar(double /*pct*/) {}
    virtual double currentActionHeight() const { return 0; }
    virtual double unitWidth() const { return 0; }
    // A floating number at (x, y) in the unit layer: value without sign, heal style for a positive change.
    virtual void addDamageNum(int32_t /*value*/, bool /*critical*/, int32_t /*group*/, int32_t /*supress*/,
                              double /*x*/, double /*y*/, bool /*healing*/) {}
};

}  // namespace vt
