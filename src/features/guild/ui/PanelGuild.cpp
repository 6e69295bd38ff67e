#include "features/guild/ui/PanelGuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "display/anim/FadeSlot.h"
#include "display/base/DisplayHost.h"
#include "display/classic/UI2DTextField.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildBountyHeroItem.h"
#include "features/guild/ui/GuildListItems.h"
#include "features/guild/ui/GuildModifyApplyLimitLevel.h"
#include "features/guild/ui/GuildNotice.h"
#include "features/guild/ui/GuildPatrolItems.h"
#include "platform/runtime/Utf8.h"
#include "screens/input/InputContent.h"
#include "screens/input/PanelInput.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }

void emptyOverlay() {
    if (auto* layer = DisplayHost::get().layer2d()) layer->removeChildren();
}

}  // namespace

GuildContent::GuildContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &GuildContent::build));
    // Home's shared background fades out once the textures are in.
    isChangeBackground = true;
    // The screen's way back is the top bar's back button; the frame draws none of its own.
    registerTopBackBtnCallback(Fn<void()>(this, &GuildContent::pressBack));
    const auto guilds = [](int32_t viewH) {
        return GuildListView::Shape{.rowW = GuildSearchItem::WIDTH, .rowH = GuildSearchItem::HEIGHT,
                                    .viewW = GuildSearchItem::WIDTH, .viewH = viewH, .perPage = GUILDS_PER_PAGE};
    };
    searchView_ = std::make_unique<GuildListView>(this, ListItemClass::of<GuildSearchItem>("guild.GuildSearchItem"),
                                                  guilds(SEARCH_VIEW_H));
    otherView_ = std::make_unique<GuildListView>(this, ListItemClass::of<GuildViewOtherItem>("guild.GuildViewOtherItem"),
                                                 guilds(OTHER_VIEW_H));
    memberView_ = std::make_unique<GuildListView>(
        this, ListItemClass::of<GuildMembersItem>("guild.GuildMembersItem"),
        GuildListView::Shape{.rowW = GuildMembersItem::WIDTH, .rowH = GuildMembersItem::HEIGHT,
                             .viewW = GuildMembersItem::WIDTH, .viewH = MEMBER_VIEW_H});
    memberView_->onClick = ListItemFn(this, &GuildContent::onMemberRowClick);
    patrolView_ = std::make_unique<GuildListView>(
        this, ListItemClass::of<GuildTaskHeroItem>("guild.GuildTaskHeroItem"),
        GuildListView::Shape{.rowW = GuildTaskHeroItem::WIDTH, .rowH = GuildTaskHeroItem::HEIGHT,
                             .viewW = GuildTaskHeroItem::WIDTH, .viewH = PATROL_VIEW_H});
    patrolView_->onClick = ListItemFn(this, &GuildContent::onPatrolRowClick);
    for (int32_t i = 0; i < 2; ++i) patrolSlotItems_[size_t(i)] = std::make_shared<GuildPatrolItem>(this, i);
    noticeBoard_ = std::make_unique<GuildNotice>(this);
    applyView_ = std::make_unique<GuildListView>(
        this, ListItemClass::of<GuildApplyItem>("guild.GuildApplyItem"),
        GuildListView::Shape{.rowW = GuildApplyItem::WIDTH, .rowH = GuildApplyItem::HEIGHT,
                             .viewW = GuildApplyItem::WIDTH, .viewH = APPLY_VIEW_H});
}

GuildContent::~GuildContent() = default;

void GuildContent::showPatrolList() {
    patrolView_->setRows({patrolHeroes.begin(), patrolHeroes.end()});
    bindPatrolSlots();
    redraw(IPanelGuild::GUILD_PANEL_PATROL);
}

void GuildContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

double GuildContent::dx() const { return std::trunc((w_ - 1280) / 2); }
double GuildContent::dy() const { return std::trunc((h_ - 720) / 2); }

void GuildContent::show() {
    // The bar keeps only its back button over the guild's title strip.
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
    if (panel()) panel()->panelFadeIn();
    // A return to the screen shows it as it was, its fields made anew.
    if (built_ && shown_ >= 0) redraw(shown_);
}

void GuildContent::build() {
    if (built_) return;
    built_ = true;
    tabs_ = UITabGroup::create(this, true, false);
    tabs_->tabWidth = 155;
    // The tab pictures carry their words; a label would be drawn over them.
    tabs_->addTab("guild_jion_txt", IPanelGuild::GUILD_PANEL_SEARCH);
    tabs_->addTab("guild_creat_txt", IPanelGuild::GUILD_PANEL_CREAT);
    tabs_->refresh();
    tabs_->setX(int32_t((w_ - 300) / 2));
    tabs_->setY(24);
    tabs_->cbClickTab = [this](int32_t param) {
        raise(std::make_shared<DisplayEvent>(param == IPanelGuild::GUILD_PANEL_CREAT ? SocietyModule::EVENT_CREAT_TAB
                                                                                     : SocietyModule::EVENT_SEARCH_TAB));
    };
    addChild(tabs_);
    raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_TEXTURE_LOAD_COMPLETE));
    UIMain::instance()->addUIBackground(bgHolder_);
    if (wanted_ >= 0) showPanel(wanted_);
}

void GuildContent::pressBack() {
    // The information view may first step back inside itself; patrol and bounty lead home, without a request.
    if (shown_ == IPanelGuild::GUILD_PANEL_INFO && !isBackPanel()) return;
    if (shown_ >= IPanelGuild::GUILD_PANEL_INFO) {
        showPanel(IPanelGuild::GUILD_PANEL_INDEX);
        return;
    }
    emptyOverlay();
    UIMain::instance()->returnPanel(UiConstant::PANEL_HOME);
    UIMain::instance()->removeUIBackground();
}

void GuildContent::bgImg(const ImageView& bitmap) {
    if (bg_) bg_->dispose();
    bgHolder_->removeChildren();
    bg_ = ImageWrapper::create(bitmap);
    bg_->setX(int32_t((w_ - 1280) / 2));
    bg_->setY(int32_t((h_ - 960) / 2));
    bgHolder_->addChild(bg_);
}

void GuildContent::clearPanel() {
    bgHolder_->removeChildren();
    if (bg_) bg_->dispose();
    bg_.reset();
    // The home screen loaded the guild's own pictures before opening it.
    TextureManager::instance().clearPath("ui_assets/panel/guild");
}

void GuildContent::raise(const std::shared_ptr<DisplayEvent>& e) {
    if (panel()) panel()->invokeCallback(e);
}

void GuildContent::showPanel(int32_t index) {
    wanted_ = index;
    if (!built_) return;
    const bool known = index >= IPanelGuild::GUILD_PANEL_SEARCH && index <= IPanelGuild::GUILD_PANEL_BOUNTY;
    // The view shown already (or fading in) stays as it is: no redraw, no fade.
    if (known && index == shown_ && view_) return;
    closeApplyLevel();
    shown_ = index;
    const bool tabbed = index == IPanelGuild::GUILD_PANEL_SEARCH || index == IPanelGuild::GUILD_PANEL_CREAT;
    if (tabs_) {
        tabs_->setVisible(tabbed);
        if (tabbed) tabs_->setCurTab(index);
    }
    if (!known) {
        // No such view: the previous one and its field go, and the title strip stands alone.
        fade_.cancel();
        clearView();
        view_->removeFromParent(true);
        view_.reset();
        return;
    }
    redraw(index);
    fadeShown();
}

