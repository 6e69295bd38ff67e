/*
 * Holds a field's text, breaks it into lines and paints it into a cached bitmap. The text is kept
 * twice, as UTF-8 and as code points; typing edits the code points, re-encodes the UTF-8 and then
 * goes through textChanged, which brings caret and scroll back into range. One layout routine
 * serves measuring and hit testing at scale 1 and painting at the requested scale, and it works on
 * the shown characters, in which passwords are starred and an unfinished composition sits at the
 * caret. Changes of look call invalidate, and rasterize reuses its bitmap until the render version
 * or the scale changes.
 */
#include "platform/overlay/TextField.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/overlay/Event.h"
#include "platform/overlay/FontResolver.h"
#include "platform/overlay/Pixels.h"
#include "platform/runtime/Utf8.h"

namespace vt::overlay {

namespace {

// The bottom layer of formatting: getTextFormat merges the field's own format onto it, so
// properties left unset there come from here.
const TextFormat kBase{TextField::DEFAULT_FONT, TextField::DEFAULT_SIZE, 0u, false, TextFormat::LEFT};

bool isBreak(char32_t c) { return c == '\n' || c == '\r'; }
// Characters of the CJK blocks may start a new line anywhere, as they carry no spaces between words.
bool isIdeographic(char32_t c) { return c >= 0x2E80 && c <= 0x9FFF; }

}  // namespace

TextField::TextField() { format_ = defaultFormat_; }

// text_ must already hold the new text, as chars_ is rebuilt from it. Setting the scroll to its
// own value clamps it again, since shorter text may have fewer lines.
void TextField::textChanged() {
    chars_ = utf8::decode(text_);
    caret_ = std::min(caret_, chars_.size());
    setScrollV(scrollV_);
    invalidate();
}

void TextField::setText(const std::string& t) {
    // Text put into an empty field starts from the default format, so a format set while the field
    // was empty does not last. Replacing existing text keeps the current format.
    if (text_.empty()) format_ = defaultFormat_;
    // The round trip leaves text_ holding just what decode understood, so it agrees with chars_.
    text_ = utf8::encode(utf8::decode(t));
    // The caret goes to the end. Unlike the user edits below, this raises no CHANGE event and
    // ignores maxChars_.
    caret_ = utf8::decode(text_).size();
    textChanged();
}

void TextField::appendText(const std::string& t) { setText(text_ + t); }

std::string TextField::shownText() const {
    if (!password_) return text_;
    // One star per code point, not per byte.
    return std::string(chars_.size(), '*');
}

void TextField::setType(const std::string& t) {
    // Anything but INPUT counts as DYNAMIC.
    type_ = t == INPUT ? INPUT : DYNAMIC;
    invalidate();
}
void TextField::setDisplayAsPassword(bool v) {
    password_ = v;
    invalidate();
}
void TextField::setMultiline(bool v) {
    multiline_ = v;
    invalidate();
}
void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    invalidate();
}
void TextField::setBackground(bool v, uint32_t color) {
    background_ = v;
    // The top byte is dropped so that rasterize can put in full opacity with an OR.
    backgroundColor_ = color & 0xFFFFFF;
    invalidate();
}
void TextField::setBorder(bool v, uint32_t color) {
    border_ = v;
    borderColor_ = color & 0xFFFFFF;
    invalidate();
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    defaultFormat_ = f;
    if (text_.empty()) format_ = f;
    invalidate();
}

TextFormat TextField::getTextFormat() const { return kBase.merged(format_); }

void TextField::setTextFormat(const TextFormat& f) {
    // Only merges, so properties that f leaves unset keep their present value.
    format_ = format_.merged(f);
    invalidate();
}

