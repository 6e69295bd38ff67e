#pragma once
// The entry of the game-logic module. Made by the program (or by the launcher, which hands its display over)
// and put on the runtime's stage, it waits until the screen size has settled, then replaces whatever GPU
// display runs with a new one whose root is GpuMain:
//   added to the stage    logs the sizes, listens for resizes, takes the stage's frame rate as CoreConstant.fps
//   each resize           the stage takes the full-screen size and the wait starts again
//   each frame            the GPU display starts on the second frame after the last resize
// Errors that reach the top of the frame loop are reported here (reportUncaught) and the program goes on.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/Engine.h"
#include "platform/gpu/Event.h"
#include "platform/gpu/Stage.h"
#include "platform/overlay/Stage.h"

namespace vt {

class Vantor {
public:
    static constexpr int32_t MAX_FRAMES_BEFORE_START = 1;

    Vantor(gpu::Stage& stage, overlay::Stage* classicOverlay, gpu::Engine* engine = nullptr);
    ~Vantor();
    Vantor(const Vantor&) = delete;
    Vantor& operator=(const Vantor&) = delete;

    // The runtime adds the entry to its stage.
    void addedToStage();
    bool started() const { return started_; }
    int32_t framesBeforeStart() const { return framesBeforeStart_; }

    // The uncaught-error hook: once installed (by the constructor), runGuarded reports what its work throws
    // instead of letting it end the program: an exception with Utility::error, anything else thrown as text
    // on the debug overlay. Before, it lets the error through.
    static void addUncaughtErrorListener();
    static bool uncaughtErrorListenerInstalled();
    static void runGuarded(const std::function<void()>& work);
    // Tests: the hook off again.
    static void resetForTests();
    static void reportUncaught(const std::exception& e);
    static void reportUncaught(const std::string& thrown);

private:
    void onFrame();
    void onResize(gpu::Event& e);
    void start();

    gpu::Stage& stage_;
    overlay::Stage* overlay_;
    gpu::Engine* engine_;
    int32_t framesBeforeStart_ = MAX_FRAMES_BEFORE_START;
    bool listening_ = false;
    bool started_ = false;
};

}  // namespace vt
