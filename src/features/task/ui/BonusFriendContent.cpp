/*
 * Draws the friends' energy gifts as a scrolling list under a line with the number of receipts
 * left. Each new set of records rebuilds the list, while a single changed record redraws only the
 * receive part of its row. A click on a row's button changes nothing here: it goes to the host's
 * panel as an event carrying the record, and the row changes when refreshReceive is called with a
 * new one.
 */
#include "features/task/ui/BonusFriendContent.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/task/BonusEvents.h"
#include "features/task/IPanelBonus.h"
#include "features/task/ui/BonusRowEntry.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Puts the number in place of $num: a text "$num left" with 3 reads "3 left".
std::string withNum(const char* key, int32_t n) {
    return StringTableManager::replaceString2(text(key), "$num", std::to_string(n));
}

}  // namespace

// --- one gift

void BonusFriendItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    record_ = BonusFriendRowEntry::recordOf(data);
    draw();
}

// Can run again for the same item, so the old card is released and the children and noted texts
// are cleared first; otherwise they would pile up. An item without a record stays empty.
void BonusFriendItem::draw() {
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    texts_.clear();
    if (!record_) return;
    auto* c = content();
    const auto& r = *record_;
    if (auto bg = addUIGrid9(c, {.texture = "white_grid9_0", .width = WIDTH - 10, .height = HEIGHT - 8})) {
        bg->setSkewX(0.15);
        if (r.isReceive) {
            bg->setColor(ColorSet{0x45FF41, 0x45FF41, 0x45FF41, 0x45FF41});
            bg->setAlpha(0.2);
        } else {
            bg->setColor(ColorSet{0x000000, 0x000000, 0x000000, 0x000000});
            bg->setAlpha(0.6);
        }
    }
    if (auto bar = addUIGrid3(c, {.texture = "top_black_bevel_grid9_0", .width = WIDTH - 10, .height = 30}))
        if (r.isReceive) bar->setAlpha(0.25);
    // A view record made only for the card, filled with just the picture and a fixed quality.
    auto hero = std::make_shared<HeroUiData>();
    hero->smallResID = r.smallResID;
    hero->quality = 2;
    // The head card sits in a square frame of its own.
    addUIGrid9(c, {.texture = "item_grid9_0", .width = 80, .height = 80, .x = 14, .y = 14});
    card_ = ShareSmallUICard::create();
    card_->initSmallHeroUiData(hero, c);
    card_->setScale(0.7);
    card_->setX(20);
    card_->setY(20);
    addChild(card_);
    // Draws a text and notes it in texts_, so that the list follows what the row shows.
    auto say = [&](const TextArgs& a) {
        addText(a);
        texts_.push_back(a.text);
    };
    say({.text = r.name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 120, .y = 20});
    say({.text = withNum("UI_BONUS_FRIENDS_SEND_ENERGY", r.sendEnergyNum), .fontSize = 20, .x = 120, .y = 66});
    // A level of 0 or less draws neither the icon nor the number.
    if (r.level > 0) {
        addTopChild(c, {.texture = "lv_icon", .x = 400, .y = 20});
        say({.text = std::to_string(r.level), .fontSize = 22, .x = 440, .y = 20});
    }
    // The receive part has a layer of its own so that drawReceive can clear and redraw it without
    // touching the card and the texts.
    receiveArea_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(receiveArea_);
    drawReceive();
}

void BonusFriendItem::drawReceive() {
    receiveArea_->removeChildren();
    button_.reset();
    // The noted text is taken out before it may be added again; without this, redrawing a received
    // row twice would list it twice.
    std::erase(texts_, text("UI_BONUS_RECEIVED"));
    auto* c = content();
    if (record_->isReceive) {
        receiveArea_->addTopChild(c, {.texture = "select_hero", .x = 720, .y = 30});
        receiveArea_->addText({.text = text("UI_BONUS_RECEIVED"), .fontSize = 24, .color = ColorUtil::green(),
                               .x = 780, .y = 44});
        texts_.push_back(text("UI_BONUS_RECEIVED"));
        // A received gift has no button, so button_ stays null from the reset above.
        return;
    }
    button_ = std::dynamic_pointer_cast<UISimpleButton>(receiveArea_->addButton(
        c, {.icon = "energy_icon", .text = text("UI_BONUS_FRIENDS_RECEIVE_ENERGY_BTN"), .x = 740, .y = 20,
            .width = 180}));
    if (!button_) return;
    // A gift that cannot be received yet keeps its button, but disabled.
    button_->setEnabled(record_->isCanReceive);
    button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        auto* host = content();
        // The record is read at the time of the click, and the event is dropped when there is no
        // panel to take it.
        if (host && host->panel() && record_)
            host->panel()->invokeCallback(
                std::make_shared<BonusFriendEvent>(IPanelBonus::EVENT_PANEL_BONUS_FRIENDS_RECEIVE_CLICK, record_));
    }));
}

