/*
 * Turns touches on the formation's hero slots into calls on the slot model and redraws the cells
 * from it. A press stores the slot as drag source, moves shift its cell through showDrag, and a
 * release lets the model settle the drop before sync redraws. The vectors slotBgs_, cells_ and
 * heroAreas_ run in parallel, indexed by slot. A derived area adds a background for each slot, the
 * cell holder, the touch areas and the start button before its first syncHeroes, which relies on
 * them all.
 */
#include "features/formation/TacticalSlotArea.h"

#include "app/base/Constant.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/formation/TacticalEvent.h"
#include "features/formation/TacticalSlotBgs.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/HeroSlotSmallItem.h"

namespace vt {

namespace {
// Falls back to 1 while the main UI scale is zero or negative, so the touch areas and the stage
// adapter get a positive scale.
double uiScale() { return Constant::UIMAIN_SCALE_X > 0 ? Constant::UIMAIN_SCALE_X : 1; }
}  // namespace

TacticalSlotArea::TacticalSlotArea(GpuContentDisplayBase* c, TacticalSlotModel::Layout layout, Look look)
    : c_(c), model_(std::move(layout)), look_(look) {
    // Sized once from the layout; entries stay null until addSlotBg, addSlotAreas and syncHeroes
    // fill them.
    const auto slots = size_t(model_.slotCount());
    slotBgs_.resize(slots);
    cells_.resize(slots);
    heroAreas_.resize(slots);
    // The model's callbacks forward to the area's own, looked up when the event fires, so an owner
    // may set or replace those after construction. The lambdas capture this, and dispose() drops
    // them.
    model_.cbHeroOutOfTactical = [this](const std::string& id) {
        if (cbHeroOutOfTactical) cbHeroOutOfTactical(id);
    };
    model_.cbRoziviOutOfTactical = [this](const RoziviPetUiDataPtr& pet) {
        if (cbRoziviOutOfTactical) cbRoziviOutOfTactical(pet);
    };
    model_.cbSelectSlot = [this](int32_t tab) {
        if (cbSelectSlot) cbSelectSlot(tab);
    };
}

TacticalSlotArea::~TacticalSlotArea() = default;

std::shared_ptr<TacticalHeroItemBg> TacticalSlotArea::addSlotBg(int32_t slot, double x, double y) {
    // The second argument picks the label by parity: slot 0 shows tactical_hero_txt, slot 1
    // tactical_chero_txt.
    auto bg = std::make_shared<TacticalHeroItemBg>(c_, slot % 2 == 0);
    bg->slot = slot;
    bg->cbClickSelect = [this](int32_t s) { onClickHeroSlot(s); };
    bg->setX(x);
    bg->setY(y);
    addChild(bg);
    slotBgs_[size_t(slot)] = bg;
    return bg;
}

void TacticalSlotArea::addCellHolder() {
    cellHolder_ = std::make_shared<GpuLayerDisplayBase>();
    cellHolder_->setTouchable(false);
    addChild(cellHolder_);
}

void TacticalSlotArea::addSlotAreas() {
    const double scale = uiScale();
    for (int32_t s = 0; s < model_.slotCount(); ++s) {
        auto area = UIDummy::create(c_, true, scale);
        area->isCallBackX = true;
        area->isOutCallback = false;
        area->setName(std::to_string(s));
        area->setX(model_.restX(s) + look_.areaDx);
        area->setY(look_.areaY);
        area->setWidth(look_.areaW);
        area->setHeight(look_.areaH);
        area->registerDownClickCallback(DummyFn([this, s](UIDummy*, int32_t x, int32_t y) { onMouseDownTacticalSlot(s, x, y); }));
        area->registerMoveClickCallback(DummyFn([this](UIDummy*, int32_t x, int32_t y) { onMouseMoveTacticalSlot(x, y); }));
        area->registerClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { onOutOfTacticalSlot(); }));
        // Hidden until syncHeroes finds a cell in the slot, so an empty slot leaves the tap to its
        // background.
        area->setVisible(false);
        panelTopLayer()->addChild(area);
        heroAreas_[size_t(s)] = area;
    }
}

void TacticalSlotArea::addDropFrame(int32_t width, int32_t height) {
    selectSp_ = addUIGrid9(c_, {.texture = "select_grid9_0", .width = width, .height = height, .onTop = true});
    if (selectSp_) {
        selectSp_->setVisible(false);
        selectSp_->setTouchable(false);
    }
}

void TacticalSlotArea::addStarButton(const std::string& label, int32_t width, double x, double y) {
    SimpleButtonUiData rec;
    rec.c = c_;
    rec.btnCommonStr = "button_common_grid9_0";
    rec.btnHighlightStr = "button_highlight_grid9_0";
    rec.btnDisabledStr = "button_disabled_grid9_0";
    rec.btnTxt = label;
    rec.width = width;
    rec.height = 84;
    starBtn_ = UISimpleButton::create(rec, this);
    starBtn_->setX(x);
    starBtn_->setY(y);
    starBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onClickStar(); }));
    addChild(starBtn_);
    // Stays disabled until syncHeroes asks the model whether a start is allowed.
    starBtn_->setEnabled(false);
}

void TacticalSlotArea::listenToStage() {
    auto* panel = c_ ? c_->panel() : nullptr;
    if (!panel) return;
    stageAdapter_ = GpuEventDispatcher::create(panel, uiScale());
    stageAdapter_->onMouseUp(TouchFn([this](gpu::DisplayObject*, double, double) { onStageMouseUp(); }));
}

