/*
 * Turns text into straight-alpha RGBA bitmaps with SDL2_ttf. The constructor resolves a regular
 * and a bold font file once; faces are then opened on demand per size and weight and kept until
 * destruction. Both drawing methods take a face from that cache, render in white and let toBitmap
 * put the colour in. From there a line may gain an outline ring, while a single glyph is cropped
 * to a fixed cell. Font lookup, opening and closing share one process-wide lock; drawing takes
 * none.
 */
#include "TextRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <mutex>

#include "platform/overlay/FontResolver.h"
#include "platform/runtime/Utf8.h"

namespace vt::content {

namespace {
const char* const kAlias = "vt-content";

// A rendered surface to straight RGBA; every pixel takes the colour, the surface's alpha is the ink.
image::Bitmap toBitmap(SDL_Surface* s, uint32_t rgba) {
    // Takes ownership of s, which is freed even when the conversion fails. RGBA32 means the bytes
    // R, G, B, A in memory on either endianness, so alpha is at offset 3 below.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) throw FontError(std::string("cannot convert a text surface: ") + SDL_GetError());
    image::Bitmap out(conv->w, conv->h);
    const auto* base = static_cast<const uint8_t*>(conv->pixels);
    const uint32_t a = rgba & 0xFF;
    for (int y = 0; y < conv->h; ++y)
        for (int x = 0; x < conv->w; ++x) {
            const uint8_t ink = base[size_t(y) * size_t(conv->pitch) + size_t(x) * 4 + 3];
            // The ink scales the colour's own alpha: ink 128 with alpha 128 gives 128 * 128 / 255
            // = 64.
            if (ink) out.setPixel(x, y, (rgba & 0xFFFFFF00) | (uint32_t(ink) * a / 255));
        }
    SDL_FreeSurface(conv);
    return out;
}
}  // namespace

// Font lookup (fontconfig) and opening (a new FreeType face) are not safe from several threads at once;
// drawing with faces of one's own is.
std::mutex& fontLock() {
    static std::mutex m;
    return m;
}

TextRaster::TextRaster() {
    std::lock_guard<std::mutex> g(fontLock());
    auto& fr = overlay::FontResolver::instance();
    if (!fr.ready()) throw FontError("SDL2_ttf could not be started");
    fr.setAlias(kAlias, FAMILY);
    for (bool bold : {false, true}) {
        auto face = fr.resolve(kAlias, bold);
        if (face.file.empty()) face = fr.fallback(bold);
        (bold ? bold_ : regular_) = FaceFile{face.file, face.index, face.syntheticBold};
    }
    // Only the regular face is mandatory; without a bold file, font() falls back to the regular
    // one.
    if (regular_.file.empty()) throw FontError(std::string("no font found for ") + FAMILY);
}

TextRaster::~TextRaster() {
    std::lock_guard<std::mutex> g(fontLock());
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextRaster::font(int pixelSize, bool bold) {
    if (auto it = fonts_.find({pixelSize, bold}); it != fonts_.end()) return it->second;
    const FaceFile& face = bold && !bold_.file.empty() ? bold_ : regular_;
    TTF_Font* f = nullptr;
    {
        std::lock_guard<std::mutex> g(fontLock());
        f = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    }
    // A failed open is not cached, so a later call tries again.
    if (!f) return nullptr;
    // The style stays on the cached face, so it is set once, and only where the file itself is not
    // a real bold.
    if (bold && (face.syntheticBold || bold_.file.empty())) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_[{pixelSize, bold}] = f;
    return f;
}

image::Bitmap TextRaster::line(const std::string& utf8, int pixelSize, uint32_t rgba, bool bold, uint32_t outlineRgba,
                               int outline) {
    if (utf8.empty()) return image::Bitmap(1, 1);
    TTF_Font* f = font(pixelSize, bold);
    if (!f) throw FontError("no font at size " + std::to_string(pixelSize));
    TTF_SetFontOutline(f, 0);
    // A character the font lacks would be baked into the picture as an empty box.
    for (char32_t cp : utf8::decode(utf8))
        if (!TTF_GlyphIsProvided32(f, cp)) {
            std::string one;
            utf8::append(one, cp);
            throw FontError("the font has no \"" + one + "\" for the text \"" + utf8 + "\"");
        }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) throw FontError(std::string("cannot render text: ") + TTF_GetError());
    image::Bitmap fill = toBitmap(s, rgba);
    // Without a ring the bitmap keeps the fill's size; with one it grows by 2 * outline each way.
    if (outline <= 0 || (outlineRgba & 0xFF) == 0) return fill;
    // The ring: the ink spread by `outline` pixels in every direction, drawn under the fill.
    image::Bitmap out(fill.width + 2 * outline, fill.height + 2 * outline);
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) {
            uint32_t best = 0;
            for (int dy = -outline; dy <= outline && best < 255; ++dy)
                for (int dx = -outline; dx <= outline; ++dx) {
                    // The + 1 rounds the disc out: for outline 2 the limit is 5, so offset (1, 2)
                    // counts while (2, 2), at 8, does not.
                    if (dx * dx + dy * dy > outline * outline + 1) continue;
                    const int32_t sx = x - outline + dx, sy = y - outline + dy;
                    if (sx < 0 || sy < 0 || sx >= fill.width || sy >= fill.height) continue;
                    best = std::max(best, fill.pixel(sx, sy) & 0xFF);
                }
            if (best) out.setPixel(x, y, (outlineRgba & 0xFFFFFF00) | (best * (outlineRgba & 0xFF) / 255));
        }
    for (int32_t y = 0; y < fill.height; ++y)
        for (int32_t x = 0; x < fill.width; ++x) {
            const uint32_t c = fill.pixel(x, y);
            const uint32_t sa = c & 0xFF;
            if (!sa) continue;
            const uint32_t d = out.pixel(x + outline, y + outline);
            // Straight-alpha "over" in integers: enough for a label.
            const uint32_t da = d & 0xFF;
            // Ink 128 over an opaque ring gives 128 + 255 * 127 / 255 = 255; a white fill over a
            // black ring then gives 255 * 128 / 255 = 128 per channel.
            const uint32_t oa = sa + da * (255 - sa) / 255;
            uint32_t px = oa;
            for (int shift = 24; shift >= 8; shift -= 8) {
                const uint32_t cs = (c >> shift) & 0xFF, cd = (d >> shift) & 0xFF;
                px |= ((cs * sa + cd * da * (255 - sa) / 255) / std::max<uint32_t>(oa, 1)) << shift;
            }
            out.setPixel(x + outline, y + outline, px);
        }
    return out;
}

