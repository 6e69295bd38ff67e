/*
 * Shows one group's stages under a header with the group's name, attempts, cooldown and
 * double-reward tick. create builds the fixed parts once; showInstanceList then replaces the stage
 * list and name, while lastTimes, cdTime and setDoubleInfo fill the header. The attempts text
 * shares one centred line with the cooldown, so its place depends on whether the cooldown is
 * visible. One counter object is reused from group to group until dispose stops it. A tap on an
 * open stage goes through onTap to the host, with the tick's visibility as the player's choice.
 */
#include "features/campaign/battlelist/ActivityInstanceListContent.h"

#include "app/text/StringTableManager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/campaign/battlelist/ActivityBattleListContent.h"
#include "widgets/counters/UICountdownMin.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
std::string cdPrefix() { return text("UI_ACTIVITY_BATTLE_LIST_CD_TIME") + "： "; }
constexpr double LIST_X = 100, LIST_Y = 160;
constexpr double LINE_Y = 96;
constexpr double BOX_X = 1120, BOX_Y = 84, BOX_SIZE = 74;
// A text keeps its left edge when it is written again (the countdown writes every second).
void place(UITextField& t, double x) {
    t.setStarX(x);
    t.setX(x);
}
}  // namespace

// --- one stage tile

void ActivityInstanceItem::initData(const ListItemDataPtr& data) {
    // A tile can be given a new record, so the old drawing and label go first. Without a stage
    // record or a content to draw on, it stays empty.
    ListItem::initData(data);
    removeChildren();
    label_.reset();
    record_ = std::dynamic_pointer_cast<ActivityInstanceUiData>(data);
    auto* c = content();
    if (!record_ || !c) return;
    if (record_->isOpen) {
        // The tap area: a list row is touched through its bottom layer.
        auto area = UIDummy::create(c, false);
        area->setWidth(250);
        area->setHeight(450);
        panelBottomLayer()->addChild(area);
        addUIGrid9(c, {.texture = "chapter_bg_grid9_0", .width = 230, .height = 314});
        addBottomChild(c, {.texture = "instance_bg"});
        label_ = addText({.text = record_->description, .fontSize = 20, .x = 115, .y = 270, .align = 1});
    } else {
        // A locked stage gets no tap area; onTap checks isOpen as well. The "$level" mark in the
        // text is replaced by the number, so level 30 puts "30" in its place.
        addBottomChild(c, {.texture = "instance_lock_bg"});
        label_ = addText({.text = StringTableManager::replaceString2(text("UI_ACTIVITY_BATTLE_LIST_OPEN_LEVEL"), "$level",
                                                                     std::to_string(record_->openLevel)),
                          .fontSize = 20, .x = 115, .y = 270, .align = 1});
    }
    panelTopLayer()->setTouchable(false);
    drawPicture();
}

// Leaves the tile without a picture until the host's map holds an entry for this res. initData
// calls it on drawing, and repaint calls it for tiles drawn before the map came.
void ActivityInstanceItem::drawPicture() {
    auto* host = dynamic_cast<ActivityBattleListContent*>(content());
    if (!record_ || !host || !host->pictures()) return;
    auto it = host->pictures()->find(record_->res);
    if (it == host->pictures()->end()) return;
    auto tex = TextureManager::instance().getTexture(it->second, record_->res);
    if (!tex) return;
    auto pic = gpu::Image::create(tex);
    // Centres on the tile's 230 width, so a picture 180 wide starts at x 25.
    pic->setX((230 - pic->width()) / 2);
    pic->setY(40);
    pic->setTouchable(false);
    dynamicLayer()->addChild(pic);
}

void ActivityInstanceItem::dispose() {
    record_.reset();
    ListItem::dispose();
}

// --- the stage list

std::shared_ptr<ActivityInstanceListContent> ActivityInstanceListContent::create(ActivityBattleListContent* host) {
    auto v = std::make_shared<ActivityInstanceListContent>(host);
    v->build();
    return v;
}

