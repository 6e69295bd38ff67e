/*
 * Puts what story triggers ask for on screen through the stage view, the UI root and the classic
 * overlay, and reports back through the callback handed in with each request. Most of those
 * callbacks come later, so they carry a weak reference to a shared token and do nothing once
 * dispose() has replaced it. A dialogue is shared state walked line by line: showing a line hands
 * the view a next and a skip callback, which advance or end it. The guide flag and the held clip
 * let a later call take down what an earlier one put up.
 */
#include "battle/view/BattleTriggerPresenter.h"

#include <algorithm>
#include <utility>

#include "app/base/UiConstant.h"
#include "app/ui/GpuInstance.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/BattleStage.h"
#include "battle/rules/BattleUnit.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/dialog/BattleDialogUiData.h"
#include "core/base/Utility.h"
#include "platform/amf/Value.h"

namespace vt {

namespace {
const std::string TAG = "vt.BattleTriggerPresenter";
}

BattleTriggerPresenter::~BattleTriggerPresenter() { dispose(); }

// The dialogue is dropped before the panel is hidden, so a panel callback arriving meanwhile finds
// no dialogue to act on. Replacing the token last expires the weak copies held by pending
// callbacks, while the new token leaves the presenter usable for further requests.
void BattleTriggerPresenter::dispose() {
    nextLine_.reset();
    if (dialog_) {
        dialog_.reset();
        view_.hideDialog();
    }
    hideGuide();
    // Taken off without telling: the battle it belonged to is gone.
    clip_.reset();
    alive_ = std::make_shared<int>(0);
}

// --- text bubbles

void BattleTriggerPresenter::showTextBubble(BattleUnit& unit, const std::string& text, int32_t seconds, Done done) {
    std::weak_ptr<int> alive = alive_;
    // Seconds become milliseconds with negatives held at zero: 3 gives 3000, -2 gives 0.
    view_.showUnitBubble(unit, text, std::max(0, seconds) * 1000, [alive, done] {
        if (!alive.expired() && done) done();
    });
}

void BattleTriggerPresenter::followUnit(BattleUnit& unit, Done done) {
    // The camera is placed by its left edge, so half the scene width is taken off to centre the
    // unit: at x 1500 with a 1000 wide scene, left is 1000. While the stage is alive, its getSafeX
    // has the last word on that value.
    double left = unit.x() - GpuMain::resolutionDefault().sceneWidth() / 2;
    if (auto stage = stage_.lock()) left = stage->getSafeX(left);
    std::weak_ptr<int> alive = alive_;
    view_.moveCameraXThen(left, [alive, done] {
        if (!alive.expired() && done) done();
    });
}

// --- dialogue

void BattleTriggerPresenter::showDialog(const std::vector<UnitDialogPtr>& lines, Done done) {
    // A line still waiting from an earlier dialogue is cancelled first, or it would open in the
    // middle of the new one. Null lines are skipped, so showLine can dereference each entry; if
    // none remain, done runs within this call.
    nextLine_.reset();
    auto d = std::make_shared<Dialog>();
    for (const UnitDialogPtr& l : lines)
        if (l) d->lines.push_back(l);
    d->done = std::move(done);
    dialog_ = d;
    if (d->lines.empty()) {
        endDialog();
        return;
    }
    showLine();
}

void BattleTriggerPresenter::showLine() {
    const auto d = dialog_;
    const UnitDialog& l = *d->lines[static_cast<size_t>(d->line)];
    BattleDialogUiData data;
    data.str = l.text;
    data.commonResID = l.bustId;
    data.name = l.actorName;
    data.isEnemy = l.bustSide == 2;
    data.isNextStr = static_cast<size_t>(d->line) + 1 < d->lines.size();
    std::weak_ptr<int> alive = alive_;
    std::weak_ptr<Dialog> weak = d;
    const int32_t line = d->line;
    // Each callback belongs to its line: a late tap on a line already passed is ignored.
    view_.showDialogLine(
        data,
        [this, alive, weak, line] {
            if (!alive.expired() && weak.lock() == dialog_ && dialog_) onDialogNext(line);
        },
        [this, alive, weak, line] {
            if (!alive.expired() && weak.lock() == dialog_ && dialog_) onDialogSkip(line);
        });
}

void BattleTriggerPresenter::onDialogNext(int32_t line) {
    // A pending nextLine_ means this tap was already taken and the next line is on its way, so a
    // second tap in that frame cannot skip a line unseen.
    if (dialog_->line != line || nextLine_) return;
    ++dialog_->line;
    if (static_cast<size_t>(dialog_->line) >= dialog_->lines.size()) {
        endDialog();
        return;
    }
    // The next line a frame later, as the panel finishes the tap on this one first.
    nextLine_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this](const amf::Value&) {
                                                                   // The handle is let go before the line is shown,
                                                                   // because onDialogNext turns taps away as long as it
                                                                   // is set.
                                                                   nextLine_.release();
                                                                   if (dialog_) showLine();
                                                               }),
                                                               1);
}

