/*
 * Runs the hero screen: a bag of heroes and, for a chosen hero, an information half on the left
 * beside one sub-screen on the right. HeroContent builds these pieces on demand, passes data on to
 * those that exist and raises clicks as events through its panel. A change of the right side runs
 * through hidePanel, onHideRightFinished and onShowRightFinished, with changeType_ holding the
 * target until it lands. What shows is read from the display tree through attached, so the larger
 * rebuilds note the current screen and stop the motions before they clear the frame. PanelHero
 * wraps the content, and HeroScreens registers the panel classes.
 */
#include "features/hero/ui/PanelHero.h"

#include <algorithm>

#include "app/base/UiConstant.h"
#include "app/ui/ITopBarPanel.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIAnimationUtil.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIMotion.h"
#include "display/panel/LayerSprite.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/hero/HeroModule.h"
#include "features/hero/astrolabe/ui/PanelAstrolabe.h"
#include "features/hero/favour/ui/PanelHeroFavour.h"
#include "features/hero/ui/HeroBagContent.h"
#include "features/hero/ui/HeroDetailContent.h"
#include "features/hero/ui/HeroInfoContent.h"
#include "features/hero/ui/HeroLevelUpContent.h"
#include "features/hero/ui/HeroSkillContent.h"
#include "features/hero/ui/HeroStarUpContent.h"
#include "features/hero/ui/HeroStrengthenContent.h"
#include "frame/MainModule.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/quickbattle/CommonQuickBattle.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

// Building waits for the texture callback. Until then bag_ and reborn_ are null, so methods that
// can be called earlier test for them or store what they get.
HeroContent::HeroContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &HeroContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &HeroContent::onClickTopBack));
    isChangeBackground = true;
}

HeroContent::~HeroContent() = default;

// Only stores the size. The recovery button is placed from it in build and the star-up screen
// receives it on creation, so a later call leaves pieces already built as they are.
void HeroContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void HeroContent::build() {
    if (built()) return;
    aniLayer()->setTouchable(true);
    bag_ = HeroBagContent::create(this);
    bag_->setY(BAG_Y);
    bag_->registerClickItemCallback([this](const HeroUiDataPtr& h) { onChangeHero(h); });
    // The list may arrive before the textures do; listKnown_ tells a list that came early, even an
    // empty one, from no list at all.
    if (listKnown_) bag_->initHeroListData(list_, fragments_);
    if (isShowBag) addChild(bag_);
    reborn_ = std::make_shared<GpuLayerDisplayBase>();
    auto button = std::dynamic_pointer_cast<UISimpleButton>(
        reborn_->addGraphicalButton(this, {.icon = "btn_recovery_graphic_icon",
                                           .common = "button_graphical_red_common_grid9_0",
                                           .highlight = "button_graphical_red_highlight_grid9_0",
                                           .iconOffsetX = -5, .iconOffsetY = 6}));
    if (button)
        button->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            // The hero is read at the click, not captured here, so the one button serves whichever
            // hero the information shows by then.
            if (info_ && info_->getUiData())
                raise(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_RECOVERY_BTN_CLICK, info_->getUiData()));
        }));
    // In the top bar's row, whatever the screen's size.
    reborn_->setX(w_ - 400 - int32_t((w_ - 1100) / 2));
    // PanelHero::setSize shifts the content by half of what exceeds 1100 x 660, and both offsets
    // take that shift back. At 1300 x 760 the content sits at (100, 50) and the button at (800,
    // -35) inside it, which makes (900, 15) in the panel.
    reborn_->setY(15 - int32_t((h_ - 660) / 2));
}

// Events leave only while a panel holds this content; without one they are dropped, not queued.
void HeroContent::raise(const MessagePtr& msg) {
    if (panel()) panel()->invokeCallback(msg);
}

namespace {
// A layered widget is on the frame while its layers hang under the frame's (attaching merges them), also while
// a motion carries it in its wrapper.
bool attached(const std::shared_ptr<GpuLayerDisplayBase>& w) {
    if (!w) return false;
    // Any parent other than the widget itself counts, a motion's sprite included. That is why
    // onClickTopBack empties its sprites once the group has ended: the halves would otherwise
    // still read as showing.
    auto* holder = w->panelTopLayer()->parent();
    return holder != nullptr && holder != w.get();
}

// Authored sizes of the common motions.
constexpr int32_t RIGHT_MOTION_W = 503, RIGHT_MOTION_H = 486, LEFT_IN_W = 511, LEFT_IN_H = 516, LEFT_OUT_W = 395,
                  LEFT_OUT_H = 486;

}  // namespace

bool HeroContent::bagShowing() const { return attached(bag_); }
bool HeroContent::infoShowing() const { return attached(info_); }
int32_t HeroContent::rightShowing() const { return currentRight(); }

// Null stands both for a type without a screen, such as -1, and for a screen not built yet, so
// callers need to test just the pointer.
std::shared_ptr<GpuLayerDisplayBase> HeroContent::rightScreen(int32_t type) const {
    switch (type) {
        case HERO_DETAIL_CONTENT: return detail_;
        case HERO_SKILL_CONTENT: return skill_;
        case HERO_LEVEL_UP_CONTENT: return levelUp_;
        case HERO_STRENGTHEN_CONTENT: return strengthen_;
        case HERO_STRENGTHEN_RESULTS_CONTENT: return strengthenResult_;
        case HERO_STAR_UP_RESULTS_CONTENT: return starUpResult_;
        case HERO_STAR_UP_CONTENT: return starUp_;
        // In material mode the block stands on the left, in the information's place.
        case QUICK_BATTLE_CONTENT: return quickBattleIsHero_ ? quick_ : nullptr;
        default: return nullptr;
    }
}

