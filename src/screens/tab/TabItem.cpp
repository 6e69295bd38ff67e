/*
 * Builds one row's picture and name from a TabUiData, then patches them in place. initData throws
 * the old children away and builds anew; the two setters write into the shared record first and
 * then into the tab picture, so a row built later from the same record shows the same state.
 */
#include "screens/tab/TabItem.h"

#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "widgets/buttons/UILeftTab.h"

namespace vt {

void TabItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    record_ = std::dynamic_pointer_cast<TabUiData>(data);
    // Without a tab record the row stays empty, and both setters return early.
    if (!record_) return;
    tab_ = std::make_shared<UILeftTab>(content(), record_->id, 110, 250, false);
    tab_->setSelect(record_->isSelected);
    tab_->setEnabled(record_->isEnabled);
    addChild(tab_);
    label_ = addText({.text = record_->name, .fontSize = 28,
                      .color = record_->isSelected ? std::optional<ColorSet>(ColorUtil::yellow()) : std::nullopt,
                      .x = 125, .align = 1});
    if (label_) {
        // Centres the name in a height of 115: a label 35 high gets y 40.
        label_->setY((115 - label_->height()) / 2);
        label_->setAlpha(record_->isEnabled ? 1 : 0.5);
        label_->setSkewX(0.15);
        label_->setTouchable(false);
    }
}

void TabItem::setSelect(bool v) {
    if (!record_) return;
    record_->isSelected = v;
    if (label_) label_->refreshColor(v ? std::optional<ColorSet>(ColorUtil::yellow()) : std::nullopt);
    if (tab_) tab_->setSelect(v);
}

void TabItem::setEnabled(bool v) {
    if (!record_) return;
    record_->isEnabled = v;
    if (tab_) tab_->setEnabled(v);
}

}  // namespace vt
