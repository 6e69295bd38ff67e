#include "features/hero/ui/HeroBagContent.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/PanelHero.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t CELL_W = 500, CELL_H = 140, COLUMNS = 2, LIST_W = 1000, LIST_H = 520;
constexpr double BAR_W = 338;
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
}  // namespace

void HeroBagItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (head_) head_->dispose();
    head_.reset();
    dot_ = false;
    hero_ = std::dynamic_pointer_cast<HeroUiData>(data);
    if (!hero_) return;
    auto* c = content();
    auto* frame = dynamic_cast<HeroContent*>(c);
    head_ = ShareSmallUICard::create();
    head_->initSmallHeroUiData(hero_, c);
    head_->setX(8);
    head_->setY(8);
    head_->setTouchable(false);
    const double px = 130;
    if (!hero_->isFragment) {
        if (auto bg = addUIGrid9(c, {.texture = "white_grid9_0", .width = 476, .height = 138})) {
            bg->setAlpha(0.2);
            if (auto tint = tintOf(hero_->quality)) bg->setColor(ColorSet{*tint, *tint, *tint, *tint});
        }
        addChild(head_);
        const std::string q = std::to_string(std::clamp(hero_->quality, 0, 5) + 1);
        addUIGrid3(c, {.texture = "hero_lv_bg_grid9_0", .width = 100, .height = 36, .x = px, .y = 6});
        addTopChild(c, {.texture = "lv_icon", .x = px + 4, .y = 8});
        addNumber({.text = std::to_string(hero_->level), .fontSize = 22, .x = int32_t(px) + 66, .y = 12, .slanted = true, .align = 1});
        addText({.text = hero_->name, .fontSize = 22, .x = int32_t(px) + 200, .y = 12, .align = 1});
        if (hero_->strengthenLv > 0)
            addNumber({.text = "+" + std::to_string(hero_->strengthenLv), .fontSize = 22, .color = ColorUtil::green(),
                       .x = int32_t(px) + 300, .y = 12, .slanted = true});
        addUIGrid9(c, {.texture = "hero_exp_line_bg_grid9", .width = int32_t(BAR_W), .height = 12, .x = px, .y = 52});
        const double fill = hero_->maxExp > 0 ? std::floor(BAR_W * std::clamp(hero_->curExp / hero_->maxExp, 0.0, 1.0)) : 0;
        if (fill > 0) addUIGrid9(c, {.texture = "hero_exp_line_grid9", .width = int32_t(fill), .height = 12, .x = px, .y = 52});
        for (int32_t s = 0; s < hero_->maxStar; ++s) {
            const double x = px + BAR_W - 18 * (s + 1);
            addTopChild(c, {.texture = s < hero_->star ? "small_star" : "small_star_shadow", .x = x, .y = 66});
        }
        if (auto strip = addUIGrid9(c, {.texture = "gray_grid9_0", .width = int32_t(BAR_W), .height = 33, .x = px, .y = 94}))
            strip->setAlpha(0.5);
        if (auto icon = addTopChild(c, {.texture = "fighting_icon", .x = px + 4, .y = 96})) icon->setScaleX(0.8), icon->setScaleY(0.8);
        addText({.text = text("UI_FIGHTING_TXT"), .fontSize = 20, .color = ColorUtil::yellow(), .x = int32_t(px) + 40, .y = 100});
        addNumber({.text = std::to_string(hero_->fighting), .fontSize = 22, .color = ColorUtil::tips(),
                   .x = int32_t(px + BAR_W) - 6, .y = 100, .align = 2});
        // The same rule as the information's tab marks, each only while its tab is open.
        const auto open = [&](int32_t tab) { return !frame || frame->getTabEnabled(tab); };
        dot_ = (hero_->isHeroLv && open(2)) || (hero_->isHeroStrengthen && !hero_->isStrengthenMax && open(3)) ||
               (hero_->isHeroStarUp && !hero_->isStarUpMax && open(4));
        if (dot_) addTopChild(c, {.texture = "btn_tips", .x = 100, .y = 4});
    } else {
        if (auto bg = addUIGrid9(c, {.texture = "black_grid9_0", .width = 476, .height = 138})) bg->setAlpha(0.25);
        head_->setAlpha(0.5);
        addChild(head_);
        addText({.text = hero_->name, .fontSize = 22, .color = ColorUtil::disabled(), .x = int32_t(px) + 169, .y = 12, .align = 1});
        for (int32_t s = 0; s < hero_->maxStar; ++s) {
            const double x = px + BAR_W - 30 * (s + 1);
            addTopChild(c, {.texture = s < hero_->star ? "fragment_small_star" : "small_star_shadow", .x = x, .y = 46});
        }
        if (auto track = addUIGrid9(c, {.texture = "gray_grid9_0", .width = int32_t(BAR_W), .height = 12, .x = px, .y = 82}))
            track->setAlpha(0.5);
        const double ratio = hero_->maxFragment > 0 ? std::min(1.0, double(hero_->curFragment) / hero_->maxFragment) : 1;
        if (ratio > 0)
            addUIGrid9(c, {.texture = "fragment_hero_exp_line_grid9", .width = int32_t(std::floor(BAR_W * ratio)), .height = 12, .x = px, .y = 82});
        addText({.text = text("UI_HERO_FRAGMENT_TXT"), .fontSize = 20, .color = ColorUtil::disabled(), .x = int32_t(px), .y = 100});
        addNumber({.text = std::to_string(hero_->curFragment) + "/" + std::to_string(hero_->maxFragment), .fontSize = 20,
                   .color = ColorUtil::tips(), .x = int32_t(px + BAR_W), .y = 100, .align = 2});
        if (hero_->curFragment >= hero_->maxFragment)
            addUIGrid9(c, {.texture = "select_bg_grid9_0", .width = 139, .height = 139, .x = -2, .y = -2, .onTop = true});
        else
            addTopChild(c, {.texture = "fragment_lock", .x = 40, .y = 40});
    }
}