void TextField::setWidth(double w) {
    // The width is given as it appears after scaling: 100 at scaleX 2 makes a box of 50. A scale
    // of 0 counts as 1 to avoid dividing by zero, and a mirrored field uses its absolute scale.
    double s = scaleX() == 0 ? 1 : std::abs(scaleX());
    boxW_ = std::max(0.0, w / s);
    invalidate();
}
void TextField::setHeight(double h) {
    double s = scaleY() == 0 ? 1 : std::abs(scaleY());
    boxH_ = std::max(0.0, h / s);
    invalidate();
}

void TextField::setCaretIndex(size_t i) {
    // The caret is counted in code points and may stand after the last one.
    i = std::min(i, chars_.size());
    if (i == caret_) return;
    caret_ = i;
    invalidate();
}

void TextField::setFocused(bool f) {
    if (f == focused_) return;
    focused_ = f;
    // Losing the focus discards the unfinished composition; it is not committed as text.
    if (!f) composition_.clear();
    invalidate();
}

void TextField::setComposition(const std::string& utf8Text, size_t cursor) {
    std::u32string next;
    for (char32_t c : utf8::decode(utf8Text))
        if (c >= 0x20) next.push_back(c);  // a composition is one line of plain characters
    // A cursor past the end, npos included, means the end.
    size_t at = std::min(cursor, next.size());
    if (next == composition_ && at == compositionCursor_) return;
    composition_ = std::move(next);
    compositionCursor_ = at;
    invalidate();
}

std::string TextField::composition() const { return utf8::encode(composition_); }

// The composition is spliced in at the caret for display only. With text "abc", caret 1 and
// composition "XY", this gives "aXYbc" while chars_ stays "abc".
std::u32string TextField::shownChars() const {
    std::u32string shown = password_ ? std::u32string(chars_.size(), U'*') : chars_;
    if (!composition_.empty())
        shown.insert(caret_, password_ ? std::u32string(composition_.size(), U'*') : composition_);
    return shown;
}

bool TextField::userInsert(const std::string& utf8Text) {
    std::u32string in = utf8::decode(utf8Text);
    // The input method commits its composition as typed text.
    if (!composition_.empty()) {
        // Cleared even if nothing can be inserted afterwards, so the composition does not stay on
        // show.
        composition_.clear();
        invalidate();
    }
    std::u32string add;
    for (char32_t c : in) {
        if (c < 0x20 && !(multiline_ && isBreak(c))) continue;  // tabs and control keys do not type
        if (c == '\r') c = '\n';
        // The limit counts code points and cuts the input short: with a limit of 5 and 4
        // characters present, typing "xyz" adds only "x". A limit of 0 or less means no limit.
        if (maxChars_ > 0 && chars_.size() + add.size() >= size_t(maxChars_)) break;
        add.push_back(c);
    }
    if (add.empty()) return false;
    if (chars_.empty()) format_ = defaultFormat_;
    chars_.insert(caret_, add);
    caret_ += add.size();
    // Must come before textChanged, which decodes text_ back into chars_ and would otherwise undo
    // the edit.
    text_ = utf8::encode(chars_);
    textChanged();
    // Raised last, so listeners read the finished text and caret.
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
    return true;
}

bool TextField::userBackspace() {
    if (caret_ == 0) return false;
    // Removes one code point, so a letter followed by a separate combining mark loses the mark
    // first.
    chars_.erase(caret_ - 1, 1);
    --caret_;
    text_ = utf8::encode(chars_);
    textChanged();
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
    return true;
}

bool TextField::userDelete() {
    if (caret_ >= chars_.size()) return false;
    chars_.erase(caret_, 1);
    text_ = utf8::encode(chars_);
    textChanged();
    Event e(Event::CHANGE, true);
    dispatchEvent(e);
    return true;
}

void TextField::userMoveCaret(int delta) {
    // Signed arithmetic: moving left from 0 gives -1, which clamps to 0, where an unsigned value
    // would wrap round to the end.
    long next = long(caret_) + delta;
    setCaretIndex(size_t(std::clamp(next, 0L, long(chars_.size()))));
}

