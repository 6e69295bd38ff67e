/*
 * Draws the worn trinket's card and its row of two buttons, and turns presses into callbacks or
 * module events. initData stores the trinket and hero that later button draws and presses read, so
 * it comes before setBtnType. Strengthen and transfer go to the registered callbacks; take-off and
 * polish leave as a TrinketEvent through the root.
 */
#include "features/equip/ui/TrinketDetailContent.h"

#include "app/text/StringTableManager.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

// build() makes the two layers that initData, drawButtons and dispose use without a null check, so
// instances should come from here.
std::shared_ptr<TrinketDetailContent> TrinketDetailContent::create(EquipContent* root) {
    auto d = std::make_shared<TrinketDetailContent>(root);
    d->build();
    return d;
}

void TrinketDetailContent::build() {
    card_ = std::make_shared<GpuLayerDisplayBase>();
    buttons_ = std::make_shared<GpuLayerDisplayBase>();
    buttons_->setY(TrinketCard::BUTTONS_Y);
    addChild(card_);
    addChild(buttons_);
}

void TrinketDetailContent::initData(const TrinketUiDataPtr& trinket, const std::shared_ptr<HeroUiData>& hero) {
    trinket_ = trinket;
    hero_ = hero;
    // With no trinket, btnType_ goes to -1 and stays there: drawButtons refuses to draw a pair
    // until a trinket is set.
    if (!trinket_) {
        card_->removeChildren(0, -1, true);
        card_->addCommonBg(root_, {.width = TrinketCard::WIDTH, .height = TrinketCard::HEIGHT});
        card_->addText({.text = text("UI_TRINKET_NOT_EQUIP"), .fontSize = 24, .color = ColorUtil::disabled(),
                        .x = TrinketCard::WIDTH / 2, .y = TrinketCard::HEIGHT / 2 - 12, .align = 1});
        buttons_->removeChildren(0, -1, true);
        first_.reset();
        second_.reset();
        btnType_ = -1;
        return;
    }
    TrinketCard::draw(*card_, root_, trinket_, TrinketCard::Look{.worn = true, .packed = true});
    // A fresh draw gives the strengthen and take-off pair with their icon; a later switch back gives it without.
    drawButtons(TYPE_TACK_OFF, true);
}

void TrinketDetailContent::setBtnType(int32_t t) { drawButtons(t, false); }

void TrinketDetailContent::drawButtons(int32_t t, bool withIcon) {
    buttons_->removeChildren(0, -1, true);
    first_.reset();
    second_.reset();
    // An unknown type, or no trinket, becomes -1 and leaves the row empty: setBtnType(7) clears
    // the old pair and draws none.
    btnType_ = trinket_ && (t == TYPE_TACK_OFF || t == TYPE_TACK_POLISH) ? t : -1;
    if (btnType_ < 0) return;
    const bool takeOff = btnType_ == TYPE_TACK_OFF;
    auto make = [&](const char* label, int32_t x, int32_t which) {
        auto b = std::dynamic_pointer_cast<UISimpleButton>(
            buttons_->addButton(root_, {.icon = takeOff && withIcon ? BUTTON_ICON : "", .text = text(label), .x = x, .width = 200}));
        // The callback outlives this call, so it copies which; takeOff and withIcon are read only
        // while drawing.
        if (b) b->registerClickBtnCallback(ButtonFn([this, which](const amf::Value&) { press(which); }));
        return b;
    };
    first_ = make(takeOff ? "UI_TRINKET_STRENGTHEN" : "UI_TRINKET_TRANSFER_BTN", 40, takeOff ? STRENGTHEN : TRANSFER);
    second_ = make(takeOff ? "UI_TRINKET_TAKE_OFF" : "UI_TRINKET_POLISH_BTN", TrinketCard::WIDTH - 240, takeOff ? TAKE_OFF : POLISH);
    // Only strengthen depends on the trinket's state: at the maximum it is disabled and marked as
    // such. Transfer is left as created.
    if (takeOff && first_) {
        first_->setEnabled(!trinket_->isStrengthenMax);
        first_->setIsMax(trinket_->isStrengthenMax);
    }
}

bool TrinketDetailContent::firstEnabled() const { return first_ && first_->enabled(); }

void TrinketDetailContent::press(int32_t which) {
    if (!trinket_) return;
    if (which == STRENGTHEN) {
        // press can also be called directly, so the button's enabled state is checked again here.
        if (firstEnabled() && strengthenCb_) strengthenCb_(trinket_);
        return;
    }
    if (which == TRANSFER) {
        if (transferCb_) transferCb_();
        return;
    }
    raise(which);
}

void TrinketDetailContent::raise(int32_t which) {
    // guideClickPolish arrives here without passing through press, hence the repeated null check.
    if (!trinket_ || (which != TAKE_OFF && which != POLISH)) return;
    auto e = std::make_shared<TrinketEvent>(which == TAKE_OFF ? EquipModule::EVENT_TRINKET_TAKEOFF : EquipModule::EVENT_TRINKET_POLISH);
    e->data = trinket_;
    e->heroId = hero_ ? hero_->id : std::string();
    root_->raise(e);
}

void TrinketDetailContent::dispose() {
    card_->dispose();
    buttons_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
