#pragma once
// The tutorial's bubble record: art, name and text of the guide, the shape of the highlight, the hand and
// where it points, and whether the step must be followed.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

struct GuideUiData {
    std::string guideRes;
    std::string guideName;
    std::string guideTxt;
    bool isCircle = false;
    int32_t handType = 1;
    double x = 0;
    double y = 0;
    bool isForced = true;
};

using GuideUiDataPtr = std::shared_ptr<GuideUiData>;

}  // namespace vt
