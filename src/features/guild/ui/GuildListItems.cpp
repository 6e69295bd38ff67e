/*
 * Fills the rows of the guild lists from the record handed to initData and turns clicks on their
 * buttons into guild events. A row can be filled again: initData runs the base class first,
 * removes the old children, drops the references to them, and casts the data to the row's own
 * record type. Null data or a record of another type leaves the row blank. Button callbacks read
 * the row's record at the moment of the click and raise an event on the content, while a member
 * row asks the information screen whether it is the selected one.
 */
#include "features/guild/ui/GuildListItems.h"

#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/ColorUtil.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildInfo.h"
#include "features/guild/ui/PanelGuild.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {

std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }

// Raises nothing when the row's content is null or is not a GuildContent.
void raiseOn(GpuContentDisplayBase* c, const std::shared_ptr<DisplayEvent>& e) {
    if (auto* guild = dynamic_cast<GuildContent*>(c)) guild->raise(e);
}

// The result is null when the base helper gives no button or one of another type, so callers test
// it before use.
std::shared_ptr<UISimpleButton> rowButton(ListItem& row, bool red, const std::string& label, int32_t x, int32_t y,
                                          int32_t width) {
    const ButtonArgs args{.text = label, .x = x, .y = y, .width = width, .height = 56};
    return std::dynamic_pointer_cast<UISimpleButton>(red ? row.addRedButton(row.content(), args)
                                                         : row.addButton(row.content(), args));
}

}  // namespace

// The card takes a hero record, so a fresh one is made just to carry the icon and quality. At
// scale 0.7 the card is 84 wide, which the text columns beside it count on. Touch is off so that
// the card does not take the row's touches.
std::shared_ptr<ShareSmallUICard> guildAvatar(const std::string& smallResID, GpuContentDisplayBase* c) {
    auto hero = std::make_shared<HeroUiData>();
    hero->quality = 1;
    hero->smallResID = smallResID;
    auto card = ShareSmallUICard::create();
    card->initHeroUiData(hero, c);
    card->setScale(0.7);
    card->setTouchable(false);
    return card;
}

// --- guild rows

void GuildViewOtherItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    band_.reset();
    guild_ = std::dynamic_pointer_cast<GuildUiData>(data);
    if (!guild_) return;
    auto* c = content();
    // The dark band leans as the screen's buttons do; it starts by its lean further right, so its foot, which the
    // lean moves left, still begins inside the row.
    const double lean = std::ceil((HEIGHT - 14) * std::sin(BAND_SKEW));
    band_ = addBottomChild(c, {.texture = "black_grid9", .x = 5 + lean, .y = 7, .width = WIDTH - 10 - lean,
                               .height = HEIGHT - 14, .alpha = 0.6});
    if (band_) {
        band_->setTouchable(false);
        band_->setSkewX(BAND_SKEW);
    }
    using C = GuildRowColumns;
    const auto& g = *guild_;
    const int32_t y = 36;
    addText({.text = g.name, .fontSize = 22, .x = C::NAME, .y = y});
    addText({.text = std::to_string(g.level), .fontSize = 22, .x = C::LEVEL, .y = y});
    addText({.text = std::to_string(g.guildMembersCurNum) + "/" + std::to_string(g.guildMembersMaxNum), .fontSize = 22,
             .x = C::MEMBERS, .y = y});
    addText({.text = g.guildMasterName, .fontSize = 22, .x = C::MASTER, .y = y});
    addText({.text = std::to_string(g.guildApplyLevel), .fontSize = 22, .x = C::APPLY_LEVEL, .y = y});
}

void GuildSearchItem::initData(const ListItemDataPtr& data) {
    // The base call removes the row's children, the old button among them. Dropping the reference
    // first means makeButton finds nothing left to detach.
    button_.reset();
    GuildViewOtherItem::initData(data);
    if (guild_) makeButton();
}

