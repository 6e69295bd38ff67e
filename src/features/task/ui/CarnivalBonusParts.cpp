/*
 * Draws the day tabs, tag column, task rows and shop of the carnival screen, and turns taps into
 * events on the host's panel. The parts do not call one another; each is given records to show and
 * reports a tap with the day or record concerned. Both lists build their rows over several frames,
 * so state is kept in the records as well as in the rows, and lookups cover just the rows that
 * exist so far. Task rows and the shop keep their changing part on a separate layer, which lets a
 * state change redraw that layer and leave the rest standing.
 */
#include "features/task/ui/CarnivalBonusParts.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/task/ui/BonusRowEntry.h"
#include "platform/gpu/Sprite.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Does nothing when the content or its panel is absent, so callers need no check of their own.
void raise(GpuContentDisplayBase* c, const MessagePtr& e) {
    if (c && c->panel()) c->panel()->invokeCallback(e);
}

using CarnivalRowEntry = BonusEntry<CarnivalBonusUiData>;
using CarnivalTabEntry = BonusEntry<CarnivalTabUiData>;

// The rows of a list built so far (the list builds them over frames) that hold a record.
template <class Row>
std::vector<Row*> rowsOf(const std::shared_ptr<ListPanel>& list) {
    std::vector<Row*> out;
    if (!list) return out;
    for (const auto& i : list->itemList())
        if (auto* r = dynamic_cast<Row*>(i.get()); r && r->record()) out.push_back(r);
    return out;
}

// Takes a list's scroll view off the screen and disposes both.
void dropList(std::shared_ptr<ScrollPanel>& view, std::shared_ptr<ListPanel>& list) {
    // Both pointers are references to the owner's members and end up null, so a second call finds
    // nothing to do.
    if (view) {
        view->removeFromParent();
        view->dispose();
    }
    if (list) list->dispose();
    view.reset();
    list.reset();
}

}  // namespace

// --- day tabs

double CarnivalBonusTop::tabX(int32_t day) { return UITabGroup::tabX(size_t(day - 1), TAB_WIDTH); }

void CarnivalBonusTop::build() {
    // The seven days are a tab group with its underline; each tab carries the day's pictures and its own touch area.
    group_ = UITabGroup::create(host_, true, true);
    // The same width tabX computes with, which keeps the pictures and touch areas on the group's
    // tabs.
    group_->tabWidth = TAB_WIDTH;
    for (int32_t day = 1; day <= 7; ++day) group_->addTab("", day);
    group_->refresh();
    addChild(group_);
    for (int32_t day = 1; day <= 7; ++day) {
        const double x = tabX(day);
        // Pointers are stored even when null, so that index day - 1 keeps matching the day; the
        // readers test for null.
        blue_.push_back(addTopChild(host_, {.texture = "tab_" + std::to_string(day), .x = x + 2, .y = DAY_Y}));
        red_.push_back(addTopChild(host_, {.texture = "tab_red_" + std::to_string(day), .x = x + 2, .y = DAY_Y}));
        auto tip = addTopChild(host_, {.texture = "btn_tips", .x = x + TAB_WIDTH - 30, .y = 0});
        if (tip) tip->setVisible(false);
        tips_.push_back(tip);
        addDummy(host_, {.x = int32_t(x), .y = 6, .width = TAB_WIDTH, .height = 80,
                         .onClick = Fn<void(UIDummy*, int32_t, int32_t)>(
                             [this, day](UIDummy*, int32_t, int32_t) { tapDay(day); })});
    }
    marker_ = gpu::Sprite::create();
    marker_->setTouchable(false);
    // Both pictures share the marker's origin and move with it as one; a texture that is not found
    // is skipped.
    for (const char* part : {"cur_tab", "tab_day"})
        if (auto t = host_->textureOf(part)) marker_->addChild(gpu::Image::create(t));
    // Hidden until curDay gives it a place.
    marker_->setVisible(false);
    panelTopLayer()->addChild(marker_);
}

