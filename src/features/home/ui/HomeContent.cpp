/*
 * Runs the home screen as a small state machine: show() puts up the town or, with isTowPanel set,
 * the hero sub-menu; onClickHero() leads to the sub-menu and onClickBackPanel() to the return
 * town. Each step empties holder_, makes its scene on first use, passes it the shared bar and
 * widgets through handTo(), and applies both key tables. Setters store their value first and touch
 * a widget only if it exists, so they may run before build(). Taps go from a scene or the bar to
 * onClickHomeBtn(), then by timer to onClickAniFinished() and raise().
 */
#include "features/home/ui/HomeContent.h"

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/base/DisplayEvent.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/GpuEventDispatcher.h"
#include "display/panel/UIUtil.h"
#include "features/home/AnimatedFigure.h"
#include "features/home/ui/HomeMoney.h"
#include "features/home/ui/HomeMovies.h"
#include "features/home/ui/HomeReturnPanelMultiLayer.h"
#include "features/home/ui/HomeShowMultiLayer.h"
#include "features/home/ui/HomeShowTowPanelMultiLayer.h"
#include "features/home/ui/HomeTop.h"
#include "features/home/ui/HomeUserBorder.h"
#include "features/home/ui/HomeUserFighting.h"
#include "features/home/ui/HomeUserInfo.h"
#include "model/view/UserInfoUiData.h"
#include "screens/top/PanelTop.h"

namespace vt {

HomeContent::HomeContent() = default;

std::shared_ptr<HomeContent> HomeContent::create() {
    // build() runs as a callback once the textures are loaded, so show() can come before it. That
    // is why holder_ is made here and the methods check top_ and border_ before they use them.
    auto c = std::shared_ptr<HomeContent>(new HomeContent());
    c->setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    c->registerTextuerLoadedComplete(Fn<void()>(c.get(), &HomeContent::build));
    c->registerTopBackBtnCallback(Fn<void()>(c.get(), &HomeContent::onClickBackPanel));
    c->holder_ = gpu::Sprite::create();
    return c;
}

void HomeContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    // While the sub-menu is shown the bar stays narrower: a width of 1280 gives it 1030.
    if (top_) top_->setSize(guideIsTowPanel() ? w - SUB_MENU_TOP_RESERVE : w, h);
}

void HomeContent::build() {
    auto keep = shared();
    // handTo() may already have made the bar, which must not be replaced, because a scene can be
    // holding it.
    if (!top_) {
        top_ = HomeTop::create(this, HomeTop::ClickFn(this, &HomeContent::onClickHomeBtn));
        top_->setSize(w_, h_);
        top_->setTipsVisible(tips_);
    }
    makeWidgets();
    fillWidgets();
    if (!systemBtn_) {
        auto icon = UIUtil::getImage(this, "system_icon");
        systemBtn_ = icon ? gpu::DisplayObjectPtr(icon) : gpu::DisplayObjectPtr(gpu::Sprite::create());
        systemBtn_->setX(w_ - 270);
        systemBtn_->setY(16);
        systemBtn_->setVisible(false);
        systemTap_ = GpuEventDispatcher::create(systemBtn_.get());
        systemTap_->onClick(TouchFn([this](gpu::DisplayObject*, double, double) { raise(SYSTEM_EVENT); }));
    }
}

// Each widget is made once, so repeated calls are harmless. border_ has to stay last:
// fillWidgets() and handTo() test it alone to know that all five exist.
void HomeContent::makeWidgets() {
    if (!name_) name_ = HomeUserInfo::create(this);
    if (!fighting_) fighting_ = HomeUserFighting::create(this);
    if (!cash_) cash_ = HomeMoney::create(this, true);
    if (!money_) money_ = HomeMoney::create(this, false);
    if (!border_) border_ = HomeUserBorder::create(this);
}

// Writes every stored value into the widgets, which catches up on setter calls made before they
// existed. Without user info the name, level and experience are left as they are, while the
// numbers are still written.
void HomeContent::fillWidgets() {
    if (!border_) return;
    if (info_) {
        name_->userInfo(*info_);
        border_->lv(info_->userLevel);
        border_->setExp(static_cast<int32_t>(info_->curExp), static_cast<int32_t>(info_->maxExp));
    }
    fighting_->fighting(fightingV_);
    cash_->money(cashV_);
    money_->money(moneyV_);
    border_->setEnergy(energy_, energyCap_);
}