// The stage adapter goes first, then the pieces. Callbacks are cleared on both sides, the area's
// and the model's, so a late model event finds nobody to call.
void TacticalSlotArea::dispose() {
    if (stageAdapter_) stageAdapter_->dispose();
    stageAdapter_.reset();
    for (auto& a : heroAreas_)
        if (a) a->dispose();
    for (auto& c : cells_)
        if (c) c->dispose();
    if (starBtn_) starBtn_->dispose();
    cbHeroOutOfTactical = nullptr;
    cbRoziviOutOfTactical = nullptr;
    cbSelectSlot = nullptr;
    model_.cbHeroOutOfTactical = nullptr;
    model_.cbRoziviOutOfTactical = nullptr;
    model_.cbSelectSlot = nullptr;
    TacticalSlotInfo::dispose();
}

void TacticalSlotArea::syncHeroes() {
    // The next drag has to raise its cell anew.
    lifted_ = false;
    // The copy keeps the previous cells alive while cells_ is refilled. A cell is matched by its
    // record and moved out of old, leaving null there, so whatever remains in old belongs to a
    // record no longer placed and is disposed below. With A in slot 0 and B in slot 1 swapped,
    // slot 0 takes B's cell and slot 1 takes A's: nothing is built and nothing disposed.
    auto old = cells_;
    for (int32_t s = 0; s < model_.slotCount(); ++s) {
        auto& cell = cells_[size_t(s)];
        cell.reset();
        const auto& want = model_.cell(s);
        if (!want) continue;
        for (auto& o : old)
            if (o && o->data() == want) {
                cell = std::move(o);
                break;
            }
        if (!cell) {
            cell = HeroSlotSmallItem::create(c_);
            cell->initData(want);
            cell->setHeroInSlot(true);
            cell->hideInSlot();
            cellHolder_->addChild(cell);
            cell->setTouchable(false);
        }
        cell->setName(std::to_string(s));
        cell->setX(model_.restX(s));
        cell->setY(look_.cellY);
    }
    for (auto& o : old)
        if (o) {
            cellHolder_->removeChild(o);
            o->dispose();
        }
    for (int32_t s = 0; s < model_.slotCount(); ++s) {
        heroAreas_[size_t(s)]->setVisible(cells_[size_t(s)] != nullptr);
        slotBgs_[size_t(s)]->setSelect(model_.selectIndex() == s);
    }
    if (selectSp_) selectSp_->setVisible(false);
    starBtn_->setEnabled(model_.startEnabled());
}

void TacticalSlotArea::setFighting(double n) {
    // The cast drops the fraction: 1234.9 shows as 1234.
    if (fightingTxt_) fightingTxt_->setText(std::to_string(int64_t(n)));
}

std::string TacticalSlotArea::fightingText() const {
    return fightingTxt_ ? fightingTxt_->text().value_or("") : "";
}

void TacticalSlotArea::onMouseDownTacticalSlot(int32_t slot, double x, double y) {
    // showDrag needs to know whose cell to move; -1 means no slot is pressed.
    dragSource_ = slot;
    model_.onMouseDown(slot, x, y);
}

void TacticalSlotArea::onMouseMoveTacticalSlot(double x, double y) {
    model_.onMouseMove(x, y);
    // The model decides when moves amount to a drag; until then the cell stays at rest.
    if (model_.isDragging()) showDrag();
}

// Only positions and visibility change: a move builds nothing.
void TacticalSlotArea::showDrag() {
    if (dragSource_ < 0 || dragSource_ >= model_.slotCount()) return;
    if (auto& cell = cells_[size_t(dragSource_)]) {
        if (!lifted_) {
            // Merged again at the end of the holder, the dragged cell draws above the others.
            cellHolder_->removeChild(cell);
            cellHolder_->addChild(cell);
            lifted_ = true;
        }
        // Only x follows the finger; y is pinned to the row, so the cell slides sideways.
        cell->setX(model_.dragX());
        cell->setY(look_.cellY);
    }
    // Stays hidden for the rest of the drag; syncHeroes shows it again if the slot is still
    // filled.
    heroAreas_[size_t(dragSource_)]->setVisible(false);
    if (!selectSp_) return;
    // A negative target means the cell is over no slot that would take it, and the frame hides.
    const int32_t d = model_.dropTarget();
    selectSp_->setVisible(d >= 0);
    if (d >= 0) {
        selectSp_->setX(model_.restX(d) + look_.frameDx);
        selectSp_->setY(look_.frameY);
    }
}

void TacticalSlotArea::onOutOfTacticalSlot() {
    model_.onSlotMouseUp();
    dragSource_ = -1;
    sync();
}

void TacticalSlotArea::onClickHeroSlot(int32_t slot) {
    model_.onClickHeroSlot(slot);
    sync();
}

void TacticalSlotArea::onStageMouseUp() {
    // Without a running drag a release over the panel changes nothing, which spares a redraw for
    // ordinary taps.
    if (!model_.isDragging()) return;
    model_.onStageMouseUp();
    dragSource_ = -1;
    sync();
}

void TacticalSlotArea::onClickStar() {
    auto* panel = c_ ? c_->panel() : nullptr;
    if (!panel) return;
    panel->invokeCallback(startEvent());
}

}  // namespace vt
