#pragma once
// The artifact screens' shared figures and checks, pure functions apart from drawing: what a cost list finds in
// the top bar's list, the percent and rune figures, the rune attribute lines and the rank colours.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "display/text/ColorUtil.h"
#include "features/artifact/ArtifactViews.h"

namespace vt {

class ArtifactLook {
public:
    // Owned amount of the first top-bar entry of the id; 0 without one (or without a list).
    static double ownedOf(const RewardUiDataList* top, const std::string& rewardDataID);
    // Whether every cost finds an entry of its id whose owned amount covers it (the last entry of an id counts).
    static bool covered(const RewardUiDataPtr& cost, const RewardUiDataList* top);
    // int(fraction x 100) followed by "%": 0.155 gives "15%".
    static std::string wholePercent(double fraction);
    // A chance as the nearest whole percent: 0.755 gives 76.
    static int32_t roundPercent(double fraction);
    // One attribute line of a rune, in the fixed order: picture, name key, figure.
    struct Line {
        int32_t type;
        std::string icon, nameKey, figure;
    };
    static std::vector<Line> runeLines(const std::map<int32_t, double>& attributes);
    // The figure of a rune attribute: flat ones floored, rates as a cut one-decimal percent ("12.5%", "5%").
    static std::string runeFigure(int32_t type, double value);
    // Ranks 1 to 4 green, 5 blue, 6 purple, 7 orange.
    static ColorSet rankColor(int32_t rank);
};

}  // namespace vt
