#pragma once
// The one result screen every fighting mode ends on ("PanelFightResult"). A mode sets the flags, registers its
// back step, asks for the time-up, the loss or the win (with its data) and opens the panel; the UI root disposes
// the panel after each use, so each result starts fresh. Taking the panel off the stage raises its hide event
// (the battle controller then disposes the battle), once per removal.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/result/FightResultContent.h"
#include "core/base/Installed.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/gpu/Event.h"

namespace vt {

// Where the result screen's sounds go: the sound manager, unless a test listens instead.
class FightResultSounds : public Installed<FightResultSounds> {
public:
    virtual void play(const std::string& id);
};

class PanelFightResult : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelFightResult";
    static constexpr const char* EVENT_PANEL_FIGHT_RESULT_CHALLENGE_AGAIN_CLICK =
        "event_panel_fight_result_challenge_again_click";
    static constexpr const char* EVENT_PANEL_FIGHT_RESULT_FIGHT_INFO_CLICK = "event_panel_fight_result_fight_info_click";
    static constexpr const char* EVENT_PANEL_FIGHT_RESULT_NEXT_CLICK = "event_panel_fight_result_next_click";
    static constexpr const char* EVENT_PANEL_FIGHT_RESULT_HIDE = "event_panel_fight_result_hide";
    static constexpr const char* SOUND_WIN = "FightWin";
    static constexpr const char* SOUND_FAIL = "FightFail";

    PanelFightResult();

    void show() override { content_->show(); }
    void hide() override { content_->hide(); }
    void clearPanel() override { content_->clearPanel(); }
    void setSize(double w, double h) override;
    std::vector<std::string> eventList() const override;

    void showWinOrLose(bool win);
    void showTimesup();
    void initData(const FightResultUiDataPtr& data) { content_->initData(data); }
    void setIsShowStar(bool v) { content_->setIsShowStar(v); }
    void setIsShowBtn(bool v) { content_->setIsShowBtn(v); }
    void setIsShowChallengeAgain(bool v) { content_->setIsShowChallengeAgain(v); }
    void setIsShowNext(bool v) { content_->setIsShowNext(v); }
    void registerBackCallback(std::function<void()> fn) { content_->registerBackCallback(std::move(fn)); }
    void guideNextInstance() { content_->guideNextInstance(); }
    void guideBack() { content_->guideBack(); }
    void showFightInfo(const std::optional<std::vector<std::shared_ptr<FightInfoUiData>>>& rows) {
        content_->showFightInfo(rows);
    }

    const std::shared_ptr<FightResultContent>& resultContent() const { return content_; }

private:
    void onRemoved(gpu::Event& e);

    std::shared_ptr<FightResultContent> content_;
    double w_ = 1280, h_ = 720;
};

}  // namespace vt
