/*
 * Shows the friends as rows over a bar with the count and the add and delete buttons, and runs a
 * remove mode in which rows offer deletion in place of energy and fight. initFriendData rebuilds
 * the whole list, while refreshFriendData swaps one friend's record without a rebuild. Row clicks
 * go to the host's panel as events; the add button calls cbAddFriend instead. The mode is kept
 * both in the content and in each row, and the content's setRemoveMode keeps them in step.
 */
#include "features/friend/ui/FriendListContent.h"

#include "app/text/StringTableManager.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/friend/FriendEvents.h"
#include "features/friend/IPanelFriend.h"
#include "features/friend/ui/FriendRowEntry.h"
#include "features/friend/ui/FriendRowParts.h"
#include "features/friend/ui/PanelFriend.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Null for an object of another type, hence the tests before each use.
std::shared_ptr<UISimpleButton> asButton(const gpu::DisplayObjectPtr& o) { return std::dynamic_pointer_cast<UISimpleButton>(o); }

}  // namespace

// --- one row

void FriendItem::initData(const ListItemDataPtr& data) {
    // The record is set before draw, which reads it. The row's remove mode is left alone, so a row
    // filled again stays in the mode it had.
    ListItem::initData(data);
    record_ = FriendRowEntry::recordOf(data);
    draw();
}

// Builds the whole row from record_ and removeMode_. The button pointers are cleared first, so
// afterwards they name only buttons of the present drawing; refreshFriendData relies on that for
// give_.
void FriendItem::draw() {
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    give_.reset(), fight_.reset(), remove_.reset();
    texts_.clear();
    if (!record_) return;
    auto* c = content();
    const auto& r = *record_;
    addUIGrid9(c, {.texture = "item_grid9_0", .width = WIDTH - 10, .height = HEIGHT - 8});
    // An offline friend's row is gray throughout; an online one has a yellow name and white for
    // the rest.
    FriendRowFace face{.name = r.name, .id = r.id, .smallResID = r.smallResID, .level = r.level, .pvpLevel = r.pvpLevel,
                       .nameColor = r.isOnLine ? ColorUtil::yellow() : ColorUtil::gray(),
                       .otherColor = r.isOnLine ? ColorUtil::white() : ColorUtil::gray()};
    card_ = FriendRowParts::draw(*this, c, face, texts_);
    std::string status;
    ColorSet color = ColorUtil::gray();
    // The order of the tests decides. Online wins over all else, and level 0 is tested before the
    // days: offline at level 0 with loginDay 3 gives the not-online text, at level 12 it gives "3"
    // and the days-ago text, and with loginDay 0 the just-now text.
    if (r.isOnLine) {
        status = text("UI_FRIENDS_ONLINE_TXT");
        color = ColorUtil::green();
    } else if (r.level <= 0) {
        status = text("UI_FRIENDS_LOGIN_NOT_ONLINE_TXT");
    } else if (r.loginDay <= 0) {
        status = text("UI_FRIENDS_LOGIN_JUST_NOW_TXT");
    } else {
        status = std::to_string(r.loginDay) + text("UI_FRIENDS_LOGIN_FEW_DAYS_AGO_TXT");
    }
    addText({.text = status, .fontSize = 20, .color = color, .x = 640, .y = 40, .align = 2});
    texts_.push_back(status);
    if (removeMode_) {
        remove_ = asButton(addRedButton(c, {.text = text("UI_FRIENDS_DEL_BTN"), .x = 800, .y = 14, .width = 170}));
        if (remove_) remove_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            raise(IPanelFriend::EVENT_PANEL_FRIEND_DEL_BTN_CLICK);
        }));
        // In remove mode give_ and fight_ stay null, as the delete button takes their place.
        return;
    }
    give_ = asButton(addButton(c, {.icon = "energy_icon", .text = text("UI_FRIENDS_GIVE_BTN"), .x = 660, .y = 14, .width = 150}));
    if (give_) {
        // A friend whose isSendEnergy is set keeps the button, but disabled.
        give_->setEnabled(!r.isSendEnergy);
        give_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            raise(IPanelFriend::EVENT_PANEL_FRIEND_SEND_ENERGY_BTN_CLICK);
        }));
    }
    fight_ = asButton(addButton(c, {.text = text("UI_FRIENDS_FIGHT_BTN"), .x = 820, .y = 14, .width = 150}));
    if (fight_) fight_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(IPanelFriend::EVENT_PANEL_FRIEND_FIGHT_BTN_CLICK);
    }));
}

