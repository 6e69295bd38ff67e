/*
 * Builds the screen of a won fight and keeps it in step with later changes. createPath makes the
 * layers, puts them into numbered slots and calls build, so it has to run before the setters,
 * which use those layers directly. Blocks, stars and buttons then change at once, while heroes go
 * through a timer: setHeroData starts one delay per hero, and cardDue makes that hero's card when
 * the delay ends. Clicks leave either as PanelFightResult events or through cbClickNextInst.
 */
#include "battle/view/result/FightResultMultiLayerMc.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "battle/view/result/PanelFightResult.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIUtil.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

std::shared_ptr<FightResultMultiLayerMc> FightResultMultiLayerMc::create() {
    struct Made : FightResultMultiLayerMc {};
    return std::make_shared<Made>();
}

void FightResultMultiLayerMc::createPath(GpuContentDisplayBase* c, int32_t w, int32_t h) {
    content_ = c;
    w_ = w;
    h_ = h;
    // Half of the height beyond 720, in integer division: h = 1136 gives 208 and h = 721 gives 0.
    // The hero row, item frame, experience and money use it, while the black band and the buttons
    // use the whole h - 720, here 416.
    const double half = double((h - 720) / 2);
    // A width or height of 0 keeps the image's own size in that direction. A missing image comes
    // back null, so each caller tests the result.
    auto image = [c](const std::string& name, double iw, double ih) {
        auto img = UIUtil::getImage(c, name);
        if (img) {
            if (iw > 0) img->setWidth(iw);
            if (ih > 0) img->setHeight(ih);
        }
        return img;
    };
    blackBg_ = LayerSprite::create();
    if (auto img = image("black_grid9", w, 87)) {
        img->setY(h - 720);
        blackBg_->addChild(img);
    }
    // The slot's motion moves the slot; the row keeps its own place inside it.
    heroSlot_ = LayerSprite::create();
    heroRow_ = LayerSprite::create();
    heroRow_->setY(half);
    heroSlot_->addChild(heroRow_);
    item_ = LayerSprite::create();
    if (auto frame = UIUtil::getUIGrid3(c, "right_bg_grid9_0", 765, 110)) {
        frame->setX(-40);
        frame->setY(half);
        item_->addChild(frame);
    }
    exp_ = LayerSprite::create();
    expHolder_ = LayerSprite::create();
    expHolder_->setY(half);
    exp_->addChild(expHolder_);
    money_ = LayerSprite::create();
    if (auto img = image("black_grid9", 300, 112)) {
        img->setSkewX(0.16);
        img->setY(half);
        money_->addChild(img);
    }
    // The block gets a holder of its own so that setMoneyLayer can empty the holder and leave the
    // skewed background in place.
    moneyHolder_ = LayerSprite::create();
    moneyHolder_->setY(half);
    money_->addChild(moneyHolder_);

    btnRow_ = LayerSprite::create();
    auto holder = std::make_shared<GpuLayerDisplayBase>();
    const auto& texts = StringTableManager::instance();
    // The buttons are 255 wide and start 270 apart, which leaves gaps of 15. Anything that is not
    // a UISimpleButton becomes null in the cast, hence the tests on info_, again_ and next_
    // wherever they are used.
    auto button = [&](const char* key, int32_t x) {
        return std::dynamic_pointer_cast<UISimpleButton>(
            holder->addButton(c, {.text = texts.getValue(key), .x = x, .y = h - 720, .width = 255}));
    };
    info_ = button("UI_FIGHT_RESULT_FIGHT_INFO_BTN", 0);
    again_ = button("UI_FIGHT_RESULT_CHALLENGE_AGAIN_BTN", 270);
    next_ = button("UI_FIGHT_RESULT_NEXT_BTN", 540);
    btnRow_->addChild(holder);
    if (info_) info_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(PanelFightResult::EVENT_PANEL_FIGHT_RESULT_FIGHT_INFO_CLICK);
    }));
    if (again_) again_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(PanelFightResult::EVENT_PANEL_FIGHT_RESULT_CHALLENGE_AGAIN_CLICK);
    }));
    // The callback is looked up at the click, so it may be assigned after createPath, and once
    // dispose has emptied it a click does nothing.
    if (next_) next_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        if (cbClickNextInst) cbClickNextInst();
    }));

    bands_ = LayerSprite::create();
    if (auto img = image("black_grid9", w, 85)) {
        img->setAlpha(0.9);
        bands_->addChild(img);
    }
    if (auto img = image("red_grid9", w, 125)) {
        img->setY(85);
        img->setAlpha(0.3);
        bands_->addChild(img);
    }
    emptyStars_ = gpu::Sprite::create();
    for (double x : {67.0, 134.0, 201.0})
        if (auto img = UIUtil::getImage(c, "empty_star")) {
            img->setX(x);
            emptyStars_->addChild(img);
        }
    for (size_t i = 0; i < 3; ++i) {
        stars_[i] = gpu::Sprite::create();
        lights_[i] = gpu::Sprite::create();
    }
    light2_ = gpu::Sprite::create();
    slots_[0] = {"blackbg", blackBg_};
    slots_[3] = {"Dummy", heroSlot_};
    slots_[7] = {"item", item_};
    slots_[8] = {"exp", exp_};
    slots_[9] = {"money", money_};
    slots_[10] = {"btns", btnRow_};
    slots_[12] = {"star_1", bands_};
    slots_[14] = {"star_inst", emptyStars_};
    // Star i takes slot 15 + i and its light 18 + i, so the last pair is 17 and 20. setStar finds
    // the images again by the same numbers, so the two places must change together.
    for (size_t i = 0; i < 3; ++i) {
        slots_[15 + i] = {"star_inst", stars_[i], true};
        slots_[18 + i] = {"star_light", lights_[i], true};
    }
    slots_[23] = {"light2", light2_, true};
    build(DESCRIPTION, c, w, h);
    // No image is added to light2_ above, so it is fetched by slot number after build and
    // stretched to the full height.
    if (auto img = wrappedImage(23)) img->setHeight(h);
    layoutButtons();
}

