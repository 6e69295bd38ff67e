/*
 * Builds the tabs, attribute plates and sliding marker once, then redraws figures, hero card and
 * red dots from the stored hero and hero list whenever either is refreshed. A tab choice or a card
 * swipe ends by reporting the matching piece through the registered callback, while initData and
 * refreshHero redraw without reporting. The marker exists only after build, so instances have to
 * come from create. The hero card is the one part that comes and goes: clearPanel drops it and the
 * next redraw makes another.
 */
#include "features/equip/ui/ArmorHeroInfoContent.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/EquipTips.h"
#include "features/equip/ui/HeroCardInfo.h"
#include "features/equip/ui/TabMarker.h"
#include "widgets/buttons/UILeftTab.h"

namespace vt {

namespace {
constexpr int32_t TAB_H = 109, PANEL_X = 120, ROW_Y = 330, ROW_DY = 46;
const char* const TAB_LABELS[3] = {"equip_shoe_txt", "equip_helmet_txt", "equip_armor_txt"};
const char* const STAT_ICONS[4] = {"fighting_icon", "attack_icon", "defence_icon", "hp_icon"};
const char* const STAT_LABELS[4] = {"UI_FIGHTING_TXT", "UI_PROP_ATTACK", "UI_PROP_ARMOR", "UI_PROP_HP_MAX"};
// Attribute ids in plate order after the fighting number, so they must stay in step with entries 1
// to 3 of the icon and label tables.
constexpr int32_t STAT_IDS[3] = {3, 4, 2};

std::string whole(const std::map<int32_t, double>& a, int32_t id) {
    auto it = a.find(id);
    if (it == a.end() || !std::isfinite(it->second)) return "0";
    // The clamp keeps the cast within int64 range, and floor rounds down: 1234.9 gives "1234" and
    // -0.5 gives "-1".
    return std::to_string(static_cast<int64_t>(std::floor(std::clamp(it->second, -9e15, 9e15))));
}
}  // namespace

ArmorHeroInfoContent::ArmorHeroInfoContent(EquipContent* root) : root_(root) {}
// Defined here because the header only forward-declares TabMarker, and the unique_ptr needs the
// full type to delete it.
ArmorHeroInfoContent::~ArmorHeroInfoContent() = default;

const std::shared_ptr<UILeftTab>& ArmorHeroInfoContent::marker() const { return marker_->tab(); }
bool ArmorHeroInfoContent::markerMoving() const { return marker_->moving(); }

std::shared_ptr<ArmorHeroInfoContent> ArmorHeroInfoContent::create(EquipContent* root) {
    auto c = std::make_shared<ArmorHeroInfoContent>(root);
    c->build();
    return c;
}

void ArmorHeroInfoContent::build() {
    addCommonBg(root_, {.width = 420, .height = 560, .x = PANEL_X - 10});
    for (int32_t i = 0; i < 3; ++i) {
        auto tab = UILeftTab::create(root_, std::to_string(i), TAB_H, 120);
        tab->setInfo(TAB_LABELS[i], "");
        tab->setY(tabY(i));
        tab->cbClickTab = Fn<void(const std::string&)>([this, i](const std::string&) { selectTab(i); });
        addChild(tab);
        tabs_[size_t(i)] = tab;
    }
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t y = ROW_Y + ROW_DY * i;
        addUIGrid9(root_, {.texture = "white_bevel_grid9_0", .width = 380, .height = 40, .x = PANEL_X + 10.0, .y = double(y)});
        icons_[size_t(i)] = addTopChild(root_, {.texture = STAT_ICONS[i], .x = PANEL_X + 18.0, .y = y + 4.0});
        // The fighting icon's art is drawn larger than the other three.
        if (i == 0 && icons_[0]) {
            icons_[0]->setScaleX(FIGHTING_ICON_SCALE);
            icons_[0]->setScaleY(FIGHTING_ICON_SCALE);
        }
        addText({.text = StringTableManager::instance().getValue(STAT_LABELS[i]), .fontSize = 20, .color = ColorUtil::yellow(),
                 .x = PANEL_X + 60, .y = y + 8});
        figures_[size_t(i)] = addNumber({.text = "", .fontSize = 24, .x = PANEL_X + 380, .y = y + 6, .align = 2});
    }
    // The selection starts at 0 without a slide, so the first tab gets its selected look directly.
    if (tabs_[0]) tabs_[0]->setSelect(true);
    // Added after the tabs: over their own looks, under their labels.
    marker_ = std::make_unique<equipui::TabMarker>(root_, TAB_H, 120, &ArmorHeroInfoContent::tabY, [this] {
        // Reads select_ when the callback runs, not when the slide began, so the latest choice
        // gets the look.
        for (size_t i = 0; i < tabs_.size(); ++i)
            if (tabs_[i]) tabs_[i]->setSelect(int32_t(i) == select_);
    });
    addChild(marker_->tab());
}

