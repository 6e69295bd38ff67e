/*
 * Draws one pet's detail: its current level and next level side by side, its gem slots below, and
 * one overlay at a time above them. A refill goes from the record through initData into a layer
 * that is emptied first, while panes, slot frames, buttons and overlay panels are built once and
 * reused. Taps and buttons change no record: they open a local panel or raise an event through the
 * host's panel, and the answer comes back as a call such as roziviPetNextLevel or
 * showItemGemBuildUp. These read the stored record, so initData has to run before them.
 */
#include "features/rozivi/RoziviPetDetailContent.h"

#include <charconv>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/rozivi/ItemPetGemBuildUp.h"
#include "features/rozivi/ItemPetGemBuildUpDetail.h"
#include "features/rozivi/ItemPetGemDetail.h"
#include "features/rozivi/RoziviButton.h"
#include "features/rozivi/RoziviEvents.h"
#include "features/rozivi/RoziviModule.h"
#include "platform/gpu/Quad.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// A pane's title plate and its first row.
constexpr double TITLE_Y = 44, ROWS_Y = 88;


}  // namespace

std::shared_ptr<RoziviPetDetail> RoziviPetDetail::create(GpuContentDisplayBase* host, bool isNext) {
    auto d = std::make_shared<RoziviPetDetail>(host, isNext);
    d->build();
    return d;
}

// Merging the values part needs the pane held by its pointer, so this runs after construction.
void RoziviPetDetail::build() {
    // The title plate stands below the frame's header strip, the rows below the plate.
    if (auto plate = addUIGrid3(host_, {.texture = "black_bevel_plate_grid9_0", .width = 510, .height = 36, .x = 20, .y = TITLE_Y}))
        frame_.push_back(plate);
    if (auto title = addText({.text = text(isNext_ ? "UI_NEXT_LEVEL" : "UI_ROZIVI_CUR_LEVEL"), .fontSize = 20, .x = 34,
                              .y = int32_t(TITLE_Y) + 7}))
        frame_.push_back(title);
    // Three row plates at y 88, 136 and 184 are drawn whatever the record holds; initData writes
    // its values over them from the top, so a record with two known attributes leaves the third
    // plate empty.
    for (int i = 0; i < 3; ++i)
        if (auto row = addUIGrid3(host_, {.texture = isNext_ ? "green_bevel_grid9_0" : "white_bevel_grid9_0",
                                          .width = 300, .height = 36, .x = 20, .y = ROWS_Y + 48 * i})) {
            row->setAlpha(isNext_ ? 0.2 : 1);
            frame_.push_back(row);
        }
    // Holds just what comes from the record, so a refill can empty it whole, while the plates and
    // title in frame_ stay and are merely shown or hidden.
    values_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(values_);
    // The max part: its glow picture under the text, both centred on the text's place.
    maxBg_ = addBottomChild(host_, {.texture = "fx_bg"});
    if (maxBg_) {
        // Half the width is cut to a whole pixel before it is subtracted, so the picture never
        // lands on a fraction: a width of 101 gives 275 - 50 = 225.
        maxBg_->setX(275 - double(int32_t(maxBg_->width() / 2)));
        maxBg_->setY(123 - double(int32_t(maxBg_->height() / 2)));
        maxBg_->setVisible(false);
    }
    max_ = addText({.text = text("UI_ROZIVI_PET_LV_MAX"), .fontSize = 26, .color = ColorUtil::green(), .x = 275, .y = 110,
                    .align = 1});
    if (max_) max_->setVisible(false);
}

