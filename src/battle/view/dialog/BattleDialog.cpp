/*
 * Plays a dialog line as a chain of motions, each step started by the end of the one before.
 * show() brings in the band, speakerStep() loads the portrait, onPortrait() slides it in,
 * fadeTextIn() shows the text and onTextIn() opens the tap area. initData() supplies the line and
 * must come first, because speakerStep() stops without one. hide() runs the fade-outs, and their
 * end steps clear the state for the next showing.
 */
#include "battle/view/dialog/BattleDialog.h"

#include "battle/view/dialog/BattleDialogContent.h"
#include "battle/view/dialog/DialogMotion.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "widgets/cards/ShareLargeUICard.h"

namespace vt {

namespace {
// Vertices 0 and 1 take the top colour, 2 and 3 the bottom one; equal colours give a flat fill.
void paint(const gpu::ImagePtr& img, uint32_t top, uint32_t bottom) {
    img->setVertexColor(0, top);
    img->setVertexColor(1, top);
    img->setVertexColor(2, bottom);
    img->setVertexColor(3, bottom);
}
}  // namespace

// The weak pointer is tried before the step runs, so a step due after the dialog is gone or
// disposed does nothing.
std::function<void()> BattleDialog::guard(void (BattleDialog::*step)()) {
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    return [weak, this, step] {
        if (auto self = weak.lock(); self && !isDisposed()) (this->*step)();
    };
}

void BattleDialog::build() {
    band_ = gpu::Sprite::create();
    const uint32_t strip = isEnemy_ ? 0x00053A : 0x000000, bandTop = strip, bandBottom = isEnemy_ ? 0x2265C1 : 0x000000;
    if (auto a = UIUtil::getImage(content_, "white_grid9")) {
        a->setWidth(w_);
        a->setHeight(45);
        a->setAlpha(0.9);
        paint(a, strip, strip);
        band_->addChild(a);
    }
    if (auto b = UIUtil::getImage(content_, "white_grid9")) {
        b->setY(45);
        b->setWidth(w_);
        b->setHeight(183);
        b->setAlpha(0.7);
        paint(b, bandTop, bandBottom);
        band_->addChild(b);
    }
    band_->setY(154);
    panelBottomLayer()->addChild(band_);
    const int32_t x = isEnemy_ ? 110 : 490;
    textGroup_ = std::make_shared<GpuLayerDisplayBase>();
    name_ = textGroup_->addText({.fontSize = 24, .color = ColorUtil::yellow(), .x = x, .y = 165});
    line_ = textGroup_->addText({.fontSize = 24, .x = x, .y = 215, .multilineW = 660, .leading = 8, .maxHeight = 155});
    arrow_ = addTopChild(content_, {.texture = "scroll_arrow_bottom", .x = isEnemy_ ? 800.0 : 1170.0, .y = 340});
    if (arrow_) arrow_->setVisible(false);
    // The tap area spans y from 380 - h_ to 380: with h_ at 720 it runs from -340 to 380.
    tap_ = addDummy(content_, {.x = 0, .y = int32_t(-(h_ - 380)), .width = w_, .height = h_,
                               .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onTap(); })});
    if (tap_) tap_->setVisible(false);
}

bool BattleDialog::textShown() const { return textGroup_ && attachedTo(*textGroup_, *this); }

void BattleDialog::initData(const BattleDialogUiDataPtr& line) {
    if (arrow_) arrow_->setVisible(false);
    removeChild(textGroup_);
    prev_ = cur_;
    cur_ = line;
    if (!cur_) return;
    // When same() holds, the card and name stay and only the text fades in again. Otherwise an
    // existing card reloads out of sight and onPortrait() goes on from there; without a card,
    // speakerStep() has yet to make one.
    if (same()) {
        fadeTextIn();
    } else if (card_) {
        card_->setX(waitingX());
        card_->setVisible(false);
        loadPortrait();
        name_->setText(cur_->name);
    }
    const bool blank = cur_->commonResID == std::string(BattleDialogUiData::BLANK);
    line_->setMultilineW(blank ? 1020 : 660);
    if (arrow_) arrow_->setX(blank || !isEnemy_ ? 1170 : 800);
    line_->setText(cur_->str);
}

void BattleDialog::loadPortrait() {
    auto hero = std::make_shared<HeroUiData>();
    hero->commonResID = cur_->commonResID.value_or("");
    card_->isScaleX = isEnemy_ ? -1 : 1;
    card_->initHeroUiData(hero);
}

void BattleDialog::show() {
    band_->setX(70);
    band_->setY(380);
    bandIn_ = DialogMotion::play(content_, "battle_dialog_fade_in", band_, 1280, 376, [g = guard(&BattleDialog::speakerStep), this] {
        band_->setX(0);
        band_->setY(154);
        g();
    }, true);
}

void BattleDialog::showBg() {
    band_->setX(0);
    band_->setY(154);
    if (!card_) speakerStep();
}

