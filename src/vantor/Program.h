#pragma once
// The game-logic module as a program: the display (a window where one exists, headless otherwise) with its
// classic overlay, the module table and the platform managers installed, the entry put on the stage, and
// the frame loop, in which an error that reaches the top of a frame is reported and the loop goes on.
// The window and GL context open after the first frame (a GpuError from run() or step() when they cannot).
// Tests make a headless program and step its frames by hand.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/main/Vantor.h"
#include "platform/gpu/Engine.h"
#include "platform/overlay/GpuOverlay.h"

namespace vt {

struct ProgramOptions {
    int width = 960;
    int height = 640;
    std::optional<bool> headless;  // unset: headless where no display exists
    bool watchWindow = true;  // the overlay takes window events itself (tests feed none)
};

class Program {
public:
    explicit Program(const ProgramOptions& options = {});
    ~Program();

    gpu::Engine& engine() { return *engine_; }
    overlay::GpuOverlay& overlay() { return *overlay_; }
    Vantor& entry() { return *entry_; }

    // One frame of passedSeconds, errors reported.
    void step(double passedSeconds);
    // The frame loop until the window closes or keepGoing answers false. Each change of the UI's current panel
    // is written to the console ("vantor: panel PanelHome"), so a run can be followed from outside.
    void run(const std::function<bool()>& keepGoing);

private:
    void reportPanel();
    std::optional<std::string> reportedPanel_;
    std::unique_ptr<gpu::Engine> engine_;
    std::unique_ptr<overlay::GpuOverlay> overlay_;
    std::unique_ptr<Vantor> entry_;
};

}  // namespace vt
