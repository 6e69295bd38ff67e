/*
 * Moves one screen between a hero list and the favour detail of the chosen hero, at most one of
 * them attached at a time. The pieces are made once, after the textures load; a hero list that
 * comes earlier waits in stored_, while gift calls that come earlier are dropped because info_ is
 * still null. A choice hides the list, whose hide callback then puts the detail in its place; the
 * back button swaps them again and redraws from stored_. Favour refreshes go to stored_ as well as
 * to the views, so that redraw shows current records.
 */
#include "features/hero/favour/ui/PanelHeroFavour.h"

#include "app/base/Constant.h"
#include "app/ui/UIMain.h"
#include "display/base/DisplayEvent.h"
#include "display/texture/CommonAtlas.h"
#include "features/hero/favour/HeroFavourModule.h"
#include "features/hero/favour/ui/FavourListContent.h"
#include "features/hero/favour/ui/HeroFavourInfo.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UITabGroup.h"

namespace vt {

namespace {
constexpr double TITLE_X = 20, TITLE_Y = 12;
constexpr double LIST_Y = 110, DETAIL_X = 74, DETAIL_Y = 110;

// The first entry of the same hero design takes the new view.
void replaceByDesign(std::vector<std::shared_ptr<HeroFavourUiData>>& list, const std::shared_ptr<HeroFavourUiData>& view) {
    // Entries are matched by dataId, so a view without a hero has nothing to match and changes
    // nothing. A design missing from the list is not appended.
    if (!view || !view->hero) return;
    for (auto& f : list)
        if (f && f->hero && f->hero->dataId == view->hero->dataId) {
            f = view;
            return;
        }
}
}  // namespace

// --- the content

HeroFavourContent::HeroFavourContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &HeroFavourContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &HeroFavourContent::onBack));
}

HeroFavourContent::~HeroFavourContent() = default;

// Only keeps the numbers. build() reads them once to centre the pieces, so a size given after that
// moves nothing.
void HeroFavourContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The panel's atlas has the screen's own pictures; the common atlas (buttons, frames, icons) joins it.
void HeroFavourContent::build() {
    // A second texture notice finds list_ set and adds no second set of children.
    if (built()) return;
    mergeCommonAtlas(*this);
    const std::string lang = Constant::CLIENT_CURRENT_LANGUAGE;
    // Centred on a screen larger than the 1280 by 720 design.
    const double dx = int32_t((w_ - 1280) / 2), dy = int32_t((h_ - 720) / 2);

    tabs_ = UITabGroup::create(this, false, true);
    tabs_->tabWidth = 170;
    tabs_->addTab("favour_title_hero_" + lang, TAB_HERO);
    tabs_->addTab("favour_title_astrolabe_" + lang, TAB_ASTROLABE);
    tabs_->refresh();
    // The two tabs are 340 wide together, so the row starts 470 into the design. On a 1366 by 768
    // screen dx is 43 and dy 24: the tabs stand at 513, 12, since their y leaves dy out, and the
    // list at 43, 134.
    tabs_->setX(dx + int32_t(1280 - 2 * 170) / 2);
    tabs_->setY(TITLE_Y);
    tabs_->setCurTab(TAB_HERO);
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &HeroFavourContent::onClickTab);
    addChild(tabs_);

    list_ = FavourListContent::create(this);
    list_->setSize(1280, 550);
    list_->setX(dx);
    list_->setY(dy + LIST_Y);
    list_->registerAniHideCallback([this] { onListGone(); });
    list_->cbClickItem = [this](const std::shared_ptr<HeroFavourUiData>& view) { onChoose(view); };
    addChild(list_);
    list_->showChapterList(stored_);

    // Made here but not attached: onListGone() adds it once a hero was chosen.
    info_ = HeroFavourInfo::create(this);
    info_->setX(dx + DETAIL_X);
    info_->setY(dy + DETAIL_Y);

    addTopChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = TITLE_Y - 4});
    addTopChild(this, {.texture = "hero_favour_title_" + lang, .x = TITLE_X, .y = TITLE_Y});
}

// Shown means attached to this content's bottom layer, so a list still flying out counts as shown
// until onListGone() removes it.
bool HeroFavourContent::listShown() const { return list_ && list_->panelBottomLayer()->parent() == panelBottomLayer().get(); }
bool HeroFavourContent::detailShown() const { return info_ && info_->panelBottomLayer()->parent() == panelBottomLayer().get(); }
bool HeroFavourContent::tabsShown() const { return tabs_ && tabs_->visible(); }

