/*
 * Runs the hero column: four slot tabs, a marker that slides over them and the small hero card
 * below. A tap goes through selectTab, which records the slot, starts the marker and reports the
 * change to the callback. The chosen slot, the lock and the per-slot open flags together decide
 * how the tabs look and which can be tapped.
 */
#include "features/equip/ui/TrinketHeroInfoContent.h"

#include <cmath>

#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/EquipTips.h"
#include "features/equip/ui/TabMarker.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

TrinketHeroInfoContent::TrinketHeroInfoContent(EquipContent* root) : root_(root) {}
// Defined here, where TabMarker is a complete type, as destroying the unique_ptr in marker_
// requires.
TrinketHeroInfoContent::~TrinketHeroInfoContent() = default;

std::shared_ptr<TrinketHeroInfoContent> TrinketHeroInfoContent::create(EquipContent* root) {
    auto c = std::make_shared<TrinketHeroInfoContent>(root);
    c->build();
    return c;
}

void TrinketHeroInfoContent::build() {
    // One column under the tabs and the card below them, ending before the worn trinket detail.
    addCommonBg(root_, {.width = 130, .height = 575, .x = -5});
    for (int32_t i = 0; i < 4; ++i) {
        auto tab = UILeftTab::create(root_, std::to_string(i), TAB_H, TAB_W);
        tab->setInfo("trinket_txt_" + std::to_string(i), "");
        tab->setY(tabY(i));
        // The tab's own string is ignored; i is copied, so each tab keeps its index after the loop
        // ends.
        tab->cbClickTab = Fn<void(const std::string&)>([this, i](const std::string&) { selectTab(i); });
        addChild(tab);
        tabs_[size_t(i)] = tab;
    }
    tabs_[0]->setSelect(true);
    // Added after the tabs: over their own looks, under their labels.
    marker_ = std::make_unique<equipui::TabMarker>(root_, TAB_H, TAB_W, &TrinketHeroInfoContent::tabY, [this] { applyLooks(); });
    addChild(marker_->tab());
}

double TrinketHeroInfoContent::tabY(int32_t index) { return 20.0 + TAB_DY * index; }

const std::shared_ptr<UILeftTab>& TrinketHeroInfoContent::marker() const { return marker_->tab(); }
bool TrinketHeroInfoContent::markerMoving() const { return marker_->moving(); }

void TrinketHeroInfoContent::setEquipSelect(int32_t index) {
    if (index < 0 || index > 3) return;
    marker_->putAt(index);
}

void TrinketHeroInfoContent::initData(const std::shared_ptr<HeroUiData>& hero, bool isRefresh) {
    // A refresh keeps the chosen slot; otherwise it returns to 0 without calling change_.
    if (!isRefresh) {
        select_ = 0;
        applyLooks();
    }
    hero_ = hero;
    if (!hero_) return;
    if (card_) {
        removeChild(card_);
        card_->dispose();
    }
    // The full small hero card (stars, level, type, strengthen step), made to fit the column under the tabs.
    card_ = ShareSmallUICard::create();
    card_->initHeroUiData(hero_, root_);
    card_->setScale(CARD_SCALE);
    // Centred in the tab width, with floor keeping x a whole number.
    card_->setX(std::floor((TAB_W - CARD_W * CARD_SCALE) / 2));
    card_->setY(CARD_Y);
    addChild(card_);
    // Runs after hero_ is replaced, since the dots are looked up by its id.
    for (int32_t t = 0; t < 4; ++t) refreshTrinketTips(t);
}

void TrinketHeroInfoContent::refreshTrinketTips(int32_t type) {
    if (type < 0 || type > 3) return;
    dots_[size_t(type)] = hero_ && EquipTips::trinketTip(hero_->id, type);
    tabs_[size_t(type)]->setTipsVisible(dots_[size_t(type)]);
}

void TrinketHeroInfoContent::setTrinketLevelOpen(int32_t type, int32_t level, bool open) {
    if (type < 0 || type > 3) return;
    // Recorded even while locked, when the tab itself must stay disabled; setEnabled(true) applies
    // it later.
    open_[type] = open;
    tabs_[size_t(type)]->setOpneLevel(level, !open);
    if (!locked_) tabs_[size_t(type)]->setEnabled(open);
}

bool TrinketHeroInfoContent::tabEnabled(int32_t i) const { return tabs_[size_t(i)]->enabled(); }

void TrinketHeroInfoContent::applyLooks() {
    // With slot 2 chosen only tab 2 looks selected; while locked none does.
    for (size_t i = 0; i < tabs_.size(); ++i) tabs_[i]->setSelect(!locked_ && int32_t(i) == select_);
}

void TrinketHeroInfoContent::setEnabled(bool on) {
    locked_ = !on;
    applyLooks();
    // While locked the marker names the slot type being worked on.
    marker_->tab()->setInfo(on ? std::string() : "trinket_txt_" + std::to_string(select_), "");
    for (size_t i = 0; i < tabs_.size(); ++i) {
        auto it = open_.find(int32_t(i));
        // A slot with no entry counts as open. If only slot 3 was recorded as closed, unlocking
        // enables 0, 1 and 2.
        tabs_[i]->setEnabled(on && (it == open_.end() || it->second));
    }
}

void TrinketHeroInfoContent::selectTab(int32_t index) {
    // Tapping the chosen slot again does nothing, so change_ fires only on a real change.
    if (index < 0 || index > 3 || index == select_ || locked_ || !tabs_[size_t(index)]->enabled()) return;
    select_ = index;
    // The tabs' looks are not changed here: applyLooks was handed to the marker in build().
    marker_->slideTo(index);
    if (change_) change_(index);
}

void TrinketHeroInfoContent::dispose() {
    if (card_) card_->dispose();
    for (auto& t : tabs_) t->dispose();
    marker_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
