/*
 * Builds a two-picture overlay and lifts the casting unit above it; disposal clears a shared
 * screen flag and returns the unit to the scene's ordinary units.
 */
#include "battle/view/animation/ActionEffectFlashScreen.h"

#include "battle/view/animation/ScreenEffectFlags.h"

namespace vt {

std::shared_ptr<ActionEffectFlashScreen> ActionEffectFlashScreen::create(const InfoEffectPtr& info,
                                                                         const std::shared_ptr<IBattleSceneUnit>& unit,
                                                                         const BattleScenePtr& scene,
                                                                         const TextureMapPtr& mapCommon) {
    auto e = std::shared_ptr<ActionEffectFlashScreen>(new ActionEffectFlashScreen(info, unit, scene));
    if (info) {
        e->addPicture(info->flashScreenBg, info->xmlInfoFlashScreenBG, mapCommon);
        e->addPicture(info->flashScreenFg, info->xmlInfoFlashScreenFG, mapCommon);
    }
    if (scene) {
        scene->moveToFront(e);
        // Must follow the overlay's own move to the front, or the overlay would cover the unit.
        if (unit) scene->moveUnitToFront(*unit);
    }
    return e;
}

void ActionEffectFlashScreen::dispose() {
    if (disposed_) return;
    ScreenEffectFlags::isScreenFlashing = false;
    // Both are taken before the base dispose, which drops unit_. The scene is held weakly and may
    // be gone, in which case the unit is left where it is.
    auto unit = unit_;
    auto scene = scene_.lock();
    if (scene && unit) {
        // The block is up just for the move between layers and has to be lifted again right after
        // it. Sorting comes last so that it takes in the returned unit.
        unit->setBlockAddRemove(true);
        scene->addUnit(unit, false);
        unit->setBlockAddRemove(false);
        if (scene->battleStg()) scene->battleStg()->sortUnits();
    }
    ActionEffectScreenOverlay::dispose();
}

}  // namespace vt
