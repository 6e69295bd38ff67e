#pragma once
// The exploration grid (sub-view 1): one area's cells as an isometric diamond lattice over the area's picture,
// the bottom bar (cost of one exploration, treasures left, reveal-all button), the boss box of the player's own
// unbeaten boss and the floating cost label over the cell just explored. It holds no game state: the module
// sets the grid, each cell's state and event, the counters and the boss; a tap on an open cell, on the reveal
// button or on the boss box goes to the module as the screen's UI event.
//
// Cells are plain pictures of one lattice container (a grid of 20 x 20 is 400 cells), and one tap area over
// the lattice resolves a tap to its cell by the lattice's own geometry.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/worldmap/ForestUiData.h"
#include "features/worldmap/ui/ForestPicture.h"

namespace vt {

class GpuContentDisplayBase;
class UISimpleButton;
class UITextField;
class UIDummy;
class ShareSmallUICard;
class UIPctLine;
class UIGpuAnimationNew;

class ForestSearch : public GpuLayerDisplayBase {
public:
    static constexpr double CELL_DX = 91, CELL_DY = 46;
    static constexpr double GRID_X = 553;

    explicit ForestSearch(GpuContentDisplayBase* host) : host_(host) {}

    // The top-left corner of cell (x, y)'s frame in the lattice, for a view h high: (0, 0) is the bottom corner
    // of the lattice, (X - 1, Y - 1) the top one.
    static std::pair<double, double> cellOrigin(int32_t x, int32_t y, double h);
    // The cell whose diamond holds a lattice point; none off every diamond of an X x Y grid.
    static std::optional<std::pair<int32_t, int32_t>> cellAt(double px, double py, int32_t columns, int32_t rows, double h);

    void setSize(double w, double h);
    void setForestSearch(const ForestEntranceUiDataPtr& area);
    void setMap(int32_t columns, int32_t rows);
    void searchNeedActionPoint(int32_t cost);
    void setSearchItemState(int32_t x, int32_t y, int32_t state, bool animate = false);
    void setSearchItemEvent(int32_t x, int32_t y, int32_t type, const RewardUiDataPtr& prize = nullptr);
    void treasureBoxNum(int32_t n);
    void vipShowForestTypeBtnIsEnabled(bool enabled);
    void setBossData(const ForestBossUiDataPtr& boss, bool animate = false);
    void guildHelpBtnIsVisible(bool visible) { guildHelp_ = visible; }
    void reduceActionPoint(int32_t cost, int32_t x, int32_t y);
    void clearPanel();
    void dispose() override;

    // A tap at a lattice point, as the tap area reports it: the topmost cell whose tap rectangle holds the point
    // answers for its own diamond, else for the first of its neighbours (x - 1, y), (x + 1, y), (x, y + 1),
    // (x, y - 1) whose diamond holds it.
    void tapAt(double px, double py);
    static bool inCellRect(double px, double py, int32_t x, int32_t y, double h);
    static std::optional<std::pair<int32_t, int32_t>> ownerAt(double px, double py, int32_t columns, int32_t rows, double h);
    void tapBoss();
    void tapReveal();
    // The tutorial's tap on the open cell it was told of; false when there is none or it is no longer open.
    bool guideSearchCell();
    // The escape countdown as the boss box shows it: hours past 24 as they are, never below 00:00:00.
    static std::string countdownText(double msLeft);