// Breaks the shown characters into lines at the given scale. Line positions and widths are in
// scaled pixels, and each line's first index counts shown characters, composition included.
TextField::Layout TextField::layout(double scale) const {
    Layout out;
    out.scale = scale;
    TextFormat f = getTextFormat();
    bool bold = f.bold.value_or(false);
    // A size of 12 at scale 1.5 opens an 18-pixel font; the size never falls below 1.
    out.pixelSize = std::max(1, int(std::lround(f.size.value_or(DEFAULT_SIZE) * scale)));
    FontResolver& fonts = FontResolver::instance();
    TTF_Font* primary = fonts.open(fonts.resolve(f.font.value_or(DEFAULT_FONT), bold), out.pixelSize);
    TTF_Font* fallback = fonts.open(fonts.fallback(bold), out.pixelSize);
    if (primary) {
        out.lineHeight = TTF_FontHeight(primary);
        out.ascent = TTF_FontAscent(primary);
    } else {
        // Without a primary font the pixel size stands in for the metrics, so the line height
        // stays above zero.
        out.lineHeight = out.pixelSize;
        out.ascent = out.pixelSize;
    }
    if (fallback) out.fallbackAscent = TTF_FontAscent(fallback);

    const std::u32string shown = shownChars();
    // Takes the primary font if it has the glyph, then the fallback. If neither has it, the
    // primary's own metrics for the character are used, and failing that the width is 0.
    auto advance = [&](char32_t c, bool& useFallback) -> double {
        useFallback = false;
        int adv = 0;
        if (primary && TTF_GlyphIsProvided32(primary, c) && TTF_GlyphMetrics32(primary, c, nullptr, nullptr, nullptr, nullptr, &adv) == 0)
            return adv;
        if (fallback && TTF_GlyphIsProvided32(fallback, c) &&
            TTF_GlyphMetrics32(fallback, c, nullptr, nullptr, nullptr, nullptr, &adv) == 0) {
            useFallback = true;
            return adv;
        }
        if (primary && TTF_GlyphMetrics32(primary, c, nullptr, nullptr, nullptr, nullptr, &adv) == 0) return adv;
        return 0;
    };

    // Without word wrap the limit is too large to be reached. With it, a limit of at least 1
    // remains even for a box narrower than its gutters.
    const double limit = wordWrap_ ? std::max(1.0, (boxW_ - 2 * GUTTER) * scale) : 1e300;
    size_t i = 0;
    const size_t n = shown.size();
    while (true) {
        // One paragraph: up to the next line break character.
        size_t end = i;
        while (end < n && !isBreak(shown[end])) ++end;
        size_t start = i;
        // The body runs at least once, so an empty paragraph still gets a line.
        do {
            Line line;
            line.first = start;
            // caretX ends up with one entry more than the line has characters: a caret place
            // before each of them and one after the last.
            line.caretX.push_back(0);
            double x = 0;
            size_t lastBreakAfter = 0;  // characters of the line before the last place it may break, 0: none
            std::vector<double> adv;
            std::vector<bool> fb;
            size_t k = start;
            for (; k < end; ++k) {
                bool useFallback;
                double a = advance(shown[k], useFallback);
                // A line breaks only once it holds a character, so one wider than the box still
                // gets a line and the loop moves on.
                size_t count = k - start;
                if (count > 0 && x + a > limit && shown[k] != U' ') {
                    if (isIdeographic(shown[k])) lastBreakAfter = count;
                    if (lastBreakAfter == 0) lastBreakAfter = count;
                    break;
                }
                if (count > 0 && (shown[k - 1] == U' ' || isIdeographic(shown[k]) || isIdeographic(shown[k - 1])))
                    lastBreakAfter = count;
                x += a;
                adv.push_back(a);
                fb.push_back(useFallback);
            }
            // With a limit of 50 and characters 10 wide, "ab cdef" overflows at "e"; the last
            // break place lies after the blank, so the line takes 3 characters and "cdef" starts
            // the next.
            size_t take = (k < end) ? lastBreakAfter : k - start;
            line.count = take;
            double cx = 0;
            for (size_t m = 0; m < take; ++m) {
                char32_t c = shown[start + m];
                // Neighbouring characters from the same font share a run, which is later drawn in
                // one piece from its starting x.
                if (line.runs.empty() || line.runs.back().fallback != fb[m]) line.runs.push_back({fb[m], "", cx});
                utf8::append(line.runs.back().utf8, c);
                cx += adv[m];
                line.caretX.push_back(cx);
            }
            line.width = cx;
            // Trailing blanks of a wrapped line do not push it past the box when it is aligned.
            for (size_t m = take; m > 0 && shown[start + m - 1] == U' ' && k < end; --m) line.width -= adv[m - 1];
            out.lines.push_back(std::move(line));
            start += take;
        } while (start < end);
        if (end >= n) break;
        // Skip the break (a CR LF pair counts as one).
        i = end + 1;
        if (shown[end] == U'\r' && i < n && shown[i] == U'\n') ++i;
        // Text ending in a break has an empty last line where the caret can stand: "a" and a line
        // feed give lines starting at 0 and 2.
        if (i >= n) {
            Line empty;
            empty.first = i;
            empty.caretX.push_back(0);
            out.lines.push_back(std::move(empty));
            break;
        }
    }
    if (out.lines.empty()) {
        Line empty;
        empty.caretX.push_back(0);
        out.lines.push_back(std::move(empty));
    }
    return out;
}

