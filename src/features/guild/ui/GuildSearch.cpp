#include "features/guild/ui/GuildSearch.h"

#include "app/text/StringTableManager.h"
#include "display/classic/UI2DTextField.h"
#include "display/text/UITextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildListItems.h"
#include "features/guild/ui/PanelGuild.h"
#include "platform/runtime/Utf8.h"
#include "screens/input/InputContent.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {

std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }

GuildListView::Shape guildRows(int32_t viewH) {
    return {.rowW = GuildSearchItem::WIDTH, .rowH = GuildSearchItem::HEIGHT, .viewW = GuildSearchItem::WIDTH,
            .viewH = viewH, .perPage = GuildSearch::GUILDS_PER_PAGE};
}

}  // namespace

// --- search (0)

GuildSearch::GuildSearch(GuildContent* content)
    : GuildSubScreen(content, IPanelGuild::GUILD_PANEL_SEARCH),
      view_(content, ListItemClass::of<GuildSearchItem>("guild.GuildSearchItem"), guildRows(SEARCH_VIEW_H)) {}

void GuildSearch::drawGuildWindow(GuildContent* c, GpuLayerDisplayBase& v, int32_t listX, int32_t listY) {
    v.addCommonBg(c, {.width = GUILD_WINDOW_W, .height = GUILD_WINDOW_H, .x = GUILD_WINDOW_X, .y = GUILD_WINDOW_Y});
    // The dark strip under the column heads.
    if (auto strip = v.addBottomChild(c, {.texture = "black_grid9", .x = double(listX), .y = double(listY - 36),
                                          .width = double(GuildSearchItem::WIDTH), .height = 32, .alpha = 0.6}))
        strip->setTouchable(false);
}

void GuildSearch::drawGuildHeads(GpuLayerDisplayBase& v, int32_t x, int32_t y) {
    using C = GuildRowColumns;
    const std::pair<int32_t, const char*> heads[] = {{C::NAME, "UI_GUILD_NAME_TXT"},
                                                     {C::LEVEL, "UI_GUILD_LEVEL_TXT"},
                                                     {C::MEMBERS, "UI_GUILD_NUMBER_TXT"},
                                                     {C::MASTER, "UI_GUILD_GUILDMASTER_TXT"},
                                                     {C::APPLY_LEVEL, "UI_GUILD_APPLY_LEVEL_TXT"}};
    for (const auto& [at, key] : heads) v.addText({.text = text(key), .fontSize = 20, .x = x + at, .y = y});
}

void GuildSearch::clear() { view_.holder()->removeFromParent(); }

void GuildSearch::draw(GpuLayerDisplayBase& v) {
    drawGuildWindow(content_, v, SEARCH_LIST_X, SEARCH_LIST_Y);
    // The hint stands over the field, under the window's top glow (it ends 34 under the window's top): higher, it
    // ran from the glow's left end across it.
    v.addText({.text = text("UI_GUILD_SEARCH_INPUT_TXT"), .fontSize = 20, .x = SEARCH_LIST_X, .y = SEARCH_HINT_Y});
    // The field on the overlay draws no box of its own: its frame shows the player where to type.
    v.addUIGrid9(content_, {.texture = INPUT_FRAME, .width = 560 + 20, .height = 44, .x = SEARCH_LIST_X - 10,
                            .y = SEARCH_FIELD_Y - 4});
    if (!field_) field_ = makeField(SEARCH_LIST_X, SEARCH_FIELD_Y, 560, false);
    showField(field_);
    // Beside the field, its skin (87 high whatever the height asked) ending above the column heads.
    button(v, text("UI_GUILD_SEARCH_BTN_TXT"), 760, SEARCH_LIST_Y - 124, 200, [this] { pressSearch(); });
    drawGuildHeads(v, SEARCH_LIST_X, SEARCH_LIST_Y - 30);
    view_.place(v, SEARCH_LIST_X, SEARCH_LIST_Y);
    none_ = v.addText({.text = text("UI_GUILD_SEARCH_NONE"), .fontSize = 26,
                       .x = SEARCH_LIST_X + GuildSearchItem::WIDTH / 2, .y = SEARCH_LIST_Y + 150, .align = 1});
    showNone();
}

// An empty list would otherwise leave the player before a blank window, not knowing whether the search ran.
void GuildSearch::showNone() {
    if (none_) none_->setVisible(listed_ && list_.empty());
}

bool GuildSearch::noneShown() const { return none_ && none_->visible() && drawn(); }

void GuildSearch::entered() { showField(field_); }

void GuildSearch::leaving() {
    if (field_) field_->removeFromParent();
}