// The first attached type in this order wins: with 0 and 1 both attached the answer is 1. -1 means
// that the right side is empty.
int32_t HeroContent::currentRight() const {
    for (int32_t t : {1, 2, 0, 3, 5, 6, 7, 8})
        if (attached(rightScreen(t))) return t;
    return -1;
}

// Unlike currentRight this keeps the last match, so later entries win: with 0 and 6 attached it
// answers 6. hidePanel uses it to choose the one screen that slides out.
int32_t HeroContent::leavingRight() const {
    int32_t last = -1;
    for (int32_t t : {0, 1, 2, 3, 5, 8, 6, 7})
        if (attached(rightScreen(t))) last = t;
    return last;
}

void HeroContent::setTopTouchable(bool on) {
    if (auto* top = topPanel()) top->setTouchable(on);
}

// Ends a running change at once by quieting both motions and doing the last step by hand, so the
// target stands at its final place even if its slide in had not begun. Without a running change it
// does nothing.
void HeroContent::landRunningChange() {
    if (changeType_ == -1) return;
    const int32_t running = changeType_;
    UIMotion::quiet(fadeOut_);
    UIMotion::quiet(fadeIn_);
    onShowRightFinished(running);
}

// Starts a change of the right side to target, where -1 leaves the side empty. The top bar stays
// locked until onShowRightFinished, or stopMotions if the change is cut off, unlocks it.
void HeroContent::hidePanel(int32_t target) {
    setTopTouchable(false);
    if (changeType_ != -1) {
        landRunningChange();
        // Landing the earlier change unlocked the top bar through onShowRightFinished, so it has
        // to be locked again for this one.
        setTopTouchable(false);
    }
    changeType_ = target;
    if (info_) info_->setSelect(target != -1 && (target != QUICK_BATTLE_CONTENT || quickBattleIsHero_));
    const int32_t leaving = leavingRight();
    // With nothing on the right there is no slide out to wait for, so the second step runs
    // directly.
    if (leaving == -1) return onHideRightFinished();
    fadeOut_ = UIMotion::play(this, "right_fade_out", rightScreen(leaving), RIGHT_MOTION_W, RIGHT_MOTION_H,
                     [this] { onHideRightFinished(); });
}

void HeroContent::onHideRightFinished() {
    fadeOut_.reset();
    const int32_t target = changeType_;
    // Each attached screen but the target goes, not just the one that slid out, so a screen left
    // behind by a change landed early is cleared here too.
    for (int32_t t : {0, 1, 2, 3, 5, 6, 7, 8})
        if (t != target && attached(rightScreen(t))) removeChild(rightScreen(t));
    auto screen = rightScreen(target);
    // A target of -1 or one without a screen still passes through the last step; returning plainly
    // would leave changeType_ set and the top bar locked.
    if (!screen) return onShowRightFinished(target);
    screen->setX(RIGHT_ENTER_X);
    screen->setY(rightY());
    // No touches while the screen slides; onShowRightFinished turns them on again, and stopMotions
    // does so when the slide is cut off.
    screen->setTouchable(false);
    addChild(screen);
    fadeIn_ = UIMotion::play(this, "right_fade_in", screen, RIGHT_MOTION_W, RIGHT_MOTION_H,
                    [this, target] { onShowRightFinished(target); });
}

// The common end of a change, whether its motion ran out or landRunningChange cut it short. It
// therefore sets the final position itself and adds the screen if the slide in has not done so.
void HeroContent::onShowRightFinished(int32_t type) {
    if (auto screen = rightScreen(type)) {
        screen->setX(RIGHT_X);
        screen->setY(rightY());
        screen->setTouchable(true);
        if (!attached(screen)) addChild(screen);
    }
    // From here on no change is running, which is what hidePanel, landRunningChange and
    // stopMotions test before they start or end one.
    changeType_ = -1;
    fadeOut_.reset();
    fadeIn_.reset();
    setTopTouchable(true);
}

// Stops all motions of the content without finishing them, in contrast to landRunningChange.
// Pieces stay wherever the motion had them, so the callers clear the frame or dispose of
// everything afterwards, and set positions anew for what they show again.
void HeroContent::stopMotions() {
    UIMotion::quiet(fadeOut_);
    UIMotion::quiet(fadeIn_);
    UIMotion::quiet(leftIn_);
    // The end step is not run here, so the locks it would have lifted are undone by hand. Without
    // this the reused screen and the top bar would go on ignoring touches.
    if (changeType_ != -1) {
        if (auto screen = rightScreen(changeType_)) screen->setTouchable(true);
        changeType_ = -1;
        setTopTouchable(true);
    }
    if (backGroup_) {
        // The group leaves backGroup_ and loses its end callback before it is disposed, so the
        // clean-up set in onClickTopBack cannot run on top of this one.
        auto group = std::move(backGroup_);
        group->cbFinished = {};
        group->dispose();
    }
    bagFade_.cancel();
}

void HeroContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(PanelTop::TYPE_COMMON);
        MainModule::instance()->showHelp(HELP_TYPE);
    }
    // The UI root counts the screen as shown once its fade-in has ended.
    if (panel()) panel()->panelFadeIn();
    if (auto* top = dynamic_cast<ITopBarPanel*>(topPanel())) top->setBackHomeVisible(!bagShowing());
    // What follows resumes a hero view that was left open; the bag needs none of it.
    if (bagShowing()) return;
    if (infoShowing() && info_->getUiData()) {
        raise(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_REFRESH_CLICK, info_->getUiData()));
        info_->showHeroRes();
    }
    const HeroUiDataPtr hero = info_ ? info_->getUiData() : nullptr;
    if (hero && hero->isFragment && hero->curFragment >= hero->maxFragment) {
        // Back from a fight that completed the fragments: straight to the summon, without motion.
        raise(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK, hero));
        if (!starUp_) {
            starUp_ = HeroStarUpContent::create(this);
            starUp_->setSize(w_, h_);
        }
        starUp_->initData(hero);
        // A slide still under way is landed before the star-up screen is placed. Otherwise its end
        // step would later put its own target back on the frame, beside the star-up screen.
        landRunningChange();
        if (auto current = rightScreen(currentRight()); current && current != starUp_) removeChild(current);
        starUp_->setX(RIGHT_X);
        starUp_->setY(rightY());
        starUp_->setTouchable(true);
        if (!attached(starUp_)) addChild(starUp_);
    } else if (quickBattleShowing()) {
        if (info_) info_->showHeroRes();
        const int32_t lowest = VipContainer::instance()->getCanMopupTenTimesLevel();
        const auto* user = UserManager::instance().user.get();
        // A user without top-up data counts as level 0. If lowest is 5, level 5 opens the option,
        // while level 4 keeps it closed and hands over the 5.
        const int32_t vip = user && user->topUpData ? user->topUpData->vipLevel : 0;
        if (vip >= lowest) setVIPTenQuickBattleIsOpen(true, 1);
        else setVIPTenQuickBattleIsOpen(false, lowest);
    }
}

void HeroContent::hide() {
    // A held level-up ends with the screen.
    if (BaseModule::hasModule<HeroModule>()) HeroModule::instance()->onPanelHidden();
    if (info_) info_->hide();
    // Last: once faded out, the UI root may release the screen and this content with it.
    if (panel()) panel()->panelFadeOut();
}

void HeroContent::clearPanel() {
    if (info_) info_->clearPanel();
    if (starUp_) starUp_->clearPanel();
}

void HeroContent::dispose() {
    // Motions stop first, because their end callbacks move and add the very pieces that are
    // disposed next.
    stopMotions();
    // Each piece that was built is disposed by hand, on the frame or not, since a sub-screen that
    // was swapped out is no longer among the frame's children.
    for (auto* c : {static_cast<GpuLayerDisplayBase*>(bag_.get()), static_cast<GpuLayerDisplayBase*>(info_.get()),
                    static_cast<GpuLayerDisplayBase*>(levelUp_.get()), static_cast<GpuLayerDisplayBase*>(detail_.get()),
                    static_cast<GpuLayerDisplayBase*>(strengthen_.get()), static_cast<GpuLayerDisplayBase*>(starUp_.get()), static_cast<GpuLayerDisplayBase*>(skill_.get()),
                    static_cast<GpuLayerDisplayBase*>(strengthenResult_.get()),
                    static_cast<GpuLayerDisplayBase*>(starUpResult_.get()), static_cast<GpuLayerDisplayBase*>(quick_.get()),
                    reborn_.get()})
        if (c) c->dispose();
    GpuContentDisplayBase::dispose();
}

// Takes over both lists and points showIndex_ at the hero to show: the one named by heroId or, if
// that is empty, the one the information shows now. Without a match showIndex_ keeps its old
// value.
void HeroContent::initHeroListData(const std::vector<HeroUiDataPtr>& list, const std::vector<HeroUiDataPtr>& fragments,
                                   const std::string& heroId) {
    list_ = list;
    fragments_ = fragments;
    listKnown_ = true;
    if (bag_) bag_->initHeroListData(list_, fragments_);
    const auto shown = info_ ? info_->getUiData() : nullptr;
    for (size_t i = 0; i < list_.size(); ++i) {
        // A hero shown as fragments is looked up by dataId and an owned one by id, so the owned
        // record that replaces a summoned fragment entry is still found.
        const auto& h = list_[i];
        const bool match = !heroId.empty() ? h->id == heroId
                                           : shown && (shown->isFragment ? h->dataId == shown->dataId : h->id == shown->id);
        if (match) {
            showIndex_ = int32_t(i);
            break;
        }
    }
    // showIndex_ may be left over from a longer list. The cast turns a negative index into a huge
    // one, so the single comparison covers both ends: with 3 heroes, 3 and -1 both give null.
    const HeroUiDataPtr at = size_t(showIndex_) < list_.size() ? list_[size_t(showIndex_)] : nullptr;
    // The star-up screen is tested first, so a new list that arrives while it shows does not bring
    // the bag back over it.
    if (currentRight() == HERO_STAR_UP_CONTENT) {
        // A summoned fragment hero goes on as its new owned self.
        if (at) {
            starUp_->initData(at);
            starUp_->refreshFragment(at->curFragment, at->maxFragment);
        }
    } else if (bag_ && isShowBag && !infoShowing()) {
        addChild(bag_);
    }
    if (infoShowing()) {
        // The lists go in before the hero, the order kept at all three places that call this pair.
        info_->initHeroAry(list_, fragments_);
        if (at) info_->initData(at);
    }
    if (at && attached(skill_)) skill_->initData(at);
}

