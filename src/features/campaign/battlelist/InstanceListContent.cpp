/*
 * Builds the scrolling list of a chapter's stages and keeps one open stage highlighted.
 * showInstanceList() drops the old list, numbers the records, marks the default one and hands them
 * to a ListPanel, whose InstanceItem rows draw them in initData(). A tap comes back through
 * onTap(), which moves the highlight and passes the record to the registered callback, while a tab
 * click goes to the host as an event with the current chapter id. Rows and panel share the stage
 * records, and the highlight is stored in the record's isSelect, so a redrawn row shows it again.
 */
#include "features/campaign/battlelist/InstanceListContent.h"

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/battlelist/InstanceInfoContent.h"
#include "features/campaign/storyline/IPanelBattleList.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t LIST_Y = 42;
// Left inset of the row frames: a 370 wide frame at 12 ends at 382, inside the 395 wide row.
constexpr double FRAME_X = 12;
}  // namespace

// --- one row

void InstanceItem::initData(const ListItemDataPtr& data) {
    // An item can be given data again, so the old children and the boss card go first. A null
    // entry or a record of another type leaves stage_ null and the row blank.
    ListItem::initData(data);
    removeChildren();
    if (boss_) boss_->dispose();
    boss_.reset();
    stage_ = std::dynamic_pointer_cast<InstanceUiData>(data);
    auto* c = content();
    if (!stage_ || !c) return;
    refreshData(stage_);
    addBottomChild(c, {.texture = stage_->type == InstanceUiData::INSTANCE_TYPE_NORMAL ? "common_battlelist_bg"
                                                                                      : "hero_battlelist_bg",
                       .x = FRAME_X + 6, .y = 8, .width = 110, .height = 110});
    addText({.text = stage_->name, .fontSize = 24,
             .color = stage_->openState == InstanceUiData::INSTANCE_STATE_OPEN ? ColorUtil::yellow() : ColorUtil::gray(),
             .x = 136, .y = 22});
    auto head = std::make_shared<HeroUiData>();
    head->smallResID = stage_->res + "s";
    boss_ = ShareSmallUICard::create();
    // The head's own size is known only once its picture is in: then it fills the 110 x 110 frame.
    boss_->callBackResComplete = Fn<void(ShareSmallUICard*)>([](ShareSmallUICard* card) {
        card->setWidth(110);
        card->setHeight(110);
    });
    // The size callback is set before this call, so a picture that is ready at once is still
    // sized.
    boss_->initSmallHeroUiData(head, c);
    boss_->setX(FRAME_X + 6);
    boss_->setY(8);
    addChild(boss_);
}

// Replaces just the state layer, so a progress update leaves the name and boss picture as
// initData() drew them. The frames, star count and plate flag are cleared before the early return,
// so the getters report an empty row when there is no record or content.
void InstanceItem::refreshData(const InstanceUiDataPtr& stage) {
    stage_ = stage;
    auto* c = content();
    if (state_) {
        removeChild(state_);
        state_->dispose();
    }
    state_ = std::make_shared<GpuLayerDisplayBase>();
    selection_.reset();
    base_.reset();
    litStars_ = 0;
    plate_ = false;
    if (!stage_ || !c) return;
    const bool elite = stage_->type == InstanceUiData::INSTANCE_TYPE_ELITE;
    if (stage_->openState == InstanceUiData::INSTANCE_STATE_OPEN) {
        if (elite) {
            base_ = state_->addUIGrid3(c, {.texture = "hero_instance_open_grid9_0", .width = 370, .height = 130, .x = FRAME_X});
            // At 372 x 132, shifted one pixel up and left, the border surrounds the 370 x 130
            // frame by one pixel.
            selection_ = state_->addUIGrid9(c, {.texture = "yellow_border_grid9_0", .width = 372, .height = 132,
                                                .x = FRAME_X - 1, .y = -1, .onTop = true});
        } else {
            auto white = state_->addUIGrid9(c, {.texture = "white_grid9_0", .width = 370, .height = 130, .x = FRAME_X});
            if (white) white->setAlpha(0.25);
            base_ = white;
            selection_ = state_->addUIGrid9(c, {.texture = "blue_selected_grid9_0", .width = 372, .height = 132,
                                                .x = FRAME_X - 1, .y = -1, .onTop = true});
        }
        // With star = 2, slots 0 and 1 are lit at x 140 and 180 and slot 2 is a shadow at 220; a
        // value above 3 still lights three.
        for (int32_t s = 0; s < 3; ++s) {
            const bool lit = s < stage_->star;
            state_->addTopChild(c, {.texture = lit ? "instance_star" : "instance_shadow_star", .x = 140.0 + 40 * s, .y = 70});
            if (lit) ++litStars_;
        }
        addChild(state_);
        // Comes after both frames exist, because select() toggles their visibility from the
        // record's flag.
        select(stage_->isSelect);
        return;
    }
    // A stage that is not open gets no selection border, so select() const reports false for it.
    if (elite) base_ = state_->addUIGrid3(c, {.texture = "hero_instance_grid9_0", .width = 370, .height = 130, .x = FRAME_X});
    else {
        auto black = state_->addUIGrid9(c, {.texture = "black_grid9_0", .width = 370, .height = 130, .x = FRAME_X});
        if (black) black->setAlpha(0.25);
        base_ = black;
    }
    state_->addUIGrid3(c, {.texture = "circle_bevel_black_grid9_0", .width = 92, .height = 40, .x = 280, .y = 70});
    state_->addText({.text = StringTableManager::instance().getValue("UI_QUICK_BATTLE_NOT_OPEN_TXT"), .fontSize = 20,
                     .color = ColorUtil::gray(), .x = 362, .y = 78, .align = 2});
    plate_ = true;
    addChild(state_);
}