void GuildSearch::setSearchList(const std::vector<GuildUiDataPtr>& list) {
    list_ = list;
    listed_ = true;
    view_.setRows({list.begin(), list.end()});
    // The new rows go into the list area where it stands; the search field keeps what was typed.
    if (drawn()) view_.place(*body_, SEARCH_LIST_X, SEARCH_LIST_Y);
    else redraw();
    showNone();
}

void GuildSearch::refreshGuildData(const GuildUiDataPtr& guild) {
    if (!guild) return;
    for (auto& g : list_)
        if (g && g->id == guild->id) g = guild;
    // The built row of that guild redraws its button alone; the list, its page and the typed text stay.
    if (const auto& list = view_.list())
        for (const auto& built : list->itemList())
            if (auto* row = dynamic_cast<GuildSearchItem*>(built.get()); row && row->guild() && row->guild()->id == guild->id)
                row->refreshBtn(guild);
}

void GuildSearch::pressSearch() {
    raise(std::make_shared<GuildSearchEvent>(SocietyModule::EVENT_SEARCH, field_ ? field_->text() : ""));
}

void GuildSearch::dispose() {
    leaving();
    field_.reset();
    none_.reset();
    view_.dispose();
    GuildSubScreen::dispose();
}

// --- create (1)

GuildCreat::GuildCreat(GuildContent* content) : GuildSubScreen(content, IPanelGuild::GUILD_PANEL_CREAT) {}

void GuildCreat::clear() {
    cost_.reset();
    button_.reset();
}

void GuildCreat::draw(GpuLayerDisplayBase& v) {
    v.addText({.text = text("UI_GUILD_CREAT_INPUT_TXT"), .fontSize = 24, .x = 340, .y = 220});
    v.addUIGrid9(content_, {.texture = GuildSearch::INPUT_FRAME, .width = 600 + 20, .height = 44, .x = 340 - 10, .y = 270 - 4});
    if (!field_) {
        field_ = makeField(340, 270, 600, true);
        field_->registerChangeTxtCallback(Fn<void(overlay::Event&)>([this](overlay::Event&) { applyNameRule(); }));
    }
    showField(field_);
    // Creating costs cash: the cash button's skin, the cash icon at 90 percent beside the cost.
    if (auto icon = v.addTopChild(content_, {.texture = "cash_icon", .x = CREATE_X, .y = CREATE_Y - 46})) {
        icon->setScaleX(0.9);
        icon->setScaleY(0.9);
    }
    cost_ = v.addText({.text = costText(), .fontSize = 22, .x = CREATE_X + 44, .y = CREATE_Y - 40});
    button_ = std::dynamic_pointer_cast<UISimpleButton>(v.addCashButton(
        content_, {.text = text("UI_GUILD_CREAT_BTN_TXT"), .x = CREATE_X, .y = CREATE_Y, .width = 200, .height = 56}));
    if (button_) button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { pressCreate(); }));
    applyNameRule();
}

void GuildCreat::entered() {
    showField(field_);
    applyNameRule();
}

void GuildCreat::leaving() {
    if (field_) field_->removeFromParent();
}

std::string GuildCreat::costText() const { return text("UI_GUILD_CREAT_NEED_CASH_TXT") + " " + std::to_string(cash_); }

void GuildCreat::applyNameRule() {
    const std::string name = field_ ? field_->text() : "";
    // A name is never cut: once one more character (as wide as the first) would pass the width, the field
    // takes no more, so a long paste stays whole and only further typing is refused.
    if (field_) field_->setMaxChars(nameFull(name) ? int32_t(utf8::decode(name).size()) : 0);
    if (button_) button_->setEnabled(!name.empty());
}

bool GuildCreat::nameFull(const std::string& name) {
    return InputContent::count(name) + InputContent::weight(name) > NAME_UNITS;
}

void GuildCreat::needCash(int32_t cash) {
    cash_ = cash;
    if (!drawn()) {
        redraw();
        return;
    }
    cost_->setText(costText());
    // Usable while the top bar shows enough cash, until the form's next entry applies the name rule again.
    const auto* top = dynamic_cast<PanelTop*>(content_->topPanel());
    if (button_) button_->setEnabled(top && top->cash() >= cash);
}

void GuildCreat::pressCreate() {
    const std::string name = field_ ? field_->text() : "";
    if (name.empty()) return;
    raise(std::make_shared<GuildCreatEvent>(SocietyModule::EVENT_CREAT, name));
}

void GuildCreat::dispose() {
    leaving();
    field_.reset();
    GuildSubScreen::dispose();
}

}  // namespace vt
