/*
 * Fills the level-up sub-screen with a grid of experience item cards and passes presses on them to
 * the host. showLevelUpBag() rebuilds the list from the given views, and each HeroLevelUpItem
 * draws one of them. A card's press() and release() go to the HeroContent as mouse-down and
 * mouse-up calls, and a changed count comes back through refreshExpItem(). clearList() is the
 * common first step of showing a bag, showing the level-cap notice and disposing, so grid and
 * notice are never up together.
 */
#include "features/hero/ui/HeroLevelUpContent.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/hero/ui/PanelHero.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
// A cell is 30 wider and 20 higher than its 205 by 205 card, which makes the gaps. Two columns
// need 235 + 205 = 440, which fits LIST_W although two whole cells (470) would not.
constexpr int32_t CELL_W = 235, CELL_H = 225, COLUMNS = 2, LIST_W = 454, LIST_H = 440, VIEW_H = 450;
constexpr int32_t BG_W = 587, BG_H = 575;
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

// Starts from an emptied cell with its flags reset, so a second call leaves nothing of the former
// card behind. Data of another type ends the method early and leaves the cell blank and without
// touch.
void HeroLevelUpItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    count_.reset();
    pressed_ = touchable_ = false;
    expData_ = std::dynamic_pointer_cast<HeroLvupUiData>(data);
    if (!expData_) return;
    auto* c = content();
    // The white square is only a faint plate: at full strength the white caption on it cannot be read.
    normal_ = addUIGrid9(c, {.texture = "white_grid9_0", .width = WIDTH, .height = HEIGHT});
    if (normal_) normal_->setAlpha(PLATE_ALPHA);
    selected_ = addUIGrid9(c, {.texture = "blue_select_grid9_0", .width = WIDTH, .height = HEIGHT});
    if (selected_) selected_->setVisible(false);
    addText({.text = "EXP <green>" + std::to_string(expData_->exp) + "</green>", .fontSize = 22, .x = WIDTH / 2,
             .y = HEIGHT - 40, .align = 1});
    card_ = ShareSmallUICard::create();
    count_ = card_->initNumRewardUiData(expData_, c, true);
    // Centres the 110 wide card: (205 - 110) / 2 = 47.5. The dark cover below uses the same x, y
    // and size, so the two must be changed together.
    card_->setX((WIDTH - 110) / 2.0);
    card_->setY(20);
    addChild(card_);
    // Touch is settled here, once per build: refreshNum() later changes only the count text, not
    // the touch area or the cover.
    if (expData_->curAmount > 0) {
        touchable_ = true;
        if (auto area = addDummy(c, {.width = WIDTH, .height = HEIGHT,
                                     .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { release(); }),
                                     .name = "card"})) {
            area->registerDownClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { press(); }));
            // A finger that slides off the card must end the press too, otherwise the host would
            // get a mouse-down without its mouse-up.
            area->registerOutClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { release(); }));
        }
    } else {
        // "black_grid9" is one plain picture, stretched over the item picture.
        if (auto cover = addTopChild(c, {.texture = "black_grid9", .x = (WIDTH - 110) / 2.0, .y = 20, .width = 110, .height = 110, .alpha = 0.6}))
            cover->setTouchable(false);
        // Right-aligned at (205 + 110) / 2 - 4 = 153 in whole numbers, just inside the card's
        // right edge at 157.5.
        addNumber({.text = "0", .fontSize = 22, .color = ColorUtil::red(), .x = (WIDTH + 110) / 2 - 4, .y = 106, .align = 2});
    }
}

void HeroLevelUpItem::refreshNum(const HeroLvupUiDataPtr& view) {
    // A card built while none was owned has no count of its own to change.
    if (!view || !count_) return;
    count_->setText(std::to_string(int64_t(view->curAmount)));
}

// Shows the blue frame instead of the faint plate, then tells the host. Nothing is sent when the
// content is not a HeroContent or the cell has no data.
void HeroLevelUpItem::press() {
    auto* host = dynamic_cast<HeroContent*>(content());
    if (!host || !expData_) return;
    pressed_ = true;
    if (selected_) selected_->setVisible(true);
    if (normal_) normal_->setVisible(false);
    host->onHeroLvupMouseDownItem(expData_);
}

// Undoes press() and is the end of both a click and a slide off the card. The plates are set back
// before the host is told.
void HeroLevelUpItem::release() {
    auto* host = dynamic_cast<HeroContent*>(content());
    if (!host || !expData_) return;
    pressed_ = false;
    if (normal_) normal_->setVisible(true);
    if (selected_) selected_->setVisible(false);
    host->onHeroLvupMouseUpItem(expData_);
}

void HeroLevelUpItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

std::shared_ptr<HeroLevelUpContent> HeroLevelUpContent::create(HeroContent* host) {
    auto c = std::make_shared<HeroLevelUpContent>(host);
    c->build();
    return c;
}

HeroLevelUpContent::~HeroLevelUpContent() = default;

