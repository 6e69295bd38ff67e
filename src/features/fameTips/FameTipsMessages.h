#pragma once
// The broadcast tip (group 1037), pushed unasked: a text with the tokens "{name}" and "{loser}" and the names
// that fill them, and the type and condition that find the tip's priority in the tip table.
#include <string>

#include "core/net/Msg.h"

namespace vt {

class SFameTipsResponse : public Msg<1037001> {
public:
    std::string tipsType;
    std::string condition;
    std::string tips;
    std::string showUserName;
    std::string loserName;
    VT_FIELDS(tipsType, condition, tips, showUserName, loserName)
};

}  // namespace vt
