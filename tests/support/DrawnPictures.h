#pragma once
// The pictures and texts a subtree of the display tree shows, as the player sees them: every visible image,
// nine-slice and three-slice (one picture, named by its pieces' common prefix) and every visible text, with
// their boxes in the space of a reference object (a widget's bottom layer gives the widget's own units) and
// the opacity they are drawn with. Layered widgets spread their pieces over their host's layers, so a screen
// is read from its panel (or a layer root) without knowing which widget drew what.
#include <optional>
#include <string>
#include <vector>

#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Rectangle.h"

namespace vt::test {

struct DrawnPicture {
    std::string name;
    gpu::Rectangle box;
    double alpha = 1;
    const gpu::DisplayObject* object = nullptr;
};

struct DrawnText {
    std::string text;
    gpu::Rectangle box;
    ColorSet color;
    double alpha = 1;
    const UITextField* field = nullptr;
};

namespace drawn {

template <class Grid>
std::optional<std::string> gridName(const gpu::DisplayObject& o) {
    auto* g = dynamic_cast<const Grid*>(&o);
    if (!g) return std::nullopt;
    for (const auto& piece : g->images())
        if (piece && !piece->name().empty()) return piece->name().substr(0, piece->name().size() - 1);
    return std::string();
}

inline void collect(const gpu::DisplayObject& o, const gpu::DisplayObject* space, double alpha,
                    std::vector<DrawnPicture>* pictures, std::vector<DrawnText>* texts) {
    if (!o.visible() || o.alpha() <= 0) return;
    alpha *= o.alpha();
    if (auto* t = dynamic_cast<const UITextField*>(&o)) {
        if (texts && t->text() && !t->text()->empty()) texts->push_back({*t->text(), o.getBounds(space), t->color(), alpha, t});
        return;
    }
    auto name = gridName<UIGrid9Manager>(o);
    if (!name) name = gridName<UIGrid3Manager>(o);
    if (name) {
        if (pictures) pictures->push_back({*name, o.getBounds(space), alpha, &o});
        return;
    }
    if (dynamic_cast<const gpu::Image*>(&o)) {
        if (pictures) pictures->push_back({o.name(), o.getBounds(space), alpha, &o});
        return;
    }
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i)
            if (const auto& child = c->getChildAt(i)) collect(*child, space, alpha, pictures, texts);
}

}  // namespace drawn

// `space` null: the stage's units.
inline std::vector<DrawnPicture> drawnPictures(const gpu::DisplayObject& root, const gpu::DisplayObject* space = nullptr) {
    std::vector<DrawnPicture> out;
    drawn::collect(root, space, 1, &out, nullptr);
    return out;
}

inline std::vector<DrawnText> drawnTexts(const gpu::DisplayObject& root, const gpu::DisplayObject* space = nullptr) {
    std::vector<DrawnText> out;
    drawn::collect(root, space, 1, nullptr, &out);
    return out;
}

inline std::vector<DrawnPicture> drawnPicturesNamed(const gpu::DisplayObject& root, const std::string& name,
                                                    const gpu::DisplayObject* space = nullptr) {
    std::vector<DrawnPicture> out;
    for (auto& p : drawnPictures(root, space))
        if (p.name == name) out.push_back(p);
    return out;
}

inline std::optional<DrawnText> drawnText(const gpu::DisplayObject& root, const std::string& text,
                                          const gpu::DisplayObject* space = nullptr) {
    for (auto& t : drawnTexts(root, space))
        if (t.text == text) return t;
    return std::nullopt;
}

// Whether every parent of o is drawn (a layer of a widget hangs wherever the widget was merged).
inline bool parentsShown(const gpu::DisplayObject& o) {
    for (const auto* p = o.parent(); p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

// What a layered widget draws over all its layers, in its own units (its layers move together), where those
// layers are drawn at all.
inline std::vector<DrawnPicture> widgetPictures(const GpuLayerDisplayBase& w) {
    std::vector<DrawnPicture> out;
    for (int i = 0; i < GpuLayerDisplayBase::LayerCount; ++i) {
        const auto& l = w.layer(static_cast<GpuLayerDisplayBase::Layer>(i));
        if (l && parentsShown(*l)) drawn::collect(*l, w.panelBottomLayer().get(), 1, &out, nullptr);
    }
    return out;
}

inline std::vector<DrawnText> widgetTexts(const GpuLayerDisplayBase& w) {
    std::vector<DrawnText> out;
    for (int i = 0; i < GpuLayerDisplayBase::LayerCount; ++i) {
        const auto& l = w.layer(static_cast<GpuLayerDisplayBase::Layer>(i));
        if (l && parentsShown(*l)) drawn::collect(*l, w.panelBottomLayer().get(), 1, nullptr, &out);
    }
    return out;
}

inline std::vector<DrawnPicture> named(const std::vector<DrawnPicture>& all, const std::string& name) {
    std::vector<DrawnPicture> out;
    for (const auto& p : all)
        if (p.name == name) out.push_back(p);
    return out;
}

// The corner colours of the first image of that name drawn with its top-left corner above and left of (x, y): a
// screen's title picture on its band at the top-left corner.
inline std::optional<ColorSet> cornerColoursOf(const gpu::DisplayObject& root, const std::string& name, double x, double y) {
    for (const auto& pic : drawnPictures(root))
        if (pic.name == name && pic.box.x < x && pic.box.y < y)
            if (const auto* img = dynamic_cast<const gpu::Image*>(pic.object))
                return ColorSet{img->getVertexColor(0), img->getVertexColor(1), img->getVertexColor(2), img->getVertexColor(3)};
    return std::nullopt;
}

inline std::optional<DrawnText> withText(const std::vector<DrawnText>& all, const std::string& text) {
    for (const auto& t : all)
        if (t.text == text) return t;
    return std::nullopt;
}

}  // namespace vt::test
