#include "features/formation/TacticalTeamFightSlotInfo.h"

#include <algorithm>
#include <cmath>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/formation/TacticalEvent.h"
#include "features/formation/TacticalRoziviPetItem.h"
#include "features/formation/TacticalSlotBgs.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/HeroSlotSmallItem.h"

namespace vt {

namespace {
constexpr double CELL_Y = 135, SLOT_BG_Y = 149, SLOT_SIZE = 110;
constexpr double PET_X = 17, PET_Y = 143;
}  // namespace

std::shared_ptr<TacticalTeamFightSlotInfo> TacticalTeamFightSlotInfo::create(GpuContentDisplayBase* c) {
    auto a = std::make_shared<TacticalTeamFightSlotInfo>(c);
    a->build();
    return a;
}

TacticalTeamFightSlotInfo::~TacticalTeamFightSlotInfo() = default;

void TacticalTeamFightSlotInfo::build() {
    const double scale = Constant::UIMAIN_SCALE_X > 0 ? Constant::UIMAIN_SCALE_X : 1;
    addCommonBg(c_, {.width = 400, .height = 190, .y = 85});
    addTopChild(c_, {.texture = "fighting_icon", .x = 26, .y = 105});
    fightingTxt_ = addNumber({.text = "0", .fontSize = 26, .color = ColorUtil::yellow(), .x = 365, .y = 109, .align = 2});
    for (int32_t s = 0; s < 2; ++s) {
        auto bg = std::make_shared<TacticalHeroItemBg>(c_, s == 0);
        bg->slot = s;
        bg->cbClickSelect = [this](int32_t slot) { onClickHeroSlot(slot); };
        bg->setX(s == 0 ? 264 : 142);
        bg->setY(SLOT_BG_Y);
        bg->setScaleX(SLOT_SIZE / TacticalHeroItemBg::WIDTH);
        bg->setScaleY(SLOT_SIZE / TacticalHeroItemBg::HEIGHT);
        addChild(bg);
        slotBgs_[size_t(s)] = bg;
    }
    petBg_ = std::make_shared<TacticalRoziviItemBg>(c_);
    petBg_->team = 0;
    petBg_->cbClickSelect = [this](int32_t) { onClickRoziviSlot(); };
    petBg_->setX(20);
    petBg_->setY(SLOT_BG_Y);
    addChild(petBg_);
    petHolder_ = std::make_shared<GpuLayerDisplayBase>();
    petHolder_->setTouchable(false);
    addChild(petHolder_);
    cellHolder_ = std::make_shared<GpuLayerDisplayBase>();
    cellHolder_->setTouchable(false);
    addChild(cellHolder_);
    for (int32_t s = 0; s < 2; ++s) {
        auto area = UIDummy::create(c_, true, scale);
        area->isCallBackX = true;
        area->isOutCallback = false;
        area->setName(std::to_string(s));
        area->setX(s == 0 ? 264 : 142);
        area->setY(SLOT_BG_Y);
        area->setWidth(SLOT_SIZE);
        area->setHeight(SLOT_SIZE);
        area->registerDownClickCallback(DummyFn([this, s](UIDummy*, int32_t x, int32_t y) { onMouseDownTacticalSlot(s, x, y); }));
        area->registerMoveClickCallback(DummyFn([this](UIDummy*, int32_t x, int32_t y) { onMouseMoveTacticalSlot(x, y); }));
        area->registerClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { onOutOfTacticalSlot(); }));
        area->setVisible(false);
        panelTopLayer()->addChild(area);
        areas_[size_t(s)] = area;
    }
    selectSp_ = addUIGrid9(c_, {.texture = "select_grid9_0", .width = 130, .height = 130, .onTop = true});
    if (selectSp_) {
        selectSp_->setVisible(false);
        selectSp_->setTouchable(false);
    }
    addUIGrid9(c_, {.texture = "button_bg_grid9_0", .width = 350, .height = 95, .x = 20, .y = 430});
    SimpleButtonUiData rec;
    rec.c = c_;
    rec.btnCommonStr = "button_common_grid9_0";
    rec.btnHighlightStr = "button_highlight_grid9_0";
    rec.btnDisabledStr = "button_disabled_grid9_0";
    const std::string* confirm = StringTableManager::instance().text("UI_CONFIRM_BTN_TXT");
    rec.btnTxt = confirm ? *confirm : std::string();
    rec.width = 330;
    rec.height = 84;
    starBtn_ = UISimpleButton::create(rec, this);
    starBtn_->setX(30);
    starBtn_->setY(435);
    starBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onClickStar(); }));
    addChild(starBtn_);
    starBtn_->setEnabled(false);
    model_.cbHeroOutOfTactical = [this](const std::string& id) {
        if (cbHeroOutOfTactical) cbHeroOutOfTactical(id);
    };
    model_.cbRoziviOutOfTactical = [this](const RoziviPetUiDataPtr& pet) {
        if (cbRoziviOutOfTactical) cbRoziviOutOfTactical(pet);
    };
    model_.cbSelectSlot = [this](int32_t tab) {
        if (cbSelectSlot) cbSelectSlot(tab);
    };
    if (auto* panel = c_ ? c_->panel() : nullptr) {
        stageAdapter_ = GpuEventDispatcher::create(panel, scale);
        stageAdapter_->onMouseUp(TouchFn([this](gpu::DisplayObject*, double, double) { onStageMouseUp(); }));
    }
}

