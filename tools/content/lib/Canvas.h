#pragma once
// Drawing of the sample art into RGBA bitmaps: filled and outlined rounded boxes and ellipses with a vertical
// gradient, a gloss band, and bitmaps (rendered text) blended on top. Colours are 0xRRGGBBAA; edges are
// anti-aliased by coverage so the pictures stay smooth when the GPU scales them.
#include <cstdint>
#include <string>

#include "platform/image/Bitmap.h"

namespace vt::content {

// "#RRGGBB" or "#RRGGBBAA" to 0xRRGGBBAA; throws std::invalid_argument on anything else.
uint32_t parseColor(const std::string& text);

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
public:
    explicit Canvas(image::Bitmap& target) : bmp_(target) {}

    // Blends one colour over a pixel with the given coverage (0..1); pixels outside the bitmap are ignored.
    void blend(int32_t x, int32_t y, uint32_t rgba, double coverage = 1.0);

    // A rounded box (radius clamped to half the shorter side) filled top to bottom (or, across, left to right)
    // from one colour to another.
    void fillRoundRect(const Box& b, double radius, uint32_t top, uint32_t bottom, bool across = false);
    // Its outline, `width` pixels wide, inside the box.
    void strokeRoundRect(const Box& b, double radius, double width, uint32_t rgba);
    void fillEllipse(const Box& b, uint32_t top, uint32_t bottom, bool across = false);
    void strokeEllipse(const Box& b, double width, uint32_t rgba);
    // The rhombus whose corners are the middles of the box's sides (a cell of an isometric grid).
    void fillDiamond(const Box& b, uint32_t top, uint32_t bottom, bool across = false);
    void strokeDiamond(const Box& b, double width, uint32_t rgba);
    // A lighter band over the upper part of the shape, as light falling on a raised surface.
    void glossRoundRect(const Box& b, double radius);
    // Draws src with its top left corner at (x, y), multiplying its alpha by `alpha`.
    void draw(const image::Bitmap& src, int32_t x, int32_t y, double alpha = 1.0);

private:
    template <class Coverage>
    void fillShape(const Box& b, uint32_t top, uint32_t bottom, bool across, Coverage cov);
    image::Bitmap& bmp_;
};

}  // namespace vt::content
