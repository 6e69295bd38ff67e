/*
 * Lists the applications with a pair of buttons each, above a bar with the refuse-all button and
 * the count. Clicks leave as events through the host's panel and change nothing here; the rows
 * change when initFriendApplyData is called again. The count needs both the rows and the maximum,
 * which may arrive in either order, so both setters end in writeCount.
 */
#include "features/friend/ui/FriendApplyListContent.h"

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
std::shared_ptr<UISimpleButton> asButton(const gpu::DisplayObjectPtr& o) { return std::dynamic_pointer_cast<UISimpleButton>(o); }

}  // namespace

// Clears all of the old row before looking at the record, so an empty row also answers null from
// passButton and refuseButton.
void FriendApplyItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    pass_.reset(), refuse_.reset();
    texts_.clear();
    record_ = FriendRowEntry::recordOf(data);
    if (!record_) return;
    auto* c = content();
    // The background is 940 wide, which holds the buttons: the second one ends at 770 + 150 = 920.
    addUIGrid9(c, {.texture = "item_grid9_0", .width = WIDTH - 60, .height = HEIGHT - 8});
    FriendRowFace face{.name = record_->name, .id = record_->id, .smallResID = record_->smallResID,
                       .level = record_->level, .pvpLevel = record_->pvpLevel,
                       .nameColor = record_->isOnLine ? ColorUtil::yellow() : ColorUtil::gray(),
                       // The rest reads as on a search row; only the name tells whether the applicant is online.
                       .otherColor = ColorUtil::yellow()};
    card_ = FriendRowParts::draw(*this, c, face, texts_);
    pass_ = asButton(addButton(c, {.text = text("UI_FRIENDS_PASS_APPLY_BTN"), .x = 600, .y = 14, .width = 150}));
    refuse_ = asButton(addRedButton(c, {.text = text("UI_FRIENDS_REFUSE_APPLY_BTN"), .x = 770, .y = 14, .width = 150}));
    // One test rules both buttons: at level 0 or below they are drawn but disabled, from level 1
    // on they work. The refuse-all button in the bar has no such test.
    const bool usable = record_->level > 0;
    if (pass_) {
        pass_->setEnabled(usable);
        pass_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            raise(IPanelFriend::EVENT_PANEL_FRIEND_PASS_APPLY_CLICK);
        }));
    }
    if (refuse_) {
        refuse_->setEnabled(usable);
        refuse_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            raise(IPanelFriend::EVENT_PANEL_FRIEND_REFUSE_APPLY_CLICK);
        }));
    }
}

// The path shared by both buttons: the event type tells accept from refuse, and the record is the
// one the row holds at the click. With no content, panel or record nothing is sent.
void FriendApplyItem::raise(const char* type) {
    auto* c = content();
    if (!c || !c->panel() || !record_) return;
    c->panel()->invokeCallback(std::make_shared<FriendApplyEvent>(type, record_));
}

void FriendApplyItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

// The host is not owned and is used without a null test, so it has to outlive this view.
FriendApplyListContent::FriendApplyListContent(FriendContent* host)
    : host_(host), holder_(std::make_shared<GpuLayerDisplayBase>()) {}

FriendApplyListContent::~FriendApplyListContent() = default;

std::shared_ptr<FriendApplyListContent> FriendApplyListContent::create(FriendContent* host) {
    auto v = std::make_shared<FriendApplyListContent>(host);
    v->build();
    return v;
}

void FriendApplyListContent::build() {
    addChild(frame_);
    drawFrame();
    // The button's right edge, 950 + 190 = 1140, meets the list's, 140 + 1000.
    refuseAll_ = asButton(addRedButton(host_, {.text = text("UI_FRIENDS_REFUSE_ALL_BTN"), .x = 950, .y = BAR_Y, .width = 190}));
    if (refuseAll_) refuseAll_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        if (host_->panel())
            host_->panel()->invokeCallback(std::make_shared<DisplayEvent>(IPanelFriend::EVENT_PANEL_FRIEND_REFUSE_ALL_APPLY_CLICK));
    }));
    label_ = addText({.text = text("UI_FRIENDS_APPLY_LIST_TXT"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 150, .y = BAR_Y + 28});
    // Starts empty; writeCount fills it once rows and maximum are both known.
    count_ = addText({.text = "", .fontSize = 22, .x = 260, .y = BAR_Y + 28});
    holder_->setX(LIST_X);
    holder_->setY(LIST_Y);
    addChild(holder_);
}

// The frame grows by the screen's height above 720 as the list does, and the whole bar (its label too) moves
// down by as much, so the frame ends just above the bar at any height.
void FriendApplyListContent::drawFrame() {
    frame_->removeChildren();
    // At 720 the frame runs from 115 to 555 and the bar starts at 570. At 800 both move by 80, to
    // 635 and 650, so the gap of 15 stays.
    const double grow = std::max(0.0, h_ - 720);
    frame_->addCommonBg(host_, {.width = 1020, .height = double(LIST_H) + 10 + grow, .x = 130, .y = LIST_Y - 5});
}

void FriendApplyListContent::setSize(double, double h) {
    // The parts keep the shift of earlier calls, so only the difference may be added: 720 to 800
    // moves them down 80, then 800 to 760 moves them up 40, and the same height again moves
    // nothing. The old h_ has to be read before it is overwritten.
    const double grow = std::max(0.0, h - 720) - std::max(0.0, h_ - 720);
    h_ = h;
    // The button and the texts have different types; turning each into the base pointer lets one
    // loop move them all.
    for (const auto& part : {gpu::DisplayObjectPtr(refuseAll_), gpu::DisplayObjectPtr(count_), gpu::DisplayObjectPtr(label_)})
        if (part) part->setY(part->y() + grow);
    if (grow != 0) drawFrame();
}

void FriendApplyListContent::initFriendApplyData(const std::vector<FriendUiDataPtr>* rows) {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    // Null stops here with rows_ and the count text as they were. An empty vector goes on instead:
    // it builds a list without rows, and the count starts with 0.
    if (!rows) return;
    rows_ = *rows;
    const int32_t height = LIST_H + int32_t(std::max(0.0, h_ - 720));
    list_ = std::make_shared<ListPanel>(FriendRowEntry::listOf(*rows_),
                                        ListItemClass::of<FriendApplyItem>("friend.FriendApplyItem"), host_->panel(),
                                        host_, FriendApplyItem::WIDTH, FriendApplyItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->setSize(FriendApplyItem::WIDTH, height);
    // An empty vector gets this far as well, so the number passed is held at 1 or more.
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), FriendApplyItem::WIDTH, height,
                                std::max<int32_t>(1, static_cast<int32_t>(rows_->size())), false);
    holder_->panelTopLayer()->addChild(view_);
    list_->showList();
    writeCount();
}

// If the maximum comes before the rows it is only stored, and initFriendApplyData writes the count
// later.
void FriendApplyListContent::setApplyListMaxNum(int32_t max) {
    max_ = max;
    if (rows_) writeCount();
}

void FriendApplyListContent::writeCount() {
    // 3 rows with a maximum of 50 read "3/50". While the maximum is 0 the text is left alone, so
    // "3/0" is not shown.
    if (count_ && rows_ && max_ > 0) count_->setText(std::to_string(rows_->size()) + "/" + std::to_string(max_));
}

// Both the text part and its text may be null; either way the answer is an empty string.
std::string FriendApplyListContent::countText() const { return count_ && count_->text() ? *count_->text() : ""; }

void FriendApplyListContent::dispose() {
    // The view goes before the list it was made around. After the resets, a second call passes
    // both by.
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
