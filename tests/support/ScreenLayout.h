#pragma once
// What a player would call a broken screen, read from the stage's display tree: controls drawn over each other,
// controls cut by the window's edge, texts over the edge of a picture or a frame or past their panel, texts
// wrapped so that a line holds one or two characters, texts whose colour is close to what is drawn under them,
// and texts in Latin letters where the game shows Chinese (an English word, a text table key, a time in "59m48s").
//
// The controls: texts (a text field with a text), tap targets (objects with a touch listener: button and tab
// skins, list rows; a list's own drag is not one), picture buttons (an invisible touch area over a picture of
// its box), title pictures (images named after a "title" texture), frames (nine-slices) and the top bar's
// counters (frame, number and plus button as one). Two controls whose boxes on the stage cross lie over each
// other, unless by design: one holds the other (a button its label, a row its texts, a frame its buttons;
// a text never holds another text), one is the other's child, both are frames, both are tabs of a row or the
// other stands on the page below a tab. A text must stand whole on a control it crosses, and two tap targets
// in one place hide one face under the other. A control cut by the window's edge is a fault too, as is a smaller
// touch area cut by it. Boxes are cut to the clip rectangles above them (a list shows only its window), and
// crossings of up to 6 design pixels are the art's soft edges.
//
// The pictures a text is read against: images and frames (nine- and three-slices, each taken whole), but not the
// backdrops (images over a fifth of the window both ways). A text a picture holds stands on it (its plate, a
// button's face, a frame's inner area); a text whose glyphs cross a picture's edge is a fault, unless the
// picture stands within the text's run (an inline icon) or the text is a title plate's across its frame's rim.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/text/UITextLayout.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Sprite.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/image/Bitmap.h"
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
    const gpu::DisplayObject* object = nullptr;   // what the control is drawn as
};

// A picture a text may stand on or cross: a plain image or a frame (a nine-slice, taken whole).
struct Picture {
    std::string what;
    Rectangle box;
    const gpu::DisplayObject* object = nullptr;
    bool frame = false;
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
                    const Window& w, std::vector<Control>& out, std::vector<Picture>& pictures, bool touchable = true, bool inFrame = false,
                    const std::function<bool(const gpu::DisplayObject&)>& paints = {}) {
    if (!o.visible()) return;
    touchable = touchable && o.touchable();
    const bool touch = o.hasEventListener(gpu::TouchEvent::TOUCH) && o.touchable();
    const bool area = dynamic_cast<const UIDummy*>(&o) != nullptr;
    if (o.alpha() <= 0.01 && !area) return;
    auto box = o.getBounds(nullptr);
    if (clip) box = cut(box, *clip);
    const bool seen = box.width > 1 && box.height > 1;
    // Whatever lies under a picture over the whole window that takes touches and is drawn (a dialog's dimming
    // backdrop) takes no tap and is no part of the layout above it. A clear one (a scene's touch surface over
    // its units) hides nothing: what it covers is still seen. `paints` tells them apart; without it every such
    // picture counts as drawn.
    const bool catcher = touchable && (dynamic_cast<const gpu::Image*>(&o) || dynamic_cast<const UIGrid9Manager*>(&o));
    if (catcher && w.holds(box, w.box) && (!paints || paints(o))) out.clear(), pictures.clear();
    if (auto* t = dynamic_cast<const UITextField*>(&o)) {
        if (seen && t->text() && !t->text()->empty())
            out.push_back({"\"" + *t->text() + "\"", box, Control::Text, line, t, false, &o});
        return;
    }
    // Pictures over a fifth of the window both ways are backdrops and the screen's own panels: a text that
    // crosses one of those is read against the panels' frames instead. Glyphs never reach here (a text ends its
    // walk), nor a frame's slices (the frame is one picture).
    const bool frame = dynamic_cast<const UIGrid9Manager*>(&o) || dynamic_cast<const UIGrid3Manager*>(&o);
    const bool backdrop = !frame && box.width > w.box.width / 5 && box.height > w.box.height / 5;
    if (seen && !inFrame && o.alpha() > 0.3 && (frame || dynamic_cast<const gpu::Image*>(&o)) && !backdrop &&
        std::min(box.width, box.height) > 2 * w.slack)
        pictures.push_back({frame ? "a frame" : "the picture " + o.name(), box, &o, frame});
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
                       dynamic_cast<const UITabButton*>(&o) ? Control::Tab : Control::Other, line, nullptr, false, &o});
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
        for (int i = 0; i < c->numChildren(); ++i)
            collect(*c->getChildAt(i), clip, line, w, out, pictures, touchable, inFrame || frame, paints);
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
    // x is a tap target whose line y stands in: controls side by side in one row do not hold each other.
    const auto under = [](const Control& x, const Control& y) {
        return x.object && !x.line.empty() && x.line.back() == x.object &&
               std::find(y.line.begin(), y.line.end(), x.object) != y.line.end();
    };
    if (under(a, b) || under(b, a)) return true;
    if (a.kind == Control::Frame && b.kind == Control::Frame) return true;
    // A touch area counts only for the window's edge: it lies over its own widget's pictures.
    if (a.kind == Control::Area || b.kind == Control::Area) return true;
    // Two tap targets of one box: the one drawn later hides the other's face (two buttons stacked in one place).
    const auto tapTarget = [](const Control& c) { return (c.kind == Control::Other || c.kind == Control::Tab) && c.object; };
    if (tapTarget(a) && tapTarget(b) && w.holds(a.box, b.box) && w.holds(b.box, a.box)) return false;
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

