#include "features/guild/ui/GuildIndex.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/PanelGuild.h"
#include "screens/input/InputContent.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }
}  // namespace

GuildIndex::GuildIndex(GuildContent* content) : GuildSubScreen(content, IPanelGuild::GUILD_PANEL_INDEX), notice_(content) {}

void GuildIndex::showHeader() {
    if (name_) name_->setText(home_ ? home_->name : std::string());
    if (level_) level_->setText(home_ ? std::to_string(home_->level) : std::string());
}

void GuildIndex::clear() {
    notice_.holder()->removeFromParent();
    plate_.reset();
    emblem_.reset();
    level_.reset();
    name_.reset();
    tips_.reset();
    activity_.reset();
    chat_.reset();
    bounty_.reset();
    shop_.reset();
}

void GuildIndex::draw(GpuLayerDisplayBase& v) {
    // The header: the guild's emblem, level and name on a dark plate leaning forward.
    plate_ = v.addBottomChild(content_, {.texture = "black_grid9", .x = HEADER_X + 20, .y = HEADER_Y, .width = PLATE_W, .height = PLATE_H,
                                         .alpha = 0.6});
    if (plate_) plate_->setSkewX(PLATE_SKEW);
    emblem_ = v.addTopChild(content_, {.texture = "guild_icon", .x = HEADER_X, .y = HEADER_Y - 8, .width = 48, .height = 60});
    level_ = v.addNumber({.text = home_ ? std::to_string(home_->level) : std::string(), .fontSize = 26, .x = HEADER_X + 24,
                          .y = HEADER_Y + 12, .align = UITextField::TEXT_ALIGN_CENTER});
    name_ = v.addText({.text = home_ ? home_->name : std::string(), .fontSize = 28, .color = ColorUtil::yellow(), .x = HEADER_X + 64,
                       .y = HEADER_Y + 10});
    // The board's window, its pages inside.
    v.addCommonBg(content_, {.width = 720, .height = 570, .x = BOARD_X, .y = BOARD_Y});
    notice_.place(v, BOARD_X + 30, BOARD_Y + 18);
    activity_ = v.addCommonBg(content_, {.width = ACTIVITY_W, .height = ACTIVITY_H, .x = ACTIVITY_X, .y = ACTIVITY_Y});
    v.addText({.text = text("UI_GUILD_INDEX_ACTIVITY_TXT"), .fontSize = 22, .x = 140, .y = 170});
    const auto raiser = [this](const char* event) { return [this, event] { raise(std::make_shared<DisplayEvent>(event)); }; };
    // The patrol entry: its picture and caption over a light plate, all of it one touch area.
    if (auto plate = v.addUIGrid9(content_, {.texture = "white_grid9_0", .width = PATROL_W, .height = PATROL_H,
                                             .x = PATROL_X, .y = PATROL_Y}))
        plate->setAlpha(0.3);
    v.addTopChild(content_, {.texture = "guild_xlicon", .x = PATROL_X + 10, .y = PATROL_Y + 10});
    v.addText({.text = text("UI_GUILD_PATROL_TXT"), .fontSize = 22, .color = ColorUtil::yellow(),
               .x = PATROL_X + 155, .y = PATROL_Y + 42, .align = UITextField::TEXT_ALIGN_CENTER});
    v.addDummy(content_, {.x = PATROL_X, .y = PATROL_Y, .width = PATROL_W, .height = PATROL_H,
                          .onClick = Fn<void(UIDummy*, int32_t, int32_t)>(
                              [f = raiser(SocietyModule::EVENT_PATROL)](UIDummy*, int32_t, int32_t) { f(); })});
    // The bounty's entry: the home's activity column, under the patrol; the shop below it by the bounty
    // button's drawn height, so the two skins never overlap whatever the art's height.
    const int32_t bountyY = PATROL_Y + PATROL_H + 15;
    bounty_ = button(v, text("UI_GUILD_BOUNTY_TXT"), 140, bountyY, 190, raiser(SocietyModule::EVENT_BOUNTY));
    const int32_t bountyH = bounty_ && bounty_->height() > 0 ? static_cast<int32_t>(bounty_->height()) : 84;
    shop_ = button(v, text("UI_GUILD_SHOP_BTN_TXT"), 140, bountyY + bountyH + 12, 190, raiser(SocietyModule::EVENT_SHOP));
    chat_ = std::dynamic_pointer_cast<UISimpleButton>(
        v.addGraphicalButton(content_, {.icon = "btn_chat_graphic_icon", .x = CHAT_X, .y = CHAT_Y}));
    if (auto& chat = chat_)
        chat->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressSendChat(); }));
    // Under the top bar's back button, which ends 113 down the screen.
    if (auto info = std::dynamic_pointer_cast<UISimpleButton>(
            v.addGraphicalButton(content_, {.icon = "btn_info_graphic_icon", .x = 1100, .y = INFO_Y})))
        info->registerClickBtnCallback(ButtonFn([f = raiser(SocietyModule::EVENT_INFO)](const amf::Value&) { f(); }));
    tips_ = v.addTopChild(content_, {.texture = "btn_tips", .x = 1190, .y = INFO_Y});
    if (tips_) tips_->setVisible(infoTips_);
}

void GuildIndex::guildData(const GuildUiDataPtr& guild) {
    // None leaves the name and level shown.
    if (!guild) return;
    home_ = guild;
    if (name_ && level_) showHeader();
    else redraw();
}

void GuildIndex::infoTipsVisible(bool visible) {
    infoTips_ = visible;
    if (tips_) tips_->setVisible(visible);
}

void GuildIndex::setNoticeAry(const std::vector<GuildNoticeUiDataPtr>& list) {
    board_ = list;
    boardReceived_ = true;
    notice_.setNoticeAry(list);
}

void GuildIndex::addNotice(const GuildNoticeUiDataPtr& entry) {
    // Nothing is appended before the board's first list.
    if (!entry || !boardReceived_) return;
    board_.push_back(entry);
    notice_.addNotice(entry);
}

void GuildIndex::refreshBountyData(const GuildNoticeUiDataPtr& entry) {
    auto b = std::dynamic_pointer_cast<GuildActivityBountyUiData>(entry);
    if (!b) return;
    for (auto& e : board_)
        if (auto old = std::dynamic_pointer_cast<GuildActivityBountyUiData>(e); old && old->userId == b->userId) e = b;
    // Only that call's drawing changes; the page and its scroll stay.
    notice_.refreshBountyData(b);
}

void GuildIndex::pressSendChat() {
    // The input screen keeps its own limit (100 units, a CJK ideograph counting 2).
    content_->openInput(std::nullopt, [this](const std::string& typed) {
        // Sent as it comes, even emptied by the font filter: the server judges the line.
        const std::string line = InputContent::cutToCount(typed, InputContent::DEFAULT_MAX_CHAR);
        raise(std::make_shared<GuildChatEvent>(SocietyModule::EVENT_SEND_CHAT, line));
    });
}

void GuildIndex::dispose() {
    notice_.dispose();
    GuildSubScreen::dispose();
}

}  // namespace vt
