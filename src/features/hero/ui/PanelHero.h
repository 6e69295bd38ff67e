#pragma once
// The hero screen ("PanelHero"): the facade PanelHero passes every call to its content root HeroContent, which
// shows either the hero bag alone or, once a hero is chosen, the hero information on the left with one
// development sub-screen on the right. It never talks to the server: its controls raise the hero events that
// HeroModule answers, and the module fills it through IPanelHero. Calls aimed at a sub-screen never built do
// nothing. The right-hand side changes by sliding the leaving sub-screen out and then the new one in; a request
// during a change lands the running one at once and starts from there.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/anim/MultiLayerAnimation.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/hero/IPanelHero.h"

namespace vt {

class CommonQuickBattle;
class HeroBagContent;
class HeroDetailContent;
class HeroSkillContent;
class HeroStarUpContent;
class HeroStarUpResultsContent;
class HeroStrengthenContent;
class HeroStrengthenResultsContent;
class HeroInfoContent;
class HeroLevelUpContent;
class GpuLayerDisplayBase;
class UIGpuAnimationNew;

class HeroContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t HERO_DETAIL_CONTENT = 0, HERO_SKILL_CONTENT = 1, HERO_LEVEL_UP_CONTENT = 2,
                             HERO_STRENGTHEN_CONTENT = 3, HERO_BAG_CONTENT = 4, HERO_STRENGTHEN_RESULTS_CONTENT = 5,
                             HERO_STAR_UP_RESULTS_CONTENT = 6, QUICK_BATTLE_CONTENT = 7, HERO_STAR_UP_CONTENT = 8;
    static constexpr double BAG_Y = 110, LEFT_X = -30, LEFT_Y = 30, RIGHT_X = 565, RIGHT_Y = 30;
    // Where the sliding sub-screens start from.
    static constexpr double LEFT_ENTER_X = -520, RIGHT_ENTER_X = 1017;
    // The bottom of the top bar's graphical buttons (97 high at y 16, right of the width - 300) with a gap.
    static constexpr double TOP_ROW_BOTTOM = 119;
    // The right-hand sub-screen's y in the frame: RIGHT_Y, lower where the frame stands so high on the screen
    // (its 660 centred in a 720-high screen) that the sub-screen would meet the top bar's buttons over its
    // right end.
    double rightY() const { return std::max(RIGHT_Y, TOP_ROW_BOTTOM - double(int32_t((h_ - 660) / 2))); }
    static constexpr int32_t HELP_TYPE = 2;

    HeroContent();
    ~HeroContent() override;

    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel();
    void dispose() override;

