#include "battle/rules/DelayedTargetEffect.h"

#include <limits>

namespace vt {

namespace {
int32_t nextId = 0;
}

DelayedTargetEffect::DelayedTargetEffect(int32_t startFrame, int32_t delayFrame)
    : DelayedEffect(startFrame, delayFrame), uuid_(nextId) {
    // Wraps to 0 like the buff ids instead of overflowing.
    nextId = nextId == std::numeric_limits<int32_t>::max() ? 0 : nextId + 1;
}

void DelayedTargetEffect::resetUuidForTests(int32_t next) { nextId = next; }

}  // namespace vt
