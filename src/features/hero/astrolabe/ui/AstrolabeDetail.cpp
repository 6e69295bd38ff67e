/*
 * Draws the detail page of the charts: a paged list at the left with one page per chart, and at
 * the right one of three panes chosen by tab. The page remembers the current chart and tab; a page
 * turn or a tab click runs the tab again, so the pane follows the list. Taps and presses on points
 * leave as events, and their results come back through the refresh and show calls. List pages and
 * panes share the same chart views, so a point replaced by a list page reaches the panes once they
 * are redrawn. Until showDetailInfo has built the list, calls meant for a page do nothing.
 */
#include "features/hero/astrolabe/ui/AstrolabeDetail.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/astrolabe/ui/AstrolabeCells.h"
#include "features/hero/astrolabe/ui/AstrolabeIncrease.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/IRewardTips.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr double PANE_X = 620, INCREASE_X = 660, PANE_Y = 150;

bool isActive(const AstrolabePointUiDataPtr& p) { return p && p->state == AstrolabePointUiData::STATE_ALREADY_ACTIVATION; }
bool canActivate(const AstrolabePointUiDataPtr& p) { return p && p->state == AstrolabePointUiData::STATE_CAN_ACTIVATION; }

// The two dark bands of the panes, the upper one flipped.
void addBands(GpuLayerDisplayBase& on, GpuContentDisplayBase* c, double lowerY) {
    if (auto up = on.addUIGrid9(c, {.texture = "top_black_bg_grid9_0", .width = 510, .height = 20, .y = 37})) {
        up->setAlpha(0.45);
        // Mirrored about its origin, the band would reach upward from 37; moving it down by its
        // height, to 57, makes it cover the same strip again.
        up->setScaleY(-1);
        up->setY(57);
    }
    if (auto low = on.addUIGrid9(c, {.texture = "top_black_bg_grid9_0", .width = 510, .height = 20, .y = lowerY})) low->setAlpha(0.45);
}
}  // namespace

// --- one chart page

void AstrolabeDetailItem::initData(const ListItemDataPtr& data) {
    // Everything drawn for the previous chart is dropped before the new one is read, so the cell
    // can be filled again. main_ is created even for a missing or empty chart, which then leaves a
    // blank page.
    ListItem::initData(data);
    removeChildren();
    points_.clear();
    prompt_.reset();
    chart_ = std::dynamic_pointer_cast<AstrolabeUiData>(data);
    main_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(main_);
    if (!chart_ || !content() || chart_->heroAry.empty()) return;
    drawFirst();
    if (auto band = addUIGrid9(content(), {.texture = "top_black_bg_grid9_0", .width = 510, .height = 20, .x = 7, .y = 525}))
        band->setAlpha(0.45);
    // Point i has its own holder at points_[i - 1], also when the point is null, so one point can
    // be redrawn without touching the others. Point 0 lives in main_ instead.
    for (size_t i = 1; i < chart_->heroAry.size(); ++i) {
        points_.push_back(std::make_shared<GpuLayerDisplayBase>());
        addChild(points_.back());
        drawPoint(i);
    }
}

bool AstrolabeDetailItem::bustEnabled() const { return card_ && card_->isEnabled; }

void AstrolabeDetailItem::drawFirst() {
    auto* c = content();
    const auto& p0 = chart_->heroAry.front();
    // The large card is created once and put back at each redraw; dispose releases it.
    if (!card_) card_ = ShareLargeUICard::create();
    auto hero = std::make_shared<HeroUiData>();
    if (p0) hero->commonResID = p0->commonResID, hero->name = p0->name, hero->quality = p0->quality;
    card_->isEnabled = isActive(p0);
    card_->initHeroUiData(hero);
    card_->setX(107);
    card_->setY(145);
    // The card and the prompt take no touches, leaving them to the area laid over the card at the
    // end.
    card_->setTouchable(false);
    main_->addChild(card_);
    // The old prompt goes first, so at most one loops, and none remains once the point can no
    // longer be activated.
    releasePrompt();
    if (canActivate(p0)) {
        auto info = UIXmlInfoManager::instance().readCommonInfoMulti("mc_activation_" + std::string(Constant::CLIENT_CURRENT_LANGUAGE));
        prompt_ = MultiLayerMc::createFromXmlInfo(info, c ? c->mapPanelToAtlas() : nullptr);
        prompt_->loop = true;
        prompt_->setTouchable(false);
        prompt_->setX(290);
        prompt_->setY(370);
        main_->aniLayer()->addChild(prompt_);
    }
    area(0, 17, 145, 480, 380, canActivate(p0), *main_);
}

