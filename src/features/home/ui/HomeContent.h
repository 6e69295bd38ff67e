#pragma once
// The home screen's content. It keeps, per button key, whether the control is open and whether it carries a
// red-dot tip; shows one of three scenes (the town, the hero sub-menu, the return town) with the one top bar
// and the five summary widgets moved into it; turns every tap into the key's UI event 12 frames after the
// click effect starts, the screen taking no touches meanwhile; and keeps the avatar (a skeletal figure or a
// bust picture) with the flag that tells the home module to load it again.
//
// Values written before the widgets or scenes exist are stored and applied when they are made.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/events/GlobalTimer.h"
#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "features/home/ui/HomeKeys.h"
#include "platform/gpu/Point.h"

namespace vt {

class AnimatedFigure;
class HomeMoney;
class HomeReturnPanelMultiLayer;
class HomeSceneMc;
class HomeShowMultiLayer;
class HomeShowTowPanelMultiLayer;
class HomeTop;
class HomeUserBorder;
class HomeUserFighting;
class HomeUserInfo;
class UserInfoUiData;

class HomeContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t CLICK_DELAY_FRAMES = 12;
    static constexpr const char* SYSTEM_EVENT = "event_panel_home_userinfo_btn_click";

    static std::shared_ptr<HomeContent> create();
    void setSize(double w, double h) override;

    void show() override;
    void hide() override;
    void clearPanel();
    // Touches back to the screen and the shown scene after a tap that opened nothing.
    void giveTouchBack();

    // --- summary
    void userInfo(const std::shared_ptr<UserInfoUiData>& info);
    const std::shared_ptr<UserInfoUiData>& userInfo() const { return info_; }
    void setEnergy(int32_t current, int32_t cap);
    void fighting(int32_t v);
    void cash(int32_t v);
    void money(int32_t v);

    // --- avatar
    const std::string& heroCommonRes() const { return avatarId_; }
    void heroCommonRes(const std::string& id);
    bool isChangeHeroRes() const { return reload_; }
    // A skeletal figure or a bust picture; the one held before is disposed.
    void heroRes(const gpu::DisplayObjectPtr& obj);
    const std::shared_ptr<AnimatedFigure>& heldFigure() const { return figure_; }
    const gpu::DisplayObjectPtr& heldPicture() const { return picture_; }

    // --- tables
    void setBtnVisible(int32_t key, bool open);
    void setTipsVisible(int32_t key, bool tip);
    void refreshBtn();
    void refreshBtnTips();
    const HomeBtnTablePtr& visibility() const { return visible_; }
    const HomeBtnTablePtr& tips() const { return tips_; }

    // --- taps
    void onClickHomeBtn(int32_t key, int32_t stageX, int32_t stageY);
    void onClickAniFinished(int32_t key);
    void onClickHero();
    void onClickBackPanel();

    // --- tutorial
    void guideClickBtn(int32_t key) { onClickAniFinished(key); }
    std::optional<gpu::Point> getHomePoint(int32_t key) const;
    void guideClickHeroCard() { onClickHero(); }
    void guideClickBack() { onClickBackPanel(); }
    bool guideIsTowPanel() const;

    bool isTowPanel = false;

    // --- what tests read
    const std::shared_ptr<HomeShowMultiLayer>& homeScene() const { return home_; }
    const std::shared_ptr<HomeShowTowPanelMultiLayer>& towScene() const { return tow_; }
    const std::shared_ptr<HomeReturnPanelMultiLayer>& returnScene() const { return return_; }
    const gpu::SpritePtr& sceneHolder() const { return holder_; }
    const std::shared_ptr<HomeTop>& topBar() const { return top_; }
    const std::shared_ptr<HomeUserBorder>& border() const { return border_; }
    const std::shared_ptr<HomeUserInfo>& nameWidget() const { return name_; }
    const std::shared_ptr<HomeUserFighting>& fightingWidget() const { return fighting_; }
    const std::shared_ptr<HomeMoney>& cashWidget() const { return cash_; }
    const std::shared_ptr<HomeMoney>& moneyWidget() const { return money_; }
    const gpu::DisplayObjectPtr& systemButton() const { return systemBtn_; }
    const MultiLayerMcPtr& clickEffect() const { return clickFx_; }
    bool clickPending() const { return clickTimer_.pending(); }

    void dispose() override;

protected:
    HomeContent();

private:
    void build();
    void makeWidgets();
    void fillWidgets();
    void handTo(HomeSceneMc& scene);
    void placeAvatar(HomeSceneMc* scene);
    void setTopType(int32_t type);
    void setTopTouchable(bool v);
    void raise(const std::string& event);
    void afterHide();

    // The width the sub-menu keeps free at the bar's right end for the system and back buttons.
    static constexpr double SUB_MENU_TOP_RESERVE = 250;
    double w_ = 1280, h_ = 720;
    std::shared_ptr<UserInfoUiData> info_;
    int32_t fightingV_ = 0, cashV_ = 0, moneyV_ = 0, energy_ = 0, energyCap_ = 0;
    std::string avatarId_;
    std::shared_ptr<AnimatedFigure> figure_;
    gpu::DisplayObjectPtr picture_;
    bool reload_ = true;
    HomeBtnTablePtr visible_ = std::make_shared<HomeBtnTable>();
    HomeBtnTablePtr tips_ = std::make_shared<HomeBtnTable>();

    std::shared_ptr<HomeShowMultiLayer> home_;
    std::shared_ptr<HomeShowTowPanelMultiLayer> tow_;
    std::shared_ptr<HomeReturnPanelMultiLayer> return_;
    std::shared_ptr<HomeTop> top_;
    std::shared_ptr<HomeUserInfo> name_;
    std::shared_ptr<HomeUserFighting> fighting_;
    std::shared_ptr<HomeMoney> cash_, money_;
    std::shared_ptr<HomeUserBorder> border_;
    MultiLayerMcPtr ambient_, clickFx_;
    gpu::DisplayObjectPtr systemBtn_;
    std::shared_ptr<class GpuEventDispatcher> systemTap_;
    gpu::SpritePtr holder_;
    TimerHandle clickTimer_, hideTimer_;
};

}  // namespace vt
