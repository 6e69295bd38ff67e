/*
 * Lays out the dialog once and turns its clicks into events for the panel that holds it. A tick
 * goes from the box's callback to onBox, which raises the checkbox event and then works out again
 * whether confirm is usable. Confirm sends the qualities read from the boxes themselves, so no
 * second copy of the choice has to be kept in step. The total is not computed here; it arrives
 * through setAmount.
 */
#include "screens/sell/AutoSellInfo.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "screens/sell/AutoSellEvent.h"
#include "screens/sell/PanelAutoSell.h"
#include "widgets/buttons/UICheckbox.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

std::shared_ptr<AutoSellInfo> AutoSellInfo::create(GpuContentDisplayBase* host) {
    // The constructor is protected, and make_shared needs a public one, which this local subclass
    // supplies.
    struct Made : AutoSellInfo {
        explicit Made(GpuContentDisplayBase* h) : AutoSellInfo(h) {}
    };
    auto info = std::make_shared<Made>(host);
    info->build();  // its parts join it only once it is owned
    return info;
}

void AutoSellInfo::build() {
    auto& t = StringTableManager::instance();
    addCommonBg(host_, {.width = WIDTH, .height = HEIGHT});
    addBottomChild(host_, {.texture = "line_grid9_x", .x = 35, .y = 120, .width = 440});  // a single image
    if (auto title = addText({.text = t.UI_AUTO_SELL_TXT, .fontSize = 26, .color = ColorUtil::green(),
                              .x = static_cast<int32_t>(WIDTH / 2), .y = 60, .align = 1}))
        title->setTouchable(false);
    const std::string* names[QUALITIES] = {&t.UI_QUALITY_TYPE_GREEN, &t.UI_QUALITY_TYPE_BLUE, &t.UI_QUALITY_TYPE_PURPLE,
                                           &t.UI_QUALITY_TYPE_ORANGE, &t.UI_QUALITY_TYPE_RED};
    // Qualities count from 1 and the arrays from 0, hence q - 1. Rows are 56 apart: quality 1
    // stands at y 140, quality 5 at 140 + 4 * 56 = 364.
    for (int32_t q = 1; q <= QUALITIES; ++q) {
        const double y = 140 + (q - 1) * 56;
        auto box = UICheckbox::create(host_);
        box->setRes("check_box_on", "check_box_off");
        box->setSelect(false);
        box->setX(150);
        box->setY(y);
        box->cbCheckBoxClick = Fn<void(bool, const amf::Value&)>([this, q](bool on, const amf::Value&) { onBox(q, on); });
        panelTopLayer()->addChild(box);  // a plain container: a widget draws only what stands on its layers
        boxes_[size_t(q - 1)] = box;
        addText({.text = *names[q - 1] + t.UI_QUALITY_TXT, .fontSize = 24, .color = UIUtil::getColor(q), .x = 210,
                 .y = static_cast<int32_t>(y + 6)});
    }
    addText({.text = t.UI_AUTO_SELL_AMOUNT_TXT, .fontSize = 22, .color = ColorUtil::gray(), .x = 120, .y = 428});
    cancel_ = std::dynamic_pointer_cast<UISimpleButton>(addButton(host_, {.text = t.UI_CANCEL_BTN_TXT, .x = 50, .y = 460}));
    confirm_ =
        std::dynamic_pointer_cast<UISimpleButton>(addButton(host_, {.text = t.UI_CONFIRM_BTN_TXT, .x = 270, .y = 460}));
    if (cancel_) cancel_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onCancel(); }));
    if (confirm_) {
        confirm_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onConfirm(); }));
        confirm_->setEnabled(false);
    }
}

// Each showing starts with no box ticked. Confirm is disabled here directly, so its state does not
// depend on setSelect calling back into onBox.
void AutoSellInfo::show() {
    for (auto& b : boxes_)
        if (b) b->setSelect(false);
    if (confirm_) confirm_->setEnabled(false);
}

void AutoSellInfo::setAmount(const RewardUiDataPtr& record) {
    if (!record) return;
    // The counter is made for the first record and reused; later records change only its text.
    if (!amount_) {
        amount_ = UIPropNum::create(record, false, true, true, 24, true);
        amount_->setX(390);
        amount_->setY(420);
        addChild(amount_);
    }
    // The whole number as it is: a total past the int range is not squeezed into one.
    const double total = std::isfinite(record->designAmount) ? std::trunc(record->designAmount) : 0;
    // A NaN or infinite amount becomes 0, and a fraction is cut toward zero: 1999.9 becomes 1999.
    amount_->refreshTxt(TextArg(total).text());
}

// Going up from 1 gives the ascending order AutoSellEvent states for its list.
std::vector<int32_t> AutoSellInfo::ticked() const {
    std::vector<int32_t> out;
    for (int32_t q = 1; q <= QUALITIES; ++q)
        if (boxes_[size_t(q - 1)] && boxes_[size_t(q - 1)]->select()) out.push_back(q);
    return out;
}

// Without a host or its panel the event is dropped silently.
void AutoSellInfo::raise(const MessagePtr& e) {
    if (host_ && host_->panel()) host_->panel()->invokeCallback(e);
}

void AutoSellInfo::onBox(int32_t quality, bool selected) {
    raise(std::make_shared<AutoSellCheckboxEvent>(PanelAutoSell::EVENT_PANEL_AUTOSELL_CHECKBOX_CLICK, quality, selected));
    // Taken from all boxes rather than from the argument: unticking one of two ticked boxes must
    // leave confirm enabled.
    if (confirm_) confirm_->setEnabled(!ticked().empty());
}

void AutoSellInfo::onCancel() {
    auto keep = shared_from_this();  // closing may release the screen
    UIMain::instance()->hideTop();
    raise(std::make_shared<DisplayEvent>(PanelAutoSell::EVENT_PANEL_AUTOSELL_CANCEL_CLICK));
}

// Unlike onCancel it does not take the screen down itself; it only sends the choice.
void AutoSellInfo::onConfirm() {
    raise(std::make_shared<AutoSellEvent>(PanelAutoSell::EVENT_PANEL_AUTOSELL_CONFIRM_CLICK, ticked()));
}

}  // namespace vt
