#pragma once
// The view records of the activity hub: a tab of the tab column, and a row of each pane family (grades, fund,
// training plans, player-level and stage-clear rows). The controller builds them; the panes only draw them, and
// a claim's reply marks the very row that was tapped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

using RewardCards = std::vector<RewardUiDataPtr>;

class ActivityTabUiData {
public:
    static constexpr int32_t ACTIVITY_NEW = 0, ACTIVITY_RECOMME = 1, ACTIVITY_COMMON = 2;
    std::string id;
    std::string name;
    int32_t state = -1;
    int32_t lastTime = 0;  // whole minutes left
    bool isSelected = false;
    int32_t index = 0;
    std::string overFlowActivityId;
    bool isTipsVisible = false;
};
using ActivityTabUiDataPtr = std::shared_ptr<ActivityTabUiData>;

// One grade of an accumulated top-up or spending activity.
class ActivityCumulativeUiData {
public:
    std::string id;  // the threshold as decimal text
    int32_t curCumulative = 0;
    int32_t targetCumulative = 0;
    bool isReceive = false;
    bool isConsume = false;
    RewardCards bonusList;
    bool reached() const { return curCumulative >= targetCumulative; }
};
using ActivityCumulativeUiDataPtr = std::shared_ptr<ActivityCumulativeUiData>;

class FundUiData {
public:
    static constexpr int32_t STATE_NOT_CAN_RECEIVE = 0, STATE_CAN_RECEIVE = 1, STATE_RECEIVE = 2,
                             STATE_NOT_BUY_RECEIVE = 3;
    std::string id;
    int32_t level = 0;
    std::string name;
    std::string description;
    RewardUiDataPtr receiveCash;
    int32_t state = STATE_NOT_CAN_RECEIVE;
};
using FundUiDataPtr = std::shared_ptr<FundUiData>;

class TrainUiData {
public:
    std::string id;
    std::string condition;
    int32_t curCash = 0;
    int32_t targetCash = 0;
    RewardCards bonusList;
    bool isReceive = false;
};
using TrainUiDataPtr = std::shared_ptr<TrainUiData>;

// A player-level or stage-clear row.
class ActivityCommonUiData {
public:
    std::string id;
    std::string condition;
    int32_t curCondition = 0;
    int32_t targetCondition = 0;
    RewardCards bonusList;
    bool isReceive = false;
    int32_t panelType = -1;
};
using ActivityCommonUiDataPtr = std::shared_ptr<ActivityCommonUiData>;

// --- the UI events of the hub's rows, each carrying the very record of the row

template <class Row>
class ActivityRowEvent : public DisplayEvent {
public:
    explicit ActivityRowEvent(const std::string& type, std::shared_ptr<Row> row = nullptr)
        : DisplayEvent(type), data(std::move(row)) {}
    std::shared_ptr<Row> data;
};
using ActivityTabEvent = ActivityRowEvent<ActivityTabUiData>;
using ActivityCumulativeEvent = ActivityRowEvent<ActivityCumulativeUiData>;
using FundEvent = ActivityRowEvent<FundUiData>;
using ActivityTrainEvent = ActivityRowEvent<TrainUiData>;
using ActivityCommonEvent = ActivityRowEvent<ActivityCommonUiData>;

class ActivityEvent : public DisplayEvent {
public:
    explicit ActivityEvent(const std::string& type, std::string id = "") : DisplayEvent(type), activityId(std::move(id)) {}
    std::string activityId;
};

}  // namespace vt