    void initHeroListData(const std::vector<HeroUiDataPtr>& list, const std::vector<HeroUiDataPtr>& fragments,
                          const std::string& heroId = "");
    void refreshHero(const HeroUiDataPtr& hero, const std::vector<HeroUiDataPtr>* list, int32_t type);
    std::string curHeroId() const;
    void expBagList(const std::vector<HeroLvupUiDataPtr>& items);
    void heroLevelMax();
    void refreshExpItem(const RewardUiDataPtr& item);
    void refreshHeroFragment(const HeroUiDataPtr& hero);
    void heroStrengthenMax();
    void strengthenNextData(const StrengthenUiDataPtr& data);
    // Without a new skill the next preview follows at once; with one the result shows first.
    void StrengthenSuccess(const StrengthenResultsUiDataPtr& data);
    void StarUpSuccess(const std::vector<SkillUiDataPtr>* skills);
    void heroStarUpMax();
    void starUpNextData(const StarUpUiDataPtr& data);
    void setFragmentTransformData(int32_t curNum, const RewardUiDataPtr& common, const RewardUiDataPtr& target);
    void refreshFragmentTransformNum(int32_t curNum);
    void refreshFragment(int32_t curNum, int32_t maxNum);
    void starUpNeedMoney(int32_t money);
    bool starUpBtnEnabled() const;
    bool strengthenBtnEnabled() const;
    void guideHeroEvolve();
    // The stages that drop what the player looks for: in hero mode a fragment hero's stages enter on the right
    // like a sub-screen; otherwise a strengthen material's stages take the information's place on the left.
    // While the block shows, a call only refills it.
    void showQuickBattle(const std::vector<QuickBattleUiDataPtr>& rows, bool isHero = false,
                         const std::string& tipsTxt = "");
    void setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel);
    void setQuickBattleItemNum(double n);
    // Closes the block and brings the information back; nothing when the block is not showing.
    void quickBattleBack();
    void onClickStrengthenMaterialStarFight(const QuickBattleUiDataPtr& row, int32_t type);
    void setTabEnabled(int32_t index, bool enabled);
    bool getTabEnabled(int32_t index) const;

    void onChangeHero(const HeroUiDataPtr& hero);
    void onMoveChangeHero(const HeroUiDataPtr& hero);
    void onChangeRightContent(const HeroUiDataPtr& hero, int32_t type);
    void onHeroLvupMouseDownItem(const HeroLvupUiDataPtr& item);
    void onHeroLvupMouseUpItem(const HeroLvupUiDataPtr& item);
    void onClickTopBack();

    // The tutorial's hooks.
    void guideSelectHero(const std::string& dataId);
    void guideSelectHeroIndex(int32_t index);
    void guideHeroInfoTabSelect(int32_t index);
    int32_t guideHeroIndex(const std::string& dataId) const;
    int32_t heroLen() const { return int32_t(list_.size()); }
    void guideHeroLvup();
    void guideShowQuickBattle();
    void guideHeroConfirmEvolve();
    void guideHeroStarUp();
    void guideHeroConfirmStarUp();
    // The owned hero of that design id first (the last of several), the others after it in their order.
    void guideShowHeroList(const std::string& dataId);
    int32_t heroSelectIndex() const;
    bool isShowBag = true;

    // --- state, for the module's tests and the screen tests
    bool built() const { return bag_ != nullptr; }
    bool bagShowing() const;
    bool infoShowing() const;
    // The right-hand sub-screen on the screen (the entering one while a change runs), -1 when none.
    int32_t rightShowing() const;
    // The target of the running right-hand change, -1 at rest.
    int32_t changeType() const { return changeType_; }
    // Whether the information's slide in from the left, or the way back to the bag, still runs.
    bool leftSliding() const { return leftIn_ != nullptr; }
    bool backToBagRunning() const { return backGroup_ != nullptr || bagFade_.running(); }
    const std::shared_ptr<HeroBagContent>& bag() const { return bag_; }
    const std::shared_ptr<HeroInfoContent>& info() const { return info_; }
    const std::shared_ptr<HeroLevelUpContent>& levelUp() const { return levelUp_; }
    const std::shared_ptr<HeroDetailContent>& detail() const { return detail_; }
    const std::shared_ptr<HeroStrengthenContent>& strengthen() const { return strengthen_; }
    const std::shared_ptr<HeroStarUpContent>& starUp() const { return starUp_; }
    const std::shared_ptr<HeroSkillContent>& skill() const { return skill_; }
    const std::shared_ptr<HeroStrengthenResultsContent>& strengthenResult() const { return strengthenResult_; }
    const std::shared_ptr<HeroStarUpResultsContent>& starUpResult() const { return starUpResult_; }
    const std::shared_ptr<CommonQuickBattle>& quickBattle() const { return quick_; }
    bool quickBattleShowing() const;
    bool quickBattleIsHero() const { return quickBattleIsHero_; }
    const std::vector<HeroUiDataPtr>& list() const { return list_; }

private:
    void build();
    void ensureInfo();
    void ensureQuickBattle();
    // Puts w off the left and slides it in to its resting place.
    void slideLeftIn(const std::shared_ptr<GpuLayerDisplayBase>& w);
    std::shared_ptr<GpuLayerDisplayBase> rightScreen(int32_t type) const;
    // The one at rest is both; while a change runs the first is the entering one, the second the leaving one.
    int32_t currentRight() const;
    int32_t leavingRight() const;
    // The change of the right-hand side to target, and its two later steps.
    void hidePanel(int32_t target);
    void onHideRightFinished();
    void onShowRightFinished(int32_t type);
    // A right-hand change that runs ends at once where it was going.
    void landRunningChange();
    // Before the frame is cleared: running motions end where they are and report nothing.
    void stopMotions();
    void setTopTouchable(bool on);
    // The top bar's share button: what it sends and whether it shows, for the hero shown.
    void followShare(const HeroUiDataPtr& hero);
    void raise(const MessagePtr& msg);

    double w_ = 1280, h_ = 720;
    std::vector<HeroUiDataPtr> list_, fragments_;
    bool listKnown_ = false;
    int32_t showIndex_ = 0;
    int32_t changeType_ = -1;
    bool quickBattleIsHero_ = false;
    std::shared_ptr<HeroBagContent> bag_;
    std::shared_ptr<HeroInfoContent> info_;
    std::shared_ptr<HeroLevelUpContent> levelUp_;
    std::shared_ptr<HeroDetailContent> detail_;
    std::shared_ptr<HeroStrengthenContent> strengthen_;
    std::shared_ptr<HeroStarUpContent> starUp_;
    std::shared_ptr<HeroSkillContent> skill_;
    std::shared_ptr<HeroStrengthenResultsContent> strengthenResult_;
    std::shared_ptr<HeroStarUpResultsContent> starUpResult_;
    std::shared_ptr<CommonQuickBattle> quick_;
    std::shared_ptr<GpuLayerDisplayBase> reborn_;
    std::map<int32_t, bool> pendingTabs_;
    std::shared_ptr<UIGpuAnimationNew> fadeOut_, fadeIn_, leftIn_;
    MultiLayerAnimationPtr backGroup_;
    FadeSlot bagFade_;
};

