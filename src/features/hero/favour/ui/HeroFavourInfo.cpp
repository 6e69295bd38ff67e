/*
 * Lays out one hero's favour detail in two parts with different lifetimes. build() makes the fixed
 * part once: backgrounds, bar, arrows, portrait card and gift holder. initFavourInfo() replaces
 * dyn_, the layer for the texts and attribute tiles, on each call, and only resizes the bar. The
 * gift grid runs apart from the hero: initGiftList() stores the records and showPage() rebuilds
 * the cells of one page from them. sendFavourGift() joins the two, sending the gift with the hero
 * held in view_.
 */
#include "features/hero/favour/ui/HeroFavourInfo.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/hero/favour/HeroFavourModule.h"
#include "features/hero/ui/HeroDetailContent.h"
#include "widgets/buttons/WidgetTint.h"
#include "widgets/cards/RewardCurItem.h"
#include "widgets/cards/ShareLargeUICard.h"

namespace vt {

namespace {
constexpr double SIDE_X = 560;                       // the favour side, right of the portrait side
constexpr double BAR_X = SIDE_X + 90, BAR_Y = 120;   // the points bar
// Plates are 258 by 42, so these steps leave gaps of 10 across and 8 down.
constexpr double TILES_X = SIDE_X + 25, TILES_Y = 160, TILE_DX = 268, TILE_DY = 50;
// Four columns of 98 run from 655 to 1047, between the page click areas at 580 to 630 and 1065 to
// 1115.
constexpr double GIFTS_X = SIDE_X + 95, GIFTS_Y = 345;
constexpr double DES_Y = 30;                          // the favour text, on the top band
constexpr double ARROW_Y = GIFTS_Y;
}  // namespace

// Use this rather than the constructor alone: build() makes the first dyn_, which initFavourInfo()
// uses without a null check.
std::shared_ptr<HeroFavourInfo> HeroFavourInfo::create(GpuContentDisplayBase* host) {
    auto v = std::make_shared<HeroFavourInfo>(host);
    v->build();
    return v;
}

HeroFavourInfo::~HeroFavourInfo() = default;

// 50 of 200 points give 402 * 0.25 = 100.5. The early return also keeps a need of 0 out of the
// division, and the clamp holds points past the need at 402.
double HeroFavourInfo::barWidth(int32_t cur, int32_t max) {
    if (max <= 0) return BAR_W;
    return std::clamp(double(BAR_W) * double(cur) / double(max), 0.0, double(BAR_W));
}

void HeroFavourInfo::build() {
    auto* c = host_;
    addCommonBg(c, {.width = 550, .height = 570});
    addCommonBg(c, {.width = 582, .height = 570, .x = SIDE_X});
    addBottomChild(c, {.texture = "bg_texture", .x = SIDE_X + 10, .y = 10});
    // The upper band carries the favour text at y 30, the lower one the gift heading at y 311.
    for (double y : {20.0, 300.0})
        if (auto band = addUIGrid3(c, {.texture = "top_black_bg_grid9_0", .width = 562, .height = 44, .x = SIDE_X + 10, .y = y}))
            band->setAlpha(0.45);
    addUIGrid9(c, {.texture = "white_bevel_pure_grid9_0", .width = 540, .height = 90, .x = SIDE_X + 20, .y = 70});
    addTopChild(c, {.texture = "favour_icon", .x = SIDE_X + 30, .y = 76});
    if (auto back = addBottomChild(c, {.texture = "white_grid9", .x = BAR_X, .y = BAR_Y, .width = BAR_W, .height = 9})) {
        tintQuad(*back, 0x000000);
        back->setAlpha(0.5);
    }
    // Starts at width 0 and belongs to the fixed part, so initFavourInfo() changes its width
    // instead of drawing it anew.
    bar_ = addTopChild(c, {.texture = "white_grid9", .x = BAR_X, .y = BAR_Y, .width = 0, .height = 9});
    if (bar_) tintQuad(*bar_, ColorSet{0xFF6060, 0xFF6060, 0xB01010, 0xB01010});
    addTopChild(c, {.texture = "hero_favour_line", .x = BAR_X - 4, .y = BAR_Y - 4});
    addText({.text = StringTableManager::instance().getValue("UI_HERO_FAVOUR_DEVELOP_TXT"), .fontSize = 22,
             .color = ColorUtil::yellow(), .x = int32_t(SIDE_X) + 30, .y = int32_t(GIFTS_Y) - 34});
    leftArrow_ = addTopChild(c, {.texture = "scroll_arrow_left", .x = SIDE_X + 30, .y = ARROW_Y + 70});
    rightArrow_ = addTopChild(c, {.texture = "scroll_arrow_right", .x = SIDE_X + 510, .y = ARROW_Y + 70});
    // The click areas are larger than the arrows and pass the neighbouring page number unchecked;
    // showPage() clamps it.
    leftArea_ = addDummy(c, {.x = int32_t(SIDE_X) + 20, .y = int32_t(ARROW_Y), .width = 50, .height = 190,
                             .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { showPage(page_ - 1); })});
    rightArea_ = addDummy(c, {.x = int32_t(SIDE_X) + 505, .y = int32_t(ARROW_Y), .width = 50, .height = 190,
                              .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { showPage(page_ + 1); })});
    // Hidden until showPage() knows how many gifts there are. The list is typed as the common base
    // so that pictures and click areas fit in one loop.
    for (const auto& d : {gpu::DisplayObjectPtr(leftArrow_), gpu::DisplayObjectPtr(rightArrow_),
                          gpu::DisplayObjectPtr(leftArea_), gpu::DisplayObjectPtr(rightArea_)})
        if (d) d->setVisible(false);
    card_ = ShareLargeUICard::create();
    card_->setX(40);
    card_->setY(30);
    addChild(card_);
    giftHolder_->setX(GIFTS_X);
    giftHolder_->setY(GIFTS_Y);
    addChild(giftHolder_);
    // Added last, so the texts and tiles lie over the fixed parts; initFavourInfo() adds each new
    // layer last as well.
    dyn_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(dyn_);
}

