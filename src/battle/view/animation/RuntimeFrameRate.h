#pragma once
// The runtime's frame rate, read and set (slow motion). The display root installs the stage's; without one
// the framework's fps setting stands in.
#include <functional>

namespace vt {

class RuntimeFrameRate {
public:
    static void install(std::function<double()> get, std::function<void(double)> set);
    static double get();
    static void set(double fps);
    static void reset();
};

}  // namespace vt
