/*
 * Shows the gem of one slot and lets its state choose the button's meaning. create() builds the
 * lasting frame, and initGemData() stores the slot and pet and redraws the rest inside values_.
 * The label is chosen at the fill, but the action is chosen at the tap from the gem found then, so
 * the state tests in initGemData and onButton have to be kept in step. Inserting and go-getting
 * leave as events through the host's panel, while closing runs confirm_.
 */
#include "features/rozivi/ItemPetGemDetail.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/rozivi/RoziviButton.h"
#include "features/rozivi/RoziviEvents.h"
#include "features/rozivi/RoziviModule.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr double CARD_X = 462, CARD_Y = 22;
}  // namespace

// The constructor leaves the fields, values_ and btn_ null, so a tip has to be made here before
// initGemData can fill it.
std::shared_ptr<ItemPetGemDetail> ItemPetGemDetail::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ItemPetGemDetail>(host);
    d->build();
    return d;
}

// Merging the values part and the button needs the tip held by its pointer, so this runs after construction.
void ItemPetGemDetail::build() {
    addUIGrid9(host_, {.texture = "txt_bg_grid9_0", .width = int32_t(WIDTH), .height = int32_t(HEIGHT)});
    addBottomChild(host_, {.texture = "tips_bg_arrow", .x = ARROW_X - 14, .y = HEIGHT - 4});
    // The strips lie at 56, 100 and 144. The attribute rows in initGemData start at 60 and use the
    // same step of 44, so each row sits 4 below the top of its strip; change both steps together.
    for (int i = 0; i < 3; ++i)
        addUIGrid9(host_, {.texture = "bg_grid9_0", .width = 220, .height = 40, .x = 222, .y = 56.0 + 44 * i});
    addUIGrid9(host_, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = CARD_X, .y = CARD_Y});
    addText({.text = text("UI_ROZIVI_PET_GEM_CUR_NUM"), .fontSize = 20, .x = 30, .y = 250});
    owned_ = addText({.text = "0", .fontSize = 20, .x = 150, .y = 250});
    status_ = addText({.text = "", .fontSize = 20, .x = 30, .y = 210});
    values_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(values_);
    addTopChild(host_, {.texture = "close_icon", .x = WIDTH - 40, .y = -16});
    addDummy(host_, {.x = int32_t(WIDTH) - 50, .y = -24, .width = 70, .height = 70,
                     .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onClose(); }), .name = "close"});
    btn_ = roziviButton(host_, this, text("UI_CONFIRM_BTN_TXT"), 200);  // relabelled by each gem
    btn_->setX(360);
    btn_->setY(230);
    // Registered once for the tip's whole life; onButton sorts out what a tap means, so a fill
    // needs no new callback.
    btn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onButton(); }));
    addChild(btn_);
}

// The card is disposed and forgotten before the base class takes the layer down.
void ItemPetGemDetail::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    if (btn_) btn_->dispose();
    GpuLayerDisplayBase::dispose();
}