void TacticalTeamFightSlotInfo::dispose() {
    if (stageAdapter_) stageAdapter_->dispose();
    stageAdapter_.reset();
    for (auto& a : areas_)
        if (a) a->dispose();
    for (auto& c : cells_)
        if (c) c->dispose();
    if (petCard_) petCard_->dispose();
    if (starBtn_) starBtn_->dispose();
    cbHeroOutOfTactical = nullptr;
    cbRoziviOutOfTactical = nullptr;
    cbSelectSlot = nullptr;
    model_.cbHeroOutOfTactical = nullptr;
    model_.cbRoziviOutOfTactical = nullptr;
    model_.cbSelectSlot = nullptr;
    TacticalSlotInfo::dispose();
}

void TacticalTeamFightSlotInfo::syncCells() {
    auto old = cells_;
    for (int32_t s = 0; s < 2; ++s) {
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
        cell->setX(cellX(s));
        cell->setY(CELL_Y);
    }
    for (auto& o : old)
        if (o) {
            cellHolder_->removeChild(o);
            o->dispose();
        }
}

void TacticalTeamFightSlotInfo::sync() {
    lifted_ = false;
    syncCells();
    for (int32_t s = 0; s < 2; ++s) {
        areas_[size_t(s)]->setVisible(cells_[size_t(s)] != nullptr);
        slotBgs_[size_t(s)]->setSelect(model_.selectIndex() == s);
    }
    petBg_->setIsOpen(model_.teamMayTakePet(0));
    petBg_->setSelect(model_.roziviIndex() == 0);
    const auto pet = model_.roziviSlot().front();
    if (!petCard_ || petCard_->record() != pet) setPetCard(pet);
    if (selectSp_) selectSp_->setVisible(false);
    starBtn_->setEnabled(model_.startEnabled());
    setFighting(double(model_.fightingNumber()));
}

void TacticalTeamFightSlotInfo::showHeroSlot(const std::optional<std::vector<HeroView>>& slots) {
    model_.showHeroSlot(slots);
    sync();
}

void TacticalTeamFightSlotInfo::setPetCard(const RoziviPetUiDataPtr& pet) {
    petHolder_->removeChildren();
    if (petCard_) petCard_->dispose();
    petCard_.reset();
    if (!pet) return;
    petCard_ = std::make_shared<TacticalRoziviPetItem>();
    petCard_->setContent(c_);
    petCard_->initData(pet);
    petCard_->setDrmonInSlot(true);
    petCard_->hideInSlot();
    petCard_->setX(PET_X);
    petCard_->setY(PET_Y);
    petHolder_->addChild(petCard_);
    petCard_->setTouchable(false);
}

// Without a list the pet leaves unreported: there is no pet list to give it back to.
void TacticalTeamFightSlotInfo::showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets) {
    petListShown_ = pets.has_value();
    if (!pets) model_.showRoziviSlot(std::nullopt);
    else model_.showRoziviSlot(std::vector<RoziviPetUiDataPtr>{pets->empty() ? nullptr : pets->front()});
    sync();
}

