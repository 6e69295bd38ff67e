/*
 * Creates the one shared background, publishes it, and answers fades at once by setting a mark and
 * calling back.
 */
#include "features/home/Background.h"

namespace vt {

namespace {
Background* g_instance = nullptr;
}

Background* Background::instance() { return g_instance; }

std::shared_ptr<Background> Background::create() {
    struct Made : Background {};
    std::shared_ptr<Background> b = std::make_shared<Made>();
    g_instance = b.get();
    SharedBackground::setCurrent(b.get());
    return b;
}

Background::~Background() {
    // After a second create, destroying the older object must not clear the newer one's pointers.
    if (g_instance == this) {
        g_instance = nullptr;
        SharedBackground::setCurrent(nullptr);
    }
}

void Background::fadeOut(const Fn<void()>& fn) {
    fadedOut_ = true;
    if (fn) fn();
}

void Background::fadeIn(const Fn<void()>& fn) {
    if (fn) fn();
    fadedOut_ = false;
}

}  // namespace vt
