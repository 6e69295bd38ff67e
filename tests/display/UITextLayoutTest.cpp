#include <gtest/gtest.h>

#include "display/text/UITextLayout.h"

using namespace vt;

namespace {
// Every code has a glyph of 10 x 20 except the blank (4 x 20) and the codes listed as missing.
UITextLayout::GlyphLookup font(std::vector<int32_t> missing = {}) {
    return [missing](int32_t code) -> std::optional<UITextLayout::GlyphSize> {
        for (int32_t m : missing)
            if (m == code) return std::nullopt;
        if (code == 32) return UITextLayout::GlyphSize{4, 20};
        return UITextLayout::GlyphSize{10, 20};
    };
}

UITextLayout::Result lay(const std::string& text, UITextLayout::Params p = {}, bool en = false,
                         const std::map<int32_t, double>& w = {}) {
    return UITextLayout::layout(text, p, font(), en, w);
}

UITextLayout::Params sized(int32_t size) {
    UITextLayout::Params p;
    auto s = UITextLayout::scaleForSize(size);
    p.scaleX = p.scaleY = s.glyph;
    p.figureScale = s.figure;
    return p;
}

// Each glyph's line, from 0, and the glyphs that start a line: one 16 or more below the glyph before it.
struct Lines {
    std::vector<int> of;
    std::vector<size_t> starts;
};
Lines linesOf(const UITextLayout::Result& r) {
    Lines l;
    int line = 0;
    for (size_t i = 0; i < r.glyphs.size(); ++i) {
        if (i > 0 && r.glyphs[i].y >= r.glyphs[i - 1].y + 16) ++line, l.starts.push_back(i);
        l.of.push_back(line);
    }
    return l;
}
}  // namespace

TEST(UITextLayout, FontSizeTable) {
    struct Row {
        int32_t size;
        double glyph, figure;
        int32_t lineBox;
    };
    const Row rows[] = {{12, 0.78, 0.62, 18}, {18, 0.78, 0.62, 18}, {19, 0.85, 0.69, 20}, {20, 0.85, 0.69, 20},
                        {22, 0.91, 0.75, 21}, {24, 1.0, 0.84, 24},  {26, 1.1, 0.94, 26},  {28, 1.15, 0.99, 27},
                        {30, 1.15, 1.04, 27}, {31, 1.15, 1.10, 27}, {34, 1.15, 1.15, 27}, {35, 1.15, 0.99, 27},
                        {36, 1.15, 1.21, 27}, {60, 1.15, 1.21, 27}};
    for (const auto& r : rows) {
        auto s = UITextLayout::scaleForSize(r.size);
        EXPECT_NEAR(s.glyph, r.glyph, 1e-9) << r.size;
        EXPECT_NEAR(s.figure, r.figure, 1e-9) << r.size;
        EXPECT_EQ(static_cast<int32_t>(24 * s.glyph), r.lineBox) << r.size;
    }
}

TEST(UITextLayout, UnsizedFieldDrawsGlyphsAtOneAndFiguresAtPoint74) {
    auto r = lay("中1");
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_FALSE(r.glyphs[0].figure);
    EXPECT_DOUBLE_EQ(r.glyphs[0].scaleX, 1);
    EXPECT_TRUE(r.glyphs[1].figure);
    EXPECT_DOUBLE_EQ(r.glyphs[1].scaleX, 0.74);
    EXPECT_DOUBLE_EQ(r.glyphs[1].x, 11);  // 10 wide plus 1
}

TEST(UITextLayout, VerticalPlacementByClass) {
    // Line box 24 at scale 1: ordinary glyphs centred, top-aligned at the top, bottom-aligned at the bottom,
    // figures one pixel below an ordinary glyph; the containers sit at y = 4.
    auto r = lay("中\"，1");
    ASSERT_EQ(r.glyphs.size(), 4u);
    EXPECT_DOUBLE_EQ(r.glyphs[0].y + 4, 2);        // (24 - 20) / 2
    EXPECT_DOUBLE_EQ(r.glyphs[1].y + 4, 0);        // 24 - 24
    EXPECT_DOUBLE_EQ(r.glyphs[2].y + 4, 4);        // ceil(24 - 20)
    EXPECT_DOUBLE_EQ(r.glyphs[3].y + 4, 12 - 7.4 + 1);  // (24 - 14.8) / 2 + 1
}

