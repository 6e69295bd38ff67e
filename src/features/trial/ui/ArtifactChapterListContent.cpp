/*
 * Draws the trial's chapters as cards in a paged list and animates the change to and from the
 * difficulties. showChapterList fills a list inside holder_, which stays off the display while
 * flight_ brings in temporary cards; the landing callback then puts the holder in their place.
 * hide copies the shown page from records_, drops the list and lets flight_ carry the copies out
 * and run the registered callback. A tap goes from the list through onTap to the card, which
 * raises an event through the host. Pictures come from the host's map, so a late map needs
 * repaint.
 */
#include "features/trial/ui/ArtifactChapterListContent.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/texture/TextureManager.h"
#include "features/trial/IPanelArtifactInstNew.h"
#include "features/trial/ui/ArtifactInstNewContent.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

// --- one chapter card

void ArtifactChapterItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    // An item can be given new data, so the earlier drawing goes first; without a chapter record
    // or content the card then stays empty.
    removeChildren();
    rewardCards_ = 0;
    record_ = std::dynamic_pointer_cast<ArtifactChapterUiData>(data);
    auto* c = content();
    if (!record_ || !c) return;
    // hide's positions cancel the copy's offset: slot 0 flies from 170, 348, so its drawing starts
    // at 170 - 170 = 0 and 348 - 258 = 90, which is LIST_Y, right over the card it replaces.
    const double dx = asFlyingCopy() ? -170 : 0, dy = asFlyingCopy() ? -258 : 0;
    const int32_t tx = int32_t(dx), ty = int32_t(dy);
    addUIGrid9(c, {.texture = "artifact_inst_bg_grid9_0", .width = 289, .height = 453, .x = dx, .y = dy + 80});
    if (auto plate = addUIGrid9(c, {.texture = "white_grid9_0", .width = 270, .height = 57, .x = dx + 10, .y = dy + 90})) {
        plate->setColor(ColorUtil::pureBlack());
        plate->setSkewX(0.15);
        plate->setAlpha(0.6);
    }
    addText({.text = record_->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = tx + 145, .y = ty + 104, .align = 1});
    // The frame's lower-right corner ornament: the arrow in the corner, its two strips running up and left.
    const double right = dx + 289, bottom = dy + 80 + 453;
    if (auto arrow = addTopChild(c, {.texture = "bg_border_arrow", .x = right + 1, .y = bottom + 1})) {
        arrow->setScaleX(-1);
        arrow->setScaleY(-1);
    }
    if (auto edge = addTopChild(c, {.texture = "bg_border_y", .x = right - 7, .y = bottom - 21})) edge->setScaleY(-1);
    if (auto edge = addTopChild(c, {.texture = "bg_border_x", .x = right - 20, .y = bottom - 6})) edge->setScaleX(-1);
    if (auto bar = addUIGrid3(c, {.texture = "top_black_bg_grid9_0", .width = 270, .height = 44, .x = dx + 10, .y = dy + 400}))
        bar->setAlpha(0.45);
    addText({.text = StringTableManager::instance().getValue("UI_ARTIFACTINST_DROP_TXT"), .fontSize = 20,
             .color = ColorUtil::yellow(), .x = tx + 145, .y = ty + 410, .align = 1});
    if (auto box = addUIGrid9(c, {.texture = "gray_white_grid9_0", .width = 270, .height = 80, .x = dx + 10, .y = dy + 444}))
        box->setAlpha(0.2);
    if (record_->rewardList) {
        const auto n = static_cast<int32_t>(record_->rewardList->size());
        // Centres a row of cards 110 apart: one reward stands at 93 + 55 - 55 = 93, two stand at
        // 93 + 0 - 55 = 38 and at 148.
        double x = dx + 93 + int32_t((220 - n * 110) / 2) - 55;
        for (const auto& r : *record_->rewardList) {
            if (!r) continue;
            auto card = ShareSmallUICard::create();
            card->initSmallRewardUiData(r, true, c, false, false);  // framed, without its name
            card->setX(x);
            card->setY(dy + 450);
            card->setScaleX(0.6);
            card->setScaleY(0.6);
            addChild(card);
            x += 110;
            ++rewardCards_;
        }
    }
    // On a list card the touch area lies in the bottom layer, and the top layer is closed to
    // touches below so that what is drawn there does not take them first.
    if (!asFlyingCopy()) {
        auto area = UIDummy::create(c, false);
        area->setWidth(290);
        area->setHeight(540);
        panelBottomLayer()->addChild(area);
    }
    panelTopLayer()->setTouchable(false);
    drawPicture();
}