// Makes whatever is still missing, then gives the scene the one bar and the five widgets. Callers
// use top_ without a check afterwards, so this call has to come before their top_->setSize() and
// refreshBtn().
void HomeContent::handTo(HomeSceneMc& scene) {
    if (!top_) {
        top_ = HomeTop::create(this, HomeTop::ClickFn(this, &HomeContent::onClickHomeBtn));
        top_->setSize(w_, h_);
        top_->setTipsVisible(tips_);
    }
    if (!border_) {
        makeWidgets();
        fillWidgets();
    }
    scene.setTopBtn(top_);
    scene.setUserInfo(name_);
    scene.setUserFighting(fighting_);
    scene.setCash(cash_);
    scene.setMoney(money_);
    scene.setUserLv(border_);
}

// An avatar id that has a skeletal figure uses only figure_; if that is not loaded yet, nothing is
// placed and the picture does not stand in for it. The first cast also catches the return town,
// which derives from HomeShowMultiLayer.
void HomeContent::placeAvatar(HomeSceneMc* scene) {
    gpu::DisplayObjectPtr hero;
    if (AnimatedFigure::hasFigure("P" + avatarId_)) hero = figure_;
    else if (picture_ && info_) hero = picture_;
    if (!hero) return;
    if (auto* town = dynamic_cast<HomeShowMultiLayer*>(scene)) town->setHeroRes(hero, avatarId_);
    else if (auto* tow = dynamic_cast<HomeShowTowPanelMultiLayer*>(scene)) tow->setHeroRes(hero, avatarId_);
}

void HomeContent::show() {
    auto keep = shared();
    // Undoes the zero alpha left by hide().
    setAlpha(1);
    holder_->removeChildren();
    if (!ambient_) {
        ambient_ = HomeMovies::make(this, HomeMovies::AMBIENT, true);
        // Art 720 high is aligned to the bottom edge: a height of 800 puts it at 80. The ambient
        // movie and holder_ are attached only on the first show.
        ambient_->setY(h_ - 720);
        panelBottomLayer()->addChild(ambient_);
        panelTopLayer()->addChild(holder_);
    }
    if (isTowPanel) {
        if (systemBtn_) systemBtn_->setVisible(true);
        onClickHero();
    } else {
        if (systemBtn_) systemBtn_->setVisible(false);
        setTopType(PanelTop::TYPE_ALL_NONE);
        if (!home_) {
            home_ = HomeShowMultiLayer::create(this, w_, h_);
            // Centres the 720-high scene: a height of 800 gives 40. HomeSceneMc shifts its bar
            // holder up by the same amount.
            home_->setY(static_cast<int32_t>((h_ - 720) / 2));
            home_->cbClickBtn = HomeSceneMc::ClickBtnFn(this, &HomeContent::onClickHomeBtn);
            home_->cbClickHero = Fn<void()>(this, &HomeContent::onClickHero);
        }
        handTo(*home_);
        // The sub-menu may have narrowed the bar, so the full width is set again before its
        // buttons are laid out.
        top_->setSize(w_, h_);
        home_->refreshBtn(visible_);
        home_->setTipsVisible(tips_);
        holder_->addChild(home_);
        placeAvatar(home_.get());
        top_->refreshBtn(visible_);
        top_->setTipsVisible(tips_);
    }
    // Added after holder_, so that the button lies above the scene.
    if (systemBtn_) panelTopLayer()->addChild(systemBtn_);
}

void HomeContent::onClickHero() {
    auto keep = shared();
    setTopType(PanelTop::TYPE_NONE);
    if (systemBtn_) systemBtn_->setVisible(true);
    // Until the sub-menu's entry movie has ended.
    setTouchable(false);
    holder_->removeChildren();
    if (!tow_) {
        tow_ = HomeShowTowPanelMultiLayer::create(this, w_, h_);
        tow_->setY(static_cast<int32_t>((h_ - 720) / 2));
        tow_->cbClickBtn = HomeSceneMc::ClickBtnFn(this, &HomeContent::onClickHomeBtn);
        // This callback is what ends the touch lock set above; the scene is reused, so it is set
        // only when the scene is made.
        tow_->cbAniFinished = Fn<void()>([this] { setTouchable(true); });
    }
    handTo(*tow_);
    placeAvatar(tow_.get());
    tow_->refreshBtn(visible_);
    tow_->setTipsVisible(tips_);
    // The sub-menu's system button (270 from the right edge) and the top panel's back button stand where the
    // bar's right group would: the group packs from the left of them instead, in the same order.
    top_->setSize(w_ - SUB_MENU_TOP_RESERVE, h_);
    top_->refreshBtn(visible_);
    holder_->addChild(tow_);
}

