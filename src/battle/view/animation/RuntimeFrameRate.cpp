/*
 * Routes frame-rate reads and writes to an installed pair of functions, each falling back by
 * itself to CoreConstant::fps when empty.
 */
#include "battle/view/animation/RuntimeFrameRate.h"

#include <cmath>

#include "core/base/CoreConstant.h"

namespace vt {

namespace {
struct Backend {
    std::function<double()> get;
    std::function<void(double)> set;
};
Backend& backend() {
    static Backend b;
    return b;
}
}  // namespace

void RuntimeFrameRate::install(std::function<double()> get, std::function<void(double)> set) {
    backend() = Backend{std::move(get), std::move(set)};
}

double RuntimeFrameRate::get() { return backend().get ? backend().get() : double(CoreConstant::fps); }

void RuntimeFrameRate::set(double fps) {
    // The negated test also rejects NaN, which fails the comparison; a rejected rate leaves the
    // current one in place.
    if (!(fps > 0) || !std::isfinite(fps)) return;
    if (backend().set) backend().set(fps);
    else CoreConstant::fps = int(std::lround(fps));
}

void RuntimeFrameRate::reset() { backend() = Backend{}; }

}  // namespace vt
