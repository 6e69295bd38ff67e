/*
 * Turns a trinket's data into texts and lays them with icons and frames on a layer. Two tables
 * drive it: one gives the order, label, icon and number form of the base attributes, the other the
 * label and icon of the rolled ones. The card is painted from top to bottom by draw, which leaves
 * the rolled attributes to drawRows and that in turn to drawRolled for each filled row. Nothing is
 * kept between calls, so a changed trinket shows only after another draw.
 */
#include "features/equip/ui/TrinketCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
constexpr int32_t BAND_TEXT_Y = 29;
// Whole prints the value as it stands; the other two take a fraction of 1 and print it as a
// percentage, so 0.234 becomes 23.4% as Tenths and 23.0% as Percent.
enum class Form { Whole, Tenths, Percent };
struct Base {
    int32_t id;
    const char* label;
    const char* icon;
    Form form;
};
// The order counts: baseAttribute returns the first entry that the trinket has, so one with both 4
// and 2 shows 4. Moving an entry changes what such cards display.
constexpr Base BASES[] = {
    {3, "UI_PROP_ATTACK", "attack_icon", Form::Whole},
    {4, "UI_PROP_ARMOR", "defence_icon", Form::Whole},
    {2, "UI_PROP_HP_MAX", "hp_icon", Form::Whole},
    {33, "UI_HERO_PROP_DAMAGE_INCREASED_PHYSICAL", "buff_33", Form::Tenths},
    {35, "UI_HERO_PROP_RAGE", "buff_35", Form::Whole},
    {19, "UI_PROP_CRITICAL_RATE", "buff_19", Form::Tenths},
    {20, "UI_HERO_PROP_CRITICAL_DAMAGE", "buff_20", Form::Tenths},
    {36, "UI_HERO_PROP_HP_PERCENT", "hp_icon", Form::Percent},
    {37, "UI_HERO_PROP_ATTACK_PERCENT", "attack_icon", Form::Percent},
    {38, "UI_HERO_PROP_ARMOR_PERCENT", "defence_icon", Form::Percent},
    {21, "UI_PROP_ANTI_CRITICAL_RATE", "buff_21", Form::Percent},
    {16, "UI_HERO_PROP_HEAL_FACTOR", "buff_16", Form::Percent},
    {18, "UI_HERO_PROP_DODGE_RATE", "buff_18", Form::Percent},
    {31, "UI_HERO_PROP_DAMAGE_DECREASED_PHYSICAL", "buff_31", Form::Tenths},
};
const Base* baseOf(int32_t id) {
    for (const auto& b : BASES)
        if (b.id == id) return &b;
    // No entry has the id -1, so the -1 of baseAttribute ends here too, and draw then leaves the
    // base row's icon and texts out.
    return nullptr;
}
struct Rolled {
    int32_t id;
    const char* label;
    const char* icon;
};
// A rolled attribute of another type is drawn as a bare value, without icon and label.
constexpr Rolled ROLLED[] = {{3, "UI_PROP_ATTACK", "attack_icon"}, {4, "UI_PROP_ARMOR", "defence_icon"}, {2, "UI_PROP_HP_MAX", "hp_icon"}};
// Indexed by slot type, 0 to 3; slotName checks the range before it reads.
const char* const SLOTS[4] = {"UI_TRINKET_BTRAMULET", "UI_TRINKET_BRACELET", "UI_TRINKET_RING", "UI_TRINKET_CHARM"};

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Cuts toward zero: 7.9 gives 7 and -7.9 gives -7. NaN and infinity give 0, and the clamp comes
// before the cast because converting a double outside the range of int64_t is undefined. Its bound
// of 9e15 lies just under 2 to the power of 53, up to which a double holds whole numbers exactly.
int64_t cut(double v) { return std::isfinite(v) ? static_cast<int64_t>(std::trunc(std::clamp(v, -9e15, 9e15))) : 0; }

// Tenths of a percent in the shortest form: 12.5, 10, 4.5.
std::string tenths(double v) {
    // The value is a fraction of 1: 0.1239 gives 123 and prints as 12.3. Digits past the tenth are
    // cut, not rounded.
    const int64_t t = cut(v * 1000);
    std::string s = std::to_string(t / 10);
    if (t % 10 != 0) s += "." + std::to_string(std::abs(t % 10));
    return s;
}
}  // namespace

std::string TrinketCard::nameLine(const TrinketUiData& t) {
    return t.strengthenLv > 1 ? t.name + "+" + std::to_string(t.strengthenLv - 1) : t.name;
}

