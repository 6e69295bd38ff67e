#pragma once
// Raised by the formation screen's start button and handed to its back callback: the hero id of each slot and
// the pet view record of each pet slot (null, or no entry, for an empty one).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "features/formation/TacticalMessages.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class TacticalEvent : public DisplayEvent {
public:
    static constexpr const char* EVENT_PANEL_TACTICAL_STAR_FIGHT_CLICK = "event_panel_tactical_star_fight_click";
    TacticalEvent() : DisplayEvent(EVENT_PANEL_TACTICAL_STAR_FIGHT_CLICK) {}
    std::optional<TacticalHeroIds> tacticalSlots;
    std::optional<std::vector<RoziviPetUiDataPtr>> roziviSlots;
};
using TacticalEventPtr = std::shared_ptr<TacticalEvent>;

}  // namespace vt
