/*
 * Turns a hero record into a description and a grid of attribute cells inside a scroll view.
 * initData() throws away the old list and view, measures the row with rowHeight() and builds a
 * list holding that one record; HeroDetailInfo::initData() then fills the row. Measuring and
 * drawing both take their cells from cellsOf(), so the height agrees with what is drawn.
 */
#include "features/hero/ui/HeroDetailContent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/text/StringTableManager.h"
#include "features/hero/ui/PanelHero.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
struct Row {
    int32_t id;
    const char* icon;
    const char* key;
    bool rate;
};
// The order here is the display order. The last field picks the text form: true goes through
// percent(), false is cut to a whole number.
constexpr Row SHEET[] = {
    {3, "attack_icon", "UI_PROP_ATTACK", false},
    {4, "defence_icon", "UI_PROP_ARMOR", false},
    {2, "hp_icon", "UI_PROP_HP_MAX", false},
    {19, "buff_19", "UI_HERO_PROP_CRITICAL_RATE", true},
    {20, "buff_20", "UI_HERO_PROP_CRITICAL_DAMAGE", true},
    {17, "buff_17", "UI_HERO_PROP_HIT_RATE", true},
    {18, "buff_18", "UI_HERO_PROP_DODGE_RATE", true},
    {21, "buff_21", "UI_PROP_ANTI_CRITICAL_RATE", true},
    {22, "buff_22", "UI_HERO_PROP_ANTI_CRITICAL_DAMAGE", true},
    {33, "buff_33", "UI_HERO_PROP_DAMAGE_INCREASED_PHYSICAL", true},
    {34, "buff_34", "UI_HERO_PROP_DAMAGE_INCREASED_MAGICAL", true},
    {31, "buff_31", "UI_HERO_PROP_DAMAGE_DECREASED_PHYSICAL", true},
    {32, "buff_32", "UI_HERO_PROP_DAMAGE_DECREASED_MAGICAL", true},
};
constexpr double CELL_DX = 263, CELL_DY = 47, SHEET_Y = 220;

// Toward zero, held in range (a corrupt table must not overflow the text).
int64_t cut(double v) {
    if (!std::isfinite(v)) return 0;
    // 9e15 lies below 2^53, so the bound is an exact double and the result fits int64_t; 12.9
    // becomes 12.
    return static_cast<int64_t>(std::trunc(std::clamp(v, -9e15, 9e15)));
}
}  // namespace

std::string HeroDetailContent::percent(double v) {
    const int64_t tenths = cut(v * 1000);  // the percentage in tenths
    const int64_t whole = tenths / 10, decimal = tenths % 10;
    return std::to_string(whole) + (decimal ? "." + std::to_string(decimal < 0 ? -decimal : decimal) : "") + "%";
}

std::vector<HeroDetailContent::Cell> HeroDetailContent::cellsOf(const HeroUiData& hero) {
    std::vector<Cell> out;
    for (const auto& r : SHEET) {
        auto it = hero.attributes.find(r.id);
        // The negated test drops NaN as well as zero and negative values. A small value can pass
        // and still print as zero: a rate of 0.0004 gives 0%.
        if (it == hero.attributes.end() || !(it->second > 0)) continue;
        out.push_back({r.id, r.icon, StringTableManager::instance().getValue(r.key),
                       r.rate ? percent(it->second) : std::to_string(cut(it->second))});
    }
    return out;
}

int32_t HeroDetailContent::rowHeight(const HeroUiData& hero) {
    // The 1 stands for the description. Eleven cells give n = 12 and height 530; twelve give n =
    // 13 and 530 + 50 * (2 / 2) = 580, and thirteen also give 580 because 3 / 2 rounds down.
    const int32_t n = 1 + int32_t(cellsOf(hero).size());
    return n <= 12 ? 530 : 530 + 50 * ((n - 12 + 1) / 2);
}

void HeroDetailInfo::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    // Clearing comes before the type check, so data that is not a hero record leaves the row empty
    // instead of showing the last hero.
    removeChildren();
    cells_.clear();
    auto hero = std::dynamic_pointer_cast<HeroUiData>(data);
    auto* c = content();
    if (!hero || !c) return;
    addText({.text = hero->description, .fontSize = 20, .color = ColorUtil::tips(), .x = 20, .y = 20, .multilineW = 420,
             .leading = 6, .maxHeight = 180});
    cells_ = HeroDetailContent::cellsOf(*hero);
    for (size_t k = 0; k < cells_.size(); ++k) {
        // Cells fill left to right, then down. Cell 3 lands in column 1, row 1: x = 10 + 263 = 273
        // and y = 220 + 47 = 267.
        const double x = 10 + CELL_DX * double(k % 2), y = SHEET_Y + CELL_DY * double(k / 2);
        addUIGrid3(c, {.texture = "white_bevel_grid9_0", .width = 250, .height = 36, .x = x, .y = y});
        addTopChild(c, {.texture = cells_[k].icon, .x = x + 4, .y = y + 2});
        addText({.text = cells_[k].name, .fontSize = 20, .color = ColorUtil::yellow(), .x = int32_t(x) + 44, .y = int32_t(y) + 6});
        addText({.text = cells_[k].value, .fontSize = 20, .color = ColorUtil::tips(), .x = int32_t(x) + 240, .y = int32_t(y) + 6,
                 .align = 2});
    }
}

std::shared_ptr<HeroDetailContent> HeroDetailContent::create(HeroContent* frame) {
    auto c = std::make_shared<HeroDetailContent>(frame);
    c->build();
    return c;
}

HeroDetailContent::~HeroDetailContent() = default;

void HeroDetailContent::build() {
    addCommonBg(frame_, {.width = 587, .height = 575});
    holder_->setX(20);
    holder_->setY(20);
    panelTopLayer()->addChild(holder_);
}

void HeroDetailContent::initData(const HeroUiDataPtr& hero) {
    // The old view and list go before the null check, so a null hero leaves the holder empty and
    // cells() returns nothing.
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    if (!hero) return;
    auto data = std::make_shared<ListItemDataList>(std::vector<ListItemDataPtr>{hero});
    list_ = std::make_shared<ListPanel>(data, ListItemClass::of<HeroDetailInfo>("hero.HeroDetailInfo"),
                                        frame_ ? frame_->panel() : nullptr, frame_, VIEW_W, rowHeight(*hero), 1, false);
    list_->loop = false;
    list_->setSize(VIEW_W, VIEW_H);
    view_ = ScrollPanel::create(list_, UIScrollBar::create(frame_), VIEW_W, VIEW_H, 1, false);
    holder_->addChild(view_);
    list_->showList();
}

std::vector<HeroDetailContent::Cell> HeroDetailContent::cells() const {
    if (!list_) return {};
    for (const auto& row : list_->itemList())
        if (auto* info = dynamic_cast<HeroDetailInfo*>(row.get())) return info->cells();
    return {};
}

void HeroDetailContent::dispose() {
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