void HeroLevelUpContent::build() {
    addCommonBg(host_, {.width = BG_W, .height = BG_H});
    tip_ = addText({.text = text("UI_HERO_LEVEL_UP_TIP"), .fontSize = 20, .color = ColorUtil::tips(), .x = BG_W / 2,
                    .y = 40, .multilineW = BG_W - 80, .align = 1});
    empty_ = addText({.text = text("UI_HERO_NO_LVUP_MATERIALS"), .fontSize = 24, .color = ColorUtil::red(),
                      .x = BG_W / 2, .y = BG_H / 2, .align = 1});
    if (empty_) empty_->setVisible(false);
    listLayer_->setX((BG_W - LIST_W) / 2.0);
    listLayer_->setY(100);
    panelTopLayer()->addChild(listLayer_);
}

// The children leave the layer before the scroll view and the list are disposed, and only then are
// the pointers dropped. Calling it with no list built is harmless, as each pointer is checked.
void HeroLevelUpContent::clearList() {
    listLayer_->removeChildren();
    if (view_) view_->dispose();
    if (listPanel_) listPanel_->dispose();
    view_.reset();
    listPanel_.reset();
    // The level-cap notice goes with the grid: the next hero's items stand where it stood.
    if (maxBg_) maxBg_->setVisible(false);
    if (max_) max_->setVisible(false);
    maxShown_ = false;
}

void HeroLevelUpContent::showLevelUpBag(const std::vector<HeroLvupUiDataPtr>& views) {
    clearList();
    // Kept in the same order as the list's data, because refreshExpItem() finds a cell by its
    // position in this array.
    expAry_ = views;
    // The tip and the no-materials text exclude each other: exactly one of them fits the views
    // just given.
    if (tip_) tip_->setVisible(!views.empty());
    if (empty_) empty_->setVisible(views.empty());
    if (views.empty()) return;
    std::vector<ListItemDataPtr> data(views.begin(), views.end());
    listPanel_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(data),
                                             ListItemClass::of<HeroLevelUpItem>("hero.HeroLevelUpItem"),
                                             host_ ? host_->panel() : nullptr, host_, CELL_W, CELL_H, COLUMNS, true);
    listPanel_->loop = false;
    listPanel_->cachePageEnable = true;
    listPanel_->setSize(LIST_W, LIST_H);
    view_ = ScrollPanel::create(listPanel_, UIScrollBar::create(host_), LIST_W, VIEW_H, 2, false, true, false, -10, -10);
    listLayer_->addChild(view_);
    listPanel_->showList();
}

// Looks up the first record with the view's rewardDataID and updates the cell with that index.
// With ids 7 and 9 stored, a view of 9 matches at i = 1, so the cell whose index() is 1 gets the
// new count. A view that is not a HeroLvupUiData falls back to the stored record.
void HeroLevelUpContent::refreshExpItem(const RewardUiDataPtr& view) {
    if (!view || !listPanel_) return;
    for (size_t i = 0; i < expAry_.size(); ++i) {
        if (!expAry_[i] || expAry_[i]->rewardDataID != view->rewardDataID) continue;
        for (const auto& row : listPanel_->itemList())
            if (auto* item = dynamic_cast<HeroLevelUpItem*>(row.get()); item && item->index() == int32_t(i))
                item->refreshNum(std::dynamic_pointer_cast<HeroLvupUiData>(view) ? std::dynamic_pointer_cast<HeroLvupUiData>(view)
                                                                                  : expAry_[i]);
        return;
    }
}

// clearList() has to come first, since it also hides the notice and resets maxShown_. The notice
// is built on the first call and afterwards only shown and hidden.
void HeroLevelUpContent::heroLevelMax() {
    clearList();
    if (!max_) {
        maxBg_ = addTopChild(host_, {.texture = "fx_bg", .x = BG_W / 2.0 - 200, .y = BG_H / 2.0 - 40});
        max_ = addText({.text = text("UI_HERO_LEVEL_UP_MAX"), .fontSize = 24, .color = ColorUtil::tips(),
                        .x = BG_W / 2, .y = BG_H / 2 - 12, .align = 1});
    }
    if (maxBg_) maxBg_->setVisible(true);
    if (max_) max_->setVisible(true);
    maxShown_ = true;
    if (tip_) tip_->setVisible(false);
    if (empty_) empty_->setVisible(false);
}

// Sends the down and up calls straight to the host, so no cell changes its look and the list need
// not have drawn the first card.
void HeroLevelUpContent::guideHeroLvup() {
    if (expAry_.empty() || !expAry_[0] || !host_) return;
    host_->onHeroLvupMouseDownItem(expAry_[0]);
    host_->onHeroLvupMouseUpItem(expAry_[0]);
}

bool HeroLevelUpContent::tipShown() const { return tip_ && tip_->visible(); }
bool HeroLevelUpContent::emptyShown() const { return empty_ && empty_->visible(); }

void HeroLevelUpContent::dispose() {
    clearList();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
