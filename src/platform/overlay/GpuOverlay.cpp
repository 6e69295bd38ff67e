/*
 * Connects the overlay's stage to the GPU engine for input, frame work and drawing. An SDL event
 * goes from the watch through handleEvent() and route() to the stage; if the overlay takes it, a
 * short record is queued, and claims() recognises the engine's copy by that record. On each frame
 * onFrame() sizes and runs the stage, while draw() turns the draw list into quads and keeps one
 * texture per bitmap id.
 */
#include "platform/overlay/GpuOverlay.h"

#include <SDL.h>

#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/Engine.h"
#include "platform/gpu/Renderer.h"
#include "platform/overlay/DrawList.h"
#include "platform/overlay/SdlInput.h"

namespace vt::overlay {

namespace {
// Textures of bitmaps not drawn for this many frames are let go (a page scrolled away, a closed dialog).
constexpr uint64_t kKeepFrames = 120;
}  // namespace

GpuOverlay::GpuOverlay(gpu::Engine& engine, bool watchWindow)
    : engine_(engine),
      stage_(std::make_shared<Stage>(engine.stage().stageWidth(), engine.stage().stageHeight())) {
    // The engine's hooks and the event watch refer to this object by address, which is why it
    // cannot be copied and why the destructor has to take each of them off.
    engine_.renderer().addAfterStageDraw(gpu::Renderer::DrawHook(this, &GpuOverlay::draw));
    engine_.stage().addFrameListener(Fn<void()>(this, &GpuOverlay::onFrame));
    SdlInput::install(*stage_);
    engine_.addEventFilter(gpu::Engine::EventFilter(this, &GpuOverlay::claims));
    if (watchWindow) {
        SDL_AddEventWatch(&GpuOverlay::watch, this);
        watching_ = true;
    }
}

int GpuOverlay::watch(void* self, SDL_Event* e) {
    // Only events of the display thread's own queue reach here; fingers arrive as mouse events as well.
    if (e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP || e->type == SDL_MOUSEMOTION ||
        e->type == SDL_TEXTINPUT || e->type == SDL_TEXTEDITING || e->type == SDL_KEYDOWN)
        static_cast<GpuOverlay*>(self)->handleEvent(*e);
    // SDL ignores what an event watch returns, so the event stays in the queue either way; keeping
    // it from the GPU layer is up to claims().
    return 1;
}

GpuOverlay::~GpuOverlay() {
    if (watching_) SDL_DelEventWatch(&GpuOverlay::watch, this);
    engine_.removeEventFilter(gpu::Engine::EventFilter(this, &GpuOverlay::claims));
    engine_.renderer().removeAfterStageDraw(gpu::Renderer::DrawHook(this, &GpuOverlay::draw));
    engine_.stage().removeFrameListener(Fn<void()>(this, &GpuOverlay::onFrame));
    for (auto& [id, e] : textures_) e->texture->dispose();
}

void GpuOverlay::onFrame() {
    // The size is set first, so work run by frame() already sees the engine's current stage size.
    stage_->setSize(engine_.stage().stageWidth(), engine_.stage().stageHeight());
    stage_->frame();
}

bool GpuOverlay::handleEvent(const SDL_Event& e) {
    const bool mine = route(e);
    if (mine) {
        taken_.push_back(takenOf(e));
        // Records that are never claimed would pile up, so the 65th pushes out the oldest.
        if (taken_.size() > TAKEN_KEPT) taken_.pop_front();
    }
    return mine;
}

GpuOverlay::Taken GpuOverlay::takenOf(const SDL_Event& e) {
    // The record uses the event's raw window coordinates. route() scales only a copy, so the
    // engine's unscaled event still compares equal. Types without a branch here are told apart by
    // type and timestamp alone.
    Taken t{e.type, e.common.timestamp, 0, 0};
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) t.a = e.button.x, t.b = e.button.y;
    else if (e.type == SDL_MOUSEMOTION) t.a = e.motion.x, t.b = e.motion.y;
    else if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) t.a = e.key.keysym.sym;
    return t;
}

bool GpuOverlay::claims(const SDL_Event& e) {
    // The watch saw the event when SDL took it in, before the GPU layer polls the same event.
    const Taken t = takenOf(e);
    for (auto it = taken_.begin(); it != taken_.end(); ++it)
        if (*it == t) {
            // Events are polled in the order they were taken, so records older than the match go
            // with it: with A, B and C queued, claiming B leaves only C.
            taken_.erase(taken_.begin(), it + 1);
            return true;
        }
    return false;
}