// For day 3, tabs 1 to 3 turn red and 4 to 7 blue. Day 0 leaves all blue and day 9 turns all red,
// in both cases with the marker hidden.
void CarnivalBonusTop::curDay(int32_t day) {
    for (int32_t d = 1; d <= 7; ++d) {
        const size_t i = size_t(d - 1);
        if (i < red_.size() && red_[i]) red_[i]->setVisible(d <= day);
        if (i < blue_.size() && blue_[i]) blue_[i]->setVisible(d > day);
    }
    if (marker_) {
        marker_->setVisible(day >= 1 && day <= 7);
        marker_->setX(tabX(std::clamp(day, 1, 7)));
        marker_->setY(-22);
    }
    // Zero means that nothing has been selected yet. Later calls move the colours and the marker
    // but leave the user's choice alone.
    if (selected_ == 0) select(std::clamp(day, 1, 7));
}

// Raises no event itself, so curDay can preselect a day quietly; tapDay adds the event.
void CarnivalBonusTop::select(int32_t day) {
    selected_ = day;
    if (group_) group_->setCurTab(day);
}

void CarnivalBonusTop::setDayTips(int32_t day, bool on) {
    if (day < 1 || day > 7) return;
    // Indexed by the day itself, with entry 0 unused, while the picture vectors start at day 1.
    // The range check above protects both.
    tipsOn_[day] = on;
    const size_t i = size_t(day - 1);
    if (i < tips_.size() && tips_[i]) tips_[i]->setVisible(on);
}

// Raises the event on each tap, also for the day already selected or one not yet reached.
void CarnivalBonusTop::tapDay(int32_t day) {
    select(day);
    raise(host_, std::make_shared<CarnivalBonusDayEvent>(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_DAY_CHANGE_CLICK, day));
}

bool CarnivalBonusTop::red(int32_t day) const {
    // Day 0 wraps to a huge index here, so the size check below turns it into false.
    const size_t i = size_t(day - 1);
    return i < red_.size() && red_[i] && red_[i]->visible();
}

// Answers from the stored flag, not from the picture, so it holds even if the badge could not be
// drawn.
bool CarnivalBonusTop::tip(int32_t day) const { return day >= 1 && day <= 7 && tipsOn_[day]; }

bool CarnivalBonusTop::markerVisible() const { return marker_ && marker_->visible(); }

// --- tag tabs

void CarnivalTabItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    record_ = CarnivalTabEntry::recordOf(data);
    draw();
}

void CarnivalTabItem::draw() {
    removeChildren();
    if (!record_) return;
    auto* c = content();
    const auto& t = *record_;
    // Remembers the look now going on screen; setSelect and tabTips compare against it to decide
    // on a redraw.
    drawnSelected_ = t.isSelected;
    drawnTips_ = t.isTipsVisible;
    // The activity hub's tab row: the left tab (its highlight look when selected, on which the yellow name
    // reads) 20 right of the row's edge, without a click area of its own since the list takes the touch, its
    // red dot for the tip; the name centred on x 140, slanted like the tab, yellow when selected.
    skin_ = UILeftTab::create(c, "", 111, WIDTH, false);
    skin_->setX(20);
    skin_->setSelect(t.isSelected);
    skin_->setTipsVisible(t.isTipsVisible);
    addChild(skin_);
    name_ = addText({.text = t.name, .fontSize = 28, .color = t.isSelected ? ColorUtil::yellow() : ColorUtil::white(),
                     .x = 140, .y = 40, .align = 1});
    if (name_) {
        name_->setSkewX(0.15);
        name_->setTouchable(false);
    }
}

// The record is written in any case, but the tab is rebuilt just when the screen shows something
// else. Comparing with the record instead would miss a change already written there by the caller.
void CarnivalTabItem::setSelect(bool v) {
    if (!record_) return;
    record_->isSelected = v;
    if (drawnSelected_ != v) draw();
}

void CarnivalTabItem::tabTips(bool v) {
    if (!record_) return;
    record_->isTipsVisible = v;
    if (drawnTips_ != v) draw();
}

