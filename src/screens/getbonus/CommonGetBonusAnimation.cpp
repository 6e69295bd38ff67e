/*
 * Runs a chain of timers and finish callbacks, each step starting the next. showGetBonus prepares
 * all cards and movies and shows the first; popNext adds the others on a timer. A movie's end
 * leads to onPopEnd, which hands the card to a flight, and the flight's end leads to onArrival,
 * which adds the text line. The card with the last index also starts the band's motion and, on
 * landing, the timer for startHide, whose movie ends in onHideEnd and cbFinished. The index given
 * to a movie ties it to its reward through the whole chain.
 */
#include "screens/getbonus/CommonGetBonusAnimation.h"

#include <cmath>

#include "app/base/Constant.h"
#include "app/sound/SoundManager.h"
#include "app/text/StringTableManager.h"
#include "core/events/GlobalTimer.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "screens/base/SharedScreensLink.h"
#include "screens/getbonus/CommonGetBonusHeadMultiLayerMc.h"
#include "screens/getbonus/CommonGetBonusItemMoveAni.h"
#include "screens/getbonus/CommonGetBonusItemMultiLayerMc.h"
#include "screens/getbonus/CommonGetBonusNameAni.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
// Whole amounts below 1e15 print without decimals: 150 gives "150", while 2.5 gives "2.500000".
// The finite test keeps infinity and NaN away from the integer cast.
std::string amountText(double a) {
    if (std::isfinite(a) && a == std::floor(a) && std::fabs(a) < 1e15) return std::to_string(static_cast<int64_t>(a));
    return std::to_string(a);
}
std::string tag(const std::string& name, const std::string& text) { return "<" + name + ">" + text + "</" + name + ">"; }
}  // namespace

std::string CommonGetBonusAnimation::lineText(const RewardUiData& r) {
    auto& t = StringTableManager::instance();
    const std::string amount = amountText(r.designAmount);
    std::string line = tag("tips", t.UI_FOREST_BOSS_SEARCH_BONUS_GET);
    switch (r.type) {
        case Constant::ITEM_TYPE_CURRENCY_CASH: return line + r.name + tag("cash", amount);
        case Constant::ITEM_TYPE_CURRENCY_MONEY: return line + r.name + tag("yellow", amount);
        case Constant::ITEM_TYPE_HERO_FRAGMENT: return line + " " + tag("green", r.name) + " * " + tag("green", amount);
        case Constant::ITEM_TYPE_EXPERIENCE: return line + t.UI_SWEEP_FIGHT_EXP_TXT + tag("cash", amount);
        case Constant::ITEM_TYPE_ENERGY: return line + t.UI_ENERGY_TXT + tag("green", amount);
        case Constant::ITEM_TYPE_FOREST_ACTIONPOINT:
            return line + t.UI_FOREST_SEARCH_ACTION_POINT + " * " + tag("green", amount);
        case Constant::ITEM_TYPE_ARENA_CHALLENGE_COUNT:
            return line + t.UI_ARENA_CHALLENGE_COUNT_TXT + " * " + tag("green", amount);
        case Constant::ITEM_TYPE_ARTIFACT_BATTLE_FIGHT_AMOUNT:
            return line + t.UI_ARTIFACT_BATTLE_FIGHT_AMOUNT_TXT + " * " + tag("green", amount);
        default: {
            // A quality without a colour flag leaves the name untagged.
            const std::string flag = UIUtil::getColorFlag(r.quality);
            return line + " " + (flag.empty() ? r.name : tag(flag, r.name)) + " * " + tag("green", amount);
        }
    }
}

// Top edge of a band that showGetBonus makes 180 high per row. For height 720, one row gives (720
// - 120 - 100) / 2 = 250, and two rows give 190 - 20 = 170.
int32_t CommonGetBonusAnimation::bandTop(int32_t height, int32_t rows) {
    return (height - 120 * rows - 100) / 2 - 20 * (rows - 1);
}

// Expects 0 <= index < count. A short last row is centred by its own number of cards. For 7 cards
// on 1280 x 720, index 6 is row 1, column 1 of a row of 2: x = (1280 - 240) / 2 + 40 + 120 = 680
// and y = 240 + 120 = 360.
std::pair<int32_t, int32_t> CommonGetBonusAnimation::cellOf(int32_t index, int32_t count, int32_t width, int32_t height) {
    const int32_t rows = (count + PER_ROW - 1) / PER_ROW;
    const int32_t row = index / PER_ROW, col = index % PER_ROW;
    const int32_t inRow = std::min(PER_ROW, count - row * PER_ROW);
    const int32_t left = inRow == PER_ROW ? (width - 600) / 2 + 40 : (width - 120 * inRow) / 2 + 40;
    return {left + 120 * col, (height - 120 * rows) / 2 + 120 * row};
}

