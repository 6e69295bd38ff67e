/*
 * Fills and redraws the scrolling list of chart bonuses. showList throws away the former list,
 * builds a row per view and scrolls towards the first bonus that can be activated. A press on a
 * row's button only raises an event with the view on show; the row itself changes when
 * refreshIncreaseData hands it a view with the same id. The list and its scroll panel are built
 * together and freed together in dropList.
 */
#include "features/hero/astrolabe/ui/AstrolabeIncrease.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/hero/astrolabe/AstrolabeModule.h"
#include "features/hero/astrolabe/ui/AstrolabeCells.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

// --- one row

void AstrolabeIncreaseItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    draw(std::dynamic_pointer_cast<AstrolabeIncreaseUiData>(data));
}

// Clears the row before drawing, so it can run again on a built row; initData and
// refreshIncreaseData both end here. A null view, as when the cast in initData fails, leaves the
// row blank and without a button.
void AstrolabeIncreaseItem::draw(const AstrolabeIncreaseUiDataPtr& view) {
    removeChildren();
    button_.reset();
    activated_ = false;
    shown_ = view;
    auto* c = content();
    if (!view || !c) return;
    const bool active = view->state == AstrolabeIncreaseUiData::STATE_ALREADY_ACTIVATION;
    if (auto band = addUIGrid9(c, {.texture = "white_grid9_0", .width = 500, .height = 80, .x = 7, .y = 40})) {
        band->setColor(active ? ColorUtil::pureGreen() : ColorUtil::pureBlack());
        band->setAlpha(0.6);
        band->setSkewX(0.15);
    }
    addUIGrid3(c, {.texture = "white_bevel_grid9_0", .width = 320, .height = 30, .x = 15, .y = 60});
    addUIGrid3(c, {.texture = "line_grid9_x_0", .width = 490, .height = 30, .x = 11, .y = 125});
    if (!view->attributes.empty()) {
        const auto& [id, value] = *view->attributes.begin();
        const auto f = AstrolabeAttributeFormat::of(id, value);
        // An unknown attribute gets no icon but keeps its label and value. The icon is centred in
        // a band 42 high from y 60: one 30 high goes to 60 + (42 - 30) / 2 = 66.
        if (f.known)
            if (auto icon = addTopChild(c, {.texture = f.icon, .x = 25})) icon->setY(60 + int32_t((42 - icon->height()) / 2));
        addText({.text = f.label(), .fontSize = 20, .color = active ? ColorUtil::yellow() : ColorUtil::gray(), .x = 70, .y = 71});
        addNumber({.text = f.value, .fontSize = 24, .color = ColorUtil::tips(), .x = 315, .y = 72, .align = 2});
    }
    addText({.text = view->description, .fontSize = 20, .color = active ? ColorUtil::green() : ColorUtil::gray(), .x = 20,
             .y = 11, .multilineW = 280, .leading = 5, .maxHeight = 30});
    if (active) {
        activated_ = true;
        addText({.text = StringTableManager::instance().getValue("UI_ASTROLABE_SKILL_ALREADY_ACTIVATION_TXT"), .fontSize = 20,
                 .color = ColorUtil::green(), .x = 410, .y = 72, .align = 1});
    } else if (view->state == AstrolabeIncreaseUiData::STATE_CAN_ACTIVATION) {
        button_ = addButton(c, {.text = StringTableManager::instance().getValue("UI_ASTROLABE_ACTIVATION_BTN"), .x = 345,
                                .y = 15, .width = 150});
        if (auto* b = dynamic_cast<UISimpleButton*>(button_.get()))
            b->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onActivate(); }));
    }
}

// Sends whatever view draw took last and leaves the row's state and button as they are.
void AstrolabeIncreaseItem::onActivate() {
    if (shown_ && panel())
        panel()->invokeCallback(std::make_shared<AstrolabeActivationAttributeEvent>(
            AstrolabeModule::EVENT_PANEL_ASTROLABE_ACTIVATION_ATTRIBUTE_BTN_CLICK, shown_));
}

// --- the pane

std::shared_ptr<AstrolabeIncrease> AstrolabeIncrease::create(GpuContentDisplayBase* content) {
    auto v = std::make_shared<AstrolabeIncrease>(content);
    v->init();
    return v;
}

// Built once owned: the layered builders need the widget's own pointer.
void AstrolabeIncrease::init() {
    holder_->setY(3);
    panelBottomLayer()->addChild(holder_);
}

AstrolabeIncrease::~AstrolabeIncrease() = default;

// With rows 130 high, four fill the view. Fewer than four rows from k on: the list's end meets the
// view's bottom, so n = 10, k = 8 gives 520 - 1300 = -780, and the min keeps a short list at 0.
// Otherwise a k below 6 stays at the top and a later one becomes the first visible row: n = 12, k
// = 7 gives -910.
double AstrolabeIncrease::initialOffset(int32_t n, int32_t k) {
    const int32_t row = AstrolabeIncreaseItem::HEIGHT;
    if (row * (n - k) < VIEW_H) return std::min(0, VIEW_H - row * n);
    return k < 6 ? 0 : -double(row) * k;
}

// The view leaves the holder before it is disposed, and the panel that wraps the list goes before
// the list. Does nothing harmful when no list was built yet.
void AstrolabeIncrease::dropList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void AstrolabeIncrease::showList(const std::vector<AstrolabeIncreaseUiDataPtr>& ary) {
    dropList();
    const int32_t n = int32_t(ary.size());
    // Stays 0 when no bonus can be activated, and initialOffset then gives 0 for a list of any
    // length.
    int32_t k = 0;
    for (int32_t i = 0; i < n; ++i)
        if (ary[size_t(i)] && ary[size_t(i)]->state == AstrolabeIncreaseUiData::STATE_CAN_ACTIVATION) {
            k = i;
            break;
        }
    std::vector<ListItemDataPtr> cells(ary.begin(), ary.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<AstrolabeIncreaseItem>("astrolabe.AstrolabeIncreaseItem"),
                                        c_->panel(), c_, AstrolabeIncreaseItem::WIDTH, AstrolabeIncreaseItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->amountPerPage = std::max(n, 1);
    list_->setSize(VIEW_W, VIEW_H);
    auto bar = UIScrollBar::create(c_);
    view_ = ScrollPanel::create(list_, bar, VIEW_W, VIEW_H, std::max(n, 1), false, true, false, 0, 0, 35, true, -11, false);
    holder_->addChild(view_);
    list_->showList();
    // The offset is set on the built list and before the scroll bar is worked out, so that the bar
    // can follow it.
    list_->setY(initialOffset(n, k));
    view_->calculateScrollBar();
}

void AstrolabeIncrease::refreshIncreaseData(const AstrolabeIncreaseUiDataPtr& view) {
    if (!list_ || !view) return;
    const auto& entries = *list_->itemData();
    const auto& rows = list_->itemList();
    // Rows are matched to entries by position, and the search ends at the first row not built.
    // Only the row is redrawn: the list's entry stays the old object, so later calls still find it
    // by its id.
    for (size_t i = 0; i < entries.size() && i < rows.size() && rows[i]; ++i) {
        auto e = std::dynamic_pointer_cast<AstrolabeIncreaseUiData>(entries[i]);
        if (!e || e->id != view->id) continue;
        if (auto* row = dynamic_cast<AstrolabeIncreaseItem*>(rows[i].get())) row->draw(view);
        return;
    }
}

void AstrolabeIncrease::dispose() {
    dropList();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
