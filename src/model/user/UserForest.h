#pragma once
// The world-map state (2016002): action points with their daily reset and regeneration, purchases, explorations.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/amf/FieldList.h"
#include "platform/amf/Fields.h"

namespace vt {

class DUserForestInfo : public amf::Typed {
public:
    int32_t actionPoint = 0;
    double lastResumeTime = 0;
    double lastResetTime = 0;
    int32_t actionPointBuyCount = 0;
    int32_t exploreTotalAmount = 0;
    void fields(amf::Fields& f) override {
        f("actionPoint", actionPoint);
        f("lastResumeTime", lastResumeTime);
        f("lastResetTime", lastResetTime);
        f("actionPointBuyCount", actionPointBuyCount);
        f("exploreTotalAmount", exploreTotalAmount);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// The hidden content of one cell (2016003).
class DUserEventInfo : public amf::Typed {
public:
    int32_t type = 0;
    std::string dataId;
    std::string rewardId;
    bool pass = false;
    VT_FIELDS_OF(amf::Typed, type, dataId, rewardId, pass)
};
using DUserEventInfoPtr = std::shared_ptr<DUserEventInfo>;

// The player's exploration of one area (2016004): every event, hidden ones too, and the opened cells.
class DUserExploreInfo : public amf::Typed {
public:
    std::string forestId;
    std::map<std::string, DUserEventInfoPtr> events;
    std::vector<std::string> opens;
    bool exitOpen = true;
    bool showAll = false;
    int32_t showAllAmount = 0;
    VT_FIELDS_OF(amf::Typed, forestId, events, opens, exitOpen, showAll, showAllAmount)
};
using DUserExploreInfoPtr = std::shared_ptr<DUserExploreInfo>;

// The event of one cell: 1 treasure, 2 monster, 3 the exit portal's guard.
struct UserEvent {
    int32_t type = 0;
    std::string dataId;
    std::string rewardId;
    bool pass = false;
    void initByMsg(const DUserEventInfo& info);
};
using UserEventPtr = std::shared_ptr<UserEvent>;

// A cell's key in the server's records and the client's maps: "3_7".
std::string forestCellKey(int32_t x, int32_t y);
// The cell of a key; none for a text that is not two decimal numbers joined by "_".
std::optional<std::pair<int32_t, int32_t>> forestCellOf(const std::string& key);

// One area's exploration record. The area's size comes from the world map's table (FeatureRulesLink): without
// the area's record every cell lies outside it.
class UserExplore {
public:
    bool exitOpen = true;
    bool showAll = false;
    int32_t showAllAmount = 0;
    std::map<std::string, UserEventPtr> events;

    void initByMsg(const DUserExploreInfo& info);
    const std::string& forestId() const { return forestId_; }
    const std::vector<std::string>& opens() const { return opens_; }
    // Opening an open cell changes nothing; else the cell is recorded and its event passed.
    void open(int32_t x, int32_t y);
    bool isOpen(int32_t x, int32_t y) const;
    bool isOutOfArea(int32_t x, int32_t y) const;
    // Inside the area, not open, and beside an open cell by an edge.
    bool canExplore(int32_t x, int32_t y) const;
    UserEventPtr readUserEvent(int32_t x, int32_t y) const;
    int32_t readShowAllEventCostCash() const;
    void dailyReset() { showAllAmount = 0; }

private:
    std::string forestId_;
    std::vector<std::string> opens_;
};
using UserExplorePtr = std::shared_ptr<UserExplore>;

class UserForest {
public:
    static constexpr int32_t MAX_ACTION_POINT = 2'000'000'000;
    double lastResumeTime = 0;
    double lastResetTime = 0;
    int32_t actionPointBuyCount = 0;
    int32_t exploreTotalAmount = 0;

    void initByMsg(const DUserForestInfo* info);
    // Runs the daily reset and the regeneration first.
    int32_t actionPoint();
    void setActionPoint(int32_t v) { actionPoint_ = v; }
    // The stock as it stands, without the reset or the regeneration a read through actionPoint() applies.
    int32_t storedActionPoint() const { return actionPoint_; }
    // False (stock 0) when the result would be below 0; a gain that may not exceed stops at the maximum.
    bool changeActionPoint(int32_t change, bool overtop);
    void check();
    void checkReset();

    // Replaces the record of that area by the server's.
    void initExplore(const std::string& forestId, const DUserExploreInfo& info);
    UserExplorePtr readExplore(const std::string& forestId) const;
    // The purchases left today; negative when more were made than the day allows.
    int32_t remainActionPoingBuy() const;

private:
    int32_t actionPoint_ = 0;
    std::map<std::string, UserExplorePtr> explores_;
};

}  // namespace vt
