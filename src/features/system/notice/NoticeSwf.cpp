/*
 * Shows one announcement page in a framed window. build draws the frame and OK button on the host,
 * setNoticeTab starts a load whose result reaches onPage and fills the page holder, and showSwf
 * puts that holder on the 2D layer. Loading and placing do not wait for each other, so a page may
 * arrive before or after the holder is on screen.
 */
#include "features/system/notice/NoticeSwf.h"

#include "app/text/StringTableManager.h"
#include "display/base/DisplayHost.h"
#include "display/classic/LoaderSwf.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ScrollPanel2d.h"

namespace vt {

NoticeSwf::NoticeSwf(GpuContentDisplayBase* host) : host_(host) {}

NoticeSwf::~NoticeSwf() = default;

void NoticeSwf::build() {
    if (built_) return;
    built_ = true;
    addCommonBg(host_, {.width = WIDTH, .height = HEIGHT});
    // x is 467 - 115 = 352, which centres the 230 wide button; y is 565 - 70 = 495, so it ends 6
    // above the lower edge.
    auto ok = std::dynamic_pointer_cast<UISimpleButton>(addButton(
        host_, {.text = StringTableManager::instance().UI_CONFIRM_BTN_TXT, .x = int32_t(WIDTH / 2) - 115,
                .y = int32_t(HEIGHT) - 70, .width = 230, .height = 64}));
    if (ok) ok->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onClickConfirm(); }));
}

bool NoticeSwf::setNoticeTab(const NoticeUiDataPtr& record) {
    chosen_ = record;
    // A new loader drops the load still under way: its page would belong to a tab no longer chosen.
    loader_ = std::make_unique<LoaderSwf>();
    if (!record) return false;
    // The load may outlast this screen, so its callback holds a weak reference and does nothing
    // once the screen is gone or disposed.
    auto weak = std::weak_ptr<NoticeSwf>(std::static_pointer_cast<NoticeSwf>(shared()));
    return loader_->loadPage(LoaderSwf::ANNOUNCEMENT_FOLDER, record->url,
                             [weak, record](const overlay::DisplayObjectPtr& page) {
                                 if (auto self = weak.lock(); self && !self->isDisposed()) self->onPage(record, page);
                             });
}

void NoticeSwf::onPage(const NoticeUiDataPtr& record, const overlay::DisplayObjectPtr& page) {
    // Records are compared by pointer, not by id. A rejected page leaves the holder's content
    // untouched.
    if (!page || record != chosen_) return;
    pages_->removeChildren();
    pages_->addChild(ScrollPanel2d::ofPage(page, PAGE_W, PAGE_H));
}

void NoticeSwf::showSwf(double originX, double originY) {
    pages_->setX(originX + PAGE_X);
    pages_->setY(originY + PAGE_Y);
    if (auto* layer = DisplayHost::get().layer2d()) layer->addChild(pages_);
}

void NoticeSwf::onClickConfirm() {
    // The layer is emptied before the callback runs, so nothing the next screen puts there is
    // swept away.
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
    auto keep = shared();  // the closing function replaces this screen
    // Called through a copy, because hiding the screen sets cbConfirm to null while the function
    // may still be running.
    if (auto close = cbConfirm) close();
}

void NoticeSwf::dispose() {
    cbConfirm = nullptr;
    loader_.reset();
    pages_->removeChildren();
    chosen_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
