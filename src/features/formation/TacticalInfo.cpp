#include "features/formation/TacticalInfo.h"

#include "display/panel/GpuContentDisplayBase.h"
#include "features/formation/TacticalCommonSlotInfo.h"
#include "features/formation/TacticalTeamFightSlotInfo.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/HeroSlotItem.h"
#include "widgets/cards/TacticalRoziviPetItem.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

std::shared_ptr<TacticalInfo> TacticalInfo::create(GpuContentDisplayBase* c) {
    auto info = std::make_shared<TacticalInfo>(c);
    info->build();
    return info;
}

TacticalInfo::~TacticalInfo() = default;

void TacticalInfo::build() {
    listFrame_ = addCommonBg(c_, {.width = 1230, .height = LIST_FRAME_H, .y = LIST_FRAME_Y});
    areaFrame_ = addCommonBg(c_, {.width = 1230, .height = AREA_FRAME_H, .y = AREA_FRAME_Y, .showTopBg = false});
    tabs_ = UITabGroup::create(c_, false);
    tabs_->tabWidth = 170;
    tabs_->addTab("hero_tab_txt", TAB_HERO);
    tabs_->addTab("skill_tab_txt", TAB_PET);
    tabs_->refresh();
    tabs_->setX(40);
    tabs_->setY(0);
    tabs_->setCurTab(TAB_HERO);
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &TacticalInfo::onClickTab);
    addChild(tabs_);
    holder_->setX(BAND_X);
    holder_->setY(BAND_Y);
    panelTopLayer()->addChild(holder_);
    slotHolder_ = std::make_shared<GpuLayerDisplayBase>();
    slotHolder_->setY(AREA_Y);
    addChild(slotHolder_);
    common_ = TacticalCommonSlotInfo::create(c_);
    teamFight_ = TacticalTeamFightSlotInfo::create(c_);
    wire(*common_);
    wire(*teamFight_);
    setPanelType(0);
}

void TacticalInfo::wire(TacticalSlotInfo& area) {
    area.cbHeroOutOfTactical = [this](const std::string& id) { onHeroOut(id); };
    area.cbRoziviOutOfTactical = [this](const RoziviPetUiDataPtr& pet) { onRoziviOut(pet); };
    area.cbSelectSlot = [this](int32_t tab) { onClickTab(tab); };
}

void TacticalInfo::dispose() {
    for (auto* l : {&heroList_, &petList_})
        if (*l) (*l)->dispose();
    for (auto* v : {&heroView_, &petView_})
        if (*v) (*v)->dispose();
    if (common_) common_->dispose();
    if (teamFight_) teamFight_->dispose();
    GpuLayerDisplayBase::dispose();
}

std::shared_ptr<ListPanel> TacticalInfo::makeList(const std::vector<ListItemDataPtr>& data, bool heroes) {
    auto cls = heroes ? ListItemClass::of<HeroSlotItem>("tactical.HeroSlotItem")
                      : ListItemClass::of<TacticalRoziviPetItem>("tactical.TacticalRoziviPetItem");
    auto list = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(data), cls, c_ ? c_->panel() : nullptr,
                                            c_, CARD_W, CARD_H, COLUMNS, false);
    // A page turn keeps the page just left built beside the new one instead of building both again.
    list->cachePageEnable = true;
    list->loop = false;
    list->setSize(COLUMNS * CARD_W, CARD_H);
    list->registerClickItemCallback(
        ListItemFn(this, heroes ? &TacticalInfo::onClickHeroItem : &TacticalInfo::onClickRoziviItem));
    return list;
}

void TacticalInfo::showBand() {
    holder_->removeChildren();
    const auto& view = curTab_ == TAB_HERO ? heroView_ : petView_;
    if (view) holder_->addChild(view);
}

void TacticalInfo::initHeroList(const std::vector<std::shared_ptr<HeroUiData>>& heroes,
                                const std::vector<std::shared_ptr<HeroUiData>>& slots) {
    heroes_ = heroes;
    if (heroView_) heroView_->dispose();
    if (heroList_) heroList_->dispose();
    std::vector<ListItemDataPtr> data(heroes_.begin(), heroes_.end());
    heroList_ = makeList(data, true);
    heroView_ = ScrollPanel::create(heroList_, UIScrollBar::create(c_), COLUMNS * CARD_W, CARD_H, 1, true);
    if (curTab_ == TAB_HERO) showBand();
    heroList_->showList();
    if (current_) current_->showHeroSlot(slots);
}

void TacticalInfo::initRoziviPetSkillList(const std::vector<RoziviPetUiDataPtr>& pets,
                                          const std::vector<RoziviPetUiDataPtr>& slots) {
    pets_ = pets;
    if (petView_) petView_->dispose();
    if (petList_) petList_->dispose();
    std::vector<ListItemDataPtr> data(pets_.begin(), pets_.end());
    petList_ = makeList(data, false);
    petView_ = ScrollPanel::create(petList_, UIScrollBar::create(c_), COLUMNS * CARD_W, CARD_H, 1, true);
    if (curTab_ == TAB_PET) showBand();
    petList_->showList();
    if (current_) current_->showRoziviSlot(slots);
}