// Takes i from 1 up, since point 0 has no holder here. Cards stand 115 apart, so point 3 is at x
// 270. Pass clear as false when the holder was already emptied and holds a movie that must stay,
// as refreshHeroData does.
void AstrolabeDetailItem::drawPoint(size_t i, bool clear) {
    auto& holder = *points_[i - 1];
    if (clear) holder.removeChildren();
    const auto& p = chart_->heroAry[i];
    if (!p) return;
    const double x = 40 + 115.0 * double(i - 1), y = 560;
    auto card = ShareSmallUICard::create();
    card->initAstrolabeHeroUiData(p, content());
    card->setX(x);
    card->setY(y);
    holder.addChild(card);
    area(i, x, y, 94, 94, canActivate(p), holder);
}

std::shared_ptr<UIDummy> AstrolabeDetailItem::area(size_t i, double x, double y, double w, double h, bool can,
                                                   GpuLayerDisplayBase& on) {
    // The point's state picks one of two behaviours: a point that can be activated answers a click
    // with the activation request, while another shows its tips on press and hides them on
    // release. The choice is fixed when the area is built, so a changed state needs a redraw.
    std::shared_ptr<UIDummy> d;
    if (can) {
        d = on.addDummy(content(), {.x = int32_t(x), .y = int32_t(y), .width = w, .height = h,
                                    .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this, i](UIDummy*, int32_t, int32_t) { tapPoint(i); }),
                                    .name = std::to_string(i)});
        return d;
    }
    d = on.addDummy(content(), {.x = int32_t(x), .y = int32_t(y), .width = w, .height = h,
                                .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { releasePoint(); }),
                                .name = std::to_string(i)});
    if (d) {
        // The callback is stored in the area itself; holding a shared pointer there would make the
        // area own itself and never be freed.
        std::weak_ptr<UIDummy> weak = d;
        d->registerDownClickCallback(DummyFn([this, i, weak](UIDummy*, int32_t, int32_t) {
            if (auto a = weak.lock()) {
                const auto corner = a->localToGlobal({0, 0});
                pressPoint(i, corner.x, corner.y);
            }
        }));
    }
    return d;
}

// Climbs to the nearest enclosing list and reads its touch state; a page outside a list never
// counts as dragged.
bool AstrolabeDetailItem::dragged() const {
    // The scroll view takes touches from its list once a touch has moved past the click distance, until it ends;
    // the release that ends the drag still reaches the area it began on.
    for (const gpu::DisplayObject* o = parent(); o; o = o->parent())
        if (dynamic_cast<const ListPanel*>(o)) return !o->touchable();
    return false;
}

// Only sends the request. The point is looked up by index at the tap, so the event carries the
// view last set by refreshHeroData, and the page changes when a new view arrives there.
void AstrolabeDetailItem::tapPoint(size_t i) {
    if (!chart_ || i >= chart_->heroAry.size() || !panel() || dragged()) return;
    panel()->invokeCallback(std::make_shared<AstrolabeHeroEvent>(AstrolabeModule::EVENT_PANEL_ASTROLABE_ACTIVATION_HERO_CLICK,
                                                                 chart_->id, chart_->heroAry[i]));
}

