#pragma once
// What the artifact trial module tells the trial screen ("PanelArtifactInstNew"). The screen implements it and
// keeps what comes before its textures are loaded; the module fetches it from the UI root on every use.
#include <vector>

#include "features/trial/ArtifactTrialViews.h"

namespace vt {

class IPanelArtifactInstNew {
public:
    static constexpr const char* ID = "PanelArtifactInstNew";
    static constexpr const char* EVENT_PANEL_ARTIFACT_INST_CHAPTER_ITEM_CLICK = "event_panel_artifact_inst_chapter_item_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_INST_SHOW_INSTANCE_INFO_CLICK =
        "event_panel_artifact_inst_show_instance_info_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_INST_START_FIGHT_CLICK = "event_panel_artifact_inst_start_fight_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_INST_START_QUICK_BATTLE_CLICK =
        "event_panel_artifact_inst_start_quick_battle_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_INST_RESET_FIGHT_CLICK = "event_panel_artifact_inst_reset_fight_click";
    static constexpr const char* EVENT_PANEL_ARTIFACT_INST_RANK_CLICK = "event_panel_artifact_inst_rank_click";

    virtual ~IPanelArtifactInstNew() = default;
    // The fights-left counter: curAmount "/" designAmount.
    virtual void topProp(const RewardUiDataPtr& prop) = 0;
    virtual void showChapterList(const std::vector<ArtifactChapterUiDataPtr>& chapters) = 0;
    virtual void showInstanceList(const std::vector<ArtifactInstanceUiDataPtr>& instances) = 0;
    virtual void refreshInstanceData(const ArtifactInstanceUiDataPtr& instance) = 0;
};

}  // namespace vt
