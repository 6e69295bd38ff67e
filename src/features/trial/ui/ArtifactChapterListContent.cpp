#include "features/trial/ui/ArtifactChapterListContent.h"

#include "app/text/StringTableManager.h"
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
    removeChildren();
    rewardCards_ = 0;
    record_ = std::dynamic_pointer_cast<ArtifactChapterUiData>(data);
    auto* c = content();
    if (!record_ || !c) return;
    addUIGrid9(c, {.texture = "artifact_inst_bg_grid9_0", .width = 289, .height = 453, .y = 80});
    if (auto plate = addUIGrid9(c, {.texture = "white_grid9_0", .width = 270, .height = 57, .x = 10, .y = 90})) {
        plate->setColor(ColorUtil::pureBlack());
        plate->setAlpha(0.6);
    }
    addText({.text = record_->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 145, .y = 104, .align = 1});
    addUIGrid3(c, {.texture = "top_black_bg_grid9_0", .width = 270, .height = 44, .x = 10, .y = 400});
    addText({.text = StringTableManager::instance().getValue("UI_ARTIFACTINST_DROP_TXT"), .fontSize = 20,
             .color = ColorUtil::yellow(), .x = 145, .y = 410, .align = 1});
    if (auto box = addUIGrid9(c, {.texture = "gray_white_grid9_0", .width = 270, .height = 80, .x = 10, .y = 444}))
        box->setAlpha(0.2);
    if (record_->rewardList) {
        const auto n = static_cast<int32_t>(record_->rewardList->size());
        double x = 93 + int32_t((220 - n * 110) / 2) - 55;
        for (const auto& r : *record_->rewardList) {
            if (!r) continue;
            auto card = ShareSmallUICard::create();
            card->initSmallRewardUiData(r, true, c);
            card->setX(x);
            card->setY(450);
            card->setScaleX(0.6);
            card->setScaleY(0.6);
            addChild(card);
            x += 110;
            ++rewardCards_;
        }
    }
    auto area = UIDummy::create(c, false);
    area->setWidth(290);
    area->setHeight(540);
    panelBottomLayer()->addChild(area);
    panelTopLayer()->setTouchable(false);
    drawPicture();
}

void ArtifactChapterItem::drawPicture() {
    auto* host = dynamic_cast<ArtifactInstNewContent*>(content());
    if (!record_ || !host || !host->pictures()) return;
    auto it = host->pictures()->find(record_->res);
    if (it == host->pictures()->end()) return;
    auto tex = TextureManager::instance().getTexture(it->second, record_->res);
    if (!tex) return;
    auto pic = gpu::Image::create(tex);
    pic->setX(61 + int32_t((267 - pic->width()) / 2) - 50);
    pic->setY(533 - pic->height() - 140);
    pic->setTouchable(false);
    dynamicLayer()->addChild(pic);
}

void ArtifactChapterItem::tap() {
    auto* host = dynamic_cast<ArtifactInstNewContent*>(content());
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

ArtifactChapterListContent::ArtifactChapterListContent(ArtifactInstNewContent* host) : host_(host) {
    holder_->setY(LIST_Y);
    panelTopLayer()->addChild(holder_);
}

ArtifactChapterListContent::~ArtifactChapterListContent() = default;

void ArtifactChapterListContent::showChapterList(const std::vector<ArtifactChapterUiDataPtr>& records) {
    records_ = records;
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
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
}

void ArtifactChapterListContent::onTap(ListItem* item) {
    if (auto* card = dynamic_cast<ArtifactChapterItem*>(item)) card->tap();
}

void ArtifactChapterListContent::guideClickChapter(int32_t index) {
    if (!list_ || index < 0) return;
    for (const auto& item : list_->itemList())
        if (auto* card = dynamic_cast<ArtifactChapterItem*>(item.get()); card && card->index() == index && card->record()) {
            card->tap();
            return;
        }
}

void ArtifactChapterListContent::repaint() {
    if (!list_) return;
    for (const auto& item : list_->itemList())
        if (auto* card = dynamic_cast<ArtifactChapterItem*>(item.get())) card->drawPicture();
}

void ArtifactChapterListContent::dispose() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
