/*
 * Plays the movie of a draw's results on the panel's top layer and reports to the host through two
 * callbacks. Each showing clears the one before, builds its movie from the shared card and dimmer
 * helpers, blocks touches and hides the top bar. The movie's finish callback lifts the block;
 * confirming removes the movie and brings the bar back. Both press handlers return while a movie
 * plays, so a showing can't be closed or repeated halfway.
 */
#include "features/lottery/ui/LotteryResultsContent.h"

#include <algorithm>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "features/lottery/IPanelLottery.h"
#include "features/lottery/ui/LotteryItemMultiLayerMc.h"
#include "features/lottery/ui/LotteryOneMultiLayerMc.h"
#include "features/lottery/ui/LotteryResultsItem.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
// Null content, no top panel and a top panel of another class all give null, so callers need one
// test.
PanelTop* topOf(GpuContentDisplayBase* c) { return dynamic_cast<PanelTop*>(c ? c->topPanel() : nullptr); }
}  // namespace

gpu::DisplayObjectPtr LotteryResultsContent::dimmer() const {
    auto d = UIUtil::getImage(c_, "black_grid9");
    if (!d) return nullptr;
    d->setWidth(w_);
    d->setHeight(h_);
    d->setAlpha(0.9);
    return d;
}

std::shared_ptr<LotteryItemMultiLayerMc> LotteryResultsContent::cardMovie(const RewardUiDataPtr& r) const {
    auto item = std::make_shared<LotteryResultsItem>(c_);
    item->initData(r);
    auto mc = LotteryItemMultiLayerMc::createPath(c_);
    mc->keepOnEnd = true;
    mc->itemSp(item);
    return mc;
}

void LotteryResultsContent::clear() {
    // The list holds raw pointers, so the members must keep the movies alive through removal and
    // disposal and are reset only afterwards.
    for (auto* mc : std::initializer_list<MultiLayerMc*>{one_.get(), ten_.get()})
        if (mc) {
            mc->removeFromParent();
            mc->dispose();
        }
    one_.reset();
    ten_.reset();
    single_.reset();
    removeChildren(0, -1, true);
}

void LotteryResultsContent::showLotteryResultes(const std::vector<RewardUiDataPtr>& results, int32_t kind,
                                                const Settings& s, const std::string& bonusLine) {
    clear();
    bonus_ = drawScreen_ ? bonusLine : "";
    kind_ = kind;
    setTouchable(false);
    if (auto* top = topOf(c_)) top->hide();
    MultiLayerMcPtr movie;
    if (results.size() == 1) {
        one_ = LotteryOneMultiLayerMc::createPath(c_, w_, h_);
        one_->bg(dimmer());
        single_ = cardMovie(results[0]);
        // Centred across and 50 above the middle, by the card's own size.
        const double size = LotteryResultsItem::SIZE;
        // On the default 1280 x 720 area the card's corner is meant for (583, 253): (1280 - 114) /
        // 2 and (720 - 114) / 2 - 50. CARD_X and CARD_Y are taken off because it is the card's
        // movie that is placed, not the card.
        single_->setX(int32_t((w_ - size) / 2) - LotteryItemMultiLayerMc::CARD_X);
        single_->setY(int32_t((h_ - size) / 2 - 50) - LotteryItemMultiLayerMc::CARD_Y);
        one_->itemSp(single_);
        if (drawScreen_) {
            one_->extraTxt(bonus_);
            one_->infoTips(kind);
        }
        one_->cbConfirm = [this] { confirm(); };
        movie = one_;
    } else {
        ten_ = LotteryTenMultiLayerMc::createPath(c_, w_, h_, confirmBtnDisX_);
        ten_->bg(dimmer());
        std::vector<std::shared_ptr<LotteryItemMultiLayerMc>> cards;
        // Results past the tenth are dropped: 12 results give 10 cards. An empty list also comes
        // here and plays the movie without cards.
        for (size_t i = 0; i < results.size() && i < size_t(LotteryTenMultiLayerMc::MAX_CARDS); ++i)
            cards.push_back(cardMovie(results[i]));
        ten_->itemAry(std::move(cards));
        if (drawScreen_) {
            ten_->extraTxt(bonus_);
            ten_->setInfoTips(kind, s);
        }
        ten_->cbConfirm = [this] { confirm(); };
        ten_->cbRepeat = [this] { repeat(); };
        movie = ten_;
    }
    // Registered before the movie joins the layer, so its end can't pass unheard and leave the
    // overlay blocked.
    movie->cbFinished(MultiLayerMc::FinishFn(this, &LotteryResultsContent::onMovieFinished));
    panelTopLayer()->addChild(movie);
}

void LotteryResultsContent::onMovieFinished(MultiLayerMc*, const amf::Value&) {
    setTouchable(true);
    if (cbAniFinished) cbAniFinished();
}

bool LotteryResultsContent::playing() const {
    if (one_) return one_->isPlaying();
    if (ten_) return ten_->isPlaying();
    return false;
}

// Holds just the cards already on screen, so it grows while the movie runs.
std::vector<std::shared_ptr<LotteryResultsItem>> LotteryResultsContent::cards() const {
    std::vector<std::shared_ptr<LotteryResultsItem>> out;
    if (one_ && one_->itemPlaced() && single_) out.push_back(single_->item());
    if (ten_)
        for (const auto& c : ten_->shownCards())
            if (c) out.push_back(c->item());
    return out;
}

std::shared_ptr<UISimpleButton> LotteryResultsContent::repeatButton() const { return ten_ ? ten_->repeatButton() : nullptr; }

std::shared_ptr<UISimpleButton> LotteryResultsContent::confirmButton() const {
    if (one_) return one_->confirmButton();
    return ten_ ? ten_->confirmButton() : nullptr;
}

void LotteryResultsContent::confirm() {
    // The second test makes a repeated press harmless: clear has emptied both pointers, so the
    // host is told once per showing.
    if (playing() || (!one_ && !ten_)) return;
    clear();
    if (cbHideFinished) cbHideFinished();
    if (auto* top = topOf(c_)) top->show();
}

void LotteryResultsContent::repeat() {
    auto button = repeatButton();
    if (playing() || !button || !button->enabled()) return;
    auto* p = c_ ? c_->panel() : nullptr;
    if (!p) return;
    // The overlay stays up after this event; the next showing's clear replaces it. Every kind but
    // LOTTERY_CASH raises the money event.
    p->invokeCallback(std::make_shared<DisplayEvent>(kind_ == IPanelLottery::LOTTERY_CASH
                                                         ? IPanelLottery::EVENT_PANEL_LOTTERY_TEN_CASH_CLICK
                                                         : IPanelLottery::EVENT_PANEL_LOTTERY_TEN_MONEY_CLICK));
}

// clear doesn't call cbHideFinished, so disposing an open overlay closes it without telling the
// host.
void LotteryResultsContent::dispose() {
    clear();
    cbAniFinished = nullptr;
    cbHideFinished = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
