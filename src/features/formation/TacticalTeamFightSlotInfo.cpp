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
constexpr double MIN_X = 120, MAX_X = 255;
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
    TacticalSlotInfo::dispose();
}

void TacticalTeamFightSlotInfo::placeCell(int32_t slot, const HeroView& hero) {
    auto cell = HeroSlotSmallItem::create(c_);
    cell->initData(hero);
    cell->setHeroInSlot(true);
    cell->hideInSlot();
    cell->setName(std::to_string(slot));
    cell->setX(cellX(slot));
    cell->setY(CELL_Y);
    cellHolder_->addChild(cell);
    cell->setTouchable(false);
    cells_[size_t(slot)] = cell;
    ids_[size_t(slot)] = hero->id;
    areas_[size_t(slot)]->setVisible(true);
}

void TacticalTeamFightSlotInfo::showHeroSlot(const std::optional<std::vector<HeroView>>& slots) {
    for (auto& c : cells_)
        if (c) {
            cellHolder_->removeChild(c);
            c->dispose();
            c.reset();
        }
    if (!slots) return;
    ids_.assign(2, std::nullopt);
    for (auto& a : areas_) a->setVisible(false);
    petBg_->setIsOpen(false);
    for (int32_t s = 0; s < 2 && size_t(s) < slots->size(); ++s)
        if (const auto& h = (*slots)[size_t(s)]) placeCell(s, h);
    if (cells_[0] || cells_[1]) petBg_->setIsOpen(true);
    afterChange();
}

void TacticalTeamFightSlotInfo::setPetCard(const RoziviPetUiDataPtr& pet) {
    petHolder_->removeChildren();
    if (petCard_) petCard_->dispose();
    petCard_.reset();
    roziviIsBl_ = false;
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
    roziviIsBl_ = true;
}

void TacticalTeamFightSlotInfo::showRoziviSlot(const std::optional<std::vector<RoziviPetUiDataPtr>>& pets) {
    if (!pets) {
        roziviAry_.reset();
        roziviOutOfTactical();
        return;
    }
    roziviAry_ = std::vector<RoziviPetUiDataPtr>{pets->empty() ? nullptr : pets->front()};
    setPetCard(roziviAry_->front());
}

int32_t TacticalTeamFightSlotInfo::getHeroSlot(const std::string& id) const {
    for (int32_t s = 0; s < 2; ++s)
        if (ids_[size_t(s)] == id) return s;
    return -1;
}

std::vector<RoziviPetUiDataPtr> TacticalTeamFightSlotInfo::roziviSlot() const {
    return roziviAry_ ? *roziviAry_ : std::vector<RoziviPetUiDataPtr>{};
}

bool TacticalTeamFightSlotInfo::heroInTacticalSlot(const HeroView& hero) {
    bool placed = false;
    if (hero && selectIndex_ >= 0 && !cells_[size_t(selectIndex_)]) {
        placeCell(selectIndex_, hero);
        petBg_->setIsOpen(true);
        placed = true;
    }
    afterChange();
    return placed;
}

bool TacticalTeamFightSlotInfo::roziviInTacticalSlot(const RoziviPetUiDataPtr& pet) {
    bool placed = false;
    if (pet && !roziviIsBl_) {
        if (!roziviAry_) roziviAry_.emplace(1);
        (*roziviAry_)[0] = pet;
        setPetCard(pet);
        placed = true;
    }
    refreshSlotSelect(true);
    return placed;
}

void TacticalTeamFightSlotInfo::refreshSlotSelect(bool tabRequest) {
    const int32_t s = !cells_[0] ? 0 : !cells_[1] ? 1 : -1;
    if (tabRequest) onClickHeroSlot(s);
    else refreshHeroSlot(s);
}

void TacticalTeamFightSlotInfo::refreshRoziviSlotSelect(bool) {
    if (!roziviIsBl_) refreshRoziviSolot();
}

void TacticalTeamFightSlotInfo::refreshHeroSlot(int32_t slot) {
    selectIndex_ = slot;
    petBg_->setSelect(false);
    for (int32_t s = 0; s < 2; ++s) slotBgs_[size_t(s)]->setSelect(s == slot);
}

void TacticalTeamFightSlotInfo::onClickHeroSlot(int32_t slot) {
    if (slot >= 0 && selectIndex_ < 0 && cbSelectSlot) cbSelectSlot(0);
    refreshHeroSlot(slot);
}

void TacticalTeamFightSlotInfo::refreshRoziviSolot() {
    for (auto& bg : slotBgs_) bg->setSelect(false);
    selectIndex_ = -1;
    petBg_->setSelect(true);
}

bool TacticalTeamFightSlotInfo::roziviSelected() const { return petBg_ && petBg_->selected(); }

void TacticalTeamFightSlotInfo::onClickRoziviSlot() {
    if (roziviIsBl_) roziviOutOfTactical();
    if (cbSelectSlot) cbSelectSlot(1);
    refreshRoziviSolot();
}

