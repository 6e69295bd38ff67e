/*
 * Sorts the hero records into a full list and four type lists, and draws the chosen one as a
 * scrolling grid of touchable rows. A refill goes from initHeroListData() through showList() to
 * the grid's layout(), which makes one row per record; the heads follow on staggered timers. Null
 * entries in the lists are empty cells, and the owned heroes must come before the fragment heroes
 * for the header to fall between them. The grid and its rows outlive the scroll view, which is
 * made anew at each show of a list that has entries. Taps travel back from a row to the registered
 * callback or, for a completed fragment hero, to the panel as an event.
 */
#include "features/hero/ui/HeroBagContent.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/PanelHero.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
// Shared by both kinds of row: the plate runs from x 130 to 468, inside the 480 wide row.
constexpr double BAR_W = 338, PLATE_X = 130;
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// The owned row's backdrop colour by quality; none: the slice's own.
std::optional<uint32_t> tintOf(int32_t quality) {
    switch (quality) {
        case 1: return 2133519;
        case 2: return 2068186;
        case 3: return 11485886;
        case 4: return 15841620;
        case 5: return 12532025;
        default: return std::nullopt;
    }
}

// A bar's fill: whole units of its width, never past it.
int32_t fillOf(double part, double whole) {
    // Written as negations so that NaN also gives 0, and a zero maximum never reaches the
    // division. For example 50 of 200 fills 84 of the 338 units, 250 of 200 fills all 338, and 1
    // of 1000 rounds down to 0, for which the callers draw no fill.
    if (!(whole > 0) || !(part > 0)) return 0;
    return int32_t(std::floor(BAR_W * std::min(1.0, part / whole)));
}
}  // namespace

// --- the rows

bool HeroBagRow::begin(const HeroUiDataPtr& hero) {
    // The old head goes with the old drawing, and headLoaded_ falls with it, so a caller that
    // needs the flag must read it first. hero_ is set even when the result is false: the row then
    // knows its record but shows nothing and has no touch area.
    removeChildren();
    if (head_) head_->dispose();
    head_.reset();
    headLoaded_ = false;
    drag_ = false;
    hero_ = hero;
    return hero_ && frame_ && frame_->mapPanelToAtlas();
}

void HeroBagRow::placeHead() {
    head_ = ShareSmallUICard::create();
    head_->setX(8);
    head_->setY(8);
    // Touches over the head are left to the row's own touch area.
    head_->setTouchable(false);
    addChild(head_);
}

void HeroBagRow::initHeroRes() {
    // There is no head until initData() has drawn the row, so a load that comes before that does
    // nothing and leaves headLoaded_ false.
    if (!head_ || !hero_) return;
    head_->isEnabled = !hero_->isFragment;
    head_->initSmallHeroUiData(hero_, nullptr);
    headLoaded_ = true;
}

void HeroBagRow::redraw(const HeroUiDataPtr& hero) {
    // Read before initData(), whose begin() clears the flag. A head not loaded yet stays empty
    // here and is left to its pending timer.
    const bool loaded = headLoaded_;
    initData(hero);
    if (loaded) initHeroRes();
}

void HeroBagRow::addTouchArea() {
    auto area = addDummy(frame_, {.x = 0, .y = 0, .width = WIDTH, .height = HEIGHT,
                                  .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { release(); })});
    if (!area) return;
    area->isCallBackX = true;
    area->registerDownClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t y) { press(y); }));
    area->registerMoveClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t y) { move(y); }));
    area->registerOutClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { leave(); }));
}

void HeroBagRow::press(double stageY) {
    pressY_ = stageY;
    drag_ = false;
}

void HeroBagRow::move(double stageY) {
    // Measured from the press, not from the last move, and exactly 5 is still a tap: pressed at
    // 100, a move to 105 changes nothing and one to 106 makes a drag. Sliding back to 100
    // afterwards does not undo it.
    if (std::abs(stageY - pressY_) > DRAG_DISTANCE) drag_ = true;
}

void HeroBagRow::leave() { drag_ = false; }

void HeroBagRow::release() {
    // A drag ends here without an action; the flag itself stays set until the next press, leave or
    // redraw. What a tap does is up to the row's onRelease().
    if (drag_ || !hero_) return;
    onRelease();
}

void HeroBagRow::dispose() {
    if (head_) head_->dispose();
    head_.reset();
    clickItemCb = nullptr;
    GpuLayerDisplayBase::dispose();
}

