#pragma once
// What a player would call a broken screen, read from the stage's display tree: controls drawn over each other,
// controls cut by the window's edge, texts wrapped so that a line holds one or two characters, and texts in
// Latin letters where the game shows Chinese (an English word, a text table key, a time in "59m48s").
//
// The controls: texts (a text field with a text), tap targets (objects with a touch listener: button and tab
// skins, list rows; a list's own drag is not one), picture buttons (an invisible touch area over a picture of
// its box), title pictures (images named after a "title" texture), frames (nine-slices) and the top bar's
// counters (frame, number and plus button as one). Two controls whose boxes on the stage cross lie over each
// other, unless by design: one holds the other (a button its label, a row its texts, a frame its buttons;
// a text never holds another text), one is the other's child, both are frames, both are tabs of a row or the
// other stands on the page below a tab, or a text stands on a tap target's middle within its height (its
// label). A control cut by the window's edge is a fault too, as is a smaller touch area cut by it. Boxes are
// cut to the clip rectangles above them (a list shows only its window), and crossings of up to 6 design pixels
// are the art's soft edges.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/text/UITextLayout.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/TouchEvent.h"
#include "screens/top/PanelTop.h"
#include "support/LayerBox.h"
#include "widgets/buttons/UITabButton.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt::test::layout {

using gpu::Rectangle;

struct Control {
    std::string what;
    Rectangle box;
    enum Kind { Text, Tab, Frame, Area, Title, Other } kind = Other;
    std::vector<const gpu::DisplayObject*> line;  // the object and the tap targets above it
    const UITextField* field = nullptr;           // for a text
    bool onTitle = false;                         // a text written on a title plate
};

// The checks of one window: its box and the slack for the art's soft edges and rounding, 6 design pixels.
struct Window {
    Rectangle box;
    double slack;

    static Window of(double width, double height) { return {{0, 0, width, height}, 6 * std::min(width / 1280, height / 720)}; }
    bool holds(const Rectangle& out, const Rectangle& in) const {
        return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.width <= out.x + out.width + slack &&
               in.y + in.height <= out.y + out.height + slack;
    }
    bool cross(const Rectangle& a, const Rectangle& b) const {
        return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > slack &&
               std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > slack;
    }
};

inline Rectangle cut(const Rectangle& a, const Rectangle& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}
inline std::string str(const Rectangle& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height));
}

// A touch area draws nothing of its own: it counts where it is a picture's touch area, a picture of its box
// beside it (a picture button); a wider hit area over a widget's own pictures, or a drag area over a list or a
// figure, is not drawn over anything.
inline bool picturesTouchArea(const gpu::DisplayObject& area, const Window& w) {
    const auto* parent = area.parent();
    if (!parent) return false;
    const auto box = area.getBounds(nullptr);
    for (int i = 0; i < parent->numChildren(); ++i) {
        const auto* o = parent->getChildAt(i).get();
        if (o == &area || !o->visible() || o->alpha() <= 0.01 || !dynamic_cast<const gpu::Image*>(o)) continue;
        const auto r = o->getBounds(nullptr);
        if (w.holds(r, box) && w.holds(box, r)) return true;
    }
    return false;
}

// The controls the stage shows, each with its box cut to the clip rectangles above it.
inline void collect(const gpu::DisplayObject& o, std::optional<Rectangle> clip, std::vector<const gpu::DisplayObject*> line,
                    const Window& w, std::vector<Control>& out, bool touchable = true) {
    if (!o.visible()) return;
    touchable = touchable && o.touchable();
    const bool touch = o.hasEventListener(gpu::TouchEvent::TOUCH) && o.touchable();
    const bool area = dynamic_cast<const UIDummy*>(&o) != nullptr;
    if (o.alpha() <= 0.01 && !area) return;
    auto box = o.getBounds(nullptr);
    if (clip) box = cut(box, *clip);
    const bool seen = box.width > 1 && box.height > 1;
    // Whatever lies under a picture over the whole window that takes touches (a dialog's dimming backdrop)
    // takes no tap and is no part of the layout above it.
    const bool catcher = touchable && (dynamic_cast<const gpu::Image*>(&o) || dynamic_cast<const UIGrid9Manager*>(&o));
    if (catcher && w.holds(box, w.box)) out.clear();
    if (auto* t = dynamic_cast<const UITextField*>(&o)) {
        if (seen && t->text() && !t->text()->empty())
            out.push_back({"\"" + *t->text() + "\"", box, Control::Text, line, t});
        return;
    }
    if (area) {
        if (seen && touch && picturesTouchArea(o, w)) {
            out.push_back({"a picture button", box, Control::Other, line});
        } else if (seen && touch && !w.holds(w.box, box) && box.width * box.height < w.box.width * w.box.height / 8) {
            // A tab's or a button's touch area that the window cuts is a control the player cannot reach whole
            // (a blocker or a drag area is larger).
            out.push_back({"a touch area", box, Control::Area, line});
        }
        return;
    }
    // A tab's skin is the tab itself, whose row interlocks with its neighbours: no frame of its own.
    const bool inTab = !line.empty() && dynamic_cast<const UITabButton*>(line.back());
    // A list's own touch is its drag: its rows are the controls.
    if (seen && touch && !dynamic_cast<const ScrollPanel*>(&o)) {
        line.push_back(&o);
        out.push_back({"a tap target" + (o.name().empty() ? "" : " " + o.name()), box,
                       dynamic_cast<const UITabButton*>(&o) ? Control::Tab : Control::Other, line});
    } else if (seen && dynamic_cast<const gpu::Image*>(&o) && o.name().find("title") != std::string::npos) {
        out.push_back({"the title " + o.name(), box, Control::Title, line});
    } else if (seen && dynamic_cast<const UIGrid9Manager*>(&o) && box.width > 8 * w.slack && box.height > 8 * w.slack &&
               !inTab) {
        out.push_back({"a frame", box, Control::Frame, line});
    }
    auto* s = dynamic_cast<const gpu::Sprite*>(&o);
    if (s && s->clipRect()) {
        const auto& c = *s->clipRect();
        const auto a = s->localToGlobal({c.x, c.y}), z = s->localToGlobal({c.x + c.width, c.y + c.height});
        const Rectangle g{std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x), std::abs(z.y - a.y)};
        clip = clip ? cut(*clip, g) : g;
    }
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) collect(*c->getChildAt(i), clip, line, w, out, touchable);
}

