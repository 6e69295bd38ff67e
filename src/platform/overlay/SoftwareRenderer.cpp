/*
 * Paints textured quads into an RGBA bitmap on the CPU, in list order, so later quads lie over
 * earlier ones. For each quad it walks the pixels of the bounding box, maps each pixel centre back
 * to a place in the picture, samples there and blends the tinted result into the target. Rendering
 * a tree is the same pass over the list built from it, onto a new bitmap.
 */
#include "platform/overlay/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/overlay/Pixels.h"

namespace vt::overlay {

namespace {

// Texel of a bitmap with its coordinates held inside [lo, hi] (the shown part, in texels).
inline const uint8_t* texel(const BitmapData& b, int x, int y) {
    // Places outside the picture repeat its edge texels. The bitmap must not be empty, or the
    // upper bound would fall below the lower one; draw skips such bitmaps.
    x = std::clamp(x, 0, b.width() - 1);
    y = std::clamp(y, 0, b.height() - 1);
    return b.pixels() + (size_t(y) * size_t(b.width()) + size_t(x)) * 4;
}

// Bilinear sample in premultiplied form, returned straight.
void sample(const BitmapData& b, double fx, double fy, bool smooth, double out[4]) {
    // Texel centres lie at whole numbers here, so rounding finds the nearest: 2.7 texels across
    // comes in as 2.2 and picks texel 2.
    if (!smooth) {
        const uint8_t* p = texel(b, int(std::floor(fx + 0.5)), int(std::floor(fy + 0.5)));
        for (int k = 0; k < 4; ++k) out[k] = p[k];
        return;
    }
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    double acc[4] = {0, 0, 0, 0};
    const double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    const uint8_t* p[4] = {texel(b, x0, y0), texel(b, x0 + 1, y0), texel(b, x0, y0 + 1), texel(b, x0 + 1, y0 + 1)};
    for (int i = 0; i < 4; ++i) {
        // Weighting colour by alpha keeps the hidden colour of transparent texels out. Halfway
        // between opaque red and fully transparent green, the result is pure red with alpha 127.5.
        double a = p[i][3] * w[i];
        acc[0] += p[i][0] * a, acc[1] += p[i][1] * a, acc[2] += p[i][2] * a, acc[3] += a;
    }
    if (acc[3] <= 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    out[0] = acc[0] / acc[3], out[1] = acc[1] / acc[3], out[2] = acc[2] / acc[3], out[3] = acc[3];
}

}  // namespace

void SoftwareRenderer::draw(BitmapData& target, const std::vector<Quad>& quads) {
    const int W = target.width(), H = target.height();
    for (const Quad& q : quads) {
        if (!q.bitmap || q.bitmap->width() == 0 || q.bitmap->height() == 0) continue;
        // p = tl + s * (tr - tl) + t * (bl - tl); invert for (s, t).
        Point o = q.corners[0];
        double ax = q.corners[1].x - o.x, ay = q.corners[1].y - o.y;
        double bx = q.corners[2].x - o.x, by = q.corners[2].y - o.y;
        double det = ax * by - bx * ay;
        // A quad squashed to a line or a point has no area, so the mapping cannot be inverted.
        if (std::abs(det) < 1e-12) continue;
        double minX = o.x, maxX = o.x, minY = o.y, maxY = o.y;
        for (const Point& c : q.corners) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        if (q.clip) {
            minX = std::max(minX, q.clip->x), maxX = std::min(maxX, q.clip->right());
            minY = std::max(minY, q.clip->y), maxY = std::min(maxY, q.clip->bottom());
        }
        // Held inside the target, since the loops below write through raw pointers.
        int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(W, int(std::ceil(maxX)));
        int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(H, int(std::ceil(maxY)));
        const BitmapData& src = *q.bitmap;
        const double tw = src.width(), th = src.height();
        const double cr = ((q.color >> 16) & 0xFF) / 255.0, cg = ((q.color >> 8) & 0xFF) / 255.0,
                     cb = (q.color & 0xFF) / 255.0;
        for (int y = y0; y < y1; ++y) {
            double py = y + 0.5 - o.y;
            uint8_t* row = target.pixels() + size_t(y) * target.stride();
            for (int x = x0; x < x1; ++x) {
                double px = x + 0.5 - o.x;
                double s = (px * by - bx * py) / det;
                double t = (ax * py - px * ay) / det;
                // The far edges are excluded, so two quads that share an edge do not both paint a
                // pixel centred on it.
                if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
                if (q.clip && !q.clip->contains(x + 0.5, y + 0.5)) continue;
                double u = q.u0 + s * (q.u1 - q.u0), v = q.v0 + t * (q.v1 - q.v0);
                double c[4];
                sample(src, u * tw - 0.5, v * th - 0.5, q.smoothing, c);
                double a = c[3] * q.alpha;
                // Such an alpha would round to 0 and paint nothing.
                if (a < 0.5) continue;
                pixels::over(row + size_t(x) * 4, uint32_t(std::lround(c[0] * cr)), uint32_t(std::lround(c[1] * cg)),
                             uint32_t(std::lround(c[2] * cb)), uint32_t(std::min(255.0, std::round(a))));
            }
        }
    }
    target.touch();
}

BitmapDataPtr SoftwareRenderer::render(const DisplayObject& root, int width, int height) {
    auto bmp = std::make_shared<BitmapData>(width, height);
    draw(*bmp, DrawList::build(root));
    return bmp;
}

}  // namespace vt::overlay
