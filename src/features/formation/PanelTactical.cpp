/*
 * Joins the formation screen's outer panel to its content and to the list block that does the
 * work. PanelTactical forwards the module's calls to TacticalContent, which creates the list block
 * the first time info() is asked for, so the screen can be filled before it is shown. On the way
 * back the content gathers the block's current slots into an event for the back callback.
 */
#include "features/formation/PanelTactical.h"

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/formation/TacticalInfo.h"
#include "features/formation/TacticalSlotInfo.h"
#include "screens/top/PanelTop.h"

namespace vt {

TacticalContent::TacticalContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &TacticalContent::onLoaded));
    registerTopBackBtnCallback(Fn<void()>(this, &TacticalContent::onBack));
}

TacticalContent::~TacticalContent() = default;

void TacticalContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Creates the block once and centres it against a 1280 x 600 design: a width of 1480 gives x = 25
// + 100 = 125, a height of 720 gives y = 60. A setSize after that changes the stored size but does
// not move the block, so the size has to be set first.
TacticalInfo* TacticalContent::info() {
    if (info_) return info_.get();
    if (!mapPanelToAtlas() || mapPanelToAtlas()->empty()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    info_ = TacticalInfo::create(this);
    info_->setX(25 + int32_t(w_ - 1280) / 2);
    info_->setY(int32_t(h_ - 600) / 2);
    return info_.get();
}

void TacticalContent::onLoaded() { info(); }

void TacticalContent::show() {
    info();
    addChild(info_);
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
}

void TacticalContent::onBack() {
    if (!back_) return;
    auto e = std::make_shared<TacticalEvent>();
    if (info_ && info_->currentArea()) {
        // A lone substitute goes to its team's main slot, as the start does; the cells stay as they are.
        TacticalHeroIds ids = info_->currentArea()->heroSlot();
        // Ids stand in pairs, main slot even and substitute odd, so {empty, A, B, C} becomes {A,
        // empty, B, C}. The bound s + 1 keeps an unpaired last id out of the swap.
        for (size_t s = 0; s + 1 < ids.size(); s += 2)
            if ((!ids[s] || ids[s]->empty()) && ids[s + 1] && !ids[s + 1]->empty()) std::swap(ids[s], ids[s + 1]);
        e->tacticalSlots = std::move(ids);
        e->roziviSlots = info_->currentArea()->roziviSlot();
    }
    // Called through a copy, because the callback may leave this screen, and hide() then clears
    // back_ while the function is still running.
    auto cb = back_;
    cb(e);
}

void TacticalContent::dispose() {
    if (info_) info_->dispose();
    info_.reset();
    back_ = nullptr;
    GpuContentDisplayBase::dispose();
}

PanelTactical::PanelTactical() : content_(std::make_shared<TacticalContent>()) { setContent(content_); }

void PanelTactical::setSize(double w, double h) { content_->setSize(w, h); }

void PanelTactical::show() {
    content_->show();
    GpuDisplayBase::show();
}

// An empty next panel id also differs from the top-up screen's, so it resets the screen too.
void PanelTactical::hide() {
    const auto& next = UIMain::instance()->newPanelID();
    if (next != std::optional<std::string>(PANEL_INPOUR)) {
        // Uses infoBlock() and not info(), so leaving a screen that was never filled does not
        // create the block just to empty it.
        if (auto* info = content_->infoBlock().get()) {
            info->setBtnIsFight(true);
            info->hide();
            info->setPanelType(0);
        }
        content_->registerBackCallback(nullptr);
    }
    GpuDisplayBase::hide();
}

// The filling calls from here to setPetTabIsVisible go through info() and create the block when
// needed. The tutorial hooks after them use infoBlock() and leave it uncreated.
void PanelTactical::initRoziviPetSkillList(const std::vector<RoziviPetUiDataPtr>& pets,
                                           const std::vector<RoziviPetUiDataPtr>& slots) {
    content_->info()->initRoziviPetSkillList(pets, slots);
}
void PanelTactical::registerBackCallback(BackFn fn) { content_->registerBackCallback(std::move(fn)); }
void PanelTactical::setBtnIsFight(bool fight) { content_->info()->setBtnIsFight(fight); }
void PanelTactical::setTacticalSlotIsEnable(int32_t slot, bool open, const std::string& label) {
    content_->info()->setTacticalSlotIsEnable(slot, open, label);
}
void PanelTactical::initHeroList(const std::vector<std::shared_ptr<HeroUiData>>& heroes,
                                 const std::vector<std::shared_ptr<HeroUiData>>& slots) {
    content_->info()->initHeroList(heroes, slots);
}
void PanelTactical::setFightingInfo(int32_t recommend, int32_t curr) { content_->info()->setFightingInfo(recommend, curr); }
void PanelTactical::setPanelType(int32_t type) { content_->info()->setPanelType(type); }
void PanelTactical::setPetTabIsVisible(bool v) { content_->info()->setPetTabIsVisible(v); }

void PanelTactical::setGuideTacticalSlot(int32_t index) {
    if (auto* i = content_->infoBlock().get()) i->setGuideTacticalSlot(index);
}
std::shared_ptr<HeroUiData> PanelTactical::getGuideTacticalData(int32_t index) const {
    auto* i = content_->infoBlock().get();
    return i ? i->getGuideTacticalData(index) : nullptr;
}
int32_t PanelTactical::guideHeroIndex(const std::string& dataId) const {
    auto* i = content_->infoBlock().get();
    return i ? i->guideHeroIndex(dataId) : -1;
}
void PanelTactical::guideStarFight() {
    if (auto* i = content_->infoBlock().get()) i->guideStarFight();
}
void PanelTactical::guideClickTab(int32_t tab) {
    if (auto* i = content_->infoBlock().get()) i->onClickTab(tab);
}
void PanelTactical::setGuideRoziviPetTacticalSlot(int32_t index) {
    if (auto* i = content_->infoBlock().get()) i->setGuideRoziviPetTacticalSlot(index);
}

}  // namespace vt
