/*
 * Draws a fixed frame once and fills it anew for each gem to be made. create() builds the lasting
 * parts: backgrounds, labels, the close area and the button. initGemData() then puts the changing
 * parts into values_, so emptying that one layer clears the last gem without touching the frame.
 * The caller sets index before the fill, because the slot's gem is looked up by it. Taps leave
 * either as an event through the host's panel or through the two receivers, and nothing here
 * changes the gem data itself.
 */
#include "features/rozivi/ItemPetGemBuildUp.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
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
// Frames and cards share these positions, so a card always lies on its frame. Material rows start
// at 12, 114 and 216; the last 98-high frame ends at 314, inside the panel's height of 328.
constexpr double FRAME_X = 25, FRAME_Y = 12, FRAME_STEP = 102, CARD_X = 462, CARD_Y = 22;
}  // namespace

// The way to make a panel: the constructor alone leaves the text fields, values_ and btn_ null,
// and initGemData uses them unchecked.
std::shared_ptr<ItemPetGemBuildUp> ItemPetGemBuildUp::create(GpuContentDisplayBase* host) {
    auto p = std::make_shared<ItemPetGemBuildUp>(host);
    p->build();
    return p;
}

// Merging the values part and the button needs the panel held by its pointer, so this runs after construction.
void ItemPetGemBuildUp::build() {
    addUIGrid9(host_, {.texture = "txt_bg_grid9_0", .width = int32_t(WIDTH), .height = int32_t(HEIGHT)});
    // The arrow sits where the gem tip's does, so the panel points at its slot.
    addBottomChild(host_, {.texture = "tips_bg_arrow", .x = ARROW_X - 14, .y = HEIGHT - 4});
    addUIGrid9(host_, {.texture = "bg_grid9_0", .width = 260, .height = 290, .x = 15, .y = 19});
    // These frames belong to the fixed part, so three are shown even for a gem with fewer
    // materials.
    for (int i = 0; i < MAX_MATERIALS; ++i)
        addUIGrid9(host_, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = FRAME_X, .y = FRAME_Y + FRAME_STEP * i});
    addUIGrid9(host_, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = CARD_X, .y = CARD_Y});
    addText({.text = text("UI_ROZIVI_PET_GEM_CUR_NUM"), .fontSize = 20, .x = 300, .y = 170});
    owned_ = addText({.text = "0", .fontSize = 20, .x = 420, .y = 170});
    status_ = addText({.text = "", .fontSize = 20, .x = 300, .y = 130});
    // Holds what belongs to one gem; a part added to the panel itself instead would survive the
    // next fill.
    values_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(values_);
    addTopChild(host_, {.texture = "close_icon", .x = WIDTH - 40, .y = -16});
    // The tap area is separate from the icon and starts 10 left of it and 8 above it, which makes
    // the corner easier to hit.
    addDummy(host_, {.x = int32_t(WIDTH) - 50, .y = -24, .width = 70, .height = 70,
                     .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onClose(); }), .name = "close"});
    btn_ = roziviButton(host_, this, text("UI_ROZIVI_PET_GEM_BUILD_UP_BTN"), 200);
    btn_->setX(340);
    btn_->setY(226);
    // Captures a bare this on purpose of lifetime: the panel holds the button, so a shared pointer
    // in the callback would keep both alive in a ring.
    btn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onSynthesize(); }));
    addChild(btn_);
}

void ItemPetGemBuildUp::dispose() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    if (btn_) btn_->dispose();
    GpuLayerDisplayBase::dispose();
}

// Looks the gem up anew from pet_ and index, and the result may be null. The slot's card comes
// from here, while the name and owned count come from data_.
ItemPetGemUiDataPtr ItemPetGemBuildUp::slotGem() const { return roziviGemAt(pet_, index); }