// The chain of places from an object up to the stage. A layered widget moves all its layers alike, so a text on
// a widget's text layer and a picture on the same widget's other layers share the chain above them.
inline std::vector<std::array<double, 6>> placesOf(const gpu::DisplayObject* o) {
    std::vector<std::array<double, 6>> out;
    for (; o; o = o->parent()) out.push_back({o->x(), o->y(), o->scaleX(), o->scaleY(), o->skewX(), o->rotation()});
    return out;
}

// The glyphs' boxes of a text on the stage.
inline std::vector<Rectangle> glyphBoxes(const UITextField& t) {
    std::vector<Rectangle> out;
    for (const auto& g : t.glyphImages())
        if (g && g->visible()) {
            const auto r = g->getBounds(nullptr);
            if (r.width > 0 && r.height > 0) out.push_back(r);
        }
    return out;
}

// A text against the pictures and frames the stage draws: a text stands on a picture that holds it (its plate,
// a button's face, a frame's inner area) and under or over one it does not touch; a text whose glyphs cross a
// picture's edge runs past its panel (its middle inside it) or lies over the picture's edge. A title plate's text
// may cross the rim of the frame the plate stands on.
inline std::vector<std::string> textOverPictures(const std::vector<Control>& cs, const std::vector<Picture>& pictures,
                                                 const Window& w) {
    std::vector<std::string> out;
    for (const auto& t : cs) {
        if (!t.field) continue;
        const auto glyphs = glyphBoxes(*t.field);
        if (glyphs.empty()) continue;
        for (const auto& p : pictures) {
            if (w.holds(p.box, t.box) || !w.cross(p.box, t.box)) continue;
            // An inline icon, a mark or a badge in a line of text: the picture stands within the text's run.
            if (p.box.x >= t.box.x - w.slack && p.box.x + p.box.width <= t.box.x + t.box.width + w.slack &&
                p.box.height <= 2 * t.box.height)
                continue;
            if (t.onTitle && p.frame) {
                const auto across = [&](double edge) { return t.box.y < edge && t.box.y + t.box.height > edge; };
                if (across(p.box.y) || across(p.box.y + p.box.height)) continue;
            }
            // Only glyphs that reach across the edge count: a text beside a picture's corner passes.
            const bool overEdge = std::any_of(glyphs.begin(), glyphs.end(), [&](const Rectangle& g) {
                return w.cross(p.box, g) && !w.holds(p.box, g);
            });
            const bool over = std::any_of(glyphs.begin(), glyphs.end(), [&](const Rectangle& g) { return w.cross(p.box, g); });
            if (!overEdge && !(over && !w.holds(t.box, p.box))) continue;
            const double mx = t.box.x + t.box.width / 2, my = t.box.y + t.box.height / 2;
            const bool inside = mx > p.box.x && mx < p.box.x + p.box.width && my > p.box.y && my < p.box.y + p.box.height;
            out.push_back(t.what + " at " + str(t.box) + (inside ? " runs past the edge of its panel, " : " lies over ") +
                          p.what + " at " + str(p.box));
        }
    }
    return out;
}