// The top bar's counters, each one control: its frame, number and plus button together.
inline void collectCounters(std::vector<Control>& out) {
    // Under a dialog the bar takes no taps.
    const auto& dialogs = UIMain::instance()->topLayer();
    for (int i = 0; dialogs && i < dialogs->numChildren(); ++i)
        if (dialogs->getChildAt(i)->visible()) return;
    auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->cachedPanel(UiConstant::PANEL_TOP));
    if (!top || !top->stage() || !top->visible()) return;
    const auto& c = *top->topContent();
    for (const auto& [name, sp] : {std::pair{"energy", c.energySp()}, {"cash", c.cashSp()}, {"money", c.moneySp()}}) {
        if (!sp || !sp->visible() || sp->alpha() <= 0.01) continue;
        const auto box = road::boxOf(*sp);
        if (box.width > 1) out.push_back({std::string("the top bar's ") + name + " counter", box, Control::Other, {sp.get()}});
    }
}

// Where two controls may cross by design: a button holds its label and a row its texts (never a text another
// text); a row of slanted tabs interlocks and a tab stands on the page below it.
inline bool byDesign(const Control& a, const Control& b, const Window& w) {
    const auto under = [](const Control& x, const Control& y) {
        return std::find(y.line.begin(), y.line.end(), x.line.empty() ? nullptr : x.line.back()) != y.line.end();
    };
    if (under(a, b) || under(b, a)) return true;
    if (a.kind == Control::Frame && b.kind == Control::Frame) return true;
    // A touch area counts only for the window's edge: it lies over its own widget's pictures.
    if (a.kind == Control::Area || b.kind == Control::Area) return true;
    // A text standing within a button's height, its middle inside the button, is its label; a card, a row or a
    // frame (many lines high) must hold its texts whole.
    const auto label = [](const Control& t, const Control& o) {
        const double mid = t.box.x + t.box.width / 2;
        return t.kind == Control::Text && o.kind != Control::Text && o.box.height < 6 * t.box.height && t.box.y >= o.box.y &&
               t.box.y + t.box.height <= o.box.y + o.box.height && mid > o.box.x && mid < o.box.x + o.box.width;
    };
    if (label(a, b) || label(b, a)) return true;
    // A title plate, and the text on it, may stand across a frame's top or bottom rim.
    const auto plate = [](const Control& t, const Control& f) {
        if ((t.kind != Control::Title && !t.onTitle) || f.kind != Control::Frame) return false;
        const auto across = [&](double edge) { return t.box.y < edge && t.box.y + t.box.height > edge; };
        return t.box.x >= f.box.x && t.box.x + t.box.width <= f.box.x + f.box.width &&
               (across(f.box.y) || across(f.box.y + f.box.height));
    };
    if (plate(a, b) || plate(b, a)) return true;
    if ((a.kind != Control::Text && w.holds(a.box, b.box)) || (b.kind != Control::Text && w.holds(b.box, a.box))) return true;
    if (a.kind == Control::Tab && b.kind == Control::Tab) return true;
    const auto page = [&](const Control& tab, const Control& o) { return tab.kind == Control::Tab && o.box.y > tab.box.y + w.slack; };
    return page(a, b) || page(b, a);
}

