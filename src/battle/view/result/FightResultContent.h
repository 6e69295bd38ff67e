#pragma once
// The result screen's content. It keeps what a mode sets before the art has loaded (the data, the four flags,
// the back step, the outcome) and, once the folder is in, builds the win, lose and time-up views and shows one
// of them: the time-up view once a time-up was asked for, else the win or the lose view. So a mode fills and
// opens the screen in one go, and a lose request after a time-up keeps the time-up view.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/view/result/FightResultUiData.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "platform/runtime/Fn.h"

namespace vt {

class FightInfoContent;
struct FightInfoUiData;
class LoseResultContent;
class UIPanelCommonAnimation;
class ResultContent;
class TimesupResultContent;

class FightResultContent : public GpuContentDisplayBase {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/fight/result";

    FightResultContent();

    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel();

    void initData(const FightResultUiDataPtr& data);
    void setIsShowStar(bool v);
    void setIsShowBtn(bool v);
    void setIsShowChallengeAgain(bool v);
    void setIsShowNext(bool v);
    void registerBackCallback(std::function<void()> fn);
    void showWinOrLose(bool win);
    void showTimesup();
    void guideNextInstance();
    void guideBack();
    // Puts the fight statistics in place of the shown view, with the common panel fade.
    void showFightInfo(const std::optional<std::vector<std::shared_ptr<FightInfoUiData>>>& rows);
    // The top bar's back step: from the statistics back to the view, else the mode's back step.
    void onTopBack();

    const std::shared_ptr<ResultContent>& winView() const { return win_; }
    const std::shared_ptr<LoseResultContent>& loseView() const { return lose_; }
    const std::shared_ptr<TimesupResultContent>& timesupView() const { return timesup_; }
    // The view on screen, or null.
    GpuLayerDisplayBase* shownView() const { return shown_; }
    const std::shared_ptr<FightInfoContent>& fightInfo() const { return info_; }
    bool fightInfoShown() const { return infoShown_; }
    // The record handed over last (none when none was, or none was given).
    const FightResultUiDataPtr& data() const { return data_; }
    bool isWin() const { return win_flag_; }
    bool isTimesup() const { return timesup_flag_; }

    void dispose() override;

private:
    void onLoaded();
    void onInfoFaded(const amf::Value&);
    GpuLayerDisplayBase* pickView() const;
    void putView(bool play);

    double w_ = 1280, h_ = 720;
    FightResultUiDataPtr data_;
    bool star_ = true, btn_ = true, again_ = false, next_ = false;
    std::function<void()> back_;
    bool win_flag_ = true, timesup_flag_ = false, play_ = false;
    std::shared_ptr<ResultContent> win_;
    std::shared_ptr<LoseResultContent> lose_;
    std::shared_ptr<TimesupResultContent> timesup_;
    GpuLayerDisplayBase* shown_ = nullptr;
    std::shared_ptr<FightInfoContent> info_;
    std::shared_ptr<UIPanelCommonAnimation> infoFade_;
    bool infoShown_ = false;
};

}  // namespace vt