TEST(UITextLayout, FullWidthCommaIsSpacedBeforeAndAfter) {
    auto r = lay("中，中");
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_DOUBLE_EQ(r.glyphs[1].x, 14);  // 11 + 3
    EXPECT_DOUBLE_EQ(r.glyphs[2].x, 37);  // 14 + 11 + 12
}

TEST(UITextLayout, MissingGlyphTakesNoRoomButSpacedAfterStillMoves) {
    auto r = UITextLayout::layout("a，b", {}, font({65292}), false, {});
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(r.glyphs[1].x, 8 + 12);  // a: 7.4 + 1 -> 8; the comma draws nothing but moves 12
}

TEST(UITextLayout, CashTokenPlacesIconAndLeavesSixBlanks) {
    auto r = lay("[cash]12");
    ASSERT_EQ(r.icons.size(), 1u);
    EXPECT_EQ(r.icons[0].name, "cash");
    EXPECT_DOUBLE_EQ(r.icons[0].x, 3);
    EXPECT_DOUBLE_EQ(r.icons[0].y, -3);
    // Pen after the icon: 3 + floor(40 - 36) + 4 = 11; then six blanks of 3 + 4 + 1 each.
    ASSERT_EQ(r.glyphs.size(), 8u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(r.glyphs[k].code, 32);
        EXPECT_DOUBLE_EQ(r.glyphs[k].x, 14 + 8 * k) << k;
    }
    EXPECT_DOUBLE_EQ(r.glyphs[6].x, 11 + 6 * 8);
    EXPECT_TRUE(r.glyphs[6].figure);
}

TEST(UITextLayout, MoneyTokenLeavesSevenBlanksAndIconOnLaterLine) {
    auto p = sized(20);  // scale 0.85
    auto r = UITextLayout::layout("a\n[money]", p, font(), false, {});
    ASSERT_EQ(r.icons.size(), 1u);
    EXPECT_EQ(r.icons[0].name, "money");
    EXPECT_NEAR(r.icons[0].y, 23 * 0.85 - 3, 1e-9);
    EXPECT_DOUBLE_EQ(r.icons[0].scaleX, 0.85);
    size_t blanks = 0;
    for (const auto& g : r.glyphs) blanks += g.code == 32;
    EXPECT_EQ(blanks, 7u);
    // Pen after the icon: 3 + floor(34 - 42 * 0.85) + 4 = 3 - 2 + 4; the first blank 3 further.
    EXPECT_DOUBLE_EQ(r.glyphs[1].x, 5 + 3);
}

TEST(UITextLayout, MarkupColours) {
    struct Case {
        const char* text;
        std::vector<ColorSet> colours;
    };
    const ColorSet field = ColorUtil::white();
    const Case cases[] = {
        {"<green>a</green>b<red>c</red>", {ColorUtil::green(), field, ColorUtil::red()}},
        {"<green>a<cash>1</cash>b</green>", {ColorUtil::green(), ColorUtil::cash(), ColorUtil::green()}},
        {"<green>a<red>1</red>b</green>", {ColorUtil::green(), ColorUtil::green(), ColorUtil::green()}},
        {"<green>ab", {field, field}},
        {"</green>", std::vector<ColorSet>(8, field)},
        {"<purple>a</purple>", std::vector<ColorSet>(18, field)},
    };
    for (const auto& c : cases) {
        auto r = lay(c.text);
        ASSERT_EQ(r.glyphs.size(), c.colours.size()) << c.text;
        for (size_t i = 0; i < c.colours.size(); ++i) EXPECT_EQ(r.glyphs[i].colors, c.colours[i]) << c.text << i;
    }
}

TEST(UITextLayout, NestedRangesKeepTheSourceIndices) {
    std::u16string t = u"<green>a<cash>1</cash>b</green>";
    auto ranges = UITextLayout::initColor(t);
    EXPECT_EQ(t, u"a1b");
    ASSERT_EQ(ranges["green"].size(), 1u);
    EXPECT_EQ(ranges["green"][0].star, 0);
    EXPECT_EQ(ranges["green"][0].end, 16);  // taken while the inner tags were still there
    EXPECT_EQ(ranges["cash"][0].star, 1);
    EXPECT_EQ(ranges["cash"][0].end, 2);
}

TEST(UITextLayout, MaxHeightStopsAtTheLineThatDoesNotFit) {
    UITextLayout::Params p;
    p.maxHeight = 46;
    auto r = lay("a\nb\nc d", p);
    ASSERT_EQ(r.glyphs.size(), 2u);  // 23 x 3 = 69 > 46
    p.leading = 1;  // 24 x 2 = 48 > 46 already on line 2
    EXPECT_EQ(lay("a\nb", p).glyphs.size(), 1u);
}