// Carries a changed record to the information, to the sub-screens of the same hero and into the
// hero list. Without list a single entry is swapped; with it the whole list is replaced.
// fragments_ is left as it is in both cases.
void HeroContent::refreshHero(const HeroUiDataPtr& hero, const std::vector<HeroUiDataPtr>* list, int32_t type) {
    if (!hero) return;
    if (info_) info_->refreshHero(hero, type);
    // Every right-hand sub-screen built takes the record, shown or not; another hero's record would set them
    // apart from the information, which keeps its own hero then.
    if (hero->id == curHeroId()) {
        if (strengthen_) {
            strengthen_->initData(hero);
            strengthen_->refreshHero();
        }
        if (strengthenResult_) strengthenResult_->initData(hero);
        if (detail_) detail_->initData(hero);
        if (skill_) skill_->initData(hero);
        if (starUp_) {
            starUp_->initData(hero);
            starUp_->refreshHero();
        }
        if (starUpResult_) starUpResult_->initData(hero);
    }
    if (!list) {
        for (auto& h : list_)
            if (h && h->id == hero->id) {
                // Replaced in place, so the order of list_ does not change and showIndex_ goes on
                // pointing at the same hero.
                h = hero;
                break;
            }
        if (bag_) bag_->refreshHero(hero);
    } else {
        list_ = *list;
        if (bag_) bag_->initHeroListData(list_, fragments_, true);
        if (info_) info_->refreshHeroAry(list_, fragments_);
    }
}

// Empty while no hero is shown; refreshHero then finds no match for a record with an id and leaves
// the sub-screens alone.
std::string HeroContent::curHeroId() const {
    return info_ && info_->getUiData() ? info_->getUiData()->id : std::string();
}

// Like the other forwarders below, this drops the data if its sub-screen has not been built.
// Nothing is kept for later, so the screen has to exist before the reply comes.
void HeroContent::expBagList(const std::vector<HeroLvupUiDataPtr>& items) {
    if (levelUp_) levelUp_->showLevelUpBag(items);
}
void HeroContent::heroLevelMax() {
    if (levelUp_) levelUp_->heroLevelMax();
}
void HeroContent::refreshExpItem(const RewardUiDataPtr& item) {
    if (levelUp_) levelUp_->refreshExpItem(item);
}
void HeroContent::refreshHeroFragment(const HeroUiDataPtr& hero) {
    if (info_) info_->refreshHeroFragment(hero);
}

void HeroContent::heroStrengthenMax() {
    if (strengthen_) strengthen_->heroStrengthenMax();
}
void HeroContent::strengthenNextData(const StrengthenUiDataPtr& data) {
    if (strengthen_) strengthen_->setStrengthenNextData(data);
}
void HeroContent::StrengthenSuccess(const StrengthenResultsUiDataPtr& data) {
    if (!data || !info_) return;
    // Without a skill in the result there is nothing to celebrate: the strengthen click is raised
    // again for the same hero and the results screen is left out.
    if (data->skillAry.empty()) {
        raise(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_STRENGTHEN_BTN_CLICK, info_->getUiData()));
        return;
    }
    // An earlier results screen may still be on the frame when the next success arrives, so it is
    // taken off before it is disposed and replaced.
    if (strengthenResult_) {
        if (attached(strengthenResult_)) removeChild(strengthenResult_);
        strengthenResult_->dispose();
    }
    strengthenResult_ = HeroStrengthenResultsContent::create(this);
    strengthenResult_->initData(info_->getUiData());
    strengthenResult_->StrengthenSuccess(data);
    strengthenResult_->registerClickContinueStrengthenCallback([this](const HeroUiDataPtr& h, int32_t type) {
        // The switch comes before the event. A reply that arrives at once then finds the
        // strengthen screen built, where strengthenNextData would otherwise drop it.
        onChangeRightContent(h, type);
        raise(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_STRENGTHEN_BTN_CLICK, h));
    });
    hidePanel(HERO_STRENGTHEN_RESULTS_CONTENT);
}

// A null list ends the call, but an empty one still opens the results screen, unlike an empty
// skillAry in StrengthenSuccess.
void HeroContent::StarUpSuccess(const std::vector<SkillUiDataPtr>* skills) {
    if (!skills || !info_) return;
    if (starUpResult_) {
        if (attached(starUpResult_)) removeChild(starUpResult_);
        starUpResult_->dispose();
    }
    starUpResult_ = HeroStarUpResultsContent::create(this);
    starUpResult_->initData(info_->getUiData());
    starUpResult_->StarUpSuccess(skills);
    starUpResult_->registerClickContinueStarUpCallback([this](const HeroUiDataPtr& h, int32_t type) {
        // Switched before the event for the same reason as after strengthening: starUpNextData
        // needs the star-up screen to exist.
        onChangeRightContent(h, type);
        raise(std::make_shared<HeroEvent>(HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK, h));
    });
    hidePanel(HERO_STAR_UP_RESULTS_CONTENT);
}

void HeroContent::heroStarUpMax() {
    if (starUp_) starUp_->heroStarUpMax();
}
void HeroContent::starUpNextData(const StarUpUiDataPtr& data) {
    if (starUp_) starUp_->setStarUpNextData(data);
}
void HeroContent::setFragmentTransformData(int32_t curNum, const RewardUiDataPtr& common, const RewardUiDataPtr& target) {
    if (starUp_) starUp_->setFragmentTransformData(curNum, common, target);
}
void HeroContent::refreshFragmentTransformNum(int32_t curNum) {
    if (starUp_) starUp_->refreshFragmentTransformNum(curNum);
}
void HeroContent::refreshFragment(int32_t curNum, int32_t maxNum) {
    if (starUp_) starUp_->refreshFragment(curNum, maxNum);
}
void HeroContent::starUpNeedMoney(int32_t money) {
    if (starUp_) starUp_->setStarupNeedMoney(money);
}
bool HeroContent::starUpBtnEnabled() const { return starUp_ && starUp_->starUpBtnEnabled(); }
bool HeroContent::strengthenBtnEnabled() const { return strengthen_ && strengthen_->strengthenBtnEnabled(); }
void HeroContent::guideHeroEvolve() {
    if (strengthen_) strengthen_->guideHeroEvolve();
}

