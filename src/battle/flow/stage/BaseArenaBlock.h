#pragma once
// BaseArenaBlock: one block (wave) of a stage: scenes to choose from, win mode, battle area, start places and
// facings by battle index, trigger ids, spawn points and the lane rule. The chosen scene is drawn once and kept in
// the record, so later battles of the same stage fight in the same scene while the table stays loaded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/Portal.h"
#include "battle/flow/stage/StoryScript.h"
#include "display/geom/MPoint.h"
#include "display/geom/MRect.h"

namespace vt {

class BaseArenaBlock : public DesignData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.BaseArenaBlock";
    static constexpr int32_t WIN_MODE_KILL_ALL = 0;
    static constexpr int32_t WIN_MODE_SURVIVE = 1;
    static constexpr int32_t BLOCK_TYPE_FREE_RUN = 0;
    static constexpr int32_t BLOCK_TYPE_THREE_LINE = 1;

    std::vector<std::string> sceneIdList;
    bool keepLastScene = false;
    int32_t mode = WIN_MODE_KILL_ALL;
    std::shared_ptr<MRect> areaRect;
    std::vector<std::shared_ptr<MPoint>> initLocations;
    std::vector<int32_t> initDirections;
    std::vector<std::string> triggerIdList;
    std::vector<PortalPtr> portalList;
    int32_t blockType = BLOCK_TYPE_FREE_RUN;

    // Empty when the list is empty; otherwise drawn on the first request and kept.
    std::optional<std::string> sceneId();
    // The scripted scenes before the fight and after the win; null when the block has none.
    virtual StoryScriptPtr aniEnter() const { return nullptr; }
    virtual StoryScriptPtr aniExit() const { return nullptr; }

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("sceneIdList", sceneIdList);
        f("keepLastScene", keepLastScene);
        f("mode", mode);
        f("areaRect", areaRect);
        f("initLocations", initLocations);
        f("initDirections", initDirections);
        f("triggerIdList", triggerIdList);
        f("portalList", portalList);
        f("blockType", blockType);
    }
    bool amfDynamic() const override { return true; }

private:
    std::optional<std::string> chosenScene_;
};
using BaseArenaBlockPtr = std::shared_ptr<BaseArenaBlock>;

}  // namespace vt