double TextField::lineOffset(const Layout& l, const Line& line) const {
    double inner = (boxW_ - 2 * GUTTER) * l.scale;
    const std::string align = getTextFormat().align.value_or(TextFormat::LEFT);
    // In an inner width of 100, a line of 60 starts at 20 when centred and at 40 when
    // right-aligned. A line wider than the box starts at 0, so its beginning stays visible.
    if (align == TextFormat::CENTER) return std::max(0.0, (inner - line.width) / 2);
    if (align == TextFormat::RIGHT) return std::max(0.0, inner - line.width);
    return 0;
}

double TextField::textWidth() const {
    Layout l = layout(1);
    double w = 0;
    for (const Line& line : l.lines) w = std::max(w, line.width);
    return w;
}

double TextField::textHeight() const {
    // An empty field measures 0 high, although layout still gives it one line.
    if (chars_.empty() && composition_.empty()) return 0;
    Layout l = layout(1);
    return l.lineHeight * double(l.lines.size());
}

int TextField::numLines() const { return int(layout(1).lines.size()); }

size_t TextField::lineFirst(int line) const {
    const Layout l = layout(1);
    // Lines count from 0 here, unlike scrollV_, which counts from 1. A line that does not exist
    // answers the text's length.
    return line >= 0 && size_t(line) < l.lines.size() ? l.lines[size_t(line)].first : chars_.size();
}

int TextField::maxScrollV() const {
    if (chars_.empty()) return 1;
    Layout l = layout(1);
    if (l.lineHeight <= 0) return 1;
    int visible = std::max(1, int((boxH_ - 2 * GUTTER) / l.lineHeight));
    return std::max(1, int(l.lines.size()) - visible + 1);
}

void TextField::setScrollV(int line) {
    // Lines above or below the range are clamped, so callers may pass any sum, as the wheel does.
    int v = std::clamp(line, 1, maxScrollV());
    if (v == scrollV_) return;
    scrollV_ = v;
    invalidate();
}