void HeroFavourInfo::initFavourInfo(const std::shared_ptr<HeroFavourUiData>& view, bool isRefresh) {
    view_ = view;
    // Replaced before the null check, so a null view clears the old hero's texts and still leaves
    // a valid layer for the next call.
    removeChild(dyn_);
    dyn_->dispose();
    dyn_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(dyn_);
    tiles_.clear();
    if (!view_) return;
    // refreshFavourData() passes false, so a change of favour redraws the texts, bar and tiles but
    // leaves the portrait card alone.
    if (isRefresh && card_ && view_->hero) card_->initHeroUiData(view_->hero, nullptr, false, 1, true);
    const auto& v = *view_;
    // On the top band, which holds nothing else: lower down it ran over the attribute tiles.
    dyn_->addText({.text = v.favourDes, .fontSize = 20, .color = ColorUtil::tips(), .x = int32_t(SIDE_X) + 30,
                   .y = int32_t(DES_Y), .multilineW = 395});
    dyn_->addNumber({.text = std::to_string(v.favourLevel), .fontSize = 30, .x = int32_t(SIDE_X) + 75, .y = 80,
                     .slanted = true});
    dyn_->addText({.text = v.hero ? v.hero->name : std::string(), .fontSize = 24, .color = ColorUtil::yellow(),
                   .x = int32_t(SIDE_X) + 140, .y = 84});
    dyn_->addNumber({.text = std::to_string(v.favourCurNum) + "/" + std::to_string(v.favourMaxNum), .fontSize = 24,
                     .color = ColorUtil::tips(), .x = int32_t(BAR_X) + BAR_W / 2, .y = int32_t(BAR_Y) + 12, .align = 1});
    if (bar_) bar_->setWidth(barWidth(v.favourCurNum, v.favourMaxNum));
    if (v.hero) {
        const auto cells = HeroDetailContent::cellsOf(*v.hero);
        // Cells past MAX_TILES are left out, in the order cellsOf() gives them.
        for (size_t i = 0; i < cells.size() && i < MAX_TILES; ++i) {
            const auto& cell = cells[i];
            // Fills two columns row by row: tile 5 has column 1 and row 2, so it stands at x 853,
            // y 260.
            const double x = TILES_X + TILE_DX * double(i % 2), y = TILES_Y + TILE_DY * double(i / 2);
            // A 3-slice plate behind each tile, as everywhere else it is drawn (it has no 9-slice pieces).
            dyn_->addUIGrid3(host_, {.texture = "white_bevel_grid9_0", .width = 258, .height = 42, .x = x, .y = y});
            dyn_->addTopChild(host_, {.texture = cell.icon, .x = x + 6, .y = y + 5});
            dyn_->addText({.text = cell.name, .fontSize = 20, .color = ColorUtil::yellow(), .x = int32_t(x) + 44,
                           .y = int32_t(y) + 10});
            dyn_->addNumber({.text = cell.value, .fontSize = 24, .color = ColorUtil::tips(), .x = int32_t(x) + 250,
                             .y = int32_t(y) + 8, .align = 2});
            // Recorded beside the drawing, so tiles() lists just the attributes that got a tile.
            tiles_.push_back(cell.id);
        }
    }
}

