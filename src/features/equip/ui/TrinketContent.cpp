/*
 * Builds the parts of the trinket screen and decides which of them are on display and how one
 * state moves to the next. The bag and the bag detail share the right-hand place and slide out and
 * in by turns; the transfer and strengthen screens replace the whole content with a fade; the
 * polish screen comes up beside the hero column, which stays but is locked. The wanted screen is
 * kept in changeType_ and read when a motion ends, so it has to be set before the motion starts.
 * What is showing is not stored but asked from the widgets themselves, by whether they are
 * attached and at full alpha.
 */
#include "features/equip/ui/TrinketContent.h"

#include <algorithm>

#include "display/anim/UIAnimationUtil.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIMotion.h"
#include "features/equip/EquipEvents.h"
#include "features/equip/EquipModule.h"
#include "features/equip/ui/EquipContent.h"
#include "features/equip/ui/TrinketBagContent.h"
#include "features/equip/ui/TrinketDetailContent.h"
#include "features/equip/ui/TrinketHeroInfoContent.h"
#include "features/equip/ui/TrinketPolishContent.h"
#include "features/equip/ui/TrinketStrengthenContent.h"
#include "features/equip/ui/TrinketTransferContent.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {

namespace {
// Authored sizes of the common motions, and how far "left_fade_in" carries its object at that size.
constexpr int32_t FADE_W = 374, FADE_H = 401, LEFT_W = 511, LEFT_H = 516, RIGHT_W = 503, RIGHT_H = 486;
constexpr double LEFT_IN_TRAVEL = 400, RIGHT_IN_START = 384;

// A widget part way through an alpha fade does not count as up here, whereas the ...Showing()
// methods ask only whether it is attached.
bool opaque(const GpuLayerDisplayBase* w) { return EquipContent::isAttached(w) && w->alpha() == 1; }

}  // namespace

std::shared_ptr<TrinketContent> TrinketContent::create(EquipContent* root) {
    auto t = std::make_shared<TrinketContent>(root);
    t->build();
    return t;
}

void TrinketContent::build() {
    info_ = TrinketHeroInfoContent::create(root_);
    info_->setX(INFO_X);
    info_->registerChangeTrinketCallback([this](int32_t type) { onTab(type); });
    detail_ = TrinketDetailContent::create(root_);
    detail_->setX(DETAIL_X);
    detail_->registerTransferCallback([this] { onTransferClick(); });
    detail_->registerStrengthenCallback([this](const TrinketUiDataPtr& t) { onStrengthenClick(t); });
    bag_ = TrinketBagContent::create(root_);
    bag_->setX(RIGHT_X);
    bag_->setY(RIGHT_Y);
    bag_->registerClickItemCallback([this](const TrinketUiDataPtr& t, int32_t i) { onBagTap(t, i); });
    bagDetail_ = TrinketBagDetailContent::create(root_);
    bagDetail_->setX(RIGHT_X);
    // Only the left parts go on display now; show() adds the bag, and the bag detail comes in
    // through onSlideOutEnd.
    addChild(info_);
    addChild(detail_);
    // A blank polish screen until the first opening replaces it: its calls find nothing to act on.
    newPolish();
}

void TrinketContent::newPolish() {
    polish_ = TrinketPolishContent::create(root_);
    polish_->setX(POLISH_X);
    // Each polish screen is a new object, so the callback has to be registered anew along with its
    // place.
    polish_->registerTrinketRecoverCallback([this] { return isShowUpper(); });
}

bool TrinketContent::bagShowing() const { return EquipContent::isAttached(bag_.get()); }
bool TrinketContent::bagDetailShowing() const { return EquipContent::isAttached(bagDetail_.get()); }
bool TrinketContent::polishShowing() const { return EquipContent::isAttached(polish_.get()); }
bool TrinketContent::transferShowing() const { return EquipContent::isAttached(transfer_.get()); }
bool TrinketContent::strengthenShowing() const { return EquipContent::isAttached(strengthen_.get()); }