int32_t TacticalTeamFightSlotInfo::getHeroSlot(const std::string& id) const { return model_.getHeroSlot(id); }

std::vector<RoziviPetUiDataPtr> TacticalTeamFightSlotInfo::roziviSlot() const {
    return petListShown_ ? model_.roziviSlot() : std::vector<RoziviPetUiDataPtr>{};
}

bool TacticalTeamFightSlotInfo::heroInTacticalSlot(const HeroView& hero) {
    const bool placed = model_.heroInTacticalSlot(hero);
    sync();
    return placed;
}

// The one pet slot takes a list pet while empty, with or without a hero; then the hero selection runs again.
bool TacticalTeamFightSlotInfo::roziviInTacticalSlot(const RoziviPetUiDataPtr& pet) {
    const bool placed = model_.putPet(0, pet);
    if (placed) petListShown_ = true;
    model_.refreshSlotSelect(true);
    sync();
    return placed;
}

void TacticalTeamFightSlotInfo::refreshSlotSelect(bool tabRequest) {
    model_.refreshSlotSelect(tabRequest);
    sync();
}

void TacticalTeamFightSlotInfo::refreshRoziviSlotSelect(bool) {
    if (model_.roziviSlot().front()) return;
    model_.selectRoziviSlot(0);
    sync();
}

void TacticalTeamFightSlotInfo::onClickHeroSlot(int32_t slot) {
    model_.onClickHeroSlot(slot);
    sync();
}

bool TacticalTeamFightSlotInfo::roziviSelected() const { return petBg_ && petBg_->selected(); }

// A tap on the pet slot takes its pet out and asks for the pet list every time.
void TacticalTeamFightSlotInfo::onClickRoziviSlot() {
    model_.takePetOut(0);
    if (cbSelectSlot) cbSelectSlot(1);
    model_.selectRoziviSlot(0);
    sync();
}

void TacticalTeamFightSlotInfo::setFighting(double n) {
    if (fightingTxt_) fightingTxt_->setText(std::to_string(int64_t(n)));
}

std::string TacticalTeamFightSlotInfo::fightingText() const {
    return fightingTxt_ ? fightingTxt_->text().value_or("") : "";
}

void TacticalTeamFightSlotInfo::onMouseDownTacticalSlot(int32_t slot, double x, double y) {
    dragSource_ = slot;
    model_.onMouseDown(slot, x, y);
}

void TacticalTeamFightSlotInfo::onMouseMoveTacticalSlot(double x, double y) {
    model_.onMouseMove(x, y);
    if (model_.isDragging()) showDrag();
}

// Only positions and visibility change: a move builds nothing.
void TacticalTeamFightSlotInfo::showDrag() {
    if (dragSource_ < 0 || dragSource_ > 1) return;
    if (auto& cell = cells_[size_t(dragSource_)]) {
        if (!lifted_) {
            // Merged again at the end of the holder, the dragged cell draws above the other.
            cellHolder_->removeChild(cell);
            cellHolder_->addChild(cell);
            lifted_ = true;
        }
        cell->setX(model_.dragX());
        cell->setY(CELL_Y);
    }
    areas_[size_t(dragSource_)]->setVisible(false);
    if (!selectSp_) return;
    const int32_t d = model_.dropTarget();
    selectSp_->setVisible(d >= 0);
    if (d >= 0) {
        selectSp_->setX(cellX(d));
        selectSp_->setY(141);
    }
}

void TacticalTeamFightSlotInfo::onStageMouseUp() {
    if (!model_.isDragging()) return;
    model_.onStageMouseUp();
    dragSource_ = -1;
    sync();
}

void TacticalTeamFightSlotInfo::onOutOfTacticalSlot() {
    model_.onSlotMouseUp();
    dragSource_ = -1;
    sync();
}

void TacticalTeamFightSlotInfo::onClickStar() {
    auto* panel = c_ ? c_->panel() : nullptr;
    if (!panel) return;
    auto e = model_.startEvent();
    e->roziviSlots = roziviSlot();
    panel->invokeCallback(e);
}

}  // namespace vt