void HeroBagItem::initData(const HeroUiDataPtr& hero) {
    // Cleared before the early return, so a row that draws nothing reports no dot either.
    dot_ = false;
    if (!begin(hero)) return;
    auto* c = frame_;
    if (auto bg = addUIGrid9(c, {.texture = "white_grid9_0", .width = 476, .height = 138})) {
        bg->setAlpha(0.2);
        if (auto tint = tintOf(hero_->quality)) bg->setColor(ColorSet{*tint, *tint, *tint, *tint});
    }
    placeHead();
    // The picture names run from 1 to 6, one above the quality: quality 3 takes picture 4. The
    // clamp keeps other values on an existing name, so -1 takes 1 and 9 takes 6.
    const std::string q = std::to_string(std::clamp(hero_->quality, 0, 5) + 1);
    // The quality frame behind the head, its sheen over it.
    addUIGrid9(c, {.texture = "hero_quality_bg_grid9_" + q, .width = 121, .height = 120, .x = 8, .y = 8});
    addTopChild(c, {.texture = "hero_quality_texture", .x = 8, .y = 8});
    const double px = PLATE_X;
    addUIGrid3(c, {.texture = "hero_lv_bg_grid9_0", .width = 100, .height = 36, .x = px, .y = 6});
    addUIGrid3(c, {.texture = "hero_strengthen_bg_grid9_0", .width = 60, .height = 36, .x = px + BAR_W - 60, .y = 6});
    addUIGrid3(c, {.texture = "hero_quality_bg_" + q + "_grid9_0", .width = 170, .height = 36, .x = px + 104, .y = 6});
    addTopChild(c, {.texture = "hero_quality_left_texture", .x = px + 100, .y = 6});
    addTopChild(c, {.texture = "hero_quality_right_texture", .x = px + 270, .y = 6});
    addTopChild(c, {.texture = "lv_icon", .x = px + 4, .y = 8});
    addNumber({.text = std::to_string(hero_->level), .fontSize = 22, .x = int32_t(px) + 66, .y = 12, .slanted = true, .align = 1});
    // 189 is the plate's offset of 104 plus half its 170 width, which centres the name on it. The
    // strengthen number below is centred the same way, 30 from the right end of a 60 wide plate.
    addText({.text = hero_->name, .fontSize = 22, .x = int32_t(px) + 189, .y = 12, .align = 1});
    addNumber({.text = "+" + std::to_string(hero_->strengthenLv), .fontSize = 22, .color = ColorUtil::green(),
               .x = int32_t(px + BAR_W) - 30, .y = 12, .slanted = true, .align = 1});
    // The experience bar: its track, the fill from the left and the shadow over both.
    addBottomChild(c, {.texture = "hero_exp_line_bg_grid9", .x = px, .y = 52, .width = BAR_W, .height = 12});
    if (const int32_t fill = fillOf(hero_->curExp, hero_->maxExp); fill > 0)
        addBottomChild(c, {.texture = "hero_exp_line_grid9", .x = px, .y = 52, .width = double(fill), .height = 12});
    addTopChild(c, {.texture = "hero_exp_line_bg_grid9_shadow", .x = px, .y = 52, .width = BAR_W, .height = 12});
    // The stars end at the right; the last `star` slots are lit.
    for (int32_t s = 0; s < hero_->maxStar; ++s) {
        // With 5 slots and 3 stars the slots stand at 378, 396, 414, 432 and 450, and those from
        // index 2 on, at 414 and beyond, get the lit star over their shadow.
        const double x = px + BAR_W - 18 * (hero_->maxStar - s);
        addTopChild(c, {.texture = "small_star_shadow", .x = x, .y = 66});
        if (s >= hero_->maxStar - hero_->star) addTopChild(c, {.texture = "small_star", .x = x, .y = 66});
    }
    if (auto strip = addUIGrid9(c, {.texture = "gray_grid9_0", .width = int32_t(BAR_W), .height = 33, .x = px, .y = 94}))
        strip->setAlpha(0.5);
    if (auto icon = addTopChild(c, {.texture = "fighting_icon", .x = px + 4, .y = 96})) icon->setScaleX(0.8), icon->setScaleY(0.8);
    addText({.text = text("UI_FIGHTING_TXT"), .fontSize = 20, .color = ColorUtil::yellow(), .x = int32_t(px) + 40, .y = 100});
    addNumber({.text = std::to_string(hero_->fighting), .fontSize = 22, .color = ColorUtil::tips(),
               .x = int32_t(px + BAR_W) - 6, .y = 100, .align = 2});
    // The same rule as the information's tab marks, each only while its tab is open.
    const auto open = [&](int32_t tab) { return frame_->getTabEnabled(tab); };
    // Tabs 2, 3 and 4 belong to level, strengthening and stars in that order. The last two marks
    // also stop at their maximum: a hero flagged for strengthening that is already at the top
    // gives no dot by that flag.
    dot_ = (hero_->isHeroLv && open(2)) || (hero_->isHeroStrengthen && !hero_->isStrengthenMax && open(3)) ||
           (hero_->isHeroStarUp && !hero_->isStarUpMax && open(4));
    if (dot_) addTopChild(c, {.texture = "btn_tips", .x = 100, .y = 4});
    addTouchArea();
}