bool GuildContent::isBackPanel() {
    // An open level dialog closes first, the applicants' view staying.
    if (applyLevelOpen_) {
        closeApplyLevel();
        infoTab = 2;
        redraw(IPanelGuild::GUILD_PANEL_INFO);
        return false;
    }
    // From the other guilds back to the details, with the tabs.
    if (infoTab == 3) {
        infoTab = 0;
        redraw(IPanelGuild::GUILD_PANEL_INFO);
        return false;
    }
    return true;
}

void GuildContent::openApplyLevel() {
    if (!applyLevelDialog_) {
        applyLevelDialog_ = std::make_shared<GuildModifyApplyLimitLevel>(this);
        applyLevelDialog_->build();
        applyLevelDialog_->setSize(w_, h_);
        applyLevelDialog_->cbClosePanel = [this] { closeApplyLevel(); };
    }
    // Over everything of the screen (each redraw puts it on top again).
    addChild(applyLevelDialog_);
    applyLevelOpen_ = true;
    applyLevelDialog_->showing();
}

void GuildContent::closeApplyLevel() {
    if (!applyLevelOpen_) return;
    applyLevelOpen_ = false;
    applyLevelDialog_->leaving();
    applyLevelDialog_->removeFromParent();
}

void GuildContent::aniLayerTouchable(bool on) { aniLayer()->setTouchable(on); }

void GuildContent::fadeShown() {
    if (!view_) return;
    auto view = view_;
    view->removeFromParent();
    fade_.fadeIn(this, view, FadeSlot::Landed([this](const gpu::DisplayObjectPtr& landed) {
        // A view redrawn meanwhile has taken the fade over; only the current one joins the frame.
        if (landed != view_) return;
        addChild(view_);
        // The create view enters a second time as its fade ends: the name rule holds from then on.
        if (shown_ == IPanelGuild::GUILD_PANEL_CREAT) applyNameRule();
    }));
}

bool GuildContent::viewShown() const { return view_ && !fade_.running() && view_->layerParent().get() == this; }

void GuildContent::clearView() {
    // The search text and the guild name stay as typed while their views are drawn again or left.
    if (field_ && fieldView_ == IPanelGuild::GUILD_PANEL_SEARCH) searchTyped_ = field_->text();
    if (field_ && fieldView_ == IPanelGuild::GUILD_PANEL_CREAT) nameTyped_ = field_->text();
    fieldView_ = -1;
    emptyOverlay();
    field_.reset();
    createBtn_.reset();
    bountyPostsLine_.reset();
    bountyTimeLine_.reset();
    bountySelectedView_.reset();
    memberButtons_ = {};
    homeTitle_.reset();
    homeTips_.reset();
    createCost_.reset();
    dropNotice();
    onlineText_.reset();
    applyLevelText_.reset();
    applyTipsMark_.reset();
    detailRows_ = {};
    levelFigure_.reset();
    // The lists and the bounty grid are kept: they leave the old view before that is disposed.
    for (auto* list : {searchView_.get(), otherView_.get(), memberView_.get(), applyView_.get(), patrolView_.get()})
        list->holder()->removeFromParent();
    noticeBoard_->holder()->removeFromParent();
    for (auto& slot : patrolSlotItems_) slot->removeFromParent();
    // The bounty grid is kept: it leaves the old view before that is disposed.
    if (bountyHolder_) bountyHolder_->removeFromParent();
    if (view_) view_->removeFromParent(true);
    if (title_) title_->removeFromParent(true);
    view_ = std::make_shared<GpuLayerDisplayBase>();
    view_->setX(dx());
    view_->setY(dy());
    addChild(view_);
    title_ = std::make_shared<GpuLayerDisplayBase>();
    title_->setX(dx());
    title_->setY(dy());
    addChild(title_);
    // The title picture stands inset on its background strip.
    title_->addTopChild(this, {.texture = "bonus_activity_txt_bg"});
    const char* title = shown_ == IPanelGuild::GUILD_PANEL_PATROL   ? "guild_patrol_title"
                        : shown_ == IPanelGuild::GUILD_PANEL_BOUNTY ? "guild_bounty_title"
                                                                    : "guild_title_txt";
    title_->addTopChild(this, {.texture = title, .x = 20, .y = 15});
}

void GuildContent::redraw(int32_t index) {
    if (!built_ || index != shown_) return;
    // A redraw while the view fades in hands the fade to the new view.
    const bool fading = fade_.running();
    fade_.cancel();
    clearView();
    switch (index) {
        case IPanelGuild::GUILD_PANEL_SEARCH: drawSearch(*view_); break;
        case IPanelGuild::GUILD_PANEL_CREAT: drawCreate(*view_); break;
        case IPanelGuild::GUILD_PANEL_INDEX: drawIndex(*view_); break;
        case IPanelGuild::GUILD_PANEL_INFO: drawInfo(*view_); break;
        case IPanelGuild::GUILD_PANEL_PATROL: drawPatrol(*view_); break;
        case IPanelGuild::GUILD_PANEL_BOUNTY: drawBounty(*view_); break;
        default: break;
    }
    // The open level dialog stays over the new drawing, its field back on the overlay the redraw emptied.
    if (applyLevelOpen_) {
        applyLevelDialog_->removeFromParent();
        addChild(applyLevelDialog_);
        if (!applyLevelDialog_->sliding() && applyLevelDialog_->field())
            if (auto* layer = DisplayHost::get().layer2d()) layer->addChild(applyLevelDialog_->field());
    }
    if (fading) fadeShown();
}

std::shared_ptr<UISimpleButton> GuildContent::button(GpuLayerDisplayBase& v, const std::string& label, int32_t x,
                                                     int32_t y, int32_t width, std::function<void()> action, bool red) {
    const ButtonArgs args{.text = label, .x = x, .y = y, .width = width, .height = 56};
    auto b = std::dynamic_pointer_cast<UISimpleButton>(red ? v.addRedButton(this, args) : v.addButton(this, args));
    if (b) b->registerClickBtnCallback(ButtonFn([action](const amf::Value&) { action(); }));
    return b;
}

void GuildContent::makeField(double x, double y, double w, int32_t maxChars, bool withChange) {
    auto* layer = DisplayHost::get().layer2d();
    // The search text runs from the left; the new guild's name stands centred in its frame.
    field_ = UIUtil::getTextField2D(w, 35, 24, withChange ? "center" : "left", false);
    field_->setX(x + dx());
    field_->setY(y + dy());
    if (maxChars > 0) field_->setMaxChars(maxChars);
    if (withChange)
        field_->registerChangeTxtCallback(Fn<void(overlay::Event&)>([this](overlay::Event&) { applyNameRule(); }));
    if (layer) layer->addChild(field_);
}

// --- search (0)

void GuildContent::drawGuildWindow(GpuLayerDisplayBase& v, int32_t listX, int32_t listY) {
    v.addCommonBg(this, {.width = GUILD_WINDOW_W, .height = GUILD_WINDOW_H, .x = GUILD_WINDOW_X, .y = GUILD_WINDOW_Y});
    // The dark strip under the column heads.
    if (auto strip = v.addBottomChild(this, {.texture = "black_grid9", .x = double(listX), .y = double(listY - 36),
                                             .width = double(GuildSearchItem::WIDTH), .height = 32, .alpha = 0.6}))
        strip->setTouchable(false);
}

void GuildContent::drawSearch(GpuLayerDisplayBase& v) {
    drawGuildWindow(v, SEARCH_LIST_X, SEARCH_LIST_Y);
    v.addText({.text = text("UI_GUILD_SEARCH_INPUT_TXT"), .fontSize = 20, .x = SEARCH_LIST_X, .y = 118});
    makeField(SEARCH_LIST_X, 150, 560, 0, false);
    field_->setText(searchTyped_);
    fieldView_ = IPanelGuild::GUILD_PANEL_SEARCH;
    button(v, text("UI_GUILD_SEARCH_BTN_TXT"), 760, 140, 200, [this] { pressSearch(); });
    drawGuildHeads(v, SEARCH_LIST_X, SEARCH_LIST_Y - 30);
    searchView_->place(v, SEARCH_LIST_X, SEARCH_LIST_Y);
}