// A second call replaces the first: old cards are disposed and old delay handles dropped. Keeping
// at most 6 entries also keeps i inside CARD_DELAYS. Null entries get no delay but still hold
// their index, so a hero after a gap keeps the delay of its own slot.
void FightResultMultiLayerMc::setHeroData(const std::vector<FightResultHeroUiDataPtr>& heros) {
    heros_.assign(heros.begin(), heros.begin() + std::ptrdiff_t(std::min<size_t>(heros.size(), 6)));
    heroRow_->removeChildren();
    for (auto& card : cards_) card->dispose();
    cards_.clear();
    cardDelays_.clear();
    heroCount_ = int32_t(std::count_if(heros_.begin(), heros_.end(), [](const auto& h) { return h != nullptr; }));
    // Centres the row by the heroes present, not by the slots: 3 heroes give (1280 - 636) / 2 - 5
    // = 317, and 6 give -1.
    heroRow_->setX(double((1280 - 212 * heroCount_) / 2 - 5));
    for (size_t i = 0; i < heros_.size(); ++i) {
        if (!heros_[i]) continue;
        cardDelays_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
            TimerFn(this, &FightResultMultiLayerMc::cardDue), CARD_DELAYS[i], false, amf::Value(int32_t(i))));
    }
}

// Receives the index stored with the delay. A negative one turns into a huge size_t and fails the
// size test, like one past the end of the list.
void FightResultMultiLayerMc::cardDue(const amf::Value& slot) {
    const size_t i = size_t(slot.isInt() ? slot.asInt() : 0);
    if (i >= heros_.size() || !heros_[i]) return;
    // Cards stand in the order they come due (the delays are staggered so that the middle slots arrive first).
    const size_t place = cards_.size();
    auto card = FightResultHeroMultiLayerMc::create();
    card->createPath(content_, w_, h_);
    card->setHero(heros_[i]);
    card->setX(CARD_STEP * double(place));
    heroRow_->addChild(card);
    cards_.push_back(card);
}

// Switches the images inside the star sprites, while applyStars switches the sprites themselves,
// so a star needs both to show. The sprites are not refreshed here, so set the count before
// calling setIsShowStar, which reads star_. More than 3 counts as 3, and zero or less lights none.
void FightResultMultiLayerMc::setStar(int32_t n, bool show) {
    star_ = n;
    starData_ = show;
    const int32_t k = std::min(n, 3);
    for (size_t i = 0; i < 3; ++i) {
        const bool on = show && int32_t(i) < k;
        if (auto img = wrappedImage(15 + i)) img->setVisible(on);
        if (auto img = wrappedImage(18 + i)) img->setVisible(on);
    }
}

void FightResultMultiLayerMc::setIsShowStar(bool show) {
    starsShown_ = show;
    applyStars();
}

void FightResultMultiLayerMc::applyStars() {
    emptyStars_->setVisible(starsShown_);
    const int32_t k = std::min(star_, 3);
    for (size_t i = 0; i < 3; ++i) {
        stars_[i]->setVisible(starsShown_ && int32_t(i) < k);
        lights_[i]->setVisible(starsShown_ && int32_t(i) < k);
    }
}

void FightResultMultiLayerMc::setMoneyLayer(const std::shared_ptr<GpuLayerDisplayBase>& block) {
    moneyHolder_->removeChildren();
    if (block) moneyHolder_->addChild(block);
}

void FightResultMultiLayerMc::setExpLayer(const std::shared_ptr<GpuLayerDisplayBase>& block) {
    expHolder_->removeChildren();
    if (block) expHolder_->addChild(block);
}

void FightResultMultiLayerMc::setIsShowBtn(bool show) { btnRow_->setVisible(show); }

void FightResultMultiLayerMc::setIsShowChallengeAgain(bool show) {
    if (again_) again_->setVisible(show);
    layoutButtons();
}

void FightResultMultiLayerMc::setIsShowNext(bool show) {
    if (next_) next_->setVisible(show);
    layoutButtons();
}

// With both shown, challenge-again and next stand at 270 and 540; one alone stands at 330. The
// buttons' own visibility is read here, so this must run after setVisible, not before.
void FightResultMultiLayerMc::layoutButtons() {
    const bool a = again_ && again_->visible(), n = next_ && next_->visible();
    if (info_) info_->setX(0);
    if (a) again_->setX(n ? 270 : 330);
    if (n) next_->setX(a ? 540 : 330);
}

void FightResultMultiLayerMc::dispose() {
    cardDelays_.clear();
    for (auto& card : cards_) card->dispose();
    cards_.clear();
    cbClickNextInst = nullptr;
    content_ = nullptr;
    MultiLayerMc::dispose();
}

}  // namespace vt
