/*
 * Hands list data to the shared cell, where anything but a HeroUiData leaves the bare background.
 */
#include "widgets/cards/HeroSlotItem.h"

namespace vt {

void HeroSlotItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    cell_.build(*this, content(), std::dynamic_pointer_cast<HeroUiData>(data));
}

void HeroSlotItem::dispose() {
    cell_.dispose();
    ListItem::dispose();
}

}  // namespace vt