// The relative luminance of a colour, for how far apart two colours read.
inline double luminance(uint32_t rgb) {
    const auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(((rgb >> 16) & 255) / 255.0) + 0.7152 * lin(((rgb >> 8) & 255) / 255.0) +
           0.0722 * lin((rgb & 255) / 255.0);
}

// A text whose colour is close to what is drawn under it: its glyphs' colours against the stage drawn without
// its texts (`under`), in its glyphs' boxes. A dimmed text (a disabled button's) is meant to fade.
inline std::vector<std::string> hardToRead(const std::vector<Control>& cs, const image::Bitmap& under, double width) {
    std::vector<std::string> out;
    const double k = under.width / width;
    for (const auto& t : cs) {
        if (!t.field) continue;
        double alpha = 1;
        for (const gpu::DisplayObject* o = t.field; o; o = o->parent()) alpha *= o->alpha();
        if (alpha < 0.6) continue;
        double fr = 0, fg = 0, fb = 0, br = 0, bg = 0, bb = 0;
        size_t glyphs = 0, pixels = 0;
        for (const auto& g : t.field->glyphImages()) {
            if (!g || !g->visible()) continue;
            const auto r = g->getBounds(nullptr);
            for (int v = 0; v < 4; ++v) {
                const uint32_t c = g->getVertexColor(v);
                fr += (c >> 16) & 255, fg += (c >> 8) & 255, fb += c & 255;
            }
            ++glyphs;
            for (int y = int(r.y * k); y < int((r.y + r.height) * k); ++y)
                for (int x = int(r.x * k); x < int((r.x + r.width) * k); ++x) {
                    if (x < 0 || y < 0 || x >= under.width || y >= under.height) continue;
                    const uint32_t c = under.pixel(x, y);
                    br += (c >> 24) & 255, bg += (c >> 16) & 255, bb += (c >> 8) & 255;
                    ++pixels;
                }
        }
        if (!glyphs || !pixels) continue;
        const auto rgb = [](double r, double g, double b, double n) {
            return (uint32_t(r / n) << 16) | (uint32_t(g / n) << 8) | uint32_t(b / n);
        };
        const uint32_t front = rgb(fr, fg, fb, 4.0 * glyphs), back = rgb(br, bg, bb, double(pixels));
        const double l1 = luminance(front), l2 = luminance(back);
        const double ratio = (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
        if (ratio < 1.6) {
            char hex[64];
            std::snprintf(hex, sizeof hex, " in %06X on %06X (contrast %.2f)", front, back, ratio);
            out.push_back(t.what + " at " + str(t.box) + " is hard to read on its background" + hex);
        }
    }
    return out;
}

// The stage drawn once without any of its texts, for what stands under them; drawn again as it was.
inline image::Bitmap drawnWithoutTexts(gpu::Renderer& renderer, gpu::Stage& stage) {
    std::vector<gpu::DisplayObject*> hidden;
    const std::function<void(gpu::DisplayObject&)> walk = [&](gpu::DisplayObject& o) {
        if (!o.visible()) return;
        if (dynamic_cast<UITextField*>(&o)) {
            o.DisplayObject::setVisible(false);
            hidden.push_back(&o);
            return;
        }
        if (auto* c = dynamic_cast<gpu::DisplayObjectContainer*>(&o))
            for (int i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i));
    };
    walk(stage);
    renderer.renderStage(stage);
    auto out = renderer.readBackBuffer();
    for (auto* o : hidden) o->DisplayObject::setVisible(true);
    renderer.renderStage(stage);
    return out;
}

// Whether a picture leaves any mark when drawn alone, shrunk to a few pixels: a dimming backdrop does, a clear
// touch surface (the texture of an invisible touch area stretched over a scene) does not.
inline bool leavesAMark(gpu::Renderer& renderer, const gpu::DisplayObject& o) {
    const auto local = o.getBounds(&o);
    if (local.width <= 0 || local.height <= 0) return false;
    constexpr int n = 16;
    gpu::Matrix m;
    m.translate(-local.x, -local.y);
    m.scale(n / local.width, n / local.height);
    const auto drawn = renderer.drawToBitmapData(const_cast<gpu::DisplayObject&>(o), n, n, m);
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if ((drawn.pixel(x, y) & 255) > 2) return true;
    return false;
}

