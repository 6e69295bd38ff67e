#pragma once
// The school design table: the events by id (speaker, line, answers with their rewards, costs and asked heroes,
// the marker's point), the map options with the cash prices of missing costs, and the school periods (SchoolData
// records of the container's record map), which only the server reads. Before its file is read the shared
// instance is an empty table.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "core/data/DesignInstance.h"
#include "model/tables/RewardData.h"
#include "platform/amf/FieldList.h"
#include "platform/amf/Value.h"

namespace vt {

class AnswerData : public amf::Typed {
public:
    std::string content;
    std::map<std::string, amf::Value> params;  // "1": the hero design id a dispatch answer asks for
    std::vector<std::shared_ptr<RewardData>> rewardList;
    std::vector<std::shared_ptr<RewardData>> costItems;  // a pay-item answer's cost: the first entry
    VT_FIELDS_OF(amf::Typed, content, params, rewardList, costItems)
    // The hero design id of a dispatch answer; empty when none is named.
    std::string readNeedOwnHeroId() const;
    std::shared_ptr<RewardData> firstCost() const { return costItems.empty() ? nullptr : costItems.front(); }
};
using AnswerDataPtr = std::shared_ptr<AnswerData>;

class SchoolEventData : public amf::Typed {
public:
    std::string id;
    std::string name;
    std::string portrait;
    std::string drawing;
    int32_t starLevel = 0;
    std::string dialogue;
    std::map<std::string, AnswerDataPtr> answers;
    std::string confirmContent, cancelContent;
    int32_t specialEvent = 0;
    int32_t type = 0;
    int32_t weight = 0;
    int32_t endTime = 0;  // minutes an event stays open once the server has placed it
    int32_t position = 0;
    int32_t x = 0, y = 0;
    VT_FIELDS_OF(amf::Typed, id, name, portrait, drawing, starLevel, dialogue, answers, confirmContent, cancelContent, specialEvent,
              type, weight, endTime, position, x, y)

    AnswerDataPtr answer(const std::string& key) const;
    AnswerDataPtr getCostAnswer() const;
    AnswerDataPtr readNeedDispatchAnswer() const;
    AnswerDataPtr getWinFingerPlayAnswer() const;
    AnswerDataPtr getLoseFingerPlayAnswer() const;
};
using SchoolEventDataPtr = std::shared_ptr<SchoolEventData>;

class ConsumePriceData : public amf::Typed {
public:
    int32_t amount = 0;  // one bundle of the missing cost
    int32_t price = 0;   // cash for one bundle
    VT_FIELDS_OF(amf::Typed, amount, price)
};
using ConsumePriceDataPtr = std::shared_ptr<ConsumePriceData>;

class SchoolOptions : public amf::Typed {
public:
    int32_t positionAmount = 0;
    int32_t initX = 0, initY = 0;
    std::map<std::string, ConsumePriceDataPtr> consumePriceMap;
    VT_FIELDS_OF(amf::Typed, positionAmount, initX, initY, consumePriceMap)
    ConsumePriceDataPtr getPrice(const std::string& key) const;
};

// One school period. The server's reading: it runs every day from startTime to endTime ("HH:MM", the server's
// local clock); each refresh, every refreshTime minutes, places between minAmount and maxAmount of normalEvents
// and, with specialProbability, one of specialEvents.
class SchoolData : public DesignData {
public:
    int32_t type = 0;
    std::string startTime, endTime;
    std::vector<std::string> normalEvents, specialEvents;
    int32_t minAmount = 0, maxAmount = 0;
    double specialProbability = 0;
    int32_t refreshTime = 0, refreshAmount = 0;
    VT_FIELDS_OF(DesignData, type, startTime, endTime, normalEvents, specialEvents, minAmount, maxAmount,
                 specialProbability, refreshTime, refreshAmount)
};
using SchoolDataPtr = std::shared_ptr<SchoolData>;

class SchoolContainer : public DesignDataContainer, public ISingletonManager {
public:
    std::map<std::string, SchoolEventDataPtr> eventData;
    std::shared_ptr<SchoolOptions> options;
    VT_FIELDS_OF(DesignDataContainer, eventData, options)

    static std::shared_ptr<SchoolContainer> instance() { return DesignInstance<SchoolContainer>::instance(); }
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override { return DesignInstance<SchoolContainer>::take(inst); }
    // The eight aliases of the table's classes and the two records' qualified names.
    static void registerTypes();
    SchoolEventDataPtr readEventData(const std::string& id) const;
    // The periods in id order (the server's use).
    std::vector<SchoolDataPtr> readSchoolDatas() const;
};

}  // namespace vt
