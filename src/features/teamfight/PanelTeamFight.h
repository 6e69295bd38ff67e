#pragma once
// PanelTeamFight: the one screen of team fights, a panel of the UI root whose content shows the stage list or
// the room view. It raises the module's three events and never sends messages.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "features/teamfight/IPanelTeamFight.h"
#include "features/teamfight/TeamFightContent.h"

namespace vt {

class PanelTeamFight : public GpuDisplayBase, public IPanelTeamFight {
public:
    PanelTeamFight();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_TEAM_FIGHT_INTO_ROOM, EVENT_PANEL_TEAM_FIGHT_TACTICAL, EVENT_PANEL_TEAM_FIGHT_ROOM_BACK};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override {
        content_->show();
        GpuDisplayBase::show();
    }
    void clearPanel() override { content_->clearPanel(); }

    void fighting(int32_t n) override { content_->fighting(n); }
    void setHeroData(const TeamFightUiDataPtr& t) override { content_->setHeroData(t); }
    void setTeamFightInst(const std::vector<TeamFightInstUiDataPtr>& s) override { content_->setTeamFightInst(s); }
    void intoRoom(const TeamFightInstUiDataPtr& s) override { content_->intoRoom(s); }
    void addRoomUserData(const TeamFightUiDataPtr& m) override { content_->addRoomUserData(m); }
    void removeRoomUserData(const std::string& id) override { content_->removeRoomUserData(id); }
    void teamLastTime(int32_t seconds) override { content_->teamLastTime(seconds); }
    void showTeamFightInst() override { content_->showTeamFightInst(); }
    const std::shared_ptr<TeamFightContent>& teamFightContent() const { return content_; }

private:
    std::shared_ptr<TeamFightContent> content_;
};

// The team-fight panel class, registered with the UI root once.
void installTeamFightScreen();

}  // namespace vt