TEST(UITextLayout, LeadingAndLineBoxOnLaterLines) {
    UITextLayout::Params p;
    p.leading = 5;
    auto r = lay("中\\n中", p);  // the two-character escape is a line break too
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(r.glyphs[1].x, 0);
    EXPECT_DOUBLE_EQ(r.glyphs[1].y - r.glyphs[0].y, 24 + 5);
}

// A glyph starts the next line when the pen before it, times the field's glyph scale, passes the wrap width: a
// pen that only meets the width keeps the glyph on the line, and below size 24 the scale lets the line run past
// the width itself. A closing mark wraps like any glyph.
TEST(UITextLayout, CharacterWrapWhenThePenTimesTheScalePassesTheWidth) {
    struct Row {
        const char* name;
        std::string text;
        int32_t size;  // 0: unsized
        int32_t width;
        std::vector<int> lines;  // the line of each glyph, from 0
    };
    // Unsized: characters step 11. Size 20: scale 0.85, characters step 9.
    const Row rows[] = {
        {"a pen that meets the width stays", "中中中中", 0, 22, {0, 0, 0, 1}},
        {"one pixel less wraps earlier", "中中中", 0, 21, {0, 0, 1}},
        {"small size: the scale stretches the line", "中中中中中", 20, 27, {0, 0, 0, 0, 1}},
        {"a closing mark wraps alone", "中中中！", 0, 22, {0, 0, 0, 1}},
        {"a glyph wider than the width stays alone", "中中", 0, 5, {0, 1}},
    };
    for (const auto& row : rows) {
        UITextLayout::Params p = row.size ? sized(row.size) : UITextLayout::Params{};
        p.multilineW = row.width;
        auto r = lay(row.text, p);
        const auto lines = linesOf(r);
        EXPECT_EQ(lines.of, row.lines) << row.name;
        for (size_t i : lines.starts) EXPECT_LE(r.glyphs[i].x, 3) << row.name << " glyph " << i << " starts its line";
    }
}

// A wrap never cuts a run of figures (a price, a percentage): the part already on the full line goes down with
// the glyph that wraps. A run that starts its line, wider than the wrap width, wraps glyph by glyph; a blank or
// a character ends the run.
TEST(UITextLayout, WrapKeepsARunOfFiguresOnOneLine) {
    struct Row {
        const char* name;
        std::string text;
        int32_t width;
        std::vector<int> lines;  // the line of each glyph, from 0
    };
    // Unsized: characters step 11, figures 8 (7.4 wide plus 1, cut).
    const Row rows[] = {
        {"price after characters", "中中50", 25, {0, 0, 1, 1}},
        {"percentage", "中1%的", 16, {0, 1, 1, 1}},
        {"run longer than the width", "12345", 16, {0, 0, 0, 1, 1}},
        {"blank ends the run", "中1 2", 20, {0, 0, 0, 1}},
        {"character ends the run", "中1中2", 22, {0, 0, 0, 1}},
    };
    for (const auto& row : rows) {
        UITextLayout::Params p;
        p.multilineW = row.width;
        auto r = lay(row.text, p);
        ASSERT_EQ(r.glyphs.size(), row.lines.size()) << row.name;
        // A glyph that does not stand right of the one before starts a line, at 0, one line box lower.
        int line = 0;
        for (size_t i = 0; i < r.glyphs.size(); ++i) {
            const auto& g = r.glyphs[i];
            if (i > 0 && g.x <= r.glyphs[i - 1].x) {
                ++line;
                EXPECT_DOUBLE_EQ(g.x, 0) << row.name << " glyph " << i;
                EXPECT_GE(g.y, r.glyphs[i - 1].y + 16) << row.name << " glyph " << i;
            }
            EXPECT_EQ(line, row.lines[i]) << row.name << " glyph " << i;
        }
        EXPECT_DOUBLE_EQ(r.boundsLeft, 0) << row.name;
    }
}

// A price wraps with its icon: the icon, its token's blanks and the figures start the next line together.
TEST(UITextLayout, WrapTakesAPricesIconAlongWithItsFigures) {
    UITextLayout::Params p;
    p.multilineW = 60;
    auto r = lay("中中[cash]5", p);
    ASSERT_EQ(r.icons.size(), 1u);
    ASSERT_EQ(r.glyphs.size(), 9u);
    EXPECT_DOUBLE_EQ(r.icons[0].x, 0);
    EXPECT_DOUBLE_EQ(r.icons[0].y, 23 - 3);
    EXPECT_DOUBLE_EQ(r.glyphs[1].y, r.glyphs[0].y);
    for (size_t k = 2; k < r.glyphs.size(); ++k) {
        EXPECT_LT(r.glyphs[k].x, 60) << k;
        EXPECT_GT(r.glyphs[k].y, r.glyphs[0].y + 16) << k << " stays on the first line";
    }
    EXPECT_GT(r.glyphs[8].x, r.glyphs[7].x);
}

