/*
 * Offers to undo a polish for a price and raises the request as an event on the root; it changes
 * no trinket data itself. initData() stores the target and hero that press() later sends, and
 * recoverCash() only writes the price. The price and button share one layer, which is attached,
 * detached or faded as a whole. buttonsShown() reads that layer's attachment together with fade_,
 * and press() depends on the answer.
 */
#include "features/equip/ui/TrinketPolishRecoverContent.h"

#include "app/text/StringTableManager.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIMotion.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// Authored size of the common fades.
constexpr int32_t FADE_W = 374, FADE_H = 401;
}  // namespace

std::shared_ptr<TrinketPolishRecoverContent> TrinketPolishRecoverContent::create(EquipContent* root) {
    auto r = std::make_shared<TrinketPolishRecoverContent>(root);
    r->build();
    return r;
}

void TrinketPolishRecoverContent::build() {
    addCommonBg(root_, {.width = TrinketCard::WIDTH, .height = 300});
    header_ = addText({.text = text("UI_TRINKET_POLISH_BEFOR"), .fontSize = 22, .color = ColorUtil::yellow(),
                       .x = TrinketCard::WIDTH / 2, .y = 100, .align = 1});
    // The box reaches from y 134 (140 - 6) to y 193, so it ends above the button group at y 220,
    // and it keeps 20 free on both sides.
    addUIGrid9(root_, {.texture = "white_bg_bevel_grid9_0", .width = TrinketCard::WIDTH - 40, .height = 59, .x = 20, .y = BOX_Y - 6});
    buttons_ = std::make_shared<GpuLayerDisplayBase>();
    buttons_->setY(220);
    buttons_->addTopChild(root_, {.texture = "cash_icon", .x = 60, .y = 20});
    price_ = buttons_->addNumber({.text = "0", .fontSize = 22, .x = 100, .y = 26});
    // The callback is registered only if the button really is a UISimpleButton; otherwise the
    // group is still shown.
    if (auto b = std::dynamic_pointer_cast<UISimpleButton>(
            buttons_->addButton(root_, {.text = text("UI_TRINKET_RECOVER"), .x = TrinketCard::WIDTH - 240, .width = 215})))
        b->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { press(); }));
    addChild(buttons_);
}

void TrinketPolishRecoverContent::initData(const TrinketUiDataPtr& target, const std::string& heroId) {
    target_ = target;
    heroId_ = heroId;
}

void TrinketPolishRecoverContent::recoverCash(double price) {
    if (price_) price_->setText(TextArg::numberText(price));
}

void TrinketPolishRecoverContent::isRecoverEnabled(bool on) {
    // The running fade is dealt with first: its end callback removes the group and would undo the
    // addChild() below. Alpha goes back to 1 because an interrupted fade can leave the group
    // partly transparent.
    UIMotion::quiet(fade_);
    buttons_->setAlpha(1);
    if (on) addChild(buttons_);
    else removeChild(buttons_);
}

void TrinketPolishRecoverContent::recover() {
    if (header_) header_->setText(text("UI_TRINKET_RECOVER_TXT"));
    // With the group already detached there is nothing to fade, but the header has changed all the
    // same.
    if (!EquipContent::isAttached(buttons_.get())) return;
    UIMotion::quiet(fade_);
    // The group stays attached until the fade ends. Meanwhile fade_ is set, which makes
    // buttonsShown() false and so keeps press() from raising a second request.
    fade_ = UIMotion::play(root_, "alpha_fade_out", buttons_, FADE_W, FADE_H, [this] {
        fade_.reset();
        removeChild(buttons_);
    });
}

void TrinketPolishRecoverContent::press() {
    // Without the root's panel no event is raised.
    if (!buttonsShown() || !root_ || !root_->panel()) return;
    auto e = std::make_shared<TrinketPolishEvent>(EquipModule::EVENT_TRINKET_POLISH_RECOVER);
    e->heroId = heroId_;
    e->targetData = target_;
    root_->raise(e);
}

std::string TrinketPolishRecoverContent::header() const { return header_ ? header_->text().value_or("") : ""; }
std::string TrinketPolishRecoverContent::priceText() const { return price_ ? price_->text().value_or("") : ""; }
bool TrinketPolishRecoverContent::buttonsShown() const { return EquipContent::isAttached(buttons_.get()) && !fade_; }

void TrinketPolishRecoverContent::dispose() {
    // The fade's callback captures this and uses buttons_, so the fade is dealt with before the
    // parts are disposed. The group needs its own dispose() because it may be detached from this
    // view.
    UIMotion::quiet(fade_);
    buttons_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
