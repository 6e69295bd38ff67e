/*
 * Builds the scrolled two-column hero list and draws the rows inside it. showHeroSelectList drops
 * the previous list, picks the row class from the tab and hands the heroes to a ListPanel. A row
 * fills itself in initData: the summary common to both kinds comes first, then the virtual
 * drawCells adds armor or trinket cells and reports whether the row needs its dot. Cards a row
 * creates are kept in cards_, because the row has to dispose them itself. Taps and the tutorial's
 * clicks meet in onTap, which raises the selection through the root.
 */
#include "features/equip/ui/EquipHeroSelect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/EquipTips.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
// PX is the left edge shared by the level plate, the strip and the first cell. The cells start at
// x 130, 185, 240 and, for trinkets, 295.
constexpr double PX = 130, CELL_DX = 55, CELL_Y = 70;
// A cell is as large as an empty trinket cell (55 apart, 5 between). The armor card draws its 158 px frame
// through two scales (the card's and its inner layer's, both the card's scale), so the scale that makes it
// one cell is the root of their ratio; its icon is stretched over the quality frame (150 of its 152 inner
// units), since our icons are smaller than that frame and would fill only its corner.
constexpr double CELL = CELL_DX - 5, ARMOR_FRAME = 158, ARMOR_ICON = 150;
// Armor cells in the rows' slot order.
constexpr int32_t ARMOR_ORDER[3] = {2, 0, 1};

// Row background colour for qualities 1 to 5. Another quality gives no value, and the background
// then keeps its texture's own colour.
std::optional<uint32_t> tintOf(int32_t quality) {
    switch (quality) {
        case 1: return 0x208E0F;
        case 2: return 0x1F8EDA;
        case 3: return 0xAF42BE;
        case 4: return 0xF1B954;
        case 5: return 0xBF3939;
        default: return std::nullopt;
    }
}
}  // namespace

// Can run again on a row that already shows a hero, so the old children, cards and dot go before
// the new data is looked at.
void EquipHeroItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    dot_ = false;
    // The cast gives null for missing data or data of another type. The row then stays blank and
    // hero() is null, which onTap and the guide lookups check for.
    _heroData = std::dynamic_pointer_cast<HeroUiData>(data);
    if (!_heroData) return;
    drawSummary();
    dot_ = drawCells();
    if (dot_) addTopChild(content(), {.texture = "btn_tips", .x = 100, .y = 4});
}

// Draws the background, head card, level, quality plate with the name, strengthen level and stars.
// The plate texture's number is the quality held to 0..5 plus one, so quality 0 uses plate 1 and
// anything from 5 up uses plate 6.
void EquipHeroItem::drawSummary() {
    auto* c = content();
    const auto& h = *_heroData;
    if (auto bg = addUIGrid9(c, {.texture = "white_grid9_0", .width = 476, .height = 138})) {
        bg->setAlpha(0.2);
        if (auto tint = tintOf(h.quality)) bg->setColor(ColorSet{*tint, *tint, *tint, *tint});
    }
    if (auto strip = addUIGrid9(c, {.texture = "gray_grid9_0", .width = 338, .height = 33, .x = PX, .y = 6})) strip->setAlpha(0.5);
    auto head = ShareSmallUICard::create();
    head->initSmallHeroUiData(_heroData, c);
    head->setX(8);
    head->setY(8);
    head->setTouchable(false);
    addChild(head);
    // The head goes in before drawCells adds any card, which keeps the head-first order that
    // cards() promises.
    cards_.push_back(head);
    addUIGrid3(c, {.texture = "hero_lv_bg_grid9_0", .width = 100, .height = 36, .x = PX, .y = 6});
    addTopChild(c, {.texture = "lv_icon", .x = PX + 4, .y = 8});
    addNumber({.text = std::to_string(h.level), .fontSize = 22, .x = int32_t(PX) + 66, .y = 12, .slanted = true, .align = 1});
    // The quality plate between its two end pieces, the name centred on it; the strengthen plate after it.
    addUIGrid3(c, {.texture = "hero_quality_bg_" + std::to_string(std::clamp(h.quality, 0, 5) + 1) + "_grid9_0", .width = 150,
                   .height = 36, .x = PX + 104, .y = 6});
    addTopChild(c, {.texture = "hero_quality_left_texture", .x = PX + 100, .y = 6});
    addTopChild(c, {.texture = "hero_quality_right_texture", .x = PX + 250, .y = 6});
    // The plate starts at PX + 104 and is 150 wide, so its middle is PX + 179. The strengthen
    // number follows the same sum: 270 + 60 / 2 = 300.
    addText({.text = h.name, .fontSize = 22, .x = int32_t(PX) + 179, .y = 12, .align = 1});
    addUIGrid3(c, {.texture = "hero_strengthen_bg_grid9_0", .width = 60, .height = 36, .x = PX + 270, .y = 6});
    addNumber({.text = "+" + std::to_string(h.strengthenLv), .fontSize = 22, .color = ColorUtil::green(),
               .x = int32_t(PX) + 300, .y = 12, .slanted = true, .align = 1});
    // The last slot ends at the same place whatever the number of stars; the filled ones are the right-most.
    for (int32_t s = 0; s < h.maxStar; ++s) {
        // With five slots the first star is at 130 + 338 - 90 = 378 and the last at 450; with
        // three they run from 414 to 450.
        const double x = PX + 338 - 18 * (h.maxStar - s);
        addTopChild(c, {.texture = "small_star_shadow", .x = x, .y = 46});
        // With 2 stars of 5, slots 3 and 4 are filled. A star count above maxStar fills every
        // slot.
        if (s >= h.maxStar - h.star) addTopChild(c, {.texture = "small_star", .x = x, .y = 46});
    }
}

