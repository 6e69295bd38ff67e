/*
 * Draws one zone row from its view record, or a faint empty cell when there is no such record. The
 * row is rebuilt from nothing on each call, so one that is given another zone keeps no part of the
 * last. Maintenance decides both the red band and whether the row takes a press.
 */
#include "features/login/server/SelectServerItem.h"

#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"

namespace vt {

void SelectServerItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    // The getters in the header test these pointers, so they must go with the removed children or
    // the row would still report the previous zone's marks.
    name_.reset();
    maintain_ = newMark_ = recommendMark_ = nullptr;
    record_ = std::dynamic_pointer_cast<ServerUiData>(data);
    auto* c = content();
    if (!record_) {
        if (auto g = addUIGrid9(c, {.texture = "gray_white_grid9_0", .width = 308, .height = 88})) g->setAlpha(0.2);
        setDisable(false);
        return;
    }
    addUIGrid9(c, {.texture = "white_border_grid9_0", .width = 348, .height = 98});
    if (auto g = addUIGrid9(c, {.texture = "gray_white_grid9_0", .width = 338, .height = 88, .x = 5, .y = 5}))
        g->setAlpha(0.2);
    name_ = addText({.text = record_->name, .fontSize = 24, .color = ColorUtil::gray(), .x = 174, .y = 36, .align = 1});
    if (record_->inMaintenance()) {
        if (auto band = addUIGrid9(c, {.texture = "item_red_grid9_0", .width = 350, .height = 88, .x = 5, .y = 5}))
            band->setAlpha(0.8);
        // The picture ends at x 335 and is centred in HEIGHT: one 100 wide and 40 high lands at x
        // 235, y 30.
        if (auto t = c ? c->textureOf("maintain_txt") : nullptr)
            maintain_ = addTopChild(c, {.texture = "maintain_txt", .x = 335 - t->width(), .y = (HEIGHT - t->height()) / 2});
    }
    // A disabled row takes no press in the list.
    setDisable(record_->inMaintenance());
    if (record_->serverType == ServerUiData::TYPE_NEW)
        newMark_ = addTopChild(c, {.texture = "new_icon", .x = 4, .y = 4});
    else if (record_->serverType == ServerUiData::TYPE_RECOMMEND)
        recommendMark_ = addTopChild(c, {.texture = "recommend", .x = 4, .y = 4});
}

}  // namespace vt
