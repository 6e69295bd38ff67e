#pragma once
// The home controller: opens the home screen after the zone login (the notice first when it is due), keeps
// what it shows up to date (summary, tutorial rules, red dots, marquee), and answers the 29 events of the home
// controls. Each event opens one feature; where the feature needs art that is not loaded yet, the module first
// shows the loading screen, loads the feature's texture folders one after another and its background picture,
// and only then calls the feature.
//
// Features and the tutorial live beside this one: the program installs the calls that exist (features(),
// HomeFeatureLink). A control whose feature is not in this build logs and shows the "coming soon" text; a feature whose
// art is missing hides the loading screen, gives touch back and logs. The module keeps no state of its own.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/gpu/DisplayObject.h"

namespace vt {

class PanelHome;
class UserInfoUiData;

// What a feature is handed once its art is in: the atlas map of the last folder loaded and the background
// picture, when it has one.
struct HomeFeatureArt {
    TextureMapPtr map;
    gpu::DisplayObjectPtr picture;
};

// What the home needs of the tutorial, the notice and the other modules, installed by the program; the defaults
// answer as if the module were absent (no guide fight, no notice, no tips, nothing hidden).
class HomeFeatureLink : public Installed<HomeFeatureLink> {
public:
    virtual bool startGuideFight() { return false; }              // GuideModule.startGuideFight
    virtual void showQuickGuide() {}                              // GuideModule.showQuickGuide
    virtual void openHomeBtn() {}                                 // GuideModule.openHomeBtn
    virtual void checkOpenFuntion() {}                            // GuideModule.checkOpenFuntion
    // NoticeModule.gameNoticeIsOpen; none: this build has no notice (and showNotice is never asked).
    virtual std::optional<bool> gameNoticeIsOpen() { return std::nullopt; }
    virtual int32_t gameNoitceOpenLv() { return 0; }              // NoticeContainer.gameNoitceOpenLv
    virtual void showNotice(int32_t returnId) { (void)returnId; }  // NoticeModule.showPanel(return id)
    virtual void hideScene() {}                                   // SceneManager.hideScene
    virtual void removeLoginMc() {}                               // LogoModule.removeLoginMc
    virtual bool carnivalViewClosed() { return false; }           // the seven-day carnival record's viewClosed
    virtual void refreshHomeBtnTips() {}                          // SocietyModule.refreshHomeBtnTips
    virtual void refreshFriendsTips() {}                          // FriendsModule.refreshFriendsTips
    virtual bool fightingPowerIsoverdue() { return false; }       // the operating-activity record
};

class HomeModule : public BaseModule, public std::enable_shared_from_this<HomeModule> {
public:
    static constexpr const char* BUST_PREFIX = "art_assets//bust/home_";
    static constexpr const char* BUST_FALLBACK = "art_assets//bust/home_hero004";
    static constexpr const char* PICTURE_EXT = ".png";
    // "Opening soon, stay tuned": the text the unopened activity building shows.
    static constexpr const char* COMING_SOON_TEXT = "UI_HOME_ACTIVITY_OPEN_LV_TIPS";
    static constexpr int32_t MARQUEE_LIMIT = 50;

    // One home control's road to its feature.
    struct Route {
        std::string event = {};
        std::string feature = {};          // the name features() knows it by
        std::vector<std::string> folders = {};  // loaded in order behind the loading screen
        std::string picture = {};          // a background picture loaded after the folders
        bool loading = false;              // behind the loading screen
        bool hideAllFirst = false;         // every panel and top-bar layer cleared before
        bool keepLoading = false;          // the feature's reply takes the loading screen away
        bool keepMarquee = false;
    };
    static const std::vector<Route>& routes();

    using FeatureFn = std::function<void(const HomeFeatureArt&)>;
    // Installed by the program for the features this build contains, by Route::feature.
    static std::map<std::string, FeatureFn>& features();

    static std::shared_ptr<HomeModule> instance() { return readModule<HomeModule>(); }

    void initDesignData() override {}
    void initNetwork() override {}
    void initUICallback() override;

    void showPanel();
    void refreshHome();
    void refreshGuide();
    // Key 106 by the fighting-power activity's end, after the tutorial's rules.
    void refreshFightingRankBtn();
    void refreshLoginBonusBtn();
    void refreshHomeBtn(int32_t key, bool visible);

    // The summary of the current player (the avatar id written first when the player has none).
    static std::shared_ptr<UserInfoUiData> buildUserInfo();
    // The home panel, made on first use.
    static std::shared_ptr<PanelHome> panel();
    // The bust picture of an avatar id: its own when it exists and the id is a plain name, else the fallback.
    static std::string bustPath(const std::string& commonResID);

    // Runs a control's road (the handlers of the 29 events come here).
    void open(const Route& route);

private:
    bool noticeDue() const;
    void openPanel();
    void loadAvatar();
    void finishAvatar();
    void showMarquee();
    void hideMarquee();
    void loadStep(std::shared_ptr<struct HomeLoadRun> run);
    void finish(std::shared_ptr<struct HomeLoadRun> run);
    void giveUp(const std::string& why);
    // A control that opens nothing: its "coming soon" dialog, and touches back to the home.
    void comingSoon(const Route& route);
    void giveTouchBack();

    // Set while showPanel's own refresh runs.
    bool fromShowPanel_ = false;
};

}  // namespace vt