void GuildContent::drawGuildHeads(GpuLayerDisplayBase& v, int32_t x, int32_t y) {
    using C = GuildRowColumns;
    const std::pair<int32_t, const char*> heads[] = {{C::NAME, "UI_GUILD_NAME_TXT"},
                                                     {C::LEVEL, "UI_GUILD_LEVEL_TXT"},
                                                     {C::MEMBERS, "UI_GUILD_NUMBER_TXT"},
                                                     {C::MASTER, "UI_GUILD_GUILDMASTER_TXT"},
                                                     {C::APPLY_LEVEL, "UI_GUILD_APPLY_LEVEL_TXT"}};
    for (const auto& [at, key] : heads) v.addText({.text = text(key), .fontSize = 20, .x = x + at, .y = y});
}

void GuildContent::pressSearch() {
    raise(std::make_shared<GuildSearchEvent>(SocietyModule::EVENT_SEARCH, field_ ? field_->text() : ""));
}

// --- create (1)

void GuildContent::drawCreate(GpuLayerDisplayBase& v) {
    v.addText({.text = text("UI_GUILD_CREAT_INPUT_TXT"), .fontSize = 24, .x = 340, .y = 220});
    makeField(340, 270, 600, 0, true);
    field_->setText(nameTyped_);
    fieldView_ = IPanelGuild::GUILD_PANEL_CREAT;
    // Creating costs cash: the cash button's skin, the cash icon at 90 percent beside the cost.
    if (auto icon = v.addTopChild(this, {.texture = "cash_icon", .x = CREATE_X, .y = CREATE_Y - 46})) {
        icon->setScaleX(0.9);
        icon->setScaleY(0.9);
    }
    createCost_ = v.addText({.text = createCostText(), .fontSize = 22, .x = CREATE_X + 44, .y = CREATE_Y - 40});
    createBtn_ = std::dynamic_pointer_cast<UISimpleButton>(v.addCashButton(
        this, {.text = text("UI_GUILD_CREAT_BTN_TXT"), .x = CREATE_X, .y = CREATE_Y, .width = 200, .height = 56}));
    if (createBtn_) createBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressCreate(); }));
    applyNameRule();
}

std::string GuildContent::createCostText() const {
    return text("UI_GUILD_CREAT_NEED_CASH_TXT") + " " + std::to_string(createCash);
}

void GuildContent::applyNameRule() {
    const std::string name = field_ ? field_->text() : nameTyped_;
    // A name is never cut: once one more character (as wide as the first) would pass the width, the field
    // takes no more, so a long paste stays whole and only further typing is refused.
    if (field_ && fieldView_ == IPanelGuild::GUILD_PANEL_CREAT)
        field_->setMaxChars(nameFull(name) ? int32_t(utf8::decode(name).size()) : 0);
    if (createBtn_) createBtn_->setEnabled(!name.empty());
}

bool GuildContent::nameFull(const std::string& name) {
    return InputContent::count(name) + InputContent::weight(name) > NAME_UNITS;
}

void GuildContent::needCash(int32_t cash) {
    createCash = cash;
    if (!drawnInPlace(IPanelGuild::GUILD_PANEL_CREAT)) return;
    createCost_->setText(createCostText());
    // Usable while the top bar shows enough cash, until the view's next entry applies the name rule again.
    const auto* top = dynamic_cast<PanelTop*>(topPanel());
    if (createBtn_) createBtn_->setEnabled(top && top->cash() >= cash);
}

void GuildContent::pressCreate() {
    const std::string name = field_ ? field_->text() : "";
    if (name.empty()) return;
    raise(std::make_shared<GuildCreatEvent>(SocietyModule::EVENT_CREAT, name));
}

// --- home (2)

std::string GuildContent::homeTitleText() const {
    return home ? home->name + "  Lv." + std::to_string(home->level) : "";
}

void GuildContent::refreshHome() {
    if (!drawnInPlace(IPanelGuild::GUILD_PANEL_INDEX)) return;
    homeTitle_->setText(homeTitleText());
    if (homeTips_) homeTips_->setVisible(infoTips);
}

void GuildContent::drawIndex(GpuLayerDisplayBase& v) {
    homeTitle_ = v.addText({.text = homeTitleText(), .fontSize = 28, .x = 140, .y = 100});
    // The board's window, its pages inside.
    v.addCommonBg(this, {.width = 720, .height = 570, .x = BOARD_X, .y = BOARD_Y});
    noticeBoard_->place(v, BOARD_X + 30, BOARD_Y + 18);
    v.addText({.text = text("UI_GUILD_INDEX_ACTIVITY_TXT"), .fontSize = 22, .x = 140, .y = 170});
    button(v, text("UI_GUILD_PATROL_TXT"), 140, 210, 190, [this] { raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_PATROL)); });
    // The bounty's entry: the home view's activity column.
    button(v, text("UI_GUILD_BOUNTY_TXT"), 140, 280, 190, [this] { raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_BOUNTY)); });
    button(v, text("UI_GUILD_SHOP_BTN_TXT"), 140, 350, 190, [this] { raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_SHOP)); });
    if (auto chat = std::dynamic_pointer_cast<UISimpleButton>(
            v.addGraphicalButton(this, {.icon = "btn_chat_graphic_icon", .x = 180, .y = 580})))
        chat->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressSendChat(); }));
    if (auto info = std::dynamic_pointer_cast<UISimpleButton>(
            v.addGraphicalButton(this, {.icon = "btn_info_graphic_icon", .x = 1100, .y = 100})))
        info->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_INFO)); }));
    homeTips_ = v.addTopChild(this, {.texture = "btn_tips", .x = 1190, .y = 100});
    if (homeTips_) homeTips_->setVisible(infoTips);
}

void GuildContent::openInput(std::optional<int32_t> maxChar, std::function<void(const std::string&)> send) {
    const auto ui = UIMain::instance();
    ui->showTop(UiConstant::PANEL_INPUT);
    auto input = std::dynamic_pointer_cast<PanelInput>(ui->cachedPanel(UiConstant::PANEL_INPUT));
    if (!input) return;
    if (maxChar) input->setMaxChar(*maxChar);
    // Sent: the input screen goes, then the text is handed on. A tap beside it closes it, sending nothing.
    input->setCbConfirmSend(Fn<void(const std::string&)>([send](const std::string& typed) {
        // Hiding the input screen lets go of this callback: what is sent must outlive it.
        const auto handOn = send;
        const std::string text = typed;
        UIMain::instance()->hideTop();
        handOn(text);
    }));
    input->setCbHideChat(Fn<void()>([] {}));
}

void GuildContent::pressSendChat() {
    // The input screen keeps its own limit (100 units, a CJK ideograph counting 2).
    openInput(std::nullopt, [this](const std::string& typed) {
        const std::string line = InputContent::cutToCount(typed, InputContent::DEFAULT_MAX_CHAR);
        if (!line.empty()) raise(std::make_shared<GuildChatEvent>(SocietyModule::EVENT_SEND_CHAT, line));
    });
}

void GuildContent::pressModifyNotice() {
    openInput(SocietyModule::NOTICE_MAX_CHAR, [this](const std::string& typed) {
        raise(std::make_shared<GuildModifyNoticeEvent>(SocietyModule::EVENT_SUBMIT_NOTICE,
                                                       InputContent::cutToCount(typed, SocietyModule::NOTICE_MAX_CHAR)));
    });
}

