/*
 * Draws the guild's information screen as one of four views chosen by tab_: details, members,
 * applications or other guilds. New data is stored in fields first, then either patched into the
 * texts already drawn or shown by a redraw. Tabs and action buttons mostly raise events, and the
 * view changes when the answer arrives through one of the show methods. The three lists outlive
 * each drawing, so clear detaches them while it drops the pointers to everything else that draw
 * made.
 */
#include "features/guild/ui/GuildInfo.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/panel/LayerSprite.h"
#include "display/text/UITextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildListItems.h"
#include "features/guild/ui/GuildModifyApplyLimitLevel.h"
#include "features/guild/ui/GuildSearch.h"
#include "features/guild/ui/PanelGuild.h"
#include "screens/input/InputContent.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }

// The window is exactly one row wide. perPage stays at the default of Shape, while the list of
// other guilds sets its own page size.
GuildListView::Shape allOnOnePage(int32_t rowW, int32_t rowH, int32_t viewH) {
    return {.rowW = rowW, .rowH = rowH, .viewW = rowW, .viewH = viewH};
}

}  // namespace

GuildInfo::GuildInfo(GuildContent* content)
    : GuildSubScreen(content, IPanelGuild::GUILD_PANEL_INFO),
      otherView_(content, ListItemClass::of<GuildViewOtherItem>("guild.GuildViewOtherItem"),
                 {.rowW = GuildSearchItem::WIDTH, .rowH = GuildSearchItem::HEIGHT, .viewW = GuildSearchItem::WIDTH,
                  .viewH = OTHER_VIEW_H, .perPage = GuildSearch::GUILDS_PER_PAGE}),
      memberView_(content, ListItemClass::of<GuildMembersItem>("guild.GuildMembersItem"),
                  allOnOnePage(GuildMembersItem::WIDTH, GuildMembersItem::HEIGHT, MEMBER_VIEW_H)),
      applyView_(content, ListItemClass::of<GuildApplyItem>("guild.GuildApplyItem"),
                 allOnOnePage(GuildApplyItem::WIDTH, GuildApplyItem::HEIGHT, APPLY_VIEW_H)) {
    // Of the three lists this is the one whose row clicks are handled here: a click picks the
    // member the action buttons work on.
    memberView_.onClick = ListItemFn(this, &GuildInfo::onMemberRowClick);
}

GuildInfo::~GuildInfo() = default;

// The row's width is the last tab's left edge plus one tab. tabs must be at least 1, as tabs - 1
// would wrap round at 0. A row 601 wide gives (1280 - 601) / 2 = 339.5, cut to 339 to stay on a
// whole pixel, and 374 after the shift.
double GuildInfo::tabRowX(size_t tabs) {
    const double width = UITabGroup::tabX(tabs - 1, TAB_W) + TAB_W;
    return std::trunc((1280 - width) / 2) + 35;
}

void GuildInfo::clear() {
    // The lists keep their rows, and just their holders leave the old drawing; draw places them
    // again. The pointers below must become null, because the setters test them to learn whether
    // there is something on screen to patch.
    for (auto* list : {&otherView_, &memberView_, &applyView_}) list->holder()->removeFromParent();
    dropNotice();
    memberButtons_ = {};
    detailRows_ = {};
    levelFigure_.reset();
    onlineText_.reset();
    applyLevelText_.reset();
    applyTipsMark_.reset();
    tabs_.reset();
}

