/*
 * Routes the module's calls to the hero list, the armor screen and the trinket frame, and swaps
 * which of them hangs under this root. showHeroSelectList prepares the list, and the texture
 * callback attaches it; showHeroData then replaces it with one part, and the back button leads the
 * other way through a fade. The hero list, the panel type and the last bag are kept here, so
 * delayed fills and later calls work from the current values. What is on screen is read from the
 * layers' parents rather than from a flag, so attaching and removing children is what changes the
 * state.
 */
#include "features/equip/ui/EquipContent.h"

#include <utility>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/ArmorContent.h"
#include "features/equip/ui/EquipHeroSelect.h"
#include "features/equip/ui/TrinketContent.h"
#include "features/equip/ui/TrinketPolishContent.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"

namespace vt {

bool EquipContent::isAttached(const GpuLayerDisplayBase* w) {
    if (!w) return false;
    // A widget's top layer can have no parent or have the widget itself as parent; neither counts
    // as being on the screen.
    auto* holder = w->panelTopLayer()->parent();
    return holder != nullptr && holder != w;
}

EquipContent::EquipContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &EquipContent::onTexturesLoaded));
    registerTopBackBtnCallback(Fn<void()>(this, &EquipContent::onClickBack));
    isChangeBackground = true;
}

EquipContent::~EquipContent() = default;

void EquipContent::setSize(double w, double h) {
    // Kept as well as passed on, because the trinket frame may be created later and ensureParts
    // then hands it this size.
    w_ = w;
    h_ = h;
    if (trinket_) trinket_->setSize(w, h);
}

bool EquipContent::heroListShowing() const { return isAttached(heroSelect_.get()); }
bool EquipContent::armorShowing() const { return isAttached(armor_.get()); }
bool EquipContent::trinketShowing() const { return isAttached(trinket_.get()); }

void EquipContent::raise(const MessagePtr& msg) {
    if (panel()) panel()->invokeCallback(msg);
}

void EquipContent::takeTouches(bool screen, bool top) {
    setTouchable(screen);
    if (auto* bar = topPanel()) bar->setTouchable(top);
}

// Layout 3 with money; cash too on the trinket side.
void EquipContent::layoutTop() {
    // Without a top bar of this type there is nothing to lay out. panelType_ has to be set before
    // the call, as it decides whether cash is shown.
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top) return;
    top->setType(PanelTop::TYPE_NONE);
    top->showMoney();
    if (panelType_ != EquipModule::TAB_ARMOR) top->showCash();
}

void EquipContent::showHeroSelectList(const std::vector<HeroView>& heroes, int32_t tab) {
    panelType_ = tab;
    // The common atlas covers the same folder: the list and the parts can be built before the panel's own.
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    layoutTop();
    // Empties the screen at once; the list itself is not added here but in onTexturesLoaded, or at
    // the end of the fade in backToHeroList.
    removeChildren();
    heroList_ = heroes;
    if (!heroSelect_) {
        heroSelect_ = EquipHeroSelect::create(this);
        // In a 720 high window the content starts at 63: the list's frame goes under the top bar's button row
        // (it ends at 113), its title plate across the frame's top rim below the bar's counters.
        heroSelect_->setY(HERO_SELECT_Y);
    }
    GlobalTimer::instance().runLater(std::static_pointer_cast<EquipContent>(shared()), LIST_DELAY_MS,
                                     [](EquipContent& self) { self.fillHeroList(); }, true);
}

void EquipContent::fillHeroList() {
    // Takes the members rather than captured arguments, so a second showHeroSelectList or a
    // refreshHero within the delay is reflected in the rows.
    if (heroSelect_) heroSelect_->showHeroSelectList(heroList_, panelType_);
}

void EquipContent::onTexturesLoaded() {
    layoutTop();
    // With isShowBag set to false before the textures arrive, the list is built but not attached
    // here.
    if (isShowBag && heroSelect_) addChild(heroSelect_);
}