std::shared_ptr<CommonGetBonusAnimation> CommonGetBonusAnimation::create(GpuContentDisplayBase* c, int32_t w, int32_t h) {
    // The constructor is protected, so std::make_shared cannot call it; this local type opens it.
    struct Made : CommonGetBonusAnimation {
        Made(GpuContentDisplayBase* c, int32_t w, int32_t h) : CommonGetBonusAnimation(c, w, h) {}
    };
    auto a = std::make_shared<Made>(c, w, h);
    a->popFn_ = TimerFn(a.get(), &CommonGetBonusAnimation::popNext);
    a->hideFn_ = TimerFn(a.get(), &CommonGetBonusAnimation::startHide);
    a->lines_ = gpu::Sprite::create();
    a->lines_->setTouchable(false);
    return a;
}

// The timer functions were made from a raw pointer to this object, so no step may stay pending
// after it is gone.
CommonGetBonusAnimation::~CommonGetBonusAnimation() { cancelSteps(); }

void CommonGetBonusAnimation::cancelSteps() {
    popEntry_.reset();
    hideEntry_.reset();
    for (auto& f : flights_) f->cancel();
    flights_.clear();
}

void CommonGetBonusAnimation::showGetBonus(const std::vector<RewardUiDataPtr>& rewards) {
    removeChildren();
    // Steps of a show still running are cancelled before the lists they index are emptied; a late
    // flight would otherwise look up a reward by an old index.
    cancelSteps();
    counter_ = 0;
    arrivals_ = 0;
    rewards_.clear();
    // An entry without a record has nothing to draw: it is left out.
    for (const auto& r : rewards)
        if (r) rewards_.push_back(r);
    for (auto& m : movies_)
        if (m) m->dispose();
    movies_.clear();
    cards_.clear();
    names_.clear();
    const int32_t n = static_cast<int32_t>(rewards_.size());
    // An empty list ends the show inside this call: cbFinished runs before showGetBonus returns.
    if (n == 0) {
        if (cbFinished) cbFinished();
        return;
    }
    const int32_t rows = (n + PER_ROW - 1) / PER_ROW;

    auto area = UIDummy::create(c_, false);
    area->setWidth(w_);
    area->setHeight(h_);
    panelBottomLayer()->addChild(area);
    band_ = gpu::Sprite::create();
    const int32_t bandH = 180 * rows;
    if (auto img = addUIGrid9(c_, {.texture = "blackbg_grid9", .width = w_, .height = bandH})) {
        img->removeFromParent();
        // Shifted by half its size, so that band_ has its origin in the middle of the picture;
        // band_ is then placed by its centre. With two rows on a height of 720 that is 170 + 180 =
        // 350.
        img->setX(-w_ / 2.0);
        img->setY(-bandH / 2.0);
        band_->addChild(img);
    }
    band_->setX(w_ / 2.0);
    band_->setY(bandTop(h_, rows) + bandH / 2.0);
    panelBottomLayer()->addChild(band_);

    lines_->removeChildren();
    textLayer()->addChild(lines_);
    for (int32_t i = 0; i < n; ++i) {
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(rewards_[size_t(i)], c_);
        card->setTouchable(false);
        cards_.push_back(card);
        auto mc = CommonGetBonusItemMultiLayerMc::create(i);
        mc->item = card;
        if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(ITEM_MOVIE))
            MultiLayerMc::createFromXmlInfo(info, c_->mapPanelToAtlas(), mc);
        else
            mc->holder()->addChild(card);
        // Set before addMovie runs, because a movie without layers reports its end from within
        // that call.
        mc->cbAniFinished = Fn<void(CommonGetBonusItemMultiLayerMc*, int32_t)>(this, &CommonGetBonusAnimation::onPopEnd);
        const auto [x, y] = cellOf(i, n, w_, h_);
        mc->setX(x + 13);
        mc->setY(y);
        movies_.push_back(mc);
    }
    addMovie(0);
    // A single reward needs no pop timer.
    if (n > 1) popEntry_ = GlobalTimer::instance().addOwnedDelayedCallback(popFn_, POP_FRAMES);
}

void CommonGetBonusAnimation::addMovie(int32_t i) {
    auto mc = movies_[size_t(i)];
    SoundManager::instance().playFile("new_item", false, true);
    panelTopLayer()->addChild(mc);
    // A movie without a description has nothing to play: its card goes on at once.
    if (mc->layers().empty()) mc->invokeFinishCb();
}

// Index 0 was shown by showGetBonus, so counting starts at 1. With 3 rewards the first two calls
// add movies 1 and 2; the third reaches 3, sets the counter back to 0 and arms no new timer.
void CommonGetBonusAnimation::popNext(const amf::Value&) {
    popEntry_.release();  // it has run
    ++counter_;
    if (counter_ < static_cast<int32_t>(movies_.size())) {
        addMovie(counter_);
        popEntry_ = GlobalTimer::instance().addOwnedDelayedCallback(popFn_, POP_FRAMES);
        return;
    }
    counter_ = 0;
}