void TacticalTeamFightSlotInfo::roziviOutOfTactical() {
    const bool had = roziviIsBl_;
    auto pet = roziviAry_ && !roziviAry_->empty() ? roziviAry_->front() : nullptr;
    setPetCard(nullptr);
    if (roziviAry_ && had && pet) {
        (*roziviAry_)[0] = nullptr;
        if (cbRoziviOutOfTactical) cbRoziviOutOfTactical(pet);
    }
}

void TacticalTeamFightSlotInfo::setFighting(double n) {
    if (fightingTxt_) fightingTxt_->setText(std::to_string(int64_t(n)));
}

std::string TacticalTeamFightSlotInfo::fightingText() const {
    return fightingTxt_ ? fightingTxt_->text().value_or("") : "";
}

void TacticalTeamFightSlotInfo::afterChange() {
    starBtn_->setEnabled(std::any_of(ids_.begin(), ids_.end(), [](const auto& id) { return id && !id->empty(); }));
    refreshSlotSelect(true);
    int64_t sum = 0;
    for (const auto& c : cells_)
        if (c && c->data()) sum += c->data()->fighting;
    setFighting(double(sum));
}

void TacticalTeamFightSlotInfo::onMouseDownTacticalSlot(int32_t slot, double x, double y) {
    if (slot < 0 || slot > 1 || !cells_[size_t(slot)]) return;
    sourceIndex_ = slot;
    disX_ = x;
    disY_ = y;
}

void TacticalTeamFightSlotInfo::onMouseMoveTacticalSlot(double x, double y) {
    if (sourceIndex_ < 0) return;
    const double dx = std::abs(x - disX_), dy = std::abs(y - disY_);
    if (dx > moveDis_) moveDis_ = dx;
    else if (dy > moveDis_) moveDis_ = dy;
    if (moveDis_ < THRESHOLD) return;
    isMove_ = true;
    moveX_ = std::clamp(cellX(sourceIndex_) + (x - disX_), MIN_X, MAX_X);
    cells_[size_t(sourceIndex_)]->setX(moveX_);
    areas_[size_t(sourceIndex_)]->setVisible(false);
    dropTarget_ = -1;
    for (int32_t i = 0; i < 2 && dropTarget_ < 0; ++i)
        if (std::hypot(cellX(i) + 60 - (moveX_ + 60), 191 - 185) <= DROP_RADIUS) dropTarget_ = i;
    if (!selectSp_) return;
    selectSp_->setVisible(dropTarget_ >= 0);
    if (dropTarget_ >= 0) {
        selectSp_->setX(cellX(dropTarget_));
        selectSp_->setY(141);
    }
}

void TacticalTeamFightSlotInfo::changeHero() {
    const int32_t src = sourceIndex_, d = dropTarget_;
    if (d >= 0 && d != src) {
        std::swap(cells_[size_t(src)], cells_[size_t(d)]);
        std::swap(ids_[size_t(src)], ids_[size_t(d)]);
    }
    for (int32_t s = 0; s < 2; ++s) {
        if (cells_[size_t(s)]) {
            cells_[size_t(s)]->setX(cellX(s));
            cells_[size_t(s)]->setY(CELL_Y);
        }
        areas_[size_t(s)]->setVisible(cells_[size_t(s)] != nullptr);
    }
    if (selectSp_) selectSp_->setVisible(false);
    sourceIndex_ = -1;
    isMove_ = false;
    disX_ = disY_ = moveDis_ = 0;
    dropTarget_ = -1;
    afterChange();
}

void TacticalTeamFightSlotInfo::onStageMouseUp() {
    if (isMove_) changeHero();
}

void TacticalTeamFightSlotInfo::onOutOfTacticalSlot() {
    if (isMove_) {
        changeHero();
        return;
    }
    const int32_t s = sourceIndex_;
    sourceIndex_ = -1;
    moveDis_ = 0;
    if (s < 0 || !cells_[size_t(s)]) return;
    auto cell = cells_[size_t(s)];
    const std::string id = cell->data() ? cell->data()->id : std::string();
    cellHolder_->removeChild(cell);
    cell->dispose();
    cells_[size_t(s)].reset();
    ids_[size_t(s)] = std::nullopt;
    areas_[size_t(s)]->setVisible(false);
    if (cbHeroOutOfTactical) cbHeroOutOfTactical(id);
    if (!cells_[0] && !cells_[1]) {
        roziviOutOfTactical();
        petBg_->setIsOpen(false);
    }
    afterChange();
}

// The move is the event's: the cells stay where the player put them.
void TacticalTeamFightSlotInfo::onClickStar() {
    auto* panel = c_ ? c_->panel() : nullptr;
    if (!panel) return;
    auto e = std::make_shared<TacticalEvent>();
    TacticalHeroIds ids = ids_;
    if ((!ids[0] || ids[0]->empty()) && ids[1] && !ids[1]->empty()) std::swap(ids[0], ids[1]);
    e->tacticalSlots = std::move(ids);
    e->roziviSlots = roziviSlot();
    panel->invokeCallback(e);
}

}  // namespace vt
