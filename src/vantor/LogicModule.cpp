// The game logic as a loadable module: the entry table the launcher finds by name. open() takes the
// launcher's folders and (in tests) its clock, registers the module's classes into the launcher's class space
// and makes the program as the stand-alone main does; the launcher then writes its settings and runs the
// module's frame loop. Only this file's entry is visible outside the module.
#include <atomic>
#include <csignal>
#include <exception>
#include <memory>

#include "app/main/ShellAgentEntry.h"
#include "platform/runtime/ClassSpace.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/LogicModuleAbi.h"
#include "vantor/LogicClasses.h"
#include "vantor/Program.h"
#include "vantor/Shell.h"

namespace {

// The launcher's clock, read through its functions.
class ForeignClock : public vt::runtime::ClockSource {
public:
    explicit ForeignClock(const VtLogicOptions& o) : process_(o.processMs), device_(o.deviceMs), ctx_(o.clockCtx) {}
    int64_t processMs() override { return process_(ctx_); }
    int64_t deviceMs() override { return device_ ? device_(ctx_) : process_(ctx_); }

private:
    int64_t (*process_)(void*);
    int64_t (*device_)(void*);
    void* ctx_;
};

struct LogicProgram {
    std::unique_ptr<vt::Program> program;
    // The launcher's share of the event loop (its timers and native events), run after each frame.
    std::shared_ptr<vt::runtime::ClassRef> launcherRuntime;
    std::atomic<bool> stop{false};
};

void* open(vt::runtime::ClassSpace* space, const VtLogicOptions* options) {
    try {
        if (!space || !options) return nullptr;
        if (options->installDir) vt::runtime::Folders::setInstallDir(options->installDir);
        if (options->storageDir) vt::runtime::Folders::setStorageDir(options->storageDir);
        if (options->processMs) vt::runtime::Clock::install(std::make_shared<ForeignClock>(*options));
        vt::runtime::Threads::markMainThread();
        vt::ShellAgentEntry::setSpace(space);
        vt::installShell();
        auto p = std::make_unique<LogicProgram>();
        vt::ProgramOptions po;
        po.width = options->width;
        po.height = options->height;
        if (options->headless >= 0) po.headless = options->headless == 1;
        po.watchWindow = options->headless != 1;
        p->program = std::make_unique<vt::Program>(po);
        vt::defineLogicClasses(*space);
        p->launcherRuntime = space->find("vt.updater.shell.ShellRuntime");
        return p.release();
    } catch (const std::exception& e) {
        vt::runtime::Console::write(std::string("vantor: the logic module did not start: ") + e.what());
        return nullptr;
    }
}

void tickLauncher(LogicProgram* p) {
    if (p->launcherRuntime) p->launcherRuntime->call("tick", {});
}

void step(void* handle, double passedSeconds) {
    auto* p = static_cast<LogicProgram*>(handle);
    p->program->step(passedSeconds);
    tickLauncher(p);
}

int32_t run(void* handle) {
    auto* p = static_cast<LogicProgram*>(handle);
    try {
        p->program->run([p] {
            tickLauncher(p);
            return !p->stop.load();
        });
    } catch (const std::exception& e) {
        vt::runtime::Console::write(std::string("vantor: display failed: ") + e.what());
        return 1;
    }
    return 0;
}

void stop(void* p) { static_cast<LogicProgram*>(p)->stop = true; }

void close(void* p) {
    delete static_cast<LogicProgram*>(p);
    vt::ShellAgentEntry::resetForTests();  // the space is the launcher's: nothing of it is kept past the program
}

const VtLogicApi kApi{VT_LOGIC_ABI_VERSION, open, step, run, stop, close};

}  // namespace

extern "C" __attribute__((visibility("default"))) const VtLogicApi* vantor_logic_api() { return &kApi; }
