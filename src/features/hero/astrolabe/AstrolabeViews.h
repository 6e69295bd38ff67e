#pragma once
// What the astrolabe module hands its screens: one view per chart, per point and per chart bonus, and the UI
// event records that carry them back. The module builds them anew for each opening and each reply; the
// screens keep them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

using AstrolabeAttributes = std::map<int32_t, double>;

// One point of a chart: the card's record (hero icon, quality, state) with the point, its hero, its chart skill
// and, while lit, the addition it gives every hero.
class AstrolabePointUiData : public AstrolabeHeroUiData {
public:
    static constexpr int32_t STATE_ALREADY_ACTIVATION = 0, STATE_CAN_ACTIVATION = 1, STATE_NOT_ACTIVATION = 2;
    AstrolabePointUiData() {
        quality = 0;
        state = STATE_NOT_ACTIVATION;
    }
    int32_t index = 0;  // the point id as a number
    std::string dataId;
    std::string name;
    std::string commonResID;
    int32_t star = 0;
    std::shared_ptr<SkillUiData> skill;
    AstrolabeAttributes attributes;
};
using AstrolabePointUiDataPtr = std::shared_ptr<AstrolabePointUiData>;

// One chart.
class AstrolabeUiData : public ListItemData {
public:
    std::string id;
    std::string name;
    std::string description;
    std::vector<AstrolabePointUiDataPtr> heroAry;  // by point index
    bool isTips = false;
    bool isOpen = false;
    int32_t openLv = 0;
};
using AstrolabeUiDataPtr = std::shared_ptr<AstrolabeUiData>;

// One chart bonus; its id is the chart id and the bonus id joined by "_".
class AstrolabeIncreaseUiData : public ListItemData {
public:
    static constexpr int32_t STATE_ALREADY_ACTIVATION = 0, STATE_CAN_ACTIVATION = 1, STATE_NOT_ACTIVATION = 2;
    std::string id;
    std::string description;
    int32_t state = STATE_NOT_ACTIVATION;
    AstrolabeAttributes attributes;  // the one attribute of the bonus
};
using AstrolabeIncreaseUiDataPtr = std::shared_ptr<AstrolabeIncreaseUiData>;

class AstrolabeEvent : public DisplayEvent {
public:
    explicit AstrolabeEvent(const std::string& type, AstrolabeUiDataPtr chart = nullptr)
        : DisplayEvent(type), astrolabeData(std::move(chart)) {}
    AstrolabeUiDataPtr astrolabeData;
};

class AstrolabeHeroEvent : public DisplayEvent {
public:
    explicit AstrolabeHeroEvent(const std::string& type, std::string chartId = "", AstrolabePointUiDataPtr point = nullptr)
        : DisplayEvent(type), astrolabeId(std::move(chartId)), heroData(std::move(point)) {}
    std::string astrolabeId;
    AstrolabePointUiDataPtr heroData;
};

class AstrolabeActivationAttributeEvent : public DisplayEvent {
public:
    explicit AstrolabeActivationAttributeEvent(const std::string& type, AstrolabeIncreaseUiDataPtr bonus = nullptr)
        : DisplayEvent(type), increaseData(std::move(bonus)) {}
    AstrolabeIncreaseUiDataPtr increaseData;
};

}  // namespace vt
