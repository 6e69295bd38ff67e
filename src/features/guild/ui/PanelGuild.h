#pragma once
// The guild screen ("PanelGuild"): the facade PanelGuild passes every call of IPanelGuild to its content root
// GuildContent, which shows one sub-view at a time under the title: the guild list with its search (0) and
// the create form (1) under the join and create tabs, the guild home with its board and chat (2) and the
// information view with its detail, member and application tabs (3). It never talks to the server: its
// controls raise the guild's UI events, which SocietyModule answers, and the module fills it through
// IPanelGuild, the patrol view (4) with its two slots and the hero list, and the bounty view (5) with its
// request view (hero cards with their fragments in a grid paged by swipe, eight a page under page dots, the
// selected one's large picture with its reward cards) and its in-bounty view (the same pictures, received bar
// and countdown). The request view's grid outlives the redraws of the view: only a new list rebuilds it, so
// its page and its rows stay as they were while the view is redrawn or another view is shown. Classic input
// fields (search, guild name) live on the overlay layer and are made anew each time their sub-view is shown;
// every switch empties the overlay first. A chat line and a new notice are typed into the shared input screen
// on the top layer. Calls before the textures are loaded are kept and applied
// once the frame is built.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/texture/ImageWrapper.h"
#include "features/guild/IPanelGuild.h"
#include "features/guild/ui/GuildListView.h"

namespace vt {

class GuildModifyApplyLimitLevel;
class GuildNotice;
class GuildPatrolItem;
class ListItem;
class ListPanel;
class ScrollPanel;
class UI2DTextField;
class UISimpleButton;
class UITextField;
class UITabGroup;

class GuildContent : public GpuContentDisplayBase {
public:
    // The board's window on the home view.
    static constexpr int32_t BOARD_X = 360, BOARD_Y = 130;
    // Where the lists stand, and their windows: the guild search list and the other guilds ten to a page, the
    // members and the applicants all on one page.
    static constexpr int32_t SEARCH_LIST_X = 175, SEARCH_LIST_Y = 240, SEARCH_VIEW_H = 390;
    static constexpr int32_t OTHER_LIST_X = 175, OTHER_LIST_Y = 170, OTHER_VIEW_H = 490;
    static constexpr int32_t MEMBER_LIST_X = 181, MEMBER_LIST_Y = 180, MEMBER_VIEW_H = 480;
    static constexpr int32_t APPLY_LIST_X = 140, APPLY_LIST_Y = 170, APPLY_VIEW_H = 435;
    static constexpr int32_t GUILDS_PER_PAGE = 10;
    // The window of the guild lists (search and other guilds): 970 x 570, 10 left of and 20 below a centred
    // 960 x 570 area.
    static constexpr int32_t GUILD_WINDOW_W = 970, GUILD_WINDOW_H = 570, GUILD_WINDOW_X = (1280 - 960) / 2 - 10,
                             GUILD_WINDOW_Y = (720 - 570) / 2 + 20;
    // The patrol view: the hero list on the left, the two slots on the right, slot 0 above slot 1.
    static constexpr int32_t PATROL_LIST_X = 140, PATROL_LIST_Y = 130, PATROL_VIEW_H = 485;
    static constexpr int32_t PATROL_SLOT_X = 610, PATROL_SLOT_Y = 150, PATROL_SLOT_STEP = 270;
    // The member buttons' row under the member list: promote, demote, kick out.
    static constexpr int32_t MEMBER_BUTTON_Y = 662, MEMBER_BUTTON_X[3] = {560, 760, 960}, MEMBER_BUTTON_W = 180;
    // The create form's name limit: 12 units, a CJK ideograph counting 2.
    static constexpr int32_t NAME_UNITS = 12;
    // The create form's cash button.
    static constexpr int32_t CREATE_X = 540, CREATE_Y = 400;

    GuildContent();
    ~GuildContent() override;
    void setSize(double w, double h) override;
    void show() override;
    void dispose() override;