void GuildInfo::draw(GpuLayerDisplayBase& v) {
    // Until the player's own record has come he counts as an ordinary member, without the
    // applications tab.
    const bool handlesApplications = self_ && self_->guildPost != GuildMembersUiData::GUILD_MEMBERS;
    // The tab row: the pictures of the tabs the player's position has, centred on the screen and shifted 35 to
    // the right. A tap moves the highlight at once and asks the module; the view changes with its answer.
    if (tab_ != TAB_OTHERS) {
        tabs_ = UITabGroup::create(content_, false, true);
        tabs_->tabWidth = TAB_W;
        tabs_->addTab("guild_info_txt", TAB_DETAIL);
        tabs_->addTab("guild_member_txt", TAB_MEMBERS);
        if (handlesApplications) tabs_->addTab("guild_apply_list_txt", TAB_APPLY);
        tabs_->refresh();
        // The highlight is read from highlight_ and not from tab_, since after a tap it runs ahead
        // of the view until the module answers.
        tabs_->setCurTab(highlight_);
        // This count must match the tabs added above, or the row is centred for the wrong width.
        const size_t n = handlesApplications ? 3 : 2;
        const double rowX = tabRowX(n);
        tabs_->setX(rowX);
        tabs_->setY(TAB_Y);
        tabs_->cbClickTab = Fn<void(int32_t)>([this](int32_t tab) {
            // The module may draw the view again at once, dropping this row: it lives to the end of its click.
            const auto keep = tabs_;
            highlight_ = tab;
            const char* event = tab == TAB_MEMBERS ? SocietyModule::EVENT_INFO_MEMBERS_TAB
                                : tab == TAB_APPLY ? SocietyModule::EVENT_INFO_APPLY_LIST_TAB
                                                   : SocietyModule::EVENT_INFO_DETAIL_TAB;
            raise(std::make_shared<DisplayEvent>(event));
        });
        v.addChild(tabs_);
        if (handlesApplications) {
            // Index 2 is the applications tab, the third one added. The mark starts 30 left of
            // that tab's right edge and is added after the row, and its visibility comes from the
            // flag kept since the last applyListTipsVisible.
            applyTipsMark_ = v.addTopChild(content_, {.texture = "btn_tips", .x = rowX + UITabGroup::tabX(2, TAB_W) + TAB_W - 30,
                                                      .y = TAB_Y - 6});
            if (applyTipsMark_) applyTipsMark_->setVisible(applyTips_);
        }
    }
    if (tab_ == TAB_DETAIL && detail_) {
        // The guild's emblem (one for every guild) with its level as a large slanted figure over its foot.
        v.addTopChild(content_, {.texture = "guild_icon", .x = EMBLEM_X, .y = EMBLEM_Y});
        levelFigure_ = v.addNumber({.text = std::to_string(detail_->level), .fontSize = 60, .x = EMBLEM_X + 60,
                                    .y = EMBLEM_Y + 130, .slanted = true, .align = UITextField::TEXT_ALIGN_CENTER});
        // Five rows from 170 in steps of 40 end at 330, so the notice caption stands at 370 and
        // the notice window at 410. A further row would push both towards the fixed buttons below.
        const auto rows = detailTexts();
        int32_t y = 170;
        for (size_t i = 0; i < rows.size(); ++i) {
            detailRows_[i] = v.addText({.text = rows[i], .fontSize = 22, .x = 200, .y = y});
            y += 40;
        }
        v.addText({.text = text("UI_GUILD_NOTICE_TXT"), .fontSize = 22, .x = 200, .y = y});
        y += 40;
        placeNotice(v, 200, y);
        // Every member may write the notice; the server answers for the right to change it.
        button(v, text("UI_GUILD_MODIFY_BTN_TXT"), 870, 546, 150, [this] { pressModifyNotice(); });
        // Leaving, like refusing and kicking out, is drawn red.
        button(v, text("UI_GUILD_LEAVE_BTN_TXT"), 200, 620, 200, [this] { raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_LEAVE)); }, true);
        button(v, text("UI_GUILD_VIEW_BTN_TXT"), 440, 620, 240, [this] { raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_VIEW_OTHER)); });
    } else if (tab_ == TAB_MEMBERS) {
        // Right of the tab row, over the button column and ending with it.
        onlineText_ = v.addText({.text = onlineLine(), .fontSize = 22, .x = MEMBER_BUTTON_X + MEMBER_BUTTON_W, .y = 136,
                                 .align = UITextField::TEXT_ALIGN_RIGHT});
        using C = GuildMembersItem::Columns;
        // The headings take their offsets from the row class's own columns, so both move together
        // when a column is shifted.
        const std::pair<int32_t, const char*> heads[] = {{C::NAME, "UI_GUILD_MEMBERS_NAME_TXT"},
                                                         {C::LEVEL, "UI_GUILD_LEVEL_TXT"},
                                                         {C::SUM, "UI_GUILD_CONTRIBUTION_SUM_TXT"},
                                                         {C::WEEK, "UI_GUILD_CONTRIBUTION_THIS_WEEK_TXT"},
                                                         {C::POST, "UI_GUILD_POST_TXT"}};
        for (const auto& [at, key] : heads)
            v.addText({.text = text(key), .fontSize = 20, .x = MEMBER_LIST_X + at, .y = MEMBER_LIST_Y - 30});
        memberView_.place(v, MEMBER_LIST_X, MEMBER_LIST_Y);
        // The button row by the player's own position; usable by the selected member's.
        const auto shown = memberButtonsShown(self_ ? self_->guildPost : GuildMembersUiData::GUILD_MEMBERS);
        // The order promote, demote, kick is shared with MEMBER_BUTTON_Y, memberButtons_ and the
        // states in refreshMemberButtons, which are all matched by index.
        const struct {
            bool shown;
            const char* key;
            const char* event;
            bool red;
        } acts[3] = {{shown.promote, "UI_GUILD_ELEVATION_OF_PRIVILEGE_BTN_TXT", SocietyModule::EVENT_PROMOTE, false},
                     {shown.demote, "UI_GUILD_REDUCE_PRIVILEGE_BTN_TXT", SocietyModule::EVENT_DEMOTE, false},
                     {shown.kick, "UI_GUILD_KICK_OUT_BTN_TXT", SocietyModule::EVENT_KICK_OUT, true}};
        for (size_t i = 0; i < 3; ++i) {
            // A button that is not shown leaves its slot null and its place empty: an elder sees
            // the kick button alone, still at the third height.
            if (!acts[i].shown) continue;
            const ButtonArgs args{.text = text(acts[i].key), .x = MEMBER_BUTTON_X, .y = MEMBER_BUTTON_Y[i],
                                  .width = MEMBER_BUTTON_W, .height = 56};
            auto b = std::dynamic_pointer_cast<UISimpleButton>(acts[i].red ? v.addRedButton(content_, args)
                                                                           : v.addButton(content_, args));
            if (!b) continue;
            const char* event = acts[i].event;
            // selected_ is read at the press and not captured here, so the event carries whoever
            // is selected by then. With nobody selected nothing is raised.
            b->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) {
                if (selected_) raise(std::make_shared<GuildMemberEvent>(event, selected_));
            }));
            memberButtons_[i] = b;
        }
        // The buttons are new, so their enabled state has to be set again from the selection that
        // outlived the last drawing.
        refreshMemberButtons();
    } else if (tab_ == TAB_APPLY) {
        applyLevelText_ = v.addText({.text = applyLevelLine(), .fontSize = 22, .x = APPLY_LIST_X, .y = 100});
        applyView_.place(v, APPLY_LIST_X, APPLY_LIST_Y);
        button(v, text("UI_GUILD_ALL_REFUSE_APPLY_BTN_TXT"), 140, 620, 220,
               [this] { raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_ALL_REFUSE_APPLY)); }, true);
        button(v, text("UI_GUILD_CHANGE_LIMITLV_APPLY_BTN"), 420, 620, 220, [this] { openApplyLevel(); });
    } else if (tab_ == TAB_OTHERS) {
        GuildSearch::drawGuildWindow(content_, v, OTHER_LIST_X, OTHER_LIST_Y);
        GuildSearch::drawGuildHeads(v, OTHER_LIST_X, OTHER_LIST_Y - 30);
        otherView_.place(v, OTHER_LIST_X, OTHER_LIST_Y);
    }
}