// Clears the old gem before looking at the new data, so null data leaves an empty frame and not
// the previous values. The button then keeps its last state, and the data_ check in onSynthesize
// holds the event back.
void ItemPetGemBuildUp::initGemData(const RoziviPetUiDataPtr& pet, const std::shared_ptr<ItemPetGemBuildUpUiData>& data) {
    pet_ = pet;
    data_ = data;
    values_->removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    rows_.clear();
    status_->setText("");
    owned_->setText("");
    if (!data_) return;
    values_->addText({.text = data_->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 300, .y = 28});
    const auto colour = data_->haveNum > 0 ? ColorUtil::green() : ColorUtil::red();
    status_->setText(text("UI_ROZIVI_PET_GEM_BUILD_UP"));
    status_->setColor(colour);
    owned_->setText(std::to_string(data_->haveNum));
    owned_->setColor(colour);
    if (auto gem = slotGem()) {
        auto card = ShareSmallUICard::create();
        card->initItemPetGemUiData(gem, host_);
        card->setX(CARD_X);
        card->setY(CARD_Y);
        values_->addChild(card);
        cards_.push_back(card);
    }
    // Only the first three in the record's (design id) order are shown, and only they decide the button.
    bool allEnough = true;
    // A missing list counts as empty, and 5 materials give 3 rows. With no materials allEnough
    // stays true, so the button is enabled.
    const size_t n = data_->buildupMaterial ? std::min<size_t>(MAX_MATERIALS, data_->buildupMaterial->size()) : 0;
    for (size_t i = 0; i < n; ++i) {
        const auto& m = (*data_->buildupMaterial)[i];
        const double y = FRAME_Y + FRAME_STEP * double(i);
        // Needing 3 and owning 2 is short and reads "3/2"; owning exactly 3 is enough. A null
        // entry counts as short, so it keeps the button disabled.
        const bool enough = m && m->haveNum >= m->buildupNeedNum;
        allEnough = allEnough && enough;
        const std::string count = m ? std::to_string(m->buildupNeedNum) + "/" + std::to_string(m->haveNum) : "";
        // Added before the null entry is skipped, so row i always describes material i. cards_ has
        // no such match: the slot's gem may come first, and null entries leave no card.
        rows_.push_back({count, enough});
        if (!m) continue;
        auto card = ShareSmallUICard::create();
        card->isEnabled = enough;  // a material short of its amount is drawn darkened
        card->initItemPetGemUiData(m, host_);
        card->setX(FRAME_X);
        card->setY(y);
        values_->addChild(card);
        cards_.push_back(card);
        values_->addText({.text = count, .fontSize = 22, .color = enough ? ColorUtil::green() : ColorUtil::red(),
                          .x = 140, .y = int32_t(y) + 38});
        // The card opens the material's detail, where the player can see where to get it.
        values_->addDummy(host_, {.x = int32_t(FRAME_X), .y = int32_t(y), .width = 98, .height = 98,
                                  .onClick = DummyFn([this, i](UIDummy*, int32_t, int32_t) { showMaterialDetail(i); }),
                                  .name = "material" + std::to_string(i)});
    }
    btn_->setEnabled(allEnough);
}

void ItemPetGemBuildUp::onSynthesize() {
    // Checked here as well as by the button's state, since the method is public and can be called
    // without a tap.
    if (!btn_->enabled() || !data_) return;
    // The event names only the pet and the slot, not the materials. Without a host or panel it is
    // not raised.
    if (auto* p = host_ ? host_->panel() : nullptr)
        p->invokeCallback(
            std::make_shared<ItemGemDevelopEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_CONFRIM_GEM_BUILDUP_CLICK, pet_, index));
}

void ItemPetGemBuildUp::onClose() {
    if (cbCloseBtn) cbCloseBtn();
}

void ItemPetGemBuildUp::showMaterialDetail(size_t n) {
    // The tests run from left to right, so the list is known to exist before its size is read. The
    // number indexes the full material list, which agrees with the shown rows because those are
    // its first entries.
    if (!data_ || !data_->buildupMaterial || n >= data_->buildupMaterial->size() || !showDetail_) return;
    showDetail_(slotGem(), (*data_->buildupMaterial)[n]);
}

// Gives an empty string both before the field is built and when it holds no text.
std::string ItemPetGemBuildUp::statusText() const { return status_ ? status_->text().value_or("") : ""; }
std::string ItemPetGemBuildUp::ownedText() const { return owned_ ? owned_->text().value_or("") : ""; }

}  // namespace vt
