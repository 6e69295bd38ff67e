#pragma once
// The artifact trial screen's view records (a chapter card, a difficulty) and its UI event records. Plain
// records: the module fills them, the screen draws them, events carry what the raiser showed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class ArtifactChapterUiData : public ListItemData {
public:
    std::string id;
    std::string name;
    std::optional<std::vector<RewardUiDataPtr>> rewardList;
    std::string res;  // picture in "art_assets/battlelist"
};
using ArtifactChapterUiDataPtr = std::shared_ptr<ArtifactChapterUiData>;

class ArtifactInstanceUiData : public ListItemData {
public:
    static constexpr int32_t INSTANCE_STATE_NOT_OPEN = 1;
    static constexpr int32_t INSTANCE_STATE_OPEN = 2;
    static constexpr int32_t INSTANCE_FIGHT = 0;
    static constexpr int32_t INSTANCE_FIGHT_DISABLED = 1;
    static constexpr int32_t INSTANCE_RESET = 2;
    std::string id;
    std::string name;
    std::string description;
    std::optional<std::vector<bool>> starAry;
    std::optional<std::vector<std::string>> getStarDesAry;
    std::optional<std::vector<RewardUiDataPtr>> dropInfoAry;
    std::string res;
    int32_t openState = INSTANCE_STATE_NOT_OPEN;
    int32_t fightState = INSTANCE_FIGHT;
    bool isQuickBattle = false;
    RewardUiDataPtr needData;       // the fight's cost, or the reset's cash price
    RewardUiDataPtr quickNeedData;  // the mop-up's cost
    std::optional<std::vector<std::shared_ptr<HeroUiData>>> bossAry;
    std::optional<std::vector<std::shared_ptr<HeroUiData>>> monsterAry;
    bool isSelect = false;
    double bestTimes = -1;  // shortest clear in ms; -1: none

    bool isOpen() const { return openState == INSTANCE_STATE_OPEN; }
    int32_t difficulty() const;
};
using ArtifactInstanceUiDataPtr = std::shared_ptr<ArtifactInstanceUiData>;

class ArtifactChapterItemEvent : public DisplayEvent {
public:
    explicit ArtifactChapterItemEvent(const std::string& type, ArtifactChapterUiDataPtr d = nullptr)
        : DisplayEvent(type), chapterData(std::move(d)) {}
    ArtifactChapterUiDataPtr chapterData;
};

class ArtifactInstanceEvent : public DisplayEvent {
public:
    explicit ArtifactInstanceEvent(const std::string& type, ArtifactInstanceUiDataPtr d = nullptr)
        : DisplayEvent(type), instanceData(std::move(d)) {}
    ArtifactInstanceUiDataPtr instanceData;
};

// The best time as h:mm:ss of whole seconds, each part two digits at least ("01:02:05", "100:00:00").
std::string formatBestTime(double ms);

}  // namespace vt
