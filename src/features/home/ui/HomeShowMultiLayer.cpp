#include "features/home/ui/HomeShowMultiLayer.h"

#include "features/home/AnimatedFigure.h"
#include "features/home/ui/HomeMovies.h"
#include "features/home/ui/HomeTownRules.h"

namespace vt {

namespace {
struct Building {
    size_t pos;
    const char* symbol;
    int32_t key;
};
constexpr Building BUILDINGS[] = {{1, "home_tower", 206},    {2, "home_artifactinst", 208}, {3, "home_commonshop", 202},
                                  {4, "home_lottery", 207},  {8, "home_memoirs", 211},      {9, "home_resource_rob", 210},
                                  {10, "home_guild", 205},   {11, "home_activitybattle", 203}, {15, "home_forest", 204},
                                  {16, "home_arena", 201},   {17, "home_battle", 200}};
}  // namespace

std::shared_ptr<HomeShowMultiLayer> HomeShowMultiLayer::create(GpuContentDisplayBase* content, double width, double height) {
    (void)width;
    struct Made : HomeShowMultiLayer {};
    auto s = std::make_shared<Made>();
    s->build(content, MOVIE, height);
    s->wire(height);
    return s;
}

void HomeShowMultiLayer::wire(double height) {
    _btnOrder = HomeTownRules::buildingOrder();
    wireTown(height);
    tipsHolder_ = wireHolder(24, "tips", true);
}

void HomeShowMultiLayer::wireTown(double height) {
    if (layerAt(0, "char")) {
        heroHolder_ = wireHolder(0, "char", true);
        heroSp_ = gpu::Sprite::create();
        heroHolder_->addChild(heroSp_);
        heroTouch_ = UIDummy::create(content_);
        heroTouch_->setWidth(850);
        heroTouch_->setHeight(800);
        heroTouch_->setX(-425);
        heroTouch_->setY(-400);
        heroTouch_->setAlpha(0);
        heroTouch_->registerClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) {
            auto keep = shared();
            if (cbClickHero) cbClickHero();
        }));
        heroHolder_->addChild(heroTouch_);
    } else if (layers_.size() > 0 && layers_[0]->name == "bg") {
        bgHolder_ = wireHolder(0, "bg", false);
    }
    for (const auto& b : BUILDINGS) {
        if (!wireControl(b.pos, b.symbol, b.key, true)) continue;
        if (b.key == HomeKeys::BATTLE) addPlaceholder(b.key);
        else addOverlay(b.key, b.symbol, {}, {"home_disabled"});
    }
    for (size_t pos : {5, 6, 7, 12, 13, 14})
        if (auto l = layerAt(pos, "btnx"); l && l->aniContent()) l->aniContent()->setTouchable(false);
    wireWidgetHolders(height);
    cbFinished(FinishFn(this, &HomeShowMultiLayer::onMovieEnd));
}

void HomeShowMultiLayer::onMovieEnd(MultiLayerMc*, const amf::Value&) {
    if (layers_.size() > 13 && layers_[13]->aniContent()) layers_[13]->aniContent()->setAlpha(1);
    _isFinished = true;
}

void HomeShowMultiLayer::setBg(const gpu::DisplayObjectPtr& picture) {
    if (!bgHolder_) return;
    bgHolder_->removeChildren();
    if (picture) bgHolder_->addChild(picture);
}

bool HomeShowMultiLayer::contains(int32_t key, double stageX, double stageY) const {
    auto holder = holderOf(key);
    if (!holder) return false;
    return gpu::DisplayObject::pointInPolygon(holder->globalToLocal({stageX, stageY}), HomeTownRules::polygonOf(key));
}

void HomeShowMultiLayer::onRelease(int32_t key, double stageX, double stageY) {
    if (!_isFinished) return;
    const HomeTap tap = HomeTownRules::resolve(
        key, [&](int32_t k) { return contains(k, stageX, stageY); }, btnDict_);
    if (tap.kind == HomeTap::Raise) {
        auto keep = shared();
        if (cbClickBtn) cbClickBtn(tap.key, static_cast<int32_t>(stageX), static_cast<int32_t>(stageY));
    } else if (tap.kind == HomeTap::Bubble) {
        showBubble(tap.key);
    }
}

void HomeShowMultiLayer::refreshBtn(const HomeBtnTablePtr& open) {
    btnDict_ = open;
    for (int32_t k : _btnOrder) {
        applyLook(k, HomeKeys::entry(open, k));
        if (auto h = holderOf(k); h && h->numChildren()) h->getChildAt(0)->setTouchable(true);
    }
}

bool HomeShowMultiLayer::heroMarkDue(const HomeBtnTablePtr& tips) const {
    for (int32_t k : {2, 3, 4, 5, 6})
        if (HomeKeys::entry(tips, k) == true && HomeKeys::entry(btnDict_, k) != false) return true;
    return false;
}

void HomeShowMultiLayer::readyHeroMark() {
    if (!_heroTipsMc) _heroTipsMc = HomeMovies::make(content_, HomeMovies::RED_DOT, true);
}

void HomeShowMultiLayer::putHeroMark(bool on) {
    if (!heroSp_) return;
    if (on) {
        readyHeroMark();
        heroSp_->addChild(_heroTipsMc);  // moved above the slot's other children
    } else if (_heroTipsMc && _heroTipsMc->parent() == heroSp_.get()) {
        heroSp_->removeChild(_heroTipsMc);
    }
}

void HomeShowMultiLayer::setTipsVisible(const HomeBtnTablePtr& tips) {
    for (int32_t k : HomeTownRules::buildingOrder()) showDot(k, HomeKeys::entry(tips, k) == true);
    _isHeroNew = heroMarkDue(tips);
    // The show scene puts the mark on only at the next placing of the hero.
    if (_isHeroNew) readyHeroMark();
    else putHeroMark(false);
}

void HomeShowMultiLayer::setHeroRes(const gpu::DisplayObjectPtr& hero, const std::string& avatarId) {
    (void)avatarId;
    if (!heroSp_) return;
    heroSp_->removeChildren();
    if (hero) {
        if (dynamic_cast<AnimatedFigure*>(hero.get())) {
            hero->setX(0);
            hero->setY(200);
        } else {
            hero->setX(-static_cast<int32_t>(hero->width() / 2));
            hero->setY(-static_cast<int32_t>(hero->height() / 2));
        }
        hero->setTouchable(false);
        heroSp_->addChild(hero);
    }
    putHeroMark(_isHeroNew);
}

}  // namespace vt