std::string GuildInfo::onlineLine() const {
    return text("UI_GUILD_ONLINE_TXT") + " " + std::to_string(onLine_) + "/" + std::to_string(total_);
}

std::string GuildInfo::applyLevelLine() const {
    return text("UI_GUILD_APPLY_LEVEL_LIMIT_TXT") + "  " + std::to_string(applyLevel_);
}

// The notice scrolls in its own window, so a long one (up to 200 units, with its line breaks) never runs over
// the buttons below it.
void GuildInfo::placeNotice(GpuLayerDisplayBase& v, double x, double y) {
    // The text and its page are made anew here, while wrapNotice builds just the window around
    // them and can therefore be run again for a changed text.
    dropNotice();
    noticePage_ = std::make_shared<GpuLayerDisplayBase>();
    noticeText_ = noticePage_->addText({.text = notice_, .fontSize = 20, .x = 0, .y = 0, .multilineW = NOTICE_WRAP_W,
                                        .leading = 12});
    wrapNotice(v, x, y);
}

// The window measures its body once: a notice of a new height gets a new window around the same text.
void GuildInfo::wrapNotice(GpuLayerDisplayBase& v, double x, double y) {
    // The page leaves the old window before that is disposed, because the same page goes into the
    // new one.
    if (noticePage_) noticePage_->removeFromParent();
    if (noticeScroll_) {
        noticeScroll_->disposeMouseEvent();
        noticeScroll_->removeFromParent();
        noticeScroll_->dispose();
    }
    auto body = LayerSprite::create();
    body->addChild(noticePage_);
    noticeScroll_ = ScrollPanel::create(body, UIScrollBar::create(content_), NOTICE_VIEW_W, NOTICE_VIEW_H, 20, false);
    noticeScroll_->calculateScrollBar();
    noticeScroll_->setX(x);
    noticeScroll_->setY(y);
    v.panelTopLayer()->addChild(noticeScroll_);
}