void CommonGetBonusAnimation::onPopEnd(CommonGetBonusItemMultiLayerMc* mc, int32_t index) {
    auto carrier = LayerSprite::create();
    carrier->setX(mc->x() - 13);
    carrier->setY(mc->y() - 13);
    if (mc->item) {
        // The card leaves the movie for a carrier of its own, which the flight can move without
        // the movie.
        mc->item->removeFromParent();
        carrier->addChild(mc->item);
    }
    panelTopLayer()->addChild(carrier);
    // The target is the spot where shake_ and hide_ are placed.
    auto flight = std::make_unique<CommonGetBonusItemMoveAni>(carrier, 25, h_ - 125, index, rewards_[size_t(index)]);
    flight->cbFinished =
        Fn<void(const gpu::DisplayObjectPtr&, int32_t, const RewardUiDataPtr&)>(this, &CommonGetBonusAnimation::onArrival);
    flight->start();
    // Kept so that cancelSteps can stop a flight on its way.
    flights_.push_back(std::move(flight));
    // The band starts to go when the last card has popped, while that card is still to fly.
    if (index == static_cast<int32_t>(movies_.size()) - 1 && band_) {
        bandMotion_ = std::make_shared<UIGpuAnimationNew>(c_, BAND_MOTION, band_, 1280, 155, true);
        bandMotion_->autoRemove(true);
        bandMotion_->start();
    }
}

// Makes a new card on each call, so the shake and hide movies never share one.
gpu::DisplayObjectPtr CommonGetBonusAnimation::makeHead() const {
    // The player's avatar id (the home screen's), for the head; empty leaves the head empty.
    const std::string avatar = SharedScreensLink::get().playerAvatar();
    if (avatar.empty()) return nullptr;  // no player information: the head stays empty
    auto hero = std::make_shared<HeroUiData>();
    hero->quality = 1;
    std::string id = avatar;
    // Only the first 's' is dropped before the "c" is added: "s12" becomes "12c".
    if (auto s = id.find('s'); s != std::string::npos) id.erase(s, 1);
    hero->smallResID = id + "c";
    auto head = ShareSmallUICard::create();
    head->initCircleHeroUiData(hero);
    return head;
}

void CommonGetBonusAnimation::onArrival(const gpu::DisplayObjectPtr& holder, int32_t index, const RewardUiDataPtr& reward) {
    holder->removeFromParent();
    ++arrivals_;
    // Built on the first arrival and reused for later ones; each arrival gives it a new head and
    // puts it back on top.
    if (!shake_) {
        shake_ = CommonGetBonusPlayerShakeMultiLayerMc::create();
        if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(SHAKE_MOVIE))
            MultiLayerMc::createFromXmlInfo(info, c_->mapPanelToAtlas(), shake_);
        shake_->setX(25);
        shake_->setY(h_ - 125);
    }
    shake_->removeFromParent();
    shake_->setHead(makeHead());
    panelTopLayer()->addChild(shake_);

    auto text = UITextField::create();
    text->setFontSize(24);
    text->setText(lineText(*reward));
    auto line = gpu::Sprite::create();
    line->addChild(text);
    line->setX(10);
    // Lines stack upwards by 28: on a height of 720, index 0 stands at 555 and index 1 at 527.
    line->setY(h_ - 165 - 28 * index);
    lines_->addChild(line);
    auto name = std::make_unique<CommonGetBonusNameAni>(c_, line);
    name->start();
    names_.push_back(std::move(name));
    // Decided by the card's index, not by arrivals_: the last card to pop closes the show.
    if (index == static_cast<int32_t>(movies_.size()) - 1)
        hideEntry_ = GlobalTimer::instance().addOwnedDelayedCallback(hideFn_, HIDE_DELAY);
}

void CommonGetBonusAnimation::startHide(const amf::Value&) {
    hideEntry_.release();  // it has run
    if (shake_) shake_->removeFromParent();
    hide_ = CommonGetBonusPlayerHideMultiLayerMc::create();
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(HIDE_MOVIE))
        MultiLayerMc::createFromXmlInfo(info, c_->mapPanelToAtlas(), hide_);
    hide_->setX(25);
    hide_->setY(h_ - 125);
    hide_->setHead(makeHead());
    hide_->cbFinished(MultiLayerMc::FinishFn(this, &CommonGetBonusAnimation::onHideEnd));
    panelTopLayer()->addChild(hide_);
    // Without layers there is no movie end to wait for, so the end is reported directly.
    if (hide_->layers().empty()) onHideEnd(hide_.get(), amf::Null{});
}

void CommonGetBonusAnimation::onHideEnd(MultiLayerMc*, const amf::Value&) {
    auto keep = shared();  // the finished handler drops the sequence
    // Emptied before the report, so that nothing the handler adds is removed here.
    removeChildren();
    if (cbFinished) cbFinished();
}

// Pending steps go first, so that none runs on a disposed movie. cbFinished is dropped without
// being called: a disposed show does not report an end.
void CommonGetBonusAnimation::dispose() {
    cancelSteps();
    for (auto& m : movies_)
        if (m && !m->isDisposed()) m->dispose();
    movies_.clear();
    if (shake_) shake_->dispose();
    if (hide_) hide_->dispose();
    shake_.reset();
    hide_.reset();
    if (bandMotion_) bandMotion_->stop();
    bandMotion_.reset();
    names_.clear();
    cbFinished = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
