/*
 * Draws the login bonus screen: a picture, a title and a scrolling list with one row per day. Rows
 * may arrive before the textures do, so showBonus stores them with the day and draws only once
 * build has run; otherwise build draws what was stored. Each row draws its day, reward cards and
 * state area from its record, and a tap on its button raises an event on the panel carrying that
 * record. After a claim, refreshBonus finds the row by day and redraws only its state area,
 * keeping the list and its scroll position.
 */
#include "features/activity/login/PanelLoginBonus.h"

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/res/ResManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/activity/hub/ActivityListEntry.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {

namespace {

constexpr int32_t TOP_KIND_NO_COUNTERS = 3;
// The list and the view that scrolls it share this height, so the visible area runs from y 150 to
// 510 on the screen.
constexpr int32_t LIST_X = 480, LIST_Y = 150, LIST_H = 360;
using DayEntry = ActivityListEntry<LoginBonusUiData>;

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

}  // namespace

// Fills the row from its list entry. It can run again on the same row, so the earlier children and
// cards go first; an entry without a record leaves the row blank.
void LoginBonusItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    record_ = DayEntry::recordOf(data);
    if (!record_) return;
    auto* c = content();
    addUIGrid9(c, {.texture = "item_grid9_0", .width = WIDTH - 6, .height = HEIGHT - 6});
    // The state area gets its own layer so that drawState can clear and redraw it without touching
    // the day or the cards.
    state_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(state_);
    drawState();
    // "第", the day in the yellow digit images at 70 %, "天".
    auto first = addText({.text = text("UI_LOGIN_BONUS_DAY_01"), .fontSize = 26, .color = ColorUtil::yellow(), .x = 20, .y = 42});
    dayDigits_ = UIAutoNumber::create(c);
    dayDigits_->initRes("yellow_texture_");
    dayDigits_->setNumber(record_->day);
    dayDigits_->setScaleX(DAY_DIGIT_SCALE), dayDigits_->setScaleY(DAY_DIGIT_SCALE);
    dayDigits_->setTouchable(false);
    // The digits follow the first label's measured width, as its text varies with the language. A
    // label 26 wide puts them at 20 + 26 + 2 = 48; without a label, 26 stands in for its width.
    const double digitsX = 20 + (first ? first->width() : 26) + 2;
    dayDigits_->setX(digitsX);
    dayDigits_->setY(40);
    addChild(dayDigits_);
    addText({.text = text("UI_LOGIN_BONUS_DAY_02"), .fontSize = 26, .color = ColorUtil::yellow(),
             .x = int32_t(digitsX + dayDigits_->width() + 2), .y = 42});
    // Slots stand 100 apart from x 120, so the third (i = 2) is at 320. A missing or null reward
    // draws an empty frame, and rewards beyond SLOTS are not drawn.
    for (int32_t i = 0; i < SLOTS; ++i) {
        const int32_t x = 120 + 100 * i;
        const auto& list = record_->bonusList;
        if (static_cast<size_t>(i) < list.size() && list[static_cast<size_t>(i)]) {
            const auto& r = list[static_cast<size_t>(i)];
            auto card = ShareSmallUICard::create();
            card->initNumRewardUiData(r, c);
            card->setX(x);
            card->setY(16);
            // The highlight is larger than the slot and starts 8 to the left of and above the
            // card. It is added before the card.
            if (r->isSpecial)
                addUIGrid9(c, {.texture = "select_bg_grid9_0", .width = 108, .height = 108, .x = double(x - 8), .y = 8,
                               .onTop = r->type == 502});
            addChild(card);
            cards_.push_back(card);
        } else {
            for (const char* frame : {"res_small_icon_grid9", "small_quality_shadow_grid9_0"})
                if (auto f = addUIGrid9(c, {.texture = frame, .width = 88, .height = 88, .x = double(x), .y = 16}))
                    f->setAlpha(EMPTY_SLOT_ALPHA);
        }
    }
}

// Takes the new record and redraws the state area alone; the day and cards stay as initData drew
// them. The list entry is updated too, so a later initData with that entry starts from the new
// record.
void LoginBonusItem::refreshBonus(const LoginBonusUiDataPtr& row) {
    record_ = row;
    if (auto e = std::dynamic_pointer_cast<DayEntry>(data())) e->record = row;
    drawState();
}

// Claimed and missed days show a text, and every other state shows the button. Does nothing until
// initData has made the state layer and found a record.
void LoginBonusItem::drawState() {
    if (!state_ || !record_) return;
    state_->removeChildren();
    // Dropped first because the text branch makes neither, so a row that has just been claimed
    // reports no button or band.
    button_.reset();
    band_.reset();
    auto* c = content();
    if (record_->state == LoginBonusUiData::BONUS_RECEIVE || record_->state == LoginBonusUiData::BONUS_NOT_RECEIVE) {
        const bool claimed = record_->state == LoginBonusUiData::BONUS_RECEIVE;
        state_->addUIGrid9(c, {.texture = "dark_green_grid9_0", .width = 180, .height = 96, .x = 515, .y = 10});
        stateText_ = text(claimed ? "UI_LOGIN_BONUS_RECEIVE_TXT" : "UI_LOGIN_BONUS_NOT_RECEIVE_TXT");
        state_->addText({.text = stateText_, .fontSize = 24, .color = claimed ? ColorUtil::green() : ColorUtil::gray(),
                         .x = 605, .y = 44, .align = 1});
        return;
    }
    state_->addUIGrid9(c, {.texture = "button_bg_grid9_0", .width = 180, .height = 96, .x = 515, .y = 10});
    // The blue band across the box, under the button.
    band_ = state_->addUIGrid9(c, {.texture = "item_blue_grid9_0", .width = 180, .height = 40, .x = 515, .y = 38});
    stateText_ = text("UI_LOGIN_BONUS_RECEIVE_BTN");
    button_ = std::dynamic_pointer_cast<UISimpleButton>(
        state_->addButton(c, {.text = stateText_, .x = 520, .y = 16, .width = 170}));
    if (!button_) return;
    // Only BONUS_CAN_RECEIVE can be tapped; a day not yet claimable shows the same button
    // disabled.
    button_->setEnabled(record_->state == LoginBonusUiData::BONUS_CAN_RECEIVE);
    button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        auto* c = content();
        // The record is read at the time of the tap, so after a refresh the event carries the new
        // one. Without a panel there is nothing to raise it on.
        if (!record_ || !c || !c->panel()) return;
        c->panel()->invokeCallback(
            std::make_shared<LoginBonusEvent>(IPanelLoginBonus::EVENT_PANEL_LOGIN_BONUS_RECEIVE_CLICK, record_));
    }));
}

