#include "battle/view/BattlePanelAlpha.h"

namespace vt {

namespace {
struct State {
    BattlePanelAlpha::Sink sink;
    int dims = 0;
    bool cutIn = false;
};
State& state() {
    static State s;
    return s;
}
void apply() {
    auto& s = state();
    if (s.sink) s.sink(BattlePanelAlpha::current());
}
}  // namespace

void BattlePanelAlpha::setSink(Sink sink) { state().sink = std::move(sink); }

void BattlePanelAlpha::dim() {
    ++state().dims;
    apply();
}

void BattlePanelAlpha::undim() {
    if (state().dims > 0) --state().dims;
    apply();
}

void BattlePanelAlpha::hideForCutIn() {
    state().cutIn = true;
    apply();
}

void BattlePanelAlpha::showAfterCutIn() {
    state().cutIn = false;
    apply();
}

double BattlePanelAlpha::current() {
    const auto& s = state();
    return s.cutIn ? 0 : s.dims > 0 ? 0.3 : 1;
}

void BattlePanelAlpha::reset() { state() = State{}; }

}  // namespace vt
