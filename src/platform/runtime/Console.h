#pragma once
// The debug console: every log line ends here. It writes to stderr; tests install a sink to read the lines.
#include <functional>
#include <string>

namespace vt::runtime {

class Console {
public:
    using Sink = std::function<void(const std::string&)>;
    static void write(const std::string& line);
    // Replaces the sink (null restores stderr); returns the previous one.
    static Sink setSink(Sink sink);
};

// Main-thread test: the thread that first asked is the main thread unless set.
class Threads {
public:
    static bool isMainThread();
    static void markMainThread();
};

}  // namespace vt::runtime
