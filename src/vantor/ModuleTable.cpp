#include "vantor/ModuleTable.h"

#include <iomanip>
#include <sstream>

#include "app/base/Constant.h"
#include "app/main/FrameworkModule.h"
#include "app/main/GameMain.h"
#include "app/main/TalvLocalPlatformManager.h"
#include "app/scene/SceneManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/panel/BattleScreens.h"
#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/account/AccountModule.h"
#include "features/activity/ActivityFirstTopUpModule.h"
#include "features/activity/ActivityModule.h"
#include "features/activity/ActivityScreens.h"
#include "features/activity/ActivitySignModule.h"
#include "features/activity/FightingRankModule.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityModule.h"
#include "features/activity/SevenDayLoginModule.h"
#include "features/activity/first/PanelActivityFirstTopUp.h"
#include "features/activity/rank/PanelFightingRank.h"
#include "features/arena/ArenaModule.h"
#include "features/arena/RankModule.h"
#include "features/arena/ResourceWarModule.h"
#include "features/arena/ui/PanelArena.h"
#include "features/arena/ui/PanelRank.h"
#include "features/arena/ui/PanelResRob.h"
#include "features/artifact/ArtifactModule.h"
#include "features/artifact/ui/PanelArtifact.h"
#include "features/bag/BackPackModule.h"
#include "features/bag/BagContent.h"
#include "features/bag/BagScreens.h"
#include "features/bag/ILotteryBagResults.h"
#include "features/bag/ItemModule.h"
#include "features/campaign/battlelist/CampaignScreens.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/campaign/guide/InstanceGuideModule.h"
#include "features/campaign/storyline/StorylineModule.h"
#include "features/campaign/tower/PanelTower.h"
#include "features/campaign/tower/TowerModule.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/PanelEquip.h"
#include "features/fameTips/FameTipsModule.h"
#include "features/formation/TacticalModule.h"
#include "features/formation/TacticalScreens.h"
#include "features/friend/FriendScreens.h"
#include "features/friend/FriendsModule.h"
#include "features/guild/IPanelGuild.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/PanelGuild.h"
#include "features/hero/HeroModule.h"
#include "features/hero/IPanelHero.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/favour/HeroFavourModule.h"
#include "features/hero/ui/PanelHero.h"
#include "features/home/HomeModule.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "features/login/LoginModule.h"
#include "features/login/LoginRoad.h"
#include "features/login/LoginScreens.h"
#include "features/login/ServerContainer.h"
#include "features/login/ZoneLoginMessages.h"
#include "features/login/ZoneManager.h"
#include "features/lottery/LotteryModule.h"
#include "features/lottery/ui/LotteryBagResultsContent.h"
#include "features/lottery/ui/PanelLottery.h"
#include "features/mail/MailModule.h"
#include "features/moneytree/MoneyTreeModule.h"
#include "features/mysteryshop/MysteryShopModule.h"
#include "features/mysteryshop/ui/PanelMysteryShop.h"
#include "features/purchase/PurchaseModule.h"
#include "features/rozivi/PanelRozivi.h"
#include "features/rozivi/RoziviModule.h"
#include "features/rozivi/RoziviScreens.h"
#include "features/school/SchoolModule.h"
#include "features/school/ui/PanelSchool.h"
#include "features/skill/SkillModule.h"
#include "features/startup/LogoModule.h"
#include "features/store/StoreModule.h"
#include "features/store/ui/PanelCommonShop.h"
#include "features/system/LocalNotificationModule.h"
#include "features/system/SystemFeatureLink.h"
#include "features/system/SystemModule.h"
#include "features/system/SystemScreens.h"
#include "features/system/debug/DebugFeatureLink.h"
#include "features/system/debug/DebugModule.h"
#include "features/system/giftkey/GiftKeyModule.h"
#include "features/system/notice/NoticeModule.h"
#include "features/task/BonusMoudule.h"
#include "features/task/SevenDayCrazyModule.h"
#include "features/task/TaskScreens.h"
#include "features/teamfight/PanelTeamFight.h"
#include "features/teamfight/TeamFightModule.h"
#include "features/topup/TopUpModule.h"
#include "features/topup/ui/PanelInpour.h"
#include "features/trial/ArtifactBattleModule.h"
#include "features/trial/ui/PanelArtifactInstNew.h"
#include "features/tutorial/GuideContainer.h"
#include "features/tutorial/GuideModule.h"
#include "features/user/UserModule.h"
#include "features/user/UserScreens.h"
#include "features/user/UserSystemLink.h"
#include "features/vip/VipModule.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ForestModule.h"
#include "features/worldmap/ui/PanelForest.h"
#include "frame/ConfirmModule.h"
#include "frame/FrameLinks.h"
#include "frame/FrameShareSource.h"
#include "frame/MainModule.h"
#include "model/tables/SensitiveWordContainer.h"
#include "model/tables/StoreContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/background/Background.h"
#include "screens/base/SharedScreensLink.h"
#include "vantor/GuideLinks.h"