    // --- state (tests)
    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }
    int32_t stateOf(int32_t x, int32_t y) const;
    // A cell's tile as the stage shows it; none off the grid or off the stage.
    std::optional<gpu::Rectangle> cellBox(int32_t x, int32_t y) const;
    // The open cell reported to the tutorial; none before.
    const std::optional<std::pair<int32_t, int32_t>>& guideCell() const { return guideCell_; }
    int32_t eventOf(int32_t x, int32_t y) const;
    double portalAlpha(int32_t x, int32_t y) const;
    bool bossShown() const;
    double cellAlpha(int32_t x, int32_t y) const;
    bool revealPlaying() const { return bossReveal_ != nullptr; }
    const ForestBossUiDataPtr& boss() const { return boss_; }
    // The boss box's card and hp bar (none while no boss is shown).
    const std::shared_ptr<ShareSmallUICard>& bossCard() const { return bossCard_; }
    const std::shared_ptr<UIPctLine>& bossHpBar() const { return hpBar_; }
    // The boss box: the card in its head frame on the left, the plates, the hp bar and the countdown right of it.
    static constexpr double HEAD_X = 14, HEAD_Y = 44, HEAD = 90, HEAD_CARD = 120;
    static constexpr double PLATE_X = 122, PLATE_Y = 8, PLATE_W = 170, PLATE_H = 36, PLATE_CAP = 30, LEVEL_X = 306;
    static constexpr double HP_Y = 70;
    static constexpr int32_t HP_W = 244, HP_H = 18, HP_SEGMENTS = 30;
    const std::shared_ptr<UITextField>& treasureText() const { return treasureText_; }
    // The bottom bar's cost of one exploration: its caption, the action-point icon and the number.
    const std::shared_ptr<UITextField>& costCaption() const { return costText_; }
    const gpu::ImagePtr& costIcon() const { return costIcon_; }
    const std::shared_ptr<UITextField>& costNumber() const { return costNumber_; }
    const std::shared_ptr<UITextField>& countdown() const { return countdown_; }
    const std::shared_ptr<UISimpleButton>& revealButton() const { return reveal_; }
    const std::shared_ptr<GpuLayerDisplayBase>& lattice() const { return lattice_; }
    const std::shared_ptr<UITextField>& costLabel() const { return costLabel_; }
    // Whether the floating cost is on the view (from a cost until its motion ends).
    bool costLabelShown() const;
    bool guildHelpVisible() const { return guildHelp_; }
    // The prize card a treasure cell shows; null for any other cell.
    const std::shared_ptr<ShareSmallUICard>& prizeOf(int32_t x, int32_t y) const;

private:
    struct Cell {
        int32_t state = 0;
        int32_t event = 0;
        gpu::ImagePtr ground, lock, open;
        gpu::DisplayObjectPtr portal;  // the portal movie (its picture without the movie)
        std::shared_ptr<ShareSmallUICard> prize;
        MultiLayerMcPtr treasure, explored;
    };
    Cell* cell(int32_t x, int32_t y);
    const Cell* cell(int32_t x, int32_t y) const;
    void build();
    void raise(const MessagePtr& e);
    // Asks to explore an open cell; false for any other.
    bool searchCell(int32_t x, int32_t y);
    void resolveFrom(std::pair<int32_t, int32_t> owner, double px, double py);
    // A looping or one-shot movie of the shared UI movies on the screen's atlas, taking no touch; null when the
    // movie is not installed.
    MultiLayerMcPtr movie(const char* name, bool loop) const;
    // Alpha from one end to the other over 7 frames, exactly on the end at the 7th; then end.
    void fade(std::vector<gpu::DisplayObjectPtr> objects, double from, double to, std::function<void()> end = {});
    void stepFades();
    void endReveal();
    void tick();

    GpuContentDisplayBase* host_;
    double w_ = 1280, h_ = 720;
    ForestEntranceUiDataPtr area_;
    int32_t columns_ = 0, rows_ = 0;
    std::vector<Cell> cells_;
    int32_t treasures_ = 0;
    std::shared_ptr<GpuLayerDisplayBase> bar_, lattice_, bossBox_;
    std::shared_ptr<UIDummy> tapArea_;
    // The touch under way: the cell it began on, whether it is inside that cell's rectangle and whether it left it.
    std::optional<std::pair<int32_t, int32_t>> touchCell_;
    bool touchInside_ = false, touchLeft_ = false;
    std::shared_ptr<UITextField> costText_, costNumber_, treasureText_, countdown_, costLabel_;
    gpu::ImagePtr costIcon_;
    std::shared_ptr<UISimpleButton> reveal_;
    ForestBossUiDataPtr boss_;
    std::shared_ptr<ShareSmallUICard> bossCard_;
    std::shared_ptr<UIPctLine> hpBar_;
    bool guildHelp_ = false;
    bool guideReported_ = false;  // the first open cell went to the tutorial
    std::optional<std::pair<int32_t, int32_t>> guideCell_;
    ForestPicture picture_;
    TimerHandle tick_, fadeStep_, revealEnd_;
    std::shared_ptr<GpuLayerDisplayBase> label_;
    std::shared_ptr<UIGpuAnimationNew> labelAni_;
    struct Fade {
        std::vector<gpu::DisplayObjectPtr> objects;
        double from = 0, to = 1;
        int32_t frame = 0;
        std::function<void()> end;
    };
    std::vector<Fade> fades_;
    MultiLayerMcPtr bossReveal_;  // the boss reveal while it plays
};

}  // namespace vt
