#pragma once
// The boss list (sub-view 2), the boss rewards (sub-view 3) and the damage ranking popup. The lists draw one
// row per view record in the order given, with the empty text when there is none; a row's button raises the
// fight or claim event, a tap on its boss picture the view-damage event. The popup lists each player's share
// of the boss's hp, largest first as the module sorts it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/worldmap/ForestUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class GpuContentDisplayBase;
class ListPanel;
class UICountdownServerMin;
class UITextField;
class UISimpleButton;
class ScrollPanel;
class ShareSmallUICard;
class UIPctLine;

// The hp or damage share as the views write it: the fraction x 100 with one decimal and "%", never capped.
std::string forestPercentText(double fraction);

// A list entry: the boss list's records are shared with the result screens, so the list holds them wrapped.
struct ForestBossEntry : ListItemData {
    ForestBossUiDataPtr record;
};
struct ForestBossBonusEntry : ListItemData {
    ForestBossBonusUiDataPtr record;
};

// One boss of the boss list: place, portrait, name and finder, the hp share, the escape countdown, the three
// kinds of reward (lit where the player has earned them) and the fight button. The list may reuse a row for
// another boss; its countdown then starts again for that one.
class ForestBossItem : public ListItem {
public:
    ForestBossItem();
    ~ForestBossItem() override;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    void tapFight();
    void tapPortrait();
    const ForestBossUiDataPtr& record() const { return record_; }
    const std::shared_ptr<UITextField>& countdownText() const { return countdownTxt_; }
    bool counting() const;
    const std::vector<std::shared_ptr<ShareSmallUICard>>& cards() const { return cards_; }
    const std::shared_ptr<ShareSmallUICard>& head() const { return head_; }
    const std::shared_ptr<UIPctLine>& bar() const { return bar_; }

private:
    void stopCountdown();
    ForestBossUiDataPtr record_;
    std::unique_ptr<UICountdownServerMin> countdown_;
    std::shared_ptr<UITextField> countdownTxt_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::shared_ptr<ShareSmallUICard> head_;
    std::shared_ptr<UIPctLine> bar_;
};

// One beaten boss of the reward list: the head, the rewards the player receives and the claim button, or the
// claimed mark in its place.
class ForestBossBonusItem : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;
    void refreshState(const ForestBossBonusUiDataPtr& record);
    void tapClaim();
    void tapPortrait();
    const ForestBossBonusUiDataPtr& record() const { return record_; }
    bool claimed() const;

private:
    ForestBossBonusUiDataPtr record_;
    std::shared_ptr<UISimpleButton> claim_;
    std::shared_ptr<UITextField> mark_;
};

class ForestUIBoss : public GpuLayerDisplayBase {
public:
    // Rows are 1135 wide and 150 high; the window shows three at the 720 design height.
    // The background under the list (1200 wide, from y 130) with the header band of the column titles, below
    // the background's own header strip (its top 34), and the rows below the band.
    static constexpr double BG_W = 1200, BG_Y = 130, BAND_Y = 168, BAND_H = 40;
    static constexpr double ROW_TOP = 212, ROW_H = 150, ROW_W = 1135;
    // The reward columns of a row: two finder cards 100 apart, the participation and the top-damage card.
    // The head: the place centred on x 70, the portrait, then the name, the hp and the countdown.
    static constexpr double HEAD_X = 140, TEXT_X = 285;
    static constexpr double FINDER_X = 540, PART_X = 745, HELP_X = 840, CARD_Y = 30;
    // The portrait: a small hero card (120 square) at three quarters; the hp bar's top.
    static constexpr double HEAD_CARD = 120, HEAD_SCALE = 0.75, HP_Y = 76;
    explicit ForestUIBoss(GpuContentDisplayBase* host) : host_(host) {}
    void setSize(double w, double h);
    void showForestBossList(const std::vector<ForestBossUiDataPtr>& rows);
    // The stage y of the top edge of that boss's row; 0 when the list has no such row.
    double getBossBonuseItemY(const ForestBossUiDataPtr& boss) const;
    void hide();
    void dispose() override;

