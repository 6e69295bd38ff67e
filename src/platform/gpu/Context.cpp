#include "platform/gpu/Context.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/GpuError.h"

namespace vt::gpu {

namespace {
Context* g_current = nullptr;  // the open one
bool g_exists = false;         // made, open or not

bool wantsHeadless() {
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && std::strcmp(drv, "offscreen") == 0) return true;
    if (drv && *drv) return false;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return !(x && *x) && !(w && *w);
}
}  // namespace

Context::Context(const ContextOptions& options) : options_(options) {
    if (g_exists) throw GpuError("a GPU context exists already");
    headless_ = options.headless ? *options.headless : wantsHeadless();
    if (headless_)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_SetHint("SDL_VIDEO_X11_FORCE_EGL", "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program handles Ctrl-C itself
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw GpuError(std::string("SDL video could not start: ") + SDL_GetError());
    g_exists = true;
    if (!options.deferred) {
        try {
            open();
        } catch (...) {
            g_exists = false;
            throw;
        }
    }
}

void Context::open() {
    if (gl_) return;
    // One extra load of the GL library that is never undone: closing a window would otherwise unload the
    // driver, and a later context would load it all again.
    static bool glLoaded = false;
    if (!glLoaded && SDL_GL_LoadLibrary(nullptr) == 0) glLoaded = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (headless_) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        if (!options_.deferred) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GpuError("no window: " + why);
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (!options_.deferred) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GpuError("no OpenGL ES 2 context: " + why);
    }
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_GL_SetSwapInterval(headless_ ? 0 : 1);
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName_ = r ? r : "";
    g_current = this;
    // What was made before the context (the renderer's programs) is made now, as after a loss.
    auto copy = listeners_;
    for (auto& l : copy) l.restored();
}

Context::~Context() {
    g_exists = false;
    if (!gl_) return;
    // Textures that outlive the context keep their size but no GL name.
    ConcreteTexture::contextLost();
    g_current = nullptr;
    SDL_GL_DeleteContext(gl_);
    SDL_DestroyWindow(window_);
    // SDL video (and with it the EGL display and the GL driver) stays up for the rest of the process: a
    // next context starts faster, and the driver's own allocations stay reachable instead of showing as
    // leaks of an unloaded library in leak checks.
}

Context* Context::current() { return g_current; }

void Context::windowSize(int& w, int& h) const {
    if (!window_) {
        w = options_.width;
        h = options_.height;
        return;
    }
    SDL_GetWindowSize(window_, &w, &h);
}

void Context::drawableSize(int& w, int& h) const {
    if (!window_) {
        w = h = 0;
        return;
    }
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Context::swap() {
    if (!window_) return;
    SDL_GL_SwapWindow(window_);
    ++swaps_;
}

void Context::simulateContextLoss() {
    if (!gl_) return;  // nothing made yet, nothing to lose
    auto copy = listeners_;
    for (auto& l : copy) l.lost();
    ConcreteTexture::contextLost();
    for (auto& l : copy) l.restored();
    ConcreteTexture::contextRestored();
}

void Context::addLossListener(const void* key, std::function<void()> lost, std::function<void()> restored) {
    removeLossListener(key);
    listeners_.push_back({key, std::move(lost), std::move(restored)});
}

void Context::removeLossListener(const void* key) {
    std::erase_if(listeners_, [key](const LossListener& l) { return l.key == key; });
}

}  // namespace vt::gpu