// Runs at the end of initData and again from repaint, and draws nothing until the host's map holds
// the record's res. An earlier picture is not removed here, so a second successful call on the
// same drawing would stack another.
void ArtifactChapterItem::drawPicture() {
    auto* host = dynamic_cast<ArtifactInstNewContent*>(content());
    if (!record_ || !host || !host->pictures()) return;
    auto it = host->pictures()->find(record_->res);
    if (it == host->pictures()->end()) return;
    auto tex = TextureManager::instance().getTexture(it->second, record_->res);
    if (!tex) return;
    auto pic = gpu::Image::create(tex);
    const double dx = asFlyingCopy() ? -170 : 0, dy = asFlyingCopy() ? -258 : 0;
    // Centres the picture on the card and sets its foot at 533 - 140 = 393, just above the bar at
    // 400. A picture 167 wide gets x 61 + 50 - 50 = 61.
    pic->setX(dx + 61 + int32_t((267 - pic->width()) / 2) - 50);
    pic->setY(dy + 533 - pic->height() - 140);
    pic->setTouchable(false);
    dynamicLayer()->addChild(pic);
}

void ArtifactChapterItem::tap() {
    auto* host = dynamic_cast<ArtifactInstNewContent*>(content());
    // Without a record, or a host that has a panel, the tap is dropped silently.
    if (!record_ || !host || !host->panel()) return;
    host->raise(std::make_shared<ArtifactChapterItemEvent>(IPanelArtifactInstNew::EVENT_PANEL_ARTIFACT_INST_CHAPTER_ITEM_CLICK,
                                                           record_));
}

void ArtifactChapterItem::dispose() {
    record_.reset();
    ListItem::dispose();
}

// --- the chapter view

std::shared_ptr<ArtifactChapterListContent> ArtifactChapterListContent::create(ArtifactInstNewContent* host) {
    return std::make_shared<ArtifactChapterListContent>(host);
}

ArtifactChapterListContent::ArtifactChapterListContent(ArtifactInstNewContent* host) : host_(host), flight_(host, this) {
    // The flying cards come to rest at this same height, so replacing them with the holder does
    // not shift the row.
    holder_->setY(LIST_Y);
}

ArtifactChapterListContent::~ArtifactChapterListContent() = default;