// --- information (3)

void GuildContent::drawInfo(GpuLayerDisplayBase& v) {
    const bool handlesApplications = self && self->guildPost != GuildMembersUiData::GUILD_MEMBERS;
    struct Tab {
        const char* key;
        const char* event;
        int32_t tab;
    };
    std::vector<Tab> tabs = {{"UI_GUILD_DETAIL_TXT", SocietyModule::EVENT_INFO_DETAIL_TAB, 0},
                             {"UI_GUILD_MEMBERS_TXT", SocietyModule::EVENT_INFO_MEMBERS_TAB, 1}};
    if (handlesApplications) tabs.push_back({"UI_GUILD_APPLY_LIST_TXT", SocietyModule::EVENT_INFO_APPLY_LIST_TAB, 2});
    if (infoTab != 3)
        for (size_t i = 0; i < tabs.size(); ++i) {
            const auto t = tabs[i];
            auto b = button(v, text(t.key), 380 + int32_t(i) * 180, 90, 170, [this, t] { raise(std::make_shared<DisplayEvent>(t.event)); });
            if (b && t.tab == infoTab) b->setEnabled(false);
            if (t.tab == 2) {
                applyTipsMark_ = v.addTopChild(this, {.texture = "btn_tips", .x = 380 + double(i) * 180 + 150, .y = 84});
                if (applyTipsMark_) applyTipsMark_->setVisible(applyTips);
            }
        }
    if (infoTab == 0 && detail) {
        // The guild's emblem (one for every guild) with its level as a large slanted figure over its foot.
        v.addTopChild(this, {.texture = "guild_icon", .x = EMBLEM_X, .y = EMBLEM_Y});
        levelFigure_ = v.addNumber({.text = std::to_string(detail->level), .fontSize = 60, .x = EMBLEM_X + 60,
                                    .y = EMBLEM_Y + 130, .slanted = true, .align = UITextField::TEXT_ALIGN_CENTER});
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
    } else if (infoTab == 1) {
        onlineText_ = v.addText({.text = text("UI_GUILD_ONLINE_TXT") + " " + std::to_string(onLine) + "/" + std::to_string(total),
                                 .fontSize = 22, .x = 900, .y = 100});
        using C = GuildMembersItem::Columns;
        const std::pair<int32_t, const char*> heads[] = {{C::NAME, "UI_GUILD_MEMBERS_NAME_TXT"},
                                                         {C::LEVEL, "UI_GUILD_LEVEL_TXT"},
                                                         {C::SUM, "UI_GUILD_CONTRIBUTION_SUM_TXT"},
                                                         {C::WEEK, "UI_GUILD_CONTRIBUTION_THIS_WEEK_TXT"},
                                                         {C::POST, "UI_GUILD_POST_TXT"}};
        for (const auto& [at, key] : heads)
            v.addText({.text = text(key), .fontSize = 20, .x = MEMBER_LIST_X + at, .y = MEMBER_LIST_Y - 30});
        memberView_->place(v, MEMBER_LIST_X, MEMBER_LIST_Y);
        // The button row by the player's own position; usable by the selected member's.
        const auto shown = memberButtonsShown(self ? self->guildPost : GuildMembersUiData::GUILD_MEMBERS);
        const struct {
            bool shown;
            const char* key;
            const char* event;
            bool red;
        } acts[3] = {{shown.promote, "UI_GUILD_ELEVATION_OF_PRIVILEGE_BTN_TXT", SocietyModule::EVENT_PROMOTE, false},
                     {shown.demote, "UI_GUILD_REDUCE_PRIVILEGE_BTN_TXT", SocietyModule::EVENT_DEMOTE, false},
                     {shown.kick, "UI_GUILD_KICK_OUT_BTN_TXT", SocietyModule::EVENT_KICK_OUT, true}};
        for (size_t i = 0; i < 3; ++i) {
            if (!acts[i].shown) continue;
            const ButtonArgs args{.text = text(acts[i].key), .x = MEMBER_BUTTON_X[i], .y = MEMBER_BUTTON_Y,
                                  .width = MEMBER_BUTTON_W, .height = 56};
            auto b = std::dynamic_pointer_cast<UISimpleButton>(acts[i].red ? v.addRedButton(this, args) : v.addButton(this, args));
            if (!b) continue;
            const char* event = acts[i].event;
            b->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) {
                if (selectedMember) raise(std::make_shared<GuildMemberEvent>(event, selectedMember));
            }));
            memberButtons_[i] = b;
        }
        refreshMemberButtons();
    } else if (infoTab == 2) {
        applyLevelText_ = v.addText({.text = text("UI_GUILD_APPLY_LEVEL_LIMIT_TXT") + "  " + std::to_string(applyLevel),
                                     .fontSize = 22, .x = APPLY_LIST_X, .y = 100});
        applyView_->place(v, APPLY_LIST_X, APPLY_LIST_Y);
        button(v, text("UI_GUILD_ALL_REFUSE_APPLY_BTN_TXT"), 140, 620, 220,
               [this] { raise(std::make_shared<DisplayEvent>(SocietyModule::EVENT_ALL_REFUSE_APPLY)); }, true);
        button(v, text("UI_GUILD_CHANGE_LIMITLV_APPLY_BTN"), 420, 620, 220, [this] { openApplyLevel(); });
    } else if (infoTab == 3) {
        drawGuildWindow(v, OTHER_LIST_X, OTHER_LIST_Y);
        drawGuildHeads(v, OTHER_LIST_X, OTHER_LIST_Y - 30);
        otherView_->place(v, OTHER_LIST_X, OTHER_LIST_Y);
    }
}

// The notice scrolls in its own window, so a long one (up to 200 units, with its line breaks) never runs over
// the buttons below it.
void GuildContent::placeNotice(GpuLayerDisplayBase& v, double x, double y) {
    dropNotice();
    noticePage_ = std::make_shared<GpuLayerDisplayBase>();
    noticeText_ = noticePage_->addText({.text = notice, .fontSize = 20, .x = 0, .y = 0, .multilineW = NOTICE_WRAP_W,
                                        .leading = 12});
    wrapNotice(v, x, y);
}

// The window measures its body once: a notice of a new height gets a new window around the same text.
void GuildContent::wrapNotice(GpuLayerDisplayBase& v, double x, double y) {
    if (noticePage_) noticePage_->removeFromParent();
    if (noticeScroll_) {
        noticeScroll_->disposeMouseEvent();
        noticeScroll_->removeFromParent();
        noticeScroll_->dispose();
    }
    auto body = LayerSprite::create();
    body->addChild(noticePage_);
    noticeScroll_ = ScrollPanel::create(body, UIScrollBar::create(this), NOTICE_VIEW_W, NOTICE_VIEW_H, 20, false);
    noticeScroll_->calculateScrollBar();
    noticeScroll_->setX(x);
    noticeScroll_->setY(y);
    v.addChild(noticeScroll_);
}

