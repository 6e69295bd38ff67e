/*
 * Runs the player-information screen around one info widget, which ensure creates on first need,
 * whether data, the texture load or show comes first. build adds the tabs and title once, and show
 * fades the widget in and reports the panel as shown. User actions go out as events through the
 * owning panel. The back button closes the avatar chooser first; otherwise it leaves for the home
 * screen, renewing the home figure beforehand if the bust id differs.
 */
#include "features/user/PanelUserInfo.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "app/ui/IHomeFigure.h"
#include "app/ui/UIMain.h"
#include "core/res/ResManager.h"
#include "display/anim/UIPanelCommonAnimation.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/user/ResIdGuard.h"
#include "features/user/UserChangeAvatarEvent.h"
#include "features/user/UserInfoSp.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/WidgetTint.h"

namespace vt {

namespace {
constexpr int32_t TOP_KIND_NO_COUNTERS = 3;
}  // namespace

UserInfoContent::UserInfoContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &UserInfoContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &UserInfoContent::onClickTopBack));
    isChangeBackground = true;
}

void UserInfoContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The module may fill the screen before its own load: the shared common map stands in until then.
void UserInfoContent::ensure() {
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    if (info_) return;
    info_ = std::make_shared<UserInfoSp>(this);
    // The place is computed once, at creation, so setSize has to come before the first ensure. At
    // 1280 x 720 it is x 0, y 105.
    info_->setX(std::trunc((w_ - 1280) / 2));
    info_->setY(std::trunc((h_ - 510) / 2));
    info_->onChangeAvatar = Fn<void()>([this] { raise(PanelUserInfo::EVENT_CHANGE_AVATAR); });
    info_->onConfirmAvatar = Fn<void()>(this, &UserInfoContent::confirmAvatar);
}

void UserInfoContent::build() {
    ensure();
    // A second texture-loaded call must not add the tabs and pictures again.
    if (built_) return;
    built_ = true;
    addChild(info_);
    tabs_ = UITabGroup::create(this);
    tabs_->tabWidth = 155;
    tabs_->addTab("user_info_txt", 0);
    tabs_->addTab("system_info_txt", 1);
    tabs_->refresh();
    tabs_->setX(std::trunc((w_ - 340) / 2));
    tabs_->setY(30);
    // Selected before the callback is set, so this first choice cannot reach onTab.
    tabs_->setCurTab(0);
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &UserInfoContent::onTab);
    addChild(tabs_);
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 10});
    if (auto title = addTopChild(this, {.texture = "user_info_txt", .x = 30, .y = 22})) tintQuad(*title, ColorUtil::yellow());
}

void UserInfoContent::show() {
    ensure();
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    // The info widget fades in on its own and joins the screen at the end; the UI root hears of the panel at
    // once and again then.
    fade_ = std::make_shared<UIPanelCommonAnimation>(this);
    fade_->cbFadeInFinished = Fn<void(const amf::Value&)>(this, &UserInfoContent::onFadeInEnd);
    fadeAni_ = fade_->showFadeIn(info_);
    // Without an animation nothing would call the end handler, and the widget might never join the
    // screen, so it is called here.
    if (!fadeAni_) onFadeInEnd(amf::Null{});
    reportShown();
    // Coming back after the system tab was chosen starts on the first tab again; onTab ignores
    // index 0, so this raises no event. Before build there are no tabs yet.
    if (tabs_) tabs_->setCurTab(0);
}

// The shown callback is outside code that may drop this content, so keep holds it until the method
// ends. After a dispose the widget is not added again.
void UserInfoContent::onFadeInEnd(const amf::Value&) {
    auto keep = shared();
    if (info_ && !isDisposed()) addChild(info_);
    reportShown();
}

void UserInfoContent::reportShown() {
    if (panel() && panel()->fadeInCb()) panel()->fadeInCb()(panel());
}

void UserInfoContent::setUserDetailInfo(const std::shared_ptr<UserInfoUiData>& info) {
    ensure();
    info_->setUserDetailInfo(info);
}