void HomeContent::giveTouchBack() {
    setTouchable(true);
    setTopTouchable(true);
    // The sub-menu stops taking touches at a tap until it is played again; nothing is coming to replace it.
    if (tow_) tow_->setTouchable(true);
}

// Leaves the sub-menu for the return town, whose hero card leads back to onClickHero(). The bar
// gets its full width back before its buttons are refreshed.
void HomeContent::onClickBackPanel() {
    auto keep = shared();
    setTopType(PanelTop::TYPE_ALL_NONE);
    if (systemBtn_) systemBtn_->setVisible(false);
    holder_->removeChildren();
    // Back during the sub-menu's entry movie: that movie's end, which would give touches back, never comes.
    setTouchable(true);
    if (!return_) {
        return_ = HomeReturnPanelMultiLayer::create(this, w_, h_);
        return_->setY(static_cast<int32_t>((h_ - 720) / 2));
        return_->cbClickBtn = HomeSceneMc::ClickBtnFn(this, &HomeContent::onClickHomeBtn);
        return_->cbClickHero = Fn<void()>(this, &HomeContent::onClickHero);
    }
    handTo(*return_);
    top_->setSize(w_, h_);
    holder_->addChild(return_);
    placeAvatar(return_.get());
    return_->refreshBtn(visible_);
    return_->setTipsVisible(tips_);
    top_->refreshBtn(visible_);
    top_->setTipsVisible(tips_);
    UIHomeLink::get().refreshHome();
}

void HomeContent::onClickHomeBtn(int32_t key, int32_t stageX, int32_t stageY) {
    // One tap at a time: the screen takes no touches until the event is raised.
    if (clickTimer_.pending()) return;
    setTopTouchable(false);
    setTouchable(false);
    if (!clickFx_) {
        clickFx_ = HomeMovies::make(this, HomeMovies::CLICK_FX, false);
        clickFx_->autoRemove = true;
    }
    const auto& ui = UIMain::instance();
    // Stage coordinates are divided by the UI scale: a tap at x 960 with scale 1.5 puts the effect
    // at 640. A scale of 0 counts as 1, which avoids a division by zero.
    const double sx = ui->scaleX() != 0 ? ui->scaleX() : 1;
    const double sy = ui->scaleY() != 0 ? ui->scaleY() : 1;
    clickFx_->setX(stageX / sx);
    clickFx_->setY(stageY / sy);
    if (clickFx_->parent()) clickFx_->removeFromParent(false);
    panelTopLayer()->addChild(clickFx_);
    clickTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this, key] { onClickAniFinished(key); }),
                                                                  CLICK_DELAY_FRAMES);
}

// Also called directly by guideClickBtn(), without effect or delay. A key that has no event raises
// nothing, but touches are given back all the same. The local reference keeps this object alive if
// a handler of the event lets go of the panel.
void HomeContent::onClickAniFinished(int32_t key) {
    auto keep = shared();
    if (auto event = HomeKeys::eventOf(key); event && panel()) raise(*event);
    setTouchable(true);
    setTopTouchable(true);
}

void HomeContent::raise(const std::string& event) {
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(event));
}

// Turns the content invisible at once and empties it 12 frames later in afterHide(). Clearing
// isTowPanel makes the next show() start in the town unless the flag is set again.
void HomeContent::hide() {
    auto keep = shared();
    setTouchable(false);
    setAlpha(0);
    isTowPanel = false;
    hideTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &HomeContent::afterHide), CLICK_DELAY_FRAMES);
}

void HomeContent::afterHide() {
    auto keep = shared();
    holder_->removeChildren();
    // The callback may drop the last outside reference to this content; keep holds it until the
    // touch lock is lifted below.
    if (auto* p = panel(); p && p->fadeOutCb()) p->fadeOutCb()(p);
    setTouchable(true);
}

// Forgets the user and the avatar but not avatarId_. With figure_ gone, the next userInfo() sets
// reload_ even for the same id.
void HomeContent::clearPanel() {
    isTowPanel = false;
    info_.reset();
    if (figure_) figure_->dispose();
    figure_.reset();
    if (picture_) picture_->dispose();
    picture_.reset();
}

