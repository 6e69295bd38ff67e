/*
 * Draws the chapter tiles and moves them on and off the screen. showChapterList rebuilds the paged
 * list from nothing, lets the flight play copies of the opening page's tiles, and attaches the
 * list to the holder when they have landed. hide goes the other way: it drops the list, flies out
 * copies of the page that was showing and then calls the registered callback. Whether the list
 * hangs in the holder is therefore the state that matters, and taps count only while it does.
 */
#include "features/campaign/battlelist/ChapterListContent.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/storyline/IPanelBattleList.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t FRAME_W = 260, FRAME_H = 543;
// Width of the opening the chapter picture is centred in; inside the 260 wide frame that leaves
// 11.5 on either side.
constexpr int32_t WINDOW_W = 237;
}  // namespace

// --- one tile

void ChapterItem::initData(const ListItemDataPtr& data) {
    // A tile can be drawn more than once (repaint does so), so the old children go first and the
    // two optional parts are reset, or the getters would still report a text or badge that is no
    // longer drawn. Data of another type leaves the tile empty.
    ListItem::initData(data);
    removeChildren();
    openLv_.reset();
    tips_.reset();
    chapter_ = std::dynamic_pointer_cast<ChapterUiData>(data);
    auto* c = content();
    if (!chapter_ || !c) return;
    // A flying copy draws its art up and left of its own origin, which cancels the place hide
    // gives it: the copy in slot 1 stands at x() + 450, so its art starts at x() + 280, just where
    // the list row of that slot starts.
    const double dx = asFlyingCopy() ? -170 : 0, dy = asFlyingCopy() ? -258 : 0;
    // The frame and its textures take no touches: only an open tile's touch area makes the row tappable.
    if (auto frame = addUIGrid9(c, {.texture = "chapter_bg_grid9_0", .width = FRAME_W, .height = FRAME_H, .x = dx + 10, .y = dy}))
        frame->setTouchable(false);
    if (auto t = addBottomChild(c, {.texture = "chapter_bg_texture_01", .x = dx + 21, .y = dy + 60})) t->setTouchable(false);
    // The pictures may arrive after the tiles are drawn. Until then the tile simply has no
    // picture, and repaint adds it later.
    if (auto* host = dynamic_cast<BattleListContent*>(c); host && host->pictures()) {
        auto it = host->pictures()->find(chapter_->res);
        if (it != host->pictures()->end())
            if (auto tex = TextureManager::instance().getTexture(it->second, chapter_->res)) {
                auto pic = gpu::Image::create(tex);
                // Centres the picture in the opening and keeps its lower edge 20 above the
                // frame's. A picture 200 by 300 lands at x 10 + 11.5 + 18.5 = 40 and y 543 - 20 -
                // 300 = 223.
                pic->setX(dx + 10 + (FRAME_W - WINDOW_W) / 2.0 + (WINDOW_W - pic->width()) / 2);
                pic->setY(dy + FRAME_H - 20 - pic->height());
                pic->setAlpha(chapter_->isOpen ? 1 : 0.6);
                pic->setTouchable(false);
                panelBottomLayer()->addChild(pic);
            }
    }
    if (auto t = addBottomChild(c, {.texture = "chapter_bg_texture", .x = dx + 21, .y = dy + 370})) t->setTouchable(false);
    addText({.text = chapter_->name, .fontSize = 24,
             .color = chapter_->isOpen ? ColorUtil::yellow() : ColorUtil::gray(), .x = int32_t(dx) + 140,
             .y = int32_t(dy) + 24, .align = 1});
    if (!chapter_->isOpen) {
        addUIGrid9(c, {.texture = "lock_bg_grid9", .width = FRAME_W - 20, .height = 200, .x = dx + 20, .y = dy + 180,
                       .onTop = true});
        addTopChild(c, {.texture = "lock_icon", .x = dx + 104, .y = dy + 200});
        if (chapter_->openLv > 0 && !asFlyingCopy())
            openLv_ = addText({.text = StringTableManager::replaceString2(
                                   StringTableManager::instance().getValue("UI_BATTLE_LIST_CHAPTER_OPEN_TIPS"), "$lv",
                                   std::to_string(chapter_->openLv)),
                               .fontSize = 22, .x = int32_t(dx) + 140, .y = int32_t(dy) + 300, .align = 1});
    } else {
        if (!asFlyingCopy()) {
            // A list row is touched through its bottom layer; the area lies under the frame.
            auto area = UIDummy::create(c, false);
            area->setX(dx + 10);
            area->setY(dy);
            area->setWidth(FRAME_W);
            area->setHeight(FRAME_H);
            panelBottomLayer()->addChildAt(area, 0);
        }
        addTopChild(c, {.texture = "instance_star", .x = dx + 70, .y = dy + 480});
        addNumber({.text = std::to_string(chapter_->curStar) + "/" + std::to_string(chapter_->maxStar), .fontSize = 28,
                   .x = int32_t(dx) + 110, .y = int32_t(dy) + 480, .slanted = true});
        if (chapter_->isShowTips) tips_ = addTopChild(c, {.texture = "btn_tips", .x = dx + 236, .y = dy + 4});
    }
    // The three corner ornaments, mirrored into the frame's corners.
    if (auto arrow = addTopChild(c, {.texture = "bg_border_arrow", .x = dx + 10 + FRAME_W, .y = dy + FRAME_H})) {
        // A negative scale mirrors the image about its own origin, so each mirrored ornament is
        // placed at the far edge of the frame (x 270, or y 543) and extends back inwards.
        arrow->setScaleX(-1);
        arrow->setScaleY(-1);
    }
    if (auto edge = addTopChild(c, {.texture = "bg_border_y", .x = dx + 10, .y = dy + FRAME_H})) edge->setScaleY(-1);
    if (auto edge = addTopChild(c, {.texture = "bg_border_x", .x = dx + 10 + FRAME_W, .y = dy})) edge->setScaleX(-1);
}

