/*
 * Shows the worn trinket's slots as rows, tracks which slot the polish will change, and plays the
 * arrival of the new attribute and its restoring. Both sequences are chains of callbacks: moveTo
 * eases one row vertically, playChange swaps two rows sideways, and each starts the next step when
 * it ends. They share one set of move fields and one group_, so only one move and one change can
 * run at a time. new_ and old_ keep both rows alive throughout, while rows_ holds whichever
 * currently occupies the slot. The root's touches are handed back at the end of each chain.
 */
#include "features/equip/ui/TrinketPolishEquipDetailContent.h"

#include <algorithm>
#include <utility>

#include "app/text/StringTableManager.h"
#include "display/anim/UIAnimationUtil.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIMotion.h"
#include "display/anim/UIXmlInfoManager.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketCard.h"
#include "features/equip/ui/TrinketPolishProp.h"
#include "features/equip/ui/TrinketPolishRecoverContent.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// Authored sizes of the motions.
constexpr int32_t PROP_W = 343, PROP_H = 74, FLY_W = 365, FLY_H = 53, FADE_W = 374, FADE_H = 401;

// Counts frames, not real time, and loops until its handle is reset; appearNext and moveStep
// therefore reset their own handles when done.
TimerEntry everyFrame() {
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->frameInterval = 1;
    e->bLoop = true;
    return e;
}
}  // namespace

std::shared_ptr<TrinketPolishEquipDetailContent> TrinketPolishEquipDetailContent::create(EquipContent* root) {
    auto d = std::make_shared<TrinketPolishEquipDetailContent>(root);
    d->build();
    return d;
}

void TrinketPolishEquipDetailContent::build() {
    info_ = std::make_shared<GpuLayerDisplayBase>();
    rowLayer_ = std::make_shared<GpuLayerDisplayBase>();
    recover_ = TrinketPolishRecoverContent::create(root_);
    recover_->setX(RECOVER_X);
    recover_->setVisible(false);
    addChild(info_);
    addChild(recover_);
    // Added after the recover panel so the rows draw above it, including the old row that comes to
    // rest over its box.
    addChild(rowLayer_);
    addText({.text = text("UI_TRINKET_POLISH_EQUIP"), .fontSize = 22, .color = ColorUtil::green(), .x = TrinketCard::WIDTH / 2,
             .y = TrinketCard::HEIGHT + 10, .align = 1});
    addText({.text = text("UI_TRINKET_POLISH_TIP"), .fontSize = 18, .color = ColorUtil::tips(), .x = 20, .y = TrinketCard::HEIGHT + 40,
             .multilineW = 310});
    // The movie gets its own sprite, so it can be removed without touching the other content.
    success_ = gpu::Sprite::create();
    panelTopLayer()->addChild(success_);
}

void TrinketPolishEquipDetailContent::initData(const TrinketUiDataPtr& target, const std::string& heroId) {
    target_ = target;
    heroId_ = heroId;
    rowLayer_->removeChildren(0, -1, true);
    for (const auto& r : rows_) r->dispose();
    rows_.clear();
    chosen_ = -1;
    recover_->initData(target, heroId);
    if (!target_) return;
    TrinketCard::draw(*info_, root_, target_, TrinketCard::Look{.worn = true, .rows = false, .dimBase = true});
    // With 4 attributes, rows 0 to 3 are disabled, row 4 is highlighted as the slot to fill, row 5
    // is disabled and chosen_ becomes 4. With 6, every row is common and chosen_ stays -1 until a
    // click.
    const int32_t count = static_cast<int32_t>(std::min<size_t>(target_->randomAttributes.size(), SLOTS));
    for (int32_t i = 0; i < SLOTS; ++i) {
        auto row = TrinketPolishProp::create(root_);
        row->setX(ROW_X);
        row->setY(rowY(i));
        if (i < count) {
            row->initData(target_->randomAttributes[size_t(i)], i);
            row->state(count < SLOTS ? TrinketPolishProp::TYPE_DISABLED : TrinketPolishProp::TYPE_COMMON);
            row->registerClickCallback([this](int32_t slot) { onRowClick(slot); });
        } else {
            row->initData(std::nullopt, i);
            row->state(i == count ? TrinketPolishProp::TYPE_HIGHLIGHT : TrinketPolishProp::TYPE_DISABLED);
        }
        // Rows start hidden; showPropAni reveals them once the overlay has faded in.
        row->setVisible(false);
        rowLayer_->addChild(row);
        rows_.push_back(row);
    }
    // A free slot is the one the polish fills.
    if (count < SLOTS) {
        chosen_ = count;
        if (select_) select_();
    }
}

