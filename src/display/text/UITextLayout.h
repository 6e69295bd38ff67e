#pragma once
// The layout rules of the bitmap-font text, apart from any drawing: font size to scale, the English pre-wrap,
// the colour markup, the icon tokens and the placement of each glyph. UITextField draws what this computes.
// Texts are handled in UTF-16 units, since glyphs are named by the decimal UTF-16 code they draw.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/text/ColorUtil.h"
#include "display/text/UIColorData.h"

namespace vt {

class UITextLayout {
public:
    struct Scale {
        double glyph = 1;
        double figure = 0.74;
    };
    // Size of a glyph's texture at scale 1.
    struct GlyphSize {
        double width = 0;
        double height = 0;
    };
    using GlyphLookup = std::function<std::optional<GlyphSize>(int32_t code)>;

    struct Params {
        double scaleX = 1, scaleY = 1;  // glyph scale
        double figureScale = 0.74;
        int32_t multilineW = 0;
        int32_t maxHeight = 0;
        double leading = 0;
        ColorSet colors = ColorUtil::white();
    };

    struct Glyph {
        int32_t code = 0;  // the glyph's name (after the substitutions)
        bool figure = false;  // drawn into the figure container
        double x = 0;
        double y = 0;  // inside its container (which sits at y = 4 in the field)
        double scaleX = 1, scaleY = 1;
        double width = 0, height = 0;  // scaled
        ColorSet colors{};
    };
    struct Icon {
        std::string name;  // "cash" or "money"
        double x = 0, y = 0;
        double scaleX = 1, scaleY = 1;
    };
    struct Result {
        std::vector<Glyph> glyphs;
        std::vector<Icon> icons;
        // Left edge and width of the bounds of the drawn glyphs in field coordinates (0 when none).
        double boundsLeft = 0;
        double boundsWidth = 0;
    };

    static const std::vector<std::string>& colorTable();
    static const std::vector<std::string>& iconTable();

    // The scales of a font size (27, which no table row names, takes the row of 28).
    static Scale scaleForSize(int32_t fontSize);

    static std::u16string toUtf16(const std::string& utf8);
    static std::string toUtf8(const std::u16string& units);

    // "\" followed by "n" becomes a line break.
    static std::u16string replaceLineBreaks(const std::u16string& text);
    // English pre-wrap at blanks by the measured widths of the Latin glyphs.
    static std::u16string initEn(const std::u16string& text, double scaleX, int32_t wrapWidth,
                                 const std::map<int32_t, double>& enWeight);
    // Takes the colour markup out of the text and answers the ranges of each markup name.
    static std::map<std::string, std::vector<UIColorData>> initColor(std::u16string& text);
    // Replaces the icon tokens with blanks and answers (index, icon name) of each.
    static std::map<int32_t, std::string> initIcon(std::u16string& text);
    // The markup name that colours index i, or "" for the field's own colours.
    static std::string colorNameAt(const std::map<std::string, std::vector<UIColorData>>& ranges, int32_t i);

    // The whole pipeline after the raw text: line breaks, English wrap (when english), markup, icons, layout.
    static Result layout(const std::string& text, const Params& p, const GlyphLookup& glyphs, bool english,
                         const std::map<int32_t, double>& enWeight);

    // Placement alone, for a text whose markup and icons were taken out already.
    static Result place(const std::u16string& text, const std::map<std::string, std::vector<UIColorData>>& ranges,
                        const std::map<int32_t, std::string>& icons, const Params& p, const GlyphLookup& glyphs);

    static constexpr int32_t TEXT_ALIGN_LEFT = 0;
    static constexpr int32_t TEXT_ALIGN_CENTER = 1;
    static constexpr int32_t TEXT_ALIGN_RIGHT = 2;
    // The field's x for its anchor, alignment and drawn width.
    static double alignedX(int32_t align, double starX, double width);

    // Character classes, by code after the substitutions.
    static bool isFigure(int32_t code);
    static bool isTopAligned(int32_t code);
    static bool isBottomAligned(int32_t code);
    static bool isSpacedBefore(int32_t code);
    static bool isSpacedAfter(int32_t code);
    static int32_t substitute(int32_t code);
};

}  // namespace vt