// --- the list

std::shared_ptr<ChapterListContent> ChapterListContent::create(BattleListContent* host) {
    auto v = std::make_shared<ChapterListContent>(host);
    v->panelTopLayer()->addChild(v->holder_);
    return v;
}

ChapterListContent::ChapterListContent(BattleListContent* host) : host_(host), flight_(host, this) {}

ChapterListContent::~ChapterListContent() = default;

// With chapters 0 to 6 open the last open index is 6, and 6 - 6 % 4 gives 4, the first tile of the
// second page. Null records are passed over, and an empty or fully locked list opens at 0.
int32_t ChapterListContent::pageStartOf(const std::vector<ChapterUiDataPtr>& chapters) {
    int32_t last = 0;
    for (size_t i = 0; i < chapters.size(); ++i)
        if (chapters[i] && chapters[i]->isOpen) last = static_cast<int32_t>(i);
    return last - last % PER_PAGE;
}

// False while the opening tiles are still flying: the view exists by then but has no place in the
// holder yet.
bool ChapterListContent::listAttached() const { return view_ && view_->parent() == holder_.get(); }

// Without a view this falls back to the opening page, so a caller that wants the page the player
// swiped to must ask before dropList.
int32_t ChapterListContent::shownPage() const {
    if (view_) return view_->pageIndex();
    return pageStart_ / PER_PAGE;
}