TrinketUiDataPtr TrinketContent::wornOf(int32_t type) const {
    // The slot type is the index into the hero's trinkets. No hero, no trinket list or a type
    // outside it gives null, which the callers pass on unchecked.
    if (!hero_ || !hero_->trinkets || type < 0 || size_t(type) >= hero_->trinkets->size()) return nullptr;
    return (*hero_->trinkets)[size_t(type)];
}

void TrinketContent::show() {
    stopSlides();
    // Has to come before the children and places are set below: finishing moves the old group's
    // members to their resting places and takes the leaving ones off.
    finishGroup();
    fade_.cancel();
    aniLayer()->removeChildren();
    removeChildren();
    // The left parts enter the way their motion carries them, so they end at their places.
    info_->setX(INFO_X - LEFT_IN_TRAVEL * info_->width() / LEFT_W);
    // The start is scaled with the width: a part as wide as LEFT_W begins 400 left of its place,
    // one half as wide 200 left.
    detail_->setX(DETAIL_X - LEFT_IN_TRAVEL * detail_->width() / LEFT_W);
    bag_->setX(RIGHT_X);
    bag_->setAlpha(1);
    addChild(info_);
    addChild(detail_);
    addChild(bag_);
    playGroup({{"alpha_fade_in", bag_, RIGHT_X, false},
               {"left_fade_in", info_, INFO_X, false},
               {"left_fade_in", detail_, DETAIL_X, false}});
}

void TrinketContent::playGroup(std::vector<GroupMember> members, std::function<void()> end) {
    // There is room for one group only, so a running one is brought to its end first, its end
    // callback included.
    finishGroup();
    std::vector<UIAnimationUiDataPtr> ary;
    for (const auto& m : members) {
        // Any motion but left_fade_in is given the size of the alpha fades; one authored at
        // another size would need its own case here.
        const bool left = std::string(m.motion) == "left_fade_in";
        ary.push_back(UIAnimationUtil::getAniData(m.motion, m.widget, left ? LEFT_W : FADE_W, left ? LEFT_H : FADE_H));
    }
    // Stored before start(), so that a group which ends at once already finds its members and its
    // end callback.
    groupMembers_ = std::move(members);
    groupEnd_ = std::move(end);
    group_ = UIAnimationUtil::getMultiLayerAni(root_, ary, false, false, false);
    // The comparison drops a finish reported by a group that has been replaced or ended in the
    // meantime.
    group_->cbFinished = Fn<void(MultiLayerAnimation*)>([this](MultiLayerAnimation* a) {
        if (group_.get() == a) finishGroup();
    });
    group_->start();
}

// The members take their resting state (the motions leave them where their last key frame put them).
void TrinketContent::finishGroup() {
    if (!group_) return;
    // The group, its members and the end callback are moved out of the fields before anything is
    // called. A nested finishGroup then returns at the check above, and an end callback can start
    // a new group without having its members wiped here.
    auto group = std::move(group_);
    group->dispose();
    auto members = std::move(groupMembers_);
    auto end = std::move(groupEnd_);
    for (const auto& m : members) {
        m.widget->setX(m.restX);
        m.widget->setAlpha(1);
        if (m.leaves) removeChild(m.widget);
    }
    if (end) end();
}

void TrinketContent::stopSlides() {
    UIMotion::quiet(slideOut_);
    UIMotion::quiet(slideIn_);
}

void TrinketContent::initData(const std::shared_ptr<HeroUiData>& hero, int32_t type) {
    hero_ = hero;
    // Back in the first frames of a polish opened over the sliding bag leaves for the hero list with the column
    // still locked under the polish screen; the next hero's entry must find its tabs usable.
    info_->setEnabled(true);
    info_->initData(hero);
    info_->setEquipSelect(type);
    detail_->initData(wornOf(type), hero_);
}

