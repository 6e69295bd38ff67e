#pragma once
// Text drawn by a system font (found through fontconfig, opened with SDL2_ttf) into RGBA bitmaps: whole lines
// for the labels of the art, and single characters cut to the font's em box for the bitmap font.
// Each instance opens its own font objects, so instances may draw on different threads at once (one
// instance is used by one thread at a time); finding and opening fonts is serialized inside.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/image/Bitmap.h"

typedef struct _TTF_Font TTF_Font;

namespace vt::content {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TextRaster {
public:
    // The family used for everything: it holds Latin, digits, CJK and the punctuation the texts use.
    static constexpr const char* FAMILY = "Noto Sans CJK SC";

    // Throws FontError when no font can be found or opened.
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // One line of text in one colour, trimmed to the ink's rows and the pen's advance; with an outline colour
    // (alpha above 0), ringed by `outline` pixels of it. Throws FontError for a character the font lacks.
    image::Bitmap line(const std::string& utf8, int pixelSize, uint32_t rgba, bool bold = false,
                       uint32_t outlineRgba = 0, int outline = 0);

    // One character of the bitmap font: white, as wide as its advance and as tall as the em box (pixelSize),
    // so every glyph of a line shares one baseline. A character the font lacks gives an empty bitmap.
    image::Bitmap glyph(uint16_t code, int pixelSize);

private:
    struct FaceFile {
        std::string file;
        int index = 0;
        bool syntheticBold = false;
    };
    TTF_Font* font(int pixelSize, bool bold);
    FaceFile regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace vt::content