// Takes the view off the holder first, then disposes it before the list it wraps. Either pointer
// may be null, so this also runs before the first list is made.
void ChapterListContent::dropList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void ChapterListContent::showChapterList(const std::vector<ChapterUiDataPtr>& chapters) {
    // Both halves of an earlier flight are stopped before the redraw. A hand-over still pending
    // from hide would otherwise call aniHide_ with the new list already on its way in.
    flight_.stopIn();
    flight_.cancelHandOver();
    dropList();
    chapters_ = chapters;
    hasChapters_ = true;
    pageStart_ = pageStartOf(chapters_);
    std::vector<ListItemDataPtr> cells(chapters_.begin(), chapters_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<ChapterItem>("battle.ChapterItem"), host_->panel(), host_,
                                        ChapterItem::WIDTH, ChapterItem::HEIGHT, PER_PAGE, false);
    list_->loop = false;
    list_->amountPerPage = 1;
    list_->setSize(WIDTH, ChapterItem::HEIGHT);
    list_->registerClickItemCallback(ListItemFn(this, &ChapterListContent::onTap));
    // The right arrow stands just past the last tile, as the left one stands just before the first: at the
    // window's own edge it would lie past the screen's.
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), WIDTH, ChapterItem::HEIGHT, 1,
                                true, true, false, 0, WIDTH - TILES_WIDTH, 35, true, 0, false);
    // Pages count in tiles of four, so a pageStart_ of 4 is page 1.
    list_->setPageIndex(pageStart_ / PER_PAGE);
    list_->showList();
    view_->refreshPageNumber();
    ChapterTileFlight::In in;
    // The last page may be short: six chapters opening at 4 fly in two tiles, and an empty list
    // none. This bound also keeps the index used in the tile factory inside chapters_.
    in.count = std::min<int32_t>(PER_PAGE, static_cast<int32_t>(chapters_.size()) - pageStart_);
    in.tile = [this](int32_t slot) -> std::shared_ptr<ListItem> {
        auto tile = std::make_shared<ChapterItem>();
        // The content has to be set before initData, which draws nothing while content() is null.
        tile->setContent(host_);
        tile->initData(chapters_[static_cast<size_t>(pageStart_ + slot)]);
        tile->setTouchable(false);
        return tile;
    };
    // The motions play on the host's animation layer: they follow the list wherever the host places it.
    in.from = [this](int32_t slot) { return ChapterTileFlight::Place{x() + 120.0 + 370 * slot, 90}; };
    // Resting places are relative to this layer, hence no x() here. The tiles start 370 apart and
    // close up to 280: slot 2 begins at x() + 860 and rests at 560.
    in.rest = [](int32_t slot) { return ChapterTileFlight::Place{double(ChapterItem::WIDTH * slot), 0}; };
    in.over = [this] { return listAttached(); };
    in.landed = [this] {
        // The view joins the screen only at this point, which also makes listAttached true and
        // lets taps through.
        if (view_) holder_->addChild(view_);
    };
    flight_.flyIn(std::move(in));
}

void ChapterListContent::hide() {
    flight_.stopIn();
    // Read before dropList, since afterwards shownPage only knows the opening page. A player who
    // opened on page 0 and swiped to page 2 would otherwise see tiles 0 to 3 fly out instead of 8
    // to 11.
    const int32_t page = shownPage();
    dropList();
    std::vector<ChapterTileFlight::Out> copies;
    for (int32_t s = 0; s < PER_PAGE; ++s) {
        const size_t at = static_cast<size_t>(PER_PAGE * page + s);
        // A short last page gives fewer copies: with ten chapters, page 2 yields indexes 8 and 9
        // and stops at 10.
        if (at >= chapters_.size()) break;
        auto tile = std::make_shared<ChapterAniItem>();
        tile->setContent(host_);
        tile->initData(chapters_[at]);
        tile->setTouchable(false);
        copies.push_back({tile, s, {x() + 170.0 + ChapterItem::WIDTH * s, 348}});
    }
    flight_.flyOut(copies, [this] {
        if (aniHide_) aniHide_();
    });
}

void ChapterListContent::refreshChapterData(const ChapterUiDataPtr& chapter) {
    if (!hasChapters_) {
        Utility::debug(this, "还没有章节列表数据，就刷新某一个item数据是没用的哦~！");
        return;
    }
    for (auto& c : chapters_)
        if (c && chapter && c->id == chapter->id) {
            // Swaps the record in chapters_ only. The list rows were made from their own cells, so
            // the new record shows in the copies hide makes or in the next list, not in tiles
            // already drawn. An unknown id changes nothing.
            c = chapter;
            break;
        }
}

void ChapterListContent::repaint() {
    if (!list_) return;
    for (const auto& item : list_->itemList())
        if (item) item->initData(item->data());
}

void ChapterListContent::onTap(ListItem* item) {
    auto* tile = dynamic_cast<ChapterItem*>(item);
    // Locked tiles are ignored, and so is any tap that comes in before the list has taken over
    // from the flying tiles.
    if (!tile || !tile->chapter() || !tile->chapter()->isOpen || !listAttached()) return;
    host_->raise(std::make_shared<ChapterItemEvent>(IPanelBattleList::EVENT_CHAPTER_ITEM_CLICK, tile->chapter()));
}

void ChapterListContent::dispose() {
    // The flight goes first, because its callbacks reach into this object and the list dropped
    // next.
    flight_.dispose();
    dropList();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