void LoginBonusItem::dispose() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    ListItem::dispose();
}

LoginBonusContent::LoginBonusContent() : holder_(std::make_shared<GpuLayerDisplayBase>()) {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    isChangeBackground = true;
    // Building waits for the common textures, which the rows and frames are drawn from.
    registerTextuerLoadedComplete(Fn<void()>(this, &LoginBonusContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &LoginBonusContent::onClickTopBack));
}

void LoginBonusContent::build() {
    built_ = true;
    picture_.holder()->setX(40);
    picture_.holder()->setY(110);
    dynamicLayer()->addChild(picture_.holder());
    picture_.load(PICTURE_PATH, shared());
    holder_->setX(LIST_X);
    holder_->setY(LIST_Y);
    addChild(holder_);
    // Draws the rows that showBonus stored before the textures were ready; if none came, the list
    // waits for that call.
    if (rows_) drawList();
    addBottomChild(this, {.texture = "bonus_activity_txt_bg"});
    // The title is a picture with the client's language in its name, so each language needs its
    // own texture.
    addTopChild(this, {.texture = "login_bonus_title_" + Constant::CLIENT_CURRENT_LANGUAGE, .x = 30, .y = 22});
}

void LoginBonusContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    MainModule::instance()->showHelp(HELP_TYPE);
    if (panel()) panel()->panelFadeIn();
}

// Gives the list's y for a day: 0 at the top, negative when scrolled down. Normally the day's row
// comes first, but near the end it stops with the last three rows in view. With 7 rows, day 3
// gives -2 row heights, and days 5, 6 and 7 all give -4. Short lists and days below 1 give 0.
double LoginBonusContent::scrollOffset(int32_t rows, int32_t day) {
    if (day > rows - 2) return -double(std::max(0, rows - 3)) * LoginBonusItem::HEIGHT;
    return -double(std::max(0, day - 1)) * LoginBonusItem::HEIGHT;
}

void LoginBonusContent::showBonus(const std::vector<LoginBonusUiDataPtr>& rows, int32_t day) {
    rows_ = rows;
    day_ = day;
    if (built_) drawList();
}

// Rebuilds the whole list, so the old view and list are disposed of first. With no rows it stops
// there, leaving list_ null, which the other methods check for.
void LoginBonusContent::drawList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    if (!rows_ || rows_->empty()) return;
    list_ = std::make_shared<ListPanel>(DayEntry::listOf(*rows_), ListItemClass::of<LoginBonusItem>("activity.LoginBonusItem"),
                                        panel(), this, LoginBonusItem::WIDTH, LoginBonusItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->isGlobalTimer = false;
    list_->setSize(LoginBonusItem::WIDTH, LIST_H);
    view_ = ScrollPanel::create(list_, gpu::Sprite::create(), LoginBonusItem::WIDTH, LIST_H,
                                static_cast<int32_t>(rows_->size()), false);
    holder_->panelTopLayer()->addChild(view_);
    list_->showList();
    // Scrolls to the day given to showBonus; a single-row refresh does not come through here and
    // so does not move the list.
    list_->setY(scrollOffset(static_cast<int32_t>(rows_->size()), day_));
}

double LoginBonusContent::bodyY() const { return list_ ? list_->y() : 0; }

// The day is the key, and the first row that matches is redrawn. A null record, a day not in the
// list or a call before the list is drawn changes nothing.
void LoginBonusContent::refreshBonus(const LoginBonusUiDataPtr& row) {
    if (!row || !list_) return;
    for (const auto& i : list_->itemList())
        if (auto* r = dynamic_cast<LoginBonusItem*>(i.get()); r && r->record() && r->record()->day == row->day) {
            r->refreshBonus(row);
            return;
        }
}

// The list owns these rows, so the pointers must not be kept across a redraw, clearPanel or
// dispose.
std::vector<LoginBonusItem*> LoginBonusContent::rows() const {
    std::vector<LoginBonusItem*> out;
    if (!list_) return out;
    for (const auto& i : list_->itemList())
        if (auto* r = dynamic_cast<LoginBonusItem*>(i.get()); r && r->record()) out.push_back(r);
    return out;
}

void LoginBonusContent::onClickTopBack() { UIMain::instance()->returnPanel("PanelHome"); }

// Releases the picture and the list but keeps the stored rows and the built flag, so a later
// showBonus draws a new list at once.
void LoginBonusContent::clearPanel() {
    picture_.clear();
    ResManager::instance().unloadRes(PICTURE_PATH);
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void LoginBonusContent::dispose() {
    picture_.clear();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuContentDisplayBase::dispose();
}

PanelLoginBonus::PanelLoginBonus() : content_(std::make_shared<LoginBonusContent>()) { setContent(content_); }

}  // namespace vt
