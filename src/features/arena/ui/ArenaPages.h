#pragma once
// The arena's two sub-pages: the best-place milestones (ArenaBonus, four cards a page, opened at the page of the
// first unclaimed one; each card claimable, locked with the player's progress, or marked received) and the
// battle reports (AreanReport, one row per report in the server's order, a tap opening the opponent's card).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/arena/IPanelArena.h"

namespace vt {

class ArenaContent;
class UISimpleButton;
class UITextField;

class ArenaBonusItem : public GpuLayerDisplayBase {
public:
    enum class State { Claimed, Claimable, Locked };
    static State stateOf(const ArenaBonusUiData& d);
    explicit ArenaBonusItem(ArenaContent* c) : content_(c) {}
    void initData(const ArenaBonusUiDataPtr& d);
    // The claim button: the claim event with this card's record.
    void onClaim();
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    const std::shared_ptr<UITextField>& stateText() const { return state_; }
    size_t rewardCards() const { return cards_; }

private:
    ArenaContent* content_;
    ArenaBonusUiDataPtr data_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UITextField> state_;
    size_t cards_ = 0;
};

class ArenaBonus : public GpuLayerDisplayBase {
public:
    static constexpr size_t PER_PAGE = 4;
    explicit ArenaBonus(ArenaContent* c);
    // The holder and the best-place line; once, right after construction.
    void build();
    void showBonus(const std::vector<ArenaBonusUiDataPtr>& list);
    void myHighestRank(int32_t rank);
    // The page of the first unclaimed milestone (0 when all are claimed).
    static size_t firstPage(const std::vector<ArenaBonusUiDataPtr>& list);
    size_t page() const { return page_; }
    const std::vector<std::shared_ptr<ArenaBonusItem>>& cards() const { return cards_; }

private:
    ArenaContent* content_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<UITextField> best_;
    std::vector<std::shared_ptr<ArenaBonusItem>> cards_;
    size_t page_ = 0;
};

class ArenaReportItem : public GpuLayerDisplayBase {
public:
    static constexpr double HEIGHT = 106;
    // The age of a report as its row shows it.
    static std::string timeText(double challengeTime, double nowMs);
    explicit ArenaReportItem(ArenaContent* c) : content_(c) {}
    void initData(const ArenaReportUiDataPtr& d, int32_t index);
    void onTap();
    const std::shared_ptr<UITextField>& changeText() const { return change_; }
    bool divider() const { return divider_; }

private:
    ArenaContent* content_;
    ArenaReportUiDataPtr data_;
    std::shared_ptr<UITextField> change_;
    bool divider_ = false;
};

class AreanReport : public GpuLayerDisplayBase {
public:
    // Rows beyond what the window holds are left out.
    static constexpr size_t ROWS_SHOWN = 5;
    explicit AreanReport(ArenaContent* c);
    // The window and the no-report text; once, right after construction.
    void build();
    void showReportList(const std::vector<ArenaReportUiDataPtr>& reports);
    const std::vector<std::shared_ptr<ArenaReportItem>>& rows() const { return rows_; }
    bool noReportShown() const;

private:
    ArenaContent* content_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<UITextField> none_;
    std::vector<std::shared_ptr<ArenaReportItem>> rows_;
};

}  // namespace vt