// The slot and pet are stored, not the gem, because onButton and onInsert look it up again when
// they run. The old values are cleared first, so a slot without a gem leaves only the frame.
void ItemPetGemDetail::initGemData(int32_t slot, const RoziviPetUiDataPtr& pet) {
    slot_ = slot;
    pet_ = pet;
    values_->removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    status_->setText("");
    owned_->setText("");
    auto gem = roziviGemAt(pet_, slot_);
    // Set before the early return so that a slot without a gem hides the button as well. A gem
    // that can be built up also hides it.
    btn_->setVisible(gem && gem->state != ItemPetGemUiData::GEM_CAN_BUILDUP);
    if (!gem) return;
    values_->addText({.text = gem->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 30, .y = 24});
    values_->addText({.text = gem->description, .fontSize = 18, .color = ColorUtil::gray(), .x = 30, .y = 60,
                      .multilineW = 180, .leading = 7, .maxHeight = 170});
    double y = 60;
    // The rows follow the order of this id list, not that of the attributes. y moves on only after
    // a drawn row, so a gem with just the first and third attribute fills the strips at 60 and 104
    // without a gap.
    for (int32_t id : kRoziviRowIds) {
        auto it = gem->attributes.find(id);
        if (it == gem->attributes.end()) continue;
        values_->addTopChild(host_, {.texture = roziviRowIcon(id), .x = 230, .y = y});
        values_->addText({.text = text(roziviRowName(id)), .fontSize = 20, .color = ColorUtil::yellow(), .x = 270, .y = int32_t(y) + 6});
        // Cuts towards zero, so 12.9 shows as 12. Without the whole-number cast, to_string would
        // print six decimals.
        values_->addText({.text = std::to_string(int64_t(std::trunc(it->second))), .fontSize = 20,
                          .color = ColorUtil::tips(), .x = 420, .y = int32_t(y) + 6, .align = 2});
        y += 44;
    }
    const bool in = gem->state == ItemPetGemUiData::GEM_INSERTED;
    // For a gem that can be built up, both fields keep the empty text set above.
    if (gem->state != ItemPetGemUiData::GEM_CAN_BUILDUP) {
        status_->setText(text(in ? "UI_ROZIVI_PET_GEM_INSERTED" : "UI_ROZIVI_PET_GEM_NOT_INSERT"));
        status_->setColor(in ? ColorUtil::green() : ColorUtil::red());
        owned_->setText(std::to_string(gem->haveNum));
        // Owning none is red in either state; otherwise the colour tells an inserted gem from one
        // that is not.
        owned_->setColor(gem->haveNum > 0 ? (in ? ColorUtil::tips() : ColorUtil::white()) : ColorUtil::red());
    }
    // A gem that can be built up falls through to the last label too, which is not seen because
    // its button is hidden.
    btn_->setText(text(in ? "UI_CONFIRM_BTN_TXT"
                          : gem->state == ItemPetGemUiData::GEM_CAN_INSERT ? "UI_ROZIVI_PET_GEM_INSERT_BTN"
                                                                           : "UI_ROZIVI_PET_GEM_NOT_INSERT_BTN"));
    // Held twice: values_ shows the card, and card_ lets the next fill or dispose() release it.
    card_ = ShareSmallUICard::create();
    card_->initItemPetGemUiData(gem, host_);
    card_->setX(CARD_X);
    card_->setY(CARD_Y);
    values_->addChild(card_);
}

// Inserts a gem that can be inserted, raises the go-get event for one that is not inserted, and
// closes the tip for one that already is. A gem in the build-up state matches no branch, so a call
// then does nothing.
void ItemPetGemDetail::onButton() {
    auto gem = roziviGemAt(pet_, slot_);
    if (!gem) return;
    auto* p = host_ ? host_->panel() : nullptr;
    if (gem->state == ItemPetGemUiData::GEM_CAN_INSERT) {
        onInsert();
    } else if (gem->state == ItemPetGemUiData::GEM_NOT_INSERT) {
        // Carries the gem itself, unlike the insert event, which names the pet and slot.
        if (p) p->invokeCallback(std::make_shared<ItemGetGemEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_GET_GEM_CLICK, gem));
    } else if (gem->state == ItemPetGemUiData::GEM_INSERTED) {
        onClose();
    }
}

// Repeats the slot check because it is public and can be reached without onButton.
void ItemPetGemDetail::onInsert() {
    if (!roziviGemAt(pet_, slot_)) return;
    if (auto* p = host_ ? host_->panel() : nullptr)
        p->invokeCallback(std::make_shared<ItemGemDevelopEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_INSERT_CLICK, pet_, slot_));
}

void ItemPetGemDetail::onClose() {
    // Reached from the close icon and from the button of an inserted gem; with no receiver set,
    // the tip does nothing.
    if (confirm_) confirm_();
}

// The caption is tested as well as the button, since a button may have none.
std::string ItemPetGemDetail::buttonText() const { return btn_ && btn_->caption() ? btn_->caption()->text().value_or("") : ""; }
std::string ItemPetGemDetail::statusText() const { return status_ ? status_->text().value_or("") : ""; }
std::string ItemPetGemDetail::ownedText() const { return owned_ ? owned_->text().value_or("") : ""; }

}  // namespace vt