std::string TrinketCard::slotName(int32_t type, bool twoLines) {
    // Any other type gets the second word alone.
    if (type < 0 || type > 3) return text("UI_TRINKET_TIPS");
    return text(SLOTS[type]) + (twoLines ? "\n" : "") + text("UI_TRINKET_TIPS");
}

std::string TrinketCard::valueText(int32_t id, double value) {
    const Base* b = baseOf(id);
    // An id that the table does not list is printed as a whole number.
    const Form f = b ? b->form : Form::Whole;
    if (f == Form::Whole) return "+" + std::to_string(cut(value));
    if (f == Form::Tenths) return "+" + tenths(value) + "%";
    char buf[32];
    // Adding 0.5 before the floor rounds to the nearest whole percent with halves going up: 0.236
    // gives 23.6, then 24, and prints as +24.0%.
    std::snprintf(buf, sizeof buf, "%lld.0", static_cast<long long>(std::floor(std::clamp(value * 100, -9e15, 9e15) + 0.5)));
    return std::string("+") + buf + "%";
}

int32_t TrinketCard::baseAttribute(const TrinketUiData& t) {
    for (const auto& b : BASES)
        if (t.attributes.count(b.id)) return b.id;
    return -1;
}

std::string TrinketCard::baseLine(const TrinketUiData& t) {
    const int32_t id = baseAttribute(t);
    if (id < 0) return "";
    // The lookup cannot throw, as baseAttribute returned an id it found in this same map.
    std::string line = valueText(id, t.attributes.at(id));
    if (!t.strengthenAttributes.empty()) {
        const auto& bonus = t.strengthenAttributes.front();
        // The form of the bonus goes by its own type and not by the table: 2, 3, 4 and 35 print
        // whole, others in tenths of a percent. A base of 0.1 under id 36 with a bonus of 0.025 of
        // the same type thus reads +10.0% followed by (+2.5%). Only the first bonus is shown.
        const bool flat = bonus.type == 3 || bonus.type == 4 || bonus.type == 2 || bonus.type == 35;
        line += "<green>(+" + (flat ? std::to_string(cut(bonus.value)) : tenths(bonus.value) + "%") + ")</green>";
    }
    return line;
}

std::vector<std::string> TrinketCard::randomLines(const TrinketUiData& t) {
    std::vector<std::string> out;
    // The result has ROWS entries however many attributes there are, so drawRows can index it by
    // row; attributes past the sixth are left out.
    for (size_t i = 0; i < size_t(ROWS); ++i)
        out.push_back(i < t.randomAttributes.size() ? "+" + std::to_string(cut(t.randomAttributes[i].value)) : text("UI_TRINKET_PROP_EMPTY"));
    return out;
}

// For a top of 60, a screen 720 high and a row of 100 this gives (720 - 10 - 60) / (590 + 100),
// about 0.942; the row then ends at 60 + 650 = 710, the margin of 10 above the bottom.
double TrinketCard::fitScale(double top, double screenHeight, double rowHeight) {
    // The UI is never shorter than 720; the floor only keeps an absurd size from mirroring the screen.
    return std::clamp((screenHeight - BUTTON_ROW_MARGIN - top) / (BUTTON_ROW_Y + rowHeight), 0.5, 1.0);
}

