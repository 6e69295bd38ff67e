/*
 * Loads the atlas folder on construction and, once the answer arrives, builds the display tree
 * under one scaled root. Progress reports store a fraction that is drawn only while the tree is
 * built, and building ends by drawing the stored one, so reports and loading may come in either
 * order. Failures run apart from this: a text on the classic overlay and a retry callback held
 * until a touch takes it.
 */
#include "launcher/display/ShellInit.h"

#include <algorithm>

#include "core/base/Utility.h"
#include "launcher/display/ShellTextureManager.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.ShellInit";
constexpr double kDesignW = 1280, kDesignH = 720;
constexpr double kPercentScale = 0.8;
}  // namespace

ShellInit::ShellInit(gpu::Sprite& layer, overlay::Stage* classic, int sceneWidth, int sceneHeight, double scale)
    : layer_(layer), classic_(classic), sceneWidth_(sceneWidth), sceneHeight_(sceneHeight),
      root_(gpu::Sprite::create()) {
    root_->setScaleX(scale);
    root_->setScaleY(scale);
    layer_.addChild(root_);
    // The callback holds a raw this, so it also carries a weak reference to alive_: the destructor
    // drops alive_ first, and a later answer then finds the lock empty and touches nothing.
    std::weak_ptr<bool> alive = alive_;
    ShellTextureManager::instance().loadTextures(
        ATLAS_FOLDER,
        ShellTextureLoadedFn([this, alive](const ShellTextureMapPtr& map) {
            if (alive.lock()) onTextures(map);
        }),
        true);
}

ShellInit::~ShellInit() {
    alive_.reset();
    remove();
}

void ShellInit::setSize(int w, int h) {
    sceneWidth_ = w;
    sceneHeight_ = h;
    if (built_) build();
}

gpu::ImagePtr ShellInit::image(const std::string& name) const {
    if (!map_) return nullptr;
    auto it = map_->find(name);
    auto texture = it == map_->end() ? nullptr : ShellTextureManager::instance().getTexture(it->second, name);
    if (!texture) {
        Utility::debug(kClass, "贴图缺失：" + name);
        return nullptr;
    }
    auto img = gpu::Image::create(texture);
    img->setName(name);
    return img;
}

void ShellInit::onTextures(const ShellTextureMapPtr& map) {
    map_ = map;
    build();
}

void ShellInit::build() {
    // The tree is made anew each time, which also serves a changed scene size. built_ stays false
    // until the end, so showFraction cannot reach the dropped bar_ and percent_.
    root_->removeChildren(0, -1, true);
    bar_.reset();
    percent_.reset();
    built_ = false;
    auto backdrop = image("white_grid9");
    auto picture = image("game_pic");
    auto caption = image("init_txt_zh-CN");
    std::vector<gpu::ImagePtr> pieces;
    for (int i = 1; i <= ShellUIGrid3Manager::GRID3_SUM; ++i)
        pieces.push_back(image("progress_bg_grid9_0" + std::to_string(i)));
    auto bar = image("white_grid9");
    // Without its art the screen stays empty; the updater goes on regardless.
    if (!backdrop || !picture || !caption || !bar || std::find(pieces.begin(), pieces.end(), nullptr) != pieces.end())
        return;
    // The design frame's offset in the scene is cut to whole units: a 1600 x 720 scene gives ox
    // 160 and oy 0, so the bar's frame starts at 160 + 109 = 269 and the bar at 270.
    const double sw = sceneWidth_, sh = sceneHeight_;
    const double ox = static_cast<int>((sw - kDesignW) / 2), oy = static_cast<int>((sh - kDesignH) / 2);

    // Stretched far beyond its texels, a plain piece is sampled as it is: smoothing would blend in the
    // sheet's transparent border and fade its ends.
    backdrop->setSmoothing(gpu::Image::SMOOTHING_NONE);
    bar->setSmoothing(gpu::Image::SMOOTHING_NONE);
    backdrop->setWidth(sw);
    backdrop->setHeight(sh);
    for (int v = 0; v < 4; ++v) backdrop->setVertexColor(v, 0x000000);
    root_->addChild(backdrop);

    picture->setWidth(sw);
    picture->setHeight(sw * 574 / 1020);
    picture->setY(oy);
    root_->addChild(picture);

    auto frame = std::make_shared<ShellUIGrid3Manager>(std::move(pieces), true);
    frame->setSize(FRAME_WIDTH, FRAME_HEIGHT);
    frame->setX(ox + (kDesignW - FRAME_WIDTH) / 2);
    frame->setY(oy + 660);

    caption->setX(ox + static_cast<int>((kDesignW - caption->width()) / 2));
    caption->setY(frame->y() - 26 - caption->height());
    root_->addChild(caption);
    root_->addChild(frame);

    bar->setX(frame->x() + 1);
    bar->setY(frame->y() + 1);
    bar->setHeight(8);
    root_->addChild(bar);
    bar_ = bar;

    percent_ = ShellUIAutoNumber::create(map_);
    percent_->initRes("number_");
    percent_->dis = 2;
    percent_->setScaleX(kPercentScale);
    percent_->setScaleY(kPercentScale);
    percentCentre_ = ox + kDesignW / 2;
    percentTop_ = frame->y() + FRAME_HEIGHT + 6;
    root_->addChild(percent_);
    // Set before the call below, which returns at once while this is false.
    built_ = true;
    showFraction();
}

void ShellInit::progressPct(double fraction) {
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    // clamp lets NaN through, as both its comparisons are false; NaN is the one value unequal to
    // itself.
    if (!(fraction_ == fraction_)) fraction_ = 0;  // NaN
    showFraction();
}

void ShellInit::showFraction() {
    if (!built_) return;
    bar_->setWidth(BAR_WIDTH * fraction_);
    // The percentage is cut, not rounded: 0.999 shows 99% beside a bar 1058.94 wide. The text's
    // width changes with its digits, so it is centred again on each call.
    percent_->setStr(std::to_string(static_cast<int>(fraction_ * 100)) + "%");
    percent_->setX(percentCentre_ - percent_->width() / 2);
    percent_->setY(percentTop_);
}

void ShellInit::hide() {
    root_->removeChildren(0, -1, true);
    bar_.reset();
    percent_.reset();
    built_ = false;
    map_.reset();
    ShellTextureManager::instance().clearPath(ATLAS_FOLDER);
}

void ShellInit::showFailure(const std::string& text, std::function<void()> retry) {
    hideFailure();
    // Kept even without a classic stage: no text is shown then, but a touch still retries.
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
    // Taken out and cleared before the call, so one touch retries once, and a retry that fails at
    // once can store a new callback through showFailure without losing it here.
    auto retry = std::move(retry_);
    retry_ = nullptr;
    hideFailure();
    retry();
}

void ShellInit::remove() {
    hideFailure();
    retry_ = nullptr;
    // The parent check lets this run twice, as when the destructor follows an explicit remove.
    if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
}

}  // namespace vt