void CarnivalBonusTab::setActivityTab(const std::vector<CarnivalTabUiDataPtr>& tabs) {
    clearPanel();
    // Null entries are dropped, so the index taken by tap counts the kept tags: for a, null, b,
    // index 1 is b.
    for (const auto& t : tabs)
        if (t) tabs_.push_back(t);
    // If several tags are marked, the last one counts; if none is, selected_ stays null and
    // refreshTabTipsVisible does nothing.
    for (const auto& t : tabs_)
        if (t->isSelected) selected_ = t;
    // The arrows are made once and survive clearPanel, which just hides them.
    if (!arrows_) {
        arrows_ = std::make_shared<GpuLayerDisplayBase>();
        arrows_->addTopChild(host_, {.texture = "scroll_arrow_top", .x = VIEW_W / 2 - 30, .y = -42});
        arrows_->addTopChild(host_, {.texture = "scroll_arrow_bottom", .x = VIEW_W / 2 - 30, .y = VIEW_H + 2});
        addChild(arrows_);
    }
    // Five tabs of 107 take 535 and fit the view height of 539; a sixth makes it 642.
    arrows_->setVisible(tabs_.size() > VISIBLE);
    if (tabs_.empty()) return;
    list_ = std::make_shared<ListPanel>(CarnivalTabEntry::listOf(tabs_),
                                        ListItemClass::of<CarnivalTabItem>("carnival.CarnivalTabItem"), host_->panel(),
                                        host_, CarnivalTabItem::WIDTH, CarnivalTabItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->isGlobalTimer = false;
    // The list gets its full height and the scroll view clips it: seven tags are 749 high in a
    // view of 539.
    list_->setSize(CarnivalTabItem::WIDTH, CarnivalTabItem::HEIGHT * int32_t(tabs_.size()));
    list_->registerClickItemCallback(ListItemFn(this, &CarnivalBonusTab::onRowClick));
    // One page of every tag, no page numbers and no visible bar.
    view_ = ScrollPanel::create(list_, gpu::Sprite::create(), VIEW_W, VIEW_H, static_cast<int32_t>(tabs_.size()), false);
    panelTopLayer()->addChild(view_);
    // Comes last, once size, click callback and scroll view are in place.
    list_->showList();
}

std::vector<CarnivalTabItem*> CarnivalBonusTab::items() const { return rowsOf<CarnivalTabItem>(list_); }

void CarnivalBonusTab::onRowClick(ListItem* row) {
    auto* tab = dynamic_cast<CarnivalTabItem*>(row);
    if (!tab || !tab->record()) return;
    auto record = tab->record();
    selected_ = record;
    // All records are updated first, so rows the list has yet to build are drawn with the right
    // selection. The loop after it redraws the rows already standing, which setSelect still
    // recognises as changed because it compares the drawn look.
    for (const auto& t : tabs_) t->isSelected = t == record;
    for (auto* r : items()) r->setSelect(r->record() == record);
    raise(host_, std::make_shared<CarnivalBonusTabEvent>(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_TAB_CHANGE_CLICK, record));
}

// Does nothing for an index past the end or while the row of that record is not built yet.
void CarnivalBonusTab::tap(size_t index) {
    if (index >= tabs_.size()) return;
    for (auto* r : items())
        if (r->record() == tabs_[index]) return onRowClick(r);
}

void CarnivalBonusTab::refreshTabTipsVisible(bool on) {
    if (!selected_) return;
    // Written to the record before the rows are searched, so the tip is kept even if the tag's row
    // does not exist yet.
    selected_->isTipsVisible = on;
    for (auto* r : items())
        if (r->record() == selected_) r->tabTips(on);
}

// Forgets tags and selection along with the list, and can be called when nothing is shown.
void CarnivalBonusTab::clearPanel() {
    dropList(view_, list_);
    tabs_.clear();
    selected_.reset();
    if (arrows_) arrows_->setVisible(false);
}

void CarnivalBonusTab::dispose() {
    clearPanel();
    GpuLayerDisplayBase::dispose();
}

// --- task rows

void CarnivalBonusItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    record_ = CarnivalRowEntry::recordOf(data);
    draw();
}

