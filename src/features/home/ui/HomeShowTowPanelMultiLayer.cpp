#include "features/home/ui/HomeShowTowPanelMultiLayer.h"

#include "features/home/AnimatedFigure.h"

namespace vt {

namespace {
const std::vector<int32_t>& order() {
    static const std::vector<int32_t> o = {2, 6, 5, 4, 3, 7};
    return o;
}
}  // namespace

std::shared_ptr<HomeShowTowPanelMultiLayer> HomeShowTowPanelMultiLayer::create(GpuContentDisplayBase* content,
                                                                               double width, double height) {
    (void)width;
    struct Made : HomeShowTowPanelMultiLayer {};
    auto s = std::make_shared<Made>();
    s->build(content, MOVIE, height);
    s->wire(height);
    return s;
}

void HomeShowTowPanelMultiLayer::wire(double height) {
    if ((heroHolder_ = wireHolder(0, "char", true))) {
        heroTouch_ = UIDummy::create(content_);
        heroTouch_->setWidth(850);
        heroTouch_->setHeight(800);
        heroTouch_->setX(-425);
        heroTouch_->setY(-400);
        heroTouch_->setAlpha(0);
        heroHolder_->addChild(heroTouch_);
        heroSp_ = gpu::Sprite::create();
        heroHolder_->addChild(heroSp_);
    }
    wireWidgetHolders(height);
    struct Button {
        size_t pos;
        const char* symbol;
        int32_t key;
    };
    static const Button buttons[] = {{24, "home_hero", 2},  {25, "home_rozivi", 5},  {26, "home_artifact", 6},
                                     {27, "home_bag", 8},   {28, "home_equip", 3},   {29, "home_trinket", 4},
                                     {30, "home_astrolabe", 7}};
    for (const auto& b : buttons) {
        if (!wireControl(b.pos, b.symbol, b.key, true)) continue;
        if (b.key == HomeKeys::HERO || b.key == HomeKeys::BAG) addPlaceholder(b.key);
        else addOverlay(b.key, b.symbol, {"home_two_disabled", "home_two_disabled_arrow"}, {});
    }
    tipsHolder_ = wireHolder(33, "tips", false);
    cbFinished(FinishFn(this, &HomeShowTowPanelMultiLayer::onMovieEnd));
}

void HomeShowTowPanelMultiLayer::onMovieEnd(MultiLayerMc*, const amf::Value&) {
    setTouchable(true);
    auto keep = shared();
    if (cbAniFinished) cbAniFinished();
}

void HomeShowTowPanelMultiLayer::onRelease(int32_t key, double stageX, double stageY) {
    if (HomeKeys::entry(btnDict_, key) != false) {
        setTouchable(false);
        auto keep = shared();
        if (cbClickBtn) cbClickBtn(key, static_cast<int32_t>(stageX), static_cast<int32_t>(stageY));
        return;
    }
    // 10 px left of and 30 px below the town's bubble place.
    showBubble(key, -10, 30);
}

void HomeShowTowPanelMultiLayer::refreshBtn(const HomeBtnTablePtr& open) {
    btnDict_ = open;
    for (int32_t k : order()) {
        const auto entry = HomeKeys::entry(open, k);
        applyLook(k, entry);
        auto h = holderOf(k);
        if (!h || !h->numChildren()) continue;
        // A locked hero button neither opens nor answers; the other locked buttons answer with their bubble.
        const bool takes = k != HomeKeys::HERO || entry != false;
        h->setTouchable(takes);
        h->getChildAt(0)->setTouchable(takes);
    }
}

void HomeShowTowPanelMultiLayer::setTipsVisible(const HomeBtnTablePtr& tips) {
    for (int32_t k : order()) showDot(k, HomeKeys::entry(tips, k) == true && HomeKeys::entry(btnDict_, k) != false);
}

void HomeShowTowPanelMultiLayer::setHeroRes(const gpu::DisplayObjectPtr& hero, const std::string& avatarId, bool inStage) {
    (void)avatarId, (void)inStage;
    if (!heroSp_) return;
    heroSp_->removeChildren();
    if (!hero) return;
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

}  // namespace vt
