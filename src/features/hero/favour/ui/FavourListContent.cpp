/*
 * Draws the hero cards and takes them through three stages: single cards flying in, the paged
 * list, and copies flying out. showChapterList() builds the list at once but keeps it off the
 * display until the flight lands; listAttached() tests for that and also gates taps. hide() notes
 * the page, drops the list and flies fresh copies built from list_data_, the store that the
 * flights and refreshFavourData() share. Portraits arrive later through a callback, where
 * generation_ tells a card whether the picture is still wanted.
 */
#include "features/hero/favour/ui/FavourListContent.h"

#include <algorithm>

#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "features/hero/favour/HeroFavourModule.h"
#include "widgets/buttons/WidgetTint.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t FRAME_W = 260, FRAME_H = 543;
constexpr int32_t LOCK_W = 237, LOCK_H = 495;
constexpr const char* BUST_FOLDER = "art_assets/bust/";
constexpr const char* DEFAULT_BUST = "herodefault";
}  // namespace

// --- one card

HeroFavourItem::~HeroFavourItem() = default;

void HeroFavourItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    lock_.reset();
    favour_ = std::dynamic_pointer_cast<HeroFavourUiData>(data);
    auto* c = content();
    if (!favour_ || !c) return;
    // Each position below starts from dx and dy, the portrait holder's included; a part placed
    // without them would stand apart from its card in the fade-out.
    const double dx = asFlyingCopy() ? -170 : 0, dy = asFlyingCopy() ? -258 : 0;
    const bool open = favour_->isOpen;
    addUIGrid9(c, {.texture = "chapter_bg_grid9_0", .width = FRAME_W, .height = FRAME_H, .x = dx + 10, .y = dy});
    addBottomChild(c, {.texture = "chapter_bg_texture_01", .x = dx + 21, .y = dy + 60});
    if (!portraitHolder_) portraitHolder_ = gpu::Sprite::create();
    // Centres the portrait strip in the frame: 10 + (260 - 237) / 2 = 21.5, the same left edge as
    // the lock plate.
    portraitHolder_->setX(dx + 10 + (FRAME_W - PORTRAIT_W) / 2.0);
    portraitHolder_->setY(dy);
    portraitHolder_->setTouchable(false);
    panelBottomLayer()->addChild(portraitHolder_);
    if (auto tint = addBottomChild(c, {.texture = "chapter_bg_texture", .x = dx + 21, .y = dy + 370})) tintQuad(*tint, 0xFFF4C0);
    if (open) {
        addTopChild(c, {.texture = "favour_icon", .x = dx + 30, .y = dy + 470});
        addNumber({.text = std::to_string(favour_->favourLevel), .fontSize = 30, .x = int32_t(dx) + 80, .y = int32_t(dy) + 476,
                   .slanted = true});
    } else {
        lock_ = addUIGrid9(c, {.texture = "lock_bg_grid9", .width = LOCK_W, .height = LOCK_H, .x = dx + 21.5, .y = dy + 24,
                               .onTop = true});
        addTopChild(c, {.texture = "lock_icon", .x = dx + 104, .y = dy + 220});
    }
    const std::string name = favour_->hero ? favour_->hero->name : std::string();
    addText({.text = name, .fontSize = 24, .color = open ? ColorUtil::yellow() : ColorUtil::gray(), .x = int32_t(dx) + 140,
             .y = int32_t(dy) + 24, .align = 1});
    // A scale of -1 mirrors a picture about its own origin, so the piece is placed at the frame's
    // far corner (270, 543) and draws back into the frame.
    if (auto arrow = addTopChild(c, {.texture = "bg_border_arrow", .x = dx + 10 + FRAME_W, .y = dy + FRAME_H})) {
        arrow->setScaleX(-1);
        arrow->setScaleY(-1);
    }
    if (auto edge = addTopChild(c, {.texture = "bg_border_y", .x = dx + 10, .y = dy + FRAME_H})) edge->setScaleY(-1);
    if (auto edge = addTopChild(c, {.texture = "bg_border_x", .x = dx + 10 + FRAME_W, .y = dy})) edge->setScaleX(-1);
    loadPortrait();
}

