/*
 * Draws the page of chart cards, with its tabs, the added fighting value and the strip of
 * attribute totals. showAstrolabeInfo builds the list and each card draws itself from its chart
 * view; the refresh methods then change built cards in place. Taps, tab clicks and the guide calls
 * only raise events on the panel. Busts load through a callback, so a card's loader keeps a
 * generation count that lets it drop a picture which arrives too late. setSize comes before
 * showAstrolabeInfo, as it makes the totals bar and sets the list's width.
 */
#include "features/hero/astrolabe/ui/AstrolabeIndex.h"

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "core/res/ResManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/texture/ImageWrapper.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/astrolabe/ui/AstrolabeCells.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/WidgetTint.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr const char* BUST_FOLDER = "art_assets/bust/";
constexpr const char* DEFAULT_BUST = "herodefault";
// The middle of both the label and the number, not their left edge; each is moved left by half its
// own width.
constexpr double FIGHTING_X = 280, FIGHTING_Y = 50;
}  // namespace

// --- the bust

std::string BustLoader::pathOf(const std::string& commonResID) {
    const std::string fallback = std::string(BUST_FOLDER) + DEFAULT_BUST + ".png";
    // The id becomes part of a file name: one that could leave the folder takes the default bust.
    if (commonResID.empty() || commonResID.find_first_of("/\\.") != std::string::npos) return fallback;
    // An id "abc" gives "art_assets/bust/abc.png" when that resource exists, else the default
    // bust.
    const std::string own = std::string(BUST_FOLDER) + commonResID + ".png";
    return ResManager::instance().checkRes(own) ? own : fallback;
}

// Raising the count makes every load still under way stale, so its callback returns without
// drawing.
void BustLoader::release() {
    ++*generation_;
    if (picture_) picture_->dispose();
    picture_.reset();
}

// Shows the bust in the holder, cropped to at most band wide and standing on the line y = bottom.
// The former picture goes at once, so the holder has none until the new one arrives, or for good
// if even the default is absent.
void BustLoader::load(const gpu::SpritePtr& holder, const std::string& commonResID, double band, double bottom,
                      double alpha) {
    release();
    path_ = pathOf(commonResID);
    if (!ResManager::instance().checkRes(path_)) return;
    // Read after release has raised the count, so that this load counts as the current one.
    const uint64_t gen = *generation_;
    std::weak_ptr<uint64_t> live = generation_;
    std::weak_ptr<gpu::Sprite> weakHolder = holder;
    ResManager::instance().getDisplayRes(path_, [this, live, gen, weakHolder, band, bottom, alpha](const ImageViewPtr& v,
                                                                                                 const amf::Value&) {
        auto g = live.lock();
        auto h = weakHolder.lock();
        // The weak count is checked before any member is touched: once the loader is gone the lock
        // fails and the captured this is not used. A newer load, a lost holder or an image without
        // pixels ends here too.
        if (!g || *g != gen || !h || !v || !v->hasPixels()) return;
        auto pic = ImageWrapper::create(*v, path_);
        const double w = pic->width();
        if (w > band) {
            // Cuts the same share off both sides, so the middle keeps its scale. For w = 400 and
            // band = 237, u0 = 163 / 800 = 0.20375, and the part from 0.20375 to 0.79625 is 237
            // wide. A narrower picture is left whole.
            const double u0 = (w - band) / (2 * w);
            pic->setTexCoords(0, {u0, 0});
            pic->setTexCoords(1, {1 - u0, 0});
            pic->setTexCoords(2, {u0, 1});
            pic->setTexCoords(3, {1 - u0, 1});
            pic->setWidth(band);
        }
        pic->setY(bottom - pic->height());
        pic->setAlpha(alpha);
        pic->setTouchable(false);
        if (picture_) picture_->dispose();
        picture_ = pic;
        h->removeChildren();
        h->addChild(pic);
    });
}

// --- one chart card

std::pair<double, double> AstrolabeItem::pointCell(size_t i, size_t count) {
    // Point 0 is the bust, so i must be 1 or more, while count includes point 0. Cells run in two
    // columns, x 109 and 212, with rows 103 apart. With count = 4, point 3 has k = 2 and lands at
    // (109, 440), then moves to x 154 as the last one alone in its row.
    const size_t k = i - 1;
    double x = 109 + 103.0 * double(k % 2);
    const double y = 337 + 103.0 * double(k / 2);
    // A last point alone in its row stands in the middle.
    if (i % 2 == 1 && i + 1 >= count) x += 45;
    return {x, y};
}