image::Bitmap TextRaster::glyph(uint16_t code, int pixelSize) {
    TTF_Font* f = font(pixelSize, false);
    if (!f) throw FontError("no font at size " + std::to_string(pixelSize));
    TTF_SetFontOutline(f, 0);
    if (!TTF_GlyphIsProvided(f, code)) return {};
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics(f, code, &minx, &maxx, &miny, &maxy, &advance) != 0 || advance <= 0) return {};
    SDL_Surface* s = TTF_RenderGlyph_Blended(f, code, SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    image::Bitmap full = toBitmap(s, 0xFFFFFFFF);
    // The em box sits on the baseline with 0.88 of it above (the CJK ideographic box of this family).
    const int ascent = TTF_FontAscent(f);
    // Surface row that becomes output row 0. At size 32 the box has int(28.66) = 28 rows above the
    // baseline, so an ascent of 37 gives 9. A negative value leaves the upper rows unwritten.
    const int top = ascent - int(pixelSize * 0.88 + 0.5);
    image::Bitmap out(advance, pixelSize);
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) {
            const int32_t sy = y + top;
            // Ink outside the cell is cut off, and cell pixels the surface does not cover are left
            // as the bitmap was created.
            if (sy < 0 || sy >= full.height || x >= full.width) continue;
            out.setPixel(x, y, full.pixel(x, sy));
        }
    return out;
}

}  // namespace vt::content
