/*
 * Opens and refreshes the home screen and turns each home control's event into the opening of a
 * feature. showPanel refreshes the screen, then either hands over to the notice, opens the panel
 * directly, or loads a changed avatar behind the loading screen and opens the panel from
 * finishAvatar. A control's event reaches open, which looks the feature up by name and passes a
 * HomeLoadRun through loadStep, once per folder and once for the picture, until finish calls the
 * feature with the collected art. Roads that open nothing end in comingSoon or giveUp, which both
 * give touch back to the home.
 */
#include "features/home/HomeModule.h"

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/view/unit/ArtNames.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "features/home/AnimatedFigure.h"
#include "features/home/ui/HomeKeys.h"
#include "features/home/ui/PanelHome.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/HeroData.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/view/UserInfoUiData.h"
#include "screens/background/Background.h"
#include "screens/marquee/PanelMarquee.h"

namespace vt {

// One control's loads under way.
struct HomeLoadRun {
    HomeModule::Route route;
    // Index of the next folder to load; equal to folders.size() once all of them have been
    // started.
    size_t next = 0;
    HomeFeatureArt art;
};

namespace {
const std::string kClass = "vt::HomeModule";
constexpr const char* MARQUEE = "PanelMarquee";

Background* background() { return Background::instance(); }
}  // namespace

const std::vector<HomeModule::Route>& HomeModule::routes() {
    // The values after the feature name are positional: folders, picture, then loading,
    // hideAllFirst, keepLoading and keepMarquee. Event 201, with true, false, true, thus loads
    // behind the loading screen and leaves that screen up for the feature's reply to remove. Event
    // 103, with three times false and then true, loads nothing here and only keeps the marquee.
    static const std::vector<Route> r = {
        {HomeKeys::eventOf(2).value(), "HeroModule.showPanel"},
        {HomeKeys::eventOf(3).value(), "EquipModule.showPanel(501)"},
        {HomeKeys::eventOf(4).value(), "EquipModule.showPanel(502)"},
        {HomeKeys::eventOf(5).value(), "RoziviModule.showPanel", {"ui_assets/panel/rozivi"}, "ui_assets/panel/rozivi/rozivibg", true},
        {HomeKeys::eventOf(6).value(), "ArtifactModule.showPanel", {"ui_assets/panel/artifact"}, "ui_assets/panel/artifact/artifactbg", true},
        {HomeKeys::eventOf(7).value(), "AstrolabeModule.showPanel", {"ui_assets/panel/astrolabe"}, "", true},
        {HomeKeys::eventOf(8).value(), "BackPackModule.showPanel"},
        {HomeKeys::eventOf(101).value(), "TopUpModule.showPanel"},
        {HomeKeys::eventOf(102).value(), "BonusMoudule.sendBonusDataRequest", {"ui_assets/panel/bonus"}, "", true},
        // The rankings load their own folder behind their own loading screen.
        {HomeKeys::eventOf(103).value(), "RankModule.showPanel", {}, "", false, false, false, true},
        {HomeKeys::eventOf(104).value(), "OperatingActivityModule.showPanel"},
        {HomeKeys::eventOf(105).value(), "SevenDayCrazyModule.showPanel"},
        {HomeKeys::eventOf(106).value(), "FightingRankModule.showPanel"},
        {HomeKeys::eventOf(107).value(), "ActivitySignModule.showPanel"},
        {HomeKeys::eventOf(108).value(), "FriendsModule.showPanel"},
        {HomeKeys::eventOf(110).value(), "ActivityFirstTopUpModule.showPanel"},
        {HomeKeys::eventOf(200).value(), "StorylineModule.showChapterList",
         {"art_assets/battlelist", "ui_assets/panel/battlelist/common"}, "", true, true},
        {HomeKeys::eventOf(201).value(), "ArenaModule.showPanel", {"ui_assets/panel/arena"}, "", true, false, true},
        {HomeKeys::eventOf(202).value(), "StoreModule.showPanel(mysteryShopId)"},
        {HomeKeys::eventOf(203).value(), "ActivityModule.checkAndShowGroupList"},
        {HomeKeys::eventOf(204).value(), "ForestModule.showPanel"},
        {HomeKeys::eventOf(205).value(), "SocietyModule.showPanel", {"ui_assets/panel/guild"}, "", true},
        {HomeKeys::eventOf(206).value(), "TowerModule.initPanel(true)",
         {"art_assets/item", "art_assets/equips", "art_assets/heroicons", "ui_assets/panel/tower"},
         "ui_assets/panel/tower/towerbg", true},
        {HomeKeys::eventOf(207).value(), "LotteryModule.showPanel"},
        {HomeKeys::eventOf(208).value(), "ArtifactBattleModule.showPanel", {"ui_assets/panel/artifactinst"}, "", true},
        {HomeKeys::eventOf(209).value(), "TeamFightModule.showPanel", {"ui_assets/panel/teamfight", "art_assets/battlelist"}, "", true},
        {HomeKeys::eventOf(210).value(), "ResourceWarModule.showPanel", {"ui_assets/panel/resrob"}, "", true},
        {HomeKeys::eventOf(211).value(), "SchoolModule.showPanel", {}, "", false, false, false, true},
        {PanelHome::EVENT_PANEL_HOME_USERINFO_BTN_CLICK, "UserModule.showPanel"},
    };
    return r;
}

// The map is built on the first call, so features can be installed before or after this module is
// set up. open and finish look names up at the moment of use, so a late entry still works.
std::map<std::string, HomeModule::FeatureFn>& HomeModule::features() {
    static std::map<std::string, FeatureFn> f;
    return f;
}

void HomeModule::initUICallback() {
    auto ui = UIMain::instance();
    ui->registerPanelClass(PanelHome::ID, [] { return PanelHome::create(); });
    struct HomeUILink : UIHomeLink {
        void showHomeBackground() override {
            if (auto* bg = background()) bg->show();
        }
        bool homeBackgroundFadedOut() override { return background() && background()->bFadeOut(); }
        void fadeInHomeBackground(std::function<void()> done) override {
            // Without a background there is no fade to wait for, so done runs directly; otherwise
            // the caller's next step would never come.
            if (auto* bg = background()) bg->fadeIn(Fn<void()>([done] {
                if (done) done();
            }));
            else if (done) done();
        }
        void refreshHome() override { HomeModule::instance()->refreshHome(); }
    };
    UIHomeLink::install(std::make_shared<HomeUILink>());
    for (const auto& r : routes()) {
        const Route route = r;
        // The handler owns its copy of the route and does not depend on the table's storage.
        bindGameUI(route.event, MessageFn([this, route](const MessagePtr&) { open(route); }));
    }
}

std::shared_ptr<PanelHome> HomeModule::panel() {
    return std::dynamic_pointer_cast<PanelHome>(UIMain::instance()->getPanel(PanelHome::ID));
}

std::string HomeModule::bustPath(const std::string& commonResID) {
    // The id becomes part of a file name: one that could leave the bust folder is refused.
    if (!ArtNames::isPlainName(commonResID)) {
        Utility::debug(kClass, "avatar id refused as a file name: " + commonResID);
        return std::string(BUST_FALLBACK) + PICTURE_EXT;
    }
    const std::string own = std::string(BUST_PREFIX) + commonResID + PICTURE_EXT;
    // A plain id without a picture of its own gets the same fallback as a refused one, so callers
    // always receive a path, though not a promise that the fallback file exists.
    return ResManager::instance().checkRes(own) ? own : std::string(BUST_FALLBACK) + PICTURE_EXT;
}

std::shared_ptr<UserInfoUiData> HomeModule::buildUserInfo() {
    auto user = UserManager::instance().user;
    auto info = std::make_shared<UserInfoUiData>();
    if (!user) return info;
    auto users = UserContainer::current();
    // This writes to the user itself, not just to the summary: a player without an avatar id keeps
    // the default one from here on. It must come before the hero lookup below, which reads
    // userIcon.
    if ((!user->userIcon || user->userIcon->empty()) && users && users->defaultIcon) user->userIcon = users->defaultIcon;
    info->nickName = user->name.value_or("");
    info->userLevel = user->level;
    info->curExp = user->exp;
    info->maxExp = users ? users->readMaxExp(user->level) : 0;
    if (auto heroes = HeroContainer::instance(); heroes && user->userIcon) {
        if (auto hero = heroes->readHeroData(*user->userIcon)) {
            // Both pictures come from the hero's quality 1 entry, whatever quality the player's
            // own hero has: icon "1" is the small one, icon "2" the one the bust and figure are
            // chosen by. A missing hero, quality or icon leaves the field at its default.
            auto q = hero->qualityDatas.find(1);
            if (q != hero->qualityDatas.end() && q->second && q->second->icons) {
                const auto& icons = *q->second->icons;
                if (auto it = icons.find("1"); it != icons.end()) info->smallResID = it->second;
                if (auto it = icons.find("2"); it != icons.end()) info->commonResID = it->second;
            }
        }
    }
    info->vipLevel = user->topUpData ? user->topUpData->vipLevel : 0;
    return info;
}

bool HomeModule::noticeDue() const {
    auto& link = HomeFeatureLink::get();
    const auto open = link.gameNoticeIsOpen();
    // This tests whether there is an answer at all, while *open below is the answer itself. The
    // notice is due only when that answer is false, so an empty optional must not fall through as
    // false.
    if (!open) return false;  // no notice in this build
    auto user = UserManager::instance().user;
    const int32_t lv = link.gameNoitceOpenLv();
    // The level limit is inclusive: with an opening level of 10, a level 10 player gets the notice
    // and a level 9 player does not. Without a user it is never due.
    return !UIMain::instance()->guideMode() && !*open && user && user->level >= lv;
}

void HomeModule::showPanel() {
    auto& link = HomeFeatureLink::get();
    // When the guide fight starts, it takes the screen over: nothing is refreshed and no panel
    // opens.
    if (link.startGuideFight()) return;
    // The flag covers only the synchronous refreshHome call. It tells that refresh to leave the
    // tutorial refresh to finishAvatar if an avatar load is about to follow.
    fromShowPanel_ = true;
    refreshHome();
    fromShowPanel_ = false;
    // On this road the home panel is not opened and no avatar is loaded; the function returns
    // after the notice is up and the login scene is gone.
    if (noticeDue()) {
        if (auto* bg = background()) {
            bg->show();
            bg->fadeOut();
        }
        link.showNotice(0);
        link.hideScene();
        link.removeLoginMc();
        if (auto* bg = background()) {
            bg->show();
            if (bg->bFadeOut()) bg->fadeIn();
        }
        return;
    }
    if (auto* bg = background()) {
        bg->show();
        if (bg->bFadeOut()) bg->fadeIn();
    }
    // refreshHome has already handed the panel its new summary, so the flag read here reflects the
    // current avatar.
    if (panel()->isChangeHeroRes()) UIMain::instance()->showLoading(Fn<void()>(this, &HomeModule::loadAvatar));
    else openPanel();
}

void HomeModule::openPanel() { UIMain::instance()->showPanel(PanelHome::ID, true, false); }

// Runs once the loading screen calls back. Each way through it, whether figure, bust or no
// picture, must end in finishAvatar, since that is what hides the loading screen and opens the
// home.
void HomeModule::loadAvatar() {
    auto home = panel();
    if (!home->isChangeHeroRes()) {
        finishAvatar();
        return;
    }
    const std::string id = home->heroCommonRes();
    // An id "hero004" gives "Phero004", the form hasFigure compares with. Ids with a figure take
    // the skeletal road; the others fall back to a still bust picture.
    const std::string figureId = "P" + id;
    if (AnimatedFigure::hasFigure(figureId)) {
        AnimatedFigure::preloadUnit(figureId, [figureId] {
            auto self = HomeModule::instance();
            // If no figure can be built, the avatar is left as it was and the home still opens.
            if (auto f = AnimatedFigure::createFigure(figureId)) panel()->heroRes(f);
            self->finishAvatar();
        });
        return;
    }
    const std::string path = bustPath(id);
    // The name carries the summary's avatar id even when path is the fallback picture, so it tells
    // which avatar was asked for, not which file was drawn.
    const std::string name = std::string(BUST_PREFIX) + (panel()->userInfo() ? panel()->userInfo()->commonResID : id);
    auto view = ResManager::instance().getDisplayRes(path, [path, name](const ImageViewPtr& v, const amf::Value&) {
        if (v && v->hasPixels()) {
            auto img = ImageWrapper::create(*v, path);
            img->setName(name);
            panel()->heroRes(img);
        }
        HomeModule::instance()->finishAvatar();
    });
    // A null view is taken as no picture to wait for, so the road is finished here instead of in
    // the callback.
    if (!view) {
        Utility::debug(kClass, "no bust picture for the avatar: " + path);
        finishAvatar();
    }
}

// The fighting-power ranking's key follows the activity's end, written after the tutorial's rules (which close
// it) on every home: the first one, whose tutorial refresh waits for the avatar, as every later one. The top bar
// has no place for the key, so nothing shows either way.
void HomeModule::refreshFightingRankBtn() {
    auto home = panel();
    if (!home) return;
    // The key is shown while the activity is not overdue and hidden afterwards. refreshBtn follows
    // because setBtnVisible is paired with it at every change of a key here.
    home->setBtnVisible(HomeKeys::FIGHTING_RANK, !HomeFeatureLink::get().fightingPowerIsoverdue());
    home->refreshBtn();
}

// The common end of the avatar roads. The tutorial refresh that refreshHome skipped is made up
// here, before the panel opens, so the controls appear with current rules. The login scene is
// removed last, when the home is already there to replace it.
void HomeModule::finishAvatar() {
    UIMain::instance()->hideLoading();
    refreshGuide();
    refreshFightingRankBtn();
    openPanel();
    auto& link = HomeFeatureLink::get();
    link.hideScene();
    link.removeLoginMc();
}

void HomeModule::refreshHome() {
    MainModule::instance()->refreshTop();
    auto home = panel();
    if (!home) return;
    // The summary goes in before isChangeHeroRes is asked below.
    home->userInfo(buildUserInfo());
    // A bust avatar keeps the reload flag up, so only showPanel's own refresh leaves the tutorial refresh
    // to the avatar load; every other refresh runs it, or the controls would keep stale rules for good.
    if (!home->isChangeHeroRes() || !fromShowPanel_) refreshGuide();
    refreshLoginBonusBtn();
    auto& link = HomeFeatureLink::get();
    link.refreshHomeBtnTips();
    link.refreshFriendsTips();
    refreshFightingRankBtn();
    MainModule::instance()->refreshFighting();
    // With a notice due, the marquee is held back; so it is in guide mode.
    if (noticeDue()) return;
    if (!UIMain::instance()->guideMode()) showMarquee();
}

void HomeModule::refreshGuide() {
    auto& link = HomeFeatureLink::get();
    link.showQuickGuide();
    link.openHomeBtn();
    link.checkOpenFuntion();
}

void HomeModule::refreshLoginBonusBtn() {
    // This only ever hides the key, once the carnival view is closed; while it is open, the key's
    // visibility is left to others.
    if (!HomeFeatureLink::get().carnivalViewClosed()) return;
    auto home = panel();
    home->setBtnVisible(HomeKeys::LOGIN_BONUS, false);
    home->refreshBtn();
}

void HomeModule::refreshHomeBtn(int32_t key, bool visible) {
    auto home = panel();
    home->setBtnVisible(key, visible);
    home->refreshBtn();
}

// Puts up the marquee and feeds it at most one waiting tip. With three tips queued, three calls
// are needed to show them all, and each tip is removed from the user as it is handed over.
void HomeModule::showMarquee() {
    auto ui = UIMain::instance();
    ui->showTop(MARQUEE, false);
    auto marquee = std::dynamic_pointer_cast<PanelMarquee>(ui->cachedPanel(MARQUEE));
    if (!marquee) return;
    marquee->setTxtListLen(MARQUEE_LIMIT);
    auto user = UserManager::instance().user;
    if (user && !user->fameTips.empty()) {
        // The text is copied before the erase, which would leave a reference to the front element
        // dangling.
        const std::string tip = user->fameTips.front();
        user->fameTips.erase(user->fameTips.begin());
        marquee->insertTxt(tip);
    }
}

void HomeModule::hideMarquee() { UIMain::instance()->hideTop(); }

void HomeModule::open(const Route& route) {
    // An entry holding an empty function counts as not built, since calling it would throw.
    auto it = features().find(route.feature);
    if (it == features().end() || !it->second) {
        Utility::debug(kClass, "feature not built: " + route.feature + " (" + route.event + ")");
        comingSoon(route);
        return;
    }
    // The marquee goes before the feature opens: its top layer may be what the feature shows next.
    if (!route.keepMarquee) hideMarquee();
    // The run is shared because the callbacks of successive loads carry it on after this function
    // has returned; it lives as long as one of them holds it.
    auto run = std::make_shared<HomeLoadRun>();
    run->route = route;
    // Clearing comes before showLoading, so that it cannot clear the loading screen as well.
    if (route.hideAllFirst) UIMain::instance()->hideAllPanel();
    if (route.loading) {
        // The route's sheets and picture are decoded on other threads while the spinner fades in; the loads
        // behind it take those pixels instead of decoding them one after the other on this thread.
        for (const auto& folder : route.folders) TextureManager::instance().decodeAhead(folder);
        if (!route.picture.empty()) ResManager::instance().decodeAhead(route.picture + PICTURE_EXT);
        // The loads answer frames later, maybe after a logout has released this instance: they hold it weakly.
        UIMain::instance()->showLoading(Fn<void()>([weak = weak_from_this(), run] {
            if (auto self = weak.lock()) self->loadStep(run);
        }));
    } else {
        // Without the loading flag the feature is called within this call, with empty art, and any
        // folders or picture in the route would be ignored.
        finish(run);
    }
}

// Starts one load and returns; the load's callback calls this again for the next. For event 206,
// next runs from 0 to 4 over four folders, a fifth pass loads the picture, and a sixth reaches
// finish. Folders therefore load strictly in order, one at a time.
void HomeModule::loadStep(std::shared_ptr<HomeLoadRun> run) {
    if (run->next < run->route.folders.size()) {
        // next moves on before the load starts, so the callback finds the following folder even if
        // it is called at once.
        const std::string folder = run->route.folders[run->next++];
        // The texture loader says nothing of a folder that is not there: without this the loading screen,
        // which blocks every touch, would stay for good.
        if (Utility::readAllSubFiles(folder, true).empty()) {
            giveUp("texture folder missing: " + folder);
            return;
        }
        TextureManager::instance().loadTextures(folder, TextureLoadedFn([weak = weak_from_this(), run](const TextureMapPtr& map) {
                                                    auto self = weak.lock();
                                                    if (!self) return;
                                                    // Each folder overwrites the map, so the feature
                                                    // receives the last one's: for event 206 that of
                                                    // "ui_assets/panel/tower". Textures of the earlier
                                                    // folders are not handed over through art.
                                                    run->art.map = map;
                                                    self->loadStep(run);
                                                }),
                                                true);
        return;
    }
    // The second test ends the recursion: once the picture is set, the next pass falls through to
    // finish.
    if (!run->route.picture.empty() && !run->art.picture) {
        const std::string path = run->route.picture + PICTURE_EXT;
        auto view = ResManager::instance().getDisplayRes(path, [weak = weak_from_this(), run, path](const ImageViewPtr& v,
                                                                                                  const amf::Value&) {
            auto self = weak.lock();
            if (!self) return;
            if (!v || !v->hasPixels()) {
                self->giveUp("background picture unreadable: " + path);
                return;
            }
            run->art.picture = ImageWrapper::create(*v, path);
            self->loadStep(run);
        });
        if (!view) giveUp("background picture missing: " + path);
        return;
    }
    finish(run);
}

void HomeModule::finish(std::shared_ptr<HomeLoadRun> run) {
    auto ui = UIMain::instance();
    // With keepLoading set, as for event 201, the feature must hide the loading screen itself, or
    // it stays over everything.
    if (run->route.loading && !run->route.keepLoading) ui->hideLoading();
    // The entry is looked up again because frames may have passed since open checked it.
    auto it = features().find(run->route.feature);
    if (it == features().end() || !it->second) return;
    // The result is dropped on purpose: it clears a mark left by an earlier call, so that the one
    // read after the feature ran can only come from this feature.
    ui->takeUnmadePanel();
    it->second(run->art);
    // A feature whose screen is not in this build opens nothing: answer as for a feature not built.
    if (auto unmade = ui->takeUnmadePanel()) {
        Utility::debug(kClass, "screen not built: " + *unmade + " (" + run->route.feature + ")");
        comingSoon(run->route);
    }
}

void HomeModule::comingSoon(const Route& route) {
    // The marquee shares the top layer with the dialog: it goes first, or it would take the dialog with it.
    if (!route.keepMarquee) hideMarquee();
    ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue(COMING_SOON_TEXT));
    giveTouchBack();
}

// Ends a run whose art cannot be had. The loading screen goes first, then touch returns; the
// feature is not called and no dialog is shown, so the log line is the only trace.
void HomeModule::giveUp(const std::string& why) {
    Utility::debug(kClass, why);
    UIMain::instance()->hideLoading();
    giveTouchBack();
}

void HomeModule::giveTouchBack() {
    // The tapped scene stopped taking touches for a screen that is not coming.
    auto home = std::dynamic_pointer_cast<PanelHome>(UIMain::instance()->cachedPanel(PanelHome::ID));
    // The cached panel may be absent or of another type; then there is no home to give touch back
    // to.
    if (!home) return;
    // Touch is restored on the panel and on its content separately, as the tapped scene inside
    // keeps its own state.
    home->setTouchable(true);
    home->homeContent()->giveTouchBack();
}

}  // namespace vt
