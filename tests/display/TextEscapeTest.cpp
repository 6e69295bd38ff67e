// Player text escaped before it goes into bitmap-text markup: it draws as written and changes nothing around it.
#include <gtest/gtest.h>

#include "display/text/TextEscape.h"
#include "display/text/UITextLayout.h"

using namespace vt;

namespace {
UITextLayout::GlyphLookup font() {
    return [](int32_t) -> std::optional<UITextLayout::GlyphSize> { return UITextLayout::GlyphSize{10, 20}; };
}
// The drawn characters, each yellow one after a "^".
std::string drawn(const UITextLayout::Result& r) {
    std::string out;
    for (const auto& g : r.glyphs) {
        if (g.colors == ColorUtil::yellow()) out += "^";
        out += UITextLayout::toUtf8(std::u16string(1, static_cast<char16_t>(g.code)));
    }
    return out;
}
}  // namespace

TEST(TextEscape, PlayerTextInMarkupDrawsAsWritten) {
    struct Case {
        std::string name;   // what the player typed
        std::string drawn;  // "<yellow>" + name + "</yellow>" + "!" as drawn, "^" before each yellow glyph
        size_t icons;
    };
    const Case cases[] = {
        {"Bob", "^B^o^b!", 0},
        {"<red>x</red>", "^<^r^e^d^>^x^<^/^r^e^d^>!", 0},            // no red range, nothing else changes
        {"</yellow>z", "^<^/^y^e^l^l^o^w^>^z!", 0},                   // cannot close the caller's range early
        {"[cash]", "^[^c^a^s^h^]!", 0},                                // no icon, its letters stay
        {"a\\nb", "^a^\\^n^b!", 0},                                     // no line break
        {"{zoneName} $num", "^{^z^o^n^e^N^a^m^e^}^ ^$^n^u^m!", 0},
        {"名字", "^名^字!", 0},
    };
    for (const auto& c : cases) {
        auto r = UITextLayout::layout("<yellow>" + TextEscape::escape(c.name) + "</yellow>!", {}, font(), false, {});
        EXPECT_EQ(drawn(r), c.drawn) << c.name;
        EXPECT_EQ(r.icons.size(), c.icons) << c.name;
        // Escaping round-trips to exactly what the player typed.
        EXPECT_EQ(TextEscape::unescape(TextEscape::escape(c.name)), c.name);
    }
    // Without escaping the same name's tags would have vanished into markup: the guard above is not vacuous.
    auto raw = UITextLayout::layout("<yellow><red>x</red></yellow>", {}, font(), false, {});
    EXPECT_EQ(drawn(raw), "^x");
}

TEST(TextEscape, EscapedTextHoldsNoMarkupOrTokenCharacters) {
    const std::string e = TextEscape::escape("<>[]{}\\$ok");
    for (char ch : std::string("<>[]{}\\$")) EXPECT_EQ(e.find(ch), std::string::npos) << ch;
    EXPECT_NE(e.find("ok"), std::string::npos);
}

TEST(TextEscape, StandInTypedByThePlayerCannotTurnIntoMarkup) {
    // U+E000 is the stand-in of "<": typed as such it becomes U+FFFD and never unescapes to a "<".
    const std::string typed = "\xEE\x80\x80red>";
    EXPECT_EQ(TextEscape::unescape(TextEscape::escape(typed)), "\xEF\xBF\xBDred>");
    EXPECT_EQ(TextEscape::unescape("plain"), "plain");
}

TEST(TextEscape, EnglishWrapMeasuresEscapedCharactersAsTheirOwn) {
    // "<" weighs 40: the escaped name wraps where the plain word of the same width would.
    std::map<int32_t, double> w = {{'<', 40}, {'a', 10}};
    auto plainWrap = UITextLayout::initEn(u"aaaa <<<< aaaa", 1, 80, w);
    auto escWrap = UITextLayout::initEn(UITextLayout::toUtf16("aaaa " + TextEscape::escape("<<<<") + " aaaa"), 1, 80, w);
    TextEscape::unescapeUnits(escWrap);
    EXPECT_EQ(escWrap, plainWrap);
}
