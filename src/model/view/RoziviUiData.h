#pragma once
// The dragon as its screen shows it: the current level's name, exp and bonus, and the next level's bonus.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vt {

class RoziviUiData {
public:
    std::string name;
    int32_t curLv = 0;
    int32_t curLvMaxExp = 0;
    int32_t curExp = 0;
    std::optional<std::map<int32_t, double>> curAttributes;
    std::optional<std::map<int32_t, double>> nextAddAttributes;  // none at the highest level
    bool isMax = false;
    int32_t cashTrainAmount = 0;  // the cash one cash training costs at this level
    std::string commonResId;
    std::string animationResId;
};
using RoziviUiDataPtr = std::shared_ptr<RoziviUiData>;

}  // namespace vt