// Undoes the max-level look before filling, so a pane that showed the maximum can take a normal
// record again. A null record leaves the title and row plates standing with no values.
void RoziviPetDetail::initData(const RoziviPetUiDataPtr& record) {
    values_->removeChildren();
    rows_.clear();
    maxShown_ = false;
    if (max_) max_->setVisible(false);
    if (maxBg_) maxBg_->setVisible(false);
    for (const auto& f : frame_) f->setVisible(true);
    if (!record) return;
    const auto colour = isNext_ ? ColorUtil::green() : ColorUtil::tips();
    values_->addText({.text = record->description, .fontSize = 18, .x = 340, .y = int32_t(ROWS_Y), .multilineW = 170, .leading = 7,
                      .maxHeight = 210});
    values_->addText({.text = std::to_string(record->level), .fontSize = 20, .color = colour, .x = 516, .y = int32_t(TITLE_Y) + 7, .align = 2});
    double y = ROWS_Y;
    // kRoziviRowIds fixes the order of the rows, not the attribute map; y advances only after a
    // row is drawn, which closes the gap of a missing attribute.
    for (int32_t id : kRoziviRowIds) {
        auto it = record->attributes.find(id);
        if (it == record->attributes.end()) continue;  // the next row takes the free place
        // The fraction is dropped, not rounded: 12.9 is shown as 12.
        const std::string value = std::to_string(int64_t(std::trunc(it->second)));
        values_->addTopChild(host_, {.texture = roziviRowIcon(id), .x = 26, .y = y + 1});
        values_->addText({.text = text(roziviRowName(id)), .fontSize = 20, .color = ColorUtil::yellow(), .x = 66, .y = int32_t(y) + 7});
        values_->addText({.text = value, .fontSize = 20, .color = colour, .x = 310, .y = int32_t(y) + 7, .align = 2});
        rows_.emplace_back(id, value);
        y += 48;
    }
}

// Swaps the whole frame for the maximum text and its glow. The state lasts until the next
// initData, which shows the frame again.
void RoziviPetDetail::drmonPetLevelMax() {
    values_->removeChildren();
    rows_.clear();
    maxShown_ = true;
    for (const auto& f : frame_) f->setVisible(false);
    if (max_) max_->setVisible(true);
    if (maxBg_) maxBg_->setVisible(true);
}

std::shared_ptr<RoziviPetDetailContent> RoziviPetDetailContent::create(GpuContentDisplayBase* host) {
    auto d = std::make_shared<RoziviPetDetailContent>(host);
    d->build();
    return d;
}

RoziviPetDetailContent::~RoziviPetDetailContent() = default;

void RoziviPetDetailContent::build() {
    addCommonBg(host_, {.width = 550, .height = 245, .x = 70, .y = 60});
    addCommonBg(host_, {.width = 550, .height = 245, .x = 630, .y = 60});
    addCommonBg(host_, {.width = 1110, .height = 200, .x = 70, .y = 310});
    // The empty frames are built for all MAX_GEMS places and stay through every refill; initData
    // lays gem cards over them at the same x, SLOT_X + SLOT_STEP * i.
    for (int i = 0; i < MAX_GEMS; ++i)
        slots_[size_t(i)] = addUIGrid9(host_, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = SLOT_X + SLOT_STEP * i, .y = SLOT_Y});
    cur_ = RoziviPetDetail::create(host_, false);
    cur_->setX(70);
    cur_->setY(60);
    addChild(cur_);
    next_ = RoziviPetDetail::create(host_, true);
    next_->setX(630);
    next_->setY(60);
    addChild(next_);
    // Takes everything initData draws from the record: cards, badge, texts and tap areas. Emptying
    // it is enough to redraw, and the panes added above are not touched.
    rebuilt_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(rebuilt_);
    if (auto frame = addUIGrid9(host_, {.texture = "blue_border_grid9_0", .width = 108, .height = 108, .onTop = true})) {
        frame->setVisible(false);
        // The highlight is larger than a slot and lies over it, so it must let taps through to the
        // slot's own area.
        frame->setTouchable(false);
        highlight_ = frame;
    }
    levelUp_ = roziviButton(host_, this, text("UI_ROZIVI_PET_LEVEL_UP_BTN"), 255);
    autoInsert_ = roziviButton(host_, this, text("UI_ROZIVI_PET_AUTO_GEM_INSERT_BTN"), 255);
    // Both buttons share one place, so just one may be visible at a time; initData picks which,
    // and until then the level-up button is the one shown.
    for (auto& b : {levelUp_, autoInsert_}) {
        b->setX(900);
        b->setY(420);
        addChild(b);
    }
    levelUp_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onLevelUp(); }));
    autoInsert_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onAutoInsert(); }));
    autoInsert_->setVisible(false);

    // The overlays, built once; the dim takes every tap outside the open panel and does nothing with it.
    auto dim = gpu::Quad::create(1280, 720, 0x000000);
    dim->setAlpha(0.5);
    dim_ = dim;
    placeDim();
    overlayBox_ = gpu::Sprite::create();
    tip_ = ItemPetGemDetail::create(host_);
    tip_->registerConfrimCallback([this] { closeOverlay(); });
    tipRoot_ = LayerSprite::create();
    tipRoot_->addChild(tip_);
    buildUp_ = ItemPetGemBuildUp::create(host_);
    buildUp_->cbCloseBtn = [this] { closeOverlay(); };
    // The synthesis panel asks for its material detail through this callback, because the two
    // panels are separate overlays and one has to close before the other opens.
    buildUp_->registerShowDetailBtnCallback(
        [this](const ItemPetGemUiDataPtr& gem, const ItemPetGemUiDataPtr& m) { showMaterialDetail(gem, m); });
    buildUpRoot_ = LayerSprite::create();
    buildUpRoot_->addChild(buildUp_);
    buildUpDetail_ = ItemPetGemBuildUpDetail::create(host_);
    buildUpDetail_->setX(std::floor((1280 - ItemPetGemBuildUpDetail::WIDTH) / 2));
    buildUpDetail_->setY(std::floor((720 - ItemPetGemBuildUpDetail::HEIGHT) / 2));
    // Closing the material detail goes back to the synthesis panel as it was last filled.
    buildUpDetail_->cbCloseBtn = [this] { openOverlay(ROZIVI_PET_ITEM_GEM_BUILDUP_CONTENT); };
    buildUpDetailRoot_ = LayerSprite::create();
    buildUpDetailRoot_->addChild(buildUpDetail_);
}

void RoziviPetDetailContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    placeDim();
}

// The dim stands at the panel's origin, whether the box fades on its temporary panel or rests in the layer.
void RoziviPetDetailContent::placeDim() {
    if (!dim_) return;
    const auto at = originInHost();
    // The dim is a child of the box, which stands at this layer's origin, so it is moved back by
    // that distance to cover the screen from its corner. With the host at 0, the tab at y -50 and
    // this layer at 105, the origin is 55 and the dim goes to -55.
    dim_->setX(-((host_ ? host_->x() : 0) + at.x));
    dim_->setY(-((host_ ? host_->y() : 0) + at.y));
    dim_->setWidth(w_);
    dim_->setHeight(h_);
}

// Adds up this layer's place and those of its parents, stopping before the content display. The
// host's own x and y are not included, so callers add them.
gpu::Point RoziviPetDetailContent::originInHost() const {
    gpu::Point at{x(), y()};
    for (auto p = layerParent(); p && !dynamic_cast<GpuContentDisplayBase*>(p.get()); p = p->layerParent()) {
        at.x += p->x();
        at.y += p->y();
    }
    return at;
}

void RoziviPetDetailContent::dispose() {
    // Comes first, while the box, the animation layer and the panels still exist: it stops a
    // running fade and takes the overlay off its parent before the parts are disposed.
    closeOverlay();
    if (buildUp_) buildUp_->dispose();
    if (buildUpDetail_) buildUpDetail_->dispose();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    for (auto* b : {&levelUp_, &autoInsert_})
        if (*b) (*b)->dispose();
    if (tip_) tip_->dispose();
    GpuLayerDisplayBase::dispose();
}

// The one way out for this class's events. Without a host, or with a host that has no panel, the
// event is dropped silently.
void RoziviPetDetailContent::raise(const MessagePtr& e) {
    if (auto* p = host_ ? host_->panel() : nullptr) p->invokeCallback(e);
}

