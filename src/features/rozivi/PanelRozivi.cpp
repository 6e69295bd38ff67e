#include "features/rozivi/PanelRozivi.h"

#include <utility>

#include "app/base/Constant.h"
#include "app/ui/ITopBarPanel.h"
#include "app/ui/UIMain.h"
#include "core/res/ImageView.h"
#include "core/res/ResManager.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "features/rozivi/RoziviDevelopContent.h"
#include "features/rozivi/RoziviModule.h"
#include "features/rozivi/RoziviPetContent.h"
#include "features/rozivi/RoziviPetDetailContent.h"
#include "features/rozivi/RoziviPetListContent.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UITabGroup.h"

namespace vt {

RoziviContent::RoziviContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &RoziviContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &RoziviContent::onBack));
    isChangeBackground = true;
}

RoziviContent::~RoziviContent() = default;

void RoziviContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    offsetY_ = int32_t(h - 720) / 2;
    placeClips();
    if (pet_) {
        pet_->setSize(w, h);
        pet_->setY(offsetY_ + PET_Y);
    }
    if (develop_) develop_->setY(offsetY_ + TRAIN_Y);
}

void RoziviContent::raise(const char* type) {
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(type));
}

// The panel's atlas has the screen's own pictures; the common atlas (buttons, frames, icons) joins it.
void RoziviContent::build() {
    if (built()) return;
    mergeCommonAtlas(*this);
    aniLayer()->setTouchable(true);
    const std::string lang = Constant::CLIENT_CURRENT_LANGUAGE;
    addTopChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 10});
    developTitle_ = addTopChild(this, {.texture = "rozivi_develop_title_" + lang, .x = 20, .y = 15});
    petTitle_ = addTopChild(this, {.texture = "rozivi_pet_title_" + lang, .x = 20, .y = 15});
    if (petTitle_) petTitle_->setVisible(false);
    tabs_ = UITabGroup::create(this, false, true);
    tabs_->tabWidth = 170;
    tabs_->addTab("rozivi_develop_txt_" + lang, TAB_TRAIN);
    tabs_->addTab("rozivi_pet_txt_" + lang, TAB_PET);
    tabs_->refresh();
    tabs_->setX((1280 - 2 * 170) / 2);  // the content already stands centred in a wider window
    tabs_->setY(12);
    tabs_->setCurTab(TAB_TRAIN);
    tabs_->isChangeTab = false;
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &RoziviContent::onClickTab);
    tabs_->setEnable(TAB_PET, petTab_);
    if (petTab_ && dot_) tabs_->setTipsVisible(TAB_PET, *dot_);
    addChild(tabs_);
    develop_ = RoziviDevelopContent::create(this);
    develop_->setTrainIsEnabled(hold_, cash_);
    develop_->initData(data_);
    if (materialSent_) develop_->setMaterials(material_, cost_);
    if (cashBtn_) develop_->setCashTrainBtn(std::get<0>(*cashBtn_), std::get<1>(*cashBtn_), std::get<2>(*cashBtn_));
    pet_ = RoziviPetContent::create(this);
    pet_->aniLayer()->setTouchable(true);
    pet_->setSize(w_, h_);
    pet_->setY(offsetY_ + PET_Y);
    placeClips();
    if (pets_) showPetTab();
    else showTrainTab();
    refreshDragonClip();
}

void RoziviContent::placeClips() {
    for (auto& h : {lightHolder_, dragonHolder_}) h->setY(offsetY_);
}

std::shared_ptr<MultiLayerMc> RoziviContent::loopClip(const std::string& name) const {
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(name);
    if (!info || info->mapLayers.empty()) return nullptr;
    auto mc = MultiLayerMc::createFromXmlInfo(info, aniMap_);
    if (!mc) return nullptr;
    mc->loop = true;
    mc->setTouchable(false);
    mc->setName(name);
    return mc;
}