void EquipContent::show() {
    // The UI root counts the screen as shown once its fade-in has ended.
    if (panel()) panel()->panelFadeIn();
    if (armor_) {
        // Done even when the armor screen is not attached, since it is kept and may be shown
        // again; its hero figure below is only restored when it is really on the screen.
        armor_->refreshMoney();
        if (armorShowing()) armor_->showHeroRes();
    }
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (!top) return;
    top->setType(PanelTop::TYPE_NONE);
    top->showMoney();
    if (panelType_ == EquipModule::TAB_ARMOR) {
        MainModule::instance()->showHelp(HELP_ARMOR);
    } else {
        top->showCash();
        MainModule::instance()->showHelp(HELP_TRINKET);
    }
    // The list exists but is not attached, as when a hero's part is up, so the home button is
    // offered beside the back button.
    if (heroSelect_ && !heroListShowing()) {
        top->setBackHomeVisible(true);
        top->setBackIsReturnTow(true);
    }
}

void EquipContent::hide() {
    if (armor_) armor_->releaseHeroRes();
    // Last, and at once, without a fade-out movie: once faded out, the UI root may release the screen and this
    // content with it.
    if (panel()) panel()->panelFadeOut();
}

void EquipContent::clearPanel() {
    if (heroSelect_) heroSelect_->clearPanel();
    if (armor_) armor_->clearPanel();
}

void EquipContent::dispose() {
    // The fade's landing callback captures this and changes the children, so the fade is cancelled
    // before the parts it would touch are disposed.
    heroFade_.cancel();
    for (auto* p : {static_cast<GpuLayerDisplayBase*>(heroSelect_.get()), static_cast<GpuLayerDisplayBase*>(armor_.get()),
                    static_cast<GpuLayerDisplayBase*>(trinket_.get())})
        if (p) p->dispose();
    GpuContentDisplayBase::dispose();
}

// Returns false while no atlas map is set, and callers must then leave the parts alone. Otherwise
// both parts exist afterwards; repeated calls create nothing new.
bool EquipContent::ensureParts() {
    if (!mapPanelToAtlas()) return false;
    if (!armor_) armor_ = ArmorContent::create(this);
    if (!trinket_) {
        trinket_ = TrinketContent::create(this);
        trinket_->setSize(w_, h_);
    }
    return true;
}

void EquipContent::showHeroData(const HeroView& hero, int32_t tab) {
    // Hero and tab are stored before the parts are checked, so they are kept even if nothing can
    // be drawn yet.
    hero_ = hero;
    panelType_ = tab;
    if (!ensureParts()) return;
    // Both parts get the hero whichever tab is asked for; only the one for the tab is attached
    // below. The armor screen also takes the list, for swiping between heroes.
    armor_->initData(hero, heroList_);
    trinket_->initData(hero, 0);
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setBackHomeVisible(true);
    // A fade back to the list may still be running. Its landing would clear the children and put
    // the list in place of the part added below, so it is cancelled first.
    heroFade_.cancel();
    removeChildren();
    if (tab == EquipModule::TAB_ARMOR) {
        addChild(armor_);
        armor_->show();
    } else if (tab == EquipModule::TAB_TRINKET) {
        addChild(trinket_);
        trinket_->show();
    }
}

void EquipContent::refreshHero(const HeroView& hero, int32_t tab, int32_t detailType) {
    if (!hero) return;
    // The list first: the armor screen keeps a copy of it for the card's swipe, which must find the new view.
    for (auto& h : heroList_)
        if (h && h->id == hero->id) {
            // Replaces the entry with the same id and stops at the first match; a hero that is not
            // in the list leaves it unchanged.
            h = hero;
            break;
        }
    // Only the part of the given tab is refreshed, and only if it exists; this call never creates
    // one.
    if (tab == EquipModule::TAB_ARMOR && armor_) armor_->refreshHero(hero, heroList_);
    if (tab == EquipModule::TAB_TRINKET && trinket_) trinket_->refreshHero(hero, detailType);
}