void HeroFavourItem::loadPortrait() {
    const std::string res = favour_ && favour_->hero ? favour_->hero->commonResID : std::string();
    std::string path = std::string(BUST_FOLDER) + (res.empty() ? DEFAULT_BUST : res) + ".png";
    // Second step of the fallback: an empty resource id already chose the default bust above, and
    // a named bust that is not there falls back to it here.
    if (!ResManager::instance().checkRes(path)) path = std::string(BUST_FOLDER) + DEFAULT_BUST + ".png";
    if (!ResManager::instance().checkRes(path)) return;  // neither picture: the card goes without
    path_ = path;
    // Marks this request. If initData() runs again before the picture comes, request 1 finds
    // generation_ at 2 and is dropped, so the earlier hero's portrait can't land on the card.
    const uint64_t gen = ++generation_;
    const bool open = favour_->isOpen;
    // Held weakly, so a load still under way does not keep a dropped card alive.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    ResManager::instance().getDisplayRes(path, [weak, gen, open](const ImageViewPtr& v, const amf::Value&) {
        auto self = std::static_pointer_cast<HeroFavourItem>(weak.lock());
        if (!self || self->isDisposed() || gen != self->generation_ || !v || !v->hasPixels()) return;
        if (self->portrait_) self->portrait_->dispose();
        self->portrait_ = ImageWrapper::create(*v, self->path_);
        // Only the middle of the portrait shows, standing on the card's bottom edge.
        const double w = self->portrait_->width();
        if (w > PORTRAIT_W) {
            // Cuts the same share off both sides. A picture 474 wide gives u0 = 237 / 2 / 474 =
            // 0.25, so the strip from 0.25 to 0.75 shows, unstretched, at width 237.
            const double u0 = (w - PORTRAIT_W) / 2 / w;
            self->portrait_->setTexCoords(0, {u0, 0});
            self->portrait_->setTexCoords(1, {1 - u0, 0});
            self->portrait_->setTexCoords(2, {u0, 1});
            self->portrait_->setTexCoords(3, {1 - u0, 1});
            self->portrait_->setWidth(PORTRAIT_W);
        }
        // A picture 600 high gets y = 543 - 600 = -57 and rises above the frame; a shorter one
        // leaves a gap at the top.
        self->portrait_->setY(FRAME_H - self->portrait_->height());
        self->portrait_->setAlpha(open ? 1 : 0.6);
        self->portraitHolder_->removeChildren();
        self->portraitHolder_->addChild(self->portrait_);
    });
}

void HeroFavourItem::dispose() {
    // Makes a load still under way fail its generation check, so it can't put a portrait on a
    // disposed card.
    ++generation_;
    if (portrait_) portrait_->dispose();
    portrait_.reset();
    ListItem::dispose();
}

// --- the list

std::shared_ptr<FavourListContent> FavourListContent::create(GpuContentDisplayBase* host) {
    auto v = std::make_shared<FavourListContent>(host);
    v->panelTopLayer()->addChild(v->holder_);
    return v;
}

FavourListContent::FavourListContent(GpuContentDisplayBase* host) : host_(host), flight_(host, this) {}

FavourListContent::~FavourListContent() = default;

bool FavourListContent::listAttached() const { return view_ && view_->parent() == holder_.get(); }

int32_t FavourListContent::shownPage() const { return view_ ? view_->pageIndex() : 0; }