// Creates the information half on first use, with its four tab callbacks all leading to
// onChangeRightContent. It does not put it on the frame; that is left to the callers that show a
// hero.
void HeroContent::ensureInfo() {
    if (info_) return;
    // Before the screen's atlas arrives (the tutorial sets the tabs right after opening) the common atlas,
    // which covers the same folder, builds the information.
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    info_ = HeroInfoContent::create(this);
    auto open = [this](const HeroUiDataPtr& h, int32_t type) { onChangeRightContent(h, type); };
    info_->registerClickDetailCallback(open);
    info_->registerClickSkillCallback(open);
    info_->registerClickLvupCallback(open);
    info_->registerClickStrengthenCallback(open);
    // Tab states set so far are applied to the new information. The map is not emptied, so it goes
    // on holding the last state set for each tab.
    for (const auto& [i, on] : pendingTabs_) info_->setTabEnabled(i, on);
}

// Works before any hero has been chosen, since it builds the information itself if needed.
// getTabEnabled, by contrast, builds nothing and answers true until the information exists.
void HeroContent::setTabEnabled(int32_t index, bool enabled) {
    pendingTabs_[index] = enabled;
    ensureInfo();
    info_->setTabEnabled(index, enabled);
}

bool HeroContent::getTabEnabled(int32_t index) const { return info_ ? info_->getTabEnabled(index) : true; }

// Opens the hero view for a hero picked in the bag or by the guide. Both halves get their data
// first, then the frame is cleared, and the information slides in from the left while the details
// slide in from the right.
void HeroContent::onChangeHero(const HeroUiDataPtr& hero) {
    if (!hero) return;
    ensureInfo();
    info_->initHeroAry(list_, fragments_);
    info_->initData(hero);
    info_->setSelectIndex(0);
    info_->setSelect(true);
    // A celebration of the hero shown before does not go on over this one.
    info_->show();
    if (!detail_) detail_ = HeroDetailContent::create(this);
    detail_->initData(hero);
    // The motions end before the frame is emptied; a slide left running would add its target back
    // to the cleared frame when it finished.
    stopMotions();
    removeChildren();
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setHelpVisible(false);
        top->setHelpSpecialVisible(false);
    }
    // A hero known only by fragments gets no recovery button. reborn_ is also null if build has
    // not run yet.
    if (!hero->isFragment && reborn_) addChild(reborn_);
    // Both halves slide in together; only the right one is a change of the right side.
    changeType_ = HERO_DETAIL_CONTENT;
    slideLeftIn(info_);
    // hidePanel is not needed here, as the cleared frame has no screen to slide out. Because
    // changeType_ is set, landRunningChange can still finish this slide early like any other.
    detail_->setX(RIGHT_ENTER_X);
    detail_->setY(rightY());
    detail_->setTouchable(false);
    addChild(detail_);
    fadeIn_ = UIMotion::play(this, "right_fade_in", detail_, RIGHT_MOTION_W, RIGHT_MOTION_H,
                    [this] { onShowRightFinished(HERO_DETAIL_CONTENT); });
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setBackHomeVisible(true);
        top->setBackIsReturnTow(true);
    }
    followShare(hero);
}

void HeroContent::followShare(const HeroUiDataPtr& hero) {
    auto* top = dynamic_cast<ITopBarPanel*>(topPanel());
    if (!top || !hero) return;
    // An owned hero can be shared as it stands; a hero known only by its fragments cannot.
    if (!hero->isFragment) top->setShareType("HeroProperty", amf::Value(hero->dataId));
    top->setShareVisible(!hero->isFragment);
}

