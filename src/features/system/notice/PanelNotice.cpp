/*
 * Joins the tab column and the page frame into one screen: a record tapped in the column passes
 * through onTab to the frame, which loads its page. The tabs or the confirm callback may be set
 * before the textures are loaded, so those entry points go through makeViews, which creates
 * whatever is missing. The page area belongs to another layer and is put there only after the
 * fade-in.
 */
#include "features/system/notice/PanelNotice.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/system/notice/NoticeSwf.h"
#include "features/system/notice/NoticeTabContent.h"
#include "screens/top/PanelTop.h"

namespace vt {

NoticeContent::NoticeContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &NoticeContent::build));
    isChangeBackground = true;
}

void NoticeContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// The layout is measured for 1280 x 720 and centred in the real size: a width of 1600 gives 160, a
// width of 1024 gives -128.
double NoticeContent::originX() const { return std::trunc((w_ - 1280) / 2); }
double NoticeContent::originY() const { return std::trunc((h_ - 720) / 2); }

// Further calls keep the existing views and only place them again, so a size changed in between
// takes effect at the next call.
void NoticeContent::makeViews() {
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    if (!tabs_) {
        tabs_ = std::make_shared<NoticeTabContent>(this);
        tabs_->cbClickTab = Fn<void(const NoticeUiDataPtr&)>(this, &NoticeContent::onTab);
        addChild(tabs_);
    }
    if (!swf_) {
        swf_ = std::make_shared<NoticeSwf>(this);
        swf_->build();
        addChild(swf_);
    }
    tabs_->setX(originX() + TABS_X);
    tabs_->setY(originY() + TABS_Y);
    swf_->setX(originX() + FRAME_X);
    swf_->setY(originY() + FRAME_Y);
}

void NoticeContent::build() {
    makeViews();
    if (built_) return;
    built_ = true;
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = originX(), .y = originY() + 10});
    addTopChild(this, {.texture = "notice_title", .x = originX() + 30, .y = originY() + 22});
    // Drawn over the background and the title.
    addChild(tabs_);
    addChild(swf_);
}

void NoticeContent::setNoticeTab(const std::vector<NoticeUiDataPtr>& tabs) {
    makeViews();
    tabs_->setNoticeTab(tabs);
    // The first tab's page loads without a tap, matching the tab that sortedTabs marks as
    // selected. With no tabs the frame is left as it is.
    if (!tabs.empty()) swf_->setNoticeTab(tabs.front());
}

void NoticeContent::setCbConfirm(const Fn<void()>& fn) {
    makeViews();
    swf_->cbConfirm = fn;
}

void NoticeContent::onTab(const NoticeUiDataPtr& record) { swf_->setNoticeTab(record); }

void NoticeContent::show() {
    // Undoes the mark of an earlier hide; with it still set, onFadeInEnd would keep the page area
    // off the layer.
    hidden_ = false;
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_BACKGROUND_ONLY);
}

void NoticeContent::onFadeInEnd() {
    // A screen hidden while it faded in keeps its page area off the overlay.
    if (hidden_ || !swf_) return;
    // The frame's position is relative to this content, so both are added to get the place on the
    // 2D layer.
    swf_->showSwf(x() + swf_->x(), y() + swf_->y());
}

void NoticeContent::hide() {
    hidden_ = true;
    // An OK press during the fade-out then leads nowhere; a call already under way goes on, since
    // the frame runs a copy.
    if (swf_) swf_->cbConfirm = nullptr;
}

void NoticeContent::dispose() {
    if (tabs_) tabs_->dispose();
    tabs_.reset();
    if (swf_) swf_->dispose();
    swf_.reset();
    GpuContentDisplayBase::dispose();
}

PanelNotice::PanelNotice() : content_(std::make_shared<NoticeContent>()) {
    setContent(content_);
    cbUIFadeIn = Fn<void()>([this] { content_->onFadeInEnd(); });
}

void PanelNotice::show() {
    // Runs before the base class shows the panel, so hidden_ is already false whenever the fade-in
    // ends.
    content_->show();
    GpuDisplayBase::show();
}

void PanelNotice::hide() {
    // The content is marked hidden before the fade-out starts, so a fade-in end that still arrives
    // finds the mark set.
    content_->hide();
    panelFadeOut();
}

}  // namespace vt