void HeroFavourInfo::initGiftList(const std::vector<RewardUiDataPtr>& list) {
    gifts_ = list;
    showPage(0);
}

void HeroFavourInfo::showPage(int32_t page) {
    // Rounds up: 17 gifts give (17 + 7) / 8 = 3 pages. An empty list still counts as one page,
    // because clamp needs an upper bound that is not below 0.
    const int32_t pages = std::max<int32_t>(1, int32_t((gifts_.size() + GIFTS_PER_PAGE - 1) / GIFTS_PER_PAGE));
    page_ = std::clamp(page, 0, pages - 1);
    // Cells are rebuilt for each page, not reused, so a cell pointer kept from before this call
    // refers to a disposed cell.
    for (auto& cell : cells_) cell->dispose();
    cells_.clear();
    giftHolder_->removeChildren();
    const size_t from = size_t(page_) * GIFTS_PER_PAGE;
    for (size_t i = from; i < gifts_.size() && i < from + GIFTS_PER_PAGE; ++i) {
        auto cell = std::make_shared<RewardCurItem>();
        cell->setContent(host_);
        const size_t slot = i - from;
        // Slots count from the page's first gift: gift 14 on page 1 is slot 6, column 2 of row 1,
        // at (196, 100).
        cell->setX(GIFT_STEP_X * double(slot % GIFT_COLUMNS));
        cell->setY(GIFT_STEP_Y * double(slot / GIFT_COLUMNS));
        giftHolder_->addChild(cell);
        cell->initData(gifts_[i]);
        cells_.push_back(cell);
    }
    // Strictly greater, so a full last page offers no next one: with 16 gifts, page 0 has a right
    // arrow (16 > 8) and page 1 has none (16 > 16 fails).
    const bool left = page_ > 0, right = gifts_.size() > (size_t(page_) + 1) * GIFTS_PER_PAGE;
    if (leftArrow_) leftArrow_->setVisible(left);
    if (leftArea_) leftArea_->setVisible(left);
    if (rightArrow_) rightArrow_->setVisible(right);
    if (rightArea_) rightArea_->setVisible(right);
}

// Looks only through the cells on show, by rewardDataID. A gift on another page matches none and
// nothing is redrawn; its cell is built from gifts_ when that page opens.
void HeroFavourInfo::refreshGiftData(const RewardUiDataPtr& record) {
    if (!record) return;
    for (auto& cell : cells_) {
        auto r = std::dynamic_pointer_cast<RewardUiData>(cell->data());
        if (r && r->rewardDataID == record->rewardDataID) {
            cell->refreshData(record);
            return;
        }
    }
}

// view_ is read at the moment of sending, so press and release each carry the hero shown then.
// Without a panel to raise it through, the event is dropped.
void HeroFavourInfo::sendFavourGift(const RewardUiDataPtr& record, bool isUp) {
    if (!host_ || !host_->panel()) return;
    host_->panel()->invokeCallback(std::make_shared<HeroFavourEvent>(
        isUp ? HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_UP_CLICK
             : HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_DOWN_CLICK,
        view_, record));
}

// Either piece may be null, as the checks in showPage() allow for, so the click area answers when
// there is no arrow picture.
bool HeroFavourInfo::leftArrowShown() const { return leftArrow_ ? leftArrow_->visible() : leftArea_ && leftArea_->visible(); }
bool HeroFavourInfo::rightArrowShown() const { return rightArrow_ ? rightArrow_->visible() : rightArea_ && rightArea_->visible(); }
double HeroFavourInfo::barShownWidth() const { return bar_ ? bar_->width() : 0; }

void HeroFavourInfo::dispose() {
    // The cells and the card are disposed while this layer still stands; the base class is
    // disposed last.
    for (auto& cell : cells_) cell->dispose();
    cells_.clear();
    if (card_) card_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