// Redraws the whole card, also for a chart it already shows. The first point decides the card's
// look: frame, veil and bust strength. Without a chart or a first point the card stays blank and
// takes no tap.
void AstrolabeItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    bust_.release();
    // Forgotten along with the children, since showBadge makes a badge only when it holds none.
    badge_.reset();
    removeChildren();
    chart_ = std::dynamic_pointer_cast<AstrolabeUiData>(data);
    auto* c = content();
    locked_ = false;
    if (!chart_ || !c || chart_->heroAry.empty() || !chart_->heroAry.front()) return;
    const auto& p0 = chart_->heroAry.front();
    const bool active = p0->state == AstrolabePointUiData::STATE_ALREADY_ACTIVATION;
    addUIGrid9(c, {.texture = active ? "yellow_shadow_grid9_0" : "chapter_bg_grid9_0", .width = 260, .height = 483,
                   .x = 85, .y = 60});
    if (!bustHolder_) bustHolder_ = gpu::Sprite::create();
    bustHolder_->setX(98);
    bustHolder_->setY(0);
    bustHolder_->setTouchable(false);
    panelBottomLayer()->addChild(bustHolder_);
    if (!active) {
        locked_ = true;
        addUIGrid9(c, {.texture = "lock_bg_grid9", .width = 237, .height = 455, .x = 98, .y = 78, .onTop = true});
    }
    // The negative scales mirror each piece about its own position, so these are corners of the
    // 260 by 483 frame at (85, 60): 85 + 260 = 345 and 60 + 483 = 543.
    if (auto arrow = addTopChild(c, {.texture = "bg_border_arrow", .x = 345, .y = 543})) arrow->setScaleX(-1), arrow->setScaleY(-1);
    if (auto edge = addTopChild(c, {.texture = "bg_border_y", .x = 85, .y = 543})) edge->setScaleY(-1);
    if (auto edge = addTopChild(c, {.texture = "bg_border_x", .x = 345, .y = 60})) edge->setScaleX(-1);
    const size_t n = chart_->heroAry.size();
    for (size_t i = 1; i < n; ++i) {
        const auto& p = chart_->heroAry[i];
        // A null point leaves its cell empty; the others keep their places because the cell comes
        // from i.
        if (!p) continue;
        const auto [x, y] = pointCell(i, n);
        const bool on = p->state == AstrolabePointUiData::STATE_ALREADY_ACTIVATION;
        if (auto frame = addUIGrid9(c, {.texture = "white_grid9_0", .width = 110, .height = 110, .x = x, .y = y})) {
            frame->setAlpha(on ? 1 : 0.2);
            if (on) frame->setColor(ColorUtil::pureYellow());
        }
        auto hero = std::make_shared<HeroUiData>();
        hero->name = p->name;
        hero->smallResID = p->smallResID;
        hero->quality = p->quality;
        auto card = ShareSmallUICard::create();
        card->initSmallHeroUiData(hero, c);
        card->setScale(0.78);
        card->setX(x + 8);
        card->setY(y + 8);
        addChild(card);
        // A point that can be activated is veiled as well, and its mark is added after the veil to
        // stay on top.
        if (!on) {
            if (auto veil = addTopChild(c, {.texture = "white_grid9", .x = x + 8, .y = y + 8, .width = 94, .height = 94,
                                            .alpha = 0.8}))
                tintQuad(*veil, 0x000000);
        }
        if (p->state == AstrolabePointUiData::STATE_CAN_ACTIVATION) addTopChild(c, {.texture = "btn_tips", .x = x + 73, .y = y + 1});
    }
    // 237 and 533 fit the bust to the lock panel's area: the same width, and 78 + 455 = 533 for
    // its bottom edge.
    bust_.load(bustHolder_, p0->commonResID, 237, 533, active ? 1 : 0.6);
    showBadge(chart_->isTips || p0->state == AstrolabePointUiData::STATE_CAN_ACTIVATION);
    // The scroll view takes touches from its body while it is dragged, so a tap that ends a drag opens nothing.
    addDummy(c, {.x = 85, .y = 60, .width = 255, .height = 500,
                 .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { raiseTap(); })});
}