ActivityInstanceListContent::ActivityInstanceListContent(ActivityBattleListContent* host) : host_(host) {}
ActivityInstanceListContent::~ActivityInstanceListContent() = default;

// Runs once from create. The cooldown text has to exist before the counter that writes into it,
// and the counter starts with 0 because cdTime supplies the real length later.
void ActivityInstanceListContent::build() {
    plate_ = addBottomChild(host_, {.texture = "title_bg", .y = 20});
    if (plate_) plate_->setX(int32_t((DESIGN_W - plate_->width()) / 2));
    name_ = addText({.text = "", .fontSize = 30, .color = ColorUtil::yellow(), .y = 30});
    times_ = addText({.text = "", .fontSize = 22, .y = int32_t(LINE_Y)});
    times_->setVisible(false);
    cd_ = addText({.text = "", .fontSize = 22, .y = int32_t(LINE_Y)});
    cd_->setVisible(false);
    countdown_ = std::make_unique<UICountdownMin>(0, cd_, cdPrefix());
    countdown_->cbCountDownEnd = Fn<void()>(this, &ActivityInstanceListContent::onCountdownEnd);
    box_ = addBottomChild(host_, {.texture = "select_bg", .x = BOX_X, .y = BOX_Y});
    tick_ = addTopChild(host_, {.texture = "select_icon", .x = BOX_X, .y = BOX_Y});
    if (tick_) {
        tick_->setVisible(false);
        // The tick lies on the box and must not take its touches: boxArea_ receives the taps for
        // both.
        tick_->setTouchable(false);
    }
    boxArea_ = UIDummy::create(host_, true);
    boxArea_->setX(BOX_X);
    boxArea_->setY(BOX_Y);
    boxArea_->setWidth(BOX_SIZE);
    boxArea_->setHeight(BOX_SIZE);
    boxArea_->registerClickCallback(DummyFn([this](UIDummy*, int32_t, int32_t) { onClickBox(); }));
    panelTopLayer()->addChild(boxArea_);
    holder_->setX(LIST_X);
    holder_->setY(LIST_Y);
    panelTopLayer()->addChild(holder_);
}

bool ActivityInstanceListContent::countingDown() const { return counting_; }

// Replaces the whole stage list, starting on its first page. If the panel's atlas cannot be mapped
// the tiles are not rebuilt, but the group name is still written.
void ActivityInstanceListContent::showInstanceList(const std::vector<ActivityInstanceUiDataPtr>& records,
                                                   const std::string& groupName) {
    // Clears the choice made for the previous group; a later setDoubleInfo can show the tick
    // again.
    if (tick_) tick_->setVisible(false);
    records_ = records;
    if (host_->mapPanelToAtlas()) {
        // The old view leaves the display and is disposed together with its list before their
        // pointers are overwritten below.
        holder_->removeChildren();
        if (view_) view_->dispose();
        if (list_) list_->dispose();
        std::vector<ListItemDataPtr> cells(records_.begin(), records_.end());
        list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                            ListItemClass::of<ActivityInstanceItem>("battle.ActivityInstanceItem"),
                                            host_->panel(), host_, ActivityInstanceItem::PITCH,
                                            ActivityInstanceItem::HEIGHT, PER_PAGE, false);
        list_->cachePageEnable = true;
        list_->loop = false;
        list_->amountPerPage = 1;
        list_->setSize(880, ActivityInstanceItem::HEIGHT);
        list_->registerClickItemCallback(ListItemFn(this, &ActivityInstanceListContent::onTap));
        view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), 880, ActivityInstanceItem::HEIGHT, 1, true, true,
                                    false, -10, -10);
        list_->setPageIndex(0);
        list_->showList();
        view_->refreshPageNumber();
        holder_->addChild(view_);
    }
    name_->setText(groupName);
    // Measured after setText, since the width belongs to the new name: one 200 wide starts at 540.
    place(*name_, int32_t((DESIGN_W - name_->width()) / 2));
}

