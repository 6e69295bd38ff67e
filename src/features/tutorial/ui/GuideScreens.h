#pragma once
// Registers the tutorial's panels with the UI root: the highlight overlay, the function-open show and the
// quick-hint box.

namespace vt {

class GuideScreens {
public:
    static void install();
};

}  // namespace vt
