#pragma once
// Work that the overlay hands back to the display thread for the next frame (a finished load, for instance).
#include <functional>

namespace vt::overlay {

class Tasks {
public:
    static void post(std::function<void()> task);
    // Runs what was posted before the call; what those tasks post waits for the next call. Answers how many ran.
    static size_t runPending();
    static size_t pending();
    static void clear();
};

}  // namespace vt::overlay
