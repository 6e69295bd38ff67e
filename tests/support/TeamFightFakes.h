#pragma once
// The team-fight screen as the controller drives it, for the controller's tests: every call recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "features/teamfight/IPanelTeamFight.h"

namespace vt::test {

// The screen as the module drives it: every call recorded.
class FakeTeamFightPanel : public GpuDisplayBase, public IPanelTeamFight {
public:
    void fighting(int32_t n) override { fightingNumber = n; }
    void setHeroData(const TeamFightUiDataPtr& t) override { team = t; }
    void setTeamFightInst(const std::vector<TeamFightInstUiDataPtr>& s) override { stages = s; }
    void intoRoom(const TeamFightInstUiDataPtr& s) override {
        ++roomsOpened;
        roomStage = s;
        view = "room";
    }
    void addRoomUserData(const TeamFightUiDataPtr& m) override { members.push_back(m); }
    void removeRoomUserData(const std::string& id) override { removed.push_back(id); }
    void teamLastTime(int32_t s) override { countdowns.push_back(s); }
    void showTeamFightInst() override { view = "list"; }

    int32_t fightingNumber = -1;
    TeamFightUiDataPtr team;
    std::vector<TeamFightInstUiDataPtr> stages;
    int roomsOpened = 0;
    TeamFightInstUiDataPtr roomStage;
    std::vector<TeamFightUiDataPtr> members;
    std::vector<std::string> removed;
    std::vector<int32_t> countdowns;
    std::string view;
};

}  // namespace vt::test
