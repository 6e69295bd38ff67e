/*
 * Owns the graphics context, renderer, stage and touch processor, and drives them from one loop.
 * Each round of run drains the SDL queue, advances and draws the stage, then sleeps until the
 * pacer's next frame time. Input passes the filters first and then reaches the stage as touches in
 * stage coordinates or as events. A quit or close request only sets a flag, which the loop checks.
 */
#include "platform/gpu/Engine.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/gpu/Event.h"
#include "platform/gpu/FramePacer.h"
#include "platform/gpu/GpuError.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Console.h"

namespace vt::gpu {

Engine::Engine(int stageWidth, int stageHeight, const ContextOptions& options) : title_(options.title) {
    // Built in order of need: the renderer takes the context and the touch processor takes the
    // stage. The destructor takes them down in reverse of that need.
    context_ = std::make_unique<Context>(options);
    renderer_ = std::make_unique<Renderer>(*context_);
    stage_ = Stage::create(stageWidth, stageHeight);
    int w = 0, h = 0;
    context_->windowSize(w, h);
    stage_->setFullScreenSize(w, h);
    touch_ = std::make_unique<TouchProcessor>(*stage_);
    secondStartMs_ = runtime::Clock::processMs();
}

Engine::~Engine() {
    // The tree goes before the context so textures it holds free their GL names while it is current.
    touch_.reset();
    // Dropping the pointer would not be enough if the stage is also held elsewhere; dispose clears
    // its listeners regardless.
    if (stage_) stage_->dispose();
    stage_.reset();
    renderer_.reset();
    context_.reset();
}

Point Engine::toStage(double windowX, double windowY) const {
    int w = 0, h = 0;
    context_->windowSize(w, h);
    // In a window 1600 wide showing a stage 800 wide, window x 400 becomes 200. A window of size
    // zero uses factor 1 instead of dividing by it.
    double sx = w > 0 ? double(stage_->stageWidth()) / w : 1;
    double sy = h > 0 ? double(stage_->stageHeight()) / h : 1;
    return Point(windowX * sx, windowY * sy);
}

bool Engine::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    return !quit_;
}

void Engine::addEventFilter(const EventFilter& filter) {
    if (filter && std::find(filters_.begin(), filters_.end(), filter) == filters_.end()) filters_.push_back(filter);
}

void Engine::removeEventFilter(const EventFilter& filter) { std::erase(filters_, filter); }

// Filters are offered key events, new presses, and movement or release that belongs to no touch of
// the stage. Once the stage has a touch, its later events bypass the filters, so it is sure to see
// the end.
bool Engine::claimed(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_FINGERDOWN: break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            if (mouseDown_) return false;  // the stage's own touch
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // The id must be computed exactly as in handleEvent, or the stage's own fingers would
            // not be recognised.
            if (touch_->isDown(1 + int(e.tfinger.fingerId & 0x3FFFFFFF))) return false;
            break;
        default: return false;  // window events and the rest are never claimed
    }
    // A filter may add or remove filters while it runs, so the loop walks a copy. The first one to
    // return true ends it.
    auto copy = filters_;
    for (auto& f : copy)
        if (f(e)) return true;
    return false;
}