void HeroBagItem::onRelease() {
    if (clickItemCb) clickItemCb(hero_);
}

// The row itself never stands on the stage: its layers go under the grid's. Its bottom layer tells for it.
HeroBagFragmentItem::HeroBagFragmentItem(HeroContent* frame) : HeroBagRow(frame) {
    panelBottomLayer()->addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &HeroBagFragmentItem::onStage));
    panelBottomLayer()->addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &HeroBagFragmentItem::offStage));
}

HeroBagFragmentItem::~HeroBagFragmentItem() { unlisten(); }

// Must name the same events and methods as the constructor, since the listeners point at this
// object. It runs in dispose() and again in the destructor, which covers a row that was never
// disposed.
void HeroBagFragmentItem::unlisten() {
    panelBottomLayer()->removeEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &HeroBagFragmentItem::onStage));
    panelBottomLayer()->removeEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &HeroBagFragmentItem::offStage));
}

void HeroBagFragmentItem::onStage(gpu::Event&) {
    // There is a pulse only while the drawn hero was ready; for a locked one both stage handlers
    // do nothing.
    if (pulse_) pulse_->start();
}

void HeroBagFragmentItem::offStage(gpu::Event&) {
    if (pulse_) pulse_->stop();
}

// Reaching the target is enough: 30 of 30 is ready, 29 of 30 is not. The drawing and the tap both
// ask this, the tap with the record's counts at that moment.
bool HeroBagFragmentItem::ready() const { return hero_ && hero_->isFragment && hero_->curFragment >= hero_->maxFragment; }

void HeroBagFragmentItem::initData(const HeroUiDataPtr& hero) {
    // The pulse goes first because it works on the glow, and both go before the early return so
    // that an emptied row keeps neither.
    pulse_.reset();
    glow_.reset();
    if (!begin(hero)) return;
    auto* c = frame_;
    const double px = PLATE_X;
    if (auto bg = addUIGrid9(c, {.texture = "black_grid9_0", .width = 476, .height = 138})) bg->setAlpha(0.25);
    addBottomChild(c, {.texture = "black_grid9", .x = px, .y = 6, .width = BAR_W, .height = 40, .alpha = 0.25});
    placeHead();
    addUIGrid9(c, {.texture = "hero_quality_bg_grid9_1", .width = 121, .height = 120, .x = 8, .y = 8});
    addTopChild(c, {.texture = "hero_quality_texture", .x = 8, .y = 8});
    addText({.text = hero_->name, .fontSize = 22, .color = ColorUtil::disabled(), .x = int32_t(px + BAR_W / 2), .y = 14, .align = 1});
    // The first slot at the right end, the others to its left; the first `star` of them lit.
    for (int32_t s = 0; s < hero_->maxStar; ++s) {
        // With 5 slots and 2 stars the slots run leftward from 438 in steps of 30, and the ones at
        // 438 and 408 are lit.
        const double x = px + BAR_W - 30 * (s + 1);
        addTopChild(c, {.texture = s < hero_->star ? "fragment_small_star" : "small_star_shadow", .x = x, .y = 50});
    }
    if (auto track = addUIGrid9(c, {.texture = "gray_grid9_0", .width = int32_t(BAR_W), .height = 12, .x = px, .y = 82}))
        track->setAlpha(0.5);
    // More fragments than needed fill the bar to its end and no further, while the count beside it
    // still reads as it is, such as 45/30.
    if (const int32_t fill = fillOf(hero_->curFragment, hero_->maxFragment); fill > 0)
        addBottomChild(c, {.texture = "fragment_hero_exp_line_grid9", .x = px, .y = 82, .width = double(fill), .height = 12});
    addText({.text = text("UI_HERO_FRAGMENT_TXT"), .fontSize = 20, .color = ColorUtil::disabled(), .x = int32_t(px), .y = 100});
    addNumber({.text = std::to_string(hero_->curFragment) + "/" + std::to_string(hero_->maxFragment), .fontSize = 20,
               .color = ColorUtil::tips(), .x = int32_t(px + BAR_W), .y = 100, .align = 2});
    if (ready()) {
        // Spans -1 to 138 both ways, a margin of 9 around the head's frame, which spans from 8 to
        // 129 across.
        glow_ = addUIGrid9(c, {.texture = "select_bg_grid9_0", .width = 139, .height = 139, .x = -1, .y = -1, .onTop = true});
        if (glow_) {
            pulse_ = std::make_unique<UIAlphaAnimation>();
            pulse_->showObj(glow_);
            // A row drawn again while on the stage gets no new added event, so the pulse starts
            // here. A new row is drawn before it is attached, and onStage() starts its pulse.
            if (panelBottomLayer()->stage()) pulse_->start();
        }
    } else
        addTopChild(c, {.texture = "fragment_lock", .x = 40, .y = 40});
    addTouchArea();
}

