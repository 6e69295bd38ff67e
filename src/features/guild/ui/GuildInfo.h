#pragma once
// The information sub-screen (key 3): the detail, member and application tabs (the applications for positions
// 0 to 2 only), the details with the notice in a window of its own, the members with the buttons of the
// player's position, the applicants with the level dialog over them, and the other guilds without the tabs.
// The four lists stay built while another tab or sub-screen shows.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/guild/IPanelGuild.h"
#include "features/guild/ui/GuildListView.h"
#include "features/guild/ui/GuildSubScreen.h"
#include "platform/gpu/Image.h"

namespace vt {

class GuildModifyApplyLimitLevel;
class LayerSprite;
class ListItem;
class ScrollPanel;
class UISimpleButton;
class UITabGroup;
class UITextField;

class GuildInfo : public GuildSubScreen, public IGuildInfo {
public:
    static constexpr int32_t OTHER_LIST_X = 175, OTHER_LIST_Y = 170, OTHER_VIEW_H = 490;
    // The members' column heads stand 30 above their list, below the tab row (its 80-high tabs from TAB_Y); the
    // 480-high list reaches near the screen's foot, so its buttons stand in a column to its right.
    static constexpr int32_t MEMBER_LIST_X = 90, MEMBER_LIST_Y = 215, MEMBER_VIEW_H = 480;
    static constexpr int32_t APPLY_LIST_X = 140, APPLY_LIST_Y = 170, APPLY_VIEW_H = 435;
    // The member buttons' column right of the member list, from its top: promote, demote, kick out (each skin 87
    // high whatever the height asked).
    static constexpr int32_t MEMBER_BUTTON_X = 1030, MEMBER_BUTTON_Y[3] = {215, 325, 435}, MEMBER_BUTTON_W = 200;
    // The details' emblem (120 x 150, below the tab row's rule at 175) and notice window.
    static constexpr int32_t EMBLEM_X = 760, EMBLEM_Y = 190;
    static constexpr int32_t NOTICE_VIEW_W = 315, NOTICE_VIEW_H = 180, NOTICE_WRAP_W = 280;
    // The tabs: 0 detail, 1 members, 2 applications, 3 other guilds.
    static constexpr int32_t TAB_DETAIL = 0, TAB_MEMBERS = 1, TAB_APPLY = 2, TAB_OTHERS = 3;
    // The tab row of pictures, 155 a tab; where a row of that many tabs starts on the 1280-wide design.
    static constexpr int32_t TAB_W = 155, TAB_Y = 90;
    static double tabRowX(size_t tabs);

    explicit GuildInfo(GuildContent* content);
    ~GuildInfo() override;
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
    bool applyListShown() const override { return onTab(TAB_APPLY) && current(); }
    void dispose() override;

    // Whether the top bar's back may leave for the home; an open level dialog closes first, and from the other
    // guilds it goes back to the details instead.
    bool isBackPanel();
    // The applicant-level dialog over the applicants, alone on this screen's animation layer while open; the
    // dialog makes that layer touchable as it opens (GuildContent::aniLayerTouchable).
    void openApplyLevel();
    void closeApplyLevel();
    bool applyLevelOpen() const { return applyLevelOpen_; }
    const std::shared_ptr<GuildModifyApplyLimitLevel>& applyLevelDialog() const { return applyLevelDialog_; }
    // The layer root that holds the dialog on the animation layer.
    const std::shared_ptr<LayerSprite>& applyLevelHolder() const { return applyLevelHolder_; }
    // The notice's modify button: the shared input screen, whose send raises the new notice.
    void pressModifyNotice();

    // Which member buttons exist for the player's own position, and which are usable for the selected member.
    struct MemberButtons {
        bool promote = false, demote = false, kick = false;
    };
    static MemberButtons memberButtonsShown(int32_t ownPost);
    static MemberButtons memberButtonsEnabled(const GuildMembersUiData* self, const GuildMembersUiData* selected);
    // A released touch on a member row: it becomes the selected one unless the player is an ordinary member.
    void selectMember(const GuildMembersUiDataPtr& member);
    bool isMemberSelected(const GuildMembersUiDataPtr& member) const;

    int32_t infoTab() const { return tab_; }
    // The tab row (none while the other guilds show); its highlight is the tab tapped or shown last.
    const std::shared_ptr<UITabGroup>& infoTabs() const { return tabs_; }
    const GuildMembersUiDataPtr& selectedMember() const { return selected_; }
    const std::optional<std::vector<GuildApplyUiDataPtr>>& applications() const { return applications_; }
    GuildListView& otherView() { return otherView_; }
    GuildListView& memberView() { return memberView_; }
    GuildListView& applyView() { return applyView_; }
    // What the tab shown last drew (null when that tab is not drawn).
    const std::shared_ptr<UITextField>& detailRow(size_t i) const { return detailRows_[i]; }
    const std::shared_ptr<UITextField>& levelFigure() const { return levelFigure_; }
    const std::shared_ptr<UITextField>& noticeText() const { return noticeText_; }
    const std::shared_ptr<ScrollPanel>& noticeScroll() const { return noticeScroll_; }
    const std::shared_ptr<UITextField>& onlineText() const { return onlineText_; }
    const std::shared_ptr<UITextField>& applyLevelText() const { return applyLevelText_; }
    const gpu::ImagePtr& applyTipsMark() const { return applyTipsMark_; }
    const std::shared_ptr<UISimpleButton>& memberButton(int32_t i) const { return memberButtons_[size_t(i)]; }

private:
    void draw(GpuLayerDisplayBase& v) override;
    void clear() override;
    // A new tab drawn: the details, members and applicants fade in; the other guilds and a return to the
    // applicants do not.
    void showTab(int32_t tab, bool fade);
    bool onTab(int32_t tab) const { return drawn() && tab_ == tab; }
    std::array<std::string, 5> detailTexts() const;
    std::string onlineLine() const;
    std::string applyLevelLine() const;
    void placeNotice(GpuLayerDisplayBase& v, double x, double y);
    void wrapNotice(GpuLayerDisplayBase& v, double x, double y);
    void dropNotice();
    void refreshDetail();
    void refreshMemberButtons();
    void onMemberRowClick(ListItem* row);

    GuildMembersUiDataPtr self_, selected_;
    GuildUiDataPtr detail_;
    std::string notice_;
    std::vector<GuildMembersUiDataPtr> members_;
    int32_t onLine_ = 0, total_ = 0;
    std::optional<std::vector<GuildApplyUiDataPtr>> applications_;
    int32_t applyLevel_ = 0;
    std::vector<GuildUiDataPtr> others_;
    int32_t tab_ = TAB_DETAIL;
    int32_t highlight_ = TAB_DETAIL;
    std::shared_ptr<UITabGroup> tabs_;
    bool applyTips_ = false;
    GuildListView otherView_, memberView_, applyView_;
    std::array<std::shared_ptr<UISimpleButton>, 3> memberButtons_;
    std::array<std::shared_ptr<UITextField>, 5> detailRows_;
    std::shared_ptr<UITextField> levelFigure_, noticeText_, onlineText_, applyLevelText_;
    std::shared_ptr<ScrollPanel> noticeScroll_;
    std::shared_ptr<GpuLayerDisplayBase> noticePage_;
    gpu::ImagePtr applyTipsMark_;
    std::shared_ptr<GuildModifyApplyLimitLevel> applyLevelDialog_;
    std::shared_ptr<LayerSprite> applyLevelHolder_;
    bool applyLevelOpen_ = false;
};

}  // namespace vt
