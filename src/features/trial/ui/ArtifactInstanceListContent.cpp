/*
 * Builds a scrolling list of rows from shared records and keeps the highlight in step with each
 * record's isSelect flag. showInstanceList chooses the starting row and writes that flag before it
 * builds the list, because every row reads it back in initData. A tap arrives in onTap, which
 * moves the flag on rows and records and then hands the tapped record to the registered callback.
 * refreshInstanceData swaps in a newer record with the same id and redraws the rows that show it.
 */
#include "features/trial/ui/ArtifactInstanceListContent.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/trial/ui/ArtifactInstNewContent.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

// --- one row

void ArtifactInstanceItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    // A row can be filled more than once, as refreshInstanceData does, so the old children and
    // pointers go first. Otherwise a row that turns from open to locked would keep its old
    // highlight pointer and best time.
    removeChildren();
    normal_.reset();
    selected_.reset();
    bestTime_.reset();
    notOpen_.reset();
    portrait_.reset();
    litStars_ = 0;
    record_ = std::dynamic_pointer_cast<ArtifactInstanceUiData>(data);
    auto* c = content();
    if (!record_ || !c) return;
    panelTopLayer()->setTouchable(false);
    dynamicLayer()->setTouchable(false);
    textLayer()->setTouchable(false);
    // With a best time the name moves from y 18 to 8 and the stars from 52 to 42, clear of the
    // time line at 90.
    const bool timed = record_->bestTimes > 0;
    // With a best time the name and the stars stand higher, leaving its line below them.
    const int32_t lift = timed ? 10 : 0;
    if (timed) {
        addText({.text = text("UI_ARTIFACTINST_BEST_TIMES_TXT"), .fontSize = 20, .color = ColorUtil::green(), .x = 125,
                 .y = 92});
        bestTime_ = addNumber({.text = formatBestTime(record_->bestTimes), .fontSize = 22, .color = ColorUtil::green(),
                               .x = 215, .y = 90});
    }
    // Only an open row gets the two backgrounds that setSelect switches between. On a locked row
    // both stay null, so select() answers false.
    if (record_->isOpen()) {
        auto light = addUIGrid9(c, {.texture = "white_grid9_0", .width = 340, .height = 130});
        if (light) light->setAlpha(0.25);
        normal_ = light;
        selected_ = addUIGrid9(c, {.texture = "blue_selected_grid9_0", .width = 342, .height = 132, .x = -1, .y = -1});
        if (selected_) selected_->setVisible(false);
        for (int32_t i = 0; i < 3; ++i) {
            // The star array may be missing or shorter than three, and a missing entry counts as
            // unlit. An array of {true, false} gives one lit star and two shadows, at x 125, 155
            // and 185.
            const bool lit = record_->starAry && size_t(i) < record_->starAry->size() && (*record_->starAry)[size_t(i)];
            litStars_ += lit;
            addTopChild(c, {.texture = lit ? "instance_star" : "instance_shadow_star", .x = 125.0 + 30 * i,
                            .y = 52.0 - lift, .width = 28, .height = 28});
        }
        // Must come after both backgrounds exist, since it turns the record's flag into what is
        // visible.
        setSelect(record_->isSelect);
    } else {
        if (auto dark = addUIGrid9(c, {.texture = "black_grid9_0", .width = 340, .height = 130})) dark->setAlpha(0.25);
        addUIGrid3(c, {.texture = "circle_bevel_black_grid9_0", .width = 92, .height = 34, .x = 235, .y = 84});
        notOpen_ = addText({.text = text("UI_QUICK_BATTLE_NOT_OPEN_TXT"), .fontSize = 20, .color = ColorUtil::gray(),
                            .x = 320, .y = 90, .align = 2});
    }
    addBottomChild(c, {.texture = "common_battlelist_bg", .x = 8, .y = 8, .width = 110, .height = 110});
    addText({.text = record_->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 125, .y = 18 - lift});
    auto hero = std::make_shared<HeroUiData>();
    hero->smallResID = record_->res;
    // A bare head on the row's own portrait frame, filling the frame whatever its picture's size.
    auto head = ShareSmallUICard::create();
    head->initSmallHeroUiData(hero, nullptr);
    head->callBackResComplete = Fn<void(ShareSmallUICard*)>([](ShareSmallUICard* card) {
        if (const auto& icon = card->iconImage()) {
            icon->setWidth(PORTRAIT);
            icon->setHeight(PORTRAIT);
        }
    });
    head->setX(8);
    head->setY(8);
    head->setTouchable(false);
    addChild(head);
    portrait_ = head;
    panelTopLayer()->setTouchable(true);
}

