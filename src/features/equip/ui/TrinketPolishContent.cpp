#include "features/equip/ui/TrinketPolishContent.h"

#include "display/anim/UIAnimationUtil.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIMotion.h"
#include "display/panel/LayerSprite.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketPolishDetailContent.h"
#include "features/equip/ui/TrinketPolishEquipDetailContent.h"

namespace vt {

namespace {
constexpr int32_t FADE_W = 374, FADE_H = 401;
}  // namespace

std::shared_ptr<TrinketPolishContent> TrinketPolishContent::create(EquipContent* root) {
    auto p = std::make_shared<TrinketPolishContent>(root);
    p->build();
    return p;
}

void TrinketPolishContent::build() {
    target_ = TrinketPolishEquipDetailContent::create(root_);
    target_->registerTrinketSelectPolishCallback([this] { material_->polishBtnIsEnabled(true); });
    target_->registerTrinketRecoverCallback([this] {
        if (!left_ && recover_) recover_();
    });
    material_ = TrinketPolishDetailContent::create(root_);
    material_->setX(MATERIAL_X);
    material_->registerPolishBtnCallback([this] { onPolish(); });
    material_->registerPolishSuccessCallback([this](const AttributeValue& a, int32_t row) { onMoved(a, row); });
    // The material is in from the start: the first show fades it in alone, the target's rows follow.
    addChild(material_);
}

void TrinketPolishContent::initData(const TrinketUiDataPtr& target, const TrinketUiDataPtr& material, double price,
                                    const std::string& heroId) {
    heroId_ = heroId;
    target_->initData(target, heroId);
    material_->initData(material, price);
}

void TrinketPolishContent::show() {
    left_ = false;
    const bool targetIn = EquipContent::isAttached(target_.get()) && target_->layerParent().get() == this;
    addChild(target_);
    addChild(material_);
    UIMotion::quiet(fade_);
    auto landed = [this] {
        fade_.reset();
        target_->showPropAni();
        target_->show();
    };
    fade_ = UIMotion::play(root_, "alpha_fade_in", material_, FADE_W, FADE_H, landed);
    if (targetIn) {
        UIMotion::quiet(targetFade_);
        targetFade_ = UIMotion::play(root_, "alpha_fade_in", target_, FADE_W, FADE_H, [this] { targetFade_.reset(); });
    }
}

// The material's button calls this only while enabled; the tutorial's hook calls it regardless (it asks
// guidePolishEnabled first), so a polish without a chosen slot carries -1.
void TrinketPolishContent::onPolish() {
    if (!root_ || !root_->panel()) return;
    target_->setChangePropDisabled();
    auto e = std::make_shared<TrinketPolishEvent>(EquipModule::EVENT_TRINKET_CONFIRM_POLISH);
    e->heroId = heroId_;
    e->targetData = target_->getData();
    e->targetPolishIndex = target_->getPolishIndex();
    e->removeData = material_->getData();
    root_->raise(e);
}

// An answer that comes after the player left plays nothing: the overlay is gone from the screen, and its run
// would hold the screen's touches and fly the attribute over the main screen.
void TrinketPolishContent::loadingPolishSuccess(int32_t index, double recoverPrice) {
    if (left_ || !material_->loadPolishSuccess(index)) return;
    root_->takeTouches(false, false);
    target_->recoverCash(recoverPrice);
}

// The material leaves aside on a sprite of the root's animation layer, above this screen; the end takes the
// sprite away, and the material with it.
void TrinketPolishContent::onMoved(const AttributeValue& a, int32_t row) {
    stopAway();
    material_->setX(MATERIAL_AWAY_X);
    const auto at = root_->aniLayer()->globalToLocal(material_->panelTopLayer()->localToGlobal({0, 0}));
    removeChild(material_);
    away_ = UIAnimationUtil::getMultiLayerAni(root_, {UIAnimationUtil::getAniData("alpha_fade_out", material_, FADE_W, FADE_H, at.x, at.y)},
                                              true, true, true);
    away_->cbFinished = Fn<void(MultiLayerAnimation*)>([this](MultiLayerAnimation* m) {
        if (away_.get() == m) stopAway();
    });
    away_->start();
    target_->equipPolishSuccess(a, row);
}

void TrinketPolishContent::stopAway() {
    if (!away_) return;
    auto away = std::move(away_);
    for (const auto& layer : away->layers())
        if (auto sprite = std::dynamic_pointer_cast<LayerSprite>(layer->aniContent())) {
            sprite->removeChildren();
            sprite->removeFromParent();
        }
    away->dispose();
}

void TrinketPolishContent::trinketPolishRecoverSuccess() { target_->trinketPolishRecoverSuccess(); }

void TrinketPolishContent::guidePolishSuccessCallBack(std::function<void()> fn) { target_->cbGuidePolishSuccess = std::move(fn); }

bool TrinketPolishContent::guidePolishEnabled() const { return material_->guidePolishEnabled(); }

void TrinketPolishContent::dispose() {
    UIMotion::quiet(fade_);
    UIMotion::quiet(targetFade_);
    stopAway();
    recover_ = nullptr;
    target_->hide();
    target_->dispose();
    material_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
