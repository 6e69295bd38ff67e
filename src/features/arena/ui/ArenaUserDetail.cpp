/*
 * Fills the shared player card from the record of a rival or a report's opponent and closes it
 * through the arena content; a null record is passed on as a null player.
 */
#include "features/arena/ui/ArenaUserDetail.h"

#include "features/arena/ui/PanelArena.h"

namespace vt {

namespace {
const ColorSet RED{0xFF5050, 0xFF5050, 0xFF2020, 0xFF2020};
}  // namespace

ArenaUserDetail::ArenaUserDetail(ArenaContent* c)
    : PlayerDetailCard(c, {.placeW = CARD_W, .placeH = CARD_H, .rankY = 25, .gridW = 470}), content_(c) {}

void ArenaUserDetail::close() {
    if (content_) content_->hideUserDetail();
}

void ArenaUserDetail::showUserDetail(const ArenaUserUiDataPtr& d) {
    if (!d) {
        showPlayer(nullptr);
        return;
    }
    // The line-up is handed over as a pointer into the record, so the record must live through the
    // showPlayer call.
    const Player p{.rank = d->rank,
                   .userName = d->userName,
                   .nameColor = d->isEnemy ? RED : ColorUtil::yellow(),
                   .societyName = d->societyName,
                   .userLevel = d->userLevel,
                   .fighting = d->fighting,
                   .smallResID = d->smallResID.value_or(""),
                   .heroSlots = &d->heroSlots};
    showPlayer(&p);
}

}  // namespace vt