// The text as the field lays it out: markup and icon tokens out, written line breaks in.
inline std::u16string shownText(const std::string& text) {
    auto u = UITextLayout::replaceLineBreaks(UITextLayout::toUtf16(text));
    UITextLayout::initColor(u);
    UITextLayout::initIcon(u);
    return u;
}

// A wrapped text whose line holds only one or two characters: the field's width does not fit its words
// ("50" over two lines, a sentence ending in a line of ")"). Lines are the glyphs' rows on the stage; a line the
// text itself breaks short (a written line break) is not a wrap.
inline std::optional<std::string> shortWrappedLine(const UITextField& t) {
    struct Row {
        double y;
        size_t glyphs;
    };
    std::vector<Row> rows;
    for (const auto& g : t.glyphImages()) {
        if (!g || !g->visible()) continue;
        const auto r = g->getBounds(nullptr);
        const double mid = r.y + r.height / 2;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& x) { return std::abs(x.y - mid) < r.height / 2; });
        if (row == rows.end()) rows.push_back({mid, 1});
        else ++row->glyphs;
    }
    // The written lines and how many of them are short themselves.
    size_t written = 0, shortWritten = 0;
    const auto shown = shownText(*t.text());
    size_t start = 0;
    for (size_t i = 0; i <= shown.size(); ++i) {
        if (i < shown.size() && shown[i] != u'\n') continue;
        size_t n = 0;
        for (size_t k = start; k < i; ++k)
            if (shown[k] != u' ' && shown[k] != u'\t') ++n;
        if (n > 0) {
            ++written;
            if (n <= 2) ++shortWritten;
        }
        start = i + 1;
    }
    if (rows.size() <= written) return std::nullopt;
    size_t shortRows = 0;
    for (const auto& r : rows)
        if (r.glyphs <= 2) ++shortRows;
    if (shortRows <= shortWritten) return std::nullopt;
    return "is wrapped into " + std::to_string(rows.size()) + " lines, one of them of one or two characters";
}

// Latin marks the game's own art and texts use beside Chinese.
inline const std::set<std::string>& latinMarks() {
    static const std::set<std::string> m = {"Lv", "LV", "MAX", "VIP", "VS", "WIN", "BOSS", "EXP", "ID", "VANTOR", "vantor"};
    return m;
}

// An English word, a text table key or a time written with Latin unit letters where the game shows Chinese.
inline std::optional<std::string> latinWord(const std::string& text) {
    const auto u = shownText(text);
    const auto latin = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    for (size_t i = 0; i < u.size();) {
        if (!latin(u[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < u.size() && (latin(u[j]) || u[j] == u'_' || (j > i && digit(u[j])))) ++j;
        const std::string word = UITextLayout::toUtf8(u.substr(i, j - i));
        const std::string letters = word.substr(0, word.find_first_of("0123456789"));
        const bool afterDigit = i > 0 && digit(u[i - 1]);
        if (word.find('_') != std::string::npos && word.size() > 2) return "holds the key name \"" + word + "\"";
        // "59m48s": a time in Latin unit letters; a lone letter by a number is otherwise its mark (5.85K, x1, V1).
        if (afterDigit && letters.size() == 1 && std::string("dhms").find(letters[0]) != std::string::npos)
            return "holds the time unit \"" + word + "\"";
        if (letters.size() >= 2 && !latinMarks().count(letters))
            return "holds the Latin word \"" + word + "\"";
        i = j;
    }
    return std::nullopt;
}

// Each fault once: two controls over each other, one cut by the window's edge, and with `texts` a badly wrapped
// text or one in Latin letters.
inline std::vector<std::string> faults(const gpu::DisplayObject& stage, double width, double height, bool texts = true) {
    const auto w = Window::of(width, height);
    std::vector<Control> cs;
    collect(stage, std::nullopt, {}, w, cs);
    collectCounters(cs);
    for (auto& t : cs)
        if (t.kind == Control::Text)
            for (const auto& title : cs)
                if (title.kind == Control::Title && w.holds(title.box, t.box)) t.onTitle = true;
    std::vector<std::string> out;
    for (size_t i = 0; i < cs.size(); ++i) {
        const auto& a = cs[i];
        if (!w.holds(w.box, a.box)) out.push_back(a.what + " at " + str(a.box) + " is cut by the window's edge");
        if (texts && a.field) {
            if (auto f = shortWrappedLine(*a.field)) out.push_back(a.what + " at " + str(a.box) + " " + *f);
            if (auto f = latinWord(*a.field->text())) out.push_back(a.what + " at " + str(a.box) + " " + *f);
        }
        for (size_t j = i + 1; j < cs.size(); ++j) {
            const auto& b = cs[j];
            if (!w.cross(a.box, b.box) || byDesign(a, b, w)) continue;
            out.push_back(a.what + " at " + str(a.box) + " and " + b.what + " at " + str(b.box) + " lie over each other");
        }
    }
    return out;
}

}  // namespace vt::test::layout
