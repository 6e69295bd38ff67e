#pragma once
// The UI root: one container, scaled to the screen by GpuMain, holding every panel of the game in a fixed
// stack of layers. It owns the panel dictionary (id to class name, and the factories registered by class
// name), the panel cache (one instance per id, made on first use), the back stack of full-screen panels and
// the switch between them, the top bar, the overlay layers (top dialog, mode, show, bottom bars, exit
// question), the spinner and the progress screen, the root's touch switch and its lock, the tutorial layers,
// the screen shake and the UI background layer. Its own UI-event table is the registry of the modules'
// bindings (bindEvent): a panel copies the receivers of the events it raises when it is created, and a
// binding dropped or replaced later reaches the copies of the panels still alive.
//
// Children: _uiMainLayer (below) with, bottom to top, bg, bottom, topB, panel, homePanel, topT, guideShield,
// quickGuide, guide, top, mode, ani, progress, loading; and _logoutLayer above it (so the spinner, which
// switches _uiMainLayer off, leaves the exit question touchable).
//
// A panel switch (showPanel, returnPanel) completes in the old panel's fade-out callback, possibly frames
// later; meanwhile the panel and top-bar layers take no touches (showPanel). Panels released while they still
// lie on a layer are taken off it first; the current panel released by returnPanel is destroyed only when its
// fade-out has taken it off.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/GuideUiData.h"
#include "core/base/Installed.h"
#include "core/data/XMLInfo.h"
#include "core/events/Binding.h"
#include "core/events/GlobalTimer.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/amf/Value.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuAnimation;

// What the UI root asks of the home screen above it: its background (shown, faded in) and its refresh. The home
// module installs it; until then there is no background to show and nothing to refresh.
class UIHomeLink : public Installed<UIHomeLink> {
public:
    virtual void showHomeBackground() {}                      // Background.show
    virtual bool homeBackgroundFadedOut() { return false; }   // Background.bFadeOut
    // Background.fadeIn(done); with no background the fade is over at once.
    virtual void fadeInHomeBackground(std::function<void()> done) {
        if (done) done();
    }
    virtual void refreshHome() {}                             // HomeModule.refreshHome
};

// The frame's confirm dialog (ConfirmModule.showPanel: text, confirm, cancel) for the framework's own questions.
// The confirm module installs it; until then the question is only logged.
class UIConfirmLink : public Installed<UIConfirmLink> {
public:
    virtual void showConfirm(const std::string& text, std::function<void()> onConfirm, std::function<void()> onCancel);
};

// The UI root's sounds and textures. The GPU root installs the sound manager's panel music; without it the
// panels are silent. The textures of initRes load through the display framework's texture manager.
class UIMediaLink : public Installed<UIMediaLink> {
public:
    virtual void playPanelId(const std::string&) {}           // SoundManager.playPanelId
    virtual void playId(const std::string&) {}                // SoundManager.playId
    virtual void loadTextures(const std::string& path, std::function<void()> done);
};

// The battle's common motion of a file name (for the result screen's shake), answered by the battle's art
// descriptors once the battle installs them; none before. Kept apart from the sounds, which another library
// answers.
class UIBattleMotionLink : public Installed<UIBattleMotionLink> {
public:
    virtual XMLInfoPtr battleMotion(const std::string&) { return nullptr; }
};

class UIMain : public GpuDisplayBase {
public:
    using PanelFactory = std::function<GpuDisplayBasePtr()>;

    static constexpr const char* FADE_IN_XML = "panel_fade_in.xml";
    static constexpr const char* SHAKE_XML = "screen_shake_win.xml";

    // The one root; made on first use, which also installs the frame's answers for the display framework and
    // the core (texts, language, UI size, the common fade-in, spinner and touch switch).
    static const std::shared_ptr<UIMain>& instance();
    static bool exists();
    // Tests: a fresh root (the old one disposed).
    static void resetForTests();

    // --- size
    // Stores the ceiling of each side as the UI size; existing panels are not resized.
    void setSize(double w, double h) override;
    double uiWidth() const { return newWidth_; }
    double uiHeight() const { return newHeight_; }
    const XMLInfoPtr& commonFadeInXMLInfo() const { return commonFadeInXMLInfo_; }

    // --- the modules' event bindings
    // The receiver of an event name, held by the receiver: the panels alive that named the earlier receiver
    // of the name now name this one, and dropped, the binding leaves the root and those panels.
    [[nodiscard]] Binding bindEvent(const std::string& name, ICallback* cb);