void EquipContent::showArmorStrengthen(const HeroView& hero, const EquipStrengthenUiDataPtr& preview, int32_t type) {
    // Unlike most calls passed on below, this one and showArmorEvolve create the parts when
    // needed, so a preview can arrive before the armor screen has been built.
    if (ensureParts()) armor_->showArmorStrengthen(hero, preview, type);
}
void EquipContent::showArmorEvolve(const HeroView& hero, const EquipEvolveUiDataPtr& preview, int32_t type) {
    if (ensureParts()) armor_->showArmorEvolve(hero, preview, type);
}
void EquipContent::armorDevelopSuccess() {
    if (armor_) armor_->armorDevelopSuccess();
}
void EquipContent::showQuickBattle(const std::vector<QuickBattleUiDataPtr>& stages) {
    if (armor_) armor_->showQuickBattle(stages);
}
void EquipContent::setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel) {
    if (armor_) armor_->setVIPTenQuickBattleIsOpen(open, vipLevel);
}
std::string EquipContent::curHeroId() const { return armor_ ? armor_->curHeroId() : std::string(); }
// -1 stands for no armor part, as slot type 0 is a real one.
int32_t EquipContent::curArmorType() const { return armor_ ? armor_->curArmorType() : -1; }
void EquipContent::refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials) {
    if (armor_) armor_->refreshEquipEvolveMaterial(materials);
}

void EquipContent::showTrinketsBag(const std::vector<TrinketUiDataPtr>& data, int32_t type, int32_t sum) {
    bag_ = data;
    bagType_ = type;
    bagSum_ = sum;
    // May create the trinket frame, but only once showHeroData has stored a hero.
    // refreshTrinketsBag records the same values yet draws only into a frame that already exists.
    if (hero_ && ensureParts()) trinket_->showTrinketsBag(bag_, bagType_, bagSum_);
}
void EquipContent::refreshTrinketsBag(const std::vector<TrinketUiDataPtr>& data, int32_t type, int32_t sum) {
    bag_ = data;
    bagType_ = type;
    bagSum_ = sum;
    if (trinket_) trinket_->showTrinketsBag(bag_, bagType_, bagSum_);
}
void EquipContent::setTrinketLevelOpen(int32_t type, int32_t lv, bool enabled) {
    if (trinket_) trinket_->setTrinketLevelOpen(type, lv, enabled);
}
void EquipContent::showStrengthen() {
    if (trinket_) trinket_->showStrengthen();
}
void EquipContent::trinketStrengthenNextData(const TrinketUiDataPtr& next) {
    if (trinket_) trinket_->trinketStrengthenNextData(next);
}
void EquipContent::trinketStrengthenItemNum(const RewardUiDataPtr& cost) {
    if (trinket_) trinket_->trinketStrengthenItemNum(cost);
}
void EquipContent::trinketOneStrengthenItem(const RewardUiDataPtr& cost) {
    if (trinket_) trinket_->trinketOneStrengthenItem(cost);
}
void EquipContent::trinketFiveStrengthenItem(const RewardUiDataPtr& cost) {
    if (trinket_) trinket_->trinketFiveStrengthenItem(cost);
}
void EquipContent::strengthenSuccess(const TrinketUiDataPtr& next) {
    if (trinket_) trinket_->strengthenSuccess(next);
}
void EquipContent::showTrinketPolish(double needMoney) {
    if (trinket_) trinket_->showTrinketPolish(needMoney);
}
// The tutorial goes on once the polished attribute has arrived; without the polish screen up, at once.
void EquipContent::showPolishSuccess(int32_t index, double recoverNeedCash) {
    // The exchange empties the hook before the call is run or handed on, so it fires once, and a
    // hook set from inside it is kept for the next success.
    if (auto fn = std::exchange(guidePolishSuccessCallBack, nullptr)) {
        if (trinket_ && trinket_->polish() && trinket_->polishShowing()) trinket_->polish()->guidePolishSuccessCallBack(std::move(fn));
        else fn();
    }
    // Comes after the hook is handed over, so the polish view already holds it when the success is
    // passed on.
    if (trinket_) trinket_->loadingPolishSuccess(index, recoverNeedCash);
}

