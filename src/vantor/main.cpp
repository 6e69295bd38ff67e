// The game-logic module started by itself: runs the frame loop until interrupted.
#include <csignal>
#include <thread>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Console.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    vt::runtime::Threads::markMainThread();
    vt::runtime::Console::write("vantor: starting");
    const int fps = 30;
    int64_t frames = 0;
    int64_t next = vt::runtime::Clock::processMs();
    while (!g_stop) {
        ++frames;
        next += 1000 / fps;
        int64_t wait = next - vt::runtime::Clock::processMs();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
    vt::runtime::Console::write("vantor: stopped after " + std::to_string(frames) + " frames");
    return 0;
}
