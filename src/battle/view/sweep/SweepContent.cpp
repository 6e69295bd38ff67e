/*
 * Builds the sweep screen when its textures are in and makes a new list for each set of rows. Rows
 * and textures may come in either order: showSweepBonusList keeps the rows in rows_, onLoaded
 * creates holder_, and whichever finds the other's part ready calls showList.
 */
#include "battle/view/sweep/SweepContent.h"

#include "app/base/UiConstant.h"
#include "battle/view/sweep/SweepItem.h"
#include "display/panel/GpuDisplayBase.h"
#include "screens/top/PanelTop.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

SweepContent::SweepContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &SweepContent::onLoaded));
    registerTopBackBtnCallback(Fn<void()>(this, &SweepContent::onBack));
}

void SweepContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void SweepContent::onBack() {
    if (back_) {
        // The copy keeps the function alive while it runs, even if the call replaces or clears
        // back_, as dispose does.
        auto f = back_;
        f();
    }
}

void SweepContent::setTop() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) {
        top->setType(3);
        top->setBackHomeVisible(true);
    }
}

void SweepContent::onLoaded() {
    addBottomChild(this, {.texture = "bonus_activity_txt_bg"});
    addTopChild(this, {.texture = "sweep_title_txt", .x = 20, .y = 15});
    // Centres the 1280 wide layout on whole pixels: a width of 1401 gives 60 + 125 = 185.
    const double left = double(int32_t((w_ - 1280) / 2)) + 125;
    addCommonBg(this, {.width = 1035, .height = 575 + (h_ - 720), .x = left, .y = 120, .onTop = false});
    setTop();
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    holder_->setX(left + 40);
    holder_->setY(145);
    addChild(holder_);
    if (rows_) showList();
}

void SweepContent::showSweepBonusList(std::shared_ptr<std::vector<ListItemDataPtr>> rows,
                                      const std::optional<std::vector<std::shared_ptr<RewardUiData>>>& extra) {
    // A null array becomes an empty one, so rows_ is set after the first call. The array is shared
    // with the caller, who also sees the extra row; an extra list that is present but empty still
    // adds one.
    rows_ = rows ? std::move(rows) : std::make_shared<std::vector<ListItemDataPtr>>();
    if (extra) {
        auto more = std::make_shared<SweepOtherBounsUiData>();
        more->bonusAry = *extra;
        rows_->push_back(more);
    }
    if (!mapPanelToAtlas() || !holder_) return;
    setTop();
    showList();
}

// Needs holder_ and rows_ to be set. The old view and list are disposed before their replacements
// are made.
void SweepContent::showList() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(*rows_),
                                        ListItemClass::of<SweepItem>("sweep.SweepItem"), panel(), this, 952, 130, 1,
                                        false);
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->setSize(952, h_ - 139);
    view_ = ScrollPanel::create(list_, UIScrollBar::create(this), 952, int32_t(h_ - 200), int32_t(rows_->size()), false);
    holder_->panelTopLayer()->addChild(view_);
    list_->showList();
}

void SweepContent::dispose() {
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    // Dropping the callback releases whatever it captured.
    back_ = nullptr;
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
