#pragma once
// The hero bag, the first view of the hero screen: a two-column scrolling grid of the owned heroes and, under a
// header of their own, the heroes the player collects fragments for, filtered by five type tabs (all, then
// types 0 to 3). The bag keeps the order of the lists it is given; an empty cell after an odd count of owned
// heroes starts the fragment section on a fresh grid row. A tap on an owned hero, or on a fragment hero short
// of fragments, goes to the row callback (the frame shows that hero); a tap on a fragment hero with enough
// fragments asks to summon it. A touch that slides more than 5 units before its release is a drag and opens
// nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/tween/UIAlphaAnimation.h"
#include "features/hero/HeroEvents.h"

namespace vt {

class HeroContent;
class ScrollPanel;
class ShareSmallUICard;
class UITabGroup;
class UITextField;

using HeroBagClickFn = std::function<void(const HeroUiDataPtr&)>;

// What both rows share: the record, the head card loaded later, and the touch over the whole row.
class HeroBagRow : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 480, HEIGHT = 135;
    // How far a touch may slide (stage units, up or down) and still count as a tap.
    static constexpr double DRAG_DISTANCE = 5;

    explicit HeroBagRow(HeroContent* frame) : frame_(frame) {}
    // Empties the row and draws the record; nothing for a null record or before the frame has its textures.
    virtual void initData(const HeroUiDataPtr& hero) = 0;
    // Draws the hero's icon into the head: greyed for a fragment hero, never touchable.
    void initHeroRes();
    // Draws the record again and, when the head was already loaded, loads it again.
    void redraw(const HeroUiDataPtr& hero);
    void dispose() override;

    // The touch: press, moves and the release at stage y; leaving the area ends it without an action.
    void press(double stageY);
    void move(double stageY);
    void leave();
    void release();
    bool dragging() const { return drag_; }

    const HeroUiDataPtr& hero() const { return hero_; }
    bool headLoaded() const { return headLoaded_; }

    HeroBagClickFn clickItemCb;

protected:
    // Empties the row for a new drawing; false when there is nothing to draw.
    bool begin(const HeroUiDataPtr& hero);
    // The head card at its place (drawn into by initHeroRes).
    void placeHead();
    // The touch area over the whole row, on top of everything it shows.
    void addTouchArea();
    virtual void onRelease() = 0;

    HeroContent* frame_;
    HeroUiDataPtr hero_;
    std::shared_ptr<ShareSmallUICard> head_;
    bool headLoaded_ = false;
    bool drag_ = false;
    double pressY_ = 0;
};

// An owned hero: quality-tinted backdrop, head, plate, experience bar, stars, fighting number, red dot.
class HeroBagItem : public HeroBagRow {
public:
    using HeroBagRow::HeroBagRow;
    void initData(const HeroUiDataPtr& hero) override;
    bool dotShown() const { return dot_; }

private:
    void onRelease() override;
    bool dot_ = false;
};

// A hero collected by fragments: greyed head, name, fragment bar and count, a padlock or the ready glow.
class HeroBagFragmentItem : public HeroBagRow {
public:
    explicit HeroBagFragmentItem(HeroContent* frame);
    ~HeroBagFragmentItem() override;
    void initData(const HeroUiDataPtr& hero) override;
    // Enough fragments to summon.
    bool ready() const;
    void dispose() override;
    // The ready glow's pulse: 0.05 of opacity a frame down to 0 and back up to 1 while the row is on the stage,
    // until the row is drawn again or goes.
    bool pulsing() const { return pulse_ && pulse_->isRunning(); }
    const gpu::DisplayObjectPtr& glow() const { return glow_; }

private:
    void onRelease() override;
    void onStage(gpu::Event&);
    void offStage(gpu::Event&);
    void unlisten();
    gpu::DisplayObjectPtr glow_;
    std::unique_ptr<UIAlphaAnimation> pulse_;
};

