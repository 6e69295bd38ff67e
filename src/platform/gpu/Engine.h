#pragma once
// The display as the program runs it: window and GPU context, renderer, stage and input. pumpEvents() turns
// window events into stage events:
//   mouse buttons and moves while pressed, and fingers  -> touch phases began, moved, ended (stage coordinates)
//   Escape and the back key                             -> KeyboardEvent KEY_DOWN/KEY_UP, key code 16777238
//   window size change                                  -> ResizeEvent on the stage (the stage keeps its size;
//                                                          the picture is scaled to the window)
//   window focus gained / lost                          -> "activate" / "deactivate" on the stage
//   window minimised or hidden / restored or shown      -> ThrottleEvent "pause" / "resume" on the stage
//   window closed                                       -> quitRequested()
// Event filters (the classic overlay above the stage) see every input event first; one that answers true claims
// it and the stage does not get it. The moves and the end of a touch the stage already holds still reach the
// stage, so its touches always end; window events (size, focus, close) are never claimed.
// nextFrame() raises the per-frame event and draws. run() is the frame loop at the stage's frame rate, with a
// frame of its own at each time the stage was asked for one (FramePacer); tests call nextFrame() by hand
// instead. With a deferred context (ContextOptions::deferred) the stage exists and its frames run before the
// window and GL do: run() opens the display right after the first frame, in the time the loop would otherwise
// sleep; frames before it draw nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Context.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchProcessor.h"

union SDL_Event;

namespace vt::gpu {

class Engine {
public:
    struct Statistics {
        double fps = 0;          // frames drawn in the last whole second
        int drawCalls = 0;       // of the last frame
        double frameCpuMs = 0;   // time the last frame took to step and draw
    };

    // A stage of stageWidth x stageHeight in a window of the options' size. GpuError without a context.
    Engine(int stageWidth, int stageHeight, const ContextOptions& options = {});
    ~Engine();

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    Renderer& renderer() { return *renderer_; }
    Context& context() { return *context_; }
    TouchProcessor& touchProcessor() { return *touch_; }

    // Handles every pending window event. False once the window was closed.
    bool pumpEvents();
    void handleEvent(const SDL_Event& e);
    using EventFilter = Fn<bool(const SDL_Event&)>;
    void addEventFilter(const EventFilter& filter);
    void removeEventFilter(const EventFilter& filter);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // One frame: the per-frame event with the seconds passed, then drawing and presenting (once open).
    void nextFrame(double passedSeconds);
    // Opens a deferred context (nothing when open); a window of another size than the stage's full-screen
    // size is a ResizeEvent on the stage. GpuError when it cannot be opened.
    void openDisplay();
    // Pumps events and steps frames at the stage's frame rate (read each frame) until the window closes or
    // keepGoing answers false, or a deferred display cannot be opened (openError() then says why).
    void run(const std::function<bool()>& keepGoing);
    const std::string& openError() const { return openError_; }

    // Development readout: frame rate and draw calls; with showStats on it is kept in the window title, or
    // written to the debug console once a second when headless.
    Statistics statistics() const { return stats_; }
    void setShowStats(bool on);
    bool showStats() const { return showStats_; }

    // As a lost device: GPU objects dropped and rebuilt, restore hooks run, then CONTEXT3D_CREATE on the stage.
    void simulateContextLoss();

private:
    Point toStage(double windowX, double windowY) const;
    bool claimed(const SDL_Event& e);
    std::vector<EventFilter> filters_;
    std::unique_ptr<Context> context_;
    std::unique_ptr<Renderer> renderer_;
    StagePtr stage_;
    std::unique_ptr<TouchProcessor> touch_;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool showStats_ = false;
    std::string title_;
    std::string openError_;
    Statistics stats_;
    int framesThisSecond_ = 0;
    int64_t secondStartMs_ = 0;
};

}  // namespace vt::gpu