TEST(UITextLayout, EnglishPreWrap) {
    std::map<int32_t, double> w;
    for (int c = 33; c <= 125; ++c) w[c] = 10;
    struct Case {
        std::u16string in;
        int32_t width;
        std::u16string out;
    };
    const Case cases[] = {
        // Words measure 26 each (two letters + 6); 26 + 26 = 52 >= 52 breaks (greater or equal).
        {u"ab cd ef", 52, u"ab\ncd\nef"},
        {u"ab cd ef", 53, u"ab cd\nef"},
        {u"ab cd", 0, u"ab cd"},
        // A line break inside a word keeps the blank after it and does not restart the line width.
        {u"a\nb cd", 0, u"a\nb cd"},
        // Tags are measured out: "<green>ab</green>" counts as 26.
        {u"<green>ab</green> cd", 53, u"<green>ab</green> cd"},
        {u"<green>ab</green> cd", 52, u"<green>ab</green>\ncd"},
        // Two blanks give an empty word (6 wide).
        {u"ab  cd", 0, u"ab  cd"},
    };
    for (const auto& c : cases) EXPECT_EQ(UITextLayout::initEn(c.in, 1, c.width, w), c.out) << c.width;
    // Before the font has loaded every word weighs 6.
    EXPECT_EQ(UITextLayout::initEn(u"ab cd", 1, 12, {}), u"ab\ncd");
}

TEST(UITextLayout, Alignment) {
    EXPECT_DOUBLE_EQ(UITextLayout::alignedX(UITextLayout::TEXT_ALIGN_CENTER, 200, 101), 150);
    EXPECT_DOUBLE_EQ(UITextLayout::alignedX(UITextLayout::TEXT_ALIGN_RIGHT, 200, 101), 99);
    EXPECT_DOUBLE_EQ(UITextLayout::alignedX(UITextLayout::TEXT_ALIGN_LEFT, 200, 101), 200);
    // A text drawn wider than any int32 (a damaged font atlas): half its width is clamped when cut.
    EXPECT_DOUBLE_EQ(UITextLayout::alignedX(UITextLayout::TEXT_ALIGN_CENTER, 0, 1e10), -2147483647.0);
}

TEST(UITextLayout, SubstitutedCodesUseOtherGlyphs) {
    auto r = lay("\u27B9\u2764");  // 10169 and 10084
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_EQ(r.glyphs[0].code, 9738);
    EXPECT_EQ(r.glyphs[1].code, 9736);
}

TEST(UITextLayout, Utf16RoundTripAndBadBytes) {
    EXPECT_EQ(UITextLayout::toUtf8(UITextLayout::toUtf16("a中😀")), "a中😀");
    EXPECT_EQ(UITextLayout::toUtf16("a\xC3"), u"a\uFFFD");
    // Overlong forms are no characters: one replacement per byte, as the classic text fields read them.
    EXPECT_EQ(UITextLayout::toUtf16("\xC0\x80"), u"\uFFFD\uFFFD");
    EXPECT_EQ(UITextLayout::toUtf16("\xE0\x80\xAF"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(UITextLayout::toUtf16("中").size(), 1u);
}

// Glyph widths come from atlas files: one that no 32-bit pen can hold stops the pen at the far end instead of
// wrapping it round to a negative place (an undefined conversion).
TEST(UITextLayout, OversizedGlyphWidthsClampThePen) {
    UITextLayout::GlyphLookup huge = [](int32_t code) -> std::optional<UITextLayout::GlyphSize> {
        if (code == 0x4E2D) return UITextLayout::GlyphSize{3e9, 20};  // 中
        return UITextLayout::GlyphSize{10, 20};
    };
    auto r = UITextLayout::layout("中a", {}, huge, false, {});
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(r.glyphs[1].x, 2147483647.0);

    // The English measure: a word wider than any line still breaks the line before it.
    auto wrapped = UITextLayout::initEn(u"a b", 1, 100, {{'a', 10}, {'b', 3e9}});
    EXPECT_EQ(wrapped, u"a\nb");
}