// Shared by tabs and marker so they line up: 20, 129 and 238 for the three tabs.
double ArmorHeroInfoContent::tabY(int32_t index) { return 20.0 + TAB_H * index; }

EquipUiDataPtr ArmorHeroInfoContent::pieceOf(int32_t slot) const {
    if (!hero_ || !hero_->equips) return nullptr;
    for (const auto& e : *hero_->equips)
        if (e && e->type == slot) return e;
    return nullptr;
}

void ArmorHeroInfoContent::initData(const std::shared_ptr<HeroUiData>& hero, const std::vector<std::shared_ptr<HeroUiData>>& list) {
    if (select_ != 0) {
        select_ = 0;
        marker_->slideTo(0);
    }
    refreshHero(hero, list);
}

void ArmorHeroInfoContent::setEquipSelect(int32_t index) {
    if (index < 0 || index > 3) return;
    marker_->putAt(0);
}

// Both fields are set before redraw, which looks the hero up in the list to place the card.
void ArmorHeroInfoContent::refreshHero(const std::shared_ptr<HeroUiData>& hero, const std::vector<std::shared_ptr<HeroUiData>>& list) {
    hero_ = hero;
    list_ = list;
    redraw();
}

void ArmorHeroInfoContent::redraw() {
    if (!hero_) return;
    // Rebuilt to exactly four entries, fighting number first, because the loop below indexes it in
    // step with figures_.
    stats_ = {std::to_string(hero_->fighting)};
    for (int32_t id : STAT_IDS) stats_.push_back(whole(hero_->attributes, id));
    for (size_t i = 0; i < figures_.size(); ++i)
        if (figures_[i]) figures_[i]->setText(stats_[i]);
    if (heroCard_) removeChild(heroCard_);
    // Stays 0 when the hero's id is not in the list, so the card then opens on the first entry.
    int32_t at = 0;
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i] && list_[i]->id == hero_->id) {
            at = int32_t(i);
            break;
        }
    if (!heroCard_) {
        heroCard_ = equipui::HeroCardInfo::create(root_, this);
        heroCard_->setX(CARD_X);
        heroCard_->setY(CARD_Y);
        heroCard_->setScaleX(CARD_SCALE);
        heroCard_->setScaleY(CARD_SCALE);
    }
    heroCard_->initHeroUiData(list_, at);
    addChild(heroCard_);
    for (int32_t i = 0; i < 3; ++i) {
        auto piece = pieceOf(TAB_SLOTS[i]);
        if (!piece) continue;  // a tab without a piece keeps its dot
        // Tab order differs from slot order: tab 0 asks for slot type 2, tab 1 for 0 and tab 2 for
        // 1.
        dots_[size_t(i)] = EquipTips::armorTip(hero_->id, *piece);
        if (tabs_[size_t(i)]) tabs_[size_t(i)]->setTipsVisible(dots_[size_t(i)]);
    }
}

void ArmorHeroInfoContent::selectTab(int32_t index) {
    if (index < 0 || index > 2 || index == select_) return;
    // Set before the slide, since the marker's callback compares each tab with select_.
    select_ = index;
    marker_->slideTo(index);
    auto piece = pieceOf(TAB_SLOTS[index]);
    if (piece && changeArmor_) changeArmor_(piece, hero_);
}

void ArmorHeroInfoContent::onMoveChangeHero(const std::shared_ptr<HeroUiData>& hero) {
    if (!hero) return;
    hero_ = hero;
    redraw();
    // The selected tab survives the swipe, so the host hears of the new hero's piece in the same
    // slot; a hero without one causes no call.
    auto piece = pieceOf(TAB_SLOTS[select_]);
    if (piece && changeArmor_) changeArmor_(piece, hero_);
}

void ArmorHeroInfoContent::showHeroRes() {
    if (heroCard_) heroCard_->showHeroRes();
}

void ArmorHeroInfoContent::hide() {
    if (heroCard_) heroCard_->clearPanel();
}

// Repeated calls are harmless because the pointer is reset at the end; dispose relies on this when
// the art was already let go.
void ArmorHeroInfoContent::clearPanel() {
    if (!heroCard_) return;
    heroCard_->clearPanel();
    removeChild(heroCard_);
    heroCard_->dispose();
    heroCard_.reset();
}

void ArmorHeroInfoContent::dispose() {
    clearPanel();
    for (auto& t : tabs_)
        if (t) t->dispose();
    marker_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