bool GpuOverlay::route(const SDL_Event& e) {
    // Window coordinates to stage coordinates, as the GPU layer maps them.
    int w = 0, h = 0;
    engine_.context().windowSize(w, h);
    // With a window 800 wide and a stage 400 wide the factor is 0.5, so a pointer at 300 lands at
    // 150. A window size of zero gives a factor of 1 instead of a division by zero.
    double s = w > 0 ? double(stage_->stageWidth()) / w : 1;
    double sy = h > 0 ? double(stage_->stageHeight()) / h : 1;
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION) {
        SDL_Event scaled = e;
        if (e.type == SDL_MOUSEMOTION) {
            scaled.motion.x = int(e.motion.x * s);
            scaled.motion.y = int(e.motion.y * sy);
        } else {
            scaled.button.x = int(e.button.x * s);
            scaled.button.y = int(e.button.y * sy);
        }
        return SdlInput::handle(*stage_, scaled, 1);
    }
    if (e.type == SDL_MOUSEWHEEL) {
        SDL_Event scaled = e;
        scaled.wheel.mouseX = int(e.wheel.mouseX * s);
        scaled.wheel.mouseY = int(e.wheel.mouseY * sy);
        return SdlInput::handle(*stage_, scaled, 1);
    }
    return SdlInput::handle(*stage_, e, 1);
}

gpu::ConcreteTexture* GpuOverlay::textureFor(const std::shared_ptr<BitmapData>& bmp) {
    auto& slot = textures_[bmp->id()];
    if (!slot) slot = std::make_shared<Entry>();
    Entry& e = *slot;
    // A texture is reused only while the bitmap keeps its size; a resized bitmap gets a new one,
    // and changed pixels alone are uploaded into the existing one.
    if (!e.texture || e.texture->pixelWidth() != bmp->width() || e.texture->pixelHeight() != bmp->height()) {
        if (e.texture) e.texture->dispose();
        e.texture = gpu::Texture::fromBitmapData(bmp->bitmap());
        e.bitmap = bmp;
        e.version = bmp->version();
        // After a lost context the texture comes back empty: upload the bitmap again on its next draw.
        std::weak_ptr<Entry> weak = slot;
        // The entry owns the texture and the texture holds this callback, so a shared pointer here
        // would form a cycle and keep both alive. Setting the version to 0 makes it differ from
        // the bitmap's, which triggers the upload.
        e.texture->setOnRestore([weak] {
            if (auto en = weak.lock()) en->version = 0;
        });
    } else if (e.version != bmp->version()) {
        e.texture->uploadBitmapData(bmp->bitmap());
        e.version = bmp->version();
    }
    e.lastFrame = frame_;
    return e.texture.get();
}

void GpuOverlay::draw(gpu::Renderer& r) {
    // Counted before any quad is drawn, so textures used now carry the current number and have age
    // 0 in the clean-up below.
    ++frame_;
    int dw = 0, dh = 0;
    engine_.context().drawableSize(dw, dh);
    // For a stage 800 wide on a drawable 1600 wide this is 2. The scale is applied after the
    // stage's transform, so a corner that transform puts at 100 ends up at 200.
    const double sx = stage_->stageWidth() > 0 ? double(dw) / stage_->stageWidth() : 1;
    const double sy = stage_->stageHeight() > 0 ? double(dh) / stage_->stageHeight() : 1;
    // Built in drawable pixels, so text fields and cached pictures are drawn at the size they are seen at.
    std::vector<Quad> quads = DrawList::build(*stage_, Matrix::scale(sx, sy) * stage_->transform());

    gpu::RenderState target;  // identity: corners are drawable pixels already
    for (const Quad& q : quads) {
        // Solid fills are recognised by the shared white bitmap's pointer and drawn without a
        // texture, by colour alone.
        gpu::ConcreteTexture* tex = q.bitmap == DrawList::white() ? nullptr : textureFor(q.bitmap);
        gpu::RenderState s = target;
        if (q.clip) {
            s.clipped = true;
            s.clip = gpu::Rectangle(q.clip->x, q.clip->y, q.clip->width, q.clip->height);
        }
        gpu::Point local[4];
        for (int i = 0; i < 4; ++i) local[i] = gpu::Point(q.corners[i].x, q.corners[i].y);
        // Same order as the corners: top-left, top-right, bottom-left, bottom-right. Changing one
        // order without the other would distort the picture.
        gpu::Point uv[4] = {gpu::Point(q.u0, q.v0), gpu::Point(q.u1, q.v0), gpu::Point(q.u0, q.v1),
                            gpu::Point(q.u1, q.v1)};
        if (tex)
            for (auto& p : uv) p = tex->uvMatrix().transformPoint(p);
        uint32_t rgb[4] = {q.color, q.color, q.color, q.color};
        float a = float(q.alpha);
        float alpha[4] = {a, a, a, a};
        r.drawQuad(s, local, uv, rgb, alpha, tex, q.smoothing);
    }

    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& e = *it->second;
        // A texture last drawn in frame 10 survives frame 130 and goes in frame 131. The weak
        // pointer lets go of a destroyed bitmap's texture sooner; a bitmap that outlives its
        // texture gets a new one from textureFor().
        if (e.bitmap.expired() || frame_ - e.lastFrame > kKeepFrames) {
            if (e.texture) e.texture->dispose();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vt::overlay
