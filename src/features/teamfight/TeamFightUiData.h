#pragma once
// View records of the team-fight screen: a member's formation (the stage list's own team, a room row), a stage
// card, and the event of a clicked stage card.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class TeamFightUiData {
public:
    std::string userId;
    std::vector<std::shared_ptr<HeroUiData>> heroSlotAry;  // the formation's heroes in slot order
    std::shared_ptr<RoziviPetUiData> roziviPet;            // pet slot 0; none when empty
    int32_t fighting = 0;
    std::string userName;
    bool isCurUser = false;
};
using TeamFightUiDataPtr = std::shared_ptr<TeamFightUiData>;

class TeamFightInstUiData : public ListItemData {
public:
    std::string id;
    std::string res;  // picture in "art_assets/battlelist"
    bool isOpen = false;
    int32_t openLevel = 0;
};
using TeamFightInstUiDataPtr = std::shared_ptr<TeamFightInstUiData>;

class TeamFightInstEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    TeamFightInstUiDataPtr instData;
};

}  // namespace vt
