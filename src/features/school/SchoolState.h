#pragma once
// What the school asks of the player's school state (model/user/SchoolInfo.h): whether an event is still in
// it, and the status of one event changed where it is held. Without a running period every event counts as gone.
#include <cstdint>
#include <string>

#include "model/user/SchoolInfo.h"

namespace vt {

inline bool isEventExist(const SchoolInfo& s, const std::string& id) {
    if (!s.schoolTimeId) return false;
    for (const auto& e : s.eventList)
        if (e && e->id == id) return true;
    return s.specialEvent && s.specialEvent->id == id;
}

// The first list event with that id, else the special event when it has it.
inline void changeEventStatus(SchoolInfo& s, const std::string& id, int32_t status) {
    for (const auto& e : s.eventList)
        if (e && e->id == id) {
            e->status = status;
            return;
        }
    if (s.specialEvent && s.specialEvent->id == id) s.specialEvent->status = status;
}

}  // namespace vt