// Undoes the placement done by rasterize: gutter, scrolled lines, alignment and sideways scroll.
// It then picks the nearest caret place, the left one on a tie.
size_t TextField::indexAtPoint(double px, double py) const {
    Layout l = layout(1);
    if (l.lines.empty()) return 0;
    long row = l.lineHeight > 0 ? long(std::floor((py - GUTTER) / l.lineHeight)) + (scrollV_ - 1) : 0;
    // Points above the first line or below the last use that line.
    row = std::clamp(row, 0L, long(l.lines.size()) - 1);
    const Line& line = l.lines[size_t(row)];
    double x = px - GUTTER - lineOffset(l, line) + (focused_ ? scrollX_ : 0);
    size_t best = 0;
    for (size_t m = 0; m < line.caretX.size(); ++m)
        if (std::abs(line.caretX[m] - x) < std::abs(line.caretX[best] - x)) best = m;
    // Back from the shown characters to the text: a point on the composition is the caret's place.
    size_t i = line.first + best;
    // With "abc", caret 1 and a composition of 2, shown index 2 lies on the composition and gives
    // 1, while shown index 4 gives 2, between "b" and "c".
    if (i > caret_) i = i <= caret_ + composition_.size() ? caret_ : i - composition_.size();
    return i;
}

BitmapDataPtr TextField::rasterize(double scale) const {
    if (scale <= 0) scale = 1;
    // The cached bitmap is handed out again without a copy, so callers share it.
    if (raster_ && rasterVersion_ == renderVersion() && rasterScale_ == scale) return raster_;
    int w = std::max(1, int(std::ceil(boxW_ * scale))), h = std::max(1, int(std::ceil(boxH_ * scale)));
    auto bmp = std::make_shared<BitmapData>(w, h);
    if (background_) bmp->fillRect(0, 0, w, h, 0xFF000000u | backgroundColor_);
    if (border_) {
        uint32_t c = 0xFF000000u | borderColor_;
        bmp->fillRect(0, 0, w, 1, c), bmp->fillRect(0, h - 1, w, 1, c);
        bmp->fillRect(0, 0, 1, h, c), bmp->fillRect(w - 1, 0, 1, h, c);
    }

    // Laid out afresh with a font of the scaled size, rather than stretching a picture made at
    // scale 1.
    Layout l = layout(scale);
    TextFormat f = getTextFormat();
    uint32_t color = f.color.value_or(0);
    uint32_t cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    bool bold = f.bold.value_or(false);
    FontResolver& fonts = FontResolver::instance();
    TTF_Font* primary = fonts.open(fonts.resolve(f.font.value_or(DEFAULT_FONT), bold), l.pixelSize);
    TTF_Font* fallback = fonts.open(fonts.fallback(bold), l.pixelSize);
    const double gutter = GUTTER * scale;
    const double inner = (boxW_ - 2 * GUTTER) * scale;

    // An input field scrolls sideways to keep its caret in view.
    double scrollX = 0;
    size_t caretLine = 0;
    const size_t caret = shownCaret();
    // A caret at a wrap belongs to both lines, and the later match wins: with 3 characters on the
    // first line, caret 3 shows at the start of the second.
    for (size_t li = 0; li < l.lines.size(); ++li)
        if (caret >= l.lines[li].first && caret <= l.lines[li].first + l.lines[li].count) caretLine = li;
    double caretX = 0;
    if (!l.lines.empty()) {
        const Line& cl = l.lines[caretLine];
        caretX = cl.caretX[std::min(caret - std::min(caret, cl.first), cl.count)] + lineOffset(l, cl);
        // Scrolls just far enough to bring the caret to the right edge: a caret at 130 in an inner
        // width of 100 scrolls by 30. Wrapped or unfocused fields do not scroll sideways.
        if (focused_ && !wordWrap_ && caretX > inner) scrollX = caretX - inner;
    }
    // Kept in unscaled units for indexAtPoint, which lays out at scale 1.
    scrollX_ = scrollX / scale;

    // Takes over the surface and frees it on each path. A null surface, as from a failed render,
    // draws nothing.
    auto blit = [&](SDL_Surface* s, double dx, double dy) {
        if (!s) return;
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!conv) return;
        SDL_LockSurface(conv);
        int ox = int(std::lround(dx)), oy = int(std::lround(dy));
        // Glyphs never paint over the border and gutter edge of the box.
        int clipL = border_ ? 1 : 0, clipT = border_ ? 1 : 0, clipR = border_ ? w - 1 : w, clipB = border_ ? h - 1 : h;
        for (int yy = 0; yy < conv->h; ++yy) {
            int ty = oy + yy;
            if (ty < clipT || ty >= clipB) continue;
            const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + size_t(yy) * size_t(conv->pitch));
            for (int xx = 0; xx < conv->w; ++xx) {
                int tx = ox + xx;
                if (tx < clipL || tx >= clipR) continue;
                // ARGB8888 keeps alpha in the top byte. Only this coverage is used; the colour
                // comes from the text format, which is why the glyphs can be rendered in white.
                uint32_t a = row[xx] >> 24;
                if (a) pixels::over(bmp->pixels() + (size_t(ty) * size_t(w) + size_t(tx)) * 4, cr, cg, cb, a);
            }
        }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
    };

    const SDL_Color white{255, 255, 255, 255};
    // Lines scrolled past are skipped, and drawing stops at the first line that starts below the
    // box.
    for (size_t li = size_t(scrollV_ - 1); li < l.lines.size(); ++li) {
        double top = gutter + double(li - size_t(scrollV_ - 1)) * l.lineHeight;
        if (top >= h) break;
        const Line& line = l.lines[li];
        double left = gutter + lineOffset(l, line) - scrollX;
        for (const Run& run : line.runs) {
            TTF_Font* font = run.fallback ? fallback : primary;
            if (!font || run.utf8.empty()) continue;
            // Lines up the baselines of the two fonts: with ascents of 20 and 23 the fallback run
            // moves up by 3.
            double baselineShift = run.fallback ? l.ascent - l.fallbackAscent : 0;
            blit(TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white), left + run.x, top + baselineShift);
        }
        // The unfinished composition is underlined where it falls on this line.
        const size_t from = std::max(caret_, line.first), to = std::min(caret_ + composition_.size(), line.first + line.count);
        // The range was cut to this line, so a composition that wraps is underlined piece by
        // piece, and lines it does not touch are skipped.
        if (!composition_.empty() && from < to) {
            int x0 = int(std::lround(left + line.caretX[from - line.first])), x1 = int(std::lround(left + line.caretX[to - line.first]));
            // Just under the baseline, so it shows even when the box is lower than a whole line.
            int y = int(std::lround(top + l.ascent)) + std::max(1, int(std::lround(scale)));
            x0 = std::clamp(x0, 0, w), x1 = std::clamp(x1, 0, w);
            if (x1 > x0 && y >= 0 && y < h) bmp->fillRect(x0, y, x1 - x0, std::max(1, int(std::lround(scale))), 0xFF000000u | color);
        }
    }
    // A caret line scrolled off above the box is not drawn; the check also keeps the unsigned
    // subtraction below from wrapping.
    if (focused_ && isInput() && caretLine + 1 >= size_t(scrollV_)) {
        double top = gutter + double(caretLine - size_t(scrollV_ - 1)) * l.lineHeight;
        int cx = int(std::lround(gutter + caretX - scrollX));
        // The clamp keeps a caret at the very edge inside the bitmap, so it stays visible.
        bmp->fillRect(std::clamp(cx, 0, w - 1), int(std::lround(top)), std::max(1, int(std::lround(scale))),
                      int(std::lround(l.lineHeight)), 0xFF000000u | color);
    }
    bmp->touch();
    raster_ = bmp;
    // Version and scale are stored with the bitmap as the key for the reuse check at the top.
    rasterVersion_ = renderVersion();
    rasterScale_ = scale;
    return raster_;
}

}  // namespace vt::overlay
