#pragma once
// The login controller: from the cover to the home screen and keeping the login alive.
// - Platform login: the platform layer's login, registration, logout and init events; a login success builds
//   the zone-login request (kept in loginMsg until logout) and puts the cover into its logged-in state.
// - Zone login: connectServer connects the link to the current zone; every connect of the link sends the kept
//   request (with the zone token of the last successful answer); the answer installs the player record and
//   opens the home screen or the create-player screen. The wait has a time limit (ZONE_LOGIN_TIMEOUT_MS): on
//   expiry the spinner goes and the network dialog offers a retry.
// - After the login: kicks log out; a queue push closes the link and retries after its cycle time; a lost
//   connection reconnects at once behind the loading overlay and logs in again silently, then sends what
//   features queued offline and has the fighting modules resend unanswered results; logout resets every module.
// Its single instance is its own: logout only initialises it again, so its fields live on where logout does
// not reset them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "core/events/Binding.h"
#include "core/events/GlobalTimer.h"
#include "core/net/Message.h"
#include "features/login/PanelCover.h"
#include "features/login/ZoneData.h"
#include "features/login/ZoneLoginMessages.h"
#include "frame/LoginRoadLink.h"
#include "platform/amf/Value.h"
#include "platform/net/TcpSocket.h"

namespace vt {

// What the login's steps need of features above it, installed by the program; the defaults do nothing.
class LoginFeatureLink : public Installed<LoginFeatureLink> {
public:
    // A zone login with a player record: the world-map bosses of the reply replace the known ones...
    virtual void forestBosses(const std::vector<amf::Value>& bosses) { (void)bosses; }
    // ...and the artifact-trial rank of the reply is taken...
    virtual void artifactRank(int32_t rank) { (void)rank; }
    // ...and the features' own player timers (the resource war's bread tick) are restarted.
    virtual void restartTimers() {}
    // Logout: the features' countdowns and ticks leave the scheduler.
    virtual void removeTimers() {}
    // The end of every start of the login road: the local notifications start (again).
    virtual void initLocalNotify() {}
    // A zone login without a player record: the create-player screen opens (the player feature's).
    virtual void createNewUser() {}
};

class LoginModule : public BaseModule {
public:
    static constexpr const char* DEFAULT_VERSION = "TOLK";
    static constexpr int32_t ZONE_LOGIN_TIMEOUT_MS = 18000;
    static constexpr const char* PANEL_SELECT_SERVER = "PanelSelectServer";
    static constexpr const char* EVENT_SELECT_SERVER_BACK = "event_panel_select_server_back_click";
    static constexpr const char* EVENT_SELECT_SERVER_ITEM = "event_panel_select_server_item_click";

    static const std::shared_ptr<LoginModule>& instance();

    // --- state (public where other modules and the development console read or write it)
    std::string loginId;
    std::shared_ptr<CZoneLoginRequest> loginMsg;
    bool isServerSelected = false;
    bool isFirstTimeLogin = true;
    bool platformInitFinished = false;
    int32_t platformInitLoginCode = 0;
    bool startLogined = false;
    std::optional<amf::Value> platformLoginSuccessEvent;
    bool isBind = false;
    std::string macAddress, advertisingId;
    int32_t loginQueueFrontAmount = 0;
    int32_t loginQueueTimePerUser = 0;
    double loginQueueCycleTime = 0;

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanleCover();
    void startLogin();
    void connectServer();
    void logout(bool reloadRes);
    void addEnergyTimer();
    void refreshEnergyRecTime();

    // --- platform events (the layer calls them through its listeners)
    void onPlatformLoginSuccess(const amf::Value& e);
    void onPlatformLoginFail(const amf::Value& e);
    void onPlatformRegistSuccess(const amf::Value& e);
    void onPlatformRegistFail(const amf::Value& e);
    void onPlatformLogoutSuccess(const amf::Value& e);
    void onPlatformInitFinish(const amf::Value& e);

    // --- link callbacks and server messages
    void onConnected(const net::SocketEvent& e);
    void onClosed(const net::SocketEvent& e);
    void onError(const net::SocketEvent& e);
    void onZoneLoginResponse(const std::shared_ptr<SZoneLoginResponse>& msg);
    void onZoneKickResponse(const std::shared_ptr<SZoneKickResponse>& msg);
    void onZoneLoginQueueResponse(const std::shared_ptr<SZoneLoginQueueResponse>& msg);
    void cancelQueueLogin();

    // --- UI events
    void onClickCover(const MessagePtr&);
    void onClickSelectServer(const MessagePtr&);
    void onClickSelectServerBack(const MessagePtr&);
    void onClickSelectServerItem(const MessagePtr& msg);
    void onClickAccountLogin(const MessagePtr&);
    void onClickVisitorsLogin(const MessagePtr&);
    void onClickFacebookLogin(const MessagePtr&);
    void onClickLogout(const MessagePtr&);

    // The zone list as the zone selection screen gets it: every zone (index descending), the recent zones (the
    // newest two last-login entries still listed) and the row of the current zone (0 when it is not listed).
    struct ZoneList {
        std::vector<std::shared_ptr<ZoneData>> all, recent;
        int32_t selected = 0;
    };
    static ZoneList zoneList();

    // The resend after a re-login: each fighting mode resends its unanswered finish request unless its number
    // is among those just flushed (true in the map). The battle controller is asked first, then the modes in
    // the order of RELOGIN_ORDER whatever the order they register in; a name not listed there comes last.
    using ReloginResend = std::function<void(const std::optional<std::map<int32_t, bool>>&)>;
    static void addReloginResend(const std::string& name, ReloginResend fn);
    static constexpr const char* RELOGIN_ORDER[] = {"storyline", "guide", "activity", "tower", "arena", "forest", "artifact"};

    // Compatibility with the start-up flow: the current zone (ZoneManager).
    static std::shared_ptr<ZoneData> currentZone();
    // The cover's version text: the stored code version ("TOLK" when none) and the launcher's logic version.
    static std::string versionText();
    // The text of a platform login failure reason (the table of reasons), and of a registration failure.
    static std::string loginFailText(int32_t reason, bool onInitScreen, const std::string& boundLoginId);
    static std::string registFailText(int32_t reason);
    // The queue dialog's text.
    static std::string queueText(int32_t frontAmount, int32_t timePerUser);
    // The kick's text (code's own text, then the reason after a line break).
    static std::string kickText(int32_t code, const std::string& reason);

    std::shared_ptr<PanelCover> cover();
    bool zoneLoginPending() const { return zoneLoginPending_; }

    static void resetForTests();

private:
    void onLoginSuccess(const amf::Value& e);
    void onZoneLoginSuccess(const SZoneLoginResponse& answer);
    void showLoginButtons();
    void doConnect(const std::shared_ptr<ZoneData>& zone);
    void showConfirmPanel(const std::string& text, std::function<void()> ok);
    void armZoneLoginTimer();
    void disarmZoneLoginTimer();
    void onZoneLoginTimeout();
    void onQueueRetry();
    void onReloadTimer();
    void reloginResend();
    std::shared_ptr<CZoneLoginRequest> newRequest(const amf::Value& e);

    bool zoneLoginPending_ = false;
    TimerHandle zoneLoginTimeout_;  // from the zone login request to its answer
    TimerHandle queueRetry_;        // the next try while the zone keeps the player in its queue
    TimerHandle reload_;            // the reload after a logout that reloads the resources
    Binding connected_, closed_, error_;  // the link's connection events, as long as the instance lives
};

}  // namespace vt
