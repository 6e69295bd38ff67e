#include "launcher/display/ShellInit.h"

#include <algorithm>

namespace vt {

namespace {
constexpr double kDesignW = 1280, kDesignH = 720;
}

ShellInit::ShellInit(gpu::Sprite& layer, overlay::Stage* classic, int sceneWidth, int sceneHeight, double scale)
    : layer_(layer), classic_(classic), root_(gpu::Sprite::create()) {
    root_->setScaleX(scale);
    root_->setScaleY(scale);
    root_->addChild(gpu::Quad::create(sceneWidth, sceneHeight, 0x000000));
    const double ox = static_cast<int>((sceneWidth - kDesignW) / 2), oy = static_cast<int>((sceneHeight - kDesignH) / 2);
    auto frame = gpu::Quad::create(BAR_WIDTH + 2, 10, 0x404040);
    frame->setX(ox + (kDesignW - frame->width()) / 2);
    frame->setY(oy + 660);
    root_->addChild(frame);
    bar_ = gpu::Quad::create(1, 8, 0xFFFFFF);
    bar_->setX(frame->x() + 1);
    bar_->setY(frame->y() + 1);
    bar_->setScaleX(0);
    root_->addChild(bar_);
    layer_.addChild(root_);
}

ShellInit::~ShellInit() { remove(); }

void ShellInit::progressPct(double fraction) {
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    bar_->setScaleX(BAR_WIDTH * fraction_);
}

void ShellInit::showFailure(const std::string& text, std::function<void()> retry) {
    hideFailure();
    retry_ = std::move(retry);
    if (!classic_) return;
    failureText_ = std::make_shared<overlay::TextField>();
    failureText_->setMultiline(true);
    failureText_->setWordWrap(true);
    failureText_->setWidth(classic_->stageWidth() * 0.8);
    failureText_->setX(classic_->stageWidth() * 0.1);
    failureText_->setY(classic_->stageHeight() * 0.6);
    failureText_->setTextFormat(overlay::TextFormat({}, 20.0, 0xFFFFFFu, {}, overlay::TextFormat::CENTER));
    failureText_->setText(text + "\n点击屏幕重试");
    classic_->addChild(failureText_);
}

void ShellInit::hideFailure() {
    if (failureText_ && failureText_->parent()) failureText_->parent()->removeChild(failureText_.get());
    failureText_.reset();
}

void ShellInit::onTouch() {
    if (!retry_) return;
    auto retry = std::move(retry_);
    retry_ = nullptr;
    hideFailure();
    retry();
}

void ShellInit::remove() {
    hideFailure();
    retry_ = nullptr;
    if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
}

}  // namespace vt