class PanelHero : public GpuDisplayBase, public IPanelHero {
public:
    PanelHero();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel() override { content_->clearPanel(); }

    void initHeroListData(const std::vector<HeroUiDataPtr>& owned, const std::vector<HeroUiDataPtr>& fragments,
                          const std::string& heroId = "") override {
        content_->initHeroListData(owned, fragments, heroId);
    }
    void expBagList(const std::vector<HeroLvupUiDataPtr>& items) override { content_->expBagList(items); }
    void heroLevelMax() override { content_->heroLevelMax(); }
    void refreshExpItem(const RewardUiDataPtr& item) override { content_->refreshExpItem(item); }
    void refreshHero(const HeroUiDataPtr& hero, const std::vector<HeroUiDataPtr>* list = nullptr,
                     int32_t type = ANI_TYPE_LEVEL_UP) override {
        content_->refreshHero(hero, list, type);
    }
    std::string curHeroId() const override { return content_->curHeroId(); }
    void heroStrengthenMax() override { content_->heroStrengthenMax(); }
    void strengthenNextData(const StrengthenUiDataPtr& data) override { content_->strengthenNextData(data); }
    void StrengthenSuccess(const StrengthenResultsUiDataPtr& data) override { content_->StrengthenSuccess(data); }
    bool strengthenBtnEnabled() const { return content_->strengthenBtnEnabled(); }
    void guideHeroEvolve() { content_->guideHeroEvolve(); }
    void StarUpSuccess(const std::vector<SkillUiDataPtr>* skills) override { content_->StarUpSuccess(skills); }
    void heroStarUpMax() override { content_->heroStarUpMax(); }
    void starUpNextData(const StarUpUiDataPtr& data) override { content_->starUpNextData(data); }
    void setFragmentTransformData(int32_t curNum, const RewardUiDataPtr& common, const RewardUiDataPtr& target) override {
        content_->setFragmentTransformData(curNum, common, target);
    }
    void refreshFragmentTransformNum(int32_t curNum) override { content_->refreshFragmentTransformNum(curNum); }
    void refreshFragment(int32_t curNum, int32_t maxNum) override { content_->refreshFragment(curNum, maxNum); }
    void starUpNeedMoney(int32_t money) override { content_->starUpNeedMoney(money); }
    bool starUpBtnEnabled() const { return content_->starUpBtnEnabled(); }
    void showQuickBattle(const std::vector<QuickBattleUiDataPtr>& rows, bool isHero = false,
                         const std::string& tipsTxt = "") override {
        content_->showQuickBattle(rows, isHero, tipsTxt);
    }
    void setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel) override {
        content_->setVIPTenQuickBattleIsOpen(open, vipLevel);
    }
    void setQuickBattleItemNum(double n) { content_->setQuickBattleItemNum(n); }
    void refreshHeroFragment(const HeroUiDataPtr& hero) override { content_->refreshHeroFragment(hero); }
    void setTabEnabled(int32_t index, bool enabled) override { content_->setTabEnabled(index, enabled); }

    void guideSelectHero(const std::string& dataId) { content_->guideSelectHero(dataId); }
    void guideSelectHeroIndex(int32_t index) { content_->guideSelectHeroIndex(index); }
    void guideHeroInfoTabSelect(int32_t index) { content_->guideHeroInfoTabSelect(index); }
    int32_t guideHeroIndex(const std::string& dataId) const { return content_->guideHeroIndex(dataId); }
    void guideHeroLvup() { content_->guideHeroLvup(); }
    void guideShowQuickBattle() { content_->guideShowQuickBattle(); }
    void guideHeroConfirmEvolve() { content_->guideHeroConfirmEvolve(); }
    void guideHeroStarUp() { content_->guideHeroStarUp(); }
    void guideHeroConfirmStarUp() { content_->guideHeroConfirmStarUp(); }
    void guideShowHeroList(const std::string& dataId) { content_->guideShowHeroList(dataId); }
    void setIsShowBag(bool v) { content_->isShowBag = v; }
    int32_t heroLen() const { return content_->heroLen(); }

    const std::shared_ptr<HeroContent>& heroContent() const { return content_; }

private:
    std::shared_ptr<HeroContent> content_;
};

class HeroScreens {
public:
    // Hands the hero, favour and astrolabe screens' classes to the UI root (under the class keys their panel ids map to).
    static void install();
};

}  // namespace vt