    void showPanel(int32_t index);
    int32_t shownPanel() const { return shown_; }
    // Whether the top bar's back may leave the information view for the home view; from the other guilds it
    // goes back to the details instead.
    bool isBackPanel();
    // The applicant-level dialog over the applicants' view, alone on the animation layer while open.
    void openApplyLevel();
    void closeApplyLevel();
    bool applyLevelOpen() const { return applyLevelOpen_; }
    const std::shared_ptr<GuildModifyApplyLimitLevel>& applyLevelDialog() const { return applyLevelDialog_; }
    // Whether the animation layer (the dialog's) takes touches.
    void aniLayerTouchable(bool on);
    // The shown view plays the common fade-in and joins the frame at its end.
    void fadeShown();
    // Whether the shown view stands in the frame (not while it fades in).
    bool viewShown() const;
    bool built() const { return built_; }
    const std::shared_ptr<UITabGroup>& tabGroup() const { return tabs_; }
    const gpu::SpritePtr& backgroundHolder() const { return bgHolder_; }
    // A 1280 x 960 picture centred on the screen, on the UI root's background layer.
    void bgImg(const ImageView& bitmap);
    void clearPanel();

    // The records each sub-view shows now (tests read them too).
    std::vector<GuildUiDataPtr> searchList;
    int32_t createCash = 0;
    GuildUiDataPtr home;
    std::vector<GuildNoticeUiDataPtr> board;
    bool boardReceived = false;
    bool infoTips = false, applyTips = false;
    GuildMembersUiDataPtr self;
    GuildUiDataPtr detail;
    std::string notice;
    std::vector<GuildMembersUiDataPtr> members;
    int32_t onLine = 0, total = 0;
    std::optional<std::vector<GuildApplyUiDataPtr>> applications;
    int32_t applyLevel = 0;
    std::vector<GuildUiDataPtr> others;
    // Which tab of the information view shows: 0 detail, 1 members, 2 applications, 3 other guilds.
    int32_t infoTab = 0;
    std::vector<GuildTaskHeroUiDataPtr> patrolHeroes;
    std::map<int32_t, GuildTaskHeroUiDataPtr> patrolSlots;
    int32_t vipLevel = 0;
    double patrolReduce = 0;
    // The member row selected (none after each new list).
    GuildMembersUiDataPtr selectedMember;
    // The bounty view: the request view's rows and selection, and what the in-bounty view was last given.
    static constexpr int32_t BAR_W = 200;
    // The request view's grid: cells of four a line, two lines a page, in a window of its own at the list's
    // corner (the page dots below it); and the in-bounty view's bar.
    static constexpr int32_t BOUNTY_LIST_X = 40, BOUNTY_LIST_Y = 120, BOUNTY_CELL_W = 150, BOUNTY_CELL_H = 220;
    static constexpr int32_t BOUNTY_COLUMNS = 4, BOUNTY_LINES = 2, BOUNTY_VIEW_W = 600, BOUNTY_VIEW_H = 440;
    static constexpr int32_t BOUNTY_BAR_X = 780, BOUNTY_BAR_Y = 204;
    // Reward cards: their width, the step between two and the column they are centred in.
    static constexpr double BOUNTY_CARD_W = 90, BOUNTY_CARD_GAP = 92, BOUNTY_COLUMN = 180;
    std::vector<GuildBountyUiDataPtr> bountyRows;
    GuildBountyUiDataPtr bountySelected;
    bool bountyRunning = false;
    GuildBountyUiDataPtr bountyHero;
    int32_t bountyReceived = 0, bountyNeeded = 0;
    std::optional<double> bountyEnd;
    // The posts left today, shown under the request button once given.
    std::optional<int32_t> bountyPostsLeft;

