#pragma once
// The window and its OpenGL ES 2 context, made through SDL. Where no display exists (or when asked, and always
// when SDL_VIDEODRIVER=offscreen) the window is SDL's offscreen one, drawn by Mesa's software GL through EGL,
// so tests and headless runs draw and read real pixels. On X11 the context is made through EGL as well.
// One context at a time; it is current on the thread that made it. A deferred context makes its window and GL
// only when open() is called, so the software driver's load (tens of milliseconds) can run in time the
// program would otherwise spend waiting; until then it reports the options' size and draws nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace vt::gpu {

struct ContextOptions {
    int width = 960;
    int height = 640;
    std::string title = "vantor";
    // Unset: headless when SDL_VIDEODRIVER is "offscreen" or neither DISPLAY nor WAYLAND_DISPLAY is set.
    std::optional<bool> headless;
    bool resizable = true;
    // The window and GL are made by open() instead of the constructor.
    bool deferred = false;
};

class Context {
public:
    // GpuError with SDL's reason when no window or no GLES2 context can be made (by open() when deferred).
    explicit Context(const ContextOptions& options = {});
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context* current();

    // Makes the window and the GL context and tells the loss listeners it is there; nothing once open.
    // GpuError as the constructor's; the context then stays closed and open() may be tried again.
    void open();
    bool live() const { return gl_ != nullptr; }

    bool headless() const { return headless_; }
    SDL_Window* window() const { return window_; }
    // Size of the window in its own coordinates and of its drawable area in pixels; before open(), the
    // options' size and nothing to draw into.
    void windowSize(int& w, int& h) const;
    void drawableSize(int& w, int& h) const;
    // Presents the back buffer (nothing before open()).
    void swap();
    // Swaps made so far: after one, the back buffer holds nothing the program may count on.
    uint64_t swaps() const { return swaps_; }
    const std::string& rendererName() const { return rendererName_; }

    // As a lost device would: every GL object is dropped; then the context comes back, the listeners rebuild
    // what they own and each texture is made again empty and its restore hook runs.
    void simulateContextLoss();
    // Listeners of loss and restore (the renderer); the key removes them.
    void addLossListener(const void* key, std::function<void()> lost, std::function<void()> restored);
    void removeLossListener(const void* key);

private:
    struct LossListener {
        const void* key;
        std::function<void()> lost, restored;
    };
    ContextOptions options_;
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    bool headless_ = false;
    std::string rendererName_;
    std::vector<LossListener> listeners_;
    uint64_t swaps_ = 0;
};

}  // namespace vt::gpu