// Swaps the hero inside the open view without any motion. The kind of sub-screen on the right is
// kept where the new hero allows it; otherwise the details or another star-up state take its
// place.
void HeroContent::onMoveChangeHero(const HeroUiDataPtr& hero) {
    if (!hero) return;
    // Noted before the frame is cleared, because afterwards no screen is attached and the answer
    // would be -1.
    const int32_t noted = currentRight();
    stopMotions();
    removeChildren();
    ensureInfo();
    info_->initHeroAry(list_, fragments_);
    info_->initData(hero);
    const bool owned = !hero->isFragment;
    const bool enough = hero->curFragment >= hero->maxFragment;
    // tab is the selected entry on the left, target the screen to show and event what is raised at
    // the end. They start as the first tab, an empty right side and no event.
    int32_t tab = 0, target = -1;
    const char* event = nullptr;
    switch (noted) {
        case HERO_DETAIL_CONTENT: target = HERO_DETAIL_CONTENT; break;
        case HERO_SKILL_CONTENT: tab = 1, target = HERO_SKILL_CONTENT; break;
        case HERO_LEVEL_UP_CONTENT:
            // The commas keep all three assignments under this one if. A fragment hero skips them
            // and falls back to tab 0 with the details.
            if (owned) tab = 2, target = HERO_LEVEL_UP_CONTENT, event = HeroModule::EVENT_PANEL_HERO_LVUP_BTN_CLICK;
            else target = HERO_DETAIL_CONTENT;
            break;
        case HERO_STRENGTHEN_CONTENT:
        case HERO_STRENGTHEN_RESULTS_CONTENT:
            // A results screen belongs to the hero before, so it leads to the plain strengthen
            // screen: an owned hero gets tab 3 and the strengthen event, a fragment hero tab 0 and
            // the details.
            if (owned) tab = 3, target = HERO_STRENGTHEN_CONTENT, event = HeroModule::EVENT_PANEL_HERO_STRENGTHEN_BTN_CLICK;
            else target = HERO_DETAIL_CONTENT;
            break;
        case HERO_STAR_UP_CONTENT:
        case HERO_STAR_UP_RESULTS_CONTENT:
        case QUICK_BATTLE_CONTENT:
            tab = 4;
            // An owned hero gets the star-up screen and the event for its data; complete fragments
            // get the screen alone. With 30 of 50 fragments just the event is raised, so the right
            // side stays empty until something answers it, unless the quick battle block stood
            // there.
            if (owned) {
                target = HERO_STAR_UP_CONTENT, event = HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK;
            } else if (enough) {
                target = HERO_STAR_UP_CONTENT;
            } else {
                // The block stays for the new hero's stages, which the event brings.
                if (noted == QUICK_BATTLE_CONTENT) target = QUICK_BATTLE_CONTENT;
                event = HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK;
            }
            break;
        default: break;
    }
    // Screens are created only when missing and otherwise reused with the new hero, while
    // onChangeRightContent builds them afresh.
    switch (target) {
        case HERO_DETAIL_CONTENT:
            if (!detail_) detail_ = HeroDetailContent::create(this);
            detail_->initData(hero);
            break;
        case HERO_SKILL_CONTENT:
            if (!skill_) skill_ = HeroSkillContent::create(this);
            skill_->initData(hero);
            break;
        case HERO_LEVEL_UP_CONTENT:
            // The level-up screen is handed no hero here; the event raised at the end carries it.
            if (!levelUp_) levelUp_ = HeroLevelUpContent::create(this);
            break;
        case HERO_STRENGTHEN_CONTENT:
            if (!strengthen_) strengthen_ = HeroStrengthenContent::create(this);
            strengthen_->initData(hero);
            break;
        case HERO_STAR_UP_CONTENT:
            if (!starUp_) {
                starUp_ = HeroStarUpContent::create(this);
                starUp_->setSize(w_, h_);
            }
            starUp_->initData(hero);
            break;
        default: break;
    }
    info_->setSelectIndex(tab);
    info_->setSelect(true);
    info_->show();
    // The position is set outright, since a slide stopped above may have left the information part
    // of the way in.
    info_->setX(LEFT_X);
    info_->setY(LEFT_Y);
    addChild(info_);
    followShare(hero);
    if (owned && reborn_) addChild(reborn_);
    // The frame was cleared above, so no attached test is needed. A target of -1 gives null, and
    // the right side stays empty.
    if (auto screen = rightScreen(target)) {
        screen->setX(RIGHT_X);
        screen->setY(rightY());
        screen->setTouchable(true);
        addChild(screen);
    }
    // Raised last, once the sub-screen for the answer is built and on the frame; a handler that
    // replies at once finds it there.
    if (event) raise(std::make_shared<HeroEvent>(event, hero));
}

void HeroContent::onChangeRightContent(const HeroUiDataPtr& hero, int32_t type) {
    // The detail tab while the details show brings the skills.
    if (type == HERO_DETAIL_CONTENT && attached(detail_)) type = HERO_SKILL_CONTENT;
    // A click for the screen already on the frame does nothing, so it is neither rebuilt nor slid
    // in again. It also means that any older screen of this type disposed below is off the frame.
    if (attached(rightScreen(type))) return;
    switch (type) {
        case HERO_DETAIL_CONTENT:
            if (detail_) detail_->dispose();
            detail_ = HeroDetailContent::create(this);
            detail_->initData(hero);
            break;
        case HERO_SKILL_CONTENT:
            if (skill_) skill_->dispose();
            skill_ = HeroSkillContent::create(this);
            skill_->initData(hero);
            break;
        case HERO_LEVEL_UP_CONTENT:
            if (levelUp_) levelUp_->dispose();
            levelUp_ = HeroLevelUpContent::create(this);
            break;
        case HERO_STRENGTHEN_CONTENT:
            if (strengthen_) strengthen_->dispose();
            strengthen_ = HeroStrengthenContent::create(this);
            strengthen_->initData(hero);
            break;
        case HERO_STAR_UP_CONTENT:
            if (starUp_) starUp_->dispose();
            starUp_ = HeroStarUpContent::create(this);
            starUp_->setSize(w_, h_);
            starUp_->initData(hero);
            break;
        case HERO_STRENGTHEN_RESULTS_CONTENT:
        case HERO_STAR_UP_RESULTS_CONTENT:
            // Only their replies build them.
            if (!rightScreen(type)) return;
            break;
        default: return;
    }
    hidePanel(type);
}

// Press and release go out as separate events with the same content: the hero shown, or null
// without the information, and the item.
void HeroContent::onHeroLvupMouseDownItem(const HeroLvupUiDataPtr& item) {
    raise(std::make_shared<HeroLevelUpEvent>(HeroModule::EVENT_PANEL_HERO_LEVELUP_MOUSE_DOWN_CLICK,
                                             info_ ? info_->getUiData() : nullptr, item));
}

void HeroContent::onHeroLvupMouseUpItem(const HeroLvupUiDataPtr& item) {
    raise(std::make_shared<HeroLevelUpEvent>(HeroModule::EVENT_PANEL_HERO_LEVELUP_MOUSE_UP_CLICK,
                                             info_ ? info_->getUiData() : nullptr, item));
}