    // Redraws the sub-view shown, if it is the one of that index.
    void redraw(int32_t index);
    // Refreshes of the view shown that redraw only what changed in it (its objects, the typed text and the
    // lists' scroll stay); a view not shown just keeps the record for its next drawing.
    void refreshSearchList();
    void needCash(int32_t cash);
    void refreshHome();
    void refreshDetail();
    void refreshMembersNum();
    void refreshApplyLevel();
    void refreshApplyTips();
    // The view shown (or fading in) and what its refreshes redraw in place (null when that view is not drawn).
    const std::shared_ptr<GpuLayerDisplayBase>& shownView() const { return view_; }
    const std::shared_ptr<UITextField>& homeTitle() const { return homeTitle_; }
    const gpu::ImagePtr& homeTips() const { return homeTips_; }
    const std::shared_ptr<UITextField>& createCost() const { return createCost_; }
    const std::shared_ptr<UISimpleButton>& createButton() const { return createBtn_; }
    const std::shared_ptr<UITextField>& detailRow(size_t i) const { return detailRows_[i]; }
    const std::shared_ptr<UITextField>& levelFigure() const { return levelFigure_; }
    // The details' emblem.
    static constexpr int32_t EMBLEM_X = 760, EMBLEM_Y = 160;
    const std::shared_ptr<UITextField>& noticeText() const { return noticeText_; }
    // The details' notice window (null while the details are not drawn).
    const std::shared_ptr<ScrollPanel>& noticeScroll() const { return noticeScroll_; }
    static constexpr int32_t NOTICE_VIEW_W = 315, NOTICE_VIEW_H = 180, NOTICE_WRAP_W = 280;
    const std::shared_ptr<UITextField>& onlineText() const { return onlineText_; }
    const std::shared_ptr<UITextField>& applyLevelText() const { return applyLevelText_; }
    const gpu::ImagePtr& applyTipsMark() const { return applyTipsMark_; }
    // Whether a guild name has reached its width: one more character, as wide as its first, would pass 12 units
    // (a CJK ideograph counting 2).
    static bool nameFull(const std::string& name);
    // The time left to an end, as hours, minutes and seconds of two digits.
    static std::string countdown(double endMs, double nowMs);
    // A tapped hero of the patrol list: a free one goes into the lowest free slot (else the lowest whose hero is
    // only chosen, which turns free), a chosen one leaves its slot, the others stay as they are.
    void choosePatrolHero(const GuildTaskHeroUiDataPtr& hero);
    // The patrol time the VIP level saves, as "-", the whole percent and "%".
    static std::string patrolSavedText(double fraction);
    // A new hero list: its rows, and the slots bound to their entries.
    void showPatrolList();
    // Draws the row of that entry again, when it is built.
    void redrawPatrolRow(const GuildTaskHeroUiDataPtr& entry);
    GuildPatrolItem& patrolSlotItem(int32_t slot) { return *patrolSlotItems_[size_t(slot & 1)]; }
    GuildListView& patrolView() { return *patrolView_; }
    GuildNotice& noticeBoard() { return *noticeBoard_; }
    // A new list of bounty rows (none: the list area empties and the selection stays); the first becomes the
    // selected one.
    void showBountyHeroList(const std::optional<std::vector<GuildBountyUiDataPtr>>& rows);
    // A touched bounty row becomes the selected one: the marks of the built rows and the right window follow.
    void selectBountyRow(const GuildBountyUiDataPtr& row);
    // Whether the row's hero is the selected row's.
    bool isBountySelected(const GuildBountyUiDataPtr& row) const;
    // The received bar's width: full from received = needed on.
    static int32_t barWidth(int32_t received, int32_t needed);
    // A hero row's fragment count: the count alone once the hero's stars are at their top.
    static std::string fragmentText(const HeroUiData& hero);

    // Which member buttons exist for the player's own position, and which are usable for the selected member.
    struct MemberButtons {
        bool promote = false, demote = false, kick = false;
    };
    static MemberButtons memberButtonsShown(int32_t ownPost);
    static MemberButtons memberButtonsEnabled(const GuildMembersUiData* self, const GuildMembersUiData* selected);
    // A released touch on a member row: it becomes the selected one unless the player is an ordinary member.
    void selectMember(const GuildMembersUiDataPtr& member);
    bool isMemberSelected(const GuildMembersUiDataPtr& member) const;
    // The member buttons as drawn last (null when not shown).
    const std::shared_ptr<UISimpleButton>& memberButton(int32_t i) const { return memberButtons_[size_t(i)]; }
    // The lists (made with the content).
    GuildListView& searchView() { return *searchView_; }
    GuildListView& otherView() { return *otherView_; }
    GuildListView& memberView() { return *memberView_; }
    GuildListView& applyView() { return *applyView_; }