void GuildContent::dropNotice() {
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

std::array<std::string, 5> GuildContent::detailTexts() const {
    if (!detail) return {};
    return {detail->name,
            text("UI_GUILD_GUILDMASTER_TXT") + "  " + detail->guildMasterName,
            text("UI_GUILD_NUMBER_TXT") + "  " + std::to_string(detail->guildMembersCurNum) + "/" +
                std::to_string(detail->guildMembersMaxNum),
            text("UI_GUILD_CONTRIBUTION_TXT") + "  " + detail->guildCurContribution + "/" + detail->guildMaxContribution,
            text("UI_GUILD_ID_TXT") + "  " + detail->tagId};
}

bool GuildContent::drawnInPlace(int32_t index, int32_t tab) const {
    return built_ && view_ && shown_ == index && (tab < 0 || infoTab == tab);
}

void GuildContent::refreshDetail() {
    // The details drawn already take the new record and notice; details drawn without a record are drawn whole.
    if (!drawnInPlace(IPanelGuild::GUILD_PANEL_INFO, 0)) return;
    if (!detailRows_[0]) {
        redraw(IPanelGuild::GUILD_PANEL_INFO);
        return;
    }
    const auto rows = detailTexts();
    for (size_t i = 0; i < rows.size(); ++i)
        if (detailRows_[i]->text() != rows[i]) detailRows_[i]->setText(rows[i]);
    if (levelFigure_ && detail && levelFigure_->text() != std::to_string(detail->level))
        levelFigure_->setText(std::to_string(detail->level));
    if (noticeText_ && noticeScroll_ && noticeText_->text() != notice) {
        noticeText_->setText(notice);
        wrapNotice(*view_, noticeScroll_->x(), noticeScroll_->y());
    }
}

void GuildContent::refreshMembersNum() {
    if (!drawnInPlace(IPanelGuild::GUILD_PANEL_INFO, 1) || !onlineText_) return;
    onlineText_->setText(text("UI_GUILD_ONLINE_TXT") + " " + std::to_string(onLine) + "/" + std::to_string(total));
}

void GuildContent::refreshApplyLevel() {
    if (!drawnInPlace(IPanelGuild::GUILD_PANEL_INFO, 2) || !applyLevelText_) return;
    applyLevelText_->setText(text("UI_GUILD_APPLY_LEVEL_LIMIT_TXT") + "  " + std::to_string(applyLevel));
}

void GuildContent::refreshApplyTips() {
    if (applyTipsMark_ && drawnInPlace(IPanelGuild::GUILD_PANEL_INFO)) applyTipsMark_->setVisible(applyTips);
}

void GuildContent::refreshSearchList() {
    if (!drawnInPlace(IPanelGuild::GUILD_PANEL_SEARCH)) return;
    // The new rows go into the list area where it stands; the search field keeps what was typed.
    searchView_->place(*view_, SEARCH_LIST_X, SEARCH_LIST_Y);
    if (field_ && !field_->parent())
        if (auto* layer = DisplayHost::get().layer2d()) layer->addChild(field_);
}

GuildContent::MemberButtons GuildContent::memberButtonsShown(int32_t ownPost) {
    if (ownPost == GuildMembersUiData::GUILD_ELDERS) return {.kick = true};
    if (ownPost == GuildMembersUiData::GUILD_MASTER || ownPost == GuildMembersUiData::GUILD_VICE_MASTER)
        return {.promote = true, .demote = true, .kick = true};
    return {};
}

GuildContent::MemberButtons GuildContent::memberButtonsEnabled(const GuildMembersUiData* self,
                                                               const GuildMembersUiData* selected) {
    if (!self || !selected) return {};
    // The player's own row: nothing to do to himself.
    if (self->userData && selected->userData && self->userData->id == selected->userData->id) return {};
    const bool below = selected->guildPost > self->guildPost;
    return {.promote = below, .demote = below && selected->guildPost != GuildMembersUiData::GUILD_MEMBERS, .kick = below};
}

bool GuildContent::isMemberSelected(const GuildMembersUiDataPtr& member) const {
    return member && selectedMember && member->userData && selectedMember->userData &&
           member->userData->id == selectedMember->userData->id;
}

void GuildContent::selectMember(const GuildMembersUiDataPtr& member) {
    // An ordinary member selects nothing.
    if (!member || !self || self->guildPost == GuildMembersUiData::GUILD_MEMBERS) return;
    selectedMember = member;
    if (memberView_->list())
        for (const auto& built : memberView_->list()->itemList())
            if (auto* row = dynamic_cast<GuildMembersItem*>(built.get())) row->select(isMemberSelected(row->member()));
    refreshMemberButtons();
}

void GuildContent::onMemberRowClick(ListItem* row) {
    if (auto* item = dynamic_cast<GuildMembersItem*>(row)) selectMember(item->member());
}

void GuildContent::refreshMemberButtons() {
    const auto on = memberButtonsEnabled(self.get(), selectedMember.get());
    const bool states[3] = {on.promote, on.demote, on.kick};
    for (size_t i = 0; i < 3; ++i)
        if (memberButtons_[i]) memberButtons_[i]->setEnabled(states[i]);
}

// --- patrol (4)

namespace {
std::string twoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

std::string GuildContent::countdown(double endMs, double nowMs) {
    const int64_t left = std::max<int64_t>(0, int64_t((endMs - nowMs) / 1000));
    return twoDigits(left / 3600) + ":" + twoDigits(left / 60 % 60) + ":" + twoDigits(left % 60);
}

void GuildContent::tickPatrol(const amf::Value&) {
    if (shown_ != IPanelGuild::GUILD_PANEL_PATROL) {
        patrolTick_ = TimerHandle();
        return;
    }
    // Only the slots' times move; a running slot whose time is up waits for its reward.
    const double now = Utility::getServerTime();
    for (auto& slot : patrolSlotItems_) {
        const bool wasRunning = slot->state() == GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK;
        slot->tick(now);
        if (wasRunning && slot->state() != GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK) redrawPatrolRow(slot->entry());
    }
}

void GuildContent::drawPatrol(GpuLayerDisplayBase& v) {
    if (!patrolTick_)
        patrolTick_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &GuildContent::tickPatrol), 1000);
    // The VIP plate: the level in the VIP colour (grey at 0) and the patrol time it saves.
    v.addTopChild(this, {.texture = vipLevel > 0 ? "open_vip_bg" : "vip_bg", .x = PATROL_SLOT_X, .y = 96});
    v.addNumber({.text = std::to_string(vipLevel), .fontSize = 24,
                 .color = vipLevel > 0 ? ColorUtil::vip() : ColorUtil::gray(), .x = PATROL_SLOT_X + 60, .y = 100});
    v.addText({.text = text("UI_GUILD_PATROL_VIP_ADDITION_TXT"), .fontSize = 20, .x = PATROL_SLOT_X + 120, .y = 100});
    v.addNumber({.text = patrolSavedText(patrolReduce), .fontSize = 24, .color = ColorUtil::green(),
                 .x = PATROL_SLOT_X + 240, .y = 100});
    for (int32_t i = 0; i < 2; ++i) {
        auto& slot = patrolSlotItems_[size_t(i)];
        slot->setX(PATROL_SLOT_X);
        slot->setY(PATROL_SLOT_Y + i * PATROL_SLOT_STEP);
        v.addChild(slot);
    }
    patrolView_->place(v, PATROL_LIST_X, PATROL_LIST_Y);
}

// The whole percent, its fraction cut off: 0.29 shows as -28%, as 0.29 x 100 falls just under 29.
std::string GuildContent::patrolSavedText(double fraction) { return "-" + std::to_string(int32_t(fraction * 100)) + "%"; }

GuildTaskHeroUiDataPtr GuildContent::slotEntry(int32_t slot) const {
    auto it = patrolSlots.find(slot);
    return it == patrolSlots.end() ? nullptr : it->second;
}

void GuildContent::bindPatrolSlots() {
    for (int32_t i = 0; i < 2; ++i) patrolSlotItems_[size_t(i)]->setTaskHeroData(slotEntry(i));
}

