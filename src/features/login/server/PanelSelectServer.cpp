/*
 * Draws the server selection: the current zone's name, two slots for recent zones and a scrolling
 * two-column list of the zones given. Data and textures may come in either order: showSelectServer
 * and setLastServer store what they get and draw at once if build has run, otherwise build draws
 * from the stored values at its end. Taps on list rows and on slots meet in raise, which passes
 * the chosen record to the panel as an event. The panel itself only places the content.
 */
#include "features/login/server/PanelSelectServer.h"

#include <cmath>

#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "display/base/DisplayEvent.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/login/server/SelectServerEvent.h"
#include "features/login/server/SelectServerItem.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t HEADER_H = 50;
constexpr int32_t LAST_HEADER_Y = 200;
// The slots stand at 270 and 380, measured from the lower edge of the second header, so they move
// with it.
constexpr int32_t SLOT_X = 12, SLOT_Y[2] = {LAST_HEADER_Y + HEADER_H + 20, LAST_HEADER_Y + HEADER_H + 130};
constexpr int32_t CURRENT_Y = 95;
constexpr int32_t VIEW_X = SelectServerContent::COLUMN_RIGHT_X + 34, VIEW_Y = HEADER_H + 30;
// White to gold, top to bottom.
const ColorSet kCurrentColor = {0xFFFFFF, 0xFFFFFF, 0xFFC000, 0xFFC000};
}  // namespace

SelectServerContent::SelectServerContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &SelectServerContent::build));
}

void SelectServerContent::build() {
    if (built_) return;
    // Raised while built_ is still false. A listener that answers at once with zones therefore
    // only has them stored, and they are drawn at the end of this method, after the backgrounds
    // and slots exist.
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(PanelSelectServer::EVENT_LOAD_TEXTURE_COMPLETE));
    built_ = true;
    addCommonBg(this, {.width = COLUMN_LEFT_W, .height = COLUMN_H});
    addCommonBg(this, {.width = COLUMN_RIGHT_W, .height = COLUMN_H, .x = COLUMN_RIGHT_X});
    for (auto [x, y, w] : {std::tuple{0, 0, COLUMN_LEFT_W}, {0, LAST_HEADER_Y, COLUMN_LEFT_W},
                           {COLUMN_RIGHT_X, 0, COLUMN_RIGHT_W}})
        if (auto bar = addUIGrid9(this, {.texture = "top_black_bg_grid9_0", .width = w, .height = HEADER_H, .x = double(x),
                                         .y = double(y)}))
            bar->setAlpha(0.45);
    if (auto frame = addUIGrid9(this, {.texture = "gray_white_grid9_0", .width = COLUMN_LEFT_W - 40, .height = 64,
                                       .x = 20, .y = CURRENT_Y - 16}))
        frame->setAlpha(0.2);
    // The back button stands at the top right of the 1280 x 720 design, which starts 45 x 145 to the left.
    if (auto back = std::dynamic_pointer_cast<UISimpleButton>(
            addGraphicalButton(this, {.icon = "btn_back_graphic_icon", .x = 1280 - 140 - 45, .y = 16 - 145})))
        back->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onBack(); }));
    for (int i = 0; i < 2; ++i) {
        auto slot = std::make_shared<SelectServerItem>();
        slot->setContent(this);
        slot->setPanel(panel());
        slot->setX(SLOT_X);
        slot->setY(SLOT_Y[i]);
        slot->initData(nullptr);
        // Attached as the list attaches its rows: the row object (its bottom layer and its touch area) and each
        // of its other layers under this content's layer of the same kind.
        panelBottomLayer()->addChild(slot);
        for (int l = Dynamic; l < LayerCount; ++l)
            if (l != Ani && l != TopPanel && l != AllTop) layer(Layer(l))->addChild(slot->layer(Layer(l)));
        slots_[i] = slot;
        // A slot stays hidden, with no tap handler, until showSlots has a zone for it.
        showSlot(i, false);
    }
    const auto& t = StringTableManager::instance();
    addText({.text = t.UI_SELECT_SERVER_CUR, .fontSize = 24, .x = COLUMN_LEFT_W / 2, .y = 12, .align = 1});
    addText({.text = t.UI_SELECT_SERVER_LAST, .fontSize = 24, .x = COLUMN_LEFT_W / 2, .y = LAST_HEADER_Y + 12, .align = 1});
    addText({.text = t.UI_SELECT_SERVER_OTHER, .fontSize = 24, .x = COLUMN_RIGHT_X + COLUMN_RIGHT_W / 2, .y = 12,
             .align = 1});
    panelTopLayer()->addChild(viewHolder_);
    // From here on, what was given before the textures arrived is drawn. Each step is passed over
    // when its data has not come or its object exists already.
    if (!curText_) writeCurrent();
    if (zonesGiven_ && !list_) buildList();
    if (lastGiven_) showSlots();
}

void SelectServerContent::writeCurrent() {
    // An index given before build was stored unchecked, so the range and the record are tested
    // here. Without a valid one no text is made, and a later call can still make it.
    if (curIndex_ < 0 || curIndex_ >= int32_t(zones_.size()) || !zones_[size_t(curIndex_)]) return;
    const std::string& name = zones_[size_t(curIndex_)]->name;
    if (!curText_) {
        curText_ = addText({.text = name, .fontSize = 24, .color = kCurrentColor, .x = COLUMN_LEFT_W / 2, .y = CURRENT_Y,
                            .align = 1});
        return;
    }
    curText_->setText(name);
    curText_->setX(COLUMN_LEFT_W / 2);  // centred again on its anchor
}

