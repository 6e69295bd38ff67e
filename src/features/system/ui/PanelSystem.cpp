/*
 * Switches the settings screen between the information view and the binding form, with bindMode_
 * telling which one is current. Both views are placed on first need and brought in by fadeIn(),
 * which remembers the view in fading_ until onFadeInEnd() makes it a child of the content. The
 * form's input fields live on the overlay layer, so they are made only after its fade and removed
 * by emptying that layer. PanelSystem passes the controller's calls on to the content and its
 * information view.
 */
#include "features/system/ui/PanelSystem.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIPanelCommonAnimation.h"
#include "display/base/DisplayHost.h"
#include "display/text/ColorUtil.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/system/ui/BindAccountContent.h"
#include "features/system/ui/SystemInfo.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/buttons/WidgetTint.h"

namespace vt {

namespace {
constexpr int32_t TOP_KIND_NO_COUNTERS = 3;
constexpr int32_t SETTINGS_TAB = 1;

void emptyOverlay() {
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
}
}  // namespace

SystemContent::SystemContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &SystemContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &SystemContent::onClickTopBack));
    isChangeBackground = true;
}

void SystemContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void SystemContent::useCommonAtlas() {
    // Fills an empty place only: an atlas already mapped is kept.
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
}

const std::shared_ptr<SystemInfo>& SystemContent::info() {
    useCommonAtlas();
    // Made once and placed by the size known at that moment: at 1280 x 720 x is trunc(345 / 2) =
    // 172 and y is trunc(220 / 2) + 40 = 150. A later setSize() does not move it, so the size has
    // to come first.
    if (!info_) {
        info_ = std::make_shared<SystemInfo>(this);
        info_->setX(std::trunc((w_ - SystemInfo::WIDTH) / 2));
        info_->setY(std::trunc((h_ - SystemInfo::HEIGHT) / 2) + 40);
        info_->build();
    }
    return info_;
}

void SystemContent::build() {
    info();
    if (built_) return;
    built_ = true;
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 10});
    if (auto title = addTopChild(this, {.texture = "system_info_txt", .x = 30, .y = 22})) tintQuad(*title, ColorUtil::yellow());
    tabs_ = UITabGroup::create(this);
    tabs_->tabWidth = 155;
    tabs_->addTab("user_info_txt", 0);
    tabs_->addTab("system_info_txt", SETTINGS_TAB);
    tabs_->refresh();
    tabs_->setX(std::trunc((w_ - 340) / 2));
    tabs_->setY(30);
    tabs_->setCurTab(SETTINGS_TAB);
    // Connected after the first selection, so that choosing the settings tab above does not reach
    // onTab().
    tabs_->cbClickTab = Fn<void(int32_t)>(this, &SystemContent::onTab);
    tabs_->setVisible(!bindMode_);
    addChild(tabs_);
    // A view that already has a parent may be in a running fade; it is left there, and
    // onFadeInEnd() adds it to the content.
    if (!bindMode_ && !info_->parent()) addChild(info_);
    if (bindMode_ && form_ && !form_->parent()) addChild(form_);
}

void SystemContent::fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& view) {
    // The callback is cut before the stop, so the replaced fade cannot report its end for the new
    // view.
    if (fade_) fade_->cbFadeInFinished = nullptr;
    if (fadeAni_) fadeAni_->stop();
    fading_ = view;
    fade_ = std::make_shared<UIPanelCommonAnimation>(this);
    fade_->cbFadeInFinished = Fn<void(const amf::Value&)>(this, &SystemContent::onFadeInEnd);
    fadeAni_ = fade_->showFadeIn(view);
    // With no animation nothing would report the end, so it is handled at once.
    if (!fadeAni_) onFadeInEnd(amf::Null{});
}