void HeroFavourContent::showFavourList(const std::vector<std::shared_ptr<HeroFavourUiData>>& list) {
    // Marks the hero tab again after a visit to the astrolabe tab.
    if (tabs_) tabs_->setCurTab(TAB_HERO);
    stored_ = list;
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(PanelTop::TYPE_NONE);
        top->setBackHomeVisible(false);
    }
}

void HeroFavourContent::onClickTab(int32_t tab) {
    // The hero tab needs no action, as its views are already on this screen. The astrolabe tab
    // only raises an event and changes nothing here.
    if (tab != TAB_ASTROLABE) return;
    if (panel())
        panel()->invokeCallback(std::make_shared<DisplayEvent>(HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ASTROLABE_TAB_CLICK));
}

void HeroFavourContent::onChoose(const std::shared_ptr<HeroFavourUiData>& view) {
    if (listShown()) list_->hide();
    // Filled while still detached, or refilled in place if the detail is already up.
    if (info_) info_->initFavourInfo(view);
}

// The list has flown out: the detail takes its place, without the tabs.
void HeroFavourContent::onListGone() {
    if (tabs_) tabs_->setVisible(false);
    removeChild(list_);
    if (!detailShown()) addChild(info_);
}

void HeroFavourContent::onBack() {
    if (detailShown()) {
        removeChild(info_);
        addChild(list_);
        // stored_ may have changed while the detail was up, through a refresh or a whole new list,
        // so the list is drawn again rather than just attached.
        list_->showChapterList(stored_);
        if (tabs_) tabs_->setVisible(true);
        return;
    }
    UIMain::instance()->returnPanel("PanelHome", true);
}

void HeroFavourContent::initGiftList(const std::vector<RewardUiDataPtr>& list) {
    if (info_) info_->initGiftList(list);
}
void HeroFavourContent::removeGiftItem(const RewardUiDataPtr& record) {
    if (info_) info_->removeGiftItem(record);
}
void HeroFavourContent::refreshGiftData(const RewardUiDataPtr& record) {
    if (info_) info_->refreshGiftData(record);
}
void HeroFavourContent::refreshFavourData(const std::shared_ptr<HeroFavourUiData>& view) {
    // Works before build() too, so the first drawing of the list already has the new record.
    replaceByDesign(stored_, view);
    if (list_) list_->refreshFavourData(view);
    if (info_) info_->refreshFavourData(view);
}
void HeroFavourContent::sendFavourGift(const RewardUiDataPtr& gift, bool release) {
    if (info_) info_->sendFavourGift(gift, release);
}

void HeroFavourContent::dispose() {
    // The detached one of the two is no child of this content, so both are disposed by name.
    if (list_) list_->dispose();
    if (info_) info_->dispose();
    GpuContentDisplayBase::dispose();
}

// --- the facade

PanelHeroFavour::PanelHeroFavour() : content_(std::make_shared<HeroFavourContent>()) { setContent(content_); }

std::vector<std::string> PanelHeroFavour::eventList() const {
    return {HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_CLICK, HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_DOWN_CLICK,
            HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_GIFT_MOUSE_UP_CLICK,
            HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ASTROLABE_TAB_CLICK};
}

void PanelHeroFavour::setSize(double w, double h) { content_->setSize(w, h); }

// Leaving the screen ends a gift hold: its release may never come.
void PanelHeroFavour::hide() {
    HeroFavourModule::instance()->onPanelHidden();
    GpuDisplayBase::hide();
}

void PanelHeroFavour::showFavourList(const std::vector<std::shared_ptr<HeroFavourUiData>>& list) { content_->showFavourList(list); }
void PanelHeroFavour::initGiftList(const std::vector<RewardUiDataPtr>& gifts) { content_->initGiftList(gifts); }
void PanelHeroFavour::refreshFavourData(const std::shared_ptr<HeroFavourUiData>& view) { content_->refreshFavourData(view); }
void PanelHeroFavour::refreshGiftData(const RewardUiDataPtr& gift) { content_->refreshGiftData(gift); }
void PanelHeroFavour::removeGiftItem(const RewardUiDataPtr& gift) { content_->removeGiftItem(gift); }

}  // namespace vt
