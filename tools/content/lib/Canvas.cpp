/*
 * Paints anti-aliased shapes and pictures into an RGBA bitmap and parses the colour strings for
 * them, with colours packed as 0xRRGGBBAA. Each shape turns a signed distance into coverage,
 * fillShape walks the pixels of the shape's box and picks the gradient colour, and blend
 * composites the result. Pictures skip the distance step and go straight to blend. Later calls
 * land on top of earlier ones, so call order decides what stays visible.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vt::content {

// Throws std::invalid_argument on a wrong length, a missing # or a non-hex digit; both letter
// cases are accepted.
uint32_t parseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::invalid_argument("not a colour (#RRGGBB or #RRGGBBAA): \"" + text + "\"");
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        uint32_t d;
        if (c >= '0' && c <= '9') d = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f') d = uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = uint32_t(c - 'A' + 10);
        else throw std::invalid_argument("not a colour (#RRGGBB or #RRGGBBAA): \"" + text + "\"");
        v = v << 4 | d;
    }
    // Six digits fill only the low 24 bits, so they move up to make room for an opaque alpha:
    // "#102030" becomes 0x102030FF.
    return text.size() == 7 ? (v << 8 | 0xFF) : v;
}

namespace {

// Alpha is interpolated like the colour channels. Keep t within 0 to 1: the rounded value is not
// masked, so an overshoot would spill into the neighbouring channel.
uint32_t lerpColor(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const double ca = double((a >> shift) & 0xFF), cb = double((b >> shift) & 0xFF);
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// Coverage of a pixel centre at signed distance d from an edge (negative inside).
double edge(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

// Signed distance from (px, py) to a rounded box.
double roundRectDistance(const Box& b, double r, double px, double py) {
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    // Offsets from the core box left after shrinking by r; both are positive only in a corner
    // region, where the distance is measured to the arc's centre.
    const double qx = std::abs(px - cx) - (b.w / 2 - r), qy = std::abs(py - cy) - (b.h / 2 - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    // At the centre of a 20x20 box with r 4, both offsets are -6, giving -6 - 4 = -10, ten pixels
    // inside.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// Approximate signed distance to an ellipse (exact enough for anti-aliasing at these sizes).
double ellipseDistance(const Box& b, double px, double py) {
    const double rx = b.w / 2, ry = b.h / 2;
    const double nx = (px - (b.x + rx)) / rx, ny = (py - (b.y + ry)) / ry;
    const double k = std::sqrt(nx * nx + ny * ny);
    // With radii 20 and 10, a point 2 pixels beyond the long end has k 1.1 and yields 1, so edges
    // are softer there.
    return (k - 1.0) * std::min(rx, ry);
}

double clampRadius(const Box& b, double r) { return std::clamp(r, 0.0, std::min(b.w, b.h) / 2); }

}  // namespace

void Canvas::blend(int32_t x, int32_t y, uint32_t rgba, double coverage) {
    // This bounds test is what lets shapes and pictures hang over the bitmap's border.
    if (x < 0 || y < 0 || x >= bmp_.width || y >= bmp_.height || coverage <= 0) return;
    uint8_t* p = &bmp_.pixels[(size_t(y) * size_t(bmp_.width) + size_t(x)) * 4];
    const double sa = double(rgba & 0xFF) / 255.0 * std::min(coverage, 1.0);
    const double da = p[3] / 255.0;
    const double oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    const double src[3] = {double(rgba >> 24), double((rgba >> 16) & 0xFF), double((rgba >> 8) & 0xFF)};
    // Colours are stored unpremultiplied, hence the division by oa: half-covered red on an empty
    // pixel stays 255 red with alpha 128, not a darker red.
    for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::lround((src[i] * sa + p[i] * da * (1 - sa)) / oa));
    p[3] = uint8_t(std::lround(oa * 255));
}

template <class Coverage>
void Canvas::fillShape(const Box& b, uint32_t top, uint32_t bottom, bool across, Coverage cov) {
    // Rounds outwards to take in partly covered pixels: x 1.5 with width 3 visits columns 1 to 4.
    const int32_t x0 = int32_t(std::floor(b.x)), y0 = int32_t(std::floor(b.y));
    const int32_t x1 = int32_t(std::ceil(b.x + b.w)), y1 = int32_t(std::ceil(b.y + b.h));
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            // Sampled at pixel centres; a box no more than one pixel long in the gradient's
            // direction takes the first colour throughout.
            const double t = across ? (b.w > 1 ? std::clamp((x + 0.5 - b.x) / b.w, 0.0, 1.0) : 0.0)
                                    : (b.h > 1 ? std::clamp((y + 0.5 - b.y) / b.h, 0.0, 1.0) : 0.0);
            blend(x, y, lerpColor(top, bottom, t), cov(x + 0.5, y + 0.5));
        }
    }
}

void Canvas::fillRoundRect(const Box& b, double radius, uint32_t top, uint32_t bottom, bool across) {
    const double r = clampRadius(b, radius);
    fillShape(b, top, bottom, across, [&](double px, double py) { return edge(roundRectDistance(b, r, px, py)); });
}

void Canvas::strokeRoundRect(const Box& b, double radius, double width, uint32_t rgba) {
    const double r = clampRadius(b, radius);
    fillShape(b, rgba, rgba, false, [&](double px, double py) {
        const double d = roundRectDistance(b, r, px, py);
        // The band lies inward from the outline: with width 2, d = -1 is fully covered and d = -3
        // is empty.
        return std::min(edge(d), edge(-(d + width)));
    });
}

void Canvas::fillEllipse(const Box& b, uint32_t top, uint32_t bottom, bool across) {
    fillShape(b, top, bottom, across, [&](double px, double py) { return edge(ellipseDistance(b, px, py)); });
}

void Canvas::strokeEllipse(const Box& b, double width, uint32_t rgba) {
    fillShape(b, rgba, rgba, false, [&](double px, double py) {
        const double d = ellipseDistance(b, px, py);
        return std::min(edge(d), edge(-(d + width)));
    });
}

// Distance to the rhombus's outline in pixels, negative inside (scaled by the shorter half-diagonal).
static double diamondDistance(const Box& b, double px, double py) {
    const double rx = b.w / 2, ry = b.h / 2;
    const double k = std::abs(px - (b.x + rx)) / rx + std::abs(py - (b.y + ry)) / ry;
    // The division by the square root of 2 makes this exact when both half-diagonals are equal.
    return (k - 1.0) * std::min(rx, ry) / std::sqrt(2.0);
}

void Canvas::fillDiamond(const Box& b, uint32_t top, uint32_t bottom, bool across) {
    fillShape(b, top, bottom, across, [&](double px, double py) { return edge(diamondDistance(b, px, py)); });
}

void Canvas::strokeDiamond(const Box& b, double width, uint32_t rgba) {
    fillShape(b, rgba, rgba, false, [&](double px, double py) {
        const double d = diamondDistance(b, px, py);
        return std::min(edge(d), edge(-(d + width)));
    });
}

void Canvas::glossRoundRect(const Box& b, double radius) {
    // Covers 6% to 48% of the height and fades downwards, so it must be drawn after the shape it
    // brightens.
    const Box band{b.x + b.w * 0.06, b.y + b.h * 0.06, b.w * 0.88, b.h * 0.42};
    fillRoundRect(band, clampRadius(band, radius * 0.8), 0xFFFFFF70, 0xFFFFFF10);
}

// Copies unscaled; alpha multiplies each source pixel's own alpha, and blend caps it at 1.
void Canvas::draw(const image::Bitmap& src, int32_t x, int32_t y, double alpha) {
    for (int32_t sy = 0; sy < src.height; ++sy)
        for (int32_t sx = 0; sx < src.width; ++sx) {
            const uint32_t c = src.pixel(sx, sy);
            if ((c & 0xFF) == 0) continue;
            blend(x + sx, y + sy, c, alpha);
        }
}

}  // namespace vt::content