// The position comes in global coordinates and is divided by the UI scale to give the bubble's
// own. For a small card at y 600 and a scale of 2, (600 + 41) / 2 is cut to 320. A scale of zero
// or less counts as 1, which avoids a division by zero.
void AstrolabeDetailItem::pressPoint(size_t i, double x, double y) {
    if (!chart_ || i >= chart_->heroAry.size()) return;
    const double sx = Constant::UIMAIN_SCALE_X > 0 ? Constant::UIMAIN_SCALE_X : 1;
    const double sy = Constant::UIMAIN_SCALE_Y > 0 ? Constant::UIMAIN_SCALE_Y : 1;
    const bool first = i == 0;
    RewardUiData empty;
    // The bubble opens empty before the event goes out, because showHeroTips refreshes an open
    // bubble and the texts may come back during the callback.
    IRewardTips::get().show(empty, int32_t(x / sx), int32_t((y + (first ? 190 : 41)) / sy), first ? 280 : 82);
    if (panel())
        panel()->invokeCallback(std::make_shared<AstrolabeHeroEvent>(AstrolabeModule::EVENT_PANEL_ASTROLABE_ITEM_TIPS_CLICK,
                                                                     chart_->id, chart_->heroAry[i]));
}

void AstrolabeDetailItem::releasePoint() { IRewardTips::get().hide(); }

void AstrolabeDetailItem::showHeroTips(const std::string& title, const std::string& des) {
    // The bubble opened by the press takes the module's texts in place.
    RewardUiData tip;
    tip.name = title;
    tip.tipsDes = des;
    IRewardTips::get().refresh(tip);
}

// The movie is not kept here: it removes and disposes itself when it ends. activations_ counts the
// movies started.
void AstrolabeDetailItem::playActivation(double x, double y, const gpu::SpritePtr& layer) {
    ++activations_;
    auto* c = content();
    auto mc = MultiLayerMc::createFromXmlInfo(UIXmlInfoManager::instance().readCommonInfoMulti("mc_activation_ani"),
                                              c ? c->mapPanelToAtlas() : nullptr);
    mc->autoRemove = true;
    mc->disposeOnAutoRemove = true;
    mc->setTouchable(false);
    mc->setX(x);
    mc->setY(y);
    layer->addChild(mc);
}

// The prompt loops, so it would not end by itself and has to be removed and disposed here. The
// member is emptied first, so a second call does nothing.
void AstrolabeDetailItem::releasePrompt() {
    if (!prompt_) return;
    auto mc = std::move(prompt_);
    mc->removeFromParent();
    mc->dispose();
}

// Replaces the point with the same dataId in the shared chart view and redraws just its part of
// the page. States count downward to 0 for active, so a drop, such as 1 to 0, plays the activation
// movie; an equal or higher state redraws quietly. The old state must be read before the slot is
// overwritten.
void AstrolabeDetailItem::refreshHeroData(const AstrolabePointUiDataPtr& point) {
    if (!chart_ || !point || chart_->heroAry.empty()) return;
    auto& ary = chart_->heroAry;
    if (ary.front() && ary.front()->dataId == point->dataId) {
        const int32_t old = ary.front()->state;
        main_->removeChildren();
        // Started after main_ is emptied, so that clearing does not take the new movie away.
        if (old > point->state) playActivation(290, 370, main_->aniLayer());
        ary.front() = point;
        drawFirst();
        return;
    }
    for (size_t i = 1; i < ary.size(); ++i) {
        // The loop goes on after a match, so a hero standing at several of these points is updated
        // at each.
        if (!ary[i] || ary[i]->dataId != point->dataId) continue;
        const int32_t old = ary[i]->state;
        ary[i] = point;
        // Without a drawn holder the data is still updated; just the drawing is skipped.
        if (i - 1 >= points_.size()) continue;
        // Emptied first: the movie plays over the new card in the point's own holder.
        points_[i - 1]->removeChildren();
        if (old > point->state) playActivation(90 + 115.0 * double(i - 1), 600, points_[i - 1]->panelTopLayer());
        drawPoint(i, false);
    }
}

