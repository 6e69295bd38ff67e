/*
 * Fills a two-column scrolling list with hero cards and passes taps on to the panel.
 * showHeroSelectList turns the heroes into list data, and each row draws itself from its record in
 * initData and keeps that record. A tap, or a guide step, ends in onTap, which raises the event
 * with the row's record. refreshHero redraws one row in place instead of building the list again.
 * The list is hung into the holder that build makes, so build has to come first; create sees to
 * that.
 */
#include "features/artifact/ui/ArtifactHeroSelect.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/ArtifactLook.h"
#include "platform/gpu/Quad.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr int32_t LIST_W = 990, LIST_H = 540;
}  // namespace

// A row can be filled more than once, as refreshHero does, so the old pictures, the old card and
// the counters go before anything is drawn. Data that is null or not a HeroUiData leaves an empty
// row with a null record, which onTap ignores.
void ArtifactHeroItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    record_ = std::dynamic_pointer_cast<HeroUiData>(data);
    state_.clear();
    rankBars_ = filledStars_ = 0;
    if (!record_) return;
    auto* c = content();
    const auto& a = record_->artifact;
    // Activated wins over "can", and a hero without an artifact is neither, so it ends as "not".
    // Because activated implies a non-null artifact, the rank band below reads it without another
    // check.
    const bool activated = a && a->isActivation;
    const bool can = a && !activated && a->isCanActivation;
    if (auto bg = addUIGrid9(c, {.texture = "white_grid9_0", .width = 476, .height = 138})) {
        bg->setAlpha(0.2);
        // Only the "not" state gets the black plate; a hero that can activate keeps the light one.
        if (!activated && !can) bg->setColor(ColorUtil::pureBlack());
    }
    addBottomChild(c, {.texture = "Dummy", .width = 370, .height = 100});
    if (auto strip = addUIGrid3(c, {.texture = "pure_black_bevel_grid9_0", .width = 330, .height = 33, .x = 136, .y = 16}))
        strip->setAlpha(0.2);
    card_ = ShareSmallUICard::create();
    card_->initSmallHeroUiData(record_, c);
    // The small card takes no touches of its own, which leaves the tap to the row.
    card_->setTouchable(false);
    card_->setX(14);
    card_->setY(18);
    addChild(card_);
    // The quality plate (its colour tells the quality) between its two ornaments, the name on it; the strengthen
    // plate after it; the level plate under them.
    addUIGrid3(c, {.texture = "hero_quality_bg_" + std::to_string(std::clamp(record_->quality, 0, 5) + 1) + "_grid9_0",
                   .width = QUALITY_W, .height = 36, .x = QUALITY_X, .y = 14});
    // The ornaments stand at x 140 and 350 around a plate that runs from 144 to 354. The clamp in
    // the plate's picture name keeps its number between 1 and 6 whatever quality the record
    // carries.
    addTopChild(c, {.texture = "hero_quality_left_texture", .x = QUALITY_X - 4, .y = 14});
    addTopChild(c, {.texture = "hero_quality_right_texture", .x = QUALITY_X + QUALITY_W - 4, .y = 14});
    addText({.text = record_->name, .fontSize = 24, .x = int32_t(QUALITY_X + QUALITY_W / 2), .y = 20, .align = 1});
    addUIGrid3(c, {.texture = "hero_strengthen_bg_grid9_0", .width = 80, .height = 36, .x = 366, .y = 14});
    addNumber({.text = "+" + std::to_string(record_->strengthenLv), .fontSize = 32, .x = 406, .y = 16, .align = 1});
    addUIGrid3(c, {.texture = "hero_lv_bg_grid9_0", .width = 110, .height = 36, .x = 140, .y = 54});
    addTopChild(c, {.texture = "lv_icon", .x = 144, .y = 56});
    addNumber({.text = std::to_string(record_->level), .fontSize = 30, .x = 210, .y = 56, .align = 1});
    // Stars fill from the right; every card's last slot stands at the same place.
    for (int32_t i = 0; i < record_->maxStar; ++i) {
        // With maxStar 3 the slots stand at 406, 424 and 442; with 5 they start at 370 and again
        // end at 442.
        const double x = 460 - 18.0 * double(record_->maxStar - i);
        auto slot = addTopChild(c, {.texture = "small_star_shadow", .x = x, .y = 60});
        // With maxStar 5 and star 3, slots 2, 3 and 4 are filled. A star count above maxStar fills
        // every slot and filledStars_ stops at maxStar.
        const bool filled = i >= record_->maxStar - record_->star;
        gpu::ImagePtr star = filled ? addTopChild(c, {.texture = "small_star", .x = x, .y = 60}) : nullptr;
        if (filled) ++filledStars_;
        // Slot and star are both dimmed until the artifact is activated, even when it can be. The
        // star is null for an unfilled slot, hence the check in the loop.
        if (!activated)
            for (const auto& img : {slot, star})
                if (img) {
                    img->setColor(0x323232);
                    img->setAlpha(0.8);
                }
    }
    if (activated) {
        state_ = "activated";
        auto band = gpu::Quad::create(330, 33, 0x000000);
        band->setAlpha(0.6);
        band->setSkewX(STATE_SLANT);
        band->setX(140);
        band->setY(95);
        panelTopLayer()->addChild(band);
        addTopChild(c, {.texture = "artifact_rank_txt", .x = 140, .y = 99});
        for (int32_t i = 0; i < 7; ++i) {
            addTopChild(c, {.texture = "artifact_rank_bg", .x = 200 + 36.0 * i, .y = 100});
            // Ranks not yet reached keep just their background. An advancedLevel of 3 draws bars
            // at x 201, 237 and 273.
            if (i >= a->advancedLevel) continue;
            // Each bar is coloured by its own rank, not by the level reached: level 6 shows four
            // green bars, one blue and one purple.
            auto bar = gpu::Quad::create(34, 18, ArtifactLook::rankColor(i + 1)[0]);
            bar->setSkewX(-0.05);
            bar->setX(201 + 36.0 * i);
            bar->setY(101);
            panelTopLayer()->addChild(bar);
            ++rankBars_;
        }
        addText({.text = a->name + " +" + std::to_string(a->strengthenLevel), .fontSize = 22, .color = ColorUtil::yellow(),
                 .x = 300, .y = 66, .align = 1});
    } else if (can) {
        state_ = "can";
        if (auto t = addText({.text = text("UI_ARTIFACT_SELECT_HERO_CAN_ACTIVATION_TXT"), .fontSize = 20, .color = ColorUtil::green(),
                              .x = 300, .y = 100, .align = 1}))
            t->setSkewX(STATE_SLANT);
    } else {
        state_ = "not";
        if (auto t = addText({.text = text("UI_ARTIFACT_SELECT_HERO_NOT_ACTIVATION_TXT"), .fontSize = 20, .color = ColorUtil::red(),
                              .x = 300, .y = 100, .align = 1}))
            t->setSkewX(STATE_SLANT);
    }
}