    // --- panel dictionary and cache
    const std::map<std::string, std::string>& classDict() const { return classDict_; }
    // The factory of a panel class: key is a qualified class name of the dictionary or a panel id (its class
    // is then the dictionary's, or the id itself for an id the dictionary lacks).
    void registerPanelClass(const std::string& key, PanelFactory factory);
    // Libraries above the frame (the shared screens) hand in their panel classes once at start-up; every root
    // made afterwards (and the present one) registers them.
    static void addPanelClasses(const std::function<void(UIMain&)>& registrar);
    bool hasPanelClass(const std::string& id) const;
    // The cached panel of the id, else created (with the switch callbacks when isPanel, except "PanelTips").
    // Null, with a log line, for an id without class.
    GpuDisplayBasePtr getPanel(const std::string& key, bool isPanel = true);
    GpuDisplayBasePtr createPanel(const std::string& key, bool isPanel = true);
    // The cached panel, or null (creates nothing).
    GpuDisplayBasePtr cachedPanel(const std::string& key) const;
    bool hasPanel(const std::string& key) const { return plDict_.count(key) > 0; }
    const std::map<std::string, GpuDisplayBasePtr>& panelCache() const { return plDict_; }
    // Releases the cached panel of the id: off its layer, cleared, destroyed, dropped. The stack is unchanged.
    void delPanel(const std::string& key);
    void dropPanel(const std::string& key) { delPanel(key); }

    // --- full-screen panels
    GpuDisplayBasePtr showPanel(const std::string& key, bool bShowTop = false, bool topIsBottom = true);
    // The id of the last panel that showPanel could not make (its screen is not in this build), cleared by the
    // read: a caller that opened a feature learns that nothing came up.
    std::optional<std::string> takeUnmadePanel() { return std::exchange(unmadePanel_, std::nullopt); }
    // Back to a panel on the stack, releasing every panel above it. An id not on the stack is logged and
    // changes nothing.
    void returnPanel(const std::string& key, bool isTowPanel = false);
    void showUpperPanel(bool bl = true, int32_t upperIndex = 1);
    std::string upperPanel() const;
    void hidePanel();
    const std::optional<std::string>& curPanel() const { return currPanelID_; }
    void setCurPanel(std::optional<std::string> id) { currPanelID_ = std::move(id); }
    const std::optional<std::string>& newPanelID() const { return newPanelID_; }
    void hideAllPanel();
    void delAllPanel();
    const std::vector<std::string>& panelStack() const { return panelStack_; }

    // --- overlay layers
    void showTop(const std::string& key, bool isShow = true);
    void hideTop();
    void showMode(const std::string& key, bool isShow = true);
    void hideMode();
    void showAniLayer(const std::string& key, bool touch = false);
    void hideAniLayer();
    void showBottom(const std::string& key);
    void hideBottom();
    void showLogout(const std::string& key);
    void hideLogout();

    // --- spinner and progress screen
    void showLoading(const Fn<void()>& fn = nullptr, int32_t timer = 0);
    void hideLoading();
    void showProgressLoading(const Fn<void()>& fn, bool isShowBg = true, const Fn<void()>& blackFn = nullptr);
    void hideProgressLoading(const Fn<void()>& fn = nullptr);
    void clearProgressLoading();
    void initRes(const std::string& str, const Fn<void()>& fn);

    // --- root touch switch
    void setRootTouchable(bool v);
    void setUiTouchableCanSet(bool v) { uiTouchableCanSet_ = v; }
    bool uiTouchableCanSet() const { return uiTouchableCanSet_; }
    bool uiTouchable() const { return uiTouchable_; }

    // --- tutorial layers
    bool guideMode() const;
    void setGuideMode(bool v);
    const std::shared_ptr<GpuDisplayBase>& guideLayer() const { return guideLayer_; }
    void showGuide(const GuideUiDataPtr& uiData, int32_t x, int32_t y, const Fn<void()>& clickCb = nullptr,
                   int32_t w = 0, int32_t h = 0, int32_t delayedFrame = 0);
    void hideGuide();
    void showBattleGuide(const GuideUiDataPtr& uiData, const std::string& heroId,
                         const Fn<void(const amf::Value&)>& clickCb, bool isSkill = false, bool handMove = false);
    void showAutoBattleGuide(const GuideUiDataPtr& uiData, double x, double y, const Fn<void(const amf::Value&)>& clickCb,
                             const amf::Value& param = amf::Null{}, int32_t w = 100, int32_t h = 100);
    void showGuideOpenFunction(const std::string& str, int32_t type, const Fn<void()>& hideFinished = nullptr,
                               const amf::Value& param = amf::Null{});
    void showQuickGuide(const std::string& guideId, const amf::Value& ary, const Fn<void(const amf::Value&)>& fn = nullptr);
    void hideQuickGuide();
    bool guideShow() const { return guideShow_; }