// The grid: list position p stands in column p mod 2 (500 apart) and grid row p div 2 (140 apart); the header
// of the fragment section takes 46 units in the grid row of the first fragment hero, and every row from there
// on stands that much lower. Rows are kept by design id, so a refresh finds them again.
class HeroBagList : public GpuLayerDisplayBase {
public:
    static constexpr double COLUMN_DX = 500, ROW_DY = 140, HEADER_H = 46, WIDTH = 980;
    explicit HeroBagList(HeroContent* frame) : frame_(frame) {}
    ~HeroBagList() override;

    // New rows for every record; null entries keep their place empty.
    void showList(const std::vector<HeroUiDataPtr>& entries);
    // The rows of the last build laid out again for the entries (an owned row draws its new record).
    void refreshHeroList(const std::vector<HeroUiDataPtr>& entries);
    // The heads, one after another: position p after p x 10 ms of real time (at least a frame).
    void initHeroRes();
    // Redraws the owned row of the record's id.
    void refreshHero(const HeroUiDataPtr& hero);
    void dispose() override;

    // Where the row at list position p stands, below the header or not.
    static std::pair<double, double> cellOf(size_t p, bool belowHeader);

    // The row at each list position (null for a null entry).
    const std::vector<std::shared_ptr<HeroBagRow>>& rows() const { return rows_; }
    // The rows built, in list order.
    std::vector<std::shared_ptr<HeroBagRow>> builtRows() const;
    // The header's text (null when the list has no fragment hero).
    const std::shared_ptr<UITextField>& header() const { return header_; }

    HeroBagClickFn clickItemCb;

private:
    void layout(const std::vector<HeroUiDataPtr>& entries, bool create);
    void drawHeader(size_t p);
    void clear();

    HeroContent* frame_;
    std::map<std::string, std::shared_ptr<HeroBagRow>> byDataId_;
    std::vector<std::shared_ptr<HeroBagRow>> rows_;
    std::vector<TimerHandle> heads_;  // a new build drops the loads still due from the last
    std::shared_ptr<UITextField> header_;
};

class HeroBagContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TAB_ALL = -1;
    static constexpr int32_t VIEW_W = 995, VIEW_H = 470;
    // The tab row's skins reach 86 below its y (its underline 85): the list starts clear of them, so its first
    // row is whole and takes its own taps, and still ends inside the frame (-10 to 550).
    static constexpr double TABS_Y = -60, LIST_Y = 30;
    static std::shared_ptr<HeroBagContent> create(HeroContent* frame);
    explicit HeroBagContent(HeroContent* frame) : frame_(frame) {}
    ~HeroBagContent() override;

    // The grid takes it when it is first built.
    void registerClickItemCallback(HeroBagClickFn f) { clickItem_ = std::move(f); }
    // A full refill goes back to the "all" tab and builds the rows anew; a refresh keeps the tab and the rows.
    void initHeroListData(const std::vector<HeroUiDataPtr>& heroes, const std::vector<HeroUiDataPtr>& fragments,
                          bool isRefresh = false);
    // Puts the record in place of its entry in every list, and redraws its row when the grid shows one.
    void refreshHero(const HeroUiDataPtr& hero);
    // A tab touched: that type's list (the full list for TAB_ALL), built anew.
    void selectTab(int32_t type);
    void dispose() override;

    int32_t curTab() const { return curTab_; }
    // The entries the grid shows (the tab's list, null entries included).
    const std::vector<HeroUiDataPtr>& shown() const;
    const std::shared_ptr<HeroBagList>& grid() const { return grid_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }

private:
    void build();
    void showList(bool refresh);

    HeroContent* frame_;
    HeroBagClickFn clickItem_;
    std::vector<HeroUiDataPtr> all_;
    std::array<std::vector<HeroUiDataPtr>, 4> byType_{};
    bool built_ = false;  // a list was given
    int32_t curTab_ = TAB_ALL;
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<HeroBagList> grid_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

}  // namespace vt