void AstrolabeItem::raiseTap() {
    if (chart_ && panel())
        panel()->invokeCallback(std::make_shared<AstrolabeEvent>(AstrolabeModule::EVENT_PANEL_ASTROLABE_ITEM_BTN_CLICK, chart_));
}

// The badge is made at the first need and afterwards only shown or hidden.
void AstrolabeItem::showBadge(bool on) {
    if (!badge_ && on && content()) badge_ = addTopChild(content(), {.texture = "btn_tips", .x = 295, .y = 110});
    if (badge_) badge_->setVisible(on);
}

void AstrolabeItem::refreshTips(bool isTips) {
    if (!chart_) return;
    // Kept in the chart view too, so that a later initData draws the badge again.
    chart_->isTips = isTips;
    showBadge(isTips);
}

void AstrolabeItem::dispose() {
    // Stops a load still under way from putting a picture into the disposed card.
    bust_.release();
    ListItem::dispose();
}

// --- the page

std::shared_ptr<AstrolabeIndex> AstrolabeIndex::create(GpuContentDisplayBase* content) {
    auto v = std::make_shared<AstrolabeIndex>(content);
    v->init();
    return v;
}

// Built once owned: the layered builders need the widget's own pointer.
void AstrolabeIndex::init() {
    const std::string lang = Constant::CLIENT_CURRENT_LANGUAGE;
    tabs_ = UITabGroup::create(c_, false, true);
    tabs_->tabWidth = 170;
    tabs_->addTab("favour_title_hero_" + lang, TAB_HERO_FAVOUR);
    tabs_->addTab("favour_title_astrolabe_" + lang, TAB_ASTROLABE);
    tabs_->refresh();
    tabs_->setX(470);
    tabs_->setY(12);
    tabs_->setCurTab(TAB_ASTROLABE);
    // Set after the starting tab is chosen; onClickTab would ignore that tab in any case.
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &AstrolabeIndex::onClickTab);
    addChild(tabs_);
    holder_->setY(LIST_Y);
    panelBottomLayer()->addChild(holder_);
    addBottomChild(c_, {.texture = "fighting_bg", .x = 80, .y = 10});
    if (auto label = addTopChild(c_, {.texture = "fighting_txt_" + lang}))
        label->setX(FIGHTING_X - label->width() / 2), label->setY(23 - label->height() / 2);
    fighting_ = UIAutoNumber::create(c_);
    fighting_->initRes("number_48_");
    fighting_->dis = 0;
    fighting_->setSkewX(0.15);
    fighting_->setY(FIGHTING_Y);
    panelTopLayer()->addChild(fighting_);
}

AstrolabeIndex::~AstrolabeIndex() = default;

// The layout is made for 1280 by 720, and half of any surplus shifts it: 1400 by 800 gives dx = 60
// and dy = 40, so the strip goes to (200, 690). The strip and its bar are built anew, so the
// totals must be set again by showAstrolabeInfo or refreshAttribute. A list already built keeps
// its old width.
void AstrolabeIndex::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    const double dx = int32_t((w - 1280) / 2), dy = int32_t((h - 720) / 2);
    if (strip_) strip_->removeFromParent(true);
    strip_ = std::make_shared<GpuLayerDisplayBase>();
    if (auto band = strip_->addUIGrid9(c_, {.texture = "white_grid9_0", .width = 1000, .height = 60})) {
        band->setColor(ColorUtil::pureBlack());
        band->setAlpha(0.6);
        band->setSkewX(0.15);
    }
    strip_->addText({.text = StringTableManager::instance().getValue("UI_ASTROLABE_ADD_PROP"), .fontSize = 22,
                     .color = ColorUtil::yellow(), .x = 20, .y = 18});
    bar_ = std::make_shared<AstrolabeAddAttribute>(c_);
    bar_->setX(150);
    bar_->setY(5);
    strip_->addChild(bar_);
    strip_->setX(dx + 140);
    strip_->setY(dy + 650);
    addChild(strip_);
    holder_->setY(LIST_Y + dy);
}

// Takes the view out of the holder first, then disposes of the panel before the list it wraps.
void AstrolabeIndex::dropList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

