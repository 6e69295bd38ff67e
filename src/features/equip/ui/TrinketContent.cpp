#include "features/equip/ui/TrinketContent.h"

#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketBagContent.h"
#include "features/equip/ui/TrinketDetailContent.h"
#include "features/equip/ui/TrinketHeroInfoContent.h"
#include "features/equip/ui/TrinketPolishContent.h"
#include "features/equip/ui/TrinketStrengthenContent.h"
#include "features/equip/ui/TrinketTransferContent.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"

namespace vt {

std::shared_ptr<TrinketContent> TrinketContent::create(EquipContent* root) {
    auto t = std::make_shared<TrinketContent>(root);
    t->build();
    return t;
}

void TrinketContent::build() {
    info_ = TrinketHeroInfoContent::create(root_);
    info_->setX(-110);
    info_->registerChangeTrinketCallback([this](int32_t type) { onTab(type); });
    detail_ = TrinketDetailContent::create(root_);
    detail_->setX(DETAIL_X);
    detail_->registerTransferCallback([this] { onTransferClick(); });
    detail_->registerStrengthenCallback([this](const TrinketUiDataPtr& t) { onStrengthenClick(t); });
    bag_ = TrinketBagContent::create(root_);
    bag_->setX(RIGHT_X);
    bag_->registerClickItemCallback([this](const TrinketUiDataPtr& t, int32_t i) { onBagTap(t, i); });
    bagDetail_ = TrinketBagDetailContent::create(root_);
    bagDetail_->setX(RIGHT_X);
}

bool TrinketContent::bagShowing() const { return EquipContent::isAttached(bag_.get()); }
bool TrinketContent::bagDetailShowing() const { return EquipContent::isAttached(bagDetail_.get()); }
bool TrinketContent::polishShowing() const { return EquipContent::isAttached(polish_.get()); }
bool TrinketContent::transferShowing() const { return EquipContent::isAttached(transfer_.get()); }
bool TrinketContent::strengthenShowing() const { return EquipContent::isAttached(strengthen_.get()); }

TrinketUiDataPtr TrinketContent::wornOf(int32_t type) const {
    if (!hero_ || !hero_->trinkets || type < 0 || size_t(type) >= hero_->trinkets->size()) return nullptr;
    return (*hero_->trinkets)[size_t(type)];
}

void TrinketContent::show() {
    removeChildren();
    addChild(info_);
    addChild(detail_);
    addChild(bag_);
}

void TrinketContent::initData(const std::shared_ptr<HeroUiData>& hero, int32_t type) {
    hero_ = hero;
    info_->setEnabled(true);
    info_->initData(hero);
    detail_->initData(wornOf(type), hero_);
}

void TrinketContent::refreshHero(const std::shared_ptr<HeroUiData>& hero, int32_t detailType) {
    hero_ = hero;
    info_->initData(hero, true);
    detail_->initData(wornOf(detailType), hero_);
    if (strengthenShowing()) strengthen_->trinketStrengthenNextData(wornOf(detailType));
}

void TrinketContent::showRight(int32_t which) {
    removeChild(bag_);
    removeChild(bagDetail_);
    if (which == TRINKET_BAG_CONTENT) addChild(bag_);
    else if (which == TRINKET_BAG_DETAIL_CONTENT) addChild(bagDetail_);
}

void TrinketContent::showTrinketsBag(const std::vector<TrinketUiDataPtr>& data, int32_t type, int32_t sum) {
    bagList_ = data;
    bag_->initTrinketsListData(data, type, sum);
    info_->refreshTrinketTips(type);
    // The new list waits in the bag while the polish or transfer screen is up.
    if (polishShowing() || transferShowing()) return;
    showRight(TRINKET_BAG_CONTENT);
    detail_->setBtnType(TrinketDetailContent::TYPE_TACK_OFF);
}

void TrinketContent::onBagTap(const TrinketUiDataPtr& t, int32_t index) {
    if (!t) return;
    bagDetail_->initData(bagList_, hero_, index);
    detail_->setBtnType(TrinketDetailContent::TYPE_TACK_POLISH);
    showRight(TRINKET_BAG_DETAIL_CONTENT);
}

void TrinketContent::onTab(int32_t type) {
    detail_->initData(wornOf(type), hero_);
    auto e = std::make_shared<TrinketChangeEvent>(EquipModule::EVENT_TRINKETS_BAG);
    e->type = type;
    root_->raise(e);
}

void TrinketContent::ensureTransfer() {
    if (transfer_) return;
    transfer_ = TrinketTransferContent::create(root_);
    transfer_->cbConfirm = [this] { isShowUpper(); };
}

void TrinketContent::onTransferClick() {
    auto e = std::make_shared<TrinketTransferEvent>(EquipModule::EVENT_TRINKET_TRANSFER);
    e->trinketData = detail_->getUiData();
    e->heroId = hero_ ? hero_->id : std::string();
    e->materialData = bagDetail_->getUiData();
    // The module answers inside the call with the cost.
    root_->raise(e);
    ensureTransfer();
    removeChildren();
    addChild(transfer_);
    transfer_->setTrinketData(e->trinketData, e->materialData, hero_);
}

void TrinketContent::transferNeedMoney(int32_t money) {
    ensureTransfer();
    transfer_->needMoney(money);
}

void TrinketContent::transferSuccess() {
    ensureTransfer();
    transfer_->transferSuccess();
}

void TrinketContent::ensureStrengthen() {
    if (strengthen_) return;
    strengthen_ = TrinketStrengthenContent::create(root_);
    strengthen_->setSize(w_, h_);
    strengthen_->cbConfirm = [this] { isShowUpper(); };
}

void TrinketContent::onStrengthenClick(const TrinketUiDataPtr& t) {
    auto e = std::make_shared<TrinketEvent>(EquipModule::EVENT_TRINKET_STRENGTHEN);
    e->data = t;
    e->heroId = hero_ ? hero_->id : std::string();
    // Inside the call the module refuses (a dialog) or brings the strengthen screen up with its preview.
    root_->raise(e);
    ensureStrengthen();
    strengthen_->setTrinketData(t, hero_);
}

void TrinketContent::showStrengthen() {
    if (auto* top = dynamic_cast<PanelTop*>(root_->topPanel())) {
        top->setType(PanelTop::TYPE_NONE);
        top->setBackHomeVisible(false);
        top->setHelpSpecialVisible(false);
    }
    ensureStrengthen();
    removeChildren();
    addChild(strengthen_);
}

void TrinketContent::trinketStrengthenNextData(const TrinketUiDataPtr& next) {
    ensureStrengthen();
    strengthen_->trinketStrengthenNextData(next);
}
void TrinketContent::trinketStrengthenItemNum(const RewardUiDataPtr& cost) {
    ensureStrengthen();
    strengthen_->trinketStrengthenItemNum(cost);
}
void TrinketContent::trinketOneStrengthenItem(const RewardUiDataPtr& cost) {
    ensureStrengthen();
    strengthen_->trinketOneStrengthenItem(cost);
}
void TrinketContent::trinketFiveStrengthenItem(const RewardUiDataPtr& cost) {
    ensureStrengthen();
    strengthen_->trinketFiveStrengthenItem(cost);
}
void TrinketContent::strengthenSuccess(const TrinketUiDataPtr& next) {
    ensureStrengthen();
    strengthen_->strengthenSuccess(next);
}

void TrinketContent::showTrinketPolish(int32_t needMoney) {
    removeChild(bagDetail_);
    removeChild(detail_);
    removeChild(bag_);
    info_->setEnabled(false);
    if (polish_) {
        removeChild(polish_);
        polish_->dispose();
    }
    polish_ = TrinketPolishContent::create(root_);
    polish_->setX(POLISH_X);
    polish_->registerTrinketRecoverCallback([this] { return isShowUpper(); });
    polish_->initData(detail_->getUiData(), bagDetail_->getUiData(), needMoney, hero_ ? hero_->id : std::string());
    polish_->show();
    addChild(polish_);
}

void TrinketContent::loadingPolishSuccess(int32_t index, int32_t recoverNeedCash) {
    if (polish_) polish_->loadingPolishSuccess(index, recoverNeedCash);
}

void TrinketContent::trinketPolishRecoverSuccess() {
    if (polish_) polish_->trinketPolishRecoverSuccess();
}

void TrinketContent::backToMain() {
    removeChildren();
    addChild(info_);
    info_->setEnabled(true);
    detail_->setBtnType(TrinketDetailContent::TYPE_TACK_OFF);
    addChild(detail_);
    addChild(bag_);
}

bool TrinketContent::isShowUpper() {
    if (bagShowing()) return true;
    if (polishShowing()) {
        polish_->isShowUpper();
        backToMain();
        return false;
    }
    if (transferShowing()) {
        backToMain();
        return false;
    }
    if (strengthenShowing()) {
        if (auto* top = dynamic_cast<PanelTop*>(root_->topPanel())) {
            top->setType(PanelTop::TYPE_NONE);
            top->showMoney();
            top->showCash();
            top->setBackHomeVisible(true);
            top->setHelpSpecialVisible(true);
        }
        backToMain();
        return false;
    }
    showRight(TRINKET_BAG_CONTENT);
    detail_->setBtnType(TrinketDetailContent::TYPE_TACK_OFF);
    return false;
}

void TrinketContent::setTrinketLevelOpen(int32_t type, int32_t lv, bool enabled) { info_->setTrinketLevelOpen(type, lv, enabled); }
void TrinketContent::guideClickTrinketItem(int32_t index) { bag_->guideClickTrinketItem(index); }
void TrinketContent::guideClickEquipTrinket() { bagDetail_->guideClickEquipTrinket(); }
void TrinketContent::guideClickPolish() { detail_->guideClickPolish(); }
void TrinketContent::guideClickTab(int32_t index) { info_->guideClickTab(index); }

void TrinketContent::dispose() {
    for (auto* p : {static_cast<GpuLayerDisplayBase*>(info_.get()), static_cast<GpuLayerDisplayBase*>(detail_.get()),
                    static_cast<GpuLayerDisplayBase*>(bag_.get()), static_cast<GpuLayerDisplayBase*>(bagDetail_.get()),
                    static_cast<GpuLayerDisplayBase*>(polish_.get()), static_cast<GpuLayerDisplayBase*>(transfer_.get()),
                    static_cast<GpuLayerDisplayBase*>(strengthen_.get())})
        if (p) p->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
