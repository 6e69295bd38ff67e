// The launcher as it is started: its display (a window where a display exists, headless otherwise) with the
// entry on it, its frame loop until the updater has loaded the logic module, then its own display closed and
// the module handed over and run until the window closes or the program is interrupted. Built twice: as the
// player's build, and with VT_DEVELOPMENT_BUILD as the development build vantor-launcher-dev.
#include <chrono>
#include <csignal>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include <fontconfig/fontconfig.h>

#include "core/base/Utility.h"
#include "launcher/core/Shell.h"
#include "launcher/display/ShellGpuMain.h"
#include "launcher/platform/oskel/OskelPlatformManager.h"
#include "platform/gpu/Engine.h"
#include "platform/gpu/GpuError.h"
#include "platform/overlay/GpuOverlay.h"
#include "platform/runtime/Console.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void* g_program = nullptr;
const VtLogicApi* g_api = nullptr;
void onSignal(int) {
    g_stop = 1;
    if (g_api && g_program) g_api->stop(g_program);
}

class ProgramExit : public vt::ApplicationExit {
public:
    void exitApplication() override {
        if (g_api && g_program) g_api->stop(g_program);
    }
};
}  // namespace

int main() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    vt::runtime::Threads::markMainThread();
#ifdef VT_DEVELOPMENT_BUILD
    vt::runtime::Console::write("vantor-launcher: starting (development build)");
#else
    vt::runtime::Console::write("vantor-launcher: starting");
#endif
    std::chrono::steady_clock::time_point handOverStart;
    vt::ShellOptions options;
    // This build updates its module as the device build does.
    options.updater = true;
    options.autoHandOver = false;
#ifdef VT_DEVELOPMENT_BUILD
    options.development = true;
#endif
    // The module's first text needs the system's font configuration, which takes tens of milliseconds to read:
    // it is read beside the launcher's splash, into the font library that launcher and module share.
    std::thread fonts([] { FcInit(); });
    struct JoinFonts {
        std::thread& t;
        ~JoinFonts() {
            if (t.joinable()) t.join();
        }
    } joinFonts{fonts};
    try {
        // The first pictures decode on other threads while the display and its GL driver start.
        vt::ShellGpuMain::decodeAhead();
        vt::gpu::ContextOptions display;
        display.width = options.width;
        display.height = options.height;
        // The window and GL driver are made after the entry's first frame, which waits for a frame without a
        // change of size anyway.
        display.deferred = true;
        auto engine = std::make_unique<vt::gpu::Engine>(options.width, options.height, display);
        auto overlay = std::make_unique<vt::overlay::GpuOverlay>(*engine);
        options.engine = engine.get();
        auto entry = std::make_unique<vt::TalvVantor>(engine->stage(), &overlay->stage(), options,
                                                      vt::TalvVantor::systemLanguage());
        // An error that reaches the top of a frame is reported and the loop goes on with the next frame.
        bool done = false;
        while (!done) {
            try {
                engine->run([] { return !g_stop && vt::Shell::instance().state() != vt::Shell::State::Loaded; });
                done = true;
                if (!engine->openError().empty()) throw vt::gpu::GpuError(engine->openError());
            } catch (const vt::gpu::GpuError&) {
                throw;
            } catch (const std::exception& e) {
                vt::Utility::error(std::string("vt.updater.shell.TalvVantor"), e.what());
            }
        }
        if (g_stop || vt::Shell::instance().state() != vt::Shell::State::Loaded) return 0;
        handOverStart = std::chrono::steady_clock::now();
        // The launcher's own display goes before the module opens its own: its root takes the launcher's
        // scheduler off the stage first, so nothing of the launcher touches the stage after it goes.
        entry.reset();
        overlay.reset();
        engine.reset();
    } catch (const std::exception& e) {
        vt::runtime::Console::write(std::string("vantor-launcher: display failed: ") + e.what());
        return 1;
    }
    fonts.join();
    auto& shell = vt::Shell::instance();
    shell.completeHandOver();
    if (shell.state() != vt::Shell::State::HandedOver) {
        vt::runtime::Console::write("vantor-launcher: the logic module did not start: " + shell.failure());
        return 1;
    }
    g_api = shell.module().api;
    g_program = shell.program();
    // The publisher's exit dialog ends the program.
    vt::ApplicationExit::install(std::make_shared<ProgramExit>());
    const auto handOverMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - handOverStart).count();
    vt::runtime::Console::write("vantor-launcher: handed over to the logic module in " + std::to_string(handOverMs) +
                                " ms");
    const int32_t rc = g_api->run(g_program);
    g_api->close(g_program);
    return rc;
}