namespace vt {

namespace {

// The activity hub reads the zone it runs on and opens the top-up screen, the shops and the home's buttons.
void installActivityLinks() {
    struct ProgramActivityLink : OperatingActivityLink {
        std::string currentZoneId() override {
            auto z = ZoneManager::instance().readCurrentZoneData();
            return z ? z->zoneId : std::string();
        }
        void showTopUp() override { TopUpModule::instance()->showPanel(); }
        void showStore(const std::string& storeId) override { StoreModule::instance()->showPanel(storeId); }
        void setHomeBtnVisible(int32_t key, bool visible) override { HomeModule::instance()->refreshHomeBtn(key, visible); }
    };
    OperatingActivityLink::install(std::make_shared<ProgramActivityLink>());
    ActivityScreens::install();
    installFightingRankScreen();
}

}  // namespace

std::vector<GameMain::ModuleEntry> moduleTable() {
    // The server list's classes live above the frame; the framework module registers them with its own.
    FrameworkModule::addDesignAlias("ServerContainer", [] { ServerContainer::registerClassAliases(); });
    // The data model's and the widgets' calls into the frame (top bar, top-up question, sound).
    FrameLinks::install();
    // The share posts name the current zone.
    struct ProgramShareLink : ShareFeatureLink {
        std::string zoneName() override {
            auto zone = LoginModule::currentZone();
            return zone ? zone->name : std::string();
        }
    };
    ShareFeatureLink::install(std::make_shared<ProgramShareLink>());
    // The tutorial table: its function-open records name the help pages of the top bar's help button.
    FrameworkModule::addDesignAlias("GuideContainer", [] { GuideContainer::registerClassAliases(); });
    struct ProgramTopBarLink : TopBarFeatureLink {
        bool helpVisible(int32_t type) override { return GuideContainer::helpVisibleOf(type); }
        std::string helpRes(int32_t type) override { return GuideContainer::helpResOf(type); }
        bool moneyShopOpen() override { return GuideModule::instance()->openMoneyShop(); }
        std::string moneyShopId() override { return StoreContainer::getInstance()->moneyShopId(); }
        void showStore(const std::string& storeId) override { StoreModule::instance()->showPanel(storeId); }
        void buyEnergyConfirm(bool mark) override { PurchaseModule::instance()->onBuyEnergyConfirm(mark); }
        void showTopUp() override { TopUpModule::instance()->showPanel(); }
    };
    TopBarFeatureLink::install(std::make_shared<ProgramTopBarLink>());
    struct ProgramHomeLink : HomeFeatureLink {
        // The tutorial decides which home controls are open.
        bool startGuideFight() override { return GuideModule::instance()->startGuideFight(); }
        void showQuickGuide() override { GuideModule::instance()->showQuickGuide(); }
        void openHomeBtn() override {
            GuideModule::instance()->openHomeBtn();
            if (auto home = HomeModule::panel()) {
                home->setTipsVisible(BonusMoudule::HOME_TIPS_KEY, BonusMoudule::instance()->tipsVisible());
                home->setTipsVisible(SevenDayCrazyModule::HOME_TIPS_KEY, SevenDayCrazyModule::instance()->loginTipsVisible());
                home->setTipsVisible(HomeKeys::ACTIVITY, OperatingActivityModule::instance()->activityTipsVisible());
                home->setTipsVisible(ActivitySignModule::HOME_KEY, ActivitySignModule::instance()->signTipsVisible());
            }
        }
        void checkOpenFuntion() override { GuideModule::instance()->checkOpenFuntion(); }
        // Once home shows it takes the screen over: the UI background scene and the start-up movie (which plays
        // on a layer above the battle's) go away.
        void hideScene() override { SceneManager::instance().hideScene(); }
        void removeLoginMc() override { LogoModule::instance()->removeLoginMc(); }
        std::optional<bool> gameNoticeIsOpen() override { return NoticeModule::instance()->gameNoticeIsOpen(); }
        int32_t gameNoitceOpenLv() override { return NoticeContainer::instance()->gameNoitceOpenLv(); }
        void showNotice(int32_t returnId) override { NoticeModule::instance()->showPanel(returnId); }
        void refreshFriendsTips() override { FriendsModule::instance()->refreshFriendsTips(); }
        void refreshHomeBtnTips() override { SocietyModule::instance()->refreshHomeBtnTips(); }
        bool carnivalViewClosed() override {
            const auto& u = UserManager::instance().user;
            return u && u->sevenDayCrazyInfo->viewClosed;
        }
        bool fightingPowerIsoverdue() override {
            const auto& u = UserManager::instance().user;
            return u && u->operatingActivity->fightingPowerIsoverdue;
        }
    };
    HomeFeatureLink::install(std::make_shared<ProgramHomeLink>());
    // The friends' red dot stands on the home's friends button, on a home screen already made.
    struct ProgramFriendsLink : FriendsFeatureLink {
        void setHomeTipsVisible(int32_t key, bool visible) override {
            if (!UIMain::instance()->hasPanel(PanelHome::ID)) return;
            if (auto home = HomeModule::panel()) home->setTipsVisible(key, visible);
        }
        void updateFriendsBonusPanel() override { BonusMoudule::instance()->updateFriendsBonusPanel(); }
        void onBonusGetEnergy(const std::shared_ptr<SFriendsGetEnergyResponse>& m) override {
            BonusMoudule::instance()->onBonusGetEnergy({m->result, m->gamerTag, m->energy, m->getEnergyEveryDay});
        }
        // The friendly duel is fought on the arena's stages with its hit-point factor.
        BaseInstanceDataPtr arenaStage(const std::string& id) override {
            return ArenaContainer::instance()->readInstanceData(id);
        }
        double arenaHpFactor() override {
            auto o = ArenaContainer::instance()->options;
            return o ? o->hpFactor : 1;
        }
    };
    FriendsFeatureLink::install(std::make_shared<ProgramFriendsLink>());
    LoginModule::addReloginResend("friends", [](const std::optional<std::map<int32_t, bool>>& flushed) {
        FriendsModule::instance()->checkReconnected(flushed);
    });
    FriendScreens::install();
    // The task screen's mail and friends' gift tabs, and its redraw after mail.
    struct ProgramTaskLink : TaskFeatureLink {
        void requestMailList() override { MailModule::instance()->onMailListRequest(); }
        void collectMail(const std::string& id) override { MailModule::instance()->onMailGetAttachResquest(id); }
        void requestFriendList() override {
            auto req = std::make_shared<CFriendListRequest>();
            req->panelType = SFriendListResponse::BONUS_TYPE;
            NetMessageHelper::sendMsg(req, {SFriendListResponse::MSG_NUM});
        }
        void collectEnergy(const std::string& gamerTag) override {
            auto req = std::make_shared<CFriendsGetEnergy>();
            req->gamerTag = gamerTag;
            NetMessageHelper::sendMsg(req, {SFriendsGetEnergyResponse::MSG_NUM});
        }
    };
    TaskFeatureLink::install(std::make_shared<ProgramTaskLink>());
    struct ProgramMailLink : MailFeatureLink {
        void updateBonusPanel(int32_t tab) override { BonusMoudule::instance()->updatePanel(tab); }
    };
    MailFeatureLink::install(std::make_shared<ProgramMailLink>());
    TaskScreens::install();
    // A broadcast tip's tick refreshes the home, whose marquee takes the first tip.
    struct ProgramFameTipsLink : FameTipsFeatureLink {
        void refreshHome() override { HomeModule::instance()->refreshHome(); }
    };
    FameTipsFeatureLink::install(std::make_shared<ProgramFameTipsLink>());
    // The guild: the login record's guild and the guild name of other screens, and its dot on the home button.
    SocietyModule::installLinks();
    GuildScreens::install();
    struct ProgramGuildLink : GuildFeatureLink {
        void setHomeGuildTips(bool visible) override {
            if (!UIMain::instance()->hasPanel(PanelHome::ID)) return;
            auto home = HomeModule::panel();
            home->setTipsVisible(HomeKeys::SOCIETY, visible);
            home->refreshBtnTips();
        }
        // A boss call on the guild board: the world map opens on its boss list and that boss's fight starts.
        void startBossFight(const std::string& bossId) override {
            ForestModule::instance()->onClickBossStartFightInSociety(bossId);
        }
    };
    GuildFeatureLink::install(std::make_shared<ProgramGuildLink>());
    // The word filter's table of the player-name checks.
    FrameworkModule::addDesignAlias("SensitiveWordContainer", [] { SensitiveWordContainer::registerClassAliases(); });
    // The bag screen's panel class.
    BagScreens::install();
    // The formation screen's panel class, and the fighting modes' way to it.
    TacticalScreens::install();
    FormationLink::install(std::make_shared<TacticalFormationLink>());
    // The start-up flow's way to the cover and the login.
    LoginRoadLink::install(std::make_shared<LoginRoad>());
    // The player-information screen's system and language tabs.
    struct ProgramUserSystemLink : UserSystemLink {
        void showSystemPanel() override {
            auto system = SystemModule::instance();
            system->showPanel();
            system->returnPanel = SystemModule::DEFAULT_SYSTEMPANEL;
        }
        void showLanguagePanel() override {
            auto system = SystemModule::instance();
            system->showLanguagePanel();
            system->returnPanel = SystemModule::DEFAULT_SYSTEMPANEL;
        }
    };
    UserSystemLink::install(std::make_shared<ProgramUserSystemLink>());
    // The settings screen's way to the login's bound flag and to the player-information screen.
    struct ProgramSystemLink : SystemFeatureLink {
        bool isBind() override { return LoginModule::instance()->isBind; }
        void setBind(bool bound) override { LoginModule::instance()->isBind = bound; }
        void showUserPanel() override { UserModule::instance()->showPanel(); }
        void showHome() override { HomeModule::instance()->showPanel(); }
    };
    SystemFeatureLink::install(std::make_shared<ProgramSystemLink>());
    // The GM console's commands on the features this build holds.
    struct ProgramDebugLink : DebugFeatureLink {
        void moneyTreeInit() override { MoneyTreeModule::instance()->initMoneyTreeRequest(); }
        void moneyTreePlay() override { MoneyTreeModule::instance()->clickMoneyTree(); }
        void changeGuideEnable(const std::string& word) override { GuideModule::changeGuideEnable(word); }
        std::string arenaStatus() override {
            const auto& u = UserManager::instance().user;
            if (!u || !u->arena) return {};
            return "status, currIndex:" + std::to_string(u->arena->currIndex) +
                   " challengeRemainCount:" + std::to_string(u->arena->challengeRemainCount) +
                   " challengeBuyCount:" + std::to_string(u->arena->challengeBuyCount);
        }
        std::string artifactBattleStatus() override {
            const auto& u = UserManager::instance().user;
            if (!u) return {};
            const auto& trial = u->artifactBattle();
            return "status, fightRemainAmount:" + std::to_string(trial.fightRemainAmount) +
                   " fightBuyCount:" + std::to_string(trial.fightBuyCount);
        }
        void artifactBattleFight(const std::optional<std::string>& entranceId, int32_t difficulty) override {
            // A missing chapter word names no chapter: the trial's start finds none and does nothing.
            ArtifactBattleModule::instance()->onClickInstanceStartFight(entranceId.value_or(""), difficulty);
        }
        void exchangeHeroFragment(const std::optional<std::string>& heroDataId) override {
            HeroModule::instance()->exchangeHeroFragment(heroDataId.value_or(""));
        }
        void forestBossStartFight(const std::optional<std::string>& bossId) override {
            ForestModule::instance()->onClickBossStartFight(bossId);
        }
        std::string forestStatus() override {
            const auto& u = UserManager::instance().user;
            if (!u) return {};
            std::ostringstream out;
            // The points as stored: a status read credits no regeneration.
            out << std::setprecision(15) << "\nActiionPoint:" << u->forest->storedActionPoint() << "\nCash:" << u->cash()
                << "\nboss:";
            for (const auto& [id, boss] : ForestModule::instance()->forestBoss())
                out << boss->id << "/" << boss->instanceId << "/" << boss->createTime << ", ";
            return out.str();
        }
        void forestEnter(const std::optional<std::string>& areaId) override {
            ForestModule::instance()->onForestEnter(areaId.value_or(""));
        }
        void forestExplore(const std::optional<std::string>& areaId, int32_t x, int32_t y) override {
            ForestModule::instance()->onForestExplore(areaId.value_or(""), x, y);
        }
        void forestBossFight(const std::optional<std::string>& bossId) override {
            ForestModule::instance()->cbTacticalBossStartFight(bossId.value_or(""));
        }
        void forestBuyActionPoint() override { ForestModule::instance()->sendForestActionPointBuyRequest(); }
        void arenaFight(int32_t rivalIndex, bool useCash) override {
            ArenaModule::instance()->onClickInstanceStartFight(rivalIndex, useCash);
        }
        void buyEnergy() override { PurchaseModule::instance()->onClickBuyEnergy(); }
        void forceLogin(const std::string& accountId, const std::string& zoneId, const std::string& routeId,
                        const std::optional<std::pair<std::string, int32_t>>& address) override {
            std::string ip;
            int32_t port = 0;
            if (address) {
                std::tie(ip, port) = *address;
            } else if (auto list = ServerContainer::instance()) {
                // The listed zone's address, also when an earlier forced login set a temporary one.
                if (auto zone = list->readZoneData(ZoneManager::instance().readCurrentZoneId())) {
                    ip = zone->ip;
                    port = zone->port;
                }
            }
            auto opt = [](const std::string& s) { return s.empty() ? std::nullopt : std::optional<std::string>(s); };
            ZoneManager::instance().createTempZoneData(opt(zoneId), opt(routeId), ip, port);
            Constant::CLIENT_CURRENT_PLATFORM = "talvLocal";
            GameMain::instance().refreshPlatformManager();
            if (auto local = std::dynamic_pointer_cast<TalvLocalPlatformManager>(GameMain::instance().platformManager()))
                local->setLogined(true);
            auto login = LoginModule::instance();
            login->loginId = accountId;
            if (login->loginMsg) {
                login->loginMsg->loginId = accountId;
                // The development build's access code; none is configured unless the settings hold one.
                const std::string code = Properties::instance().getProperty("force_login_code", std::string()).toString("");
                if (!code.empty()) login->loginMsg->platformParams["ForceLogin"] = amf::Value(code);
                login->loginMsg->platformType = "talvLocal";
            }
        }
    };
    DebugFeatureLink::install(std::make_shared<ProgramDebugLink>());
    installGuideLinks();
    SystemScreens::install();
    RoziviScreens::install();
    PanelCommonShop::install();
    PanelInpour::install();
    PanelMysteryShop::install();
    struct ProgramMysteryShopLink : MysteryShopFeatureLink {
        void showLottery() override { LotteryModule::instance()->showPanel(); }
    };
    MysteryShopFeatureLink::install(std::make_shared<ProgramMysteryShopLink>());
    // The top-up flow's guest check and binding; the sandbox store reports a paid bill as a store's result.
    struct ProgramTopUpLink : TopUpFeatureLink {
        bool isBind() override { return LoginModule::instance()->isBind; }
        void bindAccount() override { SystemModule::instance()->onClickSystemBindBtn(); }
        void returnToTopUpAfterBinding() override { SystemModule::instance()->returnPanel = SystemModule::TOPUPPANEL; }
        // The activity screen the player tops up from shows what the top-up changed on the way back.
        void refreshFromTop(const std::string& panelId) override {
            if (panelId == IPanelActivity::ID) OperatingActivityModule::instance()->onFreshViewFromTop();
            else if (panelId == PanelActivityFirstTopUp::ID) ActivityFirstTopUpModule::instance()->onFreshViewFromTop();
        }
    };
    TopUpFeatureLink::install(std::make_shared<ProgramTopUpLink>());
    TalvLocalPlatformManager::setSandboxReport(&TopUpModule::reportSandboxPayment);
    PanelLottery::install();
    // An opened lottery box plays the draw results in the bag, on the bag's own atlas.
    struct ProgramBagResults : ILotteryBagResults {
        explicit ProgramBagResults(GpuContentDisplayBase* c) : overlay(std::make_shared<LotteryBagResultsContent>(c)) {
            overlay->cbAniFinished = [this] {
                if (cbAniFinished) cbAniFinished();
            };
            overlay->cbHideFinished = [this] {
                if (cbHideFinished) cbHideFinished();
            };
        }
        GpuLayerDisplayBasePtr display() override { return overlay; }
        void setSize(double w, double h) override { overlay->setSize(w, h); }
        void showLotteryResultes(const std::vector<RewardUiDataPtr>& views) override { overlay->showLotteryResultes(views); }
        std::shared_ptr<LotteryBagResultsContent> overlay;
    };
    BagContent::lotteryResultsFactory() = [](GpuContentDisplayBase* c) -> std::shared_ptr<ILotteryBagResults> {
        return std::make_shared<ProgramBagResults>(c);
    };
    // An energy purchase refreshes the home's task dot, and while the stage list shows redraws its energy.
    struct ProgramPurchaseLink : PurchaseFeatureLink {
        void energyBought() override {
            if (UIMain::instance()->hasPanel(PanelHome::ID))
                if (auto home = HomeModule::panel()) home->setTipsVisible(BonusMoudule::HOME_TIPS_KEY, BonusMoudule::instance()->tipsVisible());
            if (UIMain::instance()->curPanel() == std::optional<std::string>("PanelBattleList"))
                StorylineModule::instance()->refreshEnergy();
        }
    };
    PurchaseFeatureLink::install(std::make_shared<ProgramPurchaseLink>());
    // The tower's shop button opens its shop; a purchase there redraws the tower's item counters.
    struct ProgramTowerLink : TowerFeatureLink {
        void showStore(const std::string& storeId) override { StoreModule::instance()->showPanel(storeId); }
    };
    TowerFeatureLink::install(std::make_shared<ProgramTowerLink>());
    struct ProgramStoreLink : StoreFeatureLink {
        std::string towerStoreId() override { return TowerContainer::instance()->storeId; }
        // An activity shop is open while an open-shop activity that lists it runs on this zone.
        bool activityStoreOpen(const std::string& shopId) override {
            return OperatingActivityContainer::instance()->storeOpen(
                shopId, OperatingActivityLink::get().currentZoneId(), Utility::getServerTime());
        }
        void refreshTowerTop() override {
            if (BaseModule::hasModule<TowerModule>()) TowerModule::instance()->refreshTopAry();
        }
    };
    StoreFeatureLink::install(std::make_shared<ProgramStoreLink>());
    installArenaScreen();
    installRankScreen();
    installResRobScreen();
    ArtifactScreens::install();
    TrialScreens::install();
    struct ProgramTrialLink : TrialFeatureLink {
        void showTrialRanking() override {
            RankModule::instance()->onInitRankPanelTexure(
                [] { RankModule::instance()->readRankListPanel(RankModule::ARTIFACT_RANK_LIST); });
        }
    };
    TrialFeatureLink::install(std::make_shared<ProgramTrialLink>());
    HeroScreens::install();
    EquipScreens::install();
    // The login road's and the player's screens.
    LoginScreens::install();
    UserScreens::install();
    // The battle's panels, and its common motions for the result screen's shake.
    BattleScreens::install();
    FightXmlInfoManager::installUiMotions();
    // The chapter and stage list screen.
    CampaignScreens::install();
    installTeamFightScreen();
    // The story line's unanswered fight finish goes out again after a re-login.
    LoginModule::addReloginResend("storyline", [](const std::optional<std::map<int32_t, bool>>& flushed) {
        StorylineModule::instance()->checkReconnected(flushed);
    });
    LoginModule::addReloginResend("guide", [](const std::optional<std::map<int32_t, bool>>& flushed) {
        InstanceGuideModule::instance()->checkReconnected(flushed);
    });
    // The story module's guided replies refresh the guidance's caller and return to it. The equipment screen's
    // guidance list is redrawn after a guided fight, sweep or reset; the hero screen's refreshers come with the
    // hero screens.
    struct ProgramStorylineLink : StorylineFeatureLink {
        // A fight or sweep short of energy offers its purchase (with the local checks when asked).
        void offerEnergy(bool localChecks) override { PurchaseModule::instance()->onBuyEnergyConfirm(localChecks); }
        // Won stages count towards the daily tasks until the next task record.
        void passInstance(bool elite) override {
            const auto& u = UserManager::instance().user;
            if (!u) return;
            int32_t& c = elite ? u->bonusData->passHeroInstanceTimes : u->bonusData->passInstanceTimes;
            c = std::max(c, 0) + 1;
        }
        void openHeroBattleTab(IPanelBattleList& panel) override {
            const bool open = GuideModule::instance()->openHeroBattleTab();
            if (auto* list = dynamic_cast<PanelBattleList*>(&panel)) list->guideTabOpen(open);
        }
        void checkFightWinLose(const std::string& instId, bool win) override {
            GuideModule::instance()->checkFightWinLose(instId, win);
        }
        void onGuideReturn() override { InstanceGuideModule::instance()->onGuideReturn(); }
        void refreshGuide(int32_t type) override {
            if (type == InstanceGuideModule::GUIDE_HERO_EQUIPMENT_ADVANCED) EquipModule::instance()->refreshEquipGuidePanel();
            if (type == InstanceGuideModule::GUIDE_HERO_STRENGTHEN) HeroModule::instance()->refreshHeroStrengthenGuidePanel();
            if (type == InstanceGuideModule::GUIDE_HERO_FRAGMENTS) HeroModule::instance()->refreshHeroFragmentGuidePanel();
        }
    };
    StorylineFeatureLink::install(std::make_shared<ProgramStorylineLink>());
    struct ProgramInstanceGuideLink : InstanceGuideFeatureLink {
        void refreshEquipEvolveMaterial() override { EquipModule::instance()->refreshEquipEvolveMaterial(); }
        void refreshCurHero() override { HeroModule::instance()->refreshCurHero(); }
    };
    InstanceGuideFeatureLink::install(std::make_shared<ProgramInstanceGuideLink>());
    // The armor screen's material sources and their fights, sweeps and resets are the campaign's item-source
    // guidance.
    struct ProgramEquipLink : EquipFeatureLink {
        std::vector<QuickBattleUiDataPtr> getOutPutArray(const std::string& dataId) override {
            return InstanceGuideModule::instance()->getOutPutArray(dataId);
        }
        void quickBattle(const QuickBattleUiDataPtr& stage, int32_t type, int32_t guideType) override {
            InstanceGuideModule::instance()->quickBattle(stage, type, guideType);
        }
    };
    EquipFeatureLink::install(std::make_shared<ProgramEquipLink>());
    // The hero screen's material and fragment sources are the same guidance.
    struct ProgramHeroLink : HeroFeatureLink {
        void openHeroTab(IPanelHero& panel) override {
            auto guide = GuideModule::instance();
            for (int32_t tab : {IPanelHero::LEFT_TAB_LEVEL_UP, IPanelHero::LEFT_TAB_STRENGTHEN, IPanelHero::LEFT_TAB_STAR_UP})
                panel.setTabEnabled(tab, guide->heroTabOpen(tab));
        }
        std::vector<QuickBattleUiDataPtr> getOutPutArray(const std::string& dataId, bool isHeroFragment) override {
            return InstanceGuideModule::instance()->getOutPutArray(dataId, isHeroFragment);
        }
        void quickBattle(const QuickBattleUiDataPtr& stage, int32_t type, int32_t guideType) override {
            InstanceGuideModule::instance()->quickBattle(stage, type, guideType);
        }
    };
    HeroFeatureLink::install(std::make_shared<ProgramHeroLink>());
    // A dragon training's reply keeps the day's count of trainings in the player's task record.
    struct ProgramRoziviLink : RoziviFeatureLink {
        void setRoziviCulture(int32_t count) override {
            const auto& user = UserManager::instance().user;
            if (user && user->bonusData) user->bonusData->roziviCulture = count;
        }
        bool forestOpen() override { return GuideModule::instance()->openForest(); }
        void showForest() override { ForestModule::instance()->showPanel(); }
    };
    RoziviFeatureLink::install(std::make_shared<ProgramRoziviLink>());
    // A pet gem used from the bag opens the dragon screen on its pets.
    struct ProgramBagLink : BagFeatureLink {
        bool roziviOpen() override { return GuideModule::instance()->getRoziviOpen(); }
        bool artifactOpen() override { return GuideModule::instance()->getArtifaceOpen(); }
        void showHero() override { HeroModule::instance()->showPanel(); }
        void showArtifact() override { ArtifactModule::instance()->showPanel(); }
        void showRoziviPets() override {
            auto rozivi = RoziviModule::instance();
            rozivi->showPanel();
            rozivi->onClickShowRoziviPet();
        }
    };
    BagFeatureLink::install(std::make_shared<ProgramBagLink>());
    // The rewards show's head is the avatar the home screen was last given; asking makes no home screen.
    struct ProgramSharedScreensLink : SharedScreensLink {
        std::string playerAvatar() override {
            const auto& ui = UIMain::instance();
            if (!ui->hasPanel(PanelHome::ID)) return "";
            auto home = HomeModule::panel();
            auto info = home ? home->userInfo() : nullptr;
            return info ? info->smallResID : "";
        }
    };
    SharedScreensLink::install(std::make_shared<ProgramSharedScreensLink>());
    LoginModule::addReloginResend("tower", [](const std::optional<std::map<int32_t, bool>>& flushed) {
        TowerModule::instance()->checkReconnected(flushed);
    });
    LoginModule::addReloginResend("activity", [](const std::optional<std::map<int32_t, bool>>& flushed) {
        ActivityModule::instance()->checkReconnected(flushed);
    });
    LoginModule::addReloginResend("arena", [](const std::optional<std::map<int32_t, bool>>& flushed) {
        ArenaModule::instance()->checkReconnected(flushed);
    });
    LoginModule::addReloginResend("forest", [](const std::optional<std::map<int32_t, bool>>& flushed) {
        ForestModule::instance()->checkReconnected(flushed);
    });
    LoginModule::addReloginResend("artifact", [](const std::optional<std::map<int32_t, bool>>& flushed) {
        ArtifactBattleModule::instance()->checkReconnected(flushed);
    });
    // A zone login with a player record refills the world-map bosses and takes the artifact-trial rank.
    // ...and restarts the resource war's bread tick from the war's opening level on; logout takes it away.
    struct ProgramLoginLink : LoginFeatureLink {
        void forestBosses(const std::vector<amf::Value>& bosses) override {
            auto forest = ForestModule::instance();
            forest->resetForest();
            for (const auto& b : bosses) forest->addBossInfo(b);
        }
        void artifactRank(int32_t rank) override { RankModule::instance()->artifactBattleRank = rank; }
        void restartTimers() override {
            if (const auto& user = UserManager::instance().user) ResourceWarModule::instance()->onZoneLogin(user->level);
        }
        void removeTimers() override {
            if (BaseModule::hasModule<ResourceWarModule>()) ResourceWarModule::instance()->removeBreadTimer();
        }
        // Each start of the login road starts the local notifications; the module keeps its one instance.
        void initLocalNotify() override { LocalNotificationModule::instance()->initLocalNotify(); }
        void createNewUser() override { UserModule::instance()->createNewUser(); }
    };
    LoginFeatureLink::install(std::make_shared<ProgramLoginLink>());
    // The player's creation and a first login open the home screen the same way.
    struct ProgramUserLink : UserFeatureLink {
        void showHome() override { HomeModule::instance()->showPanel(); }
    };
    UserFeatureLink::install(std::make_shared<ProgramUserLink>());
    struct ProgramFightLink : FightFeatureLink {
        // The battle's forced-quit question is the frame's automatic confirm dialog.
        void showForceQuitConfirm(const std::string& text, const std::string& title, const std::string& yes,
                                  const std::string& no, std::function<void()> onYes,
                                  std::function<void()> onNo) override {
            ConfirmModule::instance()->showAutoConfirm(
                text, title, ConfirmModule::ConfirmFn([onYes](const amf::Value&) { if (onYes) onYes(); }),
                ConfirmModule::ConfirmFn([onNo](const amf::Value&) { if (onNo) onNo(); }), yes, no);
        }
        std::optional<bool> battleCloseBtnOpen() override { return GuideModule::instance()->openBattleCloseBtn(); }
        // Battles are drawn.
        std::shared_ptr<IStageView> makeStageView() override { return std::make_shared<BattleStageView>(); }
        // The tutorial battle is the tutorial table's first-battle stage with its allied monsters.
        std::optional<GuideFight> guideFight() override {
            auto table = GuideContainer::instance();
            if (!table || !table->instData) return std::nullopt;
            return GuideFight{table->instData, table->instData->allyMonsterIdList, table->instData->allyBattleIdxs};
        }
        // The town's night background stands behind every screen but the battle's scene.
        void hideHomeBackground() override {
            if (auto* bg = Background::instance()) bg->hide();
        }
    };
    FightFeatureLink::install(std::make_shared<ProgramFightLink>());
    // The home controls' features that this build contains; the others answer "coming soon".
    auto& home = HomeModule::features();
    home["EquipModule.showPanel(501)"] = [](const HomeFeatureArt&) { EquipModule::instance()->showPanel(EquipModule::TAB_ARMOR); };
    home["EquipModule.showPanel(502)"] = [](const HomeFeatureArt&) { EquipModule::instance()->showPanel(EquipModule::TAB_TRINKET); };
    home["RoziviModule.showPanel"] = [](const HomeFeatureArt& art) {
        if (auto p = std::dynamic_pointer_cast<PanelRozivi>(UIMain::instance()->getPanel(PanelRozivi::ID)))
            p->setBgPicture(art.picture);
        RoziviModule::instance()->showPanel();
    };
    home["StoreModule.showPanel(mysteryShopId)"] = [](const HomeFeatureArt&) {
        StoreModule::instance()->showPanel(StoreContainer::getInstance()->mysteryShopId());
    };
    home["ArtifactModule.showPanel"] = [](const HomeFeatureArt& art) {
        if (auto p = std::dynamic_pointer_cast<PanelArtifact>(UIMain::instance()->getPanel(PanelArtifact::ID))) p->bgImg(art.picture);
        ArtifactModule::instance()->showPanel();
    };
    home["TopUpModule.showPanel"] = [](const HomeFeatureArt&) { TopUpModule::instance()->showPanel(); };
    home["ArtifactBattleModule.showPanel"] = [](const HomeFeatureArt&) { ArtifactBattleModule::instance()->showPanel(); };
    home["LotteryModule.showPanel"] = [](const HomeFeatureArt&) { LotteryModule::instance()->showPanel(); };
    home["ArenaModule.showPanel"] = [](const HomeFeatureArt& art) {
        // The state's reply fills the screen before the content's own load: its cards draw from this map.
        if (auto p = std::dynamic_pointer_cast<PanelArena>(UIMain::instance()->getPanel(IPanelArena::ID))) p->mapPanelToAtlas(art.map);
        ArenaModule::instance()->showPanel();
    };
    home["FightingRankModule.showPanel"] = [](const HomeFeatureArt&) { FightingRankModule::instance()->showPanel(); };
    home["RankModule.showPanel"] = [](const HomeFeatureArt&) {
        RankModule::instance()->onInitRankPanelTexure([] { RankModule::instance()->showPanel(); });
    };
    home["ResourceWarModule.showPanel"] = [](const HomeFeatureArt& art) {
        if (auto p = std::dynamic_pointer_cast<PanelResRob>(UIMain::instance()->getPanel(IPanelResRob::ID))) p->mapAtlas(art.map);
        ResourceWarModule::instance()->showPanel();
    };
    home["FriendsModule.showPanel"] = [](const HomeFeatureArt&) { FriendsModule::instance()->showPanel(); };
    PanelSchool::install();
    home["SchoolModule.showPanel"] = [](const HomeFeatureArt&) { SchoolModule::instance()->showPanel(); };
    home["BonusMoudule.sendBonusDataRequest"] = [](const HomeFeatureArt&) { BonusMoudule::instance()->sendBonusDataRequest(); };
    home["SevenDayCrazyModule.showPanel"] = [](const HomeFeatureArt&) { SevenDayCrazyModule::instance()->showPanel(); };
    home["HeroModule.showPanel"] = [](const HomeFeatureArt&) { HeroModule::instance()->showPanel(); };
    home["AstrolabeModule.showPanel"] = [](const HomeFeatureArt&) { AstrolabeModule::instance()->showPanel(); };
    // The world map: its screen, and its design values for the player record's rules.
    installForestScreen();
    installForestRules();
    home["ForestModule.showPanel"] = [](const HomeFeatureArt&) { ForestModule::instance()->showPanel(); };
    home["SocietyModule.showPanel"] = [](const HomeFeatureArt&) { SocietyModule::instance()->showPanel(); };
    home["BackPackModule.showPanel"] = [](const HomeFeatureArt&) { BackPackModule::instance()->showPanel(); };
    home["UserModule.showPanel"] = [](const HomeFeatureArt&) { UserModule::instance()->showPanel(); };
    home["TowerModule.initPanel(true)"] = [](const HomeFeatureArt& art) {
        if (auto p = std::dynamic_pointer_cast<PanelTower>(UIMain::instance()->getPanel(IPanelTower::ID))) p->bgImg(art.picture);
        TowerModule::instance()->initPanel(true);
    };
    home["ActivityModule.checkAndShowGroupList"] = [](const HomeFeatureArt&) {
        ActivityModule::instance()->checkAndShowGroupList();
    };
    installActivityLinks();
    home["OperatingActivityModule.showPanel"] = [](const HomeFeatureArt&) { OperatingActivityModule::instance()->showPanel(); };
    home["ActivitySignModule.showPanel"] = [](const HomeFeatureArt&) { ActivitySignModule::instance()->showPanel(); };
    home["ActivityFirstTopUpModule.showPanel"] = [](const HomeFeatureArt&) { ActivityFirstTopUpModule::instance()->showPanel(); };
    home["TeamFightModule.showPanel"] = [](const HomeFeatureArt&) { TeamFightModule::instance()->showPanel(); };
    home["StorylineModule.showChapterList"] = [](const HomeFeatureArt&) {
        auto story = StorylineModule::instance();
        story->showChapterList(false, story->currTypeElite());
    };
    return {
        {"FrameworkModule", [] { return FrameworkModule::instance(); }},
        {"DebugModule", [] { return std::static_pointer_cast<Module>(DebugModule::instance()); }},
        {"LogoModule", [] { return std::static_pointer_cast<Module>(LogoModule::instance()); }},
        {"LoginModule", [] { return std::static_pointer_cast<Module>(LoginModule::instance()); }},
        {"HomeModule", [] { return std::static_pointer_cast<Module>(HomeModule::instance()); }},
        {"FightModule", [] { return std::static_pointer_cast<Module>(FightModule::instance()); }},
        {"AccountModule", [] { return std::static_pointer_cast<Module>(AccountModule::instance()); }},
        {"UserModule", [] { return std::static_pointer_cast<Module>(UserModule::instance()); }},
        {"ConfirmModule", [] { return std::static_pointer_cast<Module>(ConfirmModule::instance()); }},
        {"EquipModule", [] { return std::static_pointer_cast<Module>(EquipModule::instance()); }},
        {"HeroModule", [] { return std::static_pointer_cast<Module>(HeroModule::instance()); }},
        {"RoziviModule", [] { return std::static_pointer_cast<Module>(RoziviModule::instance()); }},
        {"StorylineModule", [] { return std::static_pointer_cast<Module>(StorylineModule::instance()); }},
        {"MysteryShopModule", [] { return std::static_pointer_cast<Module>(MysteryShopModule::instance()); }},
        {"LotteryModule", [] { return std::static_pointer_cast<Module>(LotteryModule::instance()); }},
        {"ActivityModule", [] { return std::static_pointer_cast<Module>(ActivityModule::instance()); }},
        {"ItemModule", [] { return std::static_pointer_cast<Module>(ItemModule::instance()); }},
        {"BonusMoudule", [] { return std::static_pointer_cast<Module>(BonusMoudule::instance()); }},
        {"SkillModule", [] { return std::static_pointer_cast<Module>(SkillModule::instance()); }},
        {"FriendsModule", [] { return std::static_pointer_cast<Module>(FriendsModule::instance()); }},
        {"MailModule", [] { return std::static_pointer_cast<Module>(MailModule::instance()); }},
        {"TacticalModule", [] { return std::static_pointer_cast<Module>(TacticalModule::instance()); }},
        {"ForestModule", [] { return std::static_pointer_cast<Module>(ForestModule::instance()); }},
        {"VipModule", [] { return std::static_pointer_cast<Module>(VipModule::instance()); }},
        {"StoreModule", [] { return std::static_pointer_cast<Module>(StoreModule::instance()); }},
        {"ArtifactModule", [] { return std::static_pointer_cast<Module>(ArtifactModule::instance()); }},
        {"ArenaModule", [] { return std::static_pointer_cast<Module>(ArenaModule::instance()); }},
        {"SocietyModule", [] { return std::static_pointer_cast<Module>(SocietyModule::instance()); }},
        {"TopUpModule", [] { return std::static_pointer_cast<Module>(TopUpModule::instance()); }},
        {"TowerModule", [] { return std::static_pointer_cast<Module>(TowerModule::instance()); }},
        {"ArtifactBattleModule", [] { return std::static_pointer_cast<Module>(ArtifactBattleModule::instance()); }},
        {"MoneyTreeModule", [] { return std::static_pointer_cast<Module>(MoneyTreeModule::instance()); }},
        {"PurchaseModule", [] { return std::static_pointer_cast<Module>(PurchaseModule::instance()); }},
        {"InstanceGuideModule", [] { return std::static_pointer_cast<Module>(InstanceGuideModule::instance()); }},
        {"MainModule", [] { return std::static_pointer_cast<Module>(MainModule::instance()); }},
        {"OperatingActivityModule", [] { return std::static_pointer_cast<Module>(OperatingActivityModule::instance()); }},
        {"SevenDayLoginModule", [] { return std::static_pointer_cast<Module>(SevenDayLoginModule::instance()); }},
        {"ActivitySignModule", [] { return std::static_pointer_cast<Module>(ActivitySignModule::instance()); }},
        {"ActivityFirstTopUpModule", [] { return std::static_pointer_cast<Module>(ActivityFirstTopUpModule::instance()); }},
        {"NoticeModule", [] { return std::static_pointer_cast<Module>(NoticeModule::instance()); }},
        {"FightingRankModule", [] { return std::static_pointer_cast<Module>(FightingRankModule::instance()); }},
        {"RankModule", [] { return std::static_pointer_cast<Module>(RankModule::instance()); }},
        {"PremiumMoudule", [] { return std::static_pointer_cast<Module>(PremiumMoudule::instance()); }},
        {"GiftKeyModule", [] { return std::static_pointer_cast<Module>(GiftKeyModule::instance()); }},
        {"GuideModule", [] { return std::static_pointer_cast<Module>(GuideModule::instance()); }},
        {"SystemModule", [] { return std::static_pointer_cast<Module>(SystemModule::instance()); }},
        {"LocalNotificationModule", [] { return std::static_pointer_cast<Module>(LocalNotificationModule::instance()); }},
        {"TeamFightModule", [] { return std::static_pointer_cast<Module>(TeamFightModule::instance()); }},
        {"FameTipsModule", [] { return std::static_pointer_cast<Module>(FameTipsModule::instance()); }},
        {"SevenDayCrazyModule", [] { return std::static_pointer_cast<Module>(SevenDayCrazyModule::instance()); }},
        {"BackPackModule", [] { return std::static_pointer_cast<Module>(BackPackModule::instance()); }},
        {"AstrolabeModule", [] { return std::static_pointer_cast<Module>(AstrolabeModule::instance()); }},
        {"ResourceWarModule", [] { return std::static_pointer_cast<Module>(ResourceWarModule::instance()); }},
        {"SchoolModule", [] { return std::static_pointer_cast<Module>(SchoolModule::instance()); }},
        {"HeroFavourModule", [] { return std::static_pointer_cast<Module>(HeroFavourModule::instance()); }},
    };
}

}  // namespace vt