void TrinketCard::draw(GpuLayerDisplayBase& on, GpuContentDisplayBase* root, const TrinketUiDataPtr& tp, const Look& look) {
    const bool worn = look.worn;
    on.removeChildren(0, -1, true);
    on.addCommonBg(root, {.width = WIDTH, .height = HEIGHT});
    // Checked after the layer was emptied and given its background, so a null trinket shows a
    // blank card and not the previous one.
    if (!tp) return;
    const auto& t = *tp;
    if (look.decoration)
        on.addUIGrid9(root, {.texture = worn ? "trinket_green_grid9_0" : "trinket_red_grid9_0", .width = WIDTH - 20, .height = 50, .x = 10, .y = 10});
    // The name and the state stand on the band's lower part, under the foot of the window's top glow (10 to 34),
    // which the band covers: higher, they lay across the glow's foot.
    on.addText({.text = nameLine(t), .fontSize = look.nameSize, .color = ColorUtil::yellow(), .x = 150, .y = BAND_TEXT_Y});
    on.addText({.text = text("UI_TRINKET_NEED_LEVEL"), .fontSize = 18, .x = 150, .y = 70});
    on.addNumber({.text = std::to_string(t.limitWearLevel), .fontSize = 18, .color = ColorUtil::green(), .x = 250, .y = 70});
    on.addText({.text = slotName(t.type), .fontSize = 18, .x = 150, .y = 100});
    if (look.state)
        on.addText({.text = text(worn ? "UI_TRINKET_CUR_EQUIP" : "UI_TRINKET_NOT_EQUIP"), .fontSize = 20,
                    .color = worn ? ColorUtil::green() : ColorUtil::red(), .x = WIDTH - 30, .y = BAND_TEXT_Y, .align = 2});
    auto card = ShareSmallUICard::create();
    card->initTrinketUiData(tp, root, true);
    card->setX(25);
    card->setY(70);
    on.addChild(card);
    if (look.decoration) {
        on.addBottomChild(root, {.texture = "black_grid9", .x = 10, .y = DIVIDER_Y, .width = WIDTH - 20, .height = DIVIDER_H, .alpha = 0.5});
        if (auto line = on.addBottomChild(root, {.texture = "arrow_line"}); line) {
            line->setX((WIDTH - line->width()) / 2);
            line->setY(DIVIDER_Y + (DIVIDER_H - line->height()) / 2);
        }
        if (auto g = on.addUIGrid9(root, {.texture = "green_bevel_grid9_0", .width = WIDTH - 40, .height = 44, .x = 20, .y = 190}))
            g->setAlpha(look.baseBandAlpha);
    }
    const int32_t id = baseAttribute(t);
    if (const Base* b = baseOf(id)) {
        // Dims the icon, the label and the value; the frame behind them has its own alpha in
        // baseBandAlpha.
        const double alpha = look.dimBase ? 0.2 : 1;
        if (auto icon = on.addTopChild(root, {.texture = b->icon, .x = 30, .y = 194})) icon->setAlpha(alpha);
        for (auto* line : {on.addText({.text = text(b->label), .fontSize = 20, .color = ColorUtil::yellow(), .x = 70, .y = 200}).get(),
                           on.addText({.text = baseLine(t), .fontSize = 20, .x = WIDTH - 40, .y = 200, .align = 2}).get()})
            if (line) line->setAlpha(alpha);
    }
    if (look.rows) drawRows(on, root, t, look.packed ? PACKED_ROWS_Y : ROWS_Y, look.packed, look.decoration);
}

namespace {
// Where a row's icon and texts stand down a row of that height: 4 and 10 down the full row, as far from its middle
// on a packed one.
double iconDy(double rowH) { return 4 + (rowH - TrinketCard::ROW_H) / 2; }
// On a packed row of 34 the texts start at 10 + (34 - 44) / 2 = 5 and the icon at -1, a pixel
// above the row.
int32_t textDy(double rowH) { return int32_t(10 + (rowH - TrinketCard::ROW_H) / 2); }
}  // namespace

void TrinketCard::drawRows(GpuLayerDisplayBase& on, GpuContentDisplayBase* root, const TrinketUiData& t, double top, bool packed,
                           bool bands) {
    const auto lines = randomLines(t);
    // Packed from 238, the sixth row starts at 238 + 5 * 36 = 418 and ends at 452, which leaves
    // the bag detail's warning line at 456 and the buttons at 480 free.
    const int32_t dy = packed ? PACKED_ROW_DY : ROW_DY, h = packed ? PACKED_ROW_H : ROW_H;
    for (int32_t i = 0; i < ROWS; ++i) {
        const double y = top + dy * i;
        if (bands) on.addUIGrid9(root, {.texture = "white_bevel_grid9_0", .width = WIDTH - 40, .height = h, .x = 20, .y = y});
        // Rows without an attribute keep their band and show the empty text in the middle; only
        // these use the prepared lines, as drawRolled writes its own value.
        if (size_t(i) >= t.randomAttributes.size()) {
            on.addText({.text = lines[size_t(i)], .fontSize = 20, .color = ColorUtil::disabled(), .x = WIDTH / 2, .y = int32_t(y) + textDy(h),
                        .align = 1});
            continue;
        }
        drawRolled(on, root, t.randomAttributes[size_t(i)], 30, y, WIDTH - 40, h);
    }
}

void TrinketCard::drawRolled(GpuLayerDisplayBase& on, GpuContentDisplayBase* root, const AttributeValue& a, double x, double y,
                             double right, double rowH) {
    // The ids in the table differ, so at most one entry draws an icon and a label.
    for (const auto& r : ROLLED)
        if (r.id == a.type) {
            on.addTopChild(root, {.texture = r.icon, .x = x, .y = y + iconDy(rowH)});
            on.addText({.text = text(r.label), .fontSize = 20, .color = ColorUtil::yellow(), .x = int32_t(x) + 40, .y = int32_t(y) + textDy(rowH)});
        }
    on.addNumber({.text = "+" + std::to_string(cut(a.value)), .fontSize = 20, .color = UIUtil::getColor(a.color), .x = int32_t(right),
                  .y = int32_t(y) + textDy(rowH), .align = 2});
}

}  // namespace vt
