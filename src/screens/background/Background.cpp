/*
 * Creates the single background, requests its picture and releases the start-up callback through
 * finishInit, whichever way the request ends. The picture hangs in a holder sprite, so show can
 * empty the background and put the same holder back without loading again. A static record owns
 * the instance made by init, while g_current and SharedBackground only point at the latest one
 * created.
 */
#include "screens/background/Background.h"

#include "app/ui/GpuMain.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/texture/ImageWrapper.h"

namespace vt {

namespace {
struct Statics {
    std::shared_ptr<Background> instance;
    std::function<void()> startCb;
    // Repeated inits answer one frame later; each keeps its own entry.
    std::vector<TimerHandle> repeats;
};
// Never destroyed: the background lives until the process ends, whatever display layer still holds it.
Statics& statics() {
    static auto* s = new Statics();
    return *s;
}
// Not an owner: create sets it and the destructor clears it.
Background* g_current = nullptr;
}  // namespace

Background* Background::instance() { return g_current; }

std::shared_ptr<Background> Background::create() {
    // The constructor is protected, so make_shared needs this local subclass with a public one.
    struct Made : Background {};
    auto b = std::make_shared<Made>();
    b->pictureHolder_ = gpu::Sprite::create();
    g_current = b.get();
    SharedBackground::setCurrent(b.get());
    return b;
}

Background::~Background() {
    // A newer create may have taken over both pointers; an older background must not clear them
    // when it goes.
    if (g_current == this) {
        g_current = nullptr;
        if (SharedBackground::current() == this) SharedBackground::setCurrent(nullptr);
    }
}

void Background::init(std::function<void()> cb) {
    auto& s = statics();
    if (g_current) {
        Utility::debugStatic("vt::Background", "已经初始化过了！");
        s.repeats.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([cb] {
                                                                              if (cb) cb();
                                                                          }),
                                                                          1));
        return;
    }
    // Stored before the picture is requested, because onPicture ends in finishInit, which takes it
    // from here.
    s.startCb = std::move(cb);
    auto b = create();
    s.instance = b;
    auto& res = GpuMain::resolutionUI();
    b->sceneW_ = res.sceneWidth() > 0 ? static_cast<int32_t>(res.sceneWidth()) : 1280;
    b->sceneH_ = res.sceneHeight() > 0 ? static_cast<int32_t>(res.sceneHeight()) : 720;
    const double scale = res.virtualScale() > 0 ? res.virtualScale() : 1;
    b->setScaleX(scale);
    b->setScaleY(scale);
    // With a 1280 x 720 scene the holder stands at (640, 306); the picture's own offset of (-640,
    // -426) then puts its corner at (0, -120), which centres a height of 960 on the scene.
    b->pictureHolder_->setX(holderX(b->sceneW_));
    b->pictureHolder_->setY(holderY(b->sceneH_));
    b->addChild(b->pictureHolder_);
    // The load callback holds no ownership, so a pending request does not keep the background
    // alive.
    std::weak_ptr<Background> weak = b;
    auto view = ResManager::instance().getDisplayRes(PICTURE, [weak](const ImageViewPtr& v, const amf::Value&) {
        if (auto self = weak.lock()) self->onPicture(v);
    });
    if (!view) {
        // The cache has no such file and will not call back: the start-up must still go on.
        Utility::debug(std::string("vt::Background"), std::string("the night background is missing: ") + PICTURE);
        b->lateCallback_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(b.get(), &Background::finishInit), 1);
    }
}

void Background::onPicture(const std::shared_ptr<ImageView>& view) {
    if (isDisposed()) return;
    // The check on picture_ keeps a repeated answer from adding a second picture.
    if (view && view->hasPixels() && !picture_) {
        auto img = ImageWrapper::create(*view, std::string(PICTURE));
        img->setName(PICTURE);
        img->setX(-640);
        img->setY(-426);
        picture_ = img;
        pictureHolder_->addChild(picture_);
    } else if (!picture_) {
        Utility::debug(this, std::string("the night background could not be decoded: ") + PICTURE);
    }
    finishInit();
}

void Background::finishInit() {
    auto cb = std::move(statics().startCb);
    // Cleared before the call, since a moved-from function has no guaranteed state; a second pass
    // through here then finds nothing to run.
    statics().startCb = nullptr;
    if (cb) cb();
}

void Background::show() {
    auto keep = shared();
    const auto& layer = GpuMain::layerUIBg();
    if (layer) layer->addChild(keep);  // adding again moves it to the top
    // Drops whatever else was added to the background, then restores the holder with its picture.
    removeChildren();
    addChild(pictureHolder_);
}

void Background::hide() {
    if (parent()) removeFromParent(false);
}

void Background::fadeOut(const Fn<void()>& fn) {
    fadedOut_ = true;
    if (fn) fn();
}

void Background::fadeIn(const Fn<void()>& fn) {
    if (fn) fn();
    fadedOut_ = false;
}

void Background::resetForTests() {
    auto& s = statics();
    s.repeats.clear();
    s.startCb = nullptr;
    if (s.instance) {
        s.instance->lateCallback_.reset();
        // Once disposed, a picture that arrives late is turned away at the top of onPicture.
        s.instance->dispose();
    }
    s.instance.reset();
}

}  // namespace vt