void GuildContent::redrawPatrolRow(const GuildTaskHeroUiDataPtr& e) {
    if (!e || !patrolView_->list()) return;
    for (const auto& built : patrolView_->list()->itemList())
        if (auto* row = dynamic_cast<GuildTaskHeroItem*>(built.get()); row && row->entry() == e) row->initData(e);
}

void GuildContent::onPatrolRowClick(ListItem* row) {
    if (auto* item = dynamic_cast<GuildTaskHeroItem*>(row)) choosePatrolHero(item->entry());
}

void GuildContent::choosePatrolHero(const GuildTaskHeroUiDataPtr& e) {
    using E = GuildTaskHeroUiData;
    if (!e) return;
    auto sameHero = [&](const GuildTaskHeroUiDataPtr& held) {
        return held && (held == e || (held->hero && e->hero && held->hero->id == e->hero->id));
    };
    // A chosen hero taps out of its slot; a running or patrolled one stays as it is.
    if (e->state == E::GUILD_PANEL_PATROL_TASK_READY) {
        for (int32_t slot = 0; slot < 2; ++slot)
            if (auto held = slotEntry(slot); sameHero(held)) {
                held->state = E::GUILD_PANEL_PATROL_EMPTY;
                patrolSlots.erase(slot);
                patrolSlotItems_[size_t(slot)]->setTaskHeroData(nullptr);
            }
        e->state = E::GUILD_PANEL_PATROL_EMPTY;
        redrawPatrolRow(e);
        return;
    }
    if (e->state != E::GUILD_PANEL_PATROL_EMPTY) return;
    // The lowest slot without an entry; failing that, the lowest whose entry is free or only chosen.
    std::optional<int32_t> slot;
    for (int32_t i = 0; i < 2 && !slot; ++i)
        if (!slotEntry(i)) slot = i;
    for (int32_t i = 0; i < 2 && !slot; ++i)
        if (auto held = slotEntry(i);
            held->state == E::GUILD_PANEL_PATROL_EMPTY || held->state == E::GUILD_PANEL_PATROL_TASK_READY)
            slot = i;
    if (!slot) return;
    if (auto held = slotEntry(*slot)) {
        held->state = E::GUILD_PANEL_PATROL_EMPTY;
        redrawPatrolRow(held);
    }
    e->state = E::GUILD_PANEL_PATROL_TASK_READY;
    patrolSlots[*slot] = e;
    patrolSlotItems_[size_t(*slot)]->setTaskHeroData(e);
    redrawPatrolRow(e);
}

// --- bounty (5)

int32_t GuildContent::barWidth(int32_t received, int32_t needed) {
    // Nothing asked yet (the empty record after a post) fills nothing.
    if (needed <= 0) return received > 0 ? BAR_W : 0;
    if (received >= needed) return BAR_W;
    if (received <= 0) return 0;
    return int32_t(double(received) / needed * BAR_W);
}

std::string GuildContent::fragmentText(const HeroUiData& hero) {
    return hero.isStarUpMax ? std::to_string(hero.curFragment)
                            : std::to_string(hero.curFragment) + "/" + std::to_string(hero.maxFragment);
}

bool GuildContent::isBountySelected(const GuildBountyUiDataPtr& row) const {
    return row && row->hero && bountySelected && bountySelected->hero && row->hero->id == bountySelected->hero->id;
}

void GuildContent::showBountyHeroList(const std::optional<std::vector<GuildBountyUiDataPtr>>& rows) {
    // Absent rows empty the list area and leave the selection and the right window as they were.
    bountyRows.clear();
    bountyListStale_ = true;
    if (rows) {
        bountyRows = *rows;
        std::erase(bountyRows, nullptr);
        bountySelected = bountyRows.empty() ? nullptr : bountyRows.front();
    }
    redraw(IPanelGuild::GUILD_PANEL_BOUNTY);
}

void GuildContent::selectBountyRow(const GuildBountyUiDataPtr& row) {
    if (!row) return;
    bountySelected = row;
    // Only the marks and the right window change: the grid keeps its page (and a touch may still be running
    // through it).
    if (bountyList_)
        for (const auto& built : bountyList_->itemList())
            if (auto* item = dynamic_cast<GuildBountyHeroItem*>(built.get())) item->select(isBountySelected(item->row()));
    drawBountySelected();
}

void GuildContent::onBountyRowClick(ListItem* row) {
    if (auto* item = dynamic_cast<GuildBountyHeroItem*>(row)) selectBountyRow(item->row());
}

void GuildContent::pressBountyRequest() {
    // Nothing is asked while no row is selected.
    if (!bountySelected) return;
    raise(std::make_shared<GuildBountyEvent>(SocietyModule::EVENT_BOUNTY_REQUEST, bountySelected));
}

std::string GuildContent::bountyTimeText() const {
    const std::string left = bountyEnd ? countdown(*bountyEnd, Utility::getServerTime()) : "";
    return text("UI_GUILD_BOUNTY_IN_TASK_LAST_TIME_TXT") + " " + left;
}

void GuildContent::tickBounty(const amf::Value&) {
    if (shown_ != IPanelGuild::GUILD_PANEL_BOUNTY || !bountyRunning) {
        bountyTick_ = TimerHandle();
        return;
    }
    // Only the time moves: the cards stay as they are (a redraw would load the hero picture anew each second).
    if (bountyTimeLine_) bountyTimeLine_->setText(bountyTimeText());
}

// One card with its amount per reward, BOUNTY_CARD_GAP apart, centred in a column BOUNTY_COLUMN wide from x.
void GuildContent::addRewardCards(GpuLayerDisplayBase& v, const std::vector<RewardUiDataPtr>& rewards, double x,
                                  double y) {
    const double span = rewards.empty() ? 0 : double(rewards.size() - 1) * BOUNTY_CARD_GAP + BOUNTY_CARD_W;
    double at = x + (BOUNTY_COLUMN - span) / 2;
    for (const auto& r : rewards) {
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(r, this);
        card->setX(at);
        card->setY(y);
        v.addChild(card);
        at += BOUNTY_CARD_GAP;
    }
}

// What the selected row or the running bounty brings: the hero's large picture, the poster's rewards and the
// item asked for; a part the row lacks leaves its place empty.
void GuildContent::drawBountyRow(GpuLayerDisplayBase& v, const GuildBountyUiDataPtr& row, int32_t x, int32_t y) {
    if (row && row->hero) {
        auto big = ShareLargeUICard::create();
        big->initHeroUiData(row->hero);
        big->setX(x);
        big->setY(y);
        v.addChild(big);
    }
    const int32_t cx = x + 300;
    v.addText({.text = text("UI_GUILD_BOUNTY_TIPS_TXT"), .fontSize = 20, .color = ColorUtil::green(), .x = cx,
               .y = y, .multilineW = 200, .leading = 5});
    std::vector<RewardUiDataPtr> rewards;
    if (row && row->bonusAry)
        for (const auto& r : *row->bonusAry)
            if (r) rewards.push_back(r);
    addRewardCards(v, rewards, cx, y + 90);
    v.addText({.text = text("UI_GUILD_BOUNTY_NEED_PROP_TXT"), .fontSize = 20, .x = cx, .y = y + 200});
    if (row && row->needPropData) addRewardCards(v, {row->needPropData}, cx, y + 230);
}

void GuildContent::disposeBountyList() {
    if (bountyScroll_) bountyScroll_->dispose();
    if (bountyList_) bountyList_->dispose();
    bountyScroll_.reset();
    bountyList_.reset();
    if (bountyHolder_) bountyHolder_->removeChildren();
}