// Unlike wrapNotice this gives up the text along with its window. All three pointers end null,
// which refreshDetail takes as no notice to patch; with nothing placed the call does nothing.
void GuildInfo::dropNotice() {
    if (noticeScroll_) {
        noticeScroll_->disposeMouseEvent();
        noticeScroll_->removeFromParent();
        noticeScroll_->dispose();
    }
    noticeScroll_.reset();
    if (noticePage_) noticePage_->removeFromParent(true);
    noticePage_.reset();
    noticeText_.reset();
}

// The order here is the order on screen: draw and refreshDetail pair these texts with detailRows_
// by index. Without a record all five are empty.
std::array<std::string, 5> GuildInfo::detailTexts() const {
    if (!detail_) return {};
    return {detail_->name,
            text("UI_GUILD_GUILDMASTER_TXT") + "  " + detail_->guildMasterName,
            text("UI_GUILD_NUMBER_TXT") + "  " + std::to_string(detail_->guildMembersCurNum) + "/" +
                std::to_string(detail_->guildMembersMaxNum),
            text("UI_GUILD_CONTRIBUTION_TXT") + "  " + detail_->guildCurContribution + "/" + detail_->guildMaxContribution,
            text("UI_GUILD_ID_TXT") + "  " + detail_->tagId};
}

// The first detail row serves as the sign that the details are drawn. While another tab is chosen
// nothing is touched, as the next drawing reads the stored fields anyway.
void GuildInfo::refreshDetail() {
    // The details drawn already take the new record and notice; details drawn without a record are drawn whole.
    if (!onTab(TAB_DETAIL) || !detailRows_[0]) {
        if (tab_ == TAB_DETAIL) redraw();
        return;
    }
    const auto rows = detailTexts();
    for (size_t i = 0; i < rows.size(); ++i)
        if (detailRows_[i]->text() != rows[i]) detailRows_[i]->setText(rows[i]);
    if (levelFigure_ && detail_ && levelFigure_->text() != std::to_string(detail_->level))
        levelFigure_->setText(std::to_string(detail_->level));
    // An unchanged notice keeps its window, and with it the place the player has scrolled to.
    if (noticeText_ && noticeScroll_ && noticeText_->text() != notice_) {
        noticeText_->setText(notice_);
        // x and y are passed by value, so they survive the old window's disposal and the new one
        // takes its exact place.
        wrapNotice(*body_, noticeScroll_->x(), noticeScroll_->y());
    }
}

// The view of other guilds has no tab row, so it leaves highlight_ as it was. The fade belongs to
// the shared content and is asked for just while this sub-screen is the current one.
void GuildInfo::showTab(int32_t tab, bool fade) {
    tab_ = tab;
    if (tab != TAB_OTHERS) highlight_ = tab;
    redraw();
    if (fade && current()) content_->fadeShown();
}

void GuildInfo::mySelfData(const GuildMembersUiDataPtr& self) {
    self_ = self;
    highlight_ = TAB_DETAIL;
    // The position in the record decides which tabs and member buttons exist, so the view is drawn
    // again and not patched.
    redraw();
}

void GuildInfo::showGuildDetail(const GuildUiDataPtr& guild, const std::string& notice) {
    detail_ = guild;
    notice_ = notice;
    highlight_ = TAB_DETAIL;
    // Patched details keep their tab row, so its highlight has to be moved by hand; a new row
    // would take it from highlight_.
    if (tabs_) tabs_->setCurTab(TAB_DETAIL);
    if (tab_ == TAB_DETAIL && drawn()) {
        refreshDetail();
    } else {
        tab_ = TAB_DETAIL;
        redraw();
    }
    if (current()) content_->fadeShown();
}