void HeroBagItem::dispose() {
    if (head_) head_->dispose();
    head_.reset();
    ListItem::dispose();
}

std::shared_ptr<HeroBagContent> HeroBagContent::create(HeroContent* frame) {
    auto c = std::make_shared<HeroBagContent>(frame);
    c->build();
    return c;
}

HeroBagContent::~HeroBagContent() = default;

void HeroBagContent::build() {
    addCommonBg(frame_, {.width = 1060, .height = 560, .x = 20, .y = -10});
    tabs_ = UITabGroup::create(frame_, false, true);
    tabs_->tabWidth = 150;
    tabs_->addTab("tab_unit_line_all", TAB_ALL);
    for (int32_t t = 0; t < 4; ++t) tabs_->addTab("tab_unit_line_" + std::to_string(t), t);
    tabs_->refresh();
    tabs_->setX(60);
    tabs_->setY(-60);
    tabs_->setCurTab(TAB_ALL);
    tabs_->cbClickTab = Fn<void(int32_t)>([this](int32_t t) { selectTab(t); });
    addChild(tabs_);
    holder_->setX(50);
    holder_->setY(10);
    panelTopLayer()->addChild(holder_);
}

void HeroBagContent::initHeroListData(const std::vector<HeroUiDataPtr>& heroes, const std::vector<HeroUiDataPtr>& fragments,
                                      bool isRefresh) {
    all_.clear();
    for (auto& l : byType_) l.clear();
    for (const auto* list : {&heroes, &fragments})
        for (const auto& h : *list) {
            if (!h) continue;
            all_.push_back(h);
            if (h->heroType >= 0 && h->heroType < 4) byType_[size_t(h->heroType)].push_back(h);
        }
    if (!isRefresh) {
        curTab_ = TAB_ALL;
        if (tabs_) tabs_->setCurTab(TAB_ALL);
    }
    showList();
}

const std::vector<HeroUiDataPtr>& HeroBagContent::shown() const {
    return curTab_ >= 0 && curTab_ < 4 ? byType_[size_t(curTab_)] : all_;
}

void HeroBagContent::selectTab(int32_t type) {
    curTab_ = type;
    showList();
}

void HeroBagContent::showList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    const auto& entries = shown();
    std::vector<ListItemDataPtr> data(entries.begin(), entries.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(data), ListItemClass::of<HeroBagItem>("hero.HeroBagItem"),
                                        frame_ ? frame_->panel() : nullptr, frame_, CELL_W, CELL_H, COLUMNS, false);
    list_->loop = false;
    list_->setSize(LIST_W, LIST_H);
    list_->registerClickItemCallback(ListItemFn(this, &HeroBagContent::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(frame_), LIST_W, LIST_H, 2, true, true, false, -10, -10);
    holder_->addChild(view_);
    list_->showList();
}

void HeroBagContent::refreshHero(const HeroUiDataPtr& hero) {
    if (!hero) return;
    auto swap = [&](std::vector<HeroUiDataPtr>& l) {
        for (auto& h : l)
            if (h && h->id == hero->id && h->dataId == hero->dataId) h = hero;
    };
    swap(all_);
    for (auto& l : byType_) swap(l);
    if (!list_) return;
    for (const auto& row : list_->itemList())
        if (auto* item = dynamic_cast<HeroBagItem*>(row.get()); item && item->hero() && item->hero()->id == hero->id)
            item->initData(hero);
}

void HeroBagContent::onTap(ListItem* row) {
    auto* item = dynamic_cast<HeroBagItem*>(row);
    if (!item || !item->hero()) return;
    const auto& h = item->hero();
    if (h->isFragment && h->curFragment >= h->maxFragment) {
        if (frame_ && frame_->panel())
            frame_->panel()->invokeCallback(
                std::make_shared<HeroFragmentEvent>(HeroModule::EVENT_PANEL_HERO_CHANGE_FRAGMENT_TO_HERO_CLICK, h));
        return;
    }
    if (clickItem_) clickItem_(h);
}

void HeroBagContent::dispose() {
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
