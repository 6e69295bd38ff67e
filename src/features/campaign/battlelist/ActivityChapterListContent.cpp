/*
 * Draws the activity groups as a paged row of tiles and runs the animations around it.
 * showChapterList builds the real list at once but keeps it off the display while temporary tiles
 * fly in; the landing callback then swaps it in, and from there onTap turns a tap on an open tile
 * into an event on the host. hide drops the list and flies out copies drawn from the stored
 * records, after which the registered callback runs. Tile pictures come from the host's picture
 * map, which can arrive after the tiles are drawn, so repaint draws them later.
 */
#include "features/campaign/battlelist/ActivityChapterListContent.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/campaign/battlelist/ActivityBattleListContent.h"
#include "platform/gpu/Event.h"
#include "widgets/counters/UICountdownMin.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// Pads to two digits: 7 gives "07" and 45 gives "45". Larger values keep their full length, so a
// cooldown of 6000 seconds starts as "100:00".
std::string two(int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
// The tile's texts wrap at 150 (measured on the scaled pen, so a size-18 line runs to about 190).
constexpr int32_t TEXT_W = 150;
}  // namespace

// --- one tile

ActivityChapterItem::ActivityChapterItem() = default;
ActivityChapterItem::~ActivityChapterItem() = default;

// Moves the counter into a local first, so a nested call finds countdown_ empty and returns. The
// end callback is emptied before stop, which keeps stop from reaching onCountdownEnd. The label is
// hidden but the number stays as last written.
void ActivityChapterItem::stopCountdown() {
    counting_ = false;
    if (!countdown_) return;
    auto running = std::move(countdown_);
    running->cbCountDownEnd = Fn<void()>();
    running->stop();
    if (cdLabel_) cdLabel_->setVisible(false);
}

// Runs from the counter's own end callback, so countdown_ is left in place here; the next
// stopCountdown releases it.
void ActivityChapterItem::onCountdownEnd() {
    // The number stays at zero without its label.
    counting_ = false;
    if (cdLabel_) cdLabel_->setVisible(false);
    if (cdText_) cdText_->setText(std::string("00:00"));
}

// Can run again on the same tile with another record, so everything drawn before is dropped first.
// The count is stopped before removeChildren: taking cdText_ off the display fires its listener,
// which then finds no counter left. A record of another type, or a tile without content, stays
// empty.
void ActivityChapterItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    stopCountdown();
    removeChildren();
    times_.reset();
    cdLabel_.reset();
    cdText_.reset();
    open_.reset();
    name_.reset();
    record_ = std::dynamic_pointer_cast<ActivityChapterUiData>(data);
    auto* c = content();
    if (!record_ || !c) return;
    const auto& r = *record_;
    const bool copy = asFlyingCopy();
    // A flying copy is drawn around its own centre. For 230 by 413 the offsets are -115 and
    // -206.5, the text offset iy is cut to -206, and centre becomes 0; a list tile has offsets of
    // 0 and centre 115.
    const double dx = copy ? -WIDTH / 2.0 : 0, dy = copy ? -HEIGHT / 2.0 : 0;
    const int32_t ix = int32_t(dx), iy = int32_t(dy);
    const int32_t centre = ix + WIDTH / 2;
    setDisable(r.state != ActivityChapterUiData::STATE_OPEN);
    switch (r.state) {
        case ActivityChapterUiData::STATE_OPEN:
            if (!copy) {
                // The tap area: a list row is touched through its bottom layer.
                auto area = UIDummy::create(c, false);
                area->setX(dx);
                area->setY(dy);
                area->setWidth(WIDTH);
                area->setHeight(HEIGHT);
                panelBottomLayer()->addChild(area);
            }
            addUIGrid9(c, {.texture = "chapter_bg_grid9_0", .width = WIDTH, .height = HEIGHT, .x = dx, .y = dy});
            addTopChild(c, {.texture = "chapter_shadow", .x = dx, .y = dy});
            if (!r.lastTime.empty())
                times_ = addText({.text = text("UI_ACTIVITY_BATTLE_CHAPTER_LIST_LAST_TIME") + " " + r.lastTime,
                                  .fontSize = 20, .x = centre, .y = iy + 330, .align = 1});
            // Three cases meet here: a list tile shows a running count, a flying copy shows the
            // full cooldown as fixed text, and a temporary fly-in tile shows no cooldown at all.
            // 125 seconds is written as "02:05".
            if (r.cdTime > 0 && (isCountDown || copy)) {
                cdLabel_ = addText({.text = text("UI_ACTIVITY_BATTLE_LIST_CD_TIME"), .fontSize = 20, .x = centre - 40,
                                    .y = iy + 362, .align = 1});
                cdText_ = addText({.text = two(r.cdTime / 60) + ":" + two(r.cdTime % 60), .fontSize = 20,
                                   .x = centre + 30, .y = iy + 362, .align = 1});
                if (!copy) {
                    countdown_ = std::make_unique<UICountdownMin>(r.cdTime, cdText_);
                    // The callback holds a bare pointer to this tile, which is why stopCountdown
                    // empties it before the counter is let go.
                    countdown_->cbCountDownEnd = Fn<void()>(this, &ActivityChapterItem::onCountdownEnd);
                    countdown_->start();
                    counting_ = true;
                    // Leaving the display ends the count; a fresh record starts it again.
                    cdText_->addEventListener(gpu::Event::REMOVED_FROM_STAGE,
                                              gpu::Listener([this](gpu::Event&) { stopCountdown(); }));
                }
            }
            break;
        case ActivityChapterUiData::STATE_CLOSE:
            addUIGrid9(c, {.texture = "chapter_close_bg_grid9_0", .width = WIDTH, .height = HEIGHT, .x = dx, .y = dy});
            addTopChild(c, {.texture = "chapter_shadow", .x = dx, .y = dy});
            open_ = addText({.text = r.openStr, .fontSize = 18, .x = centre, .y = iy + 320, .multilineW = TEXT_W,
                             .leading = 3, .maxHeight = 80, .align = 1});
            break;
        // Any state other than open or closed gets the lock picture and the unlock level; the grey
        // text further down depends on STATE_LOCK itself.
        default:
            addBottomChild(c, {.texture = "chapter_lock_bg", .x = dx, .y = dy});
            open_ = addText({.text = StringTableManager::replaceString2(text("UI_ACTIVITY_BATTLE_LIST_OPEN_LEVEL"),
                                                                        "$level", std::to_string(r.openLevel)),
                             .fontSize = 20, .x = centre, .y = iy + 330, .align = 1});
            break;
    }
    const bool locked = r.state == ActivityChapterUiData::STATE_LOCK;
    // Without a lock the description is given no colour of its own, while the name turns yellow.
    const auto colour = locked ? std::optional<ColorSet>(ColorUtil::gray()) : std::nullopt;
    name_ = addText({.text = r.name, .fontSize = 24, .color = locked ? colour : ColorUtil::yellow(), .x = centre,
                     .y = iy + 24, .align = 1});
    addText({.text = r.description, .fontSize = 18, .color = colour, .x = centre, .y = iy + 60, .multilineW = TEXT_W,
             .leading = 3, .maxHeight = 60, .align = 1});
    // The texts lie above the tap area, so their layer must not take touches meant for the bottom
    // layer.
    panelTopLayer()->setTouchable(false);
    drawPicture();
}