void HeroBagFragmentItem::dispose() {
    unlisten();
    pulse_.reset();
    glow_.reset();
    HeroBagRow::dispose();
}

void HeroBagFragmentItem::onRelease() {
    // A completed hero never reaches clickItemCb: without a panel to take the event, the tap does
    // nothing.
    if (ready()) {
        if (frame_ && frame_->panel())
            frame_->panel()->invokeCallback(
                std::make_shared<HeroFragmentEvent>(HeroModule::EVENT_PANEL_HERO_CHANGE_FRAGMENT_TO_HERO_CLICK, hero_));
        return;
    }
    if (clickItemCb) clickItemCb(hero_);
}

// --- the grid

HeroBagList::~HeroBagList() = default;

std::pair<double, double> HeroBagList::cellOf(size_t p, bool belowHeader) {
    // Position 5 below the header is column 1 of grid row 2, so it stands at 500, 326: 280 for the
    // row and 46 for the header.
    return {COLUMN_DX * double(p % 2), ROW_DY * double(p / 2) + (belowHeader ? HEADER_H : 0)};
}

void HeroBagList::clear() {
    // The pending head loads go first, before the rows they are meant for are disposed.
    heads_.clear();
    for (const auto& r : rows_)
        if (r) r->dispose();
    rows_.clear();
    byDataId_.clear();
    removeChildren();
    header_.reset();
}

void HeroBagList::drawHeader(size_t p) {
    // Taken without HEADER_H, so the header fills the gap that cellOf() opens. With the first
    // fragment hero at position 4 it starts at y 280 and that hero's row at 326. The two lines run
    // from 11 to 420 and from 560 to 969, leaving 140 for the text.
    const double y = ROW_DY * double(p / 2);
    header_ = addText({.text = text("UI_HERO_NONACTIVATED"), .fontSize = 22, .color = ColorUtil::gray(), .x = int32_t(WIDTH / 2),
                       .y = int32_t(y) + 10, .align = UITextField::TEXT_ALIGN_CENTER});
    addUIGrid3(frame_, {.texture = "line_x_grid9_0", .width = 409, .height = 6, .x = WIDTH / 2 - 70 - 409, .y = y + 20});
    addUIGrid3(frame_, {.texture = "line_x_grid9_0", .width = 409, .height = 6, .x = WIDTH / 2 + 70, .y = y + 20});
}

