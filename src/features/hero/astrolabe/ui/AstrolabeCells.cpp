/*
 * Turns attribute ids and values into display texts and lays them out as cells. One fixed table in
 * the format function decides the icon, the label key and whether a value is a rate; the cell
 * draws what that function returns, and the total bar makes one cell per shown attribute found in
 * its map. Both drawing methods clear their children first, so they can be called again with new
 * values.
 */
#include "features/hero/astrolabe/ui/AstrolabeCells.h"

#include <cmath>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "display/panel/UIUtil.h"
#include "features/hero/astrolabe/AstrolabeModule.h"

namespace vt {

AstrolabeAttributeFormat AstrolabeAttributeFormat::of(int32_t id, double value) {
    struct Row {
        int32_t id;
        const char* key;
        const char* icon;
        bool percent;
    };
    static constexpr Row rows[] = {
        {2, "UI_PROP_HP_MAX", "prop_hp_icon", false},
        {3, "UI_PROP_ATTACK", "prop_attack_icon", false},
        {4, "UI_PROP_ARMOR", "prop_def_icon", false},
        {19, "UI_PROP_CRITICAL_RATE", "prop_critical_icon", true},
        {20, "UI_HERO_PROP_CRITICAL_DAMAGE", "prop_critical_damage_icon", true},
        {21, "UI_PROP_ANTI_CRITICAL_RATE", "prop_dm_icon", true},
        {22, "UI_HERO_PROP_ANTI_CRITICAL_DAMAGE", "prop_im_icon", true},
    };
    AstrolabeAttributeFormat f;
    for (const auto& r : rows) {
        if (r.id != id) continue;
        f.labelKey = r.key;
        f.icon = r.icon;
        f.percent = r.percent;
        f.known = true;
        // NaN and infinity are shown as zero instead of reaching the text.
        if (!std::isfinite(value)) value = 0;
        char buf[48];
        // A rate of 0.125 becomes "+12.5%", while a flat 153.9 is cut, not rounded, to "+153".
        if (r.percent)
            std::snprintf(buf, sizeof buf, "+%.1f%%", value * 100);
        else
            std::snprintf(buf, sizeof buf, "+%.0f", std::trunc(value));
        f.value = buf;
        // A value cut to zero from below reads "+-0": the sign of nothing is dropped.
        if (f.value.rfind("+-0", 0) == 0 && (f.value == "+-0" || f.value == "+-0.0%")) f.value.erase(1, 1);
    }
    return f;
}

std::string AstrolabeAttributeFormat::label() const {
    return known ? StringTableManager::instance().getValue(labelKey) : std::string();
}

AttributeItem::AttributeItem(GpuContentDisplayBase* c) : c_(c) {}

void AttributeItem::initData(int32_t key, double value) {
    removeChildren();
    const auto f = AstrolabeAttributeFormat::of(key, value);
    value_ = f.value;
    addUIGrid3(c_, {.texture = "white_bevel_grid9_0", .width = WIDTH, .height = HEIGHT});
    // An unknown id leaves the bare plate and an empty value text.
    if (!f.known) return;
    // Centred in a height of 40 and lowered by 5: an icon 30 high stands at 10.
    if (auto icon = addTopChild(c_, {.texture = f.icon}))
        icon->setY(int32_t((40 - icon->height()) / 2) + 5);
    // The plate is as high as its slices (36): the label and the value stand on it one over the other, the
    // value's glyphs ending at its foot; lower, they hung below it.
    addText({.text = f.label(), .fontSize = 20, .color = ColorUtil::yellow(), .x = 60, .y = 0, .align = 1});
    addText({.text = f.value, .fontSize = 20, .color = ColorUtil::green(), .x = 70, .y = 18, .align = 1});
}

void AstrolabeAddAttribute::setAttribute(const AstrolabeAttributes& total) {
    removeChildren();
    cells_.clear();
    double x = 0;
    for (int32_t key : AstrolabeModule::SHOWN_TYPES) {
        auto it = total.find(key);
        // x grows only after a cell is placed, so with keys 2 and 4 alone the cells stand at 0 and
        // 112.
        if (it == total.end()) continue;
        auto cell = std::make_shared<AttributeItem>(c_);
        cell->setX(x);
        cell->initData(key, it->second);
        addChild(cell);
        cells_[key] = cell;
        x += STEP;
    }
}

}  // namespace vt
