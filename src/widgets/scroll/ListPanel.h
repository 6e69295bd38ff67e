#pragma once
// A list of entries shown as a column or a grid of rows. It builds one row per entry from a row class, splits
// the entries into pages, adds the rows of the shown page one per frame, keeps only the rows inside its display
// window attached while it is scrolled (by the scroll view that holds it), recycles rows through a pool,
// optionally keeps the neighbouring pages built for horizontal swiping, and reports presses and clicks.
//
// Life cycle: built empty -> showList starts a fill (one step per frame) that ends with "ANIMATION_FINISHED";
// page turns, removeItemData and further showList calls start new fills; steps an earlier fill still had
// scheduled keep running on the new fill's state until a fill ends and cancels them all; between fills,
// setting y builds, attaches and detaches rows -> dispose.
//
// Its layers are its own children: bottom, dynamic, the five icon layers, top, top-dynamic, text, animation.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/scroll/ListItem.h"
#include "widgets/scroll/ListItemData.h"
#include "widgets/scroll/ListPanelEvent.h"

namespace vt {

class GpuDisplayBase;

using ListItemFn = Fn<void(ListItem*)>;

class ListPanel : public GpuLayerDisplayBase {
public:
    static constexpr int32_t DISPLAY_MODEL_SPEED = 0;
    static constexpr int32_t DISPLAY_MODEL_MEMORY = 1;

    ListPanel(ListItemDataListPtr data, ListItemClass itemClass, GpuDisplayBase* panel = nullptr,
              GpuContentDisplayBase* content = nullptr, int32_t itemWidth = 720, int32_t itemHeight = 100,
              int32_t column = 1, bool isHighlight = true);
    ~ListPanel() override;

    void showList();
    void show() override { showList(); }
    void showNextList();
    void showPreList();

    int32_t pageIndex() const { return _pageIndex; }
    // Normalised (wrapping with loop), stored and announced with "INDEX_INDEX_CHANGE"; builds nothing.
    void setPageIndex(int32_t v);
    int32_t pageAmount() const;
    int32_t itemBeginIndex() const;
    int32_t itemEndIndex() const;
    int32_t totalItemLength() const { return int32_t(itemDataList_->size()); }
    int32_t currentHeight() const;
    int32_t getBodyHeight() const;
    int32_t getDisplayAreaAmount() const { return itemHeight > 0 ? displayHeight_ / itemHeight : 0; }
    int32_t entriesPerPage() const { return amountPerPage * itemColumn; }

    void setSize(double w, double h);
    int32_t outerWidth() const { return outerWidth_; }
    int32_t outerHeight() const { return outerHeight_; }
    void setDisplayArea(int32_t topY, int32_t height);
    void registerClickItemCallback(const ListItemFn& fn) { clickItemCb_ = fn; }
    void disableItem(int32_t i);
    void enableItem(int32_t i);
    void removeItemData(const ListItemDataPtr& entry);

    const std::vector<ListItemPtr>& itemList() const { return items_; }
    const ListItemDataListPtr& itemData() const { return itemDataList_; }
    // A new entry list with fresh empty slots. Rows built for the old list are detached and disposed: the
    // list is their only owner and nothing could reach them any more.
    void setItemData(ListItemDataListPtr data);

    // The window pass, then every layer moves to v.
    void setY(double v) override;
    double y() const override { return GpuLayerDisplayBase::y(); }
    void setTouchable(bool v) override;
    bool touchable() const override { return GpuLayerDisplayBase::touchable(); }

    void dispose() override;
    void destroy() { hide(); }
    void hide() override {}

    // Whether a row is attached: its object lies in the list's bottom layer and is not hidden for being out
    // of the window.
    bool isAttached(const ListItem& row) const;
    int32_t curItemNo() const { return curItemNo_; }
    int32_t showIndexBegin() const { return showIndexBegin_; }
    int32_t showIndexEnd() const { return showIndexEnd_; }
    const std::vector<ListItemPtr>& objectPool() const { return objectPool_; }

    int32_t itemWidth, itemHeight, itemColumn;
    int32_t amountPerPage;
    GpuDisplayBase* _panel;
    GpuContentDisplayBase* _content;
    bool _isHighlight;
    ListItem* _curHighlightItem = nullptr;
    int32_t displayerModel = DISPLAY_MODEL_MEMORY;
    bool cachePageEnable = false;
    bool showAll = true;
    bool loop = true;
    bool isGlobalTimer = true;
    bool backwardShow = false;
    ListItemFn cbMouseDown;

private:
    void clearList();
    void addItem();
    void addItemFinish();
    bool oneRowCache() const;
    bool stepEndsFill();
    ListItemPtr createItem(int32_t i);
    void placeItem(ListItem& row, int32_t i) const;
    bool inWindow(const ListItem& row, double v) const;
    void attach(ListItem& row);
    void detach(ListItem& row);
    void hideRow(ListItem& row);
    void setRowShown(ListItem& row, bool v);
    void armPress(ListItem& row);
    void poolRange(int32_t begin, int32_t end);
    void shiftRange(int32_t begin, int32_t end, double dx);
    void emptyLayers();
    void dispatchListEvent(const char* type, int32_t page = 0);
    void cancelSteps();
    void onAddedToStage(gpu::Event&);

    void onItemDown(gpu::DisplayObject* t, double x, double y);
    void onItemUp(gpu::DisplayObject* t, double x, double y);
    void onItemOut(gpu::DisplayObject* t, double x, double y);

    std::vector<ListItemPtr> items_;
    ListItemDataListPtr itemDataList_;
    ListItemClass itemDispClazz_;
    int32_t outerWidth_ = 720, outerHeight_ = 960;
    int32_t _pageIndex = 0;
    std::vector<ListItemPtr> objectPool_;
    bool cacehNextStatus_ = false, cacehPreStatus_ = false;
    int32_t defalutX_ = 0;
    int32_t curItemNo_ = 0;
    int32_t showIndexBegin_ = 0, showIndexEnd_ = 0;
    int32_t displayTopY_ = 0, displayHeight_;
    ListItemFn clickItemCb_;
    bool disposed_ = false;
    std::vector<TimerHandle> steps_;  // the scheduled next rows of the fills spread over frames
};

using ListPanelPtr = std::shared_ptr<ListPanel>;

}  // namespace vt
