/*
 * Draws the player search row with its results, and reports clicks to the host's panel as events.
 * A search click sends the field's text out; the answer comes back through initSearchFriendsData,
 * which throws the old list away and builds a new one. refreshAddData later turns one result from
 * its button to its added mark. The content and its rows meet in the record's isAdd flag: the
 * content sets it, and the row redraws from it. showPanel has to run at an opening before there is
 * a field to type in.
 */
#include "features/friend/ui/AddFriendContent.h"

#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/friend/FriendEvents.h"
#include "features/friend/IPanelFriend.h"
#include "features/friend/ui/FriendRowEntry.h"
#include "features/friend/ui/FriendRowParts.h"
#include "features/friend/ui/PanelFriend.h"
#include "platform/overlay/Event.h"
#include "platform/overlay/Sprite.h"
#include "platform/overlay/TextField.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// Gives null when the object is not a UISimpleButton, which is why the callers test their button
// before using it.
std::shared_ptr<UISimpleButton> asButton(const gpu::DisplayObjectPtr& o) { return std::dynamic_pointer_cast<UISimpleButton>(o); }

}  // namespace

// Fills the row from nothing, so it can be called again with other data. A null record leaves the
// row empty, with the old parts already gone.
void AddFriendItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    // refreshAdded takes a set pointer to mean "already drawn". If these two kept their old values
    // after removeChildren, it would skip making the new button or mark.
    add_.reset();
    added_.reset();
    texts_.clear();
    record_ = AddFriendRowEntry::recordOf(data);
    if (!record_) return;
    auto* c = content();
    // The background is 990 by 102 in a row of 1000 by 110, which leaves 8 between one row and the
    // next.
    addUIGrid9(c, {.texture = "item_grid9_0", .width = WIDTH - 10, .height = HEIGHT - 8});
    FriendRowFace face{.name = record_->name, .id = record_->id, .smallResID = record_->smallResID,
                       .level = record_->level, .pvpLevel = record_->pvpLevel,
                       .nameColor = ColorUtil::yellow(), .otherColor = ColorUtil::yellow()};
    card_ = FriendRowParts::draw(*this, c, face, texts_);
    refreshAdded();
}

// Brings the row in line with isAdd and may be called any number of times: each branch takes away
// the other state's part and makes its own just once, so button and mark don't stand together.
void AddFriendItem::refreshAdded() {
    if (!record_) return;
    auto* c = content();
    if (record_->isAdd) {
        if (add_) add_->removeFromParent();
        add_.reset();
        // x 890 is the middle of the button that the mark replaces: 810 + 160 / 2.
        if (!added_) added_ = addText({.text = text("UI_FRIENDS_ADDED_TXT"), .fontSize = 24, .color = ColorUtil::green(),
                                       .x = 890, .y = 38, .align = 1});
        return;
    }
    if (added_) added_->removeFromParent();
    added_.reset();
    if (add_) return;
    add_ = asButton(addButton(c, {.text = text("UI_FRIENDS_ADD_TXT_BTN"), .x = 810, .y = 14, .width = 160}));
    // The record is read at the click and not captured, so a row filled again sends its present
    // record. Without a panel or a record the click does nothing.
    if (add_) add_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        auto* host = content();
        if (!host || !host->panel() || !record_) return;
        host->panel()->invokeCallback(std::make_shared<AddFriendEvent>(IPanelFriend::EVENT_PANEL_FRIEND_ADD_BTN_CLICK, record_));
    }));
}

void AddFriendItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

// host_ is a plain pointer that this object does not own. build, the click handlers and the list
// building use it without a null test, so the host has to exist and outlive this view.
AddFriendContent::AddFriendContent(FriendContent* host) : host_(host), holder_(std::make_shared<GpuLayerDisplayBase>()) {}

AddFriendContent::~AddFriendContent() = default;

// An object made with the constructor alone has no search row, frame or result holder; build adds
// them.
std::shared_ptr<AddFriendContent> AddFriendContent::create(FriendContent* host) {
    auto v = std::make_shared<AddFriendContent>(host);
    v->build();
    return v;
}

void AddFriendContent::build() {
    addUIGrid3(host_, {.texture = "black_bevel_grid9_0", .width = 1000, .height = 64, .x = 140, .y = ROW_Y});
    addText({.text = text("UI_FRIENDS_INPUT_PLAYER_NICKNAME_TXT"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 160, .y = ROW_Y + 18});
    addUIGrid9(host_, {.texture = "txt_bg_grid9_0", .width = 370, .height = 44, .x = 360, .y = ROW_Y + 10});
    searchBtn_ = asButton(addButton(host_, {.text = text("UI_FRIENDS_SEARCH_BTN"), .x = 750, .y = ROW_Y - 10, .width = 160}));
    if (searchBtn_) {
        // There is no field yet. showPanel and onFieldChange set the button's state from the text
        // later on.
        searchBtn_->setEnabled(false);
        searchBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            if (!host_->panel()) return;
            // The text is taken at the click, so the event carries what stands in the field at
            // that moment, or an empty string when there is no field.
            host_->panel()->invokeCallback(std::make_shared<SearchFriendEvent>(
                IPanelFriend::EVENT_PANEL_FRIEND_SEARCH_BTN_CLICK, field_ ? field_->text() : std::string()));
        }));
    }
    autoBtn_ = asButton(addButton(host_, {.text = text("UI_FRIENDS_AUTO_SEARCH_BTN"), .x = 930, .y = ROW_Y - 10, .width = 200}));
    if (autoBtn_) autoBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        if (host_->panel())
            host_->panel()->invokeCallback(std::make_shared<DisplayEvent>(IPanelFriend::EVENT_PANEL_FRIEND_AUTO_SEARCH_BTN_CLICK));
    }));
    // The frame joins before the no-result line and the holder, so both lie over it. drawFrame
    // changes only the frame's children, which keeps that order through later redraws.
    addChild(frame_);
    drawFrame();
    none_ = addText({.text = text("UI_FRIENDS_SEARCH_NONE"), .fontSize = 26, .x = 640, .y = LIST_Y + 190, .align = 1});
    if (none_) none_->setVisible(false);
    holder_->setX(LIST_X);
    holder_->setY(LIST_Y);
    addChild(holder_);
}

