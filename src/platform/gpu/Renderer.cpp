/*
 * Collects quads into a frame on the CPU and sends them to GL in as few draw calls as painting
 * order allows. Display objects reach drawQuad() with a state combined from their ancestors, and
 * submit() uploads the collected vertices and draws the batches. For the stage, the finished frame
 * is compared with the one shown last and drawn only when something differs; that kept frame also
 * lets the back buffer be rebuilt for reading. Off-screen drawing shares the same collecting frame
 * and target size, so beginTarget() has to come before the quads of either kind of picture.
 */
#include "platform/gpu/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/gpu/ConcreteTexture.h"
#include "platform/gpu/Context.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Stage.h"
#include "platform/image/ImageDecoder.h"

namespace vt::gpu {

namespace {
// Four vertices per quad make 65532, so the highest index is 65531 and fits in a uint16_t.
constexpr size_t MAX_BATCH_QUADS = 16383;  // 16-bit indices

// Positions arrive in target pixels with y downwards; uProj scales and shifts them to clip space.
// On a target 800 wide, x 0 becomes -1 and x 800 becomes 1, while y 0 becomes 1, the top.
const char* VERTEX_SHADER = R"(
attribute vec2 aPos;
attribute vec2 aUV;
attribute vec4 aColor;
uniform vec4 uProj;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPos.x * uProj.x + uProj.z, aPos.y * uProj.y + uProj.w, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// The vertex colour is already multiplied by its alpha. A white texel leaves it unchanged, which
// is how quads without a texture use the same program.
const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D uTex;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTex, vUV) * vColor;
}
)";

unsigned compile(unsigned kind, const char* src) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        // The log is read first, because deleting the shader would take it away; the throw then
        // leaves no shader behind.
        glDeleteShader(s);
        throw GpuError(std::string("shader does not compile: ") + log);
    }
    return s;
}

// Reads from whichever frame buffer is bound, so callers bind theirs first. The rows come out top
// first.
BitmapData readPixels(int w, int h, bool unpremultiply) {
    BitmapData out(w, h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run from the bottom.
    size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(raw.data() + size_t(h - 1 - y) * row, row, out.pixels.data() + size_t(y) * row);
    if (unpremultiply)
        for (size_t i = 0; i < out.pixels.size(); i += 4) {
            // Division by alpha restores the straight colour, with a / 2 added for rounding: a
            // channel of 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap holds a channel
            // that exceeds its alpha within a byte.
            unsigned a = out.pixels[i + 3];
            // At alpha 0 there is no colour to recover, and at 255 both forms are equal.
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c)
                out.pixels[i + c] = uint8_t(std::min(255u, (out.pixels[i + c] * 255u + a / 2) / a));
        }
    return out;
}
}  // namespace

// The object's own matrix comes first and the parent's second, so local points pass through the
// parent's space. Alphas multiply, 0.5 inside 0.5 giving 0.25; the clip is inherited, and so is
// the blend mode when the object's is Auto.
RenderState RenderState::child(const DisplayObject& o) const {
    RenderState s = *this;
    s.matrix = o.transformationMatrix();
    s.matrix.concat(matrix);
    s.alpha = alpha * o.DisplayObject::alpha();
    if (o.blendModeId() != BlendMode::Auto) s.blend = o.blendModeId();
    return s;
}

// With a context that is not live yet, no GL call is made here and creation is left to the second
// callback. The check for the current context comes before registration, so a throw leaves no
// callback to a half-built renderer.
Renderer::Renderer(Context& context) : context_(context) {
    if (context.live()) {
        if (Context::current() != &context) throw GpuError("Renderer: the context is not current");
        createResources();
    }
    context_.addLossListener(this, [this] { destroyResources(); }, [this] { createResources(); });
}

Renderer::~Renderer() {
    // Unregistered first, so that no later loss or restore calls into a destroyed renderer.
    context_.removeLossListener(this);
    destroyResources();
}

