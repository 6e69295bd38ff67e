#pragma once
// A text field of the overlay: static text or an input field, drawn with system fonts.
//
// The field has one format for all of its text and a default format for text that arrives in an empty field
// (typed or set). Sizes are pixels; the box has a 2-pixel gutter on every side.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/overlay/BitmapData.h"
#include "platform/overlay/DisplayObject.h"
#include "platform/overlay/TextFormat.h"

namespace vt::overlay {

class TextField : public DisplayObject {
public:
    static inline const std::string DYNAMIC = "dynamic";
    static inline const std::string INPUT = "input";
    // Defaults of members a format leaves unset.
    static inline const std::string DEFAULT_FONT = "sans-serif";
    static constexpr double DEFAULT_SIZE = 12;
    static constexpr double GUTTER = 2;

    TextField();

    bool isInteractive() const override { return true; }

    const std::string& text() const { return text_; }
    // Replaces the text (no change event: only the user's edits raise one). The caret goes to the end.
    void setText(const std::string& t);
    void appendText(const std::string& t);
    // What the field draws: the text, or one mask character per character in password mode.
    std::string shownText() const;
    size_t length() const { return chars_.size(); }  // in characters

    const std::string& type() const { return type_; }
    void setType(const std::string& t);
    bool isInput() const { return type_ == INPUT; }
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool v);
    // Most characters the user may type; 0 is no limit. Text set by the program is not cut.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    bool selectable = true;
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool background() const { return background_; }
    void setBackground(bool v, uint32_t color = 0xFFFFFF);
    bool border() const { return border_; }
    void setBorder(bool v, uint32_t color = 0);

    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    // The format of the current text, every member filled in.
    TextFormat getTextFormat() const;
    // Applies the members the format sets to the current text.
    void setTextFormat(const TextFormat& f);

    // The box. Setting a size sets the box (in the parent's units), not the scale.
    void setWidth(double w) override;
    void setHeight(double h) override;
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    Rect contentBounds() const override { return {0, 0, boxW_, boxH_}; }
    bool hitContent(double px, double py) const override { return contentBounds().contains(px, py); }

    // Measured text, in the field's units.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The first character (an index into the text's characters) of a shown line, counted from 0 after word
    // wrap; the text's length past the last line.
    size_t lineFirst(int line) const;
    // First line shown (1-based) and the largest useful value.
    int scrollV() const { return scrollV_; }
    void setScrollV(int line);
    int maxScrollV() const;

    // --- editing by the user; the stage calls these for the focused input field
    size_t caretIndex() const { return caret_; }
    void setCaretIndex(size_t i);
    // Inserts at the caret, cut to maxChars (and to one line unless multiline); raises CHANGE when the text
    // changed. Answers whether it did.
    bool userInsert(const std::string& utf8);
    bool userBackspace();
    bool userDelete();
    void userMoveCaret(int delta);
    void userHome() { setCaretIndex(0); }
    void userEnd() { setCaretIndex(chars_.size()); }
    bool focused() const { return focused_; }
    // Losing the focus drops an unfinished composition.
    void setFocused(bool f);
    // The input method's unfinished text: drawn at the caret, underlined, with the caret at cursor (characters
    // into it); not part of text() and no CHANGE. The committed text arrives through userInsert, which ends
    // the composition; an empty text ends it as well.
    void setComposition(const std::string& utf8, size_t cursor = std::string::npos);
    std::string composition() const;
    // The character boundary nearest to a local point (for placing the caret under the pointer).
    size_t indexAtPoint(double px, double py) const;

    // The field drawn into a bitmap at the given scale (pixels per field unit), reused while nothing changed.
    BitmapDataPtr rasterize(double scale) const;

private:
    struct Run {
        bool fallback = false;
        std::string utf8;
        double x = 0;  // pixels from the line's start
    };
    struct Line {
        size_t first = 0;             // first character (index into the text)
        size_t count = 0;             // characters drawn on the line
        std::vector<double> caretX;   // count + 1 boundaries, pixels from the line's start
        std::vector<Run> runs;
        double width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        double lineHeight = 0, ascent = 0, fallbackAscent = 0;
        int pixelSize = 0;
        double scale = 1;
    };
    Layout layout(double scale) const;
    double lineOffset(const Layout& l, const Line& line) const;
    void textChanged();
    // What the layout lays out: the text (or its mask) with the composition at the caret.
    std::u32string shownChars() const;
    // The caret in the shown characters: after the composition's cursor while one is open.
    size_t shownCaret() const { return caret_ + std::min(compositionCursor_, composition_.size()); }
    bool canTakeMore() const { return maxChars_ == 0 || chars_.size() < size_t(maxChars_); }

    std::string text_;
    std::u32string chars_;
    std::string type_ = DYNAMIC;
    bool password_ = false, multiline_ = false, wordWrap_ = false;
    bool background_ = false, border_ = false;
    uint32_t backgroundColor_ = 0xFFFFFF, borderColor_ = 0;
    int maxChars_ = 0;
    TextFormat defaultFormat_;
    TextFormat format_;
    double boxW_ = 100, boxH_ = 100;
    int scrollV_ = 1;
    size_t caret_ = 0;
    bool focused_ = false;
    std::u32string composition_;
    size_t compositionCursor_ = 0;

    mutable BitmapDataPtr raster_;
    mutable uint64_t rasterVersion_ = 0;
    mutable double rasterScale_ = 0;
    mutable double scrollX_ = 0;  // sideways scroll of the last drawing, field units
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace vt::overlay