void TrinketContent::refreshHero(const std::shared_ptr<HeroUiData>& hero, int32_t detailType) {
    hero_ = hero;
    info_->initData(hero, true);
    detail_->initData(wornOf(detailType), hero_);
    // A strengthen screen that is up gets the same worn trinket as the detail, taken from the new
    // hero data.
    if (strengthenShowing()) strengthen_->trinketStrengthenNextData(wornOf(detailType));
}

// Slides out the bag or the bag detail, whichever is up, and then brings in the one that
// changeType_ names. The bag detail is tested last and so is the one to leave if both are at full
// alpha; with neither up, the second half runs at once.
void TrinketContent::showRight() {
    stopSlides();
    std::shared_ptr<GpuLayerDisplayBase> leaving;
    if (opaque(bag_.get())) leaving = bag_;
    if (opaque(bagDetail_.get())) leaving = bagDetail_;
    if (!leaving) return onSlideOutEnd();
    slideOut_ = UIMotion::play(root_, "right_fade_out", leaving, RIGHT_W, RIGHT_H, [this] {
        // Dropped first, as onSlideOutEnd calls stopSlides, which should not meet the motion that
        // is just ending.
        slideOut_.reset();
        onSlideOutEnd();
    });
}

void TrinketContent::onSlideOutEnd() {
    stopSlides();
    std::shared_ptr<GpuLayerDisplayBase> target;
    if (changeType_ == TRINKET_BAG_CONTENT) target = bag_;
    else if (changeType_ == TRINKET_BAG_DETAIL_CONTENT) target = bagDetail_;
    // The frame moved on to another screen meanwhile.
    if (!target) return;
    for (auto* w : {static_cast<GpuLayerDisplayBase*>(bag_.get()), static_cast<GpuLayerDisplayBase*>(bagDetail_.get())}) {
        // Both widgets go to the start of the slide-in, 384 to the right for one as wide as
        // RIGHT_W. The target may be the very widget that just left, as when a new list arrives
        // while the bag is up, so it needs this too.
        w->setX(RIGHT_X + RIGHT_IN_START * w->width() / RIGHT_W);
        if (w != target.get()) removeChild(w->shared());
    }
    // The request is served; until another type is set, a further call finds no target and
    // returns.
    changeType_ = -1;
    target->setAlpha(1);
    addChild(target);
    // The end callback holds the target weakly, so the motion does not keep it alive, and sets the
    // exact resting place whatever the last frame left.
    std::weak_ptr<GpuLayerDisplayBase> weak = target;
    slideIn_ = UIMotion::play(root_, "right_fade_in", target, RIGHT_W, RIGHT_H, [this, weak] {
        slideIn_.reset();
        if (auto t = weak.lock()) t->setX(RIGHT_X);
    });
}

void TrinketContent::fadeScreenIn(const std::shared_ptr<GpuLayerDisplayBase>& screen) {
    stopSlides();
    finishGroup();
    screen->setAlpha(1);
    removeChildren();
    addChild(screen);
    // The landing goes by changeType_ and not by the screen passed in: the transfer type puts the
    // transfer screen up, any other the strengthen screen. The type must therefore hold until the
    // fade lands; backToMain cancels the fade before it resets it.
    fade_.fadeIn(root_, screen, FadeSlot::Landed([this](const gpu::DisplayObjectPtr&) {
        removeChildren();
        if (changeType_ == TRINKET_TRANSFER_CONTENT) addChild(transfer_);
        else if (strengthen_) addChild(strengthen_);
    }));
}

void TrinketContent::showTrinketsBag(const std::vector<TrinketUiDataPtr>& data, int32_t type, int32_t sum) {
    // Kept for onBagTap, whose index counts in this same list.
    bagList_ = data;
    bag_->initTrinketsListData(data, type, sum);
    info_->refreshTrinketTips(type);
    // The new list waits in the bag while the polish or transfer screen is up.
    if (opaque(polish_.get()) || opaque(transfer_.get())) return;
    // Set only past the check above, so a list that arrives behind the polish or transfer screen
    // leaves the pending type alone.
    changeType_ = TRINKET_BAG_CONTENT;
    showRight();
    detail_->setBtnType(TrinketDetailContent::TYPE_TACK_OFF);
}