void TrinketPolishEquipDetailContent::onRowClick(int32_t slot) {
    // While a slot is free, clicks are ignored, so the choice made by initData cannot be moved to
    // a filled slot.
    if (!target_ || target_->randomAttributes.size() < size_t(SLOTS) || slot < 0 || slot >= SLOTS) return;
    chosen_ = slot;
    if (select_) select_();
    for (const auto& r : rows_) r->select(r->slot() == slot);
}

void TrinketPolishEquipDetailContent::showPropAni() {
    appeared_ = 0;
    appear_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &TrinketPolishEquipDetailContent::appearNext), everyFrame());
}

// One row a frame, slot 0 first.
void TrinketPolishEquipDetailContent::appearNext() {
    if (appeared_ < rows_.size()) {
        const auto& row = rows_[appeared_++];
        row->setVisible(true);
        rowMotions_.push_back(UIMotion::play(root_, "prop_fade_in", row, PROP_W, PROP_H, {}));
    }
    // Tested after the increment, so the timer stops in the same frame as the last row appears;
    // with no rows it stops at its first call.
    if (appeared_ >= rows_.size()) appear_.reset();
}

void TrinketPolishEquipDetailContent::setChangePropDisabled() {
    // The chosen row keeps its look; with chosen_ at -1 every row is disabled.
    for (const auto& r : rows_)
        if (r->slot() != chosen_) r->state(TrinketPolishProp::TYPE_DISABLED);
}

void TrinketPolishEquipDetailContent::recoverCash(double price) { recover_->recoverCash(price); }

bool TrinketPolishEquipDetailContent::recoverShown() const { return recover_->visible(); }

void TrinketPolishEquipDetailContent::moveTo(const std::shared_ptr<TrinketPolishProp>& row, double y, std::function<void()> next) {
    moving_ = row;
    moveFrom_ = row->y();
    moveDist_ = y - moveFrom_;
    moveStep_ = 0;
    moveNext_ = std::move(next);
    move_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &TrinketPolishEquipDetailContent::moveStep), everyFrame());
}

void TrinketPolishEquipDetailContent::moveStep() {
    if (!moving_) return move_.reset();
    // From slot 5 to slot 0 (y 495 to 250, distance -245) the row passes 372.5, 299, 274.5 and
    // 262.25 before it reaches 250.
    moving_->setY(moving_->y() + moveDist_ * EASING[moveStep_]);
    if (++moveStep_ < EASING.size()) return;
    // The fractions add up to one; the last step lands exactly.
    moving_->setY(moveFrom_ + moveDist_);
    // The move is cleared before next runs, so next sees no move in progress and may start
    // another.
    move_.reset();
    moving_.reset();
    if (auto next = std::exchange(moveNext_, nullptr)) next();
}

