#pragma once
// The view records of the story screens (one chapter tile, one stage, one chapter star reward) and the UI
// events that carry them. The module builds them; the screens draw them and hand them back in events, so the
// same record objects travel both ways.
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

class ChapterUiData : public ListItemData {
public:
    std::string id;
    int32_t index = 0;  // 1-based position in its kind's list
    std::string name;
    int32_t curStar = 0;
    int32_t maxStar = 0;
    std::string res;
    bool isOpen = false;
    int32_t openLv = 0;  // the level the chapter needs while the player is below it, else 0
    bool isShowTips = false;
};
using ChapterUiDataPtr = std::shared_ptr<ChapterUiData>;

class InstanceUiData : public ListItemData {
public:
    static constexpr int32_t INSTANCE_TYPE_NORMAL = 1;
    static constexpr int32_t INSTANCE_TYPE_ELITE = 2;
    static constexpr int32_t INSTANCE_TYPE_SMALL = 3;
    static constexpr int32_t INSTANCE_STATE_NOT_OPEN = 1;
    static constexpr int32_t INSTANCE_STATE_OPEN = 2;
    static constexpr int32_t INSTANCE_STATE_NOT_CHALLENGE = 3;

    int32_t type = INSTANCE_TYPE_NORMAL;
    std::string id;
    int32_t chapterIndex = 0;
    int32_t index = 0;  // written by the stage list each time it draws
    std::string name;
    std::string description;
    std::optional<std::vector<bool>> starAry;
    std::optional<std::vector<std::string>> getStarDesAry;
    int32_t challengeTimes = -1;  // left today; -1: no limit
    int32_t energy = 0;
    std::optional<std::vector<RewardUiDataPtr>> dropInfoAry;
    std::string res;
    int32_t openState = INSTANCE_STATE_NOT_CHALLENGE;
    bool isQuickBattle = true;
    bool isTenQuickBattle = true;
    bool isVIPOpen = true;
    int32_t tenQuickVIPOpenLv = 0;
    std::optional<std::vector<std::shared_ptr<HeroUiData>>> bossAry;
    std::optional<std::vector<std::shared_ptr<HeroUiData>>> monsterAry;
    int32_t oneQuickNeedEnergy = 0;
    int32_t tenQuickNeedEnergy = 0;
    int32_t star = 0;
    std::string getStarDes;
    double x = 0;
    double y = 0;
    int32_t userExp = 0;
    int32_t heroExp = 0;
    bool isSmall = false;
    bool isSelect = false;
    bool isResetVIPOpen = false;
    int32_t resetVIPOpenLv = 0;
    int32_t lastResetTime = 0;
};
using InstanceUiDataPtr = std::shared_ptr<InstanceUiData>;

class InstanceStarBonusUiData : public ListItemData {
public:
    static constexpr int32_t INSTANCE_STAR_BONUS_CAN_RECEIVE = 0;
    static constexpr int32_t INSTANCE_STAR_BONUS_CAN_NOT_RECEIVE = 1;
    static constexpr int32_t INSTANCE_STAR_BONUS_ALREADY_RECEIVE = 2;
    int32_t star = 0;
    std::optional<std::vector<RewardUiDataPtr>> bonus;
    int32_t state = INSTANCE_STAR_BONUS_CAN_RECEIVE;
};
using InstanceStarBonusUiDataPtr = std::shared_ptr<InstanceStarBonusUiData>;

class ChapterItemEvent : public DisplayEvent {
public:
    explicit ChapterItemEvent(const std::string& type, ChapterUiDataPtr d = nullptr)
        : DisplayEvent(type), chapterData(std::move(d)) {}
    ChapterUiDataPtr chapterData;
};

class InstanceEvent : public DisplayEvent {
public:
    explicit InstanceEvent(const std::string& type, InstanceUiDataPtr d = nullptr)
        : DisplayEvent(type), instanceData(std::move(d)) {}
    InstanceUiDataPtr instanceData;
};

class InstanceTabEvent : public DisplayEvent {
public:
    explicit InstanceTabEvent(const std::string& type, std::string chapter = {})
        : DisplayEvent(type), chapterID(std::move(chapter)) {}
    std::string chapterID;
};

class InstanceStarBonusEvent : public DisplayEvent {
public:
    explicit InstanceStarBonusEvent(const std::string& type, InstanceStarBonusUiDataPtr d = nullptr)
        : DisplayEvent(type), starBonus(std::move(d)) {}
    InstanceStarBonusUiDataPtr starBonus;
};

}  // namespace vt