void UserInfoContent::showUserAvatarList(const std::vector<std::shared_ptr<UserAvatarUiData>>& list) {
    ensure();
    info_->showUserAvatarList(list);
}

void UserInfoContent::onTab(int32_t index) {
    if (index == 1) raise(PanelUserInfo::EVENT_SYSTEM_TAB);
}

// Without an owning panel the event is silently dropped.
void UserInfoContent::raise(const std::string& type) {
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(type));
}

// The id is empty when there is no chooser; the event is still sent, so its receiver has to cope
// with an empty id.
void UserInfoContent::confirmAvatar() {
    const std::string id = info_ && info_->chooser() ? info_->chooser()->selectedId() : "";
    if (panel()) panel()->invokeCallback(std::make_shared<UserChangeAvatarEvent>(PanelUserInfo::EVENT_CONFIRM_AVATAR, id));
}

std::string UserInfoContent::homeBustPath(const std::string& commonResID) {
    if (!ResIdGuard::isSafe(commonResID)) {
        ResIdGuard::orFallback(commonResID, "");
        return HOME_BUST_FALLBACK;
    }
    // The id becomes part of a file name, which is why ResIdGuard is asked first. An accepted id
    // such as hero012 gives art_assets//bust/home_hero012.png if that file exists, otherwise the
    // fallback picture.
    const std::string path = std::string(HOME_BUST_PREFIX) + commonResID + ".png";
    return ResManager::instance().checkRes(path) ? path : std::string(HOME_BUST_FALLBACK) + ".png";
}

void UserInfoContent::onClickTopBack() {
    if (!info_) return;
    // With the chooser open, back stays on this screen and fills the widget again from the record
    // it already holds.
    if (info_->chooserShown()) {
        info_->setUserDetailInfo(info_->record());
        return;
    }
    auto* home = dynamic_cast<IHomeFigure*>(UIMain::instance()->cachedPanel("PanelHome").get());
    const std::string id = info_->record() ? info_->record()->commonResID : "";
    // The loading screen is needed only when the home figure must change; with no cached home
    // panel, or the same bust id, the screen is left at once.
    if (!home || home->heroCommonRes() == id) {
        leave();
        return;
    }
    UIMain::instance()->showLoading(Fn<void()>(this, &UserInfoContent::reloadHomeFigure));
}

// Runs as the loading screen's callback, so the home panel and the record are looked up afresh
// instead of being carried over from the tap. Even if the home panel is gone, loading is hidden
// and the screen is left, so the player is not stuck.
void UserInfoContent::reloadHomeFigure() {
    auto keep = shared();
    auto* home = dynamic_cast<IHomeFigure*>(UIMain::instance()->cachedPanel("PanelHome").get());
    const std::string id = info_ && info_->record() ? info_->record()->commonResID : "";
    if (home) home->setHeroFigure(id, homeBustPath(id));
    UIMain::instance()->hideLoading();
    leave();
}

void UserInfoContent::leave() {
    auto keep = shared();
    UIMain::instance()->returnPanel("PanelHome", true);
    // Checked after the return because returning may already have disposed this content and
    // cleared info_; keep guarantees that the object itself still exists here.
    if (info_ && info_->bust()) info_->bust()->releaseCard();
}

void UserInfoContent::dispose() {
    // Ended, not only dropped: a running fade holds itself until its end.
    if (fade_) fade_->cbFadeInFinished = nullptr;
    // The end callback is cleared before this stop, so stopping cannot lead into onFadeInEnd and
    // put the widget back on a screen being torn down.
    if (fadeAni_) fadeAni_->stop();
    fadeAni_.reset();
    fade_.reset();
    if (info_) info_->dispose();
    info_.reset();
    if (tabs_) tabs_->dispose();
    tabs_.reset();
    GpuContentDisplayBase::dispose();
}

PanelUserInfo::PanelUserInfo() : content_(std::make_shared<UserInfoContent>()) { setContent(content_); }

}  // namespace vt
