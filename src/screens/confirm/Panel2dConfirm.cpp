/*
 * Runs a single message dialog on the overlay's 2D layer. The instance is made on first use and
 * sized to the UI root at that moment. Showing it hides the layer's other children, puts the
 * dialog on top and fills its body; hiding takes it off the layer and makes the remaining children
 * visible.
 */
#include "screens/confirm/Panel2dConfirm.h"

#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"

namespace vt {

PanelUI2DConfirm::PanelUI2DConfirm() : bg_(std::make_shared<overlay::Sprite>()), confirm_(std::make_shared<UI2DConfirm>()) {
    addChild(bg_);
    addChild(confirm_);
}

void PanelUI2DConfirm::setSize(double w, double h) {
    // Cleared first so that a repeated call replaces the old backdrop instead of drawing over it.
    bg_->graphics.clear();
    bg_->graphics.beginFill(0x000000, 0.6);
    bg_->graphics.drawRect(0, 0, w, h);
    bg_->graphics.endFill();
    // Whole pixels: a width of 1001 gives 275.5, cut to 275.
    confirm_->setX(static_cast<int>((w - 450) / 2));
    confirm_->setY(static_cast<int>((h - 320) / 2));
}

namespace {
std::unique_ptr<Panel2dConfirm>& slot() {
    static std::unique_ptr<Panel2dConfirm> s;
    return s;
}
}  // namespace

Panel2dConfirm::Panel2dConfirm() : dialog_(std::make_shared<PanelUI2DConfirm>()) {
    auto& ui = UIMain::instance();
    dialog_->setSize(ui->uiWidth(), ui->uiHeight());
}

Panel2dConfirm& Panel2dConfirm::instance() {
    if (!slot()) slot().reset(new Panel2dConfirm());
    return *slot();
}

void Panel2dConfirm::resetForTests() {
    // Hidden before it is released, so that it leaves the layer and the children it covered are
    // visible again.
    if (slot()) slot()->hide2dConfirm();
    slot().reset();
}

bool Panel2dConfirm::shown() const { return dialog_->parent() == GpuMain::layer2d().get(); }

void Panel2dConfirm::show2dConfirm(const std::string& tip, const std::string& confirmTxt, const std::string& cancelTxt,
                                   const Fn<void()>& confirmCb, const Fn<void()>& cancelCb) {
    const auto& layer = GpuMain::layer2d();
    // Everything else on the overlay is hidden while the dialog stands above it.
    for (size_t i = 0; i < layer->numChildren(); ++i)
        if (auto c = layer->getChildAt(i); c && c.get() != dialog_.get()) c->setVisible(false);
    layer->addChild(dialog_);  // topmost, also when it is there already
    auto& body = *dialog_->confirm();
    body.setConfirmTip(tip);
    Fn<void()> confirm = confirmCb;
    std::string label = confirmTxt;
    // Only a request with neither callback gets hide2dConfirm as its confirm action; with a cancel
    // callback alone, confirm stays empty.
    if (!confirmCb && !cancelCb) {
        confirm = Fn<void()>(this, &Panel2dConfirm::hide2dConfirm);
        if (label.empty()) label = StringTableManager::instance().UI_CONFIRM_BTN_TXT;
    }
    body.setCallbacks(confirm, cancelCb);
    body.setConfirmTxt(label);
    body.setCancelTxt(cancelTxt);
}

void Panel2dConfirm::hide2dConfirm() {
    const auto& layer = GpuMain::layer2d();
    if (dialog_->parent() == layer.get()) layer->removeChild(dialog_.get());
    // This runs even when the dialog was not on the layer, and it also shows children that were
    // already invisible before the dialog came up.
    for (size_t i = 0; i < layer->numChildren(); ++i)
        if (auto c = layer->getChildAt(i)) c->setVisible(true);
}

}  // namespace vt