void AstrolabeDetailItem::guideClickHero(const std::string& dataId) {
    if (!chart_) return;
    // Searches from the last point to the first and takes the first match that can be activated.
    // It goes through tapPoint, so a guided click passes the same checks and sends the same event
    // as a real one.
    for (size_t i = chart_->heroAry.size(); i-- > 0;)
        if (chart_->heroAry[i] && chart_->heroAry[i]->dataId == dataId && canActivate(chart_->heroAry[i])) {
            tapPoint(i);
            return;
        }
}

void AstrolabeDetailItem::dispose() {
    releasePrompt();
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

// --- tab 0

std::shared_ptr<AstrolabeDetailInfo> AstrolabeDetailInfo::create(GpuContentDisplayBase* c) {
    auto v = std::make_shared<AstrolabeDetailInfo>(c);
    v->init();
    return v;
}

// Built once owned: the layered builders need the widget's own pointer.
void AstrolabeDetailInfo::init() {
    addBands(*this, c_, 235);
    addText({.text = StringTableManager::instance().getValue("UI_ASTROLABE_POINT_PROP"), .fontSize = 20,
             .color = ColorUtil::yellow(), .x = 300, .y = 225, .align = 1});
    if (auto box = addUIGrid9(c_, {.texture = "gray_white_grid9_0", .width = 505, .height = 247, .x = 45, .y = 270}))
        box->setAlpha(0.2);
    // What depends on the chart goes into body_, so initData can clear it while the bands, the
    // heading and the box stay.
    body_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(body_);
}

// Returns the first type, in the order of SHOWN_TYPES, whose value is above zero, or 0 when there
// is none. With type 2 at 0 and type 19 at 0.05 the answer is 19.
int32_t AstrolabeDetailInfo::shownAttribute(const AstrolabePointUiData& point) {
    for (int32_t id : AstrolabeModule::SHOWN_TYPES) {
        auto it = point.attributes.find(id);
        if (it != point.attributes.end() && it->second > 0) return id;
    }
    return 0;
}

void AstrolabeDetailInfo::initData(const AstrolabeUiDataPtr& chart) {
    body_->removeChildren();
    values_.clear();
    if (!chart) return;
    body_->addText({.text = chart->name, .fontSize = 20, .color = ColorUtil::yellow(), .x = 300, .y = 4, .align = 1});
    body_->addText({.text = chart->description, .fontSize = 20, .color = ColorUtil::tips(), .x = 55, .y = 55,
                    .multilineW = 400, .leading = 8, .maxHeight = 180});
    // Rows are placed by point index, 47 apart, so row 2 starts at 374 and a null point leaves its
    // row blank.
    for (size_t i = 0; i < chart->heroAry.size(); ++i) {
        const auto& p = chart->heroAry[i];
        if (!p) continue;
        const double y = 280 + 47.0 * double(i);
        const bool on = isActive(p);
        if (auto bar = body_->addUIGrid3(c_, {.texture = on ? "green_bevel_grid9_0" : "white_bevel_grid9_0", .width = 475,
                                              .height = on ? 62 : 42, .x = 60, .y = y}))
            if (on) bar->setAlpha(0.2);
        auto name = body_->addText({.text = p->name, .fontSize = 20, .x = 75, .y = int32_t(292 + 47 * i)});
        // The mark of the first point follows the measured width of its name, so a long name
        // pushes it right.
        if (i == 0 && name) body_->addTopChild(c_, {.texture = "astrolabe_point", .x = 75 + name->width() + 5, .y = y + 8});
        const int32_t id = shownAttribute(*p);
        if (id == 0) {
            // A point with nothing to show still gets an empty entry, which keeps values_ at one
            // entry per non-null point.
            values_.emplace_back();
            continue;
        }
        // The lookup cannot throw, as a non-zero id was found in this very map.
        const auto f = AstrolabeAttributeFormat::of(id, p->attributes.at(id));
        values_.push_back(f.value);
        body_->addText({.text = f.label(), .fontSize = f.percent ? 24 : 20, .color = ColorUtil::yellow(), .x = 300,
                        .y = int32_t(292 + 47 * i), .align = 1});
        body_->addNumber({.text = f.value, .fontSize = f.percent ? 20 : 24, .color = ColorUtil::tips(), .x = 510,
                          .y = int32_t(292 + 47 * i), .align = 2});
    }
}

// --- tab 2

std::shared_ptr<AstrolabeSkill> AstrolabeSkill::create(GpuContentDisplayBase* c) {
    auto v = std::make_shared<AstrolabeSkill>(c);
    v->init();
    return v;
}

// Built once owned: the layered builders need the widget's own pointer.
void AstrolabeSkill::init() {
    addBands(*this, c_, 375);
    body_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(body_);
}

void AstrolabeSkill::showAstrolabeSkill(const AstrolabeUiDataPtr& chart) {
    body_->removeChildren();
    // Both results are reset before the early return, so an empty chart does not leave those of
    // the chart before it.
    cards_ = 0;
    allActive_ = false;
    if (!chart || chart->heroAry.empty()) return;
    const auto& p0 = chart->heroAry.front();
    // The chart's skill is read from its first point; without one, the row of cards and the status
    // line are still drawn.
    if (p0 && p0->skill) {
        auto card = ShareSmallUICard::create();
        card->initSkillUiData(p0->skill, c_);
        card->setX(255);
        card->setY(63);
        body_->addChild(card);
        body_->addText({.text = p0->skill->name, .fontSize = 20, .color = ColorUtil::yellow(), .x = 300, .y = 4, .align = 1});
        body_->addText({.text = p0->skill->description, .fontSize = 20, .color = ColorUtil::tips(), .x = 59, .y = 185,
                        .multilineW = 400, .leading = 8, .maxHeight = 180});
    }
    const int32_t n = int32_t(chart->heroAry.size());
    // Centres the row of cards, 108 apart, with whole-number division: four points give (535 -
    // 432) / 2 = 51, so the first card stands at 91.
    double x = 40 + (535 - 108 * n) / 2;
    bool all = true;
    for (const auto& p : chart->heroAry) {
        if (!p) continue;
        // A single point that is not active turns the status line to the red text; null points do
        // not count.
        all = all && isActive(p);
        auto card = ShareSmallUICard::create();
        card->initAstrolabeHeroUiData(p, c_, false, false);
        card->setX(x);
        card->setY(410);
        body_->addChild(card);
        ++cards_;
        x += 108;
    }
    allActive_ = all;
    auto& texts = StringTableManager::instance();
    body_->addText({.text = texts.getValue(all ? "UI_ASTROLABE_SKILL_ALREADY_ACTIVATION_TXT" : "UI_ASTROLABE_SKILL_NOT_ACTIVATION_TXT"),
                    .fontSize = 20, .color = all ? ColorUtil::green() : ColorUtil::red(), .x = 300, .y = 365, .align = 1});
}

// --- the page

std::shared_ptr<AstrolabeDetail> AstrolabeDetail::create(GpuContentDisplayBase* content) {
    auto v = std::make_shared<AstrolabeDetail>(content);
    v->init();
    return v;
}

// Built once owned: the layered builders need the widget's own pointer.
void AstrolabeDetail::init() {
    addCommonBg(c_, {.width = 550, .height = 570, .x = 70, .y = 125});
    addCommonBg(c_, {.width = 582, .height = 570, .x = 630, .y = 125});
    // The list's holder sits in the bottom layer and outlives the lists: dropList empties it and
    // showDetailInfo fills it again.
    holder_->setX(85);
    panelBottomLayer()->addChild(holder_);
    const std::string lang = Constant::CLIENT_CURRENT_LANGUAGE;
    tabs_ = UITabGroup::create(c_, false, true);
    tabs_->tabWidth = 170;
    tabs_->addTab("astrolabe_chapter_txt_" + lang, TAB_INFO);
    tabs_->addTab("astrolabe_favour_txt_" + lang, TAB_INCREASE);
    tabs_->addTab("astrolabe_skill_txt_" + lang, TAB_SKILL);
    tabs_->refresh();
    tabs_->setX(390);
    tabs_->setY(12);
    tabs_->setCurTab(TAB_INFO);
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &AstrolabeDetail::selectTab);
    addChild(tabs_);
}

