/*
 * Plays the level-up movie with two level numbers hung in its holders. Levels and atlas may come
 * in either order: setLvInfo marks the levels pending and plays at once if the atlas is there,
 * else onLoaded does. When the movie ends, the animation layer is closed.
 */
#include "screens/userlvup/UserLvupContent.h"

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "display/anim/UIXmlInfoManager.h"
#include "screens/userlvup/UserLvupMultiLayerMc.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

UserLvupContent::UserLvupContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &UserLvupContent::onLoaded));
}

void UserLvupContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void UserLvupContent::setLvInfo(int32_t oldLv, int32_t newLv) {
    oldLv_ = oldLv;
    newLv_ = newLv;
    pending_ = true;
    // Pending is set before this test, so play clears it and a later onLoaded does not start the
    // movie again.
    if (mapPanelToAtlas()) play();  // else the loaded atlas plays it
}

void UserLvupContent::onLoaded() {
    if (pending_) play();
}

void UserLvupContent::play() {
    pending_ = false;
    removeChildren();
    if (movie_) movie_->dispose();
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE);
    movie_ = UserLvupMultiLayerMc::create();
    if (info) MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas(), movie_);
    movie_->autoRemove = true;
    movie_->disposeOnAutoRemove = true;
    // At the default width of 1280 this puts the movie at x = 320.
    movie_->setX(w_ - 960);
    movie_->cbFinished(MultiLayerMc::FinishFn(this, &UserLvupContent::onMovieEnd));
    const std::pair<const gpu::SpritePtr*, int32_t> holders[] = {{&movie_->oldHolder(), oldLv_},
                                                                 {&movie_->newHolder(), newLv_}};
    for (const auto& [holder, level] : holders) {
        if (!*holder) continue;
        auto digits = UIAutoNumber::create(this);
        digits->initRes("yellow_texture_");
        digits->dis = 40;
        digits->setNumber(level);
        digits->setScaleX(0.7);
        digits->setScaleY(0.7);
        digits->setX(-35);
        digits->setY(-35);
        (*holder)->addChild(digits);
    }
    addChild(movie_);
}

void UserLvupContent::onMovieEnd(MultiLayerMc*, const amf::Value&) {
    auto keep = shared_from_this();  // closing the layer disposes the panel and this content
    // The member is emptied before the layer closes, so the dispose that follows finds no movie
    // there, and the local reference disposes it below.
    auto movie = movie_;
    movie_.reset();
    UIMain::instance()->hideAniLayer();
    if (movie && !movie->isDisposed()) movie->dispose();
}

void UserLvupContent::dispose() {
    if (movie_) movie_->dispose();
    movie_.reset();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