void TrinketPolishEquipDetailContent::playChange(const std::shared_ptr<TrinketPolishProp>& right,
                                                 const std::shared_ptr<TrinketPolishProp>& left, std::function<void()> next) {
    std::vector<UIAnimationUiDataPtr> ary{UIAnimationUtil::getAniData("trinket_prop_change_right", right, PROP_W, PROP_H)};
    if (left) ary.push_back(UIAnimationUtil::getAniData("trinket_prop_change_left", left, PROP_W, PROP_H));
    // Kept in a member and not in the closure, so dispose can drop the continuation.
    groupNext_ = std::move(next);
    group_ = UIAnimationUtil::getMultiLayerAni(root_, ary, false, false, false);
    group_->cbFinished = Fn<void(MultiLayerAnimation*)>([this](MultiLayerAnimation* a) {
        if (group_.get() != a) return;
        // group_ is emptied before the continuation runs, because that may start a new change or
        // be checked against group_.
        std::exchange(group_, nullptr)->dispose();
        if (auto n = std::exchange(groupNext_, nullptr)) n();
    });
    group_->start();
}

void TrinketPolishEquipDetailContent::equipPolishSuccess(const AttributeValue& a, int32_t materialRow) {
    if (chosen_ < 0 || size_t(chosen_) >= rows_.size() || !root_) return;
    // The answer can come while rows are still appearing: their motions are ended and every row is
    // made visible, so the slots are complete before the new row arrives.
    for (auto& m : rowMotions_) UIMotion::quiet(m);
    rowMotions_.clear();
    appear_.reset();
    for (const auto& r : rows_) r->setVisible(true);
    old_ = rows_[size_t(chosen_)];
    // An empty slot has a row without data. This flag decides whether that row joins the change,
    // whether the recover panel shows and whether a restore is possible.
    hadOld_ = old_->data().has_value();
    new_ = TrinketPolishProp::create(root_);
    new_->initData(a, chosen_);
    new_->state(TrinketPolishProp::TYPE_NEW);
    recover_->isRecoverEnabled(hadOld_);
    // It flies in over the material's row, from where it then goes on in the right column.
    const auto at = root_->aniLayer()->globalToLocal(rowLayer_->panelTopLayer()->localToGlobal({RIGHT_X, rowY(materialRow)}));
    fly_ = UIAnimationUtil::getMultiLayerAni(root_, {UIAnimationUtil::getAniData("polish_success_fade_in", new_, FLY_W, FLY_H, at.x, at.y)},
                                             true, true, true);
    fly_->cbFinished = Fn<void(MultiLayerAnimation*)>([this, materialRow](MultiLayerAnimation* f) {
        if (fly_.get() == f) arrived(materialRow);
    });
    fly_->start();
}

void TrinketPolishEquipDetailContent::arrived(int32_t materialRow) {
    std::exchange(fly_, nullptr)->dispose();
    // The row now leaves the animation layer for the row layer, so it gets its position there, and
    // full alpha in case the flight left another value.
    new_->setX(RIGHT_X);
    new_->setY(rowY(materialRow));
    new_->setAlpha(1);
    rowLayer_->addChild(new_);
    moveTo(new_, rowY(chosen_), [this] { newRowInSlot(); });
}

void TrinketPolishEquipDetailContent::newRowInSlot() {
    old_->state(TrinketPolishProp::TYPE_DISABLED);
    playChange(new_, hadOld_ ? old_ : nullptr, [this] { changedIn(); });
}