void TrinketContent::onBagTap(const TrinketUiDataPtr& t, int32_t index) {
    if (!t) return;
    // Filled before the slide starts, so the detail comes in with the tapped trinket's page
    // already chosen.
    bagDetail_->initData(bagList_, hero_, index);
    changeType_ = TRINKET_BAG_DETAIL_CONTENT;
    detail_->setBtnType(TrinketDetailContent::TYPE_TACK_POLISH);
    showRight();
}

void TrinketContent::onTab(int32_t type) {
    // The worn trinket changes at once from the hero data held here, while the bag's list comes in
    // separately through showTrinketsBag.
    detail_->initData(wornOf(type), hero_);
    auto e = std::make_shared<TrinketChangeEvent>(EquipModule::EVENT_TRINKETS_BAG);
    e->type = type;
    root_->raise(e);
}

void TrinketContent::setSize(double w, double h) {
    // Remembered for the transfer and strengthen screens, which may not exist yet and take the
    // size when they are made.
    w_ = w;
    h_ = h;
    placeBagDetail();
    if (strengthen_) strengthen_->setSize(w, h);
    if (transfer_) transfer_->setSize(w, h);
}

void TrinketContent::placeBagDetail() {
    // Measured from the top of the root's parent: a frame that starts 30 above TOP_ROW_BOTTOM puts
    // the detail at 30 inside itself, one that starts at or below it puts the detail at 0. The
    // positions are read at this moment, so a later move of the root or of this content needs
    // another setSize.
    const double frameTop = (root_ ? root_->y() : 0) + y();
    const double top = std::max(frameTop, TOP_ROW_BOTTOM);
    bagDetail_->setY(top - frameTop);
    // The UI is never shorter than 720; the floor only keeps an absurd size from mirroring the view.
    const double scale = std::clamp((h_ - top) / (TrinketBagDetailContent::PAGE_H + ScrollPanel::PAGE_NUMBER_HEIGHT), 0.5, 1.0);
    // The same factor on both axes keeps the proportions; with its upper bound of 1 the detail is
    // shrunk to the room left but not enlarged.
    bagDetail_->setScaleX(scale);
    bagDetail_->setScaleY(scale);
}

void TrinketContent::ensureTransfer() {
    // Made on first use, which can be from transferNeedMoney while the click's event is still
    // being raised.
    if (transfer_) return;
    transfer_ = TrinketTransferContent::create(root_);
    transfer_->setSize(w_, h_);
    transfer_->cbConfirm = [this] { isShowUpper(); };
}

void TrinketContent::onTransferClick() {
    auto e = std::make_shared<TrinketTransferEvent>(EquipModule::EVENT_TRINKET_TRANSFER);
    e->trinketData = detail_->getUiData();
    e->heroId = hero_ ? hero_->id : std::string();
    e->materialData = bagDetail_->getUiData();
    // The module answers inside the call with the cost.
    root_->raise(e);
    // Set before fadeScreenIn, whose landing reads it to choose the screen.
    changeType_ = TRINKET_TRANSFER_CONTENT;
    ensureTransfer();
    fadeScreenIn(transfer_);
    transfer_->setTrinketData(e->trinketData, e->materialData, hero_);
}

void TrinketContent::transferNeedMoney(int32_t money) {
    ensureTransfer();
    transfer_->needMoney(money);
}

void TrinketContent::transferSuccess() {
    ensureTransfer();
    transfer_->transferSuccess();
}