// Rebuilds the whole row. The plate and state layers are created here but filled by drawState,
// which therefore has to come after both exist.
void CarnivalBonusItem::draw() {
    removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    texts_.clear();
    empty_ = 0;
    if (!record_) return;
    auto* c = content();
    const auto& r = *record_;
    addUIGrid9(c, {.texture = "gray_carnival_grid9_04", .width = WIDTH - 6, .height = HEIGHT - 6});
    addUIGrid3(c, {.texture = "gray_carnival_grid9_0", .width = 16, .height = HEIGHT - 20, .x = 8, .y = 10,
                   .broadwise = false});
    // The plate is drawn first so that it lies under the text and the cards; its colour follows the state.
    plate_ = std::make_shared<GpuLayerDisplayBase>();
    plate_->setX(PLATE_X);
    plate_->setY(PLATE_Y);
    addChild(plate_);
    addText({.text = r.describe, .fontSize = 20, .color = ColorUtil::yellow(), .x = PLATE_X + 10, .y = 16});
    texts_.push_back(r.describe);
    const std::string progress = std::to_string(r.curNum) + "/" + std::to_string(r.targetNum);
    addNumber({.text = progress, .fontSize = 24,
               .color = r.state == CarnivalBonusUiData::BONUS_NOT_CAN_RECEIVE ? ColorUtil::red() : ColorUtil::green(),
               .x = PLATE_X + PLATE_W - 12, .y = 16, .slanted = true, .align = 2});
    texts_.push_back(progress);
    // The row has four places, at x 36, 136, 236 and 336. Two rewards give two cards and two faded
    // frames; a null entry leaves a frame at its own place, and rewards beyond the fourth are not
    // drawn.
    for (size_t i = 0; i < SLOTS; ++i) {
        const double x = PLATE_X + 10 + double(i) * SLOT_STEP, y = 56;
        if (r.bonusList && i < r.bonusList->size() && (*r.bonusList)[i]) {
            auto card = ShareSmallUICard::create();
            card->initNumRewardUiData((*r.bonusList)[i], c);
            card->setX(x);
            card->setY(y);
            addChild(card);
            cards_.push_back(card);
        } else if (auto slot = addUIGrid9(c, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = x, .y = y})) {
            slot->setAlpha(0.2);
            ++empty_;
        }
    }
    // The marks, right of the plate: the claim button reaches back over the plate's end, past the last slot.
    state_ = std::make_shared<GpuLayerDisplayBase>();
    state_->setX(PLATE_X + PLATE_W);
    state_->setY(50);
    addChild(state_);
    drawState();
}

// Redraws the plate and the marks alone, so texts and reward cards stay as they are. Needs a
// record and both layers.
void CarnivalBonusItem::drawState() {
    plate_->removeChildren();
    state_->removeChildren();
    button_.reset();
    const auto& r = *record_;
    auto* c = content();
    // The marks centre on what is left of the row's frame right of the plate.
    constexpr int32_t MARKS_W = WIDTH - 6 - PLATE_X - PLATE_W;
    auto say = [&](const std::string& t, const ColorSet& color, int32_t x) {
        state_->addText({.text = t, .fontSize = 24, .color = color, .x = x, .y = 40, .align = 1});
        texts_.push_back(t);
    };
    auto plate = [&](const char* texture) {
        plate_->addUIGrid3(c, {.texture = texture, .width = PLATE_W, .height = PLATE_H});
    };
    // Takes out the previous state's text before the new one is added; otherwise texts_ would
    // still list it after a refresh.
    std::erase_if(texts_, [](const std::string& t) {
        return t == text("UI_BONUS_RECEIVED") || t == text("UI_LOGIN_BONUS_CAN_NOT_RECEIVE_BTN");
    });
    if (r.state == CarnivalBonusUiData::BONUS_RECEIVE) {
        plate("green_carnival_grid9_0");
        // The tick above its text, both centred on the marks' place.
        if (auto tick = state_->addTopChild(c, {.texture = "select_hero", .y = -6}))
            tick->setX(std::floor((MARKS_W - tick->width()) / 2));
        say(text("UI_BONUS_RECEIVED"), ColorUtil::green(), MARKS_W / 2);
    } else if (r.state == CarnivalBonusUiData::BONUS_CAN_RECEIVE) {
        plate("common_carnival_grid9_0");
        // The button is wider than the marks' place: its x is 132 - 4 - 190 = -62, which is 460 in
        // the row, just past the last slot's end at 434.
        button_ = std::dynamic_pointer_cast<UISimpleButton>(state_->addButton(
            c, {.text = text("UI_LOGIN_BONUS_RECEIVE_BTN"), .x = MARKS_W - 4 - 190, .y = 8, .width = 190}));
        // record_ is read at the click, so after refreshData the event carries the new record.
        if (button_) button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            raise(content(), std::make_shared<CarnivalBonusEvent>(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_RECEIVE_CLICK, record_));
        }));
    } else {
        plate("red_carnival_grid9_0");
        say(text("UI_LOGIN_BONUS_CAN_NOT_RECEIVE_BTN"), ColorUtil::red(), MARKS_W / 2);
    }
}