// The three kinds of row button all send through here, differing only in the event type. The
// record is read at the click, so a record swapped in by refreshFriendData is the one that is
// sent.
void FriendItem::raise(const char* type) {
    auto* c = content();
    if (!c || !c->panel() || !record_) return;
    c->panel()->invokeCallback(std::make_shared<OperateFriendEvent>(type, record_));
}

void FriendItem::setRemoveMode(bool on) {
    // Each change redraws the whole row, so a call that changes nothing stops here.
    if (removeMode_ == on) return;
    removeMode_ = on;
    draw();
}

// Changes only the give button; name, level and status stay as drawn until the next draw. The
// record must not be null, since it is read whenever the button exists.
void FriendItem::refreshFriendData(const FriendUiDataPtr& record) {
    record_ = record;
    // initData takes its record from this entry, so an old one left here would come back when the
    // row is filled again.
    if (auto e = std::dynamic_pointer_cast<FriendRowEntry>(data())) e->record = record;
    if (give_) give_->setEnabled(!record_->isSendEnergy);
}

void FriendItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

// --- the list

FriendListContent::FriendListContent(FriendContent* host) : host_(host), holder_(std::make_shared<GpuLayerDisplayBase>()) {}

FriendListContent::~FriendListContent() = default;

std::shared_ptr<FriendListContent> FriendListContent::create(FriendContent* host) {
    auto v = std::make_shared<FriendListContent>(host);
    v->build();
    return v;
}

void FriendListContent::build() {
    holder_->setX(LIST_X);
    holder_->setY(LIST_Y);
    addChild(holder_);
    addBtn_ = asButton(addButton(host_, {.text = text("UI_FRIENDS_ADD_BTN"), .x = 740, .y = BAR_Y, .width = 190}));
    if (addBtn_) addBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        // The click does nothing while no callback is set.
        if (cbAddFriend) cbAddFriend();
    }));
    delBtn_ = asButton(addRedButton(host_, {.text = text("UI_FRIENDS_DEL_BTN01"), .x = 950, .y = BAR_Y, .width = 190}));
    if (delBtn_) delBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { setRemoveMode(true); }));
    // Lies exactly where delBtn_ does. setRemoveMode shows one and hides the other, and this one
    // starts hidden.
    exitBtn_ = asButton(addRedButton(host_, {.text = text("UI_FRIENDS_BACK_DEL_BTN"), .x = 950, .y = BAR_Y, .width = 190}));
    if (exitBtn_) {
        exitBtn_->setVisible(false);
        exitBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { setRemoveMode(false); }));
    }
    label_ = addText({.text = text("UI_FRIENDS_NUM_TXT"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 150, .y = BAR_Y + 28});
    count_ = addText({.text = "", .fontSize = 22, .x = 260, .y = BAR_Y + 28});
    // There is nothing to delete until initFriendData brings rows.
    if (delBtn_) delBtn_->setEnabled(false);
}

void FriendListContent::setSize(double w, double h) {
    // Only the change in growth is added, because the parts already carry the earlier shift: 720
    // to 900 moves them by 180, and a second call with 900 by 0.
    const double grow = std::max(0.0, h - 720) - std::max(0.0, h_ - 720);
    w_ = w;
    h_ = h;
    // The hidden one of the two delete buttons moves as well, so they still share one place when
    // they swap.
    for (const auto& b : {addBtn_, delBtn_, exitBtn_})
        if (b) b->setY(b->y() + grow);
    // The whole bottom bar follows the list's growth, its label with it.
    for (const auto& t : {label_, count_})
        if (t) t->setY(t->y() + grow);
}

