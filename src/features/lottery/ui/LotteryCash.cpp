/*
 * Turns a count-down text and a guarantee count into the cash merchant's labels and button states.
 * create() constructs and then builds, and each setter stores its value and redraws through
 * refresh(). drawState() settles freeNow_ first, because the button states and the prices both
 * depend on it.
 */
#include "features/lottery/ui/LotteryCash.h"

#include "app/text/StringTableManager.h"
#include "features/lottery/ui/LotteryLabels.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

LotteryCash::~LotteryCash() = default;

std::shared_ptr<LotteryCash> LotteryCash::create(GpuContentDisplayBase* c) {
    auto m = std::make_shared<LotteryCash>(c);
    m->build();
    return m;
}

void LotteryCash::build() {
    addLabelLayers();
    guaranteeSp_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(guaranteeSp_);
    addButtons();
    addText({.text = text("UI_LOTTERY_TEN_TIPS_01"), .fontSize = 20, .color = ColorUtil::yellow(),
             .x = TEN_X + LotteryDrawButton::WIDTH / 2, .y = BTN_Y + 92, .align = 1});
    refresh();
}

void LotteryCash::setGuarantee(int32_t count) { guarantee_ = count; refresh(); }
void LotteryCash::setFreeState(const std::string& cd) {
    cd_ = cd;
    refresh();
}

void LotteryCash::drawState() {
    freeNow_ = cd_.empty();
    stateText_ = freeNow_ ? text("UI_LOTTERY_FREE_TXT")
                          : StringTableManager::replaceString2(text("UI_LOTTERY_FREE_CD_TXT"), "$time", cd_);
    drawStateBox();
    // A count of 1 has its own string with nothing filled in; a count of 10 replaces $time with
    // "10".
    guaranteeText_ = guarantee_ == 1 ? text("UI_LOTTERY_TEN_TIPS02")
                                     : StringTableManager::replaceString2(text("UI_LOTTERY_TEN_TIPS"), "$time",
                                                                          std::to_string(guarantee_));
    guaranteeSp_->removeChildren();
    LotteryLabels::boxedText(*guaranteeSp_, c_, guaranteeText_, ColorUtil::white(), 320, BTN_Y - 110);
}

void LotteryCash::refresh() {
    // one_ is null until addButtons() has run, by which time the label layers exist too, so an
    // earlier call keeps the stored value and draws nothing.
    if (!one_) return;
    drawState();
    const double have = owned();
    // A free draw opens this button at any balance, while the ten-draw needs its full price even
    // then.
    one_->setEnabled(freeNow_ || have >= onePrice_);
    ten_->setEnabled(have >= tenPrice_);
    drawPrices(have, !freeNow_);
}

}  // namespace vt