// The hero grid over the rows: pages of two lines of four, turned by a sideways swipe with no wrap, under page
// dots and arrows and without a scroll bar; the first row is built at once, the others one per frame.
void GuildContent::makeBountyList() {
    bountyListStale_ = false;
    disposeBountyList();
    if (!bountyHolder_) bountyHolder_ = gpu::Sprite::create();
    if (bountyRows.empty()) return;
    auto entries = std::make_shared<ListItemDataList>(bountyRows.begin(), bountyRows.end());
    bountyList_ = std::make_shared<ListPanel>(entries, ListItemClass::of<GuildBountyHeroItem>("guild.GuildBountyHeroItem"),
                                              panel(), this, BOUNTY_CELL_W, BOUNTY_CELL_H, BOUNTY_COLUMNS, false);
    bountyList_->cachePageEnable = true;
    bountyList_->loop = false;
    bountyList_->registerClickItemCallback(ListItemFn(this, &GuildContent::onBountyRowClick));
    bountyScroll_ = ScrollPanel::create(bountyList_, gpu::Sprite::create(), BOUNTY_VIEW_W, BOUNTY_VIEW_H, BOUNTY_LINES,
                                        true, true, false);
    bountyHolder_->addChild(bountyScroll_);
    bountyList_->showList();
}

void GuildContent::drawBountySelected() {
    if (shown_ != IPanelGuild::GUILD_PANEL_BOUNTY || bountyRunning || !view_) return;
    if (bountySelectedView_) bountySelectedView_->removeFromParent(true);
    bountySelectedView_ = std::make_shared<GpuLayerDisplayBase>();
    drawBountyRow(*bountySelectedView_, bountySelected, 700, 120);
    view_->addChild(bountySelectedView_);
}

void GuildContent::drawBounty(GpuLayerDisplayBase& v) {
    if (!bountyRunning) {
        // The request view: the hero grid on the left, the selected row on the right.
        if (bountyListStale_ || !bountyHolder_) makeBountyList();
        bountyHolder_->setX(BOUNTY_LIST_X);
        bountyHolder_->setY(BOUNTY_LIST_Y);
        v.panelTopLayer()->addChild(bountyHolder_);
        drawBountySelected();
        button(v, text("UI_GUILD_BOUNTY_REQUEST_BTN"), 800, 540, 215, [this] { pressBountyRequest(); });
        if (bountyPostsLeft)
            bountyPostsLine_ = v.addText({.text = StringTableManager::replaceString2(text("UI_GUILD_BOUNTY_LAST_TIME_TXT"),
                                                                                     "$time", std::to_string(*bountyPostsLeft)),
                                          .fontSize = 18, .color = ColorUtil::green(), .x = 1015, .y = 630,
                                          .align = UITextField::TEXT_ALIGN_RIGHT});
        return;
    }
    // The in-bounty view: what the bounty brings, the received bar and the time left by the server clock.
    if (!bountyTick_)
        bountyTick_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &GuildContent::tickBounty), 1000);
    drawBountyRow(v, bountyHero, 140, 120);
    v.addText({.text = text("UI_GUILD_BOUNTY_IN_TASK_RECEIVE_TXT"), .fontSize = 20, .x = BOUNTY_BAR_X - 80,
               .y = BOUNTY_BAR_Y - 4});
    v.addBottomChild(this, {.texture = "line_grid9", .x = BOUNTY_BAR_X, .y = BOUNTY_BAR_Y, .width = BAR_W, .height = 16});
    if (const int32_t w = barWidth(bountyReceived, bountyNeeded); w > 0)
        v.addBottomChild(this, {.texture = "green_grid9", .x = BOUNTY_BAR_X, .y = BOUNTY_BAR_Y, .width = double(w),
                                .height = 16});
    v.addText({.text = std::to_string(bountyReceived) + "/" + std::to_string(bountyNeeded), .fontSize = 20,
               .x = BOUNTY_BAR_X + BAR_W + 80, .y = BOUNTY_BAR_Y - 4, .align = UITextField::TEXT_ALIGN_RIGHT});
    bountyTimeLine_ = v.addText({.text = bountyTimeText(), .fontSize = 20, .color = ColorUtil::green(),
                                 .x = BOUNTY_BAR_X - 80, .y = BOUNTY_BAR_Y + 50});
    v.addText({.text = text(bountyReceived >= bountyNeeded && bountyNeeded > 0 ? "UI_GUILD_BOUNTY_COMPLETED_TXT"
                                                                              : "UI_GUILD_BOUNTY_IN_TASK_TXT"),
               .fontSize = 24, .color = ColorUtil::green(), .x = 640, .y = 580, .align = 1});
}

void GuildContent::dispose() {
    fade_.cancel();
    closeApplyLevel();
    if (applyLevelDialog_) applyLevelDialog_->dispose();
    applyLevelDialog_.reset();
    emptyOverlay();
    field_.reset();
    createBtn_.reset();
    patrolTick_ = TimerHandle();
    bountyTick_ = TimerHandle();
    bountyPostsLine_.reset();
    bountyTimeLine_.reset();
    bountySelectedView_.reset();
    dropNotice();
    disposeBountyList();
    bountyHolder_.reset();
    for (auto* list : {searchView_.get(), otherView_.get(), memberView_.get(), applyView_.get(), patrolView_.get()})
        list->dispose();
    noticeBoard_->dispose();
    for (auto& slot : patrolSlotItems_) slot->removeFromParent(true);
    memberButtons_ = {};
    tabs_.reset();
    view_.reset();
    title_.reset();
    GpuContentDisplayBase::dispose();
}

// --- the facade

PanelGuild::PanelGuild() : content_(std::make_shared<GuildContent>()) { setContent(content_); }

std::vector<std::string> PanelGuild::eventList() const {
    return {SocietyModule::EVENT_TEXTURE_LOAD_COMPLETE, SocietyModule::EVENT_SEARCH_TAB, SocietyModule::EVENT_CREAT_TAB,
            SocietyModule::EVENT_SEARCH, SocietyModule::EVENT_APPLY, SocietyModule::EVENT_CANCEL_APPLY,
            SocietyModule::EVENT_CREAT, SocietyModule::EVENT_SHOP, SocietyModule::EVENT_INFO, SocietyModule::EVENT_LEAVE,
            SocietyModule::EVENT_VIEW_OTHER, SocietyModule::EVENT_INFO_DETAIL_TAB, SocietyModule::EVENT_INFO_MEMBERS_TAB,
            SocietyModule::EVENT_INFO_APPLY_LIST_TAB, SocietyModule::EVENT_PROMOTE, SocietyModule::EVENT_DEMOTE,
            SocietyModule::EVENT_KICK_OUT, SocietyModule::EVENT_ALL_REFUSE_APPLY, SocietyModule::EVENT_PASS_APPLY,
            SocietyModule::EVENT_REFUSE_APPLY, SocietyModule::EVENT_MODIFY_APPLY_LEVEL, SocietyModule::EVENT_BOUNTY,
            SocietyModule::EVENT_BOUNTY_REQUEST, SocietyModule::EVENT_PATROL, SocietyModule::EVENT_PATROL_READY_TASK,
            SocietyModule::EVENT_PATROL_CASH_TASK, SocietyModule::EVENT_PATROL_RECEIVE_BONUS, SocietyModule::EVENT_SEND_CHAT,
            SocietyModule::EVENT_FOREST_BOSS_HELP, SocietyModule::EVENT_BOUNTY_HELP, SocietyModule::EVENT_SUBMIT_NOTICE};
}

void PanelGuild::show() { content_->show(); }

void PanelGuild::hide() {
    emptyOverlay();
    GpuDisplayBase::hide();
}

void PanelGuild::clearPanel() {
    emptyOverlay();
    content_->clearPanel();
}