// Redraws the current pane, the pet card and the slots, and picks the button. The next-level pane
// and an open overlay are left as they are, so a synthesis panel survives a refill. With a null
// record it stops after clearing, and the buttons keep their last state.
void RoziviPetDetailContent::initData(const RoziviPetUiDataPtr& record) {
    rebuilt_->removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    if (highlight_) highlight_->setVisible(false);
    record_ = record;
    cur_->initData(record);
    slotsDrawn_ = 0;
    if (!record_) return;
    auto card = ShareSmallUICard::create();
    card->initRoziviPetUiData(record_);
    // In the slots' frame, right of the slots and over the button: the panes above hold their title plates and
    // rows from edge to edge. Its dark plate with the level badge and the name stands beside it, as low as the
    // button leaves room for.
    card->setX(CARD_X);
    card->setY(CARD_Y);
    rebuilt_->addChild(card);
    cards_.push_back(card);
    if (auto plate = rebuilt_->addUIGrid3(host_, {.texture = "black_bevel_plate_grid9_0", .width = int32_t(PLATE_W),
                                                  .height = 36, .x = PLATE_X, .y = PLATE_Y}))
        plate->setAlpha(0.6);
    rebuilt_->addTopChild(host_, {.texture = "lv_icon", .x = PLATE_X + 6, .y = PLATE_Y + 2});
    rebuilt_->addNumber({.text = std::to_string(record_->level), .fontSize = 22, .x = int32_t(PLATE_X) + 40,
                         .y = int32_t(PLATE_Y) + 6});
    rebuilt_->addText({.text = record_->name, .fontSize = 20, .color = ColorUtil::yellow(),
                       .x = int32_t(PLATE_X + PLATE_W) - 12, .y = int32_t(PLATE_Y) + 7, .align = 2});
    size_t inserted = 0, insertable = 0;
    // A missing gem list counts as no slots, and a list longer than MAX_GEMS is cut, as there are
    // no frames for the rest.
    const size_t n = record_->gems ? std::min<size_t>(MAX_GEMS, record_->gems->size()) : 0;
    for (size_t i = 0; i < n; ++i) {
        const auto& gem = (*record_->gems)[i];
        const double x = SLOT_X + SLOT_STEP * double(i);
        if (gem) {
            auto g = ShareSmallUICard::create();
            g->isEnabled = gem->state == ItemPetGemUiData::GEM_INSERTED;  // a gem not inlaid is drawn darkened
            g->initItemPetGemUiData(gem, host_);
            g->setX(x);
            g->setY(SLOT_Y);
            rebuilt_->addChild(g);
            cards_.push_back(g);
            if (gem->state == ItemPetGemUiData::GEM_CAN_INSERT)
                rebuilt_->addTopChild(host_, {.texture = "gem_can_insert", .x = x + 60, .y = SLOT_Y});
            else if (gem->state == ItemPetGemUiData::GEM_CAN_BUILDUP)
                rebuilt_->addTopChild(host_, {.texture = "gem_can_buildup", .x = x + 60, .y = SLOT_Y});
            if (gem->state == ItemPetGemUiData::GEM_INSERTED) ++inserted;
            if (gem->state == ItemPetGemUiData::GEM_CAN_INSERT) ++insertable;
        }
        // The area is 100 wide around a frame of 98, one pixel more on each side, hence the -1.
        // Its name carries the slot number, which onSlotArea reads back. An empty slot gets an
        // area too.
        rebuilt_->addDummy(host_, {.x = int32_t(x) - 1, .y = int32_t(SLOT_Y) - 1, .width = 100, .height = 100,
                                   .onClick = DummyFn([this](UIDummy* area, int32_t, int32_t) { onSlotArea(area); }),
                                   .name = std::to_string(i)});
        ++slotsDrawn_;
    }
    // Slots with a null gem are counted as drawn but not as inlaid. With 4 slots, 3 inlaid and 1
    // that can be inlaid, 3 != 4 shows the auto-insert button, enabled by the one insertable gem.
    // With no slots at all, 0 == 0 shows level-up. Whether level-up is enabled is set by
    // roziviPetNextLevel and drmonPetLevelMax, not here.
    const bool allIn = inserted == slotsDrawn_;
    levelUp_->setVisible(allIn);
    autoInsert_->setVisible(!allIn);
    if (!allIn) autoInsert_->setEnabled(insertable > 0);
}

bool RoziviPetDetailContent::isDetailContent() const { return next_ && next_->layerParent().get() == this; }

void RoziviPetDetailContent::attachNextPane() {
    // Adding the pane only when it is not already a child keeps its place in the drawing order on
    // repeated calls.
    if (!isDetailContent()) addChild(next_);
}