void ArtifactHeroItem::dispose() {
    if (card_) card_->dispose();
    ListItem::dispose();
}

std::shared_ptr<ArtifactHeroSelect> ArtifactHeroSelect::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ArtifactHeroSelect>(host);
    d->build();
    return d;
}

void ArtifactHeroSelect::build() {
    addCommonBg(host_, {.width = 1075, .height = 580, .x = 0, .y = 0});
    addTopChild(host_, {.texture = "title_bg", .x = 417, .y = -24});
    addText({.text = text("UI_COMMON_HERO_SELECT"), .fontSize = 24, .color = ColorUtil::tips(), .x = 537, .y = -16, .align = 1});
    // The holder stays for the life of the view, while the list and scroll panel inside it are
    // replaced with each new hero list.
    holder_ = gpu::Sprite::create();
    holder_->setX(42);
    holder_->setY(24);
    panelTopLayer()->addChild(holder_);
}

void ArtifactHeroSelect::showHeroSelectList(const std::vector<HeroUiDataPtr>& heroes) {
    heroes_ = heroes;
    holder_->removeChildren();
    // The scroll view goes before the list it wraps, the same order as in dispose.
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    // This copies pointers only, so the rows and heroes_ share the same records.
    std::vector<ListItemDataPtr> data(heroes_.begin(), heroes_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(data),
                                        ListItemClass::of<ArtifactHeroItem>("artifact.ArtifactHeroItem"),
                                        host_ ? host_->panel() : nullptr, host_, ArtifactHeroItem::WIDTH, ArtifactHeroItem::HEIGHT, 2, false);
    list_->loop = false;
    list_->setSize(LIST_W, LIST_H);
    list_->registerClickItemCallback(ListItemFn(this, &ArtifactHeroSelect::onTap));
    // Two cards share a row, so 5 heroes need 3 rows. No heroes gives 0, which is raised to 1 for
    // the scroll panel.
    const int32_t rows = int32_t((heroes_.size() + 1) / 2);
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), LIST_W, LIST_H, std::max(rows, 1), false, true, false);
    holder_->addChild(view_);
    // Size, tap callback and scroll view are all in place before the rows are shown.
    list_->showList();
}

void ArtifactHeroSelect::refreshHero(const HeroUiDataPtr& hero) {
    if (!hero || !list_) return;
    for (const auto& row : list_->itemList())
        if (auto* item = dynamic_cast<ArtifactHeroItem*>(row.get()); item && item->record() && item->record()->id == hero->id) {
            // The row takes the passed record as its own, so a later tap on it raises the event
            // with this one.
            item->initData(hero);
            return;
        }
}

void ArtifactHeroSelect::onTap(ListItem* row) {
    auto* item = dynamic_cast<ArtifactHeroItem*>(row);
    if (!item || !item->record()) return;
    raise(std::make_shared<ArtifactDevelopEvent>(ArtifactModule::EVENT_PANEL_ARTIFACT_HERO_SELECT_ITEM_CLICK, item->record()));
}

void ArtifactHeroSelect::guideSelectHero(int32_t index) {
    // Negative values are refused here because the cast to size_t below would turn them into huge
    // ones. A valid index takes the same path as a real tap.
    if (!list_ || index < 0) return;
    const auto& items = list_->itemList();
    if (size_t(index) < items.size()) onTap(items[size_t(index)].get());
}

void ArtifactHeroSelect::dispose() {
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    ArtifactLayer::dispose();
}

}  // namespace vt
