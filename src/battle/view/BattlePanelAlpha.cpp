/*
 * Holds one alpha for the whole process and passes each change to the sink, if one is installed.
 */
#include "battle/view/BattlePanelAlpha.h"

namespace vt {

namespace {
constexpr double DIMMED = 0.3;
struct State {
    BattlePanelAlpha::Sink sink;
    double alpha = 1;
};
State& state() {
    static State s;
    return s;
}
void set(double alpha) {
    auto& s = state();
    // Stored before the call, so a sink that reads current() sees the new value.
    s.alpha = alpha;
    if (s.sink) s.sink(alpha);
}
}  // namespace

void BattlePanelAlpha::setSink(Sink sink) { state().sink = std::move(sink); }

void BattlePanelAlpha::dim() { set(DIMMED); }

void BattlePanelAlpha::undim() { set(1); }

void BattlePanelAlpha::hideForCutIn() { set(0); }

void BattlePanelAlpha::showAfterCutIn() { set(1); }

double BattlePanelAlpha::current() { return state().alpha; }

void BattlePanelAlpha::reset() { state() = State{}; }

}  // namespace vt