void SelectServerContent::showSelectServer(const std::vector<ServerUiDataPtr>& list, int32_t selectIndex) {
    zones_ = list;
    zonesGiven_ = true;
    if (!built_) {
        // Only stored for now: the text and the list need the textures, and build picks both up.
        curIndex_ = selectIndex;
        return;
    }
    // An index outside the list leaves the shown name and the stored index as they were.
    if (selectIndex >= 0 && selectIndex < int32_t(zones_.size()) && zones_[size_t(selectIndex)]) {
        curIndex_ = selectIndex;
        writeCurrent();
    }
    buildList();
}

void SelectServerContent::buildList() {
    if (view_) {
        // The old view is taken off its holder before it is disposed, and the list it was made
        // around goes after it.
        viewHolder_->removeChildren();
        view_->dispose();
        view_.reset();
    }
    if (list_) list_->dispose();
    auto cells = std::make_shared<ListItemDataList>(zones_.begin(), zones_.end());
    list_ = std::make_shared<ListPanel>(cells, ListItemClass::of<SelectServerItem>("login.server.SelectServerItem"),
                                        panel(), this, SelectServerItem::WIDTH, SelectServerItem::HEIGHT, 2, false);
    list_->loop = false;
    // Rounds up for two columns: 5 zones need 3 rows and 4 need 2. An empty list gives 0, which
    // the two uses below raise to 1.
    const int32_t rows = int32_t((zones_.size() + 1) / 2);
    // Every row on one page: the view scrolls, it does not turn pages.
    list_->amountPerPage = std::max(1, rows);
    list_->setSize(2 * SelectServerItem::WIDTH, VIEW_H);
    list_->registerClickItemCallback(ListItemFn(this, &SelectServerContent::onTapRow));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(this), VIEW_W, VIEW_H, std::max(1, rows), false);
    view_->setX(VIEW_X);
    view_->setY(VIEW_Y);
    viewHolder_->addChild(view_);
    // The rows are asked for last, once the page size, the size, the click callback and the view
    // are in place.
    list_->showList();
}

void SelectServerContent::setLastServer(const std::vector<ServerUiDataPtr>& list) {
    // The list is kept whole, though only its first two entries can be shown.
    lastZones_ = list;
    lastGiven_ = true;
    if (built_) showSlots();
}

void SelectServerContent::showSlot(int i, bool v) {
    auto& s = slots_[i];
    if (!s) return;
    s->gpu::DisplayObject::setVisible(v);
    // The slot's other layers hang under the content's layers and not under the slot, so hiding
    // the slot object alone would leave them on the screen. Each has to be switched by itself.
    for (int l = Dynamic; l < LayerCount; ++l) s->layer(Layer(l))->gpu::DisplayObject::setVisible(v);
    // Hiding also takes the tap handler away. The handler captures the slot's number and not its
    // record, so a tap uses whatever zone the slot holds at that moment.
    s->onMouseUp(v ? TouchFn([this, i](gpu::DisplayObject*, double, double) { onTapSlot(i); }) : TouchFn());
}

bool SelectServerContent::slotShown(int i) const { return slots_[i] && slots_[i]->gpu::DisplayObject::visible(); }

void SelectServerContent::showSlots() {
    // Both are hidden first, so a shorter list leaves no zone behind from an earlier one.
    for (int i = 0; i < 2; ++i) showSlot(i, false);
    for (int i = 0; i < 2; ++i) {
        // Filling stops at the first gap: one zone shows only the first slot, and a null first
        // entry shows neither, even if a second follows.
        if (size_t(i) >= lastZones_.size() || !lastZones_[size_t(i)] || !slots_[i]) return;
        slots_[i]->initData(lastZones_[size_t(i)]);
        showSlot(i, true);
    }
}

void SelectServerContent::onTapRow(ListItem* row) {
    auto* item = dynamic_cast<SelectServerItem*>(row);
    // A row without a record, or one whose zone is in maintenance, takes the tap without raising
    // anything.
    if (item && item->record() && !item->record()->inMaintenance()) raise(item->record());
}

void SelectServerContent::onTapSlot(int i) {
    // The conditional yields its own copy of the record pointer, and the reference keeps it for
    // the whole method, so a listener that refills the slot does not change the zone being raised.
    const auto& zone = slots_[i] ? slots_[i]->record() : nullptr;
    // Only the list's rows are disabled by maintenance; a recent zone is raised whatever its status.
    if (zone) raise(zone);
}

void SelectServerContent::raise(const ServerUiDataPtr& zone) {
    if (panel()) panel()->invokeCallback(std::make_shared<SelectServerEvent>(PanelSelectServer::EVENT_ITEM_CLICK, zone));
}

void SelectServerContent::onBack() {
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(PanelSelectServer::EVENT_BACK_CLICK));
}

void SelectServerContent::dispose() {
    // Slots exist only once build has run, so each is tested. The view goes before the list it was
    // made around, the same order as in buildList.
    for (auto& s : slots_)
        if (s) s->dispose();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuContentDisplayBase::dispose();
}

PanelSelectServer::PanelSelectServer() : content_(std::make_shared<SelectServerContent>()) { setContent(content_); }

void PanelSelectServer::setSize(double w, double h) {
    // At 1600 x 720 this gives 45 + 160 = 205. The 45 and 145 are also what build subtracts to
    // place the back button, so the two places have to change together.
    content_->setX(45 + std::trunc((w - 1280) / 2));
    content_->setY(145 + std::trunc((h - 720) / 2));
}

}  // namespace vt
