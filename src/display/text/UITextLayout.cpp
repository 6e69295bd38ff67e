/*
 * Turns a raw UTF-8 string into placed glyphs and icons without keeping any state between calls.
 * layout() runs the steps in a fixed order: line breaks, the English pre-wrap, removal of colour
 * tags, blanking of icon tokens, unescaping, then place(). Colour ranges and icon places are
 * indexes into the UTF-16 text, so the steps after the colour scan swap characters one for one and
 * keep the length. place() then walks that text with a pen, looking up colour and icon by index.
 */
#include "display/text/UITextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/text/TextEscape.h"
#include "platform/runtime/IntCut.h"
#include "platform/runtime/Utf8.h"

namespace vt {

namespace {

int32_t cut(double v) { return runtime::cutToInt32(v); }

bool contains(const std::u16string& s, const std::u16string& part) { return s.find(part) != std::u16string::npos; }

std::u16string u(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

void eraseFirst(std::u16string& s, const std::u16string& part) {
    auto at = s.find(part);
    if (at != std::u16string::npos) s.erase(at, part.size());
}

// Keeps empty parts, so "a", two blanks and "b" give "a", "" and "b", and joining with blanks
// restores the text. The separator must not be empty, or the search would never move on.
std::vector<std::u16string> split(const std::u16string& s, const std::u16string& sep) {
    std::vector<std::u16string> out;
    size_t from = 0;
    while (true) {
        auto at = s.find(sep, from);
        if (at == std::u16string::npos) {
            out.push_back(s.substr(from));
            return out;
        }
        out.push_back(s.substr(from, at - from));
        from = at + sep.size();
    }
}

bool isMarkupName(const std::string& name) {
    const auto& t = UITextLayout::colorTable();
    return std::find(t.begin(), t.end(), name) != t.end();
}

std::string ascii(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) {
        // One unit outside ASCII makes the whole name empty, and the empty name matches nothing in
        // the table.
        if (c > 0x7F) return {};  // markup names are plain ASCII
        out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace

// The order is a priority: where ranges overlap, colorNameAt() lets the later entry win. Each name
// also needs an entry in ColorUtil::byName(), because place() dereferences that result.
const std::vector<std::string>& UITextLayout::colorTable() {
    static const std::vector<std::string> t = {
        "white",        "red",          "yellow",        "green",         "gray",       "blue",
        "cash",         "tips",         "qualityWhite",  "qualityGreen",  "qualityBlue", "qualityPurple",
        "qualityOrange", "qualityRed",  "pureYellow",    "homeYellow",    "deepYellow"};
    return t;
}

const std::vector<std::string>& UITextLayout::iconTable() {
    static const std::vector<std::string> t = {"cash", "money"};
    return t;
}

UITextLayout::Scale UITextLayout::scaleForSize(int32_t s) {
    // The figure scale trails the glyph scale by 0.16, but large sizes get their own figure base.
    double g;
    double figureBase;
    if (s <= 18) {
        g = 0.78; figureBase = g;
    } else if (s <= 20) {
        g = 0.85; figureBase = g;
    } else if (s <= 22) {
        g = 0.91; figureBase = g;
    } else if (s <= 24) {
        g = 1.0; figureBase = g;
    } else if (s <= 26) {
        g = 1.1; figureBase = g;
    } else if (s <= 28) {
        g = 1.15; figureBase = g;
    } else if (s <= 30) {
        g = 1.15; figureBase = 1.2;
    } else if (s <= 32) {
        g = 1.15; figureBase = 1.26;
    } else if (s <= 34) {
        g = 1.15; figureBase = 1.31;
    } else if (s == 35) {
        g = 1.15; figureBase = g;
    } else {
        g = 1.15; figureBase = 1.37;
    }
    // Size 24 gives glyph 1.0 and figure 0.84; size 30 gives glyph 1.15 and figure 1.2 - 0.16 =
    // 1.04. The glyph scale stops at 1.15, so beyond size 28 only the figure scale can still
    // change.
    return {g, figureBase - 0.16};
}

std::u16string UITextLayout::toUtf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (char32_t cp : utf8::decode(s)) {
        // Code points above the 16-bit range become a surrogate pair: U+1F600 less 0x10000 is
        // 0xF600, which gives 0xD83D and 0xDE00. Every index used later counts these units, not
        // code points.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string UITextLayout::toUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form, so it becomes the
            // replacement character.
            cp = 0xFFFD;
        }
        utf8::append(out, cp);
    }
    return out;
}

// Joins a backslash followed by "n" into one real line break; a backslash before anything else, or
// at the end, stays. It shortens the text, so it has to run before any index is recorded.
std::u16string UITextLayout::replaceLineBreaks(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            out.push_back(u'\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Breaks lines between words by estimated width, with 6 added per word for the blank. With sx 1
// and a wrap width of 100, words of 40, 40 and 30 count 46, 46 and 36: the line stands at 92 after
// two, 128 would pass the limit, so the break goes after the second word and the count restarts at
// 36. A wrap width of 0 or less adds no breaks.
std::u16string UITextLayout::initEn(const std::u16string& text, double sx, int32_t wrapWidth,
                                    const std::map<int32_t, double>& enWeight) {
    std::vector<std::u16string> words = split(text, u" ");
    int32_t lineW = 0;
    for (size_t k = 0; k < words.size(); ++k) {
        std::u16string copy = words[k];
        if (contains(copy, u">")) {
            // Tags must not count as width, so they are erased from the copy while the word itself
            // keeps them. "<red>Hi</red>" splits at "</" into "<red>Hi" and "red>"; the first
            // yields no known name, the second yields "red", which removes both tags. A word with
            // just an opening tag is split at "<" instead.
            auto pieces = contains(copy, u"</") ? split(words[k], u"</") : split(words[k], u"<");
            for (const auto& piece : pieces) {
                std::string name = ascii(piece.substr(0, piece.find(u'>')));
                if (!isMarkupName(name)) continue;
                eraseFirst(copy, u("<" + name + ">"));
                eraseFirst(copy, u("</" + name + ">"));
            }
        }
        int32_t wordW = 0;
        for (char16_t c : copy) {
            auto it = enWeight.find(TextEscape::plain(c));  // escaped player text is as wide as it reads
            // A character without a weight counts as zero width.
            wordW = cut(wordW + (it == enWeight.end() ? 0.0 : it->second));
        }
        wordW = cut(wordW + 6.0);
        if (wrapWidth > 0 && (static_cast<double>(lineW) + wordW) * sx >= wrapWidth) {
            // The break is attached to the previous word. The first word has none before it, so it
            // stays on the first line however wide it is.
            if (k > 0) words[k - 1].push_back(u'\n');
            lineW = wordW;
        } else {
            lineW = cut(static_cast<double>(lineW) + wordW);
        }
    }
    std::u16string out;
    for (size_t k = 0; k < words.size(); ++k) {
        // A line break at the end of a word takes the place of the blank, so the next line does
        // not start with one.
        if (k > 0 && !(words[k - 1].size() > 0 && words[k - 1].back() == u'\n')) out.push_back(u' ');
        out += words[k];
    }
    return out;
}

// Works in two passes: first it collects the known names in the order of their opening tags, then
// it removes one pair per collected name. In "<red>Hi</red> yo" the opening tag goes from 0, the
// closing tag is then found at 2, and the range is 0 to 2 over "Hi yo". Unknown tags stay in the
// text as ordinary characters.
std::map<std::string, std::vector<UIColorData>> UITextLayout::initColor(std::u16string& text) {
    std::vector<std::string> collected;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'<') continue;
        auto close = text.find(u'>', i + 1);
        if (close == std::u16string::npos) break;
        std::string name = ascii(text.substr(i + 1, close - i - 1));
        if (isMarkupName(name)) collected.push_back(name);
    }
    std::map<std::string, std::vector<UIColorData>> ranges;
    for (const auto& name : collected) {
        std::u16string open = u("<" + name + ">");
        std::u16string closing = u("</" + name + ">");
        // A repeated name is collected once per opening tag; since each round erases the tag it
        // used, searching from the start finds the next one.
        auto at = text.find(open);
        if (at == std::u16string::npos) continue;
        UIColorData d;
        d.star = static_cast<int32_t>(at);
        text.erase(at, open.size());
        auto endAt = text.find(closing);
        if (endAt == std::u16string::npos) {
            d.end = -1;
        } else {
            d.end = static_cast<int32_t>(endAt);
            text.erase(endAt, closing.size());
        }
        ranges[name].push_back(d);
    }
    return ranges;
}

std::map<int32_t, std::string> UITextLayout::initIcon(std::u16string& text) {
    std::map<int32_t, std::string> icons;
    for (const auto& name : iconTable()) {
        std::u16string token = u("[" + name + "]");
        size_t at;
        while ((at = text.find(token)) != std::u16string::npos) {
            icons[static_cast<int32_t>(at)] = name;
            // The token is overwritten with as many blanks, which keeps the colour ranges valid
            // and ends the search loop, as the token no longer matches. The map key is the index
            // of the first blank.
            text.replace(at, token.size(), std::u16string(token.size(), u' '));
        }
    }
    return icons;
}

std::string UITextLayout::colorNameAt(const std::map<std::string, std::vector<UIColorData>>& ranges, int32_t i) {
    std::string chosen;
    for (const auto& name : colorTable()) {
        auto it = ranges.find(name);
        if (it == ranges.end()) continue;
        for (const auto& r : it->second) {
            if (r.holds(i)) {
                // No early return: a later table entry overwrites an earlier one, so a character
                // inside both a red and a cash range is drawn in cash. The break leaves only the
                // loop over this name's ranges.
                chosen = name;
                break;
            }
        }
    }
    return chosen;
}

// starX is the left edge, the middle or the right edge of the text. With starX 100 and width 61,
// centre gives 100 - 30 = 70 and right gives 39; any other alignment value counts as left.
double UITextLayout::alignedX(int32_t align, double starX, double width) {
    if (align == TEXT_ALIGN_CENTER) return starX - cut(width / 2);
    if (align == TEXT_ALIGN_RIGHT) return starX - width;
    return starX;
}

// Applied before the glyph lookup, so the lookup, the alignment tests and Glyph::code all see the
// replaced code.
int32_t UITextLayout::substitute(int32_t code) {
    if (code == 10169) return 9738;
    if (code == 10084) return 9736;
    return code;
}

// Covers ASCII digits and letters and a few signs. The answer decides three things: the figure
// scale, the sprite the glyph goes to, and whether it may join a run that is kept whole at a wrap.
bool UITextLayout::isFigure(int32_t c) {
    return c == 37 || c == 42 || c == 43 || c == 126 || (c >= 45 && c <= 57) || (c >= 65 && c <= 90) ||
           (c >= 97 && c <= 122);
}

bool UITextLayout::isTopAligned(int32_t c) {
    switch (c) {
        case 34: case 39: case 94: case 168: case 8216: case 8217: case 8220: case 8221: case 8242: case 8243:
        case 65282: case 65287: case 65342: case 65344:
            return true;
        default:
            return false;
    }
}

bool UITextLayout::isBottomAligned(int32_t c) {
    switch (c) {
        case 44: case 59: case 95: case 12289: case 12290: case 65292: case 65294: case 65307: case 65343:
            return true;
        default:
            return false;
    }
}

// A blank gets the extra 3 before it; the codes of isSpacedAfter() get that and 12 more behind
// them.
bool UITextLayout::isSpacedBefore(int32_t c) { return c == 32 || isSpacedAfter(c); }

bool UITextLayout::isSpacedAfter(int32_t c) {
    switch (c) {
        case 12289: case 12290: case 65281: case 65292: case 65306: case 65311:
            return true;
        default:
            return false;
    }
}

UITextLayout::Result UITextLayout::place(const std::u16string& text,
                                         const std::map<std::string, std::vector<UIColorData>>& ranges,
                                         const std::map<int32_t, std::string>& icons, const Params& p,
                                         const GlyphLookup& glyphs) {
    Result r;
    const double sx = p.scaleX, sy = p.scaleY, f = p.figureScale, L = p.leading;
    // The line height is cut to a whole number: sy 1.15 gives 27, not 27.6. Icons and the height
    // limit count 23 per line instead.
    const int32_t h = cut(24 * sy);
    const int32_t W = p.multilineW, M = p.maxHeight;
    int32_t pen = 0;
    int32_t line = 1;
    // The run of figures (a number, a Latin word) that the current line ends with, from its first glyph, or from
    // the icon before it (a price: the icon, the token's blanks, the figures); none when the line ends otherwise.
    constexpr size_t none = std::numeric_limits<size_t>::max();
    size_t run = none, runIcon = none;
    int32_t runFigures = 0;
    const auto endRun = [&] { run = runIcon = none, runFigures = 0; };
    // Whether a character continues the run: a figure, or a blank of the icon's token before any figure.
    const auto continues = [&](bool figure, int32_t code) {
        return figure || (code == 32 && runIcon != none && runFigures == 0);
    };
    for (size_t idx = 0; idx < text.size(); ++idx) {
        const auto i = static_cast<int32_t>(idx);
        std::string colorName = colorNameAt(ranges, i);
        ColorSet colors = p.colors;
        if (!colorName.empty()) colors = *ColorUtil::byName(colorName);

        if (auto ic = icons.find(i); ic != icons.end()) {
            pen = cut(pen + 3.0);
            Icon icon;
            icon.name = ic->second;
            icon.x = pen;
            icon.y = line == 1 ? -3.0 : (23.0 * line - 23) * sy + L * (line - 1) - 3;
            icon.scaleX = sx;
            icon.scaleY = sy;
            r.icons.push_back(icon);
            auto n = static_cast<double>(ic->second.size());
            // The token's blanks are still walked after the icon, so 6 * sx is taken off for each
            // of its n + 2 characters. For "cash" at sx 1 the pen moves floor(40 - 36) + 4 = 8.
            pen = cut(pen + std::floor(40 * sx - (n + 2) * 6 * sx) + 4);
            endRun();
            // The icon opens a new run: run is the index the next glyph will get, and runIcon
            // marks that the run starts at the icon.
            run = r.glyphs.size();
            runIcon = r.icons.size() - 1;
        }

        const int32_t code = substitute(text[idx]);
        if (code == 10) {
            pen = 0;
            ++line;
            endRun();
            continue;
        }
        // A code without a glyph draws nothing and cannot cause a wrap, though its spacing after
        // may still apply.
        if (auto g = glyphs ? glyphs(code) : std::nullopt) {
            const bool figure = isFigure(code);
            const double gsx = figure ? f : sx;
            const double gsy = figure ? f : sy;
            // The wrap is decided on the pen before the glyph, times the field's glyph scale: the screens' wrap
            // widths were set against this measure.
            if (W > 0 && pen * sx > W) {
                const int32_t full = pen;
                pen = 0;
                ++line;
                // A number is never cut in two ("5" / "0"), nor a price from its icon: what of the run stands on
                // the full line moves down with it, unless the run fills that line by itself.
                const bool fits = !(M > 0 && (23 + L) * line > M);  // what moves down is not cut off there
                const double from = runIcon != none ? r.icons[runIcon].x : run < r.glyphs.size() ? r.glyphs[run].x : 0;
                // from > 0 means something stands before the run on its line; at 0 a move would
                // gain no room. For a run that starts at 180 with the pen at 210, its glyphs shift
                // left by 180 and down one line, and the pen goes on at 30.
                if (continues(figure, code) && run != none && from > 0 && fits) {
                    for (size_t k = run; k < r.glyphs.size(); ++k) {
                        r.glyphs[k].x -= from;
                        r.glyphs[k].y += h + L;
                    }
                    pen = cut(full - from);
                    if (runIcon != none) {
                        r.icons[runIcon].x -= from;
                        // Icon lines are 23 * sy apart and glyph lines h, so the icon's y is
                        // computed anew for its line instead of being shifted like the glyphs.
                        r.icons[runIcon].y = (23.0 * line - 23) * sy + L * (line - 1) - 3;
                    }
                } else {
                    endRun();
                }
            }
            if (isSpacedBefore(code)) pen = cut(pen + 3.0);
            if (M > 0 && (23 + L) * line > M) break;
            Glyph out;
            out.code = code;
            out.figure = figure;
            out.x = pen;
            out.scaleX = gsx;
            out.scaleY = gsy;
            out.width = g->width * gsx;
            out.height = g->height * gsy;
            double y;
            if (isTopAligned(code)) {
                y = static_cast<double>(h) * line - 24 * sy;
            } else if (isBottomAligned(code)) {
                y = std::ceil(static_cast<double>(h) * line - out.height);
            } else {
                y = static_cast<double>(h) * (line - 1) + (h - out.height) / 2;
            }
            if (code == 29992) y += 1;
            // UITextField puts both glyph sprites at y 4, so this cancels out there and leaves
            // figures one lower than the rest.
            y -= figure ? 3 : 4;
            pen = cut(pen + out.width + 1);
            if (line >= 2) y += L * (line - 1);
            out.y = y;
            out.colors = colors;
            if (!continues(figure, code)) {
                endRun();
            } else {
                // Taken before the push, so it is the index of this glyph. Once a figure is
                // counted, the next blank ends the run, which keeps a price and the word after it
                // apart.
                if (run == none) run = r.glyphs.size();
                if (figure) ++runFigures;
            }
            r.glyphs.push_back(out);
        } else if (!continues(false, code)) {
            endRun();  // a blank ends the word
        }
        if (isSpacedAfter(code)) pen = cut(pen + 12.0);
    }
    // Only glyphs count towards the bounds, not icons, so an icon at the start adds nothing to the
    // width used for alignment. Without glyphs the bounds keep their initial values.
    if (!r.glyphs.empty()) {
        double minX = std::numeric_limits<double>::max(), maxX = std::numeric_limits<double>::lowest();
        for (const auto& g : r.glyphs) {
            minX = std::min(minX, g.x);
            maxX = std::max(maxX, g.x + g.width);
        }
        r.boundsLeft = minX;
        r.boundsWidth = maxX - minX;
    }
    return r;
}

UITextLayout::Result UITextLayout::layout(const std::string& raw, const Params& p, const GlyphLookup& glyphs,
                                          bool english, const std::map<int32_t, double>& enWeight) {
    std::u16string text = replaceLineBreaks(toUtf16(raw));
    // Runs before the icon scan, because the blanks that scan leaves would be split here into
    // empty words of width 6 each.
    if (english) text = initEn(text, p.scaleX, p.multilineW, enWeight);
    auto ranges = initColor(text);
    auto icons = initIcon(text);
    // Escaped player text passed the markup and icon scans untouched; from here on it draws as written.
    TextEscape::unescapeUnits(text);
    return place(text, ranges, icons, p, glyphs);
}

}  // namespace vt