    // A built row's fight button or portrait, as a tap would press it; a row not built takes no tap.
    void tapFight(size_t row);
    void tapPortrait(size_t row);
    const std::vector<ForestBossUiDataPtr>& rows() const { return rows_; }
    // The rows the list has built so far, in list order.
    std::vector<ForestBossItem*> builtRows() const;
    // The running countdowns' texts of the built rows.
    std::vector<std::shared_ptr<UITextField>> countdowns() const;
    bool emptyShown() const { return empty_ != nullptr; }
    const std::shared_ptr<UITextField>& emptyText() const { return empty_; }
    const std::shared_ptr<ScrollPanel>& scroll() const { return scroll_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    // The reward cards, the portrait cards and the hp bars of the built rows, row by row.
    std::vector<std::shared_ptr<ShareSmallUICard>> cards() const;
    std::vector<std::shared_ptr<ShareSmallUICard>> heads() const;
    std::vector<std::shared_ptr<UIPctLine>> bars() const;

private:
    GpuContentDisplayBase* host_;
    double w_ = 1280, h_ = 720;
    std::vector<ForestBossUiDataPtr> rows_;
    std::shared_ptr<GpuLayerDisplayBase> frame_, holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> scroll_;
    std::shared_ptr<UITextField> empty_;
};

class ForestBossBonus : public GpuLayerDisplayBase {
public:
    static constexpr double ROW_TOP = ForestUIBoss::ROW_TOP, ROW_H = 150, CARD_Y = 30;
    explicit ForestBossBonus(GpuContentDisplayBase* host) : host_(host) {}
    void setSize(double w, double h);
    void showForestBossBonus(const std::vector<ForestBossBonusUiDataPtr>& rows);
    // The row of the same id shows the claimed mark; the kept list is not changed.
    void refreshForestBossBonusItem(const ForestBossBonusUiDataPtr& row);
    double getBossBonuseItemY(const ForestBossBonusUiDataPtr& row) const;
    void dispose() override;

    void tapClaim(size_t row);
    void tapPortrait(size_t row);
    const std::vector<ForestBossBonusUiDataPtr>& rows() const { return rows_; }
    ForestBossBonusItem* builtRow(size_t row) const;
    bool claimedShown(size_t row) const;
    bool emptyShown() const { return empty_ != nullptr; }
    bool headerShown() const { return header_ && header_->visible(); }
    const std::shared_ptr<ScrollPanel>& scroll() const { return scroll_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    // The x of reward card k of a row with count rewards: at most three, the group centred in a band of 330
    // from 570.
    static double cardX(size_t count, size_t k);

private:
    void clearList();
    GpuContentDisplayBase* host_;
    double w_ = 1280, h_ = 720;
    std::vector<ForestBossBonusUiDataPtr> rows_;
    std::shared_ptr<GpuLayerDisplayBase> frame_, header_, holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> scroll_;
    std::shared_ptr<UITextField> empty_;
};

namespace forestui {

// The damage ranking side panel (the view; the damage entry of the same name is the boss's).
class ForestBossDamage : public GpuLayerDisplayBase {
public:
    static constexpr double PANEL_W = 600, ROW_STEP = 50, BAR_W = 181;
    explicit ForestBossDamage(GpuContentDisplayBase* host) : host_(host) {}
    void setSize(double w, double h);
    void showForestDamage(const std::vector<ForestBossDamageUiDataPtr>& rows);
    void arrowY(double stageY);
    void dispose() override;

    // --- state (tests)
    const std::vector<std::shared_ptr<UITextField>>& percents() const { return percents_; }
    const std::vector<double>& fillWidths() const { return fills_; }
    bool scrolls() const { return scrolls_; }
    const std::shared_ptr<ScrollPanel>& scroll() const { return scroll_; }
    double arrow() const;

private:
    void clearEntries();
    GpuContentDisplayBase* host_;
    double w_ = 1280, h_ = 720;
    std::shared_ptr<GpuLayerDisplayBase> holder_, entries_;
    std::shared_ptr<ScrollPanel> scroll_;
    gpu::ImagePtr arrow_;
    std::vector<std::shared_ptr<UITextField>> percents_;
    std::vector<double> fills_;
    bool scrolls_ = false;
};

}  // namespace forestui

}  // namespace vt
