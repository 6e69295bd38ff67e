#pragma once
// What each layered-widget builder is asked to build, one record per builder, filled with designated
// initialisers: `w->addButton(c, {.icon = "ok_icon", .text = t, .x = 10, .y = 20})`. A field left out keeps the
// default written beside it.
#include <cstdint>
#include <optional>
#include <string>

#include "display/text/ColorUtil.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UIDummy;

// An image of the panel's atlas (named after its texture) on the bottom or top layer; a size of 0 keeps the
// texture's own.
struct ImageArgs {
    std::string texture{};
    double x = 0, y = 0;
    double width = 0, height = 0;
    double alpha = 1;
};

// A bitmap-font text on the text layer, its icons on the top layer. x is the alignment anchor.
struct TextArgs {
    std::string text{};
    int32_t fontSize = 0;
    std::optional<ColorSet> color{};  // none: white
    int32_t x = 0, y = 0;
    int32_t multilineW = 0;  // 0: one line
    double leading = 0;
    int32_t maxHeight = 0;  // 0: no limit
    int32_t align = 0;
};

// A figure: a text two sizes smaller than fontSize, slanted on request.
struct NumberArgs {
    std::string text{};
    int32_t fontSize = 0;
    std::optional<ColorSet> color{};
    int32_t x = 0, y = 0;
    bool slanted = false;
    int32_t align = 0;
};

// A nine-slice frame of the pieces texture + "1".."9", on the bottom layer unless onTop.
struct Grid9Args {
    std::string texture{};
    int32_t width = 0, height = 0;
    double x = 0, y = 0;
    bool onTop = false;
};

// A three-slice bar of the pieces texture + "1".."3", laid out across unless broadwise is false.
struct Grid3Args {
    std::string texture{};
    int32_t width = 0, height = 0;
    double x = 0, y = 0;
    bool broadwise = true;
    bool onTop = false;
};

// The standard window background: a widget of its own, merged into the builder's widget.
struct CommonBgArgs {
    double width = 0, height = 0;
    double x = 0, y = 0;
    bool onTop = true;      // the inner glow and the arrow strips on the top layer
    bool showTopBg = true;  // the upper arrow strip
};

// An invisible touch area on the top layer; without a callback it takes no touch.
struct DummyArgs {
    int32_t x = 0, y = 0;
    double width = 0, height = 0;
    Fn<void(UIDummy*, int32_t, int32_t)> onClick{};
    std::string name{};
    double scale = 1;
};

// A button of the widget kit, placed at (x, y) and merged into the builder's widget when add. The skins and
// the layer left out are those of the builder (the plain, cash or red button).
struct ButtonArgs {
    std::string icon{};  // empty: none
    std::string text{};
    int32_t x = 0, y = 0;
    int32_t width = 0;  // 0: the kit's width
    int32_t height = 84;
    bool add = true;
    std::optional<std::string> common{}, highlight{}, disabled{};
    std::optional<bool> onTop{};
};

// The slanted graphical button (107 x 97, its icon moved by the icon offsets).
struct GraphicalButtonArgs {
    std::string icon{};
    int32_t x = 0, y = 0;
    bool add = true;
    std::string common = "button_graphical_common_grid9_0";
    std::string highlight = "button_graphical_highlight_grid9_0";
    int32_t iconOffsetX = 0, iconOffsetY = 0;
};

// A slanted tab, put on the top layer when add.
struct TabButtonArgs {
    std::string icon{};
    std::string text{};
    int32_t x = 0, y = 0;
    int32_t width = 172, height = 80;
    int32_t textTop = 0;
    bool add = true;
    std::string common = "tab_bg_grid9_0";
    std::string highlight = "tab_select_bg_grid9_0";
    std::string disabled = "tab_bg_disabled_grid9_0";
};

// An on/off switch on the top layer.
struct SwitchArgs {
    std::string icon{};
    std::string text{};
    int32_t x = 0, y = 0;
};

// A classic input field on the GPU root's classic container.
struct TextField2DArgs {
    double width = 0, height = 0;
    double size = 0;
    uint32_t color = 0;
    bool password = false;
};

}  // namespace vt
