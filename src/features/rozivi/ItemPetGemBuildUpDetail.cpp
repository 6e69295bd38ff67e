/*
 * Shows a material and the gem it goes into side by side, over a fixed frame that is built once.
 * create() makes the frame, and each initGemData() empties values_ and draws the two cards, the
 * name and the description there. The owned count and its label live outside that layer, so they
 * are reused and only moved and recoloured. The go-get button passes the current material on
 * through the host's panel, and the close area calls whatever receiver the owner has set.
 */
#include "features/rozivi/ItemPetGemBuildUpDetail.h"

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
// Used for both the frames in build() and the cards in initGemData(), which keeps the two aligned.
constexpr double ICON_Y = 70, SOURCE_X = 50, MATERIAL_X = 211, OWNED_Y = 180;
}  // namespace

// Use this and not the constructor, which leaves label_, owned_, values_ and btn_ null;
// initGemData needs the first three of them.
std::shared_ptr<ItemPetGemBuildUpDetail> ItemPetGemBuildUpDetail::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<ItemPetGemBuildUpDetail>(host);
    d->build();
    return d;
}

void ItemPetGemBuildUpDetail::build() {
    addCommonBg(host_, {.width = WIDTH, .height = HEIGHT});
    addUIGrid9(host_, {.texture = "line_grid9_x", .width = int32_t(WIDTH) - 40, .height = 4, .x = 20, .y = 58, .onTop = true});
    addUIGrid9(host_, {.texture = "line_grid9_x", .width = int32_t(WIDTH) - 40, .height = 4, .x = 20, .y = 172, .onTop = true});
    addUIGrid9(host_, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = SOURCE_X, .y = ICON_Y});
    addUIGrid9(host_, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = MATERIAL_X, .y = ICON_Y});
    addTopChild(host_, {.texture = "lvup_arrow", .x = 160, .y = ICON_Y + 30});
    // No x is given for the label or the count, because it depends on the count's width and is
    // worked out at each fill.
    label_ = addText({.text = text("UI_ROZIVI_PET_GEM_CUR_NUM"), .fontSize = 20, .color = ColorUtil::gray(), .y = int32_t(OWNED_Y)});
    owned_ = addText({.text = "0", .fontSize = 20, .y = int32_t(OWNED_Y)});
    values_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(values_);
    // The detail has no way back of its own otherwise: the close icon returns to the synthesis panel.
    addTopChild(host_, {.texture = "close_icon", .x = WIDTH - 40, .y = -16});
    addDummy(host_, {.x = int32_t(WIDTH) - 50, .y = -24, .width = 70, .height = 70,
                     .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onClose(); }), .name = "close"});
    addUIGrid9(host_, {.texture = "bg_grid9_0", .width = int32_t(WIDTH) - 10, .height = 96, .x = 5, .y = HEIGHT - 100});
    btn_ = roziviButton(host_, this, text("UI_ROZIVI_PET_GEM_NOT_INSERT_BTN"), 339);
    btn_->setX(10);
    btn_->setY(HEIGHT - 94);
    // The bare this is enough, as the panel holds the button; a shared pointer here would make the
    // two keep each other alive.
    btn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onGetGem(); }));
    addChild(btn_);
}

void ItemPetGemBuildUpDetail::dispose() {
    // Goes over the addresses of the two members, either of which may be null: no card exists
    // before the first fill, and a fill without a source gem makes only one.
    for (auto* c : {&sourceCard_, &materialCard_})
        if (*c) (*c)->dispose();
    if (btn_) btn_->dispose();
    GpuLayerDisplayBase::dispose();
}

// Only the material is required. If it is null the cards, name and count are gone and the frame
// and label remain; a null source merely leaves its own frame empty.
void ItemPetGemBuildUpDetail::initGemData(const ItemPetGemUiDataPtr& source, const ItemPetGemUiDataPtr& material) {
    source_ = source;
    material_ = material;
    values_->removeChildren();
    // Here the pointers are reset too, so the early return below cannot leave a disposed card
    // behind in a member.
    for (auto* c : {&sourceCard_, &materialCard_})
        if (*c) (*c)->dispose(), c->reset();
    owned_->setText("");
    if (!material_) return;
    values_->addText({.text = material_->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = int32_t(LINE_W / 2),
                      .y = 20, .align = 1});
    // The text must be set before the widths are measured below, or the line would be centred for
    // the old count.
    owned_->setText(std::to_string(material_->haveNum));
    owned_->setColor(material_->haveNum > 0 ? ColorUtil::green() : ColorUtil::red());
    // Label and count stand centred together as one line.
    const double lw = label_->width(), ow = owned_->width();
    // With a label 100 wide and a count 21 wide, the line takes 131 and the left edge is 109.5,
    // cut to 109. The count then starts at 109 + 100 + 10 = 219. Rounding down keeps the label on
    // a whole pixel.
    const double left = std::floor((LINE_W - (lw + LABEL_GAP + ow)) / 2);
    label_->setX(left);
    owned_->setX(left + lw + LABEL_GAP);
    values_->addText({.text = material_->description, .fontSize = 18, .color = ColorUtil::tips(), .x = 35, .y = 210,
                      .multilineW = 280, .leading = 5, .maxHeight = 180});
    // Each card is added to values_, so the next fill takes it off the screen, and is also
    // returned, so the member can dispose of it.
    auto card = [&](const ItemPetGemUiDataPtr& g, double x) -> std::shared_ptr<ShareSmallUICard> {
        if (!g) return nullptr;
        auto c = ShareSmallUICard::create();
        c->initItemPetGemUiData(g, host_);
        c->setX(x);
        c->setY(ICON_Y);
        values_->addChild(c);
        return c;
    };
    sourceCard_ = card(source_, SOURCE_X);
    materialCard_ = card(material_, MATERIAL_X);
}

// Sends the material, not the gem it is used for, since the material is what the player lacks or
// wants more of.
void ItemPetGemBuildUpDetail::onGetGem() {
    if (auto* p = host_ ? host_->panel() : nullptr)
        p->invokeCallback(std::make_shared<ItemGetGemEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_GET_GEM_CLICK, material_));
}

void ItemPetGemBuildUpDetail::onClose() {
    // Nothing happens while no receiver is set.
    if (cbCloseBtn) cbCloseBtn();
}

}  // namespace vt