AstrolabeDetail::~AstrolabeDetail() = default;

// A pane counts as shown while its bottom layer hangs under the page's bottom layer. detach and
// attach both ask this first, so a pane is neither removed when absent nor added twice.
bool AstrolabeDetail::attached(const std::shared_ptr<GpuLayerDisplayBase>& pane) const {
    return pane && pane->panelBottomLayer()->parent() == panelBottomLayer().get();
}

void AstrolabeDetail::detach(const std::shared_ptr<GpuLayerDisplayBase>& pane) {
    if (attached(pane)) removeChild(pane);
}

void AstrolabeDetail::attach(const std::shared_ptr<GpuLayerDisplayBase>& pane, double x) {
    if (!pane || attached(pane)) return;
    pane->setX(x);
    pane->setY(PANE_Y);
    addChild(pane);
}

// The listener is removed before the list is disposed, so no page change raised on the way down
// reaches onPageChange. The scroll view goes before the list it was built on. The pointers end
// empty, which makes a second call, as from dispose after clearPanel, harmless.
void AstrolabeDetail::dropList() {
    holder_->removeChildren();
    if (list_) list_->removeEventListener(ListPanelEvent::PAGE_INDEX_CHANGE, gpu::Listener(this, &AstrolabeDetail::onPageChange));
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void AstrolabeDetail::showDetailInfo(const AstrolabeUiDataPtr& chart, const std::vector<AstrolabeUiDataPtr>& ary) {
    // An opening starts on the info tab, whatever tab was chosen before.
    tab_ = TAB_INFO;
    tabs_->setCurTab(TAB_INFO);
    detach(increase_);
    detach(skill_);
    // Stored before the list exists, because onPageChange finds the chart of a page by its index
    // in charts_.
    charts_ = ary;
    current_ = chart;
    if (!info_) info_ = AstrolabeDetailInfo::create(c_);
    info_->initData(current_);
    attach(info_, PANE_X);
    // A null chart, or one whose id is not in the array, opens the first page.
    int32_t start = 0;
    for (size_t i = 0; chart && i < ary.size(); ++i)
        if (ary[i] && ary[i]->id == chart->id) {
            start = int32_t(i);
            break;
        }
    dropList();
    if (ary.empty()) return;
    // Only the pointers are copied, so the list pages work on the same chart views as charts_ and
    // current_.
    std::vector<ListItemDataPtr> cells(ary.begin(), ary.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<AstrolabeDetailItem>("astrolabe.AstrolabeDetailItem"), c_->panel(),
                                        c_, AstrolabeDetailItem::WIDTH, AstrolabeDetailItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->amountPerPage = 1;
    list_->cachePageEnable = true;
    list_->setSize(AstrolabeDetailItem::WIDTH, AstrolabeDetailItem::HEIGHT);
    list_->addEventListener(ListPanelEvent::PAGE_INDEX_CHANGE, gpu::Listener(this, &AstrolabeDetail::onPageChange));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(c_), AstrolabeDetailItem::WIDTH, AstrolabeDetailItem::HEIGHT, 1, true,
                                true, false, 15, 25, 35, true, 0, true);
    // Set before showList, so the list is first shown at the chosen chart.
    list_->setPageIndex(start);
    view_->refreshPageNumber();
    holder_->addChild(view_);
    list_->showList();
    view_->setPageIsVisible(false);
}

void AstrolabeDetail::onPageChange(gpu::Event& e) {
    auto* pe = dynamic_cast<ListPanelEvent*>(&e);
    // An index outside the charts is ignored and leaves the current chart and pane as they are.
    if (!pe || pe->pageIndex < 0 || size_t(pe->pageIndex) >= charts_.size()) return;
    current_ = charts_[size_t(pe->pageIndex)];
    runTab();
}

void AstrolabeDetail::selectTab(int32_t tab) {
    tab_ = tab;
    tabs_->setCurTab(tab);
    runTab();
}

// Shows the pane of tab_ for the current chart; both page turns and tab clicks end here. The info
// and skill panes are created at first use, refilled from the chart and then attached.
void AstrolabeDetail::runTab() {
    switch (tab_) {
        case TAB_INFO:
            detach(increase_);
            detach(skill_);
            if (!info_) info_ = AstrolabeDetailInfo::create(c_);
            info_->initData(current_);
            attach(info_, PANE_X);
            break;
        case TAB_INCREASE:
            // This tab swaps no pane itself. It asks for the bonuses by event, and the former pane
            // stays until showAstrolabeIncreaseList brings them.
            if (current_ && c_->panel())
                c_->panel()->invokeCallback(
                    std::make_shared<AstrolabeEvent>(AstrolabeModule::EVENT_PANEL_ASTROLABE_INCREASE_TAB_CLICK, current_));
            break;
        case TAB_SKILL:
            detach(info_);
            detach(increase_);
            if (!skill_) skill_ = AstrolabeSkill::create(c_);
            skill_->showAstrolabeSkill(current_);
            attach(skill_, PANE_X);
            break;
        default: break;
    }
}

void AstrolabeDetail::showAstrolabeIncreaseList(const std::vector<AstrolabeIncreaseUiDataPtr>& ary) {
    detach(info_);
    detach(skill_);
    // The bonus pane is filled before it is attached, so it does not appear with the bonuses of
    // another chart.
    if (!increase_) increase_ = AstrolabeIncrease::create(c_);
    increase_->showList(ary);
    attach(increase_, INCREASE_X);
}

void AstrolabeDetail::refreshIncreaseData(const AstrolabeIncreaseUiDataPtr& view) {
    // May create the pane without attaching it; it stays out of sight until a bonus list is shown.
    if (!increase_) increase_ = AstrolabeIncrease::create(c_);
    increase_->refreshIncreaseData(view);
}

AstrolabeDetailItem* AstrolabeDetail::pageAt(int32_t index) const {
    // A missing list or an index out of range gives null; callers pass -1 when there is no list
    // and test the result.
    if (!list_ || index < 0 || size_t(index) >= list_->itemList().size()) return nullptr;
    return dynamic_cast<AstrolabeDetailItem*>(list_->itemList()[size_t(index)].get());
}

void AstrolabeDetail::refreshHeroData(const std::string& id, const AstrolabePointUiDataPtr& point) {
    // The page is found by chart id among the rows of the list, not by the page index, so a reply
    // can also reach a chart that is not the one in view.
    if (list_)
        for (const auto& row : list_->itemList())
            if (auto* page = dynamic_cast<AstrolabeDetailItem*>(row.get()); page && page->chart() && page->chart()->id == id) {
                page->refreshHeroData(point);
                current_ = page->chart();
                break;
            }
    // Redrawn after the page has put the new point into the shared chart. Both panes are refreshed
    // even while detached.
    if (info_) info_->initData(current_);
    if (skill_) skill_->showAstrolabeSkill(current_);
}

void AstrolabeDetail::setTipsVisible(bool v) { tabs_->setTipsVisible(TAB_INCREASE, v); }

void AstrolabeDetail::showHeroTips(const std::string& title, const std::string& des) {
    // The texts go to the page in view, found by the list's current index.
    if (auto* page = pageAt(list_ ? list_->pageIndex() : -1)) page->showHeroTips(title, des);
}

void AstrolabeDetail::guideClickHero(const std::string& dataId) {
    if (auto* page = pageAt(list_ ? list_->pageIndex() : -1)) page->guideClickHero(dataId);
}

// Drops the list alone; the panes are kept and reused by the next showDetailInfo.
void AstrolabeDetail::clearPanel() { dropList(); }

void AstrolabeDetail::dispose() {
    dropList();
    // Panes are disposed one by one, because a detached pane is no child of this page and would
    // not be reached through it.
    if (info_) info_->dispose();
    if (increase_) increase_->dispose();
    if (skill_) skill_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