// Both ways walk the entries in order and place each row by its position. Creating disposes the
// old rows and makes new ones; refreshing only detaches them and finds them again by dataId, so
// byDataId_ must still hold the last build.
void HeroBagList::layout(const std::vector<HeroUiDataPtr>& entries, bool create) {
    if (create) {
        clear();
    } else {
        heads_.clear();
        removeChildren();
        header_.reset();
    }
    // Every position starts as null, so rows_ keeps the same indexes as the entries even where one
    // is empty. On a refresh byDataId_ keeps the rows alive through this.
    rows_.assign(entries.size(), nullptr);
    bool belowHeader = false;
    for (size_t p = 0; p < entries.size(); ++p) {
        const auto& e = entries[p];
        if (!e) continue;
        std::shared_ptr<HeroBagRow> row;
        if (create) {
            row = e->isFragment ? std::shared_ptr<HeroBagRow>(std::make_shared<HeroBagFragmentItem>(frame_))
                                : std::make_shared<HeroBagItem>(frame_);
            row->initData(e);
            row->clickItemCb = clickItemCb;
            byDataId_[e->dataId] = row;
        } else {
            auto it = byDataId_.find(e->dataId);
            // Left open by the controller, which refreshes only with the heroes of the last build.
            if (it == byDataId_.end()) continue;
            row = it->second;
            // An owned row draws its new record and keeps its head; a fragment row keeps its drawing.
            if (!e->isFragment) row->redraw(e);
        }
        // Happens once, at the first fragment hero, and shifts that row and the ones after it. The
        // position must be even, or the last owned hero would share its grid row with the header;
        // the lists are padded for this. A list of fragment heroes alone has its header at the
        // top.
        if (e->isFragment && !belowHeader) {
            drawHeader(p);
            belowHeader = true;
        }
        const auto [x, y] = cellOf(p, belowHeader);
        row->setX(x);
        row->setY(y);
        addChild(row);
        rows_[p] = row;
    }
}

void HeroBagList::showList(const std::vector<HeroUiDataPtr>& entries) { layout(entries, true); }

void HeroBagList::refreshHeroList(const std::vector<HeroUiDataPtr>& entries) { layout(entries, false); }

void HeroBagList::initHeroRes() {
    heads_.clear();
    for (size_t p = 0; p < rows_.size(); ++p) {
        if (!rows_[p] || rows_[p]->headLoaded()) continue;
        // Held weakly so that a waiting timer does not keep a dropped row alive; the callback
        // leaves when the row is gone.
        std::weak_ptr<HeroBagRow> weak = rows_[p];
        // The delay follows the list position, not the number of loads waiting: with position 3
        // empty, position 4 still waits 40. Position 0 would wait 0 and is raised to 1. The handle
        // kept in heads_ is what lets a later build cancel the load.
        heads_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
            TimerFn([this, weak] {
                auto row = weak.lock();
                if (!row || isDisposed()) return;
                row->initHeroRes();
                addChild(row);  // in front of the rows around it
            }),
            std::max<int32_t>(1, int32_t(p) * 10), true));
    }
}

void HeroBagList::refreshHero(const HeroUiDataPtr& hero) {
    if (!hero) return;
    for (const auto& row : rows_)
        if (auto* owned = dynamic_cast<HeroBagItem*>(row.get()); owned && owned->hero() && owned->hero()->id == hero->id) {
            owned->redraw(hero);
            return;
        }
}

std::vector<std::shared_ptr<HeroBagRow>> HeroBagList::builtRows() const {
    std::vector<std::shared_ptr<HeroBagRow>> out;
    for (const auto& r : rows_)
        if (r) out.push_back(r);
    return out;
}

void HeroBagList::dispose() {
    clear();
    GpuLayerDisplayBase::dispose();
}

// --- the bag

std::shared_ptr<HeroBagContent> HeroBagContent::create(HeroContent* frame) {
    auto c = std::make_shared<HeroBagContent>(frame);
    // The constructor alone leaves the bag without tabs and with its holder detached; build() adds
    // both.
    c->build();
    return c;
}

HeroBagContent::~HeroBagContent() = default;

void HeroBagContent::build() {
    addCommonBg(frame_, {.width = 1060, .height = 560, .x = 20, .y = -10});
    tabs_ = UITabGroup::create(frame_, false, true);
    tabs_->tabWidth = 150;
    tabs_->addTab("tab_unit_line_all", TAB_ALL);
    // Each tab's value is the heroType it shows, which shown() uses directly as the index into
    // byType_.
    for (int32_t t = 0; t < 4; ++t) tabs_->addTab("tab_unit_line_" + std::to_string(t), t);
    tabs_->refresh();
    tabs_->setX(60);
    tabs_->setY(TABS_Y);
    tabs_->setCurTab(TAB_ALL);
    tabs_->cbClickTab = Fn<void(int32_t)>([this](int32_t t) { selectTab(t); });
    addChild(tabs_);
    holder_->setX(50);
    holder_->setY(LIST_Y);
    panelTopLayer()->addChild(holder_);
}