void GuildSearchItem::makeButton() {
    // Matters for refreshBtn, where the other children stay and the old button would otherwise
    // remain under the new one.
    if (button_) button_->removeFromParent(true);
    const bool applied = guild_->isApply;
    button_ = rowButton(*this, false, text(applied ? "UI_GUILD_CANCEL_APPLY_BTN_TXT" : "UI_GUILD_APPLY_BTN_TXT"),
                        BUTTON_X, BUTTON_Y, BUTTON_W);
    if (!button_) return;
    // The callback keeps the applied state the label was built from, so the event matches the
    // words on the button even if the shared record's isApply changes before the next rebuild.
    button_->registerClickBtnCallback(ButtonFn([this, applied](const amf::Value&) {
        if (!guild_) return;
        raiseOn(content(), std::make_shared<GuildApplyEvent>(
                               applied ? SocietyModule::EVENT_CANCEL_APPLY : SocietyModule::EVENT_APPLY, guild_));
    }));
}

void GuildSearchItem::refreshBtn(const GuildUiDataPtr& record) {
    if (!record || !guild_) return;
    // Only isApply is taken over, and the other columns are not redrawn. It is written into the
    // row's own record, which whoever else holds that record sees too. No ids are compared, so the
    // caller must pick the row of the same guild.
    guild_->isApply = record->isApply;
    makeButton();
}

void GuildSearchItem::dispose() {
    button_.reset();
    guild_.reset();
    ListItem::dispose();
}

// --- member rows

void GuildMembersItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (avatar_) avatar_->dispose();
    avatar_.reset();
    band_.reset();
    frame_.reset();
    selected_ = false;
    member_ = std::dynamic_pointer_cast<GuildMembersUiData>(data);
    if (!member_) return;
    auto* c = content();
    // A touch anywhere on the row reaches the list, which reports its release as the row's click.
    if (auto touch = UIDummy::create(c, false)) {
        touch->setWidth(WIDTH);
        touch->setHeight(HEIGHT);
        panelBottomLayer()->addChildAt(touch, 0);
    }
    // Band, frame and avatar all have touch off, so they leave the touch to the full-size dummy
    // beneath them.
    band_ = addBottomChild(c, {.texture = "black_grid9", .x = 5, .y = 5, .width = WIDTH - 10, .height = HEIGHT - 10,
                               .alpha = 0.6});
    if (band_) band_->setTouchable(false);
    frame_ = addUIGrid9(c, {.texture = "blue_selected_grid9_0", .width = WIDTH - 6, .height = HEIGHT - 6, .x = 3, .y = 3});
    if (frame_) {
        frame_->setTouchable(false);
        frame_->setVisible(false);
    }
    // A member without user data still gets a row: an empty avatar icon and name and level 0, with
    // contributions and position taken from the member record.
    const auto& user = member_->userData;
    avatar_ = guildAvatar(user ? user->smallResID : "", c);
    avatar_->setX(AVATAR_X);
    avatar_->setY(AVATAR_Y);
    addChild(avatar_);
    using C = Columns;
    const int32_t y = 38;
    addText({.text = user ? user->nickName : "", .fontSize = 22, .x = C::NAME, .y = y});
    addText({.text = std::to_string(user ? user->userLevel : 0), .fontSize = 22, .x = C::LEVEL, .y = y});
    addText({.text = std::to_string(member_->guildSumContribution), .fontSize = 22, .x = C::SUM, .y = y});
    addText({.text = std::to_string(member_->guildWeekContribution), .fontSize = 22, .x = C::WEEK, .y = y});
    // A position outside the four known ones leaves the column empty.
    const char* post = nullptr;
    switch (member_->guildPost) {
        case GuildMembersUiData::GUILD_MASTER: post = "UI_GUILD_GUILDMASTER_TXT"; break;
        case GuildMembersUiData::GUILD_VICE_MASTER: post = "UI_GUILD_GUILD_VICE_MASTER_TXT"; break;
        case GuildMembersUiData::GUILD_ELDERS: post = "UI_GUILD_GUILD_ELDERS_TXT"; break;
        case GuildMembersUiData::GUILD_MEMBERS: post = "UI_GUILD_GUILD_MEMBERS_TXT"; break;
        default: break;
    }
    if (post) addText({.text = text(post), .fontSize = 22, .x = C::POST, .y = y});
    auto* guild = dynamic_cast<GuildContent*>(c);
    // Comes last because select needs the band and frame to exist. It restores the highlight when
    // a row is built again for the selected member. hasPanel is tested before info() is called.
    select(guild && guild->hasPanel(IPanelGuild::GUILD_PANEL_INFO) && guild->info().isMemberSelected(member_));
}

