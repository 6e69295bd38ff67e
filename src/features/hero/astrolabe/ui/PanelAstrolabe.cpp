/*
 * Swaps two sub-screens, list and detail, on one content root. Charts, total and fighting value
 * are kept as they arrive, so build() can replay them once the textures are in; later calls go on
 * to the sub-screen they concern and are dropped while it does not exist. A sub-screen comes in
 * through the single fade slot and joins the content in the landing callback, so "showing" and
 * "fading in" are separate states, and the code that switches screens has to test both. The
 * background picture hangs on the UI background layer, outside the content, so it is attached,
 * detached and disposed by hand.
 */
#include "features/hero/astrolabe/ui/PanelAstrolabe.h"

#include "app/base/Constant.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/astrolabe/ui/AstrolabeDetail.h"
#include "features/hero/astrolabe/ui/AstrolabeIndex.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"

namespace vt {

AstrolabeContent::AstrolabeContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &AstrolabeContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &AstrolabeContent::onBack));
}

AstrolabeContent::~AstrolabeContent() = default;

// The size is just stored: build(), placeDetail() and bgImg() read it when they run, so an index
// or picture already placed keeps its old fit.
void AstrolabeContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The panel's atlas has the screen's own pictures; the common atlas (buttons, frames, cards) joins it.
void AstrolabeContent::build() {
    // index_ doubles as the built mark; a second load notice would otherwise stack another list on
    // the first.
    if (built()) return;
    mergeCommonAtlas(*this);
    index_ = AstrolabeIndex::create(this);
    index_->setSize(w_, h_);
    addChild(index_);
    // The optional tells "nothing handed over yet" from an empty list, which is still passed on. A
    // total that came without charts waits in total_ and is not replayed by itself.
    if (charts_) index_->showAstrolabeInfo(*charts_, total_);
    if (fighting_) index_->setAddFighting(*fighting_);
    if (auto& layer = GpuMain::layerUIBg()) layer->addChild(bgHolder_);
    addTopChild(this, {.texture = "bonus_activity_txt_bg"});
    addTopChild(this, {.texture = "astrolabe_title_" + std::string(Constant::CLIENT_CURRENT_LANGUAGE), .x = 20, .y = 15});
}

// Compares parents: during a fade the sub-screen's bottom layer hangs elsewhere, so this is false
// until the landing adds it to the content.
bool AstrolabeContent::indexShown() const { return index_ && index_->panelBottomLayer()->parent() == panelBottomLayer().get(); }
bool AstrolabeContent::detailShown() const { return detail_ && detail_->panelBottomLayer()->parent() == panelBottomLayer().get(); }

void AstrolabeContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(PanelTop::TYPE_NONE);
        MainModule::instance()->showHelp(HELP_TYPE);
    }
    if (auto& layer = GpuMain::layerUIBg()) layer->addChild(bgHolder_);
}

// Drops the handed-over data, so a build that finishes after this starts empty until the module
// hands it over again. The sub-screens and bg_ stay, and show() hangs the same picture back.
void AstrolabeContent::hide() {
    bgHolder_->removeFromParent();
    charts_.reset();
    total_.clear();
    fighting_.reset();
}

void AstrolabeContent::clearPanel() {
    TextureManager::instance().clearPath(FOLDER);
    if (detail_) detail_->clearPanel();
    // The holder lets go of the picture before it is disposed; the reset then makes a second call,
    // such as the one from dispose(), skip it.
    bgHolder_->removeChildren();
    if (bg_) bg_->dispose();
    bg_.reset();
}

void AstrolabeContent::dispose() {
    // The fade goes first, because its landing callback uses this content and both sub-screens.
    fade_.cancel();
    if (index_) index_->dispose();
    if (detail_) detail_->dispose();
    hide();
    clearPanel();
    GpuContentDisplayBase::dispose();
}

void AstrolabeContent::showAstrolabeInfo(const std::vector<AstrolabeUiDataPtr>& charts, const AstrolabeAttributes& total) {
    charts_ = charts;
    total_ = total;
    if (index_) index_->showAstrolabeInfo(charts, total);
}

void AstrolabeContent::refreshAttribute(const AstrolabeAttributes& total) {
    total_ = total;
    if (index_) index_->refreshAttribute(total);
}

void AstrolabeContent::addFighting(int32_t fighting) {
    fighting_ = fighting;
    if (index_) index_->setAddFighting(fighting);
}

void AstrolabeContent::showAstrolabeDetail(const AstrolabeUiDataPtr& chart) {
    // A chart asked for before the build is dropped, not kept for later as the list data is.
    if (!built()) return;
    // A list still fading in after a back press would otherwise land on the content beside the
    // detail.
    if (fade_.object() == index_) fade_.cancel();
    if (indexShown()) removeChild(index_);
    if (!detail_) detail_ = AstrolabeDetail::create(this);
    placeDetail();
    // After hide() there are no charts to pass, so the detail gets an empty list beside its chart.
    detail_->showDetailInfo(chart, charts_ ? *charts_ : std::vector<AstrolabeUiDataPtr>{});
    // A detail already showing (or fading in) only takes the new chart.
    if (!detailShown() && fade_.object() != detail_) fadeIn(detail_);
}

void AstrolabeContent::placeDetail() {
    // Centres the 1280 by 720 page, cutting half pixels: a 1366 by 768 screen gives 43 and 24, and
    // a width of 1365 gives 42. A narrower screen gives a negative offset, so both sides overhang
    // equally.
    detail_->setX(int32_t((w_ - 1280) / 2));
    detail_->setY(int32_t((h_ - 720) / 2));
}