void HeroBagContent::initHeroListData(const std::vector<HeroUiDataPtr>& heroes, const std::vector<HeroUiDataPtr>& fragments,
                                      bool isRefresh) {
    if (!isRefresh) {
        curTab_ = TAB_ALL;
        if (tabs_) tabs_->setCurTab(TAB_ALL);
    }
    // The full list: the owned heroes, an empty cell after an odd count, then the fragment heroes.
    all_.clear();
    for (const auto& h : heroes)
        if (h) all_.push_back(h);
    // Null records were left out above, so this padding is the one null in the list. Three owned
    // and two fragment heroes give six entries with position 3 empty, and the fragments start at
    // position 4, a fresh grid row. The padding is added even when no fragments follow.
    if (all_.size() % 2 == 1) all_.push_back(nullptr);
    for (const auto& h : fragments)
        if (h) all_.push_back(h);
    // Each type's list the same way, in the order of the full list.
    std::array<std::vector<HeroUiDataPtr>, 4> owned{}, frags{};
    // Skips the padding. A hero whose type is outside 0 to 3 appears under the "all" tab only.
    for (const auto& h : all_)
        if (h && h->heroType >= 0 && h->heroType < 4) (h->isFragment ? frags : owned)[size_t(h->heroType)].push_back(h);
    for (size_t t = 0; t < 4; ++t) {
        byType_[t] = owned[t];
        // Padded anew for each type, since an even full count can split into odd ones: four owned
        // heroes may be three of one type and one of another.
        if (byType_[t].size() % 2 == 1) byType_[t].push_back(nullptr);
        byType_[t].insert(byType_[t].end(), frags[t].begin(), frags[t].end());
    }
    built_ = true;
    showList(isRefresh);
}

const std::vector<HeroUiDataPtr>& HeroBagContent::shown() const {
    // Any value outside 0 to 3, TAB_ALL included, gives the full list.
    return curTab_ >= 0 && curTab_ < 4 ? byType_[size_t(curTab_)] : all_;
}

void HeroBagContent::selectTab(int32_t type) {
    curTab_ = type;
    // Before any list a type shows nothing.
    if (built_) showList(false);
}

void HeroBagContent::showList(bool refresh) {
    holder_->removeChildren();
    // The old view lets its body go (the grid stays for the next one).
    if (view_) view_->dispose();
    view_.reset();
    // Taken from the old view's root, so that the new root below receives a grid without a parent.
    if (grid_) grid_->removeFromParent();
    const auto& entries = shown();
    if (entries.empty()) {
        // Frees the last tab's rows and pending heads, though the grid itself stays for the next
        // list. view_ remains null while nothing is shown.
        if (grid_) grid_->showList({});
        return;
    }
    if (!grid_) {
        grid_ = std::make_shared<HeroBagList>(frame_);
        // Handed on again by layout() to each row as it is made, so the rows carry their own copy.
        grid_->clickItemCb = clickItem_;
    }
    // A refresh leaves curTab_ alone, so the grid looks for its rows among those built for the
    // same tab. Owned heads already loaded are drawn again with their row.
    if (refresh) {
        grid_->refreshHeroList(entries);
    } else {
        grid_->showList(entries);
        grid_->initHeroRes();
    }
    // The grid at the top of a plain layer root, in a new view: every show starts scrolled to the top.
    auto root = LayerSprite::create();
    root->addChild(grid_);
    auto moved = gpu::Sprite::create();
    moved->addChild(root);
    view_ = ScrollPanel::create(moved, UIScrollBar::create(frame_), VIEW_W, VIEW_H, 1, false);
    holder_->addChild(view_);
}

void HeroBagContent::refreshHero(const HeroUiDataPtr& hero) {
    if (!hero) return;
    // The lists hold separate pointers to the same hero, so the full list and the type lists are
    // each searched. Order and tab stay as they were: a record with a changed type moves at the
    // next initHeroListData().
    auto swap = [&](std::vector<HeroUiDataPtr>& l) {
        for (auto& h : l)
            if (h && h->id == hero->id && h->dataId == hero->dataId) h = hero;
    };
    swap(all_);
    for (auto& l : byType_) swap(l);
    if (grid_) grid_->refreshHero(hero);
}

void HeroBagContent::dispose() {
    if (view_) view_->dispose();
    // The grid is kept apart from the views and may be detached after an empty list, so it is
    // disposed by name, after the view that showed it.
    if (grid_) grid_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
