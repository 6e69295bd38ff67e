#include "features/lottery/ui/PanelLottery.h"

#include "app/ui/UIMain.h"
#include "display/panel/LayerSprite.h"
#include "display/texture/CommonAtlas.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/lottery/ui/LotteryCash.h"
#include "features/lottery/ui/LotteryMoney.h"
#include "features/lottery/ui/LotteryResultsContent.h"
#include "screens/top/PanelTop.h"

namespace vt {

LotteryContent::LotteryContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &LotteryContent::build));
    registerTopBackBtnCallback(Fn<void()>([] {
        UIMain::instance()->returnPanel("PanelHome");
        UIMain::instance()->removeUIBackground();
    }));
}

void LotteryContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    placePicture();
}

// The screen's own pictures join the common atlas (buttons, cards, the dimmer).
void LotteryContent::build() {
    if (built()) return;
    mergeCommonAtlas(*this);
    // A plain holder on the bottom layer: a layered widget there keeps its own layers, which nothing draws, so the
    // picture put into it never showed.
    bgHolder_ = gpu::Sprite::create();
    panelBottomLayer()->addChild(bgHolder_);
    placePicture();
    addTopChild(this, {.texture = "bonus_activity_txt_bg", .x = 0, .y = 0});
    addTopChild(this, {.texture = "lottery_title_txt", .x = 30, .y = 6});
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_CENTER_RIGHT);
    // Both merchants stand 18 below the 1280 x 960 picture's top edge.
    const double y = int32_t((h_ - 960) / 2) + 18;
    money_ = LotteryMoney::create(this);
    money_->setY(y);
    addChild(money_);
    cash_ = LotteryCash::create(this);
    cash_->setX(640);
    cash_->setY(y);
    addChild(cash_);
    apply();
}

void LotteryContent::apply() {
    if (!built()) return;
    auto& s = store_;
    money_->setTenPrice(s.tenMoney);
    money_->setFreePerDay(s.perDay);
    money_->setOnePrice(s.oneMoney);
    if (s.moneyState) money_->setFreeState(s.freeLeft, s.moneyCd);
    money_->setPaidCounts(s.oneMoneyCount, s.tenMoneyCount);
    cash_->setTenPrice(s.tenCash);
    cash_->setOnePrice(s.oneCash);
    if (s.cashState) cash_->setFreeState(s.cashCd);
    cash_->setGuarantee(s.guarantee);
}

void LotteryContent::show() {
    layoutTop();
    if (money_) money_->refresh();
    if (cash_) cash_->refresh();
    placePicture();
}

void LotteryContent::hide() {
    if (picture_) picture_->removeFromParent();
}

// The screen's bar: no energy, the money and cash bars side by side.
void LotteryContent::layoutTop() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(PanelTop::TYPE_NONE);
        top->showMoney(false);
        top->showCash(false);
        // Side by side right of the title band; shown from the left edge they would cover the title.
        for (const auto& [bar, x] : {std::pair{top->moneySp(), MONEY_BAR_X}, std::pair{top->cashSp(), CASH_BAR_X}})
            if (bar) {
                bar->setX(x);
                bar->setY(10);
            }
    }
}

// The 1280 x 960 picture covers the screen, centred on the side it overflows.
void LotteryContent::placePicture() {
    if (!bgHolder_ || !picture_) return;
    if (picture_->parent() != bgHolder_.get()) bgHolder_->addChild(picture_);
    if (h_ / 960 * 1280 > w_) {
        picture_->setHeight(h_);
        picture_->setWidth(1280 * h_ / 960);
        picture_->setX(int32_t((w_ - picture_->width()) / 2));
        picture_->setY(0);
    } else {
        picture_->setWidth(w_);
        picture_->setHeight(960 * w_ / 1280);
        picture_->setX(0);
        picture_->setY(int32_t((h_ - picture_->height()) / 2));
    }
}

void LotteryContent::bgImg(const gpu::DisplayObjectPtr& picture) {
    if (picture_ && picture_ != picture) {
        picture_->removeFromParent();
        picture_->dispose();
    }
    picture_ = picture;
    placePicture();
}

void LotteryContent::showLotteryResultes(const std::vector<RewardUiDataPtr>& rewards, int32_t kind,
                                         const std::string& bonus) {
    if (!results_) {
        results_ = std::make_shared<LotteryResultsContent>(this);
        results_->cbAniFinished = [this] { setTouchable(true); };
        results_->cbHideFinished = [this] {
            if (resultsRoot_) resultsRoot_->removeFromParent();
            resultsRoot_.reset();
            // The bar's exit for the results left it in the common layout, with energy.
            layoutTop();
            if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->show();
            if (auto cb = std::move(guideLotteryResultesHideCb)) {
                guideLotteryResultesHideCb = nullptr;
                cb();
            }
        };
    }
    results_->setSize(w_, h_);
    // Each showing in a new layer root on the animation layer, as the bag's overlay: the overlay is a layered
    // widget over the screen's own layers.
    if (resultsRoot_) resultsRoot_->removeFromParent();
    results_->removeFromParent();
    resultsRoot_ = LayerSprite::create();
    resultsRoot_->addChild(results_);
    aniLayer()->addChild(resultsRoot_);
    setTouchable(false);
    auto* top = dynamic_cast<PanelTop*>(topPanel());
    LotteryResultsContent::Settings s{store_.tenMoney, store_.tenMoneyCount, top ? top->money() : 0};
    results_->showLotteryResultes(rewards, kind, s, bonus);
    if (money_) money_->refresh();
    if (cash_) cash_->refresh();
}

void LotteryContent::dispose() {
    if (results_) results_->dispose();
    if (picture_) picture_->dispose();
    picture_ = nullptr;
    GpuContentDisplayBase::dispose();
}

// The UI root calls it when it drops the screen, before or after dispose.
void LotteryContent::clearPanel() {
    if (picture_) {
        picture_->removeFromParent();
        picture_->dispose();
        picture_ = nullptr;
    }
    TextureManager::instance().clearPath(FOLDER);
    setTextureComplete(false);
    setMapPanelToAtlas(nullptr);
}

PanelLottery::PanelLottery() : content_(std::make_shared<LotteryContent>()) { setContent(content_); }

void PanelLottery::guideBuyCashOneLottery() {
    if (content_->built()) invokeCallback(std::make_shared<DisplayEvent>(EVENT_PANEL_LOTTERY_ONE_CASH_CLICK));
}
void PanelLottery::guideBuyMoenyOneLottery() {
    if (content_->built()) invokeCallback(std::make_shared<DisplayEvent>(EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK));
}

void PanelLottery::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(IPanelLottery::ID, [] { return std::make_shared<PanelLottery>(); });
    });
}

}  // namespace vt