// Stores the flag in the record before looking at the border, so it is kept even for a row without
// one.
void InstanceItem::select(bool v) {
    if (!stage_) return;
    stage_->isSelect = v;
    if (!selection_) return;
    selection_->setVisible(v);
    // A normal row swaps its white frame for the blue one; an elite row keeps its frame under the border.
    if (base_ && stage_->type != InstanceUiData::INSTANCE_TYPE_ELITE) base_->setVisible(!v);
}

bool InstanceItem::select() const { return selection_ && selection_->visible(); }

bool InstanceItem::baseFrameShown() const { return base_ && base_->visible(); }

// --- the list

std::shared_ptr<InstanceListContent> InstanceListContent::create(BattleListContent* host) {
    // The constructor just stores the host; build() adds the background, the holder of the list
    // and the tabs, so panels are to be made here.
    auto v = std::make_shared<InstanceListContent>(host);
    v->build();
    return v;
}

InstanceListContent::~InstanceListContent() = default;

void InstanceListContent::build() {
    addCommonBg(host_, {.width = 420, .height = 545});
    holder_->setY(LIST_Y);
    panelTopLayer()->addChild(holder_);
    // Without the elite campaign tabs_ stays null, which is why the tab methods below test it
    // first.
    if (InstanceListFeatureLink::get().heroTabOpen()) {
        const std::string lang = Constant::CLIENT_CURRENT_LANGUAGE;
        tabs_ = UITabGroup::create(host_, false, true);
        tabs_->tabWidth = 170;
        tabs_->addTab("battle_common_txt_" + lang, IPanelBattleList::TAB_TYPE_COMMON);
        tabs_->addTab("battle_hero_txt_" + lang, IPanelBattleList::TAB_TYPE_HERO);
        tabs_->refresh();
        tabs_->isChangeTab = false;
        tabs_->setY(-44);
        tabs_->cbClickTab = Fn<void(int32_t)>(this, &InstanceListContent::onTab);
        addChild(tabs_);
    }
}

// Default is the first open stage whose successor is missing or in another state: for open, open,
// closed it is index 1. A guide index is returned unchecked, so the caller must test it against
// the list size.
int32_t InstanceListContent::selectedIndexOf(const std::vector<InstanceUiDataPtr>& stages, int32_t guideIndex) {
    if (guideIndex > -1) return guideIndex;
    for (size_t i = 0; i < stages.size(); ++i) {
        if (!stages[i] || stages[i]->openState != InstanceUiData::INSTANCE_STATE_OPEN) continue;
        if (i + 1 == stages.size() || !stages[i + 1] || stages[i + 1]->openState != stages[i]->openState)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Stops at the last full page. With 10 stages and 4 rows shown, index 2 gives 2 * 125 = 250, while
// index 8 is cut to 6 and gives 750. No selection (-1) counts as the top row, and 4 stages or
// fewer do not scroll.
int32_t InstanceListContent::scrollOffsetOf(size_t count, int32_t selected) {
    if (count <= static_cast<size_t>(ROWS_SHOWN)) return 0;
    const int32_t s = std::max(selected, 0);
    const int32_t last = static_cast<int32_t>(count) - ROWS_SHOWN;
    return (s > last ? last : s) * InstanceItem::HEIGHT;
}

// Takes the view off the holder before disposing the view and its list. The null tests let it run
// before a first list exists.
void InstanceListContent::dropList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void InstanceListContent::showInstanceList(const std::vector<InstanceUiDataPtr>& stages, const std::string& chapterId,
                                           bool elite) {
    stages_ = stages;
    chapterId_ = chapterId;
    elite_ = elite;
    instListCurTab(elite ? IPanelBattleList::TAB_TYPE_HERO : IPanelBattleList::TAB_TYPE_COMMON);
    dropList();
    // Numbers are 1-based positions; a null entry is skipped but still uses up its number.
    for (size_t i = 0; i < stages_.size(); ++i)
        if (stages_[i]) stages_[i]->index = static_cast<int32_t>(i + 1);
    const int32_t selected = selectedIndexOf(stages_, guideIndex_);
    // Guards against a guide index past the end and against a null entry; in both cases no record
    // is marked.
    if (selected >= 0 && static_cast<size_t>(selected) < stages_.size() && stages_[static_cast<size_t>(selected)])
        stages_[static_cast<size_t>(selected)]->isSelect = true;
    // Null entries are kept, so a row position equals the position in stages_, which
    // refreshInstanceData() relies on.
    std::vector<ListItemDataPtr> cells(stages_.begin(), stages_.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<InstanceItem>("battle.InstanceItem"), host_->panel(), host_,
                                        InstanceItem::WIDTH, InstanceItem::HEIGHT, 1, false);
    list_->loop = false;
    // The whole chapter forms one page, so a row exists for each stage and scrolling just moves
    // the list. The minimum of 1 keeps the size positive for an empty chapter.
    list_->amountPerPage = std::max<int32_t>(1, static_cast<int32_t>(stages_.size()));
    list_->setSize(InstanceItem::WIDTH, InstanceItem::HEIGHT * std::max<int32_t>(1, list_->amountPerPage));
    list_->registerClickItemCallback(ListItemFn(this, &InstanceListContent::onTap));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), InstanceItem::WIDTH, VIEW_HEIGHT,
                                list_->amountPerPage, false, true, false, 0, 0, 35, true, 0, false);
    offset_ = scrollOffsetOf(stages_.size(), selected);
    // Moving the list up brings the selected row into view: an offset of 250 puts the first two
    // rows above the edge.
    list_->setY(-offset_);
    holder_->addChild(view_);
    list_->showList();
}