void BattleDialog::speakerStep() {
    if (!cur_) return;
    if (same()) {
        fadeTextIn();
        return;
    }
    if (!card_) {
        card_ = ShareLargeUICard::create();
        card_->cbLoadFinished = Fn<void()>(this, &BattleDialog::onPortrait);
    }
    if (!attachedTo(*card_, *this)) addChild(card_);
    card_->setX(waitingX());
    card_->setVisible(false);
    loadPortrait();
    name_->setText(cur_->name);
}

void BattleDialog::onPortrait() {
    // A load that ends after onCardOut() finds cur_ empty and is ignored.
    if (!cur_ || same() || !card_) return;
    const double cw = card_->width();
    // The slide's start scales with the card's width. For an enemy, a card 511 wide with w_ at
    // 1280 starts at 1280 - 65 + 390 = 1605; on the other side, one 503 wide starts at 15 - 401 =
    // -386. restingX() takes over when the slide ends.
    card_->setX(isEnemy_ ? w_ - 65 + cw * 390 / 511 : 15 - cw * 401 / 503);
    card_->setVisible(true);
    cardIn_ = DialogMotion::play(content_, isEnemy_ ? "right_fade_in" : "left_fade_in", card_, isEnemy_ ? 503 : 511,
                                 isEnemy_ ? 486 : 516, [g = guard(&BattleDialog::fadeTextIn), this] {
                                     if (card_) card_->setX(restingX());
                                     g();
                                 });
}

void BattleDialog::fadeTextIn() {
    if (!textShown()) addChild(textGroup_);
    textIn_ = DialogMotion::play(content_, "alpha_fade_in", textGroup_, 374, 401, guard(&BattleDialog::onTextIn));
}

void BattleDialog::onTextIn() {
    // The tap area opens after the text has faded in, so a tap on it cannot cut the fade short.
    if (tap_) tap_->setVisible(true);
    if (cur_ && cur_->isNextStr && arrow_) {
        arrow_->setVisible(true);
        arrowMotion_ = DialogMotion::play(content_, "arrow_next", arrow_, 40, 12, nullptr, false, true);
    }
    if (isPanel && content_ && content_->panel())
        if (auto* p = content_->panel(); p->fadeInCb()) p->fadeInCb()(p);
}

void BattleDialog::onTap() {
    // Hidden before the handler runs, so a second tap cannot ask for another line until onTextIn()
    // shows the area again.
    if (tap_) tap_->setVisible(false);
    if (cbNext) {
        // Called through a copy because the handler may dispose the dialog, which clears cbNext.
        auto next = cbNext;
        next();
    }
}

void BattleDialog::hidePanel() {
    if (tap_) tap_->setVisible(false);
    // A text fade still running would otherwise end in onTextIn() and bring the tap area back
    // while the dialog leaves.
    if (textIn_) {
        textIn_->cbFinished = nullptr;
        textIn_.reset();
    }
    if (card_)
        cardOut_ = DialogMotion::play(content_, isEnemy_ ? "right_fade_out" : "left_fade_out", card_,
                                      isEnemy_ ? 503 : 395, 486, guard(&BattleDialog::onCardOut));
    else
        onCardOut();
    textOut_ = DialogMotion::play(content_, "battle_alpha_fade_out", textGroup_, 374, 401, guard(&BattleDialog::onTextOut));
}

void BattleDialog::hide() {
    // Dropping the callback keeps the band's entry from going on to speakerStep() during the exit.
    if (bandIn_) {
        bandIn_->cbFinished = nullptr;
        bandIn_.reset();
    }
    hidePanel();
    bandOut_ = DialogMotion::play(content_, "battle_dialog_fade_out", band_, 1280, 376, guard(&BattleDialog::onBandOut), true);
}

void BattleDialog::onCardOut() {
    // Leaving the parent may release the last owner, and members are still used below.
    auto keep = shared();
    removeFromParent();
    if (card_) {
        card_->removeFromParent();
        card_->dispose();
    }
    card_.reset();
    if (arrowMotion_) arrowMotion_->stop();
    arrowMotion_.reset();
    if (arrow_) {
        arrow_->setVisible(false);
        arrow_->setY(340);
    }
    // Both lines are forgotten, so the next initData() starts with no previous line to compare.
    cur_.reset();
    prev_.reset();
}

void BattleDialog::onTextOut() {
    removeChild(textGroup_);
    if (cbHideFinished) {
        auto cb = cbHideFinished;
        cb();
    }
}

void BattleDialog::onBandOut() {
    if (!content_) return;
    content_->onBandOut();
}

void BattleDialog::dispose() {
    // The callbacks go first because the lambdas from show() and onPortrait() move band_ and card_
    // before their guarded step checks for disposal.
    for (auto* m : {&bandIn_, &bandOut_, &arrowMotion_, &textIn_, &textOut_, &cardIn_, &cardOut_})
        if (*m) {
            (*m)->cbFinished = nullptr;
            m->reset();
        }
    if (card_) card_->dispose();
    card_.reset();
    cbHideFinished = nullptr;
    cbNext = nullptr;
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
