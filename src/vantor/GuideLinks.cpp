#include "vantor/GuideLinks.h"

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "features/activity/sign/PanelSignBonus.h"
#include "features/artifact/ui/PanelArtifact.h"
#include "features/campaign/battlelist/InstanceListContent.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "features/campaign/storyline/StorylineUiData.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/formation/PanelTactical.h"
#include "features/formation/TacticalModule.h"
#include "features/hero/HeroModule.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/astrolabe/ui/PanelAstrolabe.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/HomeContent.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/HomeSceneMc.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/PanelHome.h"
#include "features/lottery/LotteryModule.h"
#include "features/lottery/ui/PanelLottery.h"
#include "features/rozivi/PanelRozivi.h"
#include "features/rozivi/RoziviModule.h"
#include "features/school/SchoolModule.h"
#include "features/startup/LogoModule.h"
#include "features/store/StoreModule.h"
#include "features/task/BonusMoudule.h"
#include "features/task/ui/PanelBonus.h"
#include "features/trial/ui/PanelArtifactInstNew.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "features/tutorial/GuideModule.h"
#include "features/tutorial/ui/GuideScreens.h"
#include "features/worldmap/ForestModule.h"
#include "features/worldmap/ui/ForestEntrance.h"
#include "features/worldmap/ui/PanelForest.h"
#include "frame/FrameLinks.h"
#include "model/tables/StoreContainer.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

namespace {

// Loads the folders one after the other (from the back), then runs done.
void loadFolders(const std::shared_ptr<std::vector<std::string>>& folders, std::function<void()> done) {
    if (folders->empty()) {
        if (done) done();
        return;
    }
    const std::string folder = folders->back();
    folders->pop_back();
    // The loader says nothing of a missing folder: the spinner, which blocks every touch, would stay.
    if (Utility::readAllSubFiles(folder, true).empty()) {
        Utility::debug("GuideLinks", "texture folder missing: " + folder);
        UIMain::instance()->hideLoading();
        return;
    }
    TextureManager::instance().loadTextures(folder, TextureLoadedFn([folders, done](const TextureMapPtr&) {
                                                loadFolders(folders, done);
                                            }),
                                            true);
}

template <class T>
std::shared_ptr<T> panelOf(const char* id) {
    if (!UIMain::exists() || !UIMain::instance()->hasPanel(id)) return nullptr;
    return std::dynamic_pointer_cast<T>(UIMain::instance()->cachedPanel(id));
}

struct ProgramGuideLink : GuideFeatureLink {
    void setRootTouchable(bool touchable) override {
        if (UIMain::exists()) UIMain::instance()->setRootTouchable(touchable);
    }
    bool hasHome() override { return UIMain::exists() && UIMain::instance()->hasPanel(PanelHome::ID); }
    void setBtnVisible(int32_t key, bool visible) override { HomeModule::panel()->setBtnVisible(key, visible); }
    void refreshBtn() override { HomeModule::panel()->refreshBtn(); }
    void setTipsVisible(int32_t key, bool shown) override { HomeModule::panel()->setTipsVisible(key, shown); }
    void refreshBtnTips() override { HomeModule::panel()->refreshBtnTips(); }
    bool guideIsTowPanel() override { return hasHome() && HomeModule::panel()->guideIsTowPanel(); }
    bool guideClickBtn(int32_t key) override {
        if (!hasHome() || !HomeKeys::eventOf(key)) return false;
        HomeModule::panel()->guideClickBtn(key);
        return true;
    }
    void guideClickHeroCard() override {
        if (hasHome()) HomeModule::panel()->guideClickHeroCard();
    }
    void showHome() override { HomeModule::instance()->showPanel(); }
    std::optional<std::pair<double, double>> homeCentre(int32_t key) override {
        if (!hasHome()) return std::nullopt;
        auto scene = HomeModule::panel()->homeContent()->homeScene();
        auto holder = scene ? scene->holderOf(key) : nullptr;
        if (!holder || !holder->stage()) return std::nullopt;
        const auto r = holder->getBounds(nullptr);
        if (r.width <= 0 || r.height <= 0) return std::nullopt;
        return std::make_pair(r.x + r.width / 2, r.y + r.height / 2);
    }
    std::optional<std::pair<double, double>> homePoint(int32_t key) override {
        if (!hasHome()) return std::nullopt;
        const auto p = HomeModule::panel()->getHomePoint(key);
        if (!p) return std::nullopt;
        return std::make_pair(p->x, p->y);
    }
    bool featureTips(int32_t key) override {
        switch (key) {
            case HomeKeys::HERO: return HeroModule::instance()->heroTipsVisible();
            case HomeKeys::EQUIP: return EquipModule::instance()->equipIsVisible();
            case HomeKeys::TRINKET: return EquipModule::instance()->trinketIsVisible();
            case HomeKeys::ROZIVI: return RoziviModule::instance()->roziviIsVisible();
            case HomeKeys::ASTROLABE: return AstrolabeModule::instance()->astrolabeVisiable();
            case HomeKeys::SCHOOL: return SchoolModule::instance()->schoolVisiable();
            default: return false;  // the feature is not in this build
        }
    }
    bool carnivalViewClosed() override { return HomeFeatureLink::get().carnivalViewClosed(); }