// Closes whatever overlay is open, the synthesis panel included. The button follows canLevelup of
// the record being shown, not of nextRecord, so initData with the current pet has to come first.
void RoziviPetDetailContent::roziviPetNextLevel(const RoziviPetUiDataPtr& nextRecord) {
    closeOverlay();
    attachNextPane();
    next_->initData(nextRecord);
    levelUp_->setEnabled(record_ && record_->canLevelup);
}

// Only the gem tip closes here: a synthesis panel stays open for the next synthesis.
void RoziviPetDetailContent::drmonPetLevelMax() {
    if (overlay_ == ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT) closeOverlay();
    attachNextPane();
    next_->drmonPetLevelMax();
    levelUp_->setEnabled(record_ && record_->canLevelup);
}

// Drops the cards and all that was drawn from the record, but keeps the panes and record_;
// initData has to run before the detail is shown again.
void RoziviPetDetailContent::hide() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    rebuilt_->removeChildren();
}

// Takes the same path as a real tap: a temporary area with the slot's name and the x of the drawn
// one. onSlotArea does not keep the pointer, so the area can be disposed right after.
void RoziviPetDetailContent::onClickSlot(int32_t slot) {
    auto area = UIDummy::create(host_, false);
    area->setName(std::to_string(slot));
    area->setX(SLOT_X + SLOT_STEP * slot - 1);
    onSlotArea(area.get());
    area->dispose();
}

void RoziviPetDetailContent::guideGemsClick(int32_t slot) {
    auto area = UIDummy::create(host_, false);
    area->setName(std::to_string(slot));
    // The guide's area has a fixed x, so the panels open at the same place for any slot, while the
    // highlight still follows the slot number in the name.
    area->setX(GUIDE_AREA_X);
    onSlotArea(area.get());
    area->dispose();
}

// The area's name is its slot number.
void RoziviPetDetailContent::onSlotArea(UIDummy* area) {
    if (!area) return;
    const std::string& name = area->name();
    int32_t slot = -1;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), slot);
    // The whole name must be one number within range: "2" is slot 2, while an empty name, "2x" or
    // "-1" is ignored before anything moves.
    if (ec != std::errc() || end != name.data() + name.size() || slot < 0 || slot >= MAX_GEMS) return;
    if (highlight_) {
        highlight_->setVisible(true);
        // The highlight is 108 wide and the slot 98, so 5 less in x and y centres it.
        highlight_->setX(SLOT_X - 5 + SLOT_STEP * slot);
        highlight_->setY(SLOT_Y - 5);
    }
    // Both panels stand 110 left of the area, so their arrow (120 from their left edge) points at it.
    for (const auto& p : {std::static_pointer_cast<GpuLayerDisplayBase>(tip_), std::static_pointer_cast<GpuLayerDisplayBase>(buildUp_)}) {
        p->setX(area->x() - 110);
        p->setY(SLOT_Y - 340);
    }
    auto gem = roziviGemAt(record_, slot);
    // A slot without a gem is highlighted and nothing more; an overlay already open stays open.
    if (!gem) return;
    if (gem->state == ItemPetGemUiData::GEM_CAN_BUILDUP) {
        // The synthesis panel is not opened here. The event asks for its data, and
        // showItemGemBuildUp opens the panel when that arrives. The slot is stored first, so it is
        // in place however soon the answer comes.
        buildUp_->index = slot;
        raise(std::make_shared<ItemGemDevelopEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_GEM_BUILDUP_CLICK, record_, slot));
        return;
    }
    openTip(slot);
}

void RoziviPetDetailContent::openTip(int32_t slot) {
    tip_->initGemData(slot, record_);
    openOverlay(ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT);
}

void RoziviPetDetailContent::guideInsertGemsClick() {
    if (overlay_ == ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT) tip_->guideInsertGemsClick();
}