// The row must not be null, since drawState reads it; CarnivalBonusList::refreshData checks that
// first. Description, progress and cards keep what draw put there.
void CarnivalBonusItem::refreshData(const CarnivalBonusUiDataPtr& row) {
    record_ = row;
    // The list entry is changed too, so that a later initData from the same entry shows the new
    // record and not the old one.
    if (auto e = std::dynamic_pointer_cast<CarnivalRowEntry>(data())) e->record = row;
    // state_ is null until the row has been drawn with a record.
    if (state_) drawState();
}

void CarnivalBonusItem::dispose() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    ListItem::dispose();
}

// --- task list

void CarnivalBonusList::showCarnivalBonusList(const std::vector<CarnivalBonusUiDataPtr>& rows) {
    clearPanel();
    rows_ = rows;
    if (rows_.empty()) return;
    list_ = std::make_shared<ListPanel>(CarnivalRowEntry::listOf(rows_),
                                        ListItemClass::of<CarnivalBonusItem>("carnival.CarnivalBonusItem"),
                                        host_->panel(), host_, CarnivalBonusItem::WIDTH, CarnivalBonusItem::HEIGHT, 1,
                                        false);
    list_->loop = false;
    list_->isGlobalTimer = false;
    list_->setSize(CarnivalBonusItem::WIDTH, CarnivalBonusItem::HEIGHT * int32_t(rows_.size()));
    // The view height of 510 shows exactly three rows of 170; the scroll bar covers the rest.
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), CarnivalBonusItem::WIDTH, 510,
                                static_cast<int32_t>(rows_.size()), false);
    panelTopLayer()->addChild(view_);
    list_->showList();
}

std::vector<CarnivalBonusItem*> CarnivalBonusList::items() const { return rowsOf<CarnivalBonusItem>(list_); }

// Matches by id, because the new record may be another object than the one shown. An unknown id
// changes nothing.
void CarnivalBonusList::refreshData(const CarnivalBonusUiDataPtr& row) {
    if (!row) return;
    for (auto& r : rows_)
        if (r && r->id == row->id) {
            // Replaced here as well as in the row, since receiveBl answers from rows_.
            r = row;
            break;
        }
    for (auto* item : items())
        if (item->record() && item->record()->id == row->id) {
            item->refreshData(row);
            return;
        }
}

// Looks at the records, not the built rows, so the answer is complete while the list is still
// being built. An empty list gives false.
bool CarnivalBonusList::receiveBl() const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const auto& r) { return r && r->state == CarnivalBonusUiData::BONUS_CAN_RECEIVE; });
}

void CarnivalBonusList::clearPanel() {
    dropList(view_, list_);
    rows_.clear();
}