    bool enterGuideFight(std::function<void()> finished, std::function<void(bool)> end) override {
        if (!FightFeatureLink::get().guideFight()) return false;
        auto fight = FightModule::instance();
        fight->enterGuideFight([finished](const std::string&, bool) {
            if (finished) finished();
        });
        // Entering a battle clears the end callback: it is set after.
        fight->cbWinLose([end](bool win) {
            if (end) end(win);
        });
        return true;
    }
    void playWinLoseAni(bool win, int32_t stars) override { FightModule::instance()->playWinLoseAni(win, stars); }
    void removeLoginMc() override { LogoModule::instance()->removeLoginMc(); }

    void openChapter(const std::string& chapterId, int32_t index) override {
        auto chapter = std::make_shared<ChapterUiData>();
        chapter->id = chapterId;
        chapter->index = index;
        StorylineModule::instance()->onUIChapterItem(chapter);
    }
    void setGuideShowInstanceInfo(int32_t position) override {
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->setGuideShowInstanceInfo(position);
    }
    void battleListStarFight() override {
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->guideStarFight();
    }
    void battleListClickTab(int32_t tab) override {
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->guideClickTab(tab);
    }
    void battleListTabOpen(bool open) override {
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->guideTabOpen(open);
    }
    void showChapterScreen(std::function<void()> shown) override {
        UIMain::instance()->showLoading(Fn<void()>([shown] {
            auto folders = std::make_shared<std::vector<std::string>>(
                std::vector<std::string>{"ui_assets/panel/battlelist/common", "art_assets/battlelist"});
            loadFolders(folders, [shown] {
                auto root = UIMain::instance();
                root->hideLoading();
                // Created before it is shown, so that it never draws its chapters.
                if (auto p = std::dynamic_pointer_cast<PanelBattleList>(root->getPanel(IPanelBattleList::ID)))
                    p->setShowChapter(false);
                auto story = StorylineModule::instance();
                story->showChapterList(false, story->currTypeElite());
                if (shown) shown();
            });
        }));
    }
    void battleListShowChapter(bool show) override {
        if (auto p = panelOf<PanelBattleList>(IPanelBattleList::ID)) p->setShowChapter(show);
    }
    void resultNextInstance() override {
        if (auto p = panelOf<PanelFightResult>(PanelFightResult::ID)) p->guideNextInstance();
    }
    void resultBack() override {
        if (auto p = panelOf<PanelFightResult>(PanelFightResult::ID)) p->guideBack();
    }

