/*
 * Creates the content root, names the events the panel listens to, positions the content and
 * registers the panel class with the UI root.
 */
#include "features/equip/ui/PanelEquip.h"

#include "app/ui/UIMain.h"
#include "features/equip/EquipModule.h"

namespace vt {

PanelEquip::PanelEquip() : content_(std::make_shared<EquipContent>()) { setContent(content_); }

std::vector<std::string> PanelEquip::eventList() const {
    using M = EquipModule;
    return {M::EVENT_HERO_SELECT,
            M::EVENT_STRENGTHEN,
            M::EVENT_AUTO_STRENGTHEN,
            M::EVENT_EVOLVE,
            M::EVENT_TRINKETS_BAG,
            M::EVENT_TRINKET_EQUIP,
            M::EVENT_TRINKET_SELL,
            M::EVENT_TRINKET_AUTO_SELL,
            M::EVENT_TRINKET_TRANSFER,
            M::EVENT_TRINKET_CONFIRM_TRANSFER,
            M::EVENT_TRINKET_POLISH,
            M::EVENT_TRINKET_TAKEOFF,
            M::EVENT_TRINKET_STRENGTHEN,
            M::EVENT_TRINKET_CONFIRM_STRENGTHEN,
            M::EVENT_TRINKET_CONFIRM_FIVE_STRENGTHEN,
            M::EVENT_TRINKET_CONFIRM_POLISH,
            M::EVENT_TRINKET_POLISH_RECOVER,
            M::EVENT_QUICK_BATTLE,
            M::EVENT_QUICK_BATTLE_FIGHT,
            M::EVENT_ARMOR_TAB,
            M::EVENT_ARMOR_DEVELOP_TAB};
}

// The content is placed first: the trinket screens fit themselves to the room under its new place.
void PanelEquip::setSize(double w, double h) {
    // A 1300 x 760 area puts the content at x 100 - 36 = 64 and y 33 + 50 = 83. Halves are cut to
    // whole units before the offset is added, and an area smaller than the box gives a negative
    // half.
    content_->setX(int32_t((w - 1100) / 2) - 36);
    content_->setY(33 + int32_t((h - 660) / 2));
    content_->setSize(w, h);
}

// The flag makes repeated calls harmless: the hook is added once, and the factory builds a new
// panel each time it is asked.
void EquipScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.equip.PanelEquip", [] { return std::make_shared<PanelEquip>(); });
    });
}

}  // namespace vt
