// The game-logic module started by itself: opens the display (a window where a display exists, headless
// otherwise) and runs the frame loop until the window is closed or the program is interrupted.
#include <csignal>
#include <exception>

#include "platform/runtime/Allocator.h"
#include "platform/runtime/Console.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}  // namespace

int main(int, char** argv) {
    vt::runtime::tuneAllocator(argv);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    vt::runtime::Threads::markMainThread();
    vt::runtime::Console::write("vantor: starting");
    vt::installShell();
    int64_t frames = 0;
    try {
        vt::Program program;
        program.engine().stage().addFrameListener([&frames] { ++frames; });
        bool told = false;
        program.run([&] {
            // The display opens after the first frame.
            if (!told && program.engine().context().live()) {
                told = true;
                vt::runtime::Console::write(std::string("vantor: display ") +
                                            (program.engine().context().headless() ? "headless" : "in a window") +
                                            " (" + program.engine().context().rendererName() + ")");
            }
            return !g_stop;
        });
    } catch (const std::exception& e) {
        vt::runtime::Console::write(std::string("vantor: display failed: ") + e.what());
        return 1;
    }
    vt::runtime::Console::write("vantor: stopped after " + std::to_string(frames) + " frames");
    return 0;
}
