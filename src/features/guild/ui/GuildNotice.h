#pragma once
// The guild home's notice board. GuildNotice keeps the whole board list (oldest first) and shows one page of
// 20 entries in a vertical scroll view with a scroll bar; while the list holds more than a page, a pull past
// the page's end or top turns to the next page (shown from its top) or the previous one (shown scrolled to its
// bottom), one page a drag. A new list or an appended entry shows the last page scrolled to its bottom.
// GuildNoticeList draws a page: a day header (the date in the number font between two rules) before the
// page's first entry and before every entry of a later day, then each entry by its kind: a record as a bar
// with its text, a chat message as a bubble with the sender, the time and a pointer on the sender's side, a
// bounty call with the requester, the item's card, what the player owns, the received bar and the help
// button; a forest-boss call draws nothing. A changed bounty call is drawn again in its place alone.
//
// Life cycle: made with the guild content -> setNoticeAry (or nothing: appended entries are dropped) ->
// addNotice, refreshBountyData, page turns -> place into each redraw of the home view -> dispose.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/guild/GuildViews.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GuildContent;
class ScrollPanel;

class GuildNoticeList : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WIDTH = 640, GAP = 10;
    explicit GuildNoticeList(GuildContent* content) : content_(content) {}
    // Empties the view and draws the page's entries.
    void setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& page);
    // Draws the first drawn bounty call of the same requester again in its place.
    void refreshBountyData(const std::shared_ptr<GuildActivityBountyUiData>& call);
    double drawnHeight() const { return height_; }
    // Where each entry and each day header of the page begins (tests read them).
    const std::vector<double>& entryTops() const { return tops_; }
    const std::vector<double>& headerTops() const { return headerTops_; }

    // One entry's drawing into a widget at its top; answers its drawn height, shadows included.
    static double drawHeader(GuildContent* c, GpuLayerDisplayBase& v, const GuildNoticeUiData& e, double y);
    static double drawRecord(GuildContent* c, GpuLayerDisplayBase& v, const GuildRecordsUiData& e, double y);
    static double drawChat(GuildContent* c, GpuLayerDisplayBase& v, const GuildChatUiData& e, double y);
    static double drawBounty(GuildContent* c, GpuLayerDisplayBase& v, const std::shared_ptr<GuildActivityBountyUiData>& e);
    static constexpr double BOUNTY_HEIGHT = 107, BOX_H = 100, BAR_W = 325, BAR_Y = 68;
    // The help button: at the call's right end, centred on its box by the button's drawn height.
    static constexpr double HELP_W = 170, HELP_X = WIDTH - HELP_W - 10;
    // The received bar's width: full from received = asked on.
    static double barWidth(double received, double asked);

private:
    GuildContent* content_;
    std::vector<GuildNoticeUiDataPtr> page_;
    double height_ = 0;
    std::vector<double> tops_, headerTops_;
    // The drawn bounty calls in drawing order: the entry's index in the page and its drawing.
    std::vector<std::pair<size_t, std::shared_ptr<GpuLayerDisplayBase>>> bounties_;
};

class GuildNotice {
public:
    static constexpr int32_t PER_PAGE = 20, VIEW_W = 660, VIEW_H = 535, BOTTOM = 490;
    explicit GuildNotice(GuildContent* content);
    ~GuildNotice();
    GuildNotice(const GuildNotice&) = delete;
    GuildNotice& operator=(const GuildNotice&) = delete;

    void setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& list);
    void addNotice(const GuildNoticeUiDataPtr& entry);
    void refreshBountyData(const std::shared_ptr<GuildActivityBountyUiData>& call);
    // Puts the board into the widget's top layer at (x, y), drawing the current page first when needed.
    void place(GpuLayerDisplayBase& v, double x, double y);
    void dispose();
    void nextPage();
    void previousPage();

    bool received() const { return received_; }
    const std::vector<GuildNoticeUiDataPtr>& board() const { return board_; }
    int32_t page() const { return page_; }
    int32_t pageCount() const { return int32_t((board_.size() + PER_PAGE - 1) / PER_PAGE); }
    const std::shared_ptr<GuildNoticeList>& pageView() const { return pageView_; }
    const std::shared_ptr<ScrollPanel>& scroll() const { return scroll_; }
    const gpu::SpritePtr& holder() const { return holder_; }

private:
    void draw(bool toBottom);
    void drop();

    GuildContent* content_;
    std::vector<GuildNoticeUiDataPtr> board_;
    bool received_ = false, stale_ = false, toBottom_ = true;
    int32_t page_ = 0;
    gpu::SpritePtr holder_;
    std::shared_ptr<GuildNoticeList> pageView_;
    std::shared_ptr<ScrollPanel> scroll_;
};

}  // namespace vt