// The dragon atlas loads once, on the first record that names a look; the clip built when it arrives uses
// the newest record. Each later record rebuilds the dragon clip (its loop starts again); the light clip is
// built once.
void RoziviContent::refreshDragonClip() {
    if (!built()) return;
    if (!aniMap_) {
        if (aniLoading_ || !data_ || data_->animationResId.empty() || !ResManager::instance().checkRes(ANI_XML)) return;
        aniLoading_ = true;
        const uint64_t generation = ++aniGeneration_;
        std::weak_ptr<RoziviContent> weak = std::static_pointer_cast<RoziviContent>(shared());
        TextureManager::instance().loadTextures(ANI_FOLDER, TextureLoadedFn([weak, generation](const TextureMapPtr& map) {
                                                    if (auto self = weak.lock()) self->onDragonAtlas(generation, map);
                                                }),
                                                true);
        return;
    }
    if (dragonMc_) dragonMc_->dispose();
    dragonMc_.reset();
    dragonHolder_->removeChildren();
    if (data_ && !data_->animationResId.empty()) dragonMc_ = loopClip(DRAGON_CLIP_PREFIX + data_->animationResId);
    if (dragonMc_) dragonHolder_->addChild(dragonMc_);
    if (!lightMc_) {
        lightMc_ = loopClip(LIGHT_CLIP);
        if (lightMc_) lightHolder_->addChild(lightMc_);
    }
}

void RoziviContent::onDragonAtlas(uint64_t generation, const TextureMapPtr& map) {
    if (generation != aniGeneration_ || isDisposed()) return;
    aniLoading_ = false;
    aniMap_ = map ? map : std::make_shared<TextureMap>();
    refreshDragonClip();
}

bool RoziviContent::dragonClipShown() const {
    return dragonMc_ && dragonMc_->parent() == dragonHolder_.get() && dragonHolder_->visible() && dragonHolder_->parent();
}

void RoziviContent::clearPanel() {
    ++aniGeneration_;
    aniLoading_ = false;
    for (auto* mc : {&dragonMc_, &lightMc_})
        if (*mc) {
            (*mc)->dispose();
            mc->reset();
        }
    dragonHolder_->removeChildren();
    lightHolder_->removeChildren();
    if (aniMap_) TextureManager::instance().clearPath(ANI_FOLDER);
    aniMap_.reset();
    TextureManager::instance().clearPath(FOLDER);
    bgHolder_->removeChildren();
    if (bg_) bg_->dispose();
    bg_.reset();
}

void RoziviContent::showTrainTab() {
    curTab_ = TAB_TRAIN;
    if (tabs_) {
        tabs_->setCurTab(TAB_TRAIN);
        tabs_->setVisible(true);
    }
    if (pet_) {
        pet_->showList();  // an open detail is given up with the tab
        removeChild(pet_);
    }
    develop_->setX(TRAIN_X);
    removeChild(develop_);
    fadeIn(develop_, offsetY_ + TRAIN_Y);
    dragonHolder_->setVisible(true);
    if (topPanel()) setUpTopBar();
    if (developTitle_) developTitle_->setVisible(true);
    if (petTitle_) petTitle_->setVisible(false);
}

void RoziviContent::setUpTopBar() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(PanelTop::TYPE_NONE);
        top->showMoney();
        // The screen's own title strip takes the bar's usual place, so the money bar sits below it.
        if (auto money = top->moneySp()) {
            money->setX(MONEY_X);
            money->setY(MONEY_Y);
        }
        MainModule::instance()->showHelp(HELP_TYPE, true);
    }
    if (materialSent_ && develop_) develop_->setMaterials(material_, cost_);
}

// The tab stands at its place while it fades, and is placed there again when it joins the screen.
void RoziviContent::fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& layer, double y) {
    fade_.cancel();
    layer->setY(y);
    fade_.fadeIn(this, layer, FadeSlot::Landed([this, y](const gpu::DisplayObjectPtr& tab) {
        if (!tab || isDisposed()) return;
        tab->setY(y);
        addChild(tab);
    }));
}

bool RoziviContent::fading() const { return fade_.running() || (pet_ && pet_->fading()); }
std::shared_ptr<RoziviPetListContent> RoziviContent::petList() const { return pet_ ? pet_->list() : nullptr; }
std::shared_ptr<RoziviPetDetailContent> RoziviContent::petDetail() const { return pet_ ? pet_->detail() : nullptr; }
bool RoziviContent::detailShown() const { return pet_ && pet_->detailShown(); }

void RoziviContent::roziviPetNextLevel(const RoziviPetUiDataPtr& next) {
    if (!built()) return;
    if (tabs_) tabs_->setVisible(false);
    pet_->roziviPetNextLevel(next);
}

void RoziviContent::drmonPetLevelMax() {
    if (!built()) return;
    if (tabs_) tabs_->setVisible(false);
    pet_->drmonPetLevelMax();
}

