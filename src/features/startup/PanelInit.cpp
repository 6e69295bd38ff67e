/*
 * Builds the init screen once its texture folder has loaded, and keeps a progress bar and percent
 * digits in step with one stored fraction. The panel passes size, show, hide and progress on to
 * its content. Progress may arrive before the build: it is stored then and drawn at the build's
 * end. Hiding frees the folder's textures.
 */
#include "features/startup/PanelInit.h"

#include <cmath>

#include "app/base/Constant.h"
#include "core/res/ResManager.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Quad.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

std::shared_ptr<InitContent> InitContent::create() { return std::shared_ptr<InitContent>(new InitContent()); }

std::string InitContent::folder() {
    return ResManager::instance().checkRes(std::string("panel/init/PanelInit.png")) ? "panel/init" : "ui_assets/panel/init";
}

InitContent::InitContent() {
    folder_ = folder();
    setTexturePath(folder_);
    registerTextuerLoadedComplete(Fn<void()>(this, &InitContent::build));
}

// Only stores the size: build reads it once, so a later size does not move pictures already
// placed.
void InitContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void InitContent::build() {
    // The layout is drawn for 1280 x 720 and shifted to the centre in whole pixels: a width of
    // 1401 gives dx = 60, not 60.5.
    const double dx = std::trunc((w_ - 1280) / 2), dy = std::trunc((h_ - 720) / 2);
    auto put = [&](const std::string& name, double x, double y, const gpu::SpritePtr& layer) -> gpu::ImagePtr {
        auto tex = textureOf(name);
        if (!tex) return nullptr;
        auto img = gpu::Image::create(tex);
        img->setX(x);
        img->setY(y);
        layer->addChild(img);
        return img;
    };
    auto bottom = panelBottomLayer();
    put("init_txt_" + Constant::CLIENT_CURRENT_LANGUAGE, 495 + dx, 480 + dy, bottom);
    // The bar's frame: a horizontal three-slice 322 x 10.
    auto left = textureOf("progress_bg_grid9_01"), mid = textureOf("progress_bg_grid9_02"),
         right = textureOf("progress_bg_grid9_03");
    if (left && mid && right) {
        // The end pieces keep their own widths and the middle fills the rest: ends of 5 leave 322
        // - 10 = 312.
        double lw = left->width(), rw = right->width();
        put("progress_bg_grid9_01", 495 + dx, 540 + dy, bottom);
        if (auto m = put("progress_bg_grid9_02", 495 + dx + lw, 540 + dy, bottom)) {
            m->setWidth(std::max(0.0, 322 - lw - rw));
            m->setHeight(10);
        }
        put("progress_bg_grid9_03", 495 + dx + 322 - rw, 540 + dy, bottom);
    }
    // One pixel inside the frame on each side, hence 320 in 322. From here bar_ is set, which
    // refresh takes as built, so the digits must exist before refresh runs.
    bar_ = put("progress_grid9", 496 + dx, 541 + dy, bottom);
    if (!bar_) {
        // A bar without its picture still measures the progress.
        auto q = gpu::Quad::create(BAR_WIDTH, 10);
        q->setVisible(false);
        bar_ = q;
    }
    digitWidget_ = UIAutoNumber::create(this);
    digitWidget_->initRes("number_");
    digitWidget_->dis = 10;
    digitWidget_->setScaleX(0.8);
    digitWidget_->setScaleY(0.8);
    digitWidget_->setX(496 + dx + 160 - 33);
    digitWidget_->setY(565 + dy);
    panelTopLayer()->addChild(digitWidget_);
    if (auto c = put("copyright_txt", w_ - 400, h_ - 190, bottom)) (void)c;
    if (auto t = put("game_tips", 80, h_ - 100, bottom)) t->setAlpha(0.8);
    refresh();
}

void InitContent::progressPct(double f) {
    // Capped at 1, so a sum of steps that lands slightly above it cannot push the bar out of its
    // frame.
    fraction_ = f > 1 ? 1 : f;
    refresh();
}

void InitContent::refresh() {
    if (!bar_) return;
    bar_->setWidth(BAR_WIDTH * fraction_);
    // Cut, not rounded: 0.245 gives a bar 78.4 wide and "24%".
    drawDigits(std::to_string(static_cast<int>(fraction_ * 100)) + "%");
}

void InitContent::drawDigits(const std::string& text) {
    digits_ = text;
    digitWidget_->setStr(text);
}

void InitContent::show() {
    if (panel() && panel()->fadeInCb()) panel()->fadeInCb()(panel());
}

void InitContent::hide() {
    if (panel() && panel()->fadeOutCb()) panel()->fadeOutCb()(panel());
    TextureManager::instance().clearPath(folder_);
}

std::shared_ptr<PanelInit> PanelInit::create() {
    auto p = std::shared_ptr<PanelInit>(new PanelInit());
    p->content_ = InitContent::create();
    p->setContent(p->content_);
    return p;
}

void PanelInit::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    content_->setSize(w, h);
}

}  // namespace vt