void TacticalInfo::onClickTab(int32_t tab) {
    if (tab == TAB_PET && !petTab_) return;
    curTab_ = tab;
    if (tabs_ && tabs_->curParam != tab) tabs_->setCurTab(tab);
    showBand();
    if (!current_) return;
    if (tab == TAB_HERO) current_->refreshSlotSelect(false);
    else current_->refreshRoziviSlotSelect(false);
}

void TacticalInfo::setPetTabIsVisible(bool v) {
    petTab_ = v;
    if (tabs_) {
        tabs_->setEnable(TAB_PET, v);
        if (tabs_->icons().size() > 1 && tabs_->icons()[1]) tabs_->icons()[1]->setAlpha(v ? 1 : 0.2);
    }
    if (common_) common_->roziviEnabled(v);
    if (!v && curTab_ == TAB_PET) onClickTab(TAB_HERO);
}

void TacticalInfo::setPanelType(int32_t type) {
    panelType_ = type;
    slotHolder_->removeChildren();
    current_ = type == 1 ? teamFight_ : std::static_pointer_cast<TacticalSlotInfo>(common_);
    slotHolder_->addChild(current_);
    current_->setPanelType(type);
}

void TacticalInfo::setBtnIsFight(bool fight) {
    if (current_) current_->setBtnIsFight(fight);
}

void TacticalInfo::setTacticalSlotIsEnable(int32_t slot, bool open, const std::string& label) {
    if (current_) current_->setTacticalSlotIsEnable(slot, open, label);
}

void TacticalInfo::setFightingInfo(int32_t recommend, int32_t curr) {
    if (current_) current_->setFightingInfo(recommend, curr);
}

void TacticalInfo::hide() {
    onClickTab(TAB_HERO);
    if (!current_) return;
    current_->showHeroSlot(std::nullopt);
    current_->showRoziviSlot(std::nullopt);
    current_->clearPanel();
}

ListItem* TacticalInfo::heroCard(size_t index) const {
    if (!heroList_ || index >= heroList_->itemList().size()) return nullptr;
    return heroList_->itemList()[index].get();
}

ListItem* TacticalInfo::petCard(size_t index) const {
    if (!petList_ || index >= petList_->itemList().size()) return nullptr;
    return petList_->itemList()[index].get();
}

void TacticalInfo::onClickHeroItem(ListItem* row) {
    auto* card = dynamic_cast<HeroSlotItem*>(row);
    if (!card || !card->record() || !current_) return;
    const auto rec = card->record();
    if (rec->dead || rec->inSlot) return;
    if (!current_->heroInTacticalSlot(rec)) return;
    card->setSelect(true);
    card->setHeroInSlot(true);
}

void TacticalInfo::onClickRoziviItem(ListItem* row) {
    auto* card = dynamic_cast<TacticalRoziviPetItem*>(row);
    if (!card || !card->record() || !current_) return;
    if (card->record()->inSlot) return;
    if (!current_->roziviInTacticalSlot(card->record())) return;
    card->setSelect(true);
    card->setDrmonInSlot(true);
}

// Also covers cards the list has not built: their records are unmarked.
void TacticalInfo::onHeroOut(const std::string& id) {
    if (heroList_)
        for (const auto& row : heroList_->itemList())
            if (auto* card = dynamic_cast<HeroSlotItem*>(row.get()); card && card->record() && card->record()->id == id) {
                card->setSelect(false);
                card->setHeroInSlot(false);
                break;
            }
    for (const auto& h : heroes_)
        if (h && h->id == id) {
            h->select = false;
            h->inSlot = false;
            break;
        }
}

void TacticalInfo::onRoziviOut(const RoziviPetUiDataPtr& pet) {
    if (!pet) return;
    if (petList_)
        for (const auto& row : petList_->itemList())
            if (auto* card = dynamic_cast<TacticalRoziviPetItem*>(row.get());
                card && card->record() && card->record()->index == pet->index) {
                card->setSelect(false);
                card->setDrmonInSlot(false);
                break;
            }
    for (const auto& p : pets_)
        if (p && p->index == pet->index) {
            p->inSlot = false;
            break;
        }
}

void TacticalInfo::setGuideTacticalSlot(int32_t index) {
    if (index < 0) return;
    if (auto* card = heroCard(size_t(index))) onClickHeroItem(card);
}

std::shared_ptr<HeroUiData> TacticalInfo::getGuideTacticalData(int32_t index) const {
    if (index < 0 || size_t(index) >= heroes_.size()) return nullptr;
    return heroes_[size_t(index)];
}

int32_t TacticalInfo::guideHeroIndex(const std::string& dataId) const {
    for (size_t i = 0; i < heroes_.size(); ++i)
        if (heroes_[i] && heroes_[i]->dataId == dataId && !heroes_[i]->isFragment) return int32_t(i);
    return -1;
}

void TacticalInfo::guideStarFight() {
    if (current_) current_->guideStarFight();
}

void TacticalInfo::setGuideRoziviPetTacticalSlot(int32_t index) {
    if (index < 0) return;
    if (auto* card = petCard(size_t(index))) onClickRoziviItem(card);
}

}  // namespace vt