void CarnivalBonusList::dispose() {
    clearPanel();
    GpuLayerDisplayBase::dispose();
}

// --- shop

void CarnivalBonusShop::showCarnivalShop(const CarnivalTabUiDataPtr& tab, const RewardUiDataPtr& goods,
                                         int32_t fullPrice, int32_t price, bool bought, bool buyEnabled) {
    // Each call starts from nothing, so showing another tag's goods leaves no trace of the earlier
    // ones. Without goods the prices and the buy state are still drawn.
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    texts_.clear();
    tab_ = tab;
    auto* c = host_;
    addBottomChild(c, {.texture = "carnival_bonus_shop_bg"});
    if (goods) {
        card_ = ShareSmallUICard::create();
        card_->initNumRewardUiData(goods, c, true, false, std::nullopt, true, ColorUtil::yellow());
        card_->setX(300);
        card_->setY(60);
        addChild(card_);
    }
    auto say = [&](const TextArgs& a) {
        addText(a);
        texts_.push_back(a.text);
    };
    // The first line is the full price at y 230, the second the current price at y 290.
    for (int32_t line = 0; line < 2; ++line) {
        const int32_t y = 230 + line * 60;
        addUIGrid3(c, {.texture = "white_bevel_grid9_0", .width = 320, .height = 40, .x = 200, .y = double(y)});
        say({.text = text(line == 0 ? "UI_CARNIVAL_BONUS_SHOP_ORIGINAL" : "UI_CARNIVAL_BONUS_SHOP_CUR"), .fontSize = 20,
             .color = ColorUtil::tips(), .x = 210, .y = y + 8});
        say({.text = "[cash]" + std::to_string(line == 0 ? fullPrice : price), .fontSize = 20,
             .color = ColorUtil::cash(), .x = 510, .y = y + 8, .align = 2});
    }
    // Strikes through the full price: it lies at 235 to 265 within the first bar, which spans 230
    // to 270, and is put on top so that the text does not cover it.
    addUIGrid3(c, {.texture = "red_line_grid9_0", .width = 311, .height = 30, .x = 205, .y = 235, .onTop = true});
    // Has to exist before refreshBuyState, which draws into it.
    state_ = std::make_shared<GpuLayerDisplayBase>();
    state_->setX(200);
    state_->setY(360);
    addChild(state_);
    refreshBuyState(bought, buyEnabled);
}

// Can be called alone to switch between the button and the bought mark without redrawing goods and
// prices. Before the shop has been shown it just stores the two flags.
void CarnivalBonusShop::refreshBuyState(bool bought, bool buyEnabled) {
    bought_ = bought;
    enabled_ = buyEnabled;
    if (!state_) return;
    state_->removeChildren();
    button_.reset();
    // Removed first, so repeated calls in the bought state leave the text in texts_ once.
    std::erase(texts_, text("UI_INPOUR_VIP_BUY_RIGHT_GIFT"));
    if (bought) {
        state_->addTopChild(host_, {.texture = "select_green", .x = 80, .y = 20});
        state_->addText({.text = text("UI_INPOUR_VIP_BUY_RIGHT_GIFT"), .fontSize = 24, .color = ColorUtil::green(),
                         .x = 140, .y = 30});
        texts_.push_back(text("UI_INPOUR_VIP_BUY_RIGHT_GIFT"));
        // Returning here leaves button_ null, which is how a bought item shows no button.
        return;
    }
    button_ = std::dynamic_pointer_cast<UISimpleButton>(
        state_->addCashButton(host_, {.text = text("UI_COMMON_SHOP_BUY_BTN_TXT"), .width = 320, .height = 84}));
    if (!button_) return;
    button_->setEnabled(buyEnabled);
    // tab_ is read at the click and names the tag whose goods are being bought.
    button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(host_, std::make_shared<CarnivalBonusTabEvent>(IPanelCarnivalBonus::EVENT_PANEL_CARNIVAL_BONUS_SHOP_BUY_CLICK, tab_));
    }));
}

// The goods card is released before the base class takes down the layer.
void CarnivalBonusShop::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