// The results' frame grows by the screen's height above 720, as their list does.
void AddFriendContent::drawFrame() {
    frame_->removeChildren();
    // Heights up to 720 give no growth. At 800 it is 80, and the frame becomes 430 + 10 + 80 = 520
    // high.
    const double grow = std::max(0.0, h_ - 720);
    frame_->addCommonBg(host_, {.width = 1020, .height = double(LIST_H) + 10 + grow, .x = 130, .y = LIST_Y - 5});
}

// The width is ignored. The frame is redrawn only when its growth changes: going from 600 to 700
// is 0 both times and draws nothing. The height is stored in any case, since the next result list
// takes its own height from it.
void AddFriendContent::setSize(double, double h) {
    const bool grows = std::max(0.0, h - 720) != std::max(0.0, h_ - 720);
    h_ = h;
    if (grows) drawFrame();
}

// Emptying the layer comes before the new field is made; the other way round the new field would
// be removed too. The results of an earlier search are left as they are.
void AddFriendContent::showPanel() {
    const auto& layer = GpuMain::layer2d();
    if (layer) {
        layer->removeChildren();
        layer->setVisible(true);
    }
    // An earlier search may have left this line showing; it stays hidden until the next answer.
    if (none_) none_->setVisible(false);
    field_ = addTextField2D({.width = 353, .height = 35, .size = 24, .color = 0xFFFFFF});
    if (field_) {
        // The field sits 10 right of and 4 below the corner of the box drawn in build, and its 353
        // end at 723, inside the box's 730. It is not the box's child, so moving one means moving
        // the other.
        field_->setX(370);
        field_->setY(ROW_Y + 14);
        field_->addEventListener(overlay::Event::CHANGE, overlay::Listener(this, &AddFriendContent::onFieldChange));
    }
    if (searchBtn_) searchBtn_->setEnabled(field_ && !field_->text().empty());
}

void AddFriendContent::onFieldChange(overlay::Event&) {
    // Only an empty text disables the button; a single space counts as text.
    if (searchBtn_) searchBtn_->setEnabled(field_ && !field_->text().empty());
}

void AddFriendContent::initSearchFriendsData(const std::vector<AddFriendUiDataPtr>* rows) {
    // Null and an empty vector end up the same from here on. The vector is copied but its records
    // are shared, so setting isAdd later changes the caller's objects too.
    rows_ = rows ? *rows : std::vector<AddFriendUiDataPtr>{};
    // The old view leaves the holder before it is disposed, and the view goes before the list it
    // was made around.
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    if (none_) none_->setVisible(rows_.empty());
    if (rows_.empty()) return;
    // The same growth as the frame's, cut to a whole number: at 800 the list is 510 high in a
    // frame of 520.
    const int32_t height = LIST_H + int32_t(std::max(0.0, h_ - 720));
    list_ = std::make_shared<ListPanel>(AddFriendRowEntry::listOf(rows_),
                                        ListItemClass::of<AddFriendItem>("friend.AddFriendItem"), host_->panel(), host_,
                                        AddFriendItem::WIDTH, AddFriendItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->setSize(AddFriendItem::WIDTH, height);
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), AddFriendItem::WIDTH, height,
                                static_cast<int32_t>(rows_.size()), false);
    holder_->panelTopLayer()->addChild(view_);
    list_->showList();
}

// The call itself means "added": the isAdd of the row passed in is not read, only its id. The
// first result with that id is marked, and an unknown id changes nothing.
void AddFriendContent::refreshAddData(const AddFriendUiDataPtr& row) {
    if (!row) return;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i] || rows_[i]->id != row->id) continue;
        rows_[i]->isAdd = true;
        // Result i is taken to be item i of the list. The bounds test covers a list holding fewer
        // items than there are results.
        if (list_ && i < list_->itemList().size())
            if (auto* item = dynamic_cast<AddFriendItem*>(list_->itemList()[i].get())) item->refreshAdded();
        return;
    }
}

bool AddFriendContent::noneShown() const { return none_ && none_->visible(); }

void AddFriendContent::dispose() {
    // Names the same event, object and method as the registration in showPanel, and has to run
    // while field_ is still set.
    if (field_) field_->removeEventListener(overlay::Event::CHANGE, overlay::Listener(this, &AddFriendContent::onFieldChange));
    field_.reset();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
