#pragma once
// What the task record's counters mean: the counter that each task type code counts, and the free-energy window
// rule that decides whether the day's free energy can be collected now and which window the row shows.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/user/UserBonusData.h"

namespace vt {

class EnergySendData;

// The counter of a task type: the daily counters of types 20 to 30, 33 to 37, 39 and 40, and the totals of
// types 5 (arena wins) and 6 (gifts sent); null for a type without one.
int32_t* bonusCounter(DUserBonusInfo& b, int32_t type);
const int32_t* bonusCounter(const DUserBonusInfo& b, int32_t type);

// The window rule over the task table's windows, by the clocks: sets canGetEnergy and energyIndex and answers
// canGetEnergy.
bool checkGetEnergy(UserBonusData& b);
// The same on given windows: they lie on the device's calendar day of deviceNowMs, the current time is
// serverNowMs. A window is open from its start (included) to its end (excluded); once every window of the day
// has ended the state stays as it was.
bool checkGetEnergy(UserBonusData& b, const std::vector<std::shared_ptr<EnergySendData>>& windows,
                    int64_t deviceNowMs, int64_t serverNowMs);

}  // namespace vt
