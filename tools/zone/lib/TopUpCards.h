#pragma once
// The month card and the permanent card as the top-up sells them and the tasks read them: a card's daily gift
// is a task that stands open only while the card is in force.
#include <cstdint>

#include "model/user/UserTopUpData.h"

namespace vt::zone {

// A month card stays in force for 30 midnights after its purchase, counted by this server's calendar.
bool monthCardInForce(const DUserTopUpInfo& t, int64_t now);
// A permanent card, once bought, is in force for good.
inline bool foreverCardOwned(const DUserTopUpInfo& t) { return t.foreverMonthCarTime != 0; }

}  // namespace vt::zone