double EquipHeroItem::armorCellScale() { return std::sqrt(CELL / ARMOR_FRAME); }

// The position follows the loop index and not the number of cards drawn, so a missing piece leaves
// a gap: slot 2 belongs at x 130, slot 0 at 185 and slot 1 at 240.
bool EquipHeroItem::drawCells() {
    auto* c = content();
    bool tip = false;
    const auto& equips = _heroData->equips;
    for (int32_t i = 0; i < 3; ++i) {
        const size_t slot = size_t(ARMOR_ORDER[i]);
        if (!equips || slot >= equips->size() || !(*equips)[slot]) continue;
        const auto& piece = (*equips)[slot];
        auto card = ShareSmallUICard::create();
        card->setScale(armorCellScale());
        // Set before initEquipUiData, so the callback is in place whenever the art completes, even
        // during that call.
        card->callBackResComplete = Fn<void(ShareSmallUICard*)>([](ShareSmallUICard* done) {
            if (const auto& icon = done->iconImage()) {
                icon->setWidth(ARMOR_ICON);
                icon->setHeight(ARMOR_ICON);
            }
        });
        card->initEquipUiData(piece, c, true, true);
        card->setX(PX + CELL_DX * i);
        card->setY(CELL_Y);
        card->setTouchable(false);
        addChild(card);
        cards_.push_back(card);
        // A tip doesn't end the loop, since the remaining cards still have to be drawn.
        if (EquipTips::armorTip(_heroData->id, *piece)) tip = true;
    }
    return tip;
}

// Unlike the armor cells, an empty slot gets a frame and is asked for a tip too, because a trinket
// waiting in the bag can light the dot for it.
bool TrinketHeroItem::drawCells() {
    auto* c = content();
    bool tip = false;
    const auto& trinkets = _heroData->trinkets;
    for (int32_t slot = 0; slot < 4; ++slot) {
        const double x = PX + CELL_DX * slot;
        // A missing list, or one shorter than four, reads as empty slots.
        const auto t = trinkets && size_t(slot) < trinkets->size() ? (*trinkets)[size_t(slot)] : nullptr;
        if (!t) {
            addUIGrid9(c, {.texture = "item_grid9_0", .width = 50, .height = 50, .x = x, .y = CELL_Y});
        } else {
            auto card = ShareSmallUICard::create();
            card->setScale(0.5);
            card->initTrinketUiData(t, c, true, true);
            card->setX(x);
            card->setY(CELL_Y);
            card->setTouchable(false);
            addChild(card);
            cards_.push_back(card);
            // The number shown is one below the stored level: level 3 reads +2, and level 1 shows
            // nothing.
            if (t->strengthenLv - 1 > 0)
                // At full size over the half-size card.
                addText({.text = "+" + std::to_string(t->strengthenLv - 1), .fontSize = 18, .x = int32_t(x) + 50,
                         .y = int32_t(CELL_Y) + 30, .align = 2});
        }
        // Once one slot has a tip the others aren't asked, but their cells are still drawn.
        if (!tip) tip = EquipTips::trinketTip(_heroData->id, slot);
    }
    return tip;
}