void RoziviContent::refreshCurPetData(const RoziviPetUiDataPtr& pet) {
    if (built()) pet_->refreshCurPetData(pet);
}

void RoziviContent::showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>& data) {
    if (built()) pet_->showItemGemBuildUp(data);
}

// The pet content shows what it showed (the list, or a detail the module's answer comes under), and the
// whole tab fades in again.
void RoziviContent::showPetTab() {
    curTab_ = TAB_PET;
    if (tabs_) tabs_->setCurTab(TAB_PET);
    if (fade_.object() == develop_) fade_.cancel();
    removeChild(develop_);
    develop_->clearAni();
    pet_->initRoziviPet(pets_ ? *pets_ : std::vector<RoziviPetUiDataPtr>{});
    removeChild(pet_);
    fadeIn(pet_, offsetY_ + PET_Y);
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
    dragonHolder_->setVisible(false);  // the light stays
    if (developTitle_) developTitle_->setVisible(false);
    if (petTitle_) petTitle_->setVisible(true);
}

void RoziviContent::setBgImg(const image::BitmapPtr& bitmap) {
    if (!bitmap || bitmap->empty()) {
        setBgPicture(nullptr);
        return;
    }
    ImageView view;
    view.name = std::string(FOLDER) + "/rozivibg";
    view.bitmap = bitmap;
    setBgPicture(ImageWrapper::create(view, view.name));
}

void RoziviContent::setBgPicture(const gpu::DisplayObjectPtr& img) {
    bgHolder_->removeChildren();
    if (bg_ && bg_ != img) bg_->dispose();
    bg_.reset();
    if (!img) return;
    const double bw = img->width(), bh = img->height();
    // Cover the UI for a 1280 x 960 design: the side that would fall short is fitted, the other centred.
    if (h_ * 1280 / 960 > w_) {
        img->setHeight(h_);
        img->setWidth(h_ / 960 * bw);
        img->setX(int32_t((w_ - img->width()) / 2));
    } else {
        img->setWidth(w_);
        img->setHeight(w_ / 1280 * bh);
        img->setY(int32_t((h_ - img->height()) / 2));
    }
    bg_ = img;
    bgHolder_->addChild(bg_);
}

// Back to front on the background layer: the picture, the light, the dragon. The clips go back into their
// holders, so they start again.
// The top bar gets the training tab's set-up on either tab.
void RoziviContent::show() {
    if (built() && topPanel()) setUpTopBar();
    // The UI root's own background layer: it has the UI's scale, which the clips' and the picture's design
    // places need (on the stage's layer a window smaller than the design showed the dragon off its right edge).
    if (UIMain::exists())
        for (auto& h : {bgHolder_, lightHolder_, dragonHolder_}) UIMain::instance()->addUIBackground(h);
    if (lightMc_ && !lightMc_->parent()) lightHolder_->addChild(lightMc_);
    if (dragonMc_ && !dragonMc_->parent()) dragonHolder_->addChild(dragonMc_);
}

// A tab or overlay still fading ends at once, so the screen comes back whole when it is shown again.
void RoziviContent::hide() {
    fade_.finish();
    if (pet_) pet_->finishFade();
    if (auto d = petDetail()) d->finishOverlayFade();
    for (auto& h : {bgHolder_, lightHolder_, dragonHolder_}) h->removeFromParent();
    lightHolder_->removeChildren();
    dragonHolder_->removeChildren();
    if (develop_) develop_->hide();
    hold_ = cash_ = true;
}

void RoziviContent::dispose() {
    fade_.cancel();
    ++aniGeneration_;
    for (auto* mc : {&dragonMc_, &lightMc_})
        if (*mc) {
            (*mc)->dispose();
            mc->reset();
        }
    if (develop_) develop_->dispose();
    if (pet_) pet_->dispose();
    if (tabs_) tabs_->dispose();
    develop_.reset();
    pet_.reset();
    GpuContentDisplayBase::dispose();
}

void RoziviContent::initRoziviData(const RoziviUiDataPtr& data) {
    data_ = data;
    if (!built()) return;
    refreshDragonClip();
    develop_->initData(data_);
    pets_.reset();
    if (curTab_ != TAB_TRAIN) showTrainTab();
}

void RoziviContent::setTrainIsEnabled(bool hold, bool cash) {
    hold_ = hold;
    cash_ = cash;
    if (develop_) develop_->setTrainIsEnabled(hold, cash);
}

