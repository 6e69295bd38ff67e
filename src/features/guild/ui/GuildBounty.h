#pragma once
// The bounty sub-screen (key 5) with its two views, one shown at a time: the request view (hero cards with
// their fragments in a grid paged by swipe, eight a page under page dots, the selected one's large picture with
// its reward cards, the request button and the posts-left line) and the in-bounty view (the same pictures, the
// received bar and the countdown). Each view keeps what it was last given while the other shows. The grid
// outlives the drawings of the sub-screen: only a new list rebuilds it, so its page and rows stay.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "features/guild/IPanelGuild.h"
#include "features/guild/ui/GuildSubScreen.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class ListItem;
class ListPanel;
class ScrollPanel;
class UITextField;

class GuildBounty : public GuildSubScreen, public IGuildBounty {
public:
    static constexpr int32_t BAR_W = 200;
    // The request view's grid: cells of four a line, two lines a page, in a window of its own at the list's
    // corner (the page dots below it); and the in-bounty view's bar.
    static constexpr int32_t BOUNTY_LIST_X = 40, BOUNTY_LIST_Y = 140, BOUNTY_CELL_W = 150, BOUNTY_CELL_H = 220;
    static constexpr int32_t BOUNTY_COLUMNS = 4, BOUNTY_LINES = 2, BOUNTY_VIEW_W = 600, BOUNTY_VIEW_H = 440;
    static constexpr int32_t BOUNTY_BAR_X = 780, BOUNTY_BAR_Y = 204;
    // The request view's two windows: the grid's on the left, the selected row's on the right; their tops stand
    // below the top bar's back button (which ends 113 down), over the right window's corner.
    static constexpr int32_t LEFT_WINDOW_X = 10, LEFT_WINDOW_W = 660, RIGHT_WINDOW_X = 685, RIGHT_WINDOW_W = 515,
                             WINDOW_Y = 115, WINDOW_H = 560;
    // Reward cards: their width, the step between two and the column they are centred in.
    static constexpr double BOUNTY_CARD_W = 90, BOUNTY_CARD_GAP = 92, BOUNTY_COLUMN = 180;

    explicit GuildBounty(GuildContent* content);
    ~GuildBounty() override;
    // A new list of rows (none: the list area empties and the selection stays); the first becomes the selected.
    void showHeroList(const std::optional<std::vector<GuildBountyUiDataPtr>>& rows) override;
    void lastTime(int32_t count) override;
    void inBounty(bool on) override;
    void setHeroData(const GuildBountyUiDataPtr& row) override;
    void setTaskPropNum(int32_t received, int32_t needed) override;
    void endTime(double ms) override;
    void dispose() override;

    // A touched row becomes the selected one: the marks of the built rows and the right window follow.
    void selectBountyRow(const GuildBountyUiDataPtr& row);
    // Whether the row's hero is the selected row's.
    bool isBountySelected(const GuildBountyUiDataPtr& row) const;
    void pressBountyRequest();
    // The received bar's width: full from received = needed on.
    static int32_t barWidth(int32_t received, int32_t needed);
    // A hero row's fragment count: the count alone once the hero's stars are at their top.
    static std::string fragmentText(const HeroUiData& hero);

    const std::vector<GuildBountyUiDataPtr>& bountyRows() const { return rows_; }
    const GuildBountyUiDataPtr& bountySelected() const { return selected_; }
    bool running() const { return running_; }
    // The posts-left line and time-left text as last drawn (null before).
    const std::shared_ptr<UITextField>& bountyPostsLine() const { return postsLine_; }
    const std::shared_ptr<UITextField>& bountyTimeLine() const { return timeLine_; }
    // The request view's grid and its paged window (null before the first list is drawn, or with none).
    const std::shared_ptr<ListPanel>& bountyList() const { return list_; }
    const std::shared_ptr<ScrollPanel>& bountyScroll() const { return scroll_; }

private:
    void draw(GpuLayerDisplayBase& v) override;
    void clear() override;
    void drawRow(GpuLayerDisplayBase& v, const GuildBountyUiDataPtr& row, int32_t x, int32_t y);
    void drawSelected();
    void makeList();
    void disposeList();
    void onRowClick(ListItem* row);
    void addRewardCards(GpuLayerDisplayBase& v, const std::vector<RewardUiDataPtr>& rewards, double x, double y);
    std::string timeText() const;
    void tick(const amf::Value&);

    std::vector<GuildBountyUiDataPtr> rows_;
    GuildBountyUiDataPtr selected_;
    bool running_ = false;
    GuildBountyUiDataPtr hero_;
    int32_t received_ = 0, needed_ = 0;
    std::optional<double> end_;
    std::optional<int32_t> postsLeft_;
    std::shared_ptr<UITextField> postsLine_, timeLine_;
    // The grid in its paged window, on a holder that each drawing puts into the new body; a new list marks it
    // to be made again at the next drawing (the atlas may not be loaded before).
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> scroll_;
    gpu::SpritePtr holder_;
    bool listStale_ = false;
    // The right window of the request view (the selected row's picture and cards), redrawn alone on a touch.
    std::shared_ptr<GpuLayerDisplayBase> selectedView_;
    // The countdown, once a second while a bounty runs.
    TimerHandle tick_;
};

}  // namespace vt