// Goes back one level: from the bag to the home panel, from the material quick battle to the
// information, and from the hero view to the bag. Before build has run there is no bag to return
// to, so that case leads home as well.
void HeroContent::onClickTopBack() {
    if (bagShowing() || !bag_) {
        stopMotions();
        removeChildren();
        UIMain::instance()->returnPanel("PanelHome", true);
        return;
    }
    // Only the block in material mode is closed on its own. In hero mode it counts as the
    // right-hand screen and leaves together with the hero view.
    if (quickBattleShowing() && !quickBattleIsHero_) return quickBattleBack();
    if (BaseModule::hasModule<HeroModule>()) HeroModule::instance()->stopAutoSendExpMsg();
    const int32_t right = currentRight();
    stopMotions();
    std::vector<UIAnimationUiDataPtr> leaving;
    if (attached(info_)) {
        // A slide in that was just stopped may have left the information short of its place, so it
        // is put there before it slides out.
        info_->setX(LEFT_X);
        info_->show();
        leaving.push_back(UIAnimationUtil::getAniData("left_fade_out", info_, LEFT_OUT_W, LEFT_OUT_H, LEFT_X, LEFT_Y));
    }
    if (auto screen = rightScreen(right))
        leaving.push_back(UIAnimationUtil::getAniData("right_fade_out", screen, RIGHT_MOTION_W, RIGHT_MOTION_H, RIGHT_X, rightY()));
    // The recovery button goes at this point too; it is not among the leaving halves, so it
    // vanishes without a motion.
    removeChildren();
    if (auto* top = dynamic_cast<ITopBarPanel*>(topPanel())) {
        top->setBackHomeVisible(false);
        top->setShareVisible(false);
    }
    // Each leaving half rides its own layer sprite on the animation layer, which the group's end takes away;
    // the bag that fades in meanwhile is left alone, whichever of the two ends first.
    if (!leaving.empty()) {
        backGroup_ = UIAnimationUtil::getMultiLayerAni(this, leaving, true, true, true);
        backGroup_->cbFinished = Fn<void(MultiLayerAnimation*)>([this](MultiLayerAnimation* a) {
            // Only the group still held may clean up. Moving it out then empties backGroup_, so a
            // later stopMotions cannot dispose of it again, and done keeps it alive to the end of
            // this callback.
            if (backGroup_.get() != a) return;
            auto done = std::move(backGroup_);
            // The halves leave their sprites, so they no longer count as on the frame.
            for (const auto& layer : done->layers())
                if (auto sprite = std::dynamic_pointer_cast<LayerSprite>(layer->aniContent())) sprite->removeChildren();
            done->dispose();
        });
        backGroup_->start();
    }
    // The bag is made a child of the frame itself when its fade lands, not before.
    bagFade_.fadeIn(this, bag_, FadeSlot::Landed([this](const gpu::DisplayObjectPtr&) { addChild(bag_); }));
    MainModule::instance()->showHelp(HELP_TYPE);
}

void HeroContent::slideLeftIn(const std::shared_ptr<GpuLayerDisplayBase>& w) {
    // One slide at a time on the left: leftIn_ serves both the information and the material block,
    // so the earlier motion is quieted before it is replaced.
    UIMotion::quiet(leftIn_);
    w->setX(LEFT_ENTER_X);
    w->setY(LEFT_Y);
    if (!attached(w)) addChild(w);
    // The end callback holds the widget weakly, so a motion does not keep a released widget alive
    // and simply skips the final placing.
    std::weak_ptr<GpuLayerDisplayBase> weak = w;
    leftIn_ = UIMotion::play(this, "left_fade_in", w, LEFT_IN_W, LEFT_IN_H, [this, weak] {
        leftIn_.reset();
        if (auto landed = weak.lock()) landed->setX(LEFT_X);
    });
}

bool HeroContent::quickBattleShowing() const { return attached(quick_); }

// Created on first use, so the VIP option and the item count can be set before the block has been
// shown for the first time.
void HeroContent::ensureQuickBattle() {
    if (quick_) return;
    quick_ = CommonQuickBattle::create(this);
    quick_->cbStarFight = Fn<void(const QuickBattleUiDataPtr&, int32_t)>(this, &HeroContent::onClickStrengthenMaterialStarFight);
}

void HeroContent::showQuickBattle(const std::vector<QuickBattleUiDataPtr>& rows, bool isHero, const std::string& tipsTxt) {
    ensureQuickBattle();
    quick_->setY(LEFT_Y);
    if (quickBattleShowing()) {
        // Refilled where it stands: the mode it came in with stays.
        quick_->initData(rows, quickBattleIsHero_, tipsTxt);
        return;
    }
    quick_->initData(rows, isHero, tipsTxt);
    // Set before hidePanel, because rightScreen hands out the block only in hero mode; with an old
    // false the change would find no screen to slide in.
    quickBattleIsHero_ = isHero;
    if (isHero) {
        // It enters on the right like a sub-screen, after the one there slid out.
        hidePanel(QUICK_BATTLE_CONTENT);
    } else {
        slideLeftIn(quick_);
        if (attached(info_)) removeChild(info_);
    }
}

void HeroContent::setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel) {
    ensureQuickBattle();
    quick_->setVIPTenQuickBattleIsOpen(open, vipLevel);
}

void HeroContent::setQuickBattleItemNum(double n) {
    ensureQuickBattle();
    quick_->setQuickBattleItemNum(n);
}

void HeroContent::quickBattleBack() {
    if (!quickBattleShowing()) return;
    if (quickBattleIsHero_) {
        // On the right the block is a sub-screen: a change that carries it lands first.
        landRunningChange();
    } else {
        // In material mode the block is carried by the left slide, which is not a change of the
        // right side, so landRunningChange would not end it.
        UIMotion::quiet(leftIn_);
    }
    removeChild(quick_);
    // The material pick ends with the block, so the strengthen screen does not hold on to the one
    // chosen for these stages.
    if (strengthen_) strengthen_->clearSelect();
    // In material mode the information made room for the block and now slides back in. In hero
    // mode it is still in its place, and the test skips this.
    if (info_ && !attached(info_)) slideLeftIn(info_);
}

