/*
 * Splits the boss result screen into a panel, its content and the view that draws it.
 * PanelForestFightResult only forwards to ForestFightResultContent, which keeps the data and the
 * two callbacks whether or not a view exists. ForestResult turns that data into pictures, texts
 * and buttons, with one FroestResultHeroItem per hero entry. The view and its rows borrow the
 * content by raw pointer for their textures, so the content must outlive their use of it.
 */
#pragma once
// The world-map boss result screen ("PanelForestFightResult"): the boss's bust, the damage and healing done,
// the boss's remaining hp, one row per hero, and the challenge-again and leave buttons.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/result/ResultHeroUiData.h"
#include "battle/view/result/SideResultPanel.h"
#include "core/res/ImageView.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class ImageWrapper;

// Must get the fight's totals at construction, since initData measures the hero's own values
// against them.
class FroestResultHeroItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t BAR_WIDTH = 120;
    // Relative to the row, which starts at 315: the heal bar ends at 315 + 432 + 120 = 867, just
    // inside the 870 px view.
    static constexpr double DAMAGE_BAR_X = 222, HEAL_BAR_X = 432;
    FroestResultHeroItem(GpuContentDisplayBase* c, double dAmount, double tAmount) : content_(c), d_(dAmount), t_(tAmount) {}
    void initData(const ResultHeroUiDataPtr& d);
    const gpu::ImagePtr& damageBar() const { return damage_; }
    const gpu::ImagePtr& cureBar() const { return cure_; }

private:
    GpuContentDisplayBase* content_;
    double d_, t_;
    // Null until initData finds a positive share for that bar.
    gpu::ImagePtr damage_, cure_;
};

class ForestResult : public GpuLayerDisplayBase {
public:
    // Eight rows clear the buttons at 530: the eighth starts at 150 + 45 * 7 = 465 and its bars
    // end at 495. A ninth would reach 540.
    static constexpr double ROW_STEP = 45;
    static constexpr int32_t COLUMN_X = 315;  // right of the bust's frame
    static constexpr int32_t BUTTON_WIDTH = 255;
    explicit ForestResult(GpuContentDisplayBase* c) : content_(c) {}
    void setData(const ForestBossUiDataPtr& boss, double dAmount, double tAmount,
                 const std::vector<ResultHeroUiDataPtr>& heros);
    // Run by the leave and the challenge-again button; either may be empty.
    std::function<void()> back, again;

    // The boss's hp as its bar and its text show it.
    static std::string hpPercent(double cur, double max);
    const std::vector<std::shared_ptr<FroestResultHeroItem>>& rows() const { return rows_; }
    const std::string& bustPath() const { return bustPath_; }
    const std::shared_ptr<ImageWrapper>& bust() const { return bust_; }
    const std::shared_ptr<UITextField>& hpText() const { return hpText_; }

    void dispose() override;

private:
    void loadBust(const std::string& path);
    // Not owned; dispose sets it to null.
    GpuContentDisplayBase* content_;
    std::vector<std::shared_ptr<FroestResultHeroItem>> rows_;
    gpu::SpritePtr bustHolder_;
    std::shared_ptr<ImageWrapper> bust_;
    std::string bustPath_;
    // Raised by each bust request and by dispose; an answer carrying an older number is ignored.
    uint64_t generation_ = 0;
    std::shared_ptr<UITextField> hpText_;
};

class ForestFightResultContent : public SideResultContent {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/fight/forestresult";
    ForestFightResultContent() : SideResultContent(TEXTURE_PATH) {}
    void setResultData(const ForestBossUiDataPtr& boss, double dAmount, double tAmount,
                       std::vector<ResultHeroUiDataPtr> heros);
    // Replaces the earlier callback. forget clears it, so it must be registered again after that.
    void registerBackCallback(std::function<void()> fn) { back_ = std::move(fn); }
    void registerChallengeAgainCallback(std::function<void()> fn) { again_ = std::move(fn); }
    void onBack() override;
    void onAgain();
    const std::shared_ptr<ForestResult>& view() const { return view_; }

protected:
    void buildView() override;
    void forget() override;

private:
    void apply();
    ForestBossUiDataPtr boss_;
    double d_ = 0, t_ = 0;
    std::vector<ResultHeroUiDataPtr> heros_;
    // Tells a result with a null boss and zero amounts from no result at all.
    bool given_ = false;
    std::function<void()> back_, again_;
    std::shared_ptr<ForestResult> view_;
};

class PanelForestFightResult : public SideResultPanel {
public:
    static constexpr const char* ID = "PanelForestFightResult";
    static constexpr const char* EVENT_HIDE = "event_panel_forest_fight_result_hide";
    PanelForestFightResult() : PanelForestFightResult(std::make_shared<ForestFightResultContent>()) {}
    void setResultData(const ForestBossUiDataPtr& boss, double dAmount, double tAmount,
                       std::vector<ResultHeroUiDataPtr> heros) {
        c_->setResultData(boss, dAmount, tAmount, std::move(heros));
    }
    void registerBackCallback(std::function<void()> fn) { c_->registerBackCallback(std::move(fn)); }
    void registerChallengeAgainCallback(std::function<void()> fn) { c_->registerChallengeAgainCallback(std::move(fn)); }
    const std::shared_ptr<ForestFightResultContent>& forestContent() const { return c_; }

private:
    // Takes the content as a parameter because the base is constructed before c_: one pointer can
    // so reach both, and c_ keeps the concrete type that the forwarding methods need.
    explicit PanelForestFightResult(std::shared_ptr<ForestFightResultContent> c)
        : SideResultPanel(c, EVENT_HIDE), c_(c) {}
    std::shared_ptr<ForestFightResultContent> c_;
};

}  // namespace vt
