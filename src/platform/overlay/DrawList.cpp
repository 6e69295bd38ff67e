/*
 * Flattens a display tree into textured quads in drawing order, with corners in target space.
 * DrawList::build finds the map from world to target and starts a Builder at the root, which
 * recurses through containers and turns text, bitmaps and graphics fills into quads. An object
 * with cacheAsBitmap is instead drawn by the software renderer into a picture kept in a
 * process-wide list, and appears as one quad.
 */
#include "platform/overlay/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/overlay/Bitmap.h"
#include "platform/overlay/DisplayObjectContainer.h"
#include "platform/overlay/Shape.h"
#include "platform/overlay/SoftwareRenderer.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/TextField.h"

namespace vt::overlay {

namespace {

// Largest picture a cached object is drawn into; beyond it the cache is drawn at a smaller scale.
constexpr double kMaxCacheSide = 4096;

// A cached picture with the render version, pixels per local unit and local bounds it was made
// from. A difference in any of the three causes a redraw.
struct CacheEntry {
    BitmapDataPtr bitmap;
    uint64_t version = 0;
    double scale = 0;
    Rect bounds;
};

// Cached pictures live beside their objects, keyed weakly so a dropped object drops its picture.
std::vector<std::pair<std::weak_ptr<const DisplayObject>, CacheEntry>>& caches() {
    static std::vector<std::pair<std::weak_ptr<const DisplayObject>, CacheEntry>> c;
    return c;
}

// Finds or adds the entry for an object after dropping those whose objects are gone. Matching
// through a weak pointer, not a bare address, keeps a new object at a reused address from getting
// an old picture. An object that no shared_ptr owns cannot be keyed and yields null.
CacheEntry* cacheFor(const DisplayObject& o) {
    auto& c = caches();
    c.erase(std::remove_if(c.begin(), c.end(), [](const auto& e) { return e.first.expired(); }), c.end());
    for (auto& e : c)
        if (e.first.lock().get() == &o) return &e.second;
    auto self = o.weak_from_this();
    if (self.expired()) return nullptr;
    c.push_back({self, {}});
    return &c.back().second;
}

// Appends to a vector it holds by reference, which must outlive it. world_ serves only to place
// masks; the objects themselves are placed by the matrix handed down the recursion.
class Builder {
public:
    Builder(std::vector<Quad>& out, const Matrix& worldToTarget) : out_(out), world_(worldToTarget) {}

    // m maps the object's local space to the target, alpha is the product from the ancestors, and
    // clip is the common area of the masks so far, in target space. For the root, its own
    // visibility, alpha, mask role and cache switch are ignored; without that, drawing a cached
    // object into its picture would start caching it again without end.
    void object(const DisplayObject& o, const Matrix& m, double alpha, std::optional<Rect> clip, bool isRoot) {
        if (!isRoot && (!o.visible() || o.isMask())) return;
        if (!isRoot) alpha *= o.alpha();
        if (alpha <= 0) return;
        if (o.mask()) {
            const DisplayObject& mk = *o.mask();
            Rect r = (world_ * mk.concatenatedMatrix()).mapRect(mk.contentBounds());
            // Nested masks narrow the clip: 0 to 100 met by 50 to 150 leaves 50 to 100. An empty
            // result ends the whole branch.
            clip = clip ? clip->intersected(r) : r;
            if (clip->isEmpty()) return;
        }
        // Alpha and clip go on the quad and not into the picture, so fading a cached object needs
        // no redraw of it.
        if (!isRoot && o.cacheAsBitmap()) {
            cached(o, m, alpha, clip);
            return;
        }
        if (auto* tf = dynamic_cast<const TextField*>(&o)) {
            double s = DrawList::scaleOf(m);
            BitmapDataPtr bmp = tf->rasterize(s);
            Rect box = tf->contentBounds();
            // The texture coordinates stop where the box ends inside the picture: a box 50 wide at
            // scale 2 in a picture 128 wide uses u up to 100/128.
            quad(bmp, m, box, 0, 0, box.width * s / bmp->width(), box.height * s / bmp->height(), 0xFFFFFF, alpha,
                 true, clip);
            return;
        }
        if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
            if (b->bitmapData() && b->bitmapData()->width() > 0 && b->bitmapData()->height() > 0)
                quad(b->bitmapData(), m, b->contentBounds(), 0, 0, 1, 1, 0xFFFFFF, alpha, b->smoothing, clip);
            return;
        }
        if (auto* sh = dynamic_cast<const Shape*>(&o)) {
            fills(sh->graphics, m, alpha, clip);
            return;
        }
        // There is no return here, so a sprite that is also a container goes on to its children,
        // which land on top of its fills.
        if (auto* sp = dynamic_cast<const Sprite*>(&o)) fills(sp->graphics, m, alpha, clip);
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
            for (const auto& child : c->children()) object(*child, m * child->transform(), alpha, clip, false);
        }
    }

private:
    // A plain fill is the one-pixel white bitmap tinted with the fill colour, so fills and
    // pictures share one kind of quad.
    void fills(const Graphics& g, const Matrix& m, double alpha, const std::optional<Rect>& clip) {
        for (const auto& f : g.fills())
            quad(DrawList::white(), m, f.rect, 0, 0, 1, 1, f.color, alpha * f.alpha, true, clip);
    }