void SystemContent::onFadeInEnd(const amf::Value&) {
    // Holds the content through this method, even if the panel's callback gives up the last other
    // reference.
    auto keep = shared();
    if (isDisposed()) return;
    if (panel() && panel()->fadeInCb()) panel()->fadeInCb()(panel());
    // Taken back from the fade's holder, which goes away with the fade.
    if (fading_) addChild(fading_);
    // The null test is needed because an empty fading_ would equal a form_ not yet made. At 1280 x
    // 720 the form stands at 165, 115, which puts the e-mail field at 455, 225 from the content's
    // origin.
    if (fading_ && fading_ == form_)
        form_->makeFields(x() + form_->x(), y() + form_->y());
    fading_.reset();
}

void SystemContent::show() {
    info();
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    if (!bindMode_) fadeIn(info_);
    // A touch on the other tab may have moved the selection.
    if (tabs_) tabs_->setCurTab(SETTINGS_TAB);
}

void SystemContent::showBindAccount() {
    bindMode_ = true;
    if (topPanel()) topPanel()->setVisible(false);
    if (info_) info_->removeFromParent();
    if (tabs_) tabs_->setVisible(false);
    if (!form_) {
        useCommonAtlas();
        form_ = std::make_shared<BindAccountContent>(this);
        form_->setX(std::trunc((w_ - BindAccountContent::WIDTH) / 2));
        form_->setY(std::trunc((h_ - BindAccountContent::HEIGHT) / 2) + 40);
        form_->build();
    }
    fadeIn(form_);
}

void SystemContent::showSystemInfo() {
    bindMode_ = false;
    emptyOverlay();
    if (topPanel()) topPanel()->setVisible(true);
    if (form_) form_->removeFromParent();
    if (tabs_) tabs_->setVisible(true);
    fadeIn(info());
}

void SystemContent::hidden() {
    // show() fades the information view in only outside binding mode, so the mode must not outlast
    // the showing.
    bindMode_ = false;
    if (form_) form_->removeFromParent();
    if (tabs_) tabs_->setVisible(true);
    emptyOverlay();
}

void SystemContent::onTab(int32_t index) {
    // Tab 0 has no view in this content and only raises an event; the settings tab needs no
    // action.
    if (index == 0 && panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(SystemEventNames::USER_INFO_BTN));
}

void SystemContent::onClickTopBack() { UIMain::instance()->returnPanel("PanelHome", true); }

void SystemContent::dispose() {
    // As in fadeIn(), the callback goes before the stop, so no end is handled while the views are
    // being taken down.
    if (fade_) fade_->cbFadeInFinished = nullptr;
    if (fadeAni_) fadeAni_->stop();
    fadeAni_.reset();
    fade_.reset();
    fading_.reset();
    if (info_) info_->dispose();
    info_.reset();
    if (form_) form_->dispose();
    form_.reset();
    if (tabs_) tabs_->dispose();
    tabs_.reset();
    GpuContentDisplayBase::dispose();
}

PanelSystem::PanelSystem() : content_(std::make_shared<SystemContent>()) { setContent(content_); }

void PanelSystem::hide() {
    // The input fields are not children of the content, so they are removed before the panel
    // starts to fade.
    content_->hidden();
    panelFadeOut();
}

void PanelSystem::musicOnOrOff(bool on) { content_->info()->setSwitch(SystemInfo::MUSIC, on); }
void PanelSystem::soundOnOrOff(bool on) { content_->info()->setSwitch(SystemInfo::SOUND, on); }
void PanelSystem::storylineOnOrOff(bool on) { content_->info()->setSwitch(SystemInfo::STORYLINE, on); }
void PanelSystem::accountBtnIsVisible(bool v) { content_->info()->setButtonVisible(SystemInfo::ACCOUNT, v); }
void PanelSystem::giftKeyBtnIsVisible(bool v) { content_->info()->setButtonVisible(SystemInfo::GIFT_KEY, v); }
void PanelSystem::bindAccountIsVisible(bool v) { content_->info()->setButtonVisible(SystemInfo::BIND, v); }

}  // namespace vt