    void heroShowPanel(std::function<void()> loaded) override { HeroModule::instance()->showPanel(std::move(loaded)); }
    void heroOnShowPanel() override { HeroModule::instance()->onShowPanel(); }
    int32_t heroIndex(const std::string& dataId) override {
        auto p = panelOf<PanelHero>(IPanelHero::ID);
        return p ? p->guideHeroIndex(dataId) : -1;
    }
    void heroSetTabEnabled(int32_t tab, bool enabled) override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->setTabEnabled(tab, enabled);
    }
    void heroSelect(const std::string& dataId) override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideSelectHero(dataId);
    }
    void heroInfoTab(int32_t tab) override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideHeroInfoTabSelect(tab);
    }
    void heroLvup() override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideHeroLvup();
    }
    bool heroStrengthenEnabled() override {
        auto p = panelOf<PanelHero>(IPanelHero::ID);
        return p && p->strengthenBtnEnabled();
    }
    void heroSelectIndex(int32_t index) override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideSelectHeroIndex(index);
    }
    void heroEvolve() override {
        if (auto p = panelOf<PanelHero>(IPanelHero::ID)) p->guideHeroEvolve();
    }

    void equipClickHero(int32_t index) override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickHeroIndexItem(index);
    }
    bool equipArmorStrengthenEnabled() override {
        auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID);
        return p && p->guideArmorStrengthenEnabled();
    }
    void equipArmorStrengthen() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideArmorStrengthen();
    }
    void equipArmorLeftTab(int32_t index) override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickArmorLeftTab(index);
    }
    void equipClickTrinket(int32_t index) override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickTrinketItem(index);
    }
    void equipClickPolish() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickPolish();
    }
    bool equipPolishEnabled() override {
        auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID);
        return p && p->guidePolishEnabled();
    }
    void equipPolishSuccess(std::function<void()> fn) override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guidePolishSuccessCallBack(std::move(fn));
    }
    void equipConfirmPolish() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickConfirmPolish();
    }
    void equipClickBack() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickBack();
    }
    void equipWearTrinket() override {
        if (auto p = panelOf<PanelEquip>(EquipModule::PANEL_ID)) p->guideClickEquipTrinket();
    }

    void lotteryShowPanel() override { LotteryModule::instance()->showPanel(); }
    void lotteryResultHidden(std::function<void()> fn) override {
        if (auto p = panelOf<PanelLottery>(IPanelLottery::ID)) p->lotteryContent()->guideLotteryResultesHideCb = std::move(fn);
    }
    void lotteryBuyOne(bool cash) override {
        auto p = panelOf<PanelLottery>(IPanelLottery::ID);
        if (!p) return;
        if (cash) p->guideBuyCashOneLottery();
        else p->guideBuyMoenyOneLottery();
    }

    void bonusShowType(int32_t tab) override { BonusMoudule::instance()->bonusShowType(tab); }
    void bonusClickTab(int32_t tab) override {
        if (auto p = panelOf<PanelBonus>(UiConstant::PANEL_BONUS)) p->guideClickTab(tab);
    }
    void bonusReceive(int32_t row) override {
        if (auto p = panelOf<PanelBonus>(UiConstant::PANEL_BONUS)) p->guideReceiveBonus(row);
    }
    std::optional<SignCell> signTodayCell() override {
        auto p = panelOf<PanelSignBonus>(IPanelSignBonus::ID);
        auto* cell = p && p->stage() ? p->signContent()->todayCell() : nullptr;
        if (!cell || !cell->stage()) return std::nullopt;
        const auto r = cell->getBounds(nullptr);
        if (r.width <= 0 || r.height <= 0) return std::nullopt;
        return SignCell{cell->record()->day - 1, r.x, r.y, r.width, r.height};
    }
    void signReceive(int32_t day) override {
        if (auto p = panelOf<PanelSignBonus>(IPanelSignBonus::ID)) p->guideReceiveSignBonus(day);
    }
    // The lesson's press on the accumulated-sign receive button claims only when the reward is due: a new
    // player's first sign-in is short of it, and the server refuses the claim with a dialog over the lesson.
    void signReceiveBtn() override {
        auto p = panelOf<PanelSignBonus>(IPanelSignBonus::ID);
        const auto& button = p ? p->signContent()->receiveButton() : nullptr;
        if (button && button->enabled()) p->guideReceiveBtnSignBonus();
    }

    void roziviCommonTrain() override {
        if (auto p = panelOf<PanelRozivi>(PanelRozivi::ID)) p->guideCommonTrain();
    }
    void roziviPetTab() override {
        if (auto p = panelOf<PanelRozivi>(PanelRozivi::ID)) p->guideClickRoziviPetTabe();
    }
    void roziviActivate(int32_t index) override {
        if (auto p = panelOf<PanelRozivi>(PanelRozivi::ID)) p->guideActivate(index);
    }
    void roziviGemsClick(int32_t slot) override {
        if (auto p = panelOf<PanelRozivi>(PanelRozivi::ID)) p->guideGemsClick(slot);
    }

    void forestShowPanel(std::function<void()> loaded) override { ForestModule::instance()->showPanel(std::move(loaded), 1); }
    void forestOnLoading() override { ForestModule::instance()->onLoadingForest(); }
    bool forestClickEntrance(int32_t page, const std::string& forestId) override {
        auto p = panelOf<PanelForest>(IPanelForest::ID);
        auto* entrance = p ? p->forestContent()->entrance() : nullptr;
        return entrance && entrance->setGuideClickEntrance(page, forestId);
    }

    void showMysteryShop() override { StoreModule::instance()->showPanel(StoreContainer::getInstance()->mysteryShopId()); }
    void astrolabeFavourTab() override {
        if (auto p = panelOf<PanelAstrolabe>(UiConstant::PANEL_ASTROLABE)) p->guideHeroFavourTabClick();
    }
    void artifactSelectHero(int32_t index) override {
        if (auto p = panelOf<PanelArtifact>(PanelArtifact::ID)) p->guideSelectHero(index);
    }
    void trialClickChapter(int32_t index) override {
        if (auto p = panelOf<PanelArtifactInstNew>(IPanelArtifactInstNew::ID)) p->guideClickChapter(index);
    }
    void tacticalClickTab(int32_t tab) override {
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->guideClickTab(tab);
    }

    void setTacticalSlotEnabled(int32_t slot, bool open) override {
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->setTacticalSlotIsEnable(slot, open, "");
    }
    std::optional<bool> tacticalCardInSlot(int32_t index) override {
        auto p = panelOf<PanelTactical>(PanelTactical::ID);
        auto card = p ? p->getGuideTacticalData(index) : nullptr;
        if (!card) return std::nullopt;
        return card->inSlot;
    }
    int32_t tacticalHeroIndex(const std::string& dataId) override {
        auto p = panelOf<PanelTactical>(PanelTactical::ID);
        return p ? p->guideHeroIndex(dataId) : -1;
    }
    void setGuideTacticalSlot(int32_t index) override {
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->setGuideTacticalSlot(index);
    }
    void tacticalStarFight() override {
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->guideStarFight();
    }
    void setGuideRoziviPetTacticalSlot(int32_t index) override {
        if (auto p = panelOf<PanelTactical>(PanelTactical::ID)) p->setGuideRoziviPetTacticalSlot(index);
    }
};