// The mode decides both the event and what goes with it: the hero shown in hero mode, otherwise
// the material picked on the strengthen screen. Either can be null.
void HeroContent::onClickStrengthenMaterialStarFight(const QuickBattleUiDataPtr& row, int32_t type) {
    auto e = std::make_shared<QuickBattleEvent>(quickBattleIsHero_ ? HeroModule::EVENT_PANEL_HERO_FRAGMENT_QUICK_BATTLE_CLICK
                                                                   : HeroModule::EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_QUICK_BATTLE_CLICK);
    e->battleData = row;
    e->type = type;
    if (quickBattleIsHero_) e->materialData = info_ ? info_->getUiData() : nullptr;
    else e->materialData = strengthen_ ? strengthen_->selectMaterial() : nullptr;
    raise(e);
}

// The first entry with this dataId is opened as if clicked in the bag; an unknown one changes
// nothing.
void HeroContent::guideSelectHero(const std::string& dataId) {
    for (const auto& h : list_)
        if (h && h->dataId == dataId) return onChangeHero(h);
}

void HeroContent::guideSelectHeroIndex(int32_t index) {
    if (index >= 0 && size_t(index) < list_.size()) onChangeHero(list_[size_t(index)]);
}

void HeroContent::guideHeroInfoTabSelect(int32_t index) {
    if (info_) info_->guideHeroInfoTabSelect(index);
}

// Fragment entries are passed over, so a hero known only by fragments gives -1, although
// guideSelectHero would open it.
int32_t HeroContent::guideHeroIndex(const std::string& dataId) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i] && list_[i]->dataId == dataId && !list_[i]->isFragment) return int32_t(i);
    return -1;
}

void HeroContent::guideHeroLvup() {
    if (levelUp_) levelUp_->guideHeroLvup();
}

void HeroContent::guideShowQuickBattle() {
    if (strengthen_) strengthen_->guideShowQuickBattle();
}

void HeroContent::guideHeroConfirmEvolve() {
    if (strengthenResult_) strengthenResult_->guideHeroConfirmEvolve();
}

void HeroContent::guideHeroStarUp() {
    if (starUp_) starUp_->guideHeroStarUp();
}

void HeroContent::guideHeroConfirmStarUp() {
    if (starUpResult_) starUpResult_->guideHeroConfirmStarUp();
}

// Moves one hero to the front of the bag and keeps the others in order. The search runs from the
// back, so first is the last match: A1, B, A2, C with the dataId of A becomes A2, A1, B, C.
void HeroContent::guideShowHeroList(const std::string& dataId) {
    auto first = std::find_if(list_.rbegin(), list_.rend(), [&](const HeroUiDataPtr& h) { return h && h->dataId == dataId; });
    if (first == list_.rend()) return;
    std::vector<HeroUiDataPtr> moved{*first};
    // Compared as pointers, so other entries with the same dataId stay in the list.
    for (const auto& h : list_)
        if (h != *first) moved.push_back(h);
    list_ = std::move(moved);
    if (bag_) bag_->initHeroListData(list_, fragments_);
}

// Without the information this answers 0, the same as for the details tab.
int32_t HeroContent::heroSelectIndex() const { return info_ ? info_->selectIndex() : 0; }

PanelHero::PanelHero() : content_(std::make_shared<HeroContent>()) { setContent(content_); }

// All events that HeroContent raises above are named here, together with others that it does not
// raise itself.
std::vector<std::string> PanelHero::eventList() const {
    return {HeroModule::EVENT_PANEL_HERO_LVUP_BTN_CLICK,
            HeroModule::EVENT_PANEL_HERO_LEVELUP_MOUSE_UP_CLICK,
            HeroModule::EVENT_PANEL_HERO_LEVELUP_MOUSE_DOWN_CLICK,
            HeroModule::EVENT_PANEL_HERO_STRENGTHEN_BTN_CLICK,
            HeroModule::EVENT_PANEL_HERO_CONFRIM_STRENGTHEN_CLICK,
            HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK,
            HeroModule::EVENT_PANEL_HERO_STAR_UP_TRANSFORM_BTN_CLICK,
            HeroModule::EVENT_PANEL_HERO_STAR_UP_TRANSFORM_TEN_BTN_CLICK,
            HeroModule::EVENT_PANEL_HERO_STAR_UP_TRANSFORM_ONE_BTN_CLICK,
            HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_CLICK,
            HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK,
            HeroModule::EVENT_PANEL_HERO_CHANGE_FRAGMENT_TO_HERO_CLICK,
            HeroModule::EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_CLICK,
            HeroModule::EVENT_PANEL_HERO_STRENGTHEN_MATERIAL_QUICK_BATTLE_CLICK,
            HeroModule::EVENT_PANEL_HERO_FRAGMENT_QUICK_BATTLE_CLICK,
            HeroModule::EVENT_PANEL_HERO_RECOVERY_BTN_CLICK,
            HeroModule::EVENT_PANEL_HERO_REFRESH_CLICK};
}

// The content learns the full size, while its 1100 x 660 area is centred in it: 1300 x 760 gives
// (100, 50), and a narrower 1000 x 660 gives (-50, 0).
void PanelHero::setSize(double w, double h) {
    content_->setSize(w, h);
    content_->setX(int32_t((w - 1100) / 2));
    content_->setY(int32_t((h - 660) / 2));
}

void PanelHero::show() { content_->show(); }
void PanelHero::hide() { content_->hide(); }

// The static flag lets repeated calls pass without adding the panel classes a second time; the
// panels themselves are created later, when a factory is called.
void HeroScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.hero.PanelHero", [] { return std::make_shared<PanelHero>(); });
        ui.registerPanelClass("ui.herofavour.PanelHeroFavour", [] { return std::make_shared<PanelHeroFavour>(); });
        ui.registerPanelClass("ui.astrolabe.PanelAstrolabe", [] { return std::make_shared<PanelAstrolabe>(); });
    });
}

}  // namespace vt
