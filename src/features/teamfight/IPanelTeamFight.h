#pragma once
// What the team-fight controller asks of its screen: the stage list with the player's team, the room view with
// its members and countdown, and the switch between the two. The screen raises the three events below and
// never sends messages.
#include <cstdint>
#include <string>
#include <vector>

#include "features/teamfight/TeamFightUiData.h"

namespace vt {

class IPanelTeamFight {
public:
    static constexpr const char* ID = "PanelTeamFight";
    static constexpr const char* EVENT_PANEL_TEAM_FIGHT_INTO_ROOM = "event_panel_team_fight_into_room";
    static constexpr const char* EVENT_PANEL_TEAM_FIGHT_TACTICAL = "event_panel_team_fight_tactical";
    static constexpr const char* EVENT_PANEL_TEAM_FIGHT_ROOM_BACK = "event_panel_team_fight_room_back";

    virtual ~IPanelTeamFight() = default;
    virtual void fighting(int32_t n) = 0;
    virtual void setHeroData(const TeamFightUiDataPtr& team) = 0;
    virtual void setTeamFightInst(const std::vector<TeamFightInstUiDataPtr>& stages) = 0;
    virtual void intoRoom(const TeamFightInstUiDataPtr& stage) = 0;
    virtual void addRoomUserData(const TeamFightUiDataPtr& member) = 0;
    virtual void removeRoomUserData(const std::string& userId) = 0;
    virtual void teamLastTime(int32_t seconds) = 0;
    virtual void showTeamFightInst() = 0;
};

}  // namespace vt