void TrinketContent::ensureStrengthen() {
    // The methods that pass data on call this first, since the preview can arrive before the
    // screen has ever been shown.
    if (strengthen_) return;
    strengthen_ = TrinketStrengthenContent::create(root_);
    strengthen_->setX(TrinketStrengthenContent::X);
    strengthen_->setSize(w_, h_);
    strengthen_->cbConfirm = [this] { isShowUpper(); };
}

void TrinketContent::onStrengthenClick(const TrinketUiDataPtr& t) {
    auto e = std::make_shared<TrinketEvent>(EquipModule::EVENT_TRINKET_STRENGTHEN);
    e->data = t;
    e->heroId = hero_ ? hero_->id : std::string();
    // Inside the call the module refuses (a dialog) or brings the strengthen screen up with its preview.
    root_->raise(e);
    // A refused click gets here without showStrengthen having made the screen; it then takes the
    // data but stays off the display.
    ensureStrengthen();
    strengthen_->setTrinketData(t, hero_);
}

void TrinketContent::showStrengthen() {
    // The home and help buttons stay hidden until isShowUpper leaves this screen and shows them
    // again.
    if (auto* top = dynamic_cast<PanelTop*>(root_->topPanel())) {
        top->setType(PanelTop::TYPE_NONE);
        top->setBackHomeVisible(false);
        top->setHelpVisible(false);
    }
    changeType_ = TRINKET_STRENGTHEN_CONTENT;
    ensureStrengthen();
    if (!strengthenShowing()) return fadeScreenIn(strengthen_);
    // A repeated strengthen keeps the screen up.
    removeChildren();
    strengthen_->setAlpha(1);
    addChild(strengthen_);
}

void TrinketContent::trinketStrengthenNextData(const TrinketUiDataPtr& next) {
    ensureStrengthen();
    strengthen_->trinketStrengthenNextData(next);
}
void TrinketContent::trinketStrengthenItemNum(const RewardUiDataPtr& cost) {
    ensureStrengthen();
    strengthen_->trinketStrengthenItemNum(cost);
}
void TrinketContent::trinketOneStrengthenItem(const RewardUiDataPtr& cost) {
    ensureStrengthen();
    strengthen_->trinketOneStrengthenItem(cost);
}
void TrinketContent::trinketFiveStrengthenItem(const RewardUiDataPtr& cost) {
    ensureStrengthen();
    strengthen_->trinketFiveStrengthenItem(cost);
}
void TrinketContent::strengthenSuccess(const TrinketUiDataPtr& next) {
    ensureStrengthen();
    strengthen_->strengthenSuccess(next);
}

