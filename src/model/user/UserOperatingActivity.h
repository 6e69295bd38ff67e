/*
 * Holds two parallel sets of classes: the DUser ones list their members by name for the AMF codec,
 * and the User ones are plain state without codec code. Data goes one way, from a
 * DUserOperatingActivity through UserOperatingActivity::initByMsg into the nested state objects. A
 * new wire value therefore needs a member in both sets, an entry in fields and a copy in the fill.
 */
#pragma once
// The operating activities' state (2032001) and its nested records: sign-in calendar (2032003), seven-day
// login (2032002), cash sign-in (2032004) and training-plan progress (2032005), with the claimed-reward lists
// of the fighting-rank, first top-up, top-up, spending, level, fund, player-level and stage activities. The
// zone login fills it; the activity feature's replies change it afterwards. Members the records do not list
// are kept as read.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "platform/amf/Fields.h"

namespace vt {

// fields pairs each wire name with its member; a member left out of it is not offered to the
// codec. The other wire records here follow the same pattern.
class DUserSignInfo : public amf::Typed {
public:
    int32_t signCount = 0;
    int32_t accumulateGetRewardsCount = 0;
    std::vector<int32_t> getRewardsStates;
    std::string signLibraryID;
    void fields(amf::Fields& f) override {
        f("signCount", signCount);
        f("accumulateGetRewardsCount", accumulateGetRewardsCount);
        f("getRewardsStates", getRewardsStates);
        f("signLibraryID", signLibraryID);
    }
    // sizeof(*this) is the size of this exact class, so a derived record with more members needs
    // its own override to report its own size.
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DUserSevenDayLoginInfo : public amf::Typed {
public:
    bool isoverDue = false;
    // A double holds whole numbers exactly up to 2^53, while an int32_t ends at 2,147,483,647.
    double getRewardsTime = 0;
    std::vector<int32_t> getRewardsStates;
    void fields(amf::Fields& f) override {
        f("isoverDue", isoverDue);
        f("getRewardsTime", getRewardsTime);
        f("getRewardsStates", getRewardsStates);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

class DUserCashSignInfo : public amf::Typed {
public:
    double refreshTime = 0;
    bool isGetRewards = false;
    std::string libId;
    void fields(amf::Fields& f) override {
        f("refreshTime", refreshTime);
        f("isGetRewards", isGetRewards);
        f("libId", libId);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// The record does not say which plan it belongs to: the configure id is only the key of the
// trainingInfo map, so pass the key along with it.
class DUserTrainingInfo : public amf::Typed {
public:
    int32_t mythDiscoveryTimes = 0;
    int32_t passInstanceTimes = 0;
    int32_t arenaSuccessTimes = 0;
    std::vector<std::string> finishList;
    void fields(amf::Fields& f) override {
        f("mythDiscoveryTimes", mythDiscoveryTimes);
        f("passInstanceTimes", passInstanceTimes);
        f("arenaSuccessTimes", arenaSuccessTimes);
        f("finishList", finishList);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

using ClaimedGrades = std::map<std::string, std::vector<int32_t>>;  // configure id -> grade thresholds claimed

class DUserOperatingActivity : public amf::Typed {
public:
    std::shared_ptr<DUserSignInfo> signInfo;
    std::shared_ptr<DUserSevenDayLoginInfo> sevenDayLoginInfo;
    std::vector<int32_t> fightingPowerGetRewards;
    bool fightingPowerIsoverdue = false;
    int32_t firstTopUpState = 0;
    // No value and an empty map are different states, and the fill copies that difference. Test
    // for a value before dereferencing.
    std::optional<ClaimedGrades> topUpGetRewards;
    std::optional<ClaimedGrades> consumeGetRewards;
    // NaN stands for a time that was not set. It is unequal to everything, itself included, so
    // test it with std::isnan; a comparison with == does not find it.
    double fundStarTime = std::numeric_limits<double>::quiet_NaN();
    std::vector<int32_t> levelGetRewards;
    std::vector<int32_t> fundGetRewards;
    // The values stay untyped, so a reader has to check what each one holds.
    std::map<std::string, amf::Value> accumulateLoginInfo;
    // Starts as a default record, while signInfo and sevenDayLoginInfo start null. Left untouched,
    // it makes UserCashSignInfo::initMsg write false, an empty libId and 0 instead of returning
    // early.
    std::shared_ptr<DUserCashSignInfo> cashSignInfo = std::make_shared<DUserCashSignInfo>();
    std::map<std::string, std::shared_ptr<DUserTrainingInfo>> trainingInfo;
    std::vector<int32_t> userLevelGetRewards;
    std::vector<std::string> passIntanceRewards;
    // The quoted names are the contract with the sender: a member may be renamed, its string may
    // not.
    void fields(amf::Fields& f) override {
        f("signInfo", signInfo);
        f("sevenDayLoginInfo", sevenDayLoginInfo);
        f("fightingPowerGetRewards", fightingPowerGetRewards);
        f("fightingPowerIsoverdue", fightingPowerIsoverdue);
        f("firstTopUpState", firstTopUpState);
        f("topUpGetRewards", topUpGetRewards);
        f("consumeGetRewards", consumeGetRewards);
        f("fundStarTime", fundStarTime);
        f("levelGetRewards", levelGetRewards);
        f("fundGetRewards", fundGetRewards);
        f("accumulateLoginInfo", accumulateLoginInfo);
        f("cashSignInfo", cashSignInfo);
        f("trainingInfo", trainingInfo);
        f("userLevelGetRewards", userLevelGetRewards);
        f("passIntanceRewards", passIntanceRewards);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};

// Each login fill with a record puts a new object in its place, so read it through
// UserOperatingActivity::signInfo when needed instead of holding the pointer.
class UserSignInfo {
public:
    int32_t signCount = 0;
    std::vector<int32_t> getRewardsStates;  // state of each calendar day, index = day - 1
    std::string signLibraryID;
    int32_t accumulateGetRewardsCount = 0;
};

class UserSevenDayLoginInfo {
public:
    bool isoverDue = false;
    double getRewardsTime = 0;
    // Empty until a record brings states, so check the size before indexing; day 7 is index 6.
    std::vector<int32_t> getRewardsStates;  // index 0 = day 1
};

// Made together with its owner and refilled in place, so a pointer to it stays current across
// logins, unlike one to the calendar or seven-day state.
class UserCashSignInfo {
public:
    double refreshTime = 0;
    bool isGetRewards = false;
    std::string libId;
    // A null record changes nothing.
    void initMsg(const DUserCashSignInfo* info);
};

class UserTrainingInfo {
public:
    int32_t mythDiscoveryTimes = 0;
    int32_t passInstanceTimes = 0;
    int32_t arenaSuccessTimes = 0;
    std::vector<std::string> finishList;
    // Takes a reference, so the caller does the null check; initTrainingInfo skips this call for a
    // null record.
    void initMsg(const DUserTrainingInfo& info) {
        mythDiscoveryTimes = info.mythDiscoveryTimes;
        passInstanceTimes = info.passInstanceTimes;
        arenaSuccessTimes = info.arenaSuccessTimes;
        finishList = info.finishList;
    }
};

// The live state of the activities. signInfo and sevenDayLoginInfo are null until the first fill
// with a record, while cashSignInfo exists from the start. The fill adds or replaces trainingInfo
// entries but removes none.
class UserOperatingActivity {
public:
    // Codes for the state of a reward. The fill copies state lists without checking them against
    // these codes, so a reader needs a branch for other numbers.
    static constexpr int32_t CAN_NOT_RECEIVE = 0;
    static constexpr int32_t CAN_RECEIVE = 1;
    static constexpr int32_t RECEIVED = 2;
    static constexpr int32_t OVERDUE = 3;
    static constexpr int32_t VIP_SIGN = 4;

    std::shared_ptr<UserSignInfo> signInfo;
    std::shared_ptr<UserSevenDayLoginInfo> sevenDayLoginInfo;
    int32_t firstTopUpState = 0;
    int32_t topUpCash = 0;      // set by the activity hub's refresh and the top-up result, not by the login
    std::optional<ClaimedGrades> topUpGetRewards;
    // Has no counterpart in the login record, so the fill leaves it as it was, like topUpCash.
    int32_t consumeCash = 0;
    std::optional<ClaimedGrades> consumeGetRewards;
    bool fightingPowerIsoverdue = false;
    // Same NaN start as the wire record, so a state that was never filled and a record without the
    // time look alike.
    double fundStarTime = std::numeric_limits<double>::quiet_NaN();
    std::vector<int32_t> fightingPowerGetRewards;
    std::vector<int32_t> levelGetRewards;
    std::vector<int32_t> fundGetRewards;
    std::map<std::string, amf::Value> accumulateLoginInfo;
    std::shared_ptr<UserCashSignInfo> cashSignInfo = std::make_shared<UserCashSignInfo>();
    std::map<std::string, std::shared_ptr<UserTrainingInfo>> trainingInfo;
    std::vector<int32_t> userLevelGetRewards;
    std::vector<std::string> passIntanceRewards;

    // The zone login's fill; a missing record changes nothing.
    void initByMsg(const DUserOperatingActivity* info);
    // A new progress record for every configure id of the map; ids not in it keep theirs.
    void initTrainingInfo(const std::map<std::string, std::shared_ptr<DUserTrainingInfo>>& info);
};

}  // namespace vt