// With the cooldown visible, both texts and the gap are centred as one block: an attempts text 200
// wide and a cooldown of 115 give (1280 - 200 - 115 - 46) / 2, cut to 459. Alone, the same text
// starts at 540.
void ActivityInstanceListContent::placeTimes(double cdWidth) {
    const double w = times_->width();
    place(*times_, cd_->visible() ? int32_t((DESIGN_W - w - cdWidth - GAP) / 2) : int32_t((DESIGN_W - w) / 2));
}

// An empty string hides the line, although the prefix is still written. Call this before cdTime,
// which places the cooldown by this text's visibility and width.
void ActivityInstanceListContent::lastTimes(const std::string& t) {
    times_->setText(text("UI_ACTIVITY_BATTLE_LIST_LAST_TIME") + t);
    times_->setVisible(!t.empty());
    placeTimes(CD_W);
}

void ActivityInstanceListContent::cdTime(int32_t seconds) {
    // Set before placeTimes, which reads this visibility to choose between the shared line and the
    // text alone.
    cd_->setVisible(seconds > 0);
    // A count from an earlier group goes on behind the hidden text; its end centres the attempts text alone.
    if (seconds <= 0) return;
    if (times_->visible()) {
        placeTimes(CD_W);
        // Continues the block from placeTimes: an attempts text at 459 and 200 wide puts the
        // cooldown at 705.
        place(*cd_, times_->x() + times_->width() + GAP);
    } else {
        place(*cd_, CD_ALONE_X);
    }
    // Gives the existing counter a new length, so its text, prefix and end callback stay as build
    // set them.
    countdown_->setEndTime(seconds);
    counting_ = true;
}

// The final text has no prefix and is narrower than the running one, so the attempts text is
// placed again with the measured width in place of CD_W.
void ActivityInstanceListContent::onCountdownEnd() {
    counting_ = false;
    cd_->setText(std::string("00:00"));
    placeTimes(cd_->width());
}

// Needing 1 and owning 3 shows the box with the tick already on; needing 2 and owning 1, or a
// timeout, hides both. The owned count is stored in either case because onClickBox decides by it.
void ActivityInstanceListContent::setDoubleInfo(const std::string&, int32_t needed, int32_t owned, bool isTimeOut) {
    owned_ = owned;
    const bool doubleAvailable = !isTimeOut && needed <= owned;
    if (box_) box_->setVisible(doubleAvailable);
    if (tick_) tick_->setVisible(doubleAvailable);
}

void ActivityInstanceListContent::onClickBox() {
    // Any owned double item lets the tick be shown, even with the box hidden for too few: the server then
    // refuses the double fight and charges nothing.
    if (owned_ <= 0 || !tick_) return;
    // The tick's visibility is itself the stored choice: ticked() reads it, and onTap sends it
    // with the stage.
    tick_->setVisible(!tick_->visible());
}

void ActivityInstanceListContent::onTap(ListItem* item) {
    auto* tile = dynamic_cast<ActivityInstanceItem*>(item);
    if (!tile || !tile->record() || !tile->record()->isOpen) return;
    host_->raise(std::make_shared<ActivityInstanceEvent>(tile->record(), ticked()));
}

void ActivityInstanceListContent::repaint() {
    if (!list_) return;
    for (const auto& item : list_->itemList())
        if (auto* t = dynamic_cast<ActivityInstanceItem*>(item.get())) t->drawPicture();
}

// The end callback is emptied before stop, so onCountdownEnd cannot write to the texts while they
// are being taken down.
void ActivityInstanceListContent::dispose() {
    if (countdown_) {
        countdown_->cbCountDownEnd = Fn<void()>();
        countdown_->stop();
    }
    counting_ = false;
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
