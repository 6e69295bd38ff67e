/*
 * Draws the trinket a polish consumes, decides when the polish button may be pressed and plays the
 * run over its rows once the server has answered. initData, polishBtnIsEnabled and
 * loadPolishSuccess store what they are told, and applyButtonRule works the button's state out
 * from those fields. loadPolishSuccess then starts a chain of one-shot timers held in step_:
 * moveFrame re-arms itself until the waits are used up, highlight flashes the row reached, and
 * finish hands the attribute to the registered callback.
 */
#include "features/equip/ui/TrinketPolishDetailContent.h"

#include <algorithm>
#include <utility>

#include "app/text/StringTableManager.h"
#include "display/anim/UIAnimationUtil.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr int32_t HIGHLIGHT_W = 397, HIGHLIGHT_H = 66;
}  // namespace

std::shared_ptr<TrinketPolishDetailContent> TrinketPolishDetailContent::create(EquipContent* root) {
    auto d = std::make_shared<TrinketPolishDetailContent>(root);
    d->build();
    return d;
}

void TrinketPolishDetailContent::build() {
    // Holds only the drawn card, so initData can empty it without losing the price, the button or
    // the frame.
    content_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(content_);
    addTopChild(root_, {.texture = "money_icon", .x = 40, .y = TrinketCard::HEIGHT + 20});
    priceText_ = addNumber({.text = "0", .fontSize = 22, .x = 84, .y = TrinketCard::HEIGHT + 26});
    button_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(root_, {.text = text("UI_TRINKET_START_POLISH_BTN"), .x = TrinketCard::WIDTH - 240, .y = TrinketCard::HEIGHT + 10, .width = 215}));
    if (button_) {
        button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { press(); }));
        button_->setEnabled(false);
    }
    frame_ = addUIGrid9(root_, {.texture = "polish_prop_select_grid9_0", .width = 453, .height = 55, .x = FRAME_X, .y = FRAME_Y, .onTop = true});
    if (frame_) frame_->setVisible(false);
}

void TrinketPolishDetailContent::initData(const TrinketUiDataPtr& material, double price) {
    material_ = material;
    price_ = price;
    content_->removeChildren(0, -1, true);
    if (!material_) return;
    auto* top = dynamic_cast<PanelTop*>(root_ ? root_->topPanel() : nullptr);
    // Strictly less: with 500 money a price of 500 stays white, which agrees with the >= in
    // applyButtonRule. Without a top panel the price never counts as short.
    priceShort_ = top && top->money() < price_;
    if (priceText_) {
        priceText_->setText(TextArg::numberText(price_));
        priceText_->setColor(priceShort_ ? ColorUtil::red() : ColorUtil::white());
    }
    TrinketCard::draw(*content_, root_, material_, TrinketCard::Look{.worn = false, .dimBase = true});
    applyButtonRule();
}

void TrinketPolishDetailContent::polishBtnIsEnabled(bool chosen) {
    chosen_ = chosen;
    applyButtonRule();
}

// Either report may come first; the outcome is the same. Once the answer came the button stays off.
void TrinketPolishDetailContent::applyButtonRule() {
    if (!button_) return;
    auto* top = dynamic_cast<PanelTop*>(root_ ? root_->topPanel() : nullptr);
    // With no PanelTop to ask, money counts as sufficient and the other conditions decide.
    const bool money = !top || top->money() >= price_;
    button_->setEnabled(!sent_ && chosen_ && money && material_);
}

std::string TrinketPolishDetailContent::priceText() const { return priceText_ ? priceText_->text().value_or("") : ""; }

bool TrinketPolishDetailContent::guidePolishEnabled() const { return button_ && button_->enabled(); }

void TrinketPolishDetailContent::press() {
    // Checked again because press is public and can be called without going through the button.
    if (guidePolishEnabled() && polish_) polish_();
}