// Resetting view_ makes listAttached() false and shownPage() 0, so anything that needs the page
// must read it before this call.
void FavourListContent::dropList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void FavourListContent::showChapterList(const std::vector<std::shared_ptr<HeroFavourUiData>>& list) {
    // An earlier flight must end before list_data_ changes, since its tiles are built by slot from
    // that list.
    flight_.stopIn();
    flight_.cancelHandOver();
    dropList();
    list_data_ = list;
    // Set before the empty check: an empty list still counts as received, and refreshFavourData()
    // then finds no match instead of logging.
    hasList_ = true;
    if (list_data_.empty()) return;
    std::vector<ListItemDataPtr> cells(list_data_.begin(), list_data_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<HeroFavourItem>("herofavour.HeroFavourItem"), host_->panel(),
                                        host_, HeroFavourItem::WIDTH, HeroFavourItem::HEIGHT, PER_PAGE, false);
    list_->loop = false;
    list_->amountPerPage = 1;
    list_->setSize(PER_PAGE * HeroFavourItem::WIDTH, HeroFavourItem::HEIGHT);
    list_->registerClickItemCallback(ListItemFn(this, &FavourListContent::onTap));
    // The width is read from w_ here, so a setSize() call must come before the list is shown to
    // have an effect on it.
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), int32_t(w_), HeroFavourItem::HEIGHT, 1, true, true,
                                false, 22, 22, 35, true, 0, true);
    list_->setPageIndex(0);
    list_->showList();
    view_->refreshPageNumber();
    ChapterTileFlight::In in;
    // Caps the slots at the heroes there are, which keeps the index in the tile callback below in
    // range: 3 heroes give slots 0 to 2.
    in.count = std::min<int32_t>(PER_PAGE, static_cast<int32_t>(list_data_.size()));
    in.tile = [this](int32_t slot) -> std::shared_ptr<ListItem> {
        auto card = std::make_shared<HeroFavourItem>();
        card->setContent(host_);
        card->initData(list_data_[static_cast<size_t>(slot)]);
        card->setTouchable(false);
        return card;
    };
    // Cards start spread out and close up: slot 3 goes from (1230, 90) to (840, 0), its place in
    // the first page.
    in.from = [](int32_t slot) { return ChapterTileFlight::Place{120.0 + 370 * slot, 90}; };
    in.rest = [](int32_t slot) { return ChapterTileFlight::Place{double(HeroFavourItem::WIDTH * slot), 0}; };
    in.over = [this] { return listAttached(); };
    in.landed = [this] {
        if (view_) holder_->addChild(view_);
    };
    flight_.flyIn(std::move(in));
}

void FavourListContent::hide() {
    flight_.stopIn();
    // Read before dropList(), which would turn it into 0 and fly out the first page's cards
    // instead of those on show.
    const int32_t page = shownPage();
    dropList();
    std::vector<ChapterTileFlight::Out> copies;
    for (int32_t s = 0; s < PER_PAGE; ++s) {
        // With 10 heroes on page 2 the indexes are 8 and 9, and 10 ends the loop, so a part-filled
        // page flies only its own cards.
        const size_t at = static_cast<size_t>(PER_PAGE * page + s);
        if (at >= list_data_.size()) break;
        auto card = std::make_shared<HeroFavourAniItem>();
        card->setContent(host_);
        card->initData(list_data_[at]);
        card->setTouchable(false);
        // The 170 cancels the copy's own shift to the left: slot 2 stands at 730 and draws from
        // 560, where the third card of the page was.
        copies.push_back({card, s, {170.0 + HeroFavourItem::WIDTH * s, 348}});
    }
    flight_.flyOut(copies, [this] {
        if (aniHide_) aniHide_();
    });
}

void FavourListContent::refreshFavourData(const std::shared_ptr<HeroFavourUiData>& view) {
    if (!hasList_) {
        Utility::debug(this, "还没有好感度列表数据，就刷新某一个英雄的数据是没用的");
        return;
    }
    if (!view || !view->hero) return;
    // Swaps the stored record for the hero with the same dataId; the copies built by hide() then
    // draw the new favour level.
    for (auto& f : list_data_)
        if (f && f->hero && f->hero->dataId == view->hero->dataId) {
            f = view;
            break;
        }
}

void FavourListContent::onTap(ListItem* item) {
    auto* card = dynamic_cast<HeroFavourItem*>(item);
    if (!card || !card->favour() || !listAttached()) return;
    // A copy of the pointer, not a reference into the card: the callback may hide the list and
    // dispose of the card before the event is built.
    const auto chosen = card->favour();
    if (cbClickItem) cbClickItem(chosen);
    if (host_ && host_->panel())
        host_->panel()->invokeCallback(
            std::make_shared<HeroFavourEvent>(HeroFavourModule::EVENT_PANEL_HERO_FAVOUR_ITEM_CLICK, chosen));
}

void FavourListContent::dispose() {
    // The flight goes first because its callbacks use this object's list and holder.
    flight_.dispose();
    dropList();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