// The old list goes before the atlas check, so a failed mapping or an empty set leaves the page
// without cards. charts_ is filled even then, which guideClickItem relies on.
void AstrolabeIndex::showAstrolabeInfo(const std::vector<AstrolabeUiDataPtr>& ary, const AstrolabeAttributes& total) {
    if (bar_) bar_->setAttribute(total);
    charts_ = ary;
    dropList();
    if (tabs_) tabs_->setCurTab(TAB_ASTROLABE);
    if (!c_->mapPanelToAtlas() || charts_.empty()) return;
    std::vector<ListItemDataPtr> cells(charts_.begin(), charts_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<AstrolabeItem>("astrolabe.AstrolabeItem"), c_->panel(), c_,
                                        AstrolabeItem::WIDTH, AstrolabeItem::HEIGHT, PER_PAGE, false);
    list_->loop = false;
    list_->amountPerPage = 1;
    list_->setSize(w_, AstrolabeItem::HEIGHT);
    view_ = ScrollPanel::create(list_, UIScrollBar::create(c_), int32_t(w_), AstrolabeItem::HEIGHT, 1, true, true, false,
                                0, 0, 35, true, 0, false);
    list_->setPageIndex(0);
    holder_->addChild(view_);
    list_->showList();
    view_->refreshPageNumber();
}

void AstrolabeIndex::setAddFighting(int32_t fighting) {
    fightingText_ = "+" + std::to_string(fighting);
    fighting_->setStr(fightingText_);
    // Centred again for each value because the text's width changes with its digits.
    fighting_->setX(FIGHTING_X - fighting_->width() / 2);
}

void AstrolabeIndex::refreshAttribute(const AstrolabeAttributes& total) {
    if (bar_) bar_->setAttribute(total);
}

// Swaps the point with the same dataId inside the chart view itself, so every holder of that view
// sees the new one. Only charts with a built card are reached.
void AstrolabeIndex::refreshHeroData(const std::string& id, const AstrolabePointUiDataPtr& point) {
    if (!list_ || !point) return;
    for (const auto& row : list_->itemList()) {
        auto* card = dynamic_cast<AstrolabeItem*>(row.get());
        if (!card || !card->chart() || card->chart()->id != id) continue;
        for (auto& p : card->chart()->heroAry)
            if (p && p->dataId == point->dataId) {
                p = point;
                break;
            }
        // The conversion to ListItemDataPtr makes a temporary that keeps the chart alive while
        // initData assigns chart_ anew.
        card->initData(card->chart());
    }
}

void AstrolabeIndex::refreshHeroTips(const std::string& id, bool isTips) {
    if (!list_) return;
    for (const auto& row : list_->itemList())
        if (auto* card = dynamic_cast<AstrolabeItem*>(row.get()); card && card->chart() && card->chart()->id == id)
            card->refreshTips(isTips);
}

void AstrolabeIndex::refreshScrollPanel() {
    if (view_) view_->refreshMouseEvent();
}

// Raises the event of a tap on a card, but looks the chart up in charts_, so it needs no built
// card. An index out of range does nothing; the negative test comes before the cast, which would
// turn -1 into a huge number.
void AstrolabeIndex::guideClickItem(int32_t index) {
    if (index < 0 || size_t(index) >= charts_.size() || !c_->panel()) return;
    c_->panel()->invokeCallback(
        std::make_shared<AstrolabeEvent>(AstrolabeModule::EVENT_PANEL_ASTROLABE_ITEM_BTN_CLICK, charts_[size_t(index)]));
}

// A click on this page's own tab raises nothing.
void AstrolabeIndex::onClickTab(int32_t tab) {
    if (tab != TAB_HERO_FAVOUR || !c_->panel()) return;
    c_->panel()->invokeCallback(std::make_shared<DisplayEvent>(AstrolabeModule::EVENT_PANEL_ASTROLABE_HERO_FAVOUR_TAB_CLICK));
}

// Skips the tab group, so the event goes out without this call moving the marked tab.
void AstrolabeIndex::guideHeroFavourTabClick() { onClickTab(TAB_HERO_FAVOUR); }

// The list and its view are freed before the base class disposes of the page that holds them.
void AstrolabeIndex::dispose() {
    dropList();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