void HomeContent::userInfo(const std::shared_ptr<UserInfoUiData>& info) {
    info_ = info;
    if (!info_) return;
    // Widgets need the atlas map. Before it is there only info_ is stored, and build() fills it in
    // later.
    if (mapPanelToAtlas()) {
        makeWidgets();
        fillWidgets();
    }
    // Has to be compared before avatarId_ is overwritten. With a bust picture figure_ is null, so
    // the flag is then true even for an unchanged id.
    reload_ = avatarId_ != info_->commonResID || !figure_;
    avatarId_ = info_->commonResID;
}

void HomeContent::heroCommonRes(const std::string& id) {
    // Writes into the shared info object too, so a later userInfo() with that same object sees no
    // change of id.
    if (info_) info_->commonResID = id;
    avatarId_ = id;
}

// At most one of figure_ and picture_ is set afterwards. Passing the object already held does not
// dispose it, and passing null clears both.
void HomeContent::heroRes(const gpu::DisplayObjectPtr& obj) {
    if (figure_ && figure_ != obj) {
        figure_->removeFromParent(false);
        figure_->dispose();
    }
    if (picture_ && picture_ != obj) {
        picture_->removeFromParent(false);
        picture_->dispose();
    }
    figure_.reset();
    picture_.reset();
    if (auto f = std::dynamic_pointer_cast<AnimatedFigure>(obj)) figure_ = f;
    else picture_ = obj;
}

void HomeContent::setEnergy(int32_t current, int32_t cap) {
    energy_ = current;
    energyCap_ = cap;
    if (border_) border_->setEnergy(current, cap);
}

void HomeContent::fighting(int32_t v) {
    fightingV_ = v;
    if (fighting_) fighting_->fighting(v);
}

void HomeContent::cash(int32_t v) {
    cashV_ = v;
    if (cash_) cash_->money(v);
}

void HomeContent::money(int32_t v) {
    moneyV_ = v;
    if (money_) money_->money(v);
}

// Only the table changes here. The scenes and the bar show it after refreshBtn().
void HomeContent::setBtnVisible(int32_t key, bool open) { (*visible_)[key] = open; }

void HomeContent::setTipsVisible(int32_t key, bool tip) {
    (*tips_)[key] = tip;
    // The bar's tip is updated at once, which is why refreshBtnTips() goes through the scenes
    // only.
    if (mapPanelToAtlas() && top_) top_->setTips(key, tip);
}

void HomeContent::refreshBtn() {
    if (home_) home_->refreshBtn(visible_);
    if (return_) return_->refreshBtn(visible_);
    if (tow_) tow_->refreshBtn(visible_);
    if (top_) top_->refreshBtn(visible_);
}

void HomeContent::refreshBtnTips() {
    if (home_) home_->setTipsVisible(tips_);
    if (return_) return_->setTipsVisible(tips_);
    if (tow_) tow_->setTipsVisible(tips_);
}

// Keys up to 100 are icons inside the scenes and have no place in the bar, so they give none.
std::optional<gpu::Point> HomeContent::getHomePoint(int32_t key) const {
    if (key <= 100 || !top_) return std::nullopt;
    return top_->getHomePoint(key);
}

// Judged by what holder_ contains, not by isTowPanel, which a tap on the hero does not set.
bool HomeContent::guideIsTowPanel() const { return tow_ && tow_->parent() == holder_.get(); }

void HomeContent::setTopType(int32_t type) {
    if (!UIMain::exists()) return;
    // The cast gives null when the panel is not cached or is of another type, and the call then
    // does nothing.
    if (auto top = std::dynamic_pointer_cast<PanelTop>(UIMain::instance()->cachedPanel(UiConstant::PANEL_TOP))) top->setType(type);
}

void HomeContent::setTopTouchable(bool v) {
    if (!UIMain::exists()) return;
    if (auto top = UIMain::instance()->cachedPanel(UiConstant::PANEL_TOP)) top->setTouchable(v);
}

void HomeContent::dispose() {
    // The timers go first, because their callbacks hold a bare pointer to this object.
    clickTimer_.reset();
    hideTimer_.reset();
    if (systemTap_) systemTap_->dispose();
    // Each scene lets go of the shared widgets in its own dispose(), so they are not torn down
    // along with it.
    for (auto s : {std::static_pointer_cast<HomeSceneMc>(home_), std::static_pointer_cast<HomeSceneMc>(tow_),
                   std::static_pointer_cast<HomeSceneMc>(return_)})
        if (s) s->dispose();
    if (figure_) figure_->dispose();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
