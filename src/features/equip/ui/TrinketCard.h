#pragma once
// The trinket detail card that the worn detail, the bag detail pages, the strengthen, transfer and polish screens
// draw: name with its level, required level, slot name, worn or not, the small card, the first base attribute
// with its level bonus, and six rows of rolled attributes. The text rules are public so they can be checked alone.
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/cards/CardUiData.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;

class TrinketCard {
public:
    static constexpr int32_t WIDTH = 520, HEIGHT = 580, ROWS = 6, ROW_DY = 49, ROWS_Y = 250, ROW_H = 44;
    // The worn and the bag trinket's details carry their two buttons inside the card, at BUTTONS_Y: there the
    // rolled rows are packed closer, from just under the base row, so that all six, and the bag detail's warning
    // line above its wear button, end above the buttons (rows at ROW_DY would reach 59 pixels into them).
    static constexpr int32_t BUTTONS_Y = HEIGHT - 100, PACKED_ROWS_Y = 238, PACKED_ROW_DY = 36, PACKED_ROW_H = 34;
    // The strengthen and transfer screens stand two cards side by side and their row of controls under them.
    static constexpr double BUTTON_ROW_Y = HEIGHT + 10, BUTTON_ROW_MARGIN = 10;

    // The scale such a screen is drawn at so that its button row, `rowHeight` high, ends a margin above the
    // bottom edge of a `screenHeight`-high UI with the screen's top `top` down it: 1 wherever it fits as drawn.
    // Moving the row alone would lay it over the cards' bottom frames and rolled rows, which reach to 41 pixels
    // above the cards' bottom edge.
    static double fitScale(double top, double screenHeight, double rowHeight);

    // The name, with "+" and the level minus 1 from level 2.
    static std::string nameLine(const TrinketUiData& t);
    // The slot word followed by the module word (with a line break between them when asked).
    static std::string slotName(int32_t type, bool twoLines = false);
    // The first base attribute the table lists that the trinket has: its id (-1: none) and "+value", with the
    // green level bonus once there is one.
    static int32_t baseAttribute(const TrinketUiData& t);
    static std::string baseLine(const TrinketUiData& t);
    // "+" and the value: whole for flat attributes, tenths of a percent or whole percent as the table says.
    static std::string valueText(int32_t id, double value);
    // The rolled rows: "+value" for the first six, the empty text after them.
    static std::vector<std::string> randomLines(const TrinketUiData& t);

    // Draws the card into `on` (emptied first) with the root's art; without rows, the rolled rows are left to a
    // block of their own (drawRows), which a movie can carry.
    struct Look {
        bool worn = false;
        bool rows = true;
        bool dimBase = false;  // the base row at 20 % (polishing leaves it alone)
        bool state = true;     // the worn or not-worn label at the band's right
        bool packed = false;   // the rows packed above the card's own buttons
        double baseBandAlpha = 0.2;  // the frame of the base row (the transfer screen keeps it fainter)
        bool decoration = true;      // the title band, the divider and the row bands over the window
        int32_t nameSize = 22;
    };
    // The dark divider between the trinket's facts and its attribute rows, and the arrow line on it.
    static constexpr double DIVIDER_Y = 172, DIVIDER_H = 14;
    static void draw(GpuLayerDisplayBase& on, GpuContentDisplayBase* root, const TrinketUiDataPtr& t, const Look& look);
    static void draw(GpuLayerDisplayBase& on, GpuContentDisplayBase* root, const TrinketUiDataPtr& t, bool worn, bool rows = true) {
        draw(on, root, t, Look{.worn = worn, .rows = rows});
    }
    // One rolled attribute on a row `rowH` high from `y`: icon and label from `x` (for the three flat types), the
    // value ending at `right`.
    static void drawRolled(GpuLayerDisplayBase& on, GpuContentDisplayBase* root, const AttributeValue& a, double x, double y,
                           double right, double rowH = ROW_H);
    // The six rolled rows, the first at `top`.
    static void drawRows(GpuLayerDisplayBase& on, GpuContentDisplayBase* root, const TrinketUiData& t, double top, bool packed = false,
                         bool bands = true);
};

}  // namespace vt
