/*
 * Applies a font class and an optional size to overlay text fields, either in place or by swapping
 * the field for a group of outlined copies. The public setters share applyFontClass, which changes
 * nothing for an unknown or empty class.
 */
#include "display/classic/TextUtil.h"

#include "platform/overlay/DisplayObjectContainer.h"
#include "platform/overlay/Sprite.h"

namespace vt {

void TextUtil::applyFontClass(overlay::TextFormat& f, const std::string& fontClass) {
    if (fontClass == FONT_CLASS_CHINESE) {
        f.font = FONT_NAME_CHINESE;
        f.bold = true;
    } else if (fontClass == FONT_CLASS_NUMBER) {
        f.font = FONT_NAME_NUMBER;
        f.bold = true;
    }
}

void TextUtil::putText(overlay::TextField& field, const std::string& text, const std::string& fontClass,
                       double size) {
    auto f = field.getTextFormat();
    applyFontClass(f, fontClass);
    // The default of -1, like 0, keeps the size the field already has.
    if (size > 0) f.size = size;
    field.setTextFormat(f);
    field.setText(text);
}

void TextUtil::setTextFormat(overlay::TextField& field, const std::string& fontClass, double size) {
    auto current = field.getTextFormat();
    auto def = field.defaultTextFormat();
    // Each format is read and edited on its own, so the two keep their differences in whatever the
    // font class and size do not set, such as colour.
    for (auto* f : {&current, &def}) {
        applyFontClass(*f, fontClass);
        if (size > 0) f->size = size;
    }
    field.setDefaultTextFormat(def);
    field.setTextFormat(current);
}

overlay::DisplayObjectPtr TextUtil::setText(overlay::TextField& field, const std::string& text,
                                            const std::string& fontClass) {
    auto* parent = field.parent();
    if (!parent) return nullptr;
    auto format = field.getTextFormat();
    // A format without a colour counts as black, and the top copy then looks the same as its
    // outline.
    const uint32_t colour = format.color.value_or(0);
    applyFontClass(format, fontClass);
    auto group = std::make_shared<overlay::Sprite>();
    struct Offset {
        double dx, dy;
        bool black;
    };
    // Later children are drawn over earlier ones, so the coloured copy must come last. For a field
    // at (100, 50) the black copies sit at (99, 49), (101, 51), (99, 51), (101, 49) and (102, 52),
    // and the coloured one at (100, 50).
    for (auto o : {Offset{-1, -1, true}, Offset{1, 1, true}, Offset{-1, 1, true}, Offset{1, -1, true},
                   Offset{2, 2, true}, Offset{0, 0, false}}) {
        auto t = std::make_shared<overlay::TextField>();
        t->selectable = false;
        t->setMouseEnabled(false);
        auto f = format;
        f.color = o.black ? 0u : colour;
        t->setDefaultTextFormat(f);
        t->setText(text);
        t->setWidth(field.boxWidth());
        t->setHeight(field.boxHeight());
        t->setX(field.x() + o.dx);
        t->setY(field.y() + o.dy);
        group->addChild(t);
    }
    group->setCacheAsBitmap(true);
    group->setMouseEnabled(false);
    group->setMouseChildren(false);
    parent->addChild(group);
    // Removal comes last because the parent may hold the final reference to the field; nothing of
    // the field is read after this.
    parent->removeChild(&field);
    return group;
}

}  // namespace vt