    // The controls' actions, as their releases run them.
    void pressSearch();
    void pressCreate();
    // The chat button and the notice's modify button: the shared input screen on the top layer, whose send
    // raises the chat line or the new notice.
    void pressSendChat();
    void pressModifyNotice();
    void pressBountyRequest();
    // The back step (the top bar's back button and the frame's own).
    void pressBack();
    void raise(const std::shared_ptr<DisplayEvent>& e);

    const std::shared_ptr<UI2DTextField>& field() const { return field_; }
    // The bounty's posts-left line and time-left text as last drawn (null before).
    const std::shared_ptr<UITextField>& bountyPostsLine() const { return bountyPostsLine_; }
    const std::shared_ptr<UITextField>& bountyTimeLine() const { return bountyTimeLine_; }
    // The request view's hero grid and its paged window (null before the first list is drawn, or with none).
    const std::shared_ptr<ListPanel>& bountyList() const { return bountyList_; }
    const std::shared_ptr<ScrollPanel>& bountyScroll() const { return bountyScroll_; }

    // The frame, once the textures are in (the loaded callback; a benchmark without an atlas calls it).
    void build();

private:
    bool drawnInPlace(int32_t index, int32_t tab = -1) const;
    std::array<std::string, 5> detailTexts() const;
    void placeNotice(GpuLayerDisplayBase& v, double x, double y);
    void wrapNotice(GpuLayerDisplayBase& v, double x, double y);
    void dropNotice();
    std::string homeTitleText() const;
    std::string createCostText() const;
    // The create button by the name typed: run on each entry of the create view.
    void applyNameRule();
    void clearView();
    void drawSearch(GpuLayerDisplayBase& v);
    void drawGuildHeads(GpuLayerDisplayBase& v, int32_t x, int32_t y);
    void drawGuildWindow(GpuLayerDisplayBase& v, int32_t listX, int32_t listY);
    void drawCreate(GpuLayerDisplayBase& v);
    void drawIndex(GpuLayerDisplayBase& v);
    void drawInfo(GpuLayerDisplayBase& v);
    void drawPatrol(GpuLayerDisplayBase& v);
    void drawBounty(GpuLayerDisplayBase& v);
    void drawBountyRow(GpuLayerDisplayBase& v, const GuildBountyUiDataPtr& row, int32_t x, int32_t y);
    void drawBountySelected();
    void makeBountyList();
    void disposeBountyList();
    void onBountyRowClick(ListItem* row);
    void addRewardCards(GpuLayerDisplayBase& v, const std::vector<RewardUiDataPtr>& rewards, double x, double y);
    std::string bountyTimeText() const;
    void tickBounty(const amf::Value&);
    void tickPatrol(const amf::Value&);
    void openInput(std::optional<int32_t> maxChar, std::function<void(const std::string&)> send);
    void makeField(double x, double y, double w, int32_t maxChars, bool withChange);
    void refreshMemberButtons();
    GuildTaskHeroUiDataPtr slotEntry(int32_t slot) const;
    void bindPatrolSlots();
    void onPatrolRowClick(ListItem* row);
    void onMemberRowClick(ListItem* row);
    std::shared_ptr<UISimpleButton> button(GpuLayerDisplayBase& v, const std::string& label, int32_t x, int32_t y,
                                           int32_t width, std::function<void()> action, bool red = false);
    double dx() const;
    double dy() const;

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    int32_t shown_ = -1;
    int32_t wanted_ = -1;
    std::shared_ptr<UITabGroup> tabs_;
    gpu::SpritePtr bgHolder_ = gpu::Sprite::create();
    std::shared_ptr<ImageWrapper> bg_;
    std::shared_ptr<GpuLayerDisplayBase> title_, view_;
    std::shared_ptr<UI2DTextField> field_;
    // Which view's field stands on the overlay, and what was typed into the search and name fields.
    int32_t fieldView_ = -1;
    std::string searchTyped_, nameTyped_;
    std::shared_ptr<UISimpleButton> createBtn_;
    std::shared_ptr<UITextField> bountyPostsLine_, bountyTimeLine_;
    std::shared_ptr<UITextField> homeTitle_, createCost_, noticeText_, onlineText_, applyLevelText_;
    std::array<std::shared_ptr<UITextField>, 5> detailRows_;
    std::shared_ptr<ScrollPanel> noticeScroll_;
    std::shared_ptr<UITextField> levelFigure_;
    std::shared_ptr<GpuLayerDisplayBase> noticePage_;
    gpu::ImagePtr homeTips_, applyTipsMark_;
    // The request view's grid in its paged window, on a holder that each redraw puts into the new view; a new
    // list of rows marks it to be made again at the next drawing (the atlas may not be loaded before).
    std::shared_ptr<ListPanel> bountyList_;
    std::shared_ptr<ScrollPanel> bountyScroll_;
    gpu::SpritePtr bountyHolder_;
    bool bountyListStale_ = false;
    // The right window of the request view (the selected row's picture and cards), redrawn alone on a touch.
    std::shared_ptr<GpuLayerDisplayBase> bountySelectedView_;
    std::unique_ptr<GuildListView> searchView_, otherView_, memberView_, applyView_, patrolView_;
    std::array<std::shared_ptr<GuildPatrolItem>, 2> patrolSlotItems_;
    std::unique_ptr<GuildNotice> noticeBoard_;
    std::array<std::shared_ptr<UISimpleButton>, 3> memberButtons_;
    FadeSlot fade_;
    std::shared_ptr<GuildModifyApplyLimitLevel> applyLevelDialog_;
    bool applyLevelOpen_ = false;
    // The patrol countdowns, once a second while the patrol view shows.
    TimerHandle patrolTick_;
    // The bounty countdown, once a second while the bounty view shows.
    TimerHandle bountyTick_;
};

class PanelGuild : public GpuDisplayBase, public IPanelGuild {
public:
    PanelGuild();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override;
    void hide() override;
    void clearPanel() override;
    const std::shared_ptr<GuildContent>& guildContent() const { return content_; }

