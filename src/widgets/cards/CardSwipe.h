#pragma once
// The swipe of the hero cards: a press remembers where it began; the first move of that press more than
// DISTANCE away from it sideways steps once, to the next card when the finger went left and to the previous one
// when it went right, wrapping at either end. A press steps at most once; lifting the finger is not its concern.
// Only the arithmetic: the card owns the touch area and draws the card it is told.
#include <cmath>
#include <cstdint>
#include <optional>

namespace vt {

class CardSwipe {
public:
    static constexpr double DISTANCE = 50;

    void press(double x) {
        pressX_ = x;
        pressed_ = true;
    }
    // Where this move leads from the card at `index` of `count`: nothing while it stays within DISTANCE, when
    // this press has stepped already, or with no card at all.
    std::optional<int32_t> move(double x, int32_t index, int32_t count) {
        if (!pressed_ || count <= 0) return std::nullopt;
        const double d = pressX_ - x;
        if (std::abs(d) <= DISTANCE) return std::nullopt;
        pressed_ = false;
        const int32_t at = (index % count + count) % count;
        return d > 0 ? (at + 1) % count : (at - 1 + count) % count;
    }
    bool pressed() const { return pressed_; }

private:
    double pressX_ = 0;
    bool pressed_ = false;
};

}  // namespace vt