// Frame and band swap, so just one of them shows. Only this row changes; when the selection moves,
// the row that had it needs its own select(false).
void GuildMembersItem::select(bool on) {
    selected_ = on;
    if (frame_) frame_->setVisible(on);
    if (band_) band_->setVisible(!on);
}

void GuildMembersItem::dispose() {
    if (avatar_) avatar_->dispose();
    avatar_.reset();
    band_.reset();
    frame_.reset();
    member_.reset();
    ListItem::dispose();
}

// --- applicant rows

void GuildApplyItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (avatar_) avatar_->dispose();
    avatar_.reset();
    pass_.reset();
    refuse_.reset();
    applicant_ = std::dynamic_pointer_cast<GuildApplyUiData>(data);
    if (!applicant_) return;
    auto* c = content();
    if (auto band = addBottomChild(c, {.texture = "black_grid9", .x = 5, .y = 7, .width = WIDTH - 10, .height = HEIGHT - 14,
                                       .alpha = 0.6}))
        band->setTouchable(false);
    const auto& a = *applicant_;
    avatar_ = guildAvatar(a.smallResID, c);
    avatar_->setX(GuildMembersItem::AVATAR_X);
    avatar_->setY(AVATAR_Y);
    addChild(avatar_);
    addText({.text = a.name, .fontSize = 22, .x = TEXT_X, .y = 22});
    // A level of 0 or less counts as unknown: the row shows avatar and name, and both buttons are
    // disabled. With level 12 and pvpLevel 0 the icon stands at x 112 and "12" at 162, without the
    // rank text.
    const bool known = a.level > 0;
    if (known) {
        addTopChild(c, {.texture = "lv_icon", .x = TEXT_X, .y = 56});
        addText({.text = std::to_string(a.level), .fontSize = 20, .x = TEXT_X + 50, .y = 56});
        if (a.pvpLevel > 0)
            addText({.text = text("UI_FRIENDS_PVP_RANK_TXT") + " " + std::to_string(a.pvpLevel), .fontSize = 20,
                     .color = ColorUtil::tips(), .x = 300, .y = 56});
    }
    pass_ = rowButton(*this, false, text("UI_GUILD_PASS_APPLY_BTN"), PASS_X, BUTTON_Y, BUTTON_W);
    refuse_ = rowButton(*this, true, text("UI_GUILD_REFUSE_APPLY_BTN"), REFUSE_X, BUTTON_Y, BUTTON_W);
    // The first pair spells out its type so that the second, in plain braces, can convert to it.
    for (const auto& button : {std::pair{pass_, SocietyModule::EVENT_PASS_APPLY}, {refuse_, SocietyModule::EVENT_REFUSE_APPLY}}) {
        // Named copies: a lambda may not capture a structured binding on every compiler we build with.
        const auto& b = button.first;
        const auto event = button.second;
        if (!b) continue;
        b->setEnabled(known);
        b->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) {
            // The handler only raises the event with the whole record; it neither disables the
            // buttons nor removes the row. After dispose the record is null and a click raises
            // nothing.
            if (applicant_) raiseOn(content(), std::make_shared<GuildMembersApplyEvent>(event, applicant_));
        }));
    }
}

void GuildApplyItem::dispose() {
    if (avatar_) avatar_->dispose();
    avatar_.reset();
    pass_.reset();
    refuse_.reset();
    applicant_.reset();
    ListItem::dispose();
}

}  // namespace vt
