/*
 * Builds the help frame and shows a help page on the overlay layer above it. Once the textures
 * have loaded, build() lays out the frame from the stored size; showSwf() asks for the page and
 * onPage() puts it into pages_, which joins the overlay only when the fade-in ends. Going back
 * takes the page off, fades the frame out, then runs cbCloseHelp. show() blocks touches, so
 * onFadeInEnd() must follow to allow them again.
 */
#include "screens/help/HelpContent.h"

#include "app/base/UiConstant.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIPanelCommonAnimation.h"
#include "display/classic/DisplayBase.h"
#include "display/classic/LoaderSwf.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "platform/gpu/Image.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ScrollPanel2d.h"

namespace vt {

HelpContent::HelpContent() : loader_(std::make_unique<LoaderSwf>()) {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &HelpContent::build));
    pages_->setY(PAGE_TOP);
}

// Defined here because destroying the unique_ptr needs the complete LoaderSwf, which the header
// only declares.
HelpContent::~HelpContent() = default;

// Only stores the size; build() reads it, so a later call does not move a frame already built.
void HelpContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void HelpContent::build() {
    addBottomChild(this, {.texture = "help_bg", .width = w_, .height = h_});
    addUIGrid9(this, {.texture = "top_bg_grid9", .width = 1280, .height = 80});
    // Four pairs of the top texture, each an image and its mirror side by side, 284 apart.
    for (int i = 0; i < 4; ++i) {
        const double x = 140 + i * 284;
        // The mirror is flipped about its own x, so it is placed two widths on: with a width of
        // 100 the first image covers 140 to 240, and its mirror, set at 340, draws back to 240.
        if (auto a = addTopChild(this, {.texture = "top_texture", .x = x})) {
            if (auto b = addTopChild(this, {.texture = "top_texture", .x = x + 2 * a->width()})) b->setScaleX(-1);
        }
    }
    addTopChild(this, {.texture = "bonus_activity_txt_bg", .x = 40, .y = 10});
    addTopChild(this, {.texture = "title_help_txt", .x = 60, .y = 18});
    if (auto back = std::dynamic_pointer_cast<UISimpleButton>(
            addGraphicalButton(this, {.icon = "btn_back_graphic_icon", .x = static_cast<int32_t>(w_ - 140), .y = 0})))
        back->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onClickBack(); }));
    addUIGrid9(this, {.texture = "help_line_grid9_0", .width = 980, .height = 4, .x = (w_ - 980) / 2, .y = PAGE_TOP - 6});
    addUIGrid9(this, {.texture = "help_line_grid9_0", .width = 980, .height = 4, .x = (w_ - 980) / 2, .y = h_ - 45});
    built_ = true;
}

void HelpContent::show() {
    GpuMain::layer2d()->setVisible(true);
    setAlpha(1);
    // No touch until the frame has faded in.
    UIMain::instance()->setTouchable(false);
}

void HelpContent::onFadeInEnd() {
    GpuMain::layer2d()->addChild(pages_);
    UIMain::instance()->setTouchable(true);
}

bool HelpContent::showSwf(const std::string& res) {
    GpuMain::layer2d()->removeChildren();
    // The page may arrive after the screen has closed, so the callback holds only a weak reference
    // and drops a page that has nowhere to go.
    auto weak = std::weak_ptr<HelpContent>(std::static_pointer_cast<HelpContent>(shared()));
    return loader_->loadPage(LoaderSwf::HELP_FOLDER, res, [weak](const overlay::DisplayObjectPtr& page) {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->onPage(page);
    });
}

void HelpContent::onPage(const overlay::DisplayObjectPtr& page) {
    pages_->removeChildren();
    if (!page) return;
    auto view = ScrollPanel2d::ofPage(page, static_cast<int32_t>(w_ - 30), static_cast<int32_t>(pageHeight()));
    view->setX(15);
    pages_->addChild(view);
}

void HelpContent::onClickBack() {
    GpuMain::layer2d()->removeChildren();  // the page goes at once
    fade_ = std::make_shared<UIPanelCommonAnimation>(this);
    fade_->cbFadeOutFinished = Fn<void(const amf::Value&)>(this, &HelpContent::onFadeOutEnd);
    // If no fade-out starts, its end is reported by hand so that the screen still closes.
    if (!fade_->showFadeOut(std::static_pointer_cast<GpuLayerDisplayBase>(shared()))) onFadeOutEnd(amf::Null{});
}

void HelpContent::onFadeOutEnd(const amf::Value&) {
    auto keep = shared();  // closing releases the screen
    auto close = cbCloseHelp;
    if (close) close();
}

void HelpContent::hide() { GpuMain::layer2d()->removeChildren(); }

void HelpContent::dispose() {
    cbCloseHelp = nullptr;
    fade_.reset();
    pages_->removeChildren();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