// Returns without drawing while the picture map is missing, has no entry for the record's res, or
// yields no texture. initData tries once, and the list's repaint tries again after the map has
// arrived.
void ActivityChapterItem::drawPicture() {
    auto* host = dynamic_cast<ActivityBattleListContent*>(content());
    if (!record_ || !host || !host->pictures()) return;
    auto it = host->pictures()->find(record_->res);
    if (it == host->pictures()->end()) return;
    auto tex = TextureManager::instance().getTexture(it->second, record_->res);
    if (!tex) return;
    auto pic = gpu::Image::create(tex);
    const double dx = asFlyingCopy() ? -WIDTH / 2.0 : 0, dy = asFlyingCopy() ? -HEIGHT / 2.0 : 0;
    // Centres the picture across the tile: one 200 wide starts at 15 in a list tile and at -100 in
    // a flying copy.
    pic->setX(dx + (WIDTH - pic->width()) / 2);
    pic->setY(dy + 130);
    pic->setTouchable(false);
    dynamicLayer()->addChild(pic);
}

// The count goes first, while the label that stopCountdown hides is still held.
void ActivityChapterItem::dispose() {
    stopCountdown();
    record_.reset();
    ListItem::dispose();
}

// --- the list

std::shared_ptr<ActivityChapterListContent> ActivityChapterListContent::create(ActivityBattleListContent* host) {
    auto v = std::make_shared<ActivityChapterListContent>(host);
    v->holder_->setX(LIST_X);
    v->holder_->setY(LIST_Y);
    v->buildTitle();
    return v;
}

ActivityChapterListContent::ActivityChapterListContent(ActivityBattleListContent* host) : host_(host), flight_(host, this) {}

ActivityChapterListContent::~ActivityChapterListContent() = default;

// The title is a display of its own, held by title_, so it outlives the removeChildren calls and
// is added again with each drawing. If the plate picture is missing, 300 by 60 stands in for its
// size, which puts the text at y 14.
void ActivityChapterListContent::buildTitle() {
    title_ = std::make_shared<GpuLayerDisplayBase>();
    auto plate = title_->addBottomChild(host_, {.texture = "title_bg"});
    const double w = plate ? plate->width() : 300, h = plate ? plate->height() : 60;
    if (plate) plate->setX(int32_t((1280 - w) / 2));
    title_->setY(20);
    titleText_ = title_->addText({.text = text("UI_ACTIVITY_BATTLE_BATTLE_LIST"), .fontSize = 30,
                                  .color = ColorUtil::yellow(), .x = 640, .y = int32_t(h / 2) - 16, .align = 1});
}