void FriendListContent::initFriendData(const std::vector<FriendUiDataPtr>& records) {
    // When the last friend is gone, remove mode ends here, which frees the tabs, the back button
    // and the add button that the mode had locked.
    if (records.empty()) setRemoveMode(false);
    rows_ = records;
    if (delBtn_) delBtn_->setEnabled(!rows_.empty());
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    if (!rows_.empty()) {
        const int32_t height = LIST_H + int32_t(std::max(0.0, h_ - 720));
        list_ = std::make_shared<ListPanel>(FriendRowEntry::listOf(rows_),
                                            ListItemClass::of<FriendItem>("friend.FriendItem"), host_->panel(), host_,
                                            FriendItem::WIDTH, FriendItem::HEIGHT, 1, false);
        list_->loop = false;
        list_->isGlobalTimer = false;
        list_->setSize(FriendItem::WIDTH, height);
        view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), FriendItem::WIDTH, height,
                                    static_cast<int32_t>(rows_.size()), false);
        holder_->panelTopLayer()->addChild(view_);
        list_->showList();
        // Puts a rebuilt list back into the mode the content is in, so it lasts from one deletion
        // to the next. It follows showList because rows() looks through the list's items.
        if (removeMode_)
            for (auto* r : rows()) r->setRemoveMode(true);
    }
    // Runs for an empty list too, so with a maximum of 50 the count falls to "0/50".
    writeCount();
}

// The pointers belong to the list, so use them at once and don't keep them past the next
// initFriendData. Without a list the result is empty, which lets callers loop with no test of
// their own.
std::vector<FriendItem*> FriendListContent::rows() const {
    std::vector<FriendItem*> out;
    if (!list_) return out;
    for (const auto& i : list_->itemList())
        if (auto* r = dynamic_cast<FriendItem*>(i.get())) out.push_back(r);
    return out;
}

void FriendListContent::setFriendMaxNum(int32_t max) {
    max_ = max;
    if (!rows_.empty()) writeCount();
}

void FriendListContent::writeCount() {
    // The text is left as it is until a maximum above 0 is known.
    if (count_ && max_ > 0) count_->setText(std::to_string(rows_.size()) + "/" + std::to_string(max_));
}

std::string FriendListContent::countText() const { return count_ && count_->text() ? *count_->text() : ""; }

// The record is held in three places, and each is changed: rows_, the list's entries and the row
// items. They are matched by id, because the new record may be another object than the old one. An
// unknown id changes nothing.
void FriendListContent::refreshFriendData(const FriendUiDataPtr& row) {
    if (!row) return;
    for (auto& r : rows_)
        if (r && r->id == row->id) r = row;
    if (list_)
        for (auto& d : *list_->itemData())
            if (auto e = std::dynamic_pointer_cast<FriendRowEntry>(d); e && e->record && e->record->id == row->id) e->record = row;
    for (auto* r : rows())
        if (r->record() && r->record()->id == row->id) r->refreshFriendData(row);
}

// Sets rows, buttons, tabs and back button together, so change the mode through here and not on
// single rows. While it is on, the way out is exitBtn_ or an empty list given to initFriendData.
void FriendListContent::setRemoveMode(bool on) {
    removeMode_ = on;
    for (auto* r : rows()) r->setRemoveMode(on);
    if (delBtn_) delBtn_->setVisible(!on);
    if (exitBtn_) exitBtn_->setVisible(on);
    if (addBtn_) addBtn_->setEnabled(!on);
    host_->setTabsEnabled(!on);
    host_->setBackEnabled(!on);
}

void FriendListContent::dispose() {
    // View before list, as in initFriendData. With list_ cleared, rows() returns nothing, so a
    // later setRemoveMode meets no disposed row.
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