void GuildInfo::guildNotice(const std::string& notice) {
    notice_ = notice;
    refreshDetail();
}

// The selection falls with the old list, so the action buttons start disabled until a row is
// touched. The rows are set before showTab, whose redraw puts the list on screen.
void GuildInfo::showGuildMembers(const std::vector<GuildMembersUiDataPtr>& members) {
    members_ = members;
    selected_ = nullptr;
    memberView_.setRows({members.begin(), members.end()});
    showTab(TAB_MEMBERS, true);
}

// The counts are stored even while another tab shows, and onlineLine puts them into the next
// drawing.
void GuildInfo::setMembersNum(int32_t onLine, int32_t total) {
    onLine_ = onLine;
    total_ = total;
    if (onTab(TAB_MEMBERS) && onlineText_) onlineText_->setText(onlineLine());
}

// No list and an empty list look the same on screen, but without a list removeApplyItem returns at
// once.
void GuildInfo::showGuildApplyList(const std::optional<std::vector<GuildApplyUiDataPtr>>& list) {
    applications_ = list;
    applyView_.setRows(list ? std::vector<ListItemDataPtr>(list->begin(), list->end()) : std::vector<ListItemDataPtr>{});
    showTab(TAB_APPLY, true);
}

void GuildInfo::guildApplyLevel(int32_t level) {
    applyLevel_ = level;
    if (onTab(TAB_APPLY) && applyLevelText_) applyLevelText_->setText(applyLevelLine());
}

// Shows the applications again with the rows applyView_ already holds, without a new list and
// without the fade.
void GuildInfo::returnGuildApplyList() { showTab(TAB_APPLY, false); }

// Takes out the first application with this user id; an unknown id changes nothing.
void GuildInfo::removeApplyItem(const std::string& userId) {
    if (!applications_) return;
    auto& list = *applications_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a && a->id == userId; });
    if (it == list.end()) return;
    // The view is told first, because erasing from the vector makes the iterator invalid.
    applyView_.remove(*it);
    list.erase(it);
}

void GuildInfo::showOtherGuildList(const std::vector<GuildUiDataPtr>& list) {
    others_ = list;
    otherView_.setRows({list.begin(), list.end()});
    showTab(TAB_OTHERS, false);
}

// The flag is kept for later drawings, since the mark exists just while a tab row with the
// applications tab is drawn.
void GuildInfo::applyListTipsVisible(bool visible) {
    applyTips_ = visible;
    if (applyTipsMark_) applyTipsMark_->setVisible(visible);
}

// Returns false when the press was used up inside this screen and true when nothing is left here
// to step back from. With the level dialog open, the first press closes it and shows the
// applications, and a second press returns true.
bool GuildInfo::isBackPanel() {
    // An open level dialog closes first, the applicants staying.
    if (applyLevelOpen_) {
        closeApplyLevel();
        showTab(TAB_APPLY, false);
        return false;
    }
    // From the other guilds back to the details, with the tabs.
    if (tab_ == TAB_OTHERS) {
        showTab(TAB_DETAIL, false);
        return false;
    }
    return true;
}

void GuildInfo::openApplyLevel() {
    // The dialog is built at the first opening and used again for later ones; closing just takes
    // its holder off the layer.
    if (!applyLevelDialog_) {
        applyLevelDialog_ = std::make_shared<GuildModifyApplyLimitLevel>(content_);
        applyLevelDialog_->build();
        applyLevelDialog_->setSize(w_, h_);
        applyLevelDialog_->cbClosePanel = [this] { closeApplyLevel(); };
        // A layered window is drawn and touched only inside a layer root.
        applyLevelHolder_ = LayerSprite::create();
        applyLevelHolder_->addChild(applyLevelDialog_);
    }
    // On this screen's animation layer, over all of the screen; the dialog places itself on the whole UI, so the
    // holder undoes the centring of the design area.
    applyLevelHolder_->setX(-dx());
    applyLevelHolder_->setY(-dy());
    aniLayer()->addChild(applyLevelHolder_);
    applyLevelOpen_ = true;
    // showing comes after the holder is on the layer, and closeApplyLevel mirrors this by calling
    // leaving before the holder is removed.
    applyLevelDialog_->showing();
}