void BattleTriggerPresenter::onDialogSkip(int32_t line) {
    if (dialog_->line != line) return;
    // A skip may come in the frame between two lines; without this reset the timer would still be
    // pending after the dialogue has ended.
    nextLine_.reset();
    dialog_->line = static_cast<int32_t>(dialog_->lines.size());
    endDialog();
}

void BattleTriggerPresenter::endDialog() {
    // The dialogue is moved out and the panel hidden before done runs, so done may open another
    // dialogue without this call closing it.
    auto d = std::move(dialog_);
    view_.hideDialog();
    if (d && d->done) d->done();
}

// --- guides

void BattleTriggerPresenter::showGuide(BattleUnit& unit, const GuideBattleSkillData& guide, Done tapped) {
    // Without the tutorial's guide screen no tap could ever come: the battle goes on as if it had been followed.
    if (!UIMain::exists() || !UIMain::instance()->hasPanelClass(UiConstant::PANEL_GUIDE)) {
        Utility::debug(TAG, "没有引导界面，战斗引导按已完成处理");
        if (tapped) tapped();
        return;
    }
    UIMain& ui = *UIMain::instance();
    std::weak_ptr<int> alive = alive_;
    auto tap = Fn<void(const amf::Value&)>([alive, tapped](const amf::Value&) {
        if (!alive.expired() && tapped) tapped();
    });
    guideShown_ = true;
    if (guide.type == GuideBattleSkillData::TYPE_CLICK_GROUND) {
        auto stage = stage_.lock();
        const BattleScenePtr& scene = view_.scene();
        gpu::Point at{double(guide.groundX), double(guide.groundY)};
        // The guide's ground point is in the unit layer's coordinates, while the UI root is given
        // a global one. Without a scene the raw point is used.
        if (scene && scene->unitLayer()) at = scene->unitLayer()->localToGlobal(at);
        const double rootScale = ui.scaleX() != 0 ? ui.scaleX() : 1;
        // Sizes the marked ground area in the UI root's own units. With a virtual scale of 1.5, a
        // root scale of 1 and a boundary 600 high, the area is 150 by 300; without a stage its
        // height is 0.
        const double s = GpuMain::resolutionDefault().virtualScale() / rootScale;
        const double areaHeight = stage ? stage->boundry().height : 0;
        auto param = amf::makeObject();
        param->set("groundX", amf::Value(guide.groundX));
        param->set("groundY", amf::Value(guide.groundY));
        ui.showAutoBattleGuide(guide.readUIData(), at.x, at.y, tap, amf::Value(param),
                               static_cast<int32_t>(100 * s), static_cast<int32_t>(s * areaHeight / 3));
        return;
    }
    ui.showBattleGuide(guide.readUIData(), unit.uuid, tap, guide.type == GuideBattleSkillData::TYPE_LEADER_SKILL,
                       guide.type == GuideBattleSkillData::TYPE_CHANGE_HERO);
}

void BattleTriggerPresenter::hideGuide() {
    // Closes only a guide opened from here, so calling it with none shown leaves the UI alone.
    if (!guideShown_) return;
    guideShown_ = false;
    if (UIMain::exists()) UIMain::instance()->hideGuide();
}

// --- intro clips

bool BattleTriggerPresenter::showIntroClip(const std::vector<uint8_t>& bytes, Done done) {
    // False means that nothing was shown and done will not run, so the caller has to carry on by
    // itself. The bytes are decoded before the clip on screen is dropped, so unreadable ones leave
    // that clip in place.
    GpuInstance* inst = GpuMain::gpuInst();
    overlay::Stage* overlayStage = inst ? inst->classicOverlay() : nullptr;
    if (!overlayStage) {
        Utility::debug(TAG, "没有经典显示层，开场动画不显示");
        return false;
    }
    std::string error;
    overlay::MovieClipPtr clip = IntroClip::decode(bytes, &error);
    if (!clip) {
        Utility::debug(TAG, "开场动画文件无法读取：" + error);
        return false;
    }
    clip_.reset();
    std::weak_ptr<int> alive = alive_;
    clip_ = IntroClip::show(std::move(clip), *overlayStage, overlayStage->stageWidth(), overlayStage->stageHeight(),
                            GpuMain::resolutionDefault().virtualScale(), [this, alive, done] {
                                if (alive.expired()) return;
                                // Dropped on the next frame: the clip is still inside its own call.
                                GlobalTimer::instance().runLater(1, [alive, this] {
                                    // By the next frame done may have started another clip in the
                                    // same member; that one is still shown and is therefore kept.
                                    if (!alive.expired() && clip_ && !clip_->shown()) clip_.reset();
                                });
                                if (done) done();
                            });
    return true;
}

}  // namespace vt