int32_t TrinketPolishDetailContent::rows() const {
    // Capped at the rows the card draws; a null material gives 0, which makes loadPolishSuccess
    // refuse every index.
    return material_ ? static_cast<int32_t>(std::min<size_t>(material_->randomAttributes.size(), TrinketCard::ROWS)) : 0;
}

int32_t TrinketPolishDetailContent::frameRow() const { return framed_ ? frameRow_ : -1; }

void TrinketPolishDetailContent::placeFrame() {
    // Set before the null check, so frameRow reports the row even when the frame graphic could not
    // be made.
    framed_ = true;
    if (!frame_) return;
    frame_->setY(FRAME_Y + FRAME_DY * frameRow_);
    frame_->setVisible(true);
}

bool TrinketPolishDetailContent::loadPolishSuccess(int32_t rightIndex) {
    const int32_t n = rows();
    if (rightIndex < 0 || rightIndex >= n) return false;
    sent_ = true;
    applyButtonRule();
    serverRow_ = rightIndex;
    moves_ = 0;
    // For server row 2 of 6 the start is row 5: (2 - 15) % 6 is -1, plus 6 is 5. Fifteen moves on
    // from 5 give 20, and 20 % 6 is row 2 again.
    frameRow_ = startRow(rightIndex, n);
    placeFrame();
    step_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TrinketPolishDetailContent::moveFrame), WAITS[0]);
    return true;
}

void TrinketPolishDetailContent::moveFrame() {
    frameRow_ = frameRow_ + 1 >= rows() ? 0 : frameRow_ + 1;
    placeFrame();
    // WAITS[0] was spent before the first move, so after move k the next wait is WAITS[k]. The
    // fifteen waits add up to 32 frames.
    if (++moves_ < static_cast<int32_t>(WAITS.size())) {
        step_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TrinketPolishDetailContent::moveFrame), WAITS[size_t(moves_)]);
        return;
    }
    moves_ = 0;
    highlight();
    step_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TrinketPolishDetailContent::finish), END_WAIT);
}

// The flash over the row reached stays where it is while this view moves away: it plays on the content's
// animation layer, which removes it at its end.
void TrinketPolishDetailContent::highlight() {
    auto pic = UIUtil::getImage(root_, "polish_prop_highlight");
    if (!pic || !root_) return;
    // The flash lives on another layer, so the row's position is converted from this panel's
    // coordinates to that layer's.
    const auto at = root_->aniLayer()->globalToLocal(panelTopLayer()->localToGlobal({FRAME_X, FRAME_Y + FRAME_DY * frameRow_}));
    if (highlight_) highlight_->dispose();
    highlight_ = UIAnimationUtil::getMultiLayerAni(root_, {UIAnimationUtil::getAniData("prop_highlight", pic, HIGHLIGHT_W, HIGHLIGHT_H, at.x, at.y)},
                                                   true, true, true);
    highlight_->cbFinished = Fn<void(MultiLayerAnimation*)>([this](MultiLayerAnimation* a) {
        // Only the current flash may clear the field; one already replaced must not drop its
        // successor.
        if (highlight_.get() == a) std::exchange(highlight_, nullptr)->dispose();
    });
    highlight_->start();
}

void TrinketPolishDetailContent::finish() {
    step_.reset();
    // The row is checked again because initData may have changed the material during the run.
    if (success_ && serverRow_ >= 0 && serverRow_ < rows()) success_(material_->randomAttributes[size_t(serverRow_)], serverRow_);
}

void TrinketPolishDetailContent::hide() {
    // This empties the root's whole animation layer, including what other views have put there.
    if (root_) root_->aniLayer()->removeChildren();
}

void TrinketPolishDetailContent::dispose() {
    // The timer goes first, so no further step can run on a view being taken down.
    step_.reset();
    if (highlight_) highlight_->dispose();
    highlight_.reset();
    polish_ = nullptr;
    success_ = nullptr;
    content_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
