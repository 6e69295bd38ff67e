#include "features/equip/ui/ArmorContent.h"

#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/ArmorDevelopContent.h"
#include "features/equip/ui/ArmorHeroInfoContent.h"
#include "features/equip/ui/EquipContent.h"
#include "screens/quickbattle/CommonQuickBattle.h"

namespace vt {

std::shared_ptr<ArmorContent> ArmorContent::create(EquipContent* root) {
    auto a = std::make_shared<ArmorContent>(root);
    a->build();
    return a;
}

void ArmorContent::build() {
    info_ = ArmorHeroInfoContent::create(root_);
    info_->setX(LEFT_X);
    info_->registerChangeArmorCallback([this](const EquipUiDataPtr& piece, const HeroView& hero) {
        auto e = std::make_shared<EquipEvent>(EquipModule::EVENT_ARMOR_TAB);
        e->data = piece;
        e->heroId = hero ? hero->id : std::string();
        e->param = develop_ ? develop_->tabIndex() : 0;
        root_->raise(e);
    });
    develop_ = ArmorDevelopContent::create(root_, this);
    develop_->setX(RIGHT_X);
    develop_->setY(40);
}

EquipUiDataPtr ArmorContent::pieceOf(const HeroView& hero, int32_t type) const {
    if (!hero || !hero->equips) return nullptr;
    for (const auto& e : *hero->equips)
        if (e && e->type == type) return e;
    return nullptr;
}

void ArmorContent::initData(const HeroView& hero, const std::vector<HeroView>& list) {
    hero_ = hero;
    list_ = list;
    info_->initData(hero, list);
}

void ArmorContent::show() {
    removeChildren();
    addChild(info_);
    addChild(develop_);
}

void ArmorContent::hide() {
    if (quick_ && quickBattleShowing()) removeChild(quick_);
}

bool ArmorContent::quickBattleShowing() const { return EquipContent::isAttached(quick_.get()); }

void ArmorContent::showArmorStrengthen(const HeroView& hero, const EquipStrengthenUiDataPtr& preview, int32_t type) {
    hero_ = hero;
    selected_ = pieceOf(hero, type);
    develop_->showArmorStrengthen(selected_, preview, hero ? hero->id : std::string());
}

void ArmorContent::showArmorEvolve(const HeroView& hero, const EquipEvolveUiDataPtr& preview, int32_t type) {
    hero_ = hero;
    selected_ = pieceOf(hero, type);
    develop_->showArmorEvolve(selected_, preview, hero ? hero->id : std::string());
}

void ArmorContent::refreshHero(const HeroView& hero, const std::vector<HeroView>& list) {
    hero_ = hero;
    list_ = list;
    info_->refreshHero(hero, list);
}

std::string ArmorContent::curHeroId() const { return info_->heroId(); }
int32_t ArmorContent::curArmorType() const { return develop_->curArmorType(); }

void ArmorContent::refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials) {
    develop_->refreshEquipEvolveMaterial(materials);
}

void ArmorContent::refreshMoney() { develop_->refreshMoney(); }
void ArmorContent::armorDevelopSuccess() { develop_->armorDevelopSuccess(); }

void ArmorContent::ensureQuickBattle() {
    if (quick_) return;
    quick_ = CommonQuickBattle::create(root_);
    quick_->setX(LEFT_X + 100);
    quick_->cbStarFight = Fn<void(const QuickBattleUiDataPtr&, int32_t)>([this](const QuickBattleUiDataPtr& stage, int32_t type) {
        auto e = std::make_shared<QuickBattleEvent>(EquipModule::EVENT_QUICK_BATTLE_FIGHT);
        e->battleData = stage;
        e->materialData = develop_->selectMaterial();
        e->type = type;
        root_->raise(e);
    });
}

void ArmorContent::showQuickBattle(const std::vector<QuickBattleUiDataPtr>& stages) {
    ensureQuickBattle();
    quick_->initData(stages);
    if (quickBattleShowing()) return;
    removeChild(info_);
    addChild(quick_);
}

void ArmorContent::setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel) {
    ensureQuickBattle();
    quick_->setVIPTenQuickBattleIsOpen(open, vipLevel);
}

bool ArmorContent::isBack(bool resetTab) {
    if (quickBattleShowing()) {
        removeChild(quick_);
        addChild(info_);
        develop_->clearSelect();
        return false;
    }
    if (resetTab) develop_->clearTabSelect();
    return true;
}

void ArmorContent::releaseHeroRes() { info_->clearPanel(); }

void ArmorContent::showHeroRes() {
    if (hero_) info_->refreshHero(hero_, list_);
}

void ArmorContent::clearPanel() {
    develop_->clearPanel();
    info_->clearPanel();
}

void ArmorContent::dispose() {
    if (quick_) quick_->dispose();
    info_->dispose();
    develop_->dispose();
    GpuLayerDisplayBase::dispose();
}

void ArmorContent::guideArmorStrengthen() { develop_->guideArmorStrengthen(); }
bool ArmorContent::guideArmorStrengthenEnabled() const { return develop_->guideArmorStrengthenEnabled(); }
void ArmorContent::guideClickArmorLeftTab(int32_t id) { info_->guideClickArmorLeftTab(id); }

}  // namespace vt