void RoziviContent::setMaterials(const RewardUiDataPtr& material, int32_t money) {
    material_ = material;
    cost_ = money;
    materialSent_ = true;
    if (develop_) develop_->setMaterials(material, money);
}

void RoziviContent::setCashTrainBtn(int32_t left, bool vipOpen, int32_t openVipLevel) {
    cashBtn_ = std::make_tuple(left, vipOpen, openVipLevel);
    if (develop_) develop_->setCashTrainBtn(left, vipOpen, openVipLevel);
}

void RoziviContent::playExpAni(int32_t resultType, int32_t exp, bool levelUp) {
    if (develop_) develop_->playExpAni(resultType, exp, levelUp);
}

void RoziviContent::setPetTabEnabled(bool v) {
    petTab_ = v;
    if (tabs_) tabs_->setEnable(TAB_PET, v);
}

void RoziviContent::setTabTips(bool dot) {
    dot_ = dot;
    if (tabs_ && petTab_) tabs_->setTipsVisible(TAB_PET, dot);
}

bool RoziviContent::petTabDotShown() const { return tabs_ && dot_ && petTab_ && *dot_; }

void RoziviContent::initRoziviPet(const std::vector<RoziviPetUiDataPtr>& pets) {
    pets_ = pets;
    if (built()) showPetTab();
}

// The current tab and a disabled pet tab take no taps.
void RoziviContent::onClickTab(int32_t tab) {
    if (!built() || tab == curTab_) return;
    if (tab == TAB_TRAIN) {
        raise(RoziviModule::EVENT_PANEL_ROZIVI_BTN_CLICK);
        return;
    }
    if (petTab_) openPetTab();
}

// The pet tab's list at once; the module's answer to the event fills it.
void RoziviContent::openPetTab() {
    if (!built()) return;
    fade_.cancel();
    removeChild(develop_);
    develop_->clearAni();
    curTab_ = TAB_PET;
    if (tabs_) tabs_->setCurTab(TAB_PET);
    pet_->showList();
    pet_->setY(offsetY_ + PET_Y);
    removeChild(pet_);
    addChild(pet_);
    raise(RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK);
}

// On the pet tab back is the pet content's: from a detail to the list, from the list home.
void RoziviContent::onBack() {
    if (curTab_ == TAB_PET && pet_) {
        if (tabs_) tabs_->setVisible(true);
        pet_->onClickTopBack();
        return;
    }
    for (auto& h : {bgHolder_, lightHolder_, dragonHolder_}) h->removeFromParent();
    // The return may dispose this screen: the picture is let go through a local, not through the member.
    auto bg = std::exchange(bg_, nullptr);
    UIMain::instance()->returnPanel("PanelHome", true);
    if (bg) bg->dispose();
}

PanelRozivi::PanelRozivi() : content_(std::make_shared<RoziviContent>()) { setContent(content_); }

std::vector<std::string> PanelRozivi::eventList() const {
    return {RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_UP_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_COMMON_TRAIN_BTN_MOUSE_DOWN_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_CASH_TRAIN_BTN_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_PET_BTN_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_BTN_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_PET_NEXT_LEVEL_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_PET_ACTIVATE_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_PET_LEVEL_UP_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_PET_AUTO_INSERT_GEM_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_INSERT_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_PET_GET_GEM_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_BUILDUP_CLICK,
            RoziviModule::EVENT_PANEL_ROZIVI_PET_CONFRIM_GEM_BUILDUP_CLICK};
}

void PanelRozivi::setSize(double w, double h) {
    content_->setSize(w, h);
    content_->setX(int32_t(w - 1280) / 2);
}

void PanelRozivi::show() {
    content_->show();
    GpuDisplayBase::show();
}

void PanelRozivi::hide() {
    content_->hide();
    GpuDisplayBase::hide();
}

void PanelRozivi::guideActivate(int32_t index) {
    if (auto& pet = content_->petContent()) pet->guideActivate(index);
}

void PanelRozivi::guideGemsClick(int32_t slot) {
    if (auto& pet = content_->petContent()) pet->guideGemsClick(slot);
}

void PanelRozivi::guideInsertGemsClick() {
    if (auto& pet = content_->petContent()) pet->guideInsertGemsClick();
}

void PanelRozivi::guideCommonTrain() {
    if (content_->develop()) content_->develop()->guideCommonTrain();
}

}  // namespace vt