// The formation screen's gates and its tutorial step.
struct ProgramTacticalLink : TacticalFeatureLink {
    void openTactical(IPanelTactical& panel) override {
        auto guide = GuideModule::instance();
        for (int32_t slot : {1, 3, 5}) {
            const auto [open, label] = guide->tacticalSlot(slot);
            panel.setTacticalSlotIsEnable(slot, open, open ? "" : label);
        }
    }
    void checkTacticalGuide() override { GuideModule::instance()->checkTacticalGuide(); }
    void showTacticalRoziviSkillGuide() override { GuideModule::instance()->showTacticalRoziviSkillGuide(); }
    void openTacticalPetTab(IPanelTactical& panel) override {
        panel.setPetTabIsVisible(GuideModule::instance()->openTacticalPetTab());
    }
};

struct ProgramForestLink : ForestFeatureLink {
    void showForestSearchGuide(double x, double y) override { GuideModule::instance()->showForestSearchGuide(x, y); }
};

// The level-up pointer at the back-home button.
struct ProgramScreensLink : FrameScreensLink {
    void levelOpenGuide() override { GuideModule::instance()->levelOpenGuide(); }
};

struct ProgramInstanceListLink : InstanceListFeatureLink {
    bool heroTabOpen() override { return GuideModule::instance()->openHeroBattleTab(); }
};

}  // namespace

void installGuideLinks() {
    GuideFeatureLink::install(std::make_shared<ProgramGuideLink>());
    TacticalFeatureLink::install(std::make_shared<ProgramTacticalLink>());
    ForestFeatureLink::install(std::make_shared<ProgramForestLink>());
    InstanceListFeatureLink::install(std::make_shared<ProgramInstanceListLink>());
    UserScreensLink::install(std::make_shared<ProgramScreensLink>());
    GuideScreens::install();
}

}  // namespace vt