    void showPanel(int32_t index) override { content_->showPanel(index); }
    int32_t shownPanel() const override { return content_->shownPanel(); }
    void setSearchList(const std::vector<GuildUiDataPtr>& list) override;
    void refreshGuildData(const GuildUiDataPtr& guild) override;
    void needCash(int32_t cash) override;
    void guildData(const GuildUiDataPtr& guild) override;
    void setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& list) override;
    void addNotice(const GuildNoticeUiDataPtr& entry) override;
    void refreshBountyData(const GuildNoticeUiDataPtr& entry) override;
    void infoTipsVisible(bool visible) override;
    void mySelfData(const GuildMembersUiDataPtr& self) override;
    void showGuildDetail(const GuildUiDataPtr& guild, const std::string& notice) override;
    void guildNotice(const std::string& notice) override;
    void showGuildMembers(const std::vector<GuildMembersUiDataPtr>& members) override;
    void setMembersNum(int32_t onLine, int32_t total) override;
    void showGuildApplyList(const std::optional<std::vector<GuildApplyUiDataPtr>>& list) override;
    void guildApplyLevel(int32_t level) override;
    void returnGuildApplyList() override;
    void removeApplyItem(const std::string& userId) override;
    void showOtherGuildList(const std::vector<GuildUiDataPtr>& list) override;
    void applyListTipsVisible(bool visible) override;
    void setVipLevel(int32_t level, double reduce) override;
    void showHeroList(const std::vector<GuildTaskHeroUiDataPtr>& heroes,
                      const std::map<int32_t, GuildTaskHeroUiDataPtr>& slots) override;
    void starTask(double beginTime, int32_t slot, int32_t cost) override;
    void endTask(int32_t slot) override;
    void showBountyHeroList(const std::optional<std::vector<GuildBountyUiDataPtr>>& rows) override;
    void lastTime(int32_t count) override;
    void inBounty(bool on) override;
    void setHeroData(const GuildBountyUiDataPtr& row) override;
    void setTaskPropNum(int32_t received, int32_t needed) override;
    void endTime(double ms) override;

private:
    std::shared_ptr<GuildContent> content_;
};

// Registers the guild screen's class with the UI root.
struct GuildScreens {
    static void install();
};

}  // namespace vt