void RoziviPetDetailContent::openOverlay(int32_t kind) {
    // One box serves the three overlays, so the previous one is taken out before the next goes in.
    // This also makes ROZIVI_PET_DETAIL_CONTENT a plain close.
    closeOverlay();
    if (kind == ROZIVI_PET_DETAIL_CONTENT) return;
    const auto& root = kind == ROZIVI_PET_ITEM_GEM_DETAIL_CONTENT ? tipRoot_
                       : kind == ROZIVI_PET_ITEM_GEM_BUILDUP_CONTENT ? buildUpRoot_
                                                                     : buildUpDetailRoot_;
    // The place is worked out at each opening because it depends on where this layer and its
    // parents stand at that moment.
    placeDim();
    // The dim goes in before the panel so that it lies under it and does not take the panel's
    // taps.
    overlayBox_->addChild(dim_);
    overlayBox_->addChild(root);
    // Set when the fade starts, not when it lands, so checks on overlay_ already treat a fading
    // panel as open.
    overlay_ = kind;
    // The box fades in on a temporary panel over the screen, where the layer stands, and joins the animation
    // layer at the end.
    const auto at = originInHost();
    fade_.fadeInObject(host_, overlayBox_, FadeSlot::Landed([this](const gpu::DisplayObjectPtr& box) {
        aniLayer()->addChild(box);
    }), (host_ ? host_->x() : 0) + at.x, (host_ ? host_->y() : 0) + at.y);
}

void RoziviPetDetailContent::finishOverlayFade() { fade_.finish(); }

// Also ends a fade still running: its box leaves the temporary panel before that panel is disposed.
void RoziviPetDetailContent::closeOverlay() {
    fade_.cancel();
    overlayBox_->removeFromParent();
    overlayBox_->removeChildren();
    aniLayer()->removeChildren();
    overlay_ = ROZIVI_PET_DETAIL_CONTENT;
}

bool RoziviPetDetailContent::overlayRests() const {
    // False during the fade, when the box is still on the temporary panel; true once it has landed
    // on the animation layer.
    return overlay_ != ROZIVI_PET_DETAIL_CONTENT && overlayBox_->parent() == aniLayer().get();
}

bool RoziviPetDetailContent::highlightShown() const { return highlight_ && highlight_->visible(); }
double RoziviPetDetailContent::highlightX() const { return highlight_ ? highlight_->x() : 0; }

void RoziviPetDetailContent::showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>& data) {
    if (highlight_) highlight_->setVisible(true);
    // A panel that is already open is only refilled, so a further synthesis does not make it fade
    // in again.
    if (overlay_ != ROZIVI_PET_ITEM_GEM_BUILDUP_CONTENT) openOverlay(ROZIVI_PET_ITEM_GEM_BUILDUP_CONTENT);
    buildUp_->initGemData(record_, data);
}

void RoziviPetDetailContent::showMaterialDetail(const ItemPetGemUiDataPtr& gem, const ItemPetGemUiDataPtr& material) {
    // Opening this replaces the synthesis panel but does not clear its contents, which is why
    // closing the detail can return to it without asking for the data again.
    openOverlay(ROZIVI_PET_ITEM_GEM_BUILDUP_DETAIL_CONTENT);
    buildUpDetail_->initGemData(gem, material);
}

void RoziviPetDetailContent::onTipButton() { tip_->onButton(); }

// Only asks for the level-up. Nothing is redrawn here; the new level appears when initData is
// called with the changed record.
void RoziviPetDetailContent::onLevelUp() {
    raise(std::make_shared<RoziviPetEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_LEVEL_UP_CLICK, record_));
}

void RoziviPetDetailContent::onAutoInsert() {
    raise(std::make_shared<RoziviPetEvent>(RoziviModule::EVENT_PANEL_ROZIVI_PET_AUTO_INSERT_GEM_CLICK, record_));
}

std::string RoziviPetDetailContent::tipButtonText() const { return tip_->buttonText(); }
std::string RoziviPetDetailContent::tipStatusText() const { return tip_->statusText(); }
std::string RoziviPetDetailContent::tipOwnedText() const { return tip_->ownedText(); }
int32_t RoziviPetDetailContent::tipSlot() const { return tip_->index(); }
bool RoziviPetDetailContent::levelUpShown() const { return levelUp_ && levelUp_->visible(); }
bool RoziviPetDetailContent::autoInsertShown() const { return autoInsert_ && autoInsert_->visible(); }

}  // namespace vt
