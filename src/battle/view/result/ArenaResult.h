/*
 * Stacks four layers of ownership: the panel holds the content, the content its view, and the view
 * its rows. Data and the confirm callback go down from the panel to the content, while a press
 * comes back up through ArenaResult::confirm. Rows and view point back to the content with raw
 * pointers, so the content must outlive their use of it.
 */
#pragma once
// The arena result screen ("PanelArenaFightResult"): the two sides of a duel hero by hero, each hero's damage and
// healing as numbers and as bars over its side's totals, and one confirm button.
#include <functional>
#include <memory>
#include <vector>

#include "battle/view/result/ResultHeroUiData.h"
#include "battle/view/result/SideResultPanel.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

// A bar's share of its total: capped at 1, full for a value above an empty total, nothing for no value.
double sideShare(double value, double total);

class ArenaResultHeroItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t BAR_WIDTH = 255;
    explicit ArenaResultHeroItem(GpuContentDisplayBase* c) : content_(c) {}
    void initData(const ResultHeroUiDataPtr& d);
    // Null before initData, and again when the value gives a share of 0.
    const gpu::ImagePtr& damageBar() const { return damage_; }
    const gpu::ImagePtr& cureBar() const { return cure_; }

private:
    GpuContentDisplayBase* content_;
    gpu::ImagePtr damage_, cure_;
};

class ArenaResult : public GpuLayerDisplayBase {
public:
    // A row's lower bar ends at 93 + 8 = 101, so a step of 107 leaves 6 units before the next row.
    static constexpr double ROW_STEP = 107;
    static constexpr int32_t BUTTON_WIDTH = 255;
    explicit ArenaResult(GpuContentDisplayBase* c) : content_(c) {}
    void setData(const ArenaResultUiDataPtr& r1, const ArenaResultUiDataPtr& r2);
    // May be empty; it is tested at the press, so it can also be set after setData.
    std::function<void()> confirm;
    const std::vector<std::shared_ptr<ArenaResultHeroItem>>& rows() const { return rows_; }
    // Null when neither side is marked as the winner.
    const gpu::ImagePtr& winnerMark() const { return winner_; }

private:
    GpuContentDisplayBase* content_;
    std::vector<std::shared_ptr<ArenaResultHeroItem>> rows_;
    gpu::ImagePtr winner_;
};

class ArenaFightResultContent : public SideResultContent {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/fight/arenaresult";
    ArenaFightResultContent() : SideResultContent(TEXTURE_PATH) {}
    void setResultData(const ArenaResultUiDataPtr& r1, const ArenaResultUiDataPtr& r2);
    void registerConfirmCallback(std::function<void()> fn);
    void onBack() override;
    const std::shared_ptr<ArenaResult>& view() const { return view_; }

protected:
    void buildView() override;
    void forget() override;

private:
    ArenaResultUiDataPtr r1_, r2_;
    // Stays set after a press, so a second press calls it again; forget clears it.
    std::function<void()> confirm_;
    std::shared_ptr<ArenaResult> view_;
};

class PanelArenaFightResult : public SideResultPanel {
public:
    static constexpr const char* ID = "PanelArenaFightResult";
    static constexpr const char* EVENT_HIDE = "event_panel_arena_fight_result_hide";
    PanelArenaFightResult() : PanelArenaFightResult(std::make_shared<ArenaFightResultContent>()) {}
    void setResultData(const ArenaResultUiDataPtr& r1, const ArenaResultUiDataPtr& r2) { c_->setResultData(r1, r2); }
    void registerConfirmCallback(std::function<void()> fn) { c_->registerConfirmCallback(std::move(fn)); }
    const std::shared_ptr<ArenaFightResultContent>& arenaContent() const { return c_; }

private:
    // Takes the content as a parameter so that the base and c_ share one object, with c_ keeping
    // its concrete type.
    explicit PanelArenaFightResult(std::shared_ptr<ArenaFightResultContent> c) : SideResultPanel(c, EVENT_HIDE), c_(c) {}
    std::shared_ptr<ArenaFightResultContent> c_;
};

}  // namespace vt