    void cached(const DisplayObject& o, const Matrix& m, double alpha, const std::optional<Rect>& clip) {
        Rect bounds = o.contentBounds();
        if (bounds.isEmpty()) return;
        double s = DrawList::scaleOf(m);
        // Bounds 8192 wide at scale 1 are reduced to scale 0.5, a picture 4096 wide that the quad
        // stretches back to full size.
        s = std::min(s, kMaxCacheSide / std::max(bounds.width, bounds.height));
        CacheEntry* entry = cacheFor(o);
        // Stands in when the object cannot be keyed; its picture is then redrawn on each build.
        CacheEntry local;
        if (!entry) entry = &local;
        if (!entry->bitmap || entry->version != o.renderVersion() || entry->scale != s || !(entry->bounds == bounds)) {
            int w = std::max(1, int(std::ceil(bounds.width * s))), h = std::max(1, int(std::ceil(bounds.height * s)));
            auto bmp = std::make_shared<BitmapData>(w, h);
            // Moves the top left of the bounds to the origin before scaling, as content may start
            // at negative coordinates and the picture starts at 0.
            Matrix toCache = Matrix::scale(s, s) * Matrix::translate(-bounds.x, -bounds.y);
            SoftwareRenderer::draw(*bmp, DrawList::build(o, toCache));
            entry->bitmap = bmp;
            entry->version = o.renderVersion();
            entry->scale = s;
            entry->bounds = bounds;
        }
        const auto& bmp = entry->bitmap;
        // The picture was rounded up to whole pixels, so the quad stops short of its edge: bounds
        // 10.3 wide at scale 1 give 11 pixels and u up to 10.3/11.
        quad(bmp, m, bounds, 0, 0, bounds.width * s / bmp->width(), bounds.height * s / bmp->height(), 0xFFFFFF,
             alpha, true, clip);
    }

    void quad(const BitmapDataPtr& bmp, const Matrix& m, Rect r, double u0, double v0, double u1, double v1,
              uint32_t color, double alpha, bool smoothing, std::optional<Rect> clip) {
        if (r.isEmpty() || alpha <= 0) return;
        Quad q;
        q.bitmap = bmp;
        q.color = color;
        q.alpha = alpha;
        q.smoothing = smoothing;
        // An axis-aligned quad is cut here and carries no clip. Any other stays whole and takes
        // the clip along, unless its bounding rectangle misses the clip altogether.
        if (clip && m.axisAligned()) {
            // Cut the rectangle to the clip in target space and the texture coordinates with it.
            Rect t = m.mapRect(r);
            Rect cut = t.intersected(*clip);
            if (cut.isEmpty()) return;
            bool flipX = m.a < 0, flipY = m.d < 0;
            // Fractions cut from each side: a target from 0 to 100 cut to 25 to 100 gives fl 0.25
            // and fr 0, so the rectangle loses its left quarter and u starts at 0.25.
            double fl = (cut.x - t.x) / t.width, fr = (t.right() - cut.right()) / t.width;
            double ft = (cut.y - t.y) / t.height, fb = (t.bottom() - cut.bottom()) / t.height;
            // Under a negative scale the target's left side is the local right side, so the
            // fractions swap before they are applied to local coordinates.
            if (flipX) std::swap(fl, fr);
            if (flipY) std::swap(ft, fb);
            double du = u1 - u0, dv = v1 - v0;
            Rect lr{r.x + fl * r.width, r.y + ft * r.height, r.width * (1 - fl - fr), r.height * (1 - ft - fb)};
            u0 += fl * du, u1 -= fr * du, v0 += ft * dv, v1 -= fb * dv;
            r = lr;
            clip.reset();
        } else if (clip) {
            if (m.mapRect(r).intersected(*clip).isEmpty()) return;
        }
        // Corners go row by row, not round the outline: the second is the local top right, the
        // third the bottom left.
        q.corners[0] = m.apply(r.x, r.y);
        q.corners[1] = m.apply(r.right(), r.y);
        q.corners[2] = m.apply(r.x, r.bottom());
        q.corners[3] = m.apply(r.right(), r.bottom());
        q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
        q.clip = clip;
        out_.push_back(std::move(q));
    }

    std::vector<Quad>& out_;
    Matrix world_;
};

}  // namespace

const BitmapDataPtr& DrawList::white() {
    static BitmapDataPtr w = std::make_shared<BitmapData>(1, 1, 0xFFFFFFFFu);
    return w;
}

// Takes the larger stretch of the two axes in steps of 1/64, so tiny zoom changes can reuse a
// cached picture: 1.3 becomes 83/64. A scale of 0 gives 1, and other results are at least 1/64.
double DrawList::scaleOf(const Matrix& m) {
    double s = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    if (!(s > 0)) return 1;
    return std::max(1.0 / 64, std::round(s * 64) / 64);
}

std::vector<Quad> DrawList::build(const DisplayObject& root, const Matrix& toTarget) {
    std::vector<Quad> out;
    // Masks may lie anywhere in the tree; the world-to-target map places them.
    Matrix rootWorld = root.concatenatedMatrix();
    // toTarget starts from the root's local space, so a world point is first taken back into that
    // space.
    Matrix world = toTarget * rootWorld.inverted();
    Builder b(out, world);
    b.object(root, toTarget, 1, std::nullopt, true);
    return out;
}

}  // namespace vt::overlay