void GuildInfo::closeApplyLevel() {
    // The flag guards the pointers below: a close before the first opening, or a second one,
    // returns here. It is cleared before leaving is called, so a close asked for from within that
    // call ends at once too.
    if (!applyLevelOpen_) return;
    applyLevelOpen_ = false;
    applyLevelDialog_->leaving();
    applyLevelHolder_->removeFromParent();
}

// The text is cut to the notice limit once more before it is sent. notice_ stays as it is here;
// the drawn notice changes when guildNotice or showGuildDetail brings the new text.
void GuildInfo::pressModifyNotice() {
    content_->openInput(SocietyModule::NOTICE_MAX_CHAR, [this](const std::string& typed) {
        raise(std::make_shared<GuildModifyNoticeEvent>(SocietyModule::EVENT_SUBMIT_NOTICE,
                                                       InputContent::cutToCount(typed, SocietyModule::NOTICE_MAX_CHAR)));
    });
}

// Decides by the player's own post which buttons are drawn at all: kick for an elder, all three
// for the master and vice master, none for others. Whether a drawn button can be pressed is
// decided by memberButtonsEnabled.
GuildInfo::MemberButtons GuildInfo::memberButtonsShown(int32_t ownPost) {
    if (ownPost == GuildMembersUiData::GUILD_ELDERS) return {.kick = true};
    if (ownPost == GuildMembersUiData::GUILD_MASTER || ownPost == GuildMembersUiData::GUILD_VICE_MASTER)
        return {.promote = true, .demote = true, .kick = true};
    return {};
}

GuildInfo::MemberButtons GuildInfo::memberButtonsEnabled(const GuildMembersUiData* self, const GuildMembersUiData* selected) {
    if (!self || !selected) return {};
    // The player's own row: nothing to do to himself.
    if (self->userData && selected->userData && self->userData->id == selected->userData->id) return {};
    // A larger post number is a lower rank. If the player's post were 2, he could act on a member
    // of post 3 but not on one of post 2 or 1. An ordinary member cannot be demoted, having no
    // lower post to go to. Equal posts allow nothing, which also covers the player's own row when
    // user data is missing.
    const bool below = selected->guildPost > self->guildPost;
    return {.promote = below, .demote = below && selected->guildPost != GuildMembersUiData::GUILD_MEMBERS, .kick = below};
}

// Members are compared by user id and not by pointer, so another record of the same member still
// counts as selected. A record without user data matches nobody.
bool GuildInfo::isMemberSelected(const GuildMembersUiDataPtr& member) const {
    return member && selected_ && member->userData && selected_->userData && member->userData->id == selected_->userData->id;
}

void GuildInfo::selectMember(const GuildMembersUiDataPtr& member) {
    // An ordinary member selects nothing.
    if (!member || !self_ || self_->guildPost == GuildMembersUiData::GUILD_MEMBERS) return;
    selected_ = member;
    // There may be no list yet. Each built member row is told its state, so one pass marks the new
    // choice and clears the former one.
    if (memberView_.list())
        for (const auto& built : memberView_.list()->itemList())
            if (auto* row = dynamic_cast<GuildMembersItem*>(built.get())) row->select(isMemberSelected(row->member()));
    refreshMemberButtons();
}

void GuildInfo::onMemberRowClick(ListItem* row) {
    if (auto* item = dynamic_cast<GuildMembersItem*>(row)) selectMember(item->member());
}

// Runs after each change of selection and after each drawing of the member buttons. With no own
// record or no selection every drawn button is disabled; slots without a button are skipped.
void GuildInfo::refreshMemberButtons() {
    const auto on = memberButtonsEnabled(self_.get(), selected_.get());
    const bool states[3] = {on.promote, on.demote, on.kick};
    for (size_t i = 0; i < 3; ++i)
        if (memberButtons_[i]) memberButtons_[i]->setEnabled(states[i]);
}

void GuildInfo::dispose() {
    // The close comes first because it still needs the dialog and its holder. The lists are
    // disposed here as they belong to this object and not to a single drawing, and the base class
    // goes last.
    closeApplyLevel();
    if (applyLevelDialog_) applyLevelDialog_->dispose();
    applyLevelDialog_.reset();
    applyLevelHolder_.reset();
    for (auto* list : {&otherView_, &memberView_, &applyView_}) list->dispose();
    GuildSubScreen::dispose();
}

}  // namespace vt
