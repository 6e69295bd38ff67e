#pragma once
// The arena's two sub-pages: the best-place milestones (ArenaBonus, a paged grid of four cards a page, opened at
// the page of the first unclaimed one; each card claimable, locked with the player's progress, or marked
// received) and the battle reports (AreanReport, one row per report in the server's order in a scroll view, a
// tap opening the opponent's card).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/arena/IPanelArena.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ArenaContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

// One milestone card, a row of the milestone grid (reused as pages turn: initData starts it afresh).
class ArenaBonusItem : public ListItem {
public:
    static constexpr const char* PICTURE_FOLDER = "art_assets/bonus";
    // The reward cards' box, and their step: 105 px between cards drawn at half size.
    static constexpr int32_t CARDS_X = 33, CARDS_W = 220;
    static constexpr double CARD_STEP = 105 * 0.5;
    enum class State { Claimed, Claimable, Locked };
    static State stateOf(const ArenaBonusUiData& d);
    void initData(const ListItemDataPtr& d) override;
    // The claim button: the claim event with this card's record.
    void onClaim();
    const ArenaBonusUiDataPtr& record() const { return data_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    const std::shared_ptr<UITextField>& stateText() const { return state_; }
    size_t rewardCards() const { return cards_.size(); }
    const std::vector<std::shared_ptr<ShareSmallUICard>>& rewardCardViews() const { return cards_; }
    // The milestone's picture, once its folder arrived; null before or when the folder has no such picture.
    const gpu::ImagePtr& picture() const { return picture_; }

private:
    void clearCard();
    void loadPicture();

    ArenaBonusUiDataPtr data_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UITextField> state_;
    gpu::ImagePtr picture_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    uint64_t generation_ = 0;  // a picture arriving for an earlier record is dropped
};

class ArenaBonus : public GpuLayerDisplayBase {
public:
    static constexpr size_t PER_PAGE = 4;
    static constexpr int32_t CARD_W = 290, CARD_H = 520;
    explicit ArenaBonus(ArenaContent* c);
    // The holder and the best-place line; once, right after construction.
    void build();
    void showBonus(const std::vector<ArenaBonusUiDataPtr>& list);
    void myHighestRank(int32_t rank);
    void dispose() override;
    // The page of the first unclaimed milestone (0 when all are claimed).
    static size_t firstPage(const std::vector<ArenaBonusUiDataPtr>& list);
    // The page shown.
    size_t page() const;
    // The cards of the page shown, in order.
    std::vector<ArenaBonusItem*> cards() const;
    const std::shared_ptr<ScrollPanel>& pageView() const { return view_; }

private:
    void clearGrid();
    ArenaContent* content_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<UITextField> best_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
};

class ArenaReportItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 968;
    static constexpr double HEIGHT = 106;
    // The age of a report as its row shows it.
    static std::string timeText(double challengeTime, double nowMs);
    // A pooled row: the list hands it each record it shows, then its index.
    void initData(const ListItemDataPtr& d) override;
    void setIndex(int32_t i) override;
    void onTap();
    const std::shared_ptr<UITextField>& changeText() const { return change_; }
    // The line along the row's top, drawn from the second row on.
    bool divider() const { return topLine_ != nullptr; }

private:
    ArenaReportUiDataPtr data_;
    std::shared_ptr<UITextField> change_;
    gpu::ImagePtr topLine_;
};

class AreanReport : public GpuLayerDisplayBase {
public:
    // The window shows five rows; the others scroll into it.
    static constexpr int32_t LIST_W = 968, LIST_H = 537, LIST_BODY_H = 535;
    explicit AreanReport(ArenaContent* c);
    // The window and the no-report text; once, right after construction.
    void build();
    void showReportList(const std::vector<ArenaReportUiDataPtr>& reports);
    void dispose() override;
    // The rows built so far, in list order (the list builds one a frame).
    std::vector<ArenaReportItem*> rows() const;
    bool noReportShown() const;
    const std::shared_ptr<ScrollPanel>& scroll() const { return view_; }
    // The stage y of a row's top edge, wherever the list is scrolled.
    double rowY(size_t i) const;

private:
    void clearList();
    ArenaContent* content_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<UITextField> none_;
};

}  // namespace vt
