#pragma once
// An owned object that a cost or requirement can name (a hero, a trinket, a pet element stone): the player
// record counts the owned objects that satisfy a cost of their reward type.
#include <string>

namespace vt {

class RewardData;

class RewardDataChecker {
public:
    virtual ~RewardDataChecker() = default;
    // True when this object satisfies the requirement.
    virtual bool checkRewardData(const RewardData& requirement) const = 0;
    // The object's unique id.
    virtual const std::string& getId() const = 0;
};

}  // namespace vt