void TrinketContent::showTrinketPolish(double needMoney) {
    stopSlides();
    // Parts that are off the display stay out of the group. The others fade where they stand,
    // their present x being their resting one, and finishGroup takes them off at the end.
    std::vector<GroupMember> leaving;
    for (const auto& w : {std::static_pointer_cast<GpuLayerDisplayBase>(bagDetail_), std::static_pointer_cast<GpuLayerDisplayBase>(detail_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(bag_)})
        if (EquipContent::isAttached(w.get())) leaving.push_back({"alpha_fade_out", w, w->x(), true});
    playGroup(std::move(leaving));
    // The column stays in view but locked until backToMain or the next initData enables it.
    info_->setEnabled(false);
    if (polish_) {
        removeChild(polish_);
        // The old screen is taken off and disposed before newPolish overwrites the field.
        polish_->dispose();
    }
    newPolish();
    // The worn trinket and the one from the bag are read from the two details, which keep their
    // data although they are fading out by now.
    polish_->initData(detail_->getUiData(), bagDetail_->getUiData(), needMoney, hero_ ? hero_->id : std::string());
    polish_->show();
    addChild(polish_);
}

void TrinketContent::loadingPolishSuccess(int32_t index, double recoverNeedCash) {
    if (polish_) polish_->loadingPolishSuccess(index, recoverNeedCash);
}

void TrinketContent::trinketPolishRecoverSuccess() {
    if (polish_) polish_->trinketPolishRecoverSuccess();
}

// The main screen fades back in (with the hero column when it had left) while the screen that was up fades out.
void TrinketContent::backToMain(const std::shared_ptr<GpuLayerDisplayBase>& leaving, bool withInfo) {
    stopSlides();
    // Must precede the addChild calls below. Leaving a polish screen opened a moment ago, the
    // detail and the bag are still members of the fade-out group; if it ended later, it would take
    // them off again after they had come back.
    finishGroup();
    fade_.cancel();
    std::vector<GroupMember> members;
    if (withInfo) {
        addChild(info_);
        members.push_back({"alpha_fade_in", info_, info_->x(), false});
    }
    detail_->setAlpha(1);
    detail_->setBtnType(TrinketDetailContent::TYPE_TACK_OFF);
    addChild(detail_);
    bag_->setAlpha(1);
    bag_->setX(RIGHT_X);
    addChild(bag_);
    members.push_back({"alpha_fade_in", detail_, detail_->x(), false});
    members.push_back({"alpha_fade_in", bag_, RIGHT_X, false});
    // The screen that leaves stays attached for its fade and is removed when the group finishes.
    if (leaving && EquipContent::isAttached(leaving.get())) members.push_back({"alpha_fade_out", leaving, leaving->x(), true});
    info_->setEnabled(true);
    changeType_ = -1;
    playGroup(std::move(members));
}

// Goes back by one step. True means that the bag is fully up and there is no inner screen to
// close; otherwise the first match among polish, transfer and strengthen is closed and the answer
// is false. If none of them is up, the bag slides in, in place of the bag detail.
bool TrinketContent::isShowUpper() {
    if (opaque(bag_.get())) return true;
    if (opaque(polish_.get())) {
        polish_->isShowUpper();
        backToMain(polish_, false);
        return false;
    }
    if (transferShowing()) {
        backToMain(transfer_, true);
        return false;
    }
    if (strengthenShowing()) {
        if (auto* top = dynamic_cast<PanelTop*>(root_->topPanel())) {
            top->setType(PanelTop::TYPE_NONE);
            top->showMoney();
            top->showCash();
            top->setBackHomeVisible(true);
            top->setHelpVisible(true);
        }
        backToMain(strengthen_, true);
        return false;
    }
    changeType_ = TRINKET_BAG_CONTENT;
    showRight();
    detail_->setBtnType(TrinketDetailContent::TYPE_TACK_OFF);
    return false;
}

void TrinketContent::setTrinketLevelOpen(int32_t type, int32_t lv, bool enabled) { info_->setTrinketLevelOpen(type, lv, enabled); }
void TrinketContent::guideClickTrinketItem(int32_t index) { bag_->guideClickTrinketItem(index); }
void TrinketContent::guideClickEquipTrinket() { bagDetail_->guideClickEquipTrinket(); }
void TrinketContent::guideClickPolish() { detail_->guideClickPolish(); }
void TrinketContent::guideClickTab(int32_t index) { info_->guideClickTab(index); }

void TrinketContent::dispose() {
    stopSlides();
    // Has to run while the parts are still alive, as it sets the place and alpha of the group's
    // members and runs the end callback.
    finishGroup();
    fade_.cancel();
    // Goes through the fields and not the children, because some parts are off the display at any
    // time. The transfer and strengthen screens are null if they were never needed.
    for (auto* p : {static_cast<GpuLayerDisplayBase*>(info_.get()), static_cast<GpuLayerDisplayBase*>(detail_.get()),
                    static_cast<GpuLayerDisplayBase*>(bag_.get()), static_cast<GpuLayerDisplayBase*>(bagDetail_.get()),
                    static_cast<GpuLayerDisplayBase*>(polish_.get()), static_cast<GpuLayerDisplayBase*>(transfer_.get()),
                    static_cast<GpuLayerDisplayBase*>(strengthen_.get())})
        if (p) p->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
