#pragma once
// What the story triggers show in the drawn battle: text bubbles over units (through the view's speech bubbles),
// the camera that follows a unit first, the lines of a dialogue in the battle dialogue panel, the tutorial's
// guides on a hero card or on the ground, and the full-screen intro clips on the classic overlay. The stage
// view makes it and installs it while it shows a stage; whatever is on screen goes with dispose().
#include <memory>
#include <vector>

#include "battle/flow/ITriggerPresenter.h"
#include "battle/view/IntroClip.h"
#include "core/events/GlobalTimer.h"

namespace vt {

class BattleStage;
class BattleStageView;

class BattleTriggerPresenter : public ITriggerPresenter {
public:
    explicit BattleTriggerPresenter(BattleStageView& view) : view_(view) {}
    ~BattleTriggerPresenter() override;

    void attachStage(const std::shared_ptr<BattleStage>& stage) { stage_ = stage; }
    void dispose();

    void showTextBubble(BattleUnit& unit, const std::string& text, int32_t seconds, Done done) override;
    void followUnit(BattleUnit& unit, Done done) override;
    void showDialog(const std::vector<UnitDialogPtr>& lines, Done done) override;
    void showGuide(BattleUnit& unit, const GuideBattleSkillData& guide, Done tapped) override;
    void hideGuide() override;
    bool showIntroClip(const std::vector<uint8_t>& bytes, Done done) override;

    // The dialogue's current line (-1 without a dialogue), and the intro clip on screen (null without one).
    int32_t dialogLine() const { return dialog_ ? dialog_->line : -1; }
    const IntroClipPtr& introClip() const { return clip_; }

private:
    struct Dialog {
        std::vector<UnitDialogPtr> lines;
        int32_t line = 0;
        Done done;
    };
    void showLine();
    void onDialogNext(int32_t line);
    void onDialogSkip(int32_t line);
    void endDialog();

    BattleStageView& view_;
    std::weak_ptr<BattleStage> stage_;
    std::shared_ptr<Dialog> dialog_;
    TimerHandle nextLine_;
    IntroClipPtr clip_;
    bool guideShown_ = false;
    // Expires with the presenter: a callback arriving later finds it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace vt