// Leaves records_ alone but releases view_, so the page index has to be read before this is
// called. Calling it with no list is fine.
void ArtifactChapterListContent::dropList() {
    holder_->removeFromParent();
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

// A fresh, untouchable drawing of one chapter: a flying-in card, or a flying-out copy.
std::shared_ptr<ArtifactChapterItem> ArtifactChapterListContent::card(int32_t at, bool copy) const {
    // The index is not checked here and must lie within records_: the fly-in's count is capped at
    // their number, and hide stops at their end.
    std::shared_ptr<ArtifactChapterItem> c = copy ? std::make_shared<ArtifactChapterAniItem>() : std::make_shared<ArtifactChapterItem>();
    c->setContent(host_);
    c->initData(records_[static_cast<size_t>(at)]);
    c->setTouchable(false);
    return c;
}

void ArtifactChapterListContent::showChapterList(const std::vector<ArtifactChapterUiDataPtr>& records) {
    // A running fly-in must stop first, since its landing would clear this view and attach the
    // holder in the middle of the new one.
    flight_.stopIn();
    // A fly-out's hand-over still waiting would bring the difficulties back over these chapters.
    flight_.cancelHandOver();
    dropList();
    removeChildren();
    records_ = records;
    // The records are kept even when nothing can be drawn; an empty chapter list leaves the view
    // blank.
    if (!host_->mapPanelToAtlas() || records_.empty()) return;
    std::vector<ListItemDataPtr> cells(records_.begin(), records_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<ArtifactChapterItem>("artifact.ArtifactChapterItem"),
                                        host_->panel(), host_, ArtifactChapterItem::CELL_W, ArtifactChapterItem::CELL_H,
                                        PER_PAGE, false);
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->amountPerPage = 1;
    list_->setSize(1280, ArtifactChapterItem::CELL_H);
    list_->registerClickItemCallback(ListItemFn(this, &ArtifactChapterListContent::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), 1280, ArtifactChapterItem::CELL_H, 1, true, true, false,
                                22, 22);
    list_->setPageIndex(0);
    list_->showList();
    view_->refreshPageNumber();
    holder_->addChild(view_);
    // The holder joins the view when the last card of the opening page has landed.
    ChapterTileFlight::In in;
    in.count = std::min<int32_t>(PER_PAGE, static_cast<int32_t>(records_.size()));
    in.tile = [this](int32_t slot) -> std::shared_ptr<ListItem> { return card(slot, false); };
    // The cards start further apart than they end: slot 3 starts at 3 * 398 + 80 = 1274 and comes
    // to rest at 3 * 300 = 900.
    in.from = [](int32_t slot) { return ChapterTileFlight::Place{slot * 398.0 + 80, LIST_Y}; };
    in.rest = [](int32_t slot) { return ChapterTileFlight::Place{double(slot * ArtifactChapterItem::CELL_W), LIST_Y}; };
    in.over = [this] { return listAttached(); };
    // Clears this view and shows the real list in the same call, so the row is not empty in
    // between.
    in.landed = [this] {
        removeChildren();
        panelTopLayer()->addChild(holder_);
    };
    flight_.flyIn(std::move(in));
}

void ArtifactChapterListContent::hide() {
    flight_.stopIn();
    // The page is read before dropList releases view_. With six chapters on page 1, slots 0 and 1
    // copy records 4 and 5, and the loop ends at index 6.
    const int32_t page = view_ ? view_->pageIndex() : 0;
    removeChildren();
    std::vector<ChapterTileFlight::Out> copies;
    for (int32_t p = 0; p < PER_PAGE; ++p) {
        const int32_t at = page * PER_PAGE + p;
        if (at >= static_cast<int32_t>(records_.size())) break;
        copies.push_back({card(at, true), p, {p * double(ArtifactChapterItem::CELL_W) + 170, 348}});
    }
    dropList();
    flight_.flyOut(copies, [this] {
        if (aniHide_) aniHide_();
    });
}

void ArtifactChapterListContent::onTap(ListItem* item) {
    if (auto* card = dynamic_cast<ArtifactChapterItem*>(item)) card->tap();
}

// Calls the card's tap directly, without the list's click handling. An index that no listed card
// with a record has does nothing.
void ArtifactChapterListContent::guideClickChapter(int32_t index) {
    if (!list_ || index < 0) return;
    for (const auto& item : list_->itemList())
        if (auto* card = dynamic_cast<ArtifactChapterItem*>(item.get()); card && card->index() == index && card->record()) {
            card->tap();
            return;
        }
}

// Serves cards drawn before the host's map arrived; cards made later find the map themselves in
// initData.
void ArtifactChapterListContent::repaint() {
    if (!list_) return;
    for (const auto& item : list_->itemList())
        if (auto* card = dynamic_cast<ArtifactChapterItem*>(item.get())) card->drawPicture();
}

void ArtifactChapterListContent::dispose() {
    // The flight goes first because its callbacks hold a plain this and use the list and the
    // holder.
    flight_.dispose();
    dropList();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