void EquipHeroItem::dispose() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    ListItem::dispose();
}

std::shared_ptr<EquipHeroSelect> EquipHeroSelect::create(EquipContent* root) {
    auto s = std::make_shared<EquipHeroSelect>(root);
    s->build();
    return s;
}

void EquipHeroSelect::build() {
    addCommonBg(root_, {.width = 1070, .height = 555});
    addTopChild(root_, {.texture = "title_bg", .x = 535 - 150, .y = -20});
    addText({.text = StringTableManager::instance().getValue("UI_COMMON_HERO_SELECT"), .fontSize = 24, .color = ColorUtil::tips(),
             .x = 535, .y = -8, .align = 1});
    // The list lives in its own holder, so dropList can empty that without touching the background
    // and title.
    holder_->setX(38);
    holder_->setY(50);
    panelTopLayer()->addChild(holder_);
}

// Detaches the view, then disposes it before the list it scrolls. Both pointers are null before
// the first list and after each drop; the guide methods test list_ for that.
void EquipHeroSelect::dropList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void EquipHeroSelect::showHeroSelectList(const std::vector<std::shared_ptr<HeroUiData>>& heroes, int32_t type) {
    dropList();
    type_ = type;
    heroes_ = heroes;
    std::vector<ListItemDataPtr> data(heroes.begin(), heroes.end());
    // Any tab other than the trinket one gets armor rows.
    auto rows = type == EquipModule::TAB_TRINKET ? ListItemClass::of<TrinketHeroItem>("equip.TrinketHeroItem")
                                                 : ListItemClass::of<EquipHeroItem>("equip.EquipHeroItem");
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(data), rows, root_ ? root_->panel() : nullptr, root_,
                                        CELL_W, CELL_H, 2, true);
    list_->loop = false;
    list_->cachePageEnable = true;
    list_->setSize(LIST_W, LIST_H);
    list_->registerClickItemCallback(ListItemFn(this, &EquipHeroSelect::onTap));
    // One page holds every row, scrolled vertically.
    const int32_t rowsPerPage = std::max<int32_t>(1, int32_t((heroes.size() + 1) / 2));
    // Seven heroes give (7 + 1) / 2 = 4 rows, the odd one taking a line of its own. No heroes give
    // 0, which is raised to 1.
    view_ = ScrollPanel::create(list_, UIScrollBar::create(root_), LIST_W, LIST_H, rowsPerPage, false);
    holder_->addChild(view_);
    list_->showList();
}

// The cast also accepts trinket rows, as they derive from EquipHeroItem. A null row, a blank row
// or a root without a panel raises nothing.
void EquipHeroSelect::onTap(ListItem* row) {
    auto* item = dynamic_cast<EquipHeroItem*>(row);
    if (!item || !item->hero() || !root_ || !root_->panel()) return;
    auto e = std::make_shared<EquipHeroSelectEvent>(EquipModule::EVENT_HERO_SELECT);
    e->hero = item->hero();
    e->type = type_;
    root_->raise(e);
}

// Taps the first row whose hero has this id, and does nothing when there is none.
void EquipHeroSelect::guideClickHeroItem(const std::string& dataId) {
    if (!list_) return;
    for (const auto& row : list_->itemList())
        if (auto* item = dynamic_cast<EquipHeroItem*>(row.get()); item && item->hero() && item->hero()->dataId == dataId)
            return onTap(item);
}

void EquipHeroSelect::guideClickHeroIndexItem(int32_t index) {
    if (!list_ || index < 0 || size_t(index) >= list_->itemList().size()) return;
    onTap(list_->itemList()[size_t(index)].get());
}

// Gives -1 without a list or a match, a value guideClickHeroIndexItem ignores.
int32_t EquipHeroSelect::guideHeroIndex(const std::string& dataId) const {
    if (!list_) return -1;
    const auto& rows = list_->itemList();
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto* item = dynamic_cast<EquipHeroItem*>(rows[i].get()); item && item->hero() && item->hero()->dataId == dataId)
            return int32_t(i);
    return -1;
}

void EquipHeroSelect::clearPanel() { dropList(); }

void EquipHeroSelect::dispose() {
    dropList();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