// Each fault once: two controls over each other (a text partly over a control, a control's face hidden by
// another), one cut by the window's edge, a text over a picture's edge or past its panel, a wrapped line of one or
// two characters, and with `latin` a text in Latin letters. With `under` (the stage drawn without its texts,
// drawnWithoutTexts) a text too close in colour to what lies under it. With `renderer`, a clear picture over
// the whole window hides nothing under it (leavesAMark).
inline std::vector<std::string> faults(const gpu::DisplayObject& stage, double width, double height, bool latin = true,
                                       const image::Bitmap* under = nullptr, gpu::Renderer* renderer = nullptr) {
    const auto w = Window::of(width, height);
    std::vector<Control> cs;
    std::vector<Picture> pictures;
    std::function<bool(const gpu::DisplayObject&)> paints;
    if (renderer) paints = [renderer](const gpu::DisplayObject& o) { return leavesAMark(*renderer, o); };
    collect(stage, std::nullopt, {}, w, cs, pictures, true, false, paints);
    collectCounters(cs);
    for (auto& t : cs)
        if (t.kind == Control::Text)
            for (const auto& title : cs)
                if (title.kind == Control::Title && w.holds(title.box, t.box)) t.onTitle = true;
    std::vector<std::string> out;
    for (size_t i = 0; i < cs.size(); ++i) {
        const auto& a = cs[i];
        if (!w.holds(w.box, a.box)) out.push_back(a.what + " at " + str(a.box) + " is cut by the window's edge");
        if (a.field) {
            if (auto f = shortWrappedLine(*a.field)) out.push_back(a.what + " at " + str(a.box) + " " + *f);
            if (latin)
                if (auto f = latinWord(*a.field->text())) out.push_back(a.what + " at " + str(a.box) + " " + *f);
        }
        for (size_t j = i + 1; j < cs.size(); ++j) {
            const auto& b = cs[j];
            if (!w.cross(a.box, b.box) || byDesign(a, b, w)) continue;
            const bool face = w.holds(a.box, b.box) && w.holds(b.box, a.box) && a.kind != Control::Text && b.kind != Control::Text;
            out.push_back(a.what + " at " + str(a.box) + " and " + b.what + " at " + str(b.box) +
                          (face ? " stand in one place, the later hiding the other's face" : " lie over each other"));
        }
    }
    for (auto& f : textOverPictures(cs, pictures, w)) out.push_back(std::move(f));
    if (under)
        for (auto& f : hardToRead(cs, *under, width)) out.push_back(std::move(f));
    return out;
}

// Faults the check finds that are still open, each matched by a pattern over its screen's name and one over the
// fault's text (boxes differ by window), and said why. A road reports every other fault.
struct KnownFault {
    const char* screen;
    const char* fault;
    const char* why;
};
inline const std::vector<KnownFault>& knownFaults() {
    static const std::vector<KnownFault> k = {
    };
    return k;
}
inline bool knownFault(const std::string& screen, const std::string& fault) {
    for (const auto& k : knownFaults())
        if (std::regex_match(screen, std::regex(k.screen)) && std::regex_search(fault, std::regex(k.fault))) return true;
    return false;
}

// The stage as it stands read for its faults, each one neither knownFaults() nor the road's own `known` list
// excuses reported as a failure of `screen` at `where`; the texts' colours read against the stage drawn without
// them. `latin` as for faults().
inline void expectLaidOut(gpu::Renderer& renderer, gpu::Stage& stage, double width, double height, const std::string& screen,
                          const std::string& where, bool latin = true,
                          const std::function<bool(const std::string& screen, const std::string& fault)>& known = {}) {
    const auto under = drawnWithoutTexts(renderer, stage);
    for (const auto& f : faults(stage, width, height, latin, &under, &renderer))
        if (!knownFault(screen, f) && !(known && known(screen, f))) ADD_FAILURE() << where << ": " << f;
}

}  // namespace vt::test::layout