InstanceItem* InstanceListContent::row(size_t i) const {
    if (!list_ || i >= list_->itemList().size()) return nullptr;
    return dynamic_cast<InstanceItem*>(list_->itemList()[i].get());
}

// Taps on a closed stage or on the one already selected are dropped, so the callback runs just
// when the selection changes.
void InstanceListContent::onTap(ListItem* item) {
    auto* tapped = dynamic_cast<InstanceItem*>(item);
    if (!tapped || !tapped->stage()) return;
    if (tapped->stage()->openState != InstanceUiData::INSTANCE_STATE_OPEN || tapped->select()) return;
    // Rows are matched by stage id and closed ones left alone. The flags are moved before click_
    // runs, so the callback sees the new selection.
    if (list_)
        for (const auto& r : list_->itemList())
            if (auto* row = dynamic_cast<InstanceItem*>(r.get());
                row && row->stage() && row->stage()->openState == InstanceUiData::INSTANCE_STATE_OPEN)
                row->select(row->stage()->id == tapped->stage()->id);
    if (click_) click_(tapped->stage());
}

// Swaps the record in three places that must agree: stages_, the list's item data, from which a
// row can be filled again, and the row on screen. The highlight follows the new record's isSelect,
// so a caller passing another object has to set that flag.
void InstanceListContent::refreshInstanceData(const InstanceUiDataPtr& stage) {
    if (!stage) return;
    for (size_t i = 0; i < stages_.size(); ++i) {
        if (!stages_[i] || stages_[i]->id != stage->id) continue;
        stages_[i] = stage;
        if (list_ && i < list_->itemData()->size()) (*list_->itemData())[i] = stage;
        if (auto* r = row(i)) r->refreshData(stage);
    }
}

void InstanceListContent::instListCurTab(int32_t tab) {
    if (tabs_) tabs_->setCurTab(tab);
}

void InstanceListContent::heroIsEnabled(bool enabled) {
    if (!tabs_) return;
    tabs_->setEnable(IPanelBattleList::TAB_TYPE_HERO, enabled);
    // The cover is made on the first call and then shown or hidden. Its x equals one tab width,
    // 170, which places it over the second tab, the elite one.
    if (!heroCover_) {
        heroCover_ = UIDummy::create(host_, true);
        heroCover_->setX(tabs_->tabWidth);
        heroCover_->setY(-44);
        heroCover_->setWidth(tabs_->tabWidth);
        heroCover_->setHeight(44);
        heroCover_->registerClickCallback(
            DummyFn([this](UIDummy*, int32_t, int32_t) { onTab(IPanelBattleList::TAB_TYPE_HERO); }));
        panelTopLayer()->addChild(heroCover_);
    }
    heroCover_->setVisible(!enabled);
}

bool InstanceListContent::heroCoverShown() const { return heroCover_ && heroCover_->visible(); }

// Reached from the tab group and from the cover, so both raise the same event. A tab value other
// than the elite one counts as common.
void InstanceListContent::onTab(int32_t tab) {
    const char* name = tab == IPanelBattleList::TAB_TYPE_HERO ? IPanelBattleList::EVENT_INSTANCE_TAB_HERO_CLICK
                                                              : IPanelBattleList::EVENT_INSTANCE_TAB_COMMON_CLICK;
    host_->raise(std::make_shared<InstanceTabEvent>(name, chapterId_));
}

// The list and tabs go before the base panel is disposed. With tabs_ null, later tab calls do
// nothing.
void InstanceListContent::dispose() {
    dropList();
    if (tabs_) tabs_->dispose();
    tabs_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