void Engine::handleEvent(const SDL_Event& e) {
    // A claimed press returns before mouseDown_ is set, so the drag that follows is offered to the
    // filters as well.
    if (!filters_.empty() && claimed(e)) return;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; the finger cases handle
            // them, and taking both would double each touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            {
                Point p = toStage(e.button.x, e.button.y);
                touch_->touch(0, TouchPhase::BEGAN, p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement with no button held is dropped: the stage gets no hover.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            {
                Point p = toStage(e.motion.x, e.motion.y);
                touch_->touch(0, TouchPhase::MOVED, p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is ignored, for example one arriving after a loss
            // of focus has cleared mouseDown_.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            {
                Point p = toStage(e.button.x, e.button.y);
                touch_->touch(0, TouchPhase::ENDED, p.x, p.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger places are fractions of the window; ids above 0 keep them apart from the mouse.
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::BEGAN
                            : e.type == SDL_FINGERUP ? TouchPhase::ENDED
                                                     : TouchPhase::MOVED;
            // The mask keeps 30 bits, so the id fits an int and runs from 1 up; finger 0 becomes 1
            // while the mouse keeps 0.
            int id = 1 + int(e.tfinger.fingerId & 0x3FFFFFFF);
            // A fraction scales straight to the stage, without toStage: 0.25 on a stage 800 wide
            // is 200.
            touch_->touch(id, ph, e.tfinger.x * stage_->stageWidth(), e.tfinger.y * stage_->stageHeight());
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Escape and Android's back key both arrive as BACK; other keys are not passed on.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                KeyboardEvent k(e.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP,
                                KeyboardEvent::BACK);
                stage_->dispatchEvent(k);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // Set before the dispatch, so listeners of the resize read the new size from
                    // the stage.
                    stage_->setFullScreenSize(e.window.data1, e.window.data2);
                    ResizeEvent r(e.window.data1, e.window.data2);
                    stage_->dispatchEvent(r);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_GAINED: stage_->dispatchEventWith(Event::ACTIVATE); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release may happen outside the window and never be reported, so the
                    // press is forgotten and open touches are cancelled before listeners hear
                    // DEACTIVATE.
                    mouseDown_ = false;
                    touch_->cancelAll();
                    stage_->dispatchEventWith(Event::DEACTIVATE);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: {
                    ThrottleEvent t(ThrottleEvent::PAUSE);
                    stage_->dispatchEvent(t);
                    break;
                }
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: {
                    ThrottleEvent t(ThrottleEvent::RESUME);
                    stage_->dispatchEvent(t);
                    break;
                }
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                default: break;
            }
            break;
        default: break;
    }
}

void Engine::openDisplay() {
    if (context_->live()) return;
    context_->open();
    // The window may not have the size asked for: the stage hears of it as of any change of size.
    int w = 0, h = 0;
    context_->windowSize(w, h);
    if (w != stage_->fullScreenWidth() || h != stage_->fullScreenHeight()) {
        stage_->setFullScreenSize(w, h);
        ResizeEvent r(w, h);
        stage_->dispatchEvent(r);
    }
}

void Engine::nextFrame(double passedSeconds) {
    auto t0 = std::chrono::steady_clock::now();
    stage_->advanceTime(passedSeconds);
    // Without a live context the stage still advances but nothing is drawn. Buffers are swapped
    // only when renderStage reports true.
    if (context_->live()) {
        if (renderer_->renderStage(*stage_)) context_->swap();
    }
    auto t1 = std::chrono::steady_clock::now();
    stats_.drawCalls = renderer_->drawCalls();
    // Measured after the swap, so time the swap spends blocking is included.
    stats_.frameCpuMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    ++framesThisSecond_;
    int64_t now = runtime::Clock::processMs();
    if (now - secondStartMs_ >= 1000) {
        // Divides by the real length of the interval, which ends on the first frame at or past
        // 1000 ms: 61 frames in 1016 ms give about 60.04.
        stats_.fps = framesThisSecond_ * 1000.0 / double(now - secondStartMs_);
        framesThisSecond_ = 0;
        secondStartMs_ = now;
        if (showStats_) {
            std::string readout =
                std::to_string(int(stats_.fps + 0.5)) + " fps, " + std::to_string(stats_.drawCalls) + " draw calls";
            if (context_->headless())
                runtime::Console::write("gpu: " + readout);  // no title to show it in
            else if (context_->window())
                SDL_SetWindowTitle(context_->window(), (title_ + " - " + readout).c_str());
        }
    }
}

void Engine::setShowStats(bool on) {
    showStats_ = on;
    // Turning the readout off restores the plain title at once; turning it on shows nothing until
    // the current interval ends.
    if (!on && context_->window()) SDL_SetWindowTitle(context_->window(), title_.c_str());
}

void Engine::run(const std::function<bool()>& keepGoing) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    FramePacer pacer(last);
    while (pumpEvents() && (!keepGoing || keepGoing())) {
        auto now = clock::now();
        // Measured from the start of the previous frame, so its work and sleep both count; the
        // first frame gets nearly zero.
        double passed = std::chrono::duration<double>(now - last).count();
        last = now;
        // Taken before the frame runs, because nextWake is asked below with the time this frame
        // began.
        const int64_t began = runtime::Clock::processMs();
        nextFrame(passed);
        if (!context_->live()) {
            // A deferred display opens in the time after the first frame, which would be spent waiting.
            try {
                openDisplay();
            } catch (const GpuError& e) {
                // The failure ends the loop without throwing; its text is kept in openError_.
                openError_ = e.what();
                return;
            }
        }
        // A frame asked for at a time of the process clock, as a time of this loop's clock (read after it, so
        // the process clock has reached that time when the frame begins).
        std::optional<clock::time_point> asked;
        if (auto wake = stage_->nextWake(began)) {
            const int64_t nowMs = runtime::Clock::processMs();
            // Only the difference crosses between the clocks: a wake at 5040 with the process
            // clock at 5030 means 10 ms from now, and an overdue one gives a time already past.
            asked = clock::now() + std::chrono::milliseconds(*wake - nowMs);
        }
        const auto next = pacer.next(clock::now(), stage_->frameRate(), asked);
        // Sleep in short slices so window events and Ctrl-C are noticed promptly.
        while (clock::now() < next && !quit_ && (!keepGoing || keepGoing())) {
            auto left = next - clock::now();
            // The last slice is cut to what is left, so 25 ms is slept as 10, 10 and 5.
            std::this_thread::sleep_for(std::min<clock::duration>(left, std::chrono::milliseconds(10)));
        }
    }
}

void Engine::simulateContextLoss() {
    context_->simulateContextLoss();
    // Sent after the context has dealt with the loss, so listeners act on its state afterwards.
    stage_->dispatchEventWith(Event::CONTEXT3D_CREATE);
}

}  // namespace vt::gpu