// Writes the flag into the shared record as well as the row, so a later initData with that record
// restores the same look.
void ArtifactInstanceItem::setSelect(bool v) {
    if (record_) record_->isSelect = v;
    if (selected_) selected_->setVisible(v);
    if (normal_) normal_->setVisible(!v);
}

// Reads the highlight's visibility, not the record's flag.
bool ArtifactInstanceItem::select() const { return selected_ && selected_->visible(); }

void ArtifactInstanceItem::dispose() {
    record_.reset();
    portrait_.reset();
    ListItem::dispose();
}

// --- the list

std::shared_ptr<ArtifactInstanceListContent> ArtifactInstanceListContent::create(ArtifactInstNewContent* host) {
    auto v = std::make_shared<ArtifactInstanceListContent>(host);
    v->addCommonBg(host, {.width = 390, .height = 545});
    return v;
}

ArtifactInstanceListContent::ArtifactInstanceListContent(ArtifactInstNewContent* host) : host_(host) {
    holder_->setX(12);
    holder_->setY(20);
    panelTopLayer()->addChild(holder_);
}

ArtifactInstanceListContent::~ArtifactInstanceListContent() = default;

void ArtifactInstanceListContent::showInstanceList(const std::vector<ArtifactInstanceUiDataPtr>& records) {
    records_ = records;
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    selected_ = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        const bool open = records_[i] && records_[i]->isOpen();
        const bool nextOpen = i + 1 < records_.size() && records_[i + 1] && records_[i + 1]->isOpen();
        // Picks an open record followed by a locked one or by the end of the list: open, open,
        // locked selects index 1. With nothing open, selected_ stays 0 and no record is flagged
        // here.
        if (open && !nextOpen) {
            records_[i]->isSelect = true;
            selected_ = static_cast<int32_t>(i);
        }
    }
    // When this fails no list is built, but records_ and selected_ are already set.
    // refreshInstanceData then returns early because list_ is null.
    if (!host_->mapPanelToAtlas()) return;
    // The cells point to the same record objects as records_, in the same order, which
    // refreshInstanceData relies on when it replaces both by one index.
    std::vector<ListItemDataPtr> cells(records_.begin(), records_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<ArtifactInstanceItem>("artifact.ArtifactInstanceItem"),
                                        host_->panel(), host_, ArtifactInstanceItem::ROW_W, ArtifactInstanceItem::ROW_H, 1,
                                        false);
    list_->cachePageEnable = false;
    list_->loop = false;
    // Puts all records on one page, with a minimum of 1 for an empty set.
    list_->amountPerPage = std::max<int32_t>(1, static_cast<int32_t>(records_.size()));
    list_->setSize(LIST_W, LIST_H);
    list_->registerClickItemCallback(ListItemFn(this, &ArtifactInstanceListContent::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), int32_t(LIST_W), int32_t(LIST_H), list_->amountPerPage,
                                false);
    // Shifts the list up by whole rows so that the selected one starts at the top: index 2 gives
    // -250.
    list_->setY(-selected_ * ArtifactInstanceItem::ROW_H);
    list_->showList();
    holder_->addChild(view_);
}

void ArtifactInstanceListContent::onTap(ListItem* item) {
    auto* row = dynamic_cast<ArtifactInstanceItem*>(item);
    if (!row || !row->record() || !row->record()->isOpen() || row->select()) return;
    // Copies the shared pointer, so the record stays alive even if the callback replaces the rows.
    const auto tapped = row->record();
    if (list_)
        for (const auto& it : list_->itemList())
            if (auto* r = dynamic_cast<ArtifactInstanceItem*>(it.get()); r && r->record() && r->record()->isOpen())
                r->setSelect(r->record()->id == tapped->id);
    // Records are updated apart from the rows, so the flag does not depend on itemList() holding a
    // row for each of them.
    for (auto& r : records_)
        if (r && r->isOpen()) r->isSelect = r->id == tapped->id;
    if (itemCb_) itemCb_(tapped);
}

void ArtifactInstanceListContent::refreshInstanceData(const ArtifactInstanceUiDataPtr& record) {
    if (!record || !list_) return;
    auto& cells = *list_->itemData();
    for (size_t i = 0; i < cells.size(); ++i) {
        auto r = std::dynamic_pointer_cast<ArtifactInstanceUiData>(cells[i]);
        if (!r || r->id != record->id) continue;
        // The list's data and records_ must change together, or a later tap would set the flag on
        // the outdated record. After the redraw the highlight follows the incoming record's own
        // isSelect.
        cells[i] = record;
        if (i < records_.size()) records_[i] = record;
        for (const auto& it : list_->itemList())
            if (it && it->index() == static_cast<int32_t>(i)) it->initData(record);
    }
}

// Detaches the view from the holder before disposing it, then the list, then the base. Clearing
// the pointers lets a second call skip them.
void ArtifactInstanceListContent::dispose() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