void EquipContent::guideClickPolish() {
    if (trinket_) trinket_->guideClickPolish();
}
bool EquipContent::guidePolishEnabled() const {
    return trinket_ && trinket_->polish() && trinket_->polish()->guidePolishEnabled();
}
void EquipContent::guideClickConfirmPolish() {
    if (trinket_ && trinket_->polish()) trinket_->polish()->guideClickConfirmPolish();
}
void EquipContent::trinketPolishRecoverSuccess() {
    if (trinket_) trinket_->trinketPolishRecoverSuccess();
}
void EquipContent::transferNeedMoney(int32_t money) {
    if (trinket_) trinket_->transferNeedMoney(money);
}
void EquipContent::transferSuccess() {
    if (trinket_) trinket_->transferSuccess();
}

void EquipContent::guideClickHeroItem(const std::string& dataId) {
    if (heroSelect_) heroSelect_->guideClickHeroItem(dataId);
}
void EquipContent::guideClickHeroIndexItem(int32_t index) {
    if (heroSelect_) heroSelect_->guideClickHeroIndexItem(index);
}
int32_t EquipContent::guideHeroIndex(const std::string& dataId) const {
    return heroSelect_ ? heroSelect_->guideHeroIndex(dataId) : -1;
}
int32_t EquipContent::heroLen() const { return heroSelect_ ? heroSelect_->heroLen() : 0; }
void EquipContent::guideArmorStrengthen() {
    if (armor_) armor_->guideArmorStrengthen();
}
bool EquipContent::guideArmorStrengthenEnabled() const { return armor_ && armor_->guideArmorStrengthenEnabled(); }
void EquipContent::guideClickArmorLeftTab(int32_t id) {
    if (armor_) armor_->guideClickArmorLeftTab(id);
}
void EquipContent::guideClickTrinketItem(int32_t index) {
    if (trinket_) trinket_->guideClickTrinketItem(index);
}
void EquipContent::guideClickEquipTrinket() {
    if (trinket_) trinket_->guideClickEquipTrinket();
}
void EquipContent::guideClickTab(int32_t index) {
    if (trinket_) trinket_->guideClickTab(index);
}

void EquipContent::backToHeroList() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setBackHomeVisible(false);
    // The armor screen stays attached under the fade, its halves sliding out; the trinket frame goes at once.
    const bool fromArmor = armorShowing();
    if (fromArmor) armor_->hide();
    else removeChildren();
    if (!heroSelect_) return;
    // Filled at once, without the delay used on entry, so the rows are there while the list fades
    // in.
    heroSelect_->showHeroSelectList(heroList_, panelType_);
    heroFade_.fadeIn(this, heroSelect_, FadeSlot::Landed([this](const gpu::DisplayObjectPtr&) {
        // Clears everything, the armor screen that stayed under the fade and the list too, then
        // adds the list back as the only child.
        removeChildren();
        addChild(heroSelect_);
    }));
}

void EquipContent::onClickBack() {
    if (armorShowing()) {
        // The part is asked first: false means the click went to a step inside it and the screen
        // stays, true means it has no step left and the hero list returns. The trinket frame below
        // follows the same rule.
        if (armor_->isBack(true)) backToHeroList();
        return;
    }
    if (trinketShowing()) {
        if (trinket_->isShowUpper()) backToHeroList();
        return;
    }
    if (heroListShowing()) {
        // The armor screen outlives its time on screen, so its hero figure is let go here before
        // home is opened, even though only the list is showing.
        if (armor_) armor_->releaseHeroRes();
        UIMain::instance()->returnPanel("PanelHome", true);
    }
}

}  // namespace vt
