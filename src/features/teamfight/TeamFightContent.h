#pragma once
// The content of the team-fight screen: one of two views at a time, the stage list and the room. Values given
// before the panel's textures arrive are kept and handed to the stage list once it is built; the room view is
// made on first use and reused across matchings. The top bar's back button leaves the stage list for home and
// the room view for the stage list (raising the room-back event once).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "features/teamfight/TeamFightUiData.h"

namespace vt {

class TeamFightInst;
class TeamFightRoom;

class TeamFightContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/teamfight";
    static constexpr double AREA_W = 940, AREA_H = 580, ROOM_DY = 50;
    enum class View { None, List, Room };

    TeamFightContent();
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    void fighting(int32_t n);
    void setHeroData(const TeamFightUiDataPtr& team);
    void setTeamFightInst(const std::vector<TeamFightInstUiDataPtr>& stages);
    void intoRoom(const TeamFightInstUiDataPtr& stage);
    void addRoomUserData(const TeamFightUiDataPtr& member);
    void removeRoomUserData(const std::string& userId);
    void teamLastTime(int32_t seconds);
    void showTeamFightInst();
    // The top bar's back button.
    void onBack();

    // --- state (tests)
    bool built() const { return static_cast<bool>(inst_); }
    View showing() const { return showing_; }
    // The view on its way in through the common fade-in; null once it stands in the content.
    std::shared_ptr<GpuLayerDisplayBase> fadingView() const;
    const std::shared_ptr<TeamFightInst>& instView() const { return inst_; }
    const std::shared_ptr<TeamFightRoom>& roomView() const { return room_; }

private:
    void build();
    void ensureRoom();
    void takeViewsOff();
    void addTitle();
    void fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& view, View which);
    void onFadedIn(const gpu::DisplayObjectPtr& view);

    double w_ = 1280, h_ = 720;
    std::optional<int32_t> fighting_;
    TeamFightUiDataPtr tData_;
    std::optional<std::vector<TeamFightInstUiDataPtr>> instList_;
    std::shared_ptr<TeamFightInst> inst_;
    std::shared_ptr<TeamFightRoom> room_;
    View showing_ = View::None;
    // Given up by a later view switch.
    FadeSlot fade_;
};

}  // namespace vt