void BonusFriendItem::refreshReceive(const BonusFriendUiDataPtr& record) {
    record_ = record;
    // The list entry is updated too, because initData reads the record from it; a later initData
    // with this entry would otherwise bring back the old state.
    if (auto e = std::dynamic_pointer_cast<BonusFriendRowEntry>(data())) e->record = record;
    // The layer exists only once draw has run with a record.
    if (receiveArea_) drawReceive();
}

void BonusFriendItem::dispose() {
    if (card_) card_->dispose();
    card_.reset();
    ListItem::dispose();
}

// --- the view

BonusFriendContent::BonusFriendContent(GpuContentDisplayBase* host)
    : host_(host), holder_(std::make_shared<GpuLayerDisplayBase>()) {}

BonusFriendContent::~BonusFriendContent() = default;

void BonusFriendContent::build(double screenH) {
    screenH_ = screenH;
    // Height beyond 720 goes to the frame: a screen of 800 gives 80 and a frame 660 high, while a
    // lower screen gives 0 and keeps 580.
    const double grow = std::max(0.0, screenH - 720);
    // The frame's top edge tucks under the tab row (drawn over it) and fills the screen down to its foot; the
    // count line and the rows start below the tabs, the count line under the foot of the frame's top glow (it
    // ends 34 under the frame's top): higher, the line started left of the glow and lay across its foot.
    addCommonBg(host_, {.width = 1035, .height = 580 + grow, .x = 122, .y = FRAME_Y});
    // Starts from the stored number, so one received before the build is shown too.
    count_ = addText({.text = withNum("UI_BONUS_FRIENDS_RECEIVE_ENERGY_TIMES", left_), .fontSize = 22,
                      .color = ColorUtil::yellow(), .x = 160, .y = FRAME_Y + 32});
    holder_->setX(160);
    holder_->setY(FRAME_Y + 60);
    addChild(holder_);
}

void BonusFriendContent::lastReceiveTime(int32_t left) {
    // Kept even when the line does not exist yet; build then reads it.
    left_ = left;
    if (count_) count_->setText(withNum("UI_BONUS_FRIENDS_RECEIVE_ENERGY_TIMES", left));
}

std::string BonusFriendContent::countText() const { return count_ && count_->text() ? *count_->text() : ""; }

// The old view and list are released before the test for an empty set, so an empty set leaves a
// blank holder and rows() returns nothing.
void BonusFriendContent::showFriendsBonus(const std::vector<BonusFriendUiDataPtr>& records) {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    if (records.empty()) return;
    // The visible height grows with the screen as the frame does: 500 at 720, 580 at 800.
    const int32_t height = 500 + int32_t(std::max(0.0, screenH_ - 720));
    list_ = std::make_shared<ListPanel>(BonusFriendRowEntry::listOf(records),
                                        ListItemClass::of<BonusFriendItem>("bonus.BonusFriendItem"), host_->panel(),
                                        host_, BonusFriendItem::WIDTH, BonusFriendItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->isGlobalTimer = false;
    // The list is as high as all its rows together; the scroll panel shows only the visible height
    // of it.
    list_->setSize(BonusFriendItem::WIDTH, BonusFriendItem::HEIGHT * int32_t(records.size()));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), BonusFriendItem::WIDTH, height,
                                static_cast<int32_t>(records.size()), false);
    holder_->panelTopLayer()->addChild(view_);
    list_->showList();
}

// The pointers belong to the list and are good only until it is rebuilt or disposed of, so callers
// use them at once.
std::vector<BonusFriendItem*> BonusFriendContent::rows() const {
    std::vector<BonusFriendItem*> out;
    if (!list_) return out;
    for (const auto& i : list_->itemList())
        if (auto* r = dynamic_cast<BonusFriendItem*>(i.get())) out.push_back(r);
    return out;
}

void BonusFriendContent::refreshReceive(const BonusFriendUiDataPtr& row) {
    if (!row) return;
    // The first row with the same id is redrawn in place, which keeps the list as it stands; an id
    // that is not listed changes nothing.
    for (auto* r : rows())
        if (r->record() && r->record()->id == row->id) {
            r->refreshReceive(row);
            return;
        }
}

void BonusFriendContent::dispose() {
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    // Cleared after disposal so that rows() finds no list and a second call does not dispose of
    // them again.
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