// The common panel fade on a temporary holder; at its end both sub-screens stand at their places again and the
// one that faded joins the content.
void AstrolabeContent::fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& sub) {
    fade_.fadeIn(this, sub, FadeSlot::Landed([this](const gpu::DisplayObjectPtr& o) {
        if (!o || isDisposed()) return;
        if (detail_) placeDetail();
        if (index_) index_->setY(0);
        addChild(o);
    }));
}

void AstrolabeContent::showAstrolabeIncreaseList(const std::vector<AstrolabeIncreaseUiDataPtr>& bonuses) {
    if (detail_) detail_->showAstrolabeIncreaseList(bonuses);
}
void AstrolabeContent::refreshIncreaseData(const AstrolabeIncreaseUiDataPtr& bonus) {
    if (detail_) detail_->refreshIncreaseData(bonus);
}
// The detail first: it compares the point's old state, still in the chart view both pages share.
void AstrolabeContent::refreshHeroData(const std::string& chartId, const AstrolabePointUiDataPtr& point) {
    if (detail_) detail_->refreshHeroData(chartId, point);
    if (index_) index_->refreshHeroData(chartId, point);
}
void AstrolabeContent::refreshHeroTips(const std::string& chartId, bool dot) {
    if (index_) index_->refreshHeroTips(chartId, dot);
}
void AstrolabeContent::tipsVisible(bool dot) {
    if (detail_) detail_->setTipsVisible(dot);
}
void AstrolabeContent::showHeroTips(const std::string& title, const std::string& text) {
    if (detail_) detail_->showHeroTips(title, text);
}
void AstrolabeContent::guideClickItem(int32_t index) {
    if (index_) index_->guideClickItem(index);
}
void AstrolabeContent::guideClickHero(const std::string& dataId) {
    if (detail_) detail_->guideClickHero(dataId);
}
void AstrolabeContent::guideClickIncrease() {
    if (detail_) detail_->guideClickIncrease();
}
void AstrolabeContent::guideClickSkill() {
    if (detail_) detail_->guideClickSkill();
}
void AstrolabeContent::guideHeroFavourTabClick() {
    if (index_) index_->guideHeroFavourTabClick();
}

void AstrolabeContent::onBack() {
    // A detail still fading in counts as open, so back returns to the list from it too. While the
    // list itself fades in neither test holds, and back leads home.
    if (detailShown() || (detail_ && fade_.object() == detail_)) {
        fade_.cancel();
        // A detail that has landed is a child of the content and has to be taken off here; one
        // still fading has not been added yet.
        if (detailShown()) removeChild(detail_);
        if (index_) {
            fadeIn(index_);
            index_->refreshScrollPanel();
        }
        return;
    }
    UIMain::instance()->returnPanel("PanelHome", true);
}

// The test uses the 1280 by 960 proportion, not the picture's own size. A 1280 by 720 screen takes
// the second branch: a 1280 by 960 picture keeps its size and y is -120. A 1000 by 960 screen
// takes the first: the width stays 1280 and x is -140.
AstrolabeContent::Cover AstrolabeContent::coverOf(double screenW, double screenH, double picW, double picH) {
    Cover c{0, 0, picW, picH};
    if (screenH / 960 * 1280 > screenW) {
        c.height = screenH;
        c.width = picW * screenH / 960;
        c.x = int32_t((screenW - c.width) / 2);
    } else {
        c.width = screenW;
        c.height = picH * screenW / 1280;
        c.y = int32_t((screenH - c.height) / 2);
    }
    return c;
}

void AstrolabeContent::bgImg(const std::shared_ptr<ImageWrapper>& picture) {
    // The content disposes the picture it replaces, but not when the same one is handed in again,
    // since that one is about to be shown. A null picture just clears the background.
    if (bg_ && bg_ != picture) bg_->dispose();
    bgHolder_->removeChildren();
    bg_ = picture;
    if (!bg_) return;
    const Cover c = coverOf(w_, h_, bg_->width(), bg_->height());
    bg_->setWidth(c.width);
    bg_->setHeight(c.height);
    bg_->setX(c.x);
    bg_->setY(c.y);
    bgHolder_->addChild(bg_);
}

// --- the facade

PanelAstrolabe::PanelAstrolabe() : content_(std::make_shared<AstrolabeContent>()) { setContent(content_); }

std::vector<std::string> PanelAstrolabe::eventList() const {
    return {AstrolabeModule::EVENT_PANEL_ASTROLABE_ITEM_BTN_CLICK, AstrolabeModule::EVENT_PANEL_ASTROLABE_INCREASE_TAB_CLICK,
            AstrolabeModule::EVENT_PANEL_ASTROLABE_ACTIVATION_ATTRIBUTE_BTN_CLICK,
            AstrolabeModule::EVENT_PANEL_ASTROLABE_ACTIVATION_HERO_CLICK, AstrolabeModule::EVENT_PANEL_ASTROLABE_ITEM_TIPS_CLICK,
            AstrolabeModule::EVENT_PANEL_ASTROLABE_HERO_FAVOUR_TAB_CLICK};
}

void PanelAstrolabe::show() {
    content_->show();
    GpuDisplayBase::show();
}

void PanelAstrolabe::hide() {
    content_->hide();
    GpuDisplayBase::hide();
}

// Goes straight home even from an open detail, unlike onBack(), which would stop at the list
// first.
void PanelAstrolabe::guideClickBack() { UIMain::instance()->returnPanel("PanelHome", true); }

}  // namespace vt