    // --- others
    void shakeOnce(const std::string& key);
    void addUIBackground(const gpu::DisplayObjectPtr& obj);
    void removeUIBackground();

    // --- the layers (read by tests and by the few callers that need a layer itself)
    const std::shared_ptr<gpu::Sprite>& uiMainLayer() const { return uiMainLayer_; }
    const std::shared_ptr<GpuDisplayBase>& logoutLayer() const { return logoutLayer_; }
    const std::shared_ptr<GpuDisplayBase>& loadingLayer() const { return loadingLayer_; }
    const std::shared_ptr<GpuDisplayBase>& quickGuideLayer() const { return quickGuideLayer_; }
    const std::shared_ptr<gpu::Sprite>& guideShield() const { return guideShield_; }
    const std::shared_ptr<GpuDisplayBase>& progressLayer() const { return progressLayer_; }
    const std::shared_ptr<GpuDisplayBase>& aniLayer() const { return aniLayer_; }
    const std::shared_ptr<GpuDisplayBase>& modeLayer() const { return modeLayer_; }
    const std::shared_ptr<GpuDisplayBase>& topLayer() const { return topLayer_; }
    const std::shared_ptr<GpuDisplayBase>& homePanelLayer() const { return homePanelLayer_; }
    const std::shared_ptr<GpuDisplayBase>& topTLayer() const { return topTLayer_; }
    const std::shared_ptr<GpuDisplayBase>& panelLayer() const { return panelLayer_; }
    const std::shared_ptr<GpuDisplayBase>& topBLayer() const { return topBLayer_; }
    const std::shared_ptr<GpuDisplayBase>& bottomLayer() const { return bottomLayer_; }
    const std::shared_ptr<gpu::Sprite>& bgLayer() const { return bgLayer_; }
    // The seven icon folders freed on returning home.
    static const std::vector<std::string>& clearTextureAry();

    void dispose() override;

protected:
    UIMain();

private:
    void initClassDict();
    void showPanelTop(bool bShowTop, bool topIsBottom);
    void onShowFadeInAni(GpuDisplayBase* panel);
    void onShowFadeOutAni(GpuDisplayBase* panel);
    void onHideTopFinished();
    void releasePanel(const std::string& key);
    void destroy(const GpuDisplayBasePtr& panel);
    void onFadeOutLoading();
    void onInitRes();
    void onInitResLoaded();
    void bringGuideBack();
    void onLoadeGuideDelayed(const amf::Value&);
    void onClickMouseArea();
    void onClickBattleMouse();
    void onClickGuideMouseDown();
    void onClickBattleChangeHero(const std::string& heroId);
    void onClickBattleAutoMouse();

    double newWidth_ = 0, newHeight_ = 0;
    std::optional<std::string> currPanelID_;
    std::optional<std::string> newPanelID_;
    std::optional<std::string> unmadePanel_;
    XMLInfoPtr commonFadeInXMLInfo_;

    std::shared_ptr<GpuAnimation> aniShake_;
    bool uiTouchableCanSet_ = true;
    bool uiTouchable_ = true;
    Fn<void()> hideLoadingFn_;
    bool guideShow_ = false;
    int32_t delayedFrame_ = 0;
    TimerHandle guideDelay_;  // the tutorial layer brought back some frames later
    std::set<std::string> unboundReported_;
    // Panels this root filled with receivers, so a changed binding reaches their copies.
    std::vector<std::weak_ptr<GpuDisplayBase>> filled_;
    void replaceInFilled(const std::string& name, ICallback* from, ICallback* to);
    BindingAnchor anchor_;  // "panel/event" pairs no module binds, each logged once
    std::string initRes_;
    Fn<void()> cbInitResFinished_;
    Fn<void(const amf::Value&)> battleClientCb_;

    std::shared_ptr<GpuDisplayBase> logoutLayer_;
    std::shared_ptr<gpu::Sprite> uiMainLayer_;
    std::shared_ptr<GpuDisplayBase> loadingLayer_, guideLayer_, quickGuideLayer_;
    std::shared_ptr<gpu::Sprite> guideShield_;
    std::shared_ptr<GpuDisplayBase> progressLayer_, aniLayer_, modeLayer_, topLayer_, homePanelLayer_, topTLayer_,
        panelLayer_, topBLayer_, bottomLayer_;
    std::shared_ptr<gpu::Sprite> bgLayer_;

    std::map<std::string, std::string> classDict_;
    std::map<std::string, PanelFactory> factories_;  // by class name
    std::map<std::string, GpuDisplayBasePtr> plDict_;
    std::map<std::string, GpuDisplayBasePtr> delDict_;
    std::vector<std::string> panelStack_;
};

}  // namespace vt