void PanelGuild::setSearchList(const std::vector<GuildUiDataPtr>& list) {
    content_->searchList = list;
    content_->searchView().setRows({list.begin(), list.end()});
    content_->refreshSearchList();
}

void PanelGuild::refreshGuildData(const GuildUiDataPtr& guild) {
    if (!guild) return;
    for (auto& g : content_->searchList)
        if (g && g->id == guild->id) g = guild;
    // The built row of that guild redraws its button alone; the list, its page and the typed text stay.
    if (const auto& list = content_->searchView().list())
        for (const auto& built : list->itemList())
            if (auto* row = dynamic_cast<GuildSearchItem*>(built.get()); row && row->guild() && row->guild()->id == guild->id)
                row->refreshBtn(guild);
}

void PanelGuild::needCash(int32_t cash) { content_->needCash(cash); }

void PanelGuild::guildData(const GuildUiDataPtr& guild) {
    // None leaves the name and level shown.
    if (!guild) return;
    content_->home = guild;
    content_->refreshHome();
}

void PanelGuild::setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& list) {
    content_->board = list;
    content_->boardReceived = true;
    content_->noticeBoard().setNoticeAry(list);
}

void PanelGuild::addNotice(const GuildNoticeUiDataPtr& entry) {
    // Nothing is appended before the board's first list.
    if (!entry || !content_->boardReceived) return;
    content_->board.push_back(entry);
    content_->noticeBoard().addNotice(entry);
}

void PanelGuild::refreshBountyData(const GuildNoticeUiDataPtr& entry) {
    auto b = std::dynamic_pointer_cast<GuildActivityBountyUiData>(entry);
    if (!b) return;
    for (auto& e : content_->board)
        if (auto old = std::dynamic_pointer_cast<GuildActivityBountyUiData>(e); old && old->userId == b->userId) e = b;
    // Only that call's drawing changes; the page and its scroll stay.
    content_->noticeBoard().refreshBountyData(b);
}

void PanelGuild::infoTipsVisible(bool visible) {
    content_->infoTips = visible;
    content_->refreshHome();
}

void PanelGuild::mySelfData(const GuildMembersUiDataPtr& self) {
    content_->self = self;
    content_->redraw(GUILD_PANEL_INFO);
}

void PanelGuild::showGuildDetail(const GuildUiDataPtr& guild, const std::string& notice) {
    content_->detail = guild;
    content_->notice = notice;
    const bool onDetails = content_->infoTab == 0;
    content_->infoTab = 0;
    if (onDetails) content_->refreshDetail();
    else content_->redraw(GUILD_PANEL_INFO);
    // The detail, member and applicant views fade in; the other guilds and a return to the applicants do not.
    if (content_->shownPanel() == GUILD_PANEL_INFO) content_->fadeShown();
}

void PanelGuild::guildNotice(const std::string& notice) {
    content_->notice = notice;
    content_->refreshDetail();
}

void PanelGuild::showGuildMembers(const std::vector<GuildMembersUiDataPtr>& members) {
    content_->members = members;
    content_->selectedMember = nullptr;
    content_->memberView().setRows({members.begin(), members.end()});
    content_->infoTab = 1;
    content_->redraw(GUILD_PANEL_INFO);
    // The detail, member and applicant views fade in; the other guilds and a return to the applicants do not.
    if (content_->shownPanel() == GUILD_PANEL_INFO) content_->fadeShown();
}

void PanelGuild::setMembersNum(int32_t onLine, int32_t total) {
    content_->onLine = onLine;
    content_->total = total;
    content_->refreshMembersNum();
}

void PanelGuild::showGuildApplyList(const std::optional<std::vector<GuildApplyUiDataPtr>>& list) {
    content_->applications = list;
    content_->applyView().setRows(list ? std::vector<ListItemDataPtr>(list->begin(), list->end())
                                       : std::vector<ListItemDataPtr>{});
    content_->infoTab = 2;
    content_->redraw(GUILD_PANEL_INFO);
    // The detail, member and applicant views fade in; the other guilds and a return to the applicants do not.
    if (content_->shownPanel() == GUILD_PANEL_INFO) content_->fadeShown();
}

void PanelGuild::guildApplyLevel(int32_t level) {
    content_->applyLevel = level;
    content_->refreshApplyLevel();
}

void PanelGuild::returnGuildApplyList() {
    content_->infoTab = 2;
    content_->redraw(GUILD_PANEL_INFO);
}

void PanelGuild::removeApplyItem(const std::string& userId) {
    if (!content_->applications) return;
    auto& list = *content_->applications;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a && a->id == userId; });
    if (it == list.end()) return;
    content_->applyView().remove(*it);
    list.erase(it);
}

void PanelGuild::showOtherGuildList(const std::vector<GuildUiDataPtr>& list) {
    content_->others = list;
    content_->otherView().setRows({list.begin(), list.end()});
    content_->infoTab = 3;
    content_->redraw(GUILD_PANEL_INFO);
}

void PanelGuild::applyListTipsVisible(bool visible) {
    content_->applyTips = visible;
    content_->refreshApplyTips();
}

void PanelGuild::setVipLevel(int32_t level, double reduce) {
    content_->vipLevel = level;
    content_->patrolReduce = reduce;
    content_->redraw(GUILD_PANEL_PATROL);
}

void PanelGuild::showHeroList(const std::vector<GuildTaskHeroUiDataPtr>& heroes,
                              const std::map<int32_t, GuildTaskHeroUiDataPtr>& slots) {
    content_->patrolHeroes = heroes;
    content_->patrolSlots = slots;
    content_->showPatrolList();
}

void PanelGuild::starTask(double beginTime, int32_t slot, int32_t cost) {
    auto it = content_->patrolSlots.find(slot);
    if (it == content_->patrolSlots.end() || !it->second) return;
    it->second->starTime = beginTime;
    // A negative price leaves the one shown.
    if (cost >= 0) it->second->quickTaskCash = cost;
    content_->patrolSlotItem(slot).taskState(GuildTaskHeroUiData::GUILD_PANEL_PATROL_IN_TASK);
    content_->redrawPatrolRow(it->second);
}

void PanelGuild::endTask(int32_t slot) {
    auto it = content_->patrolSlots.find(slot);
    if (it == content_->patrolSlots.end() || !it->second) return;
    content_->patrolSlotItem(slot).taskState(GuildTaskHeroUiData::GUILD_PANEL_PATROL_RECEIVE_BONUS);
    content_->redrawPatrolRow(it->second);
}

void PanelGuild::showBountyHeroList(const std::optional<std::vector<GuildBountyUiDataPtr>>& rows) {
    content_->showBountyHeroList(rows);
}

void PanelGuild::lastTime(int32_t count) {
    content_->bountyPostsLeft = count;
    content_->redraw(GUILD_PANEL_BOUNTY);
}

void PanelGuild::inBounty(bool on) {
    content_->bountyRunning = on;
    content_->redraw(GUILD_PANEL_BOUNTY);
}

void PanelGuild::setHeroData(const GuildBountyUiDataPtr& row) {
    content_->bountyHero = row;
    content_->redraw(GUILD_PANEL_BOUNTY);
}

void PanelGuild::setTaskPropNum(int32_t received, int32_t needed) {
    content_->bountyReceived = received;
    content_->bountyNeeded = needed;
    content_->redraw(GUILD_PANEL_BOUNTY);
}

void PanelGuild::endTime(double ms) {
    content_->bountyEnd = ms;
    content_->redraw(GUILD_PANEL_BOUNTY);
}

void GuildScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(IPanelGuild::ID, [] { return std::make_shared<PanelGuild>(); });
    });
}

}  // namespace vt