void Renderer::createResources() {
    // The back buffer of a new context does not hold the old picture, so the next stage frame must
    // be drawn even if it is equal.
    shownValid_ = false;
    unsigned vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    unsigned fs = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect at linking, so they are bound before it; submit() relies on the
    // numbers 0, 1 and 2.
    glBindAttribLocation(program_, 0, "aPos");
    glBindAttribLocation(program_, 1, "aUV");
    glBindAttribLocation(program_, 2, "aColor");
    glLinkProgram(program_);
    // GL keeps an attached shader until the program lets go of it, so both can be given up here.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) throw GpuError("shader program does not link");
    uProj_ = glGetUniformLocation(program_, "uProj");
    uTex_ = glGetUniformLocation(program_, "uTex");

    // The indices are the same for every frame, so they are built once. Quad 1 starts at vertex 4
    // and gets 4, 5, 6 and 5, 7, 6: two triangles sharing the edge from top-right to bottom-left.
    std::vector<uint16_t> idx(MAX_BATCH_QUADS * 6);
    for (size_t q = 0; q < MAX_BATCH_QUADS; ++q) {
        uint16_t b = uint16_t(q * 4);
        uint16_t* p = &idx[q * 6];
        p[0] = b, p[1] = uint16_t(b + 1), p[2] = uint16_t(b + 2), p[3] = uint16_t(b + 1), p[4] = uint16_t(b + 3),
        p[5] = uint16_t(b + 2);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
    glGenBuffers(VBO_COUNT, vbos_);
    // New buffers have no storage; a size of zero makes submit() allocate it at first use.
    for (auto& b : vboBytes_) b = 0;

    // With all four bytes equal, the byte order of the machine does not matter.
    uint32_t white = 0xFFFFFFFF;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
}

// Names are tested before deletion and zeroed after it, so a second call, such as the destructor's
// after a context loss, makes no GL call.
void Renderer::destroyResources() {
    shownValid_ = false;
    if (program_) glDeleteProgram(program_);
    if (vbos_[0]) glDeleteBuffers(VBO_COUNT, vbos_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (white_) glDeleteTextures(1, &white_);
    program_ = ibo_ = white_ = 0;
    for (auto& b : vbos_) b = 0;
}

void Renderer::addAfterStageDraw(const DrawHook& hook) {
    // A hook that is already registered is not added again, so it runs once per stage frame.
    if (std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}

void Renderer::removeAfterStageDraw(const DrawHook& hook) { std::erase(hooks_, hook); }

// The size is what drawQuad() clamps clips to and submit() builds its projection from. Quads left
// over from an unfinished picture are dropped.
void Renderer::beginTarget(int width, int height) {
    targetW_ = width;
    targetH_ = height;
    frame_.clear();
}

// Clip values count only when clipping is on. The number of quads and the box are left out, since
// they change as a batch grows.
bool Renderer::Batch::sameKind(const Batch& o) const {
    return texture == o.texture && smoothing == o.smoothing && blend == o.blend && clipped == o.clipped &&
           (!clipped || std::equal(clip, clip + 4, o.clip));
}

// Sizes are compared first, which keeps memcmp within both buffers. Comparing bytes is stricter
// than comparing floats: 0.0 and -0.0 differ, which costs one needless redraw but cannot hide a
// change.
bool Renderer::Frame::operator==(const Frame& o) const {
    if (vertices.size() != o.vertices.size() || batches.size() != o.batches.size()) return false;
    for (size_t i = 0; i < batches.size(); ++i)
        if (!batches[i].sameKind(o.batches[i]) || batches[i].quads != o.batches[i].quads) return false;
    // An empty frame's vectors may hold no buffer at all, and memcmp must not see a null pointer.
    return (vertices.empty() ||
            std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0) &&
           quadBatch == o.quadBatch;
}

// Makes no GL call: the quad is clipped, transformed and coloured here, then appended to the
// frame. Its vertices stay in painting order, and quadBatch records which batch it belongs to.
void Renderer::drawQuad(const RenderState& state, const Point local[4], const Point uv[4], const uint32_t rgb[4],
                        const float alpha[4], ConcreteTexture* texture, bool smoothing) {
    unsigned tex = white_;
    if (texture) {
        tex = texture->glName();
        if (!tex) return;  // disposed: draws nothing
    } else {
        // The filter makes no difference to a plain white texel, and one fixed value lets
        // untextured quads share a batch.
        smoothing = false;
    }
    if (forceNoSmoothing_) smoothing = false;
    int clip[4] = {0, 0, 0, 0};
    if (state.clipped) {
        // Whole pixels covering the clip, in GL's bottom-up rows.
        int l = int(std::floor(state.clip.x)), t = int(std::floor(state.clip.y));
        int r = int(std::ceil(state.clip.right())), b = int(std::ceil(state.clip.bottom()));
        l = std::clamp(l, 0, targetW_), r = std::clamp(r, 0, targetW_);
        t = std::clamp(t, 0, targetH_), b = std::clamp(b, 0, targetH_);
        // Nothing of the quad could show, so it takes up neither vertices nor a batch.
        if (r <= l || b <= t) return;
        // On a target 600 high, a clip from y 100 to 150 starts at row 450 counted from the bottom
        // and is 50 high.
        clip[0] = l, clip[1] = targetH_ - b, clip[2] = r - l, clip[3] = b - t;
    }
    const Matrix& m = state.matrix;
    Vertex v[4];
    // Starts inside out, so the first corner sets all four sides.
    float box[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (int i = 0; i < 4; ++i) {
        // For colour 0xFF8000 at a combined alpha of 0.5, the code below gives red 128, green 64,
        // blue 0 and alpha 128.
        double a = alpha[i] * state.alpha;
        uint32_t c = rgb[i];
        // Premultiplied colour; + 0.5 rounds (all values are non-negative).
        uint32_t r = uint32_t(((c >> 16) & 0xFF) * a + 0.5);
        uint32_t g = uint32_t(((c >> 8) & 0xFF) * a + 0.5);
        uint32_t bl = uint32_t((c & 0xFF) * a + 0.5);
        uint32_t al = uint32_t(255 * a + 0.5);
        v[i].x = float(m.a * local[i].x + m.c * local[i].y + m.tx);
        v[i].y = float(m.b * local[i].x + m.d * local[i].y + m.ty);
        v[i].u = float(uv[i].x);
        v[i].v = float(uv[i].y);
        v[i].rgba = r | (g << 8) | (bl << 16) | (al << 24);  // bytes R, G, B, A in memory
        box[0] = std::min(box[0], v[i].x), box[1] = std::min(box[1], v[i].y);
        box[2] = std::max(box[2], v[i].x), box[3] = std::max(box[3], v[i].y);
        // std::min and std::max would pass over a NaN given second, so the box is opened to
        // infinity by hand; later corners cannot shrink it again.
        if (std::isnan(v[i].x) || std::isnan(v[i].y)) box[0] = box[1] = -INFINITY, box[2] = box[3] = INFINITY;
    }
    const Batch key{tex, smoothing, state.blend, state.clipped, {clip[0], clip[1], clip[2], clip[3]}, 0, {}};
    auto& batches = frame_.batches;
    // The run this quad joins: the nearest one of its kind with room, unless a run drawn after that one
    // overlaps the quad (moved before it, the quad would be covered where it should cover). Boxes that only
    // touch count as overlapping; a quad with a corner that is not a number overlaps everything.
    constexpr size_t kLookBack = 8;
    // The index one past the end means that no batch was found and a new one is needed.
    size_t join = batches.size();
    // Goes back from the newest batch. With picture A on the left and picture B on the right,
    // another quad of A clear of B joins the first batch, giving two draw calls instead of three.
    // The limit keeps the cost per quad bounded in frames with many batches.
    for (size_t k = batches.size(), looked = 0; k-- > 0 && looked < kLookBack; ++looked) {
        const Batch& b = batches[k];
        if (b.sameKind(key) && b.quads < MAX_BATCH_QUADS) {
            join = k;
            break;
        }
        if (!(box[2] < b.box[0] || b.box[2] < box[0] || box[3] < b.box[1] || b.box[3] < box[1])) break;
    }
    if (join == batches.size()) {
        batches.push_back(key);
        std::copy(box, box + 4, batches.back().box);
    } else {
        // The box has to cover the joined quad too, since later quads test against it before they
        // may pass this batch.
        float* jb = batches[join].box;
        jb[0] = std::min(jb[0], box[0]), jb[1] = std::min(jb[1], box[1]);
        jb[2] = std::max(jb[2], box[2]), jb[3] = std::max(jb[3], box[3]);
    }
    ++batches[join].quads;
    frame_.quadBatch.push_back(uint32_t(join));
    frame_.vertices.insert(frame_.vertices.end(), v, v + 4);
}

// Draws into the bound frame buffer, so the caller binds it, sets the viewport and clears first.
// The counts are set even for an empty frame, which otherwise touches no GL state.
void Renderer::submit(const Frame& frame) {
    lastDrawCalls_ = int(frame.batches.size());
    lastQuads_ = int(frame.vertices.size() / 4);
    if (frame.vertices.empty()) return;
    // Each batch's quads together, batches in order: a quad that joined an earlier run moves to it.
    firstQuad_.assign(frame.batches.size(), 0);
    size_t at = 0;
    for (size_t b = 0; b < frame.batches.size(); ++b) {
        firstQuad_[b] = at;
        at += frame.batches[b].quads;
    }
    const Vertex* data = frame.vertices.data();
    // Sorted batch numbers mean that the quads already lie batch by batch, and the copy can be
    // skipped. For numbers 0, 1, 0 the batches start at quads 0 and 2, so the three quads go to
    // places 0, 2 and 1, keeping their order within each batch.
    if (!std::is_sorted(frame.quadBatch.begin(), frame.quadBatch.end())) {
        upload_.resize(frame.vertices.size());
        // A copy, because these positions advance with each quad while firstQuad_ is still needed
        // for the draw offsets.
        nextQuad_.assign(firstQuad_.begin(), firstQuad_.end());
        for (size_t q = 0; q < frame.quadBatch.size(); ++q)
            std::copy_n(&frame.vertices[q * 4], 4, &upload_[nextQuad_[frame.quadBatch[q]]++ * 4]);
        data = upload_.data();
    }
    glUseProgram(program_);
    // The negative y scale turns the downward stage axis into GL's upward one.
    glUniform4f(uProj_, 2.0f / float(targetW_), -2.0f / float(targetH_), -1.0f, 1.0f);
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    // A few buffers in turn, each kept at its size: no new GPU allocation per frame and no wait for the
    // draw that still reads the previous frame's vertices.
    vboIndex_ = (vboIndex_ + 1) % VBO_COUNT;
    unsigned vbo = vbos_[vboIndex_];
    size_t bytes = frame.vertices.size() * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Half as much again leaves room to grow: 100000 bytes reserve 150000, and small frames get at
    // least 65536. The storage is replaced only when the data no longer fits.
    if (bytes > vboBytes_[vboIndex_]) {
        size_t cap = std::max<size_t>(bytes + bytes / 2, 64 * 1024);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cap), nullptr, GL_DYNAMIC_DRAW);
        vboBytes_[vboIndex_] = cap;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnable(GL_BLEND);
    // Matches no blend mode, so the first batch sets the blend function whatever GL had before.
    int blend = -1;
    bool scissor = false;
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const Batch& b = frame.batches[i];
        if (int(b.blend) != blend) {
            unsigned src, dst;
            BlendMode::factors(b.blend, src, dst);
            glBlendFunc(src, dst);
            blend = int(b.blend);
        }
        if (b.clipped) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(b.clip[0], b.clip[1], b.clip[2], b.clip[3]);
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // The white texture keeps the nearest filter it was created with.
        if (b.texture != white_) {
            int filter = b.smoothing ? GL_LINEAR : GL_NEAREST;
            // The filter belongs to the GL picture, and images of one picture may differ in smoothing.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        // Offsets into the bound buffer, added as integers: pointer arithmetic on null is undefined.
        const uintptr_t base = firstQuad_[i] * 4 * sizeof(Vertex);
        auto off = [base](uintptr_t o) { return reinterpret_cast<const void*>(base + o); };
        // The pointers move to the batch's first vertex and the indices start again from zero.
        // That way the one 16-bit index buffer serves frames with more vertices than 16 bits can
        // number.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), off(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), off(8));
        // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), off(16));
        glDrawElements(GL_TRIANGLES, GLsizei(b.quads * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCallsMade_;
    }
    // Left on, the scissor would also limit later clears and draws.
    if (scissor) glDisable(GL_SCISSOR_TEST);
}

// Works from the remembered size and colour, so the same picture can be drawn again later without
// walking the stage.
void Renderer::drawStagePicture(const Frame& frame) {
    // Headless, no display paces the frames: nothing stops them from being queued faster than the software
    // rasterizer's threads draw them, and the driver keeps a scene's memory for every frame in its queue (its
    // pool grows to hundreds of megabytes and stays). The previous frame is finished before this one is queued,
    // as a display's swap would see to; the frame's logic still runs beside the previous frame's drawing.
    if (context_.headless()) glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, shownW_, shownH_);
    // glClear obeys the scissor, so it has to be off for the whole buffer to be cleared.
    glDisable(GL_SCISSOR_TEST);
    const uint32_t c = shownColor_;
    glClearColor(float((c >> 16) & 0xFF) / 255.f, float((c >> 8) & 0xFF) / 255.f, float(c & 0xFF) / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // An off-screen draw may have left its own size here, and submit() takes the projection from
    // these fields.
    targetW_ = shownW_;
    targetH_ = shownH_;
    submit(frame);
    // The swap count tells later whether this picture is still in the back buffer.
    drawnAtSwap_ = context_.swaps();
}

// True means that the back buffer holds a picture to present. False means that there is no
// drawable area or that an equal picture has already been presented.
bool Renderer::renderStage(Stage& stage) {
    int w = 0, h = 0;
    context_.drawableSize(w, h);
    if (w <= 0 || h <= 0) return false;
    beginTarget(w, h);
    forceNoSmoothing_ = stage.quality() == "low";
    RenderState s;
    // Stage units become drawable pixels: a stage 800 wide on 1200 pixels is scaled by 1.5. A
    // stage without a size keeps scale 1, which avoids dividing by zero.
    s.matrix = Matrix(stage.stageWidth() > 0 ? double(w) / stage.stageWidth() : 1, 0, 0,
                      stage.stageHeight() > 0 ? double(h) / stage.stageHeight() : 1, 0, 0);
    // Kept for the hooks, whose drawTexture() and renderObject() calls place things in stage
    // coordinates.
    stageState_ = s;
    RenderState root = s.child(stage);
    if (stage.hasVisibleArea()) stage.render(*this, root);
    // Runs over a copy, so a hook may add or remove hooks while the loop is going.
    auto hooks = hooks_;
    for (auto& hook : hooks) hook(*this);
    forceNoSmoothing_ = false;
    const uint32_t color = stage.color();
    // Vertices and texture names stay equal when a texture's pixels are replaced, so this counter
    // is compared as well.
    const uint64_t pixels = ConcreteTexture::pixelsGeneration();
    if (shownValid_ && w == shownW_ && h == shownH_ && color == shownColor_ && pixels == shownPixels_ &&
        frame_ == shown_) {
        // No submit ran for this frame, and an off-screen draw may have changed the counts since,
        // so they are set from the kept frame.
        lastDrawCalls_ = int(shown_.batches.size());
        lastQuads_ = int(shown_.vertices.size() / 4);
        frame_.clear();
        // Drawn and not yet presented: the back buffer holds it.
        return shownAtSwap_ == context_.swaps();
    }
    // The new frame becomes the one to compare with next time, and the old one's storage is handed
    // back for collecting.
    std::swap(frame_, shown_);
    frame_.clear();
    shownValid_ = true;
    shownW_ = w, shownH_ = h;
    shownColor_ = color;
    shownPixels_ = pixels;
    drawStagePicture(shown_);
    shownAtSwap_ = drawnAtSwap_;
    return true;
}

// Draws the texture at its own width and height; a trim frame is not taken into account. The
// matrix leads to stage coordinates, and the stage's scale to pixels is added after it.
void Renderer::drawTexture(const Texture& texture, const Matrix& toStage, double alpha, BlendMode::Id blend,
                           bool smoothing, uint32_t color) {
    RenderState s = stageState_;
    Matrix m = toStage;
    m.concat(stageState_.matrix);
    s.matrix = m;
    s.alpha = alpha;
    // There is no parent to inherit from here, so Auto becomes Normal.
    s.blend = blend == BlendMode::Auto ? BlendMode::Normal : blend;
    double w = texture.width(), h = texture.height();
    Point local[4] = {Point(0, 0), Point(w, 0), Point(0, h), Point(w, h)};
    static const Point unit[4] = {Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1)};
    Point uv[4];
    // The quad is drawn from the root texture, so the unit corners are mapped to the part this
    // texture occupies there.
    for (int i = 0; i < 4; ++i) uv[i] = texture.uvMatrix().transformPoint(unit[i]);
    uint32_t rgb[4] = {color, color, color, color};
    float a[4] = {1, 1, 1, 1};
    drawQuad(s, local, uv, rgb, a, texture.root(), smoothing);
}

// The given matrix takes the place of the object's own transformation, while its own alpha, blend
// mode and visibility still count.
void Renderer::renderObject(DisplayObject& object, const Matrix& toStage, double alpha) {
    if (!object.DisplayObject::visible() || alpha * object.DisplayObject::alpha() == 0) return;
    RenderState s = stageState_;
    Matrix m = toStage;
    m.concat(stageState_.matrix);
    s.matrix = m;
    s.alpha = alpha * object.DisplayObject::alpha();
    if (object.blendModeId() != BlendMode::Auto) s.blend = object.blendModeId();
    object.render(*this, s);
}

namespace {
// The texture and frame buffer of one off-screen draw: however the draw ends, both are deleted and the
// screen's frame buffer is bound again.
class OffscreenTarget {
public:
    // Leaves its frame buffer bound, so the drawing and reading that follow go to this texture.
    OffscreenTarget(int width, int height) {
        glGenTextures(1, &tex_);
        glBindTexture(GL_TEXTURE_2D, tex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
    }
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &tex_);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    // Asks about the bound frame buffer, so it has to be called while this target is still bound.
    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

private:
    unsigned tex_ = 0, fbo_ = 0;
};
}  // namespace

// The object's position in its parent is ignored: without a transform its local origin lands at
// the top-left of the bitmap. A width or height of zero or less gives an empty bitmap, even before
// the context is open.
BitmapData Renderer::drawToBitmapData(DisplayObject& object, int width, int height, std::optional<Matrix> transform) {
    if (width <= 0 || height <= 0) return BitmapData();
    if (!context_.live()) throw GpuError("drawToBitmapData: the GPU context is not open yet");
    BitmapData out;
    {
        OffscreenTarget target(width, height);
        if (!target.complete()) throw GpuError("drawToBitmapData: the render target could not be made");
        // The stage's state comes back also when the object's drawing throws.
        struct Restore {
            RenderState& state;
            RenderState saved;
            ~Restore() { state = saved; }
        } restore{stageState_, stageState_};
        beginTarget(width, height);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        // Starts fully transparent, so pixels that the object does not cover keep alpha 0.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        RenderState s;
        s.matrix = transform ? *transform : Matrix();
        s.alpha = object.DisplayObject::alpha();
        if (object.blendModeId() != BlendMode::Auto) s.blend = object.blendModeId();
        // The stage's scale must not apply here: with an identity state, a renderObject() or
        // drawTexture() call made during the drawing lands in bitmap pixels.
        stageState_ = RenderState();
        if (object.DisplayObject::visible()) object.render(*this, s);
        submit(frame_);
        frame_.clear();
        // Read inside this block, because the target is deleted at its end.
        out = readPixels(width, height, true);
    }
    if (out.empty()) throw GpuError("drawToBitmapData: the render target could not be made");
    return out;
}

// If a swap came after the last drawing, the kept frame is drawn again first, provided that the
// drawable still has the same size. Without a live context the bitmap is empty.
BitmapData Renderer::readBackBuffer(bool straightAlpha) {
    if (!context_.live()) return BitmapData();
    int w = 0, h = 0;
    context_.drawableSize(w, h);
    // After a swap the back buffer holds nothing to count on.
    if (shownValid_ && drawnAtSwap_ != context_.swaps() && w == shownW_ && h == shownH_) drawStagePicture(shown_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return readPixels(w, h, straightAlpha);
}

// The picture is read and encoded before the file is opened; false means that the file could not
// be opened or the write failed.
bool Renderer::saveScreenshot(const std::string& path) {
    auto png = image::ImageDecoder::encodePng(readBackBuffer());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    return bool(out);
}

}  // namespace vt::gpu