void TrinketPolishEquipDetailContent::changedIn() {
    old_->setX(RIGHT_X);
    // The old row waits in the right column at the slot's height; an empty one is hidden, as there
    // is nothing to recover.
    old_->setY(rowY(chosen_));
    old_->setVisible(hadOld_);
    new_->setX(ROW_X);
    new_->setY(rowY(chosen_));
    // From here the new row counts as the slot's row, and only old_ and the row layer still refer
    // to the replaced one.
    rows_[size_t(chosen_)] = new_;
    if (hadOld_) {
        recover_->setVisible(true);
        UIMotion::quiet(recoverFade_);
        recoverFade_ = UIMotion::play(root_, "alpha_fade_in", recover_, FADE_W, FADE_H, [this] { recoverFade_.reset(); });
    }
    success_->removeChildren(0, -1, true);
    if (movie_) movie_->dispose();
    movie_ = nullptr;
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(POLISH_MOVIE)) {
        movie_ = MultiLayerMc::createFromXmlInfo(info, root_->mapPanelToAtlas());
        // The movie stays after its last frame until a restore or another polish removes it, and
        // it takes no touches meanwhile.
        movie_->keepOnEnd = true;
        movie_->setTouchable(false);
        success_->addChild(movie_);
    }
    // This runs for a hidden empty row too, because the end of the move is what calls polished and
    // gives the touches back. From slot 2 the way is 348 to 140, with the first step ending at
    // 244.
    moveTo(old_, RECOVER_BOX_Y, [this] { polished(); });
}

void TrinketPolishEquipDetailContent::polished() {
    root_->takeTouches(true, true);
    // Taken out before the call, so it fires once and a callback registered from inside it is
    // kept.
    if (auto guide = std::exchange(cbGuidePolishSuccess, nullptr)) guide();
}

void TrinketPolishEquipDetailContent::trinketPolishRecoverSuccess() {
    // Only a replaced attribute can come back, and only once the arrival is over.
    if (!hadOld_ || !old_ || !new_ || chosen_ < 0 || move_ || group_ || fly_) return;
    root_->takeTouches(true, false);
    success_->removeChildren(0, -1, true);
    if (movie_) movie_->dispose();
    movie_ = nullptr;
    recover_->recover();
    old_->state(TrinketPolishProp::TYPE_HIGHLIGHT);
    new_->state(TrinketPolishProp::TYPE_DISABLED);
    moveTo(old_, rowY(chosen_), [this] { oldRowInSlot(); });
}

void TrinketPolishEquipDetailContent::oldRowInSlot() { playChange(old_, new_, [this] { changedBack(); }); }

void TrinketPolishEquipDetailContent::changedBack() {
    old_->setX(ROW_X);
    old_->setY(rowY(chosen_));
    new_->setX(RIGHT_X);
    new_->setY(rowY(chosen_));
    rows_[size_t(chosen_)] = old_;
    // Makes a second restore of the same polish fail the check in trinketPolishRecoverSuccess,
    // even while the final report is pending.
    hadOld_ = false;
    moveTo(new_, RECOVER_BOX_Y, [this] { restored(); });
}

void TrinketPolishEquipDetailContent::restored() {
    root_->setTouchable(true);
    done_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TrinketPolishEquipDetailContent::recoverDone), RECOVER_DONE_MS, true);
}

void TrinketPolishEquipDetailContent::recoverDone() {
    // Cleared first, so moving and closing are already false when the host's callback runs.
    done_.reset();
    root_->takeTouches(true, true);
    if (recovered_) recovered_();
}

void TrinketPolishEquipDetailContent::hide() {
    if (root_) root_->aniLayer()->removeChildren();
}

void TrinketPolishEquipDetailContent::dispose() {
    // Timers stop before anything they use is disposed, and the callbacks are dropped below so
    // that no chain can continue.
    appear_.reset();
    move_.reset();
    done_.reset();
    for (auto& m : rowMotions_) UIMotion::quiet(m);
    UIMotion::quiet(recoverFade_);
    for (auto* a : {fly_.get(), group_.get()})
        if (a) a->dispose();
    fly_.reset();
    group_.reset();
    if (movie_) movie_->dispose();
    select_ = nullptr;
    recovered_ = nullptr;
    moveNext_ = nullptr;
    groupNext_ = nullptr;
    for (const auto& r : rows_) r->dispose();
    // One of these may be outside rows_, such as a row in flight or one that was replaced, so the
    // loop above would miss it.
    for (auto* w : {new_.get(), old_.get()})
        if (w) w->dispose();
    info_->dispose();
    rowLayer_->dispose();
    recover_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
