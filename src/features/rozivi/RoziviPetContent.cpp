#include "features/rozivi/RoziviPetContent.h"

#include "app/ui/ITopBarPanel.h"
#include "app/ui/UIMain.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/rozivi/RoziviModule.h"
#include "features/rozivi/RoziviPetDetailContent.h"
#include "features/rozivi/RoziviPetListContent.h"

namespace vt {

std::shared_ptr<RoziviPetContent> RoziviPetContent::create(GpuContentDisplayBase* host) {
    auto c = std::make_shared<RoziviPetContent>(host);
    c->build();
    return c;
}

RoziviPetContent::~RoziviPetContent() = default;

void RoziviPetContent::build() {
    list_ = RoziviPetListContent::create(host_);
    list_->setY(LIST_Y);
    list_->cbOpenDetail = [this](const RoziviPetUiDataPtr& pet) { openDetail(pet); };
    addChild(list_);
    detail_ = RoziviPetDetailContent::create(host_);
    detail_->setY(DETAIL_Y);
    // The detail's overlays live on its animation layer.
    detail_->aniLayer()->setTouchable(true);
}

void RoziviPetContent::setSize(double w, double h) { detail_->setSize(w, h); }

void RoziviPetContent::initRoziviPet(const std::vector<RoziviPetUiDataPtr>& pets) { list_->initRoziviPet(pets); }

void RoziviPetContent::showList() {
    fade_.cancel();
    removeChild(detail_);
    if (detailShown_) {
        detail_->hide();
        setShare(false);
        detailShown_ = false;
    }
    if (list_->layerParent().get() != this) addChild(list_);
}

// A pet that cannot be activated yet opens nothing: its card only lets the module say why.
void RoziviPetContent::openDetail(const RoziviPetUiDataPtr& pet) {
    if (!pet || pet->activateState == RoziviPetUiData::STATE_NONACTIVATED) return;
    fade_.cancel();
    removeChild(list_);
    removeChild(detail_);
    detail_->initData(pet);
    detailShown_ = true;
    fadeIn(detail_);
    setShare(true, pet->index);
}

// From the list back leaves for home; from a detail it goes back to the list, which the module fills again.
// An overlay open on the detail goes with it. Leaving may dispose this content with its screen, so the detail
// is put away first and nothing of this object is touched after the return.
void RoziviPetContent::onClickTopBack() {
    if (!detailShown_) {
        detail_->hide();
        UIMain::instance()->returnPanel("PanelHome", true);
        return;
    }
    setShare(false);
    fade_.cancel();
    removeChild(detail_);
    detailShown_ = false;
    fadeIn(list_);
    if (auto* p = host_ ? host_->panel() : nullptr)
        p->invokeCallback(std::make_shared<DisplayEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK));
}

void RoziviPetContent::setShare(bool on, int32_t petIndex) {
    auto* top = host_ ? dynamic_cast<ITopBarPanel*>(host_->topPanel()) : nullptr;
    if (!top) return;
    top->setShareVisible(on);
    if (on) top->setShareType("RoziviPetProperty", amf::Value(petIndex));
}

// The temporary panel stands where this tab stands in the screen, so the layer fades in at its own place.
void RoziviPetContent::fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& layer) {
    const double hx = host_ ? host_->x() : 0, hy = host_ ? host_->y() : 0;
    fade_.fadeIn(host_, layer, FadeSlot::Landed([this](const gpu::DisplayObjectPtr& l) {
        if (l && !isDisposed()) addChild(l);
    }), hx + x(), hy + y());
}

void RoziviPetContent::roziviPetNextLevel(const RoziviPetUiDataPtr& next) { detail_->roziviPetNextLevel(next); }
void RoziviPetContent::drmonPetLevelMax() { detail_->drmonPetLevelMax(); }
void RoziviPetContent::refreshCurPetData(const RoziviPetUiDataPtr& pet) { detail_->initData(pet); }
void RoziviPetContent::showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>& data) {
    detail_->showItemGemBuildUp(data);
}
void RoziviPetContent::guideActivate(int32_t index) { list_->guideActivate(index); }
void RoziviPetContent::guideGemsClick(int32_t slot) { detail_->guideGemsClick(slot); }
void RoziviPetContent::guideInsertGemsClick() { detail_->guideInsertGemsClick(); }

void RoziviPetContent::dispose() {
    fade_.cancel();
    if (list_) list_->dispose();
    if (detail_) detail_->dispose();
    list_.reset();
    detail_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