// True once the landing callback has put the view into the holder, and false again after dropList.
// It gates taps and also serves as the flight's over check.
bool ActivityChapterListContent::listAttached() const { return view_ && view_->parent() == holder_.get(); }

// Takes the view off the display before disposing it, then disposes the list it scrolls. The
// resets let this run again with nothing left to drop, as happens when dispose follows hide.
void ActivityChapterListContent::dropList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

// An earlier fly-in and a pending hand-over are ended first; otherwise their callbacks could act
// on the list built below. The records are kept because the temporary tiles and hide read them
// again.
void ActivityChapterListContent::showChapterList(const std::vector<ActivityChapterUiDataPtr>& records) {
    flight_.stopIn();
    cancelHide();
    dropList();
    removeChildren();
    records_ = records;
    hasRecords_ = true;
    addChild(title_);
    std::vector<ListItemDataPtr> cells(records_.begin(), records_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<ActivityChapterItem>("battle.ActivityChapterItem"),
                                        host_->panel(), host_, COLUMN_PITCH, 100, PER_PAGE, false);
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->amountPerPage = 1;
    list_->setSize(880, 420);
    list_->registerClickItemCallback(ListItemFn(this, &ActivityChapterListContent::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), 880, 420, 1, true, true, false, -10, -10);
    list_->setPageIndex(0);
    list_->showList();
    view_->refreshPageNumber();
    ChapterTileFlight::In in;
    // Just the first page flies: six records give four tiles, two give two, and an empty list
    // gives none.
    in.count = std::min<int32_t>(PER_PAGE, static_cast<int32_t>(records_.size()));
    // isCountDown and the content must be set before initData, which reads both while drawing.
    in.tile = [this](int32_t slot) -> std::shared_ptr<ListItem> {
        auto tile = std::make_shared<ActivityChapterItem>();
        tile->isCountDown = false;
        tile->setContent(host_);
        tile->initData(records_[static_cast<size_t>(slot)]);
        tile->setTouchable(false);
        return tile;
    };
    in.from = [](int32_t slot) { return ChapterTileFlight::Place{slot * 220.0 + 170, 140}; };
    // Slot 2 starts at x 610 and comes to rest at 551, that is 2 * 220 + 110 + 1.
    in.rest = [](int32_t slot) { return ChapterTileFlight::Place{slot * 220 + LIST_X + 1, LIST_Y}; };
    in.over = [this] { return listAttached(); };
    in.landed = [this] {
        // The real, tappable list replaces the temporary tiles.
        removeChildren();
        addChild(title_);
        if (view_) holder_->addChild(view_);
        panelTopLayer()->addChild(holder_);
    };
    flight_.flyIn(std::move(in));
}

// Does nothing before the first showChapterList. The page index is read while view_ still exists,
// since dropList resets it.
void ActivityChapterListContent::hide() {
    if (!hasRecords_) return;
    const int32_t page = view_ ? view_->pageIndex() : 0;
    flight_.stopIn();
    removeChildren();
    std::vector<ChapterTileFlight::Out> copies;
    for (int32_t slot = 0; slot < PER_PAGE; ++slot) {
        // With six records and page 1 shown, slots 0 and 1 copy records 4 and 5; slot 2 would be
        // record 6, so the loop ends.
        const size_t at = static_cast<size_t>(page * PER_PAGE + slot);
        if (at >= records_.size()) break;
        auto copy = std::make_shared<ActivityChapterAniItem>();
        copy->setContent(host_);
        copy->initData(records_[at]);
        copy->setTouchable(false);
        // The copy's position is that of its centre: 225 is LIST_X plus half the tile width (110 +
        // 115), so slot 1 lies at x 446.
        copies.push_back({copy, slot, {slot * double(COLUMN_PITCH) + 225, 340}});
    }
    dropList();
    flight_.flyOut(copies, [this] {
        if (aniHide_) aniHide_();
    });
}

void ActivityChapterListContent::cancelHide() { flight_.cancelHandOver(); }

// Covers both sets of tiles, because during a fly-in the real list already exists off the display
// beside the flight's own tiles.
void ActivityChapterListContent::repaint() {
    if (list_)
        for (const auto& item : list_->itemList())
            if (auto* t = dynamic_cast<ActivityChapterItem*>(item.get())) t->drawPicture();
    for (const auto& t : flight_.stillTiles())
        if (auto* tile = dynamic_cast<ActivityChapterItem*>(t.get())) tile->drawPicture();
}

// Taps count only while the real list is attached, so a tile can raise nothing during a flight.
void ActivityChapterListContent::onTap(ListItem* item) {
    auto* tile = dynamic_cast<ActivityChapterItem*>(item);
    if (!tile || !tile->record() || tile->record()->state != ActivityChapterUiData::STATE_OPEN || !listAttached()) return;
    host_->raise(std::make_shared<ActivityChapterItemEvent>(tile->record()));
}

// The flight ends first, as its callbacks point back into this object and its list.
void ActivityChapterListContent::dispose() {
    flight_.dispose();
    dropList();
    if (title_) title_->dispose();
    title_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
